/*
 * Destroys objects with their hierarchies, adds components by class id, script class or name,
 * creates game objects, and searches hierarchies for components. Destruction enters through
 * DestroyObjectHighLevel, which picks a path by class: a component is checked, deactivated, told
 * and removed, while a game object is deactivated, its subtree told and then deleted as one batch.
 * Adding runs in two phases: a collection pass checks the request and plans its missing
 * requirements without touching the game object, then the planned entries are attached in order,
 * requirements first. Callbacks and script start-up code can destroy the object being worked on,
 * so instance ids are saved beforehand and looked up again afterwards. Creating a game object and
 * adding its named components reuses the same add path.
 */
#include "Runtime/Misc/GameObjectUtility.h"

#include <algorithm>
#include <cstring>

#include "Runtime/BaseClasses/ComponentRequirement.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BatchDeleteObjects.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kDestroyedMultipleTimes =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char* const kGameObjectActivating = "Cannot destroy GameObject while it is being activated or deactivated.";

// Reports with the object as context (the macro's null test does not suit references).
void ReportError(const std::string& text, const Object* context)
{
    // The source position in the log is that of this helper, so the text and the context object
    // have to tell the reports apart. A null context is logged with instance id 0.
    DebugStringToFile(text, 0, "", __LINE__, kError, context != nullptr ? context->GetInstanceID() : 0);
}

// Tells whether the id still resolves to this very object. The pointer is compared and not
// dereferenced, so the test can be made after a callback that may have destroyed the object; the
// id must have been read before that callback.
bool StillNames(int instanceID, Object* object)
{
    return Object::IDToPointer(instanceID) == object;
}

// The game object a child transform stands for in a walk down the hierarchy: its own, when that
// game object's transform is this child. A damaged file can give one game object two transforms,
// one the child of the other, and the walk would come back to the game object it started from.
GameObject* WalkedGameObject(Transform& child)
{
    GameObject* gameObject = child.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->GetTransformPtr() == &child ? gameObject : nullptr;
}

// True when the game object directly above is in the middle of activation or deactivation. A
// missing transform, parent or parent game object counts as not activating, so a root gives false.
bool ParentIsActivating(GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransformPtr();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    return parentObject != nullptr && parentObject->IsActivating();
}

// Destroys one component after a chain of refusals, each of which reports and leaves the component
// as it was. The checks come before the first callback, so a refused component has not been
// deactivated or told anything.
void DestroyComponentHighLevel(Component& component, bool forceDestroy)
{
    // A script component already told it will be destroyed (it asks again from OnDisable or
    // OnDestroy).
    if (component.GetClassID() == ClassID(ZedaDurerurod) && static_cast<ZedaDurerurod&>(component).IsDestroying())
    {
        ReportError(kDestroyedMultipleTimes, nullptr);
        return;
    }
    GameObject* gameObject = component.GetGameObjectPtr();
    // Without a game object there is nothing to deactivate, no sibling that could depend on the
    // component and no list to remove it from, so the checks below are passed over.
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        DestroySingleObject(&component);
        return;
    }
    if (GetDisableImmediateDestruction())
    {
        ReportError("Destroying components immediately is not permitted during physics trigger/contact, "
                    "animation event callbacks or OnValidate. You must use Destroy instead.",
                    &component);
        return;
    }
    if (gameObject->IsDestroying())
    {
        ErrorString(kDestroyedMultipleTimes);
        return;
    }
    if (gameObject->IsActivating())
    {
        ReportError("Cannot destroy Component while GameObject is being activated or deactivated.", gameObject);
        return;
    }
    std::string error;
    // Forcing skips the whole of CanReplaceComponent: the dependency check and also its refusal of
    // Transform. The RectTransform refusal further down is outside this condition and holds for
    // forced calls too.
    if (!forceDestroy && !CanReplaceComponent(component, &error))
    {
        ReportError(error, &component);
        return;
    }
    if (component.GetClassID() == ClassID(RectTransform))
    {
        // snprintf cuts the text at 511 characters plus the terminator, so a very long game object
        // name shortens the message instead of overrunning the buffer.
        char text[512];
        std::snprintf(text, sizeof(text),
                      "Can't destroy RectTransform component of '%s'. If you want to destroy the game object, "
                      "please call 'Destroy' on the game object instead. Destroying the RectTransform component "
                      "is not allowed.",
                      gameObject->GetName());
        ReportError(text, &component);
        return;
    }

    // Read while the component is certain to exist; after the callbacks below, the id is the means
    // to find out whether the pointer may still be used.
    const int instanceID = component.GetInstanceID();
    if (gameObject->IsActive())
    {
        // Deactivation can reach script code such as OnDisable, and that code may destroy this
        // component itself. If the id no longer leads here, the work is already done and touching
        // the component again would use freed memory.
        component.Deactivate(kWillDestroySingleComponentDeactivate);
        if (!StillNames(instanceID, &component))
            return;
    }
    // A second round of callbacks, with the same risk and therefore the same test after it. It
    // runs while the component is still in its game object's list.
    component.WillDestroyComponent();
    if (!StillNames(instanceID, &component))
        return;

    // The owner and the index are looked up again here, not carried over from before, since the
    // callbacks may have added, removed or moved components in the meantime.
    GameObject* owner = component.GetGameObjectPtr();
    const int index = owner != nullptr ? owner->GetComponentIndex(&component) : -1;
    if (index == -1)
        ErrorString("Component Removing internal failure");
    else
        owner->RemoveComponentAtIndex(index);
    // Reached also when the component was not found in the owner's list: the failure is logged and
    // the component is destroyed all the same.
    DestroySingleObject(&component);
}

