#pragma once
// The platform's digest and cipher calls as the shell, the engine and the maker's modules use
// them: MD5 (the hardware report's hash and, before iOS 7, the device identifier), SHA-1, SHA-256
// and the one-shot AES cipher in CBC or ECB mode. Over OpenSSL here.
#include <cstddef> // size_t
#include <cstdint> // uint32_t

typedef uint32_t CC_LONG;
enum
{
    CC_MD5_DIGEST_LENGTH = 16,
    CC_SHA1_DIGEST_LENGTH = 20,
    CC_SHA256_DIGEST_LENGTH = 32,
};

// The digest of `length` bytes at `data` into the bytes at `digest`; returns `digest`.
unsigned char* CC_MD5(const void* data, CC_LONG length, unsigned char* digest);
unsigned char* CC_SHA1(const void* data, CC_LONG length, unsigned char* digest);
unsigned char* CC_SHA256(const void* data, CC_LONG length, unsigned char* digest);

typedef int32_t CCCryptorStatus;
enum : int32_t
{
    kCCSuccess = 0,
    kCCParamError = -4300,
    kCCBufferTooSmall = -4301,
    kCCMemoryFailure = -4302,
    kCCAlignmentError = -4303,
    kCCDecodeError = -4304,
    kCCUnimplemented = -4305,
};
typedef uint32_t CCOperation;
enum : uint32_t
{
    kCCEncrypt = 0,
    kCCDecrypt = 1,
};
typedef uint32_t CCAlgorithm;
enum : uint32_t
{
    kCCAlgorithmAES128 = 0, // AES of any key size: 16, 24 or 32 key bytes
    kCCAlgorithmAES = 0,
};
typedef uint32_t CCOptions;
enum : uint32_t
{
    kCCOptionPKCS7Padding = 1,
    kCCOptionECBMode = 2,
};
enum
{
    kCCBlockSizeAES128 = 16,
    kCCKeySizeAES128 = 16,
    kCCKeySizeAES192 = 24,
    kCCKeySizeAES256 = 32,
};

// One whole encryption or decryption. A null IV is 16 zero bytes (CBC; ECB takes none). Without
// padding the input must be whole blocks (kCCAlignmentError); a decrypted padding that is not
// PKCS#7 gives kCCDecodeError; an output area smaller than the result gives kCCBufferTooSmall with
// the size needed in *dataOutMoved. A key of another length or an unknown algorithm gives
// kCCParamError.
CCCryptorStatus CCCrypt(CCOperation op, CCAlgorithm alg, CCOptions options, const void* key, size_t keyLength,
                        const void* iv, const void* dataIn, size_t dataInLength, void* dataOut, size_t dataOutAvailable,
                        size_t* dataOutMoved);
