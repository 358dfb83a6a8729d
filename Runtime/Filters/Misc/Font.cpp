/*
 * Answers glyph metrics and texture coordinates for text, and for dynamic fonts draws missing
 * glyphs into an 8-bit cache texture. Lookups use two tables built from m_CharacterRects: direct
 * slots for glyphs 0 to 255 at the default size and style, and a sorted array for the rest.
 * Caching a text checks each character and has missing ones rendered, packed into a square page of
 * the texture, uploaded and entered in the list and one table. When no room is left, the texture
 * is emptied and refilled with only the needed characters, then enlarged step by step. Text meshes
 * and scripts are told afterwards, since old coordinates no longer hold.
 */
#include "Runtime/Filters/Misc/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "Runtime/Filters/Misc/TextFormatting.h" // FormatStack
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(Font)
IMPLEMENT_OBJECT_SERIALIZE(Font)

int Font::s_FrameCount = 0;

namespace
{
// Optional callbacks into other systems; each use tests its pointer for null first.
Font::Services gServices;
// Nested rebuild reports: only the outermost calls the script side back.
int gRebuildDepth = 0;
// The cache texture never grows past this, whatever the device allows.
constexpr int kMaxCacheTextureSize = 4096;
// Zero buffers up to this size live on the stack.
constexpr int kStackZeroBufferSize = 1984;

// Gives 1 for anything up to 1, and 128 for 100. Stopping at 1 << 30 keeps the shift from
// overflowing an int.
int NextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v && p < (1 << 30))
        p <<= 1;
    return p;
}

int MaxTextureSize()
{
    const GraphicsCaps* caps = Texture::GetCaps();
    return caps != nullptr ? caps->maxTextureSize : gGraphicsCaps.maxTextureSize;
}
} // namespace

void Font::ReportError(const char* message) const
{
    DebugStringToFile(message, 0, "", __LINE__, kError, GetInstanceID());
}

// Size, style and the frame mark are not written, so a stored table describes glyphs by index
// alone. The names, the order and the version form the data format.
template <class TransferFunction> void Font::CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(index, "index");
    transfer.Transfer(uv, "uv");
    transfer.Transfer(vert, "vert");
    transfer.Transfer(width, "width");
    transfer.Transfer(flipped, "flipped");
    transfer.Align();
}

// Empties the lookup slots, whose index must read as unused before the first lookup. The packing
// position is set to the end so that it is a valid iterator until ResetPacking gives it a real
// one.
Font::Font(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    CacheRects();
    m_NextFreePosition = m_FreePositions.end();
}

Font::~Font() = default;

void Font::Reset()
{
    Super::Reset();
    m_AsciiStartOffset = 0;
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_CharacterSpacing = 1;
    m_CharacterPadding = 0;
    m_ConvertCase = 0;
    m_PixelScale = 0.1f;
    m_FontSize = 0;
    m_Ascent = 0.0f;
    m_DefaultStyle = 0;
    m_FontRenderingMode = 0;
}

template <class TransferFunction> void Font::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(4);
    Super::Transfer(transfer);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // A dynamic font's glyphs belong to this run's cache: an empty table is written and what is
    // read is dropped.
    if (IsDynamic() && (transfer.IsWriting() || transfer.IsReading()))
    {
        std::vector<CharacterInfo> none;
        transfer.Transfer(none, "m_CharacterRects");
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_KerningValues, "m_KerningValues");
    transfer.Transfer(m_PixelScale, "m_PixelScale");
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData");
    transfer.Align();
    // The size is a float in the data and an int in memory, so it passes through a local that is
    // copied back only when reading.
    float fontSize = static_cast<float>(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize");
    if (transfer.IsReading())
        // Truncated; a value no int holds (or not a number) reads as 0 rather than overflowing.
        m_FontSize = std::fabs(fontSize) < 1.0e9f ? static_cast<int>(fontSize) : 0;
    transfer.Transfer(m_Ascent, "m_Ascent");
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle");
    transfer.Transfer(m_FontNames, "m_FontNames");
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts");
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}

