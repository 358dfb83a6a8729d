/*
 * Switches the match between its state classes by name, moves the pitch background and the card
 * panel as a camera would, and puts speech bubbles into the scene. Awake has to come first: it
 * creates the state machine, the name table and the zoom arrays that state changes and camera
 * moves read unchecked; Start then enters the first state. The zoom and line-move methods turn an
 * x and the player's line into a Move, which RunMove plays on four shared tweens, so a new move
 * takes over from a running one. ReStartATB, handed out as a tween's end, sets play going again
 * after a short delay.
 */
#include "game/match/BattleSceneManager.h"

#include <cstdint>
#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "game/core/OptionManager.h"
#include "game/core/StateMachine.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CBattleSpeechBubble.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "game/match/states/BattleState_InitBackGround.h"
#include "game/match/states/BattleState_Init.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/match/states/BattleState_Start.h"
#include "game/match/states/BattleState_Wait.h"
#include "game/match/states/BattleState_Fight.h"
#include "game/match/states/BattleState_TurnStart.h"
#include "game/match/states/BattleState_TurnEnd.h"
#include "game/match/states/BattleState_LineMove.h"
#include "game/match/states/BattleState_LineMoveEnd.h"
#include "game/match/states/BattleState_Shoot.h"
#include "game/match/states/BattleState_Goal.h"
#include "game/match/states/BattleState_GoalEnd.h"
#include "game/match/states/BattleState_GoalFail.h"
#include "game/match/states/BattleState_StageEnd.h"
#include "game/match/states/BattleState_LongPassMove.h"
#include "game/match/states/BattleState_LongPassMoveEnd.h"
#include "game/match/states/BattleState_TimeOver.h"

