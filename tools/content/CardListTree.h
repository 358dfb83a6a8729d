#pragma once
// The card list, its entries and the card manage popup, as the card screens hold them:
//   - CardListEntry: a CardListUIContent with its thumbnail ("Thumbnail"), value label, selection
//     badge, lock icon, in-use label, plus count, over-cost marker, new marker, specialize badge and
//     immune-weather marker, a tap message "OnClickContent" and a long-press message
//     "OnLongPressContent" (the list points both at itself when it starts);
//   - CardListTree "CardList": a CardListUI with twelve entries (4 x 3) in the swipeable page area
//     "ScrollPanel" (a position and an alpha tween of the page change), under its "Grid", the page label and buttons,
//     the sort option panel ("ListBox" with one option per category), the direction button, the
//     seven filter checkboxes and the card count;
//   - RarityStarsTree "RarityStars": the star row prefab (five small stars, the big star and the
//     flashing effect star);
//   - CardManagePopupTree "CardManagePopup" (hidden): a CardManagePopupUI with its cover, dimmed
//     background ("Bg" with its "Dim"), sliding box (its "Back"), entry, name, four stat rows and
//     buttons.
// Generic over the maker (scene build or runtime objects).
#include <string>

#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/resources/SpriteNames.h"
#include "game/tables/CharacterTables.h" // eChElement
#include "game/tables/NumValCalculator.h"
#include "game/ui-widgets/controls/LimitBreakInfoBehaviour.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/PanelForms.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content::cardtree
{
// The page area slides in from this far and takes this long.
constexpr float kPageSlide = 300.0f;
constexpr float kPageTweenSeconds = 0.2f;
constexpr float kEntryWidth = 110.0f;
constexpr float kEntryHeight = 125.0f;
// The top row's centre, under the sort row and the filters.
constexpr float kTopEntryY = 110.0f;
// The filter buttons' boxes, apart at their 60-unit spacing.
constexpr float kFilterSize = 40.0f;
// A filter's mark inside its box.
constexpr float kFilterIconSize = 28.0f;
constexpr int kColumns = 4;
// The star row's stars, in the units of the 104-unit thumbnail the row is laid out over.
constexpr float kStarSize = 18.0f;
// A thumbnail's specialize points' badge, left of their count.
constexpr float kSpecializeBadgeSize = 18.0f;
constexpr float kSpecializeBadgeX = 16.0f;
// The big star stands in the first small star's place and a little left of it, its right edge
// clear of the second small star, which follows it from rarity 6 on.
constexpr float kBigStarSize = 24.0f;
constexpr float kStarPitch = 20.0f;
constexpr float kFirstStarX = -38.0f;
constexpr float kBigStarX = -40.0f;
constexpr float kStarRowY = -44.0f;
// The value sort's stars on the sort button, over the list's pictures.
constexpr float kValueStarSize = 20.0f;
constexpr int kValueStarDepth = 14;
constexpr int kRows = 3;
// The sort row along the top and the filters under it.
constexpr float kSortRowY = 212.0f;
constexpr float kFilterRowY = 175.0f;
// The sort row's touch boxes: as tall as the gap over the filters' boxes leaves.
constexpr float kSortBoxWidth = 90.0f;
constexpr float kSortBoxHeight = 30.0f;
// The sort option panel's backdrop, over the whole grid, and how far in front of the page it stands.
constexpr float kOptionsSize = 440.0f;
constexpr float kOptionsInFront = -10.0f;
// The options' rows.
constexpr float kOptionPitch = 25.0f;
constexpr float kOptionWidth = 300.0f;
// A stat row's gauge bars.
constexpr float kGaugeWidth = 100.0f;
constexpr float kGaugeHeight = 8.0f;
// The limit-break points: small squares side by side.
constexpr float kLimitBreakPointSize = 14.0f;
constexpr float kLimitBreakPitch = 20.0f;
constexpr const char* kCategoryNames[] = {"FAVORITE", "GET", "ELEMENT", "LV",     "POW",    "TEC",
                                          "PHY",      "SPD", "COST",    "RARITY", "CLOVER", "WEATHER"};

// A button node under `parent` whose tap calls `target`'s `handler`, with a UIButton for its state.
template <class Maker>
typename Maker::Node MessageButton(Maker& m, typename Maker::Node parent, KestoEngine::GameObject* target,
                                   const char* name, const char* handler, float x, float y)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Button(node, x, y);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(node);
    message->target = target;
    message->functionName = brask::String::New(handler);
    return node;
}

