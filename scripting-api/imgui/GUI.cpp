// KestoEngine.GUI's state, labels, boxes, buttons, repeat buttons, textures and windows;
// KestoEngine.GUIUtility (ids, hot and keyboard control, the pass's begin and end), GUIClip and
// GUIStateObjects.
#include "scripting-api/imgui/GUI.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUILayout.h"
#include "scripting-api/imgui/GUILayoutUtility.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/services/Debug.h"

// As with the event enums, the registered type must stay the underlying type of the native enum,
// since these values are passed to internal calls unchanged.
BRASK_ENUM_REGISTER(KestoEngine::FocusType)
{
    c.Name("KestoEngine", "FocusType", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::ScaleMode)
{
    c.Name("KestoEngine", "ScaleMode", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
float GUI::scrollStepSize = 10.0F;
int32_t GUI::scrollControlID = 0;
int32_t GUI::hotTextField = -1;
brask::StaticRef<GUISkin> GUI::s_Skin;
Rect GUI::s_ToolTipRect{0, 0, 0, 0};
// These stay zero until EnsureStatics fills them. They are the hints from which control IDs are
// requested, so a control has to call EnsureStatics before it uses one.
int32_t GUI::boxHash = 0, GUI::repeatButtonHash = 0, GUI::toggleHash = 0, GUI::buttonGridHash = 0, GUI::sliderHash = 0,
        GUI::beginGroupHash = 0, GUI::scrollviewHash = 0;
brask::StaticRef<System::Collections::Generic::List<brask::Ref<brask::Object>>> GUI::s_ScrollViewStates;
System::DateTime GUI::nextScrollStepTime{};
int32_t GUI::scrollTroughSide = 0;

// Written by BeginGUI and read by GetDefaultSkin, so it decides which skin replaces a null one
// during the pass.
int32_t GUIUtility::s_SkinMode = 0;
// The ID given to BeginGUI, kept so that EndGUI can select the same layout list again.
int32_t GUIUtility::s_OriginalID = 0;
Vector2 GUIUtility::s_EditorScreenPointOffset{0, 0};
bool GUIUtility::s_HasKeyboardFocus = false;

namespace
{
using Handle = brask::Object*;
using Str = brask::String*;
// Puts the namespace in front of the signature and leaves the class to each entry, because GUI,
// GUIUtility and GUIClip share this list. The pointer type has to match the native body, as no
// compiler check spans the two.
#define KESTO_GUI_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
KESTO_GUI_ICALL(s_GetColor, void (*)(Color*), "GUI::INTERNAL_get_color(KestoEngine.Color&)")
KESTO_GUI_ICALL(s_SetBackgroundColor, void (*)(Color*), "GUI::INTERNAL_set_backgroundColor(KestoEngine.Color&)")
KESTO_GUI_ICALL(s_SetChanged, void (*)(bool), "GUI::set_changed(bool)")
KESTO_GUI_ICALL(s_GetChanged, bool (*)(), "GUI::get_changed()")
KESTO_GUI_ICALL(s_SetEnabled, void (*)(bool), "GUI::set_enabled(bool)")
KESTO_GUI_ICALL(s_GetEnabled, bool (*)(), "GUI::get_enabled()")
KESTO_GUI_ICALL(s_DoLabel, void (*)(Rect*, Handle, intptr_t),
                "GUI::INTERNAL_CALL_DoLabel(KestoEngine.Rect&,KestoEngine.GUIContent,intptr)")
KESTO_GUI_ICALL(s_DoButton, bool (*)(Rect*, Handle, intptr_t),
                "GUI::INTERNAL_CALL_DoButton(KestoEngine.Rect&,KestoEngine.GUIContent,intptr)")
KESTO_GUI_ICALL(s_BlendMaterial, Handle (*)(), "GUI::get_blendMaterial()")
KESTO_GUI_ICALL(s_BlitMaterial, Handle (*)(), "GUI::get_blitMaterial()")
KESTO_GUI_ICALL(s_UsePageScrollbars, bool (*)(), "GUI::get_usePageScrollbars()")
KESTO_GUI_ICALL(s_RepaintEditorWindow, void (*)(), "GUI::InternalRepaintEditorWindow()")
KESTO_GUI_ICALL(s_DoWindow, Rect (*)(int32_t, Rect*, Handle, Handle, Handle, Handle, bool),
                "GUI::INTERNAL_CALL_DoWindow(int,KestoEngine.Rect&,KestoEngine.GUI/WindowFunction,"
                "KestoEngine.GUIContent,KestoEngine.GUIStyle,KestoEngine.GUISkin,bool)")
KESTO_GUI_ICALL(s_GetControlID, int32_t (*)(int32_t, FocusType), "GUIUtility::GetControlID(int,KestoEngine.FocusType)")
KESTO_GUI_ICALL(s_GetControlID2, int32_t (*)(int32_t, FocusType, Rect*),
                "GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(int,KestoEngine.FocusType,KestoEngine.Rect&)")
KESTO_GUI_ICALL(s_GetHotControl, int32_t (*)(), "GUIUtility::Internal_GetHotControl()")
KESTO_GUI_ICALL(s_SetHotControl, void (*)(int32_t), "GUIUtility::Internal_SetHotControl(int)")
KESTO_GUI_ICALL(s_GetKeyboardControl, int32_t (*)(), "GUIUtility::get_keyboardControl()")
KESTO_GUI_ICALL(s_SetKeyboardControl, void (*)(int32_t), "GUIUtility::set_keyboardControl(int)")
KESTO_GUI_ICALL(s_GetCopyBuffer, Str (*)(), "GUIUtility::get_systemCopyBuffer()")
KESTO_GUI_ICALL(s_SetCopyBuffer, void (*)(Str), "GUIUtility::set_systemCopyBuffer(string)")
KESTO_GUI_ICALL(s_GetDefaultSkin, Handle (*)(int32_t), "GUIUtility::Internal_GetDefaultSkin(int)")
KESTO_GUI_ICALL(s_ExitGUI, void (*)(), "GUIUtility::Internal_ExitGUI()")
KESTO_GUI_ICALL(s_GetGUIDepth, int32_t (*)(), "GUIUtility::Internal_GetGUIDepth()")
KESTO_GUI_ICALL(s_ClipPush, void (*)(Rect*, Vector2*, Vector2*, bool),
                "GUIClip::INTERNAL_CALL_Push(KestoEngine.Rect&,KestoEngine.Vector2&,KestoEngine.Vector2&,bool)")
KESTO_GUI_ICALL(s_ClipPop, void (*)(), "GUIClip::Pop()")
#undef KESTO_GUI_ICALL

using StateCache = System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::Object>>;
// Holds one state object for each control ID, whatever its class; GUIStateObjects::GetStateObject
// creates and replaces the entries.
brask::StaticRef<StateCache> s_StateCache;

// For code that can't go on without an event. It raises a script null reference if no event has
// been made current, in place of a crash on the first member call.
Event* CurrentEvent()
{
    Event* e = Event::get_current();
    if (e == nullptr)
        brask::RaiseNullReference();
    return e;
}
// The native calls take the style's m_Ptr and not the object, so a null style has to be caught
// here, before that field is read.
intptr_t NativeStyle(GUIStyle* style)
{
    if (style == nullptr)
        brask::RaiseNullReference();
    return style->m_Ptr;
}
// Reads s_Skin directly, without the OnGUI check that get_skin makes, and raises if no skin has
// been set.
GUISkin* CurrentSkin()
{
    GUISkin* skin = GUI::s_Skin.Get();
    if (skin == nullptr)
        brask::RaiseNullReference();
    return skin;
}
} // namespace

// Hashes through a script string, so the result equals what a script gets from GetHashCode on the
// same text, and control hints agree on both sides.
int32_t ScriptStringHash(const char* text)
{
    return brask::String::New(text)->GetHashCode();
}

// Runs its body once: the scroll view list doubles as the mark that the statics are ready.
// Clearing the list, as the test reset does, makes the next call compute the hashes and the step
// time again.
void GUI::EnsureStatics()
{
    if (s_ScrollViewStates.Get() != nullptr)
        return;
    boxHash = ScriptStringHash("Box");
    repeatButtonHash = ScriptStringHash("repeatButton");
    toggleHash = ScriptStringHash("Toggle");
    buttonGridHash = ScriptStringHash("ButtonGrid");
    sliderHash = ScriptStringHash("Slider");
    beginGroupHash = ScriptStringHash("BeginGroup");
    scrollviewHash = ScriptStringHash("scrollView");
    // Creating the list after the hashes means that a failure while hashing leaves the mark unset,
    // so the next call starts over.
    s_ScrollViewStates = System::Collections::Generic::List<brask::Ref<brask::Object>>::New();
    nextScrollStepTime = System::DateTime::get_Now();
}

// -- State -------------------------------------------------------------------------------------------
GUISkin* GUI::get_skin()
{
    GUIUtility::CheckOnGUI();
    return s_Skin;
}
void GUI::set_skin(GUISkin* value)
{
    GUIUtility::CheckOnGUI();
    // Null stands for the default skin of the current mode. If that lookup gives null too, s_Skin
    // becomes null and no skin is made current.
    if (brask::Ref<GUISkin>(value) == nullptr)
        value = GUIUtility::GetDefaultSkin();
    s_Skin = value;
    if (value != nullptr)
        value->MakeCurrent();
}
Color GUI::get_color()
{
    Color c(0, 0, 0, 0);
    s_GetColor.Get()(&c);
    return c;
}
void GUI::set_backgroundColor(Color value)
{
    // The parameter is a copy, so passing its address can't expose the caller's colour.
    s_SetBackgroundColor.Get()(&value);
}
void GUI::set_changed(bool value)
{
    s_SetChanged.Get()(value);
}
bool GUI::get_changed()
{
    return s_GetChanged.Get()();
}
void GUI::set_enabled(bool value)
{
    s_SetEnabled.Get()(value);
}
bool GUI::get_enabled()
{
    return s_GetEnabled.Get()();
}
Material* GUI::get_blendMaterial()
{
    return reinterpret_cast<Material*>(s_BlendMaterial.Get()());
}
Material* GUI::get_blitMaterial()
{
    return reinterpret_cast<Material*>(s_BlitMaterial.Get()());
}
bool GUI::get_usePageScrollbars()
{
    return s_UsePageScrollbars.Get()();
}
void GUI::InternalRepaintEditorWindow()
{
    s_RepaintEditorWindow.Get()();
}

// -- Labels, boxes, buttons ----------------------------------------------------------------------------
void GUI::Label(Rect position, brask::String* text)
{
    // The short forms only fill in content and style; the labels end in the overload that takes
    // both. The skin supplies the style, so this form raises when no skin is set.
    Label(position, GUIContent::Temp(text), CurrentSkin()->get_label());
}
void GUI::Label(Rect position, Texture* image)
{
    Label(position, GUIContent::Temp(image), CurrentSkin()->get_label());
}
void GUI::Label(Rect position, brask::String* text, GUIStyle* style)
{
    Label(position, GUIContent::Temp(text), style);
}
void GUI::Label(Rect position, GUIContent* content, GUIStyle* style)
{
    // Drawing and event handling are native. This overload does not check for OnGUI itself.
    s_DoLabel.Get()(&position, content, NativeStyle(style));
}
void GUI::Box(Rect position, brask::String* text, GUIStyle* style)
{
    Box(position, GUIContent::Temp(text), style);
}
void GUI::Box(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    EnsureStatics();
    // The ID is requested for every event type, though only Repaint uses it. Controls are numbered
    // in call order, so skipping the request on some events would shift the IDs of the controls
    // that follow.
    const int32_t id = GUIUtility::GetControlID(boxHash, FocusType::Passive);
    if (CurrentEvent()->get_type() == EventType::Repaint)
    {
        // Since nothing is drawn on other events, a null style shows up only when the box is
        // repainted.
        if (style == nullptr)
            brask::RaiseNullReference();
        style->Draw(position, content, id);
    }
}
bool GUI::Button(Rect position, brask::String* text)
{
    return Button(position, GUIContent::Temp(text), CurrentSkin()->get_button());
}
bool GUI::Button(Rect position, GUIContent* content, GUIStyle* style)
{
    return s_DoButton.Get()(&position, content, NativeStyle(style));
}

// Returns true on each Repaint while the button is held with the mouse over it, and once more on a
// release inside. The press itself returns false; it only makes the button hot, and the hot
// control carries the held state from one event to the next.
bool GUI::DoRepeatButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focusType)
{
    GUIUtility::CheckOnGUI();
    EnsureStatics();
    const int32_t id = GUIUtility::GetControlID(repeatButtonHash, focusType, position);
    Event* e = CurrentEvent();
    // Asks for the type as this control sees it, so the hot control is taken into account.
    switch (e->GetTypeForControl(id))
    {
        case EventType::MouseDown:
            // A press outside is left unused, so another control can still take it.
            if (position.Contains(e->get_mousePosition()))
            {
                GUIUtility::set_hotControl(id);
                e->Use();
            }
            return false;
        case EventType::MouseUp:
            // A release counts only if this button took the press. Otherwise the event is left for
            // the control that did.
            if (GUIUtility::get_hotControl() != id)
                return false;
            // Zero frees the hot control. It is cleared even when the mouse has left the button,
            // or the button would stay held.
            GUIUtility::set_hotControl(0);
            e->Use();
            return position.Contains(e->get_mousePosition());
        case EventType::Repaint:
            if (style == nullptr)
                brask::RaiseNullReference();
            style->Draw(position, content, id);
            return id == GUIUtility::get_hotControl() && position.Contains(e->get_mousePosition());
        default: return false;
    }
}

// -- Textures ------------------------------------------------------------------------------------------------
void GUI::DrawTexture(Rect position, Texture* image)
{
    // An aspect of zero asks the full overload to work it out from the image.
    DrawTexture(position, image, ScaleMode::StretchToFill, true, 0.0F);
}

// Chooses which part of the image is drawn (sourceRect, as fractions from 0 to 1) and where it
// lands (screenRect), then submits both. Stretching uses all of both, cropping cuts the source and
// fitting shrinks the target. Equal aspects take the second branch with a factor of 1, which
// changes nothing.
void GUI::DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend, float imageAspect)
{
    // Comes first, so a null texture is reported only on Repaint and not once for every event of
    // the pass.
    if (CurrentEvent()->get_type() != EventType::Repaint)
        return;
    if (brask::Ref<Texture>(image) == nullptr)
    {
        Debug::LogWarning(brask::String::New("null texture passed to GUI.DrawTexture"));
        return;
    }
    // Zero means "take it from the image": 256 by 128 gives 2. The cast comes before the division,
    // as whole numbers would drop the fraction.
    if (imageAspect == 0.0F)
        imageAspect = static_cast<float>(image->get_width()) / static_cast<float>(image->get_height());
    Material* material = alphaBlend ? get_blendMaterial() : get_blitMaterial();
    const float destAspect = position.width() / position.height();
    // The braces clear every field, so those not set below have known values.
    InternalDrawTextureArguments arguments{};
    arguments.texture = image;
    arguments.color = Color32(get_color());
    arguments.mat = material;
    switch (scaleMode)
    {
        case ScaleMode::StretchToFill:
            arguments.screenRect = position;
            arguments.sourceRect = Rect(0, 0, 1, 1);
            break;
        case ScaleMode::ScaleAndCrop:
            arguments.screenRect = position;
            if (destAspect > imageAspect)
            {
                // Target wider than the image: keep the full width and cut top and bottom. A 200
                // by 100 target with a square image gives s = 1 / 2 = 0.5 and the source (0, 0.25,
                // 1, 0.5), the middle half.
                const float s = imageAspect / destAspect;
                arguments.sourceRect = Rect(0, (1.0F - s) * 0.5F, 1, s);
            }
            else
            {
                // Target narrower than the image: cut left and right. A square target with an
                // image of aspect 2 gives s = 0.5 and the source (0.25, 0, 0.5, 1).
                const float s = destAspect / imageAspect;
                arguments.sourceRect = Rect(0.5F - s * 0.5F, 0, s, 1);
            }
            break;
        case ScaleMode::ScaleToFit:
            arguments.sourceRect = Rect(0, 0, 1, 1);
            if (destAspect > imageAspect)
            {
                // Bars left and right. With a 200 by 100 target at x = 0 and a square image, s is
                // 0.5, so the picture is 100 wide and starts at 0.5 * 200 * 0.5 = 50.
                const float s = imageAspect / destAspect;
                arguments.screenRect = Rect(position.xMin() + (1.0F - s) * position.width() * 0.5F, position.yMin(),
                                            s * position.width(), position.height());
            }
            else
            {
                // Bars above and below. With a 100 by 100 target at y = 0 and an image of aspect
                // 2, the picture is 50 high and starts at y = 25.
                const float s = destAspect / imageAspect;
                arguments.screenRect = Rect(position.xMin(), position.yMin() + (1.0F - s) * position.height() * 0.5F,
                                            position.width(), s * position.height());
            }
            break;
        // An unknown mode draws nothing, as the rectangles would still be zero.
        default: return;
    }
    Graphics::DrawTexture(&arguments);
}

// -- Windows -------------------------------------------------------------------------------------------------
void GUI::WindowFunction::Invoke(int32_t id)
{
    // The array holds the address of the argument and not its value, the way the runtime takes
    // value types. The local id must stay alive during the call.
    void* args[] = {&id};
    DynamicInvoke(args);
}
// Looks for a method of that name with exactly one parameter, the window ID. The target must not
// be null, because its class is read to find the method.
GUI::WindowFunction* GUI::WindowFunction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<WindowFunction*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}
void GUI::WindowFunction::Register(brask::ClassBuilder<WindowFunction>& c)
{
    // The nested class is registered with a plus sign, while the DoWindow signature above writes
    // the same type with a slash.
    c.Name("KestoEngine", "GUI+WindowFunction", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &WindowFunction::Invoke);
}

