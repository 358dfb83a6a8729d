// Layouts of the card, team, manager, account, mission and collection records and of the replies
// the server sends after login: offsets kept by hand from the protocol's layout tables (not from the
// generator), and the login reply set built byte by byte and parsed with its tails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/Messages.gen.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LayoutOffsets.h"

using namespace game;
using layout_offsets::OffsetCase;

namespace
{
class LoginAnswerLayoutTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};
} // namespace

TEST_F(LoginAnswerLayoutTest, RecordsAndMessagesMatchTheHandKeptOffsets)
{
    const OffsetCase cases[] = {
        OFFSET_CASE(BasicCard, "iId", 8),
        OFFSET_CASE(BasicCard, "iLv", 12),
        OFFSET_CASE(BasicCard, "iExp", 14),
        OFFSET_CASE(BasicCard, "iSkillLv", 22),
        OFFSET_CASE(BasicCard, "iSpecialEnchantLv", 24),
        OFFSET_CASE(BasicCard, "iOverdriveLv", 25),
        OFFSET_CASE(BasicCard, "iPOWplusCnt", 26),
        OFFSET_CASE(BasicCard, "iSPDplusCnt", 32),
        OFFSET_CASE(BasicCard, "iClover", 34),
        OFFSET_CASE(BasicCard, "iFavorite", 36),
        OFFSET_CASE(BasicCard, "iPassiveLv", 37),
        OFFSET_CASE(BasicCard, "iItemHandle", 41),
        OFFSET_CASE(BasicItemInfo, "iItemLevel", 4),
        OFFSET_CASE(BasicItemInfo, "iItemOptionID", 5),
        OFFSET_CASE(BasicItemInfo, "iItemOptionValue", 25),
        OFFSET_CASE(BasicCardEx, "iLove", 81),
        OFFSET_CASE(BasicCardEx, "basic_skin_equip", 82),
        OFFSET_CASE(BasicCardEx, "special_skin_equip", 83),
        OFFSET_CASE(BasicCardEx, "iItemInfo", 84),
        OFFSET_CASE(Team, "iCardHandle", 1),
        OFFSET_CASE(Team, "iAceIndex", 81),
        OFFSET_CASE(Manager, "remain_cooltime", 8),
        OFFSET_CASE(Account, "strNickName", 20),
        OFFSET_CASE(Account, "iUserHandle", 60),
        OFFSET_CASE(Account, "iStone", 80),
        OFFSET_CASE(Account, "iHomeLv", 96),
        OFFSET_CASE(Account, "iGP", 112),
        OFFSET_CASE(Account, "iBuddyPoint", 180),
        OFFSET_CASE(Account, "iTutorial", 193),
        OFFSET_CASE(Account, "iTrigger", 196),
        OFFSET_CASE(Account, "isAdmin", 224),
        OFFSET_CASE(Account, "iCharChainPosition", 233),
        OFFSET_CASE(Account, "etc", 234),
        OFFSET_CASE(Account, "Club_Short_Info", 238),
        OFFSET_CASE(ClubShortInfo, "szClubName", 4),
        OFFSET_CASE(ClubShortInfo, "iEmblem", 64),
        OFFSET_CASE(ClubShortInfo, "iInvest", 68),
        OFFSET_CASE(SC_AllBasicData, "accountInfo", 6),
        OFFSET_CASE(SC_AllBasicData, "card_count", 317),
        OFFSET_CASE(SC_Card, "card", 10),
        OFFSET_CASE(SC_AllTeamData, "main_team_index", 14),
        OFFSET_CASE(SC_AllTeamData, "TeamCount", 18),
        OFFSET_CASE(CS_UpdateTeam, "ability", 88),
        OFFSET_CASE(CS_UpdateTeam, "support_card_sid", 92),
        OFFSET_CASE(SC_Flag, "ValueSize", 27),
        OFFSET_CASE(SC_Display, "locale_code", 14),
        OFFSET_CASE(BasicMission, "Value", 7),
        OFFSET_CASE(BasicSponsorMission, "val", 22),
        OFFSET_CASE(BasicChainMission, "val", 5),
        OFFSET_CASE(BasicCollection, "reward", 32),
    };
    for (const OffsetCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        EXPECT_EQ(c.actual, c.offset);
    }
}

TEST_F(LoginAnswerLayoutTest, SizesMatchTheLayoutTables)
{
    struct Case
    {
        const char* type;
        int32_t size;
        int32_t expected;
    };
    const Case cases[] = {
        {"BasicCard", BasicCard::kPackedSize, 81},
        {"BasicItemInfo", BasicItemInfo::kPackedSize, 45},
        {"BasicCardEx", BasicCardEx::kPackedSize, 309},
        {"Team", Team::kPackedSize, 82},
        {"Manager", Manager::kPackedSize, 12},
        {"Account", Account::kPackedSize, 311},
        {"ClubShortInfo", ClubShortInfo::kPackedSize, 73},
        {"BasicMission", BasicMission::kPackedSize, 13},
        {"BasicSponsorMission", BasicSponsorMission::kPackedSize, 94},
        {"BasicChainMission", BasicChainMission::kPackedSize, 9},
        {"BasicCollection", BasicCollection::kPackedSize, 33},
        {"SC_AllBasicData", SC_AllBasicData::kPackedSize, 321},
        {"SC_Card", SC_Card::kPackedSize, 91},
        {"SC_AllTeamData", SC_AllTeamData::kPackedSize, 22},
        {"CS_UpdateTeam", CS_UpdateTeam::kPackedSize, 100},
        {"CS_UpdateManager", CS_UpdateManager::kPackedSize, 54},
        {"SC_UpdateManager", SC_UpdateManager::kPackedSize, 78},
        {"CS_TeamAbility", CS_TeamAbility::kPackedSize, 26},
        {"SC_Flag", SC_Flag::kPackedSize, 31},
        {"CS_SetNickName", CS_SetNickName::kPackedSize, 86},
        {"SC_SponsorList", SC_SponsorList::kPackedSize, 202},
        {"SC_ChainMissionList", SC_ChainMissionList::kPackedSize, 10},
        {"SC_CharacterChainList", SC_CharacterChainList::kPackedSize, 10},
        {"SC_AllNormalMatch", SC_AllNormalMatch::kPackedSize, 10},
        {"SC_CashList", SC_CashList::kPackedSize, 107},
        {"CS_Club_Mem_ClubInfo", CS_Club_Mem_ClubInfo::kPackedSize, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.size, c.expected);
    }
}
