// The on-screen keyboard's session (show, done, cancel, hidden input bar, emoji removal) and the
// full-screen movie's requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovieContext.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/File/PlatformFolders.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/MediaAssets.h"
#include "stand-ins/uikit/MediaPlayer.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h"
#include "tests/Support/TestFolders.h"

namespace
{
// A fresh shell (run loop, notification observers, keyboard) and no keyboard delegate; the editors
// go into a plain view standing for the game view.
class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The delegate is a process-wide singleton, so one left over from an earlier test goes
        // first, before the shell is reset beneath it.
        KeyboardDelegate::Destroy();
        uikit::ResetShell();
        gameView = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
        s_GameView = gameView.get();
        // The lambda captures nothing and reads the static pointer at each call, so a replaced
        // game view is picked up once s_GameView is updated.
        SetKeyboardGameViewSource([] { return s_GameView; });
    }
    void TearDown() override
    {
        // Taken down while its view source and the shell are still in place; the source is removed
        // before the pointer it reads is cleared.
        KeyboardDelegate::Destroy();
        SetKeyboardGameViewSource(nullptr);
        s_GameView = nullptr;
        uikit::ResetShell();
    }
    // Plays the platform's part in announcing a keyboard frame: observers of the named
    // notification find the rectangle under the end-frame key.
    static void PostFrame(const char* name, const CGRect& frame)
    {
        NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr,
                                                                   {{UIKeyboardFrameEndUserInfoKey, frame}});
    }
    // Owns the view that s_GameView merely points to. A test that replaces one has to set the
    // other as well.
    std::shared_ptr<UIView> gameView;
    static UIView* s_GameView;
};
UIView* KeyboardTest::s_GameView = nullptr;

