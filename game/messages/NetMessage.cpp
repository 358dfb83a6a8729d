/*
 * Encodes text for fixed-size message fields, prints frame headers and finds a message type by id,
 * name or script class. The three lookups share the constant table kMessageTypes and return
 * pointers into it, so callers never free them. MessageTypeOf tries FindReceiveType first and
 * scans the table only when that entry is of another class.
 */
#include "game/messages/NetMessage.h"

#include "game/messages/MessageRegistry.h"

#include <cstring>

namespace game
{
// ---- Text fields
bool EncodeWireText(brask::String* text, eTextEncoding encoding, std::string& out)
{
    if (text == nullptr)
        return false;
    if (encoding == eTextEncoding::UTF8)
    {
        out = EncodeUtf8(text);
        return true;
    }
    out.resize(static_cast<size_t>(text->Length()));
    const uint16_t* units = text->Chars();
    for (int32_t i = 0; i < text->Length(); ++i)
        out[static_cast<size_t>(i)] = units[i] < 0x80 ? static_cast<char>(units[i]) : '?';
    return true;
}

void RaiseTextTooLong(size_t length, size_t capacity)
{
    const std::string message = "Destination array was not long enough: the text takes " + std::to_string(length) +
                                " bytes, the field holds " + std::to_string(capacity) + ".";
    brask::Throw<System::ArgumentException>(message.c_str());
}

// ---- Header
std::string MsgBase::ToText() const
{
    const char* name = MsgCommandName(static_cast<uint16_t>(msg));
    return "[MsgBase: msg=" + (name ? std::string(name) : std::to_string(static_cast<uint16_t>(msg))) +
           ", size=" + std::to_string(size) + "]";
}

brask::String* MsgBase::ToString() const
{
    return brask::String::New(ToText());
}

void NetMessage::Register(brask::ClassBuilder<NetMessage>& c)
{
    c.Name("", "NetMessage");
}

// ---- Lookups over the generated table
const MessageType* FindReceiveType(uint16_t id)
{
    // The table is ordered by id, receivable entries first among equal ids.
    size_t lo = 0, hi = kMessageTypeCount;
    // The search does not stop at a match but narrows to the first entry of the id, so one
    // receivable test is enough. For ids 10, 20, 20, 30 and id 20, hi goes 4, 2, 1, then lo
    // becomes 1.
    while (lo < hi)
    {
        const size_t mid = (lo + hi) / 2;
        if (static_cast<uint16_t>(kMessageTypes[mid].id) < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < kMessageTypeCount && static_cast<uint16_t>(kMessageTypes[lo].id) == id && kMessageTypes[lo].receivable)
        return &kMessageTypes[lo];
    return nullptr;
}

const MessageType* FindMessageType(const char* name)
{
    for (const MessageType& t : kMessageTypes)
        if (std::strcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}

const MessageType* MessageTypeOf(const NetMessage* message)
{
    if (message == nullptr)
        return nullptr;
    // The receive entry of the header's id first (one lookup), then the types sharing it.
    const uint16_t id = static_cast<uint16_t>(message->msgBase.msg);
    const BraskClass* klass = message->GetClass();
    // The class decides, not the id: a send-only type that shares its id with a reply fails this
    // test and is found by the scan.
    if (const MessageType* t = FindReceiveType(id); t != nullptr && t->scriptClass() == klass)
        return t;
    for (const MessageType& t : kMessageTypes)
        if (t.scriptClass() == klass)
            return &t;
    return nullptr;
}
} // namespace game
