/*
 * Plugs cloning into the script bindings by copying the installed service table, replacing two
 * entries and setting it back, so the other services are kept.
 */
#include "Runtime/GameCode/CloneObjectBindings.h"

#include "Runtime/GameCode/CloneObject.h"
#include "scripting-api/bindings/EngineServices.h"

namespace
{
// Picks the overload that awakens the clones itself.
Object* InstantiateFromBindings(Object& original, const Vector3f& position, const Quaternionf& rotation)
{
    return InstantiateObject(original, position, rotation);
}
} // namespace

void InstallCloningIntoBindings()
{
    ScriptingEngineServices services = GetScriptingEngineServices();
    services.cloneObject = &CloneObject;
    services.instantiateObject = &InstantiateFromBindings;
    SetScriptingEngineServices(&services);
}