// The picture a maker's button drew under the button ("Background"), or none.
template <class Maker> zunda::UISprite* ButtonPicture(Maker& m, typename Maker::Node button)
{
    KestoEngine::Transform* back = m.Handle(button)->get_transform()->Find(brask::String::New("Background"));
    return back != nullptr ? back->template GetComponent<zunda::UISprite>() : nullptr;
}

// The button's touch box made `w` x `h`, for buttons set closer together than a button's square
// box allows.
template <class Maker> void TouchBox(Maker& m, typename Maker::Node button, float w, float h)
{
    if (auto* box = m.Handle(button)->template GetComponent<KestoEngine::BoxCollider>())
        box->set_size(KestoEngine::Vector3(w, h, 0.0f));
}

// The same, and a picture the maker drew under the button made that size too: a small button
// of a row (a filter, a list's tile) stands on its own box, not on a wide bar under its
// neighbours.
template <class Maker> void SmallButton(Maker& m, typename Maker::Node button, float w, float h)
{
    TouchBox(m, button, w, h);
    if (zunda::UISprite* picture = ButtonPicture(m, button))
        picture->get_transform()->set_localScale(KestoEngine::Vector3(w, h, 1.0f));
}

// The sort button's "Stars" under `category`, shown in place of its caption while the list sorts
// by value: three stars in a row.
template <class Maker> void ValueSortStars(Maker& m, typename Maker::Node category)
{
    typename Maker::Node stars = m.Object("Stars", category, false);
    for (int i = 0; i < 3; ++i)
    {
        zunda::UISprite* star =
            m.Sprite(stars, ("Star" + std::to_string(i)).c_str(), kValueStarSize * static_cast<float>(i - 1), 0.0f);
        star->get_transform()->set_localScale(KestoEngine::Vector3(kValueStarSize, kValueStarSize, 1.0f));
        star->mSpriteName = brask::String::New(kIconStar);
        star->mType = zunda::UISprite::Type::Simple;
        star->set_depth(kValueStarDepth);
        star->set_color(KestoEngine::Color(1.0f, 0.85f, 0.2f, 1.0f));
    }
}

// The hidden display of the gold and points a sale or a growth brought, "GetGoldGpDisplay" under
// `parent`: its parts "Gold" and "Gp" (each fading in as a group) with their "Label".
template <class Maker> game::GetGoldGpDisplayBehaviour* GoldGpDisplayTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node display = m.Object("GetGoldGpDisplay", parent, false);
    auto* gain = m.template Behaviour<game::GetGoldGpDisplayBehaviour>(display);
    typename Maker::Node gold = m.Object("Gold", display, true);
    m.template Behaviour<game::TweenAlphaGroup>(gold, false);
    gain->m_GoldObj = m.Handle(gold);
    gain->m_GoldLabel = m.Label(gold, "Label", 0.0f, 0.0f);
    typename Maker::Node gp = m.Object("Gp", display, true);
    m.template Behaviour<game::TweenAlphaGroup>(gp, false);
    gain->m_GpObj = m.Handle(gp);
    gain->m_GpLabel = m.Label(gp, "Label", 0.0f, -30.0f);
    return gain;
}

// `node` gets a toolkit panel of its own, `z` in front of its parent: everything under it is drawn
// over what its parent's panel draws (a box over a popup, whose texts would show through).
template <class Maker> void FrontPanel(Maker& m, typename Maker::Node node, float z)
{
    m.template Behaviour<zunda::UIPanel>(node);
    m.TransformOf(node)->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, z));
}

// The in-use tag: a band across the thumbnail's width over its lower part, under the face and
// above the rarity stars, its text small enough to fit in it; the face, the stars and the
// specialize badge in the upper corner stay in sight.
constexpr float kInUseBandWidth = 64.0f;
constexpr float kInUseBandHeight = 16.0f;
constexpr float kInUseY = -13.0f;
constexpr int kInUseTextSize = 13;
constexpr int kInUseBandDepth = 4;
const KestoEngine::Color kInUseBandColour(0.05f, 0.06f, 0.1f, 0.7f);

