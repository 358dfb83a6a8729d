/*
 * Gives scripts a terrain component whose settings are held twice: in the component's serialized
 * fields and in a native instance reached through a handle. get_InstanceObject makes that instance
 * on first use and pushes the fields into it, and the instance methods go through it, so no
 * separate setup call is needed. Setters write the field and then the instance; getters return the
 * field and correct the instance if it differs. Native functions are reached through slots that
 * carry their script signatures. OnDestroy disables and frees the instance and zeroes the handle,
 * after which another use would build a new one.
 */
#include "scripting-api/terrain/Terrain.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

// The getter and setter of one native setting.
template <class T> struct SettingSlots
{
    // Both functions take the native handle first. A slot starts with a null pointer and a
    // signature, and callers fetch the function through Get() and not from the pointer.
    ICallSlot<T (*)(intptr_t)> get;
    ICallSlot<void (*)(intptr_t, T)> set;
};
// Builds both signatures from one name. (float, TreeDistance, "single") defines s_TreeDistance
// with "KestoEngine.Terrain::Internal_GetTreeDistance(intptr)" and
// "KestoEngine.Terrain::Internal_SetTreeDistance(intptr,single)". scriptType is part of the lookup
// name, so it must be the script's word for the type, such as single for float.
#define KESTO_TERRAIN_SETTING(type, name, scriptType) \
    SettingSlots<type> s_##name \
    { \
        {nullptr, "KestoEngine.Terrain::Internal_Get" #name "(intptr)"}, \
        { \
            nullptr, "KestoEngine.Terrain::Internal_Set" #name "(intptr," scriptType ")" \
        } \
    }
KESTO_TERRAIN_SETTING(TerrainData*, TerrainData, "KestoEngine.TerrainData");
KESTO_TERRAIN_SETTING(float, TreeDistance, "single");
KESTO_TERRAIN_SETTING(float, TreeBillboardDistance, "single");
KESTO_TERRAIN_SETTING(float, TreeCrossFadeLength, "single");
KESTO_TERRAIN_SETTING(int32_t, TreeMaximumFullLODCount, "int");
KESTO_TERRAIN_SETTING(float, DetailObjectDistance, "single");
KESTO_TERRAIN_SETTING(float, DetailObjectDensity, "single");
KESTO_TERRAIN_SETTING(float, HeightmapPixelError, "single");
KESTO_TERRAIN_SETTING(float, BasemapDistance, "single");
KESTO_TERRAIN_SETTING(int32_t, HeightmapMaximumLOD, "int");
KESTO_TERRAIN_SETTING(bool, CastShadows, "bool");
KESTO_TERRAIN_SETTING(int32_t, LightmapIndex, "int");
KESTO_TERRAIN_SETTING(int32_t, LightmapSize, "int");
KESTO_TERRAIN_SETTING(bool, DrawTreesAndFoliage, "bool");
KESTO_TERRAIN_SETTING(bool, CollectDetailPatches, "bool");
KESTO_TERRAIN_SETTING(Material*, MaterialTemplate, "KestoEngine.Material");
#undef KESTO_TERRAIN_SETTING

// Takes the script object, because no handle exists yet, and returns the handle that the other
// calls use.
ICallSlot<intptr_t (*)(Handle)> s_Construct{nullptr, "KestoEngine.Terrain::Construct()"};
ICallSlot<void (*)(intptr_t)> s_Cleanup{nullptr, "KestoEngine.Terrain::Cleanup(intptr)"};
// The flags cross as plain int32_t, although the setter's signature names the enum; the casts are
// in the editorRenderFlags accessors.
ICallSlot<int32_t (*)(intptr_t)> s_GetEditorRenderFlags{nullptr, "KestoEngine.Terrain::GetEditorRenderFlags(intptr)"};
ICallSlot<void (*)(intptr_t, int32_t)> s_SetEditorRenderFlags{
    nullptr, "KestoEngine.Terrain::SetEditorRenderFlags(intptr,KestoEngine.TerrainRenderFlags)"};
// The INTERNAL_CALL forms take structs by reference, hence the & in the signature, and the script
// object as well as its handle.
ICallSlot<float (*)(Handle, intptr_t, Vector3&)> s_SampleHeight{
    nullptr,
    "KestoEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight(KestoEngine.Terrain,intptr,KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, intptr_t, TreeInstance&)> s_AddTreeInstance{
    nullptr, "KestoEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance(KestoEngine.Terrain,intptr,KestoEngine."
             "TreeInstance&)"};
// The order is this terrain, left, top, right, bottom. All five have the same type, so a mix-up
// would not be caught at compile time.
ICallSlot<void (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)> s_SetNeighbors{
    nullptr, "KestoEngine.Terrain::Internal_SetNeighbors(intptr,intptr,intptr,intptr,intptr)"};
ICallSlot<Vector3 (*)(intptr_t)> s_GetPosition{nullptr, "KestoEngine.Terrain::Internal_GetPosition(intptr)"};
ICallSlot<void (*)(intptr_t)> s_Flush{nullptr, "KestoEngine.Terrain::Internal_Flush(intptr)"};
ICallSlot<void (*)(Handle, intptr_t, Vector2&, float, int32_t)> s_RemoveTrees{
    nullptr, "KestoEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees(KestoEngine.Terrain,intptr,KestoEngine.Vector2&,"
             "single,int)"};
ICallSlot<void (*)(intptr_t)> s_ApplyDelayed{nullptr,
                                             "KestoEngine.Terrain::Internal_ApplyDelayedHeightmapModification(intptr)"};
ICallSlot<Terrain* (*)()> s_GetActiveTerrain{nullptr, "KestoEngine.Terrain::get_activeTerrain()"};
ICallSlot<brask::Array<brask::Ref<Terrain>>* (*)()> s_GetActiveTerrains{nullptr,
                                                                        "KestoEngine.Terrain::get_activeTerrains()"};
ICallSlot<void (*)(intptr_t, int32_t)> s_OnTerrainChanged{
    nullptr, "KestoEngine.Terrain::Internal_OnTerrainChanged(intptr,KestoEngine.TerrainChangedFlags)"};
ICallSlot<void (*)(intptr_t)> s_OnEnable{nullptr, "KestoEngine.Terrain::Internal_OnEnable(intptr)"};
ICallSlot<void (*)(intptr_t)> s_OnDisable{nullptr, "KestoEngine.Terrain::Internal_OnDisable(intptr)"};

// Compares exactly, without a tolerance. A NaN is unequal to itself, so a NaN setting would be
// written to the instance again on each read.
template <class T> bool Differs(T a, T b)
{
    return !(a == b);
}
// Overload resolution prefers this form for TerrainData and Material pointers, since T* is more
// specialised than T. Without it they would be compared by address.
template <class T> bool Differs(T* a, T* b)
{
    return Object::op_Inequality(a, b);
}
} // namespace

