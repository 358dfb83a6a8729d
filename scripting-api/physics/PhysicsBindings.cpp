// Native bodies of KestoEngine.Collider and KestoEngine.BoxCollider.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Collider.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/physics/Collider.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

template <class T> T& EngineOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<T>(self).GetReference();
}

bool Collider_Get_Custom_PropEnabled(Handle self)
{
    return EngineOf<Collider>(self).GetEnabled();
}
void Collider_Set_Custom_PropEnabled(Handle self, bool value)
{
    EngineOf<Collider>(self).SetEnabled(value);
}
bool Collider_Get_Custom_PropIsTrigger(Handle self)
{
    return EngineOf<Collider>(self).GetIsTrigger();
}
void Collider_Set_Custom_PropIsTrigger(Handle self, bool value)
{
    EngineOf<Collider>(self).SetIsTrigger(value);
}
void BoxCollider_CUSTOM_GetCenter(Handle self, K::Vector3* out)
{
    const Vector3f& v = EngineOf<BoxCollider>(self).GetCenter();
    *out = K::Vector3(v.x, v.y, v.z);
}
void BoxCollider_CUSTOM_SetCenter(Handle self, K::Vector3* value)
{
    EngineOf<BoxCollider>(self).SetCenter(Vector3f(value->x, value->y, value->z));
}
void BoxCollider_CUSTOM_GetSize(Handle self, K::Vector3* out)
{
    const Vector3f& v = EngineOf<BoxCollider>(self).GetSize();
    *out = K::Vector3(v.x, v.y, v.z);
}
void BoxCollider_CUSTOM_SetSize(Handle self, K::Vector3* value)
{
    EngineOf<BoxCollider>(self).SetSize(Vector3f(value->x, value->y, value->z));
}
} // namespace

namespace KestoEngine
{
void RegisterPhysicsInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.Collider::get_enabled", (const void*)&Collider_Get_Custom_PropEnabled},
        {"KestoEngine.Collider::set_enabled", (const void*)&Collider_Set_Custom_PropEnabled},
        {"KestoEngine.Collider::get_isTrigger", (const void*)&Collider_Get_Custom_PropIsTrigger},
        {"KestoEngine.Collider::set_isTrigger", (const void*)&Collider_Set_Custom_PropIsTrigger},
        {"KestoEngine.BoxCollider::INTERNAL_get_center", (const void*)&BoxCollider_CUSTOM_GetCenter},
        {"KestoEngine.BoxCollider::INTERNAL_set_center", (const void*)&BoxCollider_CUSTOM_SetCenter},
        {"KestoEngine.BoxCollider::INTERNAL_get_size", (const void*)&BoxCollider_CUSTOM_GetSize},
        {"KestoEngine.BoxCollider::INTERNAL_set_size", (const void*)&BoxCollider_CUSTOM_SetSize},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterPhysicsScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(Collider), Collider::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(BoxCollider), BoxCollider::StaticClass());
}
} // namespace KestoEngine
