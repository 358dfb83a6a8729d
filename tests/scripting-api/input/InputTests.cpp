// KestoEngine.Input, TouchScreenKeyboard, Handheld, iPhone, Screen, SystemInfo, QualitySettings,
// Display, LayerMask and WebCamDevice through their internal calls.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovieContext.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/input/Input.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tests/Support/TestFolders.h"
#include "scripting-api/services/Debug.h"

namespace KestoTests
{
// Counts how often the handler has run. It is a plain global that outlives a test, so the event
// test sets it to 0 before it counts.
int gDisplaysUpdated = 0;
// The event takes a delegate built from a script method that is looked up by name, so the handler
// has to sit in a registered script class; a lambda would not do.
class DisplayListener : public brask::Object
{
    BRASK_CLASS(DisplayListener, brask::Object)
public:
    static void Updated() { ++gDisplaysUpdated; }
};
// The method name registered here is the same string the event test passes to
// brask_class_get_method_from_name, so the two must change together.
void DisplayListener::Register(brask::ClassBuilder<DisplayListener>& c)
{
    c.Name("KestoTests", "DisplayListener", brask::kEngineImage).Method("Updated", &DisplayListener::Updated);
}
} // namespace KestoTests

namespace
{
namespace KE = KestoEngine;
// Makes the script string for an argument. Tests that check for the same object compare strings
// the API returned, not ones made here.
brask::String* S(const char* text)
{
    return brask::String::New(text);
}
// The exception expected for a key code outside 0 to 569. It is compared with what
// CatchScriptException hands back from the call.
const Raised kInvalidKey{"KestoEngine.KestoException", "Invalid KeyCode enum."};
// The exception expected for a touch index that is negative or not below the touch count. With one
// touch, both 1 and -1 raise it.
const Raised kOutOfBounds{"KestoEngine.KestoException", "Index out of bounds."};

// Tests feed raw input through the engine's manager or the platform layer and read it back through
// the script classes. Class registration is shared by the suite, while the manager, the touch
// state, the keyboard and the display list are made new for each test.
class InputScripting : public ::testing::Test
{
protected:
    // Runs once before the suite's first test. The engine classes are registered and initialised
    // first, then the script runtime is started, and the script classes are registered last.
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        ::Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        StartScriptRuntimeOnce();
        // The engine's exception, which the input calls raise by its name.
        KE::KestoException::StaticClass();
        KE::RegisterApplicationScripting();
        KE::RegisterInputScripting();
    }
    void SetUp() override
    {
        // The fixture owns this object. The context is handed a plain pointer to it, so TearDown
        // has to clear that pointer and destroy the object itself.
        m_Input = static_cast<InputManager*>(::Object::Produce(ClassID(InputManager)));
        SetManagerPtrInContext(ManagerContext::kInputManager, m_Input);
        // The touch test's expected numbers depend on this size: a touch given in a 320 by 480
        // view is scaled by 2 in both directions.
        iphone::SetTouchScreenSize(640, 960);
        iphone::InputInit();
        // The keyboard delegate is one shared instance. It is dropped here and again in TearDown,
        // so text or a request left by one test can't show up in the next.
        KeyboardDelegate::Destroy();
        // The display list is the script class's static state: each test starts from the list a
        // fresh runtime has (one empty main display, no handlers).
        KE::Display::Cctor();
    }
    // Input is shut down while the manager is still in the context. The context pointer is then
    // cleared before the object is destroyed, so it never points at a dead manager.
    void TearDown() override
    {
        iphone::InputShutdown();
        KeyboardDelegate::Destroy();
        SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
        DestroySingleObject(m_Input);
    }
    // Valid between SetUp and TearDown. Tests write key, mouse and text state here and expect the
    // static script calls to see it.
    InputManager* m_Input = nullptr;
};

