// Native bodies of KestoEngine.ParticleSystem and KestoEngine.Gradient: playing and stopping one
// engine particle system after its update jobs, and the engine gradient a script gradient owns.
#include <atomic>

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Math/Gradient.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/ParticleSystem.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

// Finalizers run on the main thread, but a count read from a test thread stays exact.
std::atomic<size_t> gLiveScriptGradients{0};

ParticleSystem& SystemOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<ParticleSystem>(self).GetReference();
}
void ParticleSystem_CUSTOM_Internal_Play(Handle self)
{
    ParticleSystem& system = SystemOf(self);
    ParticleSystem::SyncJobs();
    system.Play(true);
}
void ParticleSystem_CUSTOM_Internal_Stop(Handle self)
{
    ParticleSystem& system = SystemOf(self);
    ParticleSystem::SyncJobs();
    system.Stop();
}

K::Gradient& GradientOf(Handle self)
{
    return *static_cast<K::Gradient*>(Scripting::RaiseIfNull(self));
}
void Gradient_CUSTOM_Init(Handle self)
{
    K::Gradient& gradient = GradientOf(self);
    gradient.m_Ptr = reinterpret_cast<intptr_t>(new GradientNEW());
    ++gLiveScriptGradients;
}
// Clears m_Ptr, so a second clean-up finds nothing to free.
void Gradient_CUSTOM_Cleanup(Handle self)
{
    K::Gradient& gradient = GradientOf(self);
    if (gradient.m_Ptr == 0)
        return;
    delete reinterpret_cast<GradientNEW*>(gradient.m_Ptr);
    gradient.m_Ptr = 0;
    --gLiveScriptGradients;
}
} // namespace

namespace KestoEngine
{
size_t LiveScriptGradientCount()
{
    return gLiveScriptGradients.load();
}

void RegisterParticleInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.ParticleSystem::Internal_Play", (const void*)&ParticleSystem_CUSTOM_Internal_Play},
        {"KestoEngine.ParticleSystem::Internal_Stop", (const void*)&ParticleSystem_CUSTOM_Internal_Stop},
        {"KestoEngine.Gradient::Init", (const void*)&Gradient_CUSTOM_Init},
        {"KestoEngine.Gradient::Cleanup", (const void*)&Gradient_CUSTOM_Cleanup},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}
} // namespace KestoEngine
