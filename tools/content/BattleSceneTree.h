#pragma once
// The match scene's object tree, built the same way into the "Battle" scene file (the scene
// builders' objects) and into a running world (tests), under the caller's toolkit root:
//   - "BackGround", the pitch, with its position and scale tweens;
//   - "CardPanel" with the card panel (CardPanelManager) and its position and scale tweens;
//   - "CommandPanel" with the command panel (CommandPanelManager) and its clock label "LabelTime";
//   - "Templates", inactive, holding the two speech-bubble templates "SpeechBubble" and
//     "SpeechBubble2" (CBattleSpeechBubble: "Direction" with the bubble sprite "Bubble" and the
//     label "Label"; the in and out scale and alpha tweens on the bubble);
//   - "BattleManager" with the match engine (BattlePlayManager), the skill manager
//     (BattleSkillManager) and the scene manager (BattleSceneManager), which holds the four
//     tweens and the two templates.
// The tweens wait disabled until a camera move or a bubble plays them.
//
// `Maker` makes the objects and gives them their look in its world: `Node Object(const char* name,
// Node parent, bool active)`, `T* Behaviour<T>(Node, bool enabled)`, `KestoEngine::GameObject*
// Handle(Node)`, `KestoEngine::Transform* TransformOf(Node)`, `zunda::UISprite* Sprite(Node, const char*
// sprite, float width, float height, int depth)` (a picture of the screen's atlas at the node) and
// `zunda::UILabel* Label(Node parent, const char* name, float x, float y)`.
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CBattleSpeechBubble.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/skills/BattleSkillManager.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content
{
constexpr const char* kBattleScene = "Battle";

namespace battletree
{
// The pitch's and the card panel's size in the root's units.
constexpr float kPitchWidth = 1000.0f;
constexpr float kPitchHeight = 560.0f;
// How long a bubble takes to come and to go, and how long it stays.
constexpr float kBubbleInSeconds = 0.2f;
constexpr float kBubbleStaySeconds = 2.0f;

template <class Maker, class T> T* Tween(Maker& m, typename Maker::Node node, float duration)
{
    T* tween = m.template Behaviour<T>(node, false);
    tween->duration = duration;
    return tween;
}

template <class Maker> KestoEngine::GameObject* SpeechBubble(Maker& m, typename Maker::Node templates, const char* name)
{
    typename Maker::Node node = m.Object(name, templates, true);
    typename Maker::Node direction = m.Object("Direction", node, true);
    zunda::UISprite* sprite = m.Sprite(m.Object("Bubble", direction, true), "panel", 220.0f, 70.0f, 20);
    zunda::UILabel* label = m.Label(node, "Label", 0.0f, 0.0f);
    // In: grows and fades in; out: after its stay shrinks and fades out (its end destroys it).
    auto* scaleIn = Tween<Maker, zunda::TweenScale>(m, node, kBubbleInSeconds);
    scaleIn->from = KestoEngine::Vector3(0.0f, 0.0f, 1.0f);
    scaleIn->to = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    auto* alphaIn = Tween<Maker, zunda::TweenAlpha>(m, node, kBubbleInSeconds);
    alphaIn->from = 0.0f;
    alphaIn->to = 1.0f;
    auto* scaleOut = Tween<Maker, zunda::TweenScale>(m, node, kBubbleInSeconds);
    scaleOut->from = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    scaleOut->to = KestoEngine::Vector3(0.0f, 0.0f, 1.0f);
    scaleOut->delay = kBubbleStaySeconds;
    auto* alphaOut = Tween<Maker, zunda::TweenAlpha>(m, node, kBubbleInSeconds);
    alphaOut->from = 1.0f;
    alphaOut->to = 0.0f;
    alphaOut->delay = kBubbleStaySeconds;
    auto* bubble = m.template Behaviour<game::CBattleSpeechBubble>(node, true);
    bubble->LabelSpeech = label;
    bubble->SprBubble = sprite;
    bubble->ParentDirection = m.TransformOf(direction);
    (*bubble->arTwScale)[0] = scaleIn;
    (*bubble->arTwScale)[1] = scaleOut;
    (*bubble->arTwAlpha)[0] = alphaIn;
    (*bubble->arTwAlpha)[1] = alphaOut;
    return m.Handle(node);
}
} // namespace battletree

// The tree under `root`; returns the scene manager.
template <class Maker> game::BattleSceneManager* BuildBattleTree(Maker& m, typename Maker::Node root)
{
    using battletree::Tween;
    // What the managers refer to comes before them: a reference is read with its target's script
    // already bound.
    typename Maker::Node pitch = m.Object("BackGround", root, true);
    m.Sprite(pitch, "panel", battletree::kPitchWidth, battletree::kPitchHeight, 0);
    auto* pitchPosition = Tween<Maker, zunda::TweenPosition>(m, pitch, game::BattleSceneManager::c_fCardZoomTime);
    auto* pitchScale = Tween<Maker, zunda::TweenScale>(m, pitch, game::BattleSceneManager::c_fCardZoomTime);

    typename Maker::Node cards = m.Object("CardPanel", root, true);
    auto* cardsPosition = Tween<Maker, zunda::TweenPosition>(m, cards, game::BattleSceneManager::c_fCardZoomTime);
    auto* cardsScale = Tween<Maker, zunda::TweenScale>(m, cards, game::BattleSceneManager::c_fCardZoomTime);
    m.template Behaviour<game::CardPanelManager>(cards, true);

    typename Maker::Node commands = m.Object("CommandPanel", root, true);
    zunda::UILabel* clock = m.Label(commands, "LabelTime", 0.0f, 300.0f);
    m.template Behaviour<game::CommandPanelManager>(commands, true)->LabelTime = clock;

    typename Maker::Node templates = m.Object("Templates", root, false);
    KestoEngine::GameObject* bubble = battletree::SpeechBubble(m, templates, "SpeechBubble");
    KestoEngine::GameObject* bubble2 = battletree::SpeechBubble(m, templates, "SpeechBubble2");

    typename Maker::Node managers = m.Object("BattleManager", root, true);
    m.template Behaviour<game::BattlePlayManager>(managers, true);
    m.template Behaviour<game::BattleSkillManager>(managers, true);
    auto* manager = m.template Behaviour<game::BattleSceneManager>(managers, true);
    manager->m_BackGroundTwPos = pitchPosition;
    manager->m_BackGroundTwScale = pitchScale;
    manager->m_CardPanelTwPos = cardsPosition;
    manager->m_CardPanelTwScale = cardsScale;
    manager->PrefabSpeechBubble = bubble;
    manager->PrefabSpeechBubble2 = bubble2;
    return manager;
}
} // namespace content