TEST_F(InputScripting, KeyCodesAreCheckedAndKeySetsRead)
{
    // None is a code that may be asked about: it answers false and raises nothing.
    EXPECT_FALSE(KE::Input::GetKey(KE::KeyCode::None));
    // 570 is the first code past the end, since 569 is accepted below. The three calls check their
    // argument separately, so each gets a bad value of its own.
    EXPECT_EQ(kInvalidKey, CatchScriptException([] { KE::Input::GetKeyInt(570); }));
    EXPECT_EQ(kInvalidKey, CatchScriptException([] { KE::Input::GetKeyDownInt(-1); }));
    EXPECT_EQ(kInvalidKey, CatchScriptException([] { KE::Input::GetKeyUpInt(1000); }));
    EXPECT_FALSE(KE::Input::GetKeyInt(569)) << "the last code is looked up";

    // Pressed and released within one frame: held, down and up all answer true.
    m_Input->SetKeyState(static_cast<int>(KE::KeyCode::A), true);
    // The release doesn't cancel the press within the frame. A script that polls once a frame
    // would otherwise miss a quick tap.
    m_Input->SetKeyState(static_cast<int>(KE::KeyCode::A), false);
    EXPECT_TRUE(KE::Input::GetKey(KE::KeyCode::A));
    EXPECT_TRUE(KE::Input::GetKeyDown(KE::KeyCode::A));
    EXPECT_TRUE(KE::Input::GetKeyUp(KE::KeyCode::A));
    // Ending the frame lets the release take effect, so the key that still answered as held now
    // answers false.
    m_Input->InputEndFrame();
    EXPECT_FALSE(KE::Input::GetKey(KE::KeyCode::A));

    // Mouse buttons live in the same key state as the keyboard. This one write is seen both as
    // mouse button 1 and as KeyCode::Mouse1.
    m_Input->SetKeyState(kMouseButton0 + 1, true);
    EXPECT_TRUE(KE::Input::GetMouseButton(1));
    EXPECT_TRUE(KE::Input::GetMouseButtonDown(1));
    EXPECT_FALSE(KE::Input::GetMouseButtonUp(1));
    EXPECT_TRUE(KE::Input::GetKey(KE::KeyCode::Mouse1));
    // Mouse6 is 329, which puts button 0 at 323, so button 300 would be code 623, past the last
    // code 569. Unlike GetKeyInt, this call answers false and doesn't raise.
    EXPECT_FALSE(KE::Input::GetMouseButton(300)) << "outside the key sets: false";
}

// The script enum and the engine's name lookup are separate tables that must give the same number
// for a key, because scripts pass the number while engine code can look a key up by name.
TEST_F(InputScripting, KeyCodeValues)
{
    struct Case
    {
        KE::KeyCode code;
        int value;
        const char* name;
    };
    // The joystick rows show the layout: the buttons of any joystick end at 349, and each numbered
    // joystick adds 20 codes, so joystick 4 ends at 349 + 4 * 20 = 429.
    const Case cases[] = {{KE::KeyCode::Ampersand, 38, "&"},
                          {KE::KeyCode::A, 97, "a"},
                          {KE::KeyCode::F15, 296, "f15"},
                          {KE::KeyCode::RightApple, 309, "right cmd"},
                          {KE::KeyCode::Mouse6, 329, "mouse 6"},
                          {KE::KeyCode::JoystickButton19, 349, "joystick button 19"},
                          {KE::KeyCode::Joystick4Button19, 429, "joystick 4 button 19"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.value, static_cast<int>(c.code)) << c.name;
        EXPECT_EQ(c.value, StringToKey(c.name)) << c.name;
    }
}