// Sets fields and makes no native instance, so values put into the fields later are the ones the
// first use pushes. The terrain data, the material and the handle are not assigned here; the
// handle has to be 0 before first use, or get_InstanceObject would take it for a live instance.
void Terrain::Ctor()
{
    m_TreeDistance = 5000.0F;
    m_TreeBillboardDistance = 50.0F;
    m_TreeCrossFadeLength = 5.0F;
    m_TreeMaximumFullLODCount = 50;
    m_DetailObjectDistance = 80.0F;
    m_DetailObjectDensity = 1.0F;
    m_HeightmapPixelError = 5.0F;
    // Backs the basemapDistance property; field and property have different names.
    m_SplatMapDistance = 1000.0F;
    m_HeightmapMaximumLOD = 0;
    m_CastShadows = true;
    m_LightmapIndex = -1;
    m_LightmapSize = 1024;
    m_DrawTreesAndFoliage = true;
    m_CollectDetailPatches = true;
}

// Makes the native instance on demand. Even a getter can therefore create one, and callers never
// need to test the handle.
intptr_t Terrain::get_InstanceObject()
{
    // Zero stands for no instance: the state before first use and again after OnDestroy.
    if (m_TerrainInstance == 0)
    {
        // The handle is stored before the settings are pushed, so a push that led back into this
        // method would find it and not construct a second instance.
        m_TerrainInstance = s_Construct.Get()(this);
        // Every setting goes to the new instance, the terrain data first.
        const intptr_t i = m_TerrainInstance;
        // The setters are called through the slots, since the fields already hold the values. A
        // new setting needs a line here as well, or an instance made after its field was loaded
        // would not receive it.
        s_TerrainData.set.Get()(i, m_TerrainData.Get());
        s_TreeDistance.set.Get()(i, m_TreeDistance);
        s_TreeBillboardDistance.set.Get()(i, m_TreeBillboardDistance);
        s_TreeCrossFadeLength.set.Get()(i, m_TreeCrossFadeLength);
        s_TreeMaximumFullLODCount.set.Get()(i, m_TreeMaximumFullLODCount);
        s_DetailObjectDistance.set.Get()(i, m_DetailObjectDistance);
        s_DetailObjectDensity.set.Get()(i, m_DetailObjectDensity);
        s_HeightmapPixelError.set.Get()(i, m_HeightmapPixelError);
        s_BasemapDistance.set.Get()(i, m_SplatMapDistance);
        s_HeightmapMaximumLOD.set.Get()(i, m_HeightmapMaximumLOD);
        s_CastShadows.set.Get()(i, m_CastShadows);
        s_LightmapIndex.set.Get()(i, m_LightmapIndex);
        s_LightmapSize.set.Get()(i, m_LightmapSize);
        s_DrawTreesAndFoliage.set.Get()(i, m_DrawTreesAndFoliage);
        s_CollectDetailPatches.set.Get()(i, m_CollectDetailPatches);
        // A null material is passed on as null, so the instance is told explicitly that there is
        // no template.
        s_MaterialTemplate.set.Get()(i, m_MaterialTemplate.Get());
    }
    return m_TerrainInstance;
}

