#include "Runtime/Mono/TimedInvocation.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/ScriptingExceptions.h"

namespace
{
// The smallest repeat rate, 0.00001 as a 32-bit float (9.99999975e-06).
constexpr float kMinimumRepeatRate = 0.00001F;

struct TransparentHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The method names of timed invocations, each kept once for the run: a pending call's user data
// is its name's kept text, so an Invoke copies nothing once its name was seen (scripts invoke a
// small fixed set of their own method names). Main thread only, as script calls are.
const char* KeptName(std::string_view name)
{
    static auto* s_Names = new std::unordered_set<std::string, TransparentHash, std::equal_to<>>();
    auto found = s_Names->find(name);
    if (found == s_Names->end())
        found = s_Names->emplace(name).first;
    return found->c_str();
}

// Null before the global managers exist (and after they are gone): nothing can be pending then.
DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager));
}
} // namespace

bool ShouldCancelInvoke(void* callUserData, void* methodName)
{
    return std::strcmp(static_cast<const char*>(callUserData), static_cast<const char*>(methodName)) == 0;
}

void ForwardInvokeDelayed(Object* object, void* methodName)
{
    ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(object);
    if (behaviour->GetInstance() == nullptr)
        return;
    // Parameterless methods only; a name without one is skipped silently.
    behaviour->CallMethodInactive(static_cast<const char*>(methodName));
}

void InvokeDelayed(ZedaDurerurod& behaviour, ICallString& methodName, float time, float repeatRate)
{
    if (repeatRate != 0.0F && !(repeatRate > kMinimumRepeatRate))
        Scripting::RaiseMonoException("Invoke repeat rate has to be larger than 0.00001F)");
    // The kept name needs no clean-up.
    char* name = const_cast<char*>(KeptName(StackUTF8(methodName).Get()));
    CallDelayed(&ForwardInvokeDelayed, PPtr<Object>(&behaviour), time, name, repeatRate, nullptr,
                DelayedCallMode::FixedStep | DelayedCallMode::AfterUpdate);
}

void CancelInvoke(ZedaDurerurod& behaviour, ICallString& methodName)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
        return;
    const StackUTF8 name(methodName);
    manager->CancelCallDelayed(PPtr<Object>(&behaviour), &ForwardInvokeDelayed, &ShouldCancelInvoke,
                               const_cast<char*>(name.CStr()));
}

void CancelInvoke(ZedaDurerurod& behaviour)
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCallDelayed(PPtr<Object>(&behaviour), &ForwardInvokeDelayed, nullptr, nullptr);
}

bool IsInvoking(ZedaDurerurod& behaviour, ICallString& methodName)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
        return false;
    const StackUTF8 name(methodName);
    return manager->HasDelayedCall(PPtr<Object>(&behaviour), &ForwardInvokeDelayed, &ShouldCancelInvoke,
                                   const_cast<char*>(name.CStr()));
}
