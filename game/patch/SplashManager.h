#pragma once
// The splash scene's behaviour: the splash movie over a black screen, then the logo fading in;
// 1.5 s after the fade ends the patch scene "UpdatePatch" loads.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class TweenAlpha;
class UITweener;
} // namespace zunda

namespace game
{
class SplashManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SplashManager, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_MovieFile = "downloaded_from_play_splash_final.mp4";
    static constexpr const char* c_NextScene = "UpdatePatch";
    static constexpr float c_fLoadSceneDelay = 1.5f;
    static constexpr float c_fLogoFadeInDelay = 0.01f;

    // The logo's fade, set in the scene.
    brask::Ref<zunda::TweenAlpha> m_LogoTw;

    void Start();
    void StartLogoFadeIn();
    void StartLoadScene();
    // The logo tween's finished handler: the patch scene loads after 1.5 s.
    void OnLogoFinished(zunda::UITweener* tween);
};
} // namespace game
