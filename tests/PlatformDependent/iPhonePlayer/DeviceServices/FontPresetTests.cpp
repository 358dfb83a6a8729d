// The table of the system's font files: the row and file counts of each release group chosen by
// the version flags, the telling rows, lookups of faces the table lacks, the once-per-run entry,
// and the flag values checked against FreeType's own constants.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <set>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Filters/Misc/DynamicFontData.h"

namespace
{
// The version flags above 5.0. They add up: a release sets its own flag and those of all older
// ones, so 8.1 is the first four.
struct Flags
{
    bool v60, v70, v80, v81, v82;
};

class FontPresetTest : public ::testing::Test
{
protected:
    // The flags are globals and the lookup's table is entered once per run, so both have to be put
    // back or the next test would look up rows chosen here.
    void TearDown() override
    {
        Set({false, false, false, false, false});
        ResetFontLookupForTests();
    }
    static void Set(const Flags& flags)
    {
        // Stays true throughout, since 5.0 is the lowest group these tests enter.
        ios50orNewer = true;
        ios60orNewer = flags.v60;
        ios70orNewer = flags.v70;
        ios80orNewer = flags.v80;
        ios81orNewer = flags.v81;
        ios82orNewer = flags.v82;
    }
    // A fresh table entered under the flags.
    static GetFontsManager::PresetTable Enter(const Flags& flags)
    {
        Set(flags);
        // A table of its own for each call, so one test can enter several groups in turn. The
        // shared table behind GetPresetTable would keep what was entered first.
        GetFontsManager::PresetTable table;
        InitFontMetadataPreset(table);
        return table;
    }
    // The table maps a file to its faces and each face is one row, so a file with faces 0 to 7
    // adds eight. This is why the row counts exceed the file counts.
    static size_t Rows(const GetFontsManager::PresetTable& table)
    {
        size_t rows = 0;
        for (const auto& file : table)
            rows += file.second.size();
        return rows;
    }
    // The values follow the member order v60, v70, v80, v81, v82.
    static constexpr Flags k50{false, false, false, false, false};
    static constexpr Flags k80{true, true, true, false, false};
    static constexpr Flags k81{true, true, true, true, false};
};

TEST_F(FontPresetTest, EachReleaseGroupEntersItsRowsAndFiles)
{
    struct Case
    {
        const char* group;
        Flags flags;
        size_t rows, files;
    };
    // The counts do not simply grow with the release: 8.0 has fewer rows than 7.0 (297 against
    // 301) and 8.1 fewer files than 8.0 (121 against 123). A newer group therefore also drops or
    // replaces entries and cannot be checked as an addition to the older one.
    const Case cases[] = {
        {"5.0", k50, 187, 95},
        {"6.0", {true, false, false, false, false}, 221, 96},
        {"7.0", {true, true, false, false, false}, 301, 119},
        {"8.0", k80, 297, 123},
        {"8.1", k81, 314, 121},
        {"8.2", {true, true, true, true, true}, 358, 165},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.group);
        const GetFontsManager::PresetTable table = Enter(c.flags);
        EXPECT_EQ(c.rows, Rows(table));
        EXPECT_EQ(c.files, table.size());
        // Face numbers are sorted and unique within a file, so a last number equal to the count
        // minus one rules out gaps, given that they start at 0: eight faces must end at 7.
        for (const auto& file : table)
        {
            // Faces 0 to n-1 without gaps.
            EXPECT_EQ(int(file.second.size()) - 1, file.second.rbegin()->first) << file.first;
            for (const auto& face : file.second)
            {
                EXPECT_NE(0U, face.second.faceFlags & FT_FACE_FLAG_SCALABLE) << file.first << " " << face.first;
                // Masks out the italic bit (1) and the bold bit (2); whatever remains would be a
                // bit outside FreeType's two styles. The valid values are thus 0 to 3.
                EXPECT_EQ(0U, face.second.styleFlags & ~uint32_t(FT_STYLE_FLAG_ITALIC | FT_STYLE_FLAG_BOLD));
            }
        }
        EXPECT_EQ(1U, table.count("ArialBold"));
    }
}

TEST_F(FontPresetTest, FaceFlagValuesAreFreeTypesBits)
{
    // Each combination is spelled with FreeType's names, so the plain numbers in the table are
    // tied to the library's bits and not only to other numbers. The first is 1 + 8 + 16 + 64 +
    // 2048 = 2137.
    const std::set<uint32_t> expected = {
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL | FT_FACE_FLAG_KERNING |
            FT_FACE_FLAG_HINTER,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL | FT_FACE_FLAG_HINTER,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL | FT_FACE_FLAG_VERTICAL |
            FT_FACE_FLAG_HINTER,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL | FT_FACE_FLAG_VERTICAL,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL | FT_FACE_FLAG_GLYPH_NAMES,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL | FT_FACE_FLAG_KERNING |
            FT_FACE_FLAG_GLYPH_NAMES,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_FIXED_SIZES | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL |
            FT_FACE_FLAG_HINTER,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_FIXED_SIZES | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL |
            FT_FACE_FLAG_VERTICAL | FT_FACE_FLAG_HINTER,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_FIXED_SIZES | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL |
            FT_FACE_FLAG_KERNING | FT_FACE_FLAG_HINTER,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_FIXED_WIDTH | FT_FACE_FLAG_SFNT | FT_FACE_FLAG_HORIZONTAL |
            FT_FACE_FLAG_HINTER,
        FT_FACE_FLAG_SCALABLE | FT_FACE_FLAG_FIXED_SIZES | FT_FACE_FLAG_FIXED_WIDTH | FT_FACE_FLAG_SFNT |
            FT_FACE_FLAG_HORIZONTAL | FT_FACE_FLAG_HINTER,
    };
    // The extra parentheses keep the macro from splitting the braced list at its commas. The order
    // of the numbers does not matter in a set.
    EXPECT_EQ((std::set<uint32_t>{2137, 2073, 2105, 57, 537, 601, 2075, 2107, 2139, 2077, 2079}), expected);
    std::set<uint32_t> seen;
    // Gathers the values of four groups into one set. Each table returned by Enter lives until the
    // loop over it ends.
    for (const Flags& flags : {k50, k80, k81, Flags{true, true, true, true, true}})
        for (const auto& file : Enter(flags))
            for (const auto& face : file.second)
                seen.insert(face.second.faceFlags);
    // Equality works both ways: no row may carry a combination missing above, and each combination
    // above must occur in at least one row.
    EXPECT_EQ(expected, seen);
}