// The field is the truth: a native value that differs is overwritten with it.
template <class T, class Slots> T Terrain::Synced(T& field, Slots& slots)
{
    // The instance may be created by this very call, in which case the fields have just been
    // pushed into it. Otherwise a difference means the native side drifted: with 5000 in the field
    // and 3000 in the instance, 5000 is written back and returned.
    const intptr_t instance = get_InstanceObject();
    if (Differs(field, slots.get.Get()(instance)))
        slots.set.Get()(get_InstanceObject(), field);
    // The native value is never returned, so a change made directly in the instance is undone by
    // the next read.
    return field;
}
template <class Field, class T, class Slots> void Terrain::Store(Field& field, T value, Slots& slots)
{
    // The field goes first because get_InstanceObject may build the instance on the next line and
    // push the fields. In the other order a new instance would receive the old value before the
    // new one. When it is built here, the value is simply sent twice.
    field = value;
    slots.set.Get()(get_InstanceObject(), value);
}

// The references compare by the engine objects' equality.
template <class T, class Slots> T* Terrain::SyncedReference(brask::Ref<T>& field, Slots& slots)
{
    // Works as Synced does, but unwraps the Ref with Get() so that both arguments are plain
    // pointers and the pointer form of Differs is chosen.
    const intptr_t instance = get_InstanceObject();
    if (Differs(field.Get(), slots.get.Get()(instance)))
        slots.set.Get()(get_InstanceObject(), field.Get());
    return field.Get();
}

TerrainData* Terrain::get_terrainData()
{
    // Reading the data can write to the instance too, which ReconnectTerrainData relies on no more
    // than any other caller: it gets the field's value.
    return SyncedReference(m_TerrainData, s_TerrainData);
}
void Terrain::set_terrainData(TerrainData* value)
{
    Store(m_TerrainData, value, s_TerrainData);
}
Material* Terrain::get_materialTemplate()
{
    return SyncedReference(m_MaterialTemplate, s_MaterialTemplate);
}
void Terrain::set_materialTemplate(Material* value)
{
    Store(m_MaterialTemplate, value, s_MaterialTemplate);
}

