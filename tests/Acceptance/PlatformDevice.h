#pragma once
// The app settings of a player signed in through the loopback platform host over https: the
// active-user gateway on that host, the test CA, the platform's host-name words, its two domains
// (the first on the host's port) and its authentication cookie's name. The device runs system
// version 9.0, so the platform module uses the secure scheme. Callers add their own settings and
// the host table. And the host itself as those players use it.
#include <string>

#include <nlohmann/json.hpp>

#include "tests/Acceptance/PlayerHarness.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace accept
{
inline DeviceOptions PlatformDevice(const servers::LoopbackPlatformHost& host, const std::string& activeUserKey,
                                    const std::string& authCookie)
{
    DeviceOptions device;
    device.systemVersion = "9.0";
    device.infoTexts = {{"QelActiveUserKey", activeUserKey},
                        {"QelActiveUserGateway", host.GatewayUrl()},
                        {"QelActiveUserTestGateway", host.GatewayUrl()},
                        {"TLSCABundle", servers::LoopbackHttpHost::TestCaBundlePath()},
                        {"SmeldServerProductionAPI", "api"},
                        {"SmeldServerProductionWeb", "web"},
                        {"SmeldServerTestAPI", "api-test"},
                        {"SmeldServerTestWeb", "web-test"},
                        {"SmeldServerTestAPIv1", "api-t1"},
                        {"SmeldServerTestWebv1", "web-t1"},
                        {"SmeldServerStagingAPI", "api-stg"},
                        {"SmeldServerStagingWeb", "web-stg"},
                        {"SmeldDomainNerrow", "nerrow.test:" + std::to_string(host.Port())},
                        {"SmeldDomainOrvane", "orvane.test"},
                        {"SmeldAuthCookieName", authCookie}};
    return device;
}

// The platform's API and web host over https under the test CA, with its authentication cookie
// for ".nerrow.test" and the active-user gateway handing out the device id `did`.
inline servers::LoopbackPlatformHost* NewPlatformHost(const std::string& authCookie, const std::string& did)
{
    auto* host = new servers::LoopbackPlatformHost(servers::LoopbackHttpHost::Transport::HttpsCaSigned,
                                                   {"api.nerrow.test", "web.nerrow.test"});
    host->SetAuthCookie(authCookie, ".nerrow.test");
    const auto deviceId = [did](const nlohmann::json&) {
        return nlohmann::json{{"errno", 0}, {"error", "OK"}, {"did", did}};
    };
    host->OnApi("download", deviceId);
    host->OnApi("get_did", deviceId);
    return host;
}
} // namespace accept
