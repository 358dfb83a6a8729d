// Native bodies of KestoEngine.GUI, GUIUtility, GUIClip, GUILayoutUtility's window calls and
// GUILayer's hit test, over the engine's GUI state, clip stack, native controls and windows; the
// default skin from the built-in resources; and the family's registration.
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Shaders/Material.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUILayout.h"
#include "scripting-api/imgui/GUILayoutGroup.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/imgui/ImguiBindings.h"
#include "scripting-api/imgui/RegisterImgui.h"
#include "scripting-api/imgui/SliderHandler.h"
#include "scripting-api/imgui/TextEditor.h"
#include "scripting-api/imgui/UserAuthorizationDialog.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

// The skin tests install in place of the built-in one (none: the built-in resource).
brask::StaticRef<K::GUISkin> gDefaultSkinOverride;
const char* const kDefaultSkinName = "GameSkin/GameSkin.guiskin";
constexpr int kScriptComponentClassID = 114;

Rectf ToRectf(const K::Rect& r)
{
    return Rectf(r.x(), r.y(), r.width(), r.height());
}
K::Rect ToRect(const Rectf& r)
{
    return K::Rect(r.x, r.y, r.width, r.height);
}
const ::GUIStyle& StyleAt(intptr_t ptr)
{
    if (ptr == 0)
        Scripting::RaiseNullException("GetRef");
    return *reinterpret_cast<const ::GUIStyle*>(ptr);
}
::GUIContent& Content(Handle content)
{
    return K::MonoGUIContentToTempNative(reinterpret_cast<K::GUIContent*>(content));
}

void GUI_INTERNAL_get_color(K::Color* out)
{
    const ColorRGBAf& c = GetGUIState().m_OnGUIState.m_Color;
    *out = K::Color(c.r, c.g, c.b, c.a);
}
void GUI_INTERNAL_set_backgroundColor(const K::Color* value)
{
    GetGUIState().m_OnGUIState.m_BackgroundColor = ColorRGBAf(value->r, value->g, value->b, value->a);
}
void GUI_set_changed(bool value)
{
    GetGUIState().m_OnGUIState.m_Changed = value ? 1 : 0;
}
bool GUI_get_changed()
{
    return GetGUIState().m_OnGUIState.m_Changed != 0;
}
void GUI_set_enabled(bool value)
{
    GetGUIState().m_OnGUIState.m_Enabled = value ? 1 : 0;
}
bool GUI_get_enabled()
{
    return GetGUIState().m_OnGUIState.m_Enabled != 0;
}
void GUI_INTERNAL_CALL_DoLabel(const K::Rect* position, Handle content, intptr_t style)
{
    IMGUI::GUILabel(GetGUIState(), ToRectf(*position), Content(content), StyleAt(style));
}
bool GUI_INTERNAL_CALL_DoButton(const K::Rect* position, Handle content, intptr_t style)
{
    return IMGUI::GUIButton(GetGUIState(), ToRectf(*position), Content(content), StyleAt(style));
}
Handle GUI_get_blendMaterial()
{
    return Scripting::ScriptingWrapperFor(GetGUIBlendMaterial());
}
Handle GUI_get_blitMaterial()
{
    return Scripting::ScriptingWrapperFor(GetGUIBlitMaterial());
}
bool GUI_get_usePageScrollbars()
{
    return true;
}
void GUI_InternalRepaintEditorWindow() {}
K::Rect GUI_INTERNAL_CALL_DoWindow(int32_t id, const K::Rect* clientRect, Handle func, Handle title, Handle style,
                                   Handle skin, bool forceRectOnLayout)
{
    ::GUIStyle* nativeStyle =
        style != nullptr ? reinterpret_cast<::GUIStyle*>(reinterpret_cast<K::GUIStyle*>(style)->m_Ptr) : nullptr;
    const ::GUIContent titleContent = Content(title);
    return ToRect(IMGUI::DoWindow(GetGUIState(), id, ToRectf(*clientRect), reinterpret_cast<ScriptingObject*>(func),
                                  titleContent, reinterpret_cast<ScriptingObject*>(style), nativeStyle,
                                  reinterpret_cast<ScriptingObject*>(skin), forceRectOnLayout, false));
}

