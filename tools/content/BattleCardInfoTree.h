#pragma once
// The match's card information popup "BattleCardInfoPopup" on the popup panel (hidden until a card
// view is tapped), with the Maker of tools/content/BattleSceneTree.h:
//   - "BG", the whole screen's touch box closing the popup ("BattleCardInfoBGClick"), the dim
//     "Shade" over the match behind it and the back plate "Back";
//   - "LabelName"; the card block "Card" with "SprBack", "TexCard", "SprFrame", "LabelCost" and the
//     star row "RarityStar" (a grid of cell width kStarCell, stars "0".."6" with "Bg" and "Eff");
//     the weather display "Weather" (MatchWeather) and its immunity mark "SprWeatherImmunity";
//   - the stat rows under "GameStat", each with its caption "Name" and its value "ValLabel";
//   - the active-skill block "ActiveSkill": "SprActiveSkillIcon", "LabelActiveDesc",
//     "LabelActiveCoolTime", the Vorn pips "SkillVorns"/"Spr0".."Spr2" (each with its blink) and
//     the clock "SkillATB" ("SprRoundBox", the hand "MinuteHand", "LabelActiveSkillATB");
//   - the buff row: the grid "BuffGrid" with the 14 icon slots "Icon00".."Icon13", the touch
//     areas "BuffLines"/"Line0", "Line1" (each sending "BuffSkillListClick") and "LabelBuffCount";
//   - the list panel "BuffSkillListPopup" (hidden; its slide, its scroll view "Scroll" with the grid
//     "Grid", its close button "BtnClose") and, under the inactive "Templates", the list entry
//     "BuffSkillIcon2" the panel copies.
#include <string>

#include "game/battle-ui/BattleBuffSkillIcon.h"
#include "game/battle-ui/BattleBuffSkillIcon2.h"
#include "game/battle-ui/BattleCardInfoPopup.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "tools/content/WeatherTree.h"
#include "tools/content/VornBlinkTree.h"

namespace content
{
namespace cardinfo
{
using KestoEngine::Vector3;

constexpr int kDepth = 80;
constexpr float kPopupZ = -40.0f;
constexpr float kScreenWidth = 960.0f;
constexpr float kScreenHeight = 640.0f;
constexpr float kWidth = 860.0f;
constexpr float kHeight = 540.0f;
constexpr float kStarCell = 40.0f;
constexpr int kStars = 7;
constexpr float kIconCell = 48.0f;
constexpr int kIconsPerLine = 7;
constexpr float kEntryHeight = 70.0f;
constexpr float kListWidth = 560.0f;
constexpr float kListHeight = 360.0f;
// The list slides in from below each time it opens.
constexpr float kListSlide = 40.0f;
constexpr float kListSlideSeconds = 0.2f;
// The stat rows: the name the popup finds each by, and the key of the caption a player reads beside
// its value.
struct StatRow
{
    const char* name;
    const char* caption;
};
constexpr StatRow kStatRows[] = {{"ActionSpeed", "<@ui_stat_speed>"},
                                 {"Attack", "<@ui_stat_attack>"},
                                 {"CounterResist", "<@ui_stat_counter_resist>"},
                                 {"Critical", "<@ui_stat_critical>"},
                                 {"CriticalDamage", "<@ui_stat_crit_damage>"},
                                 {"CriticalResist", "<@ui_stat_crit_resist>"},
                                 {"Defence", "<@ui_stat_defence>"},
                                 {"HitPoint", "<@ui_stat_hp>"},
                                 {"Pass", "<@ui_stat_pass>"},
                                 {"Recovery", "<@ui_stat_recovery>"},
                                 {"Reflexes", "<@ui_stat_reflexes>"},
                                 {"Steal", "<@ui_stat_steal>"},
                                 {"DecDamage", "<@ui_stat_damage_cut>"},
                                 {"DecEnemyDEF", "<@ui_stat_armour_break>"}};
// The two columns of stat rows: each caption centred left of its value, the columns far enough
// apart for the longest caption.
constexpr float kStatColumn = 310.0f;
constexpr float kStatCaptionX = -95.0f;
// The card's cost and the weather under it, each after its caption.
constexpr float kCornerCaptionSize = 20.0f;
constexpr float kCostCaptionX = -80.0f;
constexpr float kCostX = -14.0f;
constexpr float kWeatherCaptionX = -90.0f;
constexpr float kWeatherX = 32.0f;
constexpr float kStatValueX = 60.0f;
// The buff count's caption and the count, on the buff row left of its first icon.
constexpr float kBuffCaptionX = -150.0f;
constexpr float kBuffCountX = -85.0f;
// The rarity stars over the bottom of the card's picture, inside its frame, on a panel of their own
// in front of it where the maker builds panels: the picture is a draw call of its own, sorted by
// its distance against the popup panel's one draw call of every plate, which stands behind it.
constexpr float kStarRowY = -100.0f;
constexpr float kStarsInFront = -2.0f;
// The dim shade over the match behind the popup: larger than the screen on every side.
constexpr float kShadeWidth = 2400.0f;
constexpr float kShadeHeight = 1280.0f;

template <class Maker>
typename Maker::Node At(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y,
                        float z = 0.0f)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, Vector3(x, y, z));
    return node;
}

