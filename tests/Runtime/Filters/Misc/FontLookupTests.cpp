// Dynamic fonts through FreeType with fixture fonts copied into the test's own font folders:
// embedded faces, installed fonts (presets, which face wins, non-scalable files, collections),
// synthetic styles, rendering modes, and the glyph cache against FreeType's own bitmaps.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "tests/Runtime/Filters/Misc/FontTestWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// FreeType of the test itself, for the expected metrics and bitmaps.
struct TestFace
{
    // The index selects a face inside a collection. If the file cannot be opened, face stays null,
    // which the destructor allows for.
    TestFace(const char* path, int index = 0)
    {
        FT_Init_FreeType(&library);
        FT_New_Face(library, path, index, &face);
    }
    ~TestFace()
    {
        // The face belongs to the library and is released before it.
        if (face != nullptr)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    // The glyph rendered as the engine does it without synthetic styles.
    FT_GlyphSlot Render(FT_ULong code, int size, FT_Int32 flags = FT_LOAD_NO_HINTING)
    {
        // FreeType takes sizes in 1/64 point, and at 72 dpi one point is one pixel. Size 16 is
        // passed as 1024 and gives 16 pixels.
        FT_Set_Char_Size(face, 0, size * 64, 72, 72);
        FT_Load_Glyph(face, FT_Get_Char_Index(face, code), flags);
        FT_Render_Glyph(face->glyph, FT_LOAD_TARGET_MODE(flags) == FT_RENDER_MODE_MONO ? FT_RENDER_MODE_MONO
                                                                                       : FT_RENDER_MODE_NORMAL);
        // The slot belongs to the face: the next Render call overwrites it, and it dies with this
        // object. Callers must finish with the bitmap before either happens.
        return face->glyph;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

class FontLookupTest : public FontTestWorld
{
protected:
    // Throws the shared map away and reads the font folders again, so call it after the folder is
    // set up. It returns a copy, which later rebuilds do not touch.
    std::map<FontRef, OSFont> Installed()
    {
        DynamicFontMap::StaticDestroy();
        ReadFontFiles();
        return *DynamicFontMap::Get();
    }
    static std::string Name(const std::string& folder, const std::string& file) { return folder + "/" + file; }
};

TEST_F(FontLookupTest, PresetTableRegistersEveryListedFaceWithoutOpeningTheFile)
{
    // The file is not a font at all: only the table can name its faces.
    const std::string folder = testfolders::NewFolder("fonts");
    {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the folder is read.
        std::ofstream(folder + "/Preset.ttc") << "not a font";
    }
    // The override has to be in place before Installed reads the folders.
    GetFontsManager::SetFontFoldersOverride(std::vector<std::string>{folder});
    // The entries are keyed by "Preset", the file name without its extension, and by the face
    // index. They carry the scalable flag because faces without it are skipped.
    for (int face = 0; face <= 5; ++face)
        AddMetadataItem(GetFontsManager::GetPresetTable(), "Preset", face, "Preset " + std::to_string(face), "Regular",
                        0, FT_FACE_FLAG_SCALABLE);
    const auto installed = Installed();
    // The exact count shows that nothing beyond the six table entries was registered.
    ASSERT_EQ(6u, installed.size());
    for (int face = 0; face <= 5; ++face)
    {
        auto it = installed.find(FontRef{"Preset " + std::to_string(face), 0});
        ASSERT_NE(installed.end(), it) << face;
        EXPECT_EQ(face, it->second.index);
    }
}

// Both files of a case are copies of one font, so they collide on the same family and style. Only
// the rule for duplicates decides which path stays in the map.
TEST_F(FontLookupTest, WhichOfTwoEqualFacesWins)
{
    struct Case
    {
        const char* name;
        const char* source;
        const char* family;
        const char* winner;
    };
    // With the style name Regular the later file replaces the earlier one. With Book the first
    // file found keeps its place.
    const Case cases[] = {
        {"style name Regular overrides", kLiberationSans, "Liberation Sans", "b.ttf"},
        {"style name Book does not", kDejaVuSans, "DejaVu Sans", "a.ttf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string folder = FontFolder({{c.source, "a.ttf"}, {c.source, "b.ttf"}});
        // The map is read anew for each case, since the folder has just changed.
        const auto installed = Installed();
        auto it = installed.find(FontRef{c.family, 0});
        ASSERT_NE(installed.end(), it);
        EXPECT_EQ(Name(folder, c.winner), it->second.path);
    }
}

TEST_F(FontLookupTest, NonScalableFilesAreSkippedAndCollectionsGiveEveryFace)
{
    // The capital extension also checks that file endings are matched without regard to case.
    const std::string folder = FontFolder({{kTerminus, "terminus.ttf"}, {kWenQuanYi, "wqy.TTC"}});
    const auto installed = Installed();
    // The family name of the second face is taken from FreeType, so the expectation follows
    // whatever the fixture file contains.
    TestFace second(kWenQuanYi, 1);
    ASSERT_NE(nullptr, second.face);
    // Both faces point to the same path and differ only in the index.
    const std::map<FontRef, OSFont> expected = {
        {FontRef{"WenQuanYi Micro Hei", 0}, OSFont{Name(folder, "wqy.TTC"), 0}},
        {FontRef{second.face->family_name, 0}, OSFont{Name(folder, "wqy.TTC"), 1}},
    };
    // Two entries in all: the Terminus file added none.
    ASSERT_EQ(expected.size(), installed.size());
    for (const auto& [ref, font] : expected)
    {
        auto it = installed.find(ref);
        ASSERT_NE(installed.end(), it) << ref.family;
        EXPECT_EQ(font, it->second) << ref.family;
    }
}

TEST_F(FontLookupTest, SyntheticBoldWidensTheRegularFaceButKeepsItsAdvance)
{
    // Only the regular face is installed, so a bold request has no real bold face to use and must
    // widen this one.
    FontFolder({{kLiberationSans, "LiberationSans-Regular.ttf"}});
    Font* font = MakeDynamicFont(32, {}, {"Liberation Sans"});
    unsigned width = 0, height = 0, pitch = 0, boldWidth = 0, boldHeight = 0;
    Rectf vert, boldVert;
    float advance = 0, boldAdvance = 0;
    ASSERT_NE(nullptr, font->GetCharacterBitmap(width, height, pitch, vert, advance, 'H', 0, 0));
    ASSERT_NE(nullptr,
              font->GetCharacterBitmap(boldWidth, boldHeight, pitch, boldVert, boldAdvance, 'H', 0, kFontStyleBold));
    // The bold glyph is about a quarter wider. The tolerance of 2 pixels covers rounding to whole
    // columns.
    EXPECT_NEAR(1.25 * width, boldWidth, 2.0);
    EXPECT_EQ(height, boldHeight);
    EXPECT_EQ(advance, boldAdvance);
    TestFace expected(kLiberationSans);
    FT_GlyphSlot slot = expected.Render('H', 32);
    EXPECT_EQ(slot->bitmap.width, width);
    // horiAdvance is in 1/64 pixel and is rounded to whole pixels: 1450 would be 22.66 and become
    // 23.
    EXPECT_FLOAT_EQ(std::floor(slot->metrics.horiAdvance / 64.0f + 0.5f), advance);

    // A name with a style ending that is not installed under it: found through the regular
    // face of the plain family (the request itself stays regular, so nothing is widened).
    font->GetFontNames() = {"Liberation Sans Bold Italic"};
    EXPECT_NE(nullptr, font->GetCharacterBitmap(boldWidth, boldHeight, pitch, boldVert, boldAdvance, 'H', 0, 0));
    // The same width as the regular glyph: the style words in the name did not turn the request
    // into a bold one.
    EXPECT_EQ(width, boldWidth);
}

TEST_F(FontLookupTest, EmbeddedBoldOnlyFontServesRegularRequests)
{
    // The given name is not the family of the embedded bytes. The family read from the bytes must
    // end up at the front of the list.
    Font* font = MakeDynamicFont(16, ReadFontBytes(kDejaVuSansBold), {"Something Else"});
    EXPECT_EQ("DejaVu Sans", font->GetFontNames().front());
    const auto& faces = font->GetDynamicData().GetFaces();
    // One embedded face is registered under two keys, its real bold style and regular, so that a
    // regular request finds it too.
    ASSERT_EQ(2u, faces.size());
    EXPECT_NE(nullptr, faces.at(FontRef{"DejaVu Sans", kFontStyleBold}));
    EXPECT_NE(nullptr, faces.at(FontRef{"DejaVu Sans", 0}));
    unsigned width = 0, height = 0, pitch = 0;
    Rectf vert;
    float advance = 0;
    ASSERT_NE(nullptr, font->GetCharacterBitmap(width, height, pitch, vert, advance, 'H', 0, 0));
    TestFace bold(kDejaVuSansBold);
    // The width is that of the bold face as FreeType renders it, with no synthetic widening on
    // top.
    EXPECT_EQ(bold.Render('H', 16)->bitmap.width, width);
}

TEST_F(FontLookupTest, BadEmbeddedBytesOnlyFailToOpen)
{
    // The capture must start before the font is made, because both errors are logged while it is
    // being set up.
    LogCapture log;
    std::vector<UInt8> garbage(300, 0xAB);
    garbage[0] = 0;
    garbage[1] = 1;
    Font* font = MakeDynamicFont(16, garbage, {});
    EXPECT_EQ(1, LogCapture::Count("Failed to load font from memory"));
    EXPECT_EQ(1, LogCapture::Count("Font does not contain font names!"));
    // With neither usable bytes nor given names, the list falls back to one default name.
    EXPECT_EQ(std::vector<std::string>{"Arial"}, font->GetFontNames());
    EXPECT_TRUE(font->GetDynamicData().GetFaces().empty());
    // Nothing renders, and the glyph is remembered as empty.
    EXPECT_TRUE(font->RequestCharactersInTexture(u"A", 0, 0));
    // The request above succeeded although there is no bitmap, and the remembered entry has width
    // 0.
    EXPECT_FLOAT_EQ(0.0f, font->GetCharacterWidth('A'));
}

TEST_F(FontLookupTest, RenderingModes)
{
    struct Case
    {
        int mode;
        bool onlyFullOrEmpty;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    // One font serves all modes, so each change of mode must take effect on the next bitmap.
    Font* font = MakeDynamicFont(24, ReadFontBytes(kDejaVuSans));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        font->SetFontRenderingMode(c.mode);
        unsigned width = 0, height = 0, pitch = 0;
        Rectf vert;
        float advance = 0;
        // The curves of 'S' cross pixels at many angles, so a smoothed rendering is sure to hold
        // values between 0 and 255.
        const UInt8* bitmap = font->GetCharacterBitmap(width, height, pitch, vert, advance, 'S', 0, 0);
        ASSERT_NE(nullptr, bitmap);
        bool partial = false;
        // Rows are stepped by pitch, and only the first width bytes of each are looked at, as the
        // rest is padding.
        for (unsigned r = 0; r < height; ++r)
            for (unsigned x = 0; x < width; ++x)
                partial |= bitmap[r * pitch + x] != 0 && bitmap[r * pitch + x] != 255;
        // Checks both directions: mode 2 must give no partial pixel, and the other modes must give
        // at least one.
        EXPECT_EQ(!c.onlyFullOrEmpty, partial);
    }
    LogCapture log;
    // A mode outside the known ones is not fatal: it logs one error and uses the flags for no
    // hinting.
    EXPECT_EQ(FT_LOAD_NO_HINTING, GetLoadTarget(7));
    EXPECT_EQ(1, LogCapture::Count("Unknown font rendering mode."));
}

TEST_F(FontLookupTest, HelloIsCachedAtBothSizeNamesAndUploadedAsFreeTypeRendersIt)
{
    Font* font = MakeDynamicFont(16, ReadFontBytes(kDejaVuSans));
    m_Device.ClearRecording();
    ASSERT_TRUE(font->RequestCharactersInTexture(u"Hello", 16, 0));
    // The four distinct letters of "Hello". Each must be found under both 16 and 0, since 16 is
    // the font's own size.
    for (char16_t c : std::u16string(u"Helo"))
    {
        EXPECT_TRUE(font->HasCharacterInTexture(c, 16, 0)) << char(c);
        EXPECT_TRUE(font->HasCharacterInTexture(c, 0, 0)) << char(c);
    }
    const auto uploads = SubUploads();
    ASSERT_EQ(4u, uploads.size()); // 'l' once
    TestFace expected(kDejaVuSans);
    FT_GlyphSlot slot = expected.Render('H', 16);
    const FT_Bitmap& bitmap = slot->bitmap;
    // 'H' is higher than wide, so it is uploaded unturned and its sides compare directly. The
    // bitmap is a reference into the slot of expected, which renders nothing else.
    ASSERT_EQ(double(bitmap.width), uploads[0].args[5]);
    ASSERT_EQ(double(bitmap.rows), uploads[0].args[6]);
    std::vector<UInt8> tight;
    // Copies width bytes from each row and steps by pitch, which gives the tightly packed form
    // that the upload must have.
    for (unsigned r = 0; r < bitmap.rows; ++r)
        tight.insert(tight.end(), bitmap.buffer + r * bitmap.pitch, bitmap.buffer + r * bitmap.pitch + bitmap.width);
    EXPECT_EQ(tight, uploads[0].bytes);

    // Caching the same text again renders nothing.
    const int loads = GetGlyphLoadCount();
    // The first request named size 16 and this one names 0. The unchanged load count shows that
    // both reach the same glyphs.
    ASSERT_TRUE(font->RequestCharactersInTexture(u"Hello", 0, 0));
    EXPECT_EQ(loads, GetGlyphLoadCount());
}

TEST_F(FontLookupTest, TooManyCharactersForTheLargestTextureFailOnceWithTheLimitError)
{
    // The limit equals the initial texture size, so growing cannot help.
    sCaps.maxTextureSize = 256;
    Font* font = MakeDynamicFont(16, ReadFontBytes(kDejaVuSans));
    std::u16string text;
    // Collects 0x21 to 0x7E, 94 characters, then goes on from 0xA1, leaving out control codes and
    // the no-break space. Sharing 256 × 256 pixels, 400 glyphs would have about 163 each, far too
    // few at size 64.
    for (char16_t c = 0x21; text.size() < 400; ++c)
        if (c < 0x7F || c >= 0xA1)
            text.push_back(c);
    LogCapture log;
    EXPECT_FALSE(font->RequestCharactersInTexture(text, 64, 0));
    EXPECT_EQ(1, LogCapture::Count("Failed to generate dynamic font texture, because all the needed characters do "
                                   "not fit onto a single texture. Try using less text or a smaller font size."));
    // The failure leaves no half-filled cache behind.
    EXPECT_TRUE(font->GetCharacterRects().empty());
}

TEST_F(FontLookupTest, NamesFindTheInstalledFileThatHasTheCharacter)
{
    const std::string folder =
        FontFolder({{kLiberationSans, "LiberationSans-Regular.ttf"}, {kWenQuanYi, "wqy-microhei.ttc"}});
    // Names are tried in this order. 'A' is found under the first; 0x4E2D is missing there and
    // comes from the second.
    Font* font = MakeDynamicFont(16, {}, {"Liberation Sans", "WenQuanYi Micro Hei"});
    struct Case
    {
        UInt16 code;
        const char* file;
        int face;
    };
    const Case cases[] = {{'A', kLiberationSans, 0}, {0x4E2D, kWenQuanYi, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        unsigned width = 0, height = 0, pitch = 0;
        Rectf vert;
        float advance = 0;
        const UInt8* bitmap = font->GetCharacterBitmap(width, height, pitch, vert, advance, c.code, 0, 0);
        ASSERT_NE(nullptr, bitmap);
        TestFace expected(c.file, c.face);
        // The reference points into the face of expected, which lives until the end of this loop
        // pass.
        const FT_Bitmap& e = expected.Render(c.code, 16)->bitmap;
        ASSERT_EQ(e.width, width);
        ASSERT_EQ(e.rows, height);
        // The two bitmaps may have different pitches, so they are compared row by row over the
        // visible width.
        for (unsigned r = 0; r < height; ++r)
            ASSERT_EQ(0, std::memcmp(e.buffer + r * e.pitch, bitmap + r * pitch, width)) << r;
    }
    // Each installed face was opened once, under its own name.
    const auto& faces = font->GetDynamicData().GetFaces();
    EXPECT_EQ(1u, faces.count(FontRef{"Liberation Sans", 0}));
    EXPECT_EQ(1u, faces.count(FontRef{"WenQuanYi Micro Hei", 0}));
}

TEST_F(FontLookupTest, UnknownNamesFallBackToTheBuiltinFont)
{
    Font* builtin = MakeDynamicFont(16, ReadFontBytes(kLiberationSans));
    // The service is a lambda without captures, which can reach a static variable but not the
    // local builtin.
    static Font* sBuiltin = nullptr;
    sBuiltin = builtin;
    Font::Services services;
    services.builtinFont = [] { return sBuiltin; };
    // Must be installed before the bitmaps are requested, as the fallback is looked up then.
    Font::SetServices(services);
    Font* font = MakeDynamicFont(16, {}, {"No Such Family"});
    unsigned width = 0, height = 0, pitch = 0;
    Rectf vert;
    float advance = 0;
    EXPECT_NE(nullptr, font->GetCharacterBitmap(width, height, pitch, vert, advance, 'A', 0, 0));
    // The built-in font lacks this character as well. The search ends with null and an advance of
    // 0.
    EXPECT_EQ(nullptr, font->GetCharacterBitmap(width, height, pitch, vert, advance, 0x4E2D, 0, 0));
    EXPECT_EQ(0.0f, advance);
    // The services are shared by all fonts. Resetting them keeps later tests from reaching this
    // test's font through sBuiltin.
    Font::SetServices(Font::Services());
}

TEST_F(FontLookupTest, StoredFormRoundTripsAndDropsTheGlyphsOfDynamicFonts)
{
    Font* font = Make<Font>();
    font->SetFontSize(21);
    font->SetAscent(17.5f);
    font->GetFontNames() = {"A", "B"};
    font->GetFontData() = {1, 2, 3};
    // Both keys have the low byte 0x41 in their first half. If the stored form kept only that
    // byte, the two values would collide or turn up under {0x41, 0x41}, which must read 0.
    font->GetKerningValues()[{0x4141, 0x41}] = 1.5f;
    font->GetKerningValues()[{0x0141, 0x41}] = -2.0f;
    Font::CharacterInfo info;
    info.index = 5;
    info.width = 4.0f;
    font->GetCharacterRects() = {info};
    font->SetFontRenderingMode(2);

    struct Case
    {
        const char* name;
        int convertCase;
        size_t rects;
    };
    // Only the glyph table depends on the kind of font. A static font keeps its one rect, while a
    // dynamic font writes none because its glyphs can be rendered again.
    const Case cases[] = {{"static", 0, 1}, {"dynamic", Font::kDynamicFont, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        font->SetConvertCase(c.convertCase);
        const std::vector<UInt8> bytes = WriteToBytes(*font);
        // Reading into a new font ensures that equal values come from the bytes and not from
        // earlier state.
        Font* back = Make<Font>();
        ReadBackFromBytes(*back, bytes);
        EXPECT_EQ(21, back->GetFontSize());
        EXPECT_FLOAT_EQ(17.5f, back->GetAscent());
        EXPECT_EQ(font->GetFontNames(), back->GetFontNames());
        EXPECT_EQ(font->GetFontData(), back->GetFontData());
        EXPECT_EQ(2, back->GetFontRenderingMode());
        EXPECT_EQ(c.rects, back->GetCharacterRects().size());
        EXPECT_FLOAT_EQ(1.5f, back->GetKerning(0x4141, 0x41));
        EXPECT_FLOAT_EQ(-2.0f, back->GetKerning(0x0141, 0x41));
        EXPECT_FLOAT_EQ(0.0f, back->GetKerning(0x41, 0x41));
        // Cut short anywhere, the stored form reads without crashing.
        for (size_t cut : {size_t(8), bytes.size() / 2, bytes.size() - 4})
        {
            Font* partial = Make<Font>();
            // Nothing is asserted about the values read. Coming back from the call is the whole
            // check.
            ReadBackFromBytes(*partial, std::vector<UInt8>(bytes.begin(), bytes.begin() + long(cut)));
        }
    }
}
} // namespace
