/*
 * Answers a request for the network interfaces with one static entry, "lo", at the test world's
 * address, built on the first request. List hands out a pointer to that shared entry and Release
 * frees nothing, so the entry lives until the program ends.
 */
#include "tests/Support/WorldInterface.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "tests/Support/WorldAddress.h"

namespace testworld
{
namespace
{
struct WorldInterface
{
    sockaddr_in address{};
    ifaddrs entry{};
    static WorldInterface& Get()
    {
        static WorldInterface world = [] {
            WorldInterface w;
            w.address.sin_family = AF_INET;
            inet_pton(AF_INET, Address().c_str(), &w.address.sin_addr);
            static char name[] = "lo";
            w.entry.ifa_name = name;
            w.entry.ifa_flags = IFF_UP | IFF_LOOPBACK;
            return w;
        }();
        // Set here and not in the lambda, where the pointer would lead to the local w.
        world.entry.ifa_addr = reinterpret_cast<sockaddr*>(&world.address);
        return world;
    }
    static int List(ifaddrs** interfaces)
    {
        *interfaces = &Get().entry;
        return 0;
    }
    static void Release(ifaddrs*) {}
};
} // namespace

const InterfaceSource& WorldInterfaces()
{
    static const InterfaceSource source = {&WorldInterface::List, &WorldInterface::Release};
    return source;
}
} // namespace testworld
