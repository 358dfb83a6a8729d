/*
 * Computes digests and one-shot AES over OpenSSL's EVP interface behind CommonCrypto's signatures.
 * The digest calls differ only in the algorithm they pass to one helper. CCCrypt checks its
 * arguments and the output size before it creates a cipher context, then runs init, update and
 * final in that order and translates failures into CommonCrypto status codes.
 */
#include "stand-ins/uikit/CommonCrypto.h"

#include <cstring>
#include <memory>
#include <vector>

#include <openssl/evp.h>

namespace
{
unsigned char* Digest(const EVP_MD* md, const void* data, CC_LONG length, unsigned char* digest)
{
    unsigned int size = 0;
    if (EVP_Digest(data, length, digest, &size, md, nullptr) != 1)
        return nullptr;
    return digest;
}

// The key length alone picks the AES variant. Null for another length is what CCCrypt turns into
// kCCParamError.
const EVP_CIPHER* AesCipher(size_t keyLength, bool ecb)
{
    switch (keyLength)
    {
        case kCCKeySizeAES128: return ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
        case kCCKeySizeAES192: return ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc();
        case kCCKeySizeAES256: return ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
        default: return nullptr;
    }
}
} // namespace

unsigned char* CC_MD5(const void* data, CC_LONG length, unsigned char* digest)
{
    return Digest(EVP_md5(), data, length, digest);
}

unsigned char* CC_SHA1(const void* data, CC_LONG length, unsigned char* digest)
{
    return Digest(EVP_sha1(), data, length, digest);
}

unsigned char* CC_SHA256(const void* data, CC_LONG length, unsigned char* digest)
{
    return Digest(EVP_sha256(), data, length, digest);
}

CCCryptorStatus CCCrypt(CCOperation op, CCAlgorithm alg, CCOptions options, const void* key, size_t keyLength,
                        const void* iv, const void* dataIn, size_t dataInLength, void* dataOut, size_t dataOutAvailable,
                        size_t* dataOutMoved)
{
    if (dataOutMoved != nullptr)
        *dataOutMoved = 0;
    const bool pad = (options & kCCOptionPKCS7Padding) != 0;
    const bool ecb = (options & kCCOptionECBMode) != 0;
    const EVP_CIPHER* cipher = alg == kCCAlgorithmAES ? AesCipher(keyLength, ecb) : nullptr;
    if (cipher == nullptr || key == nullptr || (op != kCCEncrypt && op != kCCDecrypt) ||
        (dataIn == nullptr && dataInLength != 0))
        return kCCParamError;
    if (!pad && dataInLength % kCCBlockSizeAES128 != 0)
        return kCCAlignmentError;
    // Ciphertext is whole blocks even when padding is on, so decrypting 20 bytes is refused here.
    if (op == kCCDecrypt && dataInLength % kCCBlockSizeAES128 != 0)
        return kCCAlignmentError;
    // The most the result can hold: encryption with padding adds up to one block.
    const size_t needed =
        op == kCCEncrypt && pad ? (dataInLength / kCCBlockSizeAES128 + 1) * kCCBlockSizeAES128 : dataInLength;
    // Encrypting 16 bytes with padding needs (16 / 16 + 1) * 16 = 32 bytes. Decrypting 32 padded
    // bytes yields 16 to 31, so a 16-byte area passes here although `needed` is 32, and the true
    // size is checked after decryption.
    if (dataOutAvailable < needed && !(op == kCCDecrypt && pad && dataOutAvailable + kCCBlockSizeAES128 >= needed))
    {
        if (dataOutMoved != nullptr)
            *dataOutMoved = needed;
        return kCCBufferTooSmall;
    }

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return kCCMemoryFailure;
    static const unsigned char kZeroIv[kCCBlockSizeAES128] = {};
    const unsigned char* ivBytes = iv != nullptr ? static_cast<const unsigned char*>(iv) : kZeroIv;
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, static_cast<const unsigned char*>(key),
                          ecb ? nullptr : ivBytes, op == kCCEncrypt ? 1 : 0) != 1)
        return kCCParamError;
    EVP_CIPHER_CTX_set_padding(context.get(), pad ? 1 : 0);

    // A fresh encryption writes no more than `needed`; a decryption may write up to one block more
    // than its result. With that room in the caller's buffer OpenSSL writes there, else through an
    // area of the full size of which only the result is copied out.
    const size_t room = op == kCCEncrypt ? needed : needed + kCCBlockSizeAES128;
    // An encryption that got this far has its full room and writes directly, so only decryption
    // uses the work area. For 32 input bytes the room is 48, so a 40-byte output area goes through
    // `work`.
    const bool direct = dataOutAvailable >= room;
    std::vector<unsigned char> work(direct ? 0 : needed + kCCBlockSizeAES128);
    unsigned char* const target = direct ? static_cast<unsigned char*>(dataOut) : work.data();
    int written = 0, last = 0;
    if (EVP_CipherUpdate(context.get(), target, &written, static_cast<const unsigned char*>(dataIn),
                         static_cast<int>(dataInLength)) != 1)
        return kCCParamError;
    // The final step writes after the bytes of the update. When decrypting with padding it also
    // checks and strips the padding, so a failure there is reported as a decode error, with
    // *dataOutMoved still 0.
    if (EVP_CipherFinal_ex(context.get(), target + written, &last) != 1)
        return op == kCCDecrypt ? kCCDecodeError : kCCParamError;
    const size_t produced = static_cast<size_t>(written) + static_cast<size_t>(last);
    // Only here is the unpadded length known. If 32 bytes decrypt to 20 and the caller has 16,
    // nothing is copied and 20 is reported as the size needed.
    if (produced > dataOutAvailable)
    {
        if (dataOutMoved != nullptr)
            *dataOutMoved = produced;
        return kCCBufferTooSmall;
    }
    if (!direct && produced > 0)
        std::memcpy(dataOut, work.data(), produced);
    if (dataOutMoved != nullptr)
        *dataOutMoved = produced;
    return kCCSuccess;
}
