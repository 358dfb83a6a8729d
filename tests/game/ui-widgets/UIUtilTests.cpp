// The UI helpers' texts: title casing under the "en-US" rules, grouped numbers, colour codes and
// their removal, text-id tags, language-specific sprite names, element colours, and the
// cool-down and remaining-time texts against a fixed local clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/ui-widgets/UIUtil.h"
#include "stand-ins/brask/TextInfo.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/game/data/ScriptTexts.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
using game::UIUtil;
using System::DateTime;
using System::TimeSpan;

// Spans and times are counted in ticks of 100 nanoseconds; these units let the cases below be
// written as sums such as a day plus two hours.
constexpr int64_t kSecond = DateTime::kTicksPerSecond;
constexpr int64_t kMinute = DateTime::kTicksPerMinute;
constexpr int64_t kHour = DateTime::kTicksPerHour;
constexpr int64_t kDay = DateTime::kTicksPerDay;

// The device's local clock of these tests: a fixed afternoon.
const int64_t kNowTicks = DateTime::New(2015, 6, 1, 14, 30, 0).m_Ticks;
// The clock stands still between the moment a test computes a deadline and the moment a helper
// reads the time, so spans that end exactly on a unit's boundary come out whole.
int64_t FixedNow()
{
    return kNowTicks;
}

// The text table of these tests; a key without text reads as the key itself.
const std::map<std::string, std::string>& Texts()
{
    static const std::map<std::string, std::string> texts = {
        {"greet", "Hello"},
        {"wrapped", "<@greet>"}, // a text holding a tag
        {"ma_ui_time_day", "{0} days"},
        {"ma_ui_time_hour", "{0} hours"},
        {"ma_ui_time_min", "{0} min"},
        {"remain", "{0}d {1}h {2}m"},
        {"buff_day", "{0} day(s)"},
    };
    return texts;
}
// Keys are compared by their UTF-8 bytes, so a key with accented letters works like any other. On
// a miss the key object itself goes back, with no copy made.
brask::String* LookUp(brask::String* key)
{
    const auto found = Texts().find(key->ToUTF8());
    return found != Texts().end() ? S(found->second) : key;
}

// The text lookup, the clock, the option manager and the device's languages are global to the
// process. Each test sets them in SetUp and TearDown undoes them, so no test depends on which one
// ran before.
class UIUtilTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartScriptRuntimeOnce(); }
    void SetUp() override
    {
        game::services::SetTextLookup(&LookUp);
        System::SetDateTimeNowSource(&FixedNow);
        // The language chosen by an earlier test lives in this singleton; dropping it makes the
        // next access start from a new one.
        game::Singleton<game::OptionManager>::ResetForTests();
        uikit::SetPreferredLanguages({"ko-KR"});
    }
    void TearDown() override
    {
        game::services::SetTextLookup(nullptr);
        System::SetDateTimeNowSource(nullptr);
        uikit::SetPreferredLanguages({});
        game::Singleton<game::OptionManager>::ResetForTests();
    }
    static TimeSpan Span(int64_t ticks) { return TimeSpan::FromTicks(ticks); }
    // A negative offset gives a deadline that has already passed.
    static DateTime FromNow(int64_t ticks) { return DateTime::FromTicks(kNowTicks + ticks); }
};

