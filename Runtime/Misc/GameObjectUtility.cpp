#include "Runtime/Misc/GameObjectUtility.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BatchDeleteObjects.h"
#include "Runtime/Misc/ComponentRequirement.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kDestroyedMultipleTimes =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char* const kGameObjectActivating = "Cannot destroy GameObject while it is being activated or deactivated.";

// Reports with the object as context (the macro's null test does not suit references).
void ReportError(const std::string& text, const Object* context)
{
    DebugStringToFile(text, 0, "", __LINE__, kError, context != nullptr ? context->GetInstanceID() : 0);
}

bool StillNames(int instanceID, Object* object) { return Object::IDToPointer(instanceID) == object; }

bool ParentIsActivating(GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransformPtr();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    return parentObject != nullptr && parentObject->IsActivating();
}

void DestroyComponentHighLevel(Component& component, bool forceDestroy)
{
    GameObject* gameObject = component.GetGameObjectPtr();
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
    if (!forceDestroy && !CanReplaceComponent(component, &error))
    {
        ReportError(error, &component);
        return;
    }
    if (component.GetClassID() == ClassID(RectTransform))
    {
        char text[512];
        std::snprintf(text, sizeof(text),
                      "Can't destroy RectTransform component of '%s'. If you want to destroy the game object, "
                      "please call 'Destroy' on the game object instead. Destroying the RectTransform component "
                      "is not allowed.",
                      gameObject->GetName());
        ReportError(text, &component);
        return;
    }

    const int instanceID = component.GetInstanceID();
    if (gameObject->IsActive())
    {
        component.Deactivate(kWillDestroySingleComponentDeactivate);
        if (!StillNames(instanceID, &component))
            return;
    }
    component.WillDestroyComponent();
    if (!StillNames(instanceID, &component))
        return;

    GameObject* owner = component.GetGameObjectPtr();
    const int index = owner != nullptr ? owner->GetComponentIndex(&component) : -1;
    if (index == -1)
        ErrorString("Component Removing internal failure");
    else
        owner->RemoveComponentAtIndex(index);
    DestroySingleObject(&component);
}

// Tells the subtree it will be destroyed and counts its objects. Subtrees that are being activated
// are reported and skipped; the collection pass skips exactly the same ones.
void WillDestroyAndCount(GameObject& gameObject, size_t& count)
{
    if (gameObject.IsActivating())
    {
        ReportError(kGameObjectActivating, &gameObject);
        return;
    }
    gameObject.WillDestroyGameObject();
    count += static_cast<size_t>(gameObject.GetComponentCount()) + 1;
    if (Transform* transform = gameObject.GetTransformPtr())
    {
        for (int i = 0; i < transform->GetChildrenCount(); i++)
            if (Transform* child = transform->GetChildPtr(i))
                if (GameObject* childObject = child->GetGameObjectPtr())
                    WillDestroyAndCount(*childObject, count);
    }
}

void CollectForDeletion(GameObject& gameObject, BatchDelete& batch)
{
    Transform* transform = gameObject.GetTransformPtr();
    if (gameObject.IsActivating())
    {
        if (transform != nullptr)
            transform->RemoveFromParent(true);
        ReportError(kGameObjectActivating, &gameObject);
        return;
    }
    if (transform != nullptr)
    {
        // A child that detaches itself changes the list; walk a copy.
        std::vector<Transform*> children;
        for (int i = 0; i < transform->GetChildrenCount(); i++)
            children.push_back(transform->GetChildPtr(i));
        for (Transform* child : children)
            if (child != nullptr)
                if (GameObject* childObject = child->GetGameObjectPtr())
                    CollectForDeletion(*childObject, batch);
    }
    for (int i = 0; i < gameObject.GetComponentCount(); i++)
        AddToBatchDelete(batch, gameObject.GetComponentPtrAtIndex(i));
    AddToBatchDelete(batch, &gameObject);
}
} // namespace

std::string GetComponentOrScriptName(Component& component) { return component.GetClassName(); }

bool CanReplaceComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) == -1)
        return false;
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
    int sameKind = 0;
    std::string dependents;
    for (int i = 0; i < gameObject->GetComponentCount(); i++)
    {
        const int entryClass = gameObject->GetComponentClassIDAtIndex(i);
        const std::vector<int>& required = FindRequiredComponentsForComponent(entryClass);
        if (std::find(required.begin(), required.end(), classID) != required.end())
        {
            if (!dependents.empty())
                dependents += ", ";
            dependents += Object::ClassIDToString(entryClass);
        }
        if (entryClass == classID)
            sameKind++;
    }
    if (sameKind < 2 && !dependents.empty())
    {
        if (error != nullptr)
            *error = "Can't remove " + GetComponentOrScriptName(component) + " because " + dependents +
                     " depends on it";
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

void DestroyGameObjectHierarchy(GameObject& root)
{
    root.Deactivate(kWillDestroyGameObjectDeactivate);

    size_t count = 0;
    WillDestroyAndCount(root, count);
    if (Transform* transform = root.GetTransformPtr())
        transform->RemoveFromParent(true);

    BatchDelete batch = CreateBatchDelete(count);
    CollectForDeletion(root, batch);
    CommitBatchDelete(batch);
}

void DestroyObjectHighLevel(Object* object, bool forceDestroy)
{
    if (object == nullptr)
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
