#include "Runtime/Utilities/GUID.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <sys/random.h>

static void FillRandomBytes(unsigned char* bytes, size_t count)
{
    size_t filled = 0;
    while (filled < count)
    {
        ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got > 0)
            filled += static_cast<size_t>(got);
        else if (got < 0 && errno != EINTR)
            break;
    }
    if (filled == count)
        return;
    // The kernel call is unavailable: fall back to the C++ library's random device.
    std::random_device device;
    for (size_t i = filled; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(device());
}

void KestoGUID::Init()
{
    unsigned char bytes[16];
    FillRandomBytes(bytes, sizeof(bytes));
    // Mark the bytes as a random UUID (version 4, RFC 4122 variant) as the platform's UUIDs are.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    memcpy(data, bytes, sizeof(bytes));
}

void GUIDToString(const KestoGUID& guid, char out[32])
{
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j)
            out[i * 8 + j] = kDigits[(guid.data[i] >> (4 * j)) & 15];
}

std::string GUIDToString(const KestoGUID& guid)
{
    char text[32];
    GUIDToString(guid, text);
    return std::string(text, 32);
}