// The four names are the C++ type, the property as scripts see it, the field that holds the value
// and the slot pair. Values are stored without a range check, so a negative distance reaches the
// field and the native setter unchanged.
#define KESTO_TERRAIN_PROPERTY(type, prop, field, name) \
    type Terrain::get_##prop() \
    { \
        return Synced(field, s_##name); \
    } \
    void Terrain::set_##prop(type value) \
    { \
        Store(field, value, s_##name); \
    }
// This row gives get_treeDistance, returning Synced(m_TreeDistance, s_TreeDistance), and
// set_treeDistance, calling Store on the same two. A new row also needs a slot pair, a push in
// get_InstanceObject and entries in Register.
KESTO_TERRAIN_PROPERTY(float, treeDistance, m_TreeDistance, TreeDistance)
KESTO_TERRAIN_PROPERTY(float, treeBillboardDistance, m_TreeBillboardDistance, TreeBillboardDistance)
KESTO_TERRAIN_PROPERTY(float, treeCrossFadeLength, m_TreeCrossFadeLength, TreeCrossFadeLength)
KESTO_TERRAIN_PROPERTY(int32_t, treeMaximumFullLODCount, m_TreeMaximumFullLODCount, TreeMaximumFullLODCount)
KESTO_TERRAIN_PROPERTY(float, detailObjectDistance, m_DetailObjectDistance, DetailObjectDistance)
KESTO_TERRAIN_PROPERTY(float, detailObjectDensity, m_DetailObjectDensity, DetailObjectDensity)
KESTO_TERRAIN_PROPERTY(float, heightmapPixelError, m_HeightmapPixelError, HeightmapPixelError)
KESTO_TERRAIN_PROPERTY(int32_t, heightmapMaximumLOD, m_HeightmapMaximumLOD, HeightmapMaximumLOD)
KESTO_TERRAIN_PROPERTY(float, basemapDistance, m_SplatMapDistance, BasemapDistance)
KESTO_TERRAIN_PROPERTY(bool, castShadows, m_CastShadows, CastShadows)
KESTO_TERRAIN_PROPERTY(int32_t, lightmapIndex, m_LightmapIndex, LightmapIndex)
KESTO_TERRAIN_PROPERTY(int32_t, lightmapSize, m_LightmapSize, LightmapSize)
KESTO_TERRAIN_PROPERTY(bool, drawTreesAndFoliage, m_DrawTreesAndFoliage, DrawTreesAndFoliage)
KESTO_TERRAIN_PROPERTY(bool, collectDetailPatches, m_CollectDetailPatches, CollectDetailPatches)
#undef KESTO_TERRAIN_PROPERTY

TerrainRenderFlags Terrain::get_editorRenderFlags()
{
    // These flags have no field behind them: they are read straight from the instance. They are
    // thus not among the settings pushed into a new instance, and a value set before OnDestroy is
    // not carried over.
    return TerrainRenderFlags(s_GetEditorRenderFlags.Get()(get_InstanceObject()));
}
void Terrain::set_editorRenderFlags(TerrainRenderFlags value)
{
    s_SetEditorRenderFlags.Get()(get_InstanceObject(), int32_t(value));
}

float Terrain::SampleHeight(Vector3 worldPosition)
{
    // worldPosition is this method's own copy, so the native function gets a reference to it and
    // the caller's vector cannot change.
    return s_SampleHeight.Get()(this, get_InstanceObject(), worldPosition);
}
void Terrain::AddTreeInstance(TreeInstance instance)
{
    // Here too the reference points to a copy, so nothing the native side writes into the tree
    // comes back to the caller.
    s_AddTreeInstance.Get()(this, get_InstanceObject(), instance);
}
void Terrain::SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom)
{
    // A neighbour that equals null by the engine's test becomes handle 0. An existing one is asked
    // through get_InstanceObject, so a terrain not used before gets its instance here.
    auto of = [](Terrain* t) -> intptr_t { return Object::op_Equality(t, nullptr) ? 0 : t->get_InstanceObject(); };
    // With just b on the right, the call passes this handle, 0, 0, b's handle, 0. It is made for
    // this terrain alone; b's own neighbours take another call. C++ leaves the evaluation order of
    // arguments open, so no instance may depend on another being made first.
    s_SetNeighbors.Get()(get_InstanceObject(), of(left), of(top), of(right), of(bottom));
}
Vector3 Terrain::GetPosition()
{
    // The position is asked of the native instance on each call; the component keeps no copy.
    return s_GetPosition.Get()(get_InstanceObject());
}
void Terrain::Flush()
{
    s_Flush.Get()(get_InstanceObject());
}
void Terrain::RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex)
{
    // The radius and the prototype index are handed on unchecked, so their meaning and limits are
    // up to the native side.
    s_RemoveTrees.Get()(this, get_InstanceObject(), position, radius, prototypeIndex);
}
void Terrain::ApplyDelayedHeightmapModification()
{
    s_ApplyDelayed.Get()(get_InstanceObject());
}

