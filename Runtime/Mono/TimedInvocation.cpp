#include "Runtime/Mono/TimedInvocation.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/ScriptingExceptions.h"

namespace
{
// The smallest repeat rate, 0.00001 as a 32-bit float (9.99999975e-06).
constexpr float kMinimumRepeatRate = 0.00001F;

char* CopyName(const std::string& name)
{
    char* copy = static_cast<char*>(std::malloc(name.size() + 1));
    std::memcpy(copy, name.c_str(), name.size() + 1);
    return copy;
}

// Null before the global managers exist (and after they are gone): nothing can be pending then.
DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager));
}
} // namespace

void ForwardInvokeDelayedCleanup(void* methodName)
{
    std::free(methodName);
}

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
    CallDelayed(&ForwardInvokeDelayed, PPtr<Object>(&behaviour), time, CopyName(methodName.AsUTF8()), repeatRate,
                &ForwardInvokeDelayedCleanup, DelayedCallMode::FixedStep | DelayedCallMode::AfterUpdate);
}

void CancelInvoke(ZedaDurerurod& behaviour, ICallString& methodName)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
        return;
    std::string name = methodName.AsUTF8();
    manager->CancelCallDelayed(PPtr<Object>(&behaviour), &ForwardInvokeDelayed, &ShouldCancelInvoke, name.data());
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
    std::string name = methodName.AsUTF8();
    return manager->HasDelayedCall(PPtr<Object>(&behaviour), &ForwardInvokeDelayed, &ShouldCancelInvoke, name.data());
}