template <class Maker>
zunda::UIButtonMessage* Press(Maker& m, typename Maker::Node node, typename Maker::Node target, const char* function)
{
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(node, true);
    message->target = m.Handle(target);
    message->functionName = brask::String::New(function);
    return message;
}

template <class Maker>
zunda::UISprite* Picture(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y,
                         float size, int depth)
{
    return m.Sprite(At(m, parent, name, active, x, y), "white", size, size, depth);
}

// The sprites and labels an icon entry of either kind fills.
template <class Maker, class Entry> void IconParts(Maker& m, typename Maker::Node node, Entry* entry, float size)
{
    entry->SprBG = Picture(m, node, "SprBG", true, 0.0f, 0.0f, size, kDepth + 3);
    entry->SprSkillIcon = Picture(m, node, "SprSkillIcon", true, 0.0f, 0.0f, size - 6.0f, kDepth + 4);
    entry->SprItemIcon = Picture(m, node, "SprItemIcon", false, 0.0f, 0.0f, size - 6.0f, kDepth + 4);
    entry->SprSystemIcon = Picture(m, node, "SprSystemIcon", false, 0.0f, 0.0f, size - 6.0f, kDepth + 4);
    entry->SprBuffIcon = Picture(m, node, "SprBuffIcon", true, size * 0.35f, size * 0.35f, size * 0.3f, kDepth + 5);
    entry->LabelAddCount = m.Label(node, "LabelAddCount", -size * 0.3f, -size * 0.3f);
    entry->LabelAddCount->mDepth = kDepth + 6;
    entry->LabelActiveCount = m.Label(node, "LabelActiveCount", size * 0.2f, -size * 0.3f);
    entry->LabelActiveCount->mDepth = kDepth + 6;
}

// The list entry the panel copies for each buff.
template <class Maker> typename Maker::Node ListEntry(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("BuffSkillIcon2", parent, true);
    auto* entry = m.template Behaviour<game::BattleBuffSkillIcon2>(node, true);
    typename Maker::Node icon = At(m, node, "Icon", true, -kListWidth * 0.5f + 40.0f, 0.0f);
    IconParts(m, icon, entry, kIconCell);
    entry->LabelName = m.Label(node, "LabelName", -kListWidth * 0.5f + 120.0f, 16.0f);
    entry->LabelName->mDepth = kDepth + 6;
    entry->LabelDesc = m.Label(node, "LabelDesc", -kListWidth * 0.5f + 120.0f, -16.0f);
    entry->LabelDesc->mDepth = kDepth + 6;
    return node;
}