Terrain* Terrain::get_activeTerrain()
{
    // Static, and without a handle: asking for the active terrain creates no instance and caches
    // nothing here.
    return s_GetActiveTerrain.Get()();
}
brask::Array<brask::Ref<Terrain>>* Terrain::get_activeTerrains()
{
    return s_GetActiveTerrains.Get()();
}

// Builds an object with a terrain and a collider that share one TerrainData. The argument is not
// tested, so null goes to both components.
GameObject* Terrain::CreateTerrainGameObject(TerrainData* assignTerrain)
{
    // Both types are handed to the GameObject constructor, so the components are there when
    // GetComponent asks for them below. Dropping one from the list would leave its lookup with
    // nothing to find.
    auto* types = brask::Array<brask::Ref<System::Type>>::New(2);
    (*types)[0] = TypeOf<Terrain>();
    (*types)[1] = TypeOf<TerrainCollider>();
    GameObject* go = brask::NewObject<GameObject>();
    go->Ctor(brask::String::New("Terrain"), types);
    go->set_isStatic(true);
    brask::Ref<Terrain> terrain = go->GetComponent<Terrain>();
    brask::Ref<TerrainCollider> collider = go->GetComponent<TerrainCollider>();
    // The collider needs its own assignment: setting the data on the terrain does not pass it on
    // in this class.
    collider->set_terrainData(assignTerrain);
    // Store writes the field before asking for the instance, so an instance first made here
    // already gets the data among its pushed settings.
    terrain->set_terrainData(assignTerrain);
    // Comes after the data is assigned, so that the native enable call finds an instance with its
    // data in place.
    terrain->OnEnable();
    return go;
}

// Brings the active terrains back in line with their data. Without data a terrain is disabled;
// with data that does not list its game object as a user it is switched off and on; one that is
// listed is left alone.
void Terrain::ReconnectTerrainData()
{
    brask::Array<brask::Ref<Terrain>>* active = get_activeTerrains();
    for (uint32_t i = 0; i < active->Length(); ++i)
    {
        brask::Ref<Terrain> terrain = (*active)[i];
        TerrainData* data = terrain->get_terrainData();
        // Tested first because HasUser below is called on the data. Such a terrain is not enabled
        // again here.
        if (Object::op_Equality(data, nullptr))
            terrain->OnDisable();
        else if (!data->HasUser(terrain->get_gameObject()))
        {
            // Off before on, so the terrain ends up enabled and the native side goes through a
            // full enable with the current data.
            terrain->OnDisable();
            terrain->OnEnable();
        }
    }
}

