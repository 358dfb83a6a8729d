#pragma once
// Helpers that connect engine objects with the script world: messages by method name to the
// script behaviours of a game object or of a whole hierarchy, destruction requested by scripts,
// scriptable objects, finding every object of a script type, and the script object of a tracked
// native object. The script handles themselves (ScriptingWrapperFor, ConnectScriptingWrapperToObject,
// CreateScriptingArrayFromScriptingObjects) live with the script bindings.
#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

class GameObject;

// A native object (an animation state, for example) whose script object is made on demand and
// held by a strong handle of the script runtime; the script object keeps the native pointer in
// its first field.
struct TrackedReferenceBase
{
    uint32_t m_MonoObjectReference = 0; // strong handle; 0 when none was made
};

namespace Scripting
{
enum FindMode
{
    kFindActiveSceneObjects = 1, // Object.FindObjectsOfType: what a scene script may see
    kFindAssets = 2,             // Resources.FindObjectsOfTypeAll: every loaded object
};

// Null for instance id 0; else the script handle of the object the id resolves to (loading it
// when needed), or null.
ScriptingObject* GetScriptingWrapperForInstanceID(int instanceID);
// Null for null. The handle's live script object when there is one; else a new script object of
// the class whose first field points back at the native object.
ScriptingObject* TrackedReferenceBaseToScriptingObjectImpl(TrackedReferenceBase* reference, ScriptingClass* klass);
// The native object goes away: its script object (if one was made and still lives) has its first
// field cleared, so script members reach nothing, and the handle is let go.
void ReleaseTrackedReference(TrackedReferenceBase& reference);

// Calls the instance method of that name on every script behaviour of the game object (not its
// children), enabled or not, with the argument when the method takes one. True when at least one
// behaviour had the method. An inactive game object receives nothing. A receiver that destroys
// the game object ends the send at once (true).
bool SendScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument);
// SendScriptingMessage to the game object, then to each child's hierarchy in child order (depth
// first). Children destroyed on the way are skipped; children added on the way are not visited.
bool BroadcastScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument);
// The forms the script interface calls; the options are not used and a message nobody receives
// is not reported.
bool SendScriptingMessage(GameObject& gameObject, const std::string& methodName, ScriptingObject* argument,
                          int options);
bool BroadcastScriptingMessage(GameObject& gameObject, const std::string& methodName, ScriptingObject* argument,
                               int options);

// Object.Destroy: refused outside play. A delay of 0 or less disables a behaviour at once, or every
// behaviour of a game object and of its direct children; the object is destroyed through a
// delayed call at the delay's end. Objects that are gone are ignored.
void DestroyObjectFromScripting(PPtr<Object> object, float delay);
// Disables every behaviour component of the game object.
void DisableBehaviours(GameObject* gameObject);

// ScriptableObject.CreateInstance by type object: a new script component bound to the type's
// class, reset; its script instance, or null for a type object without a class.
ScriptingObject* CreateScriptableObjectWithType(ScriptingObject* systemType);
// ScriptableObject.CreateInstance by class name, through the runtime script of that name. The
// refusals are reported and answer null.
ScriptingObject* CreateScriptableObject(const std::string& className);
// A script constructed a scriptable object with its own constructor: warns, then gives the
// instance an engine object.
void CreateEngineScriptableObject(ScriptingObject* instance);

// Every live object of the type's class as a script array of that class, in ascending instance-id
// order. Errors: a type object without a class, and a class that stands for no engine class.
ScriptingArray* FindObjectsOfType(ScriptingObject* systemType, FindMode mode);
// Whether FindObjectsOfType in mode 1 keeps the object (besides hide flags and persistence): an
// active game object, a component on an active game object, a scriptable object, any other object.
bool IsVisibleToSceneFind(Object& object);

// Makes the script bindings' Object.Destroy and FindObjectsOfType use the operations above.
void InstallScriptMessagesIntoBindings();
} // namespace Scripting
