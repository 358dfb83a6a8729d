#pragma once
// The stream cipher of the game and chat connections and of enciphered data files.
//   XRC4    one continuous keystream of the RC4 family: its key schedule indexes the permutation and
//           the key by the running index, and it discards the first SKIP_BYTE keystream bytes.
//   Cipher  one XRC4 per direction of a connection (WCipher for what this client writes, RCipher
//           for what it reads); NetCipher serves the game connection, ChatNetCipher the chat. The
//           static asset operations run data files through a fresh stream on the asset key.
//   RC4     a plain RC4 with a drop count whose state never advances (every Crypt starts afresh).
// The three keys are settings: "DEFAULT_W_KEY", "DEFAULT_R_KEY" and "DEFAULT_ASSET_KEY" of the
// app's information dictionary, with built-in values when absent. The servers and the data-file
// builder read the same settings (CipherKeys); this client's write key is the server's read key.
// Everything runs on the main thread; the streams carry no lock.
#include <array>
#include <cstddef> // size_t
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "stand-ins/brask/Brask.h"

namespace System::Text
{
class Encoding;
}

namespace game
{
using ByteArray = brask::Array<uint8_t>;

// The three keys, each a non-empty text whose UTF-8 bytes key a stream.
struct CipherKeys
{
    std::string write; // DEFAULT_W_KEY: bytes this client sends
    std::string read;  // DEFAULT_R_KEY: bytes this client receives
    std::string asset; // DEFAULT_ASSET_KEY: enciphered data files

    // The values every build that talks to the project's servers shares.
    static CipherKeys BuiltIn();
    // The app's settings over the built-in values; a setting that is not a non-empty text is
    // reported and its built-in value kept.
    static CipherKeys FromSettings();
};

class XRC4
{
public:
    static constexpr int SKIP_BYTE = 1013;

    // Keys from a text (its UTF-8 bytes) or from bytes. A null key raises a null-reference error;
    // an empty key cannot be scheduled and raises ArgumentException.
    explicit XRC4(std::string_view key);
    explicit XRC4(std::span<const uint8_t> key);
    explicit XRC4(brask::String* key);
    explicit XRC4(ByteArray* key);

    // Key schedule, then the drop of SKIP_BYTE keystream bytes. Only the first 256 key bytes count.
    bool prepareKey(std::span<const uint8_t> key);
    bool prepareKey(ByteArray* key);
    // Advances the generator len steps without output.
    void skipFor(int len);
    // dst[n] = src[n] XOR keystream for n < len; src and dst may be the same bytes.
    void codeBlock(const uint8_t* src, uint8_t* dst, size_t len);
    // A new array of len bytes: src[offset + n] XOR keystream. A range outside src raises
    // ArgumentException before the stream moves.
    ByteArray* codeBlock(ByteArray* src, int len, int offset);
    // The same into dst[0, len); dst must hold len bytes.
    void codeBlock(ByteArray* src, ByteArray*& dst, int len, int offset);
    static void swap(std::array<uint8_t, 256>& s, int x, int y);

    ByteArray* Encrypt(ByteArray* inp);
    ByteArray* Encrypt(ByteArray* inp, int len, int offset) { return codeBlock(inp, len, offset); }
    void Encrypt(ByteArray* inp, ByteArray*& outp, int len, int offset) { codeBlock(inp, outp, len, offset); }
    ByteArray* Decrypt(ByteArray* inp) { return Encrypt(inp); }
    ByteArray* Decrypt(ByteArray* inp, int len, int offset) { return codeBlock(inp, len, offset); }
    void Decrypt(ByteArray* inp, ByteArray*& outp, int len, int offset) { codeBlock(inp, outp, len, offset); }

    std::array<uint8_t, 256> S{};
    int X = 0;
    int Y = 0;
};

class Cipher
{
public:
    static constexpr int SKIP_BYTE = XRC4::SKIP_BYTE;
    // Chunk of the in-place operations: one scratch array of this size per call.
    static constexpr int kScratchSize = 1024;

    // Both directions on the default keys.
    Cipher();