TEST(EmojiRemoval, SequencesThatAreEmojiGo)
{
    struct Case
    {
        const char* what;
        std::string in, out;
    };
    // A keycap is a digit followed by a combining mark: the two go together, while a digit without
    // the mark is text and stays. In the first row the literal is split before "b" because a hex
    // escape takes in every hex digit after it and would swallow the letter.
    const Case cases[] = {
        {"surrogate pair between letters",
         "a\xF0\x9F\x98\x80"
         "b",
         "ab"},
        {"keycap digit", "1\xE2\x83\xA3", ""},
        {"two digits stay", "12", "12"},
        {"lone digit stays", "7", "7"},
        {"star and circled secret", "x\xE2\x98\x85y\xE3\x8A\x97", "xy"},
        {"arrows 2B05-2B07", "\xE2\xAC\x85\xE2\xAC\x87", ""},
        {"accented letter (combining) stays", "e\xCC\x81", "e\xCC\x81"},
        {"pair outside the range stays", "\xF0\x9D\x80\x80", ""}, // U+1D000 is the first emoji code
        {"CJK stays", "\xE6\xBC\xA2", "\xE6\xBC\xA2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, RemoveEmoji(c.in)) << c.what;
}

TEST_F(KeyboardTest, NothingIsActiveBeforeAKeyboardExists)
{
    // The queries must answer without making a delegate; the last check in this test covers all
    // four calls.
    EXPECT_FALSE(KestoKeyboard_IsActive());
    EXPECT_FALSE(KestoKeyboard_IsDone());
    EXPECT_FALSE(KestoKeyboard_WasCanceled());
    KestoKeyboard_Hide(); // creates nothing
    EXPECT_FALSE(KeyboardDelegate::Exists());
}

TEST_F(KeyboardTest, DoneKeepsTheTypedTextCancelGivesBackTheInitialOne)
{
    // Constructing the object already opens the keyboard, with the first argument as the initial
    // text and the last as the placeholder.
    KeyboardOnScreen keyboard("start", 0, true, false, false, false, "name");
    EXPECT_TRUE(keyboard.isActive());
    KeyboardDelegate::Instance().TypeIntoEditor(" more");
    EXPECT_EQ("start more", keyboard.getText());
    KeyboardDelegate::Instance().textInputDone();
    EXPECT_TRUE(keyboard.isDone());
    EXPECT_FALSE(keyboard.wasCanceled());

    // Reopening also replaces the initial text: it is now empty, so the cancel further down
    // answers "" and neither "typed" nor the "start" of the first session.
    keyboard.setActive(true); // reopened: an empty field with the kept placeholder
    EXPECT_EQ("", keyboard.getText());
    EXPECT_EQ("name", KeyboardDelegate::Instance().request().placeholder);
    EXPECT_FALSE(keyboard.isDone());
    KeyboardDelegate::Instance().TypeIntoEditor("typed");
    KeyboardDelegate::Instance().textInputCancel();
    EXPECT_TRUE(keyboard.wasCanceled());
    EXPECT_EQ("", keyboard.getText()) << "cancelling answers the initial text";
}

TEST_F(KeyboardTest, GetTextStripsEmojiFromTheEditor)
{
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    // The literal is split so that the hex escape does not take in the letter b.
    KeyboardDelegate::Instance().TypeIntoEditor("a\xF0\x9F\x98\x80"
                                                "b");
    EXPECT_EQ("ab", keyboard.getText());
    // Read after keyboard.getText, whose stripped result has gone back into the editor and is not
    // just handed to the caller.
    EXPECT_EQ("ab", KeyboardDelegate::Instance().getText()) << "the editor now holds only the letters";
}

TEST_F(KeyboardTest, RequestFlagsReachThePlatformForm)
{
    // Each flag differs from the values the other tests mostly pass, so one that got lost on the
    // way to the request would show.
    KeyboardOnScreen keyboard("t", 7, false, true, true, true, "p");
    const KeyboardDelegate::Request& r = KeyboardDelegate::Instance().request();
    EXPECT_EQ(7, r.keyboardType);
    EXPECT_EQ(1, r.autocorrectionType) << "no autocorrection";
    EXPECT_EQ(1, r.keyboardAppearance) << "alert appearance";
    EXPECT_TRUE(r.multiline);
    EXPECT_TRUE(r.secure);
}

TEST_F(KeyboardTest, HiddenInputBarOnlyForTextKeyboards)
{
    struct Case
    {
        unsigned type;
        bool hidden;
    };
    // Types 4 to 6 keep the input bar although hiding was asked for. The return key type follows
    // the outcome and not the wish: 9 when the bar is hidden, 0 when it stays.
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}, {7, true}};
    for (const Case& c : cases)
    {
        // A new delegate for each type, so that neither the bar's state nor the return key type
        // carries over from the row before.
        KeyboardDelegate::Destroy();
        // Set before the keyboard is opened, so that the wish is already known when the bar is
        // placed.
        KeyboardOnScreen::setInputHidden(true);
        KeyboardOnScreen keyboard("", c.type, true, false, false, false, "");
        uikit::Settle(); // the keyboard comes up and places the bar
        EXPECT_EQ(c.hidden, KeyboardDelegate::Instance().inputHidden()) << "type " << c.type;
        EXPECT_EQ(c.hidden ? 9 : 0, KeyboardDelegate::Instance().returnKeyType()) << "type " << c.type;
    }
}

TEST_F(KeyboardTest, PlatformHideClearsActiveOnlyWhenTheEditorLostFocus)
{
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    uikit::Settle(); // the editor takes the focus on the next run-loop turn
    // A hide notice alone does not end the session: with the focus still in the editor, the
    // keyboard counts as active.
    KeyboardDelegate::Instance().systemHideKeyboard();
    EXPECT_TRUE(keyboard.isActive()) << "the editor still has the focus";
    // Hide makes the editor give up the focus, so the same notice now ends the session, and it
    // ends as done.
    keyboard.Hide();
    KeyboardDelegate::Instance().systemHideKeyboard();
    EXPECT_FALSE(keyboard.isActive());
    EXPECT_TRUE(keyboard.isDone());
}

