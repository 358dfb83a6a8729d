// Script side of KestoEngine.GUIStyle, GUIStyleState and RectOffset: every native part is reached
// through an internal call; the wrappers of a style's parts are made once and cached.
#include "scripting-api/imgui/GUIStyle.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"

// Registers the enum with a 32-bit integer as its underlying type, the size passed across the
// internal calls below.
BRASK_ENUM_REGISTER(KestoEngine::ImagePosition)
{
    c.Name("KestoEngine", "ImagePosition", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
bool GUIStyle::showKeyboardFocus = true;

namespace
{
using Handle = brask::Object*;
using Str = brask::String*;
// Defines one typed slot per engine function. Adjacent literals join, so "RectOffset::Init()"
// becomes "KestoEngine.RectOffset::Init()". The compiler cannot check the function type against
// that text, so both must be changed together. Structs such as Color and Rect are passed by
// pointer, matching the & in the signature. Some functions take the script object and others the
// bare native pointer (intptr_t), so the first argument differs from call to call.
#define KESTO_STYLE_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
KESTO_STYLE_ICALL(s_StateInit, void (*)(Handle), "GUIStyleState::Init()")
KESTO_STYLE_ICALL(s_StateCleanup, void (*)(Handle), "GUIStyleState::Cleanup()")
KESTO_STYLE_ICALL(s_StateSetBackground, void (*)(Handle, Handle),
                  "GUIStyleState::SetBackgroundInternal(KestoEngine.Texture2D)")
KESTO_STYLE_ICALL(s_StateGetBackground, Handle (*)(Handle), "GUIStyleState::GetBackgroundInternal()")
KESTO_STYLE_ICALL(s_StateSetTextColor, void (*)(Handle, Color*),
                  "GUIStyleState::INTERNAL_set_textColor(KestoEngine.Color&)")
KESTO_STYLE_ICALL(s_OffsetInit, void (*)(Handle), "RectOffset::Init()")
KESTO_STYLE_ICALL(s_OffsetCleanup, void (*)(Handle), "RectOffset::Cleanup()")
KESTO_STYLE_ICALL(s_GetLeft, int32_t (*)(Handle), "RectOffset::get_left()")
KESTO_STYLE_ICALL(s_SetLeft, void (*)(Handle, int32_t), "RectOffset::set_left(int)")
KESTO_STYLE_ICALL(s_GetRight, int32_t (*)(Handle), "RectOffset::get_right()")
KESTO_STYLE_ICALL(s_SetRight, void (*)(Handle, int32_t), "RectOffset::set_right(int)")
KESTO_STYLE_ICALL(s_GetTop, int32_t (*)(Handle), "RectOffset::get_top()")
KESTO_STYLE_ICALL(s_SetTop, void (*)(Handle, int32_t), "RectOffset::set_top(int)")
KESTO_STYLE_ICALL(s_GetBottom, int32_t (*)(Handle), "RectOffset::get_bottom()")
KESTO_STYLE_ICALL(s_SetBottom, void (*)(Handle, int32_t), "RectOffset::set_bottom(int)")
KESTO_STYLE_ICALL(s_GetHorizontal, int32_t (*)(Handle), "RectOffset::get_horizontal()")
KESTO_STYLE_ICALL(s_GetVertical, int32_t (*)(Handle), "RectOffset::get_vertical()")
KESTO_STYLE_ICALL(s_Remove, Rect (*)(Handle, Rect*),
                  "RectOffset::INTERNAL_CALL_Remove(KestoEngine.RectOffset,KestoEngine.Rect&)")
KESTO_STYLE_ICALL(s_StyleInit, void (*)(Handle), "GUIStyle::Init()")
KESTO_STYLE_ICALL(s_StyleInitCopy, void (*)(Handle, Handle), "GUIStyle::InitCopy(KestoEngine.GUIStyle)")
KESTO_STYLE_ICALL(s_StyleCleanup, void (*)(Handle), "GUIStyle::Cleanup()")
KESTO_STYLE_ICALL(s_GetName, Str (*)(Handle), "GUIStyle::get_name()")
KESTO_STYLE_ICALL(s_SetName, void (*)(Handle, Str), "GUIStyle::set_name(string)")
KESTO_STYLE_ICALL(s_StatePtr, intptr_t (*)(Handle, int32_t), "GUIStyle::GetStyleStatePtr(int)")
KESTO_STYLE_ICALL(s_OffsetPtr, intptr_t (*)(Handle, int32_t), "GUIStyle::GetRectOffsetPtr(int)")
KESTO_STYLE_ICALL(s_GetImagePosition, ImagePosition (*)(Handle), "GUIStyle::get_imagePosition()")
KESTO_STYLE_ICALL(s_SetAlignment, void (*)(Handle, TextAnchor), "GUIStyle::set_alignment(KestoEngine.TextAnchor)")
KESTO_STYLE_ICALL(s_GetWordWrap, bool (*)(Handle), "GUIStyle::get_wordWrap()")
KESTO_STYLE_ICALL(s_SetContentOffset, void (*)(Handle, Vector2*),
                  "GUIStyle::INTERNAL_set_contentOffset(KestoEngine.Vector2&)")
KESTO_STYLE_ICALL(s_GetFixedWidth, float (*)(Handle), "GUIStyle::get_fixedWidth()")
KESTO_STYLE_ICALL(s_GetFixedHeight, float (*)(Handle), "GUIStyle::get_fixedHeight()")
KESTO_STYLE_ICALL(s_GetStretchWidth, bool (*)(Handle), "GUIStyle::get_stretchWidth()")
KESTO_STYLE_ICALL(s_SetStretchWidth, void (*)(Handle, bool), "GUIStyle::set_stretchWidth(bool)")
KESTO_STYLE_ICALL(s_GetStretchHeight, bool (*)(Handle), "GUIStyle::get_stretchHeight()")
KESTO_STYLE_ICALL(s_SetStretchHeight, void (*)(Handle, bool), "GUIStyle::set_stretchHeight(bool)")
KESTO_STYLE_ICALL(s_SetFontSize, void (*)(Handle, int32_t), "GUIStyle::set_fontSize(int)")
KESTO_STYLE_ICALL(s_SetFontStyle, void (*)(Handle, FontStyle), "GUIStyle::set_fontStyle(KestoEngine.FontStyle)")
KESTO_STYLE_ICALL(s_GetFont, Handle (*)(Handle), "GUIStyle::GetFontInternal()")
KESTO_STYLE_ICALL(s_LineHeight, float (*)(intptr_t), "GUIStyle::Internal_GetLineHeight(intptr)")
KESTO_STYLE_ICALL(s_Draw, void (*)(Handle, Internal_DrawArguments*),
                  "GUIStyle::Internal_Draw(KestoEngine.GUIContent,KestoEngine.Internal_DrawArguments&)")
KESTO_STYLE_ICALL(s_Draw2, void (*)(intptr_t, Rect*, Handle, int32_t, bool),
                  "GUIStyle::INTERNAL_CALL_Internal_Draw2(intptr,KestoEngine.Rect&,KestoEngine.GUIContent,int,bool)")
KESTO_STYLE_ICALL(s_SetDefaultFont, void (*)(Handle), "GUIStyle::SetDefaultFont(KestoEngine.Font)")
KESTO_STYLE_ICALL(s_CursorPixel, void (*)(intptr_t, Rect*, Handle, int32_t, Vector2*),
                  "GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(intptr,KestoEngine.Rect&,"
                  "KestoEngine.GUIContent,int,KestoEngine.Vector2&)")
KESTO_STYLE_ICALL(s_CalcSize, void (*)(intptr_t, Handle, Vector2*),
                  "GUIStyle::Internal_CalcSize(intptr,KestoEngine.GUIContent,KestoEngine.Vector2&)")
KESTO_STYLE_ICALL(s_CalcHeight, float (*)(intptr_t, Handle, float),
                  "GUIStyle::Internal_CalcHeight(intptr,KestoEngine.GUIContent,single)")
KESTO_STYLE_ICALL(s_CalcMinMax, void (*)(intptr_t, Handle, float*, float*),
                  "GUIStyle::Internal_CalcMinMaxWidth(intptr,KestoEngine.GUIContent,single&,single&)")
#undef KESTO_STYLE_ICALL

brask::StaticRef<GUIStyle> s_None;
} // namespace

// -- GUIStyleState ---------------------------------------------------------------------------------
GUIStyleState* GUIStyleState::New()
{
    auto* s = brask::NewObject<GUIStyleState>();
    s->Ctor();
    return s;
}
// Makes a wrapper for a state that lives inside a style. GUIStyle::State uses it; the overload
// without arguments makes a state that stands alone.
GUIStyleState* GUIStyleState::New(GUIStyle* sourceStyle, intptr_t source)
{
    auto* s = brask::NewObject<GUIStyleState>();
    s->CtorBorrowed(sourceStyle, source);
    return s;
}
void GUIStyleState::Ctor()
{
    // m_SourceStyle stays null on this path, which is how Finalize later knows that the native
    // state belongs to this object.
    Init();
}
void GUIStyleState::CtorBorrowed(GUIStyle* sourceStyle, intptr_t source)
{
    // Marks the state as borrowed, so Finalize leaves the native part alone. The reference also
    // keeps the style reachable while a script holds only the state, so the style is not finalized
    // and its native memory released under m_Ptr.
    m_SourceStyle = sourceStyle;
    m_Ptr = source;
    // Needs m_Ptr set first: the engine call receives only this wrapper and has to find the native
    // state through it.
    m_BackgroundInternal = GetBackgroundInternal();
}
void GUIStyleState::Finalize()
{
    // Only a state that made its own native part frees it. A borrowed one is part of the style and
    // goes with GUIStyle::Cleanup; freeing it here as well would release it twice.
    if (m_SourceStyle.Get() == nullptr)
        Cleanup();
}
void GUIStyleState::Init()
{
    s_StateInit.Get()(this);
}
void GUIStyleState::Cleanup()
{
    s_StateCleanup.Get()(this);
}
// Reads the background back from the native state, for use after the native values changed without
// going through set_background.
void GUIStyleState::RefreshAssetReference()
{
    m_BackgroundInternal = GetBackgroundInternal();
}
void GUIStyleState::set_background(Texture2D* value)
{
    // Writes the native state and then the managed field, so the two name the same texture.
    // Updating only one would leave the cached reference out of step until the next
    // RefreshAssetReference.
    SetBackgroundInternal(value);
    m_BackgroundInternal = value;
}
void GUIStyleState::set_textColor(Color value)
{
    // The engine takes the color by address; value is this method's own copy and lives until the
    // call returns.
    s_StateSetTextColor.Get()(this, &value);
}
void GUIStyleState::SetBackgroundInternal(Texture2D* value)
{
    s_StateSetBackground.Get()(this, reinterpret_cast<Handle>(value));
}
Texture2D* GUIStyleState::GetBackgroundInternal()
{
    return reinterpret_cast<Texture2D*>(s_StateGetBackground.Get()(this));
}

// The borrowing constructor is not registered; it is reached only from C++ through
// New(sourceStyle, source).
void GUIStyleState::Register(brask::ClassBuilder<GUIStyleState>& c)
{
    c.Name("KestoEngine", "GUIStyleState", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Ptr", &GUIStyleState::m_Ptr, BRASK_FIELD_PRIVATE)
        .Field("m_SourceStyle", &GUIStyleState::m_SourceStyle, BRASK_FIELD_PRIVATE)
        .Field("m_BackgroundInternal", &GUIStyleState::m_BackgroundInternal, BRASK_FIELD_PRIVATE)
        .Constructor(&GUIStyleState::Ctor)
        .Finalizer(&GUIStyleState::Finalize)
        .Method("RefreshAssetReference", &GUIStyleState::RefreshAssetReference)
        .Method("get_background", &GUIStyleState::get_background)
        .Method("set_background", &GUIStyleState::set_background)
        .Method("set_textColor", &GUIStyleState::set_textColor);
}

// -- RectOffset --------------------------------------------------------------------------------------
RectOffset* RectOffset::New()
{
    auto* o = brask::NewObject<RectOffset>();
    o->Ctor();
    return o;
}
// The edges come in the order left, right, top, bottom, not clockwise: New(1, 2, 3, 4) prints as
// "RectOffset (l:1 r:2 t:3 b:4)".
RectOffset* RectOffset::New(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    auto* o = brask::NewObject<RectOffset>();
    o->CtorEdges(left, right, top, bottom);
    return o;
}
RectOffset* RectOffset::New(GUIStyle* sourceStyle, intptr_t source)
{
    auto* o = brask::NewObject<RectOffset>();
    o->CtorBorrowed(sourceStyle, source);
    return o;
}
void RectOffset::Ctor()
{
    Init();
}
void RectOffset::CtorEdges(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // Creates the native offset before the setters run, because each of them writes straight into
    // it.
    Init();
    set_left(left);
    set_right(right);
    set_top(top);
    set_bottom(bottom);
}
void RectOffset::CtorBorrowed(GUIStyle* sourceStyle, intptr_t source)
{
    // The same ownership rule as in GUIStyleState: a non-null source style means the native offset
    // is part of that style and must outlive this wrapper. Nothing is read here, since this class
    // caches no values.
    m_SourceStyle = sourceStyle;
    m_Ptr = source;
}
void RectOffset::Finalize()
{
    // Frees the native offset only when Init created it for this object.
    if (m_SourceStyle.Get() == nullptr)
        Cleanup();
}
void RectOffset::Init()
{
    s_OffsetInit.Get()(this);
}
void RectOffset::Cleanup()
{
    s_OffsetCleanup.Get()(this);
}
int32_t RectOffset::get_left()
{
    // The edges are not kept on the script side. Each getter asks the engine, so a wrapper
    // borrowed from a style shows the style's present values, and its setters change the style
    // itself.
    return s_GetLeft.Get()(this);
}
void RectOffset::set_left(int32_t value)
{
    s_SetLeft.Get()(this, value);
}
int32_t RectOffset::get_right()
{
    return s_GetRight.Get()(this);
}
void RectOffset::set_right(int32_t value)
{
    s_SetRight.Get()(this, value);
}
int32_t RectOffset::get_top()
{
    return s_GetTop.Get()(this);
}
void RectOffset::set_top(int32_t value)
{
    s_SetTop.Get()(this, value);
}
int32_t RectOffset::get_bottom()
{
    return s_GetBottom.Get()(this);
}
void RectOffset::set_bottom(int32_t value)
{
    s_SetBottom.Get()(this, value);
}
int32_t RectOffset::get_horizontal()
{
    // The engine supplies the combined value; it is not added up here from get_left and get_right.
    return s_GetHorizontal.Get()(this);
}
int32_t RectOffset::get_vertical()
{
    return s_GetVertical.Get()(this);
}
Rect RectOffset::Remove(Rect rect)
{
    // The engine gets the address of a local copy, so the caller's rectangle is untouched and the
    // result is the returned one.
    return s_Remove.Get()(this, &rect);
}
brask::String* RectOffset::ToString()
{
    return brask::String::New(
        FormatValues("RectOffset (l:{0} r:{1} t:{2} b:{3})", get_left(), get_right(), get_top(), get_bottom()));
}

void RectOffset::Register(brask::ClassBuilder<RectOffset>& c)
{
    c.Name("KestoEngine", "RectOffset", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Ptr", &RectOffset::m_Ptr, BRASK_FIELD_PRIVATE)
        .Field("m_SourceStyle", &RectOffset::m_SourceStyle, BRASK_FIELD_PRIVATE)
        .Constructor(&RectOffset::Ctor)
        .Finalizer(&RectOffset::Finalize)
        .Method("get_left", &RectOffset::get_left)
        .Method("set_left", &RectOffset::set_left)
        .Method("get_right", &RectOffset::get_right)
        .Method("set_right", &RectOffset::set_right)
        .Method("get_top", &RectOffset::get_top)
        .Method("set_top", &RectOffset::set_top)
        .Method("get_bottom", &RectOffset::get_bottom)
        .Method("set_bottom", &RectOffset::set_bottom)
        .Method("get_horizontal", &RectOffset::get_horizontal)
        .Method("get_vertical", &RectOffset::get_vertical)
        .Method("Remove", &RectOffset::Remove);
}

// -- GUIStyle ----------------------------------------------------------------------------------------
GUIStyle* GUIStyle::New()
{
    auto* s = brask::NewObject<GUIStyle>();
    s->Ctor();
    return s;
}
// Copies the native style of other. The part wrappers are not copied here: the new object makes
// its own on demand, bound to its own native parts.
GUIStyle* GUIStyle::New(GUIStyle* other)
{
    auto* s = brask::NewObject<GUIStyle>();
    s->CtorCopy(other);
    return s;
}
void GUIStyle::Ctor()
{
    Init();
}
void GUIStyle::CtorCopy(GUIStyle* other)
{
    InitCopy(other);
}
// Unlike the states and offsets, a style has no borrowed form, so it releases its native part
// without a test.
void GUIStyle::Finalize()
{
    Cleanup();
}
void GUIStyle::Init()
{
    s_StyleInit.Get()(this);
}
void GUIStyle::InitCopy(GUIStyle* other)
{
    s_StyleInitCopy.Get()(this, other);
}
void GUIStyle::Cleanup()
{
    s_StyleCleanup.Get()(this);
}
// GUISkin::OnEnable calls this for each cached style. It reads the font and the background of all
// eight states from the native style into managed fields.
void GUIStyle::CreateObjectReferences()
{
    m_FontInternal = reinterpret_cast<Font*>(s_GetFont.Get()(this));
    get_normal()->RefreshAssetReference();
    get_hover()->RefreshAssetReference();
    get_active()->RefreshAssetReference();
    get_focused()->RefreshAssetReference();
    get_onNormal()->RefreshAssetReference();
    get_onHover()->RefreshAssetReference();
    get_onActive()->RefreshAssetReference();
    get_onFocused()->RefreshAssetReference();
}

void GUIStyle::InternalOnAfterDeserialize()
{
    // The stored values replaced the native style in place: the font's handle and the backgrounds
    // of the state wrappers already handed out are read again, so that they name what the style
    // now holds. Wrappers not made yet read theirs when they are made.
    m_FontInternal = reinterpret_cast<Font*>(s_GetFont.Get()(this));
    // The list holds the addresses of the fields, so the loop looks at them directly. Going
    // through the getters would create the wrappers that this method means to leave unmade.
    for (brask::Ref<GUIStyleState>* state :
         {&m_Normal, &m_Hover, &m_Active, &m_Focused, &m_OnNormal, &m_OnHover, &m_OnActive, &m_OnFocused})
        if (state->Get() != nullptr)
            (*state)->RefreshAssetReference();
}

// Returns the wrapper for one native state, creating it on first use. The field is taken by
// reference so that the new wrapper is stored in the style and later calls return the same object.
// The index counts only on that first call, so a field must always be paired with the same index;
// otherwise the wrapper stays bound to the wrong state.
GUIStyleState* GUIStyle::State(brask::Ref<GUIStyleState>& field, int32_t index)
{
    if (field.Get() == nullptr)
        field = GUIStyleState::New(this, s_StatePtr.Get()(this, index));
    return field;
}
// Does for the margin-like parts what State does for the states: one borrowed wrapper per field,
// made on first use and then reused.
RectOffset* GUIStyle::Offset(brask::Ref<RectOffset>& field, int32_t index)
{
    if (field.Get() == nullptr)
        field = RectOffset::New(this, s_OffsetPtr.Get()(this, index));
    return field;
}

brask::String* GUIStyle::get_name()
{
    // The name lives in the native style, so each call asks the engine. GUISkin::BuildStyleCache
    // takes the key of a custom style from here.
    return s_GetName.Get()(this);
}
void GUIStyle::set_name(brask::String* value)
{
    // Does not inform any skin: a cache that already holds this style keeps the key taken from the
    // earlier name.
    s_SetName.Get()(this, value);
}
ImagePosition GUIStyle::get_imagePosition()
{
    return s_GetImagePosition.Get()(this);
}
void GUIStyle::set_alignment(TextAnchor value)
{
    s_SetAlignment.Get()(this, value);
}
bool GUIStyle::get_wordWrap()
{
    return s_GetWordWrap.Get()(this);
}
void GUIStyle::set_contentOffset(Vector2 value)
{
    // Passed by address, as the signature's Vector2& demands; the engine sees this method's copy.
    s_SetContentOffset.Get()(this, &value);
}
float GUIStyle::get_fixedWidth()
{
    return s_GetFixedWidth.Get()(this);
}
float GUIStyle::get_fixedHeight()
{
    return s_GetFixedHeight.Get()(this);
}
bool GUIStyle::get_stretchWidth()
{
    return s_GetStretchWidth.Get()(this);
}
void GUIStyle::set_stretchWidth(bool value)
{
    // Like the other property setters here, it writes straight to the native style and keeps no
    // managed copy that could go stale.
    s_SetStretchWidth.Get()(this, value);
}
bool GUIStyle::get_stretchHeight()
{
    return s_GetStretchHeight.Get()(this);
}
void GUIStyle::set_stretchHeight(bool value)
{
    s_SetStretchHeight.Get()(this, value);
}
void GUIStyle::set_fontSize(int32_t value)
{
    s_SetFontSize.Get()(this, value);
}
void GUIStyle::set_fontStyle(FontStyle value)
{
    s_SetFontStyle.Get()(this, value);
}
float GUIStyle::get_lineHeight()
{
    // Takes the native pointer rather than the wrapper. The result is rounded to a whole number,
    // so a native height of 15.4 comes back as 15.
    return Mathf::Round(s_LineHeight.Get()(m_Ptr));
}
// Tells whether the height can be worked out only after the width is known. A fixed height of 20
// gives false even with word wrap on, since the width cannot change it; zero stands for no fixed
// height. Without wrapping, or when only the image is shown, there is no text to reflow.
bool GUIStyle::get_isHeightDependantOnWidth()
{
    return get_fixedHeight() == 0.0F && get_wordWrap() && get_imagePosition() != ImagePosition::ImageOnly;
}

// Draws the style without content: the four flags choose the look, and GUIContent::get_none fills
// the content argument the engine function requires.
void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    // The braces zero the whole structure first, so a field not assigned below reaches the engine
    // as zero and not as stack garbage.
    Internal_DrawArguments arguments{};
    arguments.target = m_Ptr;
    arguments.position = position;
    // The flags are stored as the numbers 0 and 1 in the structure that is handed over by address.
    arguments.isHover = isHover ? 1 : 0;
    arguments.isActive = isActive ? 1 : 0;
    arguments.on = on ? 1 : 0;
    arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
    s_Draw.Get()(GUIContent::get_none(), &arguments);
}
void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    // Null content is logged and nothing is drawn; the return keeps the null from reaching the
    // engine call.
    if (content == nullptr)
    {
        Debug::LogError(brask::String::New("Style.Draw may not be called with GUIContent that is null."));
        return;
    }
    s_Draw2.Get()(m_Ptr, &position, content, controlID, on);
}
// GUISkin calls this from MakeCurrent, and from set_font when the skin is the current one. The
// font may be null, as a skin need not have one.
void GUIStyle::SetDefaultFont(Font* font)
{
    s_SetDefaultFont.Get()(font);
}
GUIStyle* GUIStyle::get_none()
{
    // All callers share this one instance, so a change made to it through one reference shows
    // wherever get_none is used.
    if (s_None.Get() == nullptr)
        s_None = New();
    return s_None;
}
Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex)
{
    // The engine writes its answer through the pointer; starting from (0, 0) gives the variable a
    // defined value beforehand.
    Vector2 v(0, 0);
    s_CursorPixel.Get()(m_Ptr, &position, content, cursorStringIndex, &v);
    return v;
}
Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    // Returned through an output pointer in the same way as the cursor position above.
    Vector2 v(0, 0);
    s_CalcSize.Get()(m_Ptr, content, &v);
    return v;
}
float GUIStyle::CalcHeight(GUIContent* content, float width)
{
    // The caller supplies the width, as wrapped text takes more lines when it is narrower. See
    // get_isHeightDependantOnWidth for the styles where this matters.
    return s_CalcHeight.Get()(m_Ptr, content, width);
}
void GUIStyle::CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth)
{
    // The caller's pointers go to the engine as they are, with no local variables between, so both
    // must point to writable floats.
    s_CalcMinMax.Get()(m_Ptr, content, minWidth, maxWidth);
}
brask::String* GUIStyle::ToString()
{
    char* name = brask_string_to_utf8(reinterpret_cast<BraskString*>(get_name()));
    // FormatValues and String::New must finish before the name buffer is freed on the next line. A
    // null buffer prints as an empty name.
    brask::String* text = brask::String::New(FormatValues("GUIStyle '{0}'", name != nullptr ? name : ""));
    brask_free(name);
    return text;
}
// Lets a plain name stand where a style is expected. The result depends on the skin that is
// current at the time of the call, so the same name can give another style after MakeCurrent.
GUIStyle* GUIStyle::op_Implicit(brask::String* str)
{
    if (brask::Ref<GUISkin>(GUISkin::current.Get()) == nullptr)
    {
        Debug::LogError(brask::String::New("Unable to use a named GUIStyle without a current skin. Most likely you "
                                           "need to move your GUIStyle initialization code to OnGUI"));
        // With no skin to search, the shared error style is returned, so the caller still gets a
        // usable object and not null.
        return GUISkin::get_error();
    }
    // An unknown name is handled by GetStyle, which warns and also falls back to the error style.
    return GUISkin::current->GetStyle(str);
}

