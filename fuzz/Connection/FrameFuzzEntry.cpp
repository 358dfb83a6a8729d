#include "fuzz/Connection/FrameFuzzEntry.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "fuzz/Common/FuzzTarget.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/LoginRules.h"
#include "game/messages/Messages.gen.h"
#include "game/core/Cipher.h"
#include "game/network/FrameSplitter.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;

namespace
{
size_t g_Frames = 0;
size_t g_ReKeys = 0;
size_t g_FramesAfterReKey = 0;

std::vector<uint8_t> BytesOf(const ByteArray* a)
{
    return {a->Data(), a->Data() + a->Length()};
}

// The session key of an SC_ENCRYPTION frame at `start`, when it has a usable one.
bool SessionKeyOf(NetMessage* m, const uint8_t* buffer, int32_t start, std::vector<uint8_t>& key)
{
    if (m->msgBase.msg != MSG_COMMAND::SC_ENCRYPTION)
        return false;
    const size_t frameLength = static_cast<size_t>(m->msgBase.size);
    brask::String* text = EncryptionKeyText(static_cast<SC_Encryption*>(m), buffer + start, frameLength);
    return EncryptionKeyBytes(text, key) && !key.empty();
}

std::vector<uint8_t> Frame(NetMessage* m, const std::string& tail = {})
{
    m->msgBase.size = static_cast<int32_t>(MessageTypeOf(m)->packedSize + tail.size());
    std::vector<uint8_t> bytes = BytesOf(CNetConverter::ObjectToByteArray(m));
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}
} // namespace

void FrameFuzzInitialize()
{
    StartGameCoreScripting();
    SilenceFuzzConsole();
}

void FrameFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    uint32_t split = static_cast<uint32_t>(data[0] | (data[1] << 8)) | 1u;
    std::vector<uint8_t> rest(data + 2, data + size);

    static FrameSplitter splitter;
    splitter.Reset();
    Cipher client;
    XRC4 server(Cipher::DEFAULT_R_KEY());
    bool reKeyed = false;
    size_t at = 0;       // bytes of `rest` handed to the client so far
    size_t readBase = 0; // the position in `rest` of the receive buffer's first byte in this pass
    const FrameSplitter::FrameHandler onFrame = [&](NetMessage* m, int32_t start) {
        ++g_Frames;
        if (reKeyed)
            ++g_FramesAfterReKey;
        std::vector<uint8_t> key;
        if (!SessionKeyOf(m, splitter.RecvBuf()->Data(), start, key))
            return;
        // Both sides move to the key right behind its frame: the client as its handler does, the
        // server for the bytes it sends after the frame, which this read already holds
        // enciphered under the old key and the client has not deciphered yet.
        client.Init(std::span<const uint8_t>(key));
        server = XRC4(std::span<const uint8_t>(key));
        const size_t behind = static_cast<size_t>(start + m->msgBase.size);
        const size_t keyEnd = readBase + behind;
        if (keyEnd < at)
            server.codeBlock(rest.data() + keyEnd, splitter.RecvBuf()->Data() + behind, at - keyEnd);
        reKeyed = true;
        ++g_ReKeys;
    };
    while (at < rest.size())
    {
        // Read lengths from a small generator: 1 to 64 bytes, never more than the room left.
        split = split * 1103515245u + 12345u;
        size_t n = std::min<size_t>(1 + (split >> 16) % 64, rest.size() - at);
        n = std::min(n, static_cast<size_t>(splitter.ReadRoom()));
        server.codeBlock(rest.data() + at, splitter.ReadTarget(), n);
        readBase = at - static_cast<size_t>(splitter.CurRecvBufOffset());
        at += n;
        const eFrameFault fault = splitter.Received(static_cast<int32_t>(n), client, onFrame);
        if (fault != eFrameFault::None)
        {
            splitter.Reset();
            client.Init();
            server = XRC4(Cipher::DEFAULT_R_KEY());
            reKeyed = false;
        }
    }
}

std::vector<std::vector<uint8_t>> BuildFrameFuzzSeeds()
{
    SC_Ping* ping = SC_Ping::New();
    ping->timestamp = 638000000000000000;
    SC_Encryption* encryption = SC_Encryption::New();
    const std::string keyText = "AAECAwQFBgcICQoLDA0ODw==";
    encryption->key_length = static_cast<int32_t>(keyText.size());
    const std::vector<uint8_t> pingFrame = Frame(ping);
    const std::vector<uint8_t> keyFrame = Frame(encryption, keyText);
    const std::vector<uint8_t> dateFrame = Frame(SC_ServerDate::New());
    const std::vector<uint8_t> loginFrame = Frame(SC_Login::New());

    std::vector<std::vector<uint8_t>> seeds;
    for (uint16_t split : {uint16_t{1}, uint16_t{7}, uint16_t{0x5a5a}})
    {
        std::vector<uint8_t> seed = {static_cast<uint8_t>(split), static_cast<uint8_t>(split >> 8)};
        for (const auto* frame : {&pingFrame, &keyFrame, &pingFrame, &dateFrame, &loginFrame, &pingFrame})
            seed.insert(seed.end(), frame->begin(), frame->end());
        seeds.push_back(seed);
    }
    std::vector<uint8_t> unknownEmpty = {3, 0, 0x60, 0xEA, 0, 0, 0, 0};
    unknownEmpty.insert(unknownEmpty.end(), pingFrame.begin(), pingFrame.end());
    seeds.push_back(unknownEmpty);
    return seeds;
}

bool FrameFuzzReached()
{
    if (g_Frames > 0 && g_ReKeys > 0 && g_FramesAfterReKey > 0)
        return true;
    std::printf("frame fuzzing split %zu frames, re-keyed %zu times, %zu frames after a re-key\n", g_Frames, g_ReKeys,
                g_FramesAfterReKey);
    return false;
}
