#pragma once
// The match's present-situation popup "PresentSituationPopup" on the popup panel (hidden until the
// team-info button opens it), with the Maker of tools/content/BattleSceneTree.h: the next-actor
// slots "ActionSpeed0".."ActionSpeed4" (each "SprThumbnail"), the cool-time slots
// "CoolTime0".."CoolTime6" ("SprThumbnail", "LabelTime", "LabelTimeType"), the line-up rows
// "TeamFW", "TeamMF", "TeamDF", "TeamGK", and under the inactive "Templates" the line-up item
// "PresentSituationItem" the popup copies (CBattlePresentSituationItem: "SprThumbnail",
// "ProgressATB" with its "Foreground", the sort badge "ParentSort"/"LabelSort", the clock
// "SprRoundBox", "MinuteHand", "LabelTime", "LabelTimeType" and the death display "ParentDeath"
// with "SprDeathRed", "LabelDeathTime", "LabelDeathTimeType"). A background tap closes it
// ("ClosePresentSituationBtnClick" to the popup panel).
#include <string>

#include "game/battle-ui/BattlePresentSituationPopup.h"
#include "game/battle-ui/CBattlePresentSituationItem.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content
{
namespace situation
{
using KestoEngine::Vector3;

constexpr int kDepth = 90;
constexpr float kThumb = 56.0f;
// The rows from the top: the next actors and the charging skills, each under its caption at the
// slots' left end, and the line-up's four rows under them.
constexpr float kSlotsLeft = -380.0f;
constexpr float kSlotPitch = 64.0f;
constexpr float kActionRowY = 210.0f;
constexpr float kCoolTimeRowY = 120.0f;
constexpr float kCaptionAbove = 42.0f;
constexpr int kCaptionSize = 20;
constexpr float kLineUpTopY = 20.0f;
constexpr float kLineUpPitch = 85.0f;
// An item's ATB bar under its thumbnail: a dark track the fill grows over from its left end.
constexpr float kAtbWidth = 80.0f;
constexpr float kAtbHeight = 8.0f;
const KestoEngine::Color kAtbTrackColour(0.08f, 0.09f, 0.14f, 1.0f);
const KestoEngine::Color kAtbColour(0.95f, 0.78f, 0.2f, 1.0f);
// The sort badge: the item's place among the next actors on a disc of its own.
constexpr float kSortDisc = 32.0f;
const KestoEngine::Color kSortDiscColour(0.85f, 0.4f, 0.12f, 1.0f);

template <class Maker>
typename Maker::Node At(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y,
                        float z = 0.0f)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, Vector3(x, y, z));
    return node;
}

template <class Maker> typename Maker::Node Item(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("PresentSituationItem", parent, true);
    auto* item = m.template Behaviour<game::CBattlePresentSituationItem>(node, true);
    item->SprThumbnail = m.Sprite(At(m, node, "SprThumbnail", true, 0.0f, 10.0f), "white", kThumb, kThumb, kDepth + 1);
    typename Maker::Node bar = At(m, node, "ProgressATB", true, -kAtbWidth / 2.0f, -30.0f);
    zunda::UISprite* track =
        m.Sprite(At(m, bar, "Track", true, 0.0f, 0.0f), "white", kAtbWidth, kAtbHeight, kDepth + 1);
    track->mPivot = zunda::UIWidget::Pivot::Left;
    track->mColor = kAtbTrackColour;
    typename Maker::Node fill = At(m, bar, "Foreground", true, 0.0f, 0.0f);
    zunda::UISprite* atb = m.Sprite(fill, "white", kAtbWidth, kAtbHeight, kDepth + 2);
    atb->mPivot = zunda::UIWidget::Pivot::Left;
    atb->mColor = kAtbColour;
    auto* slider = m.template Behaviour<zunda::UISlider>(bar, true);
    slider->foreground = m.TransformOf(fill);
    item->ProgressATB = slider;
    typename Maker::Node sort = At(m, node, "ParentSort", false, -30.0f, 30.0f);
    item->ParentSort = m.TransformOf(sort);
    m.Sprite(At(m, sort, "Disc", true, 0.0f, 0.0f), "panel", kSortDisc, kSortDisc, kDepth + 2)->mColor =
        kSortDiscColour;
    item->LabelSort = m.Label(sort, "LabelSort", 0.0f, 0.0f);
    item->SprRoundBox = m.Sprite(At(m, node, "SprRoundBox", true, 30.0f, 40.0f), "panel", 24.0f, 24.0f, kDepth + 2);
    item->SprRoundBox->mType = zunda::UISprite::Type::Filled;
    typename Maker::Node hand = At(m, node, "MinuteHand", true, 30.0f, 40.0f, -1.0f);
    item->ParentMinuteHand = m.TransformOf(hand);
    m.Sprite(At(m, hand, "Hand", true, 0.0f, 6.0f), "white", 2.0f, 12.0f, kDepth + 3);
    typename Maker::Node time = At(m, node, "Time", true, 30.0f, 20.0f);
    item->LabelTime = m.Label(time, "LabelTime", 0.0f, 0.0f);
    item->LabelTimeType = m.Label(time, "LabelTimeType", 0.0f, 0.0f);
    typename Maker::Node death = At(m, node, "ParentDeath", false, 0.0f, 10.0f);
    item->ParentDeath = m.TransformOf(death);
    item->SprDeathRed = m.Sprite(At(m, death, "SprDeathRed", true, 30.0f, 30.0f), "white", 24.0f, 24.0f, kDepth + 2);
    item->SprDeathRed->mType = zunda::UISprite::Type::Filled;
    item->LabelDeathTime = m.Label(death, "LabelDeathTime", 0.0f, 0.0f);
    item->LabelDeathTimeType = m.Label(death, "LabelDeathTimeType", 0.0f, 0.0f);
    return node;
}