// The template body is visible only in this file, so every transfer type that other code uses has
// to be instantiated here.
template void Font::Transfer(StreamedBinaryRead<false>&);
template void Font::Transfer(StreamedBinaryWrite<false>&);
template void Font::Transfer(ProxyTransfer&);
template void Font::Transfer(RemapPPtrTransfer&);

void Font::SetServices(const Services& services)
{
    gServices = services;
}

const Font::Services& Font::GetServices()
{
    return gServices;
}

// -- Lookups ------------------------------------------------------------------------------------

int Font::GetGlyphNo(UInt16 code) const
{
    // Mode 2 lowers and mode 1 raises ASCII letters before the offset is taken off: with mode 2
    // and an offset of 32, 'A' (65) becomes 97 and gives glyph 65. The result can be negative, so
    // callers test the range before they index with it.
    if (m_ConvertCase == 2 || m_ConvertCase == 1)
    {
        int c = code;
        const int low = c & 0xFF;
        if (m_ConvertCase == 2 && low >= 'A' && low <= 'Z')
            c |= 0x20;
        else if (m_ConvertCase == 1 && low >= 'a' && low <= 'z')
            c &= ~0x20;
        return static_cast<int>(static_cast<int8_t>(c & 0xFF)) - m_AsciiStartOffset;
    }
    return static_cast<int>(code) - m_AsciiStartOffset;
}

// Gives each glyph one key: the font's own size always becomes 0, so with a font size of 16
// requests for 16 and for 0 meet the same entry. AddCharacterToTexture stores sizes by the same
// rule. A font that is not dynamic has a single size and style, so overrides are reported and
// dropped.
void Font::NormalizeRequest(int& size, unsigned& style) const
{
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ReportError("Font size and style overrides are only supported for dynamic fonts.");
        size = 0;
        style = 0;
    }
}

// Binary search, which depends on AddRectToCache keeping the array sorted. lower_bound stops at
// the first entry not below the key, and the second comparison rejects a mere neighbour. Use the
// pointer before the cache changes again.
const Font::CharacterInfo* Font::FindCharacter(int glyph, int size, unsigned style) const
{
    CharacterInfo key;
    key.index = static_cast<UInt32>(glyph);
    key.size = size;
    key.style = style;
    auto it = std::lower_bound(m_CharacterCache.begin(), m_CharacterCache.end(), key);
    if (it == m_CharacterCache.end() || key < *it)
        return nullptr;
    return &*it;
}

Font::CharacterInfo* Font::FindCharacterMutable(int glyph, int size, unsigned style)
{
    return const_cast<CharacterInfo*>(FindCharacter(glyph, size, style));
}

// Null can come only from the sorted array; a direct slot is returned even when it holds no glyph.
const Font::CharacterInfo* Font::LookupCharacter(UInt16 code, int size, unsigned style) const
{
    NormalizeRequest(size, style);
    const int glyph = GetGlyphNo(code);
    // The common case is a direct index; its slot counts even when empty.
    if (glyph >= 0 && glyph < 256 && size == 0 && style == 0)
        return &m_LowCharacterTable[glyph];
    return FindCharacter(glyph, size, style);
}

void Font::GetCharacterRenderInfo(UInt16 code, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped) const
{
    const CharacterInfo* info = LookupCharacter(code, size, style);
    // A missing glyph gives empty rectangles, so the caller builds a quad without area.
    if (info == nullptr)
    {
        vert = Rectf(0, 0, 0, 0);
        uv = Rectf(0, 0, 0, 0);
        flipped = false;
        return;
    }
    vert = info->vert;
    uv = info->uv;
    flipped = info->flipped;
}

