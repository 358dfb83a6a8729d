// Match progress over a small design-data world loaded by the data-table manager through its
// built-in flow: chapter and match types, the league table and the story modes that open, the
// direct battle pages after a match, the per-user preferences of what was played last, and the
// entry conditions of special matches (weather, lose bonus, restrictions with their texts).
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/VornStone.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"
#include "tests/game/support/TutorialRecorder.h"

namespace matchprogress
{
namespace
{
using namespace game;
using dbtest::DBManagerTest;
using dbtest::EndProbe;

// The handle becomes part of the preference keys, so the keys spelled out further down as K_42_...
// depend on this value and have to change together with it.
constexpr int32_t kUser = 42;

// Normal chapters 101 (number 29: 10101-10103) and 102 (number 30: 10201-10203); challenge
// chapters 201 (75: 20101) and 202 (76: 20201); special chapters 9001 (a quest) and 9002 (a
// guerrilla); special match 5101 with a lose bonus, colosseum match 6101, raid match 7101.
// Characters: 11 (grade 4), 12 (grade 3), 13 (grade 5), the forward placeholder 10501 (grade 1);
// 21 and 22 with stats summing to 4999 and 5000; 30 immune to HOT and listing 0.
std::vector<std::pair<eDB, std::string>> World()
{
    // Minimum and maximum of a stat are equal, so a character's numbers do not move with whatever
    // picks a value between them. With pow 1250 and spd 1249 the sum is 3 * 1250 + 1249 = 4999,
    // one short of the 5000 that the strength restriction turns on.
    auto stats = [](int pow, int spd) {
        const std::string p = std::to_string(pow), s = std::to_string(spd);
        return " Ch_MinPOW=\"" + p + "\" Ch_MaxPOW=\"" + p + "\" Ch_MinTEC=\"" + p + "\" Ch_MaxTEC=\"" + p +
               "\" Ch_MinPHY=\"" + p + "\" Ch_MaxPHY=\"" + p + "\" Ch_MinSPD=\"" + s + "\" Ch_MaxSPD=\"" + s + "\"";
    };
    // Rows refer to each other by id: chapters name their matches, and match 5101 names skill
    // 3001. Chapter 102 is listed ahead of chapter 101, so the file order is not the chapter
    // order.
    return {
        {eDB::CHARACTER,
         "<Characters><Character Ch_ID=\"11\" Ch_Number=\"11\" Ch_Value=\"4\" Ch_Position=\"FW\"/>"
         "<Character Ch_ID=\"12\" Ch_Number=\"12\" Ch_Value=\"3\" Ch_Position=\"MF\"/>"
         "<Character Ch_ID=\"13\" Ch_Number=\"13\" Ch_Value=\"5\" Ch_Position=\"DF\"/>"
         "<Character Ch_ID=\"10501\" Ch_Number=\"10501\" Ch_Value=\"1\" Ch_Position=\"FW\"/>"
         "<Character Ch_ID=\"21\" Ch_Number=\"21\" Ch_Value=\"4\" Ch_Position=\"FW\"" +
             stats(1250, 1249) +
             "/>"
             "<Character Ch_ID=\"22\" Ch_Number=\"22\" Ch_Value=\"4\" Ch_Position=\"FW\"" +
             stats(1250, 1250) +
             "/>"
             "<Character Ch_ID=\"30\" Ch_Number=\"30\" Ch_Weather_immune1=\"0\" Ch_Weather_immune2=\"1\"/>"
             "</Characters>"},
        {eDB::TEXT, R"(<Texts><Text Text_ID="ui_match_enter_limit_grade_title" Text_Content="Grade {0}"/>
            <Text Text_ID="ui_match_enter_limit_ability_low" Text_Content="Rank up to {0}"/>
            <Text Text_ID="ui_match_buff_lose" Text_Content="Lost {0} times"/></Texts>)"},
        {eDB::SKILL, R"(<Skills><Skill Sk_ID="3001" Sk_effect_type="" Sk_icon="i"/></Skills>)"},
        {eDB::CHAPTER, R"(<Chapters>
            <Chapter chapter_id="102" chapter_num="30" chapter_1="10201" chapter_2="10202" chapter_3="10203"/>
            <Chapter chapter_id="101" chapter_num="29" chapter_1="10101" chapter_2="10102" chapter_3="10103"/>
            </Chapters>)"},
        {eDB::HCHAPTER, R"(<HChapters><HChapter chapter_id="201" chapter_num="75" chapter_1="20101"/>
            <HChapter chapter_id="202" chapter_num="76" chapter_1="20201"/></HChapters>)"},
        {eDB::SCHAPTER, R"(<SChapters><SChapter chapter_id="9001" chapter_type="7" chapter_explanation=""/>
            <SChapter chapter_id="9002" chapter_loop_intime="1" chapter_start_time="12" chapter_end_time="14"
                      chapter_explanation=""/></SChapters>)"},
        {eDB::MATCH, R"(<Matchs><Match match_id="10101"/><Match match_id="10102"/><Match match_id="10103"/>
            <Match match_id="10201"/><Match match_id="10202"/><Match match_id="10203"/></Matchs>)"},
        {eDB::HMATCH, R"(<HMatchs><HMatch match_id="20101"/><HMatch match_id="20201"/></HMatchs>)"},
        {eDB::SMATCH, R"(<SMatchs><SMatch match_id="5101" match_notice="" match_background="bg"
            match_lose_bonus_skill="3001" match_lose_bonus_number="2" match_lose_bonus_accumulate="3"/>
            <SMatch match_id="5102" match_notice="" match_background="bg" match_lose_bonus_number="0"
            match_lose_bonus_accumulate="3"/></SMatchs>)"},
        {eDB::CMATCH_A, R"(<CMatchAs><CMatchA match_id="6101" match_notice="" match_background="bg"/></CMatchAs>)"},
        {eDB::RMATCH, R"(<RMatchs><RMatch match_id="7101" match_notice="" match_background="bg"/></RMatchs>)"},
    };
}

// Loads World() afresh before a test and resets the process-wide state around it: player state,
// tutorial record, stone inventory, preferences and user handle. These live outside the fixture
// object, so a value left behind would reach the next test.
class MatchProgressTest : public DBManagerTest
{
protected:
    void SetUp() override
    {
        DBManagerTest::SetUp();
        ::PlayerPrefs::DeleteAll();
        PlayerState::ResetForTests();
        TutorialRecorder::ResetForTests();
        VornStoneInventory::ResetForTests();
        // Preferences are saved and read under this handle, so it has to be in place before a test
        // body saves anything.
        services::SetUserHandle(kUser);
        for (const auto& [table, xml] : World())
            XmlAsset(TableOf(table).file, xml);
        EndProbe* probe = nullptr;
        // EndAction has to fill in the probe pointer, which is dereferenced right after the load.
        // The XML assets must be registered by now, because the load reads them.
        manager->AllLoadResourceXml(eBinaryLoad::NOTHING, EndAction(probe));
        // One call by the time the load returns shows that it ran to its end within the call, so
        // tests may query the tables at once. A fatal failure here keeps the test body from
        // running.
        ASSERT_EQ(probe->m_Calls, 1);
    }
    // The nesting is the reverse of SetUp: the base class goes last, after the state that was
    // filled while its tables were loaded.
    void TearDown() override
    {
        PlayerState::ResetForTests();
        TutorialRecorder::ResetForTests();
        VornStoneInventory::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        services::SetUserHandle(0);
        DBManagerTest::TearDown();
    }

