#pragma once
// KestoEngine.Collider and KestoEngine.BoxCollider: the script handles of the engine's colliders,
// so far their enabled and trigger switches and the box's centre and size (the records touch
// hit-testing sizes; the shapes themselves come from the engine's colliders).
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class Collider : public Component
{
    BRASK_CLASS(Collider, Component)
public:
    bool get_enabled();
    void set_enabled(bool value);
    bool get_isTrigger();
    void set_isTrigger(bool value);
};

class BoxCollider : public Collider
{
    BRASK_CLASS(BoxCollider, Collider)
public:
    Vector3 get_center();
    void set_center(Vector3 value);
    Vector3 get_size();
    void set_size(Vector3 value);
};

// The native bodies of the internal calls (before the runtime starts), and the classes under their
// engine class ids (once it runs).
void RegisterPhysicsInternalCalls();
void RegisterPhysicsScriptingClasses();
} // namespace KestoEngine
