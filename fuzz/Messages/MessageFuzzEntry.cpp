/*
 * Turns raw fuzz bytes into message frames and runs the decoders over them, first as one frame
 * with a matching header and then as a stream that must bring its own headers. The list of
 * receivable types gives both the seeds and the inputs their numbering, so a seed built for entry
 * i is decoded as that same type. Both routes meet in the step that decodes the fixed part, skims
 * the tail and then applies the login rules. That step raises two counters, which the replay check
 * reads at the end. Initialization comes first because it starts scripting before messages are
 * created.
 */
#include "fuzz/Messages/MessageFuzzEntry.h"

#include <cstdio>
#include <vector>

#include "fuzz/Common/FuzzTarget.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/LoginRules.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;

namespace
{
// Built once, on first use, in the order of kMessageTypes. The pointers refer to the table's own
// entries, so the loop must keep taking them by reference: a by-value loop variable would leave
// them dangling.
std::vector<const MessageType*>& ReceiveTypes()
{
    static std::vector<const MessageType*> types = [] {
        std::vector<const MessageType*> t;
        for (const MessageType& m : kMessageTypes)
            if (m.receivable)
                t.push_back(&m);
        return t;
    }();
    return types;
}

size_t g_Decoded = 0;
// Raised from two places: SkimTail's result and the number of event dates read from a server-date
// reply.
size_t g_TailItems = 0;

// The login family's decoders over a decoded message.
void RunLoginRules(NetMessage* m, const uint8_t* frame, size_t length)
{
    // The casts rely on the id matching the message's real class. Both callers keep to this:
    // MessageFuzzOne writes the type's own id into the header, and DecodeStream finds the type by
    // the header's id.
    switch (m->msgBase.msg)
    {
        case MSG_COMMAND::SC_LOGIN: ReconnectBoxText(LoginOutcome(static_cast<SC_Login*>(m))); break;
        case MSG_COMMAND::SC_DUMMY_LOGIN: DummyLoginOutcome(static_cast<SC_DummyLogin*>(m)); break;
        case MSG_COMMAND::SC_MAINTENANCE: MaintenanceMinutes(static_cast<SC_Maintenance*>(m)); break;
        case MSG_COMMAND::SC_ENCRYPTION:
        {
            std::vector<uint8_t> key;
            EncryptionKeyBytes(EncryptionKeyText(static_cast<SC_Encryption*>(m), frame, length), key);
            break;
        }
        case MSG_COMMAND::SC_GUEST_EXIST_DATA: GuestExistDataOutcome(static_cast<SC_GuestExistData*>(m)); break;
        case MSG_COMMAND::SC_GUEST_BIND: GuestBindOutcome(static_cast<SC_GuestBind*>(m)); break;
        case MSG_COMMAND::SC_SERVERDATE:
        {
            auto* reply = static_cast<SC_ServerDate*>(m);
            g_TailItems += ReadEventDates(reply, frame, length).size();
            ServerDateFollowUp(reply);
            try
            {
                // The fixed second time keeps a run repeatable, independent of the real clock.
                ChooseServerClock(ServerDateOf(reply), System::DateTime::FromTicks(0));
            }
            catch (const brask::ScriptException&)
            {
                // A date out of range is refused by the date's constructor.
            }
            break;
        }
        default: break;
    }
}

// Decodes one frame that starts at `frame` and spans `frameLength` bytes (at most the header's size).
void DecodeFrame(const MessageType& type, const uint8_t* frame, size_t frameLength)
{
    NetMessage* m = CNetConverter::ByteArrayToObject(frame, frameLength, &type, 0);
    if (m == nullptr)
        return;
    ++g_Decoded;
    // The header's size is signed and may come straight from input, so it is raised to 0 before
    // the cast; -1 would otherwise become a huge size_t. With 20 bytes at hand, a size of 14 gives
    // 14, 1000 gives 20 and -1 gives 0.
    const size_t end = std::min(frameLength, static_cast<size_t>(std::max(m->msgBase.size, 0)));
    g_TailItems += static_cast<size_t>(SkimTail(type, m, frame, static_cast<size_t>(type.packedSize), end));
    RunLoginRules(m, frame, end);
}

// The frames of a receive buffer, split as the game connection does.
void DecodeStream(const uint8_t* data, size_t size)
{
    size_t at = 0;
    // `at` never passes `size`, because a frame is accepted only if it fits in what is left, so
    // the unsigned subtraction cannot wrap.
    while (size - at >= static_cast<size_t>(MsgBase::kPackedSize))
    {
        ByteReader r(data + at, MsgBase::kPackedSize);
        const MsgBase header = MsgBase::Parse(r);
        // The lower bound is tested first, so a negative size is refused before the cast to
        // size_t. It also guarantees that each round moves on by at least one header.
        if (header.size < MsgBase::kPackedSize || static_cast<size_t>(header.size) > size - at)
            return; // a partial frame waits for more bytes; a size below the header ends the buffer
        // A frame with an unknown id is stepped over by its size and does not end the stream.
        if (const MessageType* type = FindReceiveType(static_cast<uint16_t>(header.msg)))
            DecodeFrame(*type, data + at, static_cast<size_t>(header.size));
        at += static_cast<size_t>(header.size);
    }
}

// Writes the low `width` bytes of v, lowest first: 50002 (0xC352) with width 2 becomes 52 C3.
// Width may be at most 8, or the shift would exceed the 64-bit value.
void AppendLE(std::vector<uint8_t>& out, uint64_t v, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
} // namespace

void MessageFuzzInitialize()
{
    StartGameCoreScripting();
    SilenceFuzzConsole();
    ReceiveTypes();
}

void MessageFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    const auto& types = ReceiveTypes();
    // The modulo lets any 16-bit selector name a type: bytes 05 01 give 261, which in a list of
    // 100 would pick entry 61.
    const MessageType& type = *types[(data[0] | (data[1] << 8)) % types.size()];
    const uint8_t* body = data + 2;
    const size_t bodyLength = size - 2;
    std::vector<uint8_t> frame;
    frame.reserve(bodyLength + 6);
    AppendLE(frame, static_cast<uint16_t>(type.id), 2);
    // The size field counts its own 6-byte header (2 for the id, 4 for the size), so a body of 8
    // bytes is announced as 14.
    AppendLE(frame, static_cast<uint32_t>(bodyLength + 6), 4);
    frame.insert(frame.end(), body, body + bodyLength);
    DecodeFrame(type, frame.data(), frame.size());
    DecodeStream(body, bodyLength);
}

