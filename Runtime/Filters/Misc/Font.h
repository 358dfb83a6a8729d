#pragma once
// The engine's font asset. A static font carries a finished texture and one character rectangle
// per glyph; a dynamic font (m_ConvertCase -2) carries the bytes of a font file, or only family
// names of installed fonts, and renders glyphs on demand into its own 8-bit alpha texture, the
// glyph cache.
//
// Sections: the glyph record and the packing records; lookups used by text layout; the glyph
// cache (packing into square pages of the texture, rebuilding with what is needed now, then
// growing); the FreeType side (Font/DynamicFont.cpp: faces, rendering one glyph, installed
// fonts); the process-wide hooks and test resets.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility> // pair
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Filters/Misc/DynamicFontData.h"
#include "Runtime/Filters/Misc/TextFormatting.h" // TextFormatChange
#include "Runtime/Math/Rect.h"                   // Rectf
#include "Runtime/Serialize/SerializeTraits.h"

class Material;
class Texture;
class Texture2D;

// Style bits of a glyph request.
enum FontStyleBits
{
    kFontStyleNormal = 0,
    kFontStyleBold = 1,
    kFontStyleItalic = 2,
};

class Font : public NamedObject
{
    REGISTER_DERIVED_CLASS(Font, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    // m_ConvertCase of a dynamic font.
    static constexpr int kDynamicFont = -2;

    // One glyph: where it lies in the texture and where its quad lies relative to the pen.
    struct CharacterInfo
    {
        UInt32 index = 0;
        Rectf uv;             // texture rectangle; y + height is the quad's top edge
        Rectf vert;           // x to the left edge, y to the top edge (upwards from the line top), negative height
        float width = 0.0f;   // the advance
        bool flipped = false; // stored transposed in the texture
        // Not serialized.
        int size = 0;       // 0 = the font's own size
        unsigned style = 0; // kFontStyleBold | kFontStyleItalic
        int lastUsedInFrame = 0;

        bool operator<(const CharacterInfo& o) const
        {
            if (index != o.index)
                return index < o.index;
            if (size != o.size)
                return size < o.size;
            return style < o.style;
        }
        DECLARE_SERIALIZE(CharacterInfo)
    };

    struct TexturePosition
    {
        int x = 0;
        int y = 0;
        bool operator<(const TexturePosition& o) const
        {
            if (x + y != o.x + o.y)
                return x + y < o.x + o.y;
            return x < o.x;
        }
    };
    struct IntRect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Pair kerning, keyed on the full 16-bit codes of (previous, current).
    typedef std::map<std::pair<UInt16, UInt16>, float> KerningValues;

    Font(MemLabelId label, ObjectCreationMode mode);
    ~Font() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    static void InitializeClass();
    static void CleanupClass();

    // -- Lookups ----------------------------------------------------------------------------
    int GetGlyphNo(UInt16 code) const;
    void GetCharacterRenderInfo(UInt16 code, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped) const;
    bool HasCharacterInTexture(UInt16 code, int size, unsigned style);
    bool HasCharacter(UInt16 code, int size = 0, unsigned style = 0);
    float GetCharacterWidth(UInt16 code, int size = 0, unsigned style = 0) const;
    float GetLineSpacing(int size = 0) const;
    float GetFontSizeFromSpacing(float spacing) const;
    // The pair amount of (previous, code), 0 when there is none.
    float GetKerning(UInt16 previous, UInt16 code) const;

    // -- Glyph cache ------------------------------------------------------------------------
    bool CacheFontForText(const UInt16* codes, int count, int size = 0, unsigned style = 0,
                          const std::vector<TextFormatChange>& formatChanges = {});
    bool AddCharacterToTexture(UInt16 code, int size, unsigned style);
    bool ResetCachedTexture();
    void GrowTexture(int size);
    // The scripting interface's calls.
    bool RequestCharactersInTexture(const std::u16string& text, int size, unsigned style);
    struct ScriptCharacterInfo
    {
        int index = 0;
        Rectf uv;
        Rectf vert;
        float width = 0.0f;
        int size = 0;
        int style = 0;
        bool flipped = false;
    };
    bool GetCharacterInfo(UInt16 code, int size, unsigned style, ScriptCharacterInfo& out);
    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }

    // Rebuild notification: every text mesh component, then the script side.
    void ApplyToMeshes();
    void InvokeFontTextureRebuildCallback();

    // -- Dynamic glyphs (DynamicFont.cpp) ---------------------------------------------------
    void SetupDynamicFont();
    static bool HasCharacterDynamic(UInt16 code) { return code >= 32; }
    // One rendered glyph: 8-bit coverage rows of `pitch` bytes, or null for none (an empty glyph
    // still reports its advance).
    const UInt8* GetCharacterBitmap(unsigned& width, unsigned& height, unsigned& pitch, Rectf& vert, float& advance,
                                    UInt16 code, int size, unsigned style);
    DynamicFontData& GetDynamicData() { return m_DynamicData; }

