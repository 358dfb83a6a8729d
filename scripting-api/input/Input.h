/*
 * Gives scripts their view of the device: enums whose numbers cross to native code as plain
 * integers, small value records, and classes whose static methods mostly lead to native bodies.
 * Input, Screen, SystemInfo and the like keep no state here; TouchScreenKeyboard holds a native
 * pointer from construction until Destroy, and Display holds a static list with a main entry and
 * an event. RegisterInputScripting connects the native bodies by name, so it has to run before
 * scripts use these classes. Display changes travel the other way, from the display manager into
 * the static methods of Display.
 */
#pragma once
// The device-facing script interface: KestoEngine.Input with the Touch record (keys, mouse buttons,
// axes, touches, typed text, input-method composition), TouchScreenKeyboard, Handheld (movies,
// vibration), iPhone (generation, no-backup mark, identifiers), Screen with Resolution, Display
// (the display list and its change event), SystemInfo, QualitySettings, LayerMask and
// WebCamDevice. Nearly every member is one internal call into the player's managers.
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
// Printable keys carry their ASCII code, with letters under the lower-case one (A is 97, so 65 to
// 90 have no name). Keys without a character start at 256. The numbers go to the key lookup as
// they are, so renumbering an entry makes it read another key.
enum class KeyCode : int32_t
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Exclaim = 33,
    DoubleQuote = 34,
    Hash = 35,
    Dollar = 36,
    Ampersand = 38,
    Quote = 39,
    LeftParen = 40,
    RightParen = 41,
    Asterisk = 42,
    Plus = 43,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1 = 49,
    Alpha2 = 50,
    Alpha3 = 51,
    Alpha4 = 52,
    Alpha5 = 53,
    Alpha6 = 54,
    Alpha7 = 55,
    Alpha8 = 56,
    Alpha9 = 57,
    Colon = 58,
    Semicolon = 59,
    Less = 60,
    Equals = 61,
    Greater = 62,
    Question = 63,
    At = 64,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    Caret = 94,
    Underscore = 95,
    BackQuote = 96,
    A = 97,
    B = 98,
    C = 99,
    D = 100,
    E = 101,
    F = 102,
    G = 103,
    H = 104,
    I = 105,
    J = 106,
    K = 107,
    L = 108,
    M = 109,
    N = 110,
    O = 111,
    P = 112,
    Q = 113,
    R = 114,
    S = 115,
    T = 116,
    U = 117,
    V = 118,
    W = 119,
    X = 120,
    Y = 121,
    Z = 122,
    Delete = 127,
    Keypad0 = 256,
    Keypad1 = 257,
    Keypad2 = 258,
    Keypad3 = 259,
    Keypad4 = 260,
    Keypad5 = 261,
    Keypad6 = 262,
    Keypad7 = 263,
    Keypad8 = 264,
    Keypad9 = 265,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2 = 283,
    F3 = 284,
    F4 = 285,
    F5 = 286,
    F6 = 287,
    F7 = 288,
    F8 = 289,
    F9 = 290,
    F10 = 291,
    F11 = 292,
    F12 = 293,
    F13 = 294,
    F14 = 295,
    F15 = 296,
    Numlock = 300,
    CapsLock = 301,
    ScrollLock = 302,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    RightCommand = 309,
    // Shares 309 with RightCommand, as LeftApple shares 310 with LeftCommand; a switch can't list
    // both names of a pair.
    RightApple = 309,
    LeftCommand = 310,
    LeftApple = 310,
    LeftWindows = 311,
    RightWindows = 312,
    AltGr = 313,
    Help = 315,
    Print = 316,
    SysReq = 317,
    Break = 318,
    Menu = 319,
    // The mouse entries must stay consecutive, since GetMouseButton finds its key by adding the
    // button number to this code.
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
    Mouse3 = 326,
    Mouse4 = 327,
    Mouse5 = 328,
    Mouse6 = 329,
    // Joystick codes come in blocks of 20. This first block names no particular joystick; joystick
    // j, button b is 330 + 20 * j + b, so Joystick2Button3 is 330 + 40 + 3 = 373.
    JoystickButton0 = 330,
    JoystickButton1 = 331,
    JoystickButton2 = 332,
    JoystickButton3 = 333,
    JoystickButton4 = 334,
    JoystickButton5 = 335,
    JoystickButton6 = 336,
    JoystickButton7 = 337,
    JoystickButton8 = 338,
    JoystickButton9 = 339,
    JoystickButton10 = 340,
    JoystickButton11 = 341,
    JoystickButton12 = 342,
    JoystickButton13 = 343,
    JoystickButton14 = 344,
    JoystickButton15 = 345,
    JoystickButton16 = 346,
    JoystickButton17 = 347,
    JoystickButton18 = 348,
    JoystickButton19 = 349,
    Joystick1Button0 = 350,
    Joystick1Button1 = 351,
    Joystick1Button2 = 352,
    Joystick1Button3 = 353,
    Joystick1Button4 = 354,
    Joystick1Button5 = 355,
    Joystick1Button6 = 356,
    Joystick1Button7 = 357,
    Joystick1Button8 = 358,
    Joystick1Button9 = 359,
    Joystick1Button10 = 360,
    Joystick1Button11 = 361,
    Joystick1Button12 = 362,
    Joystick1Button13 = 363,
    Joystick1Button14 = 364,
    Joystick1Button15 = 365,
    Joystick1Button16 = 366,
    Joystick1Button17 = 367,
    Joystick1Button18 = 368,
    Joystick1Button19 = 369,
    Joystick2Button0 = 370,
    Joystick2Button1 = 371,
    Joystick2Button2 = 372,
    Joystick2Button3 = 373,
    Joystick2Button4 = 374,
    Joystick2Button5 = 375,
    Joystick2Button6 = 376,
    Joystick2Button7 = 377,
    Joystick2Button8 = 378,
    Joystick2Button9 = 379,
    Joystick2Button10 = 380,
    Joystick2Button11 = 381,
    Joystick2Button12 = 382,
    Joystick2Button13 = 383,
    Joystick2Button14 = 384,
    Joystick2Button15 = 385,
    Joystick2Button16 = 386,
    Joystick2Button17 = 387,
    Joystick2Button18 = 388,
    Joystick2Button19 = 389,
    Joystick3Button0 = 390,
    Joystick3Button1 = 391,
    Joystick3Button2 = 392,
    Joystick3Button3 = 393,
    Joystick3Button4 = 394,
    Joystick3Button5 = 395,
    Joystick3Button6 = 396,
    Joystick3Button7 = 397,
    Joystick3Button8 = 398,
    Joystick3Button9 = 399,
    Joystick3Button10 = 400,
    Joystick3Button11 = 401,
    Joystick3Button12 = 402,
    Joystick3Button13 = 403,
    Joystick3Button14 = 404,
    Joystick3Button15 = 405,
    Joystick3Button16 = 406,
    Joystick3Button17 = 407,
    Joystick3Button18 = 408,
    Joystick3Button19 = 409,
    Joystick4Button0 = 410,
    Joystick4Button1 = 411,
    Joystick4Button2 = 412,
    Joystick4Button3 = 413,
    Joystick4Button4 = 414,
    Joystick4Button5 = 415,
    Joystick4Button6 = 416,
    Joystick4Button7 = 417,
    Joystick4Button8 = 418,
    Joystick4Button9 = 419,
    Joystick4Button10 = 420,
    Joystick4Button11 = 421,
    Joystick4Button12 = 422,
    Joystick4Button13 = 423,
    Joystick4Button14 = 424,
    Joystick4Button15 = 425,
    Joystick4Button16 = 426,
    Joystick4Button17 = 427,
    Joystick4Button18 = 428,
    Joystick4Button19 = 429,
};

