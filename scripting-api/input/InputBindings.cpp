// Native bodies of KestoEngine.Input, TouchScreenKeyboard, Handheld, iPhone, Screen, SystemInfo,
// QualitySettings, Display and LayerMask.
#include <cstring>

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/input/Input.h"

namespace
{
// ---- Input ------------------------------------------------------------------------------------
// Codes 1 to 569 are looked up; 0 answers false; anything else is a script error.
bool CheckKeyCode(int key)
{
    // KeyCode::None has to be answered first, because the range test below would let 0 through to
    // the lookup.
    if (key == 0)
        return false;
    // Both ends are refused: -1 and 570 raise, 569 passes.
    if (key < 0 || key >= kKeyCodeCount)
        Scripting::RaiseMonoException("Invalid KeyCode enum.");
    return true;
}
// Shares its name with the script class. In this unnamed namespace Input() is the engine's
// manager; inside namespace KestoEngine further down, Input:: means the class.
InputManager& Input()
{
    return GetInputManager();
}

// The check runs first and cuts the expression short, so for code 0 the manager is never asked and
// the answer is false.
bool Input_CUSTOM_GetKeyInt(int key)
{
    return CheckKeyCode(key) && Input().GetKey(key);
}
bool Input_CUSTOM_GetKeyDownInt(int key)
{
    return CheckKeyCode(key) && Input().GetKeyDown(key);
}
bool Input_CUSTOM_GetKeyUpInt(int key)
{
    return CheckKeyCode(key) && Input().GetKeyUp(key);
}
// Buttons 0 to 6 name Mouse0 to Mouse6; a code outside the key sets answers false.
bool Input_CUSTOM_GetMouseButton(int button)
{
    // The sum goes straight to the lookup without CheckKeyCode, so an odd button number does not
    // meet the KeyCode error: -1 simply asks for code 322.
    return Input().GetKey(kMouseButton0 + button);
}
bool Input_CUSTOM_GetMouseButtonDown(int button)
{
    return Input().GetKeyDown(kMouseButton0 + button);
}
bool Input_CUSTOM_GetMouseButtonUp(int button)
{
    return Input().GetKeyUp(kMouseButton0 + button);
}
float Input_CUSTOM_GetAxis(BraskString* name)
{
    // The converted name is a temporary that lives until the end of this statement, long enough
    // for the lookup. The same holds wherever ICallString is passed directly in this file.
    return Input().GetAxis(ICallString(name));
}
float Input_CUSTOM_GetAxisRaw(BraskString* name)
{
    return Input().GetAxisRaw(ICallString(name));
}
bool Input_CUSTOM_GetButtonDown(BraskString* name)
{
    return Input().GetButtonDown(ICallString(name));
}
// Records are handed back through a pointer supplied by the caller instead of as a return value;
// scroll delta and touch do the same.
void Input_Get_Custom_PropMousePosition(KestoEngine::Vector3* result)
{
    float x, y;
    Input().GetMousePosition(x, y);
    *result = KestoEngine::Vector3(x, y, 0.0f);
}
void Input_Get_Custom_PropMouseScrollDelta(KestoEngine::Vector2* result)
{
    float x, y;
    Input().GetScrollDelta(x, y);
    *result = KestoEngine::Vector2(x, y);
}
int Input_Get_Custom_PropTouchCount()
{
    // The script side counts in signed integers, so the engine's count is converted here and again
    // in the range test of GetTouch.
    return static_cast<int>(GetTouchCount());
}
void Input_CUSTOM_GetTouch(int index, KestoEngine::Touch* result)
{
    // Compared as signed numbers, so that a negative index is caught before the cast to unsigned
    // below would turn -1 into 4294967295.
    if (index < 0 || index >= static_cast<int>(GetTouchCount()))
        Scripting::RaiseMonoException("Index out of bounds.");
    // The engine's own Touch, not the script record of the same name; both types meet in this
    // function.
    Touch record;
    // Cleared so that padding, or a field the engine leaves alone, can't carry stack leftovers
    // into the script's copy.
    std::memset(&record, 0, sizeof record);
    // The engine can still decline an index that passed the range test. That gets its own message,
    // and the caller's record is not written from a record that was never filled.
    if (!GetTouch(static_cast<unsigned>(index), record))
        Scripting::RaiseMonoException("Internal error.");
    // Covers the size only. Field order and types in the two declarations have to be kept equal by
    // hand.
    static_assert(sizeof(Touch) == sizeof(KestoEngine::Touch), "the script Touch receives the engine record unchanged");
    std::memcpy(result, &record, sizeof record);
}
BraskString* Input_Get_Custom_PropInputString()
{
    // No text typed (nearly every frame): the same empty string, made once and kept as a root, so
    // that a camera asking every frame while a widget is selected leaves nothing for the collector.
    const std::string& text = Input().GetInputString();
    // Typed text is copied into a new string, so the script's copy doesn't depend on the manager's
    // buffer.
    if (!text.empty())
        return scripting_string_new(text);
    // Runs once, at the first read without text. What is stored is the handle, not the address:
    // the handle keeps the string alive, and the next line asks it for the current object on every
    // call.
    static const uint32_t s_Empty = brask_gchandle_new(reinterpret_cast<BraskObject*>(scripting_string_new("")), false);
    return reinterpret_cast<BraskString*>(brask_gchandle_get_target(s_Empty));
}
void Input_Set_Custom_PropImeCompositionMode(int mode)
{
    Input().SetCompositionMode(mode);
}
BraskString* Input_Get_Custom_PropCompositionString()
{
    // No shared empty string here: each read makes a new one, even when nothing is being composed.
    return scripting_string_new(Input().GetCompositionString());
}
void Input_CUSTOM_INTERNAL_set_compositionCursorPos(const KestoEngine::Vector2* value)
{
    Input().SetCompositionCursorPos(value->x, value->y);
}

// ---- TouchScreenKeyboard ----------------------------------------------------------------------
using KeyboardHandle = ScriptingObjectWithIntPtrField<KeyboardOnScreen>;

// Called while the script object is being constructed. The record brings the type and the four
// switches; the two texts come as separate arguments.
void TouchScreenKeyboard_CUSTOM_InternalConstructorHelper(
    BraskObject* self, KestoEngine::TouchScreenKeyboard_InternalConstructorHelperArguments* a, BraskString* text,
    BraskString* placeholder)
{
    // The switches are 32-bit words, so each is reduced to a bool by comparing with zero.
    auto* keyboard = new KeyboardOnScreen(ICallString(text), a->keyboardType, a->autocorrection != 0, a->multiline != 0,
                                          a->secure != 0, a->alert != 0, ICallString(placeholder));
    // Stored only after the constructor has finished, so a failed construction leaves no half-made
    // keyboard in the field. From here on the script object owns the keyboard until Destroy.
    KeyboardHandle(self).SetPtr(keyboard);
}
// Reached from an explicit Destroy and from the finalizer, in either case possibly with nothing
// left to delete.
void TouchScreenKeyboard_CUSTOM_Destroy(BraskObject* self)
{
    KeyboardHandle handle(self);
    if (KeyboardOnScreen* keyboard = handle.GetPtr())
    {
        delete keyboard;
        // Without this reset a second Destroy would delete the same keyboard again, and the
        // property calls would use freed memory.
        handle.SetPtr(nullptr);
    }
}
// The last text handed out and the string made for it (held through a GC handle): scripts read the
// keyboard's text every frame, and an unchanged text gives back the same immutable string instead
// of a new one each time. Main thread only, as the keyboard is.
struct KeyboardTextCache
{
    std::string text;
    // 0 means that no string has been cached yet.
    uint32_t handle = 0;
    BraskString* string = nullptr; // what the handle must still answer
};
// One entry serves all keyboards, as it is matched by text and not by keyboard. Two keyboards
// showing the same text share the string; reading two with different texts in turn replaces the
// entry each time.
KeyboardTextCache gKeyboardText;

BraskString* TouchScreenKeyboard_Get_Custom_PropText(BraskObject* self)
{
    KeyboardOnScreen* keyboard = KeyboardHandle(self).GetPtr();
    // No native keyboard counts as empty text, so reading after Destroy gives an empty string, not
    // null.
    std::string text = keyboard != nullptr ? keyboard->getText() : std::string();
    // The handle is tested first because the cached text starts out empty: an empty keyboard would
    // otherwise match at once and get the null pointer stored beside it. The last test confirms
    // that the handle still answers the remembered string before that raw pointer is returned.
    if (gKeyboardText.handle != 0 && text == gKeyboardText.text &&
        scripting_gchandle_get_target(gKeyboardText.handle) == reinterpret_cast<ScriptingObject*>(gKeyboardText.string))
        return gKeyboardText.string;
    // Made before the old entry is touched, so the cache stays whole if this fails. When the text
    // goes from "abc" to "abcd", the new string is made, the handle for "abc" is freed and the
    // entry then describes "abcd".
    BraskString* made = scripting_string_new(text);
    if (gKeyboardText.handle != 0)
        scripting_gchandle_free(gKeyboardText.handle);
    // A handle is needed because the collector doesn't look into this native structure; without it
    // the string could be collected while the cache still points to it.
    gKeyboardText.handle = scripting_gchandle_new(reinterpret_cast<ScriptingObject*>(made));
    gKeyboardText.string = made;
    // Moved last, since the comparison and the new string above still need the local text.
    gKeyboardText.text = std::move(text);
    return made;
}
void TouchScreenKeyboard_Set_Custom_PropText(BraskObject* self, BraskString* value)
{
    // The text cache needs no reset here: the next read fetches the keyboard's text and notices
    // the difference. Without a keyboard the new value is dropped.
    if (KeyboardOnScreen* keyboard = KeyboardHandle(self).GetPtr())
        keyboard->setText(ICallString(value));
}
void TouchScreenKeyboard_Set_Custom_PropHideInput(bool value)
{
    KeyboardOnScreen::setInputHidden(value);
}
bool TouchScreenKeyboard_Get_Custom_PropActive(BraskObject* self)
{
    KeyboardOnScreen* keyboard = KeyboardHandle(self).GetPtr();
    // The null test comes first, so a destroyed keyboard answers false instead of being called;
    // done and canceled follow the same pattern.
    return keyboard != nullptr && keyboard->isActive();
}
void TouchScreenKeyboard_Set_Custom_PropActive(BraskObject* self, bool value)
{
    if (KeyboardOnScreen* keyboard = KeyboardHandle(self).GetPtr())
        keyboard->setActive(value);
}
bool TouchScreenKeyboard_Get_Custom_PropDone(BraskObject* self)
{
    KeyboardOnScreen* keyboard = KeyboardHandle(self).GetPtr();
    return keyboard != nullptr && keyboard->isDone();
}
bool TouchScreenKeyboard_Get_Custom_PropWasCanceled(BraskObject* self)
{
    KeyboardOnScreen* keyboard = KeyboardHandle(self).GetPtr();
    return keyboard != nullptr && keyboard->wasCanceled();
}

// ---- Handheld, iPhone -------------------------------------------------------------------------
unsigned char NormalizedToByte(float f)
{
    // Clamped first, because converting a float that doesn't fit into a byte is undefined: 2.0
    // would give 510.5 below.
    f = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
    // Adding 0.5 turns truncation into rounding: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
    // 255.5, cut to 255.
    return static_cast<unsigned char>(f * 255.0f + 0.5f);
}
bool Handheld_CUSTOM_INTERNAL_CALL_PlayFullScreenMovie(BraskString* path, const KestoEngine::Color* color,
                                                       int controlMode, int scalingMode)
{
    // Bytes in the order red, green, blue, alpha, in a local array that exists only until this
    // function returns.
    const unsigned char rgba[4] = {NormalizedToByte(color->r), NormalizedToByte(color->g), NormalizedToByte(color->b),
                                   NormalizedToByte(color->a)};
    return PlayFullScreenMovie(ICallString(path), rgba, controlMode, scalingMode);
}
void Handheld_CUSTOM_Vibrate()
{
    Vibrate();
}
int iPhone_Get_Custom_PropGeneration()
{
    // The integer is read as iPhoneGeneration on the script side, so the query and that enum must
    // use the same numbers.
    return iphone::GetDeviceGeneration();
}
void iPhone_CUSTOM_SetNoBackupFlag(BraskString* path)
{
    iphone::SetNoBackupFlag(ICallString(path));
}
// Passes a missing value on as null, which lets scripts tell "no identifier" from an empty one.
BraskString* NewStringOrNull(const char* text)
{
    return text != nullptr ? scripting_string_new(text) : nullptr;
}
BraskString* iPhone_Get_Custom_PropVendorIdentifier()
{
    return NewStringOrNull(KestoVendorIdentifier());
}
BraskString* iPhone_Get_Custom_PropAdvertisingIdentifier()
{
    return NewStringOrNull(KestoAdvertisingIdentifier());
}
bool iPhone_Get_Custom_PropAdvertisingTrackingEnabled()
{
    return KestoAdvertisingTrackingEnabled();
}

// ---- Screen, SystemInfo, QualitySettings ------------------------------------------------------
int Screen_Get_Custom_PropWidth()
{
    // The pointer is tested before the reference is taken, so a read without a screen manager
    // gives 0; height and dpi follow suit.
    return GetScreenManagerPtr() ? GetScreenManager().GetWidth() : 0;
}
int Screen_Get_Custom_PropHeight()
{
    return GetScreenManagerPtr() ? GetScreenManager().GetHeight() : 0;
}
float Screen_Get_Custom_PropDpi()
{
    return GetScreenManagerPtr() ? GetScreenManager().GetDPI() : 0.0f;
}
void Screen_Set_Custom_PropSleepTimeout(int value)
{
    // Without a screen manager the value is lost: it is not kept for later.
    if (GetScreenManagerPtr())
        GetScreenManager().SetScreenTimeout(value);
}
BraskString* SystemInfo_Get_Custom_PropOperatingSystem()
{
    return scripting_string_new(systeminfo::GetOperatingSystem());
}
int SystemInfo_Get_Custom_PropGraphicsShaderLevel()
{
    return gGraphicsCaps.shaderCaps;
}
BraskString* SystemInfo_Get_Custom_PropDeviceModel()
{
    return scripting_string_new(systeminfo::GetDeviceModel());
}
int QualitySettings_CUSTOM_GetQualityLevel()
{
    QualitySettings* settings = GetQualitySettingsPtr();
    // The current index, or 0 when the settings don't exist.
    return settings != nullptr ? settings->GetCurrentIndex() : 0;
}
int QualitySettings_Get_Custom_PropActiveColorSpace()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    // The fallback 0 is ColorSpace::Gamma.
    return settings != nullptr ? settings->GetValidatedColorSpace() : 0;
}

