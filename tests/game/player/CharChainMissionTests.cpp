// The chain mission check after a won match: where the main character and a partner must stand for
// the running chain to count, and what is sent when it does.
#include <gtest/gtest.h>

#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/CharChainManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;
using card_test::CardTestWorld;

namespace
{
// Holds just the fields the tests compare. The defaulted equality lets whole logs be checked with
// one EXPECT_EQ.
struct Sent
{
    uint8_t command, position;
    int32_t character;
    bool operator==(const Sent&) const = default;
};
// Record is installed as a plain function pointer and cannot capture anything, so the log is
// shared by all tests here and has to be cleared before each check.
std::vector<Sent>& SentLog()
{
    static std::vector<Sent> sent;
    return sent;
}
// Logs chain messages only. Anything else is accepted with true and dropped, so an empty log means
// no chain message, not that nothing was sent.
bool Record(NetMessage* m, bool)
{
    if (auto* chain = brask::Cast<CS_CharacterChain>(m))
        SentLog().push_back({chain->chain_command, chain->chain_position, chain->card_base_id});
    return true;
}

// Character 101 (chain 500) runs link 2, whose partners are chains 61 and 62 (then 0, then 63,
// which never counts). Cards: 101 the main, 102 of chain 61, 103 of chain 62, 104 of chain 63,
// 105 of no partner chain.
class CharChainMissionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        // Done before the manager is fetched below, so that chains points at the instance the test
        // goes on to use.
        CharChainManager::ResetForTests();
        SentLog().clear();
        ServerLink::Install([] { return true; }, &Record);
        world.AddCharacter(101, 3, 100, 300, 1.0f)->set_Ch_Chain_Id(500);
        const int32_t chainOf[] = {61, 62, 63, 70};
        // Pairs cards and chains by offset: 102 with 61, 103 with 62, 104 with 63 and 105 with 70.
        for (int32_t i = 0; i < 4; ++i)
            world.AddCharacter(102 + i, 3, 100, 300, 1.0f)->set_Ch_Chain_Id(chainOf[i]);
        CharacterCh* chain = world.AddChain(500);
        // The index counts from 0 while CurChainPosition counts from 1, so index 1 is the link
        // that position 2 runs.
        CnMissionInfo* link = chain->GetMissionInfo(1);
        (*link->get_Characters())[0] = 61;
        (*link->get_Characters())[1] = 62;
        (*link->get_Characters())[3] = 63;
        // Ties the link to the row that Sides adds for the same effect. Until that row exists the
        // check fails, whatever cards are given.
        link->set_Effect(eCnEffect::AFF);
        chains = CharChainManager::get_Instance();
        chains->CurChainCharBaseID = 101;
        chains->CurChainPosition = 2;
    }
    void TearDown() override
    {
        // Takes Record out again, so later tests do not send into this log.
        ServerLink::Install(nullptr, nullptr);
        CharChainManager::ResetForTests();
    }
    // The effect row of the running link with these partner sides (bit 1 own, bit 2 rival).
    void Sides(int32_t flags) { world.AddEffect(eCnEffect::AFF, 0, 0.1f)->set_Effect_Mission(flags); }
    // An id of 0 becomes a null entry, which stands for an empty place in the line-up.
    // CheckChainMission has to step over it.
    static std::vector<InvenCard*> Cards(const std::vector<int32_t>& ids)
    {
        std::vector<InvenCard*> cards;
        for (int32_t id : ids)
            cards.push_back(id == 0 ? nullptr : CardTestWorld::UserCard(CardTestWorld::Record(id, id, 1, 0)));
        return cards;
    }

    CardTestWorld world;
    CharChainManager* chains = nullptr;
};
} // namespace

