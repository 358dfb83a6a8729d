/*
 * Runs the splash as a chain of delayed calls and one tween callback. Start plays the movie and
 * schedules the fade, the fade's end schedules the load, and the load leaves for the next scene.
 * Each link is given as a method name in a string, so these strings must match the names in
 * Register.
 */
#include "game/patch/SplashManager.h"

#include <string>

#include "game/patch/PatchSceneText.h"
#include "scripting-api/input/Input.h" // Handheld
#include "scripting-api/services/Application.h"
#include "zunda/TweenAlpha.h"

namespace game
{
void SplashManager::Start()
{
    // The handler is attached before the fade is started, so its end is not missed.
    if (m_LogoTw != nullptr)
        m_LogoTw->onFinished = zunda::UITweener::OnFinished::Create(this, "OnLogoFinished");
    KestoEngine::Handheld::PlayFullScreenMovie(patchtext::Str(c_MovieFile), KestoEngine::Color(0.0f, 0.0f, 0.0f, 1.0f),
                                               KestoEngine::FullScreenMovieControlMode::Hidden);
    Invoke(patchtext::Str("StartLogoFadeIn"), c_fLogoFadeInDelay);
}

void SplashManager::StartLogoFadeIn()
{
    if (m_LogoTw != nullptr)
        m_LogoTw->Play(true);
}

void SplashManager::StartLoadScene()
{
    patchtext::Log(std::string("Loading scene ") + c_NextScene);
    KestoEngine::Application::LoadLevel(patchtext::Str(c_NextScene));
}

void SplashManager::OnLogoFinished(zunda::UITweener*)
{
    Invoke(patchtext::Str("StartLoadScene"), c_fLoadSceneDelay);
}

void SplashManager::Register(brask::ClassBuilder<SplashManager>& c)
{
    c.Name("", "SplashManager")
        .Field("m_LogoTw", &SplashManager::m_LogoTw)
        .Method("Start", &SplashManager::Start)
        .Method("StartLogoFadeIn", &SplashManager::StartLogoFadeIn)
        .Method("StartLoadScene", &SplashManager::StartLoadScene)
        .Method("OnLogoFinished", &SplashManager::OnLogoFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSplashManagerClasses()
{
    // This file has no start-up registration macro; the class is registered by this call, made
    // from the library's list.
    brask::ClassOf<SplashManager>();
}
} // namespace game