    // -- Data -------------------------------------------------------------------------------
    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int v) { m_AsciiStartOffset = v; }
    float GetKerningMultiplier() const { return m_Kerning; }
    void SetKerningMultiplier(float v) { m_Kerning = v; }
    float GetLineSpacingRaw() const { return m_LineSpacing; }
    void SetLineSpacing(float v) { m_LineSpacing = v; }
    int GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int v) { m_CharacterSpacing = v; }
    int GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int v) { m_CharacterPadding = v; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int v) { m_ConvertCase = v; }
    PPtr<Material> GetMaterial() const { return m_DefaultMaterial; }
    void SetMaterial(PPtr<Material> m) { m_DefaultMaterial = m; }
    PPtr<Texture> GetTexture() const { return m_Texture; }
    void SetTexture(PPtr<Texture> t) { m_Texture = t; }
    std::vector<CharacterInfo>& GetCharacterRects() { return m_CharacterRects; }
    KerningValues& GetKerningValues() { return m_KerningValues; }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float v) { m_PixelScale = v; }
    std::vector<UInt8>& GetFontData() { return m_FontData; }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int v) { m_FontSize = v; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float v) { m_Ascent = v; }
    unsigned GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(unsigned v) { m_DefaultStyle = v; }
    std::vector<std::string>& GetFontNames() { return m_FontNames; }
    std::vector<PPtr<Font>>& GetFallbackFonts() { return m_FallbackFonts; }
    int GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int v) { m_FontRenderingMode = v; }
    int GetCacheTextureWidth() const { return m_CacheTextureWidth; }
    int GetCacheTextureHeight() const { return m_CacheTextureHeight; }
    int GetPackingSquare() const { return m_PackingSquare; }
    int GetPackingPage() const { return m_PackingPage; }
    const std::set<TexturePosition>& GetFreePositions() const { return m_FreePositions; }
    const std::vector<IntRect>& GetOccupiedRects() const { return m_OccupiedRects; }
    const std::vector<CharacterInfo>& GetCharacterCache() const { return m_CharacterCache; }
    // Rebuilds the lookup tables from m_CharacterRects.
    void CacheRects();

    // The frame counter the player loop advances; glyphs used this frame survive a rebuild.
    static int s_FrameCount;

    // What a font needs from layers above it: the text-mesh cache to flush after a rebuild, the
    // text mesh components to rebuild then, and the built-in font "Arial.ttf" that serves
    // characters no other face has. The player's start-up installs them; an empty slot is skipped.
    struct Services
    {
        void (*flushTextMeshes)() = nullptr;
        void (*rebuildTextMeshes)() = nullptr;
        Font* (*builtinFont)() = nullptr;
    };
    static void SetServices(const Services& services);
    static const Services& GetServices();

    // Test seam: when set, glyphs come from this renderer instead of FreeType (sizes chosen by
    // the test); null restores FreeType.
    typedef const UInt8* (*GlyphRenderer)(UInt16 code, int size, unsigned style, unsigned& width, unsigned& height,
                                          unsigned& pitch, Rectf& vert, float& advance);
    static void SetGlyphRendererForTests(GlyphRenderer renderer);

private:
    // Logs an error naming this font.
    void ReportError(const char* message) const;
    void AddRectToCache(const CharacterInfo& info);
    bool UsedThisFrame(const CharacterInfo& info) const;
    const CharacterInfo* FindCharacter(int glyph, int size, unsigned style) const;
    // The glyph that rendering and measuring read: the direct-table slot or the cache entry.
    const CharacterInfo* LookupCharacter(UInt16 code, int size, unsigned style) const;
    CharacterInfo* FindCharacterMutable(int glyph, int size, unsigned style);
    // Step of size/style overrides: a size equal to the font's own counts as 0; a static font
    // serves every request at its own size and style.
    void NormalizeRequest(int& size, unsigned& style) const;
    Texture2D* GetCacheTexture() const;
    // Writes `bytes` (width × height, tight rows) into the cache texture at (x, y).
    void UploadToCache(Texture2D& texture, const UInt8* bytes, int x, int y, int width, int height);
    void ResetPacking();
    bool PlaceRect(int width, int height, IntRect& placed);
    bool IsFree(const IntRect& r) const;

    int m_AsciiStartOffset = 0;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int m_CharacterSpacing = 1;
    int m_CharacterPadding = 0;
    int m_ConvertCase = 0;
    PPtr<Material> m_DefaultMaterial;
    std::vector<CharacterInfo> m_CharacterRects;
    PPtr<Texture> m_Texture;
    KerningValues m_KerningValues;
    float m_PixelScale = 0.1f;
    std::vector<UInt8> m_FontData;
    int m_FontSize = 0;
    float m_Ascent = 0.0f;
    unsigned m_DefaultStyle = 0;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    int m_FontRenderingMode = 0;

    CharacterInfo m_LowCharacterTable[256];
    std::vector<CharacterInfo> m_CharacterCache;
    int m_CacheTextureWidth = 256;
    int m_CacheTextureHeight = 256;
    int m_PackingSquare = 1;
    int m_PackingPage = 0;
    std::set<TexturePosition> m_FreePositions;
    std::set<TexturePosition>::iterator m_NextFreePosition;
    std::vector<IntRect> m_OccupiedRects;
    DynamicFontData m_DynamicData;
};

void RegisterClass_Font();
