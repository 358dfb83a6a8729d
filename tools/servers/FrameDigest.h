#pragma once
// The digest the content server program's log gives each game request's bytes (FNV-1a, 16
// hexadecimal digits), so that two runs can be seen to send the same requests, and a reader of the
// log can tell a request's bytes from the line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace servers
{
inline std::string FrameDigest(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
} // namespace servers
