#pragma once
// The stone enchant popup (VSEnchantPopupUI) as the card detail and the stone management screen
// place it, each on a node of its own (hidden): the sliding box "Box" (its position tween) over a
// backdrop, with the stone view "Stone", the favourite button "FavoriteBtn" (its sprite "Icon"),
// the close button "CloseBtn", the equip section "Equip" (the equip button "EquipBtn" and the
// change button "ChangeBtn", each with its caption "Label") and the enchant section "Enchant" (the
// enchant button "EnchantBtn" with its caption, the failure badge "FailCnt", the level hint
// "EnchantDesc", the gold line "EnchantGold"), and the panel "UniqueGetInfo" that a unique stone
// obtained by evolution shows. Generic over the maker (scene build or runtime objects).
#include "game/stones/VSEnchantPopupUI.h"
#include "tools/content/CardListTree.h" // MessageButton
#include "tools/content/StoneViewTree.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content::stoneenchant
{
constexpr float kBoxWidth = 460.0f;
constexpr float kBoxHeight = 300.0f;
constexpr float kSlideSeconds = 0.25f;
constexpr float kStoneSize = 90.0f;
// The pictures stand over the box's backdrop (the makers' depth 10).
constexpr int kOverBackdrop = 12;
constexpr float kSectionsY = -80.0f;

template <class Maker>
zunda::UIButton* CaptionButton(Maker& m, typename Maker::Node parent, KestoEngine::GameObject* self, const char* name,
                               const char* handler, float x, float y, const char* caption,
                               zunda::UILabel** captionOut = nullptr)
{
    typename Maker::Node node = cardtree::MessageButton(m, parent, self, name, handler, x, y);
    zunda::UILabel* label = m.Label(node, "Label", 0.0f, 0.0f);
    label->mText = brask::String::New(caption);
    if (captionOut != nullptr)
        *captionOut = label;
    return m.template Behaviour<zunda::UIButton>(node);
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
    CaptionButton(m, box, self, "CloseBtn", "OnClickCloseBtn", 150.0f, 100.0f, "Close");

    typename Maker::Node equip = m.Object("Equip", box, true);
    m.Position(equip, game::VSEnchantPopupUI::c_EquipSectionX, kSectionsY);
    popup->m_Equip = m.Handle(equip);
    popup->m_EquipBtn = CaptionButton(m, equip, self, "EquipBtn", "OnClickEquipBtn", 0.0f, 0.0f, "Equip");
    popup->m_UnEquipBtn = CaptionButton(m, equip, self, "ChangeBtn", "OnClickReplaceBtn", 0.0f, 0.0f, "Change");

    typename Maker::Node enchant = m.Object("Enchant", box, true);
    m.Position(enchant, game::VSEnchantPopupUI::c_EnchantSectionX, kSectionsY);
    popup->m_Enchant = m.Handle(enchant);
    zunda::UILabel* caption = nullptr;
    popup->m_EnchantBtn =
        CaptionButton(m, enchant, self, "EnchantBtn", "OnClickEnchantBtn", 0.0f, 0.0f, "Enchant", &caption);
    popup->m_EnchantBtnLabel = caption;
    typename Maker::Node fail = m.Object("FailCnt", enchant, false);
    m.Position(fail, 0.0f, 40.0f);
    popup->m_FailCnt = m.Handle(fail);
    popup->m_FailCntLabel = m.Label(fail, "Label", 0.0f, 0.0f);
    popup->m_EnchantDesc = m.Label(enchant, "EnchantDesc", 0.0f, 75.0f);
    popup->m_EnchantGold = m.Label(enchant, "EnchantGold", 0.0f, -45.0f);

    typename Maker::Node unique = m.Object("UniqueGetInfo", box, false);
    m.Button(unique, 0.0f, 0.0f);
    auto* tap = m.template Behaviour<zunda::UIButtonMessage>(unique);
    tap->target = self;
    tap->functionName = brask::String::New("OnClickUniqueInfoPopup");
    popup->m_UniqueGetInfoPopupObj = m.Handle(unique);
    typename Maker::Node uniqueStone = m.Object("Stone", unique, true);
    popup->m_NewUnique = stoneview::StoneViewTree(m, uniqueStone, kStoneSize, kOverBackdrop + 4);
    return popup;
}
} // namespace content::stoneenchant