TEST_F(UIUtilTest, ConvertToTitleCase)
{
    struct Case
    {
        const char* text;
        const char* title;
    };
    // A word starts at the first letter after a character that ends the word before; that letter
    // is raised and the rest lowered, so "wORLD" becomes "World", while a word all in capitals is
    // kept. The literals with ß are cut in two because a hex escape takes in every hex digit that
    // follows: written in one piece, the "e" would become part of the escape.
    const Case cases[] = {
        {"active", "Active"},
        {"weather", "Weather"},
        {"", ""},
        {"hello wORLD", "Hello World"},
        {"NASA rocket", "NASA Rocket"}, // an acronym stays
        {"don't stop", "Don't Stop"},   // an apostrophe between letters keeps the word
        {"'quoted' words", "'Quoted' Words"},
        {"up-to-date,yes", "Up-To-Date,Yes"},
        {"3rd place", "3Rd Place"}, // a digit is no letter: the word starts after it
        {"\xC3\xA9t\xC3\xA9 \xC3\x80 la", "\xC3\x89t\xC3\xA9 \xC3\x80 La"}, // été À la
        {"stra\xC3\x9F"
         "e",
         "Stra\xC3\x9F"
         "e"}, // ß has no single capital
        {"  two  spaces ", "  Two  Spaces "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextOf(UIUtil::ConvertToTitleCase(S(c.text))), c.title);
    }
    // Both reads must give the same object, so the text info is shared and not built for each
    // call.
    EXPECT_EQ(UIUtil::get_m_TextInfo(), UIUtil::get_m_TextInfo());
    // Null throws, unlike the empty text above, which comes back empty.
    EXPECT_THROW(UIUtil::ConvertToTitleCase(nullptr), brask::ScriptException);
}

TEST_F(UIUtilTest, TitleCaseAndTheNameOrderShareOneCaseRule)
{
    // Every UTF-16 unit of Basic Latin and Latin-1: a letter that title casing raises is the
    // upper case that the name order folds back to it, and the other way round.
    namespace CaseRule = System::Globalization::CaseRule;
    // The counter is wider than a byte, since a byte could never reach the limit of 0x100 and the
    // loop would not end.
    for (uint16_t c = 0; c < 0x100; ++c)
    {
        SCOPED_TRACE(c);
        // The second condition leaves out lower-case letters without a single capital, such as ß,
        // which have no round trip to check.
        if (CaseRule::IsLower(c) && CaseRule::ToUpper(c) != c)
        {
            EXPECT_EQ(CaseRule::ToLower(CaseRule::ToUpper(c)), c);
        }
        if (CaseRule::IsUpper(c))
        {
            EXPECT_EQ(CaseRule::ToUpper(CaseRule::ToLower(c)), c);
        }
        // Digits, signs and control characters must pass through both directions unchanged.
        if (!CaseRule::IsLetter(c))
        {
            EXPECT_EQ(CaseRule::ToLower(c), c);
            EXPECT_EQ(CaseRule::ToUpper(c), c);
        }
    }
}

