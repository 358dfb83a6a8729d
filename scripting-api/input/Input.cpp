#include "scripting-api/input/Input.h"

#include "scripting-api/bindings/InternalCalls.h"

BRASK_ENUM_REGISTER(KestoEngine::KeyCode)
{
    c.Name("KestoEngine", "KeyCode", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::TouchPhase)
{
    c.Name("KestoEngine", "TouchPhase", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::IMECompositionMode)
{
    c.Name("KestoEngine", "IMECompositionMode", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::TouchScreenKeyboardType)
{
    c.Name("KestoEngine", "TouchScreenKeyboardType", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::FullScreenMovieControlMode)
{
    c.Name("KestoEngine", "FullScreenMovieControlMode", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::FullScreenMovieScalingMode)
{
    c.Name("KestoEngine", "FullScreenMovieScalingMode", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::iPhoneGeneration)
{
    c.Name("KestoEngine", "iPhoneGeneration", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::ColorSpace)
{
    c.Name("KestoEngine", "ColorSpace", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
namespace
{
const uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
BraskString* Raw(brask::String* s)
{
    return reinterpret_cast<BraskString*>(s);
}
brask::String* Str(BraskString* s)
{
    return reinterpret_cast<brask::String*>(s);
}
BraskObject* Self(brask::Object* o)
{
    return reinterpret_cast<BraskObject*>(o);
}

#define SLOT(name, type, signature) \
    ICallSlot<type> name \
    { \
        nullptr, signature \
    }
SLOT(s_GetKeyInt, bool (*)(int32_t), "KestoEngine.Input::GetKeyInt(int)");
SLOT(s_GetKeyDownInt, bool (*)(int32_t), "KestoEngine.Input::GetKeyDownInt(int)");
SLOT(s_GetKeyUpInt, bool (*)(int32_t), "KestoEngine.Input::GetKeyUpInt(int)");
SLOT(s_GetMouseButton, bool (*)(int32_t), "KestoEngine.Input::GetMouseButton(int)");
SLOT(s_GetMouseButtonDown, bool (*)(int32_t), "KestoEngine.Input::GetMouseButtonDown(int)");
SLOT(s_GetMouseButtonUp, bool (*)(int32_t), "KestoEngine.Input::GetMouseButtonUp(int)");
SLOT(s_GetAxis, float (*)(BraskString*), "KestoEngine.Input::GetAxis(string)");
SLOT(s_GetAxisRaw, float (*)(BraskString*), "KestoEngine.Input::GetAxisRaw(string)");
SLOT(s_GetButtonDown, bool (*)(BraskString*), "KestoEngine.Input::GetButtonDown(string)");
SLOT(s_GetMousePosition, void (*)(Vector3*), "KestoEngine.Input::get_mousePosition(KestoEngine.Vector3&)");
SLOT(s_GetMouseScrollDelta, void (*)(Vector2*), "KestoEngine.Input::get_mouseScrollDelta(KestoEngine.Vector2&)");
SLOT(s_GetTouchCount, int32_t (*)(), "KestoEngine.Input::get_touchCount()");
SLOT(s_GetTouch, void (*)(int32_t, Touch*), "KestoEngine.Input::GetTouch(int,KestoEngine.Touch&)");
SLOT(s_GetInputString, BraskString* (*)(), "KestoEngine.Input::get_inputString()");
SLOT(s_SetImeCompositionMode, void (*)(int32_t),
     "KestoEngine.Input::set_imeCompositionMode(KestoEngine.IMECompositionMode)");
SLOT(s_GetCompositionString, BraskString* (*)(), "KestoEngine.Input::get_compositionString()");
SLOT(s_SetCompositionCursorPos, void (*)(const Vector2*),
     "KestoEngine.Input::INTERNAL_set_compositionCursorPos(KestoEngine.Vector2&)");

SLOT(s_KeyboardConstruct,
     void (*)(BraskObject*, TouchScreenKeyboard_InternalConstructorHelperArguments*, BraskString*, BraskString*),
     "KestoEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper");
SLOT(s_KeyboardDestroy, void (*)(BraskObject*), "KestoEngine.TouchScreenKeyboard::Destroy()");
SLOT(s_KeyboardGetText, BraskString* (*)(BraskObject*), "KestoEngine.TouchScreenKeyboard::get_text()");
SLOT(s_KeyboardSetText, void (*)(BraskObject*, BraskString*), "KestoEngine.TouchScreenKeyboard::set_text(string)");
SLOT(s_KeyboardSetHideInput, void (*)(bool), "KestoEngine.TouchScreenKeyboard::set_hideInput(bool)");
SLOT(s_KeyboardGetActive, bool (*)(BraskObject*), "KestoEngine.TouchScreenKeyboard::get_active()");
SLOT(s_KeyboardSetActive, void (*)(BraskObject*, bool), "KestoEngine.TouchScreenKeyboard::set_active(bool)");
SLOT(s_KeyboardGetDone, bool (*)(BraskObject*), "KestoEngine.TouchScreenKeyboard::get_done()");
SLOT(s_KeyboardGetWasCanceled, bool (*)(BraskObject*), "KestoEngine.TouchScreenKeyboard::get_wasCanceled()");

SLOT(s_PlayFullScreenMovie, bool (*)(BraskString*, const Color*, int32_t, int32_t),
     "KestoEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie(string,KestoEngine.Color&,KestoEngine."
     "FullScreenMovieControlMode,KestoEngine.FullScreenMovieScalingMode)");
SLOT(s_Vibrate, void (*)(), "KestoEngine.Handheld::Vibrate()");
SLOT(s_GetGeneration, int32_t (*)(), "KestoEngine.iPhone::get_generation()");
SLOT(s_SetNoBackupFlag, void (*)(BraskString*), "KestoEngine.iPhone::SetNoBackupFlag(string)");
SLOT(s_GetVendorIdentifier, BraskString* (*)(), "KestoEngine.iPhone::get_vendorIdentifier()");
SLOT(s_GetAdvertisingIdentifier, BraskString* (*)(), "KestoEngine.iPhone::get_advertisingIdentifier()");
SLOT(s_GetAdvertisingTrackingEnabled, bool (*)(), "KestoEngine.iPhone::get_advertisingTrackingEnabled()");
SLOT(s_ScreenGetWidth, int32_t (*)(), "KestoEngine.Screen::get_width()");
SLOT(s_ScreenGetHeight, int32_t (*)(), "KestoEngine.Screen::get_height()");
SLOT(s_ScreenGetDpi, float (*)(), "KestoEngine.Screen::get_dpi()");
SLOT(s_ScreenSetSleepTimeout, void (*)(int32_t), "KestoEngine.Screen::set_sleepTimeout(int)");
SLOT(s_GetOperatingSystem, BraskString* (*)(), "KestoEngine.SystemInfo::get_operatingSystem()");
SLOT(s_GetGraphicsShaderLevel, int32_t (*)(), "KestoEngine.SystemInfo::get_graphicsShaderLevel()");
SLOT(s_GetDeviceModel, BraskString* (*)(), "KestoEngine.SystemInfo::get_deviceModel()");
SLOT(s_GetQualityLevel, int32_t (*)(), "KestoEngine.QualitySettings::GetQualityLevel()");
SLOT(s_GetActiveColorSpace, int32_t (*)(), "KestoEngine.QualitySettings::get_activeColorSpace()");

SLOT(s_GetRenderingExt, void (*)(intptr_t, int32_t*, int32_t*),
     "KestoEngine.Display::GetRenderingExtImpl(intptr,int&,int&)");
SLOT(s_GetSystemExt, void (*)(intptr_t, int32_t*, int32_t*), "KestoEngine.Display::GetSystemExtImpl(intptr,int&,int&)");
SLOT(s_GetRenderingBuffers, void (*)(intptr_t, RenderBuffer*, RenderBuffer*),
     "KestoEngine.Display::GetRenderingBuffersImpl(intptr,KestoEngine.RenderBuffer&,KestoEngine.RenderBuffer&)");
SLOT(s_ActivateDisplay, void (*)(intptr_t), "KestoEngine.Display::ActivateDisplayImpl(intptr)");
SLOT(s_SetRenderingResolution, void (*)(intptr_t, int32_t, int32_t),
     "KestoEngine.Display::SetRenderingResolutionImpl(intptr,int,int)");

SLOT(s_LayerToName, BraskString* (*)(int32_t), "KestoEngine.LayerMask::LayerToName(int)");
SLOT(s_NameToLayer, int32_t (*)(BraskString*), "KestoEngine.LayerMask::NameToLayer(string)");
#undef SLOT
} // namespace

// ---- Input ------------------------------------------------------------------------------------
bool Input::GetKeyInt(int32_t key)
{
    return s_GetKeyInt.Get()(key);
}
bool Input::GetKeyDownInt(int32_t key)
{
    return s_GetKeyDownInt.Get()(key);
}
bool Input::GetKeyUpInt(int32_t key)
{
    return s_GetKeyUpInt.Get()(key);
}
bool Input::GetMouseButton(int32_t button)
{
    return s_GetMouseButton.Get()(button);
}
bool Input::GetMouseButtonDown(int32_t button)
{
    return s_GetMouseButtonDown.Get()(button);
}
bool Input::GetMouseButtonUp(int32_t button)
{
    return s_GetMouseButtonUp.Get()(button);
}
float Input::GetAxis(brask::String* axisName)
{
    return s_GetAxis.Get()(Raw(axisName));
}
float Input::GetAxisRaw(brask::String* axisName)
{
    return s_GetAxisRaw.Get()(Raw(axisName));
}
bool Input::GetButtonDown(brask::String* buttonName)
{
    return s_GetButtonDown.Get()(Raw(buttonName));
}
Vector3 Input::get_mousePosition()
{
    Vector3 v(0, 0, 0);
    s_GetMousePosition.Get()(&v);
    return v;
}
Vector2 Input::get_mouseScrollDelta()
{
    Vector2 v(0, 0);
    s_GetMouseScrollDelta.Get()(&v);
    return v;
}
int32_t Input::get_touchCount()
{
    return s_GetTouchCount.Get()();
}
Touch Input::GetTouch(int32_t index)
{
    Touch t{};
    s_GetTouch.Get()(index, &t);
    return t;
}
brask::String* Input::get_inputString()
{
    return Str(s_GetInputString.Get()());
}
void Input::set_imeCompositionMode(IMECompositionMode value)
{
    s_SetImeCompositionMode.Get()(static_cast<int32_t>(value));
}
brask::String* Input::get_compositionString()
{
    return Str(s_GetCompositionString.Get()());
}
void Input::set_compositionCursorPos(Vector2 value)
{
    s_SetCompositionCursorPos.Get()(&value);
}

void Touch::Register(brask::ClassBuilder<Touch>& c)
{
    c.Name("KestoEngine", "Touch", brask::kEngineImage)
        .Field("m_FingerId", &Touch::m_FingerId, BRASK_FIELD_PRIVATE)
        .Field("m_Position", &Touch::m_Position, BRASK_FIELD_PRIVATE)
        .Field("m_RawPosition", &Touch::m_RawPosition, BRASK_FIELD_PRIVATE)
        .Field("m_PositionDelta", &Touch::m_PositionDelta, BRASK_FIELD_PRIVATE)
        .Field("m_TimeDelta", &Touch::m_TimeDelta, BRASK_FIELD_PRIVATE)
        .Field("m_TapCount", &Touch::m_TapCount, BRASK_FIELD_PRIVATE)
        .Field("m_Phase", &Touch::m_Phase, BRASK_FIELD_PRIVATE)
        .Method("get_fingerId", &Touch::fingerId)
        .Method("get_position", &Touch::position)
        .Method("get_tapCount", &Touch::tapCount)
        .Method("get_phase", &Touch::phase);
}

void Input::Register(brask::ClassBuilder<Input>& c)
{
    c.Name("KestoEngine", "Input", brask::kEngineImage)
        .Method("GetKey", &Input::GetKey, kStatic)
        .Method("GetKeyDown", &Input::GetKeyDown, kStatic)
        .Method("GetKeyUp", &Input::GetKeyUp, kStatic)
        .Method("GetMouseButton", &Input::GetMouseButton, kStatic)
        .Method("GetMouseButtonDown", &Input::GetMouseButtonDown, kStatic)
        .Method("GetMouseButtonUp", &Input::GetMouseButtonUp, kStatic)
        .Method("GetAxis", &Input::GetAxis, kStatic)
        .Method("GetAxisRaw", &Input::GetAxisRaw, kStatic)
        .Method("GetButtonDown", &Input::GetButtonDown, kStatic)
        .Method("get_mousePosition", &Input::get_mousePosition, kStatic)
        .Method("get_mouseScrollDelta", &Input::get_mouseScrollDelta, kStatic)
        .Method("get_mousePresent", &Input::get_mousePresent, kStatic)
        .Method("get_touchSupported", &Input::get_touchSupported, kStatic)
        .Method("get_touchCount", &Input::get_touchCount, kStatic)
        .Method("GetTouch", &Input::GetTouch, kStatic)
        .Method("get_inputString", &Input::get_inputString, kStatic)
        .Method("set_imeCompositionMode", &Input::set_imeCompositionMode, kStatic)
        .Method("get_compositionString", &Input::get_compositionString, kStatic)
        .Method("set_compositionCursorPos", &Input::set_compositionCursorPos, kStatic);
}

// ---- TouchScreenKeyboard ----------------------------------------------------------------------
void TouchScreenKeyboard::Ctor(brask::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                               bool multiline, bool secure, bool alert, brask::String* textPlaceholder)
{
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments;
    arguments.keyboardType = static_cast<uint32_t>(keyboardType);
    arguments.autocorrection = autocorrection ? 1u : 0u;
    arguments.multiline = multiline ? 1u : 0u;
    arguments.secure = secure ? 1u : 0u;
    arguments.alert = alert ? 1u : 0u;
    s_KeyboardConstruct.Get()(Self(this), &arguments, Raw(text), Raw(textPlaceholder));
}
TouchScreenKeyboard* TouchScreenKeyboard::Open(brask::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure, bool alert,
                                               brask::String* textPlaceholder)
{
    TouchScreenKeyboard* keyboard = brask::NewObject<TouchScreenKeyboard>();
    keyboard->Ctor(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
    return keyboard;
}
TouchScreenKeyboard* TouchScreenKeyboard::Open(brask::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, false, brask::String::Empty());
}
TouchScreenKeyboard* TouchScreenKeyboard::Open(brask::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline)
{
    return Open(text, keyboardType, autocorrection, multiline, false, false, brask::String::Empty());
}
TouchScreenKeyboard* TouchScreenKeyboard::Open(brask::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection)
{
    return Open(text, keyboardType, autocorrection, false, false, false, brask::String::Empty());
}
void TouchScreenKeyboard::Destroy()
{
    s_KeyboardDestroy.Get()(Self(this));
}
brask::String* TouchScreenKeyboard::get_text()
{
    return Str(s_KeyboardGetText.Get()(Self(this)));
}
void TouchScreenKeyboard::set_text(brask::String* value)
{
    s_KeyboardSetText.Get()(Self(this), Raw(value));
}
void TouchScreenKeyboard::set_hideInput(bool value)
{
    s_KeyboardSetHideInput.Get()(value);
}
bool TouchScreenKeyboard::get_active()
{
    return s_KeyboardGetActive.Get()(Self(this));
}
void TouchScreenKeyboard::set_active(bool value)
{
    s_KeyboardSetActive.Get()(Self(this), value);
}
bool TouchScreenKeyboard::get_done()
{
    return s_KeyboardGetDone.Get()(Self(this));
}
bool TouchScreenKeyboard::get_wasCanceled()
{
    return s_KeyboardGetWasCanceled.Get()(Self(this));
}
bool TouchScreenKeyboard::get_isSupported()
{
    switch (Application::get_platform())
    {
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::Android:
        case RuntimePlatform::WP8Player:
        case RuntimePlatform::BB10Player:
        case RuntimePlatform::TizenPlayer: return true;
        default: return false;
    }
}

void TouchScreenKeyboard_InternalConstructorHelperArguments::Register(
    brask::ClassBuilder<TouchScreenKeyboard_InternalConstructorHelperArguments>& c)
{
    using A = TouchScreenKeyboard_InternalConstructorHelperArguments;
    c.Name("KestoEngine", "TouchScreenKeyboard_InternalConstructorHelperArguments", brask::kEngineImage)
        .Field("keyboardType", &A::keyboardType)
        .Field("autocorrection", &A::autocorrection)
        .Field("multiline", &A::multiline)
        .Field("secure", &A::secure)
        .Field("alert", &A::alert);
}

void TouchScreenKeyboard::Register(brask::ClassBuilder<TouchScreenKeyboard>& c)
{
    using K = TouchScreenKeyboard;
    using S = brask::String;
    using T = TouchScreenKeyboardType;
    c.Name("KestoEngine", "TouchScreenKeyboard", brask::kEngineImage)
        .Field("m_Ptr", &K::m_Ptr, BRASK_FIELD_PRIVATE)
        .Constructor(&K::Ctor)
        .Finalizer(&K::Finalize)
        .Method("Open", brask::Overload<K*(S*, T, bool, bool, bool, bool, S*)>(&K::Open), kStatic)
        .Method("Open", brask::Overload<K*(S*, T, bool, bool, bool)>(&K::Open), kStatic)
        .Method("Open", brask::Overload<K*(S*, T, bool, bool)>(&K::Open), kStatic)
        .Method("Open", brask::Overload<K*(S*, T, bool)>(&K::Open), kStatic)
        .Method("Destroy", &K::Destroy)
        .Method("get_text", &K::get_text)
        .Method("set_text", &K::set_text)
        .Method("set_hideInput", &K::set_hideInput, kStatic)
        .Method("get_active", &K::get_active)
        .Method("set_active", &K::set_active)
        .Method("get_done", &K::get_done)
        .Method("get_wasCanceled", &K::get_wasCanceled)
        .Method("get_isSupported", &K::get_isSupported, kStatic);
}

// ---- Handheld, iPhone, Screen, SystemInfo, QualitySettings --------------------------------------
bool Handheld::PlayFullScreenMovie(brask::String* path, Color bgColor, FullScreenMovieControlMode controlMode)
{
    return s_PlayFullScreenMovie.Get()(Raw(path), &bgColor, static_cast<int32_t>(controlMode),
                                       static_cast<int32_t>(FullScreenMovieScalingMode::AspectFit));
}
void Handheld::Vibrate()
{
    s_Vibrate.Get()();
}
void Handheld::Register(brask::ClassBuilder<Handheld>& c)
{
    c.Name("KestoEngine", "Handheld", brask::kEngineImage)
        .Method("PlayFullScreenMovie", &Handheld::PlayFullScreenMovie, kStatic)
        .Method("Vibrate", &Handheld::Vibrate, kStatic);
}

iPhoneGeneration iPhone::get_generation()
{
    return static_cast<iPhoneGeneration>(s_GetGeneration.Get()());
}
void iPhone::SetNoBackupFlag(brask::String* path)
{
    s_SetNoBackupFlag.Get()(Raw(path));
}
brask::String* iPhone::get_vendorIdentifier()
{
    return Str(s_GetVendorIdentifier.Get()());
}
brask::String* iPhone::get_advertisingIdentifier()
{
    return Str(s_GetAdvertisingIdentifier.Get()());
}
bool iPhone::get_advertisingTrackingEnabled()
{
    return s_GetAdvertisingTrackingEnabled.Get()();
}
void iPhone::Register(brask::ClassBuilder<iPhone>& c)
{
    c.Name("KestoEngine", "iPhone", brask::kEngineImage)
        .Method("get_generation", &iPhone::get_generation, kStatic)
        .Method("SetNoBackupFlag", &iPhone::SetNoBackupFlag, kStatic)
        .Method("get_vendorIdentifier", &iPhone::get_vendorIdentifier, kStatic)
        .Method("get_advertisingIdentifier", &iPhone::get_advertisingIdentifier, kStatic)
        .Method("get_advertisingTrackingEnabled", &iPhone::get_advertisingTrackingEnabled, kStatic);
}

void Resolution::Register(brask::ClassBuilder<Resolution>& c)
{
    c.Name("KestoEngine", "Resolution", brask::kEngineImage)
        .Field("m_Width", &Resolution::m_Width, BRASK_FIELD_PRIVATE)
        .Field("m_Height", &Resolution::m_Height, BRASK_FIELD_PRIVATE)
        .Field("m_RefreshRate", &Resolution::m_RefreshRate, BRASK_FIELD_PRIVATE)
        .Method("get_width", &Resolution::get_width)
        .Method("set_width", &Resolution::set_width)
        .Method("get_height", &Resolution::get_height)
        .Method("set_height", &Resolution::set_height)
        .Method("get_refreshRate", &Resolution::get_refreshRate)
        .Method("set_refreshRate", &Resolution::set_refreshRate);
}

int32_t Screen::get_width()
{
    return s_ScreenGetWidth.Get()();
}
int32_t Screen::get_height()
{
    return s_ScreenGetHeight.Get()();
}
float Screen::get_dpi()
{
    return s_ScreenGetDpi.Get()();
}
void Screen::set_sleepTimeout(int32_t value)
{
    s_ScreenSetSleepTimeout.Get()(value);
}
void Screen::Register(brask::ClassBuilder<Screen>& c)
{
    c.Name("KestoEngine", "Screen", brask::kEngineImage)
        .Method("get_width", &Screen::get_width, kStatic)
        .Method("get_height", &Screen::get_height, kStatic)
        .Method("get_dpi", &Screen::get_dpi, kStatic)
        .Method("set_sleepTimeout", &Screen::set_sleepTimeout, kStatic);
}

brask::String* SystemInfo::get_operatingSystem()
{
    return Str(s_GetOperatingSystem.Get()());
}
int32_t SystemInfo::get_graphicsShaderLevel()
{
    return s_GetGraphicsShaderLevel.Get()();
}
brask::String* SystemInfo::get_deviceModel()
{
    return Str(s_GetDeviceModel.Get()());
}
void SystemInfo::Register(brask::ClassBuilder<SystemInfo>& c)
{
    c.Name("KestoEngine", "SystemInfo", brask::kEngineImage)
        .Method("get_operatingSystem", &SystemInfo::get_operatingSystem, kStatic)
        .Method("get_graphicsShaderLevel", &SystemInfo::get_graphicsShaderLevel, kStatic)
        .Method("get_deviceModel", &SystemInfo::get_deviceModel, kStatic);
}

int32_t QualitySettings::GetQualityLevel()
{
    return s_GetQualityLevel.Get()();
}
ColorSpace QualitySettings::get_activeColorSpace()
{
    return static_cast<ColorSpace>(s_GetActiveColorSpace.Get()());
}
void QualitySettings::Register(brask::ClassBuilder<QualitySettings>& c)
{
    c.Name("KestoEngine", "QualitySettings", brask::kEngineImage)
        .Method("GetQualityLevel", &QualitySettings::GetQualityLevel, kStatic)
        .Method("get_activeColorSpace", &QualitySettings::get_activeColorSpace, kStatic);
}

// ---- Display ----------------------------------------------------------------------------------
void RenderBuffer::Register(brask::ClassBuilder<RenderBuffer>& c)
{
    c.Name("KestoEngine", "RenderBuffer", brask::kEngineImage)
        .Field("m_RenderTextureInstanceID", &RenderBuffer::m_RenderTextureInstanceID)
        .Field("m_BufferPtr", &RenderBuffer::m_BufferPtr);
}

void DisplaysUpdatedDelegate::Invoke()
{
    DynamicInvoke(nullptr);
}
void DisplaysUpdatedDelegate::Register(brask::ClassBuilder<DisplaysUpdatedDelegate>& c)
{
    c.Name("KestoEngine", "DisplaysUpdatedDelegate", brask::kEngineImage)
        .Method("Invoke", &DisplaysUpdatedDelegate::Invoke);
}

brask::Ref<brask::Array<brask::Ref<Display>>> Display::displays;
brask::Ref<Display> Display::_mainDisplay;
brask::Ref<DisplaysUpdatedDelegate> Display::onDisplaysUpdated;

void Display::Cctor()
{
    auto* list = brask::Array<brask::Ref<Display>>::New(1);
    (*list)[0] = New(0);
    displays = list;
    _mainDisplay = (*list)[0].Get();
    onDisplaysUpdated = nullptr;
}
namespace
{
void EnsureDisplayClassInitialized()
{
    if (Display::displays.Get() == nullptr)
        Display::Cctor();
}
} // namespace
Display* Display::New(intptr_t handle)
{
    Display* d = brask::NewObject<Display>();
    d->nativeDisplay = handle;
    return d;
}
Display* Display::get_main()
{
    EnsureDisplayClassInitialized();
    return _mainDisplay.Get();
}
brask::Array<brask::Ref<Display>>* Display::get_displays()
{
    EnsureDisplayClassInitialized();
    return displays.Get();
}
int32_t Display::get_renderingWidth()
{
    int32_t w = 0, h = 0;
    s_GetRenderingExt.Get()(nativeDisplay, &w, &h);
    return w;
}
int32_t Display::get_renderingHeight()
{
    int32_t w = 0, h = 0;
    s_GetRenderingExt.Get()(nativeDisplay, &w, &h);
    return h;
}
int32_t Display::get_systemWidth()
{
    int32_t w = 0, h = 0;
    s_GetSystemExt.Get()(nativeDisplay, &w, &h);
    return w;
}
int32_t Display::get_systemHeight()
{
    int32_t w = 0, h = 0;
    s_GetSystemExt.Get()(nativeDisplay, &w, &h);
    return h;
}
RenderBuffer Display::get_colorBuffer()
{
    RenderBuffer color{}, depth{};
    s_GetRenderingBuffers.Get()(nativeDisplay, &color, &depth);
    return color;
}
RenderBuffer Display::get_depthBuffer()
{
    RenderBuffer color{}, depth{};
    s_GetRenderingBuffers.Get()(nativeDisplay, &color, &depth);
    return depth;
}
void Display::Activate()
{
    s_ActivateDisplay.Get()(nativeDisplay);
}
void Display::SetRenderingResolution(int32_t w, int32_t h)
{
    s_SetRenderingResolution.Get()(nativeDisplay, w, h);
}

void Display::RecreateDisplayList(brask::Array<intptr_t>* nativeDisplay)
{
    if (nativeDisplay == nullptr)
        brask::RaiseNullReference();
    EnsureDisplayClassInitialized();
    auto* list = brask::Array<brask::Ref<Display>>::New(nativeDisplay->Length());
    for (uintptr_t i = 0; i < nativeDisplay->Length(); ++i)
        (*list)[i] = New((*nativeDisplay)[i]);
    displays = list;
    // An empty list raises the runtime's index error here, leaving the main display as it was.
    _mainDisplay = (*list)[0].Get();
}
void Display::FireDisplaysUpdated()
{
    if (DisplaysUpdatedDelegate* handler = onDisplaysUpdated.Get())
        handler->Invoke();
}
void Display::add_onDisplaysUpdated(DisplaysUpdatedDelegate* value)
{
    EnsureDisplayClassInitialized();
    onDisplaysUpdated =
        static_cast<DisplaysUpdatedDelegate*>(System::MulticastDelegate::Combine(onDisplaysUpdated.Get(), value));
}
void Display::remove_onDisplaysUpdated(DisplaysUpdatedDelegate* value)
{
    EnsureDisplayClassInitialized();
    onDisplaysUpdated =
        static_cast<DisplaysUpdatedDelegate*>(System::MulticastDelegate::Remove(onDisplaysUpdated.Get(), value));
}

void Display::Register(brask::ClassBuilder<Display>& c)
{
    c.Name("KestoEngine", "Display", brask::kEngineImage)
        .Field("nativeDisplay", &Display::nativeDisplay, BRASK_FIELD_PRIVATE)
        .StaticField("displays", &Display::displays, BRASK_FIELD_PUBLIC | BRASK_FIELD_STATIC)
        .StaticField("_mainDisplay", &Display::_mainDisplay, BRASK_FIELD_PRIVATE | BRASK_FIELD_STATIC)
        .StaticField("onDisplaysUpdated", &Display::onDisplaysUpdated, BRASK_FIELD_PRIVATE | BRASK_FIELD_STATIC)
        .Method("get_main", &Display::get_main, kStatic)
        .Method("get_renderingWidth", &Display::get_renderingWidth)
        .Method("get_renderingHeight", &Display::get_renderingHeight)
        .Method("get_systemWidth", &Display::get_systemWidth)
        .Method("get_systemHeight", &Display::get_systemHeight)
        .Method("get_colorBuffer", &Display::get_colorBuffer)
        .Method("get_depthBuffer", &Display::get_depthBuffer)
        .Method("Activate", &Display::Activate)
        .Method("SetRenderingResolution", &Display::SetRenderingResolution)
        .Method("RecreateDisplayList", &Display::RecreateDisplayList, BRASK_METHOD_STATIC)
        .Method("FireDisplaysUpdated", &Display::FireDisplaysUpdated, BRASK_METHOD_STATIC)
        .Method("add_onDisplaysUpdated", &Display::add_onDisplaysUpdated, kStatic)
        .Method("remove_onDisplaysUpdated", &Display::remove_onDisplaysUpdated, kStatic);
}

// ---- LayerMask, WebCamDevice ------------------------------------------------------------------
brask::String* LayerMask::LayerToName(int32_t layer)
{
    return Str(s_LayerToName.Get()(layer));
}
int32_t LayerMask::NameToLayer(brask::String* layerName)
{
    return s_NameToLayer.Get()(Raw(layerName));
}
int32_t LayerMask::GetMask(brask::Array<brask::Ref<brask::String>>* layerNames)
{
    if (layerNames == nullptr)
        brask::RaiseNullReference();
    int32_t mask = 0;
    for (uintptr_t i = 0; i < layerNames->Length(); ++i)
    {
        const int32_t layer = NameToLayer((*layerNames)[i].Get());
        if (layer != 0)
            mask |= 1 << (layer & 31);
    }
    return mask;
}
void LayerMask::Register(brask::ClassBuilder<LayerMask>& c)
{
    c.Name("KestoEngine", "LayerMask", brask::kEngineImage)
        .Field("m_Mask", &LayerMask::m_Mask, BRASK_FIELD_PRIVATE)
        .Method("get_value", &LayerMask::get_value)
        .Method("set_value", &LayerMask::set_value)
        .Method("op_Implicit", &LayerMask::FromInt, kStatic)
        .Method("op_Implicit", &LayerMask::ToInt, kStatic)
        .Method("LayerToName", &LayerMask::LayerToName, kStatic)
        .Method("NameToLayer", &LayerMask::NameToLayer, kStatic)
        .Method("GetMask", &LayerMask::GetMask, kStatic);
}

void WebCamDevice::Register(brask::ClassBuilder<WebCamDevice>& c)
{
    c.Name("KestoEngine", "WebCamDevice", brask::kEngineImage)
        .Field("m_Name", &WebCamDevice::m_Name, BRASK_FIELD_PRIVATE)
        .Field("m_Flags", &WebCamDevice::m_Flags, BRASK_FIELD_PRIVATE)
        .Method("get_name", &WebCamDevice::get_name)
        .Method("get_isFrontFacing", &WebCamDevice::get_isFrontFacing);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterInputClasses()
{
    brask::ClassOf<Input>();
    brask::ClassOf<TouchScreenKeyboard>();
    brask::ClassOf<Handheld>();
    brask::ClassOf<iPhone>();
    brask::ClassOf<Screen>();
    brask::ClassOf<SystemInfo>();
    brask::ClassOf<QualitySettings>();
    brask::ClassOf<Display>();
}
} // namespace KestoEngine