TEST_F(CharChainMissionTest, TheRunningChainCountsWhereItsPartnersMayStand)
{
    struct Case
    {
        const char* name;
        int32_t sides;
        std::vector<int32_t> own;
        int32_t friendCard; // 0: none lent
        std::vector<int32_t> rivals;
        bool achieved;
    };
    const Case cases[] = {
        {"main and partner in the line-up", 1, {105, 101, 0, 103}, 0, {}, true},
        {"a partner only as the friend card, own side counts", 1, {101}, 102, {}, true},
        {"a friend partner without the own-side bit", 2, {101}, 102, {}, false},
        {"a partner only among the rivals, rival side counts", 2, {101}, 0, {105, 103}, true},
        {"a rival partner without the rival-side bit", 1, {101}, 0, {103}, false},
        {"a line-up partner without the own-side bit", 2, {101, 102}, 0, {}, false},
        {"no main character, whatever the sides", 3, {102, 103}, 102, {102}, false},
        {"a partner behind the list's first 0 never counts", 3, {101, 104}, 104, {104}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SentLog().clear();
        // Adds the row again for each case without resetting the world, so the cases rely on the
        // newest flags being the ones read.
        Sides(c.sides);
        InvenCard* lent = c.friendCard != 0 ? Cards({c.friendCard})[0] : nullptr;
        EXPECT_EQ(chains->CheckChainMission(Cards(c.own), lent, Cards(c.rivals)), c.achieved);
        // The expected message carries the running position, 2, and the main character's id, 101.
        // It names no partner.
        const std::vector<Sent> expected = c.achieved ? std::vector<Sent>{{2, 2, 101}} : std::vector<Sent>{};
        EXPECT_EQ(SentLog(), expected);
    }
}

TEST_F(CharChainMissionTest, NothingRunsWithoutAMissionOrItsEffect)
{
    struct Case
    {
        const char* name;
        // Positions 1 to 4 are valid, so 0 and 5 test both edges, and 999 is an id the world has
        // no character for.
        int32_t character, position;
        bool effectRow;
    };
    // First: the effect row, once added, stays for the later cases.
    const Case cases[] = {
        {"no effect row", 101, 2, false},
        {"position 0", 101, 0, true},
        {"a position past 4", 101, 5, true},
        {"no character row", 999, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SentLog().clear();
        if (c.effectRow)
            Sides(3);
        chains->CurChainCharBaseID = c.character;
        chains->CurChainPosition = c.position;
        // With the fixture's own values and both side bits set, 101 beside 102 would count, so the
        // refusal comes from what the row changes.
        EXPECT_FALSE(chains->CheckChainMission(Cards({101, 102}), nullptr, Cards({103})));
        EXPECT_TRUE(SentLog().empty());
    }
}

TEST_F(CharChainMissionTest, APartnerListOfZerosNeverMatches)
{
    Sides(3);
    // Resolved from the character and position set in SetUp. It is the link the check reads, so
    // zeroing its partners here changes the outcome.
    CnMissionInfo* link = chains->get_CurChainMissionInfo();
    ASSERT_NE(link, nullptr);
    for (uintptr_t i = 0; i < 5; ++i)
        (*link->get_Characters())[i] = 0;
    // The own, friend and rival places are all filled with cards that have nonzero chains. A 0 in
    // the first slot ends the list at once, leaving no partner to match.
    EXPECT_FALSE(chains->CheckChainMission(Cards({101, 102}), Cards({103})[0], Cards({104})));
    EXPECT_TRUE(SentLog().empty());
}

TEST_F(CharChainMissionTest, MarkingAPositionCreatesTheEntry)
{
    // No entry exists for 777 yet. Position 3 counts from 1, so it must land in flag index 2 with
    // the other seven left false.
    chains->SetData(777, 3, 1);
    brask::Array<bool>* flags = chains->GetData(777);
    for (uintptr_t i = 0; i < 8; ++i)
        EXPECT_EQ((*flags)[i], i == 2) << i;
    // One marked position out of eight is not completion.
    EXPECT_FALSE(chains->IsFullCompleted(777));
}