int32_t GUIUtility_GetControlID(int32_t hint, int32_t focus)
{
    return GetGUIState().GetControlID(hint, static_cast<FocusType>(focus));
}
int32_t GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(int32_t hint, int32_t focus, const K::Rect* rect)
{
    return GetGUIState().GetControlID(hint, static_cast<FocusType>(focus), ToRectf(*rect));
}
int32_t GUIUtility_Internal_GetHotControl()
{
    return GetGUIState().GetHotControl();
}
void GUIUtility_Internal_SetHotControl(int32_t id)
{
    GetGUIState().SetHotControl(id);
}
int32_t GUIUtility_get_keyboardControl()
{
    return GetGUIState().GetKeyboardControl();
}
void GUIUtility_set_keyboardControl(int32_t id)
{
    GetGUIState().SetKeyboardControl(id);
}
Handle GUIUtility_Internal_GetDefaultSkin(int32_t)
{
    if (gDefaultSkinOverride.Get() != nullptr)
        return gDefaultSkinOverride.Get();
    // The built-in skin: a scriptable object on the built-in script "GUISkin", loaded once.
    Object* skin = GetBuiltinResourceManager().GetResource(kScriptComponentClassID, kDefaultSkinName);
    auto* behaviour = dynamic_cast<ZedaDurerurod*>(skin);
    return behaviour != nullptr ? reinterpret_cast<Handle>(behaviour->GetInstance()) : nullptr;
}
void GUIUtility_Internal_ExitGUI() {}
int32_t GUIUtility_Internal_GetGUIDepth()
{
    return GetGUIState().m_OnGUIDepth;
}

void GUIClip_INTERNAL_CALL_Push(const K::Rect* screenRect, const K::Vector2* scrollOffset,
                                const K::Vector2* renderOffset, bool resetOffset)
{
    GUIState& state = GetGUIState();
    state.m_GUIClipState.Push(state.GetCurrentEvent(), ToRectf(*screenRect), Vector2f(scrollOffset->x, scrollOffset->y),
                              Vector2f(renderOffset->x, renderOffset->y), resetOffset);
}
void GUIClip_Pop()
{
    GUIState& state = GetGUIState();
    state.m_GUIClipState.Pop(state.GetCurrentEvent());
}

K::Rect GUILayoutUtility_Internal_GetWindowRect(int32_t id)
{
    return ToRect(IMGUI::GetWindowRect(GetGUIState(), id));
}
void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int32_t id, const K::Rect* rect)
{
    IMGUI::MoveWindowFromLayout(GetGUIState(), id, ToRectf(*rect));
}

Handle GUILayer_INTERNAL_CALL_HitTest(Handle self, const K::Vector3* screenPosition)
{
    ::GUILayer& layer = ReadOnlyScriptingObjectOfType<::GUILayer>(self).GetReference();
    GUIElement* element = layer.HitTest(Vector2f(screenPosition->x, screenPosition->y));
    return element != nullptr ? Scripting::ScriptingWrapperFor(element) : nullptr;
}
} // namespace

