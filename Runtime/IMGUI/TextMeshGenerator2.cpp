/*
 * Lays out a text once per distinct request and hands the same entry back to later requests that
 * match. Get hashes the text and font into a key, searches the index for an entry with equal
 * settings, and otherwise builds one whose Generate fills a mesh, bounds and cursor positions. The
 * ordered cache owns the entries, and the index holds plain pointers to the same ones, so removal
 * has to touch both. Get and RenderRaw stamp an entry with the current frame, and GarbageCollect
 * judges its age by that stamp.
 */
#include "Runtime/IMGUI/TextMeshGenerator2.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/NativeTextGenerator.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Position (three floats), colour (four bytes), first texture coordinate (two floats).
constexpr uint32_t kTextChannels =
    (1 << kShaderChannelVertex) | (1 << kShaderChannelColor) | (1 << kShaderChannelTexCoord0);
// Anchors 0 to 8 form a 3 by 3 grid, with the column as anchor % 3 and the row as anchor / 3, so 9
// is the first value outside it.
constexpr int kAnchorAny = 9;
constexpr int kAlignmentFromAnchor = 3;
// An entry survives this many frames without being asked for.
constexpr int kFramesKept = 5;

// The entries in the order they were made, each with a key of its text and font; and the same
// entries by key, so that a lookup looks only at entries of its text, however many there are.
struct CacheSlot
{
    uint64_t key;
    // Owned by the cache: GarbageCollect and Flush delete it, and the index must not outlive it.
    TextMeshGenerator2* entry;
};

std::vector<CacheSlot>& Cache()
{
    static std::vector<CacheSlot> cache;
    return cache;
}

// A multimap, because requests for one text and font that differ in wrap width, colour or other
// settings share a key.
std::unordered_multimap<uint64_t, TextMeshGenerator2*>& Index()
{
    static std::unordered_multimap<uint64_t, TextMeshGenerator2*> index;
    return index;
}

// Compares entry pointers because several entries can sit under one key; erasing by key would drop
// its neighbours too.
void Unindex(const CacheSlot& slot)
{
    auto [first, last] = Index().equal_range(slot.key);
    for (auto it = first; it != last; ++it)
        if (it->second == slot.entry)
        {
            Index().erase(it);
            return;
        }
}

// The font ID seeds the hash and each 16-bit unit is mixed in. The key just narrows the search:
// Get still compares font and text in full, so a collision costs time and never returns a wrong
// entry.
uint64_t KeyOf(std::u16string_view text, int fontID)
{
    uint64_t h = 1469598103934665603ull ^ static_cast<uint32_t>(fontID);
    for (char16_t c : text)
        h = (h ^ static_cast<uint16_t>(c)) * 1099511628211ull;
    return h;
}

int (*gFrameCountForTests)() = nullptr;

int CurrentFrame()
{
    if (gFrameCountForTests != nullptr)
        return gFrameCountForTests();
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the frame stays 0, so entries do not age.
    return time != nullptr ? time->GetFrameCount() : 0;
}

// The layout's scratch arrays, kept between generations.
struct Scratch
{
    std::vector<UI::UIVertex> vertices;
    std::vector<Vector3f> positions;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uvs;
};
// One shared set of arrays that each Generate overwrites, so nothing may hold on to their contents
// after a generation ends.
Scratch& GetScratch()
{
    static Scratch scratch;
    return scratch;
}
} // namespace

TextMeshGenerator2::~TextMeshGenerator2()
{
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
}

Font* TextMeshGenerator2::GetBuiltinFont()
{
    static PPtr<Font> builtin;
    // Resolving on each call means that a font object which no longer exists is requested again
    // from the font services. The result is null when no such service is set.
    if (builtin.Resolve() == nullptr && Font::GetServices().builtinFont != nullptr)
        builtin = Font::GetServices().builtinFont();
    return builtin.Resolve();
}

void TextMeshGenerator2::SetFrameCountFunctionForTests(int (*frameCount)())
{
    gFrameCountForTests = frameCount;
}

