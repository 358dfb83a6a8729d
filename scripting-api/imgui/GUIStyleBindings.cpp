// Native bodies of KestoEngine.GUIStyle, GUIStyleState and RectOffset over the engine's style
// records. State and offset bodies work on the record in m_Ptr, owned or borrowed alike.
#include <new> // placement new of reused offset records

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/imgui/ImguiBindings.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

// Turns a script object into the native record its pointer field holds, and raises "GetRef" when
// the field is empty. T is chosen by each caller, so a body must name the record type that belongs
// to its own script class.
template <class T> T& Native(Handle self)
{
    return ScriptingObjectWithIntPtrField<T>(self).GetReference();
}
// Stores the pointer without freeing what the field held before, so an Init body expects a wrapper
// that owns no record yet.
template <class T> void SetPtr(Handle self, T* p)
{
    if (self == nullptr)
        Scripting::RaiseNullExceptionObject(self);
    ScriptingObjectWithIntPtrField<T>(self).SetPtr(p);
}
// Deletes the record and clears the field, which makes a second call harmless: it deletes a null
// pointer. It does not look at who owns the record, so it must not be reached with a wrapper that
// borrows from a style; that delete would hit memory inside the style.
template <class T> void Free(Handle self)
{
    ScriptingObjectWithIntPtrField<T> field(self);
    if (self == nullptr)
        return;
    delete field.GetPtr();
    field.SetPtr(nullptr);
}
// The style a native-pointer call names; a null pointer raises the null-reference exception.
const ::GUIStyle& StyleAt(intptr_t ptr)
{
    if (ptr == 0)
        Scripting::RaiseNullException("GetRef");
    // Only zero is caught above. The address is otherwise taken as it is, so the caller has to
    // keep the owning style alive until the call returns.
    return *reinterpret_cast<const ::GUIStyle*>(ptr);
}
Vector2f ToVector2f(const K::Vector2& v)
{
    return Vector2f(v.x, v.y);
}
// Script and engine rectangles are separate types, so the value is rebuilt from position and size
// rather than cast.
Rectf ToRectf(const K::Rect& r)
{
    return Rectf(r.x(), r.y(), r.width(), r.height());
}

// The record comes from plain new to match the delete in Free, which the Cleanup body below uses.
void GUIStyleState_Init(Handle self)
{
    SetPtr(self, new ::GUIStyleState());
}
void GUIStyleState_Cleanup(Handle self)
{
    Free<::GUIStyleState>(self);
}
void GUIStyleState_SetBackgroundInternal(Handle self, Handle texture)
{
    Texture2D* native = ReadOnlyScriptingObjectOfType<Texture2D>(texture).GetPtr();
    Native<::GUIStyleState>(self).background = PPtr<Texture2D>(native);
}
// The stored reference is resolved to a texture on each call; a state without one gives a null
// script object instead of a wrapper around nothing.
Handle GUIStyleState_GetBackgroundInternal(Handle self)
{
    Texture2D* texture = Native<::GUIStyleState>(self).background;
    return texture != nullptr ? Scripting::ScriptingWrapperFor(texture) : nullptr;
}
// Struct values cross this boundary by pointer. The four channels are copied out at once, so the
// script's value needs to live only for the call.
void GUIStyleState_INTERNAL_set_textColor(Handle self, const K::Color* value)
{
    Native<::GUIStyleState>(self).textColor = ColorRGBAf(value->r, value->g, value->b, value->a);
}

// Owned offsets come and go with every layout group a Layout event records: their records are
// kept for reuse when freed, so a GUI that records the same trees each frame allocates none. A free
// record holds the next free one in its first bytes. Main thread only, as the GUI is.
struct FreeOffset
{
    FreeOffset* next;
};
// The link is written into the record's own storage, so a record smaller than one pointer would
// let that write run past its end.
static_assert(sizeof(::RectOffset) >= sizeof(FreeOffset), "a free record links the next one");
// Head of the list of freed records, last freed first. Nothing here gives them back to the heap,
// so the list can grow to the largest number of owned offsets that were alive at one time.
FreeOffset* gFreeOffsets = nullptr;