void Terrain::OnEnable()
{
    // For a terrain not used before, this call also builds the instance, so the settings are in
    // place before it is enabled.
    s_OnEnable.Get()(get_InstanceObject());
}
void Terrain::OnDisable()
{
    // Goes through get_InstanceObject as well, so disabling an unused terrain first creates its
    // instance.
    s_OnDisable.Get()(get_InstanceObject());
}
void Terrain::OnDestroy()
{
    // Disabling comes first because it needs a live instance. It also makes sure that one exists,
    // so Cleanup below can read the handle from the field directly.
    OnDisable();
    s_Cleanup.Get()(m_TerrainInstance);
    // Without this the field would keep the handle of a freed instance, and get_InstanceObject
    // would go on returning it.
    m_TerrainInstance = 0;
}
void Terrain::OnTerrainChanged(TerrainChangedFlags flags)
{
    // The cast matches the slot, which carries the enum as int32_t.
    s_OnTerrainChanged.Get()(get_InstanceObject(), int32_t(flags));
}
void Terrain::SetLightmapIndex(int32_t value)
{
    // Goes through the property, so the field and the instance both get the value.
    set_lightmapIndex(value);
}
void Terrain::ShiftLightmapIndex(int32_t offset)
{
    // Starts from the field's value, as the getter returns it, and checks no bounds: the default
    // -1 shifted by 3 becomes 2.
    set_lightmapIndex(get_lightmapIndex() + offset);
}

void TreeInstance::Register(brask::ClassBuilder<TreeInstance>& c)
{
    using Self = TreeInstance;
    // AddTreeInstance hands this struct to native code by reference, so the order and types of its
    // members have to agree with what that code reads.
    c.Name("KestoEngine", "TreeInstance", brask::kEngineImage)
        .Field("m_Position", &Self::m_Position, BRASK_FIELD_PRIVATE)
        .Field("m_WidthScale", &Self::m_WidthScale, BRASK_FIELD_PRIVATE)
        .Field("m_HeightScale", &Self::m_HeightScale, BRASK_FIELD_PRIVATE)
        .Field("m_Color", &Self::m_Color, BRASK_FIELD_PRIVATE)
        .Field("m_LightmapColor", &Self::m_LightmapColor, BRASK_FIELD_PRIVATE)
        .Field("m_Index", &Self::m_Index, BRASK_FIELD_PRIVATE)
        .Field("m_TemporaryDistance", &Self::m_TemporaryDistance, BRASK_FIELD_PRIVATE);
}