    // A test may hold on to the reference, as no test body resets PlayerState.
    MatchManager& matches() { return PlayerState::Instance().matches; }
    // Makes a match known with a status and nothing else: the record is value-initialised, so its
    // missions are all 0. A second call for the same id replaces the first, which the league test
    // uses to turn a failed match into a won one.
    void Know(int32_t id, uint8_t status)
    {
        BasicMatch m{};
        m.MatchId = id;
        m.MatchStatus = status;
        matches().Put(m);
    }
    static Chapter* Normal(int32_t id, eSTORYMODE mode = eSTORYMODE::NORMAL)
    {
        return MatchTables::GetGameChapter(id, eCONTENT::NORMAL, mode);
    }
    // Cards differ by character id alone, so their grade and strength come from the character rows
    // of World().
    static InvenCard* CardOf(int32_t id)
    {
        return InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    }
};

TEST_F(MatchProgressTest, TheMatchStatusHasThreeViews)
{
    struct Case
    {
        uint8_t status;
        eCHAPTER chapter;
        eNORMALMATCH normal;
        eCHAPTER story;
    };
    // Statuses 3 and 4 look alike to the chapter and story views; the match view tells them apart
    // as DISABLE and COMPLETE. The values 7 and 255 become NOTHING in two views, but the story
    // view falls back to NORMAL, so a caller cannot detect an unknown status through it.
    const Case cases[] = {
        {0, eCHAPTER::NORMAL, eNORMALMATCH::PROGRESS, eCHAPTER::NORMAL},
        {1, eCHAPTER::FREE, eNORMALMATCH::COMPLETE, eCHAPTER::FREE},
        {2, eCHAPTER::NORMAL, eNORMALMATCH::PROGRESS, eCHAPTER::NORMAL},
        {3, eCHAPTER::NORMAL, eNORMALMATCH::DISABLE, eCHAPTER::NORMAL},
        {4, eCHAPTER::NORMAL, eNORMALMATCH::COMPLETE, eCHAPTER::NORMAL},
        {6, eCHAPTER::NORMAL, eNORMALMATCH::COMPLETE, eCHAPTER::NORMAL},
        {7, eCHAPTER::NOTHING, eNORMALMATCH::NOTHING, eCHAPTER::NORMAL},
        {255, eCHAPTER::NOTHING, eNORMALMATCH::NOTHING, eCHAPTER::NORMAL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        BasicMatch m{};
        m.MatchStatus = c.status;
        EXPECT_EQ(MatchManager::GetChapterType(m, eCONTENT::NORMAL), c.chapter);
        EXPECT_EQ(MatchManager::GetNorMatchType(m), c.normal);
        EXPECT_EQ(MatchManager::GetStoryChapterType(m), c.story);
        // For SPECIAL content the status plays no part: even 255, which is NOTHING for normal
        // content, gives SPECIAL.
        EXPECT_EQ(MatchManager::GetChapterType(m, eCONTENT::SPECIAL), eCHAPTER::SPECIAL);
    }

    struct ArrayCase
    {
        std::vector<int32_t> statuses;
        eCONTENT content;
        eCHAPTER expected;
    };
    // The unknown status 9 is passed over, so {9, 3, 1} is decided by the 3 and {9, 9, 1} by the
    // 1. Three entries count at most: in {9, 9, 9, 1} the 1 comes too late and the result is
    // NOTHING. ALLSTAR and SPECIAL come from the content.
    const ArrayCase arrays[] = {
        {{9, 9, 1}, eCONTENT::NORMAL, eCHAPTER::FREE},   {{9, 9, 9}, eCONTENT::NORMAL, eCHAPTER::NOTHING},
        {{9, 3, 1}, eCONTENT::NORMAL, eCHAPTER::NORMAL}, {{9, 9, 9, 1}, eCONTENT::NORMAL, eCHAPTER::NOTHING},
        {{9}, eCONTENT::ALLSTAR, eCHAPTER::ALLSTAR},     {{1}, eCONTENT::SPECIAL, eCHAPTER::SPECIAL},
    };
    for (const ArrayCase& c : arrays)
        EXPECT_EQ(MatchManager::GetChapterType(c.statuses.data(), c.statuses.size(), c.content), c.expected);
}

TEST_F(MatchProgressTest, AChapterTakesTheTypeOfItsFirstKnownMatch)
{
    EXPECT_EQ(matches().GetChapterType(Normal(101), eCONTENT::NORMAL), eCHAPTER::NOTHING);
    // 10101 stays unknown, so 10102 with status 3 decides for the chapter, and the FREE status of
    // 10103 behind it has no effect.
    Know(10102, 3);
    Know(10103, 1);
    EXPECT_EQ(matches().GetChapterType(Normal(101), eCONTENT::NORMAL), eCHAPTER::NORMAL);
    // Without the clear, 10103 would stay known and enter the mission total below.
    matches().Clear();
    Know(10102, 1);
    EXPECT_EQ(matches().GetChapterType(Normal(101), eCONTENT::NORMAL), eCHAPTER::FREE);

    // Missions count over FREE chapters only.
    BasicMatch m{};
    m.MatchId = 10101;
    m.MatchStatus = 1;
    // The values 1 and 5 both count as cleared and the 0 between them does not, which makes 2. The
    // total is three missions per known match: 10101 and 10102 give 6, and the unknown 10103 adds
    // nothing.
    m.sMission.MissionStatus[0] = 1;
    m.sMission.MissionStatus[2] = 5;
    matches().Put(m);
    int32_t clear = -1, total = -1;
    ASSERT_TRUE(matches().GetChapterMissionCnt(101, clear, total));
    EXPECT_EQ(clear, 2);
    EXPECT_EQ(total, 6);
    // No match of chapter 102 is known, so the call fails, yet it still writes both counters: they
    // go to 0 instead of keeping 2 and 6.
    EXPECT_FALSE(matches().GetChapterMissionCnt(102, clear, total));
    EXPECT_EQ(clear, 0);
    EXPECT_EQ(total, 0);
}

TEST_F(MatchProgressTest, TheLeagueChapterOpensTheNextStoryMode)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> known;
        bool challenge;
        bool hell;
    };
    // Being known is enough to open a mode; the matches are entered with status 0, so none of them
    // is won. CHALLENGE opens at normal chapter number 30 and HELL at challenge chapter number 76,
    // while 29 and 75 do not suffice.
    const Case cases[] = {
        {"nothing known", {}, false, false},
        {"normal chapter 29", {10101, 10103}, false, false},
        {"normal chapter 30", {10101, 10201}, true, false},
        {"challenge chapter 75", {10201, 20101}, true, false},
        {"challenge chapter 76", {10201, 20101, 20201}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one manager, and a match left from the case before could hold a mode
        // open.
        matches().Clear();
        for (int32_t id : c.known)
            Know(id, 0);
        EXPECT_TRUE(matches().IsPossibleOpenStoryMode(eSTORYMODE::NORMAL));
        EXPECT_EQ(matches().IsPossibleOpenStoryMode(eSTORYMODE::CHALLENGE), c.challenge);
        EXPECT_EQ(matches().IsPossibleOpenStoryMode(eSTORYMODE::HELL), c.hell);
        // MAX is refused even in the last case, where the other three modes are open.
        EXPECT_FALSE(matches().IsPossibleOpenStoryMode(eSTORYMODE::MAX));
    }

    matches().Clear();
    // The ids go in unsorted, and 20101 belongs to a challenge chapter. The normal list leaves
    // that one out and comes back with the highest id first.
    for (int32_t id : {10101, 10103, 10102, 20101})
        Know(id, 0);
    EXPECT_EQ(matches().FilterAndSortMatchList(eSTORYMODE::NORMAL), (std::vector<int32_t>{10103, 10102, 10101}));
    // Id and index are different numbers: the challenge league chapter has id 201 but index 75,
    // its chapter_num. A mode without a known match gives id 0.
    EXPECT_EQ(matches().GetLeagueChapterId(eSTORYMODE::NORMAL), 101);
    EXPECT_EQ(matches().GetLeagueChapterIndex(eSTORYMODE::CHALLENGE), 75);
    EXPECT_EQ(matches().GetLeagueChapterId(eSTORYMODE::HELL), 0);
}

TEST_F(MatchProgressTest, TheLeagueTableRanksByResultWithThePlayerFirstOnTies)
{
    MatchManager& m = matches();
    // Index 0 is the normal mode. The second index follows the order of the matches in the
    // chapter, so rivals 10101, 10102 and 10103 hold 2, 3 and 1.
    m.PlayerStoryModeLeagueResult[0] = 2;
    m.RivalTeamLeagueResult[0][0] = 2;
    m.RivalTeamLeagueResult[0][1] = 3;
    m.RivalTeamLeagueResult[0][2] = 1;
    // The table goes in with five blank entries and comes out with four, the player and three
    // rivals: the call replaces what it is given.
    std::vector<CMatchRank> table(5);
    m.SortMatchRank(table, Normal(101));
    ASSERT_EQ(table.size(), 4u);
    // The player is entered under id 1. Player and rival 10101 both have 2, and the tie puts the
    // player ahead.
    const CMatchRank expected[] = {{10102, 3, false}, {1, 2, true}, {10101, 2, false}, {10103, 1, false}};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].m_nId, expected[i].m_nId);
        EXPECT_EQ(table[i].m_nResult, expected[i].m_nResult);
        EXPECT_EQ(table[i].m_bIsPlayer, expected[i].m_bIsPlayer);
    }
    // The rank counts from 0: one rival is ahead, so second place reads 1.
    EXPECT_EQ(m.GetLeagueMyRank(Normal(101)), 1);

    // One failed and one won match: not complete, failed.
    Know(10101, 2);
    Know(10102, 1);
    EXPECT_FALSE(m.IsCompleteLeague(Normal(101)));
    EXPECT_TRUE(m.IsFailCompleteLeague(Normal(101)));
    Know(10101, 1);
    // 10103 has no record at this point and does not hold the league back: the two known matches
    // are both won, and that makes it complete.
    EXPECT_TRUE(m.IsCompleteLeague(Normal(101)));
    EXPECT_FALSE(m.IsFailCompleteLeague(Normal(101)));

    // A match of the chapter is enough to name the league. The call wipes the player's result and
    // also that of rival 10102, not just the one belonging to the match passed in.
    m.InitLeagueResult(MatchTables::GetGameMatch(10101));
    EXPECT_EQ(m.PlayerStoryModeLeagueResult[0], 0);
    EXPECT_EQ(m.RivalTeamLeagueResult[0][1], 0);
}

