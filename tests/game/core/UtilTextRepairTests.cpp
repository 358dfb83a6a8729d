// Util.GetString over bytes that are not all valid UTF-8: each ill-formed sequence becomes one
// U+FFFD and the text goes on after it, as the codec's fixed text fields read (both through one
// decoder).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/Util.h"
#include "game/messages/WireTypes.h"
#include "tests/game/core/GameCoreTestSupport.h"

using game::ByteArray;
using game::Util;

namespace
{
ByteArray* Bytes(const std::vector<uint8_t>& bytes)
{
    ByteArray* array = ByteArray::New(bytes.size());
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

std::u16string Units(brask::String* s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s->Chars()), static_cast<size_t>(s->Length()));
}

class UtilText : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

TEST_F(UtilText, BadUtf8BecomesOneReplacementCharacterPerSequenceAndNothingIsDropped)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"valid two- and three-byte characters", {0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, u"a\u00E9\u20AC"},
        {"a byte that never starts a character", {0x61, 0xFF, 0x62}, u"a\uFFFDb"},
        {"a sequence cut off at the end", {0x61, 0xE2, 0x82}, u"a\uFFFD"},
        {"a lone continuation byte", {0x61, 0x80, 0x62}, u"a\uFFFDb"},
        {"an overlong form of '/'", {0xC0, 0xAF, 0x62}, u"\uFFFDb"},
        {"a four-byte character", {0x61, 0xF0, 0x9F, 0x98, 0x80, 0x62}, u"a\U0001F600b"},
        {"two bad sequences apart", {0xFF, 0x61, 0xE2, 0x82, 0x62}, u"\uFFFDa\uFFFDb"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ByteArray* bytes = Bytes(c.bytes);
        EXPECT_EQ(Units(Util::GetString(bytes, 0, 0)), c.expected);
        // A message's fixed text field of the same bytes (no zero byte in them) reads the same.
        game::FixedText<16> field{};
        std::memcpy(field.bytes, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(Units(field.Get()), c.expected);
        EXPECT_EQ(Units(Util::GetStringTrimNull(bytes, 0, 0)), c.expected);
    }
    // A part of the array decodes the same way.
    EXPECT_EQ(Units(Util::GetString(Bytes({0x61, 0xFF, 0x62, 0x63}), 1, 2)), u"\uFFFDb");
}
} // namespace
