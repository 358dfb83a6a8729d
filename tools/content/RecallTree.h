#pragma once
// The recall box as the "recall" level holds it, generic over the maker (scene build or runtime
// objects): "MsgBoxRecall" (hidden) with its title and explanation line, the sticker (a slide-in
// whose tap opens the explanation panel "MsgBoxRecallNotice"), the back and close buttons, and
// its pages: the offer "RecallStart" (the character's name, the time bar and label, one slot per
// evolution form in a grid, the select button), the notice "Notice" with its close button, the
// selection box in card mode, the preview "RecallPreview" (the card before and after, the recall
// button) with its confirmation panel "MsgBoxBuy", and the result "RecallResult" with its confirm
// button.
#include <string>

#include "game/cards/RecallCharContent.h"
#include "game/shop/MsgBoxRecall.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/content/BoxButton.h"
#include "tools/content/CardListTree.h" // MessageButton
#include "tools/content/VipStoreTree.h" // SelectItemBoxTree, Cover, TimeBar
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UISlider.h"

namespace content::recall
{
// One slot per evolution step.
constexpr int kEvolutionSlots = 3;
constexpr float kSlotGap = 140.0f;

template <class Maker>
typename Maker::Node CaptionButton(Maker& m, typename Maker::Node parent, KestoEngine::GameObject* target,
                                   const char* name, const char* handler, float x, float y, const char* key)
{
    typename Maker::Node button = cardtree::MessageButton(m, parent, target, name, handler, x, y);
    m.template LabelOf<game::UIStaticLabel>(button, "Label", 0.0f, 0.0f)->mText =
        brask::String::New(std::string("<@") + key + ">");
    return button;
}

// A card view (before, after or result) under `parent` at (x, y).
template <class Maker>
game::RecallCharContent* CardView(Maker& m, typename Maker::Node parent, const char* name, float x, float y)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Position(node, x, y);
    auto* view = m.template Behaviour<game::RecallCharContent>(node);
    view->m_CharImg = m.Sprite(node, "CharImg", 0.0f, 60.0f);
    view->m_CharNameLabel = m.Label(node, "CharNameLabel", 0.0f, -10.0f);
    view->m_CurLvLabel = m.Label(node, "CurLvLabel", -50.0f, -45.0f);
    view->m_MaxLvLabel = m.Label(node, "MaxLvLabel", 50.0f, -45.0f);
    view->m_LimitBreakLabel = m.Label(node, "LimitBreakLabel", 0.0f, -80.0f);
    view->m_CloverLabel = m.Label(node, "CloverLabel", -50.0f, -115.0f);
    view->m_PlusLabel = m.Label(node, "PlusLabel", 50.0f, -115.0f);
    return view;
}

