#include "Runtime/Misc/BuiltinResourceManager.h"

#include <algorithm>
#include <cstring>
#include <iterator> // std::begin

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
const char* const kResourcePath = "Library/kesto default resources";

const BuiltinResourceRow kResourceRows[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10200, "Sphere.fbx", "Mesh"},
    {10202, "Cube.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "ZedaDurerurod"},
    {11998, "DeveloperConsole", "MonoScript"},
    {11999, "UserAuthorizationDialog", "MonoScript"},
    {12000, "Terrain", "MonoScript"},
    {12001, "GUISkin", "MonoScript"},
};

// The default GUI skin's textures, local ids 11001 and up in this order.
const char* const kSkinTextureNames[] = {
    "GameSkin/box.png",
    "GameSkin/button active.png",
    "GameSkin/button hover.png",
    "GameSkin/button on hover.png",
    "GameSkin/button on.png",
    "GameSkin/button.png",
    "GameSkin/horizontal scrollbar thumb.png",
    "GameSkin/horizontal scrollbar.png",
    "GameSkin/horizontalslider.png",
    "GameSkin/slider thumb active.png",
    "GameSkin/slider thumb.png",
    "GameSkin/slidert humb hover.png",
    "GameSkin/toggle active.png",
    "GameSkin/toggle hover.png",
    "GameSkin/toggle on hover.png",
    "GameSkin/toggle on.png",
    "GameSkin/toggle on active.png",
    "GameSkin/toggle.png",
    "GameSkin/vertical scrollbar thumb.png",
    "GameSkin/vertical scrollbar.png",
    "GameSkin/verticalslider.png",
    "GameSkin/window on.png",
    "GameSkin/window.png",
    "GameSkin/textfield.png",
    "GameSkin/textfield on.png",
    "GameSkin/textfield hover.png",
};
const int kFirstSkinTextureID = 11001;

bool ResourceLess(const BuiltinResourceManager::Resource& a, const BuiltinResourceManager::Resource& b)
{
    const int order = std::strcmp(a.name, b.name);
    if (order != 0)
        return order < 0;
    return a.classID < b.classID;
}

BuiltinResourceManager* gBuiltinResourceManager = nullptr;

void CreateBuiltinResourceManager()
{
    if (gBuiltinResourceManager == nullptr)
        gBuiltinResourceManager = new BuiltinResourceManager();
}

void DestroyBuiltinResourceManager()
{
    delete gBuiltinResourceManager;
    gBuiltinResourceManager = nullptr;
}

RegisterRuntimeInitializeAndCleanup sBuiltinResourceManagerLifetime(&CreateBuiltinResourceManager,
                                                                    &DestroyBuiltinResourceManager);
} // namespace

BuiltinResourceManager::BuiltinResourceManager() {}

void BuiltinResourceManager::RegisterResource(int localIdentifier, const char* name, const char* className)
{
    Resource resource;
    resource.name = name;
    resource.classID = Object::StringToClassID(className);
    resource.localIdentifier = localIdentifier;
    resource.instanceID = GetPersistentManager().GetInstanceIDFromPathAndFileID(m_ResourcePath, localIdentifier);
    m_Resources.push_back(resource);
}

std::vector<BuiltinResourceRow> GetBuiltinResourceRows()
{
    std::vector<BuiltinResourceRow> rows(std::begin(kResourceRows), std::end(kResourceRows));
    for (size_t i = 0; i < sizeof(kSkinTextureNames) / sizeof(kSkinTextureNames[0]); i++)
        rows.push_back({kFirstSkinTextureID + static_cast<int>(i), kSkinTextureNames[i], "Texture2D"});
    return rows;
}

void BuiltinResourceManager::InitializeResources()
{
    m_ResourcePath = kResourcePath;
    m_Resources.clear();
    for (const BuiltinResourceRow& row : GetBuiltinResourceRows())
        RegisterResource(row.localIdentifier, row.name, row.className);
    std::sort(m_Resources.begin(), m_Resources.end(), ResourceLess);
}

const BuiltinResourceManager::Resource* BuiltinResourceManager::Find(int classID, const std::string& name) const
{
    Resource key;
    key.name = name.c_str();
    key.classID = classID;
    auto found = std::lower_bound(m_Resources.begin(), m_Resources.end(), key, ResourceLess);
    if (found == m_Resources.end() || std::strcmp(found->name, key.name) != 0 || found->classID != classID)
        return nullptr;
    return &*found;
}

int BuiltinResourceManager::GetResourceInstanceID(int classID, const std::string& name) const
{
    const Resource* resource = Find(classID, name);
    return resource != nullptr ? resource->instanceID : 0;
}

Object* BuiltinResourceManager::GetResource(int classID, const std::string& name)
{
    const Resource* resource = Find(classID, name);
    if (resource == nullptr)
        return nullptr;
    Object* object = PPtr<Object>::FromInstanceID(resource->instanceID).Resolve();
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetClassID(), classID))
    {
        ErrorString("The resource " + name + " could not be loaded from the resource file!");
        return nullptr;
    }
    return object;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    CreateBuiltinResourceManager();
    return *gBuiltinResourceManager;
}

void InitializeAllResources()
{
    GetBuiltinResourceManager().InitializeResources();
}

ScriptingObject* GetScriptingBuiltinResource(ScriptingObject* systemType, const std::string& path)
{
    if (path.empty())
        Scripting::RaiseArgumentException("Invalid path");
    ScriptingClass* type = systemType != nullptr ? scripting_class_from_systemtypeinstance(systemType) : nullptr;
    if (type == nullptr)
        return nullptr;
    const int classID = Scripting::GetClassIDForScriptClass(reinterpret_cast<BraskClass*>(type));
    if (classID < 0)
        return nullptr;
    Object* resource = GetBuiltinResourceManager().GetResource(classID, path);
    ScriptingObject* wrapper = reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(resource));
    if (wrapper == nullptr)
        return nullptr;
    ScriptingClass* actual = scripting_object_get_class(wrapper);
    return actual == type || scripting_class_is_subclass_of(actual, type) ? wrapper : nullptr;
}
