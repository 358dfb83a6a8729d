/*
 * AES, digest and Base64 operations behind several public faces that share a few local helpers.
 * Text keys go through TextKeyedCrypt, which shapes the key with TextKey and calls CCCrypt; data
 * keys go through qel::cipher, reached from the AES helpers by way of GuardedCipher, which turns
 * its NSException into an empty result. The two routes form their key bytes differently, so data
 * must be decrypted by the route and key size that encrypted it. Base64Encode and Base64Decode
 * turn cipher bytes into text and back, and IsUTF8 decides whether decrypted bytes may be handed
 * out as text.
 */
#include "platform/services/QelCommonModule/QelCrypto.h"

#include <cstring>

#include "stand-ins/uikit/CommonCrypto.h"

namespace
{
// The position of a character is its six-bit value. The decoding table is built from this same
// string, so encoder and decoder cannot drift apart.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The key area of the text-keyed family: the text's first `characters` characters as UTF-8,
// zero-filled to `keyBytes` bytes (bytes past the area are cut).
QelBytes TextKey(const std::string& key, size_t characters, size_t keyBytes)
{
    // The area starts as zeros, so a short key is already padded: "abc" with 16 bytes gives three
    // letter bytes and thirteen zeros. An empty key gives an area of zeros.
    QelBytes area(keyBytes, 0);
    size_t count = 0, i = 0;
    while (i < key.size() && count < characters)
    {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so `next` ends up just past the
        // whole character that starts at `i`.
        size_t next = i + 1;
        while (next < key.size() && (static_cast<unsigned char>(key[next]) & 0xC0) == 0x80)
            ++next;
        // A character that would cross the end of the area is left out whole. With 16 bytes and a
        // key of three-byte characters, five fit in 15 bytes; the sixth would end at 18, so the
        // loop stops and the last byte stays zero.
        if (next > keyBytes)
            break;
        i = next;
        ++count;
    }
    // Here `i` is at most `keyBytes`, because it advances past a character after the check above
    // has accepted its end. That bound keeps the copy inside the area.
    std::memcpy(area.data(), key.data(), i);
    return area;
}

// Shared by the text-keyed operations in both directions. `keySize` is a byte count that picks the
// AES variant and also limits the characters taken from the key. A status other than success gives
// nothing, without telling which error it was.
std::optional<QelBytes> TextKeyedCrypt(std::span<const uint8_t> data, const std::string& key, size_t keySize,
                                       CCOperation op)
{
    const QelBytes keyArea = TextKey(key, keySize, keySize);
    // One block more than the input: room for the padding of an encryption and for what OpenSSL
    // writes ahead while decrypting, so the cipher writes straight into the result.
    QelBytes out(data.size() + kCCBlockSizeAES128);
    size_t moved = 0;
    // The null IV stands for a block of zeros, so equal data under an equal key gives equal cipher
    // bytes. The padding option must be the same in both directions, since decryption uses it to
    // find where the data ends.
    const CCCryptorStatus status = CCCrypt(op, kCCAlgorithmAES, kCCOptionPKCS7Padding, keyArea.data(), keySize, nullptr,
                                           data.data(), data.size(), out.data(), out.size(), &moved);
    if (status != kCCSuccess)
        return std::nullopt;
    // The buffer was sized for the worst case; `moved` is the real length. Encrypting 20 bytes
    // allocates 36 and keeps 32, two whole blocks.
    out.resize(moved);
    return out;
}

// Into a text of its final size: 4 characters per group of 3 bytes ("=" filling the last group)
// and, with a line length, a "\n" after every group that brings the running count of characters
// to the length or past it, which is after every ceil(length / 4) groups.
std::string Base64Encode(std::span<const uint8_t> data, size_t lineLength)
{
    // Rounding up counts a last group of one or two bytes: 4 bytes make 2 groups and 8 characters.
    const size_t groups = (data.size() + 2) / 3;
    // Breaks fall between groups, so the length is rounded up to a multiple of 4: a length of 76
    // gives 19 groups per line, and 10 gives 3 groups, which is 12 characters.
    const size_t groupsPerLine = lineLength != 0 ? (lineLength + 3) / 4 : 0;
    // The size must match what the loop writes, since it goes through a raw pointer. A full last
    // line also gets its break: 57 bytes at length 76 make 19 groups, so 76 characters plus one
    // "\n".
    std::string text(groups * 4 + (groupsPerLine != 0 ? groups / groupsPerLine : 0), '\0');
    char* out = text.data();
    const uint8_t* in = data.data();
    size_t inLine = 0;
    for (size_t i = 0; i < data.size(); i += 3)
    {
        const size_t remaining = data.size() - i;
        const uint32_t b1 = remaining > 1 ? in[i + 1] : 0;
        const uint32_t b2 = remaining > 2 ? in[i + 2] : 0;
        // Three bytes form one 24-bit number that is cut into four six-bit values. "Man" is
        // 0x4D616E, giving 19, 22, 5 and 46, which is "TWFu"; "M" alone is filled with zero bits
        // and gives "TQ==".
        const uint32_t group = (uint32_t{in[i]} << 16) | (b1 << 8) | b2;
        out[0] = kAlphabet[(group >> 18) & 63];
        out[1] = kAlphabet[(group >> 12) & 63];
        out[2] = remaining > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out[3] = remaining > 2 ? kAlphabet[group & 63] : '=';
        out += 4;
        if (groupsPerLine != 0 && ++inLine == groupsPerLine)
        {
            *out++ = '\n';
            inLine = 0;
        }
    }
    return text;
}

// The value of each Base64 character; -1 for every other byte ("=" included).
struct Base64Values
{
    // Signed, so that -1 can mark a byte outside the alphabet beside the values 0 to 63. With 256
    // entries, any unsigned byte is a valid index.
    int8_t value[256];
    constexpr Base64Values() : value()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = -1;
        for (int v = 0; v < 64; ++v)
            value[static_cast<unsigned char>(kAlphabet[v])] = static_cast<int8_t>(v);
    }
};
// Built at compile time, so it is ready even for code that runs during static initialisation.
constexpr Base64Values kBase64Values;

