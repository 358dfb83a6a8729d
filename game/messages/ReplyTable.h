#pragma once
// The reply table: for each command the client receives, the one handler the reply is carried out
// with. Each game library installs the handlers of the replies it owns (a plain function beside
// the appliers it calls) when its classes register; the game server client's methods
// "OnRecv_" + the message class's name, which the codec generator writes for those replies, are
// one lookup here. A command no library handles yet goes to its owner's (the game server
// client's) method of that name, resolved once when the owner's library's classes register,
// walking the receive kinds the codec descriptions generate (kMessageTypes). A reply then costs
// one lookup by command, never a search of the owner's methods by name. A reply no handler was
// installed for is reported by its command and name, never a crash, unless it is marked as one the
// client only awaits.
//
// The handler gets exactly the parameters it declares: the message, and for a second int
// parameter the position in the receive buffer where the frame's attached records start. A method
// whose parameters cannot take these values is not installed, as the receivers skip it.
#include <cstdint>
#include <vector>

#include "game/messages/MessageRegistry.h"
#include "game/messages/NetMessage.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
struct ReplyRoute
{
    const MessageType* type = nullptr; // null: nothing installed for the command
    BraskMethod* handler = nullptr;
    int32_t paramCount = 0; // 2: also takes the attached records' start
};

// A library's handler of one reply: the message and, for a reply that carries attached records,
// where they start in the receive buffer.
using LibraryReplyFn = void (*)(NetMessage* msg, int32_t attachedInfoStartOffset);

struct LibraryReply
{
    const MessageType* type = nullptr; // null: no library handles the command
    LibraryReplyFn handler = nullptr;
    bool takesRecords = false; // called only for a frame with attached records
};

class ReplyTable
{
public:
    // Installs a library's handler of the receive kind `id` (the one before goes). Kept when the
    // owner is installed again or cleared; false when the client decodes no reply of that id.
    bool InstallLibraryReply(uint16_t id, LibraryReplyFn handler, bool takesRecords);
    // The library's handler of a command, or null (one lookup).
    const LibraryReply* FindLibraryReply(uint16_t id) const;
    // Carries `msg` out with its library's handler (the client's generated OnRecv_ methods);
    // false, logged by command and name, when no library installed one.
    bool Carry(NetMessage* msg, int32_t attachedInfoStartOffset) const;
    int32_t LibraryCount() const { return m_LibraryCount; }
    // Marks the receive kind `id` as a reply the client reads nothing of: it only completes the
    // request that awaits it (the awaited records are kept apart from the handlers). Such a reply
    // goes to no handler and is not reported as dropped. False when the client decodes no reply of
    // that id. Kept when the owner is installed again or cleared.
    bool MarkAwaitedOnly(uint16_t id);
    bool IsAwaitedOnly(uint16_t id) const { return id < m_AwaitedOnly.size() && m_AwaitedOnly[id]; }

    // Installs, for each receive kind, the handler `owner` declares for it; the owner's earlier
    // routes go first. Returns how many were installed.
    int InstallOwner(BraskClass* owner);
    BraskClass* Owner() const { return m_Owner; }
    // True when `object` is of the installed owner's class (or derives from it).
    bool Serves(const brask::Object* object) const;
    // The route of a command, or null (one lookup).
    const ReplyRoute* Find(uint16_t id) const;
    // Carries `msg` out with its library's handler, else with its route on `owner`; `frameStart` is where the frame
    // starts in the receive buffer. False when no route takes it (logged when `reportMissing`).
    bool Dispatch(NetMessage* msg, int32_t frameStart, brask::Object* owner, bool reportMissing) const;
    int32_t Count() const { return m_Count; }
    // Forgets the owner and its routes (the libraries' handlers stay).
    void Clear();

private:
    static void Call(const LibraryReply& reply, NetMessage* msg, int32_t attachedInfoStartOffset);
    void ReportMissing(const NetMessage* msg) const;

    std::vector<LibraryReply> m_Library; // by command id
    int32_t m_LibraryCount = 0;
    std::vector<bool> m_AwaitedOnly; // by command id
    BraskClass* m_Owner = nullptr;
    std::vector<ReplyRoute> m_Routes; // by command id
    int32_t m_Count = 0;
};

// The game's table: the libraries' handlers, installed when their classes register, and the game
// server client's routes, filled when the network library's classes register.
ReplyTable& GameReplies();

// Installs `Handler`, a function of a message (and, for a reply with attached records, an int: where
// they start), for the message's command: InstallReply<&OnRecv_SC_Item_Count>(GameReplies()).
template <class Fn> struct LibraryReplyOf;
template <class Msg> struct LibraryReplyOf<void (*)(Msg*)>
{
    using Message = Msg;
    static constexpr bool kTakesRecords = false;
};
template <class Msg> struct LibraryReplyOf<void (*)(Msg*, int32_t)>
{
    using Message = Msg;
    static constexpr bool kTakesRecords = true;
};
template <auto Handler> bool InstallReply(ReplyTable& table)
{
    using Of = LibraryReplyOf<decltype(Handler)>;
    using Msg = typename Of::Message;
    // The table hands a handler only messages of the receive kind of its command, Msg's own.
    return table.InstallLibraryReply(
        static_cast<uint16_t>(Msg::kId),
        [](NetMessage* msg, int32_t attachedInfoStartOffset) {
            if constexpr (Of::kTakesRecords)
                Handler(static_cast<Msg*>(msg), attachedInfoStartOffset);
            else
                Handler(static_cast<Msg*>(msg));
        },
        Of::kTakesRecords);
}

// How many parameters a reply handler takes (0, 1: the message, 2: and the attached records'
// start), or -1 when they cannot take a message of `messageClass` (and an int).
int32_t ReplyHandlerParams(BraskMethod* handler, BraskClass* messageClass);
} // namespace game
