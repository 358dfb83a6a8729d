// KestoEngine.GUISkin and GUISettings: the style cache, look-ups by name and the current skin.
#include "scripting-api/imgui/GUISkin.h"

#include "scripting-api/gameobjects/Attributes.h" // SerializeField

#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/text/Font.h"
#include "stand-ins/brask/TextInfo.h"

namespace KestoEngine
{
// One error style shared by every skin: GetStyle returns it for an unknown name and
// GUIStyle::op_Implicit when there is no current skin. get_error makes it on first use.
brask::StaticRef<GUIStyle> GUISkin::ms_Error;
brask::StaticRef<GUISkin::SkinChangedDelegate> GUISkin::m_SkinChanged;
// Written by MakeCurrent. set_font compares against it to decide whether a font change must reach
// the GUI at once.
brask::StaticRef<GUISkin> GUISkin::current;

namespace
{
// Ordinal comparison without regard to case: both sides folded to upper case.
brask::String* FoldCase(brask::String* name)
{
    // A null name maps to String::Empty, so looking up null and looking up an empty name use the
    // same key.
    if (name == nullptr)
        return brask::String::Empty();
    // The folding works on a copy, so the caller's string keeps its spelling. Each UTF-16 unit is
    // folded on its own, which leaves the length unchanged: "textField" and "TextField" both give
    // the nine-unit key "TEXTFIELD".
    std::u16string folded(reinterpret_cast<const char16_t*>(name->Chars()), static_cast<size_t>(name->Length()));
    for (char16_t& c : folded)
        c = static_cast<char16_t>(System::Globalization::CaseRule::ToUpper(static_cast<uint16_t>(c)));
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(folded.data()),
                                   static_cast<int32_t>(folded.size()));
}

// Makes a std::string for log messages. A null string, or a conversion that yields null, gives
// empty text, so GetStyle can build its warning whatever name it was passed.
std::string Utf8(brask::String* s)
{
    char* text = s != nullptr ? brask_string_to_utf8(reinterpret_cast<BraskString*>(s)) : nullptr;
    // The characters are copied into r before the converted buffer is released on the next line;
    // returning text itself would leave a dangling pointer.
    std::string r = text != nullptr ? text : "";
    brask_free(text);
    return r;
}
} // namespace

GUISettings* GUISettings::New()
{
    // NewObject only allocates here; the defaults come from the separate Ctor call, so an instance
    // made without it would lack them.
    auto* s = brask::NewObject<GUISettings>();
    s->Ctor();
    return s;
}
// These are the values a new skin starts with, since GUISkin::Ctor creates its settings through
// New.
void GUISettings::Ctor()
{
    m_DoubleClickSelectsWord = true;
    m_TripleClickSelectsLine = true;
    m_CursorColor = Color(1, 1, 1, 1);
    m_CursorFlashSpeed = -1.0F;
    m_SelectionColor = Color(0.5F, 0.5F, 1.0F, 1.0F);
}
void GUISettings::Register(brask::ClassBuilder<GUISettings>& c)
{
    c.Name("KestoEngine", "GUISettings", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE | BRASK_CLASS_SEALED)
        .Field("m_DoubleClickSelectsWord", &GUISettings::m_DoubleClickSelectsWord, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TripleClickSelectsLine", &GUISettings::m_TripleClickSelectsLine, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CursorColor", &GUISettings::m_CursorColor, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CursorFlashSpeed", &GUISettings::m_CursorFlashSpeed, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_SelectionColor", &GUISettings::m_SelectionColor, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&GUISettings::Ctor);
}

// Creates no built-in styles and no cache; both appear on the first BuildStyleCache, through Apply
// or a look-up. The custom array starts with one slot, and the build skips slots that hold null.
void GUISkin::Ctor()
{
    m_Settings = GUISettings::New();
    ScriptableObject::Ctor();
    m_CustomStyles = brask::Array<brask::Ref<GUIStyle>>::New(1);
}

void GUISkin::OnEnable()
{
    // Apply has to come first: the cache is not serialized, so styles may still be null here, and
    // the loop below dereferences it. The build also replaces null built-in styles, so each cached
    // style can be called without a check.
    Apply();
    styles->ForEach(
        [](const brask::Ref<brask::String>&, const brask::Ref<GUIStyle>& style) { style->CreateObjectReferences(); });
}

void GUISkin::Apply()
{
    // A null array is logged but does not stop the build, which then caches the built-in styles
    // alone.
    if (m_CustomStyles.Get() == nullptr)
        Debug::Log(brask::String::New("custom styles is null"));
    BuildStyleCache();
}