// ---- Display ----------------------------------------------------------------------------------
void Display_CUSTOM_GetSystemExtImpl(intptr_t display, int* w, int* h)
{
    KestoDisplayManager_DisplaySystemResolution(reinterpret_cast<void*>(display), w, h);
}
void Display_CUSTOM_GetRenderingBuffersImpl(intptr_t display, KestoEngine::RenderBuffer* color,
                                            KestoEngine::RenderBuffer* depth)
{
    // Both start as null, so a buffer the manager doesn't fill in reaches the script as 0.
    void* colorBuffer = nullptr;
    void* depthBuffer = nullptr;
    KestoDisplayManager_DisplayRenderingBuffers(reinterpret_cast<void*>(display), &colorBuffer, &depthBuffer);
    // Only the pointers are written; the instance IDs in both records stay as the caller set them.
    color->m_BufferPtr = reinterpret_cast<intptr_t>(colorBuffer);
    depth->m_BufferPtr = reinterpret_cast<intptr_t>(depthBuffer);
}
void Display_CUSTOM_ActivateDisplayImpl(intptr_t display)
{
    KestoDisplayManager_ActivateDisplay(reinterpret_cast<void*>(display));
}
void Display_CUSTOM_SetRenderingResolutionImpl(intptr_t display, int w, int h)
{
    // Negative sizes would become very large unsigned ones here, so callers have to pass 0 or
    // more.
    KestoDisplayManager_SetRenderingResolution(reinterpret_cast<void*>(display), static_cast<unsigned>(w),
                                               static_cast<unsigned>(h));
}