void Terrain::Register(brask::ClassBuilder<Terrain>& c)
{
    using Self = Terrain;
    // An Attribute belongs to the Field just before it, so a field inserted between the two would
    // take over the mark. The settings are serialized, but m_TerrainInstance is excluded: a native
    // handle means nothing once saved, and a loaded terrain has to start from 0 and build its own.
    c.Name("KestoEngine", "Terrain", brask::kEngineImage)
        .Field("m_TerrainData", &Self::m_TerrainData, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TreeDistance", &Self::m_TreeDistance, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TreeBillboardDistance", &Self::m_TreeBillboardDistance, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TreeCrossFadeLength", &Self::m_TreeCrossFadeLength, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TreeMaximumFullLODCount", &Self::m_TreeMaximumFullLODCount, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DetailObjectDistance", &Self::m_DetailObjectDistance, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DetailObjectDensity", &Self::m_DetailObjectDensity, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_HeightmapPixelError", &Self::m_HeightmapPixelError, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_SplatMapDistance", &Self::m_SplatMapDistance, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_HeightmapMaximumLOD", &Self::m_HeightmapMaximumLOD, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CastShadows", &Self::m_CastShadows, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_LightmapIndex", &Self::m_LightmapIndex, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_LightmapSize", &Self::m_LightmapSize, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DrawTreesAndFoliage", &Self::m_DrawTreesAndFoliage, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CollectDetailPatches", &Self::m_CollectDetailPatches, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MaterialTemplate", &Self::m_MaterialTemplate, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TerrainInstance", &Self::m_TerrainInstance, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("get_terrainData", &Self::get_terrainData)
        .Method("set_terrainData", &Self::set_terrainData)
        .Method("get_treeDistance", &Self::get_treeDistance)
        .Method("set_treeDistance", &Self::set_treeDistance)
        .Method("get_treeBillboardDistance", &Self::get_treeBillboardDistance)
        .Method("set_treeBillboardDistance", &Self::set_treeBillboardDistance)
        .Method("get_treeCrossFadeLength", &Self::get_treeCrossFadeLength)
        .Method("set_treeCrossFadeLength", &Self::set_treeCrossFadeLength)
        .Method("get_treeMaximumFullLODCount", &Self::get_treeMaximumFullLODCount)
        .Method("set_treeMaximumFullLODCount", &Self::set_treeMaximumFullLODCount)
        .Method("get_detailObjectDistance", &Self::get_detailObjectDistance)
        .Method("set_detailObjectDistance", &Self::set_detailObjectDistance)
        .Method("get_detailObjectDensity", &Self::get_detailObjectDensity)
        .Method("set_detailObjectDensity", &Self::set_detailObjectDensity)
        .Method("get_heightmapPixelError", &Self::get_heightmapPixelError)
        .Method("set_heightmapPixelError", &Self::set_heightmapPixelError)
        .Method("get_heightmapMaximumLOD", &Self::get_heightmapMaximumLOD)
        .Method("set_heightmapMaximumLOD", &Self::set_heightmapMaximumLOD)
        .Method("get_basemapDistance", &Self::get_basemapDistance)
        .Method("set_basemapDistance", &Self::set_basemapDistance)
        .Method("get_splatmapDistance", &Self::get_splatmapDistance)
        .Method("set_splatmapDistance", &Self::set_splatmapDistance)
        .Method("get_castShadows", &Self::get_castShadows)
        .Method("set_castShadows", &Self::set_castShadows)
        .Method("get_lightmapIndex", &Self::get_lightmapIndex)
        .Method("set_lightmapIndex", &Self::set_lightmapIndex)
        .Method("get_lightmapSize", &Self::get_lightmapSize)
        .Method("set_lightmapSize", &Self::set_lightmapSize)
        .Method("get_drawTreesAndFoliage", &Self::get_drawTreesAndFoliage)
        .Method("set_drawTreesAndFoliage", &Self::set_drawTreesAndFoliage)
        .Method("get_collectDetailPatches", &Self::get_collectDetailPatches)
        .Method("set_collectDetailPatches", &Self::set_collectDetailPatches)
        .Method("get_materialTemplate", &Self::get_materialTemplate)
        .Method("set_materialTemplate", &Self::set_materialTemplate)
        .Method("get_editorRenderFlags", &Self::get_editorRenderFlags)
        .Method("set_editorRenderFlags", &Self::set_editorRenderFlags)
        .Method("get_InstanceObject", &Self::get_InstanceObject)
        .Method("SampleHeight", &Self::SampleHeight)
        .Method("AddTreeInstance", &Self::AddTreeInstance)
        .Method("SetNeighbors", &Self::SetNeighbors)
        .Method("GetPosition", &Self::GetPosition)
        .Method("Flush", &Self::Flush)
        .Method("RemoveTrees", &Self::RemoveTrees)
        .Method("ApplyDelayedHeightmapModification", &Self::ApplyDelayedHeightmapModification)
        .Method("get_activeTerrain", &Self::get_activeTerrain)
        .Method("get_activeTerrains", &Self::get_activeTerrains)
        .Method("CreateTerrainGameObject", &Self::CreateTerrainGameObject)
        .Method("ReconnectTerrainData", &Self::ReconnectTerrainData)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnTerrainChanged", &Self::OnTerrainChanged)
        .Method("SetLightmapIndex", &Self::SetLightmapIndex)
        .Method("ShiftLightmapIndex", &Self::ShiftLightmapIndex);
}
} // namespace KestoEngine

BRASK_ENUM_REGISTER(KestoEngine::TerrainChangedFlags)
{
    // The int32_t base agrees with the cast in OnTerrainChanged.
    c.Name("KestoEngine", "TerrainChangedFlags", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::TerrainRenderFlags)
{
    // Here the same base serves the casts in both editorRenderFlags accessors.
    c.Name("KestoEngine", "TerrainRenderFlags", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterTerrainScriptClasses()
{
    // The two enums are not listed, as they are registered through their own macro blocks above. A
    // class added to this file needs a line here.
    brask::ClassOf<TreeInstance>();
    brask::ClassOf<Terrain>();
}
} // namespace KestoEngine
