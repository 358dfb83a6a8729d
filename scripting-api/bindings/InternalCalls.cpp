/*
 * Native bodies go into the runtime's own table, and lookups ask that table alone. Beside it a
 * mutex-guarded list records the names in the order they were first added, just for
 * GetRegisteredNames.
 */
#include "scripting-api/bindings/InternalCalls.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "stand-ins/brask/Brask.h"

namespace
{
struct NameList
{
    std::mutex mutex;
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
};
NameList& Names()
{
    // Allocated once and never deleted, so names can still be added or listed while other statics
    // are being destroyed.
    static NameList* list = new NameList;
    return *list;
}
} // namespace

namespace InternalCalls
{
void Add(const char* name, const void* function)
{
    if (name == nullptr)
        return;
    brask_add_internal_call(name, function);
    NameList& list = Names();
    std::lock_guard<std::mutex> lock(list.mutex);
    // A repeated name has reached the runtime again above, but keeps its single place in the list.
    if (list.seen.insert(name).second)
        list.names.push_back(name);
}

const void* Resolve(const char* signature)
{
    if (signature == nullptr)
        return nullptr;
    if (const void* f = brask_lookup_internal_call(signature))
        return f;
    const char* paren = std::strchr(signature, '(');
    if (paren == nullptr)
        return nullptr;
    // "A.B::F(int)" is looked up a second time as "A.B::F".
    const std::string name(signature, static_cast<size_t>(paren - signature));
    return brask_lookup_internal_call(name.c_str());
}

std::vector<std::string> GetRegisteredNames()
{
    NameList& list = Names();
    std::lock_guard<std::mutex> lock(list.mutex);
    return list.names;
}

const void* ResolveOrRaise(const char* signature)
{
    if (const void* f = Resolve(signature))
        return f;
    // ICallSlot calls through the result without a null test, so a missing body has to end in an
    // exception here.
    const std::string message =
        std::string("No native body is registered for the internal call ") + (signature ? signature : "(null)");
    brask::RaiseByName("System", "MissingMethodException", message.c_str());
}
} // namespace InternalCalls

void mono_add_internal_call(const char* name, const void* function)
{
    InternalCalls::Add(name, function);
}
