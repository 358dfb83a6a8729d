#pragma once
// The world of the action sequences: the "Battle" tree made in a running world (a turn's world:
// both sides in their slots, the player on the forward line, the rival on the defence line), the
// game's sound manager playing the match's named clips, one fixed step a frame, and the fixed-step
// and per-frame parts of the sequences stepped with the frame (counters, shakes, switches, the
// duel's label tracking, flip-books with frames of their own, the net's switch, the shot trail).
#include <gtest/gtest.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle-ui/BattleCompeteEffect.h"
#include "game/battle-ui/BattleGoalEffect.h"
#include "game/battle-ui/BattleKickoff.h"
#include "game/battle-ui/BattleLinePushComponent.h"
#include "game/battle-ui/BattleLongPass.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/BattleSWFState_Goal.h"
#include "game/battle-ui/BattleSWFState_Shoot.h"
#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/battle-ui/CBallMove.h"
#include "game/battle-ui/CBallShootEffect.h"
#include "game/battle-ui/CBattleCommand.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/core/StateMachine.h"
#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/states/BattleState_LongPassMove.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "zunda/ZundaTools.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/TestAtlas.h"
#include "game/ui-widgets/effects/ScalePumping.h"
#include "zunda/UIAtlas.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h" // the shell's vibration count

