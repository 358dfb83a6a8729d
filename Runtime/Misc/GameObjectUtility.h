#pragma once
// Destroying objects at once: components with their dependency check, game objects with their
// whole hierarchy (told first, then deleted together in one batch), everything else directly.
#include <cstdarg>
#include <string>

#include "Runtime/Utilities/dynamic_array.h"

class Object;
class Component;
class GameObject;

// Destroys the object now. forceDestroy skips the dependency check of components. Refusals are
// reported and leave the object alive.
void DestroyObjectHighLevel(Object* object, bool forceDestroy = false);
// Object.DestroyImmediate: the high-level destruction at once.
void DestroyObjectFromScriptingImmediate(Object* object, bool allowDestroyingAssets);
// Whether the component may be removed from its game object; the reason in error when not.
bool CanReplaceComponent(Component& component, std::string* error);
// The component's class name.
std::string GetComponentOrScriptName(Component& component);
// Destroys the game object, its components and all its descendants.
void DestroyGameObjectHierarchy(GameObject& gameObject);

// ---- Adding components and creating game objects ----
// Refusals return null (or false) and write their message to `error` when one is given.
struct ScriptingClass;

// Adds a component of the class (for the script-component class a script component of
// scriptClass), adding every missing required component first. The new component, or null.
Component* AddComponent(GameObject& go, int classID, ScriptingClass* scriptClass = nullptr,
                        std::string* error = nullptr);
// The same by name: a native class name, optionally prefixed "KestoEngine.".
Component* AddComponent(GameObject& go, const char* className, std::string* error = nullptr);
// Whether no attached component already covers the class (unless it allows multiple inclusion)
// and none conflicts with it.
bool CanAddComponent(GameObject& go, int classID);
// True for a concrete class; false with the list of concrete alternatives for an abstract one.
bool CheckForAbstractClass(GameObject& go, int classID, std::string* error);
// Whether a script component of the class may join the attached components: false when a base
// of the class disallows multiple inclusion and an attached script already derives from it (that
// base and the attached script's class come back through the out-parameters).
bool CanAddScript(GameObject& go, ScriptingClass* scriptClass, ScriptingClass** disallowingBase,
                  ScriptingClass** existing);
// Creates and attaches one component without requirement or conflict checks.
Component* AddComponentUnchecked(GameObject& go, int classID, ScriptingClass* scriptClass, std::string* error);
// Creates an active game object with the named components (a null-terminated list of names).
GameObject& CreateGameObject(const std::string& name, const char* componentName, ...);
// The same with hide flags; activated only when asked.
GameObject& CreateGameObjectWithHideFlags(const std::string& name, bool activate, int hideFlags,
                                          const char* componentName, ...);
// Adds the named components in order; each refusal is reported as an error.
void AddComponentsFromVAList(GameObject& go, const char* first, va_list rest);

// ---- Component queries across the hierarchy ----
class MonoScript;

// Appends the components derived from the class on the game object and all its descendants
// (depth first, a game object's own components first). Without includeInactive, inactive game
// objects, and so their whole subtrees, contribute nothing.
void GetComponentsInChildren(const GameObject& go, bool includeInactive, int classID,
                             dynamic_array<Component*>& result);
// With kExactType: appends the components of exactly the class on the game object and all its
// descendants, active or not.
template <bool kExactType>
void GetComponentsInChildrenImpl(GameObject& go, int classID, dynamic_array<Component*>& result);
// The component of exactly the class on the game object or its nearest ancestor; null when none.
Component* FindAncestorComponentExactTypeImpl(GameObject& go, int classID);
// For a native class the first component derived from it; for the script-component class the
// first script component whose script-side object has the script's class or a subclass of it.
Component* GetComponentWithScript(GameObject& go, int classID, MonoScript* script);
// Whether the component's script-side class is scriptClass or derives from it.
bool IsComponentSubclassOfMonoClass(Component& component, ScriptingClass* scriptClass);
