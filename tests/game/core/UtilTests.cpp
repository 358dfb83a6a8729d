// Util's texts, bytes, dates, bit and reward maps, random draws, the enciphered-download test, MD5
// and Base64.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/game/core/GameCoreTestSupport.h"
#include "game/core/Util.h"
#include "game/tables/MissionsRows.gen.h" // eMissionRewardType
#include "scripting-api/application/TimeAndRandom.h"

using game::ByteArray;
using game::eMissionRewardType;
using game::eRewardType;
using game::Util;

namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}

ByteArray* Bytes(const std::vector<uint8_t>& bytes)
{
    ByteArray* array = ByteArray::New(bytes.size());
    // The data pointer of an empty vector may be null, and memcpy must not be given a null pointer
    // even for zero bytes.
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}
// Makes a fixed-size field: the text is cut at size or filled up with zeros, so "abc" with 20
// gives three letters and 17 zeros. Taking a string_view lets the text itself contain a zero byte.
ByteArray* Bytes(std::string_view text, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), text.data(), std::min(size, text.size()));
    return Bytes(bytes);
}

// Holds a date as plain numbers. The equality and the output operator let EXPECT_EQ compare all
// six at once and print both dates when they differ.
struct DateParts
{
    int year, month, day, hour, minute, second;
    bool operator==(const DateParts&) const = default;
};
std::ostream& operator<<(std::ostream& os, const DateParts& d)
{
    return os << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":" << d.second;
}
DateParts Parts(System::DateTime d)
{
    return {d.get_Year(), d.get_Month(), d.get_Day(), d.get_Hour(), d.get_Minute(), d.get_Second()};
}

class UtilTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

TEST_F(UtilTest, FixedTextFieldsReadBackUpToTheirFirstNul)
{
    struct Case
    {
        const char* name;
        ByteArray* field;
        std::string expected;
    };
    const Case cases[] = {
        {"text then zeros", Bytes("abc", 20), "abc"},
        {"no zero byte", Bytes("abcdef", 6), "abcdef"},
        {"a leading zero", Bytes(std::string_view("\0abc", 4), 4), ""},
        {"UTF-8 text", Bytes("\xED\x95\x9C\xEA\xB8\x80", 10), "\xED\x95\x9C\xEA\xB8\x80"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Start 0 with length 0 stands for the whole array, not for an empty part: the six bytes
        // of "abcdef" come back complete.
        EXPECT_EQ(Utf8(Util::GetStringTrimNull(c.field, 0, 0)), c.expected);
    }
    EXPECT_EQ(Utf8(Util::GetString(Bytes({}), 0, 0)), "");
    // The second number is a start and the third a length, so 2 and 3 take the bytes at 2, 3 and
    // 4.
    EXPECT_EQ(Utf8(Util::GetString(Bytes("abcdef", 6), 2, 3)), "cde");
    // 2 + 5 = 7 goes past the three bytes. The call raises and does not return a shortened text.
    EXPECT_EQ(CatchScriptException([] { Util::GetString(Bytes("abc", 3), 2, 5); }).type,
              "System.ArgumentOutOfRangeException");
}

TEST_F(UtilTest, BytesJoinsTrimsAndPriceTexts)
{
    ByteArray* bytes = Util::GetBytes(S("h\xC3\xA9"));
    // The length counts UTF-8 bytes: one for h and two for the accented letter, although the
    // string has only two characters.
    EXPECT_EQ(bytes->Length(), 3u);
    // The text is cut at the first separator, so the later one plays no part; without a separator
    // it stays whole.
    EXPECT_EQ(Utf8(Util::StringTrim(S("ab|cd|e"), u'|')), "ab");
    EXPECT_EQ(Utf8(Util::StringTrim(S("abc"), u'|')), "abc");
    auto* parts = brask::Array<brask::Ref<brask::String>>::New(3);
    (*parts)[0] = S("a");
    (*parts)[1] = S("");
    (*parts)[2] = S("bc");
    EXPECT_EQ(Utf8(Util::GetAppendString(parts)), "abc");

    struct Case
    {
        const char* name;
        brask::String* price;
        std::string expected;
    };
    // The first three characters are kept, the fourth is replaced by a space, and the rest
    // follows. Four characters are the shortest text this works for: "USD|" gives "USD " with an
    // empty amount, while shorter or missing prices give only spaces.
    const Case cases[] = {
        {"code, separator, amount", S("KRW|1,200"), "KRW 1,200"},
        {"three characters", S("KRW"), "        "},
        {"missing", nullptr, "        "},
        {"four characters", S("USD|"), "USD "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(Util::GetCurrencySymbolPrice(c.price)), c.expected);
    }
}

TEST_F(UtilTest, LanguageCodesAreBibliographicAndEmptyWithoutOne)
{
    using KestoEngine::SystemLanguage;
    struct Case
    {
        SystemLanguage lang;
        const char* expected;
    };
    // Slovak tells the two code sets apart: slo is the bibliographic code, slk the terminological
    // one. The value -1 lies outside the enum and has to give an empty text, so the lookup cannot
    // index a table with it unchecked.
    const Case cases[] = {{SystemLanguage::Afrikaans, "afr"},    {SystemLanguage::Hungarian, "hun"},
                          {SystemLanguage::SerboCroatian, ""},   {SystemLanguage::Slovak, "slo"},
                          {SystemLanguage::Vietnamese, "vie"},   {SystemLanguage::Unknown, ""},
                          {static_cast<SystemLanguage>(-1), ""}, {SystemLanguage::Korean, "kor"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.lang));
        EXPECT_EQ(Utf8(Util::GetISO639_2LangCode(c.lang)), c.expected);
    }
}

