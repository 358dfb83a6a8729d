#pragma once
// UIFont: the toolkit's font asset, referenced by every label. A bitmap font draws from a BMFont
// glyph table whose texture is an atlas sprite (or a plain material); a dynamic font wraps an
// engine Font and has its characters rendered on demand. A font may name a replacement to which
// it forwards almost everything, and owns symbols: character sequences drawn as atlas sprites.
//
// Sections: the asset side (fields, forwarding, material and texture, the sprite and its UV
// rectangle, symbols, pushing a change to the labels that use the font); the text services
// (measuring, fitting, wrapping and printing into a widget's vertex, uv and colour lists).
//
// Units: the pen works in whole texture pixels of the font; results are in font-size units
// (pixels / size), y up, so the first line's top is 0 and later lines go negative.
#include <cstdint>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/text/Font.h" // CharacterInfo, FontStyle
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/BMFont.h"
#include "zunda/BMSymbol.h"
#include "zunda/BetterList.h"
#include "zunda/UIAtlas.h"

namespace KestoEngine
{
class Material;
class Texture;
} // namespace KestoEngine

namespace zunda
{
class UIFont : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIFont, KestoEngine::ZedaDurerurod)
public:
    using Rect = KestoEngine::Rect;
    using Color = KestoEngine::Color;
    using Color32 = KestoEngine::Color32;
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using Material = KestoEngine::Material;
    using Texture = KestoEngine::Texture;
    using FontStyle = KestoEngine::FontStyle;
    using SymbolList = System::Collections::Generic::List<brask::Ref<BMSymbol>>;

    enum class Alignment : int32_t
    {
        Left = 0,
        Center = 1,
        Right = 2,
    };
    enum class SymbolStyle : int32_t
    {
        None = 0,
        Uncolored = 1,
        Colored = 2,
    };

    // Saved with the asset.
    brask::Ref<Material> mMat;
    Rect mUVRect;
    brask::Ref<BMFont> mFont;
    int32_t mSpacingX;
    int32_t mSpacingY;
    brask::Ref<UIAtlas> mAtlas;
    brask::Ref<UIFont> mReplacement;
    float mPixelSize;
    brask::Ref<SymbolList> mSymbols;
    brask::Ref<KestoEngine::Font> mDynamicFont;
    int32_t mDynamicFontSize;
    FontStyle mDynamicFontStyle;
    float mDynamicFontOffset;
    // Run-time caches.
    brask::Ref<UIAtlas::Sprite> mSprite;
    int32_t mPMA; // -1 unknown, 0 no, 1 yes
    bool mSpriteSet;
    brask::Ref<BetterList<Color>> mColors; // colour stack while printing
    // The font's rebuild callback set around each character request, made once.
    brask::Ref<KestoEngine::Font::FontTextureRebuildCallback> mRebuildCallback;

    // Character information of dynamic queries, shared by every font.
    static KestoEngine::CharacterInfo mChar;

    void Ctor();

    // -- Asset side ---------------------------------------------------------------------------
    BMFont* get_bmFont();
    int32_t get_texWidth();
    int32_t get_texHeight();
    bool get_hasSymbols();
    SymbolList* get_symbols();
    UIAtlas* get_atlas();
    void set_atlas(UIAtlas* value);
    Material* get_material();
    void set_material(Material* value);
    float get_pixelSize();
    void set_pixelSize(float value);
    bool get_premultipliedAlpha();
    // The material's main texture when it is a 2D texture.
    Texture* get_texture();
    Rect get_uvRect();
    void set_uvRect(Rect value);
    brask::String* get_spriteName();
    void set_spriteName(brask::String* value);
    int32_t get_horizontalSpacing();
    void set_horizontalSpacing(int32_t value);
    int32_t get_verticalSpacing();
    void set_verticalSpacing(int32_t value);
    int32_t get_size();
    UIAtlas::Sprite* get_sprite();
    KestoEngine::Font* get_dynamicFont();
    void set_dynamicFont(KestoEngine::Font* value);
    int32_t get_dynamicFontSize();
    void set_dynamicFontSize(int32_t value);
    FontStyle get_dynamicFontStyle();
    void set_dynamicFontStyle(FontStyle value);
    Texture* get_dynamicTexture();
    // These act on this font itself, without following the chain.
    bool get_isValid();
    bool get_isDynamic();
    UIFont* get_replacement() { return mReplacement.Get(); }
    void set_replacement(UIFont* value);

    bool References(UIFont* font);
    static bool CheckIfRelated(UIFont* a, UIFont* b);
    // Pushes a change to every label that shows the font.
    void MarkAsDirty();
    // The dynamic font's rebuild callback while characters are requested.
    void OnFontChanged() { MarkAsDirty(); }
    bool RecalculateDynamicOffset();
    void Trim();
    // The first symbol of the list whose sequence starts the text at offset and whose sprite
    // resolves; none otherwise.
    BMSymbol* MatchSymbol(brask::String* text, int32_t offset, int32_t textLength);
    BMSymbol* GetSymbol(brask::String* sequence, bool createIfMissing);
    void AddSymbol(brask::String* sequence, brask::String* spriteName);
    void RemoveSymbol(brask::String* sequence);
    void RenameSymbol(brask::String* before, brask::String* after);
    bool UsesSprite(brask::String* s);

    // -- Text services ------------------------------------------------------------------------
    Vector2 CalculatePrintedSize(brask::String* text, bool encoding, SymbolStyle symbolStyle);
    Vector2 CalculateLineEndPos(int32_t line, brask::String* text, bool encoding, SymbolStyle symbolStyle);
    // The ends of several lines (from 1) in one pass over the text, in the order asked; (0, 0) for a
    // line the text does not have.
    std::vector<Vector2> CalculateLineEndPositions(const std::vector<int32_t>& lines, brask::String* text,
                                                   bool encoding, SymbolStyle symbolStyle);
    brask::String* GetEndOfLineThatFits(brask::String* text, float maxWidth, bool encoding, SymbolStyle symbolStyle);
    brask::String* WrapText(brask::String* text, float maxWidth, int32_t maxLineCount, bool encoding,
                            SymbolStyle symbolStyle);
    brask::String* WrapText(brask::String* text, float maxWidth, int32_t maxLineCount, bool encoding)
    {
        return WrapText(text, maxWidth, maxLineCount, encoding, SymbolStyle::None);
    }
    brask::String* WrapText(brask::String* text, float maxWidth, int32_t maxLineCount)
    {
        return WrapText(text, maxWidth, maxLineCount, false, SymbolStyle::None);
    }
    // Appends four vertices, uvs and colours per drawn character; gradationColor may be null.
    // True when every vertex took `color` as it stands (no colour tag, symbol of its own colours,
    // packed glyph or gradation changed one), so that a new colour can be written over them all.
    bool Print(brask::String* text, Color32 color, const Color32* gradationColor, BetterList<Vector3>* verts,
               BetterList<Vector2>* uvs, BetterList<Color32>* cols, bool encoding, SymbolStyle symbolStyle,
               Alignment alignment, int32_t lineWidth, bool premultiply);
    // Shifts the vertices of one printed line, from indexOffset to the end of the list.
    void Align(BetterList<Vector3>* verts, int32_t indexOffset, Alignment alignment, int32_t x, int32_t lineWidth);

    // Forgets the shared character record (tests start from a fresh process's state).
    static void ResetForTests();

private:
    // The end of the replacement chain.
    UIFont* Final();
    // The glyph table and the lists, made when the font was read without its constructor.
    BMFont* Table();
    SymbolList* Symbols();
    BetterList<Color>* Colors();
    // Brings the dynamic offset up to date and asks the dynamic font for the text's characters,
    // with OnFontChanged as its rebuild callback for the duration of both requests.
    void RequestCharacters(brask::String* text);
    // The shared record filled for ch at the dynamic size and style; false when not cached.
    bool DynamicCharacter(char16_t ch);
    bool UsesSymbols(bool encoding, SymbolStyle symbolStyle);
    // How far the character at `i` (not a line break) moves the pen when measuring: control
    // characters nothing, a symbol its width (`i` skips the rest of its sequence), a glyph its advance
    // with the kerning after `prev`; `prev` follows the last glyph measured.
    int32_t MeasureAdvance(brask::String* text, int32_t& i, int32_t length, int32_t& prev, bool useSymbols);
};
} // namespace zunda
BRASK_ENUM(zunda::UIFont::Alignment)
BRASK_ENUM(zunda::UIFont::SymbolStyle)
