/*
 * Checks the rich-text scanner and the stack that applies what it finds. GetFormatString turns a
 * text into a list of changes, each with a start, a count of characters to skip and flags, and
 * returns whether the tags nest properly. FormatStack takes those changes in text order and keeps
 * the format in force. Several checks spell flags as raw numbers: 1 is bold, 4 colour, 8 size,
 * 0x20 quad, and 0x8000 marks a closing change. Only the last test feeds a scanned list into a
 * stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Filters/Misc/TextFormatting.h"

namespace
{
// One change the scan should report. For bold around four letters, the opening tag skips 3
// characters at 0, so the closing one starts at 3 + 4 = 7 and skips 4.
struct Expected
{
    int start;
    int skip;
    int flags;
};

struct ScanCase
{
    const char* name;
    std::u16string text;
    // When this is false the list must come back empty, even if tags ahead of the error were well
    // formed.
    bool valid;
    std::vector<Expected> changes;
};

TEST(TextFormattingTests, ScanFindsTagsAndRejectsBadNesting)
{
    // Positions count the whole text, tags included. In the nested case the colour tag takes 11
    // characters, so size starts at 11; its 9 characters and the x put the closing size at 21, and
    // 7 more put the closing colour at 28.
    const ScanCase cases[] = {
        {"bold around four letters", u"<b>abcd</b>", true, {{0, 3, 1}, {7, 4, 0x8001}}},
        {"upper-case tags nest by kind", u"<B>x</I>", false, {}},
        {"upper-case bold", u"<B>x</b>", true, {{0, 3, 1}, {4, 4, 0x8001}}},
        {"nested colour and size",
         u"<color=red><size=20>x</size></color>",
         true,
         {{0, 11, 4}, {11, 9, 8}, {21, 7, 0x8008}, {28, 8, 0x8004}}},
        {"crossed bold and italic", u"<b><i>x</b></i>", false, {}},
        {"closing with nothing open", u"x</b>", false, {}},
        {"unclosed", u"<i>x", false, {}},
        {"closing quad", u"</quad>", false, {}},
        {"quad parameter used as a tag", u"<x>a</x>", false, {}},
        {"bold with a value ends at the '='", u"<b=1></b>", true, {{0, 3, 1}, {5, 4, 0x8001}}},
        {"longer word is no tag", u"<bold>x</bold>", true, {}},
        {"name then space is no tag", u"<b >x", true, {}},
        {"closing tag with a value is no tag", u"</b=1>", true, {}},
        {"'<' last is no tag", u"ab<", true, {}},
        {"lone '<'", u"<", true, {}},
        {"name running into the end", u"<b", true, {}},
        {"empty text", u"", true, {}},
        {"quad closes itself", u"a<quad>b", true, {{1, 6, 0x20}, {1, 0, 0x8020}}},
        // A quad that never reaches its '>' hides up to the last character and no further.
        {"quad cut off by the end", u"ab<quad x=1", true, {{2, 9, 0x20}, {2, 0, 0x8020}}},
    };
    for (const ScanCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<TextFormatChange> changes(3); // leftovers are cleared
        EXPECT_EQ(c.valid, GetFormatString(c.text, changes));
        // An assertion, because the loop below indexes both lists together.
        ASSERT_EQ(c.changes.size(), changes.size());
        for (size_t i = 0; i < changes.size(); ++i)
        {
            EXPECT_EQ(c.changes[i].start, changes[i].startPosition) << "change " << i;
            EXPECT_EQ(c.changes[i].skip, changes[i].skipCount) << "change " << i;
            EXPECT_EQ(c.changes[i].flags, changes[i].flags) << "change " << i;
            // A skip may reach the end of the text but not pass it: the cut-off quad gives 2 + 9 =
            // 11, exactly its length.
            EXPECT_LE(changes[i].startPosition + changes[i].skipCount, int(c.text.size())) << "change " << i;
        }
    }
}

struct ColorCase
{
    const char* name;
    std::u16string text;
    ColorRGBA32 expected;
};

TEST(TextFormattingTests, ColourTagValues)
{
    // White is what a colour tag carries when its value is missing or cannot be read. The tag
    // itself still counts, so the scan succeeds and reports both changes.
    const ColorRGBA32 white(255, 255, 255, 255);
    const ColorCase cases[] = {
        {"three digits doubled", u"<color=#f80>x</color>", ColorRGBA32(0xff, 0x88, 0x00, 0xff)},
        {"four digits doubled", u"<color=#f808>x</color>", ColorRGBA32(0xff, 0x88, 0x00, 0x88)},
        {"quoted eight digits", u"<color='#00ff0080'>x</color>", ColorRGBA32(0x00, 0xff, 0x00, 0x80)},
        {"double-quoted six digits", u"<color=\"#102030\">x</color>", ColorRGBA32(0x10, 0x20, 0x30, 0xff)},
        {"name ignoring case", u"<color=LightBlue>x</color>", ColorRGBA32(0xad, 0xd8, 0xe6, 0xff)},
        {"last name of the table", u"<color=magenta>x</color>", ColorRGBA32(0xff, 0x00, 0xff, 0xff)},
        {"unknown name", u"<color=mauve>x</color>", white},
        {"name with a longer tail", u"<color=redd>x</color>", white},
        {"five digits", u"<color=#12345>x</color>", white},
        {"bare '#'", u"<color=#>x</color>", white},
        {"no value", u"<color>x</color>", white},
        {"single quote alone stays", u"<color='>x</color>", white},
    };
    for (const ColorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<TextFormatChange> changes;
        ASSERT_TRUE(GetFormatString(c.text, changes));
        ASSERT_EQ(2u, changes.size());
        EXPECT_EQ(kFormatColor, changes[0].flags);
        // The packed value compares all four channels at once. The fourth digit of #f808 gives
        // alpha 0x88, while #f80 has none and gets 0xff.
        EXPECT_EQ(c.expected.GetUInt32(), changes[0].color.GetUInt32());
    }
}

TEST(TextFormattingTests, QuadParameters)
{
    const std::u16string text = u"<quad material=2 size=20 x=0.5 width=0.25 y=bad>";
    std::vector<TextFormatChange> changes;
    ASSERT_TRUE(GetFormatString(text, changes));
    ASSERT_EQ(2u, changes.size());
    const TextFormatChange& quad = changes[0];
    // Quad 0x20, size 8 and material 0x10; the rectangle parameters add no flag.
    EXPECT_EQ(0x38, quad.flags);
    EXPECT_EQ(0, quad.startPosition);
    // The opening change hides the whole tag, so the closing change has nothing left to skip.
    EXPECT_EQ(int(text.size()), quad.skipCount);
    EXPECT_EQ(2, quad.material);
    EXPECT_EQ(20, quad.size);
    EXPECT_FLOAT_EQ(0.5f, quad.imageRect.x);
    EXPECT_FLOAT_EQ(0.0f, quad.imageRect.y); // "bad" is no number: unchanged
    EXPECT_FLOAT_EQ(0.25f, quad.imageRect.width);
    EXPECT_FLOAT_EQ(1.0f, quad.imageRect.height);
    const TextFormatChange& close = changes[1];
    EXPECT_EQ(0x8038, close.flags);
    EXPECT_EQ(0, close.skipCount);
    EXPECT_EQ(0, close.startPosition);
    EXPECT_EQ(2, close.material);

    // A quad's colour parameter, and a bold parameter whose value is not read.
    ASSERT_TRUE(GetFormatString(u"<quad b=1 color=#f00>", changes));
    // Quad 0x20 plus colour 4, with no bold bit. The list still held the first scan's entries, so
    // the scan has to replace them, not append.
    EXPECT_EQ(0x24, changes[0].flags);
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255).GetUInt32(), changes[0].color.GetUInt32());
}

TEST(TextFormattingTests, ScanReadsOnlyTheGivenText)
{
    // The view ends inside a longer buffer: a scan that read past its end would find the '>'.
    const std::u16string buffer = u"<color=red>x</color>";
    // At length 10 the view stops just before the first '>'. Reading one character further would
    // give a skip of 11 and break the limit below. The scan's result is ignored, since a prefix
    // may leave its tag unclosed.
    for (size_t length = 0; length < buffer.size(); ++length)
    {
        SCOPED_TRACE(length);
        std::vector<TextFormatChange> changes;
        GetFormatString(std::u16string_view(buffer.data(), length), changes);
        for (const TextFormatChange& change : changes)
            EXPECT_LE(change.startPosition + change.skipCount, int(length));
    }
}

TEST(TextFormattingTests, FormatStackAppliesAndUndoesChanges)
{
    const ColorRGBA32 grey(10, 10, 10, 255);
    FormatStack stack(grey, 14, kFormatItalic);
    ASSERT_EQ(1u, stack.size());
    EXPECT_EQ(kFormatItalic, stack.Current().style);
    EXPECT_EQ(14, stack.Current().size);
    EXPECT_EQ(0, stack.Current().material);

    std::vector<TextFormatChange> changes;
    ASSERT_TRUE(GetFormatString(u"<b><color=#00f><size=30><material=3>x</material></size></color></b>", changes));
    // Changes 0 to 3 are the openings and 4 to 7 their closings.
    stack.PushFormat(changes[0]);
    // Style bits add up: bold joins the base italic instead of replacing it.
    EXPECT_EQ(kFormatItalic | kFormatBold, stack.Current().style);
    stack.PushFormat(changes[1]);
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 255).GetUInt32(), stack.Current().color.GetUInt32());
    EXPECT_EQ(14, stack.Current().size);
    stack.PushFormat(changes[2]);
    EXPECT_EQ(30, stack.Current().size);
    stack.PushFormat(changes[3]);
    EXPECT_EQ(3, stack.Current().material);
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 255).GetUInt32(), stack.Current().color.GetUInt32()); // colour carries on
    for (size_t i = 4; i < changes.size(); ++i)
        stack.PushFormat(changes[i]);
    ASSERT_EQ(1u, stack.size());
    EXPECT_EQ(grey.GetUInt32(), stack.Current().color.GetUInt32());

    // More closings than openings keep the base format.
    TextFormatChange close;
    // The pop flag makes PushFormat remove an entry, but only the base is left here, so it must
    // stay.
    close.flags = kFormatBold | kFormatPop;
    stack.PushFormat(close);
    ASSERT_EQ(1u, stack.size());
    EXPECT_EQ(kFormatItalic, stack.Current().style);
}
} // namespace
