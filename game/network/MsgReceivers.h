#pragma once
// The receivers of server messages. Any engine object (in practice a screen or popup component)
// registers for a command id; every converted frame of that id is handed to each living receiver,
// in the order they registered, and then to the connection's owner, by calling the receiver's
// method named "OnRecv_" + the message class's name (public or not). The handler gets exactly
// the parameters it declares: the message, and for a second int parameter the position in the
// receive buffer where the frame's attached records start (frame start + packed size of the
// class). A receiver without such a method, or whose parameters cannot take these values, is
// skipped silently.
//
// Receivers are identified by engine instance id. Deregistration is deferred to the start of the
// next batch (CleanReceivers), so a handler may deregister itself or another receiver of the same
// command while they are being walked and still gets the rest of its batch; registration takes
// effect at once. A receiver destroyed without deregistering is skipped and removed at the next
// batch with the log line "{0} Receivers are not exist.".
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "game/messages/NetMessage.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Object;
}

namespace game
{
class ReplyTable;

class MsgReceivers
{
public:
    MsgReceivers() = default;
    MsgReceivers(const MsgReceivers&) = delete;
    MsgReceivers& operator=(const MsgReceivers&) = delete;

    // Registers at once and cancels a pending deregistration of the same pair. A null receiver
    // only makes the command's (empty) table.
    void RegMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver);
    // Records the removal; it takes effect at the next CleanReceivers.
    void DeregMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver);
    // At the start of each batch: drops destroyed receivers (one log line per command that lost
    // any), then applies the pending removals.
    void CleanReceivers();
    // True if `id` has no living object; forgets a destroyed one.
    bool IsNotExistObj(int32_t id);
    // Removes one registration; forgets the object once no command refers to it.
    void RemoveMsgReceiver(MSG_COMMAND msgCmd, int32_t id);
    // Empties every table (the connection's Initialize).
    void Clear();

    // Hands one converted frame to the registered receivers of its command, then to `owner`:
    // through `routes` when they serve the owner's class (a reply that neither a receiver nor a
    // route takes is logged), else by the handler's name as for the receivers.
    void Deliver(NetMessage* msg, int32_t frameStart, brask::Object* owner, const ReplyTable* routes = nullptr);

    // Calls the receiver's handler with `msg` (a handler that also wants an offset is skipped).
    static void ProcMsg(NetMessage* msg, brask::Object* receiver);
    // Calls the receiver's handler with `msg` and `offset` + the packed size of the message's class.
    static void ProcMsgAttachedInfo(NetMessage* msg, int32_t offset, brask::Object* receiver);

    // Inspection.
    bool IsRegistered(MSG_COMMAND msgCmd, int32_t id) const;
    bool HasObject(int32_t id) const { return m_ObjDic.count(id) != 0; }

private:
    static void Invoke(NetMessage* msg, brask::Object* receiver, const int32_t* attachedInfoStartOffset);

    // Per command, the instance ids in registration order (each once).
    std::map<MSG_COMMAND, std::vector<int32_t>> m_MsgReciverDic;
    std::map<MSG_COMMAND, std::vector<int32_t>> m_MsgReciverDeregDic;
    // One entry per distinct receiver, shared by all its commands; the handles keep it reachable.
    std::unordered_map<int32_t, brask::GCHandle> m_ObjDic;
};
} // namespace game
