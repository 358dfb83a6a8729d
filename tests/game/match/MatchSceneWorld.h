#pragma once
// The world of the match scene's tests on the toolkit: copies of objects with their script fields
// (the bubble templates), the two sides in BattleInfo, frames stepped by hand (the starts, the
// running tweens, then the coroutines and delayed calls), and every singleton and recorder of the
// match scene reset before and after each test.
#include <gtest/gtest.h>

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "game/core/OptionManager.h"
#include "game/match/BattleAI.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/MathBindings.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UITweener.h"
#include "zunda/ZundaTools.h"
#include "tests/game/support/TutorialRecorder.h"

namespace matchscene_test
{
class MatchSceneWorld : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // The rotations of the spins and shakes, as the player's start-up registers them.
        static const bool mathCalls = (RegisterMathInternalCalls(), true);
        (void)mathCalls;
        InstallCloningIntoBindings();
        InstallZedaDurerurodTransfer();
        Reset();
        now = 10.0;
        GetTimeManager().SetTime(now);
        game::BattleInfo* info = game::BattleInfo::get_Instance();
        info->set_UserPlayer(game::Player::New());
        info->set_RivalPlayer(game::Enemy::New());
    }
    void TearDown() override
    {
        Reset();
        ZundaWorld::TearDown();
        // The coroutines' records go with their script handles' finalizers.
        brask_gc_collect(brask_gc_max_generation());
        brask_gc_invoke_finalizers();
    }
    static void Reset()
    {
        using namespace game;
        BattleSceneManager::ResetForTests();
        BattlePlayManager::ResetForTests();
        BattleSkillManager::ResetForTests();
        CardPanelManager::ResetForTests();
        CommandPanelManager::ResetForTests();
        BattleAIManager::ResetForTests();
        BattleAutoAIManager::ResetForTests();
        PopupPanelManager::ResetForTests();
        SWFPanelManager::ResetForTests();
        BattlePanelManager::ResetForTests();
        SkillPanelManager::ResetForTests();
        BattleLogManager::ResetForTests();
        BattleInfo::ResetForTests();
        TutorialRecorder::ResetForTests();
        Singleton<OptionManager>::ResetForTests();
        TableHolders::Reset();
    }
    // One frame of `seconds`: the starts, the running tweens, then the coroutines. A script
    // exception out of a tween's update (its end callbacks) is reported and the frame goes on, as
    // the engine's dispatch of Update does.
    void Frame(double seconds = 1.0 / 64)
    {
        FrameWith(seconds, zunda::ZundaTools::FindActive<zunda::UITweener>(), false);
    }
    // The frame with the tweens of `tweens`; `inactiveAmong`: the list also holds tweens of
    // inactive objects, which are passed over.
    void FrameWith(double seconds, brask::Array<brask::Ref<zunda::UITweener>>* tweens, bool inactiveAmong)
    {
        AdvanceRealTime(seconds);
        now += seconds;
        GetTimeManager().SetTime(now);
        GetDelayedCallManager().Update(DelayedCallMode::FrameStart);
        for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
            if (zunda::UITweener* t = tweens->Data()[i].Get();
                brask::IsAlive(t) && (inactiveAmong ? t->get_isActiveAndEnabled() : t->get_enabled()))
            {
                try
                {
                    t->Update();
                }
                catch (const brask::ScriptException& e)
                {
                    Scripting::LogException(reinterpret_cast<ScriptingException*>(e.Exception()), 0);
                }
            }
        EndOfFrame();
    }

    double now = 10.0;
};
} // namespace matchscene_test
