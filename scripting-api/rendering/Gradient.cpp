// Script side of Gradient: its engine gradient made and freed through internal calls. A file of
// its own, so a program may give the class bodies of its own without the particle system's.
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/rendering/ParticleSystem.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
ICallSlot<void (*)(Handle)> s_GradientInit{nullptr, "KestoEngine.Gradient::Init()"};
ICallSlot<void (*)(Handle)> s_GradientCleanup{nullptr, "KestoEngine.Gradient::Cleanup()"};
} // namespace

Gradient* Gradient::New()
{
    Gradient* g = brask::NewObject<Gradient>();
    g->Ctor();
    return g;
}
void Gradient::Init()
{
    s_GradientInit.Get()(this);
}
void Gradient::Cleanup()
{
    s_GradientCleanup.Get()(this);
}
// The runtime's base finalizer does nothing, so a failing clean-up is simply raised again.
void Gradient::Finalize()
{
    Cleanup();
}

void GradientColorKey::Register(brask::ClassBuilder<GradientColorKey>& c)
{
    c.Name("KestoEngine", "GradientColorKey", brask::kEngineImage)
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
}
void GradientAlphaKey::Register(brask::ClassBuilder<GradientAlphaKey>& c)
{
    c.Name("KestoEngine", "GradientAlphaKey", brask::kEngineImage)
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
}
void Gradient::Register(brask::ClassBuilder<Gradient>& c)
{
    c.Name("KestoEngine", "Gradient", brask::kEngineImage)
        .Field("m_Ptr", &Gradient::m_Ptr, BRASK_FIELD_PRIVATE)
        .Constructor(&Gradient::Ctor)
        .Finalizer(&Gradient::Finalize);
}

// The classes of this file, for the library's registration list.
void RegisterGradientClasses()
{
    brask::ClassOf<Gradient>();
}
} // namespace KestoEngine
