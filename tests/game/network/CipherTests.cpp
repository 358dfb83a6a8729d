// The stream cipher: XRC4 against vectors made apart from this code (xrc4_vectors.txt, written by
// make_xrc4_vectors.py), RC4 against RFC 6229, the call-length independence of the stream, the
// in-place chunking, re-keying, the asset operations and the keys as settings.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/Cipher.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/network/CipherSettings.h"

using namespace game;

namespace
{
// Takes the digits two at a time, so "0aff" gives 0x0A, 0xFF; a single digit left over at the end
// is dropped. A pair that doesn't start with a hex digit makes std::stoi throw, which fails the
// test.
std::vector<uint8_t> Hex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::vector<uint8_t> BytesOf(const ByteArray* a)
{
    return {a->Data(), a->Data() + a->Length()};
}

// Makes a separate copy, so the calls that work in place can overwrite the array while the test's
// own vector keeps the original bytes for comparison.
ByteArray* ArrayOf(const std::vector<uint8_t>& bytes)
{
    ByteArray* a = ByteArray::New(bytes.size());
    std::copy(bytes.begin(), bytes.end(), a->Data());
    return a;
}

// Byte i is (i * 7 + 3) modulo 256: 3, 10, 17, and at i = 37 the value 262 wraps to 6. As 7 is
// odd, all 256 values occur before the pattern repeats, so neighbouring bytes differ.
std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(i * 7 + 3);
    return v;
}

// Codes n zero bytes: since x ^ 0 = x, the output is the keystream itself. The stream is taken by
// reference and moves on by n bytes, so a second call on it returns the following bytes, not the
// same ones.
std::vector<uint8_t> Keystream(XRC4& stream, size_t n)
{
    std::vector<uint8_t> out(n);
    const std::vector<uint8_t> zeros(n);
    stream.codeBlock(zeros.data(), out.data(), n);
    return out;
}

struct Vector
{
    std::string name;
    std::vector<uint8_t> key;
    int skip;
    std::vector<uint8_t> keystream;
};

// Each line holds four fields parted by white space: name, key in hex, bytes to skip, expected
// keystream in hex. A file that can't be opened gives an empty list rather than an error, so the
// caller has to check for that.
std::vector<Vector> ReadVectors()
{
    std::ifstream file(KESTO_XRC4_VECTORS);
    std::vector<Vector> vectors;
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream in(line);
        Vector v;
        std::string key, stream;
        in >> v.name >> key >> v.skip >> stream;
        v.key = Hex(key);
        v.keystream = Hex(stream);
        vectors.push_back(v);
    }
    return vectors;
}

// Reads the file on the first call only; the static list then lives until the program ends, which
// keeps the returned reference valid. An unknown name throws, so a misspelt one can't pass as an
// empty vector.
const Vector& VectorNamed(const std::string& name)
{
    static const std::vector<Vector> vectors = ReadVectors();
    for (const Vector& v : vectors)
        if (v.name == name)
            return v;
    throw std::runtime_error("no vector " + name);
}

// The exception a call raised, as its text ("" when none).
template <class F> std::string RaisedBy(F&& call)
{
    // Only script exceptions become text; any other exception passes through and fails the test.
    try
    {
        call();
    }
    catch (const brask::ScriptException& e)
    {
        return e.what();
    }
    return "";
}

class CipherTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        // The settings go first, so that whatever the reset ciphers read afterwards is free of an
        // earlier test's keys.
        ClearSettings();
        Cipher::ResetForTests();
    }
    void TearDown() override
    {
        ClearSettings();
        Cipher::ResetForTests();
    }
};

TEST_F(CipherTest, XRC4MatchesTheIndependentVectors)
{
    const std::vector<Vector> vectors = ReadVectors();
    // Without this check an unreadable file would leave the loop below with no cases and the test
    // would pass.
    ASSERT_FALSE(vectors.empty()) << KESTO_XRC4_VECTORS;
    for (const Vector& v : vectors)
    {
        SCOPED_TRACE(v.name);
        XRC4 stream{std::span<const uint8_t>(v.key)};
        // Moves past the vector's skip count first, so a vector can pin bytes far into the stream
        // without listing those before them.
        stream.skipFor(v.skip);
        EXPECT_EQ(Keystream(stream, v.keystream.size()), v.keystream);
    }
}