void GUISkin::set_font(Font* value)
{
    m_Font = value;
    // Only the current skin pushes its font to the GUI. For another skin the font is just stored
    // and takes effect when MakeCurrent runs.
    if (current.Get() == this)
        GUIStyle::SetDefaultFont(m_Font);
    Apply();
}

void GUISkin::set_customStyles(brask::Array<brask::Ref<GUIStyle>>* value)
{
    m_CustomStyles = value;
    Apply();
}

GUIStyle* GUISkin::get_error()
{
    // The style made here is plain. The stretched height and red text are added by
    // BuildStyleCache, so they are present once some skin has built its cache.
    if (ms_Error.Get() == nullptr)
        ms_Error = GUIStyle::New();
    return ms_Error;
}

// Rebuilds the name look-up from the style fields and the custom array. The cache does not follow
// later changes: a custom style renamed afterwards stays under its old key until Apply runs again.
void GUISkin::BuildStyleCache()
{
    // Pairs a style field with its name. The pointer to member lets the two loops below read and
    // write the field of this skin through one shared static table.
    struct Builtin
    {
        brask::Ref<GUIStyle> GUISkin::*field;
        const char* name;
    };
    static const Builtin kBuiltins[] = {
        {&GUISkin::m_box, "box"},
        {&GUISkin::m_button, "button"},
        {&GUISkin::m_toggle, "toggle"},
        {&GUISkin::m_label, "label"},
        {&GUISkin::m_window, "window"},
        {&GUISkin::m_textField, "textfield"},
        {&GUISkin::m_textArea, "textarea"},
        {&GUISkin::m_horizontalSlider, "horizontalslider"},
        {&GUISkin::m_horizontalSliderThumb, "horizontalsliderthumb"},
        {&GUISkin::m_verticalSlider, "verticalslider"},
        {&GUISkin::m_verticalSliderThumb, "verticalsliderthumb"},
        {&GUISkin::m_horizontalScrollbar, "horizontalscrollbar"},
        {&GUISkin::m_horizontalScrollbarThumb, "horizontalscrollbarthumb"},
        {&GUISkin::m_horizontalScrollbarLeftButton, "horizontalscrollbarleftbutton"},
        {&GUISkin::m_horizontalScrollbarRightButton, "horizontalscrollbarrightbutton"},
        {&GUISkin::m_verticalScrollbar, "verticalscrollbar"},
        {&GUISkin::m_verticalScrollbarThumb, "verticalscrollbarthumb"},
        {&GUISkin::m_verticalScrollbarUpButton, "verticalscrollbarupbutton"},
        {&GUISkin::m_verticalScrollbarDownButton, "verticalscrollbardownbutton"},
        {&GUISkin::m_ScrollView, "scrollview"},
    };
    // Fills only the empty fields and keeps styles already assigned or loaded. It must run before
    // the loop that names the styles, which calls set_name on each field unchecked.
    for (const Builtin& b : kBuiltins)
        if ((this->*b.field).Get() == nullptr)
            this->*b.field = GUIStyle::New();
    // Starting from a new dictionary drops the keys of styles that were replaced, renamed or
    // removed since the last build.
    styles = StyleCache::New();
    for (const Builtin& b : kBuiltins)
    {
        brask::String* name = brask::String::New(b.name);
        // The key is folded but the style gets the table's spelling: m_textField is cached under
        // "TEXTFIELD" and named "textfield". Any name the style had before is overwritten, and a
        // style object placed in two fields ends with the name that comes later in the table.
        styles->set_Item(FoldCase(name), this->*b.field);
        (this->*b.field)->set_name(name);
    }
    // Custom styles go in after the built-in ones, and set_Item replaces an existing key. A custom
    // style named "Button" therefore wins the look-up for "button", while get_button still returns
    // m_button. Among custom styles with equal folded names, the last one wins.
    if (m_CustomStyles.Get() != nullptr)
        for (uintptr_t i = 0; i < m_CustomStyles->Length(); ++i)
        {
            GUIStyle* style = m_CustomStyles->Data()[i];
            if (style != nullptr)
                styles->set_Item(FoldCase(style->get_name()), style);
        }
    // Applied on each build to the shared style, so a caller's change to these two properties
    // lasts only until some skin rebuilds.
    GUIStyle* error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color::red());
}

// Returns null for an unknown name without logging; GetStyle adds the warning and the fallback on
// top.
GUIStyle* GUISkin::FindStyle(brask::String* styleName)
{
    if (brask::Ref<GUISkin>(this) == nullptr)
    {
        Debug::LogError(brask::String::New("GUISkin is NULL"));
        return nullptr;
    }
    // Covers a look-up made before OnEnable or any setter has built the cache.
    if (styles.Get() == nullptr)
        BuildStyleCache();
    brask::Ref<GUIStyle> style;
    if (styles->TryGetValue(FoldCase(styleName), style))
        return style;
    return nullptr;
}

