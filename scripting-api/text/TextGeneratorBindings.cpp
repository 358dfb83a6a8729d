// Native bodies of KestoEngine.TextGenerator over the engine's scripting text generator, and of
// the GUI text element's setters.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/IMGUI/ScriptingTextGenerator.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/text/TextGenerator.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;
template <class T> using List = System::Collections::Generic::List<T>;

std::atomic<int> s_NativeLayouts{0};

ScriptingTextGenerator& GeneratorOf(Handle self)
{
    return ScriptingObjectWithIntPtrField<ScriptingTextGenerator>(self).GetReference();
}

// Copies `count` native elements into the list, replacing its array only when it is too small.
template <class ScriptT, class NativeT> void FillList(Handle list, const std::vector<NativeT>& elements, int count)
{
    static_assert(sizeof(ScriptT) == sizeof(NativeT), "layouts differ");
    if (list == nullptr)
        Scripting::RaiseArgumentException("%s", "The results list cannot be null");
    auto* target = static_cast<List<ScriptT>*>(list);
    if (target->get_Capacity() < count)
        target->_items = brask::Array<ScriptT>::New(static_cast<uintptr_t>(count));
    if (count > 0)
        std::memcpy(target->_items->Data(), elements.data(), sizeof(ScriptT) * static_cast<size_t>(count));
    target->_size = count;
    ++target->_version;
}

template <class ScriptT, class NativeT> Handle NewArray(const std::vector<NativeT>& elements, int count)
{
    auto* array = brask::Array<ScriptT>::New(static_cast<uintptr_t>(count));
    if (count > 0)
        std::memcpy(array->Data(), elements.data(), sizeof(ScriptT) * static_cast<size_t>(count));
    return array;
}

int VertexCount(const ScriptingTextGenerator& g)
{
    return g.IsPopulated() ? std::min<int>(g.GetVertexCount(), static_cast<int>(g.GetVertices().size())) : 0;
}
int CharacterCount(const ScriptingTextGenerator& g)
{
    return g.IsPopulated() ? static_cast<int>(g.GetCharacters().size()) : 0;
}
int LineCount(const ScriptingTextGenerator& g)
{
    return g.IsPopulated() ? static_cast<int>(g.GetLines().size()) : 0;
}

void Init(Handle self)
{
    if (self == nullptr)
        Scripting::RaiseNullException("%s", "GetRef");
    ScriptingObjectWithIntPtrField<ScriptingTextGenerator>(self).SetPtr(new ScriptingTextGenerator());
}
void Dispose_cpp(Handle self)
{
    if (self == nullptr)
        Scripting::RaiseNullException("%s", "GetRef");
    ScriptingObjectWithIntPtrField<ScriptingTextGenerator> field(self);
    delete field.GetPtr();
    field.SetPtr(nullptr);
}
bool Populate_Internal(Handle self, brask::String* str, Handle font, K::Color* color, int32_t fontSize,
                       float scaleFactor, float lineSpacing, K::FontStyle style, bool richText,
                       bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                       K::VerticalWrapMode verticalOverflow, K::HorizontalWrapMode horizontalOverflow,
                       bool updateBounds, K::TextAnchor anchor, float extentsX, float extentsY, float pivotX,
                       float pivotY, bool generateOutOfBounds)
{
    ScriptingTextGenerator& generator = GeneratorOf(self);
    ++s_NativeLayouts;
    const std::string text = str != nullptr ? str->ToUTF8() : std::string();
    const K::Color32 c(*color);
    ::Font* nativeFont = font != nullptr ? ReadOnlyScriptingObjectOfType<::Font>(font).GetPtr() : nullptr;
    generator.GetStringRenderInfo(text, nativeFont, ColorRGBA32(c.r, c.g, c.b, c.a), fontSize, scaleFactor, lineSpacing,
                                  static_cast<int>(style), richText, resizeTextForBestFit, resizeTextMinSize,
                                  resizeTextMaxSize, static_cast<int>(verticalOverflow),
                                  static_cast<int>(horizontalOverflow), updateBounds, static_cast<int>(anchor),
                                  Vector2f(extentsX, extentsY), Vector2f(pivotX, pivotY), false, generateOutOfBounds);
    return generator.IsPopulated();
}
void INTERNAL_get_rectExtents(Handle self, K::Rect* out)
{
    const Vector2f extents = GeneratorOf(self).GetRectExtents();
    *out = K::Rect(0.0F, 0.0F, extents.x, extents.y);
}
int32_t get_vertexCount(Handle self)
{
    return VertexCount(GeneratorOf(self));
}
int32_t get_characterCount(Handle self)
{
    return CharacterCount(GeneratorOf(self));
}
int32_t get_lineCount(Handle self)
{
    return LineCount(GeneratorOf(self));
}
int32_t get_fontSizeUsedForBestFit(Handle self)
{
    return GeneratorOf(self).GetFontSizeUsedForBestFit();
}
void GetVerticesInternal(Handle self, Handle list)
{
    const ScriptingTextGenerator& g = GeneratorOf(self);
    FillList<K::UIVertex>(list, g.GetVertices(), VertexCount(g));
}
void GetCharactersInternal(Handle self, Handle list)
{
    const ScriptingTextGenerator& g = GeneratorOf(self);
    FillList<K::UICharInfo>(list, g.GetCharacters(), CharacterCount(g));
}
void GetLinesInternal(Handle self, Handle list)
{
    const ScriptingTextGenerator& g = GeneratorOf(self);
    FillList<K::UILineInfo>(list, g.GetLines(), LineCount(g));
}
Handle GetVerticesArray(Handle self)
{
    const ScriptingTextGenerator& g = GeneratorOf(self);
    return NewArray<K::UIVertex>(g.GetVertices(), VertexCount(g));
}
Handle GetCharactersArray(Handle self)
{
    const ScriptingTextGenerator& g = GeneratorOf(self);
    return NewArray<K::UICharInfo>(g.GetCharacters(), CharacterCount(g));
}
Handle GetLinesArray(Handle self)
{
    const ScriptingTextGenerator& g = GeneratorOf(self);
    return NewArray<K::UILineInfo>(g.GetLines(), LineCount(g));
}