::RectOffset* NewOffset()
{
    if (gFreeOffsets == nullptr)
        return new ::RectOffset();
    void* memory = gFreeOffsets;
    // The link must be read before the constructor below writes over the same bytes. With A -> B
    // on the list, this call takes A and leaves B as the head; the next call takes B, and the one
    // after that allocates.
    gFreeOffsets = gFreeOffsets->next;
    return new (memory)::RectOffset();
}

// Takes its record from the reuse list, so it pairs with RectOffset_Cleanup and not with Free,
// which would delete the record and bypass the list.
void RectOffset_Init(Handle self)
{
    SetPtr(self, NewOffset());
}
void RectOffset_Cleanup(Handle self)
{
    if (self == nullptr)
        return;
    ScriptingObjectWithIntPtrField<::RectOffset> field(self);
    // An empty field skips the list work, so cleaning up twice cannot link one record in twice. A
    // doubled entry would later hand the same memory to two offsets.
    if (::RectOffset* offset = field.GetPtr())
    {
        offset->~RectOffset();
        // The braces read the old head before the assignment replaces it, so the freed record
        // points at the former first entry and then becomes the first itself.
        gFreeOffsets = new (offset) FreeOffset{gFreeOffsets};
    }
    field.SetPtr(nullptr);
}
int32_t RectOffset_get_left(Handle self)
{
    return Native<::RectOffset>(self).left;
}
// On a borrowed wrapper this writes into the style's own record, so the style changes at once with
// no copying back. The other edge setters work the same way.
void RectOffset_set_left(Handle self, int32_t v)
{
    Native<::RectOffset>(self).left = v;
}
int32_t RectOffset_get_right(Handle self)
{
    return Native<::RectOffset>(self).right;
}
void RectOffset_set_right(Handle self, int32_t v)
{
    Native<::RectOffset>(self).right = v;
}
int32_t RectOffset_get_top(Handle self)
{
    return Native<::RectOffset>(self).top;
}
void RectOffset_set_top(Handle self, int32_t v)
{
    Native<::RectOffset>(self).top = v;
}
int32_t RectOffset_get_bottom(Handle self)
{
    return Native<::RectOffset>(self).bottom;
}
void RectOffset_set_bottom(Handle self, int32_t v)
{
    Native<::RectOffset>(self).bottom = v;
}
int32_t RectOffset_get_horizontal(Handle self)
{
    return Native<::RectOffset>(self).GetHorizontal();
}
int32_t RectOffset_get_vertical(Handle self)
{
    return Native<::RectOffset>(self).GetVertical();
}
K::Rect RectOffset_INTERNAL_CALL_Remove(Handle self, const K::Rect* rect)
{
    const ::RectOffset& o = Native<::RectOffset>(self);
    // Moves the corner in by left and top and shrinks the size by both edges of each axis. With
    // left 3, right 5, top 2, bottom 4, the rect (10, 20, 100, 50) becomes (13, 22, 92, 44).
    // Nothing is clamped: a width of 4 with the same edges comes out as -4.
    return K::Rect(rect->x() + static_cast<float>(o.left), rect->y() + static_cast<float>(o.top),
                   rect->width() - static_cast<float>(o.left) - static_cast<float>(o.right),
                   rect->height() - static_cast<float>(o.top) - static_cast<float>(o.bottom));
}

