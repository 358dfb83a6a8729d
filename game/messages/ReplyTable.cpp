/*
 * Routes each decoded reply to the code that handles it, by command id. Two tables are kept:
 * routes to OnRecv_ methods found by name on one owner class, and library functions installed one
 * by one. Dispatch tries the library table first and then the owner's routes, while Carry uses the
 * library table alone. A handler's exception is logged and not passed on, so the reply still
 * counts as handled.
 */
#include "game/messages/ReplyTable.h"

#include <exception>
#include <string>

#include "game/messages/CNetConverter.h"
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
namespace
{
// The handler `owner` declares for `type`, if its parameters can take the message (and an int).
bool Resolve(BraskClass* owner, const MessageType& type, ReplyRoute& route)
{
    // For SC_Login the method sought is OnRecv_SC_Login. Its parameters are judged afterwards by
    // ReplyHandlerParams, and route is written only when they fit.
    const std::string name = std::string("OnRecv_") + type.name;
    BraskMethod* handler = brask_class_get_method_from_name(owner, name.c_str(), -1);
    const int32_t count = ReplyHandlerParams(handler, type.scriptClass());
    if (count < 0)
        return false;
    route.type = &type;
    route.handler = handler;
    route.paramCount = count;
    return true;
}
} // namespace

int ReplyTable::InstallOwner(BraskClass* owner)
{
    // Clearing comes before the null test, so installing a null owner removes the old routes.
    // Library replies and awaited-only marks survive.
    Clear();
    if (owner == nullptr)
        return 0;
    m_Owner = owner;
    for (const MessageType& type : kMessageTypes)
    {
        if (!type.receivable)
            continue;
        const auto id = static_cast<uint16_t>(type.id);
        ReplyRoute route;
        if (!Resolve(owner, type, route))
            continue;
        // The id is the index, so id 300 needs 301 slots; Find recognises the gaps between by
        // their null type.
        if (m_Routes.size() <= id)
            m_Routes.resize(size_t{id} + 1);
        m_Routes[id] = route;
        ++m_Count;
    }
    return m_Count;
}

bool ReplyTable::Serves(const brask::Object* object) const
{
    return m_Owner != nullptr && object != nullptr && brask_class_is_subclass_of(object->GetClass(), m_Owner, false);
}

const ReplyRoute* ReplyTable::Find(uint16_t id) const
{
    if (id >= m_Routes.size() || m_Routes[id].type == nullptr)
        return nullptr;
    return &m_Routes[id];
}

bool ReplyTable::InstallLibraryReply(uint16_t id, LibraryReplyFn handler, bool takesRecords)
{
    const MessageType* type = FindReceiveType(id);
    if (type == nullptr || handler == nullptr)
        return false;
    if (m_Library.size() <= id)
        m_Library.resize(size_t{id} + 1);
    // Installing an id again replaces its handler without counting it twice.
    if (m_Library[id].type == nullptr)
        ++m_LibraryCount;
    m_Library[id] = LibraryReply{type, handler, takesRecords};
    return true;
}

// The pointer leads into m_Library, so it must not be kept across an InstallLibraryReply that may
// grow the vector.
const LibraryReply* ReplyTable::FindLibraryReply(uint16_t id) const
{
    if (id >= m_Library.size() || m_Library[id].type == nullptr)
        return nullptr;
    return &m_Library[id];
}

void ReplyTable::Call(const LibraryReply& reply, NetMessage* msg, int32_t attachedInfoStartOffset)
{
    // As a handler called by name: what it throws is logged, and the next reply goes on.
    try
    {
        reply.handler(msg, attachedInfoStartOffset);
    }
    catch (const brask::ScriptException& e)
    {
        // A script exception is logged as the object it carries; other C++ exceptions offer only
        // what(), so the type's name is put in front.
        KestoEngine::Debug::LogException(static_cast<System::Exception*>(e.Exception()));
    }
    catch (const std::exception& e)
    {
        KestoEngine::Debug::LogError(brask::String::New(std::string(reply.type->name) + ": " + e.what()));
    }
}