// Where the editors go: the input bar above the keyboard (below the status bar's height more), the
// text view right above it, and the area scripts get.
TEST_F(KeyboardTest, EditorsSitAboveTheKeyboard)
{
    struct Case
    {
        const char* name;
        bool multiline;
        const char* machine; // density above 300 dpi or not
        CGRect editor;       // the edit view's frame in the game view
    };
    // The upper edge of the keyboard in a game view 480 points high. The expected positions are
    // counted upwards from here.
    const CGFloat top = 480 - kUIKeyboardHeight;
    // The single-line bar starts 68 points above the keyboard: its own height of 48 and 20 for the
    // status bar. The multi-line view sits on top of a 48-point bar, so it starts 123 points above
    // the keyboard when 75 high and 148 when 100 high.
    const Case cases[] = {
        {"single line under a status bar", false, "iPhone3,1", CGRectMake(0, top - 48 - 20, 320, 48)},
        {"multi-line on a dense screen", true, "iPhone3,1", CGRectMake(0, top - 48 - 75, 320, 75)},
        {"multi-line on a 163 dpi screen", true, "iPhone2,1", CGRectMake(0, top - 48 - 100, 320, 100)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Called by hand because each row needs a shell with another machine. It undoes SetUp or
        // the row before, and the lines that follow repeat SetUp's steps with the row's profile.
        TearDown();
        uikit::DeviceProfile profile;
        profile.machine = c.machine;
        profile.screen.width = 320;
        profile.screen.height = 480;
        // Device facts are cached, so they are dropped before the new shell starts; otherwise a
        // row could be laid out with the density of the machine before it.
        ResetDeviceInfoCaches();
        uikit::ResetShell(profile);
        KeyboardDelegate::Destroy();
        gameView = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
        s_GameView = gameView.get();
        SetKeyboardGameViewSource([] { return s_GameView; });
        UIApplicationDelegate::StaticClass(); // known by name from here on
        // The shell finds the delegate by its name, which works only once the class has been
        // registered by the line above.
        ASSERT_TRUE(uikit::LaunchApplication("UIApplicationDelegate"));

        KeyboardOnScreen keyboard("x", 0, true, c.multiline, false, false, "");
        uikit::Settle();
        KeyboardDelegate& delegate = KeyboardDelegate::Instance();
        UIView* edit = delegate.editView();
        ASSERT_NE(nullptr, edit);
        EXPECT_EQ(gameView.get(), edit->superview());
        EXPECT_FALSE(edit->isHidden());
        const CGRect f = edit->frame();
        EXPECT_EQ(c.editor.origin.y, f.origin.y);
        EXPECT_EQ(c.editor.size.width, f.size.width);
        EXPECT_EQ(c.editor.size.height, f.size.height);
        if (!c.multiline)
        {
            // The text field takes only part of the bar: 166 of its 320 points.
            EXPECT_EQ(320 - 154, delegate.textField()->frame().size.width);
        }
        const KeyboardDelegate::Area area = delegate.queryArea();
        // The area runs from the editor's upper edge to the bottom of the view at 480, so it
        // covers the editor and the keyboard together.
        EXPECT_EQ(f.origin.y, area.y) << "the area takes in the editor";
        EXPECT_EQ(480, area.y + area.height);
    }
    // Keeps the last row's machine from staying in the caches for later tests.
    ResetDeviceInfoCaches();
}

TEST_F(KeyboardTest, FrameBelowTheGameViewActsAsAHide)
{
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    uikit::Settle();
    KeyboardDelegate& delegate = KeyboardDelegate::Instance();
    ASSERT_FALSE(delegate.editView()->isHidden());
    // The editor gives up the focus without the platform saying so, then the keyboard slides out.
    delegate.textField()->UIResponder::resignFirstResponder();
    // The frame starts at 480, exactly the height of the game view, so no part of the keyboard is
    // on screen any more.
    PostFrame(UIKeyboardDidChangeFrameNotification, CGRectMake(0, 480, 320, 216));
    EXPECT_FALSE(keyboard.isActive());
    EXPECT_TRUE(delegate.editView()->isHidden());
    EXPECT_EQ(0, delegate.queryArea().height);

    // A frame still on screen places the bar again, above the keyboard by its height and the
    // status bar's.
    PostFrame(UIKeyboardDidChangeFrameNotification, CGRectMake(0, 200, 320, 216));
    // The notice alone makes the session active again; no new keyboard object and no setActive
    // call is needed.
    EXPECT_TRUE(keyboard.isActive());
    EXPECT_FALSE(delegate.editView()->isHidden());
    // The keyboard's edge at 200 less 48 for the bar and 20 for the status bar puts the editor at
    // 132.
    EXPECT_EQ(200 - 48 - 20, delegate.editView()->frame().origin.y);
}

TEST_F(KeyboardTest, SecondInitializeAssertsAndCreatesNothing)
{
    std::vector<std::string> asserted;
    // The handler refers to a local variable, so it has to be cleared before the test returns.
    SetAssertionHandler([&asserted](const std::string& message) { asserted.push_back(message); });
    // SetUp destroyed the delegate, so this first call is the proper one and reports nothing. Only
    // the second adds an entry.
    KeyboardDelegate::Initialize();
    const KeyboardDelegate* first = &KeyboardDelegate::Instance();
    KeyboardDelegate::Initialize();
    EXPECT_EQ(first, &KeyboardDelegate::Instance());
    EXPECT_EQ(std::vector<std::string>{"[KeyboardDelegate Initialize] called after creating keyboard"}, asserted);
    // Making a delegate directly, past Initialize, is reported as well. Its message is the newest
    // one, hence the look at the back of the list.
    KeyboardDelegate another;
    EXPECT_EQ("You can have only one instance of KeyboardDelegate", asserted.back());
    SetAssertionHandler({});
}

TEST_F(KeyboardTest, ReturnKeyAndCancelButtonEndEditing)
{
    KeyboardOnScreen keyboard("start", 0, true, false, false, false, "");
    uikit::Settle();
    // Typed through the shell into whatever has the focus, which is why the editor must have
    // settled first. The newline ends the session and does not become part of the text.
    ASSERT_TRUE(uikit::TypeText(" typed\n"));
    EXPECT_TRUE(keyboard.isDone());
    EXPECT_EQ("start typed", keyboard.getText()) << "the return is no text of a single-line field";

    // Opens a second session on the shared delegate while the first object still exists; from here
    // on the state is asked of multi.
    KeyboardOnScreen multi("lines", 0, true, true, false, false, "");
    uikit::Settle();
    ASSERT_TRUE(uikit::TypeText("\nmore"));
    EXPECT_FALSE(multi.isDone()) << "returns are text of the multi-line view";
    EXPECT_EQ("lines\nmore", multi.getText());
    // Cancelling drops everything typed since the opening, here "\nmore", and the text falls back
    // to "lines".
    ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemCancel)) << "the accessory bar of the text view";
    EXPECT_TRUE(multi.wasCanceled());
    EXPECT_EQ("lines", multi.getText());
}

