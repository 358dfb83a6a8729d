/*
 * Keeps the settings of a UI font and measures, wraps and prints text with it, from a bitmap glyph
 * table or a dynamic engine font. A font can point to a replacement: accessors such as get_atlas
 * go to the last font of that chain through Final, while the text methods hand the whole call to
 * the replacement and otherwise use their own fields. A setter that stores a changed value calls
 * MarkAsDirty, which drops the cached sprite and makes related labels take their font again. The
 * text methods request the dynamic glyphs first, then walk the characters in pixels of the font
 * size.
 */
#include "zunda/UIFont.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scripting-api/gameobjects/Attributes.h" // SerializeField
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UILabel.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"
#include "zunda/ZundaStrings.h"

BRASK_ENUM_REGISTER(zunda::UIFont::Alignment)
{
    c.Name("", "UIFont+Alignment").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(zunda::UIFont::SymbolStyle)
{
    c.Name("", "UIFont+SymbolStyle").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;
using Vector2 = UIFont::Vector2;
using Vector3 = UIFont::Vector3;
using Color = UIFont::Color;
using Color32 = UIFont::Color32;

// One record for all fonts: DynamicCharacter overwrites it on each lookup, so a caller has to read
// what it needs before the next character is looked up.
KestoEngine::CharacterInfo UIFont::mChar;

namespace
{
// A replacement chain longer than this is taken for a loop and ends here.
constexpr int kLongestChain = 64;

// Adds four entries to each list, so lists of equal length stay equal. The gradation pass in Print
// relies on this when it pairs colour i with vertex i.
void AddQuad(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, const Vector3* v,
             const Vector2* u, Color32 c)
{
    for (int k = 0; k < 4; ++k)
    {
        verts->Add(v[k]);
        uvs->Add(u[k]);
        cols->Add(c);
    }
}

// Ends a line of a wrapped text: a trailing space becomes the line feed.
void EndLine(std::u16string& s)
{
    // "ab " becomes "ab" and a line feed, with the space gone; "ab" gets the feed appended. A text
    // that is one lone space keeps it and gets the feed behind it.
    if (s.size() > 1 && s.back() == u' ')
        s.back() = u'\n';
    else
        s.push_back(u'\n');
}
} // namespace

void UIFont::Ctor()
{
    mUVRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    mFont = BMFont::New();
    mPixelSize = 1.0f;
    mSymbols = SymbolList::New();
    mDynamicFontSize = 16;
    mDynamicFontStyle = FontStyle::Normal;
    // -1 means not worked out yet; get_premultipliedAlpha replaces it by 0 or 1.
    mPMA = -1;
    mColors = BetterList<Color>::New();
}

void UIFont::ResetForTests()
{
    // The record outlives the fonts, so a glyph from earlier work stays in it until this call or
    // the next lookup.
    mChar = KestoEngine::CharacterInfo();
}

// Follows the live replacements to the last one and returns this font when there is none, so the
// result is not null. The step limit ends a loop: two fonts pointing to each other are left after
// 64 steps, an even number, at the font the walk began with.
UIFont* UIFont::Final()
{
    UIFont* font = this;
    for (int steps = 0; steps < kLongestChain && brask::IsAlive(font->mReplacement.Get()); ++steps)
        font = font->mReplacement.Get();
    return font;
}

// Creates the table on first use, so callers need no null test. Symbols and Colors work the same
// way. All three belong to this very font; a caller that wants the effective font goes through
// Final first.
BMFont* UIFont::Table()
{
    if (mFont == nullptr)
        mFont = BMFont::New();
    return mFont.Get();
}

UIFont::SymbolList* UIFont::Symbols()
{
    if (mSymbols == nullptr)
        mSymbols = SymbolList::New();
    return mSymbols.Get();
}

BetterList<Color>* UIFont::Colors()
{
    if (mColors == nullptr)
        mColors = BetterList<Color>::New();
    return mColors.Get();
}

// ---- Asset side ------------------------------------------------------------------------------

BMFont* UIFont::get_bmFont()
{
    return Final()->Table();
}

int32_t UIFont::get_texWidth()
{
    UIFont* f = Final();
    // Reads mFont directly, so asking for the size creates no table. The answer without a table is
    // 1 and not 0 because Print divides by it.
    return f->mFont != nullptr ? f->mFont->get_texWidth() : 1;
}

int32_t UIFont::get_texHeight()
{
    UIFont* f = Final();
    return f->mFont != nullptr ? f->mFont->get_texHeight() : 1;
}

bool UIFont::get_hasSymbols()
{
    return Final()->Symbols()->get_Count() > 0;
}

UIFont::SymbolList* UIFont::get_symbols()
{
    return Final()->Symbols();
}

UIAtlas* UIFont::get_atlas()
{
    return Final()->mAtlas.Get();
}

void UIFont::set_atlas(UIAtlas* value)
{
    UIFont* f = Final();
    if (brask::ReferencesEqual(f->mAtlas.Get(), value))
        return;
    // Has to run before mAtlas is overwritten, since the material is read from the old atlas. It
    // is done only for null: a new atlas brings its own material.
    if (value == nullptr && brask::IsAlive(f->mAtlas.Get()))
    {
        // Leaving the atlas: keep drawing from its material and the part the sprite covered.
        f->mMat = f->mAtlas->get_spriteMaterial();
        if (f->get_sprite() != nullptr)
            f->mUVRect = f->get_uvRect();
    }
    // The shader may be another one now, so the stored answer about premultiplied alpha is given
    // up.
    f->mPMA = -1;
    f->mAtlas = value;
    f->MarkAsDirty();
}

// The atlas comes first, then the font's own material, then that of the dynamic font; null when
// there is none of them. A material set while an atlas is in use is stored but does not show here
// until the atlas is gone.
UIFont::Material* UIFont::get_material()
{
    UIFont* f = Final();
    if (brask::IsAlive(f->mAtlas.Get()))
        return f->mAtlas->get_spriteMaterial();
    if (brask::IsAlive(f->mMat.Get()))
    {
        if (brask::IsAlive(f->mDynamicFont.Get()))
        {
            Material* dynamicMaterial = f->mDynamicFont->get_material();
            if (brask::IsAlive(dynamicMaterial) && !brask::ReferencesEqual(dynamicMaterial, f->mMat.Get()))
                f->mMat->set_mainTexture(dynamicMaterial->get_mainTexture());
        }
        return f->mMat.Get();
    }
    if (brask::IsAlive(f->mDynamicFont.Get()))
        return f->mDynamicFont->get_material();
    return nullptr;
}

void UIFont::set_material(Material* value)
{
    UIFont* f = Final();
    if (brask::ReferencesEqual(f->mMat.Get(), value))
        return;
    f->mPMA = -1;
    f->mMat = value;
    f->MarkAsDirty();
}

float UIFont::get_pixelSize()
{
    UIFont* f = Final();
    return brask::IsAlive(f->mAtlas.Get()) ? f->mAtlas->get_pixelSize() : f->mPixelSize;
}

void UIFont::set_pixelSize(float value)
{
    UIFont* f = Final();
    // With an atlas the value goes to the atlas as given: it is neither limited here nor stored in
    // this font, and the labels are not marked from here.
    if (brask::IsAlive(f->mAtlas.Get()))
    {
        f->mAtlas->set_pixelSize(value);
        return;
    }
    const float clamped = Mathf::Clamp(value, 0.25f, 4.0f);
    // Compared after limiting: 10 is stored as 4, and setting 10 again finds 4 equal to 4 and
    // leaves the labels alone.
    if (f->mPixelSize != clamped)
    {
        f->mPixelSize = clamped;
        f->MarkAsDirty();
    }
}

bool UIFont::get_premultipliedAlpha()
{
    UIFont* f = Final();
    if (brask::IsAlive(f->mAtlas.Get()))
        return f->mAtlas->get_premultipliedAlpha();
    // The shader name is searched once and the result kept as 0 or 1. A font without a live
    // material or shader also stores 0, and keeps it until mPMA is set back to -1, as set_atlas
    // and set_material do.
    if (f->mPMA == -1)
    {
        Material* mat = f->get_material();
        KestoEngine::Shader* shader = brask::IsAlive(mat) ? mat->get_shader() : nullptr;
        f->mPMA = brask::IsAlive(shader) && TextOf(shader->get_name()).find("Premultiplied") != std::string::npos;
    }
    return f->mPMA == 1;
}

UIFont::Texture* UIFont::get_texture()
{
    Material* mat = get_material();
    if (!brask::IsAlive(mat))
        return nullptr;
    Texture* texture = mat->get_mainTexture();
    // Only a Texture2D counts; another kind of texture gives null, and Trim then does nothing.
    if (!brask::IsAlive(texture) ||
        !brask_class_is_subclass_of(texture->GetClass(), KestoEngine::Texture2D::StaticClass(), false))
        return nullptr;
    return texture;
}

UIFont::Rect UIFont::get_uvRect()
{
    UIFont* f = Final();
    // A null mSprite is the sign that the rectangle is out of date. The get_sprite call in this
    // condition fills mSprite, so the work below is done once and later calls return the stored
    // rectangle until mSprite is cleared again.
    if (brask::IsAlive(f->mAtlas.Get()) && f->mSprite == nullptr && f->get_sprite() != nullptr)
    {
        Texture* texture = f->mAtlas->get_texture();
        if (brask::IsAlive(texture))
        {
            UIAtlas::Sprite* sp = f->mSprite.Get();
            f->mUVRect = sp->outer;
            // mUVRect is kept in texture coordinates from 0 to 1, so a pixel rectangle from the
            // atlas is converted first.
            if (f->mAtlas->get_coordinates() == UIAtlas::Coordinates::Pixels)
                f->mUVRect = ZundaMath::ConvertToTexCoords(f->mUVRect, texture->get_width(), texture->get_height());
            if (sp->get_hasPadding())
            {
                // The paddings are fractions of the rectangle's size: with xMin 0.2, width 0.4 and
                // paddingLeft 0.25 the left edge moves to 0.2 - 0.1 = 0.1. Each edge is worked out
                // from the copy r, so none depends on an edge already moved.
                const Rect r = f->mUVRect;
                Rect widened = r;
                widened.set_xMin(r.xMin() - sp->paddingLeft * r.width());
                widened.set_yMin(r.yMin() - sp->paddingBottom * r.height());
                widened.set_xMax(r.xMax() + sp->paddingRight * r.width());
                widened.set_yMax(r.yMax() + sp->paddingTop * r.height());
                f->mUVRect = widened;
                // Trim reads mUVRect, so the widened rectangle must be stored before this call.
                f->Trim();
            }
        }
    }
    return f->mUVRect;
}

void UIFont::set_uvRect(Rect value)
{
    UIFont* f = Final();
    // With a sprite the rectangle comes from the atlas, so a value set by hand is ignored.
    if (f->get_sprite() != nullptr)
        return;
    if (f->mUVRect != value)
    {
        f->mUVRect = value;
        f->MarkAsDirty();
    }
}

brask::String* UIFont::get_spriteName()
{
    return Final()->Table()->get_spriteName();
}

void UIFont::set_spriteName(brask::String* value)
{
    UIFont* f = Final();
    BMFont* table = f->Table();
    // The name lives in the glyph table and is compared by its text, so an equal string in another
    // object does not mark the font dirty.
    if (SameText(table->get_spriteName(), value))
        return;
    table->set_spriteName(value);
    f->MarkAsDirty();
}

int32_t UIFont::get_horizontalSpacing()
{
    return Final()->mSpacingX;
}

void UIFont::set_horizontalSpacing(int32_t value)
{
    UIFont* f = Final();
    if (f->mSpacingX != value)
    {
        f->mSpacingX = value;
        f->MarkAsDirty();
    }
}

int32_t UIFont::get_verticalSpacing()
{
    return Final()->mSpacingY;
}

void UIFont::set_verticalSpacing(int32_t value)
{
    UIFont* f = Final();
    if (f->mSpacingY != value)
    {
        f->mSpacingY = value;
        f->MarkAsDirty();
    }
}

// The pixel height that all text work counts in: it gives the line height before mSpacingY and the
// divisor that turns pixels into units of one font height.
int32_t UIFont::get_size()
{
    UIFont* f = Final();
    return f->get_isDynamic() ? f->mDynamicFontSize : f->Table()->get_charSize();
}

// Returns the cached sprite if a lookup has set one, otherwise searches the atlas. It is a getter
// with effects: it fills mSprite and mSpriteSet, may clear the sprite name and marks the symbols
// dirty.
UIAtlas::Sprite* UIFont::get_sprite()
{
    UIFont* f = Final();
    if (f->mSpriteSet && f->mSprite != nullptr)
        return f->mSprite.Get();
    // A sprite that no lookup of this method has confirmed is not used.
    if (!f->mSpriteSet)
        f->mSprite = nullptr;
    BMFont* table = f->Table();
    if (brask::IsAlive(f->mAtlas.Get()) && !IsEmpty(table->get_spriteName()))
    {
        f->mSprite = f->mAtlas->GetSprite(table->get_spriteName());
        // Second try under the font's own name, for an atlas whose sprite is called like the font.
        if (f->mSprite == nullptr)
            f->mSprite = f->mAtlas->GetSprite(f->get_name());
        f->mSpriteSet = true;
        // Neither name was found: the stored one is cleared, so later calls do not repeat the
        // failed search with it.
        if (f->mSprite == nullptr)
            table->set_spriteName(nullptr);
    }
    SymbolList* symbols = f->Symbols();
    // Only the early return above skips this, so it also runs with no atlas or no sprite name. The
    // symbols take their pictures from the same atlas and have to be checked against it again.
    for (int32_t i = 0; i < symbols->get_Count(); ++i)
        if (BMSymbol* s = symbols->get_Item(i).Get())
            s->MarkAsDirty();
    return f->mSprite.Get();
}

KestoEngine::Font* UIFont::get_dynamicFont()
{
    return Final()->mDynamicFont.Get();
}

void UIFont::set_dynamicFont(KestoEngine::Font* value)
{
    UIFont* f = Final();
    if (brask::ReferencesEqual(f->mDynamicFont.Get(), value))
        return;
    // The own material is dropped only when one dynamic font gives way to another or to null. The
    // first dynamic font of a bitmap font leaves a material that was set before in place.
    if (f->mDynamicFont != nullptr)
        f->set_material(nullptr);
    f->mDynamicFont = value;
    f->MarkAsDirty();
}

int32_t UIFont::get_dynamicFontSize()
{
    return Final()->mDynamicFontSize;
}

void UIFont::set_dynamicFontSize(int32_t value)
{
    UIFont* f = Final();
    // Limited to 4 to 128 before the comparison, so 200 is stored as 128 and setting 200 once more
    // changes nothing.
    const int32_t clamped = Mathf::Clamp(value, 4, 128);
    if (f->mDynamicFontSize != clamped)
    {
        f->mDynamicFontSize = clamped;
        f->MarkAsDirty();
    }
}

UIFont::FontStyle UIFont::get_dynamicFontStyle()
{
    return Final()->mDynamicFontStyle;
}

void UIFont::set_dynamicFontStyle(FontStyle value)
{
    UIFont* f = Final();
    if (f->mDynamicFontStyle != value)
    {
        f->mDynamicFontStyle = value;
        f->MarkAsDirty();
    }
}

UIFont::Texture* UIFont::get_dynamicTexture()
{
    UIFont* f = Final();
    if (!brask::IsAlive(f->mDynamicFont.Get()))
        return nullptr;
    Material* mat = f->mDynamicFont->get_material();
    return brask::IsAlive(mat) ? mat->get_mainTexture() : nullptr;
}

// Looks at this font only, not at the end of the chain, and so does get_isDynamic. The text
// methods can rely on that because they ask only after a live replacement has taken over the call.
bool UIFont::get_isValid()
{
    return brask::IsAlive(mDynamicFont.Get()) || Table()->get_isValid();
}

bool UIFont::get_isDynamic()
{
    return brask::IsAlive(mDynamicFont.Get());
}

// A font given itself as replacement ends up with none.
void UIFont::set_replacement(UIFont* value)
{
    UIFont* rep = value;
    if (brask::ReferencesEqual(rep, this))
        rep = nullptr;
    if (brask::ReferencesEqual(mReplacement.Get(), rep))
        return;
    // Unties a pair: if B already points to this font and is now set as its replacement, B lets go
    // first, so this setter does not leave two fonts pointing to each other.
    if (brask::IsAlive(rep) && brask::ReferencesEqual(rep->mReplacement.Get(), this))
        rep->set_replacement(nullptr);
    // Marked before the change too, so the labels of the old replacement leave it.
    if (mReplacement != nullptr)
        MarkAsDirty();
    // MarkAsDirty follows mReplacement, so the pass before this line reached the old replacement
    // and the one after it reaches the new.
    mReplacement = rep;
    MarkAsDirty();
}

// True for the font itself and for each live font along its replacement chain, not just the last
// one. The walk has the same step limit as Final.
bool UIFont::References(UIFont* font)
{
    if (!brask::IsAlive(font))
        return false;
    if (brask::ReferencesEqual(font, this))
        return true;
    UIFont* f = this;
    for (int steps = 0; steps < kLongestChain && brask::IsAlive(f->mReplacement.Get()); ++steps)
    {
        f = f->mReplacement.Get();
        if (brask::ReferencesEqual(f, font))
            return true;
    }
    return false;
}

bool UIFont::CheckIfRelated(UIFont* a, UIFont* b)
{
    if (!brask::IsAlive(a) || !brask::IsAlive(b))
        return false;
    if (a->get_isDynamic() && b->get_isDynamic())
    {
        // Two dynamic fonts are related when their engine fonts name the same first family; an
        // engine font without names relates to nothing this way.
        brask::Array<brask::Ref<brask::String>>* na = a->get_dynamicFont()->get_fontNames();
        brask::Array<brask::Ref<brask::String>>* nb = b->get_dynamicFont()->get_fontNames();
        if (na != nullptr && nb != nullptr && na->Length() > 0 && nb->Length() > 0 &&
            SameText((*na)[0].Get(), (*nb)[0].Get()))
            return true;
    }
    // Asked in both directions, because MarkAsDirty has to find a label whose font points to the
    // changed font as well as one whose font the changed font points to.
    return brask::ReferencesEqual(a, b) || a->References(b) || b->References(a);
}

// Drops what was derived from the old settings and refreshes the active labels that use a related
// font. Each change repeats the search for labels, so setting several properties in a row repeats
// the whole pass.
void UIFont::MarkAsDirty()
{
    if (brask::IsAlive(mReplacement.Get()))
        mReplacement->MarkAsDirty();
    // The offset and the sprite are renewed before the labels are touched, so a label that reads
    // this font while it is being reassigned finds no stale values.
    RecalculateDynamicOffset();
    mSprite = nullptr;
    brask::Array<brask::Ref<UILabel>>* labels = ZundaTools::FindActive<UILabel>();
    for (uintptr_t i = 0; labels != nullptr && i < labels->Length(); ++i)
    {
        UILabel* label = (*labels)[i].Get();
        if (!brask::IsAlive(label) || !label->get_enabled() || !ZundaTools::GetActive(label->get_gameObject()) ||
            !CheckIfRelated(this, label->get_font()))
            continue;
        // Assigning the font afresh makes the label rebuild its text and take the material again.
        brask::Ref<UIFont> font = label->get_font();
        // The font put back is the label's own, which may be a related font and not this one. It
        // was read into a Ref beforehand because this line takes it away from the label.
        label->set_font(nullptr);
        label->set_font(font.Get());
    }
    SymbolList* symbols = Symbols();
    for (int32_t i = 0; i < symbols->get_Count(); ++i)
        if (BMSymbol* s = symbols->get_Item(i).Get())
            s->MarkAsDirty();
}

// Works out how far dynamic glyphs are moved down, and returns whether the value changed. False
// also means that there is no live dynamic font.
bool UIFont::RecalculateDynamicOffset()
{
    if (!brask::IsAlive(mDynamicFont.Get()))
        return false;
    // The glyph has to be requested before its record is read, in the same size and style.
    mDynamicFont->RequestCharactersInTexture(brask::String::NewShared("j"), mDynamicFontSize, mDynamicFontStyle);
    // A local record, so the shared mChar keeps its glyph. It starts zeroed, which makes the
    // offset equal to the font size if nothing is written to it.
    KestoEngine::CharacterInfo j{};
    mDynamicFont->GetCharacterInfo(u'j', &j, mDynamicFontSize, mDynamicFontStyle);
    // With size 16 and a yMax of -4 the offset is 12. Print then puts that edge of a j on the
    // first line at -(0 + 4 + 12) / 16 = -1, exactly one font height down.
    const float offset = static_cast<float>(mDynamicFontSize) + j.vert.yMax();
    if (offset != mDynamicFontOffset)
    {
        mDynamicFontOffset = offset;
        return true;
    }
    return false;
}

// Tells the glyph table which part of the padded sprite is really in the atlas. mSprite and the
// widened mUVRect must be set already, as get_uvRect does; if a texture or the sprite is absent
// nothing is trimmed.
void UIFont::Trim()
{
    if (!brask::IsAlive(mAtlas.Get()))
        return;
    Texture* atlasTexture = mAtlas->get_texture();
    UIAtlas::Sprite* sp = mSprite.Get();
    Texture* texture = get_texture();
    if (!brask::IsAlive(atlasTexture) || sp == nullptr || !brask::IsAlive(texture))
        return;
    const Rect full = ZundaMath::ConvertToPixels(mUVRect, texture->get_width(), texture->get_height(), true);
    Rect trimmed = sp->outer;
    if (mAtlas->get_coordinates() == UIAtlas::Coordinates::TexCoords)
        trimmed = ZundaMath::ConvertToPixels(trimmed, atlasTexture->get_width(), atlasTexture->get_height(), true);
    // The edges are passed relative to the corner of the padded rectangle: with the full width
    // from 10 to 50 and the sprite from 14 to 46, the table gets 4 and 36.
    Table()->Trim(Mathf::RoundToInt(trimmed.xMin() - full.xMin()), Mathf::RoundToInt(trimmed.yMin() - full.yMin()),
                  Mathf::RoundToInt(trimmed.xMax() - full.xMin()), Mathf::RoundToInt(trimmed.yMax() - full.yMin()));
}

// Returns the first symbol in list order whose sequence stands at offset, not the longest: with
// ":)" listed before ":))", the text ":))" gives ":)". The list is this font's own.
BMSymbol* UIFont::MatchSymbol(brask::String* text, int32_t offset, int32_t textLength)
{
    SymbolList* symbols = Symbols();
    const int32_t count = symbols->get_Count();
    if (count == 0 || text == nullptr)
        return nullptr;
    textLength = std::min(textLength, text->Length());
    const int32_t remaining = textLength - offset;
    for (int32_t i = 0; i < count; ++i)
    {
        BMSymbol* sym = symbols->get_Item(i).Get();
        if (sym == nullptr)
            continue;
        const int32_t length = sym->get_length();
        // Sorts out empty sequences, which would match everywhere, and those longer than the rest
        // of the text, so the comparison below does not read past its end.
        if (length == 0 || length > remaining)
            continue;
        if (!std::equal(sym->sequence->Chars(), sym->sequence->Chars() + length, text->Chars() + offset))
            continue;
        // A symbol that the atlas does not confirm is passed over, and a later entry with the same
        // text can still match.
        if (sym->Validate(mAtlas.Get()))
            return sym;
    }
    return nullptr;
}

BMSymbol* UIFont::GetSymbol(brask::String* sequence, bool createIfMissing)
{
    SymbolList* symbols = Symbols();
    for (int32_t i = 0; i < symbols->get_Count(); ++i)
    {
        BMSymbol* sym = symbols->get_Item(i).Get();
        if (sym != nullptr && SameText(sym->sequence.Get(), sequence))
            return sym;
    }
    if (!createIfMissing)
        return nullptr;
    // A new symbol gets only its sequence here; AddSymbol fills in the sprite name.
    BMSymbol* sym = BMSymbol::New();
    sym->sequence = sequence;
    symbols->Add(sym);
    return sym;
}

void UIFont::AddSymbol(brask::String* sequence, brask::String* spriteName)
{
    // A sequence that is already listed gets the new sprite name in place, so no second entry
    // appears.
    GetSymbol(sequence, true)->spriteName = spriteName;
    MarkAsDirty();
}

void UIFont::RemoveSymbol(brask::String* sequence)
{
    // Removed from the list it was found in (this font's own); the effective font's list of a
    // font with a replacement never holds it.
    if (BMSymbol* sym = GetSymbol(sequence, false))
        Symbols()->Remove(sym);
    MarkAsDirty();
}

void UIFont::RenameSymbol(brask::String* before, brask::String* after)
{
    if (BMSymbol* sym = GetSymbol(before, false))
    {
        sym->sequence = after;
        // The stored length belongs to the old sequence. MatchSymbol compares as many characters
        // as get_length reports, so the length is cleared together with the text.
        sym->mLength = 0;
    }
    MarkAsDirty();
}

bool UIFont::UsesSprite(brask::String* s)
{
    if (IsEmpty(s))
        return false;
    if (SameText(s, get_spriteName()))
        return true;
    // Asks the effective font, like get_spriteName above, whereas the methods that edit symbols
    // work on this font's own list.
    SymbolList* symbols = get_symbols();
    for (int32_t i = 0; i < symbols->get_Count(); ++i)
    {
        BMSymbol* sym = symbols->get_Item(i).Get();
        if (sym != nullptr && SameText(s, sym->spriteName.Get()))
            return true;
    }
    return false;
}

// ---- Text services ---------------------------------------------------------------------------

void UIFont::RequestCharacters(brask::String* text)
{
    if (text == nullptr || !brask::IsAlive(mDynamicFont.Get()))
        return;
    // Made once and kept for later requests. OnFontChanged is named by text here and in Register,
    // so a rename has to cover both.
    if (mRebuildCallback.Get() == nullptr)
        mRebuildCallback = KestoEngine::Font::FontTextureRebuildCallback::Create(this, "OnFontChanged");
    // The callback is in place only during the requests below, and is set before the offset is
    // worked out because that requests a glyph too. The text's own request comes last, so the
    // glyph records read afterwards come from the texture as both requests left it.
    mDynamicFont->set_textureRebuildCallback(mRebuildCallback.Get());
    // The vertical offset of the glyphs is worked out here too, not only when the font is marked
    // dirty: a font read from a scene file carries the offset it was saved with, which is none
    // when its fields were written without the setters.
    RecalculateDynamicOffset();
    mDynamicFont->RequestCharactersInTexture(text, mDynamicFontSize, mDynamicFontStyle);
    mDynamicFont->set_textureRebuildCallback(nullptr);
}

// Fills mChar and returns whether the font has the character; on false the callers skip it. The
// dynamic font must be alive, and the character should have been requested in this size and style.
bool UIFont::DynamicCharacter(char16_t ch)
{
    return mDynamicFont->GetCharacterInfo(ch, &mChar, mDynamicFontSize, mDynamicFontStyle);
}

bool UIFont::UsesSymbols(bool encoding, SymbolStyle symbolStyle)
{
    // Symbols are matched only for bitmap fonts: a dynamic font does not use them even if its list
    // holds some.
    return encoding && symbolStyle != SymbolStyle::None && !get_isDynamic() && Symbols()->get_Count() > 0;
}

// Returns how far the pen moves for the character at i, in pixels. i and prev are updated for the
// caller: prev is the character to kern against, with 0 for none.
int32_t UIFont::MeasureAdvance(brask::String* text, int32_t& i, int32_t length, int32_t& prev, bool useSymbols)
{
    const char16_t ch = text->Chars()[i];
    if (ch < u' ')
    {
        prev = 0;
        return 0;
    }
    if (get_isDynamic())
        return DynamicCharacter(ch) ? static_cast<int32_t>(static_cast<float>(mSpacingX) + mChar.width) : 0;
    if (BMSymbol* symbol = useSymbols ? MatchSymbol(text, i, length) : nullptr)
    {
        // Leaves i on the symbol's last character, since the caller's loop adds one more: a symbol
        // of three characters at 5 gives 7, and the loop goes on at 8.
        i += symbol->get_length() - 1;
        prev = 0;
        return mSpacingX + symbol->get_width();
    }
    if (BMGlyph* glyph = Table()->GetGlyph(ch))
    {
        // Kerning is looked up on the right-hand glyph with the character before it. A character
        // without a glyph adds nothing and leaves prev as it was.
        const int32_t advance = prev != 0 ? glyph->advance + glyph->GetKerning(prev) : glyph->advance;
        prev = ch;
        return mSpacingX + advance;
    }
    return 0;
}

Vector2 UIFont::CalculatePrintedSize(brask::String* text, bool encoding, SymbolStyle symbolStyle)
{
    if (brask::IsAlive(mReplacement.Get()))
        return mReplacement->CalculatePrintedSize(text, encoding, symbolStyle);
    const bool dynamic = get_isDynamic();
    // An empty text has no size in a bitmap font. In a dynamic font it goes on and comes out one
    // line high.
    if (!dynamic && (!Table()->get_isValid() || IsEmpty(text)))
        return Vector2(0.0f, 0.0f);
    if (dynamic)
        RequestCharacters(text);
    // Colour tags take no room, so they are removed before measuring.
    if (encoding && text != nullptr)
        text = ZundaTools::StripSymbols(text);
    const int32_t size = get_size();
    // A size of 0 gives the scale 1 and not a division by zero.
    const float scale = size > 0 ? 1.0f / static_cast<float>(size) : 1.0f;
    const int32_t lineHeight = size + mSpacingY;
    const bool useSymbols = UsesSymbols(encoding, symbolStyle);
    const int32_t length = text != nullptr ? text->Length() : 0;
    int32_t x = 0, y = 0, maxX = 0, prev = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t ch = text->Chars()[i];
        if (ch == u'\n')
        {
            maxX = std::max(maxX, x);
            x = 0;
            y += lineHeight;
            prev = 0;
            continue;
        }
        x += MeasureAdvance(text, i, length, prev, useSymbols);
    }
    // x still holds the last line, which no line feed has entered into maxX, and that line's
    // height is added to y. Two lines of 50 and 30 pixels at size 20 without extra spacing give
    // (50 / 20, 40 / 20) = (2.5, 2).
    return Vector2(static_cast<float>(std::max(x, maxX)) * scale, static_cast<float>(y + lineHeight) * scale);
}

Vector2 UIFont::CalculateLineEndPos(int32_t line, brask::String* text, bool encoding, SymbolStyle symbolStyle)
{
    return CalculateLineEndPositions({line}, text, encoding, symbolStyle)[0];
}

// Finds the ends of several lines in one walk. Lines are counted from 1; the results stand in the
// order asked, a line asked twice is filled in twice, and a line the text does not reach stays at
// (0, 0).
std::vector<Vector2> UIFont::CalculateLineEndPositions(const std::vector<int32_t>& lines, brask::String* text,
                                                       bool encoding, SymbolStyle symbolStyle)
{
    if (brask::IsAlive(mReplacement.Get()))
        return mReplacement->CalculateLineEndPositions(lines, text, encoding, symbolStyle);
    std::vector<Vector2> ends(lines.size(), Vector2(0.0f, 0.0f));
    const bool dynamic = get_isDynamic();
    if (!dynamic && (!Table()->get_isValid() || IsEmpty(text)))
        return ends;
    int32_t last = 0;
    for (int32_t line : lines)
        last = std::max(last, line);
    if (last < 1)
        return ends;
    if (dynamic)
        RequestCharacters(text);
    if (encoding && text != nullptr)
        text = ZundaTools::StripSymbols(text);
    const int32_t size = get_size();
    const float scale = size > 0 ? 1.0f / static_cast<float>(size) : 1.0f;
    const int32_t lineHeight = size + mSpacingY;
    const bool useSymbols = UsesSymbols(encoding, symbolStyle);
    const int32_t length = text != nullptr ? text->Length() : 0;
    int32_t x = 0, y = 0, prev = 0, lineNo = 1;
    // Every asked line that ends here (a line break, or the end of the text) gets its end.
    const auto ended = [&] {
        const Vector2 end(static_cast<float>(x) * scale, static_cast<float>(y - lineHeight) * scale);
        for (size_t k = 0; k < lines.size(); ++k)
            if (lines[k] == lineNo)
                ends[k] = end;
    };
    // Stops after the highest line asked for, so the rest of a long text is not measured.
    for (int32_t i = 0; i < length && lineNo <= last; ++i)
    {
        const char16_t ch = text->Chars()[i];
        if (ch == u'\n')
        {
            ended();
            ++lineNo;
            x = 0;
            y -= lineHeight;
            prev = 0;
            continue;
        }
        x += MeasureAdvance(text, i, length, prev, useSymbols);
    }
    // The last line of the text has no line feed to report it. If the walk ended because it passed
    // the highest line, that one is already stored.
    if (lineNo <= last)
        ended();
    return ends;
}

// Returns the longest tail of the text that fits, by walking back from the end and using up the
// width. A width that rounds to less than one pixel returns the text unchanged.
brask::String* UIFont::GetEndOfLineThatFits(brask::String* text, float maxWidth, bool encoding, SymbolStyle symbolStyle)
{
    if (brask::IsAlive(mReplacement.Get()))
        return mReplacement->GetEndOfLineThatFits(text, maxWidth, encoding, symbolStyle);
    // maxWidth is in font heights: 5 at size 20 allows 100 pixels.
    const int32_t lineWidth = Mathf::RoundToInt(maxWidth * static_cast<float>(get_size()));
    if (lineWidth < 1 || text == nullptr)
        return text;
    const bool dynamic = get_isDynamic();
    if (dynamic)
        RequestCharacters(text);
    const bool useSymbols = UsesSymbols(encoding, symbolStyle);
    BMFont* table = Table();
    const int32_t length = text->Length();
    int32_t remaining = lineWidth;
    int32_t position = length;
    BMGlyph* following = nullptr;
    while (position > 0 && remaining > 0)
    {
        const char16_t ch = text->Chars()[--position];
        BMSymbol* symbol = useSymbols ? MatchSymbol(text, position, length) : nullptr;
        int32_t width = mSpacingX;
        if (dynamic)
        {
            if (DynamicCharacter(ch))
                width += static_cast<int32_t>(mChar.width);
        }
        else if (symbol != nullptr)
            width += symbol->get_advance();
        else if (BMGlyph* glyph = table->GetGlyph(ch))
        {
            // The walk goes backwards, so the glyph handled before is the one to the right, and
            // its kerning against ch belongs to this step.
            width += glyph->advance + (following != nullptr ? following->GetKerning(ch) : 0);
            following = glyph;
        }
        else
        {
            following = nullptr;
            width = 0;
        }
        remaining -= width;
    }
    // The character that overshot is left out again. With 25 pixels and glyphs of 10, the third
    // brings the rest to -5 and the last two are kept; a rest of exactly 0 keeps all that were
    // counted.
    if (remaining < 0)
        ++position;
    return NewText(std::u16string(reinterpret_cast<const char16_t*>(text->Chars()) + position,
                                  static_cast<size_t>(length - position)));
}

brask::String* UIFont::WrapText(brask::String* text, float maxWidth, int32_t maxLineCount, bool encoding,
                                SymbolStyle symbolStyle)
{
    if (brask::IsAlive(mReplacement.Get()))
        return mReplacement->WrapText(text, maxWidth, maxLineCount, encoding, symbolStyle);
    const int32_t lineWidth = Mathf::RoundToInt(maxWidth * static_cast<float>(get_size()));
    if (lineWidth < 1 || text == nullptr)
        return text;
    const bool dynamic = get_isDynamic();
    if (dynamic)
        RequestCharacters(text);
    const bool useSymbols = UsesSymbols(encoding, symbolStyle);
    BMFont* table = Table();
    const char16_t* chars = reinterpret_cast<const char16_t*>(text->Chars());
    const int32_t length = text->Length();
    std::u16string sb;
    const auto copy = [&](int32_t from, int32_t count) {
        if (count > 0)
            sb.append(chars + from, static_cast<size_t>(count));
    };
    // remaining is the free width of the current line. Text before start has been dealt with, and
    // start to offset is the pending word; lineIsEmpty holds until a whole word has been copied to
    // the line.
    int32_t remaining = lineWidth;
    char16_t prev = 0;
    int32_t start = 0;
    int32_t offset = 0;
    bool lineIsEmpty = true;
    // A maxLineCount of 1 means a single line. With 0 or less there is no limit, because lineCount
    // starts at 1 and only grows.
    const bool multiline = maxLineCount != 1;
    int32_t lineCount = 1;
    for (; offset < length; ++offset)
    {
        const char16_t ch = chars[offset];
        if (ch == u'\n')
        {
            // No further line is allowed: the loop ends here and the copy after it still adds the
            // pending word, without the line feed.
            if (!multiline || lineCount == maxLineCount)
                break;
            remaining = lineWidth;
            // The pending word is copied together with its line feed, hence the + 1.
            if (start < offset)
                copy(start, offset - start + 1);
            else
                sb.push_back(u'\n');
            lineIsEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            continue;
        }
        // A space ends a word: in "ab cd" the three characters "ab " are copied at offset 2 and
        // start moves to 3. Only the first space of a run does this. The space itself is still
        // measured below.
        if (ch == u' ' && prev != u' ' && start < offset)
        {
            copy(start, offset - start + 1);
            lineIsEmpty = false;
            start = offset + 1;
            prev = ch;
        }
        // A colour tag uses no width. start is not moved, so the tag stays in the pending word and
        // reaches the output; offset stops on the closing bracket because the loop adds one.
        if (encoding && ch == u'[' && offset + 2 < length)
        {
            if (chars[offset + 1] == u'-' && chars[offset + 2] == u']')
            {
                offset += 2;
                continue;
            }
            if (offset + 7 < length && chars[offset + 7] == u']')
            {
                // The text counts as a colour only if parsing and encoding it again give the same
                // digits in upper case: "ff8000" comes back as "FF8000", while "button" has the
                // right length but does not.
                if (SameUpperCase(text, offset + 1, 6,
                                  ZundaTools::EncodeColor(ZundaTools::ParseColor(text, offset + 1))))
                {
                    offset += 7;
                    continue;
                }
            }
            else if (offset + 9 < length && chars[offset + 9] == u']')
            {
                if (SameUpperCase(text, offset + 1, 8,
                                  ZundaTools::EncodeColorEx(ZundaTools::ParseColorEx(text, offset + 1))))
                {
                    offset += 9;
                    continue;
                }
            }
        }
        BMSymbol* symbol = useSymbols ? MatchSymbol(text, offset, length) : nullptr;
        int32_t glyphWidth = mSpacingX;
        if (dynamic)
        {
            // A character that the font lacks takes no width but stays in the text that is copied.
            if (!DynamicCharacter(ch))
                continue;
            glyphWidth += Mathf::RoundToInt(mChar.width);
        }
        else if (symbol != nullptr)
            glyphWidth += symbol->get_advance();
        else if (BMGlyph* glyph = table->GetGlyph(ch))
            glyphWidth += glyph->advance + (prev != 0 ? glyph->GetKerning(prev) : 0);
        else
            continue;
        remaining -= glyphWidth;
        if (remaining < 0)
        {
            // Cuts inside the word, either because it alone is too long for a line or because no
            // further line is allowed. With 25 pixels and glyphs of 10, "abcde" is split into
            // "ab", "cd" and "e".
            if (lineIsEmpty || !multiline || lineCount == maxLineCount)
            {
                copy(start, std::max(0, offset - start));
                if (!multiline || lineCount == maxLineCount)
                    return NewText(sb); // the rest of the text is dropped
                EndLine(sb);
                lineIsEmpty = true;
                ++lineCount;
                // A space at the cut is dropped. Another character opens the new line, and as it
                // has been measured already its width is taken off at once.
                if (ch == u' ')
                {
                    start = offset + 1;
                    remaining = lineWidth;
                }
                else
                {
                    start = offset;
                    remaining = lineWidth - glyphWidth;
                }
                prev = 0;
            }
            else
            {
                // The line already holds a word: the pending word is measured again on the next line.
                while (start < length && chars[start] == u' ')
                    ++start;
                lineIsEmpty = true;
                remaining = lineWidth;
                // The loop adds one, so reading goes on at start. With 45 pixels and 10 for each
                // character, "ab cd" overflows at d; the c is read again on the second line, and
                // EndLine turns the space after "ab" into the feed.
                offset = start - 1;
                prev = 0;
                ++lineCount;
                EndLine(sb);
                continue;
            }
        }
        else
            prev = ch;
        if (symbol != nullptr)
        {
            // offset has to pass the rest of the symbol, or its characters would be measured once
            // more as glyphs.
            offset += symbol->get_length() - 1;
            prev = 0;
        }
    }
    // The last word has no space after it to trigger a copy.
    copy(start, offset - start);
    return NewText(sb);
}

// Appends one quad per visible character and returns true if all of them have the colour passed
// in, or if nothing was printed. Tags, gradation, uncoloured symbols and packed glyphs make it
// false.
bool UIFont::Print(brask::String* text, Color32 color, const Color32* gradationColor, BetterList<Vector3>* verts,
                   BetterList<Vector2>* uvs, BetterList<Color32>* cols, bool encoding, SymbolStyle symbolStyle,
                   Alignment alignment, int32_t lineWidth, bool premultiply)
{
    if (brask::IsAlive(mReplacement.Get()))
        return mReplacement->Print(text, color, gradationColor, verts, uvs, cols, encoding, symbolStyle, alignment,
                                   lineWidth, premultiply);
    if (text == nullptr)
        return true;
    if (!get_isValid())
    {
        KestoEngine::Debug::LogError(brask::String::New("Attempting to print using an invalid font!"));
        return true;
    }
    const bool dynamic = get_isDynamic();
    if (dynamic)
        RequestCharacters(text);
    // Working list for colour tags: the base colour lies at the bottom and the last entry is the
    // current one. Clearing it drops what an earlier print left behind.
    BetterList<Color>* colors = Colors();
    colors->Clear();
    colors->Add(Color(color));

    const int32_t size = get_size();
    const float scale = size > 0 ? 1.0f / static_cast<float>(size) : 1.0f;
    const int32_t lineHeight = size + mSpacingY;
    // First vertex of the current line. The list may already hold vertices of the caller, which
    // must not be shifted by Align.
    int32_t indexOffset = verts->size;
    // Read before the get_sprite call below: get_uvRect renews the rectangle only while mSprite is
    // still null, and get_sprite fills it.
    const Rect uvRect = get_uvRect();
    // Texture units for each pixel of the glyph table: a rectangle 0.5 wide over 256 pixels places
    // a glyph at x = 64 by 0.125 inside it.
    const float invX = uvRect.width() / static_cast<float>(get_texWidth());
    const float invY = uvRect.height() / static_cast<float>(get_texHeight());
    const bool useSymbols = UsesSymbols(encoding, symbolStyle) && get_sprite() != nullptr;
    BMFont* table = Table();
    const int32_t length = text->Length();
    int32_t x = 0, y = 0, prev = 0;
    Color32 current = color;
    bool oneColor = gradationColor == nullptr;
    Vector3 v[4];
    Vector2 u[4];
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t ch = text->Chars()[i];
        if (ch == u'\n')
        {
            // The finished line is shifted while x still holds its width; the next line's vertices
            // start after it.
            if (alignment != Alignment::Left)
            {
                Align(verts, indexOffset, alignment, x, lineWidth);
                indexOffset = verts->size;
            }
            x = 0;
            y += lineHeight;
            prev = 0;
            continue;
        }
        if (ch < u' ')
        {
            prev = 0;
            continue;
        }
        if (encoding && ch == u'[')
        {
            // n is the length of the tag, 0 if the bracket is ordinary text, which then falls
            // through and is drawn.
            const int32_t n = ZundaTools::ParseSymbol(text, i, colors, premultiply);
            if (n > 0)
            {
                current = Color32((*colors)[colors->size - 1]);
                oneColor = false;
                i += n - 1;
                continue;
            }
        }
        if (dynamic)
        {
            if (!DynamicCharacter(ch))
                continue;
            const Rect vert = mChar.vert;
            const float x0 = scale * (static_cast<float>(x) + vert.xMin());
            const float y0 = -scale * (static_cast<float>(y) - vert.yMax() + mDynamicFontOffset);
            const float x1 = x0 + scale * vert.width();
            const float y1 = y0 - scale * vert.height();
            const Rect uv = mChar.uv;
            // The width is cut to whole pixels, so the pen stays on the pixel grid.
            x += mSpacingX + static_cast<int32_t>(mChar.width);
            // The corners run in another order than for bitmap glyphs below, so each branch fills
            // the texture coordinates in its own order.
            v[0] = Vector3(x1, y0, 0.0f);
            v[1] = Vector3(x0, y0, 0.0f);
            v[2] = Vector3(x0, y1, 0.0f);
            v[3] = Vector3(x1, y1, 0.0f);
            if (mChar.flipped)
            {
                // A flipped glyph lies turned in the texture: going along x changes v, and going
                // along y changes u.
                u[0] = Vector2(uv.xMin(), uv.yMax());
                u[1] = Vector2(uv.xMin(), uv.yMin());
                u[2] = Vector2(uv.xMax(), uv.yMin());
                u[3] = Vector2(uv.xMax(), uv.yMax());
            }
            else
            {
                u[0] = Vector2(uv.xMax(), uv.yMin());
                u[1] = Vector2(uv.xMin(), uv.yMin());
                u[2] = Vector2(uv.xMin(), uv.yMax());
                u[3] = Vector2(uv.xMax(), uv.yMax());
            }
            AddQuad(verts, uvs, cols, v, u, current);
            continue;
        }
        float x0, y0, x1, y1, u0x, u0y, u1x, u1y;
        Color32 quadColor = current;
        if (BMSymbol* symbol = useSymbols ? MatchSymbol(text, i, length) : nullptr)
        {
            x0 = scale * static_cast<float>(x + symbol->get_offsetX());
            y0 = -scale * static_cast<float>(y + symbol->get_offsetY());
            x1 = x0 + scale * static_cast<float>(symbol->get_width());
            y1 = y0 - scale * static_cast<float>(symbol->get_height());
            const Rect uv = symbol->get_uvRect();
            u0x = uv.xMin(), u0y = uv.yMax(), u1x = uv.xMax(), u1y = uv.yMin();
            x += mSpacingX + symbol->get_advance();
            i += symbol->get_length() - 1;
            prev = 0;
            if (symbolStyle != SymbolStyle::Colored)
            {
                // White lets the symbol show its own colours, and the current alpha lets it fade
                // with the text.
                quadColor = Color32(255, 255, 255, current.a);
                oneColor = false;
            }
        }
        else
        {
            BMGlyph* glyph = table->GetGlyph(ch);
            if (glyph == nullptr)
                continue;
            if (prev != 0)
                x += glyph->GetKerning(prev);
            // A space only moves the pen; it gets no quad but takes part in kerning.
            if (ch == u' ')
            {
                x += mSpacingX + glyph->advance;
                prev = ch;
                continue;
            }
            x0 = scale * static_cast<float>(x + glyph->offsetX);
            y0 = -scale * static_cast<float>(y + glyph->offsetY);
            x1 = x0 + scale * static_cast<float>(glyph->width);
            y1 = y0 - scale * static_cast<float>(glyph->height);
            u0x = uvRect.xMin() + invX * static_cast<float>(glyph->x);
            // Table rows count from the top and v grows upwards, so y is taken off the upper edge.
            u0y = uvRect.yMax() - invY * static_cast<float>(glyph->y);
            u1x = u0x + invX * static_cast<float>(glyph->width);
            u1y = u0y - invY * static_cast<float>(glyph->height);
            x += mSpacingX + glyph->advance;
            prev = ch;
            const int32_t channel = glyph->channel;
            if (channel == 1 || channel == 2 || channel == 4 || channel == 8)
            {
                // A packed glyph: the channel it lives in is pushed above one half, the rest below.
                Color c = Color(current);
                // Scaling by 0.49 makes room for the 0.51: full green in channel 2 gives exactly 1
                // and no green still gives 0.51, while the other channels stay at 0.49 or less.
                c = Color(c.r * 0.49f, c.g * 0.49f, c.b * 0.49f, c.a * 0.49f);
                if (channel == 1)
                    c.b += 0.51f;
                else if (channel == 2)
                    c.g += 0.51f;
                else if (channel == 4)
                    c.r += 0.51f;
                else
                    c.a += 0.51f;
                quadColor = Color32(c);
                oneColor = false;
            }
        }
        // Top-right, bottom-right, bottom-left, top-left.
        v[0] = Vector3(x1, y0, 0.0f);
        v[1] = Vector3(x1, y1, 0.0f);
        v[2] = Vector3(x0, y1, 0.0f);
        v[3] = Vector3(x0, y0, 0.0f);
        u[0] = Vector2(u1x, u0y);
        u[1] = Vector2(u1x, u1y);
        u[2] = Vector2(u0x, u1y);
        u[3] = Vector2(u0x, u0y);
        AddQuad(verts, uvs, cols, v, u, quadColor);
    }
    // At y = -0.4 the blend is 1.25 * 0.4 = 0.5, half of each colour. A second line lies a font
    // height or more down in usual spacing and so takes the gradation colour in full.
    if (gradationColor != nullptr)
    {
        // The whole colour list, from its first entry: y = 0 keeps the colour, y <= -0.8 takes the
        // gradation colour.
        for (int32_t i = 0; i < cols->size && i < verts->size; ++i)
            (*cols)[i] = Color32::Lerp((*cols)[i], *gradationColor, Mathf::Clamp01(-1.25f * (*verts)[i].y));
    }
    // The last line has no line feed to align it. Without quads of its own there is nothing to
    // shift.
    if (alignment != Alignment::Left && indexOffset < verts->size)
        Align(verts, indexOffset, alignment, x, lineWidth);
    return oneColor;
}