namespace game
{
namespace
{
using KestoEngine::Vector3;

// The state classes in value order.
constexpr const char* kStateClasses[] = {
    "BattleState_InitBackGround",
    "BattleState_Init",
    "BattleState_Intro",
    "BattleState_Start",
    "BattleState_Wait",
    "BattleState_Fight",
    "BattleState_TurnStart",
    "BattleState_TurnEnd",
    "BattleState_LineMove",
    "BattleState_LineMoveEnd",
    "BattleState_Shoot",
    "BattleState_Goal",
    "BattleState_GoalEnd",
    "BattleState_GoalFail",
    "BattleState_StageEnd",
    "BattleState_LongPassMove",
    "BattleState_LongPassMoveEnd",
    "BattleState_TimeOver",
};
// One name per value below STATE_MAX: a state added to the enum or to the table alone stops the
// build. The order is not checked here, and SetStateMachine pairs name and value by index, so a
// swapped pair would enter the wrong class.
static_assert(sizeof(kStateClasses) / sizeof(kStateClasses[0]) == static_cast<size_t>(eSTATE_BATTLESCENE::STATE_MAX));

// By the player side's line (FW, MF, DF).
constexpr float kZoomInScale[3] = {1.8f, 1.6f, 0.85f};
// Read by the same index as the zoom-in values: for index 1 the pitch goes between 1.6 zoomed in
// and 1.1 zoomed out.
constexpr float kZoomOutScale[3] = {1.2f, 1.1f, 0.6f};
// Target y of the background, paired with the scale of the same index; changing one without the
// other shifts what part of the pitch is in view.
constexpr float kZoomInPosY[3] = {-215.0f, 0.0f, 250.0f};
constexpr float kZoomOutPosY[3] = {-140.0f, 0.0f, 175.0f};
// Moves of the line-push card: to its place in the next line, or a short nudge along the pitch.
constexpr float kLinePushMoveTime = 0.5f;
// Wait before the card sets off: 0.5 s of delay and 0.5 s of movement put it in place about 1 s
// after LineMove.
constexpr float kLinePushMoveDelay = 0.5f;
constexpr float kLinePushNudgeTime = 0.1f;
constexpr float kLinePushNudge = 10.0f;
// The second kind of bubble sits one step in front of its parent.
constexpr float kBubble2Depth = -1.0f;

// The state machine of the running match scene.
brask::StaticRef<CStateMachine<BattleState>> s_BattleStateMachine;

// Copies the constants into a new runtime array, since the zoom fields hold references to such
// arrays and are registered as fields.
brask::Ref<BattleSceneManager::FloatArray> ArrayOf(const float (&values)[3])
{
    brask::Ref<BattleSceneManager::FloatArray> array = BattleSceneManager::FloatArray::New(3);
    for (uintptr_t i = 0; i < 3; ++i)
        (*array)[i] = values[i];
    return array;
}

// Every state class, known to the runtime by its name.
void RegisterStateClasses()
{
    // The state machine is given only a class name from m_dicFSM, so a state class missing from
    // this list may be unknown when its name is asked for. A new state needs a line here as well
    // as in kStateClasses and the enum.
    BattleState::StaticClass();
    BattleState_InitBackGround::StaticClass();
    BattleState_Init::StaticClass();
    BattleState_Intro::StaticClass();
    BattleState_Start::StaticClass();
    BattleState_Wait::StaticClass();
    BattleState_Fight::StaticClass();
    BattleState_TurnStart::StaticClass();
    BattleState_TurnEnd::StaticClass();
    BattleState_LineMove::StaticClass();
    BattleState_LineMoveEnd::StaticClass();
    BattleState_Shoot::StaticClass();
    BattleState_Goal::StaticClass();
    BattleState_GoalEnd::StaticClass();
    BattleState_GoalFail::StaticClass();
    BattleState_StageEnd::StaticClass();
    BattleState_LongPassMove::StaticClass();
    BattleState_LongPassMoveEnd::StaticClass();
    BattleState_TimeOver::StaticClass();
}
} // namespace

void BattleSceneManager::ResetForTests()
{
    // Drops both statics together, as OnDestroy does, but whichever manager is current.
    s_Instance = nullptr;
    s_BattleStateMachine = nullptr;
}

CStateMachine<BattleState>* BattleSceneManager::get_BattleStateMachine()
{
    return s_BattleStateMachine.Get();
}

void BattleSceneManager::Awake()
{
    s_Instance = this;
    // The method is found by its name, so this string has to match the one given in Register.
    KeptEnd("ReStartATB"); // every zoom-out's end in the match: made with the manager and kept
    // Bound to this manager's object, so a new manager brings its own machine and replaces the one
    // of an earlier scene.
    s_BattleStateMachine = CStateMachine<BattleState>::New(get_gameObject());
    SetStateMachine();
    // Whatever the four zoom fields held before is replaced by the constants above.
    arZoomInScale = ArrayOf(kZoomInScale);
    arZoomOutScale = ArrayOf(kZoomOutScale);
    arZoomInPosY = ArrayOf(kZoomInPosY);
    arZoomOutPosY = ArrayOf(kZoomOutPosY);
    ShowGoalSWF = false;
}

void BattleSceneManager::Start()
{
    // Needs the machine and the name table from Awake. The first state is entered before the lines
    // below run, so its entry code can't count on the Effect values or the music being set.
    ChangeBattleState(eSTATE_BATTLESCENE::STATE_INITBACKGROUND);
    // The result screen counts up from the values before the match.
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    // Copies, not references to the live figures: a level or gold gained during the match leaves
    // these at their starting values.
    assets.EffectHomeLv = assets.AssetInfo().HomeLv;
    assets.EffectHomeExp = assets.AssetInfo().HomeExp;
    assets.EffectGold = assets.AssetInfo().Gold;
    // Without a sound manager the match still starts, just with no change of music. The old track
    // is stopped before the one for this background begins.
    if (CSoundManager* sound = CSoundManager::get_Instance())
    {
        sound->StopBGM();
        sound->PlayBattleBGM(BattleInfo::get_Instance()->get_Background());
    }
    TutorialService& tutorial = TutorialService::Current();
    // Outside a tutorial the service is left alone; inside one it is initialized before it is
    // asked to step on.
    if (tutorial.IsProgressTutorial())
    {
        tutorial.Initialize();
        tutorial.SetNextStep();
    }
}

void BattleSceneManager::OnDestroy()
{
    // If a newer manager's Awake has already taken over s_Instance, the late end of the old one
    // must not clear the new one's instance and state machine.
    if (s_Instance.Get() == this)
    {
        s_Instance = nullptr;
        s_BattleStateMachine = nullptr;
    }
}

// ---- States

void BattleSceneManager::SetStateMachine()
{
    // A fresh table on each call, so Add never meets a key left from an earlier fill.
    m_dicFSM = StateNames::New();
    for (int32_t state = 0; state < static_cast<int32_t>(eSTATE_BATTLESCENE::STATE_MAX); ++state)
        m_dicFSM->Add(static_cast<eSTATE_BATTLESCENE>(state), brask::String::New(kStateClasses[state]));
}

void BattleSceneManager::ChangeBattleState(eSTATE_BATTLESCENE State)
{
    // STATE_MAX itself (18) is refused too. The check stands before the request count, so a
    // refused call doesn't disturb a change that is under way.
    const int32_t state = static_cast<int32_t>(State);
    if (state < 0 || state >= static_cast<int32_t>(eSTATE_BATTLESCENE::STATE_MAX))
    {
        KestoEngine::Debug::LogError(brask::String::New("The battle state " + std::to_string(state) +
                                                        " is none of the match's 18 states; the state stays " +
                                                        std::to_string(static_cast<int32_t>(m_CurrentBattleState))));
        return;
    }
    // Say the count is 4 and state A is requested: A gets 5. If A asks for B while it is entered,
    // B gets 6 and is recorded; back in A's call 5 differs from 6, so A doesn't overwrite B.
    const int32_t request = ++m_StateRequests;
    // m_CurrentBattleState is written only after this call, so code that runs during the change
    // still reads the state being left.
    s_BattleStateMachine->ChangeState(m_dicFSM->get_Item(State));
    // A state that asked for another while it was entered has recorded the later number.
    if (request == m_StateRequests)
        m_CurrentBattleState = State;
}

// ---- Camera

int32_t BattleSceneManager::UserLine()
{
    // The result is used directly as an index into the zoom arrays, so the position has to be 0, 1
    // or 2.
    return static_cast<int32_t>(brask::Ref<Player>(BattleInfo::get_Instance()->get_UserPlayer())->m_CurrentPosition);
}

// Both layers go to -x, which brings the point x to the middle. With x = 120 and line index 1 the
// background goes to (-120, 0, 0) at scale 1.6, and the panel to (-120, 0, -10) at scale 1.
BattleSceneManager::Move BattleSceneManager::ZoomInMove(float x)
{
    const uintptr_t p = static_cast<uintptr_t>(UserLine());
    const float scale = (*arZoomInScale)[p];
    return {Vector3(-x, (*arZoomInPosY)[p], 0.0f), Vector3(scale, scale, 1.0f), Vector3(-x, 0.0f, c_fCardPanelDepthZ),
            Vector3(c_fCardZoomInScale, c_fCardZoomInScale, 1.0f)};
}

void BattleSceneManager::RunMove(const Move& move, float duration, bool enableFirst, OnFinished* callback)
{
    // Slot 0 is the background and slot 1 the card panel in all four arrays; the loop below relies
    // on the same order in each.
    zunda::TweenPosition* positions[2] = {m_BackGroundTwPos.Get(), m_CardPanelTwPos.Get()};
    zunda::TweenScale* scales[2] = {m_BackGroundTwScale.Get(), m_CardPanelTwScale.Get()};
    const Vector3 positionTo[2] = {move.backgroundPos, move.panelPos};
    const Vector3 scaleTo[2] = {move.backgroundScale, move.panelScale};
    const auto start = [&](zunda::UITweener* tween) {
        // The tweens are shared, so a duration set here stays for later moves that pass 0.
        if (duration > 0.0f)
            tween->duration = duration;
        if (enableFirst)
            tween->set_enabled(true);
        // Duration and end points are set before the reset, and the tween is enabled after it, so
        // a tween stopped halfway through an earlier move starts over with the new values.
        tween->Reset();
        tween->set_enabled(true);
    };
    // The earlier move's callback gives way to this one's.
    m_BackGroundTwPos->onFinished = callback;
    // The callback hangs on the background position tween alone, so one move reports its end once
    // and not four times.
    for (int i = 0; i < 2; ++i)
    {
        // Starting from the present position, and below from the present scale, lets a move that
        // interrupts another go on without a jump.
        positions[i]->from = positions[i]->get_cachedTransform()->get_localPosition();
        positions[i]->to = positionTo[i];
        start(positions[i]);
        scales[i]->from = scales[i]->get_cachedTransform()->get_localScale();
        scales[i]->to = scaleTo[i];
        start(scales[i]);
    }
}

void BattleSceneManager::BallOwnCardZoomIn(BattleCard* BallOwnCard, OnFinished* EndZoomMove)
{
    const brask::Ref<BattleCard> card = BallOwnCard;
    // The card's local x is used because the panel itself is what moves: shifting the panel by -x
    // centres the card.
    RunMove(ZoomInMove(card->get_transform()->get_localPosition().x), c_fCardZoomTime, false, EndZoomMove);
    // The effect stays on after the zoom has ended; ReStartATB is what turns it off in this class.
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->EnableZoomEffect(true);
}

void BattleSceneManager::LongPassReceiveCardPositionZoomIn(Vector3 BallOwnCardPos, OnFinished* EndZoomMove)
{
    // Takes a position in place of a card, so the camera can head for the receiving spot. Only x
    // counts, and the zoom effect is left as it is.
    RunMove(ZoomInMove(BallOwnCardPos.x), c_fLongPassTime, false, EndZoomMove);
}

void BattleSceneManager::NormalZoomOut(OnFinished* EndZoomOut)
{
    // The zoomed-out view is centred on x = 0 and depends only on the line: index 0 gives the
    // background y = -140 and scale 1.2, while the panel shrinks to 0.7.
    const uintptr_t p = static_cast<uintptr_t>(UserLine());
    const float scale = (*arZoomOutScale)[p];
    const Move move{Vector3(0.0f, (*arZoomOutPosY)[p], 0.0f), Vector3(scale, scale, 1.0f),
                    Vector3(0.0f, 0.0f, c_fCardPanelDepthZ), Vector3(c_fCardZoomOutScale, c_fCardZoomOutScale, 1.0f)};
    // With duration 0 the zoom-out lasts as long as the move before it, for instance 0.7 s after a
    // long pass and 0.25 s after a middle shot.
    RunMove(move, 0.0f, false, EndZoomOut);
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->EnableZoomEffect(true);
}

// Moves the line-push card and the camera together. The card either travels to its place in the
// next line or gets a nudge, and the camera zooms in on the x where the card will end up.
void BattleSceneManager::LineMove(OnFinished* EndLineMove)
{
    // The card panel, its line-push card and the match engine are the match scene's.
    const brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // The panel has to have its line-push card set before this call, as it is used without a
    // check.
    const brask::Ref<BattleCard> card = panel->m_LinePushCard;
    KestoEngine::Transform* placed = card->get_transform();
    const Vector3 at = placed->get_localPosition();
    float x = at.x;
    const brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    // The long move needs both cards, an attack card sharing the very same m_CardInfo object as
    // the line-push card, and detail positions that differ. If one of these fails, the card is
    // only nudged.
    BattleCard* attack = engine->get_AttackCard();
    BattleCard* target = engine->get_TargetCard();
    if (brask::Ref<BattleCard>(attack) != nullptr && brask::Ref<BattleCard>(target) != nullptr &&
        attack->m_CardInfo.Get() == card->m_CardInfo.Get() && attack->m_eDetailPos != target->m_eDetailPos)
    {
        // The new x serves both the card's tween and the camera target at the end; y and z keep
        // their present values.
        x = panel->GetLinePushMovePosX(card);
        zunda::TweenPosition* moveCard =
            zunda::TweenPosition::Begin(card->get_gameObject(), kLinePushMoveTime, Vector3(x, at.y, at.z));
        moveCard->delay = kLinePushMoveDelay;
        // The line with its twenty tildes, written out: made once, with no string built for it.
        KestoEngine::Debug::Log(uivalues::KeptName("No Same Detail Pos Move~~~~~~~~~~~~~~~~~~~~"));
    }
    else
    {
        // Decides the direction of the nudge: from y = 100 a card of the Player side goes to 110,
        // another card to 90. A card without an owner counts as the other side.
        const bool userSide =
            card->m_Owner != nullptr && card->m_Owner->GetClass()->IsSubclassOf(Player::StaticClass());
        zunda::TweenPosition* nudge =
            zunda::TweenPosition::Begin(card->get_gameObject(), kLinePushNudgeTime,
                                        Vector3(at.x, at.y + (userSide ? kLinePushNudge : -kLinePushNudge), at.z));
        // A tween keeps its delay: an earlier move's must not hold the nudge back.
        nudge->delay = 0.0f;
    }
    // x is still the card's own position after a nudge, but the target position after a long move.
    // The camera keeps the duration of its last move.
    RunMove(ZoomInMove(x), 0.0f, true, EndLineMove);
}

void BattleSceneManager::LineMoveByMiddleShoot(OnFinished* EndLineMove)
{
    // The position has to be stored through set_MiddleShootCardPos beforehand; only its x is used.
    RunMove(ZoomInMove(m_MiddleShootCardPos.x), c_fMiddleShootTime, true, EndLineMove);
}

void BattleSceneManager::ReStartATB(zunda::UITweener* /*tween*/)
{
    // The zoom effect ends at once, while the rest of the restart waits in the coroutine.
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->EnableZoomEffect(false);
    StartCoroutine(ReStartATBAfterDelay());
}

// Sets the gauges, the round clock and the cut-in panel going, and only then may change the state,
// so the fight is entered with all three already restored.
brask::Enumerator BattleSceneManager::ReStartATBAfterDelay()
{
    co_yield KeptWait(c_fReStartATBDelay);
    // The panel and the engine are looked up after the wait, not before it, and each is skipped if
    // it is gone by then.
    if (CardPanelManager* panel = CardPanelManager::get_Instance())
        panel->SetStartAllCardATB();
    if (BattlePlayManager* engine = BattlePlayManager::get_Instance())
        engine->SetRoundTick(true);
    brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
    // A saved shot leaves the shot state with the gauges running again: the fight picks the next
    // card by gauge.
    if (m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_SHOOT)
        ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
}

// ---- Speech bubbles

void BattleSceneManager::PlaceBubble(KestoEngine::GameObject* prefab, KestoEngine::Transform* Parent, Vector3 position,
                                     bool bUserPlayer, brask::String* strSpeech)
{
    // With the option off, no text is looked up and no object is made.
    if (!OptionManager::get_Instance()->SpeechBubble)
        return;
    // A speech of "goal" looks up "subtitles_goal"; a null speech leaves just the prefix.
    brask::String* key =
        brask::String::New("subtitles_" + (strSpeech != nullptr ? strSpeech->ToUTF8() : std::string()));
    brask::String* text = TableHolders::GetText(key);
    // A key without a text answers itself.
    if (text == nullptr || text->ToUTF8() == key->ToUTF8())
        return;
    // Made only once a text is certain, so a speech without one leaves no empty bubble in the
    // scene.
    auto* bubble = static_cast<KestoEngine::GameObject*>(
        KestoEngine::Object::Instantiate(reinterpret_cast<KestoEngine::Object*>(prefab)));
    KestoEngine::Transform* placed = bubble->get_transform();
    // The parent comes first because the scale and position that follow are relative to it.
    placed->set_parent(Parent);
    placed->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    placed->set_localPosition(position);
    // A template without this component still appears at its place, but gets no text.
    if (CBattleSpeechBubble* speech = bubble->GetComponent<CBattleSpeechBubble>())
        speech->SetSpeechBubble(bUserPlayer, text);
}

void BattleSceneManager::CreateSpeechBubble(KestoEngine::Transform* Parent, float fPosX, float fPosY, bool bUserPlayer,
                                            brask::String* strSpeech, float fDepthZ)
{
    // The first template takes its depth from the caller, unlike the second, which has a fixed
    // one.
    PlaceBubble(PrefabSpeechBubble.Get(), Parent, Vector3(fPosX, fPosY, fDepthZ), bUserPlayer, strSpeech);
}

void BattleSceneManager::CreateSpeechBubble2(KestoEngine::Transform* Parent, float fPosX, float fPosY, bool bUserPlayer,
                                             brask::String* strSpeech)
{
    PlaceBubble(PrefabSpeechBubble2.Get(), Parent, Vector3(fPosX, fPosY, kBubble2Depth), bUserPlayer, strSpeech);
}

void BattleSceneManager::Register(brask::ClassBuilder<BattleSceneManager>& c)
{
    using Self = BattleSceneManager;
    // Done along with the manager's own registration, so the state names are known before a
    // manager can ask for one.
    RegisterStateClasses();
    // The strings are looked up at run time, as KeptEnd does with ReStartATB: renaming a method in
    // C++ alone leaves the old name in force.
    c.Name("", "BattleSceneManager")
        .Field("m_dicFSM", &Self::m_dicFSM)
        .Field("m_CurrentBattleState", &Self::m_CurrentBattleState)
        .Field("m_BackGroundTwPos", &Self::m_BackGroundTwPos)
        .Field("m_BackGroundTwScale", &Self::m_BackGroundTwScale)
        .Field("m_CardPanelTwPos", &Self::m_CardPanelTwPos)
        .Field("m_CardPanelTwScale", &Self::m_CardPanelTwScale)
        .Field("ShowGoalSWF", &Self::ShowGoalSWF)
        .Field("arZoomInScale", &Self::arZoomInScale)
        .Field("arZoomOutScale", &Self::arZoomOutScale)
        .Field("arZoomInPosY", &Self::arZoomInPosY)
        .Field("arZoomOutPosY", &Self::arZoomOutPosY)
        .Field("PrefabSpeechBubble", &Self::PrefabSpeechBubble)
        .Field("PrefabSpeechBubble2", &Self::PrefabSpeechBubble2)
        .Field("m_MiddleShootCardPos", &Self::m_MiddleShootCardPos, BRASK_FIELD_PRIVATE)
        .Field("m_StateRequests", &Self::m_StateRequests, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("ChangeBattleState", &Self::ChangeBattleState)
        .Method("BallOwnCardZoomIn", &Self::BallOwnCardZoomIn)
        .Method("LongPassReceiveCardPositionZoomIn", &Self::LongPassReceiveCardPositionZoomIn)
        .Method("NormalZoomOut", &Self::NormalZoomOut)
        .Method("LineMove", &Self::LineMove)
        .Method("LineMoveByMiddleShoot", &Self::LineMoveByMiddleShoot)
        .Method("ReStartATB", &Self::ReStartATB)
        .Method("ReStartATBAfterDelay", &Self::ReStartATBAfterDelay)
        .Method("CreateSpeechBubble", &Self::CreateSpeechBubble)
        .Method("CreateSpeechBubble2", &Self::CreateSpeechBubble2)
        .Method("get_MiddleShootCardPos", &Self::get_MiddleShootCardPos)
        .Method("set_MiddleShootCardPos", &Self::set_MiddleShootCardPos);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eSTATE_BATTLESCENE)
{
    // The number type has to match the enum's underlying int32_t.
    c.Name("", "eSTATE_BATTLESCENE").EnumOf<int32_t>();
}