TEST_F(KeyboardTest, RotationKeepsTheBarsVisibilityAndRefocuses)
{
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    uikit::Settle();
    KeyboardDelegate& delegate = KeyboardDelegate::Instance();
    // Takes the editor out of the game view and drops its focus for the turn. The session goes on
    // all the same: the keyboard is still active after the finish, which puts both back.
    KeyboardDelegate::StartReorientation();
    EXPECT_TRUE(delegate.rotating());
    EXPECT_FALSE(delegate.editorIsFirstResponder());
    EXPECT_EQ(nullptr, delegate.editView()->superview());
    KeyboardDelegate::FinishReorientation();
    EXPECT_FALSE(delegate.rotating());
    EXPECT_TRUE(delegate.editorIsFirstResponder());
    EXPECT_EQ(gameView.get(), delegate.editView()->superview());
    EXPECT_TRUE(keyboard.isActive());

    keyboard.Hide();
    KeyboardDelegate::StartReorientation(); // inactive: nothing to take down
    EXPECT_FALSE(delegate.rotating());
}

// ---- Movies -----------------------------------------------------------------------------------
int gLastPause = -1;
void RecordPause(int state)
{
    gLastPause = state;
}

// The movie controller of these tests: as the shell's, the player resumes once its view is gone.
class ResumingMovieController : public MPMoviePlayerViewController
{
    KESTO_OBJC_CLASS(ResumingMovieController, MPMoviePlayerViewController)
public:
    void viewDidDisappear(bool animated) override
    {
        // The base class does its part first; the resume is reported only after that.
        MPMoviePlayerViewController::viewDidDisappear(animated);
        ++disappearances;
        RecordPause(0);
    }
    // Static because the controllers are made inside the factory and may be gone when a test
    // looks. SetUp sets it back to 0.
    static int disappearances;
};
int ResumingMovieController::disappearances = 0;

// A bare pointer for the lambda below, which captures nothing. The fixture's m_Root owns the
// controller, and TearDown clears this one.
UIViewController* gRoot = nullptr;
// When false, the factory returns null, as if the platform could make no controller.
bool gMakesControllers = true;

class MovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        m_Bundle = testfolders::TestPath("App.app");
        // Data/Raw in the bundle is the place where a path without a leading slash is looked up.
        std::filesystem::create_directories(m_Bundle + "/Data/Raw");
        uikit::MediaAsset movie;
        movie.width = 8;
        movie.height = 4;
        // Two seconds: the timing test moves the clock to 1.9 and then to 2.1, on either side of
        // the end.
        movie.duration = 2.0;
        movie.colours = {{255, 0, 0, 255}};
        uikit::WriteMediaAsset(m_Bundle + "/Data/Raw/intro.mp4", movie);
        // Present on disk but not a valid asset, unlike missing.mp4, which is never written. The
        // two fail for different reasons.
        std::ofstream(m_Bundle + "/Data/Raw/broken.mp4") << "movie bytes";
        SetApplicationFolder(m_Bundle);
        m_Window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        m_Root = std::make_shared<UIViewController>();
        m_Window->setRootViewController(m_Root);
        m_Window->makeKeyAndVisible();
        gRoot = m_Root.get();
        gMakesControllers = true;
        // The hooks through which the movie code gets its controller and the place to show it.
        // Both read globals at the time of the call, so a test can change the answers after SetUp.
        MoviePresentation presentation;
        presentation.createController = [](const std::string& url) -> std::shared_ptr<MPMoviePlayerViewController> {
            if (!gMakesControllers)
                return nullptr;
            auto controller = std::make_shared<ResumingMovieController>();
            controller->initWithContentURL(url);
            return controller;
        };
        presentation.rootViewController = [] { return gRoot; };
        SetMoviePresentation(presentation);
        SetMoviePlayerPauseCallback(&RecordPause);
        ResumingMovieController::disappearances = 0;
        gLastPause = -1;
    }
    void TearDown() override
    {
        // Ends whatever a test left running. The two passes after it let deferred steps run out
        // and drop their references, and only then is the count of live players taken.
        KestoStopVideoIfPlaying();
        RunPasses(2);
        EXPECT_EQ(0, uikit::LiveMoviePlayerCount()) << "finished movies release their players";
        ResetFullScreenMovieForTests();
        KeyboardDelegate::Destroy();
        gRoot = nullptr;
        // An empty value removes the key, so the setting of one test does not reach the next.
        uikit::SetInfoValue("UIStatusBarHidden", std::any());
        uikit::ResetShell();
    }
    // A pass is one turn of the main run loop. The movie code puts off both its start and some of
    // its ends to a later pass, so the tests count passes exactly.
    static void RunPasses(int count)
    {
        for (int i = 0; i < count; ++i)
            NSRunLoop::mainRunLoop().runOnce();
    }
    // Null while no movie is current, and also when the movie has no player. Tests therefore run a
    // pass after the request and check the pointer before using it.
    static MPMoviePlayerController* Player()
    {
        const MoviePlayerContext* context = GetCurrentMovieContext();
        return context != nullptr ? context->moviePlayer.get() : nullptr;
    }
    // The blue value 51 becomes 51 / 255 = 0.2 in the movie's background colour, which is what the
    // later checks look for.
    const unsigned char kColor[4] = {255, 0, 51, 255};
    std::string m_Bundle;
    std::shared_ptr<UIWindow> m_Window;
    std::shared_ptr<UIViewController> m_Root;
};

TEST_F(MovieTest, LocationsOfFilesAndUrls)
{
    // Replaces the folder from SetUp with a fixed one, so the expected URLs can be written out.
    // The files need not exist, since only the locations are compared.
    SetApplicationFolder("/bundle/App.app");
    struct Case
    {
        const char* path;
        const char* url;
    };
    // A plain name goes below Data/Raw, a leading slash counts from the bundle's root, and
    // anything with a scheme is passed on unchanged.
    const Case cases[] = {
        {"intro.mp4", "file:///bundle/App.app/Data/Raw/intro.mp4"},
        {"/intro.mp4", "file:///bundle/App.app/intro.mp4"},
        {"a://b", "a://b"},
        {"http://example.invalid/m.mp4", "http://example.invalid/m.mp4"},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(PlayFullScreenMovie(c.path, kColor, 0, 1));
        ASSERT_NE(nullptr, GetCurrentMovieContext()) << c.path;
        EXPECT_EQ(c.url, GetCurrentMovieContext()->url);
        RunPasses(1);
        ASSERT_NE(nullptr, Player()) << c.path;
        EXPECT_EQ(c.url, Player()->contentURL()) << "the movie controller plays that URL";
        // Ends the movie before the next row; while one is current, another request would change
        // nothing.
        MoviePlayBackDidFinish();
        EXPECT_FALSE(IsMoviePlaying());
    }
}

