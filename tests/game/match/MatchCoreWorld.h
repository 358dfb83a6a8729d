#pragma once
// The world of the match engine's tests: two 11-card sides made in code (the player's and the
// rival's) held by BattleInfo, the match engine as a component, a match row, fixed steps sent by
// hand at a chosen step length, and every singleton and recorder of the match reset before and
// after each test.
#include <gtest/gtest.h>

#include "tests/Support/FrameManagers.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/PVPManager.h"
#include "tests/game/match/BattleCardFixture.h"

namespace matchcore_test
{
using namespace game;

class MatchCoreTest : public battlecard_test::BattleCardTest
{
protected:
    void SetUp() override
    {
        BattleCardTest::SetUp();
        ResetMatch();
        InstallFrameManagers();
        m_SavedStep = GetTimeManager().GetFixedDeltaTime();
    }
    void TearDown() override
    {
        GetTimeManager().SetFixedDeltaTime(m_SavedStep);
        ResetMatch();
        BattleCardTest::TearDown();
    }
    static void ResetMatch()
    {
        CardPanelManager::ResetForTests();
        CommandPanelManager::ResetForTests();
        SWFPanelManager::ResetForTests();
        BattlePanelManager::ResetForTests();
        ColosseumManager::ResetForTests();
        PVPLeagueManager::ResetForTests();
    }

    // A side of class T with 11 cards of one character each in formation `type`; the cards are
    // owned by the player (a user handle) and start with their maximum HP.
    template <class T> T* MakeSide(FormationType type = FormationType::f343)
    {
        T* side = T::New();
        User::CardList* cards = User::CardList::New();
        for (int i = 0; i < BattlePlayManager::c_nMaxCardCount; ++i)
        {
            Card* card = MakeCard();
            RawOf(card->data)->set_UserHandle(i + 1);
            cards->Add(card);
        }
        side->SetCardList(cards, type);
        return side;
    }
    // Both sides in BattleInfo, a normal match row of goal score 1000 and the engine, not yet
    // initialized.
    BattlePlayManager* StartMatch()
    {
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_UserPlayer(MakeSide<Player>(FormationType::f433));
        info->set_RivalPlayer(MakeSide<Enemy>(FormationType::f343));
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        return StartEngine(0);
    }
    // StartMatch, then the engine's Initialize.
    BattlePlayManager* StartInitializedMatch()
    {
        BattlePlayManager* engine = StartMatch();
        engine->Initialize();
        return engine;
    }
    static User* UserSide() { return BattleInfo::get_Instance()->get_UserPlayer(); }
    static User* RivalSide() { return BattleInfo::get_Instance()->get_RivalPlayer(); }
    static void SetStep(float seconds) { GetTimeManager().SetFixedDeltaTime(seconds); }
    static void Step(BattlePlayManager* engine, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            engine->FixedUpdate();
    }
    // Fixed steps until the clock has ticked `ticks` more times (at a 0.025 s step: two a tick).
    static void Ticks(BattlePlayManager* engine, int ticks)
    {
        SetStep(0.025f);
        Step(engine, 2 * ticks);
    }

private:
    float m_SavedStep = 0.02f;
};
} // namespace matchcore_test
