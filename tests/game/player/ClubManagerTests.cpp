// The player's club state as the club-information replies leave it, and the shared club rules
// (grades, level thresholds, buildings, master test) over small design rows made in code.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/core/OptionManager.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerState.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;

namespace
{
// Grade g needs kGradeExp[g - 1] points; level l begins at kRankExp[l - 1] club points.
constexpr std::array<int32_t, 6> kGradeExp = {10, 100, 200, 400, 800, 1600};
constexpr std::array<int32_t, 3> kRankExp = {0, 1000, 2500};

// Answers null outside grades 1 to 6, like a table that has run out. Code that climbs the grades
// one by one needs that to stop.
ClubUser* UserRow(int32_t grade)
{
    // Must come before the array access: grade 0 would index position -1.
    if (grade < 1 || grade > static_cast<int32_t>(kGradeExp.size()))
        return nullptr;
    ClubUser* row = ClubUser::New();
    row->set_Club_user_grade(grade);
    row->set_Club_user_exp(kGradeExp[grade - 1]);
    return row;
}

// Same contract for levels 1 to 3. Null for level 4 is what makes GetTotalReqExp answer 0 past the
// table.
ClubRank* RankRow(int32_t level)
{
    if (level < 1 || level > static_cast<int32_t>(kRankExp.size()))
        return nullptr;
    ClubRank* row = ClubRank::New();
    row->set_Club_lv(level);
    row->set_Club_exp(kRankExp[level - 1]);
    return row;
}

// Installed by address, so it sits at file scope, where it outlives each test.
const ClubManager::Lookups kRows = {&UserRow, &RankRow};

class ClubManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        // The master test reads the user handle from this shared state and leaves 78 in it, so
        // each test starts by clearing it.
        PlayerState::ResetForTests();
        ClubManager::Install(&kRows);
    }
    // Removes the rows again, so that tests outside this fixture do not find them installed.
    void TearDown() override { ClubManager::Install(nullptr); }

    // A clubSid of 0 makes the reply of a player who is in no club. The cool time is in seconds
    // from the reply's arrival.
    static SC_Club_Mem_ClubInfo* Reply(int32_t clubSid, int32_t coolTime = 0)
    {
        SC_Club_Mem_ClubInfo* msg = SC_Club_Mem_ClubInfo::New();
        msg->club_info.club_sid = clubSid;
        msg->club_info.club_rank = 3;
        msg->my_info.checkin_cooltime = coolTime;
        return msg;
    }
    // The default of -1 tells a key that was never written from one holding 0.
    static int32_t SavedRank()
    {
        brask::String* key = OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(c_strSaveClubRank));
        return KestoEngine::PlayerPrefs::GetInt(key, -1);
    }
    static void StoreRank(int32_t rank)
    {
        brask::String* key = OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(c_strSaveClubRank));
        KestoEngine::PlayerPrefs::SetInt(key, rank);
    }
};

TEST_F(ClubManagerTest, RepliesKeepOneClubInfoWhileTheMembershipLastsAndDropItOnLeaving)
{
    ClubManager clubs;
    EXPECT_FALSE(clubs.get_IsMyClubExist());
    EXPECT_EQ(clubs.get_MyClub(), nullptr);

    UpdateClubState(*Reply(7), clubs, 100.0);
    ASSERT_TRUE(clubs.get_IsMyClubExist());
    // Kept to compare addresses later: callers may hold this pointer while the membership lasts,
    // so a further reply must not swap the object.
    ClubInfo* first = clubs.get_MyClub();
    EXPECT_EQ(first->get_Club().club_sid, 7);

    // A second reply for the same club overwrites the records of the same object.
    SC_Club_Mem_ClubInfo* again = Reply(7);
    again->club_info.club_exp = 1234;
    UpdateClubState(*again, clubs, 200.0);
    EXPECT_EQ(clubs.get_MyClub(), first);
    EXPECT_EQ(first->get_Club().club_exp, 1234);

    // Leaving drops the club and forgets the level last shown.
    StoreRank(3);
    UpdateClubState(*Reply(0), clubs, 300.0);
    EXPECT_FALSE(clubs.get_IsMyClubExist());
    EXPECT_EQ(clubs.get_MyClub(), nullptr);
    // The getters must work with no club held, giving an empty name and level 0.
    EXPECT_EQ(clubs.GetClubName(), "");
    EXPECT_EQ(clubs.GetMyClubSkillLevel(eCLUBBUILD::SHOP), 0);
    // Not -1: leaving writes a 0 over the stored 3 and does not delete the key.
    EXPECT_EQ(SavedRank(), 0);

    // Joining again starts from an empty record, not the old one.
    clubs.set_IsMyClubExist(true);
    // Setting the flag creates the object by itself, before any reply has come. Its club_exp is 0,
    // not the 1234 of the club that was left.
    ASSERT_NE(clubs.get_MyClub(), nullptr);
    EXPECT_EQ(clubs.get_MyClub()->get_Club().club_exp, 0);
    // Setting the flag to what it is keeps the held object.
    ClubInfo* fresh = clubs.get_MyClub();
    clubs.set_IsMyClubExist(true);
    EXPECT_EQ(clubs.get_MyClub(), fresh);
}

