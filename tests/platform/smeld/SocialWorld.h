#pragma once
// The social services' test world: the platform's world plus the loopback Facebook and Google
// hosts (https with the test CA, their names in the host table), the two services configured
// ("FacebookAppID", "GooglePlusClientID", the web domains, the Google+ resource bundle and sign-in
// view file in the app's bundle), no session and no sign-in; requests started through the social
// manager with their answers recorded, and the pages' links tapped.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/smeld/SmeldExternalSocialManager.h"
#include "platform/smeld/SmeldExternalSocialService.h"
#include "platform/smeld/SmeldGooglePlusService.h"
#include "stand-ins/social-kit/FacebookKit.h"
#include "stand-ins/social-kit/GooglePlusKit.h"
#include "stand-ins/social-kit/SocialPages.h"
#include "stand-ins/uikit/WebView.h"
#include "tests/platform/smeld/SmeldWorld.h"
#include "tools/servers/LoopbackSocialHosts.h"

namespace socialtest
{
inline constexpr const char* kAppID = "fb-app-1";
inline constexpr const char* kClientID = "gp-client-1";

struct Answer
{
    int calls = 0;
    std::optional<nlohmann::json> reply;
    std::optional<NSError> error;
};

class SocialWorld : public smeldtest::SmeldWorld
{
protected:
    void SetUp() override
    {
        SmeldWorld::SetUp();
        social = std::make_unique<servers::LoopbackSocialHosts>("facebook.test", "google.test");
        const std::string port = std::to_string(social->Port());
        uikit::SetInfoValue("FacebookAppID", std::string(kAppID));
        uikit::SetInfoValue("FacebookWebDomain", "facebook.test:" + port);
        uikit::SetInfoValue("GooglePlusClientID", std::string(kClientID));
        uikit::SetInfoValue("GooglePlusWebDomain", "google.test:" + port);
        uikit::SetInfoValue("TLSCABundle", servers::LoopbackHttpHost::TestCaBundlePath());
        NSDictionary table =
            std::any_cast<NSDictionary>(*NSBundle::mainBundle()->objectForInfoDictionaryKey("HostTable"));
        for (const std::string& name : social->HostNames())
            table[name] = std::string("127.0.0.1");
        uikit::SetInfoValue("HostTable", table);
        const std::string bundle = NSBundle::mainBundle()->bundlePath();
        std::filesystem::create_directories(bundle + "/" + gppkit::kResourceBundleName + ".bundle");
        std::ofstream(bundle + "/" + gppkit::kSignInViewNibName + ".nib") << "nib";
        fbkit::Session::resetForTests();
        SmeldGPPSignIn::resetForTests();
    }
    void TearDown() override
    {
        socialkit::ClosePage();
        fbkit::Session::resetForTests();
        SmeldGPPSignIn::resetForTests();
        SmeldWorld::TearDown();
        social.reset();
    }

    // Starts the action through the social manager, as the platform's entry does.
    std::shared_ptr<Answer> StartOn(int64_t service, int64_t action, std::optional<NSDictionary> parameters)
    {
        auto answer = std::make_shared<Answer>();
        std::shared_ptr<SmeldExternalSocialService> object = SmeldExternalSocialManager::request(
            service, action, std::move(parameters), [answer](const SmeldReply& reply, const SmeldError& error) {
                ++answer->calls;
                if (reply)
                    answer->reply = nlohmann::json::parse(smeldtest::Json(*reply));
                answer->error = error;
            });
        object->request();
        return answer;
    }
    bool Answered(const std::shared_ptr<Answer>& answer)
    {
        return Pump([&] { return answer->calls > 0; });
    }
    // Waits for a shown page with the link, then taps it.
    bool Tap(const char* link)
    {
        UIWebView* page = nullptr;
        if (!Pump([&] { return (page = uikit::ShownPageWithLink(link)) != nullptr; }))
            return false;
        return uikit::TapLink(*page, link);
    }
    static long Code(const std::shared_ptr<Answer>& answer) { return answer->error ? answer->error->code : 0; }
    static std::string Reason(const std::shared_ptr<Answer>& answer)
    {
        if (!answer->error || !answer->error->userInfo.count(SmeldExternalSocialServiceReasonKey))
            return "";
        return AnyStringValue(answer->error->userInfo.at(SmeldExternalSocialServiceReasonKey));
    }

    std::unique_ptr<servers::LoopbackSocialHosts> social;
};
} // namespace socialtest
