#include "Runtime/Mono/ScriptComponentQueries.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
// What one query looks for, decided once before the walk.
struct ComponentQuery
{
    ComponentSearchMethod method;
    int classID;           // kSearchByClassID
    ScriptingClass* klass; // the searched script class
};

// One look-up of the class's engine class id decides the method too (as DetermineSearchMethod does).
ComponentQuery MakeQuery(ScriptingClass* klass)
{
    ScriptingManager* manager = GetScriptingManager();
    const int classID = manager != nullptr ? manager->ClassIDForScriptingClass(klass) : -1;
    if (classID != -1)
        return {kSearchByClassID, classID, klass};
    return {kSearchByScriptClass, -1, klass};
}

bool Matches(const ComponentQuery& query, int componentClassID, Component* component)
{
    if (query.method == kSearchByClassID)
    {
        if (componentClassID == query.classID)
            return true;
        // Queries for Camera and Animation take only components of exactly that class.
        return query.classID != ClassID(Camera) && query.classID != ClassID(Animation) &&
               Object::IsDerivedFromClassID(componentClassID, query.classID);
    }
    if (componentClassID != ClassID(ZedaDurerurod) || component == nullptr)
        return false;
    ScriptingClass* klass = static_cast<ZedaDurerurod*>(component)->GetClass();
    return klass != nullptr && scripting_class_is_subclass_of(klass, query.klass);
}

Component* FindFirst(const GameObject& gameObject, const ComponentQuery& query)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (Matches(query, gameObject.GetComponentClassIDAtIndex(i), component))
            return component;
    }
    return nullptr;
}

void AppendMatches(const GameObject& gameObject, const ComponentQuery& query, bool includeInactive,
                   dynamic_array<Component*>& result)
{
    if (!includeInactive && !gameObject.IsActive())
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (!Matches(query, gameObject.GetComponentClassIDAtIndex(i), component))
            continue;
        if (result.empty())
            result.reserve(10);
        result.push_back(component);
    }
}

void AppendMatchesInChildren(const GameObject& gameObject, const ComponentQuery& query, bool includeInactive,
                             dynamic_array<Component*>& result)
{
    AppendMatches(gameObject, query, includeInactive, result);
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
            AppendMatchesInChildren(*child, query, includeInactive, result);
    }
}

void AppendMatchesInParents(const GameObject& gameObject, const ComponentQuery& query, bool includeInactive,
                            dynamic_array<Component*>& result)
{
    AppendMatches(gameObject, query, includeInactive, result);
    Transform* transform = gameObject.GetTransformPtr();
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
    {
        if (GameObject* ancestor = parent->GetGameObjectPtr())
            AppendMatches(*ancestor, query, includeInactive, result);
    }
}

ScriptingObject* WrapperOf(Component* component)
{
    return reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(component));
}

// Wrappers of the components, in order.
dynamic_array<BraskObject*> WrappersOf(const dynamic_array<Component*>& components)
{
    dynamic_array<BraskObject*> wrappers(kMemTempAlloc);
    wrappers.reserve(components.size());
    for (Component* component : components)
        wrappers.push_back(Scripting::ScriptingWrapperFor(component));
    return wrappers;
}
} // namespace

ComponentSearchMethod DetermineSearchMethod(ScriptingClass* klass)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager != nullptr && manager->ClassIDForScriptingClass(klass) != -1)
        return kSearchByClassID;
    return kSearchByScriptClass;
}

ScriptingObject* ScriptingGetComponentOfType(GameObject& gameObject, ScriptingClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    return WrapperOf(FindFirst(gameObject, MakeQuery(klass)));
}

ScriptingObject* ScriptingGetComponentOfType(GameObject& gameObject, ScriptingObject* systemType, bool)
{
    if (systemType == nullptr)
        Scripting::RaiseArgumentException("Type cannot be null.");
    return ScriptingGetComponentOfType(gameObject, scripting_class_from_systemtypeinstance(systemType));
}