Rect GUI::Window(int32_t id, Rect clientRect, WindowFunction* func, brask::String* text)
{
    // Goes through get_skin, so opening a window outside OnGUI throws before anything is set up.
    GUISkin* skin = get_skin();
    if (skin == nullptr)
        brask::RaiseNullReference();
    return DoWindow(id, clientRect, func, GUIContent::Temp(text), skin->get_window(), skin, true);
}
Rect GUI::DoWindow(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* title, GUIStyle* style, GUISkin* skin,
                   bool forceRectOnLayout)
{
    return s_DoWindow.Get()(id, &clientRect, func, title, style, skin, forceRectOnLayout);
}

// Runs one window's script function with its own layout list and skin. The list is selected first,
// so the layout calls inside the function record under this window's ID. The caller's skin is
// remembered before it is replaced and put back at the end.
void GUI::CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* _skin, int32_t forceRect, float width,
                             float height, GUIStyle* style)
{
    GUILayoutUtility::SelectIDList(id, true);
    GUISkin* remembered = get_skin();
    if (CurrentEvent()->get_type() == EventType::Layout)
    {
        GUILayoutUtility::Options* options = nullptr;
        // With a forced rectangle the layout gets a fixed width and height; otherwise options
        // stays null.
        if (forceRect != 0)
        {
            options = GUILayoutUtility::Options::New(2);
            options->Data()[0] = GUILayout::Width(width);
            options->Data()[1] = GUILayout::Height(height);
        }
        GUILayoutUtility::BeginWindow(id, style, options);
    }
    // A null skin selects the default one, by the rule in set_skin.
    set_skin(_skin);
    if (func == nullptr)
        brask::RaiseNullReference();
    func->Invoke(id);
    // The type is asked for again because the window function may have used the event in between.
    if (CurrentEvent()->get_type() == EventType::Layout)
        GUILayoutUtility::Layout();
    set_skin(remembered);
}

