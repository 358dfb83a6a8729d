// Native bodies of KestoEngine.Terrain's internal calls and of TerrainData.HasUser: the terrain
// component's native instance, its settings, and the terrain manager's list.
#include <cstddef> // offsetof
#include <cstring> // memcpy of the tree record

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptComponentQueries.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/terrain/Terrain.h"

// The script's tree record is read as the engine's own: the same fields at the same offsets.
static_assert(sizeof(KestoEngine::TreeInstance) == sizeof(::TreeInstance) && sizeof(::TreeInstance) == 36 &&
                  offsetof(KestoEngine::TreeInstance, m_Position) == offsetof(::TreeInstance, position) &&
                  offsetof(KestoEngine::TreeInstance, m_WidthScale) == offsetof(::TreeInstance, widthScale) &&
                  offsetof(KestoEngine::TreeInstance, m_HeightScale) == offsetof(::TreeInstance, heightScale) &&
                  offsetof(KestoEngine::TreeInstance, m_Color) == offsetof(::TreeInstance, color) &&
                  offsetof(KestoEngine::TreeInstance, m_LightmapColor) == offsetof(::TreeInstance, lightmapColor) &&
                  offsetof(KestoEngine::TreeInstance, m_Index) == offsetof(::TreeInstance, index) &&
                  offsetof(KestoEngine::TreeInstance, m_TemporaryDistance) ==
                      offsetof(::TreeInstance, m_TemporaryDistance),
              "KestoEngine.TreeInstance has the engine tree record's layout");
// The offset checks above fix where fields start, and this one fixes the size of the compound
// ones. With 12 bytes of position, two 4-byte scales, two 4-byte colours, a 4-byte index and a
// 4-byte distance, the sum is 12 + 8 + 8 + 4 + 4 = 36. Changing a field on either side must be
// matched on the other, or the build stops here.
static_assert(sizeof(KestoEngine::Vector3) == sizeof(Vector3f) && sizeof(KestoEngine::Color32) == sizeof(ColorRGBA32),
              "the record's position and colours are the engine's");