// Besides answering, it marks the glyph as used in this frame. CacheFontForText reads the mark
// when it decides which glyphs survive a rebuild, so the call has an effect even if its result is
// ignored.
bool Font::HasCharacterInTexture(UInt16 code, int size, unsigned style)
{
    NormalizeRequest(size, style);
    const int glyph = GetGlyphNo(code);
    if (glyph >= 0 && glyph < 256 && size == 0 && style == 0 && m_LowCharacterTable[glyph].width != 0.0f)
    {
        m_LowCharacterTable[glyph].lastUsedInFrame = s_FrameCount;
        return true;
    }
    CharacterInfo* info = FindCharacterMutable(glyph, size, style);
    if (info == nullptr)
        return false;
    info->lastUsedInFrame = s_FrameCount;
    return true;
}

// A dynamic font can draw glyphs later, so the question is not limited to the texture; other fonts
// have only what was stored.
bool Font::HasCharacter(UInt16 code, int size, unsigned style)
{
    if (IsDynamic())
        return HasCharacterDynamic(code);
    return HasCharacterInTexture(code, size, style);
}

// m_Kerning is a factor on every width. The adjustment for a pair of characters comes from
// GetKerning.
float Font::GetCharacterWidth(UInt16 code, int size, unsigned style) const
{
    const CharacterInfo* info = LookupCharacter(code, size, style);
    return info != nullptr ? info->width * m_Kerning : 0.0f;
}

// Scales in proportion: a spacing of 20 at font size 16 gives 40 for size 32. A font size of 0 has
// no ratio, so the plain value is returned.
float Font::GetLineSpacing(int size) const
{
    if (size != 0 && m_FontSize != 0)
        return m_LineSpacing * static_cast<float>(size) / static_cast<float>(m_FontSize);
    return m_LineSpacing;
}

// The inverse of GetLineSpacing: with the same font, 40 gives back 32.
float Font::GetFontSizeFromSpacing(float spacing) const
{
    return static_cast<float>(m_FontSize) * spacing / m_LineSpacing;
}

float Font::GetKerning(UInt16 previous, UInt16 code) const
{
    auto it = m_KerningValues.find(std::make_pair(previous, code));
    return it != m_KerningValues.end() ? it->second : 0.0f;
}

// -- Tables -------------------------------------------------------------------------------------

bool Font::UsedThisFrame(const CharacterInfo& info) const
{
    // Looks the glyph up again, because HasCharacterInTexture marks the entries of the tables and
    // not the copy passed in here.
    const CharacterInfo* entry = info.index < 256 && info.size == 0 && info.style == 0
                                     ? &m_LowCharacterTable[info.index]
                                     : FindCharacter(static_cast<int>(info.index), info.size, info.style);
    return entry != nullptr && entry->lastUsedInFrame == s_FrameCount;
}

void Font::AddRectToCache(const CharacterInfo& info)
{
    // Inserting at the lower bound keeps the order that FindCharacter needs.
    auto it = std::lower_bound(m_CharacterCache.begin(), m_CharacterCache.end(), info);
    if (it != m_CharacterCache.end() && !(info < *it))
        return; // the entry already there stays
    m_CharacterCache.insert(it, info);
}

// Rebuilds both tables from m_CharacterRects and has to follow a change made to that list as a
// whole. Frame marks set in the tables since then are lost.
void Font::CacheRects()
{
    for (CharacterInfo& slot : m_LowCharacterTable)
    {
        slot = CharacterInfo();
        slot.index = 0xFFFFFFFFu;
    }
    m_CharacterCache.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& info = m_CharacterRects[i];
        // An entry without an index takes its place in the list, so the third one becomes glyph 2.
        // The number is written back into the list as well.
        if (info.index == 0xFFFFFFFFu)
            info.index = static_cast<UInt32>(i);
        if (info.index < 256 && info.size == 0 && info.style == 0)
            m_LowCharacterTable[info.index] = info;
        else
            AddRectToCache(info);
    }
}

