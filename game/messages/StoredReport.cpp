/*
 * Turns the saved bytes of a match result report back into a message object, accepting only four
 * command ids and only a frame of the exact length for its type. The header is parsed first, as
 * its id selects the type that reads everything.
 */
#include "game/messages/StoredReport.h"

#include "game/messages/MessageRegistry.h"

namespace game
{
bool IsMatchResultReport(uint16_t id)
{
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::CS_MATCH_COMPLETE:
        case MSG_COMMAND::CS_COLOSSEUM_COMPLETE:
        case MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE:
        case MSG_COMMAND::CS_ARENA_MATCH_COMPLETE: return true;
        default: return false;
    }
}

NetMessage* ParseStoredReport(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr || length < static_cast<size_t>(MsgBase::kPackedSize))
        return nullptr;
    ByteReader header(bytes, length);
    const MsgBase base = MsgBase::Parse(header);
    const uint16_t id = static_cast<uint16_t>(base.msg);
    if (!IsMatchResultReport(id))
        return nullptr;
    const MessageType* type = FindReceiveType(id);
    // A report is exactly its packed size: no tail, and the size field says so.
    if (type == nullptr || base.size != type->packedSize || length != static_cast<size_t>(type->packedSize))
        return nullptr;
    // A second reader starts again at byte 0, because the type reads the header too.
    ByteReader r(bytes, length);
    return type->read(r);
}
} // namespace game