// ---- LayerMask --------------------------------------------------------------------------------
BraskString* LayerMask_CUSTOM_LayerToName(int layer)
{
    // A negative layer turns into a huge unsigned one (-1 into 4294967295) and so stays outside 0
    // to 31.
    return scripting_string_new(LayerToString(static_cast<unsigned>(layer)));
}
int LayerMask_CUSTOM_NameToLayer(BraskString* name)
{
    return StringToLayer(ICallString(name));
}

// Bodies arrive as untyped pointers, so the compiler can't compare a body's parameters with the
// method it serves. Changing one signature means changing the other by hand.
void Add(const char* name, const void* body)
{
    InternalCalls::Add(name, body);
}

// The display list changed: the scripts' Display list is rebuilt from the connections' handles,
// and its change event is raised for the next pass (several changes between two passes fire it
// once). A script exception is reported, never passed on.
void DeliverDisplayListToScripts(const std::vector<DisplayConnection*>& displays)
{
    // Only asks for the event; the firing waits for the next pass, when the list below has already
    // been rebuilt. As it stands outside the try block, the event is still due when the rebuild
    // raises an exception.
    iphone::ShouldFireDisplaysUpdated();
    // The caller is the native display manager, so a script exception has to end here; other C++
    // exceptions are not caught.
    try
    {
        // One element per connection, in the same order; no connections give an empty array, not
        // null.
        auto* handles = brask::Array<intptr_t>::New(displays.size());
        for (size_t i = 0; i < displays.size(); ++i)
            (*handles)[i] = reinterpret_cast<intptr_t>(displays[i]);
        // Enters script code, which may raise.
        KestoEngine::Display::RecreateDisplayList(handles);
    }
    catch (const brask::ScriptException& e)
    {
        Scripting::LogException(reinterpret_cast<BraskObject*>(e.Exception()), 0);
    }
}
} // namespace