template <class Maker> void ActiveSkillBlock(Maker& m, typename Maker::Node root, game::BattleCardInfoPopup* popup)
{
    typename Maker::Node block = At(m, root, "ActiveSkill", true, 120.0f, -190.0f);
    popup->ParentActiveSkill = m.TransformOf(block);
    popup->SprActiveSkillIcon = Picture(m, block, "SprActiveSkillIcon", true, -260.0f, 30.0f, 56.0f, kDepth + 2);
    popup->LabelActiveDesc = m.Label(block, "LabelActiveDesc", -40.0f, 30.0f);
    popup->LabelActiveCoolTime = m.Label(block, "LabelActiveCoolTime", -40.0f, -10.0f);
    typename Maker::Node vorns = At(m, block, "SkillVorns", true, -200.0f, -50.0f);
    popup->ParentSkillVorns = m.TransformOf(vorns);
    for (int i = 0; i < 3; ++i)
    {
        typename Maker::Node pip = At(m, vorns, ("Spr" + std::to_string(i)).c_str(), true, i * 42.0f, 0.0f);
        content::vornblink::VornBlink(m, pip,
                                      m.Sprite(pip, "panel", popup->MaxVornWidth, popup->SprVornHeight, kDepth + 2));
    }
    typename Maker::Node clock = At(m, block, "SkillATB", true, 250.0f, 10.0f);
    popup->ParentSkillATB = m.TransformOf(clock);
    popup->SprRoundBox = m.Sprite(At(m, clock, "SprRoundBox", true, 0.0f, 0.0f), "panel", 64.0f, 64.0f, kDepth + 2);
    popup->SprRoundBox->mType = zunda::UISprite::Type::Filled;
    typename Maker::Node hand = At(m, clock, "MinuteHand", true, 0.0f, 0.0f, -1.0f);
    popup->ParentMinuteHand = m.TransformOf(hand);
    m.Sprite(At(m, hand, "Hand", true, 0.0f, 16.0f), "white", 4.0f, 32.0f, kDepth + 3);
    popup->LabelActiveSkillATB = m.Label(clock, "LabelActiveSkillATB", 0.0f, -46.0f);
}

template <class Maker> void BuffRow(Maker& m, typename Maker::Node root, game::BattleCardInfoPopup* popup)
{
    // Under the stat rows and over the active skill's block, the count at the first line's end.
    constexpr float x = 120.0f;
    constexpr float y = -70.0f;
    typename Maker::Node grid = At(m, root, "BuffGrid", true, x, y);
    auto* layout = m.template Behaviour<zunda::UIGrid>(grid, true);
    layout->maxPerLine = kIconsPerLine;
    layout->cellWidth = kIconCell;
    layout->cellHeight = kIconCell;
    popup->ParentBuffGrid = m.TransformOf(grid);
    for (int i = 0; i < game::BattleCardInfoPopup::c_nBuffIconCount; ++i)
    {
        const std::string name = std::string("Icon") + (i < 10 ? "0" : "") + std::to_string(i);
        typename Maker::Node slot = m.Object(name.c_str(), grid, false);
        auto* icon = m.template Behaviour<game::BattleBuffSkillIcon>(slot, true);
        IconParts(m, slot, icon, kIconCell - 4.0f);
        (*popup->arBattleBuffSkillIconList)[i] = icon;
    }
    // The touch areas lie over the grid's rows; the popup sizes them to the icons of each row.
    typename Maker::Node lines = At(m, root, "BuffLines", true, x, y);
    for (int i = 0; i < 2; ++i)
    {
        typename Maker::Node line = At(m, lines, ("Line" + std::to_string(i)).c_str(), true, 0.0f, -i * kIconCell);
        (*popup->arColliderLine)[i] = m.Collider(line, kIconCell * kIconsPerLine, kIconCell);
        Press(m, line, root, "BuffSkillListClick");
    }
    // The count of the effects acting on the card after its caption, left of the icons' first line
    // (it stands alone when the card has none).
    m.template LabelOf<game::UIStaticLabel>(root, "BuffCountName", kBuffCaptionX, y)->mText =
        brask::String::New("<@ui_battle_buff_count>");
    popup->LabelBuffCount = m.Label(root, "LabelBuffCount", kBuffCountX, y);
}

