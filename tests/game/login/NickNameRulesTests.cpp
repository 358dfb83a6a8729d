// The login screen's local nickname checks: the edges of every accepted range, surrogate halves,
// emptiness, and the UTF-8 size of both message fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/login/NickNameRules.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
// Builds a string straight from UTF-16 units, so a test can hold a lone surrogate half such as
// 0xD83D, which well-formed UTF-8 text cannot carry. The length passed on is the number of units.
brask::String* Units(const std::vector<uint16_t>& units)
{
    return brask::String::NewUTF16(units.data(), static_cast<int32_t>(units.size()));
}

class NickNameRulesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartScriptRuntimeOnce(); }
};

TEST_F(NickNameRulesTest, TheEdgesOfTheAcceptedRanges)
{
    struct Case
    {
        uint16_t unit;
        bool accepted;
    };
    // Each accepted range is probed at both ends and just outside them: 0x0030 and 0x0039 pass
    // while 0x002F and 0x003A fail. A change to a range must move its rows here too. 0xD800 and
    // 0xDFFF are the outer ends of the surrogate block.
    const Case cases[] = {
        {0x002F, false}, {0x0030, true},  {0x0039, true},  {0x003A, false}, {0x0040, false}, {0x0041, true},
        {0x005A, true},  {0x005B, false}, {0x0060, false}, {0x0061, true},  {0x007A, true},  {0x007B, false},
        {0x0020, false}, {0x00BF, false}, {0x00C0, true},  {0x02AF, true},  {0x02B0, false}, {0x303F, false},
        {0x3040, true},  {0x30FF, true},  {0x3100, false}, {0x33FF, false}, {0x3400, true},  {0x4DC0, true},
        {0x4DC1, false}, {0x4DFF, false}, {0x4E00, true},  {0xA000, true},  {0xA001, false}, {0xABFF, false},
        {0xAC00, true},  {0xD7AF, true},  {0xD7B0, false}, {0xD800, false}, {0xDFFF, false}, {0xF8FF, false},
        {0xF900, true},  {0xFB00, true},  {0xFB01, false}, {0xFF10, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(game::IsNickNameUnit(c.unit), c.accepted) << std::hex << c.unit;
        // The unit stands between A and B, both accepted, so the result depends on it alone:
        // 0x005B gives "A[B" and 1, 0x0061 gives "AaB" and 0.
        EXPECT_EQ(game::CheckNickNameCharacters(Units({0x0041, c.unit, 0x0042})), c.accepted ? 0 : 1)
            << std::hex << c.unit;
    }
}

TEST_F(NickNameRulesTest, WholeNicknames)
{
    struct Case
    {
        const char* what;
        brask::String* text;
        int32_t result;
    };
    // Empty and null both count as refused, with the same result 1. The emoji becomes the halves
    // 0xD83D and 0xDE00, so it fails like the lone half above it.
    const Case cases[] = {
        {"Latin and digits", brask::String::New("Kesto9"), 0},
        {"Hangul only", brask::String::New("가나다"), 0},
        {"Kana and CJK", brask::String::New("カタ漢字"), 0},
        {"a blank", brask::String::New("Kes to"), 1},
        {"punctuation", brask::String::New("Kesto!"), 1},
        {"empty", brask::String::New(""), 1},
        {"null", nullptr, 1},
        {"a lone high surrogate", Units({0x0041, 0xD83D}), 1},
        {"a surrogate pair (an emoji)", brask::String::New("A\xF0\x9F\x98\x80"), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::CheckNickNameCharacters(c.text), c.result) << c.what;
}

TEST_F(NickNameRulesTest, BothTextsMustFitTheirFortyByteFields)
{
    // A Hangul syllable takes 3 bytes in UTF-8, so 13 make 39 and a 14th makes 42. The limit
    // counts bytes, not characters.
    const std::string thirteenHangul = "가나다라마바사아자차카타파"; // 39 bytes
    struct Case
    {
        const char* what;
        std::string nickname, recommend;
        int32_t result;
    };
    const Case cases[] = {
        {"40 bytes each", std::string(40, 'a'), std::string(40, 'b'), 0},
        {"41-byte nickname", std::string(41, 'a'), "", 1},
        {"41-byte recommender", "Kesto", std::string(41, 'b'), 1},
        {"39 bytes of Hangul", thirteenHangul, "", 0},
        {"42 bytes of Hangul (14 characters)", thirteenHangul + "하", "", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::CheckNickNameFieldSizes(brask::String::New(c.nickname), brask::String::New(c.recommend)),
                  c.result)
            << c.what;
    // A null recommender fits, whereas a null nickname fails CheckNickNameCharacters.
    EXPECT_EQ(game::CheckNickNameFieldSizes(brask::String::New("Kesto"), nullptr), 0);
}
} // namespace