namespace actionworld
{
using namespace game;
using KestoEngine::Vector3;
using matchscene_test::TurnWorld;

// Every clip the sequences play, as the content server stores them.
inline const std::vector<std::string> kMatchSounds = {
    "snd_match_battle0", "snd_match_battle1",         "snd_match_battle2",         "snd_match_battle3",
    "snd_match_battle4", "snd_match_breakthrough",    "snd_match_shoot",           "snd_match_shoot2",
    "snd_match_goal",    "snd_match_kickoff_1_part1", "snd_match_kickoff_1_part2", "snd_match_kickoff_2"};

// Counts the calls of an end action.
class Ends : public brask::Object
{
    BRASK_CLASS(Ends, brask::Object)
public:
    void Ended() { ++count; }
    int32_t count;
};
inline void Ends::Register(brask::ClassBuilder<Ends>& c)
{
    c.Name("", "ActionSequenceEnds").Field("count", &Ends::count).Method("Ended", &Ends::Ended);
}

class ActionWorld : public TurnWorld
{
protected:
    void SetUp() override
    {
        TurnWorld::SetUp();
        // One fixed step a frame, so the fixed-step parts keep the frames' time.
        m_SavedStep = GetTimeManager().GetFixedDeltaTime();
        GetTimeManager().SetFixedDeltaTime(static_cast<float>(kFrame));
        sounds.emplace(kMatchSounds);
        battle = BattlePanelManager::get_Instance();
        ASSERT_NE(battle, nullptr);
        battle->Initialize();
        swf = SWFPanelManager::get_Instance();
        // The scripts the sequences add by class name are known to the player from its build's list;
        // here the first add by type makes each known.
        KestoEngine::GameObject* scripts = KestoEngine::GameObject::New(brask::String::New("Scripts"));
        scripts->AddComponent<CGraduallyDecreaseNum>();
        scripts->AddComponent<CScalePumping2>();
        KestoEngine::Object::DestroyImmediate(scripts, false);
        GiveFlipbooksTheirFrames();
        scene = BattleSceneManager::get_Instance();
    }
    void TearDown() override
    {
        sounds->Stop();
        sounds.reset();
        GetTimeManager().SetFixedDeltaTime(m_SavedStep);
        TurnWorld::TearDown();
    }
    static constexpr double kFrame = 1.0 / 64;
    // The tree's sprites have no atlas here: the cut-ins' and the battle panel's flip-books get one
    // with two frames of each of their prefixes, so that each plays and ends.
    void GiveFlipbooksTheirFrames()
    {
        zunda::UIAtlas* atlas =
            testatlas::MakeAtlas("Flipbooks", 64, 8,
                                 {{"coinFlip_0", {0, 0, 4, 4}, {0, 0, 4, 4}, {255, 255, 0, 255}},
                                  {"coinFlip_1", {4, 0, 4, 4}, {4, 0, 4, 4}, {255, 255, 0, 255}},
                                  {"coinWinUser_0", {8, 0, 4, 4}, {8, 0, 4, 4}, {0, 0, 255, 255}},
                                  {"coinWinUser_1", {12, 0, 4, 4}, {12, 0, 4, 4}, {0, 0, 255, 255}},
                                  {"coinWinRival_0", {16, 0, 4, 4}, {16, 0, 4, 4}, {255, 128, 0, 255}},
                                  {"coinWinRival_1", {20, 0, 4, 4}, {20, 0, 4, 4}, {255, 128, 0, 255}},
                                  {"coinEff_0", {24, 0, 4, 4}, {24, 0, 4, 4}, {255, 255, 255, 255}},
                                  {"coinEff_1", {28, 0, 4, 4}, {28, 0, 4, 4}, {255, 255, 255, 255}},
                                  {"ring_0", {32, 0, 4, 4}, {32, 0, 4, 4}, {255, 255, 255, 255}},
                                  {"ring_1", {36, 0, 4, 4}, {36, 0, 4, 4}, {255, 255, 255, 255}},
                                  {"fightEff_0", {40, 0, 4, 4}, {40, 0, 4, 4}, {255, 200, 100, 255}},
                                  {"fightEff_1", {44, 0, 4, 4}, {44, 0, 4, 4}, {255, 200, 100, 255}},
                                  {"shootOk_0", {48, 0, 4, 4}, {48, 0, 4, 4}, {0, 255, 0, 255}},
                                  {"shootOk_1", {52, 0, 4, 4}, {52, 0, 4, 4}, {0, 255, 0, 255}},
                                  {"shootNg_0", {56, 0, 4, 4}, {56, 0, 4, 4}, {255, 0, 0, 255}},
                                  {"shootNg_1", {60, 0, 4, 4}, {60, 0, 4, 4}, {255, 0, 0, 255}}});
        for (KestoEngine::Component* root :
             {static_cast<KestoEngine::Component*>(swf), static_cast<KestoEngine::Component*>(battle)})
        {
            auto* anims = root->get_gameObject()->GetComponentsInChildren<UISpriteAnimationInstant>(true);
            for (uintptr_t i = 0; i < anims->Length(); ++i)
            {
                UISpriteAnimationInstant* anim = anims->Data()[i].Get();
                anim->get_gameObject()->GetComponent<zunda::UISprite>()->mAtlas = atlas;
                anim->RebuildSpriteList();
            }
        }
    }
    // One frame of the world (the starts, the tweens, the coroutines), then the fixed step and the
    // per-frame updates of the sequences' other parts: the counters, shakes, switches and the
    // duel's label tracking; the flip-books, the net's switch and the shot trail.
    void Tick()
    {
        Frame(kFrame);
        StepParts([](auto step) { Each(step); });
    }
    // Hands `each` the step of every kind of part a frame steps, in order.
    template <class F> static void StepParts(F&& each)
    {
        each(&CGraduallyDecreaseNum::FixedUpdate);
        each(&CShakePosition::FixedUpdate);
        each(&CCameraShakeLocal::FixedUpdate);
        each(&CSwitchOnOff2::FixedUpdate);
        each(&CSwitchPosition::FixedUpdate);
        each(&BattleCompeteEffect::FixedUpdate);
        each(&UISpriteAnimationInstant::Update);
        each(&CSwitchSprite::Update);
        each(&CBallShootEffect::Update);
    }
    void Play(double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
            Tick();
    }
    template <class T> static void Each(void (T::*step)()) { EachOf(zunda::ZundaTools::FindActive<T>(), step); }
    // Runs `step` on each live, active and enabled part of `all`.
    template <class T> static void EachOf(brask::Array<brask::Ref<T>>* all, void (T::*step)())
    {
        for (uintptr_t i = 0; all != nullptr && i < all->Length(); ++i)
            if (T* t = all->Data()[i].Get(); brask::IsAlive(t) && t->get_isActiveAndEnabled())
            {
                try
                {
                    (t->*step)();
                }
                catch (const brask::ScriptException& e)
                {
                    Scripting::LogException(reinterpret_cast<ScriptingException*>(e.Exception()), 0);
                }
            }
    }
    // The player's forward 0 acts against the rival's view 1, the player holding the ball.
    BattleCard* Acting()
    {
        BattleCard* view = View(user, 0);
        panel->m_BattleActionCard = view;
        return view;
    }
    void Clash(BattleCard* attack, BattleCard* target)
    {
        Situation(attack, {target});
        engine->set_AttackCard(attack);
        engine->set_TargetCard(target);
        battle->SetAttackAndTargetLeader(attack, target);
    }
    static Ends* NewEnds() { return brask::NewObject<Ends>(); }
    static System::Action* EndOf(Ends* ends) { return steps::ActionOf(ends, "Ended"); }
    // The duel's clips in the order they played.
    std::vector<std::string> DuelSounds() const
    {
        std::vector<std::string> duel;
        for (const std::string& name : sounds->Played())
            if (name.rfind("snd_match_battle", 0) == 0)
                duel.push_back(name);
        return duel;
    }
    int CriticalLines() const
    {
        const std::vector<std::string> lines = battlehud_test::Hud::LogLines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("LOG_Critical", 0) == 0; }));
    }
    static void Critical(BattleCard* view) { view->m_CardInfo->AttackedCritical = true; }
    // The ball's view forgets its last pass.
    void ForgetBallMove()
    {
        panel->m_BallMove->m_PassCard = nullptr;
        panel->m_BallMove->m_ReceiveCard = nullptr;
    }
    // The passer and receiver of the ball move under way: waiting for the passer's recoil, or
    // handed to the ball's view; none before any pass (or since ForgetBallMove).
    std::pair<BattleCard*, BattleCard*> BallMove()
    {
        if (panel->m_BallPassCard != nullptr)
            return {panel->m_BallPassCard.Get(), panel->m_BallReceiveCard.Get()};
        CBallMove* ball = panel->m_BallMove.Get();
        return {ball->m_PassCard.Get(), ball->m_ReceiveCard.Get()};
    }
    // Frames until the ball of a pass has flown and settled on the receiver (at most 5 s); the ball
    // drops once the receiver's bounce after the flight ends.
    void UntilBallLands()
    {
        KestoEngine::GameObject* object = panel->m_BallMove->get_gameObject();
        for (int i = 0; i < 300 && (panel->m_BallPassCard != nullptr || object->get_activeSelf()); ++i)
            Tick();
    }
    // Frames until the pitch's zoom tween has finished.
    void UntilZoomedOut()
    {
        zunda::TweenPosition* pitch = scene->m_BackGroundTwPos.Get();
        for (int i = 0; i < 200 && pitch->get_enabled(); ++i)
            Tick();
    }

    std::optional<testsupport::GameSounds> sounds;
    float m_SavedStep = 0.0f;
    BattlePanelManager* battle = nullptr;
    SWFPanelManager* swf = nullptr;
    BattleSceneManager* scene = nullptr;
};
} // namespace actionworld