// Normalizes the request first, so that equivalent requests meet in one entry, then searches, and
// lays out only on a miss. The returned reference is valid until GarbageCollect or Flush deletes
// the entry.
TextMeshGenerator2& TextMeshGenerator2::Get(std::u16string_view text, Font* font, int anchor, int alignment,
                                            float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                            bool pixelCorrect, ColorRGBA32 color, int fontSize, int fontStyle)
{
    if (font == nullptr)
        font = GetBuiltinFont();
    // Has to be worked out before the next step zeroes the size and style it tests.
    const bool overridden = font != nullptr && !font->IsDynamic() && (fontSize != 0 || fontStyle != 0);
    // A font that is not dynamic ignores size and style, so requests for size 14 and size 0 share
    // one entry.
    if (font != nullptr && !font->IsDynamic())
        fontSize = fontStyle = 0;
    // Anchor 5, for example, lies in column 5 % 3 = 2 and gives alignment 2; a negative anchor
    // gives 0.
    if (alignment == kAlignmentFromAnchor)
        alignment = anchor >= 0 ? anchor % 3 : 0;
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;

    const uint64_t key = KeyOf(text, fontID);
    // Of several entries that match (any anchor asked for), the one made first.
    TextMeshGenerator2* found = nullptr;
    auto [first, last] = Index().equal_range(key);
    for (auto it = first; it != last; ++it)
    {
        TextMeshGenerator2* entry = it->second;
        if (entry->m_FontID != fontID)
            continue;
        if (anchor != kAnchorAny && (entry->m_Anchor != anchor || entry->m_Alignment != alignment))
            continue;
        if (entry->m_WrapWidth != wrapWidth || entry->m_TabSize != tabSize || entry->m_LineSpacing != lineSpacing ||
            entry->m_FontSize != fontSize || entry->m_FontStyle != fontStyle || entry->m_RichText != richText ||
            entry->m_PixelCorrect != pixelCorrect || !(entry->m_Color == color))
            continue;
        // The length test comes first, so the byte comparison never reads past the shorter text.
        if (entry->m_Text.size() != text.size() ||
            std::memcmp(entry->m_Text.data(), text.data(), text.size() * sizeof(char16_t)) != 0)
            continue;
        if (found == nullptr || entry->m_Sequence < found->m_Sequence)
            found = entry;
    }
    if (found != nullptr)
    {
        found->m_LastUsedFrame = CurrentFrame();
        return *found;
    }

    // Reached only on a miss, so a text drawn every frame warns once when its entry is made, not
    // on each draw.
    if (overridden)
        DebugStringToFile("Font size and style overrides are only supported for dynamic fonts.", 0, "", 0,
                          kScriptingWarning);
    auto* entry = new TextMeshGenerator2();
    entry->m_WrapWidth = wrapWidth;
    // An entry made for "any anchor" is stored under anchor 0, and a later request for anchor 0
    // with the same alignment can find it.
    entry->m_Anchor = anchor == kAnchorAny ? 0 : anchor;
    entry->m_Alignment = alignment;
    entry->m_LineSpacing = lineSpacing;
    entry->m_TabSize = tabSize;
    entry->m_RichText = richText;
    entry->m_FontID = fontID;
    entry->m_FontSize = fontSize;
    entry->m_FontStyle = fontStyle;
    entry->m_Color = color;
    entry->m_PixelCorrect = pixelCorrect;
    entry->m_Text.assign(text.data(), text.size());
    entry->m_LastUsedFrame = CurrentFrame();
    static uint64_t sequence = 0;
    entry->m_Sequence = ++sequence;
    entry->Generate();
    // Both containers get the same key, which Unindex relies on to find the entry again.
    Cache().push_back(CacheSlot{key, entry});
    Index().emplace(key, entry);
    return *entry;
}

