// Native bodies of KestoEngine.Resources, AssetBundle and AssetBundleCreateRequest: the resource
// manager's paths, the bundle loader of Runtime/Misc/AssetBundleUtility and the preload queue.
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/ScriptComponentQueries.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
using Handle = BraskObject*;

// A script type as the loaders ask for it: an object matches when its script handle's class is the
// type or derives from it; a game object offers its first component of the type.
class ScriptAssetType : public AssetBundleAssetType
{
public:
    // A null type raises here, before any lookup starts. m_Class can still be null when the
    // runtime gives no class for the type; the two queries below then report no match.
    explicit ScriptAssetType(Handle systemType)
        : m_Class(brask_class_from_system_type(Scripting::RaiseIfNull(systemType)))
    {
    }
    bool IsOfType(Object& object) const override
    {
        // The test runs on the script side: the object's wrapper is fetched and its class
        // compared, so an object without a wrapper matches no type.
        Handle handle = Scripting::ScriptingWrapperFor(&object);
        if (handle == nullptr || m_Class == nullptr)
            return false;
        BraskClass* actual = brask_object_get_class(handle);
        // A wrapper of class AssetBundle passes by equality when AssetBundle is asked for and by
        // the subclass test when its base Object is. A base-class wrapper fails a request for a
        // derived type.
        return actual == m_Class || brask_class_is_subclass_of(actual, m_Class, false);
    }
    Object* GetComponentOfType(GameObject& gameObject) const override
    {
        if (m_Class == nullptr)
            return nullptr;
        ScriptingObject* component =
            ScriptingGetComponentOfType(gameObject, reinterpret_cast<ScriptingClass*>(m_Class));
        // The query answers with a script wrapper, while the loaders work on engine objects, so it
        // is turned back into its engine pointer; Load wraps it again for the script.
        return Scripting::GetCachedPtrFromScriptingWrapper(reinterpret_cast<Handle>(component));
    }

private:
    BraskClass* m_Class;
};

// ---- Resources ----

Handle Resources_CUSTOM_Load(BraskString* path, Handle systemTypeInstance)
{
    // Built before the manager is looked up, so a null type raises even in a process that has no
    // resources.
    const ScriptAssetType type(systemTypeInstance);
    ResourceManager* directory = GetResourceManagerPtr();
    if (directory == nullptr)
        return nullptr; // no resources in this process
    ResourceManager& manager = *directory;
    // One path can hold several objects. The loop takes them in the container's order and the
    // first match wins.
    const ResourceManager::Range range = manager.GetPathRange(ICallString(path).AsUTF8());
    for (ResourceManager::Container::const_iterator it = range.first; it != range.second; ++it)
    {
        Object* object = it->second;
        if (object == nullptr)
            continue;
        // This comes before the type test, so a candidate that turns out not to match has its
        // dependencies loaded too. Below the test it would be skipped for the very object that is
        // returned.
        manager.PreloadDependencies(object->GetInstanceID());
        if (type.IsOfType(*object))
            return Scripting::ScriptingWrapperFor(object);
        // The object itself was tried first: asking for GameObject yields the game object, while
        // asking for a component type gets as far as this. Without such a component the search
        // goes on with the next entry.
        if (GameObject* gameObject = dynamic_pptr_cast<GameObject*>(object))
            if (Object* component = type.GetComponentOfType(*gameObject))
                return Scripting::ScriptingWrapperFor(component);
    }
    return nullptr;
}

BraskArray* Resources_CUSTOM_FindObjectsOfTypeAll(Handle type)
{
    return Scripting::FindObjectsOfType(type, Scripting::kFindAssets);
}

Handle Resources_CUSTOM_GetBuiltinResource(Handle type, BraskString* path)
{
    // Checked before the path is converted, so with a null type and an empty path it is the null
    // type that is reported.
    Scripting::RaiseIfNull(type);
    return reinterpret_cast<Handle>(
        GetScriptingBuiltinResource(reinterpret_cast<ScriptingObject*>(type), ICallString(path).AsUTF8()));
}

Handle Resources_CUSTOM_UnloadUnusedAssets()
{
    return KestoEngine::WrapAsyncOperation(UnloadUnusedAssetsOperation::UnloadUnusedAssets());
}

// ---- AssetBundle ----