TEST_F(UtilTest, DatesReadByFixedPositionsAndRollOver)
{
    // Hour 24 is accepted and means midnight of the next day; here that carries through day, month
    // and year.
    EXPECT_EQ(Parts(Util::GetDateTime(S("20141231"), 24)), (DateParts{2015, 1, 1, 0, 0, 0}));
    // 2016 is a leap year, so the day after 28 February is the 29th and not 1 March.
    EXPECT_EQ(Parts(Util::GetDateTime(S("20160228"), 24)), (DateParts{2016, 2, 29, 0, 0, 0}));
    EXPECT_EQ(Parts(Util::GetDateTime(S("20150305"), 9)), (DateParts{2015, 3, 5, 9, 0, 0}));
    EXPECT_EQ(Parts(Util::GetDateTime(S("20150305"))), (DateParts{2015, 3, 5, 0, 0, 0}));
    EXPECT_EQ(Parts(Util::GetDateTimeByServer(S("2015-03-05 07:08:09"))), (DateParts{2015, 3, 5, 7, 8, 9}));
    // The characters between the numbers are never examined; only the positions of the digits
    // count.
    EXPECT_EQ(Parts(Util::GetDateTimeByServer(S("2015x03y05z07#08%09"))), (DateParts{2015, 3, 5, 7, 8, 9}));
    // The month is taken from positions 4 and 5, which hold "a3" here, so the number conversion
    // fails.
    EXPECT_EQ(CatchScriptException([] { Util::GetDateTime(S("2015a305")); }).type, "System.FormatException");
    // The text ends after the day, and taking the hour from beyond its end raises before any
    // number is converted there.
    EXPECT_EQ(CatchScriptException([] { Util::GetDateTimeByServer(S("2015-03-05")); }).type,
              "System.ArgumentOutOfRangeException");
    // All the digits are valid, so this error comes from building the date: February has no day
    // 30. It is therefore a range error and not a format error.
    EXPECT_EQ(CatchScriptException([] { Util::GetDateTime(S("20150230")); }).type,
              "System.ArgumentOutOfRangeException");

    // Month and day are written as plain numbers without a leading zero, so 05 becomes 5.
    EXPECT_EQ(Utf8(Util::GetDateByInt(20151105, S("-"))), "2015-11-5");
    EXPECT_EQ(Utf8(Util::GetDateByInt(20150305, S("."))), "2015.3.5");
}

