/*
 * Keeps the glyphs of a bitmap font in two structures: a saved list and a dictionary for lookup by
 * code. GetGlyph fills the dictionary from the list while it is empty and adds new glyphs to both,
 * and Clear empties both. Changes made to the list directly, once the dictionary has entries, are
 * not seen by lookups.
 */
#include "zunda/BMFont.h"

#include "scripting-api/gameobjects/Attributes.h" // SerializeField

namespace zunda
{
void BMFont::Ctor()
{
    mSaved = GlyphList::New();
    mDict = GlyphMap::New();
}

BMFont* BMFont::New()
{
    BMFont* font = brask::NewObject<BMFont>();
    font->Ctor();
    return font;
}

BMFont::GlyphList* BMFont::Saved()
{
    if (mSaved == nullptr)
        mSaved = GlyphList::New();
    return mSaved.Get();
}

BMFont::GlyphMap* BMFont::Dict()
{
    if (mDict == nullptr)
        mDict = GlyphMap::New();
    return mDict.Get();
}

bool BMFont::get_isValid()
{
    // Tests the field directly rather than through Saved(), so asking never creates a list.
    return mSaved != nullptr && mSaved->get_Count() > 0;
}

int32_t BMFont::get_glyphCount()
{
    // Counts list entries, so empty entries and repeated codes are included and the result can
    // exceed the number of codes GetGlyph can find.
    return get_isValid() ? mSaved->get_Count() : 0;
}

BMGlyph* BMFont::GetGlyph(int32_t index, bool createIfMissing)
{
    GlyphMap* dict = Dict();
    GlyphList* saved = Saved();
    // An empty index means not built yet. With saved codes 65, none, 65, 66 the index ends up with
    // two entries, and 65 leads to the first glyph. A font without glyphs passes here on every
    // lookup, at the cost of an empty loop.
    if (dict->get_Count() == 0)
    {
        // A saved list edited by hand may hold empty entries or a code twice: the first glyph of
        // a code answers for it, as a scan of the list would find it.
        for (int32_t i = 0; i < saved->get_Count(); ++i)
        {
            BMGlyph* glyph = saved->get_Item(i).Get();
            if (glyph != nullptr && !dict->ContainsKey(glyph->index))
                dict->Add(glyph->index, glyph);
        }
    }
    brask::Ref<BMGlyph> found;
    if (dict->TryGetValue(index, found))
        return found.Get();
    if (!createIfMissing)
        return nullptr;
    BMGlyph* glyph = BMGlyph::New();
    // The code is stored in the glyph itself because a later rebuild of the index reads it from
    // there.
    glyph->index = index;
    saved->Add(glyph);
    dict->Add(index, glyph);
    return glyph;
}

void BMFont::Clear()
{
    // Both must go together: a remaining index would still return forgotten glyphs, and a
    // remaining list would refill the index on the next lookup.
    Dict()->Clear();
    Saved()->Clear();
}

void BMFont::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    // Also guarantees that mSaved exists for the loop below.
    if (!get_isValid())
        return;
    for (int32_t i = 0; i < mSaved->get_Count(); ++i)
        if (BMGlyph* glyph = mSaved->get_Item(i).Get())
            glyph->Trim(xMin, yMin, xMax, yMax);
}

void BMFont::Register(brask::ClassBuilder<BMFont>& c)
{
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass();
    // The private fields carry SerializeField except mDict, which is excluded because GetGlyph can
    // rebuild it from mSaved.
    c.Name("", "BMFont")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("mSize", &BMFont::mSize, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mBase", &BMFont::mBase, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mWidth", &BMFont::mWidth, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mHeight", &BMFont::mHeight, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSpriteName", &BMFont::mSpriteName, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSaved", &BMFont::mSaved, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mDict", &BMFont::mDict, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&BMFont::Ctor)
        .Method("get_isValid", &BMFont::get_isValid)
        .Method("get_charSize", &BMFont::get_charSize)
        .Method("set_charSize", &BMFont::set_charSize)
        .Method("get_baseOffset", &BMFont::get_baseOffset)
        .Method("set_baseOffset", &BMFont::set_baseOffset)
        .Method("get_texWidth", &BMFont::get_texWidth)
        .Method("set_texWidth", &BMFont::set_texWidth)
        .Method("get_texHeight", &BMFont::get_texHeight)
        .Method("set_texHeight", &BMFont::set_texHeight)
        .Method("get_glyphCount", &BMFont::get_glyphCount)
        .Method("get_spriteName", &BMFont::get_spriteName)
        .Method("set_spriteName", &BMFont::set_spriteName)
        .Method("GetGlyph", brask::Overload<BMGlyph*(int32_t, bool)>(&BMFont::GetGlyph))
        .Method("GetGlyph", brask::Overload<BMGlyph*(int32_t)>(&BMFont::GetGlyph))
        .Method("Clear", &BMFont::Clear)
        .Method("Trim", &BMFont::Trim);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterBMFontClasses()
{
    brask::ClassOf<BMFont>();
}
} // namespace zunda
