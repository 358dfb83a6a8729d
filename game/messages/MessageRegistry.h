#pragma once
// The table of every generated message type (one entry per type, ordered by command id) and the
// id -> class lookups over it. The receive table holds each id the client can decode once: every
// id with a message type except the requests marked send-only in the descriptions (CS_Cheat,
// CS_MissionReward, CS_TeamAbility and the two notice relays that share 9000 with their reply).
#include <cstdint>

#include "game/messages/MessageTypeCount.gen.h"
#include "game/messages/NetMessage.h"

namespace game
{
enum class eTailKind : uint8_t
{
    None,
    Records,      // count × one record type
    Text,         // a length field's count of text bytes
    Texts,        // two texts, lengths in two fields
    RecordIfZero, // one record when the result field is 0
    CardOrItem,   // one BasicCardEx when the selector is non-zero, else one BasicItemInfo
    Opaque,       // records the client skips by the frame size
};

struct TailInfo
{
    eTailKind kind;
    int64_t (*first)(const NetMessage*);  // the count, length, result or selector field
    int64_t (*second)(const NetMessage*); // the second text's length (Texts)
    void (*readRecord)(ByteReader&);      // reads (and drops) one record
    int32_t recordSize;
    void (*readOtherRecord)(ByteReader&); // CardOrItem: the item record
    int32_t otherRecordSize;
};

struct MessageType
{
    const char* name;
    MSG_COMMAND id;
    int32_t packedSize;
    bool receivable;
    NetMessage* (*newMessage)();                   // header set, the rest zero
    NetMessage* (*read)(ByteReader&);              // header and fixed part
    void (*write)(const NetMessage*, ByteWriter&); // header and fixed part
    BraskClass* (*scriptClass)();
    const FieldInfo* fields;
    int32_t fieldCount;
    TailInfo tail;
};

extern const MessageType kMessageTypes[kMessageTypeCount];

// The type the client decodes frames of this id as, or null (no type, or send-only).
const MessageType* FindReceiveType(uint16_t id);
// A type by its name ("CS_Login"), or null.
const MessageType* FindMessageType(const char* name);
// The type of a message object (by its script class), or null.
const MessageType* MessageTypeOf(const NetMessage* message);
} // namespace game