void Font::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Runs before CacheRects, which copies the corrected entries. With a stored scale of -2 and a
    // texture 256 wide, the new scale is 2/256, so 1/scale is 128: each quad becomes 128 by 128
    // and widths and line spacing grow 128 times. The scale is positive afterwards, so the
    // conversion does not run twice.
    if (m_PixelScale < 0.0f)
    {
        // An old asset: the scale was given in texels of the texture.
        Texture* texture = m_Texture;
        if (texture == nullptr)
            if (Material* material = m_DefaultMaterial)
                texture = material->GetTexture(Fennic::FastPropertyName("_MainTex"));
        float scale = 1.0f;
        if (texture != nullptr && texture->GetDataWidth() != 0)
            scale = -m_PixelScale / static_cast<float>(texture->GetDataWidth());
        m_PixelScale = scale;
        for (CharacterInfo& info : m_CharacterRects)
        {
            info.vert = Rectf(0, 0, 1.0f / scale, -1.0f / scale);
            info.width /= scale;
        }
        m_LineSpacing /= scale;
    }
    CacheRects();
    if (IsDynamic())
    {
        // Tested before SetupDynamicFont, which puts the embedded family in front; the default
        // name then stays behind it as a second choice.
        if (m_FontNames.empty())
        {
            ReportError("Font does not contain font names!");
            m_FontNames.push_back("Arial");
        }
        SetupDynamicFont();
        ResetCachedTexture();
    }
    // An object changed after loading may already be in use by text meshes, which need the new
    // coordinates.
    if ((mode & kDidLoadFromDisk) == 0)
        ApplyToMeshes();
}

// -- Glyph cache --------------------------------------------------------------------------------

Texture2D* Font::GetCacheTexture() const
{
    Texture* texture = m_Texture;
    if (texture == nullptr || !texture->IsDerivedFrom<Texture2D>())
        return nullptr;
    return static_cast<Texture2D*>(texture);
}

// Expects tightly packed rows of `width` bytes. The pixel copy in memory, if there is one, is
// written row by row.
void Font::UploadToCache(Texture2D& texture, const UInt8* bytes, int x, int y, int width, int height)
{
    if (GfxDevice* device = Texture::GetReachableDevice())
        device->UploadTextureSubData2D(texture.GetTextureID(), const_cast<UInt8*>(bytes), width * height, 0, x, y,
                                       width, height, kTexFormatAlpha8, texture.GetActiveTextureColorSpace());
    // A texture that keeps its pixels keeps them in step with the device copy.
    UInt8* image = texture.GetRawImageData();
    if (image == nullptr || texture.GetTextureFormat() != kTexFormatAlpha8)
        return;
    const int textureWidth = texture.GetDataWidth();
    const int textureHeight = texture.GetDataHeight();
    for (int row = 0; row < height; ++row)
    {
        if (y + row < 0 || y + row >= textureHeight)
            continue;
        // Clips the columns to the texture: x = -2 starts at source column 2, and a width of 10 at
        // x = 250 in a texture 256 wide copies 6 columns.
        const int first = std::max(0, -x);
        const int last = std::min(width, textureWidth - x);
        if (last > first)
            std::memcpy(image + size_t(y + row) * textureWidth + x + first, bytes + size_t(row) * width + first,
                        size_t(last - first));
    }
}

// Starts an empty page with its top left corner as the only candidate. Clearing the set
// invalidates m_NextFreePosition, so it is renewed at once.
void Font::ResetPacking()
{
    m_OccupiedRects.clear();
    m_FreePositions.clear();
    m_NextFreePosition = m_FreePositions.insert(TexturePosition{0, 0}).first;
}

