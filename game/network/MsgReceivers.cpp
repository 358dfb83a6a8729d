#include "game/network/MsgReceivers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/messages/CNetConverter.h"
#include "game/messages/MessageRegistry.h"
#include "game/messages/ReplyTable.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
namespace
{
void AddOnce(std::vector<int32_t>& ids, int32_t id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

bool Contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

void MsgReceivers::RegMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver)
{
    std::vector<int32_t>& ids = m_MsgReciverDic[msgCmd];
    if (receiver == nullptr)
        return;
    const int32_t id = receiver->GetInstanceID();
    AddOnce(ids, id);
    m_ObjDic[id] = brask::GCHandle(receiver);
    if (auto pending = m_MsgReciverDeregDic.find(msgCmd); pending != m_MsgReciverDeregDic.end())
        std::erase(pending->second, id);
}

void MsgReceivers::DeregMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver)
{
    std::vector<int32_t>& ids = m_MsgReciverDeregDic[msgCmd];
    if (receiver != nullptr)
        AddOnce(ids, receiver->GetInstanceID());
}

void MsgReceivers::CleanReceivers()
{
    for (auto& [command, ids] : m_MsgReciverDic)
    {
        const size_t removed = std::erase_if(ids, [this](int32_t id) { return IsNotExistObj(id); });
        if (removed > 0)
            KestoEngine::Debug::Log(brask::String::New(std::to_string(removed) + " Receivers are not exist."));
    }
    // Taken out first: RemoveMsgReceiver never touches the pending table, but the walk must not
    // see it change either way.
    const auto pending = std::move(m_MsgReciverDeregDic);
    m_MsgReciverDeregDic.clear();
    for (const auto& [command, ids] : pending)
        for (int32_t id : ids)
            RemoveMsgReceiver(command, id);
}

bool MsgReceivers::IsNotExistObj(int32_t id)
{
    auto entry = m_ObjDic.find(id);
    if (entry == m_ObjDic.end())
        return true;
    if (brask::IsAlive(entry->second.Target()))
        return false;
    m_ObjDic.erase(entry);
    return true;
}

void MsgReceivers::RemoveMsgReceiver(MSG_COMMAND msgCmd, int32_t id)
{
    if (auto ids = m_MsgReciverDic.find(msgCmd); ids != m_MsgReciverDic.end())
        std::erase(ids->second, id);
    for (const auto& [command, ids] : m_MsgReciverDic)
        if (Contains(ids, id))
            return;
    m_ObjDic.erase(id);
}

void MsgReceivers::Clear()
{
    m_MsgReciverDic.clear();
    m_MsgReciverDeregDic.clear();
    m_ObjDic.clear();
}

bool MsgReceivers::IsRegistered(MSG_COMMAND msgCmd, int32_t id) const
{
    auto ids = m_MsgReciverDic.find(msgCmd);
    return ids != m_MsgReciverDic.end() && Contains(ids->second, id);
}

void MsgReceivers::Deliver(NetMessage* msg, int32_t frameStart, brask::Object* owner, const ReplyTable* routes)
{
    bool received = false;
    const auto deliver = [msg, frameStart](brask::Object* receiver) {
        if (msg->msgBase.HasAttachedInfo())
            ProcMsgAttachedInfo(msg, frameStart, receiver);
        else
            ProcMsg(msg, receiver);
    };
    if (auto ids = m_MsgReciverDic.find(msg->msgBase.msg); ids != m_MsgReciverDic.end())
    {
        // A copy: a handler may register receivers (at once) or empty the tables while this
        // message's receivers are being walked.
        const std::vector<int32_t> receivers = ids->second;
        received = !receivers.empty();
        for (int32_t id : receivers)
        {
            auto entry = m_ObjDic.find(id);
            if (entry == m_ObjDic.end())
                continue;
            // Held on the stack for the call: the handler may drop the table's handle.
            brask::Ref<brask::Object> receiver = entry->second.Target();
            deliver(receiver.Get());
        }
    }
    if (routes != nullptr && routes->Serves(owner))
        routes->Dispatch(msg, frameStart, owner, !received);
    else
        deliver(owner);
}

void MsgReceivers::ProcMsg(NetMessage* msg, brask::Object* receiver)
{
    Invoke(msg, receiver, nullptr);
}

void MsgReceivers::ProcMsgAttachedInfo(NetMessage* msg, int32_t offset, brask::Object* receiver)
{
    const MessageType* type = MessageTypeOf(msg);
    if (type == nullptr)
        return;
    const int32_t start = offset + CNetConverter::GetSize(type);
    Invoke(msg, receiver, &start);
}

void MsgReceivers::Invoke(NetMessage* msg, brask::Object* receiver, const int32_t* attachedInfoStartOffset)
{
    if (msg == nullptr || !brask::IsAlive(receiver))
        return;
    // The handler's name made on the stack: every message received passes here.
    const char* className = brask_class_get_name(msg->GetClass());
    char shortName[128];
    std::string longName;
    const char* name = shortName;
    if (std::snprintf(shortName, sizeof shortName, "OnRecv_%s", className) >= static_cast<int>(sizeof shortName))
    {
        longName = std::string("OnRecv_") + className;
        name = longName.c_str();
    }
    BraskMethod* handler = brask_class_get_method_from_name(receiver->GetClass(), name, -1);
    // The handler gets exactly what it declares; parameters that cannot take the message (or the
    // offset) would make the call unsound, so such a handler is skipped like a missing one.
    const int32_t count = ReplyHandlerParams(handler, msg->GetClass());
    if (count < 0 || (count == 2 && attachedInfoStartOffset == nullptr))
        return;
    int32_t offset = attachedInfoStartOffset != nullptr ? *attachedInfoStartOffset : 0;
    void* args[2] = {msg, &offset};
    BraskObject* exception = nullptr;
    brask_runtime_invoke(handler, receiver, count > 0 ? args : nullptr, &exception);
    // One failing handler does not cost the other receivers (or the rest of the batch) the message.
    if (exception != nullptr)
        KestoEngine::Debug::LogException(static_cast<System::Exception*>(exception));
}
} // namespace game
