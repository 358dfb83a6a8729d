#pragma once
// The skill presentation of the "Battle" tree (the Maker is BuildBattleTree's): "BattleSkillCards"
// with the skill panel and its two cut-in bars, "BattleSkill" (the player's side, crossing from
// the left) and "BattleSkillReverse" (the rival's, from the right). Each bar, hidden until used,
// holds the card's picture ("PanelTexture"/"Texture"), the skill's name ("LabelName"), the five
// element marks ("Element0".."Element4"), the character ("Character", with its own move) and the
// speech bubbles' holder ("Bubbles"); its three moves sit on the bar itself.
#include <string>

#include "game/battle-ui/CBattleSkill.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content::battleskill
{
using KestoEngine::Vector3;

// The bars draw in front of the cards and the head-up display.
constexpr int kDepth = 70;
constexpr float kBarZ = -30.0f;
// The bar comes in from beyond the screen's edge, stands in the middle and leaves on the far side.
constexpr float kOffScreenX = 1000.0f;
constexpr float kStandX = 60.0f;
constexpr float kBarY = 0.0f;
constexpr float kInSeconds = 0.2f;
constexpr float kStandSeconds = 0.6f;
constexpr float kOutSeconds = 0.2f;
constexpr float kPictureWidth = 260.0f;
constexpr float kPictureHeight = 180.0f;
constexpr float kBandWidth = 900.0f;
constexpr float kBandHeight = 200.0f;
constexpr float kCharacterRise = 20.0f;

template <class Maker>
zunda::TweenPosition* Move(Maker& m, typename Maker::Node node, Vector3 from, Vector3 to, float seconds)
{
    auto* tween = m.template Behaviour<zunda::TweenPosition>(node, false);
    tween->from = from;
    tween->to = to;
    tween->duration = seconds;
    return tween;
}

// One cut-in bar; `side` is 1 for a bar crossing left to right, −1 for the reverse.
template <class Maker> game::CBattleSkill* SkillBar(Maker& m, typename Maker::Node parent, const char* name, float side)
{
    typename Maker::Node bar = m.Object(name, parent, false);
    const Vector3 start(-side * kOffScreenX, kBarY, kBarZ);
    const Vector3 left(-side * kStandX, kBarY, kBarZ);
    const Vector3 right(side * kStandX, kBarY, kBarZ);
    const Vector3 end(side * kOffScreenX, kBarY, kBarZ);
    m.Place(bar, start);
    m.Sprite(m.Object("Band", bar, true), "panel", kBandWidth, kBandHeight, kDepth);

    typename Maker::Node texturePanel = m.Object("PanelTexture", bar, true);
    typename Maker::Node texture = m.Object("Texture", texturePanel, true);
    m.Scale(texture, Vector3(kPictureWidth, kPictureHeight, 1.0f));
    m.template Behaviour<zunda::UITexture>(texture, true)->mDepth = kDepth + 1;

    zunda::UILabel* label = m.Label(bar, "LabelName", 0.0f, -kBandHeight * 0.5f + 20.0f);
    label->mDepth = kDepth + 3;
    for (int i = 0; i < 5; ++i)
    {
        typename Maker::Node mark = m.Object(("Element" + std::to_string(i)).c_str(), bar, false);
        m.Place(mark, Vector3(-kBandWidth * 0.5f + 40.0f, kBandHeight * 0.5f - 30.0f, 0.0f));
        m.Sprite(mark, "white", 40.0f, 40.0f, kDepth + 2);
    }
    typename Maker::Node character = m.Object("Character", bar, true);
    auto* characterMove = Move(m, character, Vector3(0, 0, 0), Vector3(0, kCharacterRise, 0), kStandSeconds);
    typename Maker::Node bubbles = m.Object("Bubbles", bar, true);

    auto* in = Move(m, bar, start, left, kInSeconds);
    auto* stand = Move(m, bar, left, right, kStandSeconds);
    auto* out = Move(m, bar, right, end, kOutSeconds);
    auto* cut = m.template Behaviour<game::CBattleSkill>(bar, true);
    cut->TwPos0 = in;
    cut->TwPos1 = stand;
    cut->TwPos2 = out;
    cut->TwPosCharacterMove = characterMove;
    cut->m_BubbleParent = m.TransformOf(bubbles);
    return cut;
}

template <class Maker> game::SkillPanelManager* SkillCards(Maker& m, typename Maker::Node root)
{
    typename Maker::Node cards = m.Object("BattleSkillCards", root, true);
    m.template Behaviour<zunda::UIPanel>(cards, true);
    game::CBattleSkill* left = SkillBar(m, cards, "BattleSkill", 1.0f);
    game::CBattleSkill* right = SkillBar(m, cards, "BattleSkillReverse", -1.0f);
    auto* panel = m.template Behaviour<game::SkillPanelManager>(cards, true);
    panel->m_BattleSkill = left;
    panel->m_BattleSkillReverse = right;
    return panel;
}
} // namespace content::battleskill
