/*
 * Lets animation curves read and switch the sprite of a sprite renderer. GenerateBinding accepts
 * the curve, BindValue ties it to a target object, and the two PPtr methods then move instance ids
 * between curve and renderer. One binding object serves the whole class, owned here and registered
 * with the animation cache.
 */
#include "Runtime/Filters/Mesh/SpriteRendererAnimationBinding.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"

namespace
{
SpriteRendererAnimationBinding* gBinding = nullptr;

SpriteRenderer& RendererOf(const BoundCurve& bound)
{
    // The unchecked cast relies on BindValue having tested the target's type.
    return *static_cast<SpriteRenderer*>(bound.target);
}
} // namespace

void SpriteRendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int instanceID) const
{
    // Going through SetSprite refreshes bounds and property block, and costs little when the
    // sprite is unchanged.
    RendererOf(bound).SetSprite(PPtr<Sprite>::FromInstanceID(instanceID));
}

int SpriteRendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    return RendererOf(bound).GetSprite().GetInstanceID();
}

bool SpriteRendererAnimationBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                     GenericBinding& binding) const
{
    if (!isPPtrCurve || attribute != "m_Sprite")
        return false;
    // Only one attribute is supported, so a constant is enough to identify it.
    binding.attribute = 0;
    return true;
}

int SpriteRendererAnimationBinding::BindValue(Object& target, const GenericBinding&, BoundCurve& bound) const
{
    // Another type of target gets -1 and leaves bound untouched.
    if (!target.IsDerivedFrom<SpriteRenderer>())
        return -1;
    bound.target = &target;
    bound.bindingInterface = const_cast<SpriteRendererAnimationBinding*>(this);
    bound.bindKind = kSpriteRendererBindingIndex;
    return ClassID(Sprite);
}

void InitializeSpriteRendererAnimationBindingInterface()
{
    // A second call does nothing, and without a cache nothing is created, so a later call can
    // still succeed.
    if (gBinding != nullptr)
        return;
    GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache();
    if (cache == nullptr)
        return;
    gBinding = KESTO_NEW(SpriteRendererAnimationBinding, kMemAnimation)();
    cache->RegisterIAnimationBinding(ClassID(SpriteRenderer), kSpriteRendererBindingIndex, gBinding);
}

void CleanupSpriteRendererAnimationBindingInterface()
{
    if (gBinding == nullptr)
        return;
    // The cache's entry is cleared before the object is deleted, so that it doesn't keep a
    // dangling pointer.
    if (GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache())
        cache->RegisterIAnimationBinding(ClassID(SpriteRenderer), kSpriteRendererBindingIndex, nullptr);
    KESTO_DELETE(gBinding, kMemAnimation);
    gBinding = nullptr;
}

void ResetSpriteRendererAnimationBindingForTests()
{
    CleanupSpriteRendererAnimationBindingInterface();
    // Initialization needs a cache to register with, so one is set up first if there is none.
    if (GetGenericAnimationBindingCache() == nullptr)
        ResetGenericAnimationBindingCacheForTests();
    InitializeSpriteRendererAnimationBindingInterface();
}
