/*
 * Computes the CRC-32 of a byte run and its SHA-1 as a hex string. The CRC runs in three stages
 * over a value the caller carries, so data may arrive in pieces, while the hash needs the whole
 * run in one call. The lookup table is the only state kept between calls.
 */
#include "PlatformDependent/CommonWebPlugin/Verification.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>

namespace
{
std::array<uint32_t, 256> BuildCRCTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        // Eight steps shift the index out bit by bit: 128 becomes 1 after seven shifts, and the
        // eighth makes table[128] 0xEDB88320.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    return table;
}
} // namespace

const uint32_t* CRCInit()
{
    // A function-local static is built exactly once even when two decompression threads
    // finish at the same moment.
    static const std::array<uint32_t, 256> table = BuildCRCTable();
    return table.data();
}

uint32_t CRCBegin()
{
    // Starting from all ones makes leading zero bytes count; with no data fed, CRCDone turns this
    // into 0.
    return 0xFFFFFFFFu;
}

uint32_t CRCFeed(uint32_t crc, const uint8_t* bytes, uint64_t length)
{
    const uint32_t* table = CRCInit();
    for (uint64_t i = 0; i < length; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t CRCDone(uint32_t crc)
{
    return ~crc;
}

std::string GenerateHash(const uint8_t* bytes, uint64_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha1(), nullptr) == 1;
    // Feed in pieces so sizes beyond size_t on narrow platforms are still covered.
    while (ok && length > 0)
    {
        const uint64_t piece = length > (1u << 30) ? (1u << 30) : length;
        ok = EVP_DigestUpdate(context, bytes, static_cast<size_t>(piece)) == 1;
        bytes += piece;
        length -= piece;
    }
    ok = ok && EVP_DigestFinal_ex(context, digest, &digestLength) == 1;
    EVP_MD_CTX_free(context);
    // An empty string signals failure, since a success has 40 digits.
    if (!ok)
        return std::string();

    std::string hex;
    hex.reserve(digestLength * 2);
    char two[3];
    for (unsigned int i = 0; i < digestLength; ++i)
    {
        std::snprintf(two, sizeof(two), "%02x", digest[i]);
        hex += two;
    }
    return hex;
}
