// Fuzz target: the JSON readers of the shell and the game. Each input is read as the app's
// "Info.json" (the bundle's information dictionary), as a device profile, and as the platform's
// profile and replies the login reads ("country", "id", "email", "error_code"), through the login
// message it fills. Seeds: documents written with the JSON library, as the player harness writes
// the bundle's Info.json, in the shapes the readers document.
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/Common/FuzzTarget.h"
#include "game/messages/LoginRules.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace
{
size_t g_InfoKeys = 0;     // keys of information dictionaries read
size_t g_Profiles = 0;     // device profiles accepted
size_t g_Countries = 0;    // platform profiles with a country
size_t g_SuccessCodes = 0; // replies whose error code is 0

std::vector<uint8_t> Bytes(const nlohmann::json& document)
{
    const std::string text = document.dump(2);
    return std::vector<uint8_t>(text.begin(), text.end());
}
} // namespace

void KestoFuzzInitialize()
{
    StartGameCoreScripting();
    SilenceFuzzConsole();
    std::error_code error;
    std::filesystem::create_directories(FuzzScratchFolder() + "/bundle", error);
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string bundle = FuzzScratchFolder() + "/bundle";
    if (WriteFuzzFile(bundle + "/Info.json", data, size))
        if (std::shared_ptr<NSBundle> read = NSBundle::bundleWithPath(bundle))
            g_InfoKeys += read->infoDictionary().size();

    uikit::DeviceProfile profile;
    std::string error;
    if (uikit::ParseDeviceProfile(text, profile, &error))
    {
        ++g_Profiles;
        if (profile.screen.width <= 0 || profile.screen.scale <= 0 || !error.empty())
            __builtin_trap(); // an accepted profile has a usable screen and no message
    }
    else if (error.empty())
        __builtin_trap(); // a refused profile says why

    brask::String* json = brask::String::New(text);
    if (!game::ProfileCountry(json).empty())
        ++g_Countries;
    if (game::IsErrorCodeSuccess(json))
        ++g_SuccessCodes;
    game::LoginFill fill{};
    fill.uid = brask::String::New("u1");
    fill.did = brask::String::New("d1");
    fill.sessionKey = brask::String::New("key");
    fill.gameIndex = brask::String::New("7");
    fill.profileJson = json;
    fill.macAddress = brask::String::New("02:4B:45:53:54:4F");
    fill.deviceModel = brask::String::New("iPhone6,1");
    fill.operatingSystem = brask::String::New("8.1");
    fill.gameVersion = brask::String::New("1");
    game::BuildLogin(fill);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    // The bundle's information dictionary, as the app ships it.
    seeds.push_back(Bytes({{"UpdateURL", "http://127.0.0.1:8080/"},
                           {"Kesto_LoadingActivityIndicatorStyle", 2},
                           {"UIStatusBarHidden", false},
                           {"UISupportedInterfaceOrientations", {"UIInterfaceOrientationPortrait"}},
                           {"CFBundleVersion", "1.0"}}));
    // A device profile with every key.
    seeds.push_back(Bytes({{"machine", "iPhone7,2"},
                           {"model", "iPhone"},
                           {"name", "Kesto test phone"},
                           {"systemName", "iPhone OS"},
                           {"systemVersion", "8.1"},
                           {"idiom", 0},
                           {"screen", {{"width", 375}, {"height", 667}, {"scale", 2}, {"nativeScale", 2}}},
                           {"frameworks", {{"Metal", false}, {"GameController", true}}},
                           {"accelerometer", true},
                           {"gyroscope", true},
                           {"deviceMotion", true},
                           {"network", "wifi"},
                           {"paymentsAllowed", true},
                           {"urlSchemes", {"VelmoraSub"}},
                           {"languages", {"en", "ko"}},
                           {"interfaces", {{"en0", "02:4B:45:53:54:4F"}}}}));
    seeds.push_back(Bytes({{"screen", {{"width", 1024}, {"height", 768}, {"scale", 1}}}, {"idiom", 1}}));
    // The platform's profile and a reply.
    seeds.push_back(Bytes({{"id", "12345"}, {"email", "player@example.com"}, {"country", "KR"}, {"error_code", 0}}));
    seeds.push_back(Bytes({{"error_code", 3}, {"message", "denied"}}));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_InfoKeys > 0 && g_Profiles > 0 && g_Countries > 0 && g_SuccessCodes > 0)
        return true;
    std::fprintf(stderr, "info keys %zu, device profiles %zu, countries %zu, success codes %zu\n", g_InfoKeys,
                 g_Profiles, g_Countries, g_SuccessCodes);
    return false;
}
