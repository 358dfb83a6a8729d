// The web dialog and its action bridge against the loopback platform pages: hidden and visible
// dialogs, what each ending reports, the navigation rule, and the actions that answer the page.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/smeld/QelDovra2Kesto.h"
#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldCookie.h"
#include "platform/smeld/SmeldLocalUser.h"
#include "stand-ins/uikit/AddressBook.h"
#include "stand-ins/uikit/MediaPicking.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "tests/platform/smeld/SmeldWorld.h"

namespace
{
using servers::LoopbackPlatformHost;
using smeldtest::SmeldWorld;

struct Outcome
{
    bool done = false;
    NSDictionary reply;
    SmeldError error;
};

class SmeldDialogTest : public SmeldWorld
{
protected:
    void SetUp() override
    {
        SmeldWorld::SetUp();
        ASSERT_EQ(Initialize(), 0);
        LoopbackPlatformHost::Member member;
        member.uid = "1";
        member.did = "2";
        member.sessionKey = "3";
        host->SetMember(member);
    }
    SmeldCompletion Into(Outcome& outcome)
    {
        return [&outcome](const SmeldReply& reply, const SmeldError& error) {
            outcome.done = true;
            outcome.reply = reply.value_or(NSDictionary());
            outcome.error = error;
        };
    }
    static SmeldDialog* Dialog() { return Smeld::sharedInstance()->smeldDialog().get(); }
    // Opens a page that stays (shown once it has loaded).
    void OpenPage(const char* path, Outcome& outcome, bool visible = true)
    {
        host->SetPageMode(path, LoopbackPlatformHost::PageMode::Show);
        ASSERT_EQ(Smeld::showDialog(std::string(path), visible, Into(outcome)), 0);
        ASSERT_TRUE(Pump([&] { return Dialog() != nullptr && Dialog()->webView()->finishedLoads() >= 1; }));
    }
    static void Navigate(const std::string& url) { Dialog()->webView()->pageNavigatesTo(url); }
    static std::vector<std::string> Scripts() { return Dialog()->webView()->evaluatedScripts(); }
    static std::string Text(const NSDictionary& d, const char* key)
    {
        auto found = d.find(key);
        return found != d.end() ? AnyStringValue(found->second) : "<absent>";
    }
};

TEST_F(SmeldDialogTest, AHiddenLoginAnsweredAtOnceIsNeverShown)
{
    const uint64_t presented = UIViewController::presentationCount();
    Outcome outcome;
    ASSERT_EQ(Smeld::auth(Into(outcome)), 0);
    ASSERT_TRUE(Pump([&] { return outcome.done; }));
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(Text(outcome.reply, "type"), "auth");
    EXPECT_EQ(Text(outcome.reply, "uid"), "1");
    EXPECT_EQ(Text(outcome.reply, "did"), "2");
    EXPECT_EQ(Text(outcome.reply, "sessionkey"), "3");
    EXPECT_EQ(UIViewController::presentationCount(), presented) << "never presented";
    EXPECT_EQ(Smeld::sharedInstance()->smeldDialog(), nullptr);
    ASSERT_NE(Smeld::sharedInstance()->localUser(), nullptr);
    EXPECT_EQ(Smeld::sharedInstance()->localUser()->uid(), "1");
    EXPECT_EQ(SmeldCookie::savedAuthValue().value_or(NSDictionary()).count(smeldtest::kAuthCookie), 1u)
        << "the page's authentication cookie is saved";
    EXPECT_EQ(Smeld::unInitialize(), 0) << "no dialog any more";
}

TEST_F(SmeldDialogTest, AClosedPageReportsTheCloseError)
{
    Outcome outcome;
    OpenPage("home", outcome);
    EXPECT_EQ(root->presentedViewController(), Dialog());
    Dialog()->closeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(Pump([&] { return outcome.done; }));
    EXPECT_EQ(smeldtest::Json(outcome.reply), R"({"type":"dialog"})");
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 2001);
    EXPECT_EQ(outcome.error->domain, "com.orvane.ios.smeldSDK");
    EXPECT_EQ(Text(outcome.error->userInfo, "DialogReasonKey"), "DialogClose");
    EXPECT_EQ(root->presentedViewController(), nullptr) << "dismissed";
}

