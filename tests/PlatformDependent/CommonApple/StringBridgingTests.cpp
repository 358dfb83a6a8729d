// Engine strings to platform strings and back: which bytes make a platform string, what a
// missing or unconvertible string becomes.
#include <gtest/gtest.h>

#include <string>

#include "PlatformDependent/CommonApple/StringBridging.h"

namespace
{
TEST(StringBridging, BytesToPlatformString)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::u16string units; // what the platform string holds; empty for a refused input
    };
    const Case cases[] = {
        {"ascii", "abc", u"abc"},
        {"two-byte form", "\xC3\xA9", u"\u00E9"},
        {"surrogate pair from a four-byte form",
         "a\xF0\x9F\x98\x80"
         "b",
         u"a\U0001F600b"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"embedded NUL counts in an engine string", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"encoded surrogate", "\xED\xA0\x80", u""},
        {"overlong two-byte NUL", "\xC0\x80", u""},
        {"overlong three-byte form", "\xE0\x80\xAF", u""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u""},
        {"five-byte form", "\xF8\x88\x80\x80\x80", u""},
        {"cut sequence at the end", "ab\xE3\x81", u""},
        {"stray continuation byte", "a\x80", u""},
        {"lead byte followed by ascii", "\xC3(", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<NSString> made = MakeNSString(c.bytes);
        ASSERT_NE(nullptr, made) << "never null";
        EXPECT_EQ(c.units, made->characters());
        // The platform hands out its UTF-8 form as a C string, which ends at a NUL.
        if (c.bytes.find('\0') == std::string::npos)
        {
            EXPECT_EQ(c.units, MakeNSString(c.bytes.c_str())->characters()) << "as a C string";
            EXPECT_EQ(c.units.empty() ? "" : c.bytes, MakeString(made)) << "round trip";
        }
    }
}

TEST(StringBridging, MissingAndUnconvertibleStringsAreEmpty)
{
    EXPECT_EQ("", MakeString(static_cast<const NSString*>(nullptr)));
    const std::shared_ptr<NSString> fromNull = MakeNSString(static_cast<const char*>(nullptr));
    ASSERT_NE(nullptr, fromNull);
    EXPECT_EQ(0u, fromNull->length());

    const char16_t lone[] = {u'x', 0xDC00};
    const std::shared_ptr<NSString> noUtf8 = NSString::stringWithCharacters(lone, 2);
    EXPECT_EQ(nullptr, noUtf8->UTF8String());
    EXPECT_EQ("", MakeString(noUtf8)) << "a lone surrogate has no UTF-8 form";
    const char16_t highAtEnd[] = {u'x', 0xD83D};
    EXPECT_EQ("", MakeString(NSString::stringWithCharacters(highAtEnd, 2)));
}
} // namespace
