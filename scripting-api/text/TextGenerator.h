#pragma once
// KestoEngine.TextGenerator: lays a string out into canvas vertices, character positions and lines
// through the engine's text layout, and keeps the last result so that laying out the same text with
// equal settings again costs nothing. TextGenerationSettings is the value record of every layout
// input, with the equality that decides reuse. GUIText exposes the setters of the GUI text element.
#include <cstdint>

#include "scripting-api/canvas/Canvas.h" // UIVertex
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/text/Font.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class HorizontalWrapMode : int32_t
{
    Wrap = 0,
    Overflow = 1,
};
enum class VerticalWrapMode : int32_t
{
    Truncate = 0,
    Overflow = 1,
};
enum class TextAlignment : int32_t
{
    Left = 0,
    Center = 1,
    Right = 2,
};

struct TextGenerationSettings
{
    BRASK_STRUCT(TextGenerationSettings)
    brask::Ref<Font> font;
    Color color;
    int32_t fontSize;
    float lineSpacing;
    bool richText;
    float scaleFactor;
    FontStyle fontStyle;
    TextAnchor textAnchor;
    bool resizeTextForBestFit;
    int32_t resizeTextMinSize;
    int32_t resizeTextMaxSize;
    bool updateBounds;
    VerticalWrapMode verticalOverflow;
    HorizontalWrapMode horizontalOverflow;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds;

    // Equal when a layout with `other` gives the same result: colours equal in 8 bits, floats
    // approximately equal, the font the same engine object; generateOutOfBounds takes no part.
    bool Equals(const TextGenerationSettings& other) const;
};

struct UICharInfo
{
    BRASK_STRUCT(UICharInfo)
    Vector2 cursorPos;
    float charWidth;
    // Field by field; lists of character infos compare with it.
    friend bool operator==(const UICharInfo& a, const UICharInfo& b)
    {
        return a.cursorPos == b.cursorPos && a.charWidth == b.charWidth;
    }
};
static_assert(sizeof(UICharInfo) == 12, "the engine writes 12-byte character infos");

struct UILineInfo
{
    BRASK_STRUCT(UILineInfo)
    int32_t startCharIdx;
    int32_t height;
    friend bool operator==(const UILineInfo& a, const UILineInfo& b)
    {
        return a.startCharIdx == b.startCharIdx && a.height == b.height;
    }
};
static_assert(sizeof(UILineInfo) == 8, "the engine writes 8-byte line infos");

class TextGenerator : public brask::Object
{
    BRASK_CLASS(TextGenerator, brask::Object)
public:
    template <class T> using List = System::Collections::Generic::List<T>;

    intptr_t m_Ptr; // the native generator; 0 once disposed
    brask::Ref<brask::String> m_LastString;
    TextGenerationSettings m_LastSettings;
    bool m_HasGenerated;
    bool m_LastValid;
    brask::Ref<List<UIVertex>> m_Verts;
    brask::Ref<List<UICharInfo>> m_Characters;
    brask::Ref<List<UILineInfo>> m_Lines;
    bool m_CachedVerts;
    bool m_CachedCharacters;
    bool m_CachedLines;

    static TextGenerator* New(int32_t initialCapacity = 50);
    void Ctor() { Ctor(50); }
    void Ctor(int32_t initialCapacity);
    void Dispose() { Dispose_cpp(); }
    void Finalize();

    void Invalidate() { m_HasGenerated = false; }
    // Generates only when the text or the compared settings differ from the last generation.
    bool Populate(brask::String* str, TextGenerationSettings settings);
    bool PopulateAlways(brask::String* str, TextGenerationSettings settings);
    float GetPreferredWidth(brask::String* str, TextGenerationSettings settings);
    float GetPreferredHeight(brask::String* str, TextGenerationSettings settings);

    List<UIVertex>* get_verts();
    List<UICharInfo>* get_characters();
    List<UILineInfo>* get_lines();
    void GetVertices(List<UIVertex>* vertices) { GetVerticesInternal(vertices); }
    void GetCharacters(List<UICharInfo>* characters) { GetCharactersInternal(characters); }
    void GetLines(List<UILineInfo>* lines) { GetLinesInternal(lines); }
    int32_t get_characterCountVisible();

    // Internal calls; after Dispose each raises NullReferenceException "GetRef".
    void Init();
    void Dispose_cpp();
    Rect get_rectExtents();
    int32_t get_vertexCount();
    int32_t get_characterCount();
    int32_t get_lineCount();
    int32_t get_fontSizeUsedForBestFit();
    void GetVerticesInternal(List<UIVertex>* vertices);
    void GetCharactersInternal(List<UICharInfo>* characters);
    void GetLinesInternal(List<UILineInfo>* lines);
    brask::Array<UIVertex>* GetVerticesArray();
    brask::Array<UICharInfo>* GetCharactersArray();
    brask::Array<UILineInfo>* GetLinesArray();

private:
    // The settings with the overrides a non-dynamic font cannot honour removed (warned).
    TextGenerationSettings ValidatedSettings(TextGenerationSettings settings);
};

class GUIText : public Behaviour
{
    BRASK_CLASS(GUIText, Behaviour)
public:
    void set_text(brask::String* value);
    void set_alignment(TextAlignment value);
    void set_anchor(TextAnchor value);
};

// The native bodies of the text generator's and the GUI text's internal calls (before the runtime
// starts), and their classes (once it runs).
void RegisterTextGeneratorInternalCalls();
void RegisterTextGeneratorScriptingClasses();
// How many layouts the native generators ran, for tests that tell a reuse from a generation.
int TextGeneratorNativeLayoutCount();
// How many times any generator's Populate was asked, reused or not.
int TextGeneratorPopulateCount();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::TextAnchor)
BRASK_ENUM(KestoEngine::HorizontalWrapMode)
BRASK_ENUM(KestoEngine::VerticalWrapMode)
BRASK_ENUM(KestoEngine::TextAlignment)
