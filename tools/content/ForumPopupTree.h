#pragma once
// The character forum's popup "CharForumPopup" (hidden), a child of the message-box manager:
// its backdrop, the title (the character's thumbnail "CharIcon" and name "CharName"), the sort
// tabs "Sort" > "SortNew", "SortRecommend", the list "Scroll" (clipped, draggable) > "Table", the
// row prefab "ListItem" (hidden: the post group "Content" with its best mark, picture, author,
// level, text, date, votes with their buttons, delete button and hidden-post cover; the closing
// group "End" with its caption; the background "Bg" and the body's button and collider), the
// input "Write" with its write button, the hidden-post box "NonRecPopup" and the close button.
#include "game/ui-widgets/boxes/ForumListItem.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h" // the list type of the slide-in parts
#include "tools/content/BoxButton.h"
#include "tools/content/CardInfoPopupTree.h" // cardtree::TabButton
#include "tools/content/CardListTree.h"      // cardtree::FrontPanel
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIInput.h"
#include "zunda/UIPanel.h"
#include "zunda/UITable.h"

namespace content::forumtree
{
constexpr float kListWidth = 1000.0f;
constexpr float kListHeight = 380.0f;
constexpr float kRowWidth = 995.0f;
// In front of the card detail that opens it, behind the boxes it opens (-60).
constexpr float kForumZ = -55.0f;

// A row's button at (x, y) under `parent`, sending `handler` to the row; its label, when asked
// for, shows on it.
template <class Maker>
zunda::UIButtonMessage* RowButton(Maker& m, typename Maker::Node parent, typename Maker::Node row, const char* name,
                                  const char* handler, float x, float y, zunda::UILabel** label = nullptr)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Button(node, x, y);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(node);
    message->target = m.Handle(row);
    message->functionName = brask::String::New(handler);
    if (label != nullptr)
        *label = m.Label(node, "Count", 0.0f, 0.0f);
    return message;
}

// The row prefab under `parent`: the row's body button targets the forum when it is cloned.
template <class Maker> typename Maker::Node ForumRow(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node row = m.Object("ListItem", parent, false);
    m.Button(row, 0.0f, 0.0f);
    auto* body = m.template Behaviour<zunda::UIButtonMessage>(row);
    body->functionName = brask::String::New("OnClickBody");
    auto* item = m.template Behaviour<game::ForumListItem>(row);
    // A strip as wide as the row; the row sets its height.
    item->m_Bg = m.Sprite(row, "Bg", 0.0f, 0.0f);
    item->m_Bg->get_transform()->set_localScale(KestoEngine::Vector3(kRowWidth, 1.0f, 1.0f));
    typename Maker::Node content = m.Object("Content", row, true);
    item->m_ContentP = m.Handle(content);
    typename Maker::Node best = m.Object("Best", content, true);
    m.Sprite(best, "Mark", -470.0f, 0.0f);
    item->m_BestIconObj = m.Handle(best);
    item->m_CharIcon = m.Sprite(content, "CharIcon", -400.0f, 0.0f);
    item->m_NicknameLabel = m.Label(content, "Nickname", -250.0f, 14.0f);
    item->m_RankLabel = m.Label(content, "Rank", -250.0f, -14.0f);
    item->m_DescLabel = m.Label(content, "Desc", 60.0f, 0.0f);
    item->m_DateLabel = m.Label(content, "Date", 60.0f, 0.0f);
    zunda::UILabel* recc = nullptr;
    zunda::UILabel* nonRecc = nullptr;
    item->m_ReccomendBtn = RowButton(m, content, row, "BtnRecommend", "OnClickReccomendBtn", 310.0f, 0.0f, &recc);
    item->m_NonReccomendBtn =
        RowButton(m, content, row, "BtnNonRecommend", "OnClickNonReccomendBtn", 410.0f, 0.0f, &nonRecc);
    item->m_ReccLabel = recc;
    item->m_NonReccLabel = nonRecc;
    item->m_DelBtn = RowButton(m, content, row, "BtnDel", "OnClickDelBtn", 410.0f, 0.0f);
    item->m_DelBtnObj = item->m_DelBtn->get_gameObject();
    typename Maker::Node cover = m.Object("Blinded", content, false);
    RowButton(m, cover, row, "BtnReveal", "OnClickBlindedBtn", 60.0f, 0.0f);
    item->m_BlindedObj = m.Handle(cover);
    typename Maker::Node end = m.Object("End", row, false);
    item->m_EndContentP = m.Handle(end);
    item->m_MoreLabel = m.Label(end, "More", 0.0f, 0.0f);
    return row;
}