// Empties the cache and gives the texture the size held in m_CacheTextureWidth and
// m_CacheTextureHeight, which GrowTexture may just have raised. The glyphs are forgotten first, so
// the tables are empty even when it returns false. For a font that is not dynamic there is nothing
// to do.
bool Font::ResetCachedTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    CacheRects();

    const int limit = std::min(MaxTextureSize(), kMaxCacheTextureSize);
    // This test ends the growth in CacheFontForText. Setting the size back to the limit lets a
    // later, smaller text use the largest texture.
    if (m_CacheTextureWidth > limit || m_CacheTextureHeight > limit)
    {
        ReportError("Failed to generate dynamic font texture, because all the needed characters do not fit "
                    "onto a single texture. Try using less text or a smaller font size.");
        m_CacheTextureWidth = limit;
        m_CacheTextureHeight = limit;
        return false;
    }
    Texture2D* texture = GetCacheTexture();
    if (texture == nullptr)
        return false;
    // The device copy is the only copy, so it must never be unloaded.
    texture->SetIsUnreloadable(true);
    // The texture is made anew only when its size is wrong or it has no pixels; otherwise clearing
    // it below is enough.
    if (texture->GetDataWidth() != m_CacheTextureWidth || texture->GetDataHeight() != m_CacheTextureHeight ||
        !texture->HasPixelData())
    {
        if (!texture->InitTexture(m_CacheTextureWidth, m_CacheTextureHeight, kTexFormatAlpha8, 0, 1))
            return false;
        texture->UpdateImageData();
    }
    const int bytes = m_CacheTextureWidth * m_CacheTextureHeight;
    UInt8 stackBuffer[kStackZeroBufferSize];
    std::vector<UInt8> heapBuffer;
    UInt8* zero = stackBuffer;
    if (bytes > kStackZeroBufferSize)
    {
        heapBuffer.assign(size_t(bytes), 0);
        zero = heapBuffer.data();
    }
    else
        std::memset(stackBuffer, 0, sizeof(stackBuffer));
    // Without the zeros, coverage of old glyphs would stay in the gaps between new ones.
    UploadToCache(*texture, zero, 0, 0, m_CacheTextureWidth, m_CacheTextureHeight);

    ResetPacking();
    m_PackingPage = 0;
    // A page holds about 8 glyphs of the default size across: size 16 gives 128. The square does
    // not shrink below an earlier value, except that it is held to the texture width: size 40 asks
    // for 512 but gets 256 in a texture 256 wide.
    m_PackingSquare =
        std::min(m_CacheTextureWidth, std::max(m_PackingSquare, NextPowerOfTwo(std::max(1, 8 * m_FontSize))));
    return true;
}

// Doubles the shorter side, or the height when both are equal: 256x256 becomes 256x512, then
// 512x512. Only the numbers change here; ResetCachedTexture must follow to make the texture match.
void Font::GrowTexture(int size)
{
    if (m_CacheTextureWidth < m_CacheTextureHeight)
        m_CacheTextureWidth *= 2;
    else
        m_CacheTextureHeight *= 2;
    m_PackingSquare = std::min(m_CacheTextureWidth, std::max(m_PackingSquare, NextPowerOfTwo(std::max(1, 4 * size))));
}

// Coordinates are relative to the current page, not to the texture. Rectangles that merely touch
// do not overlap: one ending at x = 10 leaves room for another starting at 10.
bool Font::IsFree(const IntRect& r) const
{
    if (r.x < 0 || r.y < 0 || r.x + r.width > m_PackingSquare || r.y + r.height > m_PackingSquare)
        return false;
    for (const IntRect& o : m_OccupiedRects)
        if (r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height)
            return false;
    return true;
}