// Only the text overloads of Label and Button and the two-argument DrawTexture are visible to
// scripts by name; native code calls the others directly.
void GUI::Register(brask::ClassBuilder<GUI>& c)
{
    c.Name("KestoEngine", "GUI", brask::kEngineImage)
        .Method("get_skin", &GUI::get_skin)
        .Method("set_skin", &GUI::set_skin)
        .Method("get_color", &GUI::get_color)
        .Method("set_backgroundColor", &GUI::set_backgroundColor)
        .Method("set_changed", &GUI::set_changed)
        .Method("get_changed", &GUI::get_changed)
        .Method("set_enabled", &GUI::set_enabled)
        .Method("get_enabled", &GUI::get_enabled)
        .Method("CallWindowDelegate", &GUI::CallWindowDelegate)
        .Method("DrawTexture", brask::Overload<void(Rect, Texture*)>(&GUI::DrawTexture))
        .Method("Label", brask::Overload<void(Rect, brask::String*)>(&GUI::Label))
        .Method("Button", brask::Overload<bool(Rect, brask::String*)>(&GUI::Button));
}

// -- GUIUtility --------------------------------------------------------------------------------------------
int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus)
{
    return s_GetControlID.Get()(hint, focus);
}
int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus, Rect position)
{
    // This form also passes the control's rectangle, in a local copy whose address is valid only
    // during the call.
    return s_GetControlID2.Get()(hint, focus, &position);
}
int32_t GUIUtility::get_hotControl()
{
    return s_GetHotControl.Get()();
}
void GUIUtility::set_hotControl(int32_t value)
{
    s_SetHotControl.Get()(value);
}
int32_t GUIUtility::get_keyboardControl()
{
    return s_GetKeyboardControl.Get()();
}
void GUIUtility::set_keyboardControl(int32_t value)
{
    s_SetKeyboardControl.Get()(value);
}
brask::Object* GUIUtility::GetStateObject(System::Type* t, int32_t controlID)
{
    return GUIStateObjects::GetStateObject(t, controlID);
}
brask::String* GUIUtility::get_systemCopyBuffer()
{
    return s_GetCopyBuffer.Get()();
}
void GUIUtility::set_systemCopyBuffer(brask::String* value)
{
    s_SetCopyBuffer.Get()(value);
}
GUISkin* GUIUtility::GetDefaultSkin()
{
    // The result depends on s_SkinMode, so BeginGUI stores the mode before it asks for a skin.
    return reinterpret_cast<GUISkin*>(s_GetDefaultSkin.Get()(s_SkinMode));
}
// Depth counts the GUI passes now open, so zero or less means the caller is outside OnGUI.
void GUIUtility::CheckOnGUI()
{
    if (Internal_GetGUIDepth() <= 0)
        brask::Throw<System::ArgumentException>("You can only call GUI functions from inside OnGUI.");
}
int32_t GUIUtility::Internal_GetGUIDepth()
{
    return s_GetGUIDepth.Get()();
}
void GUIUtility::Internal_ExitGUI()
{
    s_ExitGUI.Get()();
}

