#pragma once
// The account platform's test world: a fresh shell on the virtual clock (system version 8.4 unless
// a test says otherwise), a window with a root controller to present from, the platform's settings
// (server words, the two domains on the loopback host's port, the host table that sends the
// platform's names to 127.0.0.1, the authentication cookie's name), empty cookie store, keychain and
// user defaults, and the loopback platform host over http. The device id comes from a stand-in
// query that answers `did` with code `didCode`. Replies of the exports are recorded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/uikit/Foundation.h"
#include "tools/servers/LoopbackPlatformHost.h"

class UIViewController;
class UIWindow;

namespace smeldtest
{
inline constexpr const char* kAuthCookie = "dovra2auth";
inline constexpr const char* kDomain = "nerrow.test";

// A dictionary as compact JSON (keys in order), for comparisons.
std::string Json(const NSDictionary& dictionary);

struct Reply
{
    std::string object, method, message;
};

class SmeldWorld : public ::testing::Test
{
public:
    static std::vector<Reply>& Replies();

protected:
    void SetUp() override;
    void TearDown() override;

    // Settings for a host's port (also called by SetUp for the world's own host).
    static void ApplySettings(int port);
    // Polls the connections and runs main-loop turns (the clock stays) until `until` holds, for at most 10 s of wall
    // time.
    static bool Pump(const std::function<bool()>& until);
    // Runs turns for a short wall-clock while (what should not arrive has had its chance).
    static void PumpFor(double seconds);
    // The host's calls of one path.
    std::vector<servers::LoopbackPlatformHost::PlatformCall> Calls(const std::string& path) const;
    // Initializes the module with app id "app-1", game index "2590".
    static int32_t Initialize(bool test = false);

    std::unique_ptr<servers::LoopbackPlatformHost> host;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> root;
    std::string did = "4711";
    long long didCode = 0;
    std::string systemVersion = "8.4";
};
} // namespace smeldtest