TEST_F(InputScripting, AxesMouseAndText)
{
    // The checks below depend on the default axes of a newly produced manager, where the space key
    // drives "Jump" and horizontal mouse movement drives "Mouse X".
    m_Input->SetKeyState(StringToKey("space"), true);
    // A delta of 10 is read back below as 1.0, so what a script gets from this axis isn't the raw
    // delta.
    m_Input->SetMouseDelta(10.0f, 0.0f);
    // Axis values are worked out in this call, so key and mouse state must be set before it. One
    // step of 0.02 is enough for "Jump" to reach its full 1.0, which is why GetAxis and GetAxisRaw
    // agree.
    m_Input->ProcessInput(0.02f);
    EXPECT_TRUE(KE::Input::GetButtonDown(S("Jump")));
    EXPECT_FLOAT_EQ(1.0f, KE::Input::GetAxis(S("Jump")));
    EXPECT_FLOAT_EQ(1.0f, KE::Input::GetAxis(S("Mouse X")));
    EXPECT_FLOAT_EQ(1.0f, KE::Input::GetAxisRaw(S("Jump")));
    // A name that matches no axis answers 0 and raises nothing.
    EXPECT_EQ(0.0f, KE::Input::GetAxis(S("Unknown")));

    // The position comes back unscaled with its fraction kept, and z is filled with 0 because
    // scripts read it as a three-part vector.
    m_Input->SetMousePosition(12.5f, 40.0f);
    m_Input->SetScrollDelta(0.0f, -3.0f);
    const KE::Vector3 p = KE::Input::get_mousePosition();
    EXPECT_EQ(12.5f, p.x);
    EXPECT_EQ(40.0f, p.y);
    EXPECT_EQ(0.0f, p.z);
    EXPECT_EQ(-3.0f, KE::Input::get_mouseScrollDelta().y);
    // This stays false although a mouse position, delta and scroll were just fed in, so the answer
    // doesn't follow from mouse data having arrived.
    EXPECT_FALSE(KE::Input::get_mousePresent());
    EXPECT_TRUE(KE::Input::get_touchSupported());

    // Nothing typed: the same empty string every time, which makes nothing for the collector.
    brask::String* none = KE::Input::get_inputString();
    // The total is read after the first call, so anything that call makes once isn't counted. The
    // collector's total only grows, even across a collection, so an equal value proves that
    // nothing was allocated in between.
    const size_t before = GC_get_total_bytes();
    brask::String* again = KE::Input::get_inputString();
    EXPECT_EQ(before, GC_get_total_bytes());
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(none, again);
    EXPECT_EQ(0, none->Length());
    // Two bytes of UTF-8 that form one accented letter. They must survive the conversion to a
    // script string and back.
    m_Input->AppendInputString("h\xC3\xA9");
    EXPECT_EQ("h\xC3\xA9", KE::Input::get_inputString()->ToUTF8());
    m_Input->SetCompositionString("\xE3\x81\x8B");
    EXPECT_EQ("\xE3\x81\x8B", KE::Input::get_compositionString()->ToUTF8());
    // The script enum value On has to arrive in the manager as the plain number 1.
    KE::Input::set_imeCompositionMode(KE::IMECompositionMode::On);
    EXPECT_EQ(1, m_Input->GetCompositionMode());
    KE::Input::set_compositionCursorPos(KE::Vector2(3.0f, 4.0f));
    float x, y;
    m_Input->GetCompositionCursorPos(x, y);
    EXPECT_EQ(3.0f, x);
    EXPECT_EQ(4.0f, y);
}

TEST_F(InputScripting, TouchesReachScriptsAndIndexesAreChecked)
{
    // The address of this variable stands for the finger, both in the touch record and in the list
    // of fingers now on the screen. Being static, it remains a valid address after the test
    // returns.
    static int finger;
    // The touch is at (160, 120) in a 320 by 480 view whose y runs downwards. On the 640 by 960
    // screen x becomes 160 * 2 = 320, and y is flipped to (480 - 120) * 2 = 720. The raw position
    // keeps the 120.
    PlatformTouch touch{&finger, kTouchBegan, 0.5, 2, 160.0f, 120.0f, 160.0f, 120.0f, 320.0f, 480.0f};
    const void* all[] = {&finger};
    iphone::OnProcessTouchEvents(&touch, 1, all, 1);
    // The touch was handed over by the platform call. This step comes before scripts read the
    // touch count and the touch itself.
    InputProcess();
    ASSERT_EQ(1, KE::Input::get_touchCount());
    const KE::Touch t = KE::Input::GetTouch(0);
    // Scripts get a small number for the finger, starting at 0, not the address the platform used.
    EXPECT_EQ(0, t.fingerId());
    EXPECT_EQ(KE::TouchPhase::Began, t.phase());
    EXPECT_EQ(2, t.tapCount());
    EXPECT_EQ(320.0f, t.position().x);
    EXPECT_EQ(720.0f, t.position().y);
    EXPECT_EQ(120.0f, t.m_RawPosition.y);
    EXPECT_EQ(kOutOfBounds, CatchScriptException([] { KE::Input::GetTouch(1); })) << "index equal to touchCount";
    EXPECT_EQ(kOutOfBounds, CatchScriptException([] { KE::Input::GetTouch(-1); }));
}