// Opens a pass. The skin mode is stored before set_skin(nullptr), which resolves the default from
// it. set_skin also checks the GUI depth, so the native side must have entered the GUI before this
// is called.
void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout)
{
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    GUI::set_skin(nullptr);
    if (useGUILayout != 0)
    {
        // The list is selected before Begin. Without GUI layout both are skipped.
        GUILayoutUtility::SelectIDList(instanceID, false);
        GUILayoutUtility::Begin(instanceID);
    }
    // Clears the flag last, so a true value afterwards comes from a control in this pass.
    GUI::set_changed(false);
}

// Closes the pass. Layout runs only on Layout events: type 1 uses Layout, type 2
// LayoutFromEditorWindow, and other values neither. Internal_ExitGUI must run on success and on
// failure, or the GUI depth would stay raised.
void GUIUtility::EndGUI(int32_t layoutType)
{
    try
    {
        if (CurrentEvent()->get_type() == EventType::Layout)
        {
            if (layoutType == 1)
                GUILayoutUtility::Layout();
            else if (layoutType == 2)
                GUILayoutUtility::LayoutFromEditorWindow();
        }
        // Window functions select lists of their own, so the list of this pass is selected again
        // before it ends.
        GUILayoutUtility::SelectIDList(s_OriginalID, false);
        GUIContent::ClearStaticCache();
    }
    catch (...)
    {
        Internal_ExitGUI();
        // Passes the original exception on unchanged once the GUI has been left.
        throw;
    }
    // Stands outside the try block, so an exception from this call can't lead to a second exit.
    Internal_ExitGUI();
}