namespace KestoEngine
{
// Works in three steps: the native bodies are put in the table, the display callback is set, and
// the classes are made known to the runtime.
void RegisterInputScripting()
{
    // A name consists of namespace, class and method and has to match the script method letter for
    // letter, since the text is the only link between the two.
    Add("KestoEngine.Input::GetKeyInt", (const void*)&Input_CUSTOM_GetKeyInt);
    Add("KestoEngine.Input::GetKeyDownInt", (const void*)&Input_CUSTOM_GetKeyDownInt);
    Add("KestoEngine.Input::GetKeyUpInt", (const void*)&Input_CUSTOM_GetKeyUpInt);
    Add("KestoEngine.Input::GetMouseButton", (const void*)&Input_CUSTOM_GetMouseButton);
    Add("KestoEngine.Input::GetMouseButtonDown", (const void*)&Input_CUSTOM_GetMouseButtonDown);
    Add("KestoEngine.Input::GetMouseButtonUp", (const void*)&Input_CUSTOM_GetMouseButtonUp);
    Add("KestoEngine.Input::GetAxis", (const void*)&Input_CUSTOM_GetAxis);
    Add("KestoEngine.Input::GetAxisRaw", (const void*)&Input_CUSTOM_GetAxisRaw);
    Add("KestoEngine.Input::GetButtonDown", (const void*)&Input_CUSTOM_GetButtonDown);
    Add("KestoEngine.Input::get_mousePosition", (const void*)&Input_Get_Custom_PropMousePosition);
    Add("KestoEngine.Input::get_mouseScrollDelta", (const void*)&Input_Get_Custom_PropMouseScrollDelta);
    Add("KestoEngine.Input::get_touchCount", (const void*)&Input_Get_Custom_PropTouchCount);
    Add("KestoEngine.Input::GetTouch", (const void*)&Input_CUSTOM_GetTouch);
    Add("KestoEngine.Input::get_inputString", (const void*)&Input_Get_Custom_PropInputString);
    Add("KestoEngine.Input::set_imeCompositionMode", (const void*)&Input_Set_Custom_PropImeCompositionMode);
    Add("KestoEngine.Input::get_compositionString", (const void*)&Input_Get_Custom_PropCompositionString);
    // The INTERNAL_ entries are the variants that take a record by pointer, here the Vector2 and
    // for the movie call the Color.
    Add("KestoEngine.Input::INTERNAL_set_compositionCursorPos",
        (const void*)&Input_CUSTOM_INTERNAL_set_compositionCursorPos);

    // The method name repeats the class name; that is the full name of the constructor helper, not
    // a slip in the prefix.
    Add("KestoEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
        (const void*)&TouchScreenKeyboard_CUSTOM_InternalConstructorHelper);
    Add("KestoEngine.TouchScreenKeyboard::Destroy", (const void*)&TouchScreenKeyboard_CUSTOM_Destroy);
    Add("KestoEngine.TouchScreenKeyboard::get_text", (const void*)&TouchScreenKeyboard_Get_Custom_PropText);
    Add("KestoEngine.TouchScreenKeyboard::set_text", (const void*)&TouchScreenKeyboard_Set_Custom_PropText);
    Add("KestoEngine.TouchScreenKeyboard::set_hideInput", (const void*)&TouchScreenKeyboard_Set_Custom_PropHideInput);
    Add("KestoEngine.TouchScreenKeyboard::get_active", (const void*)&TouchScreenKeyboard_Get_Custom_PropActive);
    Add("KestoEngine.TouchScreenKeyboard::set_active", (const void*)&TouchScreenKeyboard_Set_Custom_PropActive);
    Add("KestoEngine.TouchScreenKeyboard::get_done", (const void*)&TouchScreenKeyboard_Get_Custom_PropDone);
    Add("KestoEngine.TouchScreenKeyboard::get_wasCanceled",
        (const void*)&TouchScreenKeyboard_Get_Custom_PropWasCanceled);

    Add("KestoEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie",
        (const void*)&Handheld_CUSTOM_INTERNAL_CALL_PlayFullScreenMovie);
    Add("KestoEngine.Handheld::Vibrate", (const void*)&Handheld_CUSTOM_Vibrate);
    Add("KestoEngine.iPhone::get_generation", (const void*)&iPhone_Get_Custom_PropGeneration);
    Add("KestoEngine.iPhone::SetNoBackupFlag", (const void*)&iPhone_CUSTOM_SetNoBackupFlag);
    Add("KestoEngine.iPhone::get_vendorIdentifier", (const void*)&iPhone_Get_Custom_PropVendorIdentifier);
    Add("KestoEngine.iPhone::get_advertisingIdentifier", (const void*)&iPhone_Get_Custom_PropAdvertisingIdentifier);
    Add("KestoEngine.iPhone::get_advertisingTrackingEnabled",
        (const void*)&iPhone_Get_Custom_PropAdvertisingTrackingEnabled);
    Add("KestoEngine.Screen::get_width", (const void*)&Screen_Get_Custom_PropWidth);
    Add("KestoEngine.Screen::get_height", (const void*)&Screen_Get_Custom_PropHeight);
    Add("KestoEngine.Screen::get_dpi", (const void*)&Screen_Get_Custom_PropDpi);
    Add("KestoEngine.Screen::set_sleepTimeout", (const void*)&Screen_Set_Custom_PropSleepTimeout);
    Add("KestoEngine.SystemInfo::get_operatingSystem", (const void*)&SystemInfo_Get_Custom_PropOperatingSystem);
    Add("KestoEngine.SystemInfo::get_graphicsShaderLevel", (const void*)&SystemInfo_Get_Custom_PropGraphicsShaderLevel);
    Add("KestoEngine.SystemInfo::get_deviceModel", (const void*)&SystemInfo_Get_Custom_PropDeviceModel);
    Add("KestoEngine.QualitySettings::GetQualityLevel", (const void*)&QualitySettings_CUSTOM_GetQualityLevel);
    Add("KestoEngine.QualitySettings::get_activeColorSpace",
        (const void*)&QualitySettings_Get_Custom_PropActiveColorSpace);

    // The rendering and the system extent are the same values in the shell.
    Add("KestoEngine.Display::GetRenderingExtImpl", (const void*)&Display_CUSTOM_GetSystemExtImpl);
    Add("KestoEngine.Display::GetSystemExtImpl", (const void*)&Display_CUSTOM_GetSystemExtImpl);
    Add("KestoEngine.Display::GetRenderingBuffersImpl", (const void*)&Display_CUSTOM_GetRenderingBuffersImpl);
    Add("KestoEngine.Display::ActivateDisplayImpl", (const void*)&Display_CUSTOM_ActivateDisplayImpl);
    Add("KestoEngine.Display::SetRenderingResolutionImpl", (const void*)&Display_CUSTOM_SetRenderingResolutionImpl);

    Add("KestoEngine.LayerMask::LayerToName", (const void*)&LayerMask_CUSTOM_LayerToName);
    Add("KestoEngine.LayerMask::NameToLayer", (const void*)&LayerMask_CUSTOM_NameToLayer);

    // Set after the Display bodies above were added, so a delivery that leads back into them finds
    // them in the table.
    SetDisplayListChangedCallback(&DeliverDisplayListToScripts);

    // Called for their effect, with the results dropped. Inside this namespace Touch is the script
    // record, not the engine's type used in GetTouch. A new class or record in the header needs a
    // line here too.
    Input::StaticClass();
    Touch::StaticClass();
    TouchScreenKeyboard::StaticClass();
    Handheld::StaticClass();
    iPhone::StaticClass();
    Resolution::StaticClass();
    Screen::StaticClass();
    SystemInfo::StaticClass();
    QualitySettings::StaticClass();
    RenderBuffer::StaticClass();
    Display::StaticClass();
    DisplaysUpdatedDelegate::StaticClass();
    LayerMask::StaticClass();
    WebCamDevice::StaticClass();
}
} // namespace KestoEngine