TEST_F(MatchProgressTest, TheNewLeagueCutInIsDueForALeagueChapterNotYetShown)
{
    MatchManager& m = matches();
    EXPECT_FALSE(m.IsValidPlayMCNewLeague()); // nothing known
    Know(10201, 0);
    EXPECT_TRUE(m.IsValidPlayMCNewLeague());
    // What is saved is the chapter id, under a key made of the user handle and the mode's name.
    // Once it equals the current league chapter, the cut-in is no longer due.
    MatchManager::SetSaveShowNewLeagueMC(eSTORYMODE::NORMAL, 102);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("K_42_NORMAL_MCNewLeague")), 102);
    EXPECT_FALSE(m.IsValidPlayMCNewLeague());
    // Saving 0 takes the preference out of the way, so the refusal that follows is owed to the
    // league result, which is no longer 0.
    MatchManager::SetSaveShowNewLeagueMC(eSTORYMODE::NORMAL, 0);
    m.PlayerStoryModeLeagueResult[0] = 1; // the league is being played
    EXPECT_FALSE(m.IsValidPlayMCNewLeague());
}

TEST_F(MatchProgressTest, WhatWasPlayedLastIsKeptPerUser)
{
    MatchManager::SaveLastPlayStoryMode(eSTORYMODE::HELL);
    MatchManager::SaveLastPlayChapter(eSTORYMODE::CHALLENGE, 201);
    MatchManager::SaveLastPlaySpecialChapter(9001);
    // The mode is stored as its number, 2 for HELL, and the last chapter sits under a key that
    // carries the mode's name.
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("K_42_LastPlayStoryMode")), 2);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("K_42_LastChallengePlayerChapter")), 201);
    EXPECT_EQ(MatchManager::GetLastPlayStoryMode(), eSTORYMODE::HELL);
    EXPECT_EQ(MatchManager::GetLastPlaySpecialChapter(), 9001);
    // Another user reads nothing of it.
    services::SetUserHandle(7);
    // With nothing saved under the new handle the getters fall back to NORMAL and 0, although user
    // 42 has HELL and 201 on record.
    EXPECT_EQ(MatchManager::GetLastPlayStoryMode(), eSTORYMODE::NORMAL);
    EXPECT_EQ(MatchManager::GetLastPlayChapter(eSTORYMODE::CHALLENGE), 0);
    services::SetUserHandle(kUser);

    // Quest chapters are counted while special chapters are known, the stored count otherwise.
    MatchManager& m = matches();
    EXPECT_EQ(m.GetQuestCount(), 0);
    // Chapter 9001 has type 7 and counts as a quest; 9002 is a guerrilla and does not. Two known
    // chapters therefore give a count of 1, and asking for the count also stores it.
    m.ChapterEndTimes[9001] = 1;
    m.ChapterEndTimes[9002] = 1;
    EXPECT_EQ(m.GetQuestCount(), 1);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("K_42_QuestCnt")), 1);
    EXPECT_TRUE(m.IsExistGuerrilla());
    m.ChapterEndTimes.clear();
    // This 1 is the preference written by the earlier call, as no chapter is known any more. The
    // guerrilla check has no such fallback and turns false.
    EXPECT_EQ(m.GetQuestCount(), 1);
    EXPECT_FALSE(m.IsExistGuerrilla());
    m.SetShowNewQuest(2);
    EXPECT_TRUE(m.IsValidPlayNewQuest());
}