// ---- TouchScreenKeyboard ----------------------------------------------------------------------
TEST_F(InputScripting, ShortOpenGivesASingleLinePlainKeyboard)
{
    KE::TouchScreenKeyboard* keyboard =
        KE::TouchScreenKeyboard::Open(S("hello"), KE::TouchScreenKeyboardType::Default, true);
    // A non-zero handle tells that a native keyboard stands behind the script object. The calls
    // after Destroy below show what the object answers once it is zero.
    ASSERT_NE(0, keyboard->m_Ptr);
    const KeyboardDelegate::Request& r = KeyboardDelegate::Instance().request();
    EXPECT_FALSE(r.multiline);
    EXPECT_FALSE(r.secure);
    EXPECT_EQ(0, r.keyboardAppearance) << "no alert style";
    EXPECT_EQ("", r.placeholder);
    // The true passed as the last argument becomes 0 here. The full form below passes false and
    // gets 1, so the flag is turned round on its way.
    EXPECT_EQ(0, r.autocorrectionType);
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_EQ("hello", keyboard->get_text()->ToUTF8());
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the b would become part of the last escape. The four bytes between a and b are a
    // single emoji.
    keyboard->set_text(S("a\xF0\x9F\x98\x80"
                         "b"));
    EXPECT_EQ("ab", keyboard->get_text()->ToUTF8()) << "emoji are stripped";
    EXPECT_TRUE(KE::TouchScreenKeyboard::get_isSupported());

    // After the release the getters answer fixed values, an empty text and false, although the
    // shared delegate still holds "ab".
    keyboard->Destroy();
    EXPECT_EQ(0, keyboard->m_Ptr);
    EXPECT_EQ("", keyboard->get_text()->ToUTF8());
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());
    keyboard->set_text(S("ignored"));
    keyboard->set_active(true); // nothing happens without a keyboard
    EXPECT_EQ("ab", KeyboardDelegate::Instance().getText());
    keyboard->Destroy(); // a second release does nothing
}

