#pragma once
// The platform's digest call the shell and the engine use: MD5 (the hardware report's hash and,
// before iOS 7, the device identifier). Over OpenSSL here.
#include <cstdint> // uint32_t

typedef uint32_t CC_LONG;
enum
{
    CC_MD5_DIGEST_LENGTH = 16,
};

// The MD5 digest of `length` bytes at `data` into the 16 bytes at `digest`; returns `digest`.
unsigned char* CC_MD5(const void* data, CC_LONG length, unsigned char* digest);
