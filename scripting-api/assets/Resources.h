#pragma once
// KestoEngine.Resources: assets placed under resource paths, every loaded object of a type,
// built-in engine resources by name, and the unloading of assets nothing references; and
// KestoEngine.ResourceRequest, a path whose asset is loaded when asked for.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/core/Object.h"

namespace KestoEngine
{
class Resources : public brask::Object
{
    BRASK_CLASS(Resources, brask::Object)
public:
    using ObjectArray = brask::Array<brask::Ref<KestoEngine::Object>>;

    // Load(path, typeof(Object)).
    static KestoEngine::Object* Load(brask::String* path);
    // The first object stored under the lower-cased path whose script class is the type or derives
    // from it, or the first component of the type on a game object stored there (dependencies
    // loaded first); null when none. A null type raises NullReferenceException "(null)".
    static KestoEngine::Object* Load(brask::String* path, System::Type* systemTypeInstance);
    // Every loaded object of the type, assets, inactive and DontSave objects included.
    static ObjectArray* FindObjectsOfTypeAll(System::Type* type);
    // The engine's own resource of the type under exactly `path`, or null. "" raises
    // ArgumentException "Invalid path"; a null type NullReferenceException "(null)".
    static KestoEngine::Object* GetBuiltinResource(System::Type* type, brask::String* path);
    // Starts unloading the assets nothing references; the operation to wait on.
    static AsyncOperation* UnloadUnusedAssets();
};

class ResourceRequest : public AsyncOperation
{
    BRASK_CLASS(ResourceRequest, AsyncOperation)
public:
    brask::Ref<brask::String> m_Path;
    brask::Ref<System::Type> m_Type;
    // Resources.Load(m_Path, m_Type), whatever the request's state.
    KestoEngine::Object* get_asset();
};
} // namespace KestoEngine