// Tries the candidate corners from where the last placement stopped, then once more from the
// beginning, then on the next page. False means the last page is reached, or that the rectangle is
// larger than a page. Pages left behind receive no more glyphs.
bool Font::PlaceRect(int width, int height, IntRect& placed)
{
    for (;;)
    {
        const bool fromStart = m_NextFreePosition == m_FreePositions.begin();
        for (auto it = m_NextFreePosition; it != m_FreePositions.end(); ++it)
        {
            IntRect r{it->x, it->y, width, height};
            if (!IsFree(r))
                continue;
            // Slide left, then up, while the texel before is free; never onto the edge from inside.
            while (r.x >= 2)
            {
                IntRect left = r;
                left.x--;
                if (!IsFree(left))
                    break;
                r = left;
            }
            while (r.y >= 2)
            {
                IntRect up = r;
                up.y--;
                if (!IsFree(up))
                    break;
                r = up;
            }
            m_OccupiedRects.push_back(r);
            // The corner used is removed and two new ones are added, to the right and below: a 10
            // by 12 rectangle at (0, 0) leaves (10, 0) and (0, 12). erase returns the following
            // position, which keeps the iterator valid.
            m_NextFreePosition = m_FreePositions.erase(it);
            m_FreePositions.insert(TexturePosition{r.x + r.width, r.y});
            m_FreePositions.insert(TexturePosition{r.x, r.y + r.height});
            placed = r;
            return true;
        }
        if (!fromStart)
        {
            m_NextFreePosition = m_FreePositions.begin();
            continue;
        }
        // A 512x1024 texture with squares of 256 has 4 times 2, or 8 pages.
        const int pages = (m_CacheTextureHeight / m_PackingSquare) * (m_CacheTextureWidth / m_PackingSquare);
        if (m_PackingPage + 1 >= pages)
            return false;
        m_PackingPage++;
        ResetPacking();
    }
}

// Renders one glyph, finds it a place, uploads it and enters it in the list and a lookup table.
// False means only that there was no room, and nothing has been recorded then. A blank glyph is
// still entered, because text needs its advance.
bool Font::AddCharacterToTexture(UInt16 code, int size, unsigned style)
{
    style |= m_DefaultStyle;
    unsigned width = 0, height = 0, pitch = 0;
    Rectf vert(0, 0, 0, 0);
    float advance = 0.0f;
    const UInt8* bitmap = GetCharacterBitmap(width, height, pitch, vert, advance, code, size, style);
    // A size without pixels is treated as a blank glyph with no advance. A true blank, with no
    // size, keeps its advance.
    if (bitmap == nullptr && width * height != 0)
    {
        width = height = 0;
        advance = 0.0f;
    }
    std::vector<UInt8> stored;
    bool flipped = false;
    if (bitmap != nullptr)
    {
        if (width > height)
        {
            // Wide glyphs lie transposed: the packer then sees tall, narrow rectangles.
            stored.resize(size_t(width) * height);
            // Both axes are reversed as well as swapped. For a glyph 3 wide and 2 high, the pixel
            // at row 0, column 0 goes to byte 5 and the one at row 1, column 2 to byte 0. Width
            // and height then describe the stored form, while `vert` keeps the upright size.
            for (unsigned r = 0; r < height; ++r)
                for (unsigned c = 0; c < width; ++c)
                    stored[size_t(width - 1 - c) * height + (height - 1 - r)] = bitmap[size_t(r) * pitch + c];
            std::swap(width, height);
            flipped = true;
        }
        else
        {
            stored.resize(size_t(width) * height);
            for (unsigned r = 0; r < height; ++r)
                std::memcpy(stored.data() + size_t(r) * width, bitmap + size_t(r) * pitch, width);
        }
    }
    // Padding enlarges the quad on all sides. The height is negative, so subtracting makes it
    // taller: with a padding of 1, (2, -3, 8, -10) becomes (1, -2, 10, -12).
    const int p = m_CharacterPadding;
    vert.x -= static_cast<float>(p);
    vert.y += static_cast<float>(p);
    vert.width += static_cast<float>(2 * p);
    vert.height -= static_cast<float>(2 * p);

    IntRect placed;
    // The spacing is reserved in the page but left out of the texture coordinates, so it stays an
    // empty gap between neighbours.
    if (!PlaceRect(static_cast<int>(width) + m_CharacterSpacing + 2 * p,
                   static_cast<int>(height) + m_CharacterSpacing + 2 * p, placed))
        return false;
    // Turns a page number into a texture position, with pages laid out row by row. For page 5, a
    // square of 256 and a width of 1024, the offset is 1280, which gives x = 256 and y = 256.
    const int offset = m_PackingPage * m_PackingSquare;
    const int tx = placed.x + offset % m_CacheTextureWidth;
    const int ty = placed.y + m_PackingSquare * (offset / m_CacheTextureWidth);
    Texture2D* texture = GetCacheTexture();
    if (bitmap != nullptr && texture != nullptr && width * height != 0)
        UploadToCache(*texture, stored.data(), tx + p, ty + p, static_cast<int>(width), static_cast<int>(height));

    const float tw = static_cast<float>(m_CacheTextureWidth);
    const float th = static_cast<float>(m_CacheTextureHeight);
    CharacterInfo info;
    // Begins at the far edge with a negative height, matching the direction of `vert`. A glyph 10
    // high at ty = 0 with a padding of 1, in a texture 256 high, gets y = 12/256 and height
    // -12/256.
    info.uv = Rectf(static_cast<float>(tx) / tw, static_cast<float>(ty + static_cast<int>(height) + 2 * p) / th,
                    static_cast<float>(static_cast<int>(width) + 2 * p) / tw,
                    -static_cast<float>(static_cast<int>(height) + 2 * p) / th);
    info.vert = vert;
    info.width = advance;
    // A code below the offset wraps to a large unsigned value and so goes to the sorted array;
    // FindCharacter casts its key in the same way.
    info.index = static_cast<UInt32>(static_cast<int>(code) - m_AsciiStartOffset);
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedInFrame = s_FrameCount;
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    if (info.index < 256 && info.size == 0 && info.style == 0)
        m_LowCharacterTable[info.index] = info;
    else
        AddRectToCache(info);
    return true;
}