// The part wrappers and the font reference are marked as not serialized: they only mirror the
// native style and are made or read again from it. CreateObjectReferences and
// InternalOnAfterDeserialize are registered by name next to the script methods, so renaming them
// means changing these strings too.
void GUIStyle::Register(brask::ClassBuilder<GUIStyle>& c)
{
    c.Name("KestoEngine", "GUIStyle", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Ptr", &GUIStyle::m_Ptr, BRASK_FIELD_PRIVATE)
        .Field("m_Normal", &GUIStyle::m_Normal, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Hover", &GUIStyle::m_Hover, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Active", &GUIStyle::m_Active, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Focused", &GUIStyle::m_Focused, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_OnNormal", &GUIStyle::m_OnNormal, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_OnHover", &GUIStyle::m_OnHover, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_OnActive", &GUIStyle::m_OnActive, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_OnFocused", &GUIStyle::m_OnFocused, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Border", &GUIStyle::m_Border, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Padding", &GUIStyle::m_Padding, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Margin", &GUIStyle::m_Margin, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Overflow", &GUIStyle::m_Overflow, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_FontInternal", &GUIStyle::m_FontInternal, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&GUIStyle::Ctor)
        .Finalizer(&GUIStyle::Finalize)
        .Method("CreateObjectReferences", &GUIStyle::CreateObjectReferences)
        .Method("InternalOnAfterDeserialize", &GUIStyle::InternalOnAfterDeserialize)
        .Method("get_normal", &GUIStyle::get_normal)
        .Method("get_hover", &GUIStyle::get_hover)
        .Method("get_active", &GUIStyle::get_active)
        .Method("get_margin", &GUIStyle::get_margin)
        .Method("get_padding", &GUIStyle::get_padding)
        .Method("get_border", &GUIStyle::get_border)
        .Method("get_name", &GUIStyle::get_name)
        .Method("set_name", &GUIStyle::set_name)
        .Method("get_fixedWidth", &GUIStyle::get_fixedWidth)
        .Method("get_fixedHeight", &GUIStyle::get_fixedHeight)
        .Method("get_lineHeight", &GUIStyle::get_lineHeight)
        .Method("get_none", &GUIStyle::get_none)
        .Method("CalcSize", &GUIStyle::CalcSize)
        .Method("CalcHeight", &GUIStyle::CalcHeight);
}

// The next get_none creates a new instance. A reference taken before the reset still points to the
// old one, so the two no longer compare equal.
void ResetGUIStyleStaticsForTests()
{
    s_None = nullptr;
}
} // namespace KestoEngine
