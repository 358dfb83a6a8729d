#include "tests/platform/smeld/SmeldWorld.h"

#include <chrono>
#include <filesystem>

#include "platform/smeld/QelDovra2Kesto.h"
#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldCookie.h"
#include "stand-ins/uikit/AddressBook.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/MediaPicking.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/Security.h"
#include "stand-ins/uikit/URLLoading.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Support/TestFolders.h"

namespace smeldtest
{
namespace
{
void Record(const char* object, const char* method, const char* message)
{
    SmeldWorld::Replies().push_back({object, method, message});
}
} // namespace

std::string Json(const NSDictionary& dictionary)
{
    return NSJSONSerialization::dataWithJSONObject(dictionary).value_or("<not JSON>");
}

std::vector<Reply>& SmeldWorld::Replies()
{
    static std::vector<Reply> replies;
    return replies;
}

void SmeldWorld::ApplySettings(int port)
{
    const std::string suffix = ":" + std::to_string(port);
    const std::pair<const char*, const char*> words[] = {
        {"SmeldServerProductionAPI", "api"},  {"SmeldServerProductionWeb", "web"}, {"SmeldServerTestAPI", "api-test"},
        {"SmeldServerTestWeb", "web-test"},   {"SmeldServerTestAPIv1", "api-t1"},  {"SmeldServerTestWebv1", "web-t1"},
        {"SmeldServerStagingAPI", "api-stg"}, {"SmeldServerStagingWeb", "web-stg"}};
    for (const auto& [key, value] : words)
        uikit::SetInfoValue(key, std::string(value));
    uikit::SetInfoValue("SmeldDomainNerrow", std::string(kDomain) + suffix);
    uikit::SetInfoValue("SmeldDomainOrvane", std::string("orvane.test") + suffix);
    uikit::SetInfoValue("SmeldAuthCookieName", std::string(kAuthCookie));
    NSDictionary table;
    for (const char* name : {"api", "web", "api-test", "web-test"})
        table[std::string(name) + "." + kDomain] = std::string("127.0.0.1");
    uikit::SetInfoValue("HostTable", table);
}

void SmeldWorld::SetUp()
{
    uikit::DeviceProfile profile;
    profile.systemVersion = systemVersion;
    uikit::ResetShell(profile);
    Smeld::resetForTesting();
    Replies().clear();
    Qel_kesto_dovraSetSendMessage(&Record);
    const std::string home = testfolders::TestPath("home");
    std::filesystem::create_directories(home);
    uikit::SetHomeDirectory(home);
    uikit::OpenUserDefaults("");
    uikit::ClearUserDefaults();
    uikit::ResetKeychain();
    uikit::ResetAddressBook();
    uikit::ResetMediaScenario();
    uikit::ResetShownAlerts();
    NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    host = std::make_unique<servers::LoopbackPlatformHost>();
    host->SetAuthCookie(kAuthCookie, std::string(".") + kDomain);
    ApplySettings(host->Port());
    SmeldCookie::setDeviceIdQueryForTesting([this](const SmeldCookie::DeviceIdAnswer& answer) {
        const std::string id = did;
        const long long code = didCode;
        DispatchAsyncGlobal([answer, id, code] { answer(id, code, code == 0 ? "" : "Need StartSession"); });
    });
    window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    root = std::make_shared<UIViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
}

void SmeldWorld::TearDown()
{
    Smeld::resetForTesting();
    SmeldCookie::setDeviceIdQueryForTesting({});
    Qel_kesto_dovraSetSendMessage(nullptr);
    GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
    NSRunLoop::mainRunLoop().reset();
    window.reset();
    root.reset();
    host.reset();
}

bool SmeldWorld::Pump(const std::function<bool()>& until)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end)
    {
        if (until())
            return true;
        // The run loop polls connections once per clock value; the clock stays, so poll here.
        NSURLConnection::pollAll();
        NSRunLoop::mainRunLoop().settle();
        NSURLConnection::waitForSockets(0.01);
    }
    return until();
}

void SmeldWorld::PumpFor(double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        // The run loop polls connections once per clock value; the clock stays, so poll here.
        NSURLConnection::pollAll();
        NSRunLoop::mainRunLoop().settle();
        NSURLConnection::waitForSockets(0.01);
    }
}

std::vector<servers::LoopbackPlatformHost::PlatformCall> SmeldWorld::Calls(const std::string& path) const
{
    std::vector<servers::LoopbackPlatformHost::PlatformCall> out;
    for (const auto& call : host->PlatformCalls())
        if (call.path == path)
            out.push_back(call);
    return out;
}

int32_t SmeldWorld::Initialize(bool test)
{
    return Qel_kesto_dovraInitialize("app-1", "2590", test);
}
} // namespace smeldtest
