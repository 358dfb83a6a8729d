/*
 * Codes bytes in place or into new arrays by XOR with a key-driven byte stream, so one operation
 * both encrypts and decrypts. XRC4 keeps its position between calls, while RC4 starts every call
 * from the same saved state. Cipher pairs one XRC4 stream for writing with one for reading, and
 * two shared pairs, game and chat, are made together on first use from the configured keys.
 * Because the streams advance with each byte, both ends must code the same bytes in the same
 * order, and a renewed key must take effect at the same point on each side. Assets use a fresh
 * stream per call instead.
 */
#include "game/core/Cipher.h"

#include <algorithm> // std::min, std::copy_n
#include <memory>
#include <utility>
#include <vector>

#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/Text.h"

namespace game
{
namespace
{
[[noreturn]] void RaiseArgument(const char* message)
{
    brask::RaiseByName("System", "ArgumentException", message);
}

// Gives a view of the array's own bytes, not a copy. A null array raises here, while an empty one
// passes and is refused later by the key schedule.
std::span<const uint8_t> BytesOf(ByteArray* bytes)
{
    if (bytes == nullptr)
        brask::RaiseNullReference();
    return {bytes->Data(), bytes->Length()};
}

std::span<const uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Checks offset and len against an array of `length` bytes before anything moves.
void CheckRange(uintptr_t length, int len, int offset)
{
    // Offset is tested against length first, so the subtraction cannot wrap below zero. With
    // length 10 and offset 8, len 2 passes and len 3 raises; offset 10 with len 0 passes.
    if (len < 0 || offset < 0 || static_cast<uintptr_t>(offset) > length ||
        static_cast<uintptr_t>(len) > length - static_cast<uintptr_t>(offset))
        RaiseArgument("Offset and length were out of bounds for the array.");
}

void Log(const char* line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// The keys in use and the two pairs, made on first use so the settings are read by then.
struct CipherState
{
    CipherKeys keys = CipherKeys::FromSettings();
    std::unique_ptr<Cipher> net;
    std::unique_ptr<Cipher> chat;
};

CipherState& State()
{
    // Built on the first call. The pairs stay empty at that point because Cipher's constructor
    // itself calls State() through Keys(), which would re-enter this initialisation.
    static CipherState state;
    return state;
}
} // namespace

// ---- XRC4 ------------------------------------------------------------------------------------
XRC4::XRC4(std::string_view key)
{
    prepareKey(BytesOf(key));
}

XRC4::XRC4(std::span<const uint8_t> key)
{
    prepareKey(key);
}

XRC4::XRC4(brask::String* key)
{
    if (key == nullptr)
        brask::RaiseNullReference();
    prepareKey(System::Text::Encoding::get_UTF8()->GetBytes(key));
}

XRC4::XRC4(ByteArray* key)
{
    prepareKey(key);
}

bool XRC4::prepareKey(ByteArray* key)
{
    return prepareKey(BytesOf(key));
}

bool XRC4::prepareKey(std::span<const uint8_t> key)
{
    // An empty key would make the remainder below divide by zero.
    if (key.empty())
        RaiseArgument("A key of length 0 cannot be scheduled.");
    for (int i = 0; i < 256; ++i)
        S[i] = static_cast<uint8_t>(i);
    // The running index j picks both the permutation entry and the key byte, before it moves;
    // this is where the schedule departs from RC4's.
    int j = 0;
    for (int i = 0; i < 256; ++i)
    {
        // With a first key byte of 5, the first round gives j = 0 + 0 + 5 = 5 and swaps S[0] with
        // S[5]. The second round then adds S[5], now 0, and key byte 5 modulo the key size.
        j = (j + S[j] + key[static_cast<size_t>(j) % key.size()]) & 0xFF;
        swap(S, i, j);
    }
    X = 0;
    Y = 0;
    // Discards the first SKIP_BYTE stream bytes, so two streams agree only if both skip the same
    // number.
    skipFor(SKIP_BYTE);
    return true;
}

void XRC4::skipFor(int len)
{
    int x = X;
    int y = Y;
    for (int n = 0; n < len; ++n)
    {
        // The same stepping as codeBlock without output; the two must stay alike, or skipped and
        // coded bytes would follow different streams.
        x = (x + 1) & 0xFF;
        y = (y + S[x]) & 0xFF;
        std::swap(S[x], S[y]);
    }
    X = x;
    Y = y;
}

void XRC4::codeBlock(const uint8_t* src, uint8_t* dst, size_t len)
{
    int x = X;
    int y = Y;
    for (size_t n = 0; n < len; ++n)
    {
        x = (x + 1) & 0xFF;
        y = (y + S[x]) & 0xFF;
        std::swap(S[x], S[y]);
        // XOR undoes itself: 0x41 with stream byte 0x0F gives 0x4E, and 0x4E with 0x0F gives 0x41
        // again.
        dst[n] = static_cast<uint8_t>(src[n] ^ S[(S[x] + S[y]) & 0xFF]);
    }
    // Saving the position lets a message coded in several pieces come out the same as in one call.
    X = x;
    Y = y;
}

ByteArray* XRC4::codeBlock(ByteArray* src, int len, int offset)
{
    if (src == nullptr)
        brask::RaiseNullReference();
    CheckRange(src->Length(), len, offset);
    ByteArray* out = ByteArray::New(static_cast<uintptr_t>(len));
    codeBlock(src->Data() + offset, out->Data(), static_cast<size_t>(len));
    return out;
}

void XRC4::codeBlock(ByteArray* src, ByteArray*& dst, int len, int offset)
{
    if (src == nullptr || dst == nullptr)
        brask::RaiseNullReference();
    CheckRange(src->Length(), len, offset);
    // Output starts at dst's first byte; the offset applies to src alone.
    CheckRange(dst->Length(), len, 0);
    codeBlock(src->Data() + offset, dst->Data(), static_cast<size_t>(len));
}

void XRC4::swap(std::array<uint8_t, 256>& s, int x, int y)
{
    std::swap(s[static_cast<size_t>(x) & 0xFF], s[static_cast<size_t>(y) & 0xFF]);
}

ByteArray* XRC4::Encrypt(ByteArray* inp)
{
    if (inp == nullptr)
        brask::RaiseNullReference();
    return codeBlock(inp, static_cast<int>(inp->Length()), 0);
}

// ---- Cipher ----------------------------------------------------------------------------------
Cipher::Cipher() : WCipher(Keys().write), RCipher(Keys().read) {}

Cipher& Cipher::NetCipher()
{
    CipherState& state = State();
    if (!state.net)
    {
        // The game pair is made before the chat pair, as the class's first use makes them.
        state.net = std::make_unique<Cipher>();
        state.chat = std::make_unique<Cipher>();
    }
    return *state.net;
}

Cipher& Cipher::ChatNetCipher()
{
    // Makes both pairs if needed, so chat is set before it is dereferenced.
    NetCipher();
    return *State().chat;
}

const CipherKeys& Cipher::Keys()
{
    return State().keys;
}

void Cipher::ResetForTests()
{
    // Destroys both pairs, so references returned earlier by NetCipher or ChatNetCipher must not
    // be used afterwards.
    CipherState& state = State();
    state.keys = CipherKeys::FromSettings();
    state.net.reset();
    state.chat.reset();
}

void Cipher::Init()
{
    // False marks the configured keys, true a key handed in. Either way both streams restart from
    // their beginning.
    m_InitKey = false;
    Log("Renew Crypt");
    WCipher = XRC4(Keys().write);
    RCipher = XRC4(Keys().read);
}

void Cipher::Init(ByteArray* newKey)
{
    Init(BytesOf(newKey));
}

void Cipher::Init(std::span<const uint8_t> newKey)
{
    // Both streams are made before either is installed, so a refused key leaves the pair whole.
    XRC4 write(newKey);
    // The same key serves both directions, but each stream keeps its own position, so sending does
    // not move the receiving one.
    XRC4 read(newKey);
    m_InitKey = true;
    Log("Renew Crypt by key");
    WCipher = write;
    RCipher = read;
}

void Cipher::EncryptSelf(ByteArray*& s)
{
    if (s == nullptr)
        brask::RaiseNullReference();
    CodeSelf(WCipher, s, static_cast<int>(s->Length()), 0);
}

void Cipher::DecryptSelf(ByteArray*& s)
{
    if (s == nullptr)
        brask::RaiseNullReference();
    CodeSelf(RCipher, s, static_cast<int>(s->Length()), 0);
}

void Cipher::CodeSelf(XRC4& stream, ByteArray*& src, int length, int offset)
{
    if (src == nullptr)
        brask::RaiseNullReference();
    CheckRange(src->Length(), length, offset);
    if (length == 0)
        return;
    // On the stack: every message sent and received passes here, and a heap scratch made each
    // time was the only allocation of coding one in place.
    uint8_t scratch[kScratchSize];
    while (length > 0)
    {
        // Takes at most one scratch buffer per pass; kScratchSize + 10 bytes need two passes, the
        // second coding 10. The stream carries on between passes, so the split does not alter the
        // result.
        const int c = std::min(length, kScratchSize);
        stream.codeBlock(src->Data() + offset, scratch, static_cast<size_t>(c));
        std::copy_n(scratch, c, src->Data() + offset);
        offset += c;
        length -= c;
    }
}

ByteArray* Cipher::DecrpytAsset(ByteArray* s)
{
    if (s == nullptr)
        brask::RaiseNullReference();
    // A new stream per call makes each asset decodable alone, in any order, without moving the
    // network streams.
    XRC4 stream(Keys().asset);
    return stream.Encrypt(s);
}

void Cipher::DecrpytAssetSelf(ByteArray*& src)
{
    if (src == nullptr)
        brask::RaiseNullReference();
    XRC4 stream(Keys().asset);
    CodeSelf(stream, src, static_cast<int>(src->Length()), 0);
}

ByteArray* Cipher::EncrpytAsset(ByteArray* s)
{
    // Coding and decoding are the same XOR from the same starting state.
    return DecrpytAsset(s);
}

// ---- RC4 -------------------------------------------------------------------------------------
RC4::RC4(brask::String* key, uint32_t dropCount) : RC4(key, System::Text::Encoding::get_ASCII(), dropCount) {}

RC4::RC4(brask::String* key, System::Text::Encoding* encoding, uint32_t dropCount)
{
    // The key's bytes depend on the encoding, so both sides must choose the same one. XRC4 takes
    // its string keys as UTF-8, which matches ASCII for plain ASCII text.
    if (key == nullptr || encoding == nullptr)
        brask::RaiseNullReference();
    Init(BytesOf(encoding->GetBytes(key)), dropCount);
}

RC4::RC4(ByteArray* key, uint32_t dropCount)
{
    Init(BytesOf(key), dropCount);
}

RC4::RC4(std::span<const uint8_t> key, uint32_t dropCount)
{
    Init(key, dropCount);
}

void RC4::Init(std::span<const uint8_t> key, uint32_t dropCount)
{
    if (key.empty())
        RaiseArgument("A key of length 0 cannot be scheduled.");
    for (uint32_t i = 0; i < 256; ++i)
        S[i] = static_cast<uint8_t>(i);
    uint32_t j = 0;
    for (uint32_t i = 0; i < 256; ++i)
    {
        // Here the loop counter i picks the table entry and key byte, unlike XRC4's schedule, so
        // the two classes give different streams for the same key.
        j = (j + S[i] + key[i % key.size()]) & 0xFF;
        swap(S, i, j);
    }
    BaseI = 0;
    BaseJ = 0;
    // Dropped bytes advance the table and both indices, which then become the starting state of
    // every Crypt call.
    for (uint32_t n = 0; n < dropCount; ++n)
        rc4_output(S, BaseI, BaseJ);
}

uint8_t RC4::rc4_output(std::array<uint8_t, 256>& s, uint32_t& i, uint32_t& j)
{
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    swap(s, i, j);
    // On an unshuffled table with i and j at 0, the step makes both 1, the swap changes nothing,
    // and s[1 + 1] returns 2.
    return s[(s[j] + s[i]) & 0xFF];
}

void RC4::swap(std::array<uint8_t, 256>& s, uint32_t x, uint32_t y)
{
    std::swap(s[x & 0xFF], s[y & 0xFF]);
}

void RC4::Crypt(const uint8_t* src, uint8_t* dst, size_t len) const
{
    // Works on copies, so the object stays unchanged and a second Crypt of the output restores the
    // input.
    std::array<uint8_t, 256> s = S;
    uint32_t i = BaseI;
    uint32_t j = BaseJ;
    for (size_t n = 0; n < len; ++n)
        dst[n] = static_cast<uint8_t>(src[n] ^ rc4_output(s, i, j));
}

ByteArray* RC4::Crypt(ByteArray* input) const
{
    if (input == nullptr)
        brask::RaiseNullReference();
    ByteArray* out = ByteArray::New(input->Length());
    Crypt(input->Data(), out->Data(), input->Length());
    return out;
}

ByteArray* RC4::Encrypt(brask::String* input) const
{
    return Encrypt(input, System::Text::Encoding::get_ASCII());
}

ByteArray* RC4::Encrypt(brask::String* input, System::Text::Encoding* encoding) const
{
    if (input == nullptr || encoding == nullptr)
        brask::RaiseNullReference();
    return Crypt(encoding->GetBytes(input));
}

brask::String* RC4::DecryptString(ByteArray* input) const
{
    return DecryptString(input, System::Text::Encoding::get_ASCII());
}

brask::String* RC4::DecryptString(ByteArray* input, System::Text::Encoding* encoding) const
{
    // A null input is caught by Crypt. The text comes back only with the encoding used to encrypt
    // it.
    if (encoding == nullptr)
        brask::RaiseNullReference();
    return encoding->GetString(Crypt(input));
}
} // namespace game
