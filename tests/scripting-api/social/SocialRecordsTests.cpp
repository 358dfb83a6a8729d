// The social records and the Game Center records' conversions: defaults and texts of the records
// (a null score array raising from the leaderboard's text), the score's value from its two halves,
// the two truth tests, the dates from seconds since 1970, and a profile stored past the end.
#include <gtest/gtest.h>

#include <string>

#include "scripting-api/rendering/Texture.h"
#include "scripting-api/social/GameCenterRecords.h"
#include "scripting-api/social/SocialRecords.h"
#include "tests/Support/ConsoleCapture.h"
#include "tests/Support/PlayerScripting.h"

namespace socialrecordstest
{
namespace
{
using namespace KestoEngine::SocialPlatforms;
using namespace KestoEngine::SocialPlatforms::GameCenter;
using brask::String;

// A null text stays null, so the records can be handed a missing string as well as a real one.
String* S(const char* text)
{
    return text != nullptr ? String::New(text) : nullptr;
}

// The temporary Ref lives to the end of the full expression, so it covers both the conversion to
// text and the copy to UTF-8. The record must not be null, since the result is dereferenced at
// once.
std::string Text(brask::Object* o)
{
    return brask::Ref<brask::Object>(o)->ToString()->ToUTF8();
}

// A null string becomes a readable marker, so a comparison against an unset field fails with a
// message rather than by a null dereference.
std::string Utf8(String* s)
{
    return s != nullptr ? s->ToUTF8() : "(null)";
}

// Every test here allocates script objects, so the scripting runtime has to be up before the first
// one runs; the suite hook does that once for all of them.
class SocialRecords : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartPlayerScriptingOnce(); }
};

TEST_F(SocialRecords, ANewScoreIsRankMinusOneOfUserZeroMadeNowAndPrintsWithoutAClosingQuote)
{
    // The creation time cannot be known in advance, so the constructor is bracketed by two clock
    // reads. Both bounds below are inclusive because the clock may not advance between the reads.
    const System::DateTime before = System::DateTime::get_Now();
    brask::Ref<Impl::Score> score = Impl::Score::New(S("board"), 7);
    const System::DateTime after = System::DateTime::get_Now();

    EXPECT_EQ(score->m_Rank, -1);
    EXPECT_EQ(Utf8(score->m_UserID), "0");
    EXPECT_EQ(Utf8(score->m_FormattedValue), "");
    EXPECT_LE(before.get_Ticks(), score->m_Date.get_Ticks());
    EXPECT_LE(score->m_Date.get_Ticks(), after.get_Ticks());
    // The date is taken from the score itself, and the expected text stops right after it: the
    // quote opened before the date is not closed.
    EXPECT_EQ(Text(score), "Rank: '-1' Value: '7' Category: 'board' PlayerID: '0' Date: '" + DateText(score->m_Date));
}

TEST_F(SocialRecords, NewRecordsHaveTheirDefaultsAndTexts)
{
    brask::Ref<Impl::Leaderboard> board = Impl::Leaderboard::New();
    // As with the score, the last quote stays open: the text ends at the 0 of the user filter.
    EXPECT_EQ(Text(board), "ID: 'Invalid' Title: 'Invalid' Loading: 'False' Range: [1,10] MaxRange: '0' Scores: '0' "
                           "UserScope: 'Global' TimeScope: 'AllTime' UserFilter: '0");
    EXPECT_EQ(Utf8(brask::Cast<Impl::Score>(board->m_LocalUserScore.Get())->get_leaderboardID()), "Invalid");

    brask::Ref<Impl::Achievement> achievement = Impl::Achievement::New();
    EXPECT_EQ(Utf8(achievement->get_id()), "unknown");
    EXPECT_EQ(achievement->get_percentCompleted(), 0.0);
    EXPECT_FALSE(achievement->get_completed());
    EXPECT_FALSE(achievement->get_hidden());
    EXPECT_EQ(achievement->get_lastReportedDate().get_Ticks(), 0) << "DateTime.MinValue";
    EXPECT_EQ(Text(achievement), "unknown - 0 - False - False - 01/01/0001 00:00:00");

    // The fraction prints with a point and the date month first on a 24-hour clock, so 29 February
    // 2024, 13:05:09 becomes 02/29/2024 13:05:09.
    brask::Ref<Impl::Achievement> half =
        Impl::Achievement::New(S("ach.half"), 50.5, true, false, System::DateTime::New(2024, 2, 29, 13, 5, 9));
    EXPECT_EQ(Text(half), "ach.half - 50.5 - True - False - 02/29/2024 13:05:09");

    // The constructor takes hidden before points, while the text prints them the other way round.
    // The null fifth argument prints as nothing, which leaves two spaces between its dashes.
    brask::Ref<Impl::AchievementDescription> description =
        Impl::AchievementDescription::New(S("ach.goal"), S("Goal"), nullptr, S("Scored"), nullptr, true, 15);
    EXPECT_EQ(Text(description), "ach.goal - Goal - Scored -  - 15 - True") << "points before hidden";

    brask::Ref<Impl::LocalUser> user = Impl::LocalUser::New();
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_EQ(Utf8(user->get_id()), "0");
    EXPECT_EQ(Utf8(user->get_userName()), "Uninitialized");
    ASSERT_NE(user->m_Friends.Get(), nullptr);
    EXPECT_EQ(user->m_Friends->Length(), 0u);
    // An empty array still carries its element type, which the length check alone would not show.
    EXPECT_EQ(user->m_Friends->GetClass()->elementClass, Impl::UserProfile::StaticClass());
    ASSERT_NE(user->m_Image.Get(), nullptr);
    EXPECT_EQ(user->m_Image->get_width(), 32);
    EXPECT_EQ(Text(user), "0 - Uninitialized - False - Offline");
}

