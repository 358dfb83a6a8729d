#pragma once
// The cache of laid-out texts. GUI styles, GUI text elements and text mesh components draw and
// measure the same texts frame after frame; each distinct request (text, font and layout
// settings) is laid out once into a mesh and kept with its bounds and cursor positions. Entries
// not asked for during 6 frames are dropped by the per-frame collection; the whole cache is
// dropped after a dynamic font's texture rebuild and when objects are unloaded.
//
// An entry must not be kept across frames without asking again: it may be gone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class Font;
class Mesh;
class ChannelAssigns;

class TextMeshGenerator2
{
public:
    ~TextMeshGenerator2();
    TextMeshGenerator2(const TextMeshGenerator2&) = delete;
    TextMeshGenerator2& operator=(const TextMeshGenerator2&) = delete;

    // The entry for this request; a null font stands for the built-in "Arial.ttf". Anchor 9
    // matches any anchor and alignment; alignment 3 follows the anchor's column.
    static TextMeshGenerator2& Get(std::u16string_view text, Font* font, int anchor, int alignment, float wrapWidth,
                                   float tabSize, float lineSpacing, bool richText, bool pixelCorrect,
                                   ColorRGBA32 color, int fontSize, int fontStyle);
    // Where the text's origin goes for a rectangle.
    Vector2f GetTextOffset(const Rectf& rect) const;
    // The cursor before character `index`, placed for the rectangle.
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    // Draws the mesh through the device's dynamic buffer and marks the entry used.
    void RenderRaw(const ChannelAssigns& channels);

    // Drops every entry more than 5 frames behind the time manager's frame count.
    static void GarbageCollect();
    // Drops every entry, the last first.
    static void Flush();
    static int GetCachedCount();

    Mesh* GetMesh() const { return m_Mesh; }
    const Rectf& GetBounds() const { return m_Bounds; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }
    int GetAnchor() const { return m_Anchor; }
    int GetAlignment() const { return m_Alignment; }
    const std::u16string& GetText() const { return m_Text; }
    // The built-in font, looked up once.
    static Font* GetBuiltinFont();
    // Tests: the frame count the cache reads (null: the time manager's).
    static void SetFrameCountFunctionForTests(int (*frameCount)());

private:
    TextMeshGenerator2() = default;
    void Generate();

    float m_WrapWidth = 0.0F;
    int m_Anchor = 0;
    int m_Alignment = 0;
    float m_LineSpacing = 1.0F;
    float m_TabSize = 4.0F;
    bool m_RichText = true;
    int m_FontID = 0;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color;
    bool m_PixelCorrect = false;
    Rectf m_Bounds;
    std::u16string m_Text;
    Mesh* m_Mesh = nullptr;
    std::vector<Vector2f> m_CursorPositions;
    int m_LastUsedFrame = 0;
    // Order of making, which decides among entries that match alike.
    uint64_t m_Sequence = 0;
};