// Tells the subtree it will be destroyed and counts its objects. Subtrees that are being activated
// are reported and skipped; the collection pass skips exactly the same ones.
void WillDestroyAndCount(GameObject& gameObject, size_t& count)
{
    // DestroyObjectHighLevel refuses an activating root beforehand, so on that path this concerns
    // descendants. Returning here leaves out the whole subtree, neither told nor counted.
    if (gameObject.IsActivating())
    {
        ReportError(kGameObjectActivating, &gameObject);
        return;
    }
    // The message goes out before the component count is read, so components that the callbacks
    // add or remove are reflected in the count.
    gameObject.WillDestroyGameObject();
    // One for the game object itself on top of its components. A root with 3 components and one
    // child with 2 gives (3 + 1) + (2 + 1) = 7.
    count += static_cast<size_t>(gameObject.GetComponentCount()) + 1;
    if (Transform* transform = gameObject.GetTransformPtr())
    {
        // The child count is read anew on each pass because the callbacks made from the recursion
        // may change the child list.
        for (int i = 0; i < transform->GetChildrenCount(); i++)
            if (Transform* child = transform->GetChildPtr(i))
                if (GameObject* childObject = WalkedGameObject(*child))
                    WillDestroyAndCount(*childObject, count);
    }
}

// Fills the batch depth first: the children's subtrees, then the components, then the game object.
// A subtree that is being activated survives, and it has to be cut loose from a parent that is
// about to go.
void CollectForDeletion(GameObject& gameObject, BatchDelete& batch)
{
    Transform* transform = gameObject.GetTransformPtr();
    if (gameObject.IsActivating())
    {
        if (transform != nullptr)
        {
            transform->RemoveFromParent(true);
            // The parent is deleted with this batch: the survivor becomes a root instead of keeping a
            // reference to a deleted transform.
            transform->GetParentPtrInternal() = ImmediatePtr<Transform>();
        }
        ReportError(kGameObjectActivating, &gameObject);
        return;
    }
    if (transform != nullptr)
    {
        // Only the child being collected can leave this list (it detaches itself when it survives),
        // and then the next child has moved into its place. Walking by index allocates nothing.
        for (int i = 0; i < transform->GetChildrenCount();)
        {
            Transform* child = transform->GetChildPtr(i);
            if (child != nullptr)
            {
                if (GameObject* childObject = WalkedGameObject(*child))
                    CollectForDeletion(*childObject, batch);
                else
                {
                    // A child that stands for no game object (a damaged file) is not deleted with
                    // the hierarchy: it becomes a root instead of keeping a reference to a deleted
                    // transform.
                    child->RemoveFromParent(true);
                    child->GetParentPtrInternal() = ImmediatePtr<Transform>();
                }
            }
            // Advance only if the child is still in its place. With children A, B, C where B
            // survives and detaches itself, the list becomes A, C while i is still 1, so the next
            // pass takes C; advancing regardless would skip it. A null entry that stays null is
            // also stepped over here.
            if (i < transform->GetChildrenCount() && transform->GetChildPtr(i) == child)
                i++;
        }
    }
    for (int i = 0; i < gameObject.GetComponentCount(); i++)
        AddToBatchDelete(batch, gameObject.GetComponentPtrAtIndex(i));
    AddToBatchDelete(batch, &gameObject);
}
} // namespace

// The name shown to users in messages: a script component whose class is called Mover gives "Mover
// (Script)", another component gives its engine class name.
std::string GetComponentOrScriptName(Component& component)
{
    if (component.GetClassID() == ClassID(ZedaDurerurod))
        return static_cast<ZedaDurerurod&>(component).GetScriptClassName() + " (Script)";
    return component.GetClassName();
}