// The entry on `node`, its component Entry (a CardListUIContent or a kind derived from it); its
// over-cost marker's node goes to `costOverOut` when given; its tap calls `tapHandler` of
// `tapTarget` (none: the list points it at itself).
template <class Entry, class Maker>
Entry* CardListEntryOn(Maker& m, typename Maker::Node node, float x, float y,
                       typename Maker::Node* costOverOut = nullptr, KestoEngine::GameObject* tapTarget = nullptr,
                       const char* tapHandler = "OnClickContent")
{
    m.Button(node, x, y);
    auto* entry = m.template Behaviour<Entry>(node);
    entry->m_ImgSpr = m.Sprite(node, "Thumbnail", 0.0f, 0.0f);
    entry->m_TextLabel = m.Label(node, "ValueLabel", 0.0f, -50.0f);
    typename Maker::Node badge = m.Object("SelectNum", node, false);
    m.Label(badge, "Label", 0.0f, 0.0f);
    entry->m_SelectNumObj = m.Handle(badge);
    typename Maker::Node favorite = m.Object("Favorite", node, false);
    m.Sprite(favorite, "Icon", 0.0f, 0.0f);
    entry->m_FavoriteIconObj = m.Handle(favorite);
    typename Maker::Node deploy = m.Object("Deploy", node, false);
    zunda::UILabel* inUse = nullptr;
    if constexpr (requires { m.TextOn(deploy, 0.0f, 0.0f, 0, 0); })
        inUse = m.TextOn(deploy, 0.0f, kInUseY, kInUseTextSize, kInUseBandDepth + 1);
    else
        inUse = m.LabelOn(deploy, 0.0f, kInUseY);
    // The in-use text on a dark band, which keeps it legible over any picture. The band shows and
    // hides with the text, so it is a child of the text's node, whose scale is the text's size:
    // the band's own scale is its size measured in that.
    if constexpr (requires { m.Paint(nullptr, deploy, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
    {
        const KestoEngine::Vector3 textScale = m.Handle(deploy)->get_transform()->get_localScale();
        typename Maker::Node band = m.Object("Band", deploy, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(band), band, "white", 0.0f, 0.0f, kInUseBandWidth / textScale.x,
                kInUseBandHeight / textScale.y, kInUseBandDepth, kInUseBandColour);
        inUse->mDepth = kInUseBandDepth + 1;
    }
    entry->m_DeployLabelObj = m.Handle(deploy);
    // The plus count in the thumbnail's upper left corner, inside it (its line is 22 high).
    entry->m_PlusCntLabel = m.Label(node, "PlusCnt", -14.0f, 18.0f);
    typename Maker::Node costOver = m.Object("CostOver", node, false);
    m.Label(costOver, "ValueLabel", 0.0f, 0.0f);
    entry->m_CostOverObj = m.Handle(costOver);
    if (costOverOut != nullptr)
        *costOverOut = costOver;
    entry->m_IsNewObj = m.Handle(m.Object("New", node, false));
    // The specialize points' badge in the thumbnail's upper corner, clear of the in-use text and
    // inside the thumbnail's top edge (32 above its middle; the points' line is 22 high).
    // The points after a level-up badge, which says what they are for.
    typename Maker::Node specialize = m.Object("NoticeSpecialize", node, false);
    m.Position(specialize, 20.0f, 18.0f);
    ShowIcon(m.Sprite(specialize, "Icon", -kSpecializeBadgeX, 0.0f, kSpecializeBadgeSize), kRewardIconExp);
    m.Label(specialize, "Label", 0.0f, 0.0f);
    entry->m_NoticeSpecializePointObj = m.Handle(specialize);
    typename Maker::Node weather = m.Object("WeatherImmunity", node, false);
    typename Maker::Node effect = m.Object("SprEffect", weather, true);
    m.template Behaviour<zunda::TweenAlpha>(effect, false);
    entry->m_ParentWeatherImmunity = m.TransformOf(weather);
    entry->m_SprWeatherImmunity = m.Sprite(weather, "Icon", 0.0f, 0.0f);
    auto* tap = m.template Behaviour<zunda::UIButtonMessage>(node);
    tap->functionName = brask::String::New(tapHandler);
    if (tapTarget != nullptr)
        tap->target = tapTarget;
    auto* press = m.template Behaviour<game::UIButtonMessageForLongPress>(node);
    press->functionName = brask::String::New("OnLongPressContent");
    return entry;
}

template <class Maker>
game::CardListUIContent* CardListEntry(Maker& m, typename Maker::Node parent, const char* name, float x, float y)
{
    return CardListEntryOn<game::CardListUIContent>(m, m.Object(name, parent, true), x, y);
}

// A filter box "name" at `x`: a dark box, a gold one over it while checked, and over both the
// filter's mark (`icon`, the atlas's picture) or its caption (`caption`, when no icon).
template <class Maker>
zunda::UICheckbox* FilterButton(Maker& m, typename Maker::Node parent, brask::Object* list, const char* name,
                                const char* handler, float x, bool checked, const char* icon,
                                const char* caption = nullptr)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Button(node, x, 0.0f);
    SmallButton(m, node, kFilterSize, kFilterSize);
    zunda::UISprite* back = ButtonPicture(m, node);
    if (back == nullptr)
        back = m.Sprite(node, "Background", 0.0f, 0.0f);
    back->get_transform()->set_localScale(KestoEngine::Vector3(kFilterSize, kFilterSize, 1.0f));
    back->set_color(KestoEngine::Color(0.22f, 0.27f, 0.4f, 1.0f));
    const int depth = back->get_depth();
    m.template Behaviour<zunda::UIButton>(node);
    auto* box = m.template Behaviour<zunda::UICheckbox>(node);
    box->radioButtonRoot = m.TransformOf(parent);
    box->startsChecked = checked;
    box->onStateChange = zunda::UICheckbox::OnStateChange::Create(list, handler);
    box->checkSprite = m.Sprite(node, "Check", 0.0f, 0.0f);
    box->checkSprite->get_transform()->set_localScale(KestoEngine::Vector3(kFilterSize, kFilterSize, 1.0f));
    box->checkSprite->set_color(KestoEngine::Color(1.0f, 0.78f, 0.22f, 1.0f));
    box->checkSprite->set_depth(depth + 1);
    if (icon != nullptr)
    {
        zunda::UISprite* mark = m.Sprite(node, "Icon", 0.0f, 0.0f, kFilterIconSize);
        ShowIcon(mark, icon);
        mark->set_depth(depth + 2);
    }
    else if (caption != nullptr)
    {
        zunda::UILabel* label = m.template LabelOf<game::UIStaticLabel>(node, "Label", 0.0f, 0.0f);
        label->mText = brask::String::New(caption);
        label->set_depth(depth + 3);
    }
    return box;
}

// The seven filter boxes "Filters" (All checked) at height `y`, reporting to the list's handlers;
// `List` is any list with the seven box fields. The five elements show their marks; the last box
// (the managers of a card list, the equipped stones of a stone list) shows `lastIcon`.
template <class Maker, class List>
void FilterRow(Maker& m, typename Maker::Node node, List* list, float y, const char* lastIcon)
{
    using game::eChElement;
    const auto mark = [](eChElement element) { return game::spritenames::FriendElementIcon(element)->ToUTF8(); };
    const std::string fire = mark(eChElement::fire), electric = mark(eChElement::electric),
                      wind = mark(eChElement::wind), light = mark(eChElement::light),
                      darkness = mark(eChElement::darkness);
    typename Maker::Node filters = m.Object("Filters", node, true);
    m.Position(filters, 0.0f, y);
    list->m_AllFilterBtn =
        FilterButton(m, filters, list, "All", "OnActivateAllFilterBtn", -180.0f, true, nullptr, "<@ui_filter_all>");
    list->m_FireFilterBtn =
        FilterButton(m, filters, list, "Fire", "OnActivateFireFilterBtn", -120.0f, false, fire.c_str());
    list->m_ElectricFilterBtn =
        FilterButton(m, filters, list, "Electric", "OnActivateElectricFilterBtn", -60.0f, false, electric.c_str());
    list->m_WindFilterBtn =
        FilterButton(m, filters, list, "Wind", "OnActivateWindFilterBtn", 0.0f, false, wind.c_str());
    list->m_LightFilterBtn =
        FilterButton(m, filters, list, "Light", "OnActivateLightFilterBtn", 60.0f, false, light.c_str());
    list->m_DarknessFilterBtn =
        FilterButton(m, filters, list, "Darkness", "OnActivateDarknessFilterBtn", 120.0f, false, darkness.c_str());
    list->m_MnFilterBtn = FilterButton(m, filters, list, "MN", "OnActivateMnFilterBtn", 180.0f, false, lastIcon);
}

// The list on `node` (a new "CardList" under the parent in CardListTree).
// A sort button's face: a dark plate under its caption or arrow, which sets the buttons apart from
// the tab bar's captions above them.
constexpr float kSortFaceWidth = 116.0f;
// A button's face "Face": a plate of `width` by `height` under its caption, where the maker paints.
template <class Maker> void ButtonFace(Maker& m, typename Maker::Node button, float width, float height)
{
    if constexpr (requires { m.Paint(nullptr, button, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
    {
        typename Maker::Node face = m.Object("Face", button, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(face), face, "panel", 0.0f, 0.0f, width, height, 1,
                KestoEngine::Color(0.3f, 0.4f, 0.6f, 1.0f));
    }
}
template <class Maker> void SortFace(Maker& m, typename Maker::Node button, float width)
{
    ButtonFace(m, button, width, kSortBoxHeight);
}

template <class Maker> game::CardListUI* CardListTreeOn(Maker& m, typename Maker::Node node)
{
    auto* list = m.template Behaviour<game::CardListUI>(node);

    typename Maker::Node area = m.Object("ScrollPanel", node, true);
    m.template Behaviour<zunda::UIPanel>(area);
    list->m_ScrollPanel = m.template Behaviour<zunda::UIDraggablePanel>(area);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(area, false);
    slide->from = KestoEngine::Vector3(kPageSlide, 0.0f, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    slide->duration = kPageTweenSeconds;
    auto* fade = m.template Behaviour<zunda::TweenAlpha>(area, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = kPageTweenSeconds;
    using ContentList = game::CardListUI::ContentList;
    list->m_CardContentList = ContentList::New();
    // The entries stand in the page area's grid, where the tutorial's card steps look for them.
    typename Maker::Node grid = m.Object("Grid", area, true);
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        const float x = (static_cast<float>(i % kColumns) - 1.5f) * kEntryWidth;
        const float y = kTopEntryY - static_cast<float>(i / kColumns) * kEntryHeight;
        const std::string name = "Content" + std::to_string(i);
        list->m_CardContentList->Add(CardListEntry(m, grid, name.c_str(), x, y));
    }

    list->m_PageLabel = m.Label(node, "PageLabel", 0.0f, -235.0f);
    KestoEngine::GameObject* self = m.Handle(node);
    list->m_PrevBtn = m.template Behaviour<zunda::UIButton>(
        MessageButton(m, node, self, "PrevBtn", "OnClickPrevBtn", -120.0f, -235.0f));
    list->m_NextBtn = m.template Behaviour<zunda::UIButton>(
        MessageButton(m, node, self, "NextBtn", "OnClickNextBtn", 120.0f, -235.0f));
    list->m_CardCntLabel = m.Label(node, "CardCntLabel", 200.0f, kSortRowY);

    typename Maker::Node category =
        MessageButton(m, node, self, "SortCategoryBtn", "OnClickSortCategoryBtn", -200.0f, kSortRowY);
    TouchBox(m, category, kSortBoxWidth, kSortBoxHeight);
    list->m_SortCategoryBtn = m.template Behaviour<zunda::UIButton>(category);
    SortFace(m, category, kSortFaceWidth);
    m.Label(category, "Label", 0.0f, 0.0f);
    ValueSortStars(m, category);
    typename Maker::Node direction =
        MessageButton(m, node, self, "SortTypeBtn", "OnClickSortTypeBtn", -100.0f, kSortRowY);
    TouchBox(m, direction, kSortBoxWidth, kSortBoxHeight);
    list->m_SortTypeBtn = m.template Behaviour<zunda::UIButton>(direction);
    SortFace(m, direction, kSortBoxHeight + 6.0f);
    list->m_SortTypeBtnHighLowIcon = m.Sprite(direction, "Icon", 0.0f, 0.0f);
    list->m_SortTypeBtnHighLowIcon->get_transform()->set_localScale(
        KestoEngine::Vector3(kFilterSize, kFilterSize, 1.0f));
    // The list names the arrow's picture: drawn as it is, not as a frame's rim.
    list->m_SortTypeBtnHighLowIcon->mType = zunda::UISprite::Type::Simple;

    // The option panel stands over the page (a panel of its own in front of the list's) on an
    // opaque backdrop, so the entries do not show through its captions.
    typename Maker::Node options = m.Object("SortOptionList", node, false);
    list->m_SortOptionListObj = m.Handle(options);
    m.template Behaviour<zunda::UIPanel>(options);
    m.Handle(options)->get_transform()->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, kOptionsInFront));
    zunda::UISprite* backdrop = m.Sprite(options, "Backdrop", 0.0f, 0.0f);
    backdrop->get_transform()->set_localScale(KestoEngine::Vector3(kOptionsSize, kOptionsSize, 1.0f));
    backdrop->set_color(KestoEngine::Color(0.1f, 0.12f, 0.2f, 1.0f));
    typename Maker::Node listBox = m.Object("ListBox", options, true);
    m.Label(listBox, "TitleLabel", 0.0f, 180.0f);
    for (int i = 0; i < 12; ++i)
    {
        typename Maker::Node option =
            MessageButton(m, listBox, self, kCategoryNames[i], "OnClickSortOptionBtn", 0.0f, 150.0f - kOptionPitch * i);
        m.Object("OnCtrls", option, false);
        m.Label(option, "Label", 0.0f, 0.0f);
        // Each option's touch box is its own row, so a tap never lands on the next option.
        TouchBox(m, option, kOptionWidth, kOptionPitch);
    }
    MessageButton(m, options, self, "CloseBtn", "OnClickSortOptionCloseBtn", 0.0f, -180.0f);

    FilterRow(m, node, list, kFilterRowY, kIconManagerSponsor);
    return list;
}

template <class Maker> game::CardListUI* CardListTree(Maker& m, typename Maker::Node parent)
{
    return CardListTreeOn(m, m.Object("CardList", parent, true));
}

template <class Maker>
game::BasicStatDisplayBehaviour* StatRow(Maker& m, typename Maker::Node parent, const char* name, const char* caption,
                                         float y)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Position(node, 0.0f, y);
    auto* row = m.template Behaviour<game::BasicStatDisplayBehaviour>(node);
    // The stat's name (a static label of the text table's `caption`), its value and what is added
    // from outside.
    m.template LabelOf<game::UIStaticLabel>(node, "NameLabel", -140.0f, 10.0f)->mText = brask::String::New(caption);
    row->m_ValLabel = m.Label(node, "ValLabel", -90.0f, 10.0f);
    row->m_PlusValLabel = m.Label(node, "PlusValLabel", 90.0f, 10.0f);
    // The gauges: thin bars under the value, growing from their left end (the display scales
    // them and sets the plus gauge at the main gauge's end) over a dark track of the full length;
    // the main gauge's width is the full gauge the display scales.
    int depth = 0;
    auto bar = [&](const char* name, KestoEngine::Color colour) {
        zunda::UISprite* sprite = m.Sprite(node, name, -50.0f, -6.0f);
        sprite->get_transform()->set_localScale(KestoEngine::Vector3(kGaugeWidth, kGaugeHeight, 1.0f));
        // A panel of rims that fit a bar this thin.
        FitPanel(sprite, kGaugeWidth, kGaugeHeight);
        sprite->mPivot = zunda::UIWidget::Pivot::Left;
        sprite->set_color(colour);
        if (depth == 0)
            depth = sprite->get_depth();
        sprite->set_depth(depth++);
        return sprite;
    };
    bar("GaugeTrack", KestoEngine::Color(0.3f, 0.33f, 0.42f, 1.0f));
    row->m_GuideGauges = game::BasicStatDisplayBehaviour::SpriteList::New();
    row->m_GuideGauges->Add(bar("GuideGauge", KestoEngine::Color(0.55f, 0.6f, 0.7f, 1.0f)));
    row->m_PlusGauge = bar("PlusGauge", KestoEngine::Color(0.35f, 0.85f, 0.45f, 1.0f));
    row->m_MainGauge = bar("MainGauge", KestoEngine::Color(1.0f, 0.75f, 0.2f, 1.0f));
    return row;
}

// A card's limit-break points in a row centred on (x, y), each dark until a card is drawn.
template <class Maker>
game::LimitBreakInfoBehaviour* LimitBreakTree(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node node = m.Object("LimitBreak", parent, true);
    m.Position(node, x, y);
    auto* info = m.template Behaviour<game::LimitBreakInfoBehaviour>(node);
    const int count = game::NumValCalculator::get_MaxLimitBreakCnt();
    for (int i = 0; i < count; ++i)
    {
        const std::string name = "Point" + std::to_string(i);
        const float at = kLimitBreakPitch * (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f);
        zunda::UISprite* point = m.Sprite(node, name.c_str(), at, 0.0f);
        point->get_transform()->set_localScale(KestoEngine::Vector3(kLimitBreakPointSize, kLimitBreakPointSize, 1.0f));
        point->mSpriteName = brask::String::New("limitBreak_point_dis");
        info->m_LimitBreakPoints->Add(point);
    }
    return info;
}

// A gauge `width` wide centred on (x, y): the slider's fill growing from its left end, drawn in
// `colour` where the level draws.
template <class Maker>
zunda::UISlider* GaugeTree(Maker& m, typename Maker::Node parent, const char* name, float x, float y, float width,
                           KestoEngine::Color colour, int depth)
{
    typename Maker::Node bar = m.Object(name, parent, true);
    m.Position(bar, x - width / 2.0f, y);
    typename Maker::Node fill = m.Object("Foreground", bar, true);
    auto* sprite = m.template Behaviour<zunda::UISprite>(fill);
    if constexpr (requires { m.Paint(sprite, fill, "white", x, y, width, kGaugeHeight, depth, colour); })
        m.Paint(sprite, fill, "white", 0.0f, 0.0f, width, kGaugeHeight, depth, colour);
    else
        sprite->get_transform()->set_localScale(KestoEngine::Vector3(width, kGaugeHeight, 1.0f));
    sprite->mPivot = zunda::UIWidget::Pivot::Left;
    auto* slider = m.template Behaviour<zunda::UISlider>(bar);
    slider->foreground = m.TransformOf(fill);
    return slider;
}

// The star row drawn into the match's atlas stands higher, its stars whole inside the thumbnail:
// the atlas's record of a thumbnail starts a row above the picture's top and so leaves out its
// bottom row, and a star hanging over the thumbnail's lower edge (the big star by 4 units, a
// small one by 1) would be cut where the reward boxes and the pitch's cards show it. Raised by 9
// units of the 104, the big star's lower edge stands about 2 of the atlas's pixels inside.
constexpr float kRenderTextureStarRowY = kStarRowY + 9.0f;
template <class Maker>
game::RarityStarsBehaviour* RarityStarsTree(Maker& m, typename Maker::Node parent, float rowY = kStarRowY)
{
    typename Maker::Node node = m.Object("RarityStars", parent, true);
    auto* row = m.template Behaviour<game::RarityStarsBehaviour>(node);
    row->m_Stars = game::RarityStarsBehaviour::SpriteList::New();
    for (int i = 0; i < 5; ++i)
    {
        const std::string name = "Star" + std::to_string(i);
        row->m_Stars->Add(
            m.Sprite(node, name.c_str(), kFirstStarX + kStarPitch * static_cast<float>(i), rowY, kStarSize));
    }
    row->m_BigStar = m.Sprite(node, "BigStar", kBigStarX, rowY, kBigStarSize);
    typename Maker::Node eff = m.Object("StarEff", node, false);
    m.template Behaviour<zunda::UISprite>(eff);
    auto* flash = m.template Behaviour<zunda::TweenAlpha>(eff, false);
    flash->from = 1.0f;
    flash->to = 0.0f;
    flash->duration = kPageTweenSeconds;
    row->m_StarEff = flash;
    return row;
}

// The card manage popup's panel stands this far in front of its screen; its dim is wider than any
// screen, and its box holds the entry, the name, the stat rows and the buttons.
constexpr float kManagePopupLift = 40.0f;
constexpr float kManagePopupDimWidth = 2000.0f;
constexpr float kManagePopupDimHeight = 640.0f;
constexpr float kManagePopupBoxWidth = 520.0f;
constexpr float kManagePopupBoxHeight = 300.0f;
constexpr float kManagePopupBackZ = 2.0f;

template <class Maker> game::CardManagePopupUI* CardManagePopupTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("CardManagePopup", parent, false);
    auto* popup = m.template Behaviour<game::CardManagePopupUI>(node);
    popup->m_ScreenCoverObj = m.Handle(m.Object("ScreenCover", node, false));
    typename Maker::Node bg = m.Object("Bg", node, true);
    auto* bgFade = m.template Behaviour<zunda::TweenAlpha>(bg, false);
    bgFade->from = 0.0f;
    bgFade->to = 1.0f;
    bgFade->duration = kPageTweenSeconds;
    popup->m_BgObj = m.Handle(bg);
    typename Maker::Node box = m.Object("Box", node, true);
    // Where the maker paints (a level of its own), the popup is a panel in front of the screen
    // with a dim over the screen behind it (fading in with "Bg") and the box's own backdrop.
    if constexpr (requires(zunda::UISprite * w, typename Maker::Node n) {
                      m.Paint(w, n, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color());
                      m.InFront(n, 0.0f);
                  })
    {
        m.InFront(node, kManagePopupLift);
        typename Maker::Node dim = m.Object("Dim", bg, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(dim), dim, "white", 0.0f, 0.0f, kManagePopupDimWidth,
                kManagePopupDimHeight, 0, KestoEngine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        typename Maker::Node back = m.Object("Back", box, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(back), back, "panel", 20.0f, -10.0f, kManagePopupBoxWidth,
                kManagePopupBoxHeight, 1, KestoEngine::Color(0.16f, 0.2f, 0.3f, 1.0f));
        // Both set back behind the box's widgets: the panel draws each atlas's batch farthest
        // first, and the entry's thumbnail is of another atlas than the backdrop's.
        for (typename Maker::Node behind : {dim, back})
        {
            KestoEngine::Vector3 at = m.TransformOf(behind)->get_localPosition();
            at.z = kManagePopupBackZ;
            m.TransformOf(behind)->set_localPosition(at);
        }
    }
    auto* boxSlide = m.template Behaviour<zunda::TweenPosition>(box, false);
    boxSlide->from = KestoEngine::Vector3(600.0f, 0.0f, 0.0f);
    boxSlide->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    boxSlide->duration = kPageTweenSeconds;
    popup->m_BoxObj = m.Handle(box);
    popup->m_CardContent = CardListEntry(m, box, "CardContent", -150.0f, 0.0f);
    popup->m_NameLabel = m.Label(box, "NameLabel", 60.0f, 90.0f);
    typename Maker::Node stats = m.Object("Stats", box, true);
    m.Position(stats, 90.0f, 0.0f);
    popup->m_POWDisplayer = StatRow(m, stats, "POW", "<@ui_stat_pow>", 54.0f);
    popup->m_TECDisplayer = StatRow(m, stats, "TEC", "<@ui_stat_tec>", 18.0f);
    popup->m_PHYDisplayer = StatRow(m, stats, "PHY", "<@ui_stat_phy>", -18.0f);
    popup->m_SPDDisplayer = StatRow(m, stats, "SPD", "<@ui_stat_spd>", -54.0f);
    KestoEngine::GameObject* self = m.Handle(node);
    typename Maker::Node mainBtn = MessageButton(m, box, self, "MainBtn", "OnClickMainBtn", 120.0f, -110.0f);
    popup->m_MainBtnLabel = m.Label(mainBtn, "Label", 0.0f, 0.0f);
    popup->m_MainBtn = m.template Behaviour<zunda::UIButton>(mainBtn);
    popup->m_InformBtnLabel =
        m.Label(MessageButton(m, box, self, "InformBtn", "OnClickInformBtn", 0.0f, -110.0f), "Label", 0.0f, 0.0f);
    popup->m_CancelBtnLabel =
        m.Label(MessageButton(m, box, self, "CancelBtn", "OnClickCloseBtn", -120.0f, -110.0f), "Label", 0.0f, 0.0f);
    popup->m_FavoriteBtnSpr =
        m.Sprite(MessageButton(m, box, self, "FavoriteBtn", "OnClickFavoriteBtn", 160.0f, 90.0f), "Icon", 0.0f, 0.0f);
    typename Maker::Node notice = m.Object("NoticeSpecialize", box, false);
    m.Label(notice, "Label", 0.0f, 0.0f);
    popup->m_NoticeSpecializePointObj = m.Handle(notice);
    return popup;
}
} // namespace content::cardtree