// Scripts read the keyboard's text every frame: an unchanged text comes back as the same string,
// and every change, typed or set, is read at once.
TEST_F(InputScripting, AnUnchangedKeyboardTextIsReadBackAsTheSameString)
{
    KE::TouchScreenKeyboard* keyboard =
        KE::TouchScreenKeyboard::Open(S("abc"), KE::TouchScreenKeyboardType::Default, false);
    // The text is read twice with no change in between, and the two results are compared as
    // pointers, not by content.
    brask::String* first = keyboard->get_text();
    EXPECT_EQ("abc", first->ToUTF8());
    EXPECT_EQ(first, keyboard->get_text());
    // This changes the native text without going through set_text. A remembered string therefore
    // has to be checked against the native text on reading, not merely dropped by the setter.
    KeyboardDelegate::Instance().TypeIntoEditor("d");
    EXPECT_EQ("abcd", keyboard->get_text()->ToUTF8());
    // This goes back to the first text. Only the content is compared here, so the string may be
    // the earlier object or a new one.
    keyboard->set_text(S("abc"));
    EXPECT_EQ("abc", keyboard->get_text()->ToUTF8());
    keyboard->set_text(S("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", keyboard->get_text()->ToUTF8()) << "text beyond ASCII is kept";
    // The release must win over a remembered string: the last text was not empty, yet reading now
    // gives an empty one.
    keyboard->Destroy();
    EXPECT_EQ("", keyboard->get_text()->ToUTF8());
}

// After the keyboard type come autocorrection, multiline, secure, alert and placeholder. Each is
// given the opposite of what the short form ends up with, so a flag that is dropped or swapped
// with autocorrection shows.
TEST_F(InputScripting, FullOpenPassesEveryFlag)
{
    KE::TouchScreenKeyboard* keyboard = KE::TouchScreenKeyboard::Open(S(""), KE::TouchScreenKeyboardType::EmailAddress,
                                                                      false, true, true, true, S("mail"));
    const KeyboardDelegate::Request& r = KeyboardDelegate::Instance().request();
    // The request holds UIKit's number for the email keyboard.
    EXPECT_EQ(7, r.keyboardType);
    EXPECT_EQ(1, r.autocorrectionType);
    EXPECT_TRUE(r.multiline);
    EXPECT_TRUE(r.secure);
    EXPECT_EQ(1, r.keyboardAppearance);
    EXPECT_EQ("mail", r.placeholder);
    // Cancelling sets done as well. A script that waits for done has to read wasCanceled to tell a
    // cancelled entry from an accepted one.
    KeyboardDelegate::Instance().textInputCancel();
    EXPECT_TRUE(keyboard->get_wasCanceled());
    EXPECT_TRUE(keyboard->get_done());
    keyboard->Destroy();
}

// ---- Handheld, iPhone, Screen, SystemInfo, QualitySettings --------------------------------------
TEST_F(InputScripting, MoviesAndVibration)
{
    // The movie state is global, so a callback or a movie left by earlier code is removed before
    // the test starts its own.
    SetMoviePlayerPauseCallback(nullptr);
    KestoStopVideoIfPlaying();
    // The .invalid top-level domain is reserved and never resolves, so the address can't reach a
    // real host. The test looks at the recorded request, not at playback.
    EXPECT_TRUE(KE::Handheld::PlayFullScreenMovie(S("http://example.invalid/a.mp4"), KE::Color(1.0f, 0.5f, 0.0f, 1.0f),
                                                  KE::FullScreenMovieControlMode::CancelOnInput));
    const MoviePlayerContext* c = GetCurrentMovieContext();
    ASSERT_NE(nullptr, c);
    EXPECT_EQ("http://example.invalid/a.mp4", c->url);
    EXPECT_EQ(1, c->scalingMode) << "AspectFit";
    EXPECT_TRUE(c->cancelOnTouch);
    // 0.5 * 255 is 127.5, which is rounded to 128. The channel therefore comes back as 128 / 255,
    // about 0.502, and not as 0.5.
    EXPECT_FLOAT_EQ(128.0f / 255.0f, c->backgroundColor.g) << "channels pass through 8 bits";
    KestoStopVideoIfPlaying();
    // The counter runs on for the whole process, so the test checks the difference and not a fixed
    // value.
    const int before = GetVibrationCount();
    KE::Handheld::Vibrate();
    EXPECT_EQ(before + 1, GetVibrationCount());
}

TEST_F(InputScripting, DeviceAnswersComeFromTheShell)
{
    // Device answers are cached. Without the reset, values worked out by an earlier test could be
    // returned in place of those of the identity set next.
    ResetDeviceInfoCaches();
    SetDeviceIdentity(DeviceIdentity());
    // The stand-in's default device: "iPhone6,1", system "iPhone OS" 8.1.
    EXPECT_EQ(KE::iPhoneGeneration::iPhone5S, KE::iPhone::get_generation());
    EXPECT_EQ("iPhone6,1", KE::SystemInfo::get_deviceModel()->ToUTF8());
    EXPECT_EQ("iPhone OS 8.1", KE::SystemInfo::get_operatingSystem()->ToUTF8());
    EXPECT_EQ(GetDeviceIdentity().vendorIdentifier.value(), KE::iPhone::get_vendorIdentifier()->ToUTF8());
    EXPECT_FALSE(KE::iPhone::get_advertisingTrackingEnabled());
    // The shader level is read from this global on each call. It is set back to 0 afterwards so
    // that later tests don't see 30.
    gGraphicsCaps.shaderCaps = 30;
    EXPECT_EQ(30, KE::SystemInfo::get_graphicsShaderLevel());
    gGraphicsCaps.shaderCaps = 0;
    EXPECT_EQ(0, KE::QualitySettings::GetQualityLevel()) << "no quality settings loaded";

    const std::string path = testfolders::TestPath("save");
    // The stream is a temporary that closes at the end of this statement, so the file exists with
    // its content before the flag is put on it.
    std::ofstream(path) << "save";
    KE::iPhone::SetNoBackupFlag(S(path.c_str()));
    // The mark is the one byte 1, checked where the file system keeps user attributes.
    unsigned char mark[4] = {0, 0, 0, 0};
    const ssize_t size = ::getxattr(path.c_str(), "user.com.apple.MobileBackup", mark, sizeof mark);
    // The checks are skipped when the file system has no user attributes, which is -1 with
    // ENOTSUP. Any other failure, such as the attribute not being there, still enters the block
    // and fails on the size.
    if (size >= 0 || errno != ENOTSUP)
    {
        EXPECT_EQ(1, size);
        EXPECT_EQ(1, mark[0]);
    }
    std::remove(path.c_str());
}

TEST_F(InputScripting, QualityLevelAndColorSpaceComeFromTheSettingsManagers)
{
    auto* quality = static_cast<QualitySettings*>(::Object::Produce(ClassID(QualitySettings)));
    // Fills in the list of levels before a current level is chosen, so that index 2 has an entry
    // to refer to.
    InitializeDefaultQualitySettings(quality->m_QualitySettings);
    quality->m_CurrentQuality = 2;
    auto* player = static_cast<PlayerSettings*>(::Object::Produce(ClassID(PlayerSettings)));
    // 1 stands for linear, as the first colour space check below shows.
    player->m_ActiveColorSpace = 1;
    SetManagerPtrInContext(ManagerContext::kQualitySettings, quality);
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, player);

    EXPECT_EQ(2, KE::QualitySettings::GetQualityLevel());
    // The setting stays linear throughout and only the device capability changes. The answer must
    // follow it at once, so it can't be remembered from the first call.
    gGraphicsCaps.hasSRGBReadWrite = true;
    EXPECT_EQ(KE::ColorSpace::Linear, KE::QualitySettings::get_activeColorSpace());
    gGraphicsCaps.hasSRGBReadWrite = false;
    EXPECT_EQ(KE::ColorSpace::Gamma, KE::QualitySettings::get_activeColorSpace()) << "validated: no sRGB, gamma";

    // The context is cleared before the objects are destroyed, so it never holds dead pointers.
    // The test that expects level 0 without quality settings also relies on none being left here.
    SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    DestroySingleObject(quality);
    DestroySingleObject(player);
}

