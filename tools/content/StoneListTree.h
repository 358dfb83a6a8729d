#pragma once
// The stone list as the stone management screen holds it:
//   - StoneListEntry: a VornStoneListUIContent with its background "Bg", the stone view "Stone",
//     the wearer's thumbnail "Thumbnail", the level text "PlusCnt", the place-number badge
//     "SelectNum" (its "Label"), the favourite mark "Favorite" and the equipped badge "Deploy", a tap
//     message "OnClickContent" and a long-press message "OnLongPressContent" (the list points both
//     at itself when it starts);
//   - StoneListTree "VornStoneList": a VornStoneListUI with twelve entries (4 x 3) in the swipeable
//     page area "ScrollPanel" (a position and an alpha tween of the page turn), the page label and
//     buttons, the sort choice list ("ListBox" with one option per key and "CloseBtn"), the key
//     button (its "Label" and "Stars"), the direction button, the seven filter boxes and the stone
//     count.
// Generic over the maker (scene build or runtime objects); the buttons and filter boxes are the
// card list's.
#include <string>

#include "game/stones/VornStoneListUI.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "tools/content/CardListTree.h"
#include "tools/content/StoneViewTree.h"
#include "zunda/UIButtonMessage.h"

namespace content::stonelist
{
constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr float kEntryWidth = 100.0f;
constexpr float kEntryHeight = 105.0f;
// The top row stands clear of the filter boxes with its entries' level over them.
constexpr float kTopEntryY = 85.0f;
// The gem a little under the tile's middle, leaving the top band to the level.
constexpr float kGemSize = 56.0f;
constexpr float kGemY = -8.0f;
constexpr float kSortRowY = 215.0f;
constexpr float kFilterRowY = 175.0f;
constexpr float kPageRowY = -215.0f;
constexpr float kOptionPitch = 30.0f;
// The entries' pictures stand over the screen's backdrop and buttons (the box maker's depths 10, 11).
constexpr int kEntryDepth = 12;
constexpr float kPageInFront = -5.0f;
constexpr float kPlusCntY = 33.0f;
constexpr const char* kSortKeys[] = {"ELEMENT", "LV", "GRADE", "VALUE", "GET", "ZODIAC"};

template <class Maker>
game::VornStoneListUIContent* StoneListEntry(Maker& m, typename Maker::Node parent, const char* name, float x, float y)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Button(node, x, y);
    // The entry's touch box is its tile.
    cardtree::SmallButton(m, node, kEntryWidth - 6.0f, kEntryWidth - 6.0f);
    auto* entry = m.template Behaviour<game::VornStoneListUIContent>(node);
    entry->m_Bg = stoneview::Picture(m, node, "Bg", kEntryWidth - 6.0f, kEntryDepth);
    entry->m_Bg->set_color(KestoEngine::Color(0.16f, 0.2f, 0.3f, 1.0f));
    typename Maker::Node stone = m.Object("Stone", node, true);
    m.Position(stone, 0.0f, kGemY);
    entry->m_VornStoneBehaviour = stoneview::StoneViewTree(m, stone, kGemSize, kEntryDepth + 1);
    // The entry prints the level itself.
    entry->m_VornStoneBehaviour->m_StoneLv = nullptr;
    entry->m_ImgSpr = m.Sprite(node, "Thumbnail", 30.0f, -30.0f);
    // The level text in the tile's top band above the gem, light over the tile's dark ground and
    // drawn over its pictures, so each level stands on its own stone.
    entry->m_PlusCntLabel = m.Label(node, "PlusCnt", 0.0f, kPlusCntY);
    entry->m_PlusCntLabel->set_depth(kEntryDepth + 3);
    entry->m_PlusCntLabel->set_color(KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    typename Maker::Node badge = m.Object("SelectNum", node, false);
    m.Label(badge, "Label", 0.0f, 0.0f);
    entry->m_SelectNumObj = m.Handle(badge);
    typename Maker::Node favorite = m.Object("Favorite", node, false);
    m.Sprite(favorite, "Icon", -34.0f, -34.0f);
    entry->m_FavoriteIconObj = m.Handle(favorite);
    typename Maker::Node deploy = m.Object("Deploy", node, false);
    m.LabelOn(deploy, 0.0f, -44.0f);
    entry->m_DeployLabelObj = m.Handle(deploy);
    auto* tap = m.template Behaviour<zunda::UIButtonMessage>(node);
    tap->functionName = brask::String::New("OnClickContent");
    auto* press = m.template Behaviour<game::UIButtonMessageForLongPress>(node);
    press->functionName = brask::String::New("OnLongPressContent");
    return entry;
}

// The list on `node` (a new "VornStoneList" under the parent in StoneListTree).
template <class Maker> game::VornStoneListUI* StoneListTreeOn(Maker& m, typename Maker::Node node)
{
    using cardtree::MessageButton;
    auto* list = m.template Behaviour<game::VornStoneListUI>(node);

    typename Maker::Node area = m.Object("ScrollPanel", node, true);
    // A panel of its own in front of the screen's, so the entries draw over the screen's backdrop.
    cardtree::FrontPanel(m, area, kPageInFront);
    list->m_ScrollPanel = m.template Behaviour<zunda::UIDraggablePanel>(area);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(area, false);
    slide->from = KestoEngine::Vector3(cardtree::kPageSlide, 0.0f, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    slide->duration = cardtree::kPageTweenSeconds;
    auto* fade = m.template Behaviour<zunda::TweenAlpha>(area, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = cardtree::kPageTweenSeconds;
    list->m_StoneContentList = game::VornStoneListUI::ContentList::New();
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        const float x = (static_cast<float>(i % kColumns) - 1.5f) * kEntryWidth;
        const float y = kTopEntryY - static_cast<float>(i / kColumns) * kEntryHeight;
        const std::string name = "Content" + std::to_string(i);
        list->m_StoneContentList->Add(StoneListEntry(m, area, name.c_str(), x, y));
    }

    KestoEngine::GameObject* self = m.Handle(node);
    list->m_PageLabel = m.Label(node, "PageLabel", 0.0f, kPageRowY);
    list->m_PrevBtn = m.template Behaviour<zunda::UIButton>(
        MessageButton(m, node, self, "PrevBtn", "OnClickPrevBtn", -110.0f, kPageRowY));
    list->m_NextBtn = m.template Behaviour<zunda::UIButton>(
        MessageButton(m, node, self, "NextBtn", "OnClickNextBtn", 110.0f, kPageRowY));
    list->m_StoneCntLabel = m.Label(node, "StoneCntLabel", 150.0f, kSortRowY);

    typename Maker::Node category =
        MessageButton(m, node, self, "SortCategoryBtn", "OnClickSortCategoryBtn", -160.0f, kSortRowY);
    cardtree::SmallButton(m, category, cardtree::kSortBoxWidth, cardtree::kSortBoxHeight);
    list->m_SortCategoryBtn = m.template Behaviour<zunda::UIButton>(category);
    m.Label(category, "Label", 0.0f, 0.0f);
    cardtree::ValueSortStars(m, category);
    typename Maker::Node direction =
        MessageButton(m, node, self, "SortTypeBtn", "OnClickSortTypeBtn", -60.0f, kSortRowY);
    cardtree::SmallButton(m, direction, cardtree::kSortBoxWidth, cardtree::kSortBoxHeight);
    list->m_SortTypeBtn = m.template Behaviour<zunda::UIButton>(direction);
    list->m_SortTypeBtnHighLowIcon = stoneview::Picture(m, direction, "Icon", cardtree::kFilterSize, kEntryDepth);
    // The list names the arrow's picture: drawn as it is, not as a frame's rim.
    list->m_SortTypeBtnHighLowIcon->mType = zunda::UISprite::Type::Simple;

    typename Maker::Node options = m.Object("SortOptionList", node, false);
    list->m_SortOptionListObj = m.Handle(options);
    cardtree::FrontPanel(m, options, cardtree::kOptionsInFront);
    zunda::UISprite* backdrop = stoneview::Picture(m, options, "Backdrop", cardtree::kOptionsSize, 0);
    backdrop->set_color(KestoEngine::Color(0.1f, 0.12f, 0.2f, 1.0f));
    typename Maker::Node listBox = m.Object("ListBox", options, true);
    m.Label(listBox, "TitleLabel", 0.0f, 150.0f);
    for (int i = 0; i < 6; ++i)
    {
        typename Maker::Node option =
            MessageButton(m, listBox, self, kSortKeys[i], "OnClickSortOptionBtn", 0.0f, 100.0f - kOptionPitch * i);
        m.Object("OnCtrls", option, false);
        m.Label(option, "Label", 0.0f, 0.0f);
    }
    MessageButton(m, options, self, "CloseBtn", "OnClickSortOptionCloseBtn", 0.0f, -150.0f);

    cardtree::FilterRow(m, node, list, kFilterRowY, kIconCheck);
    return list;
}

template <class Maker> game::VornStoneListUI* StoneListTree(Maker& m, typename Maker::Node parent)
{
    return StoneListTreeOn(m, m.Object("VornStoneList", parent, true));
}
} // namespace content::stonelist
