#pragma once
// UICheckboxControlledObject: activates or deactivates a game object with the checkbox on its
// object (inverted with `inverse`) and has the panel above the target rebuild its draw calls.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UICheckboxControlledObject : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UICheckboxControlledObject, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> target;
    bool inverse;

    void OnActivate(bool isActive);
};
} // namespace zunda