TEST_F(InputScripting, ScreenReadsTheScreenManager)
{
    InitScreenManager();
    // The size is written straight into the view record and must reach scripts unscaled.
    g_ViewInfo.screenWidth = 750;
    g_ViewInfo.screenHeight = 1334;
    EXPECT_EQ(750, KE::Screen::get_width());
    EXPECT_EQ(1334, KE::Screen::get_height());
    // Makes the dpi be worked out anew instead of taken from an earlier test's cache.
    ResetDeviceInfoCaches();
    EXPECT_EQ(326.0f, KE::Screen::get_dpi());
    // -1 is stored as it is, while 0 is stored as 15, so the manager's value can differ from the
    // one the script set.
    KE::Screen::set_sleepTimeout(-1);
    EXPECT_EQ(-1, GetScreenManager().GetScreenTimeout());
    KE::Screen::set_sleepTimeout(0);
    EXPECT_EQ(15, GetScreenManager().GetScreenTimeout());
    ReleaseScreenManager();
}

// ---- Display ----------------------------------------------------------------------------------
TEST_F(InputScripting, DisplayListBeforeAndAfterTheEngineRebuildsIt)
{
    // Before the engine has supplied any handle there is already one entry, and the main display
    // is that same object, not a copy of it.
    auto* initial = KE::Display::get_displays();
    ASSERT_EQ(1u, initial->Length());
    EXPECT_EQ((*initial)[0].Get(), KE::Display::get_main());
    EXPECT_EQ(0, KE::Display::get_main()->nativeDisplay);
    EXPECT_EQ(0, KE::Display::get_main()->get_systemWidth()) << "an empty handle answers 0";

    InitializeDisplays(640, 1136);
    DisplayConnection* external = ConnectDisplay(1920, 1080);
    // Native displays travel to scripts as integers. The main display goes first, because entry 0
    // becomes the script's main display.
    auto* handles = brask::Array<intptr_t>::New(2);
    (*handles)[0] = reinterpret_cast<intptr_t>(GetMainDisplay());
    (*handles)[1] = reinterpret_cast<intptr_t>(external);
    KE::Display::RecreateDisplayList(handles);
    ASSERT_EQ(2u, KE::Display::get_displays()->Length());
    // This pointer is kept and compared again after the failing call at the end.
    KE::Display* main = KE::Display::get_main();
    EXPECT_EQ(640, main->get_systemWidth());
    EXPECT_EQ(1136, main->get_renderingHeight());
    KE::Display* second = (*KE::Display::get_displays())[1].Get();
    EXPECT_EQ(1080, second->get_systemHeight());
    second->SetRenderingResolution(1280, 720);
    // The new resolution is checked on the native target after the display is presented, which is
    // the step that applies it.
    PresentDisplay(external);
    EXPECT_EQ(1280u, external->targetWidth);
    // A made-up address that is never followed. It shows that the pointer value reaches the script
    // buffer unchanged, while the depth buffer, which was not set, stays 0.
    external->colorBuffer = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(0x1234, second->get_colorBuffer().m_BufferPtr);
    EXPECT_EQ(0, second->get_depthBuffer().m_BufferPtr);
    second->Activate();

    // An empty list is stored, then the index error leaves the main display as it was.
    const Raised raised =
        CatchScriptException([] { KE::Display::RecreateDisplayList(brask::Array<intptr_t>::New(0)); });
    EXPECT_EQ("System.IndexOutOfRangeException", raised.type);
    EXPECT_EQ(0u, KE::Display::get_displays()->Length());
    EXPECT_EQ(main, KE::Display::get_main());
}

