#pragma once
// BattleLoadingManager: the battle-loading screen. While the "Battle" scene loads in the
// background it shows both sides' ace cards on their bars ("PlayerBar", "RivalBar": the name, the
// thumbnail, the illustration and its flash copy) and plays a battle voice of each ace, the
// rival's 3.0 s after the player's. The loaded scene activates only when the screen's loading
// animation releases it (LoopEnd or FuncEndWin); a release that comes before the load has begun
// is kept and applied once the load exists. A side without an ace leaves its bar empty (logged).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class AsyncOperation;
class AudioSource;
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class Card;

class BattleLoadingManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleLoadingManager, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fVoiceWait = 3.0f;
    static constexpr float c_fLoadDelay = 0.3f;
    static constexpr float c_fActivateProgress = 0.9f;

    static BattleLoadingManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Awake();
    void Start();
    void OnDestroy();
    void SetPlayerObject(KestoEngine::Transform* PlayerParent, Card* PlayerCardInfo);
    void SetName(KestoEngine::Transform* Parent, Card* CardInfo);
    void SetIcon(KestoEngine::Transform* Parent, Card* CardInfo);
    void SetMainTexture(KestoEngine::Transform* Parent, Card* CardInfo);
    void SetMainFlashTexture(KestoEngine::Transform* Parent, Card* CardInfo);
    brask::Enumerator ProcLoadingSound();
    brask::Enumerator ProcNextSceneLoad();
    // Called by name from the loading animation.
    void LoopEnd();
    void FuncEndWin();
    void FuncIllustFlash();
    void FuncFlash(KestoEngine::Transform* Parent);

    brask::Ref<KestoEngine::AsyncOperation> m_LoadAsync;
    brask::Ref<KestoEngine::Transform> m_PanelPlayerBar;
    brask::Ref<KestoEngine::AudioSource> m_AudioSourceUser;
    brask::Ref<KestoEngine::AudioSource> m_AudioSourceRival;
    brask::Ref<KestoEngine::GameObject> m_MCLoading;
    brask::Ref<Card> UserPlayerAceCard;
    brask::Ref<Card> RivalPlayerAceCard;
    // A release asked for before the load existed.
    bool m_bReleased;

private:
    void Release();
    void PlayVoice(KestoEngine::AudioSource* source, Card* ace);
    static brask::Ref<BattleLoadingManager> s_Instance;
};
} // namespace game
