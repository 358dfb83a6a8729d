#pragma once
// The probe script of the play data's first scene: a script behaviour that writes one console
// line for each lifecycle call it receives (Awake, OnEnable, Start, and FixedUpdate, Update and
// LateUpdate during its first frames, and OnApplicationQuit) and runs Start as a coroutine that
// resumes after a null yield and after WaitForSeconds(0.1); its Update also writes every touch
// that began, moved or ended in the frame. The lines show in out/player.log.
#include "scripting-api/behaviours/Behaviours.h"
#include "tools/playdata/probe/RegisterPlayProbe.h"

namespace game
{
class PlayProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PlayProbe, KestoEngine::ZedaDurerurod)
public:
    int32_t m_FixedUpdates;
    int32_t m_Updates;
    int32_t m_LateUpdates;

    void Awake();
    void OnEnable();
    brask::Enumerator Start();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void OnApplicationQuit();
};
} // namespace game