TEST_F(InputScripting, DisplaysUpdatedEventFiresItsHandlers)
{
    KestoTests::gDisplaysUpdated = 0;
    KE::Display::FireDisplaysUpdated(); // no handler: nothing
    // The last argument is the number of parameters. The handler is static, which is why the
    // delegate below is created with a null target.
    BraskMethod* updated = brask_class_get_method_from_name(KestoTests::DisplayListener::StaticClass(), "Updated", 0);
    ASSERT_NE(nullptr, updated);
    auto* handler = static_cast<KE::DisplaysUpdatedDelegate*>(
        System::MulticastDelegate::Create(KE::DisplaysUpdatedDelegate::StaticClass(), nullptr, updated));
    KE::Display::add_onDisplaysUpdated(handler);
    KE::Display::FireDisplaysUpdated();
    EXPECT_EQ(1, KestoTests::gDisplaysUpdated);

    // A screen connected through the display manager reaches the scripts' list at once and their
    // event when the platform events are next delivered.
    const auto deliver = [](PlatformEvent event) {
        // Other platform events may be waiting in the same queue. They are ignored so that the
        // counter moves for display changes alone.
        if (event == kPlatformEventDisplaysUpdated)
            KE::Display::FireDisplaysUpdated();
    };
    InitializeDisplays(640, 1136);
    // Takes off whatever is already waiting without firing the handler, so the next delivery
    // counts the connection alone.
    iphone::DeliverPlatformEvents(nullptr);
    DisplayConnection* external = ConnectDisplay(1024, 768);
    EXPECT_EQ(1, KestoTests::gDisplaysUpdated);
    ASSERT_EQ(2u, KE::Display::get_displays()->Length());
    EXPECT_EQ(reinterpret_cast<intptr_t>(external), (*KE::Display::get_displays())[1]->nativeDisplay);
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetMainDisplay()), KE::Display::get_main()->nativeDisplay);
    iphone::DeliverPlatformEvents(deliver);
    EXPECT_EQ(2, KestoTests::gDisplaysUpdated);
    // Disconnecting goes the same way: the event waits for the next delivery, and the list shrinks
    // back to the main display.
    DisconnectDisplay(external);
    iphone::DeliverPlatformEvents(deliver);
    EXPECT_EQ(3, KestoTests::gDisplaysUpdated);
    EXPECT_EQ(1u, KE::Display::get_displays()->Length());

    // The delegate that was added is the one handed back for removal. Firing afterwards must leave
    // the count at 3.
    KE::Display::remove_onDisplaysUpdated(handler);
    KE::Display::FireDisplaysUpdated();
    EXPECT_EQ(3, KestoTests::gDisplaysUpdated);
}

