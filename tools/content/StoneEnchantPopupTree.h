#pragma once
// The stone enchant popup (VSEnchantPopupUI) as the card detail and the stone management screen
// place it, each on a node of its own (hidden): the sliding box "Box" (its position tween) over a
// backdrop, with the stone view "Stone", the favourite button "FavoriteBtn" (its sprite "Icon"),
// the close button "CloseBtn", the equip section "Equip" (the equip button "EquipBtn" and the
// change button "ChangeBtn", each with its caption "Label") and the enchant section "Enchant" (the
// enchant button "EnchantBtn" with its caption, the failure badge "FailCnt", the level hint
// "EnchantDesc", the gold line "EnchantGold", the guaranteed-enchant button "DefEnchantPopupBtn"
// and, in their place at the top level, the re-grant button "OptRefreshBtn"), and the panel
// "UniqueGetInfo" that a unique stone obtained by evolution shows. Over the box: the re-grant
// popup "OptRefreshPopup" (its panels "First" and "Refreshing"). Beside it, hidden: the option
// choice popup "OptSelectPopup" (the old and new sets "Old" and "New", the top part "Top", the
// confirm bar "Confirm" and the refund panel "RefundResult") and the guaranteed-enchant popup
// "DefPopup" over its background "DefPopupBg" (current steps under "Cur", all fifteen under
// "Full", the material slots "Mat0".., the request button and the info sub-popup "Info").
// Generic over the maker (scene build or runtime objects).
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/stones/StoneSubPopup.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/ui-widgets/card-views/DefiniteEnchantItem.h"
#include "tools/content/CardListTree.h" // MessageButton
#include "tools/content/StoneViewTree.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content::stoneenchant
{
constexpr float kBoxWidth = 460.0f;
constexpr float kBoxHeight = 380.0f;
constexpr float kSlideSeconds = 0.25f;
constexpr float kStoneSize = 90.0f;
// The pictures stand over the box's backdrop (the makers' depth 10).
constexpr int kOverBackdrop = 12;
constexpr float kSectionsY = -60.0f;
// The guaranteed-enchant button under the enchant button and its gold line.
constexpr float kDefButtonY = -95.0f;

// A button sending `handler` to `self` with its caption "Label", a static label: a text key of the
// game's table ("<@key>") or a sign ("<").
template <class Maker>
zunda::UIButton* CaptionButton(Maker& m, typename Maker::Node parent, KestoEngine::GameObject* self, const char* name,
                               const char* handler, float x, float y, const char* caption,
                               zunda::UILabel** captionOut = nullptr)
{
    typename Maker::Node node = cardtree::MessageButton(m, parent, self, name, handler, x, y);
    zunda::UILabel* label = m.template LabelOf<game::UIStaticLabel>(node, "Label", 0.0f, 0.0f);
    label->mText = brask::String::New(caption);
    if (captionOut != nullptr)
        *captionOut = label;
    return m.template Behaviour<zunda::UIButton>(node);
}

// The sub-popups stand in front of what they cover.
constexpr float kSubPopupZ = -20.0f;
constexpr float kSmallStoneSize = 70.0f;
// The option choice: the two sets side by side, sliding up from below the screen; the chosen one
// moves to the middle.
constexpr float kSetX = 170.0f;
constexpr float kBelowScreen = -420.0f;
constexpr float kTopY = 170.0f;
constexpr float kBarY = -170.0f;
// The guaranteed-enchant popup beside the box, sliding up from below the screen.
constexpr float kDefWidth = 420.0f;
constexpr float kDefHeight = 430.0f;
constexpr float kDefBesideBox = 450.0f;
constexpr float kDefRowSpacing = 130.0f;
constexpr float kDefFullSpacingX = 80.0f;
constexpr float kDefFullSpacingY = 56.0f;
constexpr int kDefFullColumns = 5;
constexpr int kDefMaterialSlots = 3;
constexpr float kDefIconSize = 32.0f;

// `node` in front of its parent at (x, y).
template <class Maker> void InFrontAt(Maker& m, typename Maker::Node node, float x, float y)
{
    cardtree::FrontPanel(m, node, kSubPopupZ);
    m.TransformOf(node)->set_localPosition(KestoEngine::Vector3(x, y, kSubPopupZ));
}

// The re-grant popup over the box.
template <class Maker>
void OptRefreshTree(Maker& m, typename Maker::Node box, KestoEngine::GameObject* self, game::VSEnchantPopupUI* popup)
{
    typename Maker::Node node = m.Object("OptRefreshPopup", box, false);
    InFrontAt(m, node, 0.0f, 0.0f);
    m.Backdrop(node, kBoxWidth - 40.0f, kBoxHeight - 20.0f);
    m.template Behaviour<game::OptRefresh>(node);
    popup->m_OptRefreshPopupObj = m.Handle(node);
    typename Maker::Node stone = m.Object("Stone", node, true);
    m.Position(stone, -140.0f, 60.0f);
    popup->m_RefreshTop = stoneview::StoneViewTree(m, stone, kSmallStoneSize, kOverBackdrop + 10);
    CaptionButton(m, node, self, "CloseBtn", "OnClickOptRefreshClose", 110.0f, 90.0f, "<@ms_ui_close>");
    typename Maker::Node first = m.Object("First", node, true);
    popup->m_OptRefreshFirstObj = m.Handle(first);
    popup->m_OptRefreshDescLabel = m.Label(first, "DescLabel", -60.0f, -10.0f);
    popup->m_OptRefreshPriceLabel = m.Label(first, "PriceLabel", 110.0f, -90.0f);
    CaptionButton(m, first, self, "RefreshBtn", "OnClickOptRefreshFirst", -70.0f, -90.0f, "<@ui_vstone_regrant>");
    typename Maker::Node refreshing = m.Object("Refreshing", node, false);
    popup->m_OptRefreshRefreshingObj = m.Handle(refreshing);
    CaptionButton(m, refreshing, self, "SelectBtn", "OnClickOptRefreshing", 0.0f, -90.0f, "<@ui_vstone_choose>");
}

// One set of the choice: its stone and its tap, sliding up to (x, 0) and moving to the middle.
template <class Maker>
typename Maker::Node OptSetTree(Maker& m, typename Maker::Node parent, KestoEngine::GameObject* self, const char* name,
                                float x, const char* handler, typename Maker::Node centre,
                                game::VornStoneBehaviour** view)
{
    typename Maker::Node at = m.Object((std::string(name) + "At").c_str(), parent, true);
    m.Position(at, x, 0.0f);
    typename Maker::Node set = m.Object(name, parent, true);
    m.Position(set, x, 0.0f);
    m.Backdrop(set, kBoxWidth * 0.6f, kBoxHeight);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(set, false);
    slide->from = KestoEngine::Vector3(x, kBelowScreen, 0.0f);
    slide->to = KestoEngine::Vector3(x, 0.0f, 0.0f);
    slide->duration = kSlideSeconds;
    auto* move = m.template Behaviour<zunda::TweenTransform>(set, false);
    move->from = m.TransformOf(at);
    move->to = m.TransformOf(centre);
    move->duration = kSlideSeconds;
    CaptionButton(m, set, self, "PickBtn", handler, 0.0f, -150.0f, "<@ui_vstone_keep_these>");
    typename Maker::Node stone = m.Object("Stone", set, true);
    m.Position(stone, 0.0f, 40.0f);
    *view = stoneview::StoneViewTree(m, stone, kStoneSize, kOverBackdrop);
    return set;
}

// The option choice popup, over the screen's middle.
template <class Maker>
void OptSelectTree(Maker& m, typename Maker::Node node, KestoEngine::GameObject* self, game::VSEnchantPopupUI* popup)
{
    typename Maker::Node choice = m.Object("OptSelectPopup", node, false);
    InFrontAt(m, choice, 0.0f, 0.0f);
    m.template Behaviour<game::OptSelect>(choice);
    popup->m_OptSelectPopupObj = m.Handle(choice);
    typename Maker::Node centre = m.Object("Centre", choice, true);
    game::VornStoneBehaviour* view = nullptr;
    typename Maker::Node oldSet = OptSetTree(m, choice, self, "Old", -kSetX, "OnClickOptSelectOld", centre, &view);
    popup->m_OptSelectPopupOldObj = m.Handle(oldSet);
    popup->m_SelectBef = view;
    m.template LabelOf<game::UIStaticLabel>(oldSet, "Caption", 0.0f, 120.0f)->mText =
        brask::String::New("<@ui_vstone_enchant_kept_options>");
    popup->m_OptSelectOldRefundLabel = m.Label(oldSet, "RefundLabel", 0.0f, -60.0f);
    typename Maker::Node notice = m.Object("RefundNotice", oldSet, false);
    popup->m_OptSelectOldRefundNotice = m.Handle(notice);
    m.template LabelOf<game::UIStaticLabel>(notice, "Label", 0.0f, -100.0f)->mText =
        brask::String::New("<@ui_vstone_enchant_half_back>");
    typename Maker::Node newSet = OptSetTree(m, choice, self, "New", kSetX, "OnClickOptSelectNew", centre, &view);
    popup->m_OptSelectPopupNewObj = m.Handle(newSet);
    popup->m_SelectAft = view;
    m.template LabelOf<game::UIStaticLabel>(newSet, "Caption", 0.0f, 120.0f)->mText =
        brask::String::New("<@ui_vstone_enchant_new_options>");

    auto slideIn = [&](typename Maker::Node part, float y) {
        auto* slide = m.template Behaviour<zunda::TweenPosition>(part, false);
        slide->from = KestoEngine::Vector3(0.0f, y > 0.0f ? -kBelowScreen : kBelowScreen, 0.0f);
        slide->to = KestoEngine::Vector3(0.0f, y, 0.0f);
        slide->duration = kSlideSeconds;
        m.Position(part, 0.0f, y);
    };
    typename Maker::Node top = m.Object("Top", choice, true);
    slideIn(top, kTopY);
    popup->m_OptSelectPopupTopObj = m.Handle(top);
    m.template LabelOf<game::UIStaticLabel>(top, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_vstone_enchant_which_options>");
    typename Maker::Node bar = m.Object("Confirm", choice, true);
    slideIn(bar, kBarY);
    popup->m_OptSelectConfirmObj = m.Handle(bar);
    CaptionButton(m, bar, self, "ConfirmBtn", "OnClickOptSelectConfirm", -90.0f, 0.0f, "<@ui_vstone_confirm>");
    CaptionButton(m, bar, self, "CancelBtn", "OnClickOptSelectConfirmCancel", 90.0f, 0.0f,
                  "<@ui_management_select_back>");
    typename Maker::Node refund = m.Object("RefundResult", choice, false);
    slideIn(refund, kBarY);
    popup->m_OptSelectRefundObject = m.Handle(refund);
    popup->m_OptSelectOldRefundResultLabel = m.Label(refund, "Label", 0.0f, 0.0f);
}

// One step row: the material character's thumbnail, the count and the level reached.
template <class Maker>
KestoEngine::ZedaDurerurod* DefiniteRowTree(Maker& m, typename Maker::Node parent, const std::string& name, float x,
                                            float y)
{
    typename Maker::Node node = m.Object(name.c_str(), parent, true);
    m.Position(node, x, y);
    auto* row = m.template Behaviour<game::DefiniteEnchantItem>(node);
    row->m_CharIcon = stoneview::Picture(m, node, "Icon", kDefIconSize, kOverBackdrop);
    row->m_CntLabel = m.Label(node, "Cnt", 30.0f, -10.0f);
    row->m_EvolveCnt = m.Label(node, "Level", 0.0f, 22.0f);
    return row;
}

// The guaranteed-enchant popup beside the box: it rests at the box's y and slides up to it from
// below the screen on the side the box opens on.
template <class Maker>
void DefinitePopupTree(Maker& m, typename Maker::Node node, KestoEngine::GameObject* self,
                       game::VSEnchantPopupUI* popup, float boxX, float boxY)
{
    const float x = boxX - kDefBesideBox;
    popup->m_DefPopupAtRight = KestoEngine::Vector3(x, kBelowScreen, kSubPopupZ);
    popup->m_DefPopupAtLeft = KestoEngine::Vector3(-x, kBelowScreen, kSubPopupZ);
    typename Maker::Node bg = m.Object("DefPopupBg", node, false);
    m.Position(bg, x, boxY);
    m.Backdrop(bg, kDefWidth + 20.0f, kDefHeight + 20.0f);
    popup->m_DefPopupBg = m.Handle(bg);

    typename Maker::Node def = m.Object("DefPopup", node, false);
    InFrontAt(m, def, x, boxY);
    m.Backdrop(def, kDefWidth, kDefHeight);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(def, false);
    slide->from = popup->m_DefPopupAtRight;
    slide->to = KestoEngine::Vector3(x, boxY, kSubPopupZ);
    slide->duration = kSlideSeconds;
    m.template Behaviour<game::DefinitePopup>(def)->m_VSEnchantPopupUI = popup;
    popup->m_DefPopupObj = m.Handle(def);
    m.template LabelOf<game::UIStaticLabel>(def, "Title", -60.0f, 185.0f)->mText =
        brask::String::New("<@ui_item_justenc>");
    CaptionButton(m, def, self, "InfoBtn", "OnClickDefInfoBtn", 130.0f, 185.0f, "?");

    typename Maker::Node cur = m.Object("Cur", def, true);
    m.Position(cur, 0.0f, 115.0f);
    popup->m_DefPopupCurParent = m.Handle(cur);
    popup->m_DefPopupCurs = game::VSEnchantPopupUI::RowList::New();
    for (int i = 0; i < 3; ++i)
        popup->m_DefPopupCurs->Add(DefiniteRowTree(m, cur, "Cur" + std::to_string(i), kDefRowSpacing * i, 0.0f));
    typename Maker::Node full = m.Object("Full", def, true);
    m.Position(full, -kDefFullSpacingX * 2.0f, 50.0f);
    popup->m_DefPopupFull = game::VSEnchantPopupUI::RowList::New();
    for (int i = 0; i < game::VSEnchantPopupUI::c_DefStepCount; ++i)
        popup->m_DefPopupFull->Add(DefiniteRowTree(m, full, "Step" + std::to_string(i),
                                                   kDefFullSpacingX * (i % kDefFullColumns),
                                                   -kDefFullSpacingY * (i / kDefFullColumns)));
    popup->m_OwnDefMats = game::VSEnchantPopupUI::SpriteList::New();
    popup->m_OwnDefMatCnts = game::VSEnchantPopupUI::LabelList::New();
    for (int i = 0; i < kDefMaterialSlots; ++i)
    {
        typename Maker::Node mat = m.Object(("Mat" + std::to_string(i)).c_str(), def, true);
        m.Position(mat, -kDefRowSpacing + kDefRowSpacing * i, -110.0f);
        popup->m_OwnDefMats->Add(stoneview::Picture(m, mat, "Icon", kDefIconSize, kOverBackdrop));
        popup->m_OwnDefMatCnts->Add(m.Label(mat, "Cnt", 30.0f, -10.0f));
    }
    zunda::UILabel* caption = nullptr;
    popup->m_DefEnchantBtn = CaptionButton(m, def, self, "DefEnchantBtn", "OnClickDefEnchantBtn", -90.0f, -175.0f,
                                           "<@ui_item_justenc>", &caption);
    popup->m_DefEnchantBtnLabel = caption;
    CaptionButton(m, def, self, "CancelBtn", "OnClickDefCancelBtn", 90.0f, -175.0f, "<@ui_ch_button_cancel>");

    typename Maker::Node info = m.Object("Info", def, false);
    InFrontAt(m, info, 0.0f, 0.0f);
    m.Backdrop(info, kDefWidth - 40.0f, 200.0f);
    m.template Behaviour<game::DefiniteInfoPopup>(info);
    popup->m_DefPopupInfoPopupObj = m.Handle(info);
    m.template LabelOf<game::UIStaticLabel>(info, "Label", 0.0f, 40.0f)->mText =
        brask::String::New("<@ui_vstone_enchant_team_cards>");
    CaptionButton(m, info, self, "CloseBtn", "OnClickInfoCancleBtn", 0.0f, -50.0f, "<@ms_ui_close>");
}

// The popup on `node`, its box resting at (boxX, boxY) on the side it opens on.
template <class Maker>
game::VSEnchantPopupUI* StoneEnchantPopupTree(Maker& m, typename Maker::Node node, float boxX, float boxY)
{
    auto* popup = m.template Behaviour<game::VSEnchantPopupUI>(node);
    KestoEngine::GameObject* self = m.Handle(node);
    popup->m_BoxPosAtRight = KestoEngine::Vector3(boxX, boxY, 0.0f);
    popup->m_BoxPosAtLeft = KestoEngine::Vector3(-boxX, boxY, 0.0f);

    typename Maker::Node box = m.Object("Box", node, true);
    m.Position(box, boxX, boxY);
    m.Backdrop(box, kBoxWidth, kBoxHeight);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(box, false);
    slide->from = KestoEngine::Vector3(boxX + game::VSEnchantPopupUI::c_SlideDistance, boxY, 0.0f);
    slide->to = KestoEngine::Vector3(boxX, boxY, 0.0f);
    slide->duration = kSlideSeconds;
    popup->m_BoxObj = m.Handle(box);

    typename Maker::Node stone = m.Object("Stone", box, true);
    m.Position(stone, -150.0f, 60.0f);
    popup->m_StoneContent = stoneview::StoneViewTree(m, stone, kStoneSize, kOverBackdrop);
    typename Maker::Node favorite =
        cardtree::MessageButton(m, box, self, "FavoriteBtn", "OnClickFavoriteBtn", -40.0f, 100.0f);
    popup->m_FavoriteBtnSpr = stoneview::Picture(m, favorite, "Icon", 32.0f, kOverBackdrop);
    CaptionButton(m, box, self, "CloseBtn", "OnClickCloseBtn", 150.0f, 100.0f, "<@ms_ui_close>");

    typename Maker::Node equip = m.Object("Equip", box, true);
    m.Position(equip, game::VSEnchantPopupUI::c_EquipSectionX, kSectionsY);
    popup->m_Equip = m.Handle(equip);
    popup->m_EquipBtn =
        CaptionButton(m, equip, self, "EquipBtn", "OnClickEquipBtn", 0.0f, 0.0f, "<@ui_item_select_bt_equip>");
    popup->m_UnEquipBtn =
        CaptionButton(m, equip, self, "ChangeBtn", "OnClickReplaceBtn", 0.0f, 0.0f, "<@ui_item_select_bt_change>");

    typename Maker::Node enchant = m.Object("Enchant", box, true);
    m.Position(enchant, game::VSEnchantPopupUI::c_EnchantSectionX, kSectionsY);
    popup->m_Enchant = m.Handle(enchant);
    zunda::UILabel* caption = nullptr;
    popup->m_EnchantBtn = CaptionButton(m, enchant, self, "EnchantBtn", "OnClickEnchantBtn", 0.0f, 0.0f,
                                        "<@ui_item_select_bt_enchant>", &caption);
    popup->m_EnchantBtnLabel = caption;
    typename Maker::Node fail = m.Object("FailCnt", enchant, false);
    m.Position(fail, 0.0f, 40.0f);
    popup->m_FailCnt = m.Handle(fail);
    popup->m_FailCntLabel = m.Label(fail, "Label", 0.0f, 0.0f);
    popup->m_EnchantDesc = m.Label(enchant, "EnchantDesc", 0.0f, 75.0f);
    popup->m_EnchantGold = m.Label(enchant, "EnchantGold", 0.0f, -45.0f);
    zunda::UILabel* defCaption = nullptr;
    popup->m_DefEnchantPopupBtn = CaptionButton(m, enchant, self, "DefEnchantPopupBtn", "OnClickDefEnchantPopupBtn",
                                                0.0f, kDefButtonY, "<@ui_item_justenc>", &defCaption);
    popup->m_DefEnchantPopupBtnLabel = defCaption;
    popup->m_OptRefreshBtn = CaptionButton(m, enchant, self, "OptRefreshBtn", "OnClickOptRefreshBtn", 0.0f, 0.0f,
                                           "<@ui_vstone_enchant_new_options>");

    typename Maker::Node unique = m.Object("UniqueGetInfo", box, false);
    m.Button(unique, 0.0f, 0.0f);
    auto* tap = m.template Behaviour<zunda::UIButtonMessage>(unique);
    tap->target = self;
    tap->functionName = brask::String::New("OnClickUniqueInfoPopup");
    popup->m_UniqueGetInfoPopupObj = m.Handle(unique);
    typename Maker::Node uniqueStone = m.Object("Stone", unique, true);
    popup->m_NewUnique = stoneview::StoneViewTree(m, uniqueStone, kStoneSize, kOverBackdrop + 4);

    OptRefreshTree(m, box, self, popup);
    OptSelectTree(m, node, self, popup);
    DefinitePopupTree(m, node, self, popup, boxX, boxY);
    return popup;
}
} // namespace content::stoneenchant