// Moves the vertices from indexOffset to the end of the list to the right. x is the width of the
// line in pixels; a line wider than lineWidth is not moved left of its start.
void UIFont::Align(BetterList<Vector3>* verts, int32_t indexOffset, Alignment alignment, int32_t x, int32_t lineWidth)
{
    if (alignment == Alignment::Left)
        return;
    const int32_t size = get_size();
    if (size <= 0)
        return;
    float shift = 0.0f;
    if (alignment == Alignment::Right)
        shift = static_cast<float>(std::max(0, lineWidth - x)) / static_cast<float>(size);
    else
    {
        // Centred: with lineWidth 101, x 61 and size 20 the shift is 20 / 20 = 1, and the odd
        // lineWidth adds half a pixel, 0.5 / 20, to make 1.025.
        shift = static_cast<float>(std::max(0, Mathf::RoundToInt(static_cast<float>(lineWidth - x) * 0.5f))) /
                static_cast<float>(size);
        if ((lineWidth & 1) == 1)
            shift += 0.5f / static_cast<float>(size);
    }
    for (int32_t i = indexOffset; i < verts->size; ++i)
        (*verts)[i].x += shift;
}

void UIFont::Register(brask::ClassBuilder<UIFont>& c)
{
    using Self = UIFont;
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass(); // the stored fields
    using S = brask::String*;
    // Attribute applies to the field named just before it, so mMat to mDynamicFontOffset are
    // stored with the font. mSprite, mPMA, mSpriteSet and mColors carry no such mark, as they are
    // worked out again in use.
    c.Name("", "UIFont")
        .Field("mMat", &Self::mMat, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mUVRect", &Self::mUVRect, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mFont", &Self::mFont, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSpacingX", &Self::mSpacingX, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSpacingY", &Self::mSpacingY, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mAtlas", &Self::mAtlas, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mReplacement", &Self::mReplacement, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPixelSize", &Self::mPixelSize, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSymbols", &Self::mSymbols, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mDynamicFont", &Self::mDynamicFont, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mDynamicFontSize", &Self::mDynamicFontSize, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mDynamicFontStyle", &Self::mDynamicFontStyle, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mDynamicFontOffset", &Self::mDynamicFontOffset, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSprite", &Self::mSprite, BRASK_FIELD_PRIVATE)
        .Field("mPMA", &Self::mPMA, BRASK_FIELD_PRIVATE)
        .Field("mSpriteSet", &Self::mSpriteSet, BRASK_FIELD_PRIVATE)
        .Field("mColors", &Self::mColors, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_bmFont", &Self::get_bmFont)
        .Method("get_texWidth", &Self::get_texWidth)
        .Method("get_texHeight", &Self::get_texHeight)
        .Method("get_hasSymbols", &Self::get_hasSymbols)
        .Method("get_symbols", &Self::get_symbols)
        .Method("get_atlas", &Self::get_atlas)
        .Method("set_atlas", &Self::set_atlas)
        .Method("get_material", &Self::get_material)
        .Method("set_material", &Self::set_material)
        .Method("get_pixelSize", &Self::get_pixelSize)
        .Method("set_pixelSize", &Self::set_pixelSize)
        .Method("get_premultipliedAlpha", &Self::get_premultipliedAlpha)
        .Method("get_texture", &Self::get_texture)
        .Method("get_uvRect", &Self::get_uvRect)
        .Method("set_uvRect", &Self::set_uvRect)
        .Method("get_spriteName", &Self::get_spriteName)
        .Method("set_spriteName", &Self::set_spriteName)
        .Method("get_horizontalSpacing", &Self::get_horizontalSpacing)
        .Method("set_horizontalSpacing", &Self::set_horizontalSpacing)
        .Method("get_verticalSpacing", &Self::get_verticalSpacing)
        .Method("set_verticalSpacing", &Self::set_verticalSpacing)
        .Method("get_size", &Self::get_size)
        .Method("get_sprite", &Self::get_sprite)
        .Method("get_dynamicFont", &Self::get_dynamicFont)
        .Method("set_dynamicFont", &Self::set_dynamicFont)
        .Method("get_dynamicFontSize", &Self::get_dynamicFontSize)
        .Method("set_dynamicFontSize", &Self::set_dynamicFontSize)
        .Method("get_dynamicFontStyle", &Self::get_dynamicFontStyle)
        .Method("set_dynamicFontStyle", &Self::set_dynamicFontStyle)
        .Method("get_dynamicTexture", &Self::get_dynamicTexture)
        .Method("get_isValid", &Self::get_isValid)
        .Method("get_isDynamic", &Self::get_isDynamic)
        .Method("get_replacement", &Self::get_replacement)
        .Method("set_replacement", &Self::set_replacement)
        .Method("References", &Self::References)
        .Method("CheckIfRelated", &Self::CheckIfRelated)
        .Method("MarkAsDirty", &Self::MarkAsDirty)
        .Method("OnFontChanged", &Self::OnFontChanged)
        .Method("RecalculateDynamicOffset", &Self::RecalculateDynamicOffset)
        .Method("Trim", &Self::Trim)
        .Method("MatchSymbol", &Self::MatchSymbol)
        .Method("GetSymbol", &Self::GetSymbol)
        .Method("AddSymbol", &Self::AddSymbol)
        .Method("RemoveSymbol", &Self::RemoveSymbol)
        .Method("RenameSymbol", &Self::RenameSymbol)
        .Method("UsesSprite", &Self::UsesSprite)
        .Method("CalculatePrintedSize", &Self::CalculatePrintedSize)
        .Method("CalculateLineEndPos", &Self::CalculateLineEndPos)
        .Method("GetEndOfLineThatFits", &Self::GetEndOfLineThatFits)
        .Method("WrapText", brask::Overload<S(S, float, int32_t, bool, SymbolStyle)>(&Self::WrapText))
        .Method("WrapText", brask::Overload<S(S, float, int32_t, bool)>(&Self::WrapText))
        .Method("WrapText", brask::Overload<S(S, float, int32_t)>(&Self::WrapText))
        .Method("Align", &Self::Align);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIFontClasses()
{
    brask::ClassOf<UIFont>();
}
} // namespace zunda
