/*
 * Implements the script-facing resource lookups by forwarding to internal calls whose native
 * bodies are in AssetBindings.cpp. The slots are bound by name, so RegisterAssetInternalCalls has
 * to run before the first call. ResourceRequest stores only a path and a type, and turns them into
 * a Resources::Load when its asset is read.
 */
#include "scripting-api/assets/Resources.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/Component.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using brask::String;

ICallSlot<Handle (*)(String*, Handle)> s_Load{nullptr, "KestoEngine.Resources::Load(string,System.Type)"};
ICallSlot<BraskArray* (*)(Handle)> s_FindObjectsOfTypeAll{nullptr,
                                                          "KestoEngine.Resources::FindObjectsOfTypeAll(System.Type)"};
ICallSlot<Handle (*)(Handle, String*)> s_GetBuiltinResource{
    nullptr, "KestoEngine.Resources::GetBuiltinResource(System.Type,string)"};
ICallSlot<Handle (*)()> s_UnloadUnusedAssets{nullptr, "KestoEngine.Resources::UnloadUnusedAssets()"};
} // namespace

KestoEngine::Object* Resources::Load(String* path)
{
    // Object is the base of the script asset classes, so this takes the first object under the
    // path that has a script wrapper; a game object is returned itself, not one of its components.
    return Load(path, TypeOf<Object>());
}
KestoEngine::Object* Resources::Load(String* path, System::Type* systemTypeInstance)
{
    return static_cast<KestoEngine::Object*>(s_Load.Get()(path, systemTypeInstance));
}
Resources::ObjectArray* Resources::FindObjectsOfTypeAll(System::Type* type)
{
    // The slot returns the runtime's untyped array, which no static_cast can turn into the typed
    // one. The cast relies on the native side filling it with KestoEngine::Object references.
    return reinterpret_cast<ObjectArray*>(s_FindObjectsOfTypeAll.Get()(type));
}
KestoEngine::Object* Resources::GetBuiltinResource(System::Type* type, String* path)
{
    // The type comes first here and the path second, the reverse of Load.
    return static_cast<KestoEngine::Object*>(s_GetBuiltinResource.Get()(type, path));
}
AsyncOperation* Resources::UnloadUnusedAssets()
{
    return static_cast<AsyncOperation*>(s_UnloadUnusedAssets.Get()());
}

void Resources::Register(brask::ClassBuilder<Resources>& c)
{
    using Self = Resources;
    // Both overloads share the script name Load, and Overload picks the C++ function by its
    // signature, since &Self::Load alone would be ambiguous.
    c.Name("KestoEngine", "Resources", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Load", brask::Overload<KestoEngine::Object*(String*)>(&Self::Load))
        .Method("Load", brask::Overload<KestoEngine::Object*(String*, System::Type*)>(&Self::Load))
        .Method("FindObjectsOfTypeAll", &Self::FindObjectsOfTypeAll)
        .Method("GetBuiltinResource", &Self::GetBuiltinResource)
        .Method("UnloadUnusedAssets", &Self::UnloadUnusedAssets);
}

KestoEngine::Object* ResourceRequest::get_asset()
{
    // The lookup is repeated on each read, so the result can change if the fields or the loaded
    // resources do.
    return Resources::Load(m_Path, m_Type);
}

void ResourceRequest::Register(brask::ClassBuilder<ResourceRequest>& c)
{
    using Self = ResourceRequest;
    c.Name("KestoEngine", "ResourceRequest", brask::kEngineImage)
        .Field("m_Path", &Self::m_Path, BRASK_FIELD_PRIVATE)
        .Field("m_Type", &Self::m_Type, BRASK_FIELD_PRIVATE)
        .Method("get_asset", &Self::get_asset);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterResourcesClasses()
{
    brask::ClassOf<Resources>();
    brask::ClassOf<ResourceRequest>();
}
} // namespace KestoEngine