// Decides whether the game object can do without this component. On success the error text is
// cleared and on an explained refusal it is filled, but a component that is not attached to a game
// object returns false with the text untouched. The error pointer may be null.
bool CanReplaceComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) == -1)
        return false;
    // An exact class test: a class derived from Transform passes here and is left to the caller,
    // which has its own refusal for RectTransform.
    if (component.GetClassID() == ClassID(Transform))
    {
        if (error != nullptr)
        {
            char text[512];
            std::snprintf(text, sizeof(text),
                          "Can't destroy Transform component of '%s'. If you want to destroy the game object, please "
                          "call 'Destroy' on the game object instead. Destroying the transform component is not "
                          "allowed.",
                          gameObject->GetName());
            *error = text;
        }
        return false;
    }

    const int classID = component.GetClassID();
    // Script components are of one kind only when they run the same script class.
    ScriptingClass* scriptClass =
        classID == ClassID(ZedaDurerurod) ? static_cast<ZedaDurerurod&>(component).GetClass() : nullptr;
    // Counts the component itself as well, so 2 means that one of the same kind remains after the
    // removal.
    int sameKind = 0;
    std::string dependents;
    for (int i = 0; i < gameObject->GetComponentCount(); i++)
    {
        const int entryClass = gameObject->GetComponentClassIDAtIndex(i);
        // The match is on the exact class id: an entry that requires a base class of this
        // component is not listed as a dependent.
        const std::vector<int>& required = FindRequiredComponentsForComponent(entryClass);
        if (std::find(required.begin(), required.end(), classID) != required.end())
        {
            if (!dependents.empty())
                dependents += ", ";
            dependents += Object::ClassIDToString(entryClass);
        }
        if (entryClass != classID)
            continue;
        // Engine components are of one kind by class id alone. Script components all share one
        // class id, so their script classes are compared; without a script class the count stays 0
        // and a single dependent is enough to refuse.
        if (classID != ClassID(ZedaDurerurod))
            sameKind++;
        else if (scriptClass != nullptr &&
                 static_cast<ZedaDurerurod*>(gameObject->GetComponentPtrAtIndex(i))->GetClass() == scriptClass)
            sameKind++;
    }
    // Dependents block the removal only of the last one of its kind. With two equal components and
    // one dependent, sameKind is 2 and either may go; once one is gone, sameKind is 1 and the
    // other is refused.
    if (sameKind < 2 && !dependents.empty())
    {
        if (error != nullptr)
            *error =
                "Can't remove " + GetComponentOrScriptName(component) + " because " + dependents + " depends on it";
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

// Deletes a game object with everything below it. The order matters: deactivation first, then the
// destroy messages while the hierarchy is still whole, then detaching, then collecting and
// deleting in one go. It makes no checks on the root itself, which are left to the caller.
void DestroyGameObjectHierarchy(GameObject& root)
{
    root.Deactivate(kWillDestroyGameObjectDeactivate);

    size_t count = 0;
    WillDestroyAndCount(root, count);
    // Takes the root out of its parent's child list, so the parent does not keep a reference to a
    // transform that is deleted below.
    if (Transform* transform = root.GetTransformPtr())
        transform->RemoveFromParent(true);

    BatchDelete batch = CreateBatchDelete(count);
    // Collection starts after the last destroy message has been sent, so its walk over children
    // and components is not mixed with those callbacks.
    CollectForDeletion(root, batch);
    CommitBatchDelete(batch);
}

// The entry point for destroying an object of unknown kind; null is ignored. Components and game
// objects go through their own checks, asset bundles are refused, and what is left is destroyed
// directly.
void DestroyObjectHighLevel(Object* object, bool forceDestroy)
{
    if (object == nullptr)
        return;
    // Asked before the class is even looked at. The function passes itself along with the force
    // flag, and a true answer ends this call with nothing destroyed here.
    if (DeferImmediateDestruction(object, forceDestroy, &DestroyObjectHighLevel))
        return;
    const int classID = object->GetClassID();
    if (Object::IsDerivedFromClassID(classID, ClassID(Component)))
    {
        DestroyComponentHighLevel(*static_cast<Component*>(object), forceDestroy);
        return;
    }
    if (Object::IsDerivedFromClassID(classID, ClassID(GameObject)))
    {
        GameObject& gameObject = *static_cast<GameObject*>(object);
        if (GetDisableImmediateDestruction())
        {
            ReportError("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                        "animation event callbacks or OnValidate. You must use Destroy instead.",
                        &gameObject);
            return;
        }
        if (gameObject.IsDestroying())
        {
            ErrorString(kDestroyedMultipleTimes);
            return;
        }
        // The parent is included because a parent in the middle of activation is working through
        // its hierarchy, and removing this root would change the child list under it.
        if (gameObject.IsActivating() || ParentIsActivating(gameObject))
        {
            ReportError(kGameObjectActivating, &gameObject);
            return;
        }
        DestroyGameObjectHierarchy(gameObject);
        return;
    }
    if (Object::IsDerivedFromClassID(classID, ClassID(AssetBundle)))
    {
        ReportError("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy "
                    "an asset bundle.",
                    object);
        return;
    }
    DestroySingleObject(object);
}

// The second argument is ignored and forcing is switched off, so a call from scripts cannot get
// round the dependency check in CanReplaceComponent.
void DestroyObjectFromScriptingImmediate(Object* object, bool)
{
    DestroyObjectHighLevel(object, false);
}

// ---- Adding components and creating game objects ----

namespace
{
// The class id under which script components are planned and produced. Components derived from it
// are cast to ZedaDurerurod below, so it has to stay equal to that class's id.
const int kScriptComponentClassID = 114;
const char* const kEnginePrefix = "KestoEngine.";

// One planned addition: the class and, for a script component, its script class.
struct AddComponentData
{
    // One value for all script components, which is why the script class has to travel beside it.
    int classID;
    ScriptingClass* scriptClass;
};
// Used for two lists with different orders. The visited list records a class as soon as its plan
// begins and answers the question "is this already coming?", while the add list receives it after
// its requirements and gives the order of attachment.
typedef dynamic_array<AddComponentData> AddComponentList;

// Replaces the text instead of appending, and does nothing for a null pointer, so callers that do
// not want the reason can pass null.
void SetError(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
}

const char* ClassName(int classID)
{
    return Object::ClassIDToString(classID).c_str();
}

// An id without runtime type information counts as not abstract, so this test alone does not prove
// that the class can be produced.
bool IsAbstractClass(int classID)
{
    Object::RTTI* rtti = Object::ClassIDToRTTI(classID);
    return rtti != nullptr && rtti->isAbstract;
}

// Gives null both when the scripting manager does not exist yet and when no runtime script is
// known for the class; callers treat the two alike.
MonoScript* FindRuntimeScript(ScriptingClass* scriptClass)
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr && scriptClass != nullptr ? manager->GetMonoScriptManager().FindRuntimeScript(scriptClass)
                                                        : nullptr;
}

MonoScript* FindRuntimeScript(const std::string& className)
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetMonoScriptManager().FindRuntimeScript(className) : nullptr;
}