template <class Maker> game::ForumPanel* ForumPopup(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("CharForumPopup", parent, false);
    cardtree::FrontPanel(m, node, kForumZ);
    m.Backdrop(node, 1100.0f, 620.0f);
    auto* forum = m.template Behaviour<game::ForumPanel>(node);
    forum->m_ComeOutObjList = game::ForumPanel::ComeOutList::New();
    forum->m_CharIcon = m.Sprite(node, "CharIcon", -480.0f, 260.0f);
    forum->m_CharNameLabel = m.Label(node, "CharName", -300.0f, 260.0f);
    typename Maker::Node sort = m.Object("Sort", node, true);
    m.Position(sort, 200.0f, 260.0f);
    forum->m_SortNewRadioBtn = cardtree::TabButton(m, sort, "SortNew", 0.0f, false);
    forum->m_SortRecommendRadioBtn = cardtree::TabButton(m, sort, "SortRecommend", 180.0f, false);
    typename Maker::Node scroll = m.Object("Scroll", node, true);
    m.Position(scroll, 0.0f, 20.0f);
    auto* clip = m.template Behaviour<zunda::UIPanel>(scroll);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0, 0, kListWidth, kListHeight);
    auto* drag = m.template Behaviour<zunda::UIDraggablePanel>(scroll);
    drag->scale = KestoEngine::Vector3(0, 1, 0);
    drag->restrictWithinPanel = true;
    typename Maker::Node tableNode = m.Object("Table", scroll, true);
    // The table lays its rows out from its left edge: the list's left side.
    m.Position(tableNode, -kListWidth * 0.5f + 2.5f, kListHeight * 0.5f - 40.0f);
    auto* table = m.template Behaviour<zunda::UITable>(tableNode);
    table->columns = 1;
    table->sorted = true;
    forum->m_DragTable = table;
    forum->m_ListItemPrefab = m.Handle(ForumRow(m, node));
    typename Maker::Node write = m.Object("Write", node, true);
    m.Button(write, -100.0f, -250.0f);
    auto* input = m.template Behaviour<zunda::UIInput>(write);
    input->label = m.Label(write, "Label", 0.0f, 0.0f);
    input->maxChars = 300;
    forum->m_Write = input;
    forum->m_WriteInput = input->label.Get();
    boxtree::Button(m, node, "BtnWrite", "OnClickWriteBtn", 300.0f, -250.0f, nullptr);
    boxtree::Button(m, node, "BtnClose", "AppBackButtonClick", 500.0f, 260.0f, nullptr);
    typename Maker::Node hidden = m.Object("NonRecPopup", node, false);
    m.Backdrop(hidden, 480.0f, 260.0f);
    forum->m_NonRecPopup = m.Handle(hidden);
    forum->m_NonRecTitle = m.Label(hidden, "Title", 0.0f, 90.0f);
    forum->m_NonRecDesc = m.Label(hidden, "Desc", 0.0f, 20.0f);
    zunda::UILabel* yes = nullptr;
    zunda::UILabel* no = nullptr;
    boxtree::Button(m, hidden, "BtnYes", "OnClickUnblind", -100.0f, -80.0f, &yes)->target = m.Handle(node);
    boxtree::Button(m, hidden, "BtnNo", "OnClickCloseBlinded", 100.0f, -80.0f, &no)->target = m.Handle(node);
    forum->m_NonRecBtnY = yes;
    forum->m_NonRecBtnN = no;
    return forum;
}
} // namespace content::forumtree
