#pragma once
// Host-name lookups of the transport's socket layer.
namespace RakNet
{
class SocketLayer
{
public:
    // The first IPv4 address of `domain` as dotted text in `ip` (at least 16 bytes); false when the
    // name does not resolve.
    static bool DomainNameToIP(const char* domain, char ip[16]);
};
} // namespace RakNet