// Makes sure all characters of a text are in the texture, looping until a pass finds or adds every
// one. The first failed pass leads to a refill at the same size, each later one to a larger
// texture, until ResetCachedTexture refuses the size. Adding glyphs to free space leaves existing
// coordinates alone, so only a rebuild is reported.
bool Font::CacheFontForText(const UInt16* codes, int count, int size, unsigned style,
                            const std::vector<TextFormatChange>& formatChanges)
{
    if (!IsDynamic())
        return true;
    if (GetCacheTexture() == nullptr && !ResetCachedTexture())
        return false;

    // One entry of the text being cached; entries from the used-characters list carry their own
    // size and style.
    struct Entry
    {
        UInt16 code;
        int size;
        unsigned style;
        bool own;
    };
    // The text's own codes are read in place; only after a failed pass is the list of what to
    // keep made (the text and the characters used this frame), so a text whose characters are all
    // in the texture already costs no heap call. A text without markup keeps one format throughout.
    std::vector<Entry> used;
    bool fromUsed = false;
    const bool plain = formatChanges.empty();
    bool rebuilt = false;
    int largest = 0;
    int failures = 0;
    for (;;)
    {
        // Made anew for each pass, since every pass walks the text from its beginning.
        std::optional<FormatStack> stack;
        if (!plain)
            stack.emplace(ColorRGBA32(255, 255, 255, 255), size, static_cast<int32_t>(style));
        const int length = fromUsed ? static_cast<int>(used.size()) : std::max(count, 0);
        size_t change = 0;
        bool failed = false;
        for (int i = 0; i < length; ++i)
        {
            // Steps over markup: for "<b>x", a change at position 0 that skips 3 codes leads
            // straight to the x. The loop takes several tags in a row, and the test below it
            // covers a text that ends in a tag.
            while (change < formatChanges.size() && formatChanges[change].startPosition <= i)
            {
                stack->PushFormat(formatChanges[change]);
                i += formatChanges[change].skipCount;
                change++;
            }
            if (i >= length)
                break;
            const Entry e = fromUsed ? used[size_t(i)] : Entry{codes[i], 0, 0, false};
            int glyphSize = e.own ? e.size : plain ? size : stack->Current().size;
            const unsigned glyphStyle = e.own ? e.style : plain ? style : static_cast<unsigned>(stack->Current().style);
            if (glyphSize == 0)
                glyphSize = m_FontSize;
            largest = std::max(largest, glyphSize);
            // Control codes such as line breaks have no glyph and are never drawn. For the others
            // the lookup also sets the frame mark, which protects the glyph if a later character
            // forces a rebuild.
            if (e.code < 32 || HasCharacterInTexture(e.code, glyphSize, glyphStyle))
                continue;
            if (!AddCharacterToTexture(e.code, glyphSize, glyphStyle))
            {
                failed = true;
                break;
            }
        }
        if (!failed)
            break;
        // The list has to be collected before ResetCachedTexture, which clears both the entries
        // and their marks. The text goes in first and in order, so the positions of the format
        // changes still fit. Adding the offset turns an index back into its character code.
        if (++failures == 1)
        {
            // Keep exactly what this text and this frame need, then start over.
            used.clear();
            for (int i = 0; i < count; ++i)
                used.push_back(Entry{codes[i], 0, 0, false});
            // The lookup tables hold the use marks; m_CharacterRects holds what the texture has.
            for (const CharacterInfo& info : m_CharacterRects)
                if (UsedThisFrame(info))
                    used.push_back(Entry{static_cast<UInt16>(info.index + m_AsciiStartOffset),
                                         info.size == 0 ? m_FontSize : info.size, info.style, true});
            fromUsed = true;
        }
        else
            GrowTexture(largest);
        rebuilt = true;
        if (!ResetCachedTexture())
            return false;
    }
    if (rebuilt)
    {
        // Rebuilding meshes can lead back into this method and to another rebuild. The counter
        // makes such nested rebuilds silent, so scripts get one call when the outermost is done.
        // It is back at 0 before that call, so a rebuild caused by the script is reported in turn.
        gRebuildDepth++;
        if (gServices.flushTextMeshes != nullptr)
            gServices.flushTextMeshes();
        ApplyToMeshes();
        gRebuildDepth--;
        if (gRebuildDepth == 0)
            InvokeFontTextureRebuildCallback();
    }
    return true;
}

