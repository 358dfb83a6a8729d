#pragma once
// Checks on downloaded web-stream data: the CRC-32 that a download may ask for, and the SHA-1
// hex key used for bundle cache folder names.
#include <cstdint>
#include <string>

// The 256-entry table of the reflected CRC-32 (polynomial 0xEDB88320), built once per process.
const uint32_t* CRCInit();
// CRC-32 as zlib computes it, in three steps: CRCDone(CRCFeed(CRCBegin(), bytes, n)).
uint32_t CRCBegin();
uint32_t CRCFeed(uint32_t crc, const uint8_t* bytes, uint64_t length);
uint32_t CRCDone(uint32_t crc);

// SHA-1 digest of the bytes as 40 lowercase hexadecimal digits.
std::string GenerateHash(const uint8_t* bytes, uint64_t length);