namespace KestoEngine
{
void RegisterGUIInternalCalls()
{
    static const ImguiICall kCalls[] = {
        {"KestoEngine.GUI::INTERNAL_get_color", (const void*)&GUI_INTERNAL_get_color},
        {"KestoEngine.GUI::INTERNAL_set_backgroundColor", (const void*)&GUI_INTERNAL_set_backgroundColor},
        {"KestoEngine.GUI::set_changed", (const void*)&GUI_set_changed},
        {"KestoEngine.GUI::get_changed", (const void*)&GUI_get_changed},
        {"KestoEngine.GUI::set_enabled", (const void*)&GUI_set_enabled},
        {"KestoEngine.GUI::get_enabled", (const void*)&GUI_get_enabled},
        {"KestoEngine.GUI::INTERNAL_CALL_DoLabel", (const void*)&GUI_INTERNAL_CALL_DoLabel},
        {"KestoEngine.GUI::INTERNAL_CALL_DoButton", (const void*)&GUI_INTERNAL_CALL_DoButton},
        {"KestoEngine.GUI::get_blendMaterial", (const void*)&GUI_get_blendMaterial},
        {"KestoEngine.GUI::get_blitMaterial", (const void*)&GUI_get_blitMaterial},
        {"KestoEngine.GUI::get_usePageScrollbars", (const void*)&GUI_get_usePageScrollbars},
        {"KestoEngine.GUI::InternalRepaintEditorWindow", (const void*)&GUI_InternalRepaintEditorWindow},
        {"KestoEngine.GUI::INTERNAL_CALL_DoWindow", (const void*)&GUI_INTERNAL_CALL_DoWindow},
        {"KestoEngine.GUIUtility::GetControlID", (const void*)&GUIUtility_GetControlID},
        {"KestoEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
         (const void*)&GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2},
        {"KestoEngine.GUIUtility::Internal_GetHotControl", (const void*)&GUIUtility_Internal_GetHotControl},
        {"KestoEngine.GUIUtility::Internal_SetHotControl", (const void*)&GUIUtility_Internal_SetHotControl},
        {"KestoEngine.GUIUtility::get_keyboardControl", (const void*)&GUIUtility_get_keyboardControl},
        {"KestoEngine.GUIUtility::set_keyboardControl", (const void*)&GUIUtility_set_keyboardControl},
        {"KestoEngine.GUIUtility::Internal_GetDefaultSkin", (const void*)&GUIUtility_Internal_GetDefaultSkin},
        {"KestoEngine.GUIUtility::Internal_ExitGUI", (const void*)&GUIUtility_Internal_ExitGUI},
        {"KestoEngine.GUIUtility::Internal_GetGUIDepth", (const void*)&GUIUtility_Internal_GetGUIDepth},
        {"KestoEngine.GUIClip::INTERNAL_CALL_Push", (const void*)&GUIClip_INTERNAL_CALL_Push},
        {"KestoEngine.GUIClip::Pop", (const void*)&GUIClip_Pop},
        {"KestoEngine.GUILayoutUtility::Internal_GetWindowRect", (const void*)&GUILayoutUtility_Internal_GetWindowRect},
        {"KestoEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
         (const void*)&GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow},
        {"KestoEngine.GUILayer::INTERNAL_CALL_HitTest", (const void*)&GUILayer_INTERNAL_CALL_HitTest},
    };
    AddImguiICalls(kCalls, sizeof kCalls / sizeof kCalls[0]);
}

void RegisterImguiInternalCalls()
{
    RegisterEventInternalCalls();
    RegisterGUIStyleInternalCalls();
    RegisterGUIInternalCalls();
}

void RegisterImguiScriptingClasses()
{
    Event::StaticClass();
    GUIContent::StaticClass();
    GUIStyleState::StaticClass();
    RectOffset::StaticClass();
    GUIStyle::StaticClass();
    GUISettings::StaticClass();
    GUISkin::StaticClass();
    GUI::StaticClass();
    GUI::WindowFunction::StaticClass();
    GUIUtility::StaticClass();
    GUIClip::StaticClass();
    GUIStateObjects::StaticClass();
    ExitGUIException::StaticClass();
    SliderState::StaticClass();
    ScrollViewState::StaticClass();
    GUILayoutOption::StaticClass();
    GUILayoutEntry::StaticClass();
    GUIWordWrapSizer::StaticClass();
    GUILayoutGroup::StaticClass();
    GUIScrollGroup::StaticClass();
    LayoutCache::StaticClass();
    GUILayoutUtility::StaticClass();
    GUILayout::StaticClass();
    TextEditor::StaticClass();
    UserAuthorizationDialog::StaticClass();
    GUIElement::StaticClass();
    GUILayer::StaticClass();
    Scripting::RegisterScriptClassForClassID(ClassID(GUILayer), GUILayer::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(GUIElement), GUIElement::StaticClass());
}

void SetDefaultSkinForTests(GUISkin* skin)
{
    gDefaultSkinOverride = skin;
}

void ResetImguiStaticsForTests()
{
    ResetEventStaticsForTests();
    ResetGUIStyleStaticsForTests();
    ResetGUISkinStaticsForTests();
    ResetGUIStaticsForTests();
    ResetGUILayoutStaticsForTests();
    gDefaultSkinOverride = nullptr;
}
} // namespace KestoEngine