namespace
{
// Turns the integer handle kept by the script component back into the pointer that Construct
// returned. Nothing is looked up or checked, so a handle must come from Construct and not yet have
// gone through Cleanup. A handle of 0 becomes a null pointer, which SetNeighbors relies on; the
// bodies that dereference their own instance need a nonzero one.
TerrainInstance* InstanceOf(intptr_t instance)
{
    return reinterpret_cast<TerrainInstance*>(instance);
}

// The script component of class Terrain on the instance's game object; null for none.
BraskObject* ScriptComponentOf(TerrainInstance* instance)
{
    // The manager's list holds native instances, while scripts expect components, and the shared
    // game object is the only link between the two. An instance without a game object therefore
    // has no script component to offer.
    if (instance == nullptr || instance->GetGameObject() == nullptr)
        return nullptr;
    return reinterpret_cast<BraskObject*>(ScriptingGetComponentOfType(
        *instance->GetGameObject(), reinterpret_cast<ScriptingClass*>(KestoEngine::Terrain::StaticClass())));
}

// Allocates the native instance for the component's game object and hands it over as an integer.
// Nothing on the native side here keeps the pointer, so the script side owns it and must give it
// to Cleanup. The settings are not copied here; the caller has to push its fields through the
// setters.
intptr_t Terrain_CUSTOM_Construct(BraskObject* self)
{
    Component& component = ReadOnlyScriptingObjectOfType<Component>(self).GetReference();
    return reinterpret_cast<intptr_t>(KESTO_NEW(TerrainInstance, kMemTerrain)(component.GetGameObjectPtr()));
}
// Ends the life of an instance made by Construct, using the same memory label as the allocation.
// The script's copy of the handle is not changed, so the caller must forget it before any further
// call. Disabling comes first, since it is Internal_OnDisable, not this body, that takes the
// instance off the manager's list.
void Terrain_CUSTOM_Cleanup(intptr_t instance)
{
    TerrainInstance* native = InstanceOf(instance);
    KESTO_DELETE(native, kMemTerrain);
}
int32_t Terrain_CUSTOM_GetEditorRenderFlags(intptr_t instance)
{
    return int32_t(InstanceOf(instance)->m_RenderFlags);
}
void Terrain_CUSTOM_SetEditorRenderFlags(intptr_t instance, int32_t flags)
{
    // The bits are stored without masking. Heightmap, trees and details give 1 | 2 | 4 = 7, but a
    // value such as 8 or -1 is kept too and reads back unchanged through the signed and unsigned
    // casts.
    InstanceOf(instance)->m_RenderFlags = uint32_t(flags);
}
BraskObject* Terrain_CUSTOM_Internal_GetTerrainData(intptr_t instance)
{
    return Scripting::ScriptingWrapperFor(InstanceOf(instance)->GetTerrainData());
}
void Terrain_CUSTOM_Internal_SetTerrainData(intptr_t instance, BraskObject* value)
{
    PPtr<TerrainData> data;
    // Only the instance ID travels, with 0 for a null reference; the data is not resolved here,
    // unlike the material below. The assignment goes through SetTerrainData rather than a member
    // write so that the instance can react to the change.
    data.SetInstanceID(value != nullptr ? Scripting::GetInstanceIDFromScriptingWrapper(value) : 0);
    InstanceOf(instance)->SetTerrainData(data);
}
BraskObject* Terrain_CUSTOM_Internal_GetMaterialTemplate(intptr_t instance)
{
    // The member is a PPtr, so the material is looked up on each read instead of being held as a
    // raw pointer.
    return Scripting::ScriptingWrapperFor(InstanceOf(instance)->m_MaterialTemplate.Resolve());
}
void Terrain_CUSTOM_Internal_SetMaterialTemplate(intptr_t instance, BraskObject* value)
{
    // A destroyed material stands as none.
    Material* material =
        value != nullptr && Scripting::IsValidObjectReference(value)
            ? dynamic_cast<Material*>(Scripting::ResolveInstanceID(Scripting::GetInstanceIDFromScriptingWrapper(value)))
            : nullptr;
    InstanceOf(instance)->m_MaterialTemplate = PPtr<Material>(material);
}

// The plain settings: read and write the instance's member.
template <class T, T TerrainInstance::*Member> T GetSetting(intptr_t instance)
{
    // The member pointer is a template argument, so each setting gets a function of its own whose
    // address can stand in the call table. The type must match the member's exactly, or the
    // instantiation does not compile.
    return InstanceOf(instance)->*Member;
}
template <class T, T TerrainInstance::*Member> void SetSetting(intptr_t instance, T value)
{
    // A bare write: no clamping and no notice to the instance. A setting whose change needs more
    // work than that must have its own body, as the detail density and the two lightmap values
    // below do.
    InstanceOf(instance)->*Member = value;
}
void Terrain_CUSTOM_Internal_SetDetailObjectDensity(intptr_t instance, float value)
{
    InstanceOf(instance)->SetDetailObjectDensity(value);
}
void Terrain_CUSTOM_Internal_SetLightmapIndex(intptr_t instance, int32_t value)
{
    InstanceOf(instance)->SetLightmapIndex(value);
}
void Terrain_CUSTOM_Internal_SetLightmapSize(intptr_t instance, int32_t value)
{
    InstanceOf(instance)->SetLightmapSize(value);
}

// The unnamed first argument is unused, but it holds a place in the call's argument list; removing
// it would shift the handle and the position. The AddTreeInstance and RemoveTrees bodies follow
// the same pattern, with structs arriving by reference.
float Terrain_CUSTOM_INTERNAL_CALL_Internal_SampleHeight(BraskObject*, intptr_t instance, const KestoEngine::Vector3& p)
{
    return InstanceOf(instance)->SampleHeight(Vector3f(p.x, p.y, p.z));
}
void Terrain_CUSTOM_Internal_ApplyDelayedHeightmapModification(intptr_t instance)
{
    InstanceOf(instance)->ApplyDelayedHeightmapModification();
}
void Terrain_CUSTOM_INTERNAL_CALL_Internal_AddTreeInstance(BraskObject*, intptr_t instance,
                                                           const KestoEngine::TreeInstance& tree)
{
    // The script record is the engine's, field for field (asserted above).
    ::TreeInstance record;
    // Copies all 36 bytes, including the temporary distance, into a local record, so the engine
    // works on its own copy and not on the script's memory.
    std::memcpy(static_cast<void*>(&record), &tree, sizeof record);
    InstanceOf(instance)->AddTreeInstance(record);
}
void Terrain_CUSTOM_Internal_SetNeighbors(intptr_t instance, intptr_t left, intptr_t top, intptr_t right,
                                          intptr_t bottom)
{
    // Each neighbour is a handle, not a script object, so the caller must fetch the neighbours'
    // instances first. For example, handles (left, 0, right, 0) link two sides and pass null for
    // top and bottom.
    InstanceOf(instance)->SetNeighbors(InstanceOf(left), InstanceOf(top), InstanceOf(right), InstanceOf(bottom));
}
KestoEngine::Vector3 Terrain_CUSTOM_Internal_GetPosition(intptr_t instance)
{
    const Vector3f p = InstanceOf(instance)->GetPosition();
    return KestoEngine::Vector3(p.x, p.y, p.z);
}
void Terrain_CUSTOM_Internal_Flush(intptr_t instance)
{
    InstanceOf(instance)->Flush();
}
void Terrain_CUSTOM_INTERNAL_CALL_Internal_RemoveTrees(BraskObject*, intptr_t instance,
                                                       const KestoEngine::Vector2& position, float radius,
                                                       int32_t prototypeIndex)
{
    InstanceOf(instance)->RemoveTrees(Vector2f(position.x, position.y), radius, prototypeIndex);
}
void Terrain_CUSTOM_Internal_OnTerrainChanged(intptr_t instance, int32_t flags)
{
    // The flags pass through as a plain integer, so several changes can be combined: Heightmap |
    // TreeInstances arrives as 1 | 2 = 3.
    InstanceOf(instance)->OnTerrainChanged(flags);
}
void Terrain_CUSTOM_Internal_OnEnable(intptr_t instance)
{
    // The instance is enabled before it is listed, so the manager never receives it through this
    // path while it is still disabled. Without a manager the instance is enabled all the same, but
    // not listed.
    InstanceOf(instance)->OnEnable();
    if (ITerrainManager* manager = GetITerrainManager())
        manager->AddTerrainAndSetActive(InstanceOf(instance));
}
void Terrain_CUSTOM_Internal_OnDisable(intptr_t instance)
{
    // Mirrors Internal_OnEnable in reverse: the instance leaves the manager's list first, so it
    // can't be found there while it is being disabled and flushed.
    if (ITerrainManager* manager = GetITerrainManager())
        manager->RemoveTerrain(InstanceOf(instance));
    InstanceOf(instance)->OnDisable();
    InstanceOf(instance)->Flush();
}
BraskObject* Terrain_Get_Custom_PropActiveTerrain()
{
    ITerrainManager* manager = GetITerrainManager();
    // Null has three sources here: no manager, no active terrain, or an active instance whose game
    // object has no script component.
    return manager != nullptr ? ScriptComponentOf(manager->GetActiveTerrain()) : nullptr;
}
BraskArray* Terrain_Get_Custom_PropActiveTerrains()
{
    std::vector<BraskObject*> components;
    if (ITerrainManager* manager = GetITerrainManager())
    {
        // Walks a copy of the list, so a change to the manager's own list during the component
        // lookups can't invalidate the iteration.
        const ITerrainManager::TerrainList copy = manager->GetActiveTerrains();
        for (TerrainInstance* instance : copy)
            components.push_back(ScriptComponentOf(instance));
    }
    // The element class is the engine's common Terrain class once the script manager has found it.
    BraskClass* terrainClass = reinterpret_cast<BraskClass*>(GetCommonScriptingClasses().terrain);
    if (terrainClass == nullptr)
        terrainClass = KestoEngine::Terrain::StaticClass();
    // The array keeps the manager's order and length: an instance without a script component
    // leaves a null element instead of being skipped. With no manager or no terrains the count
    // passed is 0.
    return Scripting::CreateScriptingArrayFromScriptingObjects(components.data(), int(components.size()), terrainClass);
}
bool TerrainData_CUSTOM_HasUser(BraskObject* self, BraskObject* user)
{
    TerrainData& data = ReadOnlyScriptingObjectOfType<TerrainData>(self).GetReference();
    // A null, destroyed or non-GameObject user ends up as a null pointer, and the answer for that
    // is left to TerrainData::HasUser. The data object itself has no such fallback and is taken by
    // reference.
    GameObject* go = user != nullptr && Scripting::IsValidObjectReference(user)
                         ? dynamic_cast<GameObject*>(
                               Scripting::ResolveInstanceID(Scripting::GetInstanceIDFromScriptingWrapper(user)))
                         : nullptr;
    return data.HasUser(go);
}
} // namespace