// ---- LayerMask, WebCamDevice ------------------------------------------------------------------
TEST_F(InputScripting, LayerMasksFromNames)
{
    RegisterDefaultTagsAndLayerMasks();
    // The name is asked for instead of being written into the test. It must not be empty, or the
    // layer 0 rows below would look up an empty name.
    const std::string layer0 = LayerToString(0);
    ASSERT_FALSE(layer0.empty());
    RegisterLayer(8, "Units");
    struct Case
    {
        std::vector<const char*> names;
        int32_t mask;
    };
    // A named layer other than 0 sets its own bit, so "Units" on layer 8 gives 1 << 8 = 256. Layer
    // 0 adds nothing, alone or beside another name. An unknown name has index -1, and a shift by
    // -1 taken modulo 32 sets bit 31.
    const Case cases[] = {
        {{layer0.c_str()}, 0},
        {{"Units"}, 1 << 8},
        {{"No such layer"}, static_cast<int32_t>(1u << 31)},
        {{}, 0},
        {{"Units", layer0.c_str()}, 1 << 8},
    };
    for (const Case& c : cases)
    {
        auto* names = brask::Array<brask::Ref<brask::String>>::New(c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i)
            (*names)[i] = S(c.names[i]);
        EXPECT_EQ(c.mask, KE::LayerMask::GetMask(names)) << (c.names.empty() ? "(empty)" : c.names[0]);
    }
    // A null array raises, unlike the empty one in the table, which gives a mask of 0.
    EXPECT_EQ("System.NullReferenceException", CatchScriptException([] { KE::LayerMask::GetMask(nullptr); }).type);
    EXPECT_EQ("Units", KE::LayerMask::LayerToName(8)->ToUTF8());
    EXPECT_EQ(8, KE::LayerMask::NameToLayer(S("Units")));
    EXPECT_EQ(-1, KE::LayerMask::NameToLayer(S("No such layer")));
    // The capture starts here, so the count covers only the lookup below. Index 32 is one past the
    // last of the 32 layers: it logs once and gives an empty name.
    LogCapture log;
    EXPECT_EQ("", KE::LayerMask::LayerToName(32)->ToUTF8());
    EXPECT_EQ(1, log.Count("Layer index out of bounds"));
    EXPECT_EQ(5, KE::LayerMask::ToInt(KE::LayerMask::FromInt(5)));
}

TEST_F(InputScripting, WebCamDeviceFrontFacingIsBitZero)
{
    // The 3 and 2 rows set bit 1 as well, to show that it has no influence: 3 is front facing
    // because of its lowest bit, and 2 is not.
    const struct
    {
        int32_t flags;
        bool front;
    } cases[] = {{3, true}, {1, true}, {2, false}, {0, false}};
    for (const auto& c : cases)
    {
        KE::WebCamDevice device{S("cam"), c.flags};
        EXPECT_EQ(c.front, device.get_isFrontFacing()) << c.flags;
        EXPECT_EQ("cam", device.get_name()->ToUTF8());
    }
}
} // namespace
