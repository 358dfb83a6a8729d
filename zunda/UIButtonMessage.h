#pragma once
// UIButtonMessage, least form until the toolkit's widgets exist: a button that sends a named
// message to a target object when clicked while it is enabled.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UIButtonMessage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonMessage, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> target;
    brask::Ref<brask::String> functionName;
    // A click: sends functionName to the target when the button is enabled; false when ignored.
    bool OnClick();
};
} // namespace zunda