TEST_F(MovieTest, TheControllerShowsAPassLaterAndThePlayerResumesWhenItsViewIsGone)
{
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    EXPECT_TRUE(PlayFullScreenMovie("intro.mp4", kColor, 1, 3));
    EXPECT_EQ(2, gLastPause) << "paused at once";
    EXPECT_TRUE(keyboard.isDone()) << "the keyboard is hidden first";
    EXPECT_EQ(nullptr, m_Root->presentedViewController()) << "shown only after the current pass";
    const MoviePlayerContext* c = GetCurrentMovieContext();
    EXPECT_EQ(1, c->movieControlMode);
    EXPECT_EQ(3, c->scalingMode);
    EXPECT_FLOAT_EQ(0.2f, c->backgroundColor.b);
    EXPECT_TRUE(PlayFullScreenMovie("other.mp4", kColor, 0, 1)) << "a second request answers true";
    EXPECT_NE(std::string::npos, GetCurrentMovieContext()->url.find("intro.mp4")) << "and changes nothing";

    // This pass runs the deferred start: the controller is shown and the player takes over the
    // mode, scaling and colour stored in the context.
    RunPasses(1);
    ASSERT_NE(nullptr, m_Root->presentedViewController());
    MPMoviePlayerController* player = Player();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(1, player->controlStyle());
    EXPECT_EQ(3, player->scalingMode());
    EXPECT_FLOAT_EQ(0.2f, player->backgroundView()->backgroundColor()[2]);
    EXPECT_EQ(MPMoviePlaybackStatePlaying, player->playbackState());
    EXPECT_EQ(2, gLastPause);

    // The movie plays its two seconds, then the controller goes and the player resumes.
    uikit::AdvanceClock(1.9);
    // Moving the clock does not deliver anything by itself; the end of the movie would be noticed
    // only in a pass.
    RunPasses(1);
    EXPECT_TRUE(IsMoviePlaying());
    uikit::AdvanceClock(0.2);
    RunPasses(1);
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_EQ(nullptr, m_Root->presentedViewController());
    // Exactly one disappearance, so the resume seen below came from the controller's view going
    // away.
    EXPECT_EQ(1, ResumingMovieController::disappearances);
    EXPECT_EQ(0, gLastPause);
    // Fails only if the call answers true and a movie is playing; the answer alone is left open.
    EXPECT_FALSE(PlayFullScreenMovie("", kColor, 0, 1) && IsMoviePlaying()) << "an empty path plays nothing";
}

TEST_F(MovieTest, OnlyCancelOnInputCoversTheWindowAndEndsOnATouch)
{
    // The asked mode is translated before it is stored: 0 becomes 2, 1 stays 1, and both 2 and 3
    // become 0. Modes 2 and 3 therefore look alike in the stored value, and only the cover view
    // tells them apart.
    const struct
    {
        int mode;
        long style;
        bool cancels;
    } cases[] = {{0, 2, false}, {1, 1, false}, {2, 0, true}, {3, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        PlayFullScreenMovie("intro.mp4", kColor, c.mode, 1);
        RunPasses(1);
        const MoviePlayerContext* context = GetCurrentMovieContext();
        ASSERT_NE(nullptr, context);
        EXPECT_EQ(c.style, context->movieControlMode);
        EXPECT_EQ(c.cancels, context->auxView != nullptr);
        if (context->auxView != nullptr)
        {
            EXPECT_EQ(m_Window.get(), context->auxView->superview());
            EXPECT_EQ(320, context->auxView->frame().size.width);
            EXPECT_EQ(0, context->auxView->backgroundColor()[3]) << "clear";
        }
        // Holds the cover beyond the end of the movie, so that its removal from the window can
        // still be checked.
        std::shared_ptr<CancelMovieView> cover = context->auxView;
        // The touch is sent in every mode, but ends the movie only in mode 2, the one with a
        // cover.
        MovieTouchEnded();
        EXPECT_EQ(!c.cancels, IsMoviePlaying());
        if (cover != nullptr)
        {
            EXPECT_EQ(nullptr, cover->superview()) << "the cover leaves the window";
            EXPECT_EQ(0, gLastPause);
        }
        // In mode 2 the touch has already ended the movie, so here the call finds nothing to stop
        // and must leave the resumed state as it is.
        KestoStopVideoIfPlaying();
        EXPECT_FALSE(IsMoviePlaying()) << "resigning active ends any movie";
        EXPECT_EQ(0, gLastPause);
    }
}

TEST_F(MovieTest, LeavingFullScreenEndsAndTheStatusBarFollowsTheSetting)
{
    for (const bool hidden : {true, false})
    {
        uikit::SetInfoValue("UIStatusBarHidden", hidden);
        // Set to the opposite of the setting, so the check passes only if the end of the movie
        // really changes the bar.
        UIApplication::sharedApplication()->setStatusBarHidden(!hidden);
        PlayFullScreenMovie("intro.mp4", kColor, 0, 1);
        RunPasses(1);
        ASSERT_NE(nullptr, Player());
        Player()->userExitsFullscreen();
        EXPECT_FALSE(IsMoviePlaying());
        EXPECT_EQ(hidden, UIApplication::sharedApplication()->isStatusBarHidden());
    }
    // Without the key the bar is shown.
    uikit::SetInfoValue("UIStatusBarHidden", std::any());
    // Hidden beforehand, so that the default of a shown bar can be seen as a change.
    UIApplication::sharedApplication()->setStatusBarHidden(true);
    PlayFullScreenMovie("intro.mp4", kColor, 0, 1);
    RunPasses(1);
    MoviePlayBackDidFinish();
    EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden());
}

