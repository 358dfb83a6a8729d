#pragma once
// The app settings of a player signed in through the loopback platform host over https: the
// active-user gateway on that host, the test CA, the platform's host-name words, its two domains
// (the first on the host's port) and its authentication cookie's name. The device runs system
// version 9.0, so the platform module uses the secure scheme. Callers add their own settings and
// the host table.
#include <string>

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
} // namespace accept
