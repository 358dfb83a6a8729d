#pragma once
// BMFont: the glyph table of one bitmap font: line height and base, the size of the texture the
// glyph rectangles were measured on, the atlas sprite holding that texture and the saved glyphs.
// The saved list persists with the owning font; the index by character code is rebuilt from it on
// the first lookup.
#include <cstdint>

#include "stand-ins/brask/ClassLibrary.h" // List, Dictionary
#include "zunda/BMGlyph.h"

namespace zunda
{
class BMFont : public brask::Object
{
    BRASK_CLASS(BMFont, brask::Object)
public:
    using GlyphList = System::Collections::Generic::List<brask::Ref<BMGlyph>>;
    using GlyphMap = System::Collections::Generic::Dictionary<int32_t, brask::Ref<BMGlyph>>;

    int32_t mSize;   // line height in texture pixels, also the nominal size
    int32_t mBase;   // from the top of a line to the baseline
    int32_t mWidth;  // texture width the rectangles were measured on
    int32_t mHeight; // texture height
    brask::Ref<brask::String> mSpriteName;
    brask::Ref<GlyphList> mSaved; // in insertion order
    brask::Ref<GlyphMap> mDict;   // mSaved by glyph index; not saved

    void Ctor();
    static BMFont* New();

    bool get_isValid();
    int32_t get_charSize() { return mSize; }
    void set_charSize(int32_t value) { mSize = value; }
    int32_t get_baseOffset() { return mBase; }
    void set_baseOffset(int32_t value) { mBase = value; }
    int32_t get_texWidth() { return mWidth; }
    void set_texWidth(int32_t value) { mWidth = value; }
    int32_t get_texHeight() { return mHeight; }
    void set_texHeight(int32_t value) { mHeight = value; }
    int32_t get_glyphCount();
    brask::String* get_spriteName() { return mSpriteName.Get(); }
    void set_spriteName(brask::String* value) { mSpriteName = value; }

    // The glyph of a character code; when missing and createIfMissing, a new empty glyph saved
    // under it, otherwise none.
    BMGlyph* GetGlyph(int32_t index, bool createIfMissing);
    BMGlyph* GetGlyph(int32_t index) { return GetGlyph(index, false); }
    // Forgets every glyph.
    void Clear();
    // Clips every saved glyph to the pixel box (BMGlyph::Trim).
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

private:
    // The saved list and the index, made when a font was read without running its constructor.
    GlyphList* Saved();
    GlyphMap* Dict();
};
} // namespace zunda