TEST_F(SocialRecords, ALeaderboardWithANullArrayRaisesFromItsText)
{
    struct Case
    {
        const char* what;
        bool nullScores;
    };
    for (const Case& c : {Case{"scores", true}, Case{"user ids", false}})
    {
        SCOPED_TRACE(c.what);
        brask::Ref<Impl::Leaderboard> board = Impl::Leaderboard::New();
        // The scores go through their setter and the user ids straight into the field; either null
        // alone must make the text raise.
        if (c.nullScores)
            board->SetScores(nullptr);
        else
            board->m_UserIDs = nullptr;
        EXPECT_THROW(board->ToString(), brask::ScriptException);
    }
}

TEST_F(SocialRecords, ScoreRecordsConvertTheirHalvesDateAndTexts)
{
    struct Case
    {
        int32_t high, low;
        int32_t date;
        int64_t value;
        const char* dateText;
    };
    // The value is the high half shifted up by 32 bits plus the low half read as unsigned: 0 and
    // -1 give 4294967295, where a sign-extended low half would give -1. The dates count from 1970:
    // 86400 + 61 is one day, one minute and one second later, and -86400 is the day before.
    const Case cases[] = {
        {0, -1, 0, 4294967295LL, "01/01/1970 00:00:00"},
        {-1, -1, 86400 + 61, -1, "01/02/1970 00:01:01"},
        {1, 0, 1700000000, 4294967296LL, "11/14/2023 22:13:20"},
        {0, 7, -86400, 7, "12/31/1969 00:00:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        GcScoreData data{};
        data.m_Category = S("board");
        data.m_ValueHigh = c.high;
        data.m_ValueLow = c.low;
        data.m_Date = c.date;
        data.m_FormattedValue = S("shown");
        data.m_PlayerID = S("G:5");
        data.m_Rank = 3;
        brask::Ref<Impl::Score> score = data.ToScore();
        EXPECT_EQ(score->get_value(), c.value);
        EXPECT_EQ(DateText(score->m_Date), c.dateText);
        EXPECT_EQ(Utf8(score->get_leaderboardID()), "board");
        EXPECT_EQ(Utf8(score->m_UserID), "G:5");
        EXPECT_EQ(Utf8(score->m_FormattedValue), "shown");
        EXPECT_EQ(score->m_Rank, 3);
    }
}

TEST_F(SocialRecords, FriendsCountOnlyOneWhileHiddenAndCompletedCountAnythingButZero)
{
    struct Case
    {
        int32_t flag;
        bool friendExpected, setExpected;
    };
    // Flags 2 and -1 tell the two tests apart: a friend needs exactly 1, while completed and
    // hidden accept anything but 0.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, false, true}, {-1, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flag);
        GcUserProfileData player{};
        player.userName = S("Anna");
        player.userID = S("G:1");
        player.isFriend = c.flag;
        brask::Ref<Impl::UserProfile> profile = player.ToUserProfile();
        EXPECT_EQ(profile->get_isFriend(), c.friendExpected);
        EXPECT_EQ(profile->get_state(), UserState::Offline);
        EXPECT_EQ(Text(profile), std::string("G:1 - Anna - ") + (c.friendExpected ? "True" : "False") + " - Offline");

        GcAchievementData achievement{};
        achievement.m_Identifier = S("ach.goal");
        achievement.m_PercentCompleted = 25.0;
        achievement.m_Completed = c.flag;
        achievement.m_Hidden = c.flag;
        achievement.m_LastReportedDate = 60;
        brask::Ref<Impl::Achievement> a = achievement.ToAchievement();
        EXPECT_EQ(a->get_completed(), c.setExpected);
        EXPECT_EQ(a->get_hidden(), c.setExpected);
        EXPECT_EQ(DateText(a->get_lastReportedDate()), "01/01/1970 00:01:00");

        // Only three members are filled in; the rest keep their zero values, and the conversion
        // has to cope with that.
        GcAchievementDescriptionData description{};
        description.m_Identifier = S("ach.goal");
        description.m_Hidden = c.flag;
        description.m_Points = 10;
        EXPECT_EQ(brask::Ref<Impl::AchievementDescription>(description.ToAchievementDescription())->get_hidden(),
                  c.setExpected);
    }
}

TEST_F(SocialRecords, AProfileStoredOutsideTheArrayLogsAndChangesNothing)
{
    GcUserProfileData player{};
    player.userName = S("Anna");
    player.userID = S("G:1");
    player.isFriend = 1;
    brask::Ref<brask::Array<brask::Ref<Impl::UserProfile>>> array = brask::Array<brask::Ref<Impl::UserProfile>>::New(2);
    // With a length of 2, index 2 is the first one past the end and -1 lies below the start, so
    // both bounds are tried.
    for (int32_t number : {2, -1})
    {
        SCOPED_TRACE(number);
        // A new capture for each index keeps the message of the first round from satisfying the
        // second.
        ConsoleCapture console;
        player.AddToArray(array, number);
        EXPECT_TRUE(console.Contains("Index number out of bounds when setting user data"));
        EXPECT_EQ(array->Data()[0].Get(), nullptr);
        EXPECT_EQ(array->Data()[1].Get(), nullptr);
    }
    ConsoleCapture console;
    // Index 1 is the last valid slot, so an upper bound that is one too strict would show here.
    player.AddToArray(array, 1);
    EXPECT_EQ(console.Text(), "");
    ASSERT_NE(array->Data()[1].Get(), nullptr);
    EXPECT_EQ(Utf8(array->Data()[1]->get_userName()), "Anna");
}
} // namespace
} // namespace socialrecordstest