TEST_F(MovieTest, ARouteChangeKeepsTheMoviePlaying)
{
    // A global flag, set before the movie starts and put back at the end of the test.
    ios60orNewer = true;
    PlayFullScreenMovie("intro.mp4", kColor, 3, 1);
    RunPasses(1);
    MPMoviePlayerController* player = Player();
    ASSERT_NE(nullptr, player);
    player->pause(); // the platform pauses when the headphones go
    uikit::SimulateAudioRouteChange();
    // The movie was paused just before, so playing again means the route change itself restarted
    // it.
    EXPECT_EQ(MPMoviePlaybackStatePlaying, player->playbackState());
    ios60orNewer = false;
}

// A movie that cannot be opened ends by itself a pass after it showed and the player resumes; so
// does one for which the platform makes no controller, a pass after its start step.
TEST_F(MovieTest, MoviesThatCannotPlayEndByThemselves)
{
    // Three ways to fail: no file, a file that is no movie, and a good movie for which the factory
    // returns no controller.
    const struct
    {
        const char* path;
        bool controllers;
    } cases[] = {{"missing.mp4", true}, {"broken.mp4", true}, {"intro.mp4", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        gMakesControllers = c.controllers;
        EXPECT_TRUE(PlayFullScreenMovie(c.path, kColor, 3, 1));
        RunPasses(1);
        EXPECT_TRUE(IsMoviePlaying()) << "the end is reported later, not inside the start";
        EXPECT_EQ(2, gLastPause);
        // The first pass ran the start step and left the player paused; this second one delivers
        // the end and with it the resume.
        RunPasses(1);
        EXPECT_FALSE(IsMoviePlaying());
        EXPECT_EQ(0, gLastPause);
        EXPECT_EQ(nullptr, m_Root->presentedViewController());
    }
    // The end of a stopped movie never ends the movie started after it.
    gMakesControllers = true;
    PlayFullScreenMovie("missing.mp4", kColor, 3, 1);
    RunPasses(1);
    // The failed movie's end is still waiting for its pass when the stop comes, so it is
    // delivered, if at all, while the next movie is current.
    KestoStopVideoIfPlaying();
    PlayFullScreenMovie("intro.mp4", kColor, 3, 1);
    // One pass more than a failing movie needs from its request to its end, so a leftover end
    // would have had its turn.
    RunPasses(3);
    EXPECT_TRUE(IsMoviePlaying());
}

TEST_F(MovieTest, StoppingBeforeTheMovieShowedResumesThePlayer)
{
    PlayFullScreenMovie("intro.mp4", kColor, 0, 1);
    EXPECT_EQ(2, gLastPause);
    // No pass has run, so no controller was shown whose disappearance could resume the player; the
    // stop has to do it itself.
    KestoStopVideoIfPlaying();
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_EQ(0, gLastPause) << "no controller will disappear: the player resumes at once";
    // Gives the start step put off by the request the chance to run, which must not bring the
    // stopped movie up.
    RunPasses(2);
    EXPECT_EQ(nullptr, m_Root->presentedViewController()) << "the stopped movie never shows";
}
} // namespace
