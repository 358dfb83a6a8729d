#include "platform/services/QelActiveUser/UserAgree/ActiveUserResources.h"

#include <atomic>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"

namespace qel
{
namespace
{
std::atomic<UserAgreeCallback> gCallback{nullptr};

std::shared_ptr<NSBundle> BundleResource(const std::string& name)
{
    std::shared_ptr<NSBundle> main = NSBundle::mainBundle();
    if (main == nullptr)
        return nullptr;
    const std::string path = main->pathForResource(name, "bundle");
    return path.empty() ? nullptr : NSBundle::bundleWithPath(path);
}

std::string BundleIdentifier()
{
    std::shared_ptr<NSBundle> main = NSBundle::mainBundle();
    if (main == nullptr)
        return {};
    if (const std::any* value = main->objectForInfoDictionaryKey("CFBundleIdentifier"))
        if (const auto* text = std::any_cast<std::string>(value))
            return *text;
    return {};
}
} // namespace

std::shared_ptr<NSBundle> ActiveUserResourceBundle()
{
    return BundleResource("QelActiveUserResources");
}

std::string BrandName()
{
    return BundleIdentifier().find("orvane") != std::string::npos ? "orvane" : "astrel";
}

std::shared_ptr<NSBundle> AppInfoBundle()
{
    return BundleResource("QelAppInfoResources_" + BrandName());
}

int SystemMajorVersion()
{
    return std::atoi(UIDevice::currentDevice()->systemVersion().c_str());
}

bool IsPad()
{
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

bool IsLandscape()
{
    UIApplication* app = UIApplication::sharedApplication();
    if (app == nullptr)
        return false;
    const UIInterfaceOrientation o = app->statusBarOrientation();
    return o == UIInterfaceOrientationLandscapeLeft || o == UIInterfaceOrientationLandscapeRight;
}

std::optional<nlohmann::json> TermsList()
{
    std::shared_ptr<NSBundle> bundle = AppInfoBundle();
    if (bundle == nullptr)
        return std::nullopt;
    const std::string path = bundle->pathForResource("au_terms_meta", "json");
    if (path.empty())
        return std::nullopt;
    const std::optional<std::string> text = uikit::ReadWholeFile(path);
    if (!text)
        return std::nullopt;
    nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array())
        return std::nullopt;
    return list;
}

std::optional<std::string> LocalPage(const std::string& name)
{
    std::shared_ptr<NSBundle> bundle = AppInfoBundle();
    if (bundle == nullptr || name.empty())
        return std::nullopt;
    std::string base = name;
    if (base.size() > 5 && base.compare(base.size() - 5, 5, ".html") == 0)
        base.resize(base.size() - 5);
    const std::string path = bundle->pathForResource(base, "html");
    if (path.empty())
        return std::nullopt;
    return uikit::ReadWholeFile(path);
}

void SetUserAgreeCallback(UserAgreeCallback callback)
{
    gCallback = callback;
}

UserAgreeCallback GetUserAgreeCallback()
{
    return gCallback;
}

void ReportUserAgree(int result)
{
    if (UserAgreeCallback callback = gCallback.load())
        callback(result);
}
} // namespace qel