TEST_F(ClubManagerTest, TheMemberRecordSetsTheCheckInMoment)
{
    struct Case
    {
        const char* name;
        int32_t coolTime;
        double allowedAt; // seconds after the reply's arrival at 1000
    };
    const Case cases[] = {
        {"allowed at once", 0, 0.0},
        {"an hour later", 3600, 3600.0},
        {"a cool time of 25 hours", 90000, 90000.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClubManager clubs;
        UpdateClubState(*Reply(9, c.coolTime), clubs, 1000.0);
        // Arrival time plus cool time: 3600 after an arrival at 1000 gives 4600.
        EXPECT_DOUBLE_EQ(clubs.get_CheckInPossibleTime(), 1000.0 + c.allowedAt);
        // The moment itself already counts, and one second earlier does not. That holds for a cool
        // time of 0 too, where 999 is refused because the check compares moments.
        EXPECT_TRUE(clubs.CanCheckIn(1000.0 + c.allowedAt));
        EXPECT_EQ(clubs.CanCheckIn(1000.0 + c.allowedAt - 1.0), false);
    }
}

TEST_F(ClubManagerTest, AMovedStateKeepsReportingTheCheckInToItsNewOwner)
{
    // The player's state is rebuilt by moving a fresh one in; its ClubInfo must follow.
    ClubManager source;
    UpdateClubState(*Reply(4), source, 0.0);
    ClubManager target;
    target = std::move(source);
    ASSERT_NE(target.get_MyClub(), nullptr);
    BasicClubMyInfo mine{};
    mine.checkin_cooltime = 50;
    // Set on the club object and not on the manager, so the new time reaches target only if the
    // object now reports there: 10 + 50 = 60. A link still leading to source would leave target at
    // the 0 from the first reply.
    target.get_MyClub()->set_ClubMyInfo(mine, 10.0);
    EXPECT_DOUBLE_EQ(target.get_CheckInPossibleTime(), 60.0);
    // Reading source after the move is intended: the move has to leave it reporting no club, so
    // that two managers do not claim the same object.
    EXPECT_FALSE(source.get_IsMyClubExist());
}

TEST_F(ClubManagerTest, MemberGradeIsTheLastGradeTheTotalReaches)
{
    struct Case
    {
        int32_t total;
        eClubMemberGrade grade;
    };
    // Totals sit on and just beside the thresholds. 399 has passed 200 but not 400, so it is grade
    // 3, and totals below the 10 of grade 1 still give grade 1.
    const Case cases[] = {
        {0, eClubMemberGrade::GRADE1},    {9, eClubMemberGrade::GRADE1},    {10, eClubMemberGrade::GRADE1},
        {99, eClubMemberGrade::GRADE1},   {100, eClubMemberGrade::GRADE2},  {399, eClubMemberGrade::GRADE3},
        {1599, eClubMemberGrade::GRADE5}, {1600, eClubMemberGrade::GRADE6}, {999999, eClubMemberGrade::GRADE6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(ClubManager::GetMemberGrade(c.total), c.grade);
    }
    // Without design rows no grade above the first is reached.
    ClubManager::Install(nullptr);
    // 5000 would be grade 6 with the rows installed.
    EXPECT_EQ(ClubManager::GetMemberGrade(5000), eClubMemberGrade::GRADE1);
}

TEST_F(ClubManagerTest, LevelThresholdsComeFromTheRankRows)
{
    EXPECT_EQ(ClubManager::GetTotalReqExp(2), 1000);
    EXPECT_EQ(ClubManager::GetTotalReqExp(3), 2500);
    // Past the table there is no threshold; level 0 never consults it.
    EXPECT_EQ(ClubManager::GetTotalReqExp(4), 0);
    // Taking the rows away shows that level 0 is answered before any lookup is made.
    ClubManager::Install(nullptr);
    EXPECT_EQ(ClubManager::GetTotalReqExp(0), 0);
}

TEST_F(ClubManagerTest, BuildingsCostsAndTheMasterTest)
{
    ClubManager clubs;
    // Without a club the answer is false, although there is no building above the minimum either.
    EXPECT_FALSE(clubs.IsAllClubBuildMinLevel());
    clubs.set_IsMyClubExist(true);
    BasicClub club{};
    club.club_sid = 5;
    club.master_sid = 77;
    club.club_name.SetBytes("Orbit");
    // By reference, so the levels are written into the record itself. The zeroed record would hold
    // 0, while the minimum tested here is 1.
    for (uint8_t& level : club.invest)
        level = 1;
    clubs.get_MyClub()->set_Club(club);
    EXPECT_TRUE(clubs.IsAllClubBuildMinLevel());
    club.invest[3] = 4; // the shop
    // The changed record is handed over again before the next check. One building above level 1 is
    // enough to turn the answer, and index 3 is the one read back as SHOP.
    clubs.get_MyClub()->set_Club(club);
    EXPECT_FALSE(clubs.IsAllClubBuildMinLevel());
    EXPECT_EQ(clubs.GetMyClubSkillLevel(eCLUBBUILD::SHOP), 4);
    EXPECT_EQ(clubs.GetMyClubSkillLevel(eCLUBBUILD::MEETINGROOM), 1);
    // MAX is not a building, so it gives 0 and must not be used to index the levels.
    EXPECT_EQ(clubs.GetMyClubSkillLevel(eCLUBBUILD::MAX), 0);
    EXPECT_EQ(clubs.GetClubName(), "Orbit");

    EXPECT_EQ(ClubManager::GetNextNeedSkillPoint(3), 6);
    EXPECT_TRUE(ClubManager::IsMaxSkillLevel(6));
    EXPECT_FALSE(ClubManager::IsMaxSkillLevel(5));
    EXPECT_TRUE(ClubManager::IsRateSkillBuild(eCLUBBUILD::LODGING));
    EXPECT_TRUE(ClubManager::IsRateSkillBuild(eCLUBBUILD::SHOP));
    EXPECT_FALSE(ClubManager::IsRateSkillBuild(eCLUBBUILD::STADIUM));
    EXPECT_EQ(ClubManager::GetDailyMaxPoint(), 490);

    // The player leads the club when this handle equals the record's master_sid, 77. With 78 the
    // same record fails.
    PlayerState::Instance().assets.AssetInfo().UserHandle = 77;
    EXPECT_TRUE(ClubManager::IsClubLeager(club));
    PlayerState::Instance().assets.AssetInfo().UserHandle = 78;
    EXPECT_FALSE(ClubManager::IsClubLeager(club));

    // Flag and mark are packed into one number, 5 * 1000 + 3 = 5003, and the two index calls take
    // it apart again.
    EXPECT_EQ(ClubManager::GetEmblem(5, 3), 5003);
    EXPECT_EQ(ClubManager::GetEmblemFlagIndex(5003), 5);
    EXPECT_EQ(ClubManager::GetEmblemMarkIndex(5003), 3);
}
} // namespace
