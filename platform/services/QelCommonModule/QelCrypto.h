#pragma once
// The common module's AES, digest and Base64 helpers. Every cipher is AES in CBC mode over the
// platform's CCCrypt; the families differ in how the key bytes are formed:
//  - QelAesCipher and QelAESCrypt, "128" / "256": the key text's first 16 / 32 characters as
//    UTF-8, zero-filled, a zero IV and PKCS#7 padding;
//  - cipher and the AES / AESKey / AESValue helpers: the key data itself when it has 32 bytes,
//    else its SHA-256 digest (AES-256); the IV as given when it has 16 bytes, else its sha1.
// Nothing here keeps state, so every call may run on any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stand-ins/uikit/Foundation.h" // NSDictionary, NSException

using QelBytes = std::vector<uint8_t>;

namespace qel
{
QelBytes BytesOf(std::string_view text);
std::string TextOf(std::span<const uint8_t> bytes);
// The bytes read as text and the text's bytes, without a copy (valid while the source is).
inline std::string_view TextView(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline std::span<const uint8_t> ByteView(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The first 16 bytes of the SHA-1 digest; throws NSException "SHA1Exception" ("Unknown") when the
// digest routine fails.
QelBytes sha1(const QelBytes& data);
// The SHA-256 digest; throws NSException "SHA256Exception" ("Unknown") when the routine fails.
QelBytes sha256(const QelBytes& data);
// 32 lower-case hexadecimal digits of the MD5 digest of the text's bytes.
std::string md5Text(std::string_view text);

// The generic cipher: operation 0 encrypts, 1 decrypts; options as CCCrypt's (1 = PKCS#7). The
// result, or nothing for a status without a name; the named statuses throw NSException:
// -4300 "IllegalParameterValueException", -4301 "InsufficentBufferException", -4302
// "MemoryAllocationFailure.", -4303 "InputAlignmentException", -4304 "DecryptionException.",
// -4305 "FunctionNotImplementedException". A given output buffer is used (enlarged as needed).
std::optional<QelBytes> cipher(const QelBytes& key, const QelBytes& input, const QelBytes* iv, uint32_t operation,
                               uint32_t options, QelBytes* output = nullptr);
} // namespace qel

// The platform data type's AES extensions over cipher (receiver = the input). These are the
// module's edge: cipher's exceptions end here and the operation gives nothing.
struct AES
{
    static std::optional<QelBytes> encrypt(const QelBytes& data, const QelBytes& key);
    static std::optional<QelBytes> encryptWithString(const QelBytes& data, const std::string& key);
    static std::optional<QelBytes> encrypt(const QelBytes& data, const QelBytes& key, const QelBytes* iv);
    static std::optional<QelBytes> encryptWithPadding(const QelBytes& data, const QelBytes& key, uint32_t options);
    static std::optional<QelBytes> encrypt(const QelBytes& data, const QelBytes& key, const QelBytes* iv,
                                           uint32_t options);
    static std::optional<QelBytes> decrypt(const QelBytes& data, const QelBytes& key);
    static std::optional<QelBytes> decryptWithString(const QelBytes& data, const std::string& key);
    static std::optional<QelBytes> decrypt(const QelBytes& data, const QelBytes& key, const QelBytes* iv);
    static std::optional<QelBytes> decryptWithPadding(const QelBytes& data, const QelBytes& key, uint32_t options);
    static std::optional<QelBytes> decrypt(const QelBytes& data, const QelBytes& key, const QelBytes* iv,
                                           uint32_t options);
    // The mutable data's bytes are replaced by the result (left as they were when it fails);
    // returns the key.
    static const QelBytes& encryptInPlace(QelBytes& data, const QelBytes& key, uint32_t options = 1);
    static const QelBytes& decryptInPlace(QelBytes& data, const QelBytes& key, uint32_t options = 1);
};
// The receiver is the key.
struct AESKey
{
    static std::optional<QelBytes> encryptValue(const QelBytes& key, const QelBytes& value, uint32_t options = 1);
    static std::optional<QelBytes> decryptValue(const QelBytes& key, const QelBytes& value, uint32_t options = 1);
};
// The receiver is the value.
struct AESValue
{
    static std::optional<QelBytes> encryptWithKey(const QelBytes& value, const QelBytes& key, uint32_t options = 1);
    static std::optional<QelBytes> decryptWithKey(const QelBytes& value, const QelBytes& key, uint32_t options = 1);
};

// A wrapper of one data value with the text-keyed AES and the Base64 operations.
class QelAesCipher
{
public:
    QelAesCipher() = default;
    explicit QelAesCipher(QelBytes data) : m_Data(std::move(data)) {}
    static QelAesCipher initWithData(QelBytes data) { return QelAesCipher(std::move(data)); }
    // A missing text gives a wrapper of nothing.
    static QelAesCipher dataWithBase64EncodedString(const std::optional<std::string>& text);

    const QelBytes& embeddedData() const { return m_Data; }
    void setEmbeddedData(QelBytes data) { m_Data = std::move(data); }
    size_t length() const { return m_Data.size(); }
    const uint8_t* bytes() const { return m_Data.data(); }

    std::optional<QelBytes> AES128EncryptWithKey(const std::string& key) const;
    std::optional<QelBytes> AES128DecryptWithKey(const std::string& key) const;
    std::optional<QelBytes> AES256EncryptWithKey(const std::string& key) const;
    std::optional<QelBytes> AES256DecryptWithKey(const std::string& key) const;

    std::string base64Encode() const { return base64EncodeWithLineLength(0); }
    // A "\n" after every group that brings the running count to `lineLength` or past it (0: none).
    std::string base64EncodeWithLineLength(size_t lineLength) const;

    // False for missing bytes, a count of 0 or data shorter than the count.
    bool hasPrefixBytes(const void* prefix, size_t length) const;
    bool hasSuffixBytes(const void* suffix, size_t length) const;

private:
    QelBytes m_Data;
};

// The same operations on plain data and text (the account platform's copy is this one).
namespace QelAESCrypt
{
std::optional<QelBytes> QelAES128EncryptWithKey(const QelBytes& data, const std::string& key);
std::optional<QelBytes> QelAES128DecryptWithKey(const QelBytes& data, const std::string& key);
std::optional<QelBytes> QelAES256EncryptWithKey(const QelBytes& data, const std::string& key);
std::optional<QelBytes> QelAES256DecryptWithKey(const QelBytes& data, const std::string& key);
QelBytes dataWithBase64EncodedString(const std::string& text);
std::string base64Encoding(const QelBytes& data);
std::string base64EncodingWithLineLength(const QelBytes& data, size_t lineLength);
bool hasPrefixBytes(const QelBytes& data, const void* prefix, size_t length);
bool hasSuffixBytes(const QelBytes& data, const void* suffix, size_t length);
// Text forms: the text's UTF-8 bytes encrypted and Base64-encoded without line breaks; and back
// (Base64 decoded, decrypted, read as UTF-8). Nothing when any step fails.
std::optional<std::string> QelAES128EncryptTextWithKey(const std::string& text, const std::string& key);
std::optional<std::string> QelAES128DecryptTextWithKey(const std::string& base64, const std::string& key);
std::optional<std::string> QelAES256EncryptTextWithKey(const std::string& text, const std::string& key);
std::optional<std::string> QelAES256DecryptTextWithKey(const std::string& base64, const std::string& key);
} // namespace QelAESCrypt

struct QelBase64
{
    static std::string encodeBase64EncodingWithData(const QelBytes& data);
    static QelAesCipher decodeBase64EncodingWithData(const std::string& text);
};

// The object the encryptor and decryptor take: data, or text.
using QelCipherObject = std::variant<QelBytes, std::string>;

// Results are dictionaries built in order, ending at the first missing value:
//   encryptor: "encryptedData" (QelBytes), "encryptedBase64String" (std::string);
//   decryptor: "deccryptedData" (QelBytes), "decryptedString" (std::string, only valid UTF-8).
// Type 1 selects AES-128, any other type AES-256.
struct QelEncryptor
{
    static QelEncryptor encryptor() { return {}; }
    NSDictionary encryptionObject(const QelCipherObject& object, int type, const std::string& keyString) const;
    // The same for bytes the caller keeps (nothing is copied before the cipher reads them).
    NSDictionary encryptionBytes(std::span<const uint8_t> bytes, int type, const std::string& keyString) const;
};
struct QelDecryptor
{
    static QelDecryptor decryptor() { return {}; }
    // Data is the cipher bytes; text is their Base64 form.
    NSDictionary decryptionObject(const QelCipherObject& object, int type, const std::string& keyString) const;
    // The same for Base64 text the caller keeps (decoded straight into the cipher's input).
    NSDictionary decryptionBase64(std::string_view base64, int type, const std::string& keyString) const;
};