namespace KestoEngine
{
void RegisterTerrainInternalCalls()
{
// Expands to two table entries, a getter and a setter. KESTO_SETTING(float, TreeDistance,
// m_TreeDistance) yields Internal_GetTreeDistance and Internal_SetTreeDistance, both bound to that
// one member. The script name and the member may differ, as with BasemapDistance and
// m_SplatMapDistance.
#define KESTO_SETTING(type, name, member) \
    {"KestoEngine.Terrain::Internal_Get" #name, (const void*)&GetSetting<type, &TerrainInstance::member>}, \
    { \
        "KestoEngine.Terrain::Internal_Set" #name, (const void*)&SetSetting<type, &TerrainInstance::member> \
    }
// Getter only, for settings whose setter goes through an instance method; each use needs a
// separate Set entry beside it.
#define KESTO_READ(type, name, member) \
    { \
        "KestoEngine.Terrain::Internal_Get" #name, (const void*)&GetSetting<type, &TerrainInstance::member> \
    }
    const struct
    {
        const char* name;
        // Storing the function as an untyped pointer drops its signature, so the compiler can't
        // compare a body's parameters with the script declaration. Both must be changed together,
        // and the name must match the declaring class and method exactly.
        const void* body;
    } calls[] = {
        {"KestoEngine.Terrain::Construct", (const void*)&Terrain_CUSTOM_Construct},
        {"KestoEngine.Terrain::Cleanup", (const void*)&Terrain_CUSTOM_Cleanup},
        {"KestoEngine.Terrain::GetEditorRenderFlags", (const void*)&Terrain_CUSTOM_GetEditorRenderFlags},
        {"KestoEngine.Terrain::SetEditorRenderFlags", (const void*)&Terrain_CUSTOM_SetEditorRenderFlags},
        {"KestoEngine.Terrain::Internal_GetTerrainData", (const void*)&Terrain_CUSTOM_Internal_GetTerrainData},
        {"KestoEngine.Terrain::Internal_SetTerrainData", (const void*)&Terrain_CUSTOM_Internal_SetTerrainData},
        KESTO_SETTING(float, TreeDistance, m_TreeDistance),
        KESTO_SETTING(float, TreeBillboardDistance, m_TreeBillboardDistance),
        KESTO_SETTING(float, TreeCrossFadeLength, m_TreeCrossFadeLength),
        KESTO_SETTING(int, TreeMaximumFullLODCount, m_TreeMaximumFullLODCount),
        KESTO_SETTING(float, DetailObjectDistance, m_DetailObjectDistance),
        KESTO_READ(float, DetailObjectDensity, m_DetailObjectDensity),
        {"KestoEngine.Terrain::Internal_SetDetailObjectDensity",
         (const void*)&Terrain_CUSTOM_Internal_SetDetailObjectDensity},
        KESTO_SETTING(float, HeightmapPixelError, m_HeightmapPixelError),
        KESTO_SETTING(int, HeightmapMaximumLOD, m_HeightmapMaximumLOD),
        KESTO_SETTING(float, BasemapDistance, m_SplatMapDistance),
        KESTO_SETTING(bool, CastShadows, m_CastShadows),
        KESTO_READ(int, LightmapIndex, m_LightmapIndex),
        {"KestoEngine.Terrain::Internal_SetLightmapIndex", (const void*)&Terrain_CUSTOM_Internal_SetLightmapIndex},
        KESTO_READ(int, LightmapSize, m_LightmapSize),
        {"KestoEngine.Terrain::Internal_SetLightmapSize", (const void*)&Terrain_CUSTOM_Internal_SetLightmapSize},
        KESTO_SETTING(bool, DrawTreesAndFoliage, m_DrawTreesAndFoliage),
        KESTO_SETTING(bool, CollectDetailPatches, m_CollectDetailPatches),
        {"KestoEngine.Terrain::Internal_GetMaterialTemplate",
         (const void*)&Terrain_CUSTOM_Internal_GetMaterialTemplate},
        {"KestoEngine.Terrain::Internal_SetMaterialTemplate",
         (const void*)&Terrain_CUSTOM_Internal_SetMaterialTemplate},
        {"KestoEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight",
         (const void*)&Terrain_CUSTOM_INTERNAL_CALL_Internal_SampleHeight},
        {"KestoEngine.Terrain::Internal_ApplyDelayedHeightmapModification",
         (const void*)&Terrain_CUSTOM_Internal_ApplyDelayedHeightmapModification},
        {"KestoEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance",
         (const void*)&Terrain_CUSTOM_INTERNAL_CALL_Internal_AddTreeInstance},
        {"KestoEngine.Terrain::Internal_SetNeighbors", (const void*)&Terrain_CUSTOM_Internal_SetNeighbors},
        {"KestoEngine.Terrain::Internal_GetPosition", (const void*)&Terrain_CUSTOM_Internal_GetPosition},
        {"KestoEngine.Terrain::Internal_Flush", (const void*)&Terrain_CUSTOM_Internal_Flush},
        {"KestoEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees",
         (const void*)&Terrain_CUSTOM_INTERNAL_CALL_Internal_RemoveTrees},
        {"KestoEngine.Terrain::Internal_OnTerrainChanged", (const void*)&Terrain_CUSTOM_Internal_OnTerrainChanged},
        {"KestoEngine.Terrain::Internal_OnEnable", (const void*)&Terrain_CUSTOM_Internal_OnEnable},
        {"KestoEngine.Terrain::Internal_OnDisable", (const void*)&Terrain_CUSTOM_Internal_OnDisable},
        {"KestoEngine.Terrain::get_activeTerrain", (const void*)&Terrain_Get_Custom_PropActiveTerrain},
        {"KestoEngine.Terrain::get_activeTerrains", (const void*)&Terrain_Get_Custom_PropActiveTerrains},
        {"KestoEngine.TerrainData::HasUser", (const void*)&TerrainData_CUSTOM_HasUser},
    };
#undef KESTO_SETTING
#undef KESTO_READ
    // The table is local to this function, but the names are string literals and the bodies are
    // functions, so the pointers handed over stay valid after it returns.
    for (const auto& call : calls)
        mono_add_internal_call(call.name, call.body);
}

void RegisterTerrainScriptingClasses()
{
    // The returned class pointers are dropped; the calls are made for their effect, which is why
    // this is kept apart from the internal calls and waits for a running runtime.
    Terrain::StaticClass();
    TreeInstance::StaticClass();
}
} // namespace KestoEngine