TEST_F(SmeldDialogTest, ALoginWithARedirectKeepsTheDialogUntilAClose)
{
    Outcome outcome;
    OpenPage("home", outcome);
    Navigate("qeldovra://login?uid=1&did=2&sessionkey=3&redirect_uri=member/done");
    ASSERT_TRUE(Pump([&] { return Calls("member/done").size() == 1; }));
    EXPECT_EQ(Dialog()->requestURL(), Smeld::sharedInstance()->webBaseURL() + "member/done");
    EXPECT_FALSE(outcome.done);
    EXPECT_NE(Smeld::sharedInstance()->localUser(), nullptr);
    Navigate("qeldovra://close");
    ASSERT_TRUE(Pump([&] { return outcome.done; }));
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(Text(outcome.reply, "uid"), "1");
    EXPECT_EQ(Text(outcome.reply, "redirect_uri"), "member/done");
}

TEST_F(SmeldDialogTest, ALoginWithoutSessionEndsWithoutALogin)
{
    Outcome outcome;
    OpenPage("inquiry", outcome);
    Navigate("qeldovra://login?uid=1");
    ASSERT_TRUE(Pump([&] { return outcome.done; }));
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(smeldtest::Json(outcome.reply), R"({"type":"dialog","uid":"1"})");
    EXPECT_EQ(Smeld::sharedInstance()->localUser(), nullptr);
}

TEST_F(SmeldDialogTest, ActionsAreChosenByPrefix)
{
    Outcome login;
    ASSERT_EQ(Smeld::auth(Into(login)), 0);
    ASSERT_TRUE(Pump([&] { return login.done; }));
    ASSERT_NE(Smeld::sharedInstance()->localUser(), nullptr);

    Outcome page;
    OpenPage("home", page);
    Navigate("qeldovra://social/logout?service=googleplus");
    Navigate("qeldovra://unknown");
    Navigate("about:blank");
    PumpFor(0.1);
    EXPECT_FALSE(page.done) << "neither ends the dialog";
    EXPECT_NE(Smeld::sharedInstance()->localUser(), nullptr) << "a social logout keeps the member";
    // The bridge does not ask whether Google+ is set up; its service answers the page: no saved
    // sign-in, not authorized.
    ASSERT_EQ(Scripts().size(), 1u);
    EXPECT_NE(Scripts()[0].find("socialLogoutResultCallback"), std::string::npos) << Scripts()[0];
    EXPECT_NE(Scripts()[0].find("2003"), std::string::npos) << Scripts()[0];
    EXPECT_EQ(Dialog()->webView()->finishedLoads(), 1) << "nothing was loaded";

    Navigate("qeldovra://logoutnow");
    ASSERT_TRUE(Pump([&] { return page.done; }));
    EXPECT_EQ(Smeld::sharedInstance()->localUser(), nullptr) << "the logout action ran";
    EXPECT_FALSE(SmeldCookie::savedAuthValue());
}

TEST_F(SmeldDialogTest, AHiddenDialogPresentsItselfOnceOverThreePages)
{
    const uint64_t presented = UIViewController::presentationCount();
    Outcome outcome;
    OpenPage("game", outcome, false);
    Navigate(Smeld::sharedInstance()->webBaseURL() + "second");
    ASSERT_TRUE(Pump([&] { return Dialog()->webView()->finishedLoads() == 2; }));
    Navigate(Smeld::sharedInstance()->webBaseURL() + "third");
    ASSERT_TRUE(Pump([&] { return Dialog()->webView()->finishedLoads() == 3; }));
    EXPECT_EQ(UIViewController::presentationCount(), presented + 1);
    EXPECT_TRUE(Dialog()->isViewVisibleMode());
}

