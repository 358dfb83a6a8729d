// Script side of KestoEngine.TextGenerator and GUIText: the reuse rule, the settings validation and
// the element lists live here; layout and the element arrays are internal calls.
#include "scripting-api/text/TextGenerator.h"

#include <atomic>

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/services/Debug.h"

// Populate compares the string and settings with the last ones and either returns the stored
// result or goes on to PopulateAlways, which records them, marks three element lists as out of
// date and runs the native layout on validated settings. The lists are refilled only when their
// getters are next called, so a layout whose lines nobody reads costs no copy of them. The
// preferred width and height queries take the same path with altered settings and so replace the
// generator's current result. Ctor has to come first, because it creates the lists that the
// getters hand to native code and calls Init.
BRASK_ENUM_REGISTER(KestoEngine::TextAnchor)
{
    c.Name("KestoEngine", "TextAnchor", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::HorizontalWrapMode)
{
    c.Name("KestoEngine", "HorizontalWrapMode", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::VerticalWrapMode)
{
    c.Name("KestoEngine", "VerticalWrapMode", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::TextAlignment)
{
    c.Name("KestoEngine", "TextAlignment", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using Str = brask::String*;
template <class T> using List = System::Collections::Generic::List<T>;

// Shared by all generators and atomic, so increments from several threads are not lost. Direct
// calls to PopulateAlways are not counted.
std::atomic<int> s_PopulateCalls{0};

#define KESTO_TEXT_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
// Each function type must agree with its signature text and its native body in number, order and
// width of parameters. Populate is the easiest to get wrong: the vertical wrap mode comes before
// the horizontal one, and the colour travels by address while the extents and pivot travel as four
// separate floats.
KESTO_TEXT_ICALL(s_Init, void (*)(Handle), "TextGenerator::Init()")
KESTO_TEXT_ICALL(s_Dispose, void (*)(Handle), "TextGenerator::Dispose_cpp()")
KESTO_TEXT_ICALL(s_Populate,
                 bool (*)(Handle, Str, Handle, Color*, int32_t, float, float, FontStyle, bool, bool, int32_t, int32_t,
                          VerticalWrapMode, HorizontalWrapMode, bool, TextAnchor, float, float, float, float, bool),
                 "TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(KestoEngine.TextGenerator,string,KestoEngine."
                 "Font,KestoEngine.Color&,int,single,single,KestoEngine.FontStyle,bool,bool,int,int,KestoEngine."
                 "VerticalWrapMode,KestoEngine.HorizontalWrapMode,bool,KestoEngine.TextAnchor,single,single,single,"
                 "single,bool)")
KESTO_TEXT_ICALL(s_RectExtents, void (*)(Handle, Rect*), "TextGenerator::INTERNAL_get_rectExtents(KestoEngine.Rect&)")
KESTO_TEXT_ICALL(s_VertexCount, int32_t (*)(Handle), "TextGenerator::get_vertexCount()")
KESTO_TEXT_ICALL(s_CharacterCount, int32_t (*)(Handle), "TextGenerator::get_characterCount()")
KESTO_TEXT_ICALL(s_LineCount, int32_t (*)(Handle), "TextGenerator::get_lineCount()")
KESTO_TEXT_ICALL(s_BestFitSize, int32_t (*)(Handle), "TextGenerator::get_fontSizeUsedForBestFit()")
KESTO_TEXT_ICALL(s_GetVertices, void (*)(Handle, Handle), "TextGenerator::GetVerticesInternal(object)")
KESTO_TEXT_ICALL(s_GetCharacters, void (*)(Handle, Handle), "TextGenerator::GetCharactersInternal(object)")
KESTO_TEXT_ICALL(s_GetLines, void (*)(Handle, Handle), "TextGenerator::GetLinesInternal(object)")
KESTO_TEXT_ICALL(s_VerticesArray, Handle (*)(Handle), "TextGenerator::GetVerticesArray()")
KESTO_TEXT_ICALL(s_CharactersArray, Handle (*)(Handle), "TextGenerator::GetCharactersArray()")
KESTO_TEXT_ICALL(s_LinesArray, Handle (*)(Handle), "TextGenerator::GetLinesArray()")
KESTO_TEXT_ICALL(s_SetText, void (*)(Handle, Str), "GUIText::set_text(string)")
KESTO_TEXT_ICALL(s_SetAlignment, void (*)(Handle, TextAlignment), "GUIText::set_alignment(KestoEngine.TextAlignment)")
KESTO_TEXT_ICALL(s_SetAnchor, void (*)(Handle, TextAnchor), "GUIText::set_anchor(KestoEngine.TextAnchor)")
#undef KESTO_TEXT_ICALL

bool CompareVector2(Vector2 a, Vector2 b)
{
    // Tolerates rounding noise, so extents recomputed each frame from the same rectangle do not
    // force a new layout.
    return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y);
}
bool SameColor32(Color a, Color b)
{
    const Color32 x(a);
    const Color32 y(b);
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
template <class T> List<T>* NewListWithCapacity(int32_t capacity)
{
    // Replaces just the backing array and leaves the element count alone, so the list has room but
    // gains no elements. A negative capacity is treated as 0, because the cast to an unsigned size
    // would otherwise turn it into a huge one.
    List<T>* list = List<T>::New();
    list->_items = brask::Array<T>::New(static_cast<uintptr_t>(capacity < 0 ? 0 : capacity));
    return list;
}
} // namespace

// The chain stops at the first difference. A new settings field that affects layout must be added
// here, or Populate will return a stale result when only that field changes. Fonts go through
// Object::op_Equality, which compares engine objects rather than script pointers.
bool TextGenerationSettings::Equals(const TextGenerationSettings& other) const
{
    return SameColor32(color, other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
           resizeTextForBestFit == other.resizeTextForBestFit && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           CompareVector2(generationExtents, other.generationExtents) && CompareVector2(pivot, other.pivot) &&
           Object::op_Equality(font.Get(), other.font.Get());
}

TextGenerator* TextGenerator::New(int32_t initialCapacity)
{
    TextGenerator* generator = brask::NewObject<TextGenerator>();
    generator->Ctor(initialCapacity);
    return generator;
}

void TextGenerator::Ctor(int32_t initialCapacity)
{
    // Four vertices per character, with room for one character more than asked. The default of 50
    // gives 204 vertices, 51 characters and 20 lines. These are starting sizes, not limits on the
    // text.
    m_Verts = NewListWithCapacity<UIVertex>((initialCapacity + 1) * 4);
    m_Characters = NewListWithCapacity<UICharInfo>(initialCapacity + 1);
    m_Lines = NewListWithCapacity<UILineInfo>(20);
    // Runs last, when the three lists already exist.
    Init();
}

void TextGenerator::Finalize()
{
    // The native generator goes with the script object; after an explicit Dispose nothing is left.
    Dispose();
}

// Works on its own copy of the settings, so the caller's record and m_LastSettings keep the values
// that were asked for.
TextGenerationSettings TextGenerator::ValidatedSettings(TextGenerationSettings settings)
{
    // The null test must come first, as get_dynamic is called on the font. A missing font falls
    // through and is treated like a non-dynamic one.
    if (settings.font != nullptr && settings.font->get_dynamic())
        return settings;
    // Settings already at size 0 and normal style pass without a warning. For a static font, size
    // 24 with Bold is warned about once per layout and becomes size 0 with Normal.
    if (settings.fontSize != 0 || settings.fontStyle != FontStyle::Normal)
    {
        Debug::LogWarning(
            brask_string_new_wrapper("Font size and style overrides are only supported for dynamic fonts."));
        settings.fontSize = 0;
        settings.fontStyle = FontStyle::Normal;
    }
    // Checked apart from size and style, so one call can log both warnings. The minimum and
    // maximum sizes stay as they are, since they are passed along with best fit switched off.
    if (settings.resizeTextForBestFit)
    {
        Debug::LogWarning(brask_string_new_wrapper("BestFit is only suppoerted for dynamic fonts."));
        settings.resizeTextForBestFit = false;
    }
    return settings;
}

bool TextGenerator::Populate(brask::String* str, TextGenerationSettings settings)
{
    // Counted before the reuse test, so that comparing this count with the number of native
    // layouts shows how many requests were reused.
    ++s_PopulateCalls;
    // m_HasGenerated is tested first because before the first layout, or after Invalidate, the
    // remembered string and settings must not count as a match. On a match the lists and their
    // cached flags stay untouched, and the earlier result is returned even if it was false.
    if (m_HasGenerated && brask::String::Equal(str, m_LastString.Get()) && settings.Equals(m_LastSettings))
        return m_LastValid;
    return PopulateAlways(str, settings);
}

// Skips the reuse test but still records its input, so a later Populate with the same text and
// settings can reuse this layout.
bool TextGenerator::PopulateAlways(brask::String* str, TextGenerationSettings settings)
{
    m_LastString = str;
    m_HasGenerated = true;
    // All three flags drop together, because every list describes the previous layout from here
    // on. The list objects stay the same and are refilled in place, so a caller holding one sees
    // its contents change after the next getter call.
    m_CachedVerts = false;
    m_CachedCharacters = false;
    m_CachedLines = false;
    // Stores the settings as asked, not as validated, since Populate compares against unvalidated
    // input. With a static font and size 24, storing the validated size 0 would make every repeat
    // look different, laying out and warning again each time.
    m_LastSettings = settings;
    TextGenerationSettings v = ValidatedSettings(settings);
    // Arguments come from the validated copy `v`, and the order follows the slot's type. `v` is a
    // local, so the colour address is valid only during this call.
    m_LastValid =
        s_Populate.Get()(this, str, v.font.Get(), &v.color, v.fontSize, v.scaleFactor, v.lineSpacing, v.fontStyle,
                         v.richText, v.resizeTextForBestFit, v.resizeTextMinSize, v.resizeTextMaxSize,
                         v.verticalOverflow, v.horizontalOverflow, v.updateBounds, v.textAnchor, v.generationExtents.x,
                         v.generationExtents.y, v.pivot.x, v.pivot.y, v.generateOutOfBounds);
    return m_LastValid;
}

// Measures the text unwrapped and leaves this layout as the generator's current one. Vertices read
// afterwards belong to the measurement, so call Populate with the real settings before drawing.
float TextGenerator::GetPreferredWidth(brask::String* str, TextGenerationSettings settings)
{
    // Without overflow the text would wrap at generationExtents.x and the result could not exceed
    // the room given. The changes are made to a by-value copy and do not reach the caller.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    // The result is read from the rectangle extents, so the layout is asked to update its bounds.
    settings.updateBounds = true;
    Populate(str, settings);
    return get_rectExtents().width();
}

// The horizontal mode is kept, unlike in GetPreferredWidth, so wrapped text is measured at the
// given width and its height grows with the number of lines. With Wrap set, asking for width and
// then height runs two layouts, because the two settings differ; with Overflow already set, the
// second call can reuse the first.
float TextGenerator::GetPreferredHeight(brask::String* str, TextGenerationSettings settings)
{
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.updateBounds = true;
    Populate(str, settings);
    return get_rectExtents().height();
}

List<UIVertex>* TextGenerator::get_verts()
{
    // The first read after a layout copies the vertices, and later reads return the same list at
    // no cost. The flag is set after the copy, so an exception on the way leaves the list marked
    // as unread. Invalidate does not clear the flag: the old vertices remain readable until the
    // next layout.
    if (!m_CachedVerts)
    {
        GetVerticesInternal(m_Verts.Get());
        m_CachedVerts = true;
    }
    return m_Verts.Get();
}
List<UICharInfo>* TextGenerator::get_characters()
{
    // Has its own flag, so reading characters does not trigger a copy of vertices or lines.
    if (!m_CachedCharacters)
    {
        GetCharactersInternal(m_Characters.Get());
        m_CachedCharacters = true;
    }
    return m_Characters.Get();
}
List<UILineInfo>* TextGenerator::get_lines()
{
    // Follows the same rule as the vertices: PopulateAlways clears the flag and the first read
    // sets it.
    if (!m_CachedLines)
    {
        GetLinesInternal(m_Lines.Get());
        m_CachedLines = true;
    }
    return m_Lines.Get();
}

int32_t TextGenerator::get_characterCountVisible()
{
    // Covers a generator that has not laid anything out yet as well as empty text, and avoids the
    // native call in both cases.
    if (m_LastString == nullptr || m_LastString->Length() == 0)
        return 0;
    // One quad of four vertices is left out of the count. With 24 vertices this gives (24 - 4) / 4
    // = 5 characters; with none it gives -1, which the next line raises to 0.
    const int32_t quads = (get_vertexCount() - 4) / 4;
    // The upper bound is the string length, so 5 quads for a 3-character string still report 3.
    return std::min(m_LastString->Length(), std::max(0, quads));
}

void TextGenerator::Init()
{
    s_Init.Get()(this);
}
void TextGenerator::Dispose_cpp()
{
    s_Dispose.Get()(this);
}
// The rectangle comes back through a pointer to a local, which matches the Rect& in the slot's
// signature, and is then returned by value.
Rect TextGenerator::get_rectExtents()
{
    Rect r;
    s_RectExtents.Get()(this, &r);
    return r;
}
int32_t TextGenerator::get_vertexCount()
{
    return s_VertexCount.Get()(this);
}
int32_t TextGenerator::get_characterCount()
{
    return s_CharacterCount.Get()(this);
}
int32_t TextGenerator::get_lineCount()
{
    return s_LineCount.Get()(this);
}
int32_t TextGenerator::get_fontSizeUsedForBestFit()
{
    return s_BestFitSize.Get()(this);
}
// Fills whichever list it is given. The public GetVertices comes straight here with the caller's
// list, so it copies on every call and neither reads nor sets m_CachedVerts.
void TextGenerator::GetVerticesInternal(List<UIVertex>* vertices)
{
    s_GetVertices.Get()(this, vertices);
}
void TextGenerator::GetCharactersInternal(List<UICharInfo>* characters)
{
    s_GetCharacters.Get()(this, characters);
}
void TextGenerator::GetLinesInternal(List<UILineInfo>* lines)
{
    s_GetLines.Get()(this, lines);
}
// Asks the native side on each call and bypasses both m_Verts and its flag. For repeated reads of
// one layout, get_verts is the cheaper way.
brask::Array<UIVertex>* TextGenerator::GetVerticesArray()
{
    return static_cast<brask::Array<UIVertex>*>(s_VerticesArray.Get()(this));
}
brask::Array<UICharInfo>* TextGenerator::GetCharactersArray()
{
    return static_cast<brask::Array<UICharInfo>*>(s_CharactersArray.Get()(this));
}
brask::Array<UILineInfo>* TextGenerator::GetLinesArray()
{
    return static_cast<brask::Array<UILineInfo>*>(s_LinesArray.Get()(this));
}

// GUIText remembers no value on the script side; each assignment goes straight to native code,
// even when the text is unchanged.
void GUIText::set_text(brask::String* value)
{
    s_SetText.Get()(this, value);
}
void GUIText::set_alignment(TextAlignment value)
{
    s_SetAlignment.Get()(this, value);
}
void GUIText::set_anchor(TextAnchor value)
{
    s_SetAnchor.Get()(this, value);
}

void TextGenerationSettings::Register(brask::ClassBuilder<TextGenerationSettings>& c)
{
    using Self = TextGenerationSettings;
    // The names are what scripts and reflection see, so a renamed C++ member must keep its string
    // here. A field added to the struct needs a line of its own.
    c.Name("KestoEngine", "TextGenerationSettings", brask::kEngineImage)
        .Field("font", &Self::font)
        .Field("color", &Self::color)
        .Field("fontSize", &Self::fontSize)
        .Field("lineSpacing", &Self::lineSpacing)
        .Field("richText", &Self::richText)
        .Field("scaleFactor", &Self::scaleFactor)
        .Field("fontStyle", &Self::fontStyle)
        .Field("textAnchor", &Self::textAnchor)
        .Field("resizeTextForBestFit", &Self::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Self::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Self::resizeTextMaxSize)
        .Field("updateBounds", &Self::updateBounds)
        .Field("verticalOverflow", &Self::verticalOverflow)
        .Field("horizontalOverflow", &Self::horizontalOverflow)
        .Field("generationExtents", &Self::generationExtents)
        .Field("pivot", &Self::pivot)
        .Field("generateOutOfBounds", &Self::generateOutOfBounds);
}

void UICharInfo::Register(brask::ClassBuilder<UICharInfo>& c)
{
    // The struct is fixed at 12 bytes, a Vector2 and a float, because native code writes whole
    // elements into lists and arrays of it.
    c.Name("KestoEngine", "UICharInfo", brask::kEngineImage)
        .Field("cursorPos", &UICharInfo::cursorPos)
        .Field("charWidth", &UICharInfo::charWidth);
}

void UILineInfo::Register(brask::ClassBuilder<UILineInfo>& c)
{
    // Two 32-bit integers, 8 bytes in all; another field would break the size that the header
    // asserts.
    c.Name("KestoEngine", "UILineInfo", brask::kEngineImage)
        .Field("startCharIdx", &UILineInfo::startCharIdx)
        .Field("height", &UILineInfo::height);
}

void TextGenerator::Register(brask::ClassBuilder<TextGenerator>& c)
{
    using Self = TextGenerator;
    // Both constructors share the name Ctor, so brask::Overload selects each by its parameters.
    // The Init, Dispose_cpp and Get...Internal forwarders are not registered and are reached
    // through the public methods. The finalizer entry is what lets the runtime release the native
    // generator when a script never calls Dispose.
    c.Name("KestoEngine", "TextGenerator", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Implements(brask::ClassOf<System::Collections::IDisposable>())
        .Field("m_Ptr", &Self::m_Ptr, BRASK_FIELD_PRIVATE)
        .Field("m_LastString", &Self::m_LastString, BRASK_FIELD_PRIVATE)
        .Field("m_LastSettings", &Self::m_LastSettings, BRASK_FIELD_PRIVATE)
        .Field("m_HasGenerated", &Self::m_HasGenerated, BRASK_FIELD_PRIVATE)
        .Field("m_LastValid", &Self::m_LastValid, BRASK_FIELD_PRIVATE)
        .Field("m_Verts", &Self::m_Verts, BRASK_FIELD_PRIVATE)
        .Field("m_Characters", &Self::m_Characters, BRASK_FIELD_PRIVATE)
        .Field("m_Lines", &Self::m_Lines, BRASK_FIELD_PRIVATE)
        .Field("m_CachedVerts", &Self::m_CachedVerts, BRASK_FIELD_PRIVATE)
        .Field("m_CachedCharacters", &Self::m_CachedCharacters, BRASK_FIELD_PRIVATE)
        .Field("m_CachedLines", &Self::m_CachedLines, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void()>(&Self::Ctor))
        .Constructor(brask::Overload<void(int32_t)>(&Self::Ctor))
        .Method("Dispose", &Self::Dispose)
        .Method("Invalidate", &Self::Invalidate)
        .Method("Populate", &Self::Populate)
        .Method("PopulateAlways", &Self::PopulateAlways)
        .Method("GetPreferredWidth", &Self::GetPreferredWidth)
        .Method("GetPreferredHeight", &Self::GetPreferredHeight)
        .Method("get_verts", &Self::get_verts)
        .Method("get_characters", &Self::get_characters)
        .Method("get_lines", &Self::get_lines)
        .Method("GetVertices", &Self::GetVertices)
        .Method("GetCharacters", &Self::GetCharacters)
        .Method("GetLines", &Self::GetLines)
        .Method("get_characterCountVisible", &Self::get_characterCountVisible)
        .Method("get_rectExtents", &Self::get_rectExtents)
        .Method("get_vertexCount", &Self::get_vertexCount)
        .Method("get_characterCount", &Self::get_characterCount)
        .Method("get_lineCount", &Self::get_lineCount)
        .Method("get_fontSizeUsedForBestFit", &Self::get_fontSizeUsedForBestFit)
        .Method("GetVerticesArray", &Self::GetVerticesArray)
        .Method("GetCharactersArray", &Self::GetCharactersArray)
        .Method("GetLinesArray", &Self::GetLinesArray)
        .Finalizer(&Self::Finalize);
}

// Only setters are registered, so scripts can write these properties through this class but not
// read them back.
void GUIText::Register(brask::ClassBuilder<GUIText>& c)
{
    c.Name("KestoEngine", "GUIText", brask::kEngineImage)
        .Method("set_text", &GUIText::set_text)
        .Method("set_alignment", &GUIText::set_alignment)
        .Method("set_anchor", &GUIText::set_anchor);
}
// A running total for the whole process that nothing here resets, so a test should compare the
// values before and after its own calls.
int TextGeneratorPopulateCount()
{
    return s_PopulateCalls.load();
}
} // namespace KestoEngine