TEST_F(FontPresetTest, TellingRowsOfTheReleases)
{
    struct Case
    {
        const char* name;
        Flags flags;
        const char* file;
        int face;
        const char* family;
        const char* style;
        uint32_t styleFlags, faceFlags;
    };
    // The style bits are data of their own and cannot be worked out from the style name: Snell
    // Roundhand's "Bold" row in 8.0 has 0, while Zapfino's "Regular" has the italic bit. The
    // expected values must be written out for each row.
    const Case cases[] = {
        {"Keycaps 8.1", k81, "Keycaps", 5, ".Keycaps B", "Popups", 2, 2137},
        {"Snell Roundhand 8.1", k81, "_H_SnellRoundhand", 0, "Snell Roundhand", "Regular", 0, 2137},
        {"Snell Roundhand 8.0", k80, "_H_SnellRoundhand", 0, "Snell Roundhand", "Bold", 0, 2137},
        {"Arial Bold", k50, "ArialBold", 0, "Arial", "Bold", 2, 2137},
        {"Courier New", k81, "CourierNew", 0, "Courier New", "Regular", 0, 2079},
        {"Zapfino", k50, "Zapfino", 0, "Zapfino", "Regular", 1, 2073},
        {"Euphemia face 2", k80, "EuphemiaCAS", 2, "Euphemia UCAS", "Italic", 1, 2075},
        {"Kohinoor 8.0", k80, "Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 601},
        {"Kohinoor 8.1", k81, "Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 537},
        {"Emoji as named", k81, "AppleColorEmoji@2x", 0, "Apple Color Emoji", "Regular", 0, 2105},
        {"Helvetica Neue 5.0", k50, "_UH_HelveticaNeue", 7, ".Helvetica NeueUI", "Bold Italic", 3, 2073},
        {"Helvetica Neue 8.1 face 5", k81, "_H_HelveticaNeue", 5, ".Helvetica NeueUI", "Bold", 2, 2137},
        {"Helvetica Neue 8.1 face 12", k81, "_H_HelveticaNeue", 12, ".Helvetica Neue Interface", "Bold Italic", 3,
         2137},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const GetFontsManager::PresetTable table = Enter(c.flags);
        // The two assertions stop the test before at() is asked for a missing file or face, which
        // would throw instead of naming the failed row.
        ASSERT_EQ(1U, table.count(c.file));
        ASSERT_EQ(1U, table.at(c.file).count(c.face));
        const KestoFontInfo& info = table.at(c.file).at(c.face);
        EXPECT_EQ(c.family, info.family);
        EXPECT_EQ(c.style, info.style);
        EXPECT_EQ(c.styleFlags, info.styleFlags);
        EXPECT_EQ(c.faceFlags, info.faceFlags);
    }
}

TEST_F(FontPresetTest, TheLookupAnswersFromTheTableOnceEntered)
{
    // Comes before the first lookup, because that lookup enters the shared table under the flags
    // in force at that moment.
    Set(k81);
    std::string family, style;
    uint32_t styleFlags = 9, faceFlags = 9;
    int count = 0;
    bool found = false;
    // The return value says whether the file is listed, found whether it has the asked face, and
    // count how many faces it has. Keycaps has eight, so face 5 exists.
    ASSERT_TRUE(GetFontMetadataPreset("Keycaps", family, style, styleFlags, faceFlags, 5, count, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(8, count);
    EXPECT_EQ(".Keycaps B", family);
    // A listed file with a face the group lacks: listed, face not found, nothing else written.
    family = "untouched";
    // ArialBold has only face 0. Asking for face 1 still answers true, with a count of 1, so
    // callers have to look at found before using the names.
    ASSERT_TRUE(GetFontMetadataPreset("ArialBold", family, style, styleFlags, faceFlags, 1, count, found));
    EXPECT_FALSE(found);
    EXPECT_EQ(1, count);
    EXPECT_EQ("untouched", family);
    EXPECT_FALSE(GetFontMetadataPreset("Unlisted", family, style, styleFlags, faceFlags, 0, count, found));

    // Entered once per run: other flags afterwards change nothing.
    const GetFontsManager::PresetTable before = GetFontsManager::GetPresetTable();
    Set(k50);
    // Even a direct call on the shared table under the 5.0 flags leaves the 8.1 rows in place.
    InitFontMetadataPreset(GetFontsManager::GetPresetTable());
    ASSERT_TRUE(GetFontMetadataPreset("Keycaps", family, style, styleFlags, faceFlags, 5, count, found));
    EXPECT_EQ(8, count);
    EXPECT_EQ(before.size(), GetFontsManager::GetPresetTable().size());
    EXPECT_EQ(0U, GetFontsManager::GetPresetTable().count("_UH_Helvetica"));
}
} // namespace