TEST_F(MatchProgressTest, TheDirectBattlePagesRefuseTheEventChapterAndTooManyStones)
{
    MatchManager& m = matches();
    // The three page lambdas write the same start fields, so each one sets its own values again
    // before it asks. All of them use chapter 101, which is what the event-chapter case matches.
    auto normalPage = [&] {
        m.m_PlayStartContent = eCONTENT::NORMAL;
        m.m_PlayStartChapterType = eCHAPTER::NORMAL;
        m.m_PlayStartChapterId = 101;
        m.m_PlayBattle = true;
        return m.IsDirectBattlePageByNormalMatch();
    };
    auto colosseumPage = [&] {
        m.m_PlayStartContent = eCONTENT::COLOSSEUM;
        m.m_PlayStartChapterType = eCHAPTER::COLOSSEUM;
        m.m_PlayStartChapterId = 101;
        // This page also depends on the match id, which has to lead to a row of a fitting table;
        // 6101 is the colosseum row.
        m.PlayMatchId = 6101;
        return m.IsDirectBattlePageByColosseum();
    };
    auto leaguePage = [&] {
        m.m_PlayStartContent = eCONTENT::PVP;
        m.m_PlayStartChapterType = eCHAPTER::LEAGUE;
        m.m_PlayStartChapterId = 101;
        m.PlayPVP = true;
        return m.IsDirectBattlePageByLeague();
    };
    // The reset comes first so that stones do not add up from case to case. Ids run from 1, so no
    // two stones share one.
    auto holdStones = [](int count) {
        VornStoneInventory::ResetForTests();
        VornStoneInventory::get_Instance()->set_IsInit(true);
        for (int i = 1; i <= count; ++i)
            VornStoneInventory::get_Instance()->AddVornStone(VornStone::New(i, 0, 1, false));
    };
    struct Case
    {
        const char* name;
        int stones;
        int32_t eventChapter;
        bool expected;
    };
    // A hundred stones are still allowed and one more closes all three pages. The event chapter -1
    // matches no chapter here, while 101 closes the pages with no stone held at all.
    const Case cases[] = {
        {"100 stones", 100, -1, true},
        {"101 stones", 101, -1, false},
        {"the tutorial's event chapter", 0, 101, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        holdStones(c.stones);
        TutorialService::st_nEventChapterId = c.eventChapter;
        EXPECT_EQ(normalPage(), c.expected);
        EXPECT_EQ(colosseumPage(), c.expected);
        EXPECT_EQ(leaguePage(), c.expected);
    }
    // The field is static and still holds 101 from the last case, which would refuse the pages
    // below for a reason they are not about.
    TutorialService::st_nEventChapterId = -1;
    holdStones(0);
    // A colosseum page needs a colosseum or raid row; a normal one a chapter of the mode.
    m.PlayMatchId = 7101;
    m.m_PlayStartContent = eCONTENT::COLOSSEUM;
    EXPECT_TRUE(m.IsDirectBattlePageByColosseum());
    m.PlayMatchId = 10101;
    EXPECT_FALSE(m.IsDirectBattlePageByColosseum());
    m.m_PlayStartContent = eCONTENT::NORMAL;
    // 201 is a challenge chapter, so the normal mode does not find it.
    m.m_PlayStartChapterId = 201;
    EXPECT_FALSE(m.IsDirectBattlePageByNormalMatch());
    // A special chapter is accepted although the start content still reads NORMAL.
    m.m_PlayStartChapterId = 9001;
    EXPECT_TRUE(m.IsDirectBattlePageByNormalMatch());
    // During the tutorial no step reopens the normal page; the login resets the record.
    TutorialRecorder::Instance().SetProgressTutorial(true);
    TutorialRecorder::Instance().SetNormalState(10000);
    EXPECT_FALSE(m.IsDirectBattlePageByNormalMatch());
    // The tutorial is switched off again, so the next refusal comes from the cleared start fields
    // and not from the tutorial.
    TutorialRecorder::Instance().SetProgressTutorial(false);
    m.InitializePlayStart();
    EXPECT_FALSE(m.IsDirectBattlePageByNormalMatch());
    EXPECT_EQ(m.m_PlayStartContent, eCONTENT::NOTHING);
    EXPECT_TRUE(m.PlayPVP);
}

TEST_F(MatchProgressTest, TheRestrictionsCheckGradesRankAndLevel)
{
    struct Case
    {
        const char* name;
        int32_t type;
        int32_t value;
        std::vector<int32_t> cards;
        uint16_t level;
        const char* failure; // null: allowed
    };
    // Types 1 and 2 bound the grade from below and above, 3 sets the least strength rank, 5 and 6
    // bound the level. One offending card is enough: 12 with grade 3 fails the team although 11
    // and 13 pass. Placeholder 10501 has grade 1 and would fail as well if it were not skipped.
    const Case cases[] = {
        {"lowest grade 4 of at least 4", 1, 4, {11, 13}, 1, nullptr},
        {"a grade-3 card", 1, 4, {11, 12, 13}, 1, "ui_match_enter_limit_fail_grade_low"},
        {"a grade-1 extra card is skipped", 1, 4, {11, 10501}, 1, nullptr},
        {"a grade 5 above at most 4", 2, 4, {11, 13}, 1, "ui_match_enter_limit_fail_grade_high"},
        {"strength 4999 is rank A", 3, 4, {21}, 1, "ui_match_enter_limit_fail_ability_low"},
        {"strength 5000 is rank AA", 3, 4, {22}, 1, nullptr},
        {"level 31 above at most 30", 6, 30, {}, 31, "ui_match_enter_limit_fail_rank_high"},
        {"level 30 of at most 30", 6, 30, {}, 30, nullptr},
        {"level 4 below at least 5", 5, 5, {}, 4, "ui_match_enter_limit_fail_rank_low"},
        {"no restriction", 0, 99, {12}, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The loaded table row itself is changed, so each case writes both type and value and
        // nothing carries over. The cast holds because 5101 comes from the special-match table.
        SMatch* row = static_cast<SMatch*>(MatchTables::GetGameMatch(5101));
        row->set_match_limit_type(c.type);
        row->set_match_limit_value(c.value);
        PlayerState::Instance().assets.AssetInfo().HomeLv = c.level;
        std::vector<InvenCard*> cards;
        for (int32_t id : c.cards)
            cards.push_back(CardOf(id));
        ReplyOutcomes out;
        EXPECT_EQ(MatchManager::IsValidEnterRestrictMatch(row, cards, out), c.failure == nullptr);
        if (c.failure == nullptr)
        {
            EXPECT_TRUE(out.boxes.empty());
        }
        else
        {
            ASSERT_EQ(out.boxes.size(), 1u);
            // The title key is the same for all refusals, so the third text is what tells the
            // reasons apart.
            EXPECT_EQ(out.boxes[0], (ReplyOutcomes::Box{"Notice", "ui_match_enter_limit_fail_title", c.failure, ""}));
        }
    }
    // The capacities behind the two strength cases.
    EXPECT_EQ(CardOf(21)->get_Capacity(), 4999);
    EXPECT_EQ(CardOf(22)->get_Capacity(), 5000);
    // A match that is not special has no restriction.
    ReplyOutcomes out;
    EXPECT_TRUE(MatchManager::IsValidEnterRestrictMatch(MatchTables::GetGameMatch(10101), {CardOf(12)}, out));
}

TEST_F(MatchProgressTest, TheLoseBonusGrowsEveryNumberOfLossesUpToItsAccumulation)
{
    Match* special = MatchTables::GetGameMatch(5101);
    // The level is the losses divided by the bonus number, rounded down and capped by the
    // accumulation. With number 2 and accumulation 3, 1 loss gives 0, 5 losses give 2, and 9
    // losses give 4, cut to 3.
    const int32_t losses[] = {0, 1, 2, 5, 9};
    const int32_t levels[] = {0, 0, 1, 2, 3};
    for (size_t i = 0; i < std::size(losses); ++i)
        EXPECT_EQ(MatchManager::GetRevisionMatchSkillLevel(special, losses[i]), levels[i]) << losses[i];
    // A bonus number of 0 cannot be a divisor, so it has to be answered with level 0 beforehand.
    EXPECT_EQ(MatchManager::GetRevisionMatchSkillLevel(MatchTables::GetGameMatch(5102), 9), 0); // number 0
    EXPECT_EQ(MatchManager::GetRevisionMatchSkillLevel(MatchTables::GetGameMatch(10101), 9), 0);
    ASSERT_NE(MatchManager::GetRevisionMatchSkill(special), nullptr);
    EXPECT_EQ(MatchManager::GetRevisionMatchSkill(special)->get_Sk_ID(), 3001);
    EXPECT_EQ(MatchManager::GetRevisionMatchSkill(MatchTables::GetGameMatch(10101)), nullptr);
    // A null skill is allowed: the line about the losses remains, together with its line break.
    EXPECT_EQ(MatchManager::GetRevisionMatchDesc(nullptr, 4, 2)->ToUTF8(), "Lost 4 times\n");
}

TEST_F(MatchProgressTest, WeatherSkillsTitlesAndColours)
{
    // Both lists are indexed by the weather's number. Weather 0 has a skill but no immunity, hence
    // the 0 at the head of the second list.
    const int32_t skills[] = {1000000, 1000001, 1000002, 1000003, 1000004, 1000005};
    const int32_t immunities[] = {0, 1100001, 1100002, 1100003, 1100004, 1100005};
    for (int w = 0; w < 6; ++w)
    {
        EXPECT_EQ(MatchManager::GetWeatherSkillId(static_cast<eWEATHER>(w)), skills[w]);
        EXPECT_EQ(MatchManager::GetWeatherImmunitySkillId(static_cast<eWEATHER>(w)), immunities[w]);
    }
    // 6 is one past the last weather and gives 0, not a continued 1000006.
    EXPECT_EQ(MatchManager::GetWeatherSkillId(static_cast<eWEATHER>(6)), 0);
    // The row lists weather numbers, not immunity skill ids: its 1 covers HOT. Its 0 equals NONE,
    // so a plain search of the list would report an immunity; NONE has to be ruled out separately.
    Character* immune = TableHolders::GetCharacter(30);
    EXPECT_FALSE(MatchManager::IsWeatherImmunity(immune, eWEATHER::NONE)); // even though it lists 0
    EXPECT_TRUE(MatchManager::IsWeatherImmunity(immune, eWEATHER::HOT));
    EXPECT_FALSE(MatchManager::IsWeatherImmunity(immune, eWEATHER::RAIN));

    EXPECT_EQ(MatchManager::GetRestrictMatchTitle(1, 4)->ToUTF8(), "Grade 4");
    // For a strength type the value 4 is turned into the rank name AA, while a grade is printed as
    // the number. The unknown type 7 gives an empty string, not null.
    EXPECT_EQ(MatchManager::GetRestrictMatchStartTitle(4, 4)->ToUTF8(), "Rank up to AA");
    EXPECT_EQ(MatchManager::GetRestrictMatchTitle(7, 4)->ToUTF8(), "");
    // Type 5 is a lower bound and counts as over; type 6 is an upper bound and does not.
    EXPECT_TRUE(MatchManager::IsOverRestrictMatch(5));
    EXPECT_FALSE(MatchManager::IsOverRestrictMatch(6));
    EXPECT_EQ(MatchManager::RestrictMatchColor(true), (RestrictColor{1.0f, 0.32f, 0.12f}));
    EXPECT_EQ(MatchManager::RestrictMatchColor(false), (RestrictColor{0.17f, 0.87f, 0.88f}));
    EXPECT_EQ(MatchManager::RestrictMatchOutColor(true), (RestrictColor{0.29f, 0.04f, 0.02f}));
    EXPECT_EQ(MatchManager::RestrictMatchOutColor(false), (RestrictColor{0.1f, 0.21f, 0.23f}));
}
} // namespace
} // namespace matchprogress
