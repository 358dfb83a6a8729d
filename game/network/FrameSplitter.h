#pragma once
// The receive side of a game-server connection: one buffer of 65,536 bytes, allocated once and
// reused for every read. New bytes are read behind the kept start of an incomplete frame,
// deciphered in place with the connection's read stream and split into frames by their 6-byte
// header (16-bit command id, 32-bit total size). Each frame is deciphered just before it is split
// off, so when a frame's handler re-keys the read stream (SC_ENCRYPTION) the bytes behind it in
// the same read are deciphered with the new stream; without a re-key every byte of a read passes
// the stream in order, exactly as if the whole read were deciphered at once. Each frame of a known command is converted
// where it lies and handed to the caller with its start in the buffer, so handlers can read attached records from the
// buffer before the pass returns; only an incomplete tail is moved to the front. Malformed input ends the pass with a
// fault and drops every byte received so far:
//   - an unknown command whose size field is 0 (the quit box's case);
//   - a size below the header, negative, or above the buffer (such a frame could never be
//     completed or stepped over).
// An unknown command of any other size is skipped; a known command whose size is below its fixed
// layout cannot be converted (three log lines) and is skipped too.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/messages/MessageRegistry.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class Cipher;
class NetStream;
using ByteArray = brask::Array<uint8_t>;

enum class eFrameFault
{
    None,
    UnknownEmpty, // an unknown command with size 0
    BadSize,      // a size below the header, negative, or above the buffer
};

class FrameSplitter
{
public:
    static constexpr int32_t kBufferSize = 65536;
    // A frame of a known command: its message and where the frame starts in RecvBuf().
    using FrameHandler = std::function<void(NetMessage* message, int32_t frameStart)>;

    FrameSplitter();
    FrameSplitter(const FrameSplitter&) = delete;
    FrameSplitter& operator=(const FrameSplitter&) = delete;

    ByteArray* RecvBuf() const;
    // Length of the kept start of an incomplete frame (0 to kBufferSize).
    int32_t CurRecvBufOffset() const { return m_CurRecvBufOffset; }
    // Where the next read goes, and how many bytes it may take.
    uint8_t* ReadTarget() const;
    int32_t ReadRoom() const { return kBufferSize - m_CurRecvBufOffset; }
    // After a read of `count` bytes into ReadTarget(): splits everything held as ProcMsgs does,
    // deciphering the new bytes in place with the read stream of `cipher` frame by frame, before
    // each frame is handed on (the whole read when the pass ends early with a fault).
    eFrameFault Received(int32_t count, Cipher& cipher, const FrameHandler& onFrame);
    // Splits RecvBuf()[0, totalRecvSize) and hands each known frame to onFrame in order; keeps an
    // incomplete tail at the front.
    eFrameFault ProcMsgs(int32_t totalRecvSize, const FrameHandler& onFrame);
    // The commands of the whole frames the last pass could not read (a size below the command's
    // fixed layout, a field that runs past the frame), in wire order: each was stepped over and
    // handed to nobody.
    const std::vector<uint16_t>& UnreadableFrames() const { return m_Unreadable; }
    // Drops the kept start of a frame (at every connect: a new connection's bytes never continue
    // an old one's frame).
    void Reset() { m_CurRecvBufOffset = 0; }

    // One poll of a connection's stream into the buffer, after the kept start of a frame: Nothing
    // when no bytes wait (or the buffer is full), Bytes with `count`, Ended when the peer closed
    // the stream, Failed with `error` when the read raised.
    struct StreamRead
    {
        enum Kind
        {
            Nothing,
            Bytes,
            Ended,
            Failed
        } kind = Nothing;
        int32_t count = 0;
        std::string error;
    };
    StreamRead ReadFrom(NetStream& stream);

    // The class frames of this command are converted to, or null.
    static const MessageType* GetMsgType(uint16_t command) { return FindReceiveType(command); }
    // The lookup this splitter converts frames by: the client's receive table unless set (a
    // server that reads the client's requests sets one that knows them).
    using TypeLookup = const MessageType* (*)(uint16_t command);
    void SetTypeLookup(TypeLookup lookup) { m_TypeLookup = lookup != nullptr ? lookup : &FindReceiveType; }

    // Frames of `command` are read by `readInto` into `kept` (which has that command's class)
    // instead of into a new message each: for a reply that comes again and again and that no
    // handler keeps past its call (the chat's ping reply), so that it allocates nothing. A frame
    // too short for the fixed layout fails as for any other command. One command at a time.
    using ReadInto = void (*)(NetMessage* kept, ByteReader& r);
    void KeepMessages(uint16_t command, NetMessage* kept, ReadInto readInto);

private:
    // The message of one whole frame of a known command at `start`: the kept one for its command.
    NetMessage* Convert(const uint8_t* bytes, size_t frameEnd, const MessageType* type, int32_t start);
    // RecvBuf()[deciphered, totalRecvSize) is still enciphered (none when cipher is null).
    eFrameFault Split(int32_t totalRecvSize, Cipher* cipher, int32_t deciphered, const FrameHandler& onFrame);

    brask::GCHandle m_RecvBuf;
    int32_t m_CurRecvBufOffset = 0;
    TypeLookup m_TypeLookup = &FindReceiveType;
    brask::GCHandle m_Kept;
    uint16_t m_KeptCommand = 0;
    ReadInto m_KeptRead = nullptr;
    std::vector<uint16_t> m_Unreadable;
};
} // namespace game
