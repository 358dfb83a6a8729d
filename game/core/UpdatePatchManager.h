#pragma once
// The statics of the patch step that the game connection needs before the patch scene exists:
// the content server's app-info address (the connection's reachability probe asks for it) and the
// local patch version as the login carries it.
// The content server's base address is the setting "UpdateURL" of the app's information
// dictionary, with a built-in loopback value when absent.
#include <string>

#include "stand-ins/brask/Brask.h"

namespace game
{
enum class eCONNECTURL : int32_t
{
    NOTHING = 0,
    AKAMAI = 1,
    ALIYUN = 2,
    MAX = 3,
};

class UpdatePatchManager
{
public:
    static constexpr const char* c_BuiltInUpdateURL = "http://127.0.0.1:16240";
    static constexpr const char* c_AppInfoPath = "/iOS/Live/AppInfoLive.xml";

    // The preference "ConnectUpdateURL" (default 0): which of the two base addresses to use; both
    // hold the same address in this build.
    static eCONNECTURL get_eConnectURL();
    // The content server's base address.
    static brask::String* get_UpdateURL();
    static brask::String* get_ConnectUpdateURL() { return get_UpdateURL(); }
    // The base address + "/iOS/Live/AppInfoLive.xml".
    static brask::String* get_AppInfoURL();
    // The float preference "patchver" (default 0).
    static float get_LocalSavePatchVersion();
    // That version as text, cut three characters after its last "."; a text with fewer digits
    // after the point (or none) is sent whole.
    static brask::String* get_SendLocalSavePatchVersion();
    static std::string CutPatchVersion(const std::string& formatted);
};
} // namespace game
