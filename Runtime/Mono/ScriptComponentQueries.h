#pragma once
// Component queries by script type, as the script interface's GetComponent, GetComponents,
// GetComponentsInChildren, GetComponentsInParent and GetComponent(string) ask them. A script type
// is either the script class of an engine component class (compared by engine class id through
// the class-derivation table, no script calls) or a script behaviour class (compared with the
// script class of each script component's instance).
#include <string>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"
#include "Runtime/Utilities/dynamic_array.h"

class Component;
class GameObject;

enum ComponentSearchMethod
{
    kSearchByClassID = 0,     // the class is exactly the script class of an engine class
    kSearchByScriptClass = 1, // only script components, by their instance's script class
};
ComponentSearchMethod DetermineSearchMethod(ScriptingClass* klass);

// The first matching component of this game object only, active or not, as its script object;
// null when none. A null type object raises ArgumentException "Type cannot be null.".
ScriptingObject* ScriptingGetComponentOfType(GameObject& gameObject, ScriptingObject* systemType, bool generic);
ScriptingObject* ScriptingGetComponentOfType(GameObject& gameObject, ScriptingClass* klass);

// Appends the matching components to `result`:
//  - recursive false: this game object only;
//  - recursive true, reverse false: this game object, then each child's hierarchy in child order
//    (depth first, pre-order);
//  - recursive true, reverse true: this game object, then its parent and so on up to the root.
// Without includeInactive, game objects that are not active in the hierarchy contribute nothing
// (the walk goes on past them). Returns the element class of the script array to make: the
// searched class when isGenericTypeArray, else the script class of Component. A type object
// without a class appends nothing.
ScriptingClass* ScriptingGetComponentsOfType(GameObject& gameObject, ScriptingObject* systemType,
                                             bool isGenericTypeArray, bool recursive, bool includeInactive,
                                             bool reverse, dynamic_array<Component*>& result);
// The same search into a new script array of the element class above.
ScriptingArray* ScriptingGetComponentsOfType(GameObject& gameObject, ScriptingObject* systemType,
                                             bool isGenericTypeArray, bool recursive, bool includeInactive,
                                             bool reverse);
// The same search into a caller's List<T>: its item array is reused when long enough (slots past
// the matches become null), else replaced by one of exactly the match count; its size becomes the
// match count and its version goes up by one. A null list raises ArgumentException.
void ScriptingGetComponentsOfType(GameObject& gameObject, ScriptingObject* searchType, ScriptingObject* listElementType,
                                  bool recursive, bool includeInactive, bool reverse, ScriptingObject* resultList);

// GetComponent(string): an engine component class name gives the first component of that class;
// else a script class found through the runtime script of that name, or through a script
// component of the game object whose full class name equals the name, gives the script instance
// of the first script component of that class or a subclass. Null otherwise.
ScriptingObject* GetScriptingWrapperOfComponentOfGameObject(GameObject& gameObject, const std::string& typeName);