void TextMeshGenerator2::Generate()
{
    // The mesh object is made on the first generation and merely cleared on a later one.
    if (m_Mesh == nullptr)
    {
        m_Mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        m_Mesh->Reset();
        m_Mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Mesh->SetHideFlags(kHideAndDontSave);
    }
    else
        m_Mesh->Clear(true);

    PPtr<Font> fontPtr;
    fontPtr.SetInstanceID(m_FontID);
    Font* font = fontPtr.Resolve();
    // With no font this single cursor at the origin is what remains, so GetCursorPosition still
    // has an element to read.
    m_CursorPositions.assign(1, Vector2f(0.0F, 0.0F));
    m_Bounds = Rectf();
    if (font == nullptr)
        return;

    Scratch& scratch = GetScratch();
    // Four vertices per UTF-16 unit and four spare ones: a text of 3 units gets 16.
    const size_t vertexCount = m_Text.size() * 4 + 4;
    scratch.vertices.assign(vertexCount, UI::UIVertex());
    // The height limit is FLT_MAX, so only the wrap width constrains the layout. The tab size
    // loses its fraction here, although Get compares it as a float.
    NativeTextGenerator layout(m_Text, *font, m_Color, m_FontSize, 1.0F, Vector2f(m_WrapWidth, FLT_MAX), m_RichText,
                               m_FontStyle, m_LineSpacing, m_Alignment, static_cast<int>(m_TabSize), m_PixelCorrect,
                               1.0F, false, scratch.vertices.data(), static_cast<int>(vertexCount));
    layout.Setup();
    layout.ProcessString();
    m_Bounds = layout.GetBounds();

    // The layout may write fewer vertices than were reserved, so just the written part goes into
    // the mesh.
    const int written = layout.GetVerticesWritten();
    scratch.positions.resize(written);
    scratch.colors.resize(written);
    scratch.uvs.resize(written);
    for (int v = 0; v < written; ++v)
    {
        scratch.positions[v] = scratch.vertices[v].position;
        scratch.colors[v] = scratch.vertices[v].color;
        scratch.uvs[v] = scratch.vertices[v].uv0;
    }
    m_Mesh->SetVertices(scratch.positions.data(), written);
    m_Mesh->SetColors(scratch.colors.data(), written);
    m_Mesh->SetUv(0, scratch.uvs.data(), written);
    m_Mesh->SetSubMeshCount(layout.GetMaterialCount(), false);
    for (int material = 0; material < layout.GetMaterialCount(); ++material)
    {
        const std::vector<uint16_t>& indices = layout.GetIndices(material);
        if (!indices.empty())
            m_Mesh->SetIndicesComplex(indices.data(), static_cast<uint32_t>(indices.size()), material,
                                      kPrimitiveTriangles, kIndicesAre16Bit);
    }
    // The box starts as a point at the origin and grows, so it contains the origin even when the
    // text lies away from it: bounds from x 2 to 10 give a box from 0 to 10.
    AABB box(Vector3f(0.0F, 0.0F, 0.0F), Vector3f(0.0F, 0.0F, 0.0F));
    box.Encapsulate(Vector3f(m_Bounds.x, m_Bounds.y, 0.0F));
    box.Encapsulate(Vector3f(m_Bounds.x + m_Bounds.width, m_Bounds.y + m_Bounds.height, 0.0F));
    m_Mesh->SetBounds(box);
    m_Mesh->SetChannelsDirty(m_Mesh->GetAvailableChannels(), true);

    const std::vector<Vector2f>& cursors = layout.GetCursorPositions();
    m_CursorPositions.assign(cursors.begin(), cursors.end());
}

// Takes the rectangle's left edge, middle or right edge as x without subtracting the text's width,
// while y does account for its height. With y 10, height 100 and a text 20 high, rows 0, 1 and 2
// give 10, 50 and 90.
Vector2f TextMeshGenerator2::GetTextOffset(const Rectf& rect) const
{
    const int column = m_Anchor % 3;
    const int row = m_Anchor / 3;
    const float h = m_Bounds.height;
    float x = rect.x;
    if (column == 1)
        x = rect.x + rect.width * 0.5F;
    else if (column == 2)
        x = rect.x + rect.width;
    float y = rect.y;
    if (row == 1)
        y = (2.0F * rect.y + rect.height - h) * 0.5F;
    else if (row == 2)
        y = rect.y + rect.height - h;
    if (m_PixelCorrect)
    {
        // Rounds to the nearest whole pixel with halves going up: 10.5 becomes 11 and -0.5 becomes
        // 0.
        x = std::floor(x + 0.5F);
        y = std::floor(y + 0.5F);
    }
    return Vector2f(x, y);
}