// A row's caption `text` (a key of the game's table) from the slots' left end at height `y`, where
// the maker writes texts of a size.
template <class Maker> void Caption(Maker& m, typename Maker::Node root, const char* name, const char* text, float y)
{
    if constexpr (requires { m.template TextOn<game::UIStaticLabel>(root, 0.0f, 0.0f, 0, 0); })
    {
        auto* caption = m.template TextOn<game::UIStaticLabel>(m.Object(name, root, true), kSlotsLeft - kThumb / 2.0f,
                                                               y, kCaptionSize, kDepth + 3);
        caption->mPivot = zunda::UIWidget::Pivot::Left;
        caption->mText = brask::String::New(text);
    }
}
} // namespace situation

template <class Maker>
game::BattlePresentSituationPopup* PresentSituationPopup(Maker& m, typename Maker::Node parent,
                                                         typename Maker::Node panel)
{
    using namespace situation;
    typename Maker::Node root = At(m, parent, "PresentSituationPopup", false, 0.0f, 0.0f, -45.0f);
    auto* popup = m.template Behaviour<game::BattlePresentSituationPopup>(root, true);
    // The dim shade over the match behind the popup, larger than the screen on every side.
    m.Sprite(At(m, root, "Shade", true, 0.0f, 0.0f, 2.0f), "white", 2400.0f, 1280.0f, kDepth - 1)->mColor =
        KestoEngine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    typename Maker::Node back = At(m, root, "Back", true, 0.0f, 0.0f, 1.0f);
    m.Sprite(back, "bar", 900.0f, 560.0f, kDepth);
    m.Collider(back, 900.0f, 560.0f);
    auto* close = m.template Behaviour<zunda::UIButtonMessage>(back, true);
    close->target = m.Handle(panel);
    close->functionName = brask::String::New("ClosePresentSituationBtnClick");
    Caption(m, root, "CaptionNext", "<@ui_battle_situation_next>", kActionRowY + kCaptionAbove);
    Caption(m, root, "CaptionCoolTime", "<@ui_battle_situation_cooltime>", kCoolTimeRowY + kCaptionAbove);
    for (int i = 0; i < game::BattlePresentSituationPopup::c_nActionSlots; ++i)
    {
        typename Maker::Node slot =
            At(m, root, ("ActionSpeed" + std::to_string(i)).c_str(), false, kSlotsLeft + i * kSlotPitch, kActionRowY);
        m.Sprite(At(m, slot, "SprThumbnail", true, 0.0f, 0.0f), "white", kThumb, kThumb, kDepth + 1);
        (*popup->arActionSpeedObject)[i] = m.Handle(slot);
    }
    for (int i = 0; i < game::BattlePresentSituationPopup::c_nCoolTimeSlots; ++i)
    {
        typename Maker::Node slot =
            At(m, root, ("CoolTime" + std::to_string(i)).c_str(), false, kSlotsLeft + i * kSlotPitch, kCoolTimeRowY);
        m.Sprite(At(m, slot, "SprThumbnail", true, 0.0f, 0.0f), "white", kThumb, kThumb, kDepth + 1);
        m.Label(slot, "LabelTime", -8.0f, -36.0f);
        m.Label(slot, "LabelTimeType", 12.0f, -36.0f);
        (*popup->arSkillCoolTimeObject)[i] = m.Handle(slot);
    }
    const char* rows[] = {"TeamFW", "TeamMF", "TeamDF", "TeamGK"};
    for (int line = 0; line < game::BattlePresentSituationPopup::c_nLines; ++line)
        (*popup->arTeamInfoTransform)[line] =
            m.TransformOf(At(m, root, rows[line], true, 80.0f, kLineUpTopY - line * kLineUpPitch));
    typename Maker::Node templates = m.Object("Templates", root, false);
    popup->PrefabPresentSituation = m.Handle(Item(m, templates));
    return popup;
}
} // namespace content