TEST_F(SmeldDialogTest, WithNothingToPresentFromTheDialogEndsWithTheReason)
{
    window->setRootViewController(nullptr);
    Outcome outcome;
    host->SetPageMode("home", LoopbackPlatformHost::PageMode::Show);
    ASSERT_EQ(Smeld::showDialog(std::string("home"), Into(outcome)), 0);
    ASSERT_TRUE(Pump([&] { return outcome.done; }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 2000);
    EXPECT_EQ(Text(outcome.error->userInfo, "NSLocalizedDescription"), "SmeldDialog: Not found TopMostViewController");
    Outcome next;
    EXPECT_EQ(Smeld::showDialog(std::string("home"), Into(next)), 0) << "later dialogs are not refused";
}

TEST_F(SmeldDialogTest, APageThatFailsToLoadEndsWith2000)
{
    const int port = host->Port();
    host.reset();
    ApplySettings(port);
    Outcome outcome;
    ASSERT_EQ(Smeld::showDialog(std::string("home"), Into(outcome)), 0);
    ASSERT_TRUE(Pump([&] { return outcome.done; }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 2000);
    EXPECT_EQ(outcome.error->domain, "NSURLErrorDomain");
    EXPECT_EQ(smeldtest::Json(outcome.reply), R"({"type":"dialog"})");
}

TEST_F(SmeldDialogTest, KindsOfPaths)
{
    struct Case
    {
        const char *path, *kind;
    } cases[] = {{"auth", "auth"},
                 {"auth/logout_proc", "logout"},
                 {"guest", "guest/acquire_uid"},
                 {"guest/bind/123/456", "guest/bind"},
                 {"inquiry", "dialog"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        SmeldDialog dialog("http://web.nerrow.test/", c.path, false, nullptr);
        EXPECT_EQ(dialog._getTypeFromSubPath(), c.kind);
    }
}

TEST_F(SmeldDialogTest, GuestUidAndBinding)
{
    ASSERT_EQ(Qel_kesto_dovraGuestAcquireUid("PM", "AcquireUidCallback"), 0);
    ASSERT_TRUE(Pump([&] { return Replies().size() == 1; }));
    EXPECT_EQ(Replies()[0].message, R"({"error_code":0,"type":"guest/acquire_uid","uid":"1"})");
    ASSERT_EQ(Qel_kesto_dovraGuestBind("123", "456", "PM", "GuestBindCallback"), 0);
    ASSERT_TRUE(Pump([&] { return Replies().size() == 2; }));
    EXPECT_EQ(Calls("guest/bind/123/456").size(), 1u);
    EXPECT_EQ(Replies()[1].message, R"({"did":"2","error_code":0,"sessionkey":"3","type":"guest/bind","uid":"456"})");
    ASSERT_NE(Smeld::sharedInstance()->localUser(), nullptr);
    EXPECT_EQ(Smeld::sharedInstance()->localUser()->uid(), "456") << "the bound member is logged in";
}

TEST_F(SmeldDialogTest, RepliesToThePage)
{
    uikit::SetAddressBook({{"Ann", "A", {{kABPersonPhoneMobileLabel, "+8 10-2"}}, {{kABHomeLabel, "a%b@c.de"}}}}, true);
    Outcome outcome;
    OpenPage("home", outcome);
    Navigate("qeldovra://getphonenumber");
    Navigate("qeldovra://getaddressbook?type=fax");
    Navigate("qeldovra://getaddressbook?type=PhoneNumber&all=TRUE");
    Navigate("qeldovra://getaddressbook?type=email&all=true");
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"javascript:window.native.getPhoneNumberCallback('')",
                                                   "javascript:window.native.getAddressBookCallback(['+8102'])",
                                                   "javascript:window.native.getAddressBookCallback(['a%25b@c.de'])"}));
    // A page of another host gets no address book.
    Navigate(host->Http().Url("/elsewhere"));
    ASSERT_TRUE(Pump([&] { return Dialog()->webView()->finishedLoads() == 2; }));
    Navigate("qeldovra://getaddressbook?type=email&all=true");
    EXPECT_EQ(Scripts().size(), 3u);
}