// UTF-16 units are handled one by one, so a surrogate pair counts as two codes.
bool Font::RequestCharactersInTexture(const std::u16string& text, int size, unsigned style)
{
    return CacheFontForText(reinterpret_cast<const UInt16*>(text.data()), static_cast<int>(text.size()), size, style);
}

// Does not draw missing glyphs: it returns false and leaves `out` untouched. The successful test
// also marks the glyph as used in this frame. Size and style are returned as requested, so a size
// of 0 stays 0.
bool Font::GetCharacterInfo(UInt16 code, int size, unsigned style, ScriptCharacterInfo& out)
{
    if (!HasCharacterInTexture(code, size, style))
        return false;
    out.index = code;
    out.size = size;
    out.style = static_cast<int>(style);
    GetCharacterRenderInfo(code, size, style, out.vert, out.uv, out.flipped);
    out.width = GetCharacterWidth(code, size, style);
    return true;
}

void Font::ApplyToMeshes()
{
    // Text mesh components keep their own copy of the glyph coordinates, which a rebuilt texture
    // makes stale.
    if (GetServices().rebuildTextMeshes != nullptr)
        GetServices().rebuildTextMeshes();
}

// Does nothing when the font has no script object, or when the script side or its method is
// missing. Exceptions thrown by the script are logged with the font as context.
void Font::InvokeFontTextureRebuildCallback()
{
    ScriptingObject* object = GetCachedScriptingObject();
    ScriptingManager* manager = GetScriptingManager();
    if (object == nullptr || manager == nullptr || manager->GetCommonClasses().fontInvokeTextureRebuilt.IsNull())
        return;
    ScriptingInvocation invocation(manager->GetCommonClasses().fontInvokeTextureRebuilt);
    invocation.object = object;
    invocation.logContext = GetInstanceID();
    invocation.logException = true;
    invocation.Invoke();
}
