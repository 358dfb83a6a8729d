#pragma once
// BattleSceneManager: the component of the match scene that owns the match's flow (Instance from
// its Awake until its OnDestroy). Sections:
//   - the state table: eSTATE_BATTLESCENE and the class each state enters, one BattleState
//     component at a time on the manager's object, switched only through ChangeBattleState;
//   - Start: the first state, the result screen's values from before the match, the battle
//     music, and the tutorial's next step;
//   - the camera: five moves over the four shared tweens of the pitch and the card panel, by the
//     player's line (zoom arrays), and the restart of the gauges after a presentation, which runs
//     on the manager so that it outlives a state change;
//   - the speech bubbles of the two templates.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"
#include "game/core/KeptDelegates.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class TweenPosition;
class TweenScale;
} // namespace zunda

namespace game
{
class BattleCard;
class BattleState;
template <class T> class CStateMachine;

enum class eSTATE_BATTLESCENE : int32_t
{
    STATE_INITBACKGROUND = 0,
    STATE_INIT = 1,
    STATE_INTRO = 2,
    STATE_START = 3,
    STATE_WAIT = 4,
    STATE_FIGHT = 5,
    STATE_TURNSTART = 6,
    STATE_TURNEND = 7,
    STATE_LINEMOVE = 8,
    STATE_LINEMOVEEND = 9,
    STATE_SHOOT = 10,
    STATE_GOAL = 11,
    STATE_GOALEND = 12,
    STATE_GOALFAIL = 13,
    STATE_STAGEEND = 14,
    STATE_LONGPASSMOVE = 15,
    STATE_LONGPASSMOVEEND = 16,
    STATE_TIMEOVER = 17,
    STATE_MAX = 18,
};

class BattleSceneManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleSceneManager, KestoEngine::ZedaDurerurod)
public:
    using OnFinished = zunda::UITweener::OnFinished;
    using StateNames = System::Collections::Generic::Dictionary<eSTATE_BATTLESCENE, brask::Ref<brask::String>>;
    using FloatArray = brask::Array<float>;

    static constexpr float c_fCardZoomInScale = 1.0f;
    static constexpr float c_fCardZoomOutScale = 0.7f;
    static constexpr float c_fCardPanelDepthZ = -10.0f;
    static constexpr float c_fReStartATBDelay = 0.3f;
    static constexpr float c_fCardZoomTime = 0.5f;
    static constexpr float c_fLongPassTime = 0.7f;
    static constexpr float c_fMiddleShootTime = 0.25f;

    static BattleSceneManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();
    // The state machine, bound to the manager's object (null outside a match).
    static CStateMachine<BattleState>* get_BattleStateMachine();

    void Awake();
    void Start();
    void OnDestroy();

    // ---- States
    // Fills the table of the 18 states in value order.
    void SetStateMachine();
    // Replaces the state component by the state's class; a number outside the table is reported
    // and changes nothing.
    void ChangeBattleState(eSTATE_BATTLESCENE State);

    // ---- Camera
    void BallOwnCardZoomIn(BattleCard* BallOwnCard, OnFinished* EndZoomMove);
    void LongPassReceiveCardPositionZoomIn(KestoEngine::Vector3 BallOwnCardPos, OnFinished* EndZoomMove);
    void NormalZoomOut(OnFinished* EndZoomOut);
    void LineMove(OnFinished* EndLineMove);
    void LineMoveByMiddleShoot(OnFinished* EndLineMove);
    // 0.3 s after a presentation: the gauges, the clock and the cut-in panel's normal state; after
    // a saved shot, the fight again.
    void ReStartATB(zunda::UITweener* tween);
    brask::Enumerator ReStartATBAfterDelay();

    // ---- Speech bubbles
    void CreateSpeechBubble(KestoEngine::Transform* Parent, float fPosX, float fPosY, bool bUserPlayer,
                            brask::String* strSpeech, float fDepthZ);
    void CreateSpeechBubble2(KestoEngine::Transform* Parent, float fPosX, float fPosY, bool bUserPlayer,
                             brask::String* strSpeech);

    KestoEngine::Vector3 get_MiddleShootCardPos() { return m_MiddleShootCardPos; }
    void set_MiddleShootCardPos(KestoEngine::Vector3 value) { m_MiddleShootCardPos = value; }

    // ---- Fields
    brask::Ref<StateNames> m_dicFSM;
    eSTATE_BATTLESCENE m_CurrentBattleState;
    brask::Ref<zunda::TweenPosition> m_BackGroundTwPos;
    brask::Ref<zunda::TweenScale> m_BackGroundTwScale;
    brask::Ref<zunda::TweenPosition> m_CardPanelTwPos;
    brask::Ref<zunda::TweenScale> m_CardPanelTwScale;
    bool ShowGoalSWF;
    brask::Ref<FloatArray> arZoomInScale;
    brask::Ref<FloatArray> arZoomOutScale;
    brask::Ref<FloatArray> arZoomInPosY;
    brask::Ref<FloatArray> arZoomOutPosY;
    brask::Ref<KestoEngine::GameObject> PrefabSpeechBubble;
    brask::Ref<KestoEngine::GameObject> PrefabSpeechBubble2;
    KestoEngine::Vector3 m_MiddleShootCardPos;
    // The end of a tween calling `method` of this manager (ReStartATB after a zoom-out): made once
    // and kept, so that every zoom-out of the match hands out the same one.
    OnFinished* KeptEnd(const char* method) { return m_KeptDelegates.Of<OnFinished>(this, method); }

private:
    KeptDelegates<4> m_KeptDelegates;
    // One move: each tween from where its object stands to its target (a duration of 0 or less
    // keeps the tween's last one), the callback on the background position tween. `enableFirst`:
    // the tween is enabled before it is reset.
    struct Move
    {
        KestoEngine::Vector3 backgroundPos, backgroundScale, panelPos, panelScale;
    };
    void RunMove(const Move& move, float duration, bool enableFirst, OnFinished* callback);
    // The zoomed-in move centred on x for the player's current line.
    Move ZoomInMove(float x);
    void PlaceBubble(KestoEngine::GameObject* prefab, KestoEngine::Transform* Parent, KestoEngine::Vector3 position,
                     bool bUserPlayer, brask::String* strSpeech);
    int32_t UserLine();

    // Requests so far: a state that asks for another while it is entered leaves the later
    // number recorded.
    int32_t m_StateRequests;
    static inline brask::StaticRef<BattleSceneManager> s_Instance;
};
} // namespace game
BRASK_ENUM(game::eSTATE_BATTLESCENE)
