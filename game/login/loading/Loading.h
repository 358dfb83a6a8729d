#pragma once
// Loading: the behaviour of the "loading" scene that every full-scene change passes through
// (LoadSceneManager.LoadScene). Its Start frees memory (unused assets twice, the downloaded bundles
// before the lobby or a match, a collection), shows one of two tip layouts with a percentage and a
// bar, and prepares what the scene asked for needs: the match's background and its battle atlas,
// the title's four backgrounds, the card atlases (brought back after a match). Its coroutine then loads the scene asked
// for with activation held back, showing a made-up progress while the engine reads it, and lets it activate at 100%. A
// picture whose bundle the bundle manager gives up on is reported and not waited for.
//   Picture tips: one picture of m_arImageTipObjects shown at random (every target).
//   Character tips: a random loading character's picture, stars, name and line (half of the
//   match loads).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISlider;
class UITexture;
} // namespace zunda

namespace game
{
class BattleAtlasMaker;

class Loading : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Loading, KestoEngine::ZedaDurerurod)
public:
    using Objects = brask::Array<brask::Ref<KestoEngine::GameObject>>;
    using Textures = brask::Array<brask::Ref<zunda::UITexture>>;

    static constexpr int32_t LOADING_TIP_COUNT = 23;
    // The title backgrounds "title2_bg01" to "title2_bg04" the login scene shows.
    static constexpr int32_t c_LoginBackgroundCount = 4;
    static constexpr const char* c_LoginBackgroundName = "title2_bg0{0}";
    // The most frames the screen waits for the battle atlas before it loads the match anyway.
    static constexpr int32_t kBattleAtlasFrames = 900;

    brask::Ref<KestoEngine::GameObject> m_ImageTipType;
    brask::Ref<zunda::UISlider> m_ImageTipTypeLoadingProgressBar;
    brask::Ref<zunda::UILabel> m_ImageTipTypeLoadingPercentLabel;
    brask::Ref<Objects> m_arImageTipObjects;
    brask::Ref<zunda::UITexture> m_LoadBattleBackground;
    brask::Ref<Textures> m_arLoadLoginBackgroundImages;
    brask::Ref<KestoEngine::GameObject> m_CharacterTypeObj;
    brask::Ref<zunda::UITexture> m_CharacterTypeCharImg;
    brask::Ref<KestoEngine::GameObject> m_CharacterTypeRarityStarObj;
    brask::Ref<zunda::UILabel> m_CharacterTypeCharNameLabel;
    brask::Ref<zunda::UILabel> m_CharacterTypeCharDialogueLabel;
    brask::Ref<zunda::UISlider> m_CharacterTypeLoadingProgressBar;
    brask::Ref<zunda::UILabel> m_CharacterTypeLoadingPercentLabel;
    // Set by the layout: before a match the loading screen has it make the battle atlas.
    brask::Ref<BattleAtlasMaker> m_BattleAtlasMaker;
    brask::Ref<KestoEngine::AsyncOperation> m_AsyncLoad;
    bool EndLoad;
    brask::Ref<zunda::UILabel> m_CurLoadingPercentLabel;
    brask::Ref<zunda::UISlider> m_CurLoadingProgressBar;
    float m_FakeProgress;

    void Ctor();

    zunda::UILabel* get_CurLoadingPercentLabel() { return m_CurLoadingPercentLabel.Get(); }
    zunda::UISlider* get_CurLoadingProgressBar() { return m_CurLoadingProgressBar.Get(); }
    float get_FakeProgress() { return m_FakeProgress; }
    void set_FakeProgress(float value) { m_FakeProgress = value; }

    void Awake();
    void OnEnable();
    void OnDisable();
    void Start();

    // Waits for the pictures and (before the title) the atlases and backgrounds; before a match
    // waits for the battle atlas, before the lobby for the season thumbnails to be back (a "Road"
    // line says when each has come); then loads the scene asked for and activates it once the
    // engine has read it.
    brask::Enumerator LoadScene();
    // Starts the battle atlas of BattleInfo's two teams and rewards, the loading screen's bundles
    // kept; false (nothing started) without a maker or without both teams.
    bool StartBattleAtlas();
    // Shows `progress` (at most 1) as "N%" (truncated) on the current label and as the current
    // bar's value.
    void SetLoadingPercent(float progress);
    // One step of the made-up progress: 0.1 a frame up to 0.7, then 0.01 a frame up to 0.9.
    float AdjustFakeProgress();
    void InitImageTipType();
    void InitCharacterType();
    void LoadBattleBackGround();
    void LoadLoginBackGroundImages();
    // Whether every title background has been applied (its texture enabled), or its load given
    // up by the bundle manager.
    bool IsLoadCompleteLoginBackground();
};
} // namespace game