// These numbers arrive inside the touch record that is copied whole from the engine, with no
// translation on the way, so they have to equal the engine's own phase values.
enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

enum class IMECompositionMode : int32_t
{
    Auto = 0,
    On = 1,
    Off = 2,
};

enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// Reaches the movie player as a plain integer.
enum class FullScreenMovieControlMode : int32_t
{
    Full = 0,
    Minimal = 1,
    CancelOnInput = 2,
    Hidden = 3,
};

// The native movie call takes a scaling mode next to the control mode, while
// Handheld::PlayFullScreenMovie below has no parameter for it.
enum class FullScreenMovieScalingMode : int32_t
{
    None = 0,
    AspectFit = 1,
    AspectFill = 2,
    Fill = 3,
};

// Cast from the integer that the device query answers. Numbers don't group by device family
// (iPad1Gen is 7, iPhone4 is 8), and the unknown models lie above all named ones: a test such as
// "at least iPhone5" also holds for iPadUnknown, 10002.
enum class iPhoneGeneration : int32_t
{
    Unknown = 0,
    iPhone = 1,
    iPhone3G = 2,
    iPhone3GS = 3,
    iPodTouch1Gen = 4,
    iPodTouch2Gen = 5,
    iPodTouch3Gen = 6,
    iPad1Gen = 7,
    iPhone4 = 8,
    iPodTouch4Gen = 9,
    iPad2Gen = 10,
    iPhone4S = 11,
    iPad3Gen = 12,
    iPhone5 = 13,
    iPodTouch5Gen = 14,
    iPadMini1Gen = 15,
    iPad4Gen = 16,
    iPhone5C = 17,
    iPhone5S = 18,
    iPad5Gen = 19,
    iPadMini2Gen = 20,
    iPhone6 = 21,
    iPhone6Plus = 22,
    iPadMini3Gen = 23,
    iPadAir2 = 24,
    iPhoneUnknown = 10001,
    iPadUnknown = 10002,
    iPodTouchUnknown = 10003,
};