::GUIText& GUITextOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<::GUIText>(self).GetReference();
}
void GUIText_set_text(Handle self, brask::String* value)
{
    GUITextOf(self).SetText(value != nullptr ? value->ToUTF8() : std::string());
}
void GUIText_set_alignment(Handle self, K::TextAlignment value)
{
    GUITextOf(self).SetAlignment(static_cast<int>(value));
}
void GUIText_set_anchor(Handle self, K::TextAnchor value)
{
    GUITextOf(self).SetAnchor(static_cast<int>(value));
}
} // namespace

namespace KestoEngine
{
int TextGeneratorNativeLayoutCount()
{
    return s_NativeLayouts.load();
}

void RegisterTextGeneratorInternalCalls()
{
    static_assert(sizeof(UIVertex) == sizeof(UI::UIVertex), "layouts differ");
    static_assert(sizeof(UICharInfo) == sizeof(ScriptingTextGenerator::CharInfo), "layouts differ");
    static_assert(sizeof(UILineInfo) == sizeof(ScriptingTextGenerator::LineInfo), "layouts differ");
    const struct
    {
        const char* name;
        const void* body;
    } calls[] = {
        {"KestoEngine.TextGenerator::Init", (const void*)&Init},
        {"KestoEngine.TextGenerator::Dispose_cpp", (const void*)&Dispose_cpp},
        {"KestoEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp", (const void*)&Populate_Internal},
        {"KestoEngine.TextGenerator::INTERNAL_get_rectExtents", (const void*)&INTERNAL_get_rectExtents},
        {"KestoEngine.TextGenerator::get_vertexCount", (const void*)&get_vertexCount},
        {"KestoEngine.TextGenerator::get_characterCount", (const void*)&get_characterCount},
        {"KestoEngine.TextGenerator::get_lineCount", (const void*)&get_lineCount},
        {"KestoEngine.TextGenerator::get_fontSizeUsedForBestFit", (const void*)&get_fontSizeUsedForBestFit},
        {"KestoEngine.TextGenerator::GetVerticesInternal", (const void*)&GetVerticesInternal},
        {"KestoEngine.TextGenerator::GetCharactersInternal", (const void*)&GetCharactersInternal},
        {"KestoEngine.TextGenerator::GetLinesInternal", (const void*)&GetLinesInternal},
        {"KestoEngine.TextGenerator::GetVerticesArray", (const void*)&GetVerticesArray},
        {"KestoEngine.TextGenerator::GetCharactersArray", (const void*)&GetCharactersArray},
        {"KestoEngine.TextGenerator::GetLinesArray", (const void*)&GetLinesArray},
        {"KestoEngine.GUIText::set_text", (const void*)&GUIText_set_text},
        {"KestoEngine.GUIText::set_alignment", (const void*)&GUIText_set_alignment},
        {"KestoEngine.GUIText::set_anchor", (const void*)&GUIText_set_anchor},
    };
    for (const auto& call : calls)
        mono_add_internal_call(call.name, call.body);
}

void RegisterTextGeneratorScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(GUIText), GUIText::StaticClass());
    (void)TextGenerator::StaticClass();
    (void)TextGenerationSettings::StaticClass();
    (void)UICharInfo::StaticClass();
    (void)UILineInfo::StaticClass();
    brask::ClassOf<TextAnchor>();
    brask::ClassOf<HorizontalWrapMode>();
    brask::ClassOf<VerticalWrapMode>();
    brask::ClassOf<TextAlignment>();
}
} // namespace KestoEngine
