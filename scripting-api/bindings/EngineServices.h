#pragma once
// The engine operations that the script bindings call but that live in engine subsystems built
// separately (clone and instantiate, high-level and delayed destruction, the keep-across-loads
// list, the activity test used by FindObjectsOfType). The engine installs them at start-up; an
// operation that is not installed falls back as each member says.
#include <string>

#include "stand-ins/brask/BraskApi.h"

class Object;
class Vector3f;
class Quaternionf;

struct ScriptingEngineServices
{
    // Copies `original` and everything it owns; the copy's name ends in "(Clone)". Unset: the
    // body raises KestoEngine.KestoException.
    Object* (*cloneObject)(Object& original);
    // As cloneObject, then places the copy's transform at the world position and rotation.
    Object* (*instantiateObject)(Object& original, const Vector3f& position, const Quaternionf& rotation);
    // Destroys at once (with the engine's own refusals). Unset: the object alone is destroyed.
    void (*destroyObjectHighLevel)(Object* object, bool forceDestroy);
    // Queues destruction after `delay` seconds (disabling behaviours at once for a delay <= 0).
    // Unset: nothing happens.
    void (*destroyObjectFromScripting)(int instanceID, float delay);
    // Adds the object to the list the next scene load keeps. Unset: nothing happens.
    void (*dontDestroyOnLoad)(Object& object);
    // Whether an object counts as active for FindObjectsOfType (a game object active in its
    // hierarchy; a component on one). Unset: every object counts as active.
    bool (*isActiveForFind)(Object& object);
    // The text of Object.ToString for a live object. Unset: KestoObjectToString's own format.
    std::string (*objectToString)(Object& object);
    // Reports a script exception with the instance id of its context object (0 for none).
    // Unset: the exception's type, message and stack trace are logged with mode 0x20104.
    void (*logException)(BraskObject* exception, int instanceID, const std::string& prefix);
};

// Installs the engine's operations (copied); null restores the fallbacks.
void SetScriptingEngineServices(const ScriptingEngineServices* services);
const ScriptingEngineServices& GetScriptingEngineServices();

// "null" for a null object, else "<name> (KestoEngine.<class name>)".
std::string KestoObjectToString(Object* object);

namespace Scripting
{
// Reports a script exception through the engine (see ScriptingEngineServices::logException).
void LogException(BraskObject* exception, int instanceID, const std::string& prefix = std::string());
} // namespace Scripting
