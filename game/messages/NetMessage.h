#pragma once
// The frame header MsgBase and NetMessage, the script class every message type derives from.
//
// A frame is a 6-byte little-endian header (u16 command id, i32 size of the whole frame, tail
// included) followed by the message's fixed layout and, for the tail ids, a tail. Message types
// are generated from game/messages/descriptions (one class per message: kId, kPackedSize, New,
// Write, Read and a field table); the generated code lives in <Family>Messages.gen.h.
#include <cstdint>
#include <string>

#include "game/messages/MsgCommand.gen.h"
#include "game/messages/WireTypes.h"

namespace game
{
struct MsgBase
{
    MSG_COMMAND msg;
    int32_t size;

    static constexpr int32_t kPackedSize = 6;

    void Write(ByteWriter& w) const
    {
        w.Write<uint16_t>(static_cast<uint16_t>(msg));
        w.Write<int32_t>(size);
    }
    void Read(ByteReader& r)
    {
        msg = static_cast<MSG_COMMAND>(r.Read<uint16_t>());
        size = r.Read<int32_t>();
    }
    static MsgBase Parse(ByteReader& r)
    {
        MsgBase b{};
        b.Read(r);
        return b;
    }
    // Whether frames of this id carry a tail (true for exactly the tail ids).
    bool HasAttachedInfo() const { return MsgCommandHasTail(static_cast<uint16_t>(msg)); }
    // "[MsgBase: msg=SC_LOGIN, size=24]"; an id that is no member shows as its number.
    std::string ToText() const;
    brask::String* ToString() const;
    bool operator==(const MsgBase&) const = default;
};

class NetMessage : public brask::Object
{
    BRASK_CLASS(NetMessage, brask::Object)
public:
    MsgBase msgBase;
};
} // namespace game