void GUIStyle_Init(Handle self)
{
    SetPtr(self, new ::GUIStyle());
}
void GUIStyle_InitCopy(Handle self, Handle other)
{
    // Read the source first: a failure leaves nothing allocated.
    const ::GUIStyle& source = Native<::GUIStyle>(other);
    // Only the native style is copied here; the script object's cached state and offset wrappers
    // are not touched. This runs in place of GUIStyle_Init, not after it, since SetPtr would drop
    // the first record.
    SetPtr(self, new ::GUIStyle(source));
}
// The states and offsets are parts of the style, so the addresses handed out by the two pointer
// getters below end with it.
void GUIStyle_Cleanup(Handle self)
{
    Free<::GUIStyle>(self);
}
BraskString* GUIStyle_get_name(Handle self)
{
    return reinterpret_cast<BraskString*>(brask::String::New(Native<::GUIStyle>(self).m_Name));
}
void GUIStyle_set_name(Handle self, BraskString* value)
{
    ::GUIStyle& style = Native<::GUIStyle>(self);
    // The UTF-8 buffer belongs to this function and is released only after the assignment has read
    // it. A null script string is stored as an empty name.
    char* text = value != nullptr ? brask_string_to_utf8(value) : nullptr;
    style.m_Name = text != nullptr ? text : "";
    brask_free(text);
}
// Returns an address inside the style, not a new record, so it must never be freed by itself. The
// index is used unchecked; the script accessors pass 0 for normal up to 7 for onFocused.
intptr_t GUIStyle_GetStyleStatePtr(Handle self, int32_t idx)
{
    return reinterpret_cast<intptr_t>(&Native<::GUIStyle>(self).m_States[idx]);
}
intptr_t GUIStyle_GetRectOffsetPtr(Handle self, int32_t idx)
{
    ::GUIStyle& style = Native<::GUIStyle>(self);
    ::RectOffset* offsets[] = {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow};
    // The table order is the index contract with the accessors: 0 border, 1 margin, 2 padding, 3
    // overflow. It differs from the order of the wrapper fields in the script class, where padding
    // comes before margin. The mask keeps the index inside the table, so 4 wraps to 0.
    return reinterpret_cast<intptr_t>(offsets[idx & 3]);
}
int32_t GUIStyle_get_imagePosition(Handle self)
{
    return Native<::GUIStyle>(self).m_ImagePosition;
}
// Enum values cross as plain integers and are stored without a range check; the font style setter
// does the same.
void GUIStyle_set_alignment(Handle self, int32_t value)
{
    Native<::GUIStyle>(self).m_Alignment = value;
}
bool GUIStyle_get_wordWrap(Handle self)
{
    return Native<::GUIStyle>(self).m_WordWrap;
}
void GUIStyle_INTERNAL_set_contentOffset(Handle self, const K::Vector2* value)
{
    Native<::GUIStyle>(self).m_ContentOffset = ToVector2f(*value);
}
float GUIStyle_get_fixedWidth(Handle self)
{
    return Native<::GUIStyle>(self).m_FixedWidth;
}
float GUIStyle_get_fixedHeight(Handle self)
{
    return Native<::GUIStyle>(self).m_FixedHeight;
}
bool GUIStyle_get_stretchWidth(Handle self)
{
    return Native<::GUIStyle>(self).m_StretchWidth;
}
void GUIStyle_set_stretchWidth(Handle self, bool value)
{
    Native<::GUIStyle>(self).m_StretchWidth = value;
}
bool GUIStyle_get_stretchHeight(Handle self)
{
    return Native<::GUIStyle>(self).m_StretchHeight;
}
void GUIStyle_set_stretchHeight(Handle self, bool value)
{
    Native<::GUIStyle>(self).m_StretchHeight = value;
}
void GUIStyle_set_fontSize(Handle self, int32_t value)
{
    Native<::GUIStyle>(self).m_FontSize = value;
}
void GUIStyle_set_fontStyle(Handle self, int32_t value)
{
    Native<::GUIStyle>(self).m_FontStyle = value;
}
// A style with no font of its own gives null, so the script side can tell that case apart.
Handle GUIStyle_GetFontInternal(Handle self)
{
    ::Font* font = Native<::GUIStyle>(self).m_Font;
    return font != nullptr ? Scripting::ScriptingWrapperFor(font) : nullptr;
}
// From here on most calls take the style's address instead of its script object, so the null check
// comes from StyleAt rather than from Native.
float GUIStyle_Internal_GetLineHeight(intptr_t ptr)
{
    return StyleAt(ptr).GetLineHeight();
}
void GUIStyle_Internal_Draw(Handle content, const K::Internal_DrawArguments* arguments)
{
    // The target is resolved first, so a null one raises before the content is converted.
    const ::GUIStyle& style = StyleAt(arguments->target);
    style.Draw(GetGUIState(), ToRectf(arguments->position),
               K::MonoGUIContentToTempNative(reinterpret_cast<K::GUIContent*>(content)), arguments->isHover != 0,
               arguments->isActive != 0, arguments->on != 0, arguments->hasKeyboardFocus != 0);
}
// The argument list picks the other native Draw overload: a control id and one flag in place of
// four explicit flags.
void GUIStyle_INTERNAL_CALL_Internal_Draw2(intptr_t ptr, const K::Rect* position, Handle content, int32_t controlID,
                                           bool on)
{
    StyleAt(ptr).Draw(GetGUIState(), ToRectf(*position),
                      K::MonoGUIContentToTempNative(reinterpret_cast<K::GUIContent*>(content)), controlID, on);
}
// Takes no style, because the default font is set on the native class as a whole.
void GUIStyle_SetDefaultFont(Handle font)
{
    ::GUIStyle::SetDefaultFont(ReadOnlyScriptingObjectOfType<::Font>(font).GetPtr());
}
void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(intptr_t ptr, const K::Rect* position, Handle content,
                                                            int32_t index, K::Vector2* out)
{
    // The result is held in a local and written to the output only after the native call has
    // returned.
    const Vector2f p = StyleAt(ptr).GetCursorPixelPosition(
        GetGUIState(), ToRectf(*position), K::MonoGUIContentToTempNative(reinterpret_cast<K::GUIContent*>(content)),
        index);
    *out = K::Vector2(p.x, p.y);
}
void GUIStyle_Internal_CalcSize(intptr_t ptr, Handle content, K::Vector2* out)
{
    const Vector2f size =
        StyleAt(ptr).CalcSize(GetGUIState(), K::MonoGUIContentToTempNative(reinterpret_cast<K::GUIContent*>(content)));
    *out = K::Vector2(size.x, size.y);
}
float GUIStyle_Internal_CalcHeight(intptr_t ptr, Handle content, float width)
{
    return StyleAt(ptr).CalcHeight(GetGUIState(),
                                   K::MonoGUIContentToTempNative(reinterpret_cast<K::GUIContent*>(content)), width);
}
// Both results go straight into the caller's floats, so neither pointer may be null.
void GUIStyle_Internal_CalcMinMaxWidth(intptr_t ptr, Handle content, float* minWidth, float* maxWidth)
{
    StyleAt(ptr).CalcMinMaxWidth(
        GetGUIState(), K::MonoGUIContentToTempNative(reinterpret_cast<K::GUIContent*>(content)), *minWidth, *maxWidth);
}
} // namespace