Vector2f TextMeshGenerator2::GetCursorPosition(const Rectf& rect, int index) const
{
    // An index equal to the text's length is allowed and means the cursor after the last
    // character.
    int i = index < 0 ? 0 : std::min(index, static_cast<int>(m_Text.size()));
    // Keeps a character's four vertices within 16-bit numbering: 4 × 16383 + 4 is 65536, one too
    // many, so 16382 is the last index used.
    if (4 * i + 4 > 65535)
        i = 16382;
    i = std::min(i, static_cast<int>(m_CursorPositions.size()) - 1);
    return m_CursorPositions[std::max(i, 0)] + GetTextOffset(rect);
}

void TextMeshGenerator2::RenderRaw(const ChannelAssigns& channels)
{
    // Stamped before the early returns, so an entry with nothing to draw is kept alive as well.
    m_LastUsedFrame = CurrentFrame();
    if (m_Mesh == nullptr || !IsGfxDevice())
        return;
    const uint32_t vertexCount = static_cast<uint32_t>(m_Mesh->GetVertexCount());
    const uint32_t indexCount = m_Mesh->GetTotalndexCount();
    if (vertexCount == 0 || indexCount == 0)
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (!vbo.GetChunk(kTextChannels, vertexCount, indexCount, DynamicVBO::kChunkTriangles, &vertexData, &indexData))
        return;
    struct TextVertex
    {
        Vector3f position;
        ColorRGBA32 color;
        Vector2f uv;
    };
    // The member order and size must match kTextChannels: 12 bytes of position, 4 of colour and 8
    // of texture coordinate.
    static_assert(sizeof(TextVertex) == 24, "the chunk's packed layout");
    auto* out = static_cast<TextVertex*>(vertexData);
    StrideIterator<const Vector3f> position = m_Mesh->GetVertexBegin();
    StrideIterator<const ColorRGBA32> color = m_Mesh->GetColorBegin();
    StrideIterator<const Vector2f> uv = m_Mesh->GetUvBegin(0);
    for (uint32_t v = 0; v < vertexCount; ++v, ++position, ++color, ++uv)
        out[v] = TextVertex{*position, *color, *uv};
    // Copies the indices of all submeshes in one block, so the whole text goes out in a single
    // draw, whatever its material count.
    std::memcpy(indexData, m_Mesh->GetIndexBuffer16(), indexCount * sizeof(uint16_t));
    vbo.ReleaseChunk(vertexCount, indexCount);
    vbo.DrawChunk(channels);
}

void TextMeshGenerator2::GarbageCollect()
{
    std::vector<CacheSlot>& cache = Cache();
    const int frame = CurrentFrame();
    // Runs backwards because erasing slot i shifts just the slots after it, which were already
    // visited. An entry last used in frame 10 survives frame 15 and goes in frame 16.
    for (int i = static_cast<int>(cache.size()) - 1; i >= 0; --i)
        if (frame - cache[i].entry->m_LastUsedFrame > kFramesKept)
        {
            Unindex(cache[i]);
            delete cache[i].entry;
            cache.erase(cache.begin() + i);
        }
}

void TextMeshGenerator2::Flush()
{
    std::vector<CacheSlot>& cache = Cache();
    // Emptied before the deletions, so the index never holds a pointer to a deleted entry.
    Index().clear();
    while (!cache.empty())
    {
        delete cache.back().entry;
        cache.pop_back();
    }
}

int TextMeshGenerator2::GetCachedCount()
{
    return static_cast<int>(Cache().size());
}
