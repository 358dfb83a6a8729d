#pragma once
// UIAtlas: the toolkit's sprite atlas on a game object. So far only what downloaded texture
// bundles need of it: it marks the bundle's main object as an atlas that texture widgets can take.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UIAtlas : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIAtlas, KestoEngine::ZedaDurerurod)
};
} // namespace zunda