// Tells the caller whether an exception was just a request to stop the GUI pass. If so, the GUI is
// left here and true is returned; otherwise nothing is touched and the exception remains the
// caller's to handle.
bool GUIUtility::EndGUIFromException(System::Exception* exception)
{
    if (exception == nullptr)
        return false;
    BraskClass* exit = ExitGUIException::StaticClass();
    const auto isExit = [exit](System::Object* e) {
        return e != nullptr && brask_class_is_subclass_of(e->GetClass(), exit, false);
    };
    // Looks at the exception and one level inside it, for an exit request wrapped by another
    // exception. Deeper levels are not searched.
    if (!isExit(exception) && !isExit(exception->_innerException.Get()))
        return false;
    Internal_ExitGUI();
    return true;
}

void GUIUtility::Register(brask::ClassBuilder<GUIUtility>& c)
{
    // The copy buffer is static and not public: scripts outside the engine reach it by reflection.
    const uint32_t kNonPublicStatic = BRASK_METHOD_STATIC | BRASK_METHOD_SPECIAL_NAME;
    c.Name("KestoEngine", "GUIUtility", brask::kEngineImage)
        .Method("get_systemCopyBuffer", &GUIUtility::get_systemCopyBuffer, kNonPublicStatic)
        .Method("set_systemCopyBuffer", &GUIUtility::set_systemCopyBuffer, kNonPublicStatic)
        .Method("get_hotControl", &GUIUtility::get_hotControl)
        .Method("set_hotControl", &GUIUtility::set_hotControl)
        .Method("get_keyboardControl", &GUIUtility::get_keyboardControl)
        .Method("set_keyboardControl", &GUIUtility::set_keyboardControl)
        .Method("GetStateObject", &GUIUtility::GetStateObject)
        .Method("GetDefaultSkin", &GUIUtility::GetDefaultSkin)
        .Method("CheckOnGUI", &GUIUtility::CheckOnGUI)
        .Method("BeginGUI", &GUIUtility::BeginGUI)
        .Method("EndGUI", &GUIUtility::EndGUI)
        .Method("EndGUIFromException", &GUIUtility::EndGUIFromException)
        .Method("Internal_GetGUIDepth", &GUIUtility::Internal_GetGUIDepth)
        .Method("Internal_ExitGUI", &GUIUtility::Internal_ExitGUI);
}