TEST_F(UtilTest, CalendarFieldsAndWeekdays)
{
    // 2015-11-07 was a Saturday, 0001-01-01 a Monday.
    EXPECT_EQ(System::DateTime::New(2015, 11, 7).get_DayOfWeek(), System::DayOfWeek::Saturday);
    EXPECT_EQ(System::DateTime::New(1, 1, 1).get_DayOfWeek(), System::DayOfWeek::Monday);
    EXPECT_EQ(System::DateTime::New(1970, 1, 1).get_Ticks(), System::DateTime::kUnixEpochTicks);
    // 2000 is divisible by 400 and so a leap year. One second after the end of 29 February has to
    // carry through minute, hour, day and month.
    EXPECT_EQ(Parts(System::DateTime::New(2000, 2, 29, 23, 59, 59).AddSeconds(1)), (DateParts{2000, 3, 1, 0, 0, 0}));
    EXPECT_EQ((System::DateTime::New(2015, 1, 2) - System::DateTime::New(2015, 1, 1)).get_TotalHours(), 24.0);

    struct Case
    {
        int day;
        int32_t bit;
    };
    // Days 0 to 6 each give the bit 1 << day, so day 3 gives 8. Values outside the week give 0,
    // which sets no bit in a mask.
    const Case cases[] = {{0, 1}, {1, 2}, {3, 8}, {6, 64}, {7, 0}, {-1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(Util::GetDayOfWeek(static_cast<System::DayOfWeek>(c.day)), c.bit);
    }
}

TEST_F(UtilTest, RewardTypeMapsMeetOnTheirNamesakes)
{
    struct Case
    {
        int reward;
        eMissionRewardType mission;
    };
    // Reward numbers without a mission counterpart, such as 14, 19 and 255, must map to NONE and
    // not to a neighbouring value.
    const Case cases[] = {
        {0, eMissionRewardType::NONE},     {1, eMissionRewardType::GOLD},      {2, eMissionRewardType::CRY},
        {12, eMissionRewardType::ITEMBOX}, {13, eMissionRewardType::BUFF},     {14, eMissionRewardType::NONE},
        {19, eMissionRewardType::NONE},    {20, eMissionRewardType::EVENTBOX}, {22, eMissionRewardType::SKIN},
        {23, eMissionRewardType::NONE},    {255, eMissionRewardType::NONE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reward);
        EXPECT_EQ(Util::GetMissionRewardType(static_cast<eRewardType>(c.reward)), c.mission);
    }
    EXPECT_EQ(Util::GetRewardType(eMissionRewardType::PVPGLOBE), eRewardType::NONE);
    EXPECT_EQ(Util::GetRewardType(eMissionRewardType::NONE), eRewardType::NONE);
    // These two belong together although their names differ, so the maps cannot be derived from
    // the names.
    EXPECT_EQ(Util::GetRewardType(eMissionRewardType::CRY), eRewardType::CASH);
    // Every mission reward with a wire type maps back to itself.
    for (int m = 0; m < static_cast<int>(eMissionRewardType::MAX); ++m)
    {
        const auto mission = static_cast<eMissionRewardType>(m);
        const eRewardType reward = Util::GetRewardType(mission);
        // Mission rewards without a wire type all give NONE, from which the way back could not
        // recover them, so they are left out of the round trip.
        if (reward != eRewardType::NONE)
        {
            SCOPED_TRACE(m);
            EXPECT_EQ(Util::GetMissionRewardType(reward), mission);
        }
    }
}

TEST_F(UtilTest, BitsAndRandomDraws)
{
    auto* flags = brask::Array<bool>::New(3);
    // 5 is 101 in binary: bits 0 and 2 are set, so elements 0 and 2 become true and element 1
    // false.
    Util::BitToArray(5, flags);
    EXPECT_EQ(std::vector<bool>(flags->begin(), flags->end()), (std::vector<bool>{true, false, true}));

    KestoEngine::SeedScriptRandom(1234);
    for (int i = 0; i < 200; ++i)
    {
        // CheckPercent answers whether a draw from Range(0, 100) lies below the percentage, as the
        // comparison further down shows. No draw lies below 0, and every draw has to lie below
        // 100.
        ASSERT_FALSE(Util::CheckPercent(0));
        ASSERT_TRUE(Util::CheckPercent(100));
        ASSERT_TRUE(Util::IsSuccessProbability(10, 10));
        ASSERT_FALSE(Util::IsSuccessProbabilityMinMax(5, 9, 5));
    }
    // The draws come from the KestoEngine.Random stream: the same seed gives the same answers.
    std::vector<bool> first, second;
    KestoEngine::SeedScriptRandom(77);
    for (int i = 0; i < 32; ++i)
        first.push_back(Util::CheckPercent(50));
    KestoEngine::SeedScriptRandom(77);
    // Repeats the draw by hand. Equal sequences also show that CheckPercent takes exactly one
    // number per call; an extra draw would shift the answers after it.
    for (int i = 0; i < 32; ++i)
        second.push_back(KestoEngine::Random::Range(0, 100) < 50);
    EXPECT_EQ(first, second);
}

TEST_F(UtilTest, EncipheredDownloadTestReadsTheFirstEightBytes)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool enciphered;
    };
    // Joins a text head with raw bytes, so a case can place zero bytes exactly where it needs
    // them.
    auto with = [](std::string_view head, std::vector<uint8_t> tail) {
        std::vector<uint8_t> bytes(head.begin(), head.end());
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    // Only the full eight letters KestoWeb count as plain. The uncompressed container counts as
    // enciphered too, and so does a name broken by a zero in the eighth place, whatever follows
    // it.
    const Case cases[] = {
        {"plain container then zero", with("KestoWeb", {0, 1, 2}), false},
        {"plain container, exactly 8 bytes", with("KestoWeb", {}), false},
        {"uncompressed container", with("KestoRaw", {0}), true},
        {"seven letters then zero", with("KestoWe", {0, 'b'}), true},
        {"cipher text", {0x91, 0x22, 0x03, 0xF0, 0x11, 0x00, 0x7E, 0x55, 0x01}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Util::IsEncAsset(Bytes(c.bytes)), c.enciphered);
    }
    // Seven bytes are too few for the test. It raises and does not guess an answer.
    EXPECT_EQ(CatchScriptException([&] { Util::IsEncAsset(Bytes(with("KestoWe", {}))); }).type,
              "System.ArgumentException");
}

