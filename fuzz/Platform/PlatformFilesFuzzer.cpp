// Fuzz target: the platform services' files kept in the app's home, read back at a later start.
// Each input is put in place as each of them and read as the services read it: the terms'
// agreement data, the push module's saved registration, the keychain store (and the sign-in
// value the member login keeps there), the notice module's stored notice ids and badge list, and
// a terms screen's layout file. Seeds: the files as the services write them.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/Platform/PlatformFuzzShell.h"
#include "platform/services/QelActiveUser/UserAgree/AULayoutFile.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"
#include "platform/services/QelPellow/Pellow.h"
#include "platform/services/QelPush/TokenSenderDelegate.h"
#include "platform/smeld/SmeldCookie.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/Security.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
constexpr long long kNoon = kPlatformFuzzNoon;
constexpr const char* kLayoutName = "AgreementTermsUIController";

size_t g_Agreements = 0; // agreement files read as a dictionary
size_t g_PushStates = 0; // push registrations giving a visitor id (or its null)
size_t g_Layouts = 0;    // layout files giving a root view
size_t g_SignIns = 0;    // sign-in values read from the keychain
size_t g_Stored = 0;     // notice ids or badge lists the defaults took

std::string g_Home;
std::string g_Bundle;

std::vector<uint8_t> Bytes(const nlohmann::json& document)
{
    const std::string text = document.dump();
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The keychain file after the member login kept its sign-in value (written in a home of its own).
std::vector<uint8_t> KeychainSeed()
{
    const std::string home = FuzzScratchFolder() + "/seed-home";
    std::error_code error;
    std::filesystem::create_directories(home, error);
    uikit::SetHomeDirectory(home);
    const std::string value =
        nlohmann::json{{"name", "dovra_auth"}, {"value", "c0ffee"}, {"domain", "127.0.0.1"}}.dump();
    SecItemAdd({{kSecClass, std::string(kSecClassGenericPassword)},
                {kSecAttrAccount, std::string(kSmeldAuthCookieStroageName)},
                {kSecValueData, value}},
               nullptr);
    const std::optional<std::string> text = uikit::ReadWholeFile(home + "/Library/Keychains/items.json");
    std::filesystem::remove_all(home, error);
    if (!g_Home.empty())
        uikit::SetHomeDirectory(g_Home);
    return text ? std::vector<uint8_t>(text->begin(), text->end()) : std::vector<uint8_t>();
}

void Write(const std::string& path, const uint8_t* data, size_t size)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    WriteFuzzFile(path, data, size);
}
} // namespace

void KestoFuzzInitialize()
{
    g_Home = StartPlatformFuzzShell();
    g_Bundle = FuzzScratchFolder() + "/bundle";
    std::error_code error;
    std::filesystem::create_directories(g_Bundle, error);
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    uikit::ClearUserDefaults();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The terms' agreement data.
    Write(AgreementData::getDBFilePath(), data, size);
    if (AgreementData::loadAgreementData())
        ++g_Agreements;

    // The push module's saved registration.
    Write(TokenSenderDelegate::pathForDataFile(), data, size);
    if (TokenSenderDelegate::getVIDFromFile())
        ++g_PushStates;
    TokenSenderDelegate::isEqualData(text);

    // The keychain store as a whole, then the sign-in value kept in a sound store.
    Write(g_Home + "/Library/Keychains/items.json", data, size);
    if (SmeldCookie::savedAuthValue())
        ++g_SignIns;
    std::error_code error;
    std::filesystem::remove(g_Home + "/Library/Keychains/items.json", error);
    NSDictionary item = {{kSecClass, std::string(kSecClassGenericPassword)},
                         {kSecAttrAccount, std::string(kSmeldAuthCookieStroageName)},
                         {kSecValueData, text}};
    SecItemAdd(item, nullptr);
    if (SmeldCookie::savedAuthValue())
        ++g_SignIns;
    std::filesystem::remove(g_Home + "/Library/Keychains/items.json", error);

    // The notice module's stored notice ids and badge list (user-defaults dictionaries).
    if (std::optional<DefaultsValue> stored = DefaultsValue::Dictionary(text))
    {
        ++g_Stored;
        NSUserDefaults::standardUserDefaults().setObject(*stored, Pellow::kPidListKey);
        NSUserDefaults::standardUserDefaults().setObject(*stored, Pellow::kBadgeListKey);
        Pellow::getSavedDate("p-main");
        Pellow::deleteExpiredPID();
        Pellow::addPID("p-2", kNoon);
        for (int code : {-20, -21, -22})
            Pellow::getBadgeType(code);
    }

    // A terms screen's layout file in the app's bundle.
    Write(g_Bundle + "/" + kLayoutName + ".json", data, size);
    if (std::shared_ptr<NSBundle> bundle = NSBundle::bundleWithPath(g_Bundle))
        if (LoadLayoutFile(kLayoutName, bundle.get()).root != nullptr)
            ++g_Layouts;
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    // Agreement data as the terms store it.
    seeds.push_back(Bytes({{"agreement", {{"show", 1}, {"version", 3}, {"review_url", "r1"}, {"title", "Terms"}}},
                           {"agreement_ex", nullptr}}));
    // The push registration as the module keeps its last request: with a visitor id, and without.
    seeds.push_back(Bytes({{"platform", "apns"},
                           {"appid", "kesto"},
                           {"token", "0a1b2c"},
                           {"libver", "2.4.4"},
                           {"vidstatus", "register"},
                           {"vid", "v-77"}}));
    seeds.push_back(Bytes({{"platform", "apns"}, {"token", "0a1b2c"}, {"vidstatus", "unregister"}}));
    // The keychain store with the sign-in value, as the keychain writes it.
    seeds.push_back(KeychainSeed());
    // Stored notice ids with their dates, and a badge list.
    seeds.push_back(Bytes({{"p-main", kNoon - 86400}, {"p-2", kNoon}}));
    seeds.push_back(Bytes({{"list",
                            {{{"act", "event"}, {"showtype", -11}, {"term", 30}, {"badgetype", "new"}},
                             {{"act", "notice"}, {"showtype", -12}, {"term", 5}}}}}));
    // A viewer screen's layout: the page, the close button and the activity indicator.
    seeds.push_back(Bytes(
        {{"frame", {0, 0, 320, 480}},
         {"subviews",
          {{{"class", "UIWebView"}, {"outlet", "webView"}, {"frame", {0, 33, 320, 447}}},
           {{"class", "UIButton"},
            {"outlet", "closeButton"},
            {"frame", {285, 0, 35, 33}},
            {"image", "00_close_btn.png"},
            {"action", "confirmBtnClick:"}},
           {{"class", "UIActivityIndicatorView"}, {"outlet", "activityIndicator"}, {"frame", {150, 230, 20, 20}}}}}}));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_Agreements > 0 && g_PushStates > 0 && g_Stored > 0)
        return true;
    std::fprintf(stderr, "agreements %zu, push states %zu, sign-ins %zu, stored lists %zu, layouts %zu\n", g_Agreements,
                 g_PushStates, g_SignIns, g_Stored, g_Layouts);
    return false;
}