TEST_F(UIUtilTest, NumbersColoursAndMarkup)
{
    EXPECT_EQ(TextOf(UIUtil::ConvertToNumStrWithComma(1234567)), "1,234,567");
    EXPECT_EQ(TextOf(UIUtil::ConvertToNumStrWithComma(999)), "999");
    EXPECT_EQ(TextOf(UIUtil::ConvertToNumStrWithComma(0)), "0");
    EXPECT_EQ(TextOf(UIUtil::ConvertToNumStrWithComma(-1234)), "-1,234");
    // This value lies above 4,294,967,295, so it would lose its upper part in any 32-bit step on
    // the way.
    EXPECT_EQ(TextOf(UIUtil::ConvertToNumStrWithComma(int64_t{9876543210})), "9,876,543,210");

    struct ColourCase
    {
        KestoEngine::Color colour;
        const char* code;
    };
    // Each channel is multiplied by 255, cut to a whole number and written as two hex digits. In
    // the last row 25.5 becomes 25 (19), 51 stays (33) and 76.5 becomes 76 (4C); rounding would
    // give 1A and 4D instead.
    const ColourCase colours[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "[FF7F00]"}, // 0.5 x 255 truncates to 127
        {{0.0f, 0.0f, 0.0f, 0.0f}, "[000000]"}, // alpha is not written
        {{0.1f, 0.2f, 0.3f, 1.0f}, "[19334C]"},
    };
    for (const ColourCase& c : colours)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TextOf(UIUtil::GetEncodeColor(c.colour)), c.code);
    }

    struct StripCase
    {
        const char* text;
        const char* stripped;
    };
    // Each step removes the stretch from the first "[" to the first "]", whatever stands between,
    // so "[goes]" vanishes like a real code. In "[[a]]b" the step takes "[[a]" and leaves "]b",
    // which has no "[" any more, and the stripping ends.
    const StripCase strips[] = {
        {"[FF0000]Red[-] text", "Red text"},
        {"no codes", "no codes"},
        {"", ""},
        {"[b]every[/b] bracket [goes]", "every bracket "},
        {"[[a]]b", "]b"},      // the first "[" to the first "]"
        {"a]b[c", "a]b[c"},    // a "]" before the first "[" ends the stripping
        {"[x]y]z[w", "y]z[w"}, // ... also after a first removal
        {"open [only", "open [only"},
    };
    for (const StripCase& c : strips)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextOf(UIUtil::GetRemoveEncode(S(c.text))), c.stripped);
    }

    // Only the line feeds count: "\r\n" is one, and the one at the very end is included.
    EXPECT_EQ(UIUtil::GetStringLineFeedCount(S("one\ntwo\r\nthree\n")), 3);
    EXPECT_EQ(UIUtil::GetStringLineFeedCount(S("")), 0);

    // The count is divided by ten and rounded up, 11 giving 2, while 0 stays 0. The largest value
    // guards against overflow: adding 9 before the division would wrap to 8 in 32 bits and give 0
    // instead of 429496730.
    EXPECT_EQ(UIUtil::GetDimensionStoneCnt(0), 0u);
    EXPECT_EQ(UIUtil::GetDimensionStoneCnt(1), 1u);
    EXPECT_EQ(UIUtil::GetDimensionStoneCnt(10), 1u);
    EXPECT_EQ(UIUtil::GetDimensionStoneCnt(11), 2u);
    EXPECT_EQ(UIUtil::GetDimensionStoneCnt(std::numeric_limits<uint32_t>::max()), 429496730u);
}

