#include "game/network/FrameSplitter.h"

#include <cstring> // std::memmove
#include <exception>

#include "game/messages/CNetConverter.h"
#include "game/core/Cipher.h"
#include "game/network/NetStream.h"

namespace game
{
FrameSplitter::FrameSplitter() : m_RecvBuf(ByteArray::New(kBufferSize)) {}

ByteArray* FrameSplitter::RecvBuf() const
{
    return static_cast<ByteArray*>(m_RecvBuf.Target());
}

uint8_t* FrameSplitter::ReadTarget() const
{
    return RecvBuf()->Data() + m_CurRecvBufOffset;
}

void FrameSplitter::KeepMessages(uint16_t command, NetMessage* kept, ReadInto readInto)
{
    m_Kept = brask::GCHandle(kept);
    m_KeptCommand = command;
    m_KeptRead = kept != nullptr ? readInto : nullptr;
}

NetMessage* FrameSplitter::Convert(const uint8_t* bytes, size_t frameEnd, const MessageType* type, int32_t start)
{
    const bool kept = m_KeptRead != nullptr && static_cast<uint16_t>(type->id) == m_KeptCommand &&
                      frameEnd - static_cast<size_t>(start) >= static_cast<size_t>(type->packedSize);
    if (!kept)
        return CNetConverter::ByteArrayToObject(bytes, frameEnd, type, start);
    NetMessage* message = static_cast<NetMessage*>(m_Kept.Target());
    try
    {
        ByteReader r(bytes + start, static_cast<size_t>(type->packedSize));
        m_KeptRead(message, r);
    }
    catch (const std::exception& e)
    {
        CNetConverter::LogFailure(e);
        return nullptr;
    }
    return message;
}

eFrameFault FrameSplitter::Received(int32_t count, Cipher& cipher, const FrameHandler& onFrame)
{
    if (count <= 0)
        return eFrameFault::None;
    return Split(m_CurRecvBufOffset + count, &cipher, m_CurRecvBufOffset, onFrame);
}

eFrameFault FrameSplitter::ProcMsgs(int32_t totalRecvSize, const FrameHandler& onFrame)
{
    return Split(totalRecvSize, nullptr, totalRecvSize, onFrame);
}

eFrameFault FrameSplitter::Split(int32_t totalRecvSize, Cipher* cipher, int32_t deciphered, const FrameHandler& onFrame)
{
    m_CurRecvBufOffset = 0;
    m_Unreadable.clear();
    constexpr int32_t h = MsgBase::kPackedSize;
    if (totalRecvSize < 1)
        return eFrameFault::None;
    ByteArray* buffer = RecvBuf();
    const uint8_t* bytes = buffer->Data();
    // Bytes are deciphered in wire order just before they are read, so a handler that re-keys the
    // read stream (SC_ENCRYPTION) has the bytes behind its frame deciphered with the new stream.
    // Every byte of the read passes the stream exactly once, whatever the outcome.
    const auto decipherTo = [&](int32_t end) {
        if (cipher != nullptr && end > deciphered)
        {
            cipher->DecryptSelf(buffer, end - deciphered, deciphered);
            deciphered = end;
        }
    };
    int32_t pos = 0;
    while (pos + h <= totalRecvSize)
    {
        decipherTo(pos + h);
        ByteReader r(bytes + pos, h);
        const MsgBase header = MsgBase::Parse(r);
        const MessageType* type = m_TypeLookup(static_cast<uint16_t>(header.msg));
        if (type == nullptr && header.size == 0)
        {
            decipherTo(totalRecvSize);
            return eFrameFault::UnknownEmpty;
        }
        if (header.size < h || header.size > kBufferSize)
        {
            decipherTo(totalRecvSize);
            return eFrameFault::BadSize;
        }
        if (header.size > totalRecvSize - pos)
            break; // incomplete: kept below
        decipherTo(pos + header.size);
        if (type != nullptr)
        {
            // The converter sees the frame's bytes only, so a size below the fixed layout fails
            // there instead of reading the next frame.
            if (NetMessage* message = Convert(bytes, static_cast<size_t>(pos + header.size), type, pos))
                onFrame(message, pos);
            else
                m_Unreadable.push_back(static_cast<uint16_t>(header.msg));
        }
        pos += header.size;
        if (pos >= totalRecvSize)
            return eFrameFault::None;
    }
    decipherTo(totalRecvSize);
    m_CurRecvBufOffset = totalRecvSize - pos;
    std::memmove(buffer->Data(), bytes + pos, static_cast<size_t>(m_CurRecvBufOffset));
    return eFrameFault::None;
}

FrameSplitter::StreamRead FrameSplitter::ReadFrom(NetStream& stream)
{
    StreamRead read;
    const int32_t room = ReadRoom();
    try
    {
        // Available also when the peer has closed or reset the connection: the read then returns
        // the end of the stream or fails.
        if (!stream.get_DataAvailable())
            return read;
        read.count = stream.Read(RecvBuf(), m_CurRecvBufOffset, room);
    }
    catch (const std::exception& e)
    {
        read.kind = StreamRead::Failed;
        read.error = e.what();
        return read;
    }
    if (read.count > 0)
        read.kind = StreamRead::Bytes;
    else if (room > 0)
        read.kind = StreamRead::Ended;
    return read;
}
} // namespace game
