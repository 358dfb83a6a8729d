// The PvP managers hold the rival teams of the target replies in their own fields: a collection
// between the reply and the team's use (the match's team view reads the ace) must leave every card
// of it alive, as the managers' storage is rooted.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/player/PvpFrames.h"

using namespace game;
using namespace pvp_frames;

namespace
{
class RootedRivals : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        PlayerState::ResetForTests();
        PVPManager::ResetForTests();
    }
};

// The weak handles of the cards a team holds (0 for an empty place).
template <class Team> std::vector<uint32_t> WeakHandles(const Team& team)
{
    std::vector<uint32_t> handles;
    for (const InvenCardRef& card : team)
        handles.push_back(card != nullptr ? brask_gchandle_new_weakref(RawOf(card), false) : 0);
    return handles;
}

// The replies are read and applied here, so that no pointer to the cards is left in the test's
// own frame when the collection runs.
[[gnu::noinline]] std::vector<uint32_t> ApplyLeagueTarget()
{
    FrameBuilder league(213);
    league.U8(3);
    RivalCards(league, {2, 7}, {1, 4});
    PVPLeagueManager::Instance().SetPVPLeagueTargetInfo(*Read<SC_GalaxyMatchTarget>(league.Finish()));
    return WeakHandles(PVPLeagueManager::Instance().TargetTeam);
}
[[gnu::noinline]] std::vector<uint32_t> ApplyArenaTarget()
{
    FrameBuilder arena(243);
    arena.I32(31).U8(3);
    RivalCards(arena, {2, 7}, {1, 4});
    PVPArenaManager::Instance().SetPVPArenaTargetInfo(*Read<SC_ArenaTargetInfo>(arena.Finish()));
    return WeakHandles(PVPArenaManager::Instance().TargetTeam);
}
// Overwrites the stack below the caller's frame, where the applying calls left their pointers.
[[gnu::noinline]] void ClearStack()
{
    volatile char scratch[64 * 1024];
    std::memset(const_cast<char*>(scratch), 0, sizeof scratch);
}

TEST_F(RootedRivals, ACollectionBetweenTheTargetReplyAndItsUseLeavesTheRivalTeam)
{
    const struct
    {
        const char* name;
        std::vector<uint32_t> (*apply)();
        InvenCard* (*ace)();
    } replies[] = {
        {"the league's target", &ApplyLeagueTarget, [] { return PVPLeagueManager::Instance().GetTargetAceInfo(); }},
        {"the arena's target", &ApplyArenaTarget, [] { return PVPArenaManager::Instance().GetTargetAceInfo(); }},
    };
    for (const auto& r : replies)
    {
        SCOPED_TRACE(r.name);
        const std::vector<uint32_t> handles = r.apply();
        ClearStack();
        brask_gc_collect(0);
        brask_gc_collect(0);
        // The use: the team view reads the ace, the card the reply put at index 3.
        InvenCard* ace = r.ace();
        ASSERT_NE(ace, nullptr);
        EXPECT_EQ(static_cast<void*>(ace), static_cast<void*>(brask_gchandle_get_target(handles[3])));
        int held = 0;
        for (uint32_t handle : handles)
        {
            if (handle == 0)
                continue;
            ++held;
            EXPECT_NE(brask_gchandle_get_target(handle), nullptr) << "a rival card was collected";
            brask_gchandle_free(handle);
        }
        EXPECT_GE(held, 9);
    }
}
} // namespace
