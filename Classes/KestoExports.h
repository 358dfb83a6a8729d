#pragma once
// The C functions the game's scripts call directly: network reachability, the game's language
// index, local notifications, the app version, the companion app, purchase restrictions, a log
// line and handing the game view to the maker's modules. Texts are UTF-8; main thread only.
#include <string>

extern "C"
{
    // 2 through Wi-Fi, 1 through the cellular network, 0 without a network.
    int Call_IsWifiConnect();
    // The game's language index of the device's first preferred language.
    int Call_PreferredLocalize();
    // Schedules local notification `id` with the message after `delaySeconds` (default sound);
    // `unusedText` is not used.
    void Call_RegistLocalPush(int id, const char* unusedText, const char* message, int delaySeconds);
    void Call_UnRegistLocalPush(int id);
    // A new copy (malloc) of the bundle's "CFBundleShortVersionString"; null without one. The caller
    // frees it.
    char* Call_GetBundleVersion();
    // Whether the companion app is installed (something opens "VelmoraSub://").
    bool Call_IsAppInstalled();
    // 1 when the device does not allow purchases, else 0.
    int Call_IsInAppRestricted();
    // "Call_Log: <text>" to the platform log.
    void Call_Log(const char* text);
    // The game view becomes the view of the maker's terms-agreement screens.
    void Qel_SetModuleView();
    // A new copy (malloc) of the text, or null for null. The caller frees it.
    char* cStringCopy(const char* text);
}

// The language index of a preferred-language text ("zh-Hans-CN", "en_US", "ko"): ko 0, en 1,
// fr 2, de 3, ja 4; zh 5 for the simplified script or the regions CN and SG, else 6; any other
// language 1.
int PreferredLocalizeIndex(const std::string& language);
