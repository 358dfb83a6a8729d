// The replies the server sends after login, built byte by byte as one stream, split by their
// headers, parsed by their command ids and applied: cards, line-ups, manager slots and
// achievements end as the login leaves them, with one CS_TeamAbility follow-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/AccountReplies.h"
#include "game/player/CardTeamReplies.h"
#include "game/player/PlayerState.h"
#include "game/shop/MissionReplies.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;

namespace
{
// Only the scripting start is shared here. The test resets PlayerState itself, before it takes a
// reference to the inventory.
class LoginAnswerAcceptanceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

// The message when it is of type T, else null.
template <class T> T* AsMsg(NetMessage* m)
{
    // The cast relies on the id alone: the message was created from the type FindReceiveType gave
    // for that id, so equal ids mean the object is a T.
    return m->msgBase.msg == T::kId ? static_cast<T*>(m) : nullptr;
}

} // namespace

TEST_F(LoginAnswerAcceptanceTest, TheLoginRepliesParseAndLeaveThePlayersState)
{
    std::vector<uint8_t> stream;
    // The frames are joined with nothing between them, so only the size in each header tells where
    // the next one starts.
    for (const std::vector<uint8_t>& f : LoginAnswerReplies())
        stream.insert(stream.end(), f.begin(), f.end());

    // The line-ups and manager slots take their cards from the player's inventory.
    PlayerState::ResetForTests();
    // This has to be the shared PlayerState's inventory, because the line-ups and manager slots
    // look their cards up there. The other targets can be locals, since they are passed in
    // directly.
    Inventory& inventory = PlayerState::Instance().inventory;
    PlayerAssetManager assets;
    TeamFormationManager teams;
    ManagementManager managers;
    MissionState missions;
    ReplyOutcomes out;
    std::vector<std::string> parsed;
    // -1 means the reply never came. Its branch sets 0 before counting, so the 0 expected for
    // cashRecords proves that the reply arrived with an empty table.
    int matchRecords = -1, cashRecords = -1, completedChains = -1;

    size_t at = 0;
    // Goes on only while a whole header is left. A shorter remainder ends the loop and is caught
    // by the check of `at` afterwards.
    while (at + MsgBase::kPackedSize <= stream.size())
    {
        const uint16_t id = static_cast<uint16_t>(stream[at] | stream[at + 1] << 8);
        // Low byte first, and the size includes the header. The top byte is widened to unsigned
        // before its shift, as shifting it into the sign bit of an int would go wrong for values
        // from 0x80.
        const uint32_t size = static_cast<uint32_t>(stream[at + 2] | stream[at + 3] << 8 | stream[at + 4] << 16 |
                                                    static_cast<uint32_t>(stream[at + 5]) << 24);
        // Must hold before the frame is parsed, or a wrong size would have the parser read past
        // the stream.
        ASSERT_LE(at + size, stream.size());
        const uint8_t* frame = stream.data() + at;
        const MessageType* type = FindReceiveType(id);
        ASSERT_NE(type, nullptr) << id;
        NetMessage* msg = CNetConverter::ByteArrayToObject(frame, size, type, 0);
        ASSERT_NE(msg, nullptr) << id;
        parsed.push_back(type->name);
        // At most one branch runs for a frame. SC_Login matches none of them and is only noted in
        // `parsed`.
        if (auto* m = AsMsg<SC_AllBasicData>(msg))
            ApplyAllBasicData(*m, frame, size, assets, inventory, out);
        else if (auto* m = AsMsg<SC_AllTeamData>(msg))
            ApplyAllTeamData(*m, frame, size, teams, out);
        else if (auto* m = AsMsg<SC_UpdateManager>(msg))
            ApplyUpdateManager(*m, managers, out);
        else if (auto* m = AsMsg<SC_ChainMissionList>(msg))
            ApplyChainMissionList(*m, frame, size, missions, out);
        else if (auto* m = AsMsg<SC_AllNormalMatch>(msg))
        {
            matchRecords = 0;
            ForEachTailRecord<BasicMatch>(*m, frame, size, m->match_count, [&](const BasicMatch&) { ++matchRecords; });
        }
        else if (auto* m = AsMsg<SC_CashList>(msg))
        {
            cashRecords = 0;
            ForEachTailRecord<BasicCash>(*m, frame, size, m->count, [&](const BasicCash&) { ++cashRecords; });
        }
        else if (auto* m = AsMsg<SC_CharacterChainList>(msg))
        {
            completedChains = 0;
            ForEachTailRecord<BasicCompletedCharChain>(*m, frame, size, m->complete_mission_cnt,
                                                       [&](const BasicCompletedCharChain& c) {
                                                           ++completedChains;
                                                           EXPECT_EQ(c.card_id, 1100);
                                                       });
        }
        at += size;
    }
    EXPECT_EQ(at, stream.size());
    // The order matters as well as the set: SC_AllBasicData fills the inventory before the team
    // and manager replies refer to its cards.
    EXPECT_EQ(parsed, (std::vector<std::string>{"SC_Login", "SC_AllBasicData", "SC_AllTeamData", "SC_AllNormalMatch",
                                                "SC_UpdateManager", "SC_CashList", "SC_ChainMissionList",
                                                "SC_CharacterChainList"}));

    ASSERT_EQ(inventory.Cards().size(), 3u);
    EXPECT_EQ(inventory.GetCard(100)->PlusCnt()[3], 30);
    EXPECT_EQ(inventory.GetCard(101)->Clover(), 99);
    EXPECT_EQ(inventory.GetCard(102)->LimitBreakCnt(), 2);
    EXPECT_FALSE(assets.AssetInfo().ShowBeginnerPack);

    EXPECT_EQ(teams.FormationList().size(), 3u); // teams 1 and 2, and team 5 for the support card
    // The same pointer is expected, so the line-up refers to the inventory's card and does not
    // hold a copy.
    EXPECT_EQ(teams.GetFormation(1)->GetCard(eChPosition::FW, 0), inventory.GetCard(100));
    EXPECT_EQ(teams.GetFormation(2)->get_AceHandle(), 101);
    EXPECT_EQ(teams.GetFormation(2)->get_AcePosition(), eChPosition::GK);
    EXPECT_EQ(teams.MainTeamIdx(), 2);
    EXPECT_EQ(teams.GetFormation(5)->get_PVPSupportHandle(), 102);

    // Three slots are filled with card handles, and the unused ones are written as 0.
    EXPECT_EQ(managers.ToServerData(), (std::vector<int64_t>{100, 101, 102, 0, 0, 0}));

    EXPECT_EQ(matchRecords, 4);
    EXPECT_EQ(cashRecords, 0);
    EXPECT_EQ(completedChains, 1);
    ASSERT_EQ(missions.chainMissions.size(), 2u);
    EXPECT_EQ(missions.chainMissions[0].mission_id, 502);

    int teamAbility = 0;
    // Counts one command instead of comparing the whole list, because other replies add sends too:
    // the achievement list asks for the sponsor list.
    for (const ReplyOutcomes::Send& s : out.sends)
        teamAbility += s.command == MSG_COMMAND::CS_TEAM_ABILITY;
    EXPECT_EQ(teamAbility, 1);
}
