#include "game/network/FrameSplitter.h"

#include <cstring> // std::memmove

#include "game/messages/CNetConverter.h"
#include "game/network/Cipher.h"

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

eFrameFault FrameSplitter::Received(int32_t count, Cipher& cipher, const FrameHandler& onFrame)
{
    if (count <= 0)
        return eFrameFault::None;
    ByteArray* buffer = RecvBuf();
    cipher.DecryptSelf(buffer, count, m_CurRecvBufOffset);
    return ProcMsgs(m_CurRecvBufOffset + count, onFrame);
}

eFrameFault FrameSplitter::ProcMsgs(int32_t totalRecvSize, const FrameHandler& onFrame)
{
    m_CurRecvBufOffset = 0;
    constexpr int32_t h = MsgBase::kPackedSize;
    if (totalRecvSize < 1)
        return eFrameFault::None;
    ByteArray* buffer = RecvBuf();
    const uint8_t* bytes = buffer->Data();
    int32_t pos = 0;
    while (pos + h <= totalRecvSize)
    {
        ByteReader r(bytes + pos, h);
        const MsgBase header = MsgBase::Parse(r);
        const MessageType* type = GetMsgType(static_cast<uint16_t>(header.msg));
        if (type == nullptr && header.size == 0)
            return eFrameFault::UnknownEmpty;
        if (header.size < h || header.size > kBufferSize)
            return eFrameFault::BadSize;
        if (header.size > totalRecvSize - pos)
            break; // incomplete: kept below
        if (type != nullptr)
        {
            // The converter sees the frame's bytes only, so a size below the fixed layout fails
            // there instead of reading the next frame.
            if (NetMessage* message =
                    CNetConverter::ByteArrayToObject(bytes, static_cast<size_t>(pos + header.size), type, pos))
                onFrame(message, pos);
        }
        pos += header.size;
        if (pos >= totalRecvSize)
            return eFrameFault::None;
    }
    m_CurRecvBufOffset = totalRecvSize - pos;
    std::memmove(buffer->Data(), bytes + pos, static_cast<size_t>(m_CurRecvBufOffset));
    return eFrameFault::None;
}
} // namespace game
