// The common module's ciphers against vectors computed outside this code (NIST SP 800-38A and the
// openssl command line), its Base64 codec and the encryptor / decryptor dictionaries.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/QelCommonModule/QelCrypto.h"
#include "stand-ins/uikit/CommonCrypto.h"

namespace
{
// Checks the ciphers, the Base64 codec and the digests against fixed answers and round trips. Hex
// and HexOf carry the vectors between text and bytes, so a mismatch prints readably. The tests
// begin with qel::cipher, which throws a named exception on failure, and the platform's own
// CCCrypt, go on to the AES families, which return an empty optional instead, and end with the
// encryptor and decryptor dictionaries, which simply lack the keys they could not fill. In the
// direct cipher calls the last argument is 0 for no padding and 1 for PKCS#7.
QelBytes Hex(const std::string& hex)
{
    QelBytes out;
    // Takes two digits at a time. The bound i + 1 keeps an empty text at no bytes and leaves out a
    // lone last digit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}
// The high four bits come first and leading zeros stay, so 0x0a gives "0a". Lower case matches the
// way the vectors are written.
std::string HexOf(const QelBytes& bytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes)
    {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// 32 digits are 16 bytes, exactly one AES block, so this text can be sealed without padding.
const char kPlain[] = "6bc1bee22e409f96e93d7e117393172a";
const char kNistIv[] = "000102030405060708090a0b0c0d0e0f";

TEST(QelCipher, KnownVectorsForKeyAndIvForms)
{
    struct Case
    {
        const char* name;
        QelBytes key;
        QelBytes iv;
        const char* cipherHex;
    };
    const Case cases[] = {
        // NIST CBC-AES256 F.2.5: a 32-byte key and a 16-byte IV are used as they are.
        {"32-byte key as is", Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"), Hex(kNistIv),
         "f58c4c04d6e5f1ba779eabfb5f7bfbd6"},
        // A 16-byte key becomes its SHA-256 digest; an 8-byte IV its SHA-1's first 16 bytes
        // (openssl enc -aes-256-cbc -K sha256(key) -iv sha1("short iv")[0:16] -nopad).
        {"other key via SHA-256, other IV via sha1", Hex("2b7e151628aed2a6abf7158809cf4f3c"), qel::BytesOf("short iv"),
         "4e24ba59148f69c697aa7e10c40e0215"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without padding the output is as long as the input, so one block of cipher text can be
        // compared whole.
        auto sealed = qel::cipher(c.key, Hex(kPlain), &c.iv, kCCEncrypt, 0);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(HexOf(*sealed), c.cipherHex);
        // CBC needs the same IV for opening as for sealing, so the form derived from "short iv"
        // must come out the same in both directions.
        auto opened = qel::cipher(c.key, *sealed, &c.iv, kCCDecrypt, 0);
        ASSERT_TRUE(opened);
        EXPECT_EQ(HexOf(*opened), kPlain);
    }
}

TEST(QelCipher, PlatformCallMatchesNistAes128)
{
    // NIST CBC-AES128 F.2.1 through the host layer directly.
    const QelBytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c"), iv = Hex(kNistIv), plain = Hex(kPlain);
    // Room for exactly one block, which is enough only while padding is off.
    QelBytes out(16);
    size_t moved = 0;
    ASSERT_EQ(CCCrypt(kCCEncrypt, kCCAlgorithmAES, 0, key.data(), key.size(), iv.data(), plain.data(), plain.size(),
                      out.data(), out.size(), &moved),
              kCCSuccess);
    EXPECT_EQ(moved, 16u);
    EXPECT_EQ(HexOf(out), "7649abac8119b246cee98e9b12e9197d");
    // Too small an area says how much is needed.
    EXPECT_EQ(CCCrypt(kCCEncrypt, kCCAlgorithmAES, kCCOptionPKCS7Padding, key.data(), key.size(), iv.data(),
                      plain.data(), plain.size(), out.data(), out.size(), &moved),
              kCCBufferTooSmall);
    // PKCS#7 adds a full block when the input already ends on a block boundary: 16 + 16 = 32.
    EXPECT_EQ(moved, 32u);
}

TEST(QelCipher, NamedFailuresThrowAndTheExtensionsGiveNothing)
{
    // 32 bytes, so the key is used as it is.
    const QelBytes key(32, 7);
    // Unpadded input that is not whole blocks.
    try
    {
        qel::cipher(key, QelBytes(5, 1), nullptr, kCCEncrypt, 0);
        // FAIL records the failure and returns from the test, so a call that does not throw cannot
        // pass by skipping the catch block.
        FAIL() << "no exception";
    }
    catch (const NSException& e)
    {
        EXPECT_EQ(e.name, "InputAlignmentException");
        // The space at the end is part of the compared text.
        EXPECT_EQ(e.reason, "Input size was not aligned properly. ");
    }
    // A wrong key leaves a padding that is not PKCS#7.
    auto sealed = AES::encrypt(qel::BytesOf("some plain text"), key);
    ASSERT_TRUE(sealed);
    try
    {
        // A wrong key can leave a valid padding by chance, roughly once in 256 tries. Key and text
        // are fixed here, so the outcome is the same in each run.
        qel::cipher(QelBytes(32, 8), *sealed, nullptr, kCCDecrypt, 1);
        FAIL() << "no exception";
    }
    catch (const NSException& e)
    {
        EXPECT_EQ(e.name, "DecryptionException.");
    }
    // The same two failures as above, misaligned input and a wrong key, reported here as an empty
    // optional.
    EXPECT_FALSE(AES::encryptWithPadding(QelBytes(5, 1), key, 0));
    EXPECT_FALSE(AES::decrypt(*sealed, QelBytes(32, 8)));
    QelBytes data(5, 1);
    // Nothing is returned here, so a failure shows only in the bytes being left as they were.
    AES::encryptInPlace(data, key, 0);
    EXPECT_EQ(data, QelBytes(5, 1));
}

TEST(QelCipher, ZeroBytesGiveOneBlockInEveryFamily)
{
    const QelBytes empty;
    // PKCS#7 always adds at least one byte, so empty input becomes one whole block of padding.
    auto generic = AES::encryptWithString(empty, "any key");
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->size(), 16u);
    // Compares with present but empty bytes; the empty optional of a failure would not be equal.
    EXPECT_EQ(AES::decryptWithString(*generic, "any key"), empty);
    // Both functions have the same signature, so one loop covers them. The result is 16 bytes for
    // both because the AES block size does not depend on the key length.
    for (auto encrypt : {&QelAESCrypt::QelAES128EncryptWithKey, &QelAESCrypt::QelAES256EncryptWithKey})
    {
        auto sealed = encrypt(empty, "k");
        ASSERT_TRUE(sealed);
        EXPECT_EQ(sealed->size(), 16u);
    }
    EXPECT_EQ(QelAESCrypt::QelAES128DecryptWithKey(*QelAESCrypt::QelAES128EncryptWithKey(empty, "k"), "k"), empty);
    // The IV round trip of the generic family.
    const QelBytes iv = Hex(kNistIv);
    auto withIv = AES::encrypt(qel::BytesOf("text"), qel::BytesOf("key"), &iv);
    ASSERT_TRUE(withIv);
    EXPECT_EQ(AES::decrypt(*withIv, qel::BytesOf("key"), &iv), qel::BytesOf("text"));
    // Proves that the IV takes part: a round trip alone would also succeed if both directions
    // ignored it.
    EXPECT_NE(AES::encrypt(qel::BytesOf("text"), qel::BytesOf("key")), withIv);
}

TEST(QelAesCipher, TextKeysAgainstOpensslAndTheirCutAndPadding)
{
    struct Case
    {
        const char* key;
        const char* base64; // openssl enc -aes-128-cbc -K <key zero-filled> -iv 0 of "hello"
    };
    const Case cases[] = {
        {"0123456789abcdef", "Z0x+8454yr2c7JwSWCOmOQ=="},
        {"0123456789abcdefXYZ", "Z0x+8454yr2c7JwSWCOmOQ=="}, // past 16 characters: its first 16
        {"abc", "d1QG4T2tivoi0Kiu3NEmZQ=="},                 // shorter: zero-filled
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(QelAESCrypt::QelAES128EncryptTextWithKey("hello", c.key), c.base64);
        EXPECT_EQ(QelAESCrypt::QelAES128DecryptTextWithKey(c.base64, c.key), "hello");
        // The object holds the plain bytes and gets the key with the call. Its result must agree
        // with the static text function once encoded.
        QelAesCipher wrapped(qel::BytesOf("hello"));
        auto sealed = wrapped.AES128EncryptWithKey(c.key);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(QelBase64::encodeBase64EncodingWithData(*sealed), c.base64);
    }
    // AES-256 under the module's shipped key (openssl enc -aes-256-cbc, zero IV).
    EXPECT_EQ(QelAESCrypt::QelAES256EncryptTextWithKey("123456789", "Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q"),
              "gaar931zMByNpJ3xT4pZww==");
    // A wrong key gives no text at all, not a garbled one.
    EXPECT_FALSE(QelAESCrypt::QelAES256DecryptTextWithKey("gaar931zMByNpJ3xT4pZww==", "another key"));
}

TEST(QelBase64, PaddingLineBreaksAndTheForgivingDecoder)
{
    struct Case
    {
        const char* plain;
        const char* base64;
    };
    // One byte left over gives two "=", two give one, three give none. For "f", 0x66 is 01100110:
    // 011001 is 25, "Z", and 10 filled to 100000 is 32, "g".
    const Case cases[] = {{"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(QelBase64::encodeBase64EncodingWithData(qel::BytesOf(c.plain)), c.base64);
        EXPECT_EQ(QelBase64::decodeBase64EncodingWithData(c.base64).embeddedData(), qel::BytesOf(c.plain));
    }
    // Line breaks and spaces are skipped wherever they stand, even inside a group of four.
    EXPECT_EQ(QelBase64::decodeBase64EncodingWithData("Zm9v\nYm Fy\r\n").embeddedData(), qel::BytesOf("foobar"));
    // The first "=" ends the text.
    EXPECT_EQ(QelBase64::decodeBase64EncodingWithData("Zm8=Zm9v").embeddedData(), qel::BytesOf("fo"));
    // Line length 8: a break after every second group.
    EXPECT_EQ(QelAESCrypt::base64EncodingWithLineLength(qel::BytesOf("foobarfoobar"), 8), "Zm9vYmFy\nZm9vYmFy\n");
    // A missing text gives an object with no bytes, not a failure.
    EXPECT_EQ(QelAesCipher::dataWithBase64EncodedString(std::nullopt).length(), 0u);
}

TEST(QelAesCipher, PrefixAndSuffixChecks)
{
    const QelAesCipher data(qel::BytesOf("abcdef"));
    EXPECT_TRUE(data.hasPrefixBytes("abc", 3));
    EXPECT_TRUE(data.hasSuffixBytes("def", 3));
    // A length of 0 is refused, although an empty prefix would match in the usual sense.
    EXPECT_FALSE(data.hasPrefixBytes("abc", 0));
    EXPECT_FALSE(data.hasPrefixBytes(nullptr, 3));
    // Seven bytes are more than the six held, so the length has to be checked before the bytes are
    // compared.
    EXPECT_FALSE(data.hasSuffixBytes("abcdefg", 7));
    EXPECT_FALSE(QelAESCrypt::hasPrefixBytes(qel::BytesOf("abcdef"), "abd", 3));
}

TEST(QelEncryptor, DictionariesKeepTheirKeysAndEndAtTheFirstMissingValue)
{
    // Type 1 is AES-128, so text and key give the same Base64 as in the text key test above.
    const NSDictionary sealed = QelEncryptor::encryptor().encryptionObject(std::string("hello"), 1, "0123456789abcdef");
    ASSERT_EQ(sealed.size(), 2u);
    // The values are std::any, and any_cast throws unless the type named is exactly the one
    // stored: std::string for the texts, QelBytes for the data.
    EXPECT_EQ(std::any_cast<std::string>(sealed.at("encryptedBase64String")), "Z0x+8454yr2c7JwSWCOmOQ==");
    const QelBytes bytes = std::any_cast<QelBytes>(sealed.at("encryptedData"));

    // The decryptor takes either the raw bytes or their Base64 text, and both must open to the
    // same two entries.
    for (const QelCipherObject& object :
         {QelCipherObject(bytes), QelCipherObject(std::string("Z0x+8454yr2c7JwSWCOmOQ=="))})
    {
        const NSDictionary opened = QelDecryptor::decryptor().decryptionObject(object, 1, "0123456789abcdef");
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(std::any_cast<std::string>(opened.at("decryptedString")), "hello");
        EXPECT_EQ(std::any_cast<QelBytes>(opened.at("deccryptedData")), qel::BytesOf("hello"));
    }
    // Type 2 (AES-256) and back.
    const NSDictionary wide = QelEncryptor::encryptor().encryptionObject(qel::BytesOf("x"), 2, "key");
    EXPECT_EQ(
        std::any_cast<std::string>(QelDecryptor::decryptor()
                                       .decryptionObject(std::any_cast<QelBytes>(wide.at("encryptedData")), 2, "key")
                                       .at("decryptedString")),
        "x");
    // Plain bytes that are not UTF-8: only the data.
    const NSDictionary binary = QelEncryptor::encryptor().encryptionObject(QelBytes{0xff, 0xfe}, 1, "k");
    const NSDictionary back =
        QelDecryptor::decryptor().decryptionObject(std::any_cast<QelBytes>(binary.at("encryptedData")), 1, "k");
    EXPECT_EQ(back.count("deccryptedData"), 1u);
    EXPECT_EQ(back.count("decryptedString"), 0u);
    // A wrong key: nothing.
    EXPECT_TRUE(QelDecryptor::decryptor().decryptionObject(bytes, 1, "wrong key").empty());
}

TEST(QelDigests, KnownValues)
{
    // sha1("abc") cut to 16 bytes, sha256("abc") (FIPS 180 examples), md5("abc") (RFC 1321).
    EXPECT_EQ(HexOf(qel::sha1(qel::BytesOf("abc"))), "a9993e364706816aba3e25717850c26c");
    EXPECT_EQ(HexOf(qel::sha256(qel::BytesOf("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // md5Text returns hex text itself, so HexOf is not needed.
    EXPECT_EQ(qel::md5Text("abc"), "900150983cd24fb0d6963f7d28e17f72");
}
} // namespace
