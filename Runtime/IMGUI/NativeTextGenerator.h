#pragma once
// The text layout engine: lays one UTF-16 text out with one font into quads of four vertices
// (position, colour, texture coordinate), with triangle lists per material, line wrapping at a
// width, left, centred or right lines, tab stops, kerning, rich-text markup and inline image quads.
// It also records a cursor position and an advance per character and a start and height per
// line, and reports the bounds. A short-lived worker: construct, Setup, ProcessString, read.
//
// Coordinates are pixels, x to the right and y down from the top of the first line.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Runtime/Filters/Misc/TextFormatting.h" // TextFormatChange, FormatStack
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/UI/UIVertex.h"

class Font;

class NativeTextGenerator
{
public:
    static constexpr int kMaxMaterials = 8;

    struct LineInfo
    {
        int startCharIdx;
        float height;
    };

    // `text` and `vertices` stay the caller's and must outlive the generator; the number of
    // vertices fixes how many characters are laid out.
    NativeTextGenerator(std::u16string_view text, Font& font, ColorRGBA32 color, int fontSize, float scaleFactor,
                        Vector2f extents, bool richText, int fontStyle, float lineSpacing, int alignment, int tabSize,
                        bool pixelCorrect, float sizeFactor, bool generateOutOfBounds, UI::UIVertex* vertices,
                        int vertexCount);

    bool Setup();
    bool ProcessString();
    Rectf GetBounds() const;

    // Results.
    int GetVerticesWritten() const { return m_VertexWrite; }
    int GetCharacterLimit() const { return m_Limit; }
    int GetMaterialCount() const { return m_MaterialCount; }
    const std::vector<uint16_t>& GetIndices(int material) const { return m_Indices[material]; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    const std::vector<float>& GetAdvances() const { return m_Advances; }
    const std::vector<LineInfo>& GetLines() const { return m_Lines; }
    float GetMaxLineWidth() const { return m_MaxLineWidth; }
    float GetTotalHeight() const { return m_Pen.y; }
    // The running height of the current line: the base height after a completed layout, or the
    // height of the line that did not fit.
    float GetLineRunningHeight() const { return m_LineRunningHeight; }
    int GetScaledSize() const { return m_ScaledSize; }

private:
    float R(float v) const;
    void ApplyFormatChanges(int& i);
    bool InsertCharacter(int i, uint16_t code);
    void InsertSpace(int i);
    bool InsertTab(int i);
    bool InsertLineBreak(int i);
    void WriteEmptyQuad(int i);
    void AddQuadTriangles(int material, int q);
    void FixLineOffset(float width, int from, int to);
    void ShiftDown(float lineHeight, int from, int to);
    float LineHeightsMax(int from, int to) const; // max over [from, to]
    int TopSize() const;

    std::u16string_view m_Text;
    Font& m_Font;
    ColorRGBA32 m_Color;
    float m_ScaleFactor;
    Vector2f m_Extents;
    bool m_RichText;
    int m_FontStyle;
    float m_LineSpacing;
    int m_Alignment;
    int m_TabSize;
    bool m_PixelCorrect;
    float m_SizeFactor;
    bool m_GenerateOutOfBounds;
    UI::UIVertex* m_Vertices;
    int m_VertexCount;

    int m_ScaledSize = 0;
    std::vector<TextFormatChange> m_FormatChanges;
    size_t m_NextFormatChange = 0;
    FormatStack m_FormatStack;
    std::vector<uint16_t> m_Indices[kMaxMaterials];
    int m_MaterialCount = 1;
    std::vector<Vector2f> m_CursorPositions;
    std::vector<float> m_Advances;
    std::vector<float> m_LineHeights; // per character
    std::vector<LineInfo> m_Lines;

    Vector3f m_Pen{0.0F, 0.0F, 0.0F};
    int m_VertexWrite = 0;
    int m_PreviousCode = -1;
    int m_Limit = 0;
    float m_TabWidth = 0.0F;
    int m_LineStart = 0;
    int m_WordStart = 0;
    int m_FirstTrailingSpace = 0;
    float m_LineWidth = 0.0F;
    float m_WordWidth = 0.0F;
    float m_SpacesWidth = 0.0F;
    int m_SpacesCount = 0;
    float m_SpacesStartX = 0.0F;
    float m_WordStartX = 0.0F;
    float m_LineRunningHeight = 0.0F;
    float m_BaseLineHeight = 0.0F;
    float m_MaxLineWidth = 0.0F;
    bool m_Fits = true;
};