TEST_F(UIUtilTest, TextIdTagsAreReplacedByTheirTexts)
{
    struct Case
    {
        const char* text;
        const char* converted;
    };
    // The text is gone through once, and what a tag is replaced with is not searched again. That
    // is why "<@wrapped>" ends as "<@greet>" and not as "Hello", and why a text that names its own
    // tag cannot loop.
    const Case cases[] = {
        {"no tag here", "no tag here"},
        {"<@greet>, coach", "Hello, coach"},
        {"<@greet> and <@greet>", "Hello and Hello"},
        {"<@missing>!", "missing!"}, // a key without text: the key
        {"<@wrapped>", "<@greet>"},  // a tag inside a replacement stays
        {"x <@greet>y<@wrapped>", "x Helloy<@greet>"},
        {"<@>", "<@>"}, // a key has at least one character
        {"<@greet", "<@greet"},
        {"<@a>b>", "ab>"}, // lazy: the tag ends at the first ">"
        {"caf\xC3\xA9 <@caf\xC3\xA9>", "caf\xC3\xA9 caf\xC3\xA9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextOf(UIUtil::ConvertToTextFromIdTag(S(c.text))), c.converted);
    }
    EXPECT_THROW(UIUtil::ConvertToTextFromIdTag(nullptr), brask::ScriptException);
}

TEST_F(UIUtilTest, SpriteNamesFollowTheKnownLanguage)
{
    using game::eLanguage;
    struct Case
    {
        const char* name;
        eLanguage language;
        const char* device; // the device's preferred language
        bool full;
        const char* sprite;
    };
    // In the rows with a chosen language the device is set to a different one, so the expected
    // name cannot come from the device by accident. `full` matters for the languages beyond Korean
    // and English: without it French falls back to the "en_" form.
    const Case cases[] = {
        {"Korean: the base name", eLanguage::ko, "en-US", true, "x"},
        {"Korean, not full", eLanguage::ko, "en-US", false, "x"},
        {"English", eLanguage::en, "ko-KR", false, "en_x"},
        {"French, full", eLanguage::fr, "ko-KR", true, "fr_x"},
        {"French, not full: the English form", eLanguage::fr, "ko-KR", false, "en_x"},
        {"German, full", eLanguage::de, "ko-KR", true, "de_x"},
        {"simplified Chinese, full", eLanguage::zh_CN, "ko-KR", true, "zh_CN_x"},
        {"traditional Chinese, full", eLanguage::zh_TW, "ko-KR", true, "zh_TW_x"},
        {"Japanese: always the English form", eLanguage::ja, "ko-KR", true, "en_x"},
        {"no language chosen: the device's", eLanguage::xu, "fr-FR", true, "fr_x"},
        {"no language chosen, a Japanese device: English", eLanguage::xu, "ja-JP", true, "en_x"},
        {"an unknown value: the device's language", static_cast<eLanguage>(9), "ko-KR", true, "x"},
        {"an unknown value on a German device", static_cast<eLanguage>(9), "de-DE", true, "de_x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The option manager stays the same through the loop, so both the device and the chosen
        // language are set anew for each row.
        uikit::SetPreferredLanguages({c.device});
        game::OptionManager::get_Instance()->Language = c.language;
        EXPECT_EQ(TextOf(UIUtil::ConvertToLocalizeSpriteName(S("x"), c.full)), c.sprite);
    }
}

TEST_F(UIUtilTest, EachElementHasItsColour)
{
    using game::eChElement;
    struct Case
    {
        eChElement element;
        float r, g, b;
    };
    // The last two rows, "nothing" and the end marker MAX, give plain white.
    const Case cases[] = {
        {eChElement::fire, 1.0f, 0.3f, 0.18f},      {eChElement::electric, 0.43f, 0.68f, 1.0f},
        {eChElement::wind, 0.61f, 0.78f, 0.21f},    {eChElement::light, 1.0f, 0.75f, 0.0f},
        {eChElement::darkness, 0.67f, 0.44f, 0.0f}, {eChElement::nothing, 1.0f, 1.0f, 1.0f},
        {eChElement::MAX, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.element));
        const KestoEngine::Color colour = UIUtil::GetElementColor(c.element);
        // Exact comparison works here because the colours are constants and pass through no
        // arithmetic.
        EXPECT_EQ(colour.r, c.r);
        EXPECT_EQ(colour.g, c.g);
        EXPECT_EQ(colour.b, c.b);
        EXPECT_EQ(colour.a, 1.0f);
    }
}

TEST_F(UIUtilTest, CoolDownTextsShowTheLargestWholeUnit)
{
    struct Case
    {
        int64_t ticks;
        const char* hours; // ConvertToCoolTimeStr
        const char* colon; // ConvertToCoolTimeStr2 (null: not asked)
        const char* buff;  // ConvertToRemainTimeBuff with the day text "{0} day(s)"
    };
    // The first form counts all hours, so a day and two hours read "26h", and a second beyond the
    // full hour adds "+". The colon form shows the hours within the day, hence "02:00:00" for the
    // same span. The buff form is like it below a day and changes to the day text from one whole
    // day on. At 0 or less the first form is empty, while the buff form stays at "00:00:00".
    const Case cases[] = {
        {90 * kSecond, "01:30", "00:01:30", "00:01:30"},
        {3600 * kSecond, "1h", "01:00:00", "01:00:00"},
        {3601 * kSecond, "1h+", "01:00:01", "01:00:01"},
        {26 * kHour, "26h", "02:00:00", "1 day(s)"},
        {25 * kHour, "25h", "01:00:00", "1 day(s)"}, // the colon form leaves the days out
        {kDay + 2 * kHour, "26h", "02:00:00", "1 day(s)"},
        {59 * kMinute + 59 * kSecond, "59:59", "00:59:59", "00:59:59"},
        {kSecond / 2, "00:00", "00:00:00", "00:00:00"}, // above 0, below a second
        {0, "", "00:00:00", "00:00:00"},
        {-5 * kSecond, "", nullptr, "00:00:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(TextOf(UIUtil::ConvertToCoolTimeStr(Span(c.ticks))), c.hours);
        EXPECT_EQ(TextOf(UIUtil::ConvertToRemainTimeBuff(Span(c.ticks), S("buff_day"))), c.buff);
        if (c.colon != nullptr)
        {
            EXPECT_EQ(TextOf(UIUtil::ConvertToCoolTimeStr2(Span(c.ticks))), c.colon);
        }
    }
    // Whole seconds through either form.
    EXPECT_EQ(TextOf(UIUtil::ConvertToCoolTimeStr(90, false)), "01:30");
    // The flag picks the colon form, which drops the whole day out of 25 hours; the first form
    // would read "25h".
    EXPECT_EQ(TextOf(UIUtil::ConvertToCoolTimeStr(25 * 3600, true)), "01:00:00");
    EXPECT_EQ(TextOf(UIUtil::ConvertToCoolTimeStr(0, false)), "");
}

TEST_F(UIUtilTest, RemainingTimesReadTheLocalClock)
{
    struct Case
    {
        const char* name;
        int64_t left;
        const char* text;
    };
    // The largest unit with at least one whole count picks the text, and the rest is cut off: 47
    // hours are 1 day, 59.5 minutes are 59. A deadline in the past must give neither a negative
    // number nor the day text, even when it is more than a day old.
    const Case cases[] = {
        {"1 day 23 hours: the day text", kDay + 23 * kHour, "1 days"},
        {"5 hours 30 minutes: the hour text", 5 * kHour + 30 * kMinute, "5 hours"},
        {"59 minutes: the minute text", 59 * kMinute + 30 * kSecond, "59 min"},
        {"past: the minute text with 0", -10 * kMinute, "0 min"},
        {"past by a day: still 0 minutes", -kDay - kHour, "0 min"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(UIUtil::ConvertToRemainTimeForMatch(FromNow(c.left))), c.text);
    }

    // Each screen's keys (without texts here, a key reads as itself).
    struct Keys
    {
        brask::String* (*convert)(DateTime);
        const char *day, *hour, *min;
    };
    // The functions share one signature, so a table of pointers runs them through the same three
    // spans. As the lookup has no text for these keys, the result is the key itself and tells
    // which unit was chosen.
    const Keys keys[] = {
        {&UIUtil::ConvertToRemainTimeForFreeGacha, "ui_pull_free_day", "ui_pull_free_time", "ui_pull_free_minute"},
        {&UIUtil::ConvertToRemainTimeForReset, "ma_ui_time_renewal_day", "ma_ui_time_renewal_hour",
         "ma_ui_time_renewal_min"},
        {&UIUtil::ConvertToRemainTimeForTransferHold, "ui_transfer_hold_clear_day", "ui_transfer_hold_clear_hour",
         "ui_transfer_hold_clear_min"},
        {&UIUtil::ConvertToRemainTimeForPVPReset, "ui_pvp_reward_day", "ui_pvp_reward_hour", "ui_pvp_reward_min"},
        {&UIUtil::ConvertToRemainTimeForMail, "ui_mail_remain_time_day", "ui_mail_remain_time_hour",
         "ui_mail_remain_time_min"},
    };
    for (const Keys& k : keys)
    {
        SCOPED_TRACE(k.day);
        EXPECT_EQ(TextOf(k.convert(FromNow(2 * kDay))), k.day);
        EXPECT_EQ(TextOf(k.convert(FromNow(3 * kHour))), k.hour);
        EXPECT_EQ(TextOf(k.convert(FromNow(10 * kMinute))), k.min);
    }

    // A span of minutes through one text with all three components.
    EXPECT_EQ(TextOf(UIUtil::ConvertToRemainTime(S("remain"), 24 * 60 + 65)), "1d 1h 5m");
    // A length of 0 still fills all three places, and only a negative one gives an empty text. The
    // places hold parts, not totals: the 1505 minutes above are 1 day, 1 hour and 5 minutes.
    EXPECT_EQ(TextOf(UIUtil::ConvertToRemainTime(S("remain"), 0)), "0d 0h 0m");
    EXPECT_EQ(TextOf(UIUtil::ConvertToRemainTime(S("remain"), -1)), "");
}
} // namespace