namespace KestoEngine
{
::GUIStyle& GUIStyle::Native()
{
    // The leading :: is needed on both names: a bare Native would find this member function
    // instead of the template, and a bare GUIStyle would mean the script class instead of the
    // engine's.
    return ::Native<::GUIStyle>(reinterpret_cast<Handle>(this));
}

::RectOffset& NativeOf(RectOffset* offset)
{
    // Works for owned and borrowed offsets alike, so a write through the result may change a
    // style.
    return ::Native<::RectOffset>(reinterpret_cast<Handle>(offset));
}

// Each row ties a script method's name to its body. The cast to a plain pointer drops the
// signature, so the compiler cannot notice a mismatch: a change to a body's parameters or return
// type has to be made on the calling side as well, and the name must match exactly.
void RegisterGUIStyleInternalCalls()
{
    // Static, so the address passed on below stays valid after this function returns.
    static const ImguiICall kCalls[] = {
        {"KestoEngine.GUIStyleState::Init", (const void*)&GUIStyleState_Init},
        {"KestoEngine.GUIStyleState::Cleanup", (const void*)&GUIStyleState_Cleanup},
        {"KestoEngine.GUIStyleState::SetBackgroundInternal", (const void*)&GUIStyleState_SetBackgroundInternal},
        {"KestoEngine.GUIStyleState::GetBackgroundInternal", (const void*)&GUIStyleState_GetBackgroundInternal},
        {"KestoEngine.GUIStyleState::INTERNAL_set_textColor", (const void*)&GUIStyleState_INTERNAL_set_textColor},
        {"KestoEngine.RectOffset::Init", (const void*)&RectOffset_Init},
        {"KestoEngine.RectOffset::Cleanup", (const void*)&RectOffset_Cleanup},
        {"KestoEngine.RectOffset::get_left", (const void*)&RectOffset_get_left},
        {"KestoEngine.RectOffset::set_left", (const void*)&RectOffset_set_left},
        {"KestoEngine.RectOffset::get_right", (const void*)&RectOffset_get_right},
        {"KestoEngine.RectOffset::set_right", (const void*)&RectOffset_set_right},
        {"KestoEngine.RectOffset::get_top", (const void*)&RectOffset_get_top},
        {"KestoEngine.RectOffset::set_top", (const void*)&RectOffset_set_top},
        {"KestoEngine.RectOffset::get_bottom", (const void*)&RectOffset_get_bottom},
        {"KestoEngine.RectOffset::set_bottom", (const void*)&RectOffset_set_bottom},
        {"KestoEngine.RectOffset::get_horizontal", (const void*)&RectOffset_get_horizontal},
        {"KestoEngine.RectOffset::get_vertical", (const void*)&RectOffset_get_vertical},
        {"KestoEngine.RectOffset::INTERNAL_CALL_Remove", (const void*)&RectOffset_INTERNAL_CALL_Remove},
        {"KestoEngine.GUIStyle::Init", (const void*)&GUIStyle_Init},
        {"KestoEngine.GUIStyle::InitCopy", (const void*)&GUIStyle_InitCopy},
        {"KestoEngine.GUIStyle::Cleanup", (const void*)&GUIStyle_Cleanup},
        {"KestoEngine.GUIStyle::get_name", (const void*)&GUIStyle_get_name},
        {"KestoEngine.GUIStyle::set_name", (const void*)&GUIStyle_set_name},
        {"KestoEngine.GUIStyle::GetStyleStatePtr", (const void*)&GUIStyle_GetStyleStatePtr},
        {"KestoEngine.GUIStyle::GetRectOffsetPtr", (const void*)&GUIStyle_GetRectOffsetPtr},
        {"KestoEngine.GUIStyle::get_imagePosition", (const void*)&GUIStyle_get_imagePosition},
        {"KestoEngine.GUIStyle::set_alignment", (const void*)&GUIStyle_set_alignment},
        {"KestoEngine.GUIStyle::get_wordWrap", (const void*)&GUIStyle_get_wordWrap},
        {"KestoEngine.GUIStyle::INTERNAL_set_contentOffset", (const void*)&GUIStyle_INTERNAL_set_contentOffset},
        {"KestoEngine.GUIStyle::get_fixedWidth", (const void*)&GUIStyle_get_fixedWidth},
        {"KestoEngine.GUIStyle::get_fixedHeight", (const void*)&GUIStyle_get_fixedHeight},
        {"KestoEngine.GUIStyle::get_stretchWidth", (const void*)&GUIStyle_get_stretchWidth},
        {"KestoEngine.GUIStyle::set_stretchWidth", (const void*)&GUIStyle_set_stretchWidth},
        {"KestoEngine.GUIStyle::get_stretchHeight", (const void*)&GUIStyle_get_stretchHeight},
        {"KestoEngine.GUIStyle::set_stretchHeight", (const void*)&GUIStyle_set_stretchHeight},
        {"KestoEngine.GUIStyle::set_fontSize", (const void*)&GUIStyle_set_fontSize},
        {"KestoEngine.GUIStyle::set_fontStyle", (const void*)&GUIStyle_set_fontStyle},
        {"KestoEngine.GUIStyle::GetFontInternal", (const void*)&GUIStyle_GetFontInternal},
        {"KestoEngine.GUIStyle::Internal_GetLineHeight", (const void*)&GUIStyle_Internal_GetLineHeight},
        {"KestoEngine.GUIStyle::Internal_Draw", (const void*)&GUIStyle_Internal_Draw},
        {"KestoEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", (const void*)&GUIStyle_INTERNAL_CALL_Internal_Draw2},
        {"KestoEngine.GUIStyle::SetDefaultFont", (const void*)&GUIStyle_SetDefaultFont},
        {"KestoEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
         (const void*)&GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition},
        {"KestoEngine.GUIStyle::Internal_CalcSize", (const void*)&GUIStyle_Internal_CalcSize},
        {"KestoEngine.GUIStyle::Internal_CalcHeight", (const void*)&GUIStyle_Internal_CalcHeight},
        {"KestoEngine.GUIStyle::Internal_CalcMinMaxWidth", (const void*)&GUIStyle_Internal_CalcMinMaxWidth},
    };
    // The count is taken from the array itself, so a new row needs no other change here.
    AddImguiICalls(kCalls, sizeof kCalls / sizeof kCalls[0]);
}
} // namespace KestoEngine
