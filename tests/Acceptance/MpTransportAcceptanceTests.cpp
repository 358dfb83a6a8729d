// The multiplayer transport in the running player: the player starts from its generated play data,
// whose mainData holds the network manager, and runs pass by pass on the virtual clock.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "Runtime/Network/NetworkManager.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
// This program's scripts: none, the player runs its own data alone.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
// The process's open sockets, read from its descriptor table.
int OpenSockets()
{
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return -1;
    int sockets = 0;
    while (dirent* entry = readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = std::string("/proc/self/fd/") + entry->d_name;
        char target[PATH_MAX] = {};
        const ssize_t n = readlink(path.c_str(), target, sizeof(target) - 1);
        if (n > 0 && std::strncmp(target, "socket:", 7) == 0)
            ++sockets;
    }
    closedir(dir);
    return sockets;
}
} // namespace

TEST(MpTransportAcceptance, RunningPlayerAloneOpensNoSocketIn600Passes)
{
    ASSERT_TRUE(accept::LaunchPlayer());
    NetworkManager* manager = GetNetworkManagerPtr();
    ASSERT_NE(nullptr, manager);
    EXPECT_TRUE(manager->IsPersistent()) << "the manager comes from mainData";
    const int before = OpenSockets();
    ASSERT_GE(before, 0);
    const int passesBefore = accept::PassCount();
    for (int pass = 0; pass < 600; ++pass)
    {
        ASSERT_TRUE(accept::RunPasses(1)) << "pass " << pass;
        ASSERT_EQ(before, OpenSockets()) << "a socket opened in pass " << pass;
        ASSERT_FALSE(manager->GetPeer()->IsActive()) << "pass " << pass;
    }
    EXPECT_EQ(passesBefore + 600, accept::PassCount());
    EXPECT_FALSE(manager->IsServer() || manager->IsClient());
    EXPECT_EQ(0, manager->GetPort());
}
