#pragma once
// The battle-loading screen's tree ("BattleLoading"), built the same way into its level and into
// a running world (tests), with the Maker of tools/content/BattleSceneTree.h and one more call,
// `KestoEngine::AudioSource* AudioSource(Node)`: BattleLoadingManager on the root over a dark back;
// "PanelPlayerBar" with the player's bar "PlayerBar" on the left and the rival's "RivalBar" on the
// right, each with the illustration "TextureMain", its flash copy "TextureMain_Flash" over it, the
// thumbnail "TextureIcon" and the name "LabelName"; the voices' sources "AudioSourceUser" and
// "AudioSourceRival"; and the hidden loading animation "MCLoading" (BattleLoadingAnimation calling
// the manager's operations on its times).
#include "game/battle-ui/BattleLoadingAnimation.h"
#include "game/battle-ui/BattleLoadingManager.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
constexpr const char* kBattleLoadingScene = "BattleLoading";

namespace battleloading
{
using KestoEngine::Vector3;

constexpr float kBarX = 284.0f;
constexpr float kIllustrationWidth = 300.0f;
constexpr float kIllustrationHeight = 420.0f;
constexpr float kIconSize = 96.0f;
constexpr int kDepth = 1;

template <class Maker>
typename Maker::Node At(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y,
                        float z = 0.0f)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, Vector3(x, y, z));
    return node;
}

template <class Maker> typename Maker::Node Bar(Maker& m, typename Maker::Node parent, const char* name, float x)
{
    typename Maker::Node bar = At(m, parent, name, true, x, 20.0f);
    // Each part a step nearer than the one behind it: the pictures' draw calls sort by distance
    // against the back's.
    for (auto [part, depth] : {std::pair{"TextureMain", kDepth + 1}, std::pair{"TextureMain_Flash", kDepth + 2}})
    {
        typename Maker::Node picture = At(m, bar, part, true, 0.0f, 0.0f, -static_cast<float>(depth - kDepth));
        m.Scale(picture, Vector3(kIllustrationWidth, kIllustrationHeight, 1.0f));
        m.template Behaviour<zunda::UITexture>(picture, true)->mDepth = depth;
    }
    m.Sprite(At(m, bar, "TextureIcon", true, -kIllustrationWidth / 2.0f + kIconSize / 2.0f,
                -kIllustrationHeight / 2.0f - kIconSize / 2.0f - 10.0f, -3.0f),
             "white", kIconSize, kIconSize, kDepth + 3);
    m.Label(bar, "LabelName", kIconSize / 2.0f, -kIllustrationHeight / 2.0f - kIconSize / 2.0f - 10.0f)->mDepth =
        kDepth + 4;
    return bar;
}
} // namespace battleloading

template <class Maker> game::BattleLoadingManager* BattleLoadingTree(Maker& m, typename Maker::Node parent)
{
    using namespace battleloading;
    typename Maker::Node root = m.Object(kBattleLoadingScene, parent, true);
    m.Sprite(At(m, root, "Back", true, 0.0f, 0.0f), "bar", 1136.0f, 640.0f, kDepth);
    typename Maker::Node bars = At(m, root, "PanelPlayerBar", true, 0.0f, 0.0f);
    typename Maker::Node player = Bar(m, bars, "PlayerBar", -kBarX);
    typename Maker::Node rival = Bar(m, bars, "RivalBar", kBarX);
    auto* manager = m.template Behaviour<game::BattleLoadingManager>(root, true);
    manager->m_PanelPlayerBar = m.TransformOf(bars);
    manager->m_AudioSourceUser = m.AudioSource(At(m, root, "AudioSourceUser", true, 0.0f, 0.0f));
    manager->m_AudioSourceRival = m.AudioSource(At(m, root, "AudioSourceRival", true, 0.0f, 0.0f));

    typename Maker::Node animation = At(m, root, "MCLoading", false, 0.0f, 0.0f);
    manager->m_MCLoading = m.Handle(animation);
    auto* caller = m.template Behaviour<game::BattleLoadingAnimation>(animation, true);
    caller->m_Receiver = m.Handle(root);
    caller->m_PlayerBar = m.TransformOf(player);
    caller->m_RivalBar = m.TransformOf(rival);
    caller->m_PlayerFlashTime = 1.0f;
    caller->m_RivalFlashTime = 1.0f + game::BattleLoadingManager::c_fVoiceWait;
    caller->m_LoopEndTime = 2.0f + 2.0f * game::BattleLoadingManager::c_fVoiceWait;
    return manager;
}
} // namespace content
