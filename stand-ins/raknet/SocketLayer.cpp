/*
 * Resolves a host name to IPv4 text through the system resolver, blocking the calling thread until
 * it answers.
 */
#include "stand-ins/raknet/SocketLayer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace RakNet
{
bool SocketLayer::DomainNameToIP(const char* domain, char ip[16])
{
    // Emptied before any check, so a failed lookup leaves a valid empty string.
    ip[0] = 0;
    if (domain == nullptr || domain[0] == 0)
        return false;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    if (getaddrinfo(domain, nullptr, &hints, &result) != 0 || result == nullptr)
        return false;
    const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
    const bool ok = inet_ntop(AF_INET, &address->sin_addr, ip, 16) != nullptr;
    freeaddrinfo(result);
    return ok;
}
} // namespace RakNet