TEST_F(SmeldDialogTest, PicturesAndTheirAlerts)
{
    Outcome outcome;
    OpenPage("home", outcome);
    Navigate("qeldovra://getpicture?type=camera");
    ASSERT_EQ(uikit::ShownAlerts().size(), 1u);
    EXPECT_EQ(uikit::ShownAlerts()[0].title, "Warning!");
    EXPECT_EQ(uikit::ShownAlerts()[0].message, "Not available Camera.");
    EXPECT_EQ(uikit::ShownAlerts()[0].buttons, std::vector<std::string>{"OK"});

    Navigate("qeldovra://getpicture?type=gallery");
    auto* picker = dynamic_cast<UIImagePickerController*>(Dialog()->presentedTool());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->allowsEditing());
    std::vector<uint8_t> pixels(1000 * 600 * 4, 200);
    uikit::PickImage(*picker, UIImage::imageWithRGBA(1000, 600, std::move(pixels)));
    ASSERT_EQ(Scripts().size(), 1u);
    EXPECT_EQ(Scripts()[0].rfind("javascript:window.native.getPictureCallback('/9j/", 0), 0u) << "a JPEG";
    EXPECT_EQ(Dialog()->presentedTool(), nullptr) << "the picker went";
    EXPECT_FALSE(outcome.done);
}

TEST_F(SmeldDialogTest, DownloadLinksAndOtherSchemesGoToTheSystem)
{
    uikit::DeviceProfile profile = uikit::GetDeviceProfile();
    profile.urlSchemes = {"someapp", "tel"};
    uikit::SetDeviceProfile(profile);
    Outcome outcome;
    OpenPage("home", outcome);
    UIApplication* app = UIApplication::sharedApplication();
    Navigate(Smeld::sharedInstance()->webBaseURL() + "link/download?url=someapp://open");
    Navigate("qeldovra://openbrowser?url=someapp%3A%2F%2Fpage");
    Navigate("tel:123");
    EXPECT_EQ(app->openedURLs(), (std::vector<std::string>{"someapp://open", "someapp://page", "tel:123"}));
    EXPECT_EQ(Dialog()->webView()->finishedLoads(), 1) << "none of them loaded a page";
}
TEST_F(SmeldDialogTest, MessagesAndOtherApps)
{
    Outcome outcome;
    OpenPage("home", outcome);
    Navigate("qeldovra://sendsms?to=0101234&body=hello+there%21");
    EXPECT_EQ(Dialog()->presentedTool(), nullptr) << "this device cannot send texts";
    uikit::MediaScenario media;
    media.canSendText = true;
    uikit::SetMediaScenario(media);
    Navigate("qeldovra://sendsms?to=0101234&body=hello+there%21");
    auto* composer = dynamic_cast<MFMessageComposeViewController*>(Dialog()->presentedTool());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->body, "hello there!");
    EXPECT_EQ(composer->recipients, std::vector<std::string>{"0101234"});
    uikit::FinishMessageCompose(*composer, MessageComposeResultSent);
    EXPECT_EQ(Dialog()->presentedTool(), nullptr);

    // An app that is not installed: its download page loads in the dialog.
    Navigate("qeldovra://launchapp?appid=notinstalled&downloadurl=" + Smeld::sharedInstance()->webBaseURL() + "store");
    ASSERT_TRUE(Pump([&] { return Calls("store").size() == 1; }));
    EXPECT_TRUE(Scripts().empty()) << "neither action answers the page";
    EXPECT_FALSE(outcome.done);
}
} // namespace
