#pragma once
// The reply table: for each command the client receives, the one handler its owner (the game
// server client) carries the reply out with. The owner's library fills it when its classes
// register, walking the receive kinds the codec descriptions generate (kMessageTypes) once and
// resolving each kind's handler, the owner's method "OnRecv_" + the message class's name, there
// and then; a reply then costs one lookup by command, never a search of the owner's methods by
// name. A reply no handler was installed for is reported by its command and name, never a crash.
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

class ReplyTable
{
public:
    // Installs, for each receive kind, the handler `owner` declares for it; the owner's earlier
    // routes go first. Returns how many were installed.
    int InstallOwner(BraskClass* owner);
    BraskClass* Owner() const { return m_Owner; }
    // True when `object` is of the installed owner's class (or derives from it).
    bool Serves(const brask::Object* object) const;
    // The route of a command, or null (one lookup).
    const ReplyRoute* Find(uint16_t id) const;
    // Carries `msg` out with its route on `owner`; `frameStart` is where the frame starts in the
    // receive buffer. False when no route takes it (logged when `reportMissing`).
    bool Dispatch(NetMessage* msg, int32_t frameStart, brask::Object* owner, bool reportMissing) const;
    int32_t Count() const { return m_Count; }
    void Clear();

private:
    BraskClass* m_Owner = nullptr;
    std::vector<ReplyRoute> m_Routes; // by command id
    int32_t m_Count = 0;
};

// The game server client's table, filled when the network library's classes register.
ReplyTable& GameReplies();

// How many parameters a reply handler takes (0, 1: the message, 2: and the attached records'
// start), or -1 when they cannot take a message of `messageClass` (and an int).
int32_t ReplyHandlerParams(BraskMethod* handler, BraskClass* messageClass);
} // namespace game
