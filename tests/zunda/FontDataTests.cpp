// Bitmap font data: kerning pairs, glyph trimming, the glyph index of a font and its persistent
// fields, and symbols resolved against an atlas in pixel and texture coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/BMFont.h"
#include "zunda/BMSymbol.h"
#include "zunda/GlyphInfo.h"

namespace zundatest
{
namespace
{
using KestoEngine::Rect;
using zunda::BMFont;
using zunda::BMGlyph;
using zunda::BMSymbol;
using zunda::UIAtlas;

// The fixture adds helpers to the toolkit world: one reads a glyph's kerning as plain numbers, one
// makes a bare glyph with only its code set, and one builds an atlas whose sprite can be resolved
// in full.
class ZundaFontData : public ZundaWorld
{
protected:
    // Flattens the stored list as it stands, previous character and amount alternating. A null
    // list gives an empty vector, so a glyph that never had kerning compares equal to an empty
    // expectation.
    static std::vector<int32_t> Kerning(BMGlyph* glyph)
    {
        std::vector<int32_t> pairs;
        for (int32_t i = 0; glyph->kerning != nullptr && i < glyph->kerning->get_Count(); ++i)
            pairs.push_back(glyph->kerning->get_Item(i));
        return pairs;
    }
    static BMGlyph* Glyph(int32_t index)
    {
        BMGlyph* glyph = BMGlyph::New();
        glyph->index = index;
        return glyph;
    }
    // An atlas of one sprite "smile" on a 512×256 texture; the sprite's outer rectangle is in pixels.
    UIAtlas* SmileAtlas(Rect outer)
    {
        // The steps below give a symbol all it needs to resolve: a named sprite in the list, and a
        // material whose texture has a size to divide by. An atlas lacking the texture makes
        // Validate fail, as the last case of the validation test shows.
        UIAtlas* atlas = NewObject("Atlas")->AddComponent<UIAtlas>();
        UIAtlas::Sprite* sprite = UIAtlas::Sprite::New();
        sprite->name = Str("smile");
        sprite->outer = outer;
        // The paddings are fractions of the sprite's own size, not pixels. On the 20 x 10 sprite
        // used for the metrics, left is 2.5 px, top 0.25 x 10 = 2.5 px and right 7.5 px.
        sprite->paddingLeft = 0.125f; // 2.5 px on 20: rounds away from zero
        sprite->paddingTop = 0.25f;
        sprite->paddingRight = 0.375f;
        atlas->get_spriteList()->Add(sprite);
        KestoEngine::Material* material = NewMaterial("Atlas");
        Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        texture->InitTexture(512, 256, kTexFormatRGBA32);
        material->set_mainTexture(HandleOf<KestoEngine::Texture>(texture));
        atlas->set_spriteMaterial(material);
        return atlas;
    }
};

// Both the raw list and the lookups are compared, because a list in the wrong layout could still
// answer lookups. Setting a pair again must replace its amount in place: 65 with -2 and then 1
// leaves {65, 1}, not four entries.
TEST_F(ZundaFontData, KerningIsOnePairPerPreviousCharacter)
{
    struct Set
    {
        int32_t previous, amount;
    };
    struct Case
    {
        const char* name;
        std::vector<Set> sets;
        std::vector<int32_t> pairs;
        std::vector<std::pair<int32_t, int32_t>> lookups; // previous character → adjustment
    };
    // The last case uses 0x4141 and 0x0141, which share the low byte 0x41. A lookup that cut codes
    // to eight bits would confuse the two, and would find an amount for plain 0x41, where 0 is
    // expected.
    const Case cases[] = {
        {"no kerning yet", {}, {}, {{65, 0}}},
        {"pair overwritten", {{65, -2}, {65, 1}}, {65, 1}, {{65, 1}, {66, 0}}},
        {"pairs appended", {{65, -2}, {86, -3}}, {65, -2, 86, -3}, {{65, -2}, {86, -3}, {87, 0}}},
        // An adjustment equal to a character code is never taken for one.
        {"amounts are not keys", {{65, 86}}, {65, 86}, {{86, 0}, {65, 86}}},
        {"full 16-bit codes",
         {{0x4141, 5}, {0x0141, 7}},
         {0x4141, 5, 0x0141, 7},
         {{0x4141, 5}, {0x0141, 7}, {0x41, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BMGlyph* glyph = Glyph(66);
        for (const Set& s : c.sets)
            glyph->SetKerning(s.previous, s.amount);
        EXPECT_EQ(c.pairs, Kerning(glyph));
        for (const auto& [previous, amount] : c.lookups)
            EXPECT_EQ(amount, glyph->GetKerning(previous)) << previous;
    }

    BMGlyph* odd = Glyph(66); // a hand-edited list whose last entry has no amount
    odd->kerning = BMGlyph::KerningList::New();
    odd->kerning->Add(65);
    // The key 65 matches but nothing follows it, so the lookup has to check that an amount exists
    // before reading the next item.
    EXPECT_EQ(0, odd->GetKerning(65));
}

// Trim takes box edges, while a glyph stores a corner and a size. Each expected result comes from
// intersecting the two and moving the offset by what was cut at the left and top, so that the
// remaining pixels stay where they were drawn.
TEST_F(ZundaFontData, TrimmingClipsTheRectangleAndKeepsTheAdvance)
{
    struct Box
    {
        int32_t xMin, yMin, xMax, yMax;
    };
    struct Glyphish
    {
        int32_t x, y, width, height, offsetX, offsetY;
    };
    struct Case
    {
        const char* name;
        Glyphish before;
        Box box;
        Glyphish after;
    };
    // In the first case the glyph spans x 10 to 30 and the box 12 to 25: x becomes 12, the width
    // 25 - 12 = 13, and the offset 1 + 2 = 3. Cutting the right or bottom edge alters the size
    // only.
    const Case cases[] = {
        {"left and right", {10, 0, 20, 5, 1, 1}, {12, 0, 25, 100}, {12, 0, 13, 5, 3, 1}},
        {"top and bottom", {0, 4, 5, 10, 0, 2}, {0, 6, 100, 12}, {0, 6, 5, 6, 0, 4}},
        {"inside the box", {3, 3, 4, 4, 0, 0}, {0, 0, 10, 10}, {3, 3, 4, 4, 0, 0}},
        {"all four sides", {0, 0, 10, 10, 0, 0}, {2, 3, 8, 7}, {2, 3, 6, 4, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BMGlyph* g = Glyph(65);
        g->x = c.before.x, g->y = c.before.y, g->width = c.before.width, g->height = c.before.height;
        g->offsetX = c.before.offsetX, g->offsetY = c.before.offsetY;
        // The advance is set to a number unlike the widths and heights in the table, so a trim
        // that recomputed it from the clipped rectangle would show. Clipping must not change the
        // spacing of text.
        g->advance = 9;
        g->Trim(c.box.xMin, c.box.yMin, c.box.xMax, c.box.yMax);
        EXPECT_EQ(c.after.x, g->x);
        EXPECT_EQ(c.after.y, g->y);
        EXPECT_EQ(c.after.width, g->width);
        EXPECT_EQ(c.after.height, g->height);
        EXPECT_EQ(c.after.offsetX, g->offsetX);
        EXPECT_EQ(c.after.offsetY, g->offsetY);
        EXPECT_EQ(9, g->advance);
    }
}

TEST_F(ZundaFontData, GlyphsAreFoundByCodeAndCreatedOnce)
{
    BMFont* font = BMFont::New();
    EXPECT_FALSE(font->get_isValid());
    EXPECT_EQ(0, font->get_glyphCount());
    font->Trim(0, 0, 1, 1); // nothing to trim
    // With one argument a lookup never creates: an unknown code gives null, and the caller has to
    // ask for creation with the second argument.
    EXPECT_EQ(nullptr, font->GetGlyph(65));

    BMGlyph* a = font->GetGlyph(65, true);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(65, a->index);
    EXPECT_EQ(nullptr, a->kerning.Get());
    EXPECT_EQ(a, font->GetGlyph(65)); // the index learns of a created glyph at once
    EXPECT_EQ(a, font->GetGlyph(65, true));
    // A code above 255 must work as a key like any other, and it makes the count two after the
    // repeated requests for 65 added nothing.
    font->GetGlyph(0x4e2d, true);
    EXPECT_TRUE(font->get_isValid());
    EXPECT_EQ(2, font->get_glyphCount());
    EXPECT_EQ(a, font->mSaved->get_Item(0).Get()); // insertion order

    // The glyph spans 0 to 10 and the box starts at 2, so the font's Trim must leave x = 2 and
    // width = 8 on the stored glyph itself. The pointer held here sees the change.
    a->x = 0, a->width = 10;
    font->Trim(2, 0, 100, 100);
    EXPECT_EQ(2, a->x);
    EXPECT_EQ(8, a->width);

    font->Clear();
    EXPECT_FALSE(font->get_isValid());
    // Clear has to empty the lookup index along with the list, otherwise the old glyph would still
    // be returned here.
    EXPECT_EQ(nullptr, font->GetGlyph(65));
}

TEST_F(ZundaFontData, ASavedListIsIndexedOnTheFirstLookup)
{
    // As read from a font asset: fields only, no constructor run, a glyph list edited by hand.
    BMFont* font = brask::NewObject<BMFont>();
    // Both calls come before any list is assigned, so validity and lookup must cope with a font
    // that has none.
    EXPECT_FALSE(font->get_isValid());
    EXPECT_EQ(nullptr, font->GetGlyph(65));

    BMFont* loaded = brask::NewObject<BMFont>();
    loaded->mSaved = BMFont::GlyphList::New();
    BMGlyph* first = Glyph(65);
    loaded->mSaved->Add(first);
    loaded->mSaved->Add(nullptr);
    loaded->mSaved->Add(Glyph(65)); // a code twice: the first answers
    loaded->mSaved->Add(Glyph(66));
    // This lookup builds the index from the list, passing over the null entry. Whatever the list
    // should answer for must be in it by now.
    EXPECT_EQ(first, loaded->GetGlyph(65));
    ASSERT_NE(nullptr, loaded->GetGlyph(66));
    // The count is that of list entries, so the null and the repeated code are included: 65, null,
    // 65 and 66 make four, though only two codes can be found.
    EXPECT_EQ(4, loaded->get_glyphCount());
    loaded->Trim(0, 0, 10, 10); // the empty entry is passed over

    // Once indexed, glyphs added to the list directly are not seen until the font is cleared.
    loaded->mSaved->Add(Glyph(67));
    EXPECT_EQ(nullptr, loaded->GetGlyph(67));
}

TEST_F(ZundaFontData, ScriptsSeeTheFontDataAndItsPersistentFields)
{
    // Registered with the game's image under their own names, as scripts and scene files name them.
    BraskImage* game = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    // Each class is looked up by name in the game image and must be the very class object that
    // StaticClass gives, so a second registration under the same name would not pass.
    const std::pair<BraskClass*, const char*> classes[] = {{BMFont::StaticClass(), "BMFont"},
                                                           {BMGlyph::StaticClass(), "BMGlyph"},
                                                           {BMSymbol::StaticClass(), "BMSymbol"},
                                                           {zunda::GlyphInfo::StaticClass(), "GlyphInfo"}};
    for (const auto& [klass, name] : classes)
        EXPECT_EQ(klass, brask_class_from_name(game, "", name)) << name;

    // Persistent: public, or private with SerializeField, in a serializable class.
    struct Case
    {
        BraskClass* klass;
        const char* field;
        bool persists;
    };
    BraskClass* serializeField = KestoEngine::SerializeField::StaticClass();
    // The fields expected not to persist are the glyph index and a symbol's resolved sprite and
    // length. These are worked out at run time from the saved fields, so a scene file has no need
    // of them.
    const Case cases[] = {
        {BMFont::StaticClass(), "mSize", true},      {BMFont::StaticClass(), "mSpriteName", true},
        {BMFont::StaticClass(), "mSaved", true},     {BMFont::StaticClass(), "mDict", false},
        {BMGlyph::StaticClass(), "kerning", true},   {BMGlyph::StaticClass(), "channel", true},
        {BMSymbol::StaticClass(), "sequence", true}, {BMSymbol::StaticClass(), "spriteName", true},
        {BMSymbol::StaticClass(), "mSprite", false}, {BMSymbol::StaticClass(), "mLength", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_NE(0u, brask_class_get_flags(c.klass) & BRASK_CLASS_SERIALIZABLE);
        BraskClassField* field = brask_class_get_field_from_name(c.klass, c.field);
        ASSERT_NE(nullptr, field);
        // The masked flags are compared with the whole constant instead of tested for nonzero:
        // should public access take several bits, a field sharing just one of them would otherwise
        // count as public.
        const bool isPublic = (brask_field_get_flags(field) & BRASK_FIELD_PUBLIC) == BRASK_FIELD_PUBLIC;
        EXPECT_EQ(c.persists, isPublic || brask_field_has_attribute(field, serializeField));
    }
    // Methods are looked up by name and parameter count, so both forms of GetGlyph need an entry
    // of their own.
    EXPECT_NE(nullptr, brask_class_get_method_from_name(BMFont::StaticClass(), "GetGlyph", 1));
    EXPECT_NE(nullptr, brask_class_get_method_from_name(BMFont::StaticClass(), "GetGlyph", 2));
    EXPECT_NE(nullptr, brask_class_get_method_from_name(BMSymbol::StaticClass(), "Validate", 1));
}

// The length is read after each assignment with no MarkAsDirty between, so a length remembered
// from the previous sequence would fail. A symbol with no sequence assigned yet has length 0, like
// one with an empty sequence.
TEST_F(ZundaFontData, ASymbolsLengthFollowsItsSequence)
{
    BMSymbol* symbol = BMSymbol::New();
    EXPECT_EQ(0, symbol->get_length());
    symbol->sequence = Str("");
    EXPECT_EQ(0, symbol->get_length());
    symbol->sequence = Str(":)");
    EXPECT_EQ(2, symbol->get_length());
    symbol->sequence = Str(":-)");
    EXPECT_EQ(3, symbol->get_length());
}

TEST_F(ZundaFontData, ASymbolTakesItsSpritesMetricsInEitherCoordinates)
{
    for (bool texCoords : {false, true})
    {
        SCOPED_TRACE(texCoords ? "texture coordinates" : "pixels");
        UIAtlas* atlas = SmileAtlas(Rect(64, 32, 20, 10));
        // The rectangle was given in pixels, and the expectations below are the same in both
        // passes, so the switch must convert the sprite's rectangle. It comes after SmileAtlas has
        // assigned the texture, whose size that conversion needs.
        if (texCoords)
            atlas->set_coordinates(UIAtlas::Coordinates::TexCoords);
        BMSymbol* symbol = BMSymbol::New();
        symbol->sequence = Str(":)");
        symbol->spriteName = Str("smile");
        ASSERT_TRUE(symbol->Validate(atlas));
        // Rounding halves to the even number would give 2 here and on the next line.
        EXPECT_EQ(3, symbol->get_offsetX()); // 2.5
        EXPECT_EQ(3, symbol->get_offsetY()); // 2.5
        EXPECT_EQ(20, symbol->get_width());
        EXPECT_EQ(10, symbol->get_height());
        // The factor 0.5 is the left and right paddings together, 0.125 + 0.375. The advance thus
        // covers the sprite's blank margins, which the width leaves out.
        EXPECT_EQ(30, symbol->get_advance()); // 20 + 0.5 × 20
        const Rect uv = symbol->get_uvRect();
        EXPECT_FLOAT_EQ(64.0f / 512.0f, uv.x());
        // The value 42 is the sprite's bottom edge in pixels from the top, 32 + 10. The
        // rectangle's y is its lower edge once the axis is flipped.
        EXPECT_FLOAT_EQ(1.0f - 42.0f / 256.0f, uv.y()); // y up in texture coordinates
        EXPECT_FLOAT_EQ(20.0f / 512.0f, uv.width());
        EXPECT_FLOAT_EQ(10.0f / 256.0f, uv.height());
    }
}

TEST_F(ZundaFontData, ASymbolIsValidatedOnceUntilMarkedDirty)
{
    BMSymbol* symbol = BMSymbol::New();
    EXPECT_FALSE(symbol->Validate(nullptr));
    UIAtlas* atlas = SmileAtlas(Rect(0, 0, 20, 10));
    EXPECT_FALSE(symbol->Validate(atlas)); // no sprite name

    symbol->spriteName = Str("frown");
    EXPECT_FALSE(symbol->Validate(atlas));
    // A failed attempt must not set the flag, because a set flag makes Validate answer from its
    // cache and the sprite added next would never be found.
    EXPECT_FALSE(symbol->mIsValid);
    UIAtlas::Sprite* frown = UIAtlas::Sprite::New();
    frown->name = Str("frown");
    frown->outer = Rect(0, 0, 16, 16);
    atlas->get_spriteList()->Add(frown);
    EXPECT_TRUE(symbol->Validate(atlas)); // a missing sprite is looked for again
    EXPECT_EQ(16, symbol->get_width());

    // The sprite is edited in place behind the symbol's back. The next Validate still succeeds but
    // keeps 16, and only MarkAsDirty makes the following one read 24.
    frown->outer = Rect(0, 0, 24, 16);
    EXPECT_TRUE(symbol->Validate(atlas));
    EXPECT_EQ(16, symbol->get_width()); // cached
    symbol->MarkAsDirty();
    EXPECT_TRUE(symbol->Validate(atlas));
    EXPECT_EQ(24, symbol->get_width());

    // An atlas without a texture gives no usable sprite.
    UIAtlas* bare = NewObject("Bare")->AddComponent<UIAtlas>();
    bare->get_spriteList()->Add(frown);
    // Without this the symbol would answer from the result it got from the other atlas and never
    // look at the bare one.
    symbol->MarkAsDirty();
    EXPECT_FALSE(symbol->Validate(bare));
    // The sprite found earlier must be let go on failure, so that no stale one stays behind an
    // invalid symbol.
    EXPECT_EQ(nullptr, symbol->mSprite.Get());
}
} // namespace
} // namespace zundatest
