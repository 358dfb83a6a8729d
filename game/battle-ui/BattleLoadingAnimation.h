#pragma once
// BattleLoadingAnimation: the battle-loading screen's animation ("MCLoading") until its clips
// exist: once shown it calls the screen's operations by name on their times, as the clip's events
// would: the player's illustration flashes (FuncFlash with "PlayerBar"), then the rival's
// (FuncFlash with "RivalBar"), and at the end the loop is over (LoopEnd), which lets the loaded
// battle scene take over.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class BattleLoadingAnimation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleLoadingAnimation, KestoEngine::ZedaDurerurod)
public:
    void Start();
    brask::Enumerator Play();

    // The object whose behaviours receive the calls (the screen's manager).
    brask::Ref<KestoEngine::GameObject> m_Receiver;
    brask::Ref<KestoEngine::Transform> m_PlayerBar;
    brask::Ref<KestoEngine::Transform> m_RivalBar;
    // Seconds after the animation starts (the screen sets them).
    float m_PlayerFlashTime;
    float m_RivalFlashTime;
    float m_LoopEndTime;

private:
    void Call(const char* operation, brask::Object* value);
};
} // namespace game
