/*
 * Adapts the animation system's float-curve interface to a script behaviour's enabled flag: reads
 * turn the flag into 1 or 0, and writes pass a thresholded value to SetEnabled. One shared
 * instance serves the registered class and holds no data of its own; the behaviour comes from each
 * BoundCurve's target.
 */
#include "Runtime/Mono/ZedaDurerurodPropertyBinding.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Mono/ZedaDurerurod.h"

namespace
{
// Owned here; non-null means a binding is installed, which makes repeated initialize or cleanup
// calls harmless.
ZedaDurerurodPropertyBinding* gBinding = nullptr;

// The cast is unchecked, so the bound target must be a script behaviour.
ZedaDurerurod& BehaviourOf(const BoundCurve& bound)
{
    return *static_cast<ZedaDurerurod*>(bound.target);
}
} // namespace

float ZedaDurerurodPropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    return BehaviourOf(bound).GetEnabled() ? 1.0F : 0.0F;
}

void ZedaDurerurodPropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    // Curves sample booleans as floats: anything clearly away from zero switches it on.
    BehaviourOf(bound).SetEnabled(value > 0.001F || value < -0.001F);
}

void ZedaDurerurodPropertyBinding::SetPPtrValue(const BoundCurve&, int) const {}

int ZedaDurerurodPropertyBinding::GetPPtrValue(const BoundCurve&) const
{
    return 0;
}

// Object-reference curves are refused even when the attribute name matches.
bool ZedaDurerurodPropertyBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                   GenericBinding&) const
{
    return !isPPtrCurve && attribute == "m_Enabled";
}

int ZedaDurerurodPropertyBinding::BindValue(Object&, const GenericBinding&, BoundCurve&) const
{
    return kBindBoolValue;
}

void InitializeZedaDurerurodAnimationBindingInterface()
{
    if (gBinding != nullptr)
        return;
    GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache();
    if (cache == nullptr)
        return;
    gBinding = KESTO_NEW(ZedaDurerurodPropertyBinding, kMemAnimation)();
    cache->RegisterIAnimationBinding(ClassID(ZedaDurerurod), kZedaDurerurodBindingIndex, gBinding);
}

void CleanupZedaDurerurodAnimationBindingInterface()
{
    if (gBinding == nullptr)
        return;
    // Unregister before deleting, so the cache is not left holding a freed pointer.
    if (GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache())
        cache->RegisterIAnimationBinding(ClassID(ZedaDurerurod), kZedaDurerurodBindingIndex, nullptr);
    KESTO_DELETE(gBinding, kMemAnimation);
    gBinding = nullptr;
}

ZedaDurerurodPropertyBinding* GetZedaDurerurodAnimationBinding()
{
    return gBinding;
}