std::vector<std::vector<uint8_t>> BuildMessageFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    const auto& types = ReceiveTypes();
    for (size_t i = 0; i < types.size(); ++i)
    {
        const MessageType& type = *types[i];
        ByteArray* fixed = CNetConverter::ObjectToByteArray(type.newMessage());
        std::vector<uint8_t> seed;
        // The first 6 bytes are left out because MessageFuzzOne puts a fresh header before the
        // body.
        AppendLE(seed, i, 2);
        // The body without its header, then (for record tails) two zero records.
        seed.insert(seed.end(), fixed->Data() + 6, fixed->Data() + fixed->Length());
        if (type.tail.kind == eTailKind::Records || type.tail.kind == eTailKind::RecordIfZero)
            seed.insert(seed.end(), 2 * static_cast<size_t>(type.tail.recordSize), 0);
        seeds.push_back(seed);
    }
    // A server-date reply with two event dates and a stream of two frames (ping, encryption).
    std::vector<uint8_t> date = {0, 0};
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i]->id == MSG_COMMAND::SC_SERVERDATE)
            date = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
    AppendLE(date, 100, 4);
    for (int v : {2026, 12, 17, 11, 30, 0})
        AppendLE(date, static_cast<uint64_t>(v), 2);
    // This 2 matches the two records that follow. Each takes 44 bytes: a 4-byte number and two
    // texts of 19 characters with a closing zero.
    AppendLE(date, 2, 4);
    for (int r = 0; r < 2; ++r)
    {
        AppendLE(date, static_cast<uint64_t>(r + 1), 4);
        for (const char* text : {"2026-12-01 10:00:00", "2026-12-31 23:59:59"})
        {
            const std::string s(text);
            date.insert(date.end(), s.begin(), s.end());
            date.push_back(0);
        }
    }
    seeds.push_back(date);
    std::vector<uint8_t> stream = {0, 0};
    AppendLE(stream, 50002, 2);
    // Both frames of this stream are 14 bytes long: 6 of header and 8 of payload, the second
    // payload being a 4-byte length and its four characters.
    AppendLE(stream, 14, 4);
    AppendLE(stream, 1, 8);
    AppendLE(stream, 50003, 2);
    AppendLE(stream, 14, 4);
    AppendLE(stream, 4, 4);
    for (char c : std::string("AAE="))
        stream.push_back(static_cast<uint8_t>(c));
    seeds.push_back(stream);
    return seeds;
}

bool MessageFuzzReached()
{
    // Both counters are required, so a run that decodes fixed parts but never gets into a tail
    // still fails.
    if (g_Decoded > 0 && g_TailItems > 0)
        return true;
    std::printf("message fuzzing decoded %zu messages and %zu tail items\n", g_Decoded, g_TailItems);
    return false;
}