GUIStyle* GUISkin::GetStyle(brask::String* styleName)
{
    // A found style returns here, so the event below is needed only for a missing name.
    if (GUIStyle* style = FindStyle(styleName))
        return style;
    // The warning ends with the current event's type. A missing name looked up while there is no
    // current event raises a null reference instead of returning the error style.
    Event* event = Event::get_current();
    if (event == nullptr)
        brask::RaiseNullReference();
    const std::string text = "Unable to find style '" + Utf8(styleName) + "' in skin '" + Utf8(get_name()) + "' " +
                             EventTypeName(event->get_type());
    Debug::LogWarning(brask::String::New(text));
    return get_error();
}

void GUISkin::MakeCurrent()
{
    // The skin and its font are in place before the listeners run, so a handler that reads current
    // sees the new skin. There is no test for an unchanged skin: making the same one current again
    // notifies again.
    current = this;
    GUIStyle::SetDefaultFont(m_Font);
    if (m_SkinChanged.Get() != nullptr)
        m_SkinChanged->Invoke();
}

brask::Array<brask::Ref<GUIStyle>>* GUISkin::GetStyles()
{
    if (styles.Get() == nullptr)
        BuildStyleCache();
    // Sized from the dictionary, not from the fields: a custom style that took over a built-in key
    // counts once. With twenty built-in styles and three custom ones, one of them named "box", the
    // result has 22 elements.
    auto* all = brask::Array<brask::Ref<GUIStyle>>::New(static_cast<uintptr_t>(styles->get_Count()));
    uintptr_t i = 0;
    styles->ForEach(
        [&](const brask::Ref<brask::String>&, const brask::Ref<GUIStyle>& style) { all->Data()[i++] = style; });
    return all;
}

void GUISkin::SkinChangedDelegate::Register(brask::ClassBuilder<SkinChangedDelegate>& c)
{
    c.Name("KestoEngine", "GUISkin+SkinChangedDelegate", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &SkinChangedDelegate::Invoke);
}

// Binds members to the names the engine knows them by. The style fields, font, custom array and
// settings carry SerializeField, while styles is marked as not serialized because it can be
// rebuilt from them.
void GUISkin::Register(brask::ClassBuilder<GUISkin>& c)
{
    constexpr uint32_t kPrivate = BRASK_FIELD_PRIVATE;
    c.Name("KestoEngine", "GUISkin", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE | BRASK_CLASS_SEALED)
        .Field("m_Font", &GUISkin::m_Font, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_box", &GUISkin::m_box, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_button", &GUISkin::m_button, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_toggle", &GUISkin::m_toggle, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_label", &GUISkin::m_label, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_textField", &GUISkin::m_textField, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_textArea", &GUISkin::m_textArea, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_window", &GUISkin::m_window, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_horizontalSlider", &GUISkin::m_horizontalSlider, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_horizontalSliderThumb", &GUISkin::m_horizontalSliderThumb, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_verticalSlider", &GUISkin::m_verticalSlider, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_verticalSliderThumb", &GUISkin::m_verticalSliderThumb, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_horizontalScrollbar", &GUISkin::m_horizontalScrollbar, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_horizontalScrollbarThumb", &GUISkin::m_horizontalScrollbarThumb, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_horizontalScrollbarLeftButton", &GUISkin::m_horizontalScrollbarLeftButton, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_horizontalScrollbarRightButton", &GUISkin::m_horizontalScrollbarRightButton, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_verticalScrollbar", &GUISkin::m_verticalScrollbar, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_verticalScrollbarThumb", &GUISkin::m_verticalScrollbarThumb, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_verticalScrollbarUpButton", &GUISkin::m_verticalScrollbarUpButton, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_verticalScrollbarDownButton", &GUISkin::m_verticalScrollbarDownButton, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ScrollView", &GUISkin::m_ScrollView, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CustomStyles", &GUISkin::m_CustomStyles, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Settings", &GUISkin::m_Settings, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("styles", &GUISkin::styles, kPrivate | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&GUISkin::Ctor)
        .Method("OnEnable", &GUISkin::OnEnable, kPrivate) // the engine calls it by name
        .Method("Apply", &GUISkin::Apply)
        .Method("FindStyle", &GUISkin::FindStyle)
        .Method("GetStyle", &GUISkin::GetStyle)
        .Method("MakeCurrent", &GUISkin::MakeCurrent);
}

// Clears the state shared between skins. Existing skins keep their own caches, and the next
// get_error creates a new error style.
void ResetGUISkinStaticsForTests()
{
    GUISkin::current = nullptr;
    GUISkin::ms_Error = nullptr;
    GUISkin::m_SkinChanged = nullptr;
}
} // namespace KestoEngine