template <class Maker> void ListPanel(Maker& m, typename Maker::Node root, game::BattleCardInfoPopup* popup)
{
    typename Maker::Node panel = At(m, root, "BuffSkillListPopup", false, 120.0f, 0.0f, -10.0f);
    popup->ParentBuffSkillListPopup = m.TransformOf(panel);
    m.Sprite(At(m, panel, "Back", true, 0.0f, 0.0f), "bar", kListWidth, kListHeight, kDepth + 1);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(panel, false);
    slide->from = Vector3(120.0f, -kListSlide, -10.0f);
    slide->to = Vector3(120.0f, 0.0f, -10.0f);
    slide->duration = kListSlideSeconds;
    popup->TwPosInfoDecDamage = slide;
    typename Maker::Node scroll = At(m, panel, "Scroll", true, 0.0f, 0.0f, -1.0f);
    popup->BuffSkillListPopupScroll = m.template Behaviour<zunda::UIDraggablePanel>(scroll, true);
    typename Maker::Node grid = At(m, scroll, "Grid", true, 0.0f, kListHeight * 0.5f - kEntryHeight * 0.5f);
    auto* layout = m.template Behaviour<zunda::UIGrid>(grid, true);
    layout->maxPerLine = 1;
    layout->cellWidth = kListWidth;
    layout->cellHeight = kEntryHeight;
    popup->ParentBuffSkillListPopupGrid = m.TransformOf(grid);
    typename Maker::Node close =
        At(m, panel, "BtnClose", true, kListWidth * 0.5f - 30.0f, kListHeight * 0.5f - 30.0f, -2.0f);
    m.Sprite(At(m, close, "Face", true, 0.0f, 0.0f), "panel", 40.0f, 40.0f, kDepth + 7);
    m.Collider(close, 40.0f, 40.0f);
    Press(m, close, root, "CloseBuffSkillListButtonClick");
    typename Maker::Node templates = m.Object("Templates", root, false);
    popup->PrefabBuffSkillIcon2 = m.Handle(ListEntry(m, templates));
}

