#pragma once
// What the terms screens and the decision read of the application: the module's resource bundle
// "QelActiveUserResources.bundle" (layouts as JSON, images), the app-info bundle
// "QelAppInfoResources_orvane.bundle" or "QelAppInfoResources_astrel.bundle" by the bundle
// identifier (the terms list "au_terms_meta.json" and the local pages), the brand folder of the
// bar images, the system's major version and the device kind; and the agreement callback the
// exports register (results without one are dropped).
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class NSBundle;

namespace qel
{
std::shared_ptr<NSBundle> ActiveUserResourceBundle();
std::shared_ptr<NSBundle> AppInfoBundle();
// "orvane" when the bundle identifier contains it, else "astrel".
std::string BrandName();
// The first number of the system version text.
int SystemMajorVersion();
bool IsPad();
// The status bar in a landscape orientation.
bool IsLandscape();
// The app-info bundle's terms list (a JSON array), none without the bundle or the resource.
std::optional<nlohmann::json> TermsList();
// The local page `name` ("terms_us.html" or "terms_us") of the app-info bundle as UTF-8 text.
std::optional<std::string> LocalPage(const std::string& name);

using UserAgreeCallback = void (*)(int result);
void SetUserAgreeCallback(UserAgreeCallback callback);
UserAgreeCallback GetUserAgreeCallback();
// Calls the registered agreement callback with the result; nothing without one.
void ReportUserAgree(int result);
} // namespace qel