ScriptingClass* ScriptClassOfClassID(int classID)
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->ClassIDToScriptingClass(classID) : nullptr;
}

// A class counts as its own subclass here. Null on either side gives false, so an unresolved class
// matches nothing.
bool IsSameOrSubclass(ScriptingClass* klass, ScriptingClass* base)
{
    return klass != nullptr && base != nullptr && (klass == base || scripting_class_is_subclass_of(klass, base));
}

// Whether a script can be used as a script component; the refusal text names the script.
bool CheckScriptType(MonoScript& script, std::string* error)
{
    // Zero means usable; the rest select the refusal text. The file name mismatch is tested before
    // the editor test, and the editor test before the remaining codes, so an abstract editor
    // script is reported as an editor script. A code without a branch, such as -2, ends in the
    // text about the base class.
    const int type = script.GetScriptType();
    if (type == 0)
        return true;
    const char* name = script.GetScriptClassName().c_str();
    if (type == -3)
        SetError(error,
                 Format("Can't add script behaviour %s. The scripts file name does not match the name of the class "
                        "defined in the script!",
                        name));
    else if (script.IsEditorScript())
        SetError(error,
                 Format("Can't add script behaviour %s because it is an editor script. To attach a script it needs "
                        "to be outside the 'Editor' folder.",
                        name));
    else if (type == -5)
        SetError(error, Format("Can't add script behaviour %s. The script can't be an interface!", name));
    else if (type == -4)
        SetError(error, Format("Can't add script behaviour %s. The script class can't be abstract!", name));
    else if (type == -1)
        SetError(error,
                 Format("Script %s has not finished compilation yet. Please wait until compilation of the script "
                        "has finished and try again.",
                        name));
    else if (type == -6)
        SetError(error, Format("Can't add script behaviour %s. Generic ZedaDurerurods are not supported!", name));
    else
        SetError(error, Format("Can't add script behaviour %s. The script needs to derive from ZedaDurerurod!", name));
    return false;
}

// The script class's require-component types (elements may be null), or null.
ScriptingArray* RequiredComponentsOf(ScriptingClass* scriptClass)
{
    // The answer comes from a scripting method that is passed the class's type object. If that
    // method could not be found, the script is treated as having no requirements and the add goes
    // on.
    ScriptingInvocation invocation(GetCommonScriptingClasses().getRequiredComponents);
    if (invocation.method.IsNull() || scriptClass == nullptr)
        return nullptr;
    invocation.AddObject(scripting_class_get_object(scriptClass));
    return scripting_cast_object_to_array(invocation.Invoke());
}

// The base in the script class's chain that carries the disallow-multiple attribute, or null.
ScriptingClass* GetParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass)
{
    // Works like the requirement query above. If the scripting method is missing the result is
    // null, which CanAddScript reads as "no restriction".
    ScriptingInvocation invocation(GetCommonScriptingClasses().getParentTypeDisallowingMultipleInclusion);
    if (invocation.method.IsNull() || scriptClass == nullptr)
        return nullptr;
    invocation.AddObject(scripting_class_get_object(scriptClass));
    ScriptingObject* type = invocation.Invoke();
    return type != nullptr ? scripting_class_from_systemtypeinstance(type) : nullptr;
}

// Checks 12 of the collection: the script class's required components, each added first unless
// a planned or attached component already covers it.
bool CollectScriptRequirements(GameObject& go, ScriptingClass* scriptClass, AddComponentList& addList,
                               AddComponentList& visited, std::string* error);