TEST_F(CipherTest, TextKeysAreTheirUtf8Bytes)
{
    XRC4 fromText(brask::String::New("Key"));
    EXPECT_EQ(Keystream(fromText, 32), VectorNamed("ascii-key").keystream);
    // "é" is two UTF-8 bytes; the text and its bytes key the same stream.
    const std::vector<uint8_t> utf8 = {0xC3, 0xA9};
    XRC4 fromBytes{std::span<const uint8_t>(utf8)};
    XRC4 fromAccent(brask::String::New("\xC3\xA9"));
    EXPECT_EQ(Keystream(fromAccent, 16), Keystream(fromBytes, 16));
}

TEST_F(CipherTest, TheStreamIgnoresHowCallsSplitIt)
{
    const std::vector<uint8_t> plain = Pattern(12);
    XRC4 whole("split");
    const std::vector<uint8_t> once = BytesOf(whole.codeBlock(ArrayOf(plain), 12, 0));

    XRC4 parts("split");
    ByteArray* src = ArrayOf(plain);
    std::vector<uint8_t> split = BytesOf(parts.codeBlock(src, 5, 0));
    ByteArray* second = ByteArray::New(7);
    // The offset 5 applies to the source only: source bytes 5 to 11 land at the start of the
    // 7-byte target. With the 5 bytes coded before, that makes up the 12 of the single call.
    parts.codeBlock(src, second, 7, 5);
    const std::vector<uint8_t> tail = BytesOf(second);
    split.insert(split.end(), tail.begin(), tail.end());
    EXPECT_EQ(split, once);

    // A call of length 0 moves nothing: the next byte is still the 13th.
    XRC4 zero("split");
    zero.codeBlock(src, 12, 0);
    // Offset 12 is the very end of the 12-byte array; an empty range there is accepted.
    zero.codeBlock(src, 0, 12);
    XRC4 reference("split");
    // Skipping 12 bytes must leave the stream where coding 12 bytes does.
    reference.skipFor(12);
    EXPECT_EQ(Keystream(zero, 4), Keystream(reference, 4));
}