// A query made while there are no player settings answers 0 and therefore reads as Gamma, not as
// Uninitialized.
enum class ColorSpace : int32_t
{
    Uninitialized = -1,
    Gamma = 0,
    Linear = 1,
};
} // namespace KestoEngine
// The macro is used at global scope with qualified names, hence the break in the namespace.
BRASK_ENUM(KestoEngine::KeyCode)
BRASK_ENUM(KestoEngine::TouchPhase)
BRASK_ENUM(KestoEngine::IMECompositionMode)
BRASK_ENUM(KestoEngine::TouchScreenKeyboardType)
BRASK_ENUM(KestoEngine::FullScreenMovieControlMode)
BRASK_ENUM(KestoEngine::FullScreenMovieScalingMode)
BRASK_ENUM(KestoEngine::iPhoneGeneration)
BRASK_ENUM(KestoEngine::ColorSpace)

namespace KestoEngine
{
// Filled by a raw memory copy of the engine's touch record, so field order, types and size must
// change together with that record. The compile-time check beside the copy compares the sizes
// alone and would not notice two swapped fields.
struct Touch
{
    BRASK_STRUCT(Touch)
    int32_t m_FingerId;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    TouchPhase m_Phase;

    // Four of the seven fields have an accessor. The others still have to be there to keep the
    // layout equal to the engine's record.
    int32_t fingerId() const { return m_FingerId; }
    Vector2 position() const { return m_Position; }
    int32_t tapCount() const { return m_TapCount; }
    TouchPhase phase() const { return m_Phase; }
};

// Static methods only. The KeyCode versions cast and forward to the Int versions, which are the
// ones tied to native bodies; there the code is checked before the input manager is asked.
class Input : public brask::Object
{
    BRASK_CLASS(Input, brask::Object)
public:
    // Held now or went down this frame; code 0 answers false, codes outside 1-569 raise
    // KestoException "Invalid KeyCode enum.".
    static bool GetKey(KeyCode key) { return GetKeyInt(static_cast<int32_t>(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDownInt(static_cast<int32_t>(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUpInt(static_cast<int32_t>(key)); }
    // Takes any number in the accepted range, named in KeyCode or not: 500 is looked up although
    // the enum ends at 429.
    static bool GetKeyInt(int32_t key);
    static bool GetKeyDownInt(int32_t key);
    static bool GetKeyUpInt(int32_t key);
    // Key code 323 + button.
    static bool GetMouseButton(int32_t button);
    // Same offset as GetMouseButton, without the range error of the key calls. Pass 0 to 6: button
    // 2 reads 325, Mouse2, whereas 7 would already land on 330, JoystickButton0.
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static float GetAxis(brask::String* axisName);
    static float GetAxisRaw(brask::String* axisName);
    static bool GetButtonDown(brask::String* buttonName);
    // Screen position in x and y; z is always 0.
    static Vector3 get_mousePosition();
    static Vector2 get_mouseScrollDelta();
    // This and get_touchSupported are fixed answers given without a native call.
    static bool get_mousePresent() { return false; }
    static bool get_touchSupported() { return true; }
    // Upper bound for GetTouch: with 2 touches the valid indexes are 0 and 1, and with none every
    // index raises.
    static int32_t get_touchCount();
    // KestoException "Index out of bounds." for an index below 0 or not below touchCount.
    static Touch GetTouch(int32_t index);
    // With no text typed, the answer is one shared empty string and not null, so reading it each
    // frame creates nothing.
    static brask::String* get_inputString();
    static void set_imeCompositionMode(IMECompositionMode value);
    // Makes a new string on every read, unlike get_inputString.
    static brask::String* get_compositionString();
    static void set_compositionCursorPos(Vector2 value);
};

// The construction record handed to the native keyboard (booleans as 0 or 1).
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    // Four of these words are tested against zero on the native side, while keyboardType is passed
    // on as the number it is. Order and width are read directly by the native constructor helper.
    BRASK_STRUCT(TouchScreenKeyboard_InternalConstructorHelperArguments)
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

// Owns one native on-screen keyboard through m_Ptr (0 when there is none).
class TouchScreenKeyboard : public brask::Object
{
    BRASK_CLASS(TouchScreenKeyboard, brask::Object)
public:
    // Address of the native keyboard kept as an integer. With 0 here the text reads as empty, the
    // active, done and canceled queries answer false, and the setters do nothing.
    intptr_t m_Ptr;

    void Ctor(brask::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
              bool secure, bool alert, brask::String* textPlaceholder);
    static TouchScreenKeyboard* Open(brask::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure, bool alert, brask::String* textPlaceholder);
    static TouchScreenKeyboard* Open(brask::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure);
    static TouchScreenKeyboard* Open(brask::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline);
    static TouchScreenKeyboard* Open(brask::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection);

    // Deletes the native keyboard and sets m_Ptr to 0, so calling it again has no effect.
    void Destroy();
    // Releases the keyboard of an object that was dropped without Destroy. After an explicit
    // Destroy it finds 0 and does nothing.
    void Finalize() { Destroy(); }
    brask::String* get_text();
    void set_text(brask::String* value);
    // Static because the setting belongs to the on-screen keyboard as a whole, not to one object.
    static void set_hideInput(bool value);
    bool get_active();
    void set_active(bool value);
    // False once the keyboard is destroyed, so a loop waiting for done must not outlive Destroy.
    bool get_done();
    bool get_wasCanceled();
    static bool get_isSupported();
};

class Handheld : public brask::Object
{
    BRASK_CLASS(Handheld, brask::Object)
public:
    // Answers true; the movie plays over the game (the player pauses meanwhile).
    static bool PlayFullScreenMovie(brask::String* path, Color bgColor, FullScreenMovieControlMode controlMode);
    static void Vibrate();
};

class iPhone : public brask::Object
{
    BRASK_CLASS(iPhone, brask::Object)
public:
    static iPhoneGeneration get_generation();
    static void SetNoBackupFlag(brask::String* path);
    // Null, not an empty string, when the platform gives no identifier; the advertising identifier
    // behaves the same way.
    static brask::String* get_vendorIdentifier();
    static brask::String* get_advertisingIdentifier();
    static bool get_advertisingTrackingEnabled();
};

// A plain value: the setters change this copy and leave the real screen mode alone.
struct Resolution
{
    BRASK_STRUCT(Resolution)
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_RefreshRate;

    int32_t get_width() const { return m_Width; }
    void set_width(int32_t v) { m_Width = v; }
    int32_t get_height() const { return m_Height; }
    void set_height(int32_t v) { m_Height = v; }
    int32_t get_refreshRate() const { return m_RefreshRate; }
    void set_refreshRate(int32_t v) { m_RefreshRate = v; }
};

// While there is no screen manager the sizes and the dpi read 0 and a sleep timeout is dropped.
// Check the dpi for 0 before dividing by it.
class Screen : public brask::Object
{
    BRASK_CLASS(Screen, brask::Object)
public:
    static int32_t get_width();
    static int32_t get_height();
    static float get_dpi();
    static void set_sleepTimeout(int32_t value);
};

// Both text properties build a new string on every read, so keep the result when it is needed
// often.
class SystemInfo : public brask::Object
{
    BRASK_CLASS(SystemInfo, brask::Object)
public:
    static brask::String* get_operatingSystem();
    static int32_t get_graphicsShaderLevel();
    static brask::String* get_deviceModel();
};

class QualitySettings : public brask::Object
{
    BRASK_CLASS(QualitySettings, brask::Object)
public:
    // Answers 0 when there are no quality settings, which looks the same as the first level.
    static int32_t GetQualityLevel();
    static ColorSpace get_activeColorSpace();
};

// The native buffer query writes m_BufferPtr alone; the instance ID keeps whatever the caller put
// there.
struct RenderBuffer
{
    BRASK_STRUCT(RenderBuffer)
    int32_t m_RenderTextureInstanceID;
    intptr_t m_BufferPtr;
};

// Carries no arguments, so a handler learns what changed by reading the static display list.
class DisplaysUpdatedDelegate : public System::MulticastDelegate
{
    BRASK_CLASS(DisplaysUpdatedDelegate, System::MulticastDelegate)
public:
    void Invoke();
};

class Display : public brask::Object
{
    BRASK_CLASS(Display, brask::Object)
public:
    // Handle of the native display connection, kept as an integer and cast back to a pointer by
    // each native display call.
    intptr_t nativeDisplay;

    static brask::Ref<brask::Array<brask::Ref<Display>>> displays;
    static brask::Ref<Display> _mainDisplay;
    static brask::Ref<DisplaysUpdatedDelegate> onDisplaysUpdated;

    // Class initialization: one display with an empty handle, which is also the main display.
    static void Cctor();
    static Display* New(intptr_t nativeDisplay = 0);
    static Display* get_main();
    static brask::Array<brask::Ref<Display>>* get_displays();

    // Rendering and system size lead to the same native body, so the two pairs give equal values.
    int32_t get_renderingWidth();
    int32_t get_renderingHeight();
    int32_t get_systemWidth();
    int32_t get_systemHeight();
    RenderBuffer get_colorBuffer();
    RenderBuffer get_depthBuffer();
    void Activate();
    // Sizes are converted to unsigned on the native side: -1 would arrive as 4294967295, so pass
    // no negative value.
    void SetRenderingResolution(int32_t w, int32_t h);

    // Called by the engine by name.
    static void RecreateDisplayList(brask::Array<intptr_t>* nativeDisplay);
    static void FireDisplaysUpdated();
    static void add_onDisplaysUpdated(DisplaysUpdatedDelegate* value);
    static void remove_onDisplaysUpdated(DisplaysUpdatedDelegate* value);
};

// One bit per layer: layer 8 alone is 1 << 8 = 256. Layer 31 is the sign bit, so a mask that
// includes it is a negative number.
struct LayerMask
{
    BRASK_STRUCT(LayerMask)
    int32_t m_Mask;

    int32_t get_value() const { return m_Mask; }
    void set_value(int32_t v) { m_Mask = v; }
    // Expects a mask, not a layer index: FromInt(8) selects layer 3.
    static LayerMask FromInt(int32_t intVal) { return LayerMask{intVal}; }
    static int32_t ToInt(LayerMask mask) { return mask.m_Mask; }
    // "Layer index out of bounds" (logged) and "" for an index outside 0-31.
    static brask::String* LayerToName(int32_t layer);
    // Answers an index, which has to be shifted into a bit before it can serve as a mask.
    static int32_t NameToLayer(brask::String* layerName);
    // Bit (n AND 31) for each named layer n other than 0; a null array raises the null-reference error.
    static int32_t GetMask(brask::Array<brask::Ref<brask::String>>* layerNames);
};

struct WebCamDevice
{
    BRASK_STRUCT(WebCamDevice)
    brask::String* m_Name;
    int32_t m_Flags;

    brask::String* get_name() const { return m_Name; }
    // Looks at bit 0 alone: flags 1 and 3 mean front facing, 0 and 2 do not.
    bool get_isFrontFacing() const { return (m_Flags & 1) != 0; }
};

// Registers the internal calls of these classes, makes them known to the runtime and has the
// display manager hand every change of the display list to Display.RecreateDisplayList and
// Display.FireDisplaysUpdated.
void RegisterInputScripting();
} // namespace KestoEngine