// -- GUIClip, GUIStateObjects, ExitGUIException ----------------------------------------------------------------
void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    // Each Push has to be matched by a Pop, or later controls stay clipped to this rectangle.
    s_ClipPush.Get()(&screenRect, &scrollOffset, &renderOffset, resetOffset);
}
void GUIClip::Pop()
{
    s_ClipPop.Get()();
}
void GUIClip::Register(brask::ClassBuilder<GUIClip>& c)
{
    c.Name("KestoEngine", "GUIClip", brask::kEngineImage).Method("Push", &GUIClip::Push).Method("Pop", &GUIClip::Pop);
}

brask::Object* GUIStateObjects::GetStateObject(System::Type* t, int32_t controlID)
{
    if (t == nullptr)
        brask::RaiseNullReference();
    // Takes t to be a RuntimeType without checking, then continues in the overload that works on
    // the class handle.
    return GetStateObject(reinterpret_cast<BraskClass*>(static_cast<System::RuntimeType*>(t)->m_Class), controlID);
}

// Returns the same object for a control from one event to the next, so a drag or scroll can keep
// its state. The class must match exactly: if control 7 holds a SliderState and a ScrollViewState
// is asked for, a new object replaces it and the slider's state is gone.
brask::Object* GUIStateObjects::GetStateObject(BraskClass* klass, int32_t controlID)
{
    if (s_StateCache.Get() == nullptr)
        s_StateCache = StateCache::New();
    brask::Ref<brask::Object> found;
    if (s_StateCache->TryGetValue(controlID, found) && found.Get() != nullptr && found->GetClass() == klass)
        return found;
    // Allocation does not run the constructor; the next call does, and reports a failure through
    // exception.
    auto* instance = static_cast<brask::Object*>(brask_object_new(klass));
    BraskObject* exception = nullptr;
    brask_runtime_object_init_exception(instance, &exception);
    if (exception != nullptr)
        brask::Raise(static_cast<brask::Object*>(exception));
    // Stored only after the constructor succeeded, so a failed one leaves the earlier entry in
    // place.
    s_StateCache->set_Item(controlID, instance);
    return instance;
}
void GUIStateObjects::Register(brask::ClassBuilder<GUIStateObjects>& c)
{
    c.Name("KestoEngine", "GUIStateObjects", brask::kEngineImage)
        .Method("GetStateObject",
                brask::Overload<brask::Object*(System::Type*, int32_t)>(&GUIStateObjects::GetStateObject));
}