    // The pairs of the game and the chat connection, made on first use.
    static Cipher& NetCipher();
    static Cipher& ChatNetCipher();
    // The keys in use, read from the settings on first use.
    static const CipherKeys& Keys();
    static const std::string& DEFAULT_W_KEY() { return Keys().write; }
    static const std::string& DEFAULT_R_KEY() { return Keys().read; }
    static const std::string& DEFAULT_ASSET_KEY() { return Keys().asset; }
    // Tests: reads the settings again and puts both pairs back on the default keys.
    static void ResetForTests();

    // Back to the default keys ("Renew Crypt"); InitKey becomes false.
    void Init();
    // Installs a session key for both directions ("Renew Crypt by key"); InitKey becomes true.
    // A null key raises a null-reference error and an empty one ArgumentException; either way the
    // pair stays as it was.
    void Init(ByteArray* newKey);
    void Init(std::span<const uint8_t> newKey);

    ByteArray* Encrypt(ByteArray* s) { return WCipher.Encrypt(s); }
    ByteArray* Encrypt(ByteArray* s, int len, int offset) { return WCipher.codeBlock(s, len, offset); }
    ByteArray* Decrypt(ByteArray* s) { return RCipher.Decrypt(s); }
    ByteArray* Decrypt(ByteArray* s, int len, int offset) { return RCipher.codeBlock(s, len, offset); }
    // In place, length bytes of src from offset (the whole array with src alone), in chunks through
    // one scratch array. A range outside src raises ArgumentException before the stream moves.
    void EncryptSelf(ByteArray*& s);
    void EncryptSelf(ByteArray*& src, int length, int offset) { CodeSelf(WCipher, src, length, offset); }
    void DecryptSelf(ByteArray*& s);
    void DecryptSelf(ByteArray*& src, int length, int offset) { CodeSelf(RCipher, src, length, offset); }

    static ByteArray* DecrpytAsset(ByteArray* s);
    static void DecrpytAssetSelf(ByteArray*& src);
    static ByteArray* EncrpytAsset(ByteArray* s);

    bool InitKey() const { return m_InitKey; }
    void InitKey(bool value) { m_InitKey = value; }

    XRC4 WCipher;
    XRC4 RCipher;

private:
    static void CodeSelf(XRC4& stream, ByteArray*& src, int length, int offset);
    bool m_InitKey = false;
};

class RC4
{
public:
    static constexpr uint32_t kDefaultDropCount = 768;

    // Text keys take their ASCII bytes (UTF-16 units above 0x7F become '?').
    RC4(brask::String* key, uint32_t dropCount = kDefaultDropCount);
    // Text keys in the given encoding; a null encoding raises a null-reference error.
    RC4(brask::String* key, System::Text::Encoding* encoding, uint32_t dropCount = kDefaultDropCount);
    RC4(ByteArray* key, uint32_t dropCount = kDefaultDropCount);
    RC4(std::span<const uint8_t> key, uint32_t dropCount = kDefaultDropCount);

    // Standard RC4 key schedule, then dropCount outputs discarded. An empty key raises
    // ArgumentException.
    void Init(std::span<const uint8_t> key, uint32_t dropCount);
    static uint8_t rc4_output(std::array<uint8_t, 256>& s, uint32_t& i, uint32_t& j);
    static void swap(std::array<uint8_t, 256>& s, uint32_t x, uint32_t y);

    // input XOR the keystream that starts where Init left it; the object never advances.
    ByteArray* Crypt(ByteArray* input) const;
    void Crypt(const uint8_t* src, uint8_t* dst, size_t len) const;
    ByteArray* Encrypt(brask::String* input) const;
    ByteArray* Encrypt(brask::String* input, System::Text::Encoding* encoding) const;
    ByteArray* Encrypt(ByteArray* input) const { return Crypt(input); }
    ByteArray* Decrypt(ByteArray* input) const { return Crypt(input); }
    brask::String* DecryptString(ByteArray* input) const;
    brask::String* DecryptString(ByteArray* input, System::Text::Encoding* encoding) const;

    std::array<uint8_t, 256> S{};
    uint32_t BaseI = 0;
    uint32_t BaseJ = 0;
};
} // namespace game