TEST_F(UtilTest, Md5DigestsAreThirtyTwoLowerCaseDigits)
{
    struct Case
    {
        std::string input;
        // The digest of "a" begins with 0, so each byte has to be written as two digits; without
        // the leading zero the text would have only 31.
        const char* digest;
    };
    // RFC 1321's test suite.
    const Case cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                          {"a", "0cc175b9c0f1b6a831c399e269772661"},
                          {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Utf8(Util::GetMD5Value(Bytes(std::vector<uint8_t>(c.input.begin(), c.input.end())))), c.digest);
    }
}

TEST_F(UtilTest, Base64RoundTripsAnyTextAndRefusesMalformedInput)
{
    struct Case
    {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foobar", "Zm9vYmFy"},
                          {"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xC3\xA9\xF0\x9F\x98\x80", nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        brask::String* encoded = Util::Base64Encode(S(c.text));
        // The last text has no expected form and is checked only by the round trip. It mixes
        // characters of one to four UTF-8 bytes, the last of which takes two UTF-16 units.
        if (c.encoded != nullptr)
        {
            EXPECT_EQ(Utf8(encoded), c.encoded);
        }
        EXPECT_EQ(Utf8(Util::Base64Decode(encoded)), c.text);
    }
    // The list covers wrong lengths, foreign characters including a line break, and padding that
    // is misplaced or followed by more data. "Zh==" has a valid shape, but h leaves a 1 in the
    // four unused bits where the g of "Zg==" leaves zeros, so it is refused as well.
    for (const char* bad : {"Zg=", "Zg===", "Z===", "Zh==", "Zm9v\nYmFy", "Zm9*", "=Zm9", "Zg==Zg=="})
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(CatchScriptException([&] { Util::Base64Decode(S(bad)); }).type, "System.FormatException");
    }
}
} // namespace