template <class Maker> game::MsgBoxRecall* RecallTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxRecall", parent, false);
    auto* box = m.template Behaviour<game::MsgBoxRecall>(node);
    KestoEngine::GameObject* self = m.Handle(node);
    box->m_TitleLabel = m.Label(node, "Title", 0.0f, 280.0f);
    box->m_TitleNoticeLabel = m.Label(node, "TitleNotice", 0.0f, 240.0f);
    typename Maker::Node sticker =
        CaptionButton(m, node, self, "Sticker", "OnClickSticker", -460.0f, 270.0f, "ui_ch_recall_sticker");
    auto* slide = m.template Behaviour<zunda::TweenPosition>(sticker, false);
    slide->from = KestoEngine::Vector3(-700.0f, 270.0f, 0.0f);
    slide->to = KestoEngine::Vector3(-460.0f, 270.0f, 0.0f);
    slide->duration = 0.25f;
    box->m_TwSticker = slide;
    box->m_BackBtnObj = m.Handle(
        CaptionButton(m, node, self, "BtnBack", "OnClickBackBtn", -460.0f, 270.0f, "ui_management_select_back"));
    boxtree::Button(m, node, "BtnClose", "OnClickCloseBtn", 500.0f, 280.0f, nullptr);

    typename Maker::Node start = m.Object("RecallStart", node, false);
    box->m_RecallStartObj = m.Handle(start);
    box->m_RecallStartCharNameLabel = m.Label(start, "CharNameLabel", 0.0f, 170.0f);
    typename Maker::Node grid = m.Object("CharImgs", start, true);
    m.Position(grid, 0.0f, 50.0f);
    auto* layout = m.template Behaviour<zunda::UIGrid>(grid);
    layout->cellWidth = kSlotGap;
    box->m_RecallStartCharImgsGrid = layout;
    box->m_RecallStartCharImgs = game::MsgBoxRecall::SpriteArray::New(kEvolutionSlots);
    for (int i = 0; i < kEvolutionSlots; ++i)
    {
        typename Maker::Node slot = m.Object(("Slot" + std::to_string(i)).c_str(), grid, true);
        m.Position(slot, kSlotGap * static_cast<float>(i), 0.0f);
        (*box->m_RecallStartCharImgs)[static_cast<uintptr_t>(i)] = m.Sprite(slot, "CharImg", 0.0f, 0.0f);
    }
    box->m_RecallStartRemainTimeProgressBar = vipstore::TimeBar(m, start, -120.0f, -80.0f);
    box->m_RecallStartRemainTimeLabel = m.Label(start, "RemainTimeLabel", 120.0f, -80.0f);
    CaptionButton(m, start, self, "BtnSelect", "OnClickSelectBtn", 0.0f, -180.0f, "ui_ch_recall_select");

    typename Maker::Node notice = m.Object("Notice", node, false);
    box->m_NoticeObj = m.Handle(notice);
    box->m_NoticeLabel = m.Label(notice, "NoticeLabel", 0.0f, 40.0f);
    CaptionButton(m, notice, self, "BtnNoticeClose", "OnClickNoticeCloseBtn", 0.0f, -120.0f, "ui_ch_button_confirm");

    box->m_MsgBoxSelectItem = vipstore::SelectItemBoxTree(m, node);

    typename Maker::Node preview = m.Object("RecallPreview", node, false);
    box->m_RecallPreviewObj = m.Handle(preview);
    box->m_RecallPreviewBefore = CardView(m, preview, "Before", -250.0f, 40.0f);
    box->m_RecallPreviewAfter = CardView(m, preview, "After", 250.0f, 40.0f);
    CaptionButton(m, preview, self, "BtnChange", "OnClickChangeBtn", 0.0f, -200.0f, "ui_ch_recall_title");
    typename Maker::Node confirm = m.Object("MsgBoxBuy", node, false);
    vipstore::Cover(m, confirm, 10.0f, 600.0f, 320.0f);
    box->m_MsgBoxBuyObj = m.Handle(confirm);
    box->m_MsgBoxBuyCharImg = m.Sprite(confirm, "CharImg", 0.0f, 60.0f);
    m.template LabelOf<game::UIStaticLabel>(confirm, "Desc", 0.0f, -20.0f)->mText =
        brask::String::New("<@ui_ch_recall_confirm>");
    CaptionButton(m, confirm, self, "BtnYes", "OnClickMsgBoxBuyYesBtn", -150.0f, -100.0f, "ui_ch_button_confirm");
    CaptionButton(m, confirm, self, "BtnNo", "OnClickMsgBoxBuyCloseBtn", 150.0f, -100.0f, "ui_ch_button_cancel");

    typename Maker::Node result = m.Object("RecallResult", node, false);
    box->m_RecallResultObj = m.Handle(result);
    box->m_RecallResultChar = CardView(m, result, "Result", 0.0f, 40.0f);
    CaptionButton(m, result, self, "BtnConfirm", "OnClickResultConfirmBtn", 0.0f, -200.0f, "ui_ch_button_confirm");

    typename Maker::Node explain = m.Object("MsgBoxRecallNotice", node, false);
    vipstore::Cover(m, explain, 20.0f, 700.0f, 400.0f);
    m.template Behaviour<game::MsgBoxRecallNotice>(explain);
    m.template LabelOf<game::UIStaticLabel>(explain, "Desc", 0.0f, 40.0f)->mText =
        brask::String::New("<@ui_ch_recall_explain>");
    CaptionButton(m, explain, self, "BtnClose", "OnClickMsgBoxRecallNoticeCloseBtn", 0.0f, -140.0f,
                  "ui_ch_button_confirm");
    box->m_MsgBoxRecallNoticeObj = m.Handle(explain);
    return box;
}
} // namespace content::recall