// The popup's root (carrying BattleCardInfoPopup).
template <class Maker> typename Maker::Node CardInfoPopup(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node root = At(m, parent, "BattleCardInfoPopup", false, 0.0f, 0.0f, kPopupZ);
    auto* popup = m.template Behaviour<game::BattleCardInfoPopup>(root, true);
    typename Maker::Node bg = At(m, root, "BG", true, 0.0f, 0.0f, 1.0f);
    m.Collider(bg, kScreenWidth, kScreenHeight);
    Press(m, bg, root, "BattleCardInfoBGClick");
    m.Sprite(At(m, root, "Shade", true, 0.0f, 0.0f, 1.0f), "white", kShadeWidth, kShadeHeight, kDepth - 1)->mColor =
        KestoEngine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    m.Sprite(At(m, root, "Back", true, 0.0f, 0.0f), "bar", kWidth, kHeight, kDepth);
    popup->LabelName = m.Label(root, "LabelName", 0.0f, kHeight * 0.5f - 30.0f);

    typename Maker::Node card = At(m, root, "Card", true, -300.0f, 60.0f);
    popup->SprBack = m.Sprite(At(m, card, "SprBack", true, 0.0f, 0.0f), "white", 180.0f, 250.0f, kDepth + 1);
    typename Maker::Node texture = At(m, card, "TexCard", true, 0.0f, 0.0f);
    m.Scale(texture, Vector3(170.0f, 240.0f, 1.0f));
    popup->TexCard = m.template Behaviour<zunda::UITexture>(texture, true);
    popup->TexCard->mDepth = kDepth + 2;
    popup->SprFrame = m.Sprite(At(m, card, "SprFrame", true, 0.0f, 0.0f), "white", 180.0f, 250.0f, kDepth + 3);
    // The cost in the card's top left corner after its caption, which says what the figure is.
    zunda::UILabel* costCaption = m.template LabelOf<game::UIStaticLabel>(card, "CostCaption", kCostCaptionX, 105.0f);
    costCaption->mText = brask::String::New("<@ui_battle_cardinfo_cost>");
    costCaption->mPivot = zunda::UIWidget::Pivot::Left;
    costCaption->get_transform()->set_localScale(KestoEngine::Vector3(kCornerCaptionSize, kCornerCaptionSize, 1.0f));
    popup->LabelCost = m.Label(card, "LabelCost", kCostX, 105.0f);
    typename Maker::Node stars = At(m, card, "RarityStar", true, 0.0f, kStarRowY);
    if constexpr (requires(typename Maker::Node n) { m.LabelOn(n, 0.0f, 0.0f); })
    {
        m.template Behaviour<zunda::UIPanel>(stars, true);
        m.Place(stars, Vector3(0.0f, kStarRowY, kStarsInFront));
    }
    auto* starGrid = m.template Behaviour<zunda::UIGrid>(stars, true);
    starGrid->cellWidth = kStarCell;
    starGrid->cellHeight = kStarCell;
    popup->ParentRarityStar = m.TransformOf(stars);
    for (int i = 0; i < kStars; ++i)
    {
        typename Maker::Node star = m.Object(std::to_string(i).c_str(), stars, true);
        m.Sprite(At(m, star, "Bg", true, 0.0f, 0.0f), "white", 30.0f, 30.0f, kDepth + 4);
        m.template Behaviour<game::UISpriteAnimationInstant>(At(m, star, "Eff", true, 0.0f, 0.0f), true);
    }
    // The match's weather under the card, after its caption (the widget's own name stays hidden).
    zunda::UILabel* weatherCaption =
        m.template LabelOf<game::UIStaticLabel>(card, "WeatherCaption", kWeatherCaptionX, -160.0f);
    weatherCaption->mText = brask::String::New("<@ui_battle_cardinfo_weather>");
    weatherCaption->mPivot = zunda::UIWidget::Pivot::Left;
    weatherCaption->get_transform()->set_localScale(KestoEngine::Vector3(kCornerCaptionSize, kCornerCaptionSize, 1.0f));
    popup->m_MatchWeather =
        weather::DrawnWeatherWidget(m, At(m, card, "Weather", true, kWeatherX, -160.0f), 30.0f, kDepth + 4);
    popup->SprWeatherImmunity =
        Picture(m, card, "SprWeatherImmunity", false, kWeatherX + 40.0f, -160.0f, 30.0f, kDepth + 4);

    typename Maker::Node stats = At(m, root, "GameStat", true, 0.0f, 60.0f);
    popup->ParentGameStat = m.TransformOf(stats);
    int index = 0;
    for (const StatRow& stat : kStatRows)
    {
        const float x = static_cast<float>(index % 2) * kStatColumn;
        const float y = 120.0f - static_cast<float>(index / 2) * 34.0f;
        typename Maker::Node row = At(m, stats, stat.name, true, x, y);
        m.template LabelOf<game::UIStaticLabel>(row, "Name", kStatCaptionX, 0.0f)->mText =
            brask::String::New(stat.caption);
        m.Label(row, "ValLabel", kStatValueX, 0.0f);
        ++index;
    }
    ActiveSkillBlock(m, root, popup);
    BuffRow(m, root, popup);
    ListPanel(m, root, popup);
    return root;
}
} // namespace cardinfo
} // namespace content