TEST_F(CipherTest, InPlaceCallsEqualOnePass)
{
    struct Case
    {
        const char* name;
        size_t size;
        int length;
        int offset;
    };
    // The third case covers bytes 700 to 2,799, leaving 700 bytes before and 200 after that must
    // stay as they were.
    const Case cases[] = {
        {"2,500 bytes: chunks of 1,024, 1,024 and 452", 2500, 2500, 0},
        {"exactly one chunk", 1024, 1024, 0},
        {"a range inside the array", 3000, 2100, 700},
        {"length 0", 16, 0, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> plain = Pattern(c.size);
        Cipher inPlace;
        ByteArray* bytes = ArrayOf(plain);
        inPlace.EncryptSelf(bytes, c.length, c.offset);

        XRC4 reference(Cipher::DEFAULT_W_KEY());
        // Starts as a copy of the plain bytes, so the comparison also catches a write outside the
        // range.
        std::vector<uint8_t> expected = plain;
        reference.codeBlock(plain.data() + c.offset, expected.data() + c.offset, static_cast<size_t>(c.length));
        EXPECT_EQ(BytesOf(bytes), expected);
        // Both streams stand at the same place afterwards.
        EXPECT_EQ(Keystream(inPlace.WCipher, 8), Keystream(reference, 8));
    }
}

TEST_F(CipherTest, OnlyTheFirst256KeyBytesCount)
{
    std::vector<uint8_t> longKey(300);
    for (size_t i = 0; i < longKey.size(); ++i)
        longKey[i] = static_cast<uint8_t>(i * 13 + 1);
    // The 44 bytes from index 256 on are cut off here; both keys must give one keystream.
    const std::vector<uint8_t> first256(longKey.begin(), longKey.begin() + 256);
    XRC4 full{std::span<const uint8_t>(longKey)};
    XRC4 cut{std::span<const uint8_t>(first256)};
    EXPECT_EQ(Keystream(full, 64), Keystream(cut, 64));
}

TEST_F(CipherTest, RC4MatchesRfc6229)
{
    struct Case
    {
        const char* name;
        const char* key;
        uint32_t drop;
        const char* keystream;
    };
    // RFC 6229: the 40-bit and the 128-bit key, at offsets 0 and 768.
    const Case cases[] = {
        {"40-bit, offset 0", "0102030405", 0, "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"},
        {"40-bit, offset 768", "0102030405", 768, "eb62638d4f0ba1fe9fca20e05bf8ff2b"},
        {"128-bit, offset 0", "0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"128-bit, offset 768", "0102030405060708090a0b0c0d0e0f10", 768, "eccbe13de1fcc91c11a0b26c0bc8fa4d"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RC4 rc4(ArrayOf(Hex(c.key)), c.drop);
        const std::vector<uint8_t> expected = Hex(c.keystream);
        // The same array serves both calls. Had Crypt written into it, the second call would code
        // keystream instead of zeros and the result would differ.
        ByteArray* zeros = ByteArray::New(expected.size());
        EXPECT_EQ(BytesOf(rc4.Crypt(zeros)), expected);
        // The state never advances: a second call starts from the same place.
        EXPECT_EQ(BytesOf(rc4.Crypt(zeros)), expected);
    }
    // The default drop is 768, and text keys take their ASCII bytes.
    const RC4 byText(brask::String::New("\x01\x02\x03\x04\x05"));
    EXPECT_EQ(BytesOf(byText.Crypt(ByteArray::New(16))), Hex("eb62638d4f0ba1fe9fca20e05bf8ff2b"));
}

TEST_F(CipherTest, XRC4IsNotRC4EvenWithTheDropAligned)
{
    const std::vector<uint8_t> key = {1, 2, 3, 4, 5};
    XRC4 x{std::span<const uint8_t>(key)};
    // Drops as many bytes as XRC4's own constant says, so a mere difference in starting position
    // can't account for the two streams differing.
    const RC4 rc4(ArrayOf(key), XRC4::SKIP_BYTE);
    EXPECT_NE(Keystream(x, 32), BytesOf(rc4.Crypt(ByteArray::New(32))));
}

TEST_F(CipherTest, ReKeyingGivesBothDirectionsTheSessionKey)
{
    // Has to exist before Init is called, or the message checked below would be missed.
    LogCapture log;
    const std::vector<uint8_t> sessionKey = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    Cipher client;
    Cipher server;
    EXPECT_FALSE(client.InitKey());
    client.Init(ArrayOf(sessionKey));
    server.Init(ArrayOf(sessionKey));
    EXPECT_TRUE(client.InitKey());
    EXPECT_TRUE(log.Contains("Renew Crypt by key"));

    const std::vector<uint8_t> plain = Pattern(40);
    ByteArray* wire = ArrayOf(plain);
    // The client's write stream and the server's read stream share the session key and both stand
    // at their start, so one undoes the other. Each call moves its stream on, so data has to be
    // deciphered in the order it was enciphered.
    client.EncryptSelf(wire);
    EXPECT_NE(BytesOf(wire), plain);
    server.DecryptSelf(wire);
    EXPECT_EQ(BytesOf(wire), plain);

    // Init() returns both streams to the default keys and clears the flag.
    client.Init();
    EXPECT_FALSE(client.InitKey());
    Cipher fresh;
    // The client's write stream had moved 40 bytes under the session key; equality with a new pair
    // shows that both key and position were restored.
    EXPECT_EQ(Keystream(client.WCipher, 16), Keystream(fresh.WCipher, 16));
    EXPECT_EQ(Keystream(client.RCipher, 16), Keystream(fresh.RCipher, 16));
}

// The second pair is never passed to a failing call and serves as the measure of an untouched
// state.
TEST_F(CipherTest, RefusedKeysAndRangesLeaveThePairAsItWas)
{
    Cipher pair;
    Cipher reference;
    ByteArray* data = ArrayOf(Pattern(8));
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* raised;
    };
    // The array has 8 bytes, so 4 bytes from offset 6 would end at 10. The cast in the null case
    // selects the overload of Init that takes an array.
    const Case cases[] = {
        {"empty session key", [&] { pair.Init(ByteArray::New(0)); }, "ArgumentException"},
        {"null session key", [&] { pair.Init(static_cast<ByteArray*>(nullptr)); }, "NullReferenceException"},
        {"range past the end", [&] { pair.EncryptSelf(data, 4, 6); }, "ArgumentException"},
        {"negative offset", [&] { pair.DecryptSelf(data, 2, -1); }, "ArgumentException"},
        {"null data", [&] { pair.Encrypt(nullptr); }, "NullReferenceException"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // If nothing is raised the text is empty and the search fails. The call after << runs only
        // on failure, to show the text.
        EXPECT_NE(RaisedBy(c.call).find(c.raised), std::string::npos) << RaisedBy(c.call);
    }
    EXPECT_FALSE(pair.InitKey());
    // Unchanged data and streams still at their start show that a refused range is turned down
    // before a byte is written or keystream is used.
    EXPECT_EQ(BytesOf(data), Pattern(8));
    EXPECT_EQ(Keystream(pair.WCipher, 16), Keystream(reference.WCipher, 16));
    EXPECT_EQ(Keystream(pair.RCipher, 16), Keystream(reference.RCipher, 16));
}

TEST_F(CipherTest, EachDataFileStartsTheAssetStreamAfresh)
{
    const std::vector<uint8_t> plain = Pattern(3000);
    ByteArray* enciphered = Cipher::EncrpytAsset(ArrayOf(plain));
    std::vector<uint8_t> expected = plain;
    XRC4 asset(std::string_view("Tz4Mk9Pr6Wn2Lc8Ey5Da"));
    asset.codeBlock(plain.data(), expected.data(), plain.size());
    EXPECT_EQ(BytesOf(enciphered), expected);

    // This works only if deciphering begins at the start of the stream again, not where
    // enciphering stopped. The enciphered array is left as it was and is used again below.
    EXPECT_EQ(BytesOf(Cipher::DecrpytAsset(enciphered)), plain);
    ByteArray* inPlace = ArrayOf(BytesOf(enciphered));
    Cipher::DecrpytAssetSelf(inPlace);
    EXPECT_EQ(BytesOf(inPlace), plain);
    // Coding the plain bytes once more gives back the enciphered ones: both directions apply the
    // same keystream from its start.
    Cipher::DecrpytAssetSelf(inPlace);
    EXPECT_EQ(BytesOf(inPlace), BytesOf(enciphered));
}

TEST_F(CipherTest, KeysAreSettingsWithTheBuiltInValues)
{
    // Without settings the pairs use the built-in keys, which the independent vectors pin.
    EXPECT_EQ(Keystream(Cipher::NetCipher().WCipher, 32), VectorNamed("built-in-write").keystream);
    EXPECT_EQ(Keystream(Cipher::NetCipher().RCipher, 32), VectorNamed("built-in-read").keystream);
    // The other pair's write stream has already moved 32 bytes, yet this one is still at its
    // start: equal keys, separate state.
    EXPECT_EQ(Keystream(Cipher::ChatNetCipher().WCipher, 32), VectorNamed("built-in-write").keystream);
    EXPECT_NE(&Cipher::NetCipher(), &Cipher::ChatNetCipher());
    ByteArray* asset = Cipher::EncrpytAsset(ByteArray::New(32));
    EXPECT_EQ(BytesOf(asset), VectorNamed("built-in-asset").keystream);

    // A setting replaces its key; one that is not a text is reported and the built-in key kept.
    LogCapture log;
    SetCipherSetting("DEFAULT_W_KEY", "Key");
    SetCipherSettingToNumber("DEFAULT_R_KEY", 12.0);
    // The pairs used above were keyed before the settings changed and have moved on; the reset
    // makes them take the new keys and start afresh.
    Cipher::ResetForTests();
    EXPECT_EQ(Cipher::DEFAULT_W_KEY(), "Key");
    EXPECT_EQ(Keystream(Cipher::NetCipher().WCipher, 32), VectorNamed("ascii-key").keystream);
    EXPECT_EQ(Keystream(Cipher::NetCipher().RCipher, 32), VectorNamed("built-in-read").keystream);
    EXPECT_TRUE(log.Contains("DEFAULT_R_KEY")) << log.All();
}
} // namespace