void ExitGUIException::Register(brask::ClassBuilder<ExitGUIException>& c)
{
    c.Name("KestoEngine", "ExitGUIException", brask::kEngineImage).Flags(BRASK_CLASS_SEALED);
}
// The constructor has to be registered because GetStateObject creates these objects through the
// runtime and not with a native New. The same goes for ScrollViewState.
void SliderState::Register(brask::ClassBuilder<SliderState>& c)
{
    c.Name("KestoEngine", "SliderState", brask::kEngineImage)
        .Field("dragStartPos", &SliderState::dragStartPos)
        .Field("dragStartValue", &SliderState::dragStartValue)
        .Field("isDragging", &SliderState::isDragging)
        .Constructor(&SliderState::Ctor);
}
void ScrollViewState::Register(brask::ClassBuilder<ScrollViewState>& c)
{
    c.Name("KestoEngine", "ScrollViewState", brask::kEngineImage)
        .Field("position", &ScrollViewState::position)
        .Field("visibleRect", &ScrollViewState::visibleRect)
        .Field("viewRect", &ScrollViewState::viewRect)
        .Field("scrollPosition", &ScrollViewState::scrollPosition)
        .Field("apply", &ScrollViewState::apply)
        .Field("hasScrollTo", &ScrollViewState::hasScrollTo)
        .Constructor(&ScrollViewState::Ctor);
}

// The hashes are not listed because clearing s_ScrollViewStates makes EnsureStatics compute them
// again. Dropping the state cache lets a test reuse control IDs without finding old state.
void ResetGUIStaticsForTests()
{
    GUI::scrollStepSize = 10.0F;
    GUI::scrollControlID = 0;
    GUI::hotTextField = -1;
    GUI::s_Skin = nullptr;
    GUI::s_ScrollViewStates = nullptr;
    GUI::scrollTroughSide = 0;
    GUIUtility::s_SkinMode = 0;
    GUIUtility::s_OriginalID = 0;
    s_StateCache = nullptr;
}
} // namespace KestoEngine