// Characters outside the alphabet are skipped; the first "=" ends the text, what is pending
// giving its bytes. Groups of four alphabet characters take a fast path.
QelBytes Base64Decode(std::string_view text)
{
    // An upper bound: whole groups give at most three bytes for four characters, and the extra 3
    // cover a last partial group. Skipped characters only make the result shorter, and the final
    // resize cuts the rest.
    QelBytes out(text.size() / 4 * 3 + 3);
    uint8_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    const int8_t* const value = kBase64Values.value;
    uint32_t values[4] = {};
    int pending = 0;
    while (p < end)
    {
        // The fast path needs a group boundary. With characters pending, the next four would
        // belong to two different groups.
        if (pending == 0 && end - p >= 4)
        {
            const int a = value[p[0]], b = value[p[1]], c = value[p[2]], d = value[p[3]];
            // -1 has its sign bit set, so the combined value is negative as soon as one of the
            // four is outside the alphabet. Nothing has been consumed then, and the slower path
            // below takes the characters one by one until `pending` is 0 again.
            if ((a | b | c | d) >= 0)
            {
                const uint32_t group = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
                o[0] = static_cast<uint8_t>(group >> 16);
                o[1] = static_cast<uint8_t>(group >> 8);
                o[2] = static_cast<uint8_t>(group);
                o += 3;
                p += 4;
                continue;
            }
        }
        const unsigned char c = *p++;
        if (c == '=')
        {
            // Two pending characters hold one whole byte and three hold two. "TQ==" leaves 19 and
            // 16, giving 77, "M"; "TWE=" leaves 19, 22 and 4, giving 77 and 97, "Ma".
            if (pending >= 1)
                *o++ = static_cast<uint8_t>((values[0] << 2) | (values[1] >> 4));
            if (pending == 3)
                *o++ = static_cast<uint8_t>(((values[1] & 15) << 4) | (values[2] >> 2));
            break;
        }
        const int v = value[c];
        if (v < 0)
            continue;
        values[pending++] = static_cast<uint32_t>(v);
        if (pending == 4)
        {
            *o++ = static_cast<uint8_t>((values[0] << 2) | (values[1] >> 4));
            *o++ = static_cast<uint8_t>(((values[1] & 15) << 4) | (values[2] >> 2));
            *o++ = static_cast<uint8_t>(((values[2] & 3) << 6) | values[3]);
            pending = 0;
            // Clears what the finished group left, so that a "=" after a single pending character
            // combines it with zero bits and not with an old value.
            values[1] = values[2] = values[3] = 0;
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

// The size check comes before memcmp, so the comparison does not read past the data. A count of 0
// is false, not a match with everything.
bool HasPrefix(const QelBytes& data, const void* prefix, size_t length)
{
    return prefix != nullptr && length != 0 && data.size() >= length && std::memcmp(data.data(), prefix, length) == 0;
}
// The size check also guards the subtraction: with `length` above the size, the unsigned
// difference would wrap to a huge offset.
bool HasSuffix(const QelBytes& data, const void* suffix, size_t length)
{
    return suffix != nullptr && length != 0 && data.size() >= length &&
           std::memcmp(data.data() + data.size() - length, suffix, length) == 0;
}

// Well-formed UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF, no cut
// sequence (what the platform's string accepts).
bool IsUTF8(const QelBytes& bytes)
{
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n)
    {
        // Runs of ASCII pass eight bytes at a time.
        uint64_t word;
        // memcpy reads the word without needing alignment. The mask tests the top bit of eight
        // bytes at once, so byte order does not matter.
        if (i + 8 <= n && (std::memcpy(&word, bytes.data() + i, 8), (word & 0x8080808080808080ull) == 0))
        {
            i += 8;
            continue;
        }
        const uint8_t c = bytes[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        // The first byte gives the number of bytes that follow. 0xC0 and 0xC1 are left to the
        // final else, since they could only begin overlong forms, as are stray continuation bytes
        // and anything above 0xF4.
        size_t extra;
        uint8_t low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
        {
            extra = 2;
            // The second byte is where the special cases show: after 0xE0 a value below 0xA0 would
            // be overlong, and after 0xED a value above 0x9F would encode a surrogate. The
            // four-byte branch narrows its range in the same way.
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            extra = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        }
        else
            return false;
        // The last byte of the sequence sits at `i + extra` and must exist before it is read. E2
        // 82 at the very end has n = 2 and extra = 2, so it is refused as cut.
        if (i + extra >= n)
            return false;
        if (bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (size_t k = 2; k <= extra; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// cipher at the module's edge: its exceptions give nothing.
std::optional<QelBytes> GuardedCipher(const QelBytes& key, const QelBytes& input, const QelBytes* iv,
                                      uint32_t operation, uint32_t options)
{
    // Only NSException is caught; a std::bad_alloc from the vectors, for example, still reaches
    // the caller.
    try
    {
        return qel::cipher(key, input, iv, operation, options);
    }
    catch (const NSException&)
    {
        return std::nullopt;
    }
}
} // namespace

namespace qel
{
QelBytes BytesOf(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return QelBytes(bytes, bytes + text.size());
}
std::string TextOf(std::span<const uint8_t> bytes)
{
    return std::string(TextView(bytes));
}

// Keeps 16 of the 20 digest bytes, exactly one AES block, which lets cipher use the result as an
// IV.
QelBytes sha1(const QelBytes& data)
{
    unsigned char digest[CC_SHA1_DIGEST_LENGTH];
    if (CC_SHA1(data.data(), static_cast<CC_LONG>(data.size()), digest) != digest)
        throw NSException{"SHA1Exception", "Unknown", {}};
    return QelBytes(digest, digest + 16);
}

QelBytes sha256(const QelBytes& data)
{
    unsigned char digest[CC_SHA256_DIGEST_LENGTH];
    if (CC_SHA256(data.data(), static_cast<CC_LONG>(data.size()), digest) != digest)
        throw NSException{"SHA256Exception", "Unknown", {}};
    return QelBytes(digest, digest + CC_SHA256_DIGEST_LENGTH);
}

// Two digits per byte, high half first, so leading zeros stay: 0x0A becomes "0a". The length is
// therefore 32 for any text, the empty one included.
std::string md5Text(std::string_view text)
{
    unsigned char digest[CC_MD5_DIGEST_LENGTH];
    CC_MD5(text.data(), static_cast<CC_LONG>(text.size()), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < CC_MD5_DIGEST_LENGTH; ++i)
    {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 15];
    }
    return out;
}

// Runs one CCCrypt call with key and IV first brought to their fixed sizes. `output` must not be
// the same object as `input`: enlarging it would also lengthen the data passed to the cipher.
std::optional<QelBytes> cipher(const QelBytes& key, const QelBytes& input, const QelBytes* iv, uint32_t operation,
                               uint32_t options, QelBytes* output)
{
    // Either way the key has 32 bytes, so this route is AES-256 for a key of any length.
    const QelBytes keyBytes = key.size() == kCCKeySizeAES256 ? key : sha256(key);
    // Whole input blocks plus one: 16 and 20 bytes both give 32, which is what padded encryption
    // produces for them.
    const size_t capacity = input.size() / kCCBlockSizeAES128 * kCCBlockSizeAES128 + kCCBlockSizeAES128;
    QelBytes buffer;
    QelBytes& out = output != nullptr ? *output : buffer;
    if (out.size() < capacity)
        out.resize(capacity, 0);
    QelBytes ivBytes(kCCBlockSizeAES128, 0);
    // No IV means a block of zeros. An IV of another length, even an empty one, is hashed down to
    // 16 bytes and so does not count as missing.
    if (iv != nullptr)
        ivBytes = iv->size() == kCCBlockSizeAES128 ? *iv : sha1(*iv);
    size_t moved = 0;
    const CCCryptorStatus status = CCCrypt(operation, kCCAlgorithmAES, options, keyBytes.data(), keyBytes.size(),
                                           ivBytes.data(), input.data(), input.size(), out.data(), capacity, &moved);
    // Done before the switch because its branches return or throw. After a failure, a caller's
    // buffer is therefore empty and does not hold partial output; after success, a buffer that was
    // larger shrinks to the result.
    out.resize(status == kCCSuccess ? moved : 0);
    switch (status)
    {
        // With a caller's buffer the result is there and is also returned as a copy; the local
        // buffer is moved out. The exception names below, trailing dots included, match the list
        // in the header.
        case kCCSuccess: return output != nullptr ? *output : std::move(buffer);
        case kCCParamError: throw NSException{"IllegalParameterValueException", "Illegal parameter value.", {}};
        case kCCBufferTooSmall:
            throw NSException{"InsufficentBufferException", "Insufficent buffer provided for specified operation.", {}};
        case kCCMemoryFailure: throw NSException{"MemoryAllocationFailure.", "Memory allocation failure.", {}};
        case kCCAlignmentError:
            throw NSException{"InputAlignmentException", "Input size was not aligned properly. ", {}};
        case kCCDecodeError:
            throw NSException{"DecryptionException.", "Input data did not decode or decrypt properly.", {}};
        case kCCUnimplemented:
            throw NSException{
                "FunctionNotImplementedException", "Function not implemented for the current algorithm.", {}};
        default: return std::nullopt;
    }
}
} // namespace qel

// The shorter overloads add one default at a time, first no IV and then PKCS#7 padding, and end in
// the four-argument form that calls GuardedCipher. The decrypt overloads mirror this, so a default
// changed on one side must change on the other.
std::optional<QelBytes> AES::encrypt(const QelBytes& data, const QelBytes& key)
{
    return encrypt(data, key, nullptr);
}
// The key text's bytes follow cipher's rule: 32 bytes are used directly, any other length is
// hashed. A 16-character text therefore gives a different key here than in the text-keyed family,
// which takes the characters themselves.
std::optional<QelBytes> AES::encryptWithString(const QelBytes& data, const std::string& key)
{
    return encrypt(data, qel::BytesOf(key), nullptr);
}
std::optional<QelBytes> AES::encrypt(const QelBytes& data, const QelBytes& key, const QelBytes* iv)
{
    return encrypt(data, key, iv, kCCOptionPKCS7Padding);
}
std::optional<QelBytes> AES::encryptWithPadding(const QelBytes& data, const QelBytes& key, uint32_t options)
{
    return encrypt(data, key, nullptr, options);
}
std::optional<QelBytes> AES::encrypt(const QelBytes& data, const QelBytes& key, const QelBytes* iv, uint32_t options)
{
    return GuardedCipher(key, data, iv, kCCEncrypt, options);
}
std::optional<QelBytes> AES::decrypt(const QelBytes& data, const QelBytes& key)
{
    return decrypt(data, key, nullptr);
}
std::optional<QelBytes> AES::decryptWithString(const QelBytes& data, const std::string& key)
{
    return decrypt(data, qel::BytesOf(key), nullptr);
}
std::optional<QelBytes> AES::decrypt(const QelBytes& data, const QelBytes& key, const QelBytes* iv)
{
    return decrypt(data, key, iv, kCCOptionPKCS7Padding);
}
std::optional<QelBytes> AES::decryptWithPadding(const QelBytes& data, const QelBytes& key, uint32_t options)
{
    return decrypt(data, key, nullptr, options);
}
std::optional<QelBytes> AES::decrypt(const QelBytes& data, const QelBytes& key, const QelBytes* iv, uint32_t options)
{
    return GuardedCipher(key, data, iv, kCCDecrypt, options);
}
// The return value is the caller's own key by reference, valid as long as that object is, and does
// not tell success from failure. A caller that must know should use encryptWithPadding.
const QelBytes& AES::encryptInPlace(QelBytes& data, const QelBytes& key, uint32_t options)
{
    if (auto result = encryptWithPadding(data, key, options))
        data = std::move(*result);
    return key;
}
const QelBytes& AES::decryptInPlace(QelBytes& data, const QelBytes& key, uint32_t options)
{
    if (auto result = decryptWithPadding(data, key, options))
        data = std::move(*result);
    return key;
}

// Key first, value second, the reverse of the AES call beneath. Both have the same type, so the
// compiler would not notice swapped arguments.
std::optional<QelBytes> AESKey::encryptValue(const QelBytes& key, const QelBytes& value, uint32_t options)
{
    return AES::encryptWithPadding(value, key, options);
}
std::optional<QelBytes> AESKey::decryptValue(const QelBytes& key, const QelBytes& value, uint32_t options)
{
    return AES::decryptWithPadding(value, key, options);
}
std::optional<QelBytes> AESValue::encryptWithKey(const QelBytes& value, const QelBytes& key, uint32_t options)
{
    return AES::encryptWithPadding(value, key, options);
}
std::optional<QelBytes> AESValue::decryptWithKey(const QelBytes& value, const QelBytes& key, uint32_t options)
{
    return AES::decryptWithPadding(value, key, options);
}

QelAesCipher QelAesCipher::dataWithBase64EncodedString(const std::optional<std::string>& text)
{
    return QelAesCipher(text ? Base64Decode(*text) : QelBytes{});
}
// The cipher methods return new bytes and leave the wrapped data as it was; setEmbeddedData is
// needed to keep a result in the wrapper.
std::optional<QelBytes> QelAesCipher::AES128EncryptWithKey(const std::string& key) const
{
    return TextKeyedCrypt(m_Data, key, kCCKeySizeAES128, kCCEncrypt);
}
std::optional<QelBytes> QelAesCipher::AES128DecryptWithKey(const std::string& key) const
{
    return TextKeyedCrypt(m_Data, key, kCCKeySizeAES128, kCCDecrypt);
}
std::optional<QelBytes> QelAesCipher::AES256EncryptWithKey(const std::string& key) const
{
    return TextKeyedCrypt(m_Data, key, kCCKeySizeAES256, kCCEncrypt);
}
std::optional<QelBytes> QelAesCipher::AES256DecryptWithKey(const std::string& key) const
{
    return TextKeyedCrypt(m_Data, key, kCCKeySizeAES256, kCCDecrypt);
}
std::string QelAesCipher::base64EncodeWithLineLength(size_t lineLength) const
{
    return Base64Encode(m_Data, lineLength);
}
bool QelAesCipher::hasPrefixBytes(const void* prefix, size_t length) const
{
    return HasPrefix(m_Data, prefix, length);
}
bool QelAesCipher::hasSuffixBytes(const void* suffix, size_t length) const
{
    return HasSuffix(m_Data, suffix, length);
}

namespace QelAESCrypt
{
// These functions use the same helpers as QelAesCipher, so bytes encrypted through one can be
// decrypted through the other with the same key and key size.
std::optional<QelBytes> QelAES128EncryptWithKey(const QelBytes& data, const std::string& key)
{
    return TextKeyedCrypt(data, key, kCCKeySizeAES128, kCCEncrypt);
}
std::optional<QelBytes> QelAES128DecryptWithKey(const QelBytes& data, const std::string& key)
{
    return TextKeyedCrypt(data, key, kCCKeySizeAES128, kCCDecrypt);
}
std::optional<QelBytes> QelAES256EncryptWithKey(const QelBytes& data, const std::string& key)
{
    return TextKeyedCrypt(data, key, kCCKeySizeAES256, kCCEncrypt);
}
std::optional<QelBytes> QelAES256DecryptWithKey(const QelBytes& data, const std::string& key)
{
    return TextKeyedCrypt(data, key, kCCKeySizeAES256, kCCDecrypt);
}
QelBytes dataWithBase64EncodedString(const std::string& text)
{
    return Base64Decode(text);
}
std::string base64Encoding(const QelBytes& data)
{
    return Base64Encode(data, 0);
}
std::string base64EncodingWithLineLength(const QelBytes& data, size_t lineLength)
{
    return Base64Encode(data, lineLength);
}
bool hasPrefixBytes(const QelBytes& data, const void* prefix, size_t length)
{
    return HasPrefix(data, prefix, length);
}
bool hasSuffixBytes(const QelBytes& data, const void* suffix, size_t length)
{
    return HasSuffix(data, suffix, length);
}

namespace
{
// Padding makes even an empty text one full block: 16 cipher bytes, or 24 Base64 characters. The
// text is not checked for UTF-8 here, yet DecryptText refuses it on the way back if it is
// malformed.
std::optional<std::string> EncryptText(const std::string& text, const std::string& key, size_t keySize)
{
    auto sealed = TextKeyedCrypt(qel::ByteView(text), key, keySize, kCCEncrypt);
    if (!sealed)
        return std::nullopt;
    return Base64Encode(*sealed, 0);
}
std::optional<std::string> DecryptText(const std::string& base64, const std::string& key, size_t keySize)
{
    auto plain = TextKeyedCrypt(Base64Decode(base64), key, keySize, kCCDecrypt);
    // A wrong key usually fails on the padding, but can pass by chance; the UTF-8 check then stops
    // most such bytes from being returned as text.
    if (!plain || !IsUTF8(*plain))
        return std::nullopt;
    return qel::TextOf(*plain);
}
} // namespace

std::optional<std::string> QelAES128EncryptTextWithKey(const std::string& text, const std::string& key)
{
    return EncryptText(text, key, kCCKeySizeAES128);
}
std::optional<std::string> QelAES128DecryptTextWithKey(const std::string& base64, const std::string& key)
{
    return DecryptText(base64, key, kCCKeySizeAES128);
}
std::optional<std::string> QelAES256EncryptTextWithKey(const std::string& text, const std::string& key)
{
    return EncryptText(text, key, kCCKeySizeAES256);
}
std::optional<std::string> QelAES256DecryptTextWithKey(const std::string& base64, const std::string& key)
{
    return DecryptText(base64, key, kCCKeySizeAES256);
}
} // namespace QelAESCrypt

std::string QelBase64::encodeBase64EncodingWithData(const QelBytes& data)
{
    return Base64Encode(data, 0);
}
QelAesCipher QelBase64::decodeBase64EncodingWithData(const std::string& text)
{
    return QelAesCipher(Base64Decode(text));
}

// Text is taken as plain UTF-8 bytes here, whereas decryptionObject reads text as Base64. To go
// back, pass "encryptedBase64String" as text or "encryptedData" as bytes.
NSDictionary QelEncryptor::encryptionObject(const QelCipherObject& object, int type, const std::string& keyString) const
{
    if (const auto* text = std::get_if<std::string>(&object))
        return encryptionBytes(qel::ByteView(*text), type, keyString);
    return encryptionBytes(std::get<QelBytes>(object), type, keyString);
}

NSDictionary QelEncryptor::encryptionBytes(std::span<const uint8_t> bytes, int type, const std::string& keyString) const
{
    auto sealed = TextKeyedCrypt(bytes, keyString, type == 1 ? kCCKeySizeAES128 : kCCKeySizeAES256, kCCEncrypt);
    NSDictionary result;
    // Failure is an empty dictionary, so callers test for the key they need.
    if (!sealed)
        return result;
    // The Base64 text must be made before the next line moves the bytes away.
    std::string base64 = Base64Encode(*sealed, 0);
    result["encryptedData"] = std::move(*sealed);
    result["encryptedBase64String"] = std::move(base64);
    return result;
}

namespace
{
// Takes raw cipher bytes; both decryptor entry points end here. Plain bytes that are not UTF-8
// still come back as data, just without the string entry, so a missing string alone does not mean
// that decryption failed.
NSDictionary Decrypted(std::span<const uint8_t> sealed, int type, const std::string& keyString)
{
    auto plain = TextKeyedCrypt(sealed, keyString, type == 1 ? kCCKeySizeAES128 : kCCKeySizeAES256, kCCDecrypt);
    NSDictionary result;
    if (!plain)
        return result;
    // Checked and copied into text first, because the bytes are moved into the dictionary
    // afterwards.
    if (IsUTF8(*plain))
        result["decryptedString"] = qel::TextOf(*plain);
    result["deccryptedData"] = std::move(*plain);
    return result;
}
} // namespace

NSDictionary QelDecryptor::decryptionObject(const QelCipherObject& object, int type, const std::string& keyString) const
{
    if (const auto* text = std::get_if<std::string>(&object))
        return decryptionBase64(*text, type, keyString);
    return Decrypted(std::get<QelBytes>(object), type, keyString);
}

NSDictionary QelDecryptor::decryptionBase64(std::string_view base64, int type, const std::string& keyString) const
{
    // The decoded bytes are a temporary that lives until the call returns. That is long enough,
    // since the dictionary holds its own data and no view of them.
    return Decrypted(Base64Decode(base64), type, keyString);
}
