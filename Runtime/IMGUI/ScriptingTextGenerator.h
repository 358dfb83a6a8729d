#pragma once
// The native side of the scripts' text generator: lays a text out inside a rectangle with the
// settings a script passes, optionally searching for the largest font size that fits (best fit),
// then moves the result into the rectangle by anchor and pivot with y pointing up. The vertices,
// the per-character cursor positions and advances and the per-line starts and heights stay in the
// generator until the next layout.
#include <string>
#include <vector>

#include "Runtime/IMGUI/NativeTextGenerator.h"

class Font;

class ScriptingTextGenerator
{
public:
    struct CharInfo
    {
        Vector2f cursorPos;
        float charWidth;
    };
    struct LineInfo
    {
        int startCharIdx;
        int height;
    };
    enum
    {
        kWrap = 0,
        kOverflow = 1
    };
    enum
    {
        kTruncate = 0
    };

    // Lays `text` (UTF-8) out; without a font nothing changes but the populated flag. The
    // overflow modes are 0 (wrap or truncate) or 1 (overflow).
    void GetStringRenderInfo(const std::string& text, Font* font, ColorRGBA32 color, int fontSize, float scaleFactor,
                             float lineSpacing, int style, bool richText, bool resizeTextForBestFit,
                             int resizeTextMinSize, int resizeTextMaxSize, int verticalOverflow, int horizontalOverflow,
                             bool updateBounds, int anchor, Vector2f extents, Vector2f pivot, bool unused,
                             bool generateOutOfBounds);
    // The vertices become 4 × n + 4 default ones.
    void InitVerts(int n);
    void InitCharAndLineInfo(int characters, int lines);
    // Where a text whose rectangle has `extents` and `heightLeft` of free height goes.
    static Vector3f GetTextOffset(Vector2f extents, float heightLeft, int anchor, Vector2f pivot, bool pixelCorrect);

    const std::vector<UI::UIVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<CharInfo>& GetCharacters() const { return m_Characters; }
    const std::vector<LineInfo>& GetLines() const { return m_Lines; }
    bool IsPopulated() const { return m_Populated; }
    Vector2f GetRectExtents() const { return m_RectExtents; }
    int GetVertexCount() const { return m_VertexCount; }
    int GetFontSizeUsedForBestFit() const { return m_FontSizeUsedForBestFit; }

private:
    // Places the last layout's vertices, characters and lines in the rectangle.
    void Finish(const NativeTextGenerator& layout, int size, int anchor, Vector2f box, float layoutHeight,
                bool ownHeight, bool ownWidth, Vector2f pivot);

    std::vector<UI::UIVertex> m_Vertices;
    std::vector<CharInfo> m_Characters;
    std::vector<LineInfo> m_Lines;
    bool m_Populated = false;
    Vector2f m_RectExtents{0.0F, 0.0F};
    int m_VertexCount = 0;
    int m_FontSizeUsedForBestFit = 0;
};