// The mark only silences ReportMissing; a handler installed for the id is still called.
bool ReplyTable::MarkAwaitedOnly(uint16_t id)
{
    if (FindReceiveType(id) == nullptr)
        return false;
    if (m_AwaitedOnly.size() <= id)
        m_AwaitedOnly.resize(size_t{id} + 1);
    m_AwaitedOnly[id] = true;
    return true;
}

void ReplyTable::ReportMissing(const NetMessage* msg) const
{
    const uint16_t id = static_cast<uint16_t>(msg->msgBase.msg);
    if (IsAwaitedOnly(id))
        return;
    KestoEngine::Debug::Log(brask::String::New("No handler for reply " + std::to_string(id) + " (" +
                                               brask_class_get_name(msg->GetClass()) + "); it is dropped."));
}

bool ReplyTable::Carry(NetMessage* msg, int32_t attachedInfoStartOffset) const
{
    if (msg == nullptr)
        return false;
    // The offset is handed on as given, and no owner is needed. The result says whether a handler
    // was found, not whether it succeeded.
    const uint16_t id = static_cast<uint16_t>(msg->msgBase.msg);
    const LibraryReply* reply = FindLibraryReply(id);
    if (reply == nullptr)
    {
        ReportMissing(msg);
        return false;
    }
    Call(*reply, msg, attachedInfoStartOffset);
    return true;
}

bool ReplyTable::Dispatch(NetMessage* msg, int32_t frameStart, brask::Object* owner, bool reportMissing) const
{
    if (msg == nullptr || !brask::IsAlive(owner))
        return false;
    const uint16_t id = static_cast<uint16_t>(msg->msgBase.msg);
    // As the receivers do: an offset only for a frame with attached records, and a handler that
    // wants one gets nothing without it.
    const bool attached = msg->msgBase.HasAttachedInfo();
    if (const LibraryReply* reply = FindLibraryReply(id))
    {
        // True without a call: the id has a handler, so the reply must not be reported as missing.
        if (reply->takesRecords && !attached)
            return true;
        Call(*reply, msg, attached ? frameStart + CNetConverter::GetSize(reply->type) : 0);
        return true;
    }
    const ReplyRoute* route = Find(id);
    if (route == nullptr)
    {
        if (reportMissing)
            ReportMissing(msg);
        return false;
    }
    if (route->paramCount == 2 && !attached)
        return true;
    // The tail begins after the fixed part: a frame at 100 whose type packs into 24 bytes gives
    // 124. Without a tail the offset is 0.
    int32_t offset = attached ? frameStart + CNetConverter::GetSize(route->type) : 0;
    // The message is passed as the object pointer itself, the int by its address, so offset has to
    // live until the invoke returns.
    void* args[2] = {msg, &offset};
    BraskObject* exception = nullptr;
    brask_runtime_invoke(route->handler, owner, route->paramCount > 0 ? args : nullptr, &exception);
    if (exception != nullptr)
        KestoEngine::Debug::LogException(static_cast<System::Exception*>(exception));
    return true;
}

void ReplyTable::Clear()
{
    m_Owner = nullptr;
    m_Routes.clear();
    m_Count = 0;
}

// Returns 0, 1 or 2 for a usable handler and -1 for one that cannot be called. The first parameter
// may be the message's class or a base such as NetMessage; the second must be a 32-bit int,
// because Dispatch passes the address of one.
int32_t ReplyHandlerParams(BraskMethod* handler, BraskClass* messageClass)
{
    if (handler == nullptr || !brask_method_is_instance(handler))
        return -1;
    const int count = brask_method_get_param_count(handler);
    if (count > 2)
        return -1;
    if (count >= 1 &&
        !brask_class_is_subclass_of(messageClass,
                                    brask_type_get_class_or_element_class(brask_method_get_param(handler, 0)), false))
        return -1;
    if (count == 2 && brask_type_get_type(brask_method_get_param(handler, 1)) != BRASK_TYPE_I4)
        return -1;
    return count;
}

// The one shared table is built on the first call, so code that runs during static initialisation
// can already install replies.
ReplyTable& GameReplies()
{
    static ReplyTable table;
    return table;
}
} // namespace game
