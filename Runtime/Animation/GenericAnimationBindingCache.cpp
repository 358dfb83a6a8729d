#include "Runtime/Animation/GenericAnimationBindingCache.h"

namespace
{
struct CustomBinding
{
    int classID = 0;
    IAnimationBinding* binding = nullptr;
};
CustomBinding gCustomBindings[GenericAnimationBindingCache::kMaxCustomBindings];

bool InRange(int customType)
{
    return customType >= 0 && customType < GenericAnimationBindingCache::kMaxCustomBindings;
}
} // namespace

void GenericAnimationBindingCache::RegisterIAnimationBinding(int classID, int customType, IAnimationBinding* binding)
{
    if (!InRange(customType))
        return;
    gCustomBindings[customType].classID = binding != nullptr ? classID : 0;
    gCustomBindings[customType].binding = binding;
}

IAnimationBinding* GenericAnimationBindingCache::GetIAnimationBinding(int customType)
{
    return InRange(customType) ? gCustomBindings[customType].binding : nullptr;
}

int GenericAnimationBindingCache::GetIAnimationBindingClassID(int customType)
{
    return InRange(customType) ? gCustomBindings[customType].classID : 0;
}