Handle AssetBundle_CUSTOM_CreateFromMemory(BraskArray* binary)
{
    if (binary == nullptr)
        return nullptr;
    const int length = GetScriptingArraySize(binary);
    // Element 0 exists only in a non-empty array, so an empty one goes to Create as a null pointer
    // with length 0, unlike a null array, which makes no request. The final 1 is the element size
    // in bytes.
    const UInt8* bytes =
        length > 0 ? reinterpret_cast<const UInt8*>(scripting_array_element_ptr(binary, 0, 1)) : nullptr;
    // The script class is named because AssetBundle::CreateFromMemory casts the wrapper to
    // AssetBundleCreateRequest without a check.
    return KestoEngine::WrapAsyncOperation(AssetBundleCreateRequest::Create(bytes, length),
                                           KestoEngine::AssetBundleCreateRequest::StaticClass());
}

Handle AssetBundle_Get_Custom_PropMainAsset(Handle self)
{
    AssetBundle& bundle = ReadOnlyScriptingObjectOfType<AssetBundle>(self).GetReference();
    return Scripting::ScriptingWrapperFor(LoadMainObjectFromAssetBundle(bundle));
}

Handle AssetBundle_CUSTOM_Load(Handle self, BraskString* name, Handle type)
{
    // Built first, so a null type raises before the bundle handle is looked at.
    const ScriptAssetType assetType(type);
    AssetBundle& bundle = ReadOnlyScriptingObjectOfType<AssetBundle>(self).GetReference();
    return Scripting::ScriptingWrapperFor(LoadNamedObjectFromAssetBundle(bundle, ICallString(name), assetType));
}

void AssetBundle_CUSTOM_Unload(Handle self, bool unloadAllLoadedObjects)
{
    UnloadAssetBundle(ReadOnlyScriptingObjectOfType<AssetBundle>(self).GetReference(), unloadAllLoadedObjects);
}

// The request objects come only from CreateFromMemory, so m_Ptr always holds a request.
AssetBundleCreateRequest& CreateRequestOf(Handle self)
{
    return ScriptingObjectWithIntPtrField<AssetBundleCreateRequest>(self).GetReference();
}

Handle AssetBundleCreateRequest_Get_Custom_PropAssetBundle(Handle self)
{
    return Scripting::ScriptingWrapperFor(CreateRequestOf(self).GetAssetBundle());
}

void AssetBundleCreateRequest_CUSTOM_DisableCompatibilityChecks(Handle self)
{
    CreateRequestOf(self).SetTestCompatibility(false);
}
} // namespace

namespace KestoEngine
{
void RegisterAssetInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    // Each name must equal, letter for letter and with its parameter list, the string in the
    // matching slot of AssetBundle.cpp or Resources.cpp. The cast to const void* drops the
    // signature, so the compiler cannot notice a parameter changed on one side only; change both
    // together.
    static const Entry kEntries[] = {
        {"KestoEngine.Resources::Load(string,System.Type)", (const void*)&Resources_CUSTOM_Load},
        {"KestoEngine.Resources::FindObjectsOfTypeAll(System.Type)",
         (const void*)&Resources_CUSTOM_FindObjectsOfTypeAll},
        {"KestoEngine.Resources::GetBuiltinResource(System.Type,string)",
         (const void*)&Resources_CUSTOM_GetBuiltinResource},
        {"KestoEngine.Resources::UnloadUnusedAssets()", (const void*)&Resources_CUSTOM_UnloadUnusedAssets},
        {"KestoEngine.AssetBundle::CreateFromMemory(byte[])", (const void*)&AssetBundle_CUSTOM_CreateFromMemory},
        {"KestoEngine.AssetBundle::get_mainAsset()", (const void*)&AssetBundle_Get_Custom_PropMainAsset},
        {"KestoEngine.AssetBundle::Load(string,System.Type)", (const void*)&AssetBundle_CUSTOM_Load},
        {"KestoEngine.AssetBundle::Unload(bool)", (const void*)&AssetBundle_CUSTOM_Unload},
        {"KestoEngine.AssetBundleCreateRequest::get_assetBundle()",
         (const void*)&AssetBundleCreateRequest_Get_Custom_PropAssetBundle},
        {"KestoEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()",
         (const void*)&AssetBundleCreateRequest_CUSTOM_DisableCompatibilityChecks},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterAssetScriptingClasses()
{
    // Only AssetBundle is tied to an engine class ID here. For the other classes the StaticClass()
    // call is made for its effect alone and the result is dropped.
    Scripting::RegisterScriptClassForClassID(ClassID(AssetBundle), KestoEngine::AssetBundle::StaticClass());
    Resources::StaticClass();
    ResourceRequest::StaticClass();
    KestoEngine::AssetBundleCreateRequest::StaticClass();
    AssetBundleRequest::StaticClass();
}
} // namespace KestoEngine