ScriptingClass* ScriptingGetComponentsOfType(GameObject& gameObject, ScriptingObject* systemType,
                                             bool isGenericTypeArray, bool recursive, bool includeInactive,
                                             bool reverse, dynamic_array<Component*>& result)
{
    ScriptingClass* klass = scripting_class_from_systemtypeinstance(systemType);
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClass* elementClass = isGenericTypeArray   ? klass
                                   : manager != nullptr ? manager->ClassIDToScriptingClass(ClassID(Component))
                                                        : nullptr;
    if (klass == nullptr)
        return elementClass;
    const ComponentQuery query = MakeQuery(klass);
    if (!recursive)
        AppendMatches(gameObject, query, includeInactive, result);
    else if (!reverse)
        AppendMatchesInChildren(gameObject, query, includeInactive, result);
    else
        AppendMatchesInParents(gameObject, query, includeInactive, result);
    return elementClass;
}

ScriptingArray* ScriptingGetComponentsOfType(GameObject& gameObject, ScriptingObject* systemType,
                                             bool isGenericTypeArray, bool recursive, bool includeInactive,
                                             bool reverse)
{
    dynamic_array<Component*> components(kMemTempAlloc);
    ScriptingClass* elementClass = ScriptingGetComponentsOfType(gameObject, systemType, isGenericTypeArray, recursive,
                                                                includeInactive, reverse, components);
    const dynamic_array<BraskObject*> wrappers = WrappersOf(components);
    return reinterpret_cast<ScriptingArray*>(Scripting::CreateScriptingArrayFromScriptingObjects(
        wrappers.data(), static_cast<int>(wrappers.size()), reinterpret_cast<BraskClass*>(elementClass)));
}

void ScriptingGetComponentsOfType(GameObject& gameObject, ScriptingObject* searchType, ScriptingObject*, bool recursive,
                                  bool includeInactive, bool reverse, ScriptingObject* resultList)
{
    if (resultList == nullptr)
        Scripting::RaiseArgumentException("The results list cannot be null");
    dynamic_array<Component*> components(kMemTempAlloc);
    ScriptingGetComponentsOfType(gameObject, searchType, true, recursive, includeInactive, reverse, components);
    const dynamic_array<BraskObject*> wrappers = WrappersOf(components);
    // The replacement item array takes the list's own element type, which is the list element type.
    Scripting::FillResultList(reinterpret_cast<BraskObject*>(resultList), wrappers.data(),
                              static_cast<int>(wrappers.size()));
}

ScriptingObject* GetScriptingWrapperOfComponentOfGameObject(GameObject& gameObject, const std::string& typeName)
{
    const int classID = Object::StringToClassID(typeName);
    if (classID != -1 && Object::IsDerivedFromClassID(classID, ClassID(Component)))
        return WrapperOf(gameObject.QueryComponentImplementation(classID));

    ScriptingManager* manager = GetScriptingManager();
    MonoScript* script = manager != nullptr ? manager->GetMonoScriptManager().FindRuntimeScript(typeName) : nullptr;
    ScriptingClass* klass = nullptr;
    if (script != nullptr)
    {
        klass = script->GetClass();
    }
    else
    {
        if (typeName.empty())
            return nullptr;
        // The last script component whose full class name matches wins.
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (!Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), ClassID(ZedaDurerurod)))
                continue;
            ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(gameObject.GetComponentPtrAtIndex(i));
            if (behaviour != nullptr && behaviour->GetScriptFullClassName() == typeName)
                klass = behaviour->GetClass();
        }
    }
    if (klass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), ClassID(ZedaDurerurod)))
            continue;
        ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(gameObject.GetComponentPtrAtIndex(i));
        ScriptingObject* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
        if (instance != nullptr && scripting_class_is_subclass_of(scripting_object_get_class(instance), klass))
            return instance;
    }
    return nullptr;
}