// Plans one component and, recursively, what it requires; the game object is read but not changed.
// If A requires B and B requires C, visited fills as A, B, C and addList as C, B, A. On false both
// lists can hold a partial plan, which the caller must throw away.
bool CollectComponentsWithoutAdding(GameObject& go, int classID, ScriptingClass* scriptClass, AddComponentList& addList,
                                    AddComponentList& visited, std::string* error)
{
    const char* name = ClassName(classID);
    if (!Object::IsDerivedFromClassID(classID, ClassID(Component)))
    {
        SetError(error, Format("Can't add component because '%s' is not derived from Component.", name));
        return false;
    }
    if (Component* existing = go.FindConflictingComponentPtr(classID))
    {
        SetError(error,
                 Format("Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                        name, go.GetName(), existing->GetClassName()));
        return false;
    }
    const std::vector<int>& conflicts = FindConflictingComponents(classID);
    // The check above covers attached components; this one covers classes planned earlier in the
    // same request, which the game object does not know about yet.
    for (const AddComponentData& planned : visited)
        for (int conflict : conflicts)
            if (Object::IsDerivedFromClassID(planned.classID, conflict))
            {
                SetError(error,
                         Format("Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                                name, go.GetName(), ClassName(conflict)));
                return false;
            }
    if (!CanAddComponent(go, classID))
    {
        SetError(error,
                 Format("Can't add component '%s' to %s because such a component is already added to the game object!",
                        name, go.GetName()));
        return false;
    }
    if (go.IsPersistent() && (go.GetHideFlags() & kNotEditable) != 0)
    {
        SetError(error,
                 Format("Can't add component '%s' to %s because the game object is a generated prefab and can only "
                        "be modified through an AssetPostprocessor.",
                        name, go.GetName()));
        return false;
    }
    // Reached with an abstract class when that class was asked for directly. For a required class,
    // CheckForAbstractClass has already refused with a list of the concrete choices.
    if (IsAbstractClass(classID))
    {
        SetError(error,
                 Format("Cannot add component of type '%s' because it is abstract. Add component of type that is "
                        "derived from '%s' instead.",
                        name, name));
        return false;
    }
    // Recorded before the requirements are followed, which is what ends a cycle: if A requires B
    // and B requires A, the pass for B finds A here and does not plan it again. Recording it
    // afterwards would recurse without end.
    visited.push_back(AddComponentData{classID, scriptClass});

    // The table's entries are nodes of an ordered map: entries the collection below adds leave
    // this one where it is.
    const std::vector<int>& required = FindRequiredComponentsForComponent(classID);
    for (int requiredID : required)
    {
        // An attached component of a derived class satisfies the requirement too, and the same
        // holds for planned entries below.
        if (go.CountDerivedComponents(requiredID) != 0)
            continue;
        bool planned = false;
        // Scanned afresh for each requirement, because following an earlier one may have planned a
        // component that covers this one as well.
        for (const AddComponentData& entry : visited)
            planned = planned || Object::IsDerivedFromClassID(entry.classID, requiredID);
        if (planned)
            continue;
        if (!CheckForAbstractClass(go, requiredID, error))
            return false;
        if (!CollectComponentsWithoutAdding(go, requiredID, nullptr, addList, visited, error))
            return false;
    }

    if (classID != kScriptComponentClassID)
    {
        // Appended after its requirements, so the component first asked for ends up last in the
        // list. AddComponent relies on that for its return value.
        addList.push_back(AddComponentData{classID, scriptClass});
        return true;
    }

    // A script component: its script must be usable, may be excluded by a single-instance base,
    // and brings its own requirements.
    if (MonoScript* script = FindRuntimeScript(scriptClass))
        if (!CheckScriptType(*script, error))
            return false;
    ScriptingClass* disallowingBase = nullptr;
    ScriptingClass* existing = nullptr;
    // On refusal both out values are set: the base that carries the restriction and the attached
    // class that falls under it.
    if (!CanAddScript(go, scriptClass, &disallowingBase, &existing))
    {
        const char* scriptName = scripting_class_get_name(scriptClass);
        const char* existingName = scripting_class_get_name(existing);
        // If the attached class is the restricted base itself, naming it once is enough. Otherwise
        // the base is named too: with X and Y both derived from a restricted B and X attached,
        // adding Y reports X as the obstacle and B as the class that can exist once.
        if (existing == disallowingBase)
            SetError(error, Format("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                   scriptName, go.GetName(), existingName));
        else
            SetError(error, Format("Can't add '%s' to %s because a '%s' is already added to the game object!\nA "
                                   "GameObject can only contain one '%s' component",
                                   scriptName, go.GetName(), existingName, scripting_class_get_name(disallowingBase)));
        return false;
    }
    // Runs after the engine class requirements and before the script itself is listed, so what the
    // script requires is attached by the time its start-up code runs.
    if (!CollectScriptRequirements(go, scriptClass, addList, visited, error))
        return false;
    addList.push_back(AddComponentData{classID, scriptClass});
    return true;
}

bool CollectScriptRequirements(GameObject& go, ScriptingClass* scriptClass, AddComponentList& addList,
                               AddComponentList& visited, std::string* error)
{
    ScriptingArray* required = RequiredComponentsOf(scriptClass);
    if (required == nullptr)
        return true;
    const uintptr_t count = GetScriptingArraySize(required);
    for (uintptr_t i = 0; i < count; ++i)
    {
        // The array holds object references, so the element size is that of a pointer and the
        // element address has to be dereferenced once to reach the type object.
        ScriptingObject* type =
            *static_cast<ScriptingObject**>(scripting_array_element_ptr(required, i, sizeof(void*)));
        ScriptingClass* wanted = type != nullptr ? scripting_class_from_systemtypeinstance(type) : nullptr;
        // A null element or a type that gives no class is passed over; it does not make the whole
        // add fail.
        if (wanted == nullptr)
            continue;
        bool covered = false;
        for (const AddComponentData& entry : visited)
        {
            // Planned engine components carry no script class, so their scripting counterpart is
            // looked up by class id. That lets a planned engine component cover a requirement that
            // is stated as a scripting type.
            ScriptingClass* plannedClass =
                entry.scriptClass != nullptr ? entry.scriptClass : ScriptClassOfClassID(entry.classID);
            covered = covered || IsSameOrSubclass(plannedClass, wanted);
        }
        // Attached components are examined only while nothing covers the requirement, and the
        // first match ends the loop.
        for (int c = 0; c < go.GetComponentCount() && !covered; ++c)
            if (Component* attached = go.GetComponentPtrAtIndex(c))
                covered = IsComponentSubclassOfMonoClass(*attached, wanted);
        if (covered)
            continue;

        int addClassID = kScriptComponentClassID;
        ScriptingClass* addScriptClass = nullptr;
        // The lookup uses the bare class name, so the namespace has to be checked as well; without
        // that, a user class sharing its name with an engine component would be taken for the
        // engine's. The namespace comparison ignores case, and -1 is ruled out before the id is
        // used in the derivation test.
        const int nativeID = Object::StringToClassID(scripting_class_get_name(wanted));
        if (StrICmp(scripting_class_get_namespace(wanted), "KestoEngine") == 0 && nativeID != -1 &&
            Object::IsDerivedFromClassID(nativeID, ClassID(Component)))
            addClassID = nativeID;
        else
        {
            MonoScript* script = FindRuntimeScript(wanted);
            // A required class that is neither an engine component nor a known runtime script is
            // skipped silently, and the remaining requirements are still handled.
            if (script == nullptr)
                continue;
            addScriptClass = script->GetClass();
        }
        if (!CheckForAbstractClass(go, addClassID, error))
            return false;
        // The required component goes through the full set of checks and brings its own
        // requirements along, so a refusal anywhere down the chain refuses the original request.
        if (!CollectComponentsWithoutAdding(go, addClassID, addScriptClass, addList, visited, error))
            return false;
    }
    return true;
}
} // namespace

// Allows the script unless a base in its chain forbids multiples and an attached script is that
// base or derives from it. The base is written whenever the caller passes a place for it, null
// included, but the attached class is written only on refusal. Both pointers may be null.
bool CanAddScript(GameObject& go, ScriptingClass* scriptClass, ScriptingClass** disallowingBase,
                  ScriptingClass** existing)
{
    ScriptingClass* base = GetParentTypeDisallowingMultipleInclusion(scriptClass);
    if (disallowingBase != nullptr)
        *disallowingBase = base;
    if (base == nullptr)
        return true;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(go.GetComponentClassIDAtIndex(i), kScriptComponentClassID))
            continue;
        ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(go.GetComponentPtrAtIndex(i));
        ScriptingClass* attachedClass = behaviour != nullptr ? behaviour->GetClass() : nullptr;
        if (IsSameOrSubclass(attachedClass, base))
        {
            if (existing != nullptr)
                *existing = attachedClass;
            return false;
        }
    }
    return true;
}

// Counts derived classes as well: an attached component of a subclass blocks its base class,
// unless the class allows several. A conflict blocks in either case. No reason is given, so
// callers that need one must word it themselves.
bool CanAddComponent(GameObject& go, int classID)
{
    if (go.CountDerivedComponents(classID) != 0 && !DoesComponentAllowMultipleInclusion(classID))
        return false;
    return go.FindConflictingComponentPtr(classID) == nullptr;
}

// Returns true for a concrete class and leaves the error text alone. For an abstract one it lists
// the concrete classes derived from it, as in "'A' or 'B'", since the user has to choose which of
// them to add.
bool CheckForAbstractClass(GameObject& go, int classID, std::string* error)
{
    if (!IsAbstractClass(classID))
        return true;
    std::vector<int> concrete;
    Object::FindAllDerivedClasses(classID, &concrete, true);
    // Ordering by class id makes the message the same however the derived classes were enumerated.
    std::sort(concrete.begin(), concrete.end());
    std::string list;
    for (size_t i = 0; i < concrete.size(); ++i)
    {
        if (i != 0)
            list += " or ";
        list += "'" + Object::ClassIDToString(concrete[i]) + "'";
    }
    SetError(error, Format("Adding component failed. Add required component of type %s to the game object '%s' first.",
                           list.c_str(), go.GetName()));
    return false;
}

// Produces and attaches one component without looking at requirements or conflicts, which the
// collection pass has to have settled before. Null with an error text means it could not be made;
// null without one means that the script's start-up code destroyed it.
Component* AddComponentUnchecked(GameObject& go, int classID, ScriptingClass* scriptClass, std::string* error)
{
    MonoScript* script = classID == kScriptComponentClassID ? FindRuntimeScript(scriptClass) : nullptr;
    // An exact type test that refuses a second plain Transform. An attached RectTransform does not
    // match it and is handled by EnsureUniqueTransform further down.
    if (classID == ClassID(Transform) && go.QueryComponentExactTypeImplementation(ClassID(Transform)) != nullptr)
    {
        SetError(error, Format("Can't add a %s component because one is already added.", "Transform"));
        return nullptr;
    }
    Object* produced = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    Component* component = produced != nullptr ? dynamic_pptr_cast<Component*>(produced) : nullptr;
    if (component == nullptr)
    {
        // An object that was produced but is not a component has no owner at this point, so it is
        // destroyed here and would otherwise leak.
        if (produced != nullptr)
            DestroySingleObject(produced);
        SetError(error,
                 Format("Can't add component because the component '%s' can't be produced.", ClassName(classID)));
        return nullptr;
    }
    component->Reset();
    // Attached before the script is bound, so start-up code run by the binding already finds the
    // component on its game object.
    go.AddComponentInternal(component);
    if (classID == kScriptComponentClassID)
    {
        // Binding the script runs its start-up code, which may destroy the component.
        const int instanceID = component->GetInstanceID();
        ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(component);
        if (script != nullptr)
            behaviour->SetScript(PPtr<MonoScript>(script));
        else
            behaviour->SetClass(scriptClass);
        // Compares the pointer without reading through it, as the component may be gone. Without
        // this return, the calls below would run on a destroyed object.
        if (Object::IDToPointer(instanceID) != component)
            return nullptr;
    }
    component->Reset();
    component->SmartReset();
    // The flag is true for a plain Transform and false for a RectTransform. This runs before the
    // component is awakened, so it wakes up in a game object whose transforms are already settled.
    if (classID == ClassID(Transform) || classID == ClassID(RectTransform))
        go.EnsureUniqueTransform(classID == ClassID(Transform), true);
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

// Refusals from the collection pass come before anything is attached. A failure while attaching
// stops the loop, and the components attached up to then stay on the game object. On success the
// last one attached is the component that was asked for.
Component* AddComponent(GameObject& go, int classID, ScriptingClass* scriptClass, std::string* error)
{
    AddComponentList addList(kMemTempAlloc);
    AddComponentList visited(kMemTempAlloc);
    if (!CollectComponentsWithoutAdding(go, classID, scriptClass, addList, visited, error) || addList.empty())
        return nullptr;
    Component* last = nullptr;
    for (const AddComponentData& entry : addList)
    {
        // A separate text for each entry, appended to the caller's afterwards, because SetError
        // inside the call would overwrite what is already there.
        std::string text;
        last = AddComponentUnchecked(go, entry.classID, entry.scriptClass, &text);
        if (!text.empty() && error != nullptr)
            *error += text;
        if (last == nullptr)
            return nullptr;
    }
    return last;
}

Component* AddComponent(GameObject& go, const char* className, std::string* error)
{
    // The name in a text the thread keeps (scripts add components by name at every goal). It is
    // read only before the add below, which may run script code that adds by name in turn.
    thread_local std::string name;
    // A null name becomes an empty one. The buffer is kept per thread, so repeated calls can reuse
    // its storage.
    name.assign(className != nullptr ? className : "");
    // Takes off one leading prefix, so "KestoEngine.Foo" and "Foo" both look up "Foo".
    if (name.compare(0, std::strlen(kEnginePrefix), kEnginePrefix) == 0)
        name.erase(0, std::strlen(kEnginePrefix));
    const int classID = Object::StringToClassID(name);
    // An engine component wins over a script of the same name. A known class that is not a
    // component does not end the search: a script of that name is still tried, and the id is used
    // again at the end to choose the error text.
    if (classID != -1 && Object::IsDerivedFromClassID(classID, ClassID(Component)))
        return AddComponent(go, classID, nullptr, error);
    if (MonoScript* script = FindRuntimeScript(name))
    {
        // A script that is not usable (not compiled, abstract, ...) is refused with its reason.
        if (!CheckScriptType(*script, error))
            return nullptr;
        return AddComponent(go, kScriptComponentClassID, script->GetClass(), error);
    }
    if (classID == -1)
        SetError(error, Format("Can't add component because class '%s' doesn't exist!", name.c_str()));
    else
        SetError(error, Format("Can't add component because '%s' is not derived from Component.", name.c_str()));
    return nullptr;
}

// The names must end with a null pointer, as that is what stops the loop. A name that fails is
// logged and the following ones are still tried. The caller starts the argument list and may do
// nothing with it afterwards except end it.
void AddComponentsFromVAList(GameObject& go, const char* first, va_list rest)
{
    for (const char* name = first; name != nullptr; name = va_arg(rest, const char*))
    {
        std::string text;
        if (AddComponent(go, name, &text) == nullptr)
            DebugStringToFile(text, 0, "", __LINE__, kError);
    }
}

namespace
{
// Builds a game object in a fixed order: instance id, hide flags, reset, name, awakening and, if
// wanted, activation. The hide flags are set before awakening so they are in place when it runs; a
// null pointer leaves them as produced.
GameObject& NewGameObject(const std::string& name, bool activate, const int* hideFlags)
{
    GameObject* go = static_cast<GameObject*>(GameObject::PRODUCE(kMemBaseObject, kCreateObjectDefault));
    Object::AllocateAndAssignInstanceID(go);
    if (hideFlags != nullptr)
        go->SetHideFlags(*hideFlags);
    go->Reset();
    go->SetName(name.c_str());
    go->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (activate)
        go->Activate();
    return *go;
}
} // namespace

// The game object is active before its components are added, so each component joins an already
// active one. The names end with a null pointer, and a null first name creates a game object to
// which nothing is added.
GameObject& CreateGameObject(const std::string& name, const char* componentName, ...)
{
    GameObject& go = NewGameObject(name, true, nullptr);
    va_list rest;
    va_start(rest, componentName);
    AddComponentsFromVAList(go, componentName, rest);
    va_end(rest);
    return go;
}

// With activation off, the components are attached while the game object is still inactive, and
// activating it later is up to the caller.
GameObject& CreateGameObjectWithHideFlags(const std::string& name, bool activate, int hideFlags,
                                          const char* componentName, ...)
{
    GameObject& go = NewGameObject(name, activate, &hideFlags);
    va_list rest;
    va_start(rest, componentName);
    AddComponentsFromVAList(go, componentName, rest);
    va_end(rest);
    return go;
}

// ---- Component queries across the hierarchy ----

namespace
{
// Appends the components whose class id `matches` accepts, of the game object and then of each
// child's subtree in order.
template <class Matches>
void AppendComponentsInChildren(const GameObject& go, bool includeInactive, const Matches& matches,
                                dynamic_array<Component*>& result)
{
    // Children of an inactive game object are inactive too: nothing below it can contribute.
    if (!includeInactive && !go.IsActive())
        return;
    // The class id is tested first and the component pointer fetched only for a match. Hits are
    // appended, so whatever the caller's array already holds stays in front.
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (!matches(go.GetComponentClassIDAtIndex(i)))
            continue;
        if (Component* component = go.GetComponentPtrAtIndex(i))
            result.push_back(component);
    }
    Transform* transform = go.GetTransformPtr();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChildPtr(i);
        GameObject* childGO = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (childGO != nullptr)
            AppendComponentsInChildren(*childGO, includeInactive, matches, result);
    }
}
} // namespace

// Accepts the class and those derived from it. The result is not cleared first, so one array can
// gather the hits of several calls.
void GetComponentsInChildren(const GameObject& go, bool includeInactive, int classID, dynamic_array<Component*>& result)
{
    AppendComponentsInChildren(
        go, includeInactive, [classID](int id) { return Object::IsDerivedFromClassID(id, classID); }, result);
}

// The variant that takes the exact class id alone and also looks into inactive game objects.
template <> void GetComponentsInChildrenImpl<true>(GameObject& go, int classID, dynamic_array<Component*>& result)
{
    AppendComponentsInChildren(
        go, true, [classID](int id) { return id == classID; }, result);
}

// Starts at the game object itself and climbs to the root, returning the nearest match. A
// transform without a game object is stepped over and does not end the climb; a game object
// without a transform gives null, even for its own components.
Component* FindAncestorComponentExactTypeImpl(GameObject& go, int classID)
{
    for (Transform* transform = go.GetTransformPtr(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObjectPtr();
        if (owner == nullptr)
            continue;
        if (Component* found = owner->QueryComponentExactTypeImplementation(classID))
            return found;
    }
    return nullptr;
}

// For engine classes the script argument is ignored and the game object's ordinary query answers.
// For script components the script decides: a null script, or one without a class, gives null, and
// otherwise the first component in list order whose instance is of that class or a subclass is
// returned.
Component* GetComponentWithScript(GameObject& go, int classID, MonoScript* script)
{
    if (classID != ClassID(ZedaDurerurod))
        return go.QueryComponentImplementation(classID);
    ScriptingClass* scriptClass = script != nullptr ? script->GetClass() : nullptr;
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(go.GetComponentClassIDAtIndex(i), ClassID(ZedaDurerurod)))
            continue;
        Component* component = go.GetComponentPtrAtIndex(i);
        // The class is read from the live scripting instance, so a script component that has none
        // is passed over even if its script would match.
        ScriptingObject* instance = component != nullptr ? component->GetCachedScriptingObject() : nullptr;
        if (instance != nullptr && IsSameOrSubclass(scripting_object_get_class(instance), scriptClass))
            return component;
    }
    return nullptr;
}

// Brings script and engine components to a common scripting class: a script component supplies its
// own, an engine component is mapped by class id through the scripting manager. If no class can be
// found on either side the answer is false, which makes the requirement check treat the component
// as not covering.
bool IsComponentSubclassOfMonoClass(Component& component, ScriptingClass* scriptClass)
{
    ScriptingClass* componentClass = nullptr;
    if (Object::IsDerivedFromClassID(component.GetClassID(), ClassID(ZedaDurerurod)))
        componentClass = static_cast<ZedaDurerurod&>(component).GetClass();
    else if (ScriptingManager* manager = GetScriptingManager())
        componentClass = manager->ClassIDToScriptingClass(component.GetClassID());
    return componentClass != nullptr && scriptClass != nullptr &&
           (componentClass == scriptClass || scripting_class_is_subclass_of(componentClass, scriptClass));
}
