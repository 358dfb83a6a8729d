// Native bodies of KestoEngine.Mesh, MeshFilter and Renderer: the mesh setters read the script
// arrays in place (address of element 0 and the count) and hand them to the engine mesh, which
// refuses sizes that do not fit with its own errors.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Mesh.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;
using MaterialArray = brask::Array<brask::Ref<K::Material>>;

// Used where a body needs an engine object to work on. Places that accept no object resolve the
// handle with GetPtr instead and pass the null on.
template <class T> T& EngineOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<T>(self).GetReference();
}
// The way back from engine to script: the getters below return their meshes and materials through
// it.
Handle WrapperOf(Object* object)
{
    return Scripting::ScriptingWrapperFor(object);
}

// ---- Mesh ----
// Scripts reach a mesh's data only while it is readable; otherwise `text` (with the mesh's name)
// is logged and the mesh is left as it was.
bool CheckReadable(const Mesh& mesh, const char* text)
{
    if (mesh.CanAccessFromScript())
        return true;
    // Format fills one %s with the mesh's name, so every text passed in must hold exactly one %s
    // and no other placeholder.
    DebugStringToFile(Format(text, mesh.GetName()), 0, "", __LINE__, kError, mesh.GetInstanceID());
    return false;
}
// Element 0 of a script array as the engine's type of the same layout; null for an empty array.
template <class Engine, class Script> const Engine* ElementsOf(brask::Array<Script>* in)
{
    // Only the sizes are compared. Two types of equal size whose fields stand in a different order
    // would still compile and hand the engine scrambled values, so check the field order too when
    // pairing new types.
    static_assert(sizeof(Engine) == sizeof(Script), "script and engine elements share their layout");
    // The pointer leads straight into the script array; no element is copied or converted here.
    return in != nullptr && in->Length() != 0 ? reinterpret_cast<const Engine*>(in->Data()) : nullptr;
}
// Null counts as length 0, so together with ElementsOf a null array and an empty one reach the
// engine alike, as a null pointer with a count of 0.
template <class Script> uint32_t LengthOf(brask::Array<Script>* in)
{
    return in != nullptr ? static_cast<uint32_t>(in->Length()) : 0;
}

// Whether the array holds at least `count` elements; an error is logged where it does not.
template <class Script> bool HoldsFirst(const Mesh& mesh, brask::Array<Script>* in, int32_t count)
{
    // With an array of 100 elements the counts 0 to 100 pass, while 101 and -1 are refused. A null
    // array has length 0, so it passes with count 0 alone.
    if (count >= 0 && static_cast<uint32_t>(count) <= LengthOf(in))
        return true;
    DebugStringToFile(Format("The count %d is outside the array given to mesh '%s'", count, mesh.GetName()), 0, "",
                      __LINE__, kError, mesh.GetInstanceID());
    return false;
}
// The first `count` elements of the array as the engine's type; null for none.
template <class Engine, class Script> const Engine* FirstOf(brask::Array<Script>* in, int32_t count)
{
    // A count of 0 gives null even when the array has elements, which makes it the same request as
    // an empty array. The upper limit is not tested here: HoldsFirst must have accepted the count
    // before.
    return count > 0 ? ElementsOf<Engine>(in) : nullptr;
}

void Mesh_CUSTOM_Internal_Create(Handle self)
{
    // Tested before Produce, so that a null handle raises before any engine mesh has been made for
    // it.
    if (self == nullptr)
        Scripting::RaiseNullExceptionObject(self);
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->Reset();
    // The script object is tied to the mesh before AwakeFromLoad runs, so the mesh already has its
    // wrapper when it wakes. The awake mode marks it as created from code, not loaded.
    Scripting::ConnectScriptingWrapperToObject(self, mesh);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}
void Mesh_CUSTOM_Clear(Handle self, bool keepVertexLayout)
{
    // The layout flag goes to the engine as it is, and no readability test comes first, unlike in
    // the channel setters.
    EngineOf<Mesh>(self).Clear(keepVertexLayout);
}
// The pattern of all the whole-array setters: resolve the handle, test readability, then pass the
// pointer and the length of the same array, so the two cannot disagree.
void Mesh_Set_Custom_PropVertices(Handle self, brask::Array<K::Vector3>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckReadable(mesh, "Not allowed to access vertices on mesh '%s'"))
        mesh.SetVertices(ElementsOf<Vector3f>(value), LengthOf(value));
}
void Mesh_Set_Custom_PropNormals(Handle self, brask::Array<K::Vector3>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckReadable(mesh, "Not allowed to access normals on mesh '%s'"))
        mesh.SetNormals(ElementsOf<Vector3f>(value), LengthOf(value));
}
void Mesh_Set_Custom_PropTangents(Handle self, brask::Array<K::Vector4>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckReadable(mesh, "Not allowed to access tangents on mesh '%s'"))
        mesh.SetTangents(ElementsOf<Vector4f>(value), LengthOf(value));
}
void Mesh_Set_Custom_PropUv(Handle self, brask::Array<K::Vector2>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    // Channel 0 is the one UV set that scripts can write; SetUVs below uses the same channel.
    if (CheckReadable(mesh, "Not allowed to access uv on mesh '%s'"))
        mesh.SetUv(0, ElementsOf<Vector2f>(value), LengthOf(value));
}
void Mesh_Set_Custom_PropColors32(Handle self, brask::Array<K::Color32>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckReadable(mesh, "Not allowed to access colors on mesh '%s'"))
        mesh.SetColors(ElementsOf<ColorRGBA32>(value), LengthOf(value));
}
void Mesh_CUSTOM_RecalculateBounds(Handle self)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckReadable(mesh, "Not allowed to call RecalculateBounds() on mesh '%s'"))
        mesh.RecalculateBounds();
}
void Mesh_CUSTOM_SetBoundsOfEveryVertex(Handle self, const Vector3f* min, const Vector3f* max)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    // The two corners arrive by address and become the box directly. No vertex is looked at here,
    // so the bounds are only as right as the extremes the caller has kept.
    if (CheckReadable(mesh, "Not allowed to call SetBoundsOfEveryVertex() on mesh '%s'"))
        mesh.SetBoundsOfEveryVertex(MinMaxAABB(*min, *max));
}
bool Mesh_CUSTOM_SetVertexRange(Handle self, int32_t first, int32_t count, brask::Array<K::Vector3>* vertices,
                                brask::Array<K::Vector2>* uvs, brask::Array<K::Color32>* colors)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (!CheckReadable(mesh, "Not allowed to access vertices on mesh '%s'"))
        return false;
    // Every array given holds the whole mesh (and may hold more past it): the range is read at its
    // own place in each.
    const uint32_t vertexCount = mesh.GetVertexCount();
    // A channel that is not given stands in with the vertex count itself and so passes. For a mesh
    // of 100 vertices, positions of length 128, no UVs and colours of length 90 give 128, 100 and
    // 90: the 90 returns false before anything is written.
    for (uint32_t length :
         {vertices != nullptr ? LengthOf(vertices) : vertexCount, uvs != nullptr ? LengthOf(uvs) : vertexCount,
          colors != nullptr ? LengthOf(colors) : vertexCount})
        if (length < vertexCount)
            return false;
    // A negative start would move the pointers below to before element 0. An empty range also
    // answers false. The upper end of the range is left to the engine call, whose answer is
    // returned.
    if (first < 0 || count <= 0)
        return false;
    // Moves each pointer by whole elements of its own type: with first = 10, element 10 of the
    // array goes to vertex 10. Null must stay null, since null plus an offset would no longer read
    // as a channel that was not given.
    const auto at = [first](const auto* elements) { return elements != nullptr ? elements + first : nullptr; };
    return mesh.SetVertexRange(static_cast<uint32_t>(first), static_cast<uint32_t>(count),
                               at(ElementsOf<Vector3f>(vertices)), at(ElementsOf<Vector2f>(uvs)),
                               at(ElementsOf<ColorRGBA32>(colors)));
}
void Mesh_CUSTOM_SetVertices(Handle self, brask::Array<K::Vector3>* value, int32_t count)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    // Readability is tested first and ends the condition when it fails, so a refused call logs one
    // error, not two.
    if (CheckReadable(mesh, "Not allowed to access vertices on mesh '%s'") && HoldsFirst(mesh, value, count))
        mesh.SetVertices(FirstOf<Vector3f>(value, count), static_cast<uint32_t>(count));
}
void Mesh_CUSTOM_SetUVs(Handle self, brask::Array<K::Vector2>* value, int32_t count)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckReadable(mesh, "Not allowed to access uv on mesh '%s'") && HoldsFirst(mesh, value, count))
        mesh.SetUv(0, FirstOf<Vector2f>(value, count), static_cast<uint32_t>(count));
}
void Mesh_CUSTOM_SetColors32(Handle self, brask::Array<K::Color32>* value, int32_t count)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckReadable(mesh, "Not allowed to access colors on mesh '%s'") && HoldsFirst(mesh, value, count))
        mesh.SetColors(FirstOf<ColorRGBA32>(value, count), static_cast<uint32_t>(count));
}
void Mesh_CUSTOM_SetTriangles(Handle self, brask::Array<int32_t>* value, int32_t count)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    // Both tests come before the sub-mesh count is touched, so a refused list leaves the existing
    // sub-meshes as they were.
    if (!CheckReadable(mesh, "Not allowed to access triangles on mesh '%s'") || !HoldsFirst(mesh, value, count))
        return;
    // Brings the mesh to a single sub-mesh first, so that index 0 in the next call is the only
    // place where triangles remain.
    mesh.SetSubMeshCount(1, true);
    // The signed script indices are read as unsigned ones of the same size with their bits
    // unchanged: 7 stays 7, and -1 would arrive as 4294967295.
    mesh.SetIndices(FirstOf<uint32_t>(value, count), static_cast<uint32_t>(count), 0, kPrimitiveTriangles);
}
void Mesh_Set_Custom_PropTriangles(Handle self, brask::Array<int32_t>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (!CheckReadable(mesh, "Not allowed to access triangles on mesh '%s'"))
        return;
    mesh.SetSubMeshCount(1, true);
    // A null or empty array still gets this far: the mesh then has one sub-mesh, which is given no
    // indices.
    mesh.SetIndices(ElementsOf<uint32_t>(value), LengthOf(value), 0, kPrimitiveTriangles);
}
// The count can be asked of a mesh that is not readable too, since it gives away no vertex data.
int32_t Mesh_Get_Custom_PropVertexCount(Handle self)
{
    return EngineOf<Mesh>(self).GetVertexCount();
}
void Mesh_CUSTOM_MarkDynamic(Handle self)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    // A mesh that is not readable is passed over silently here, where the setters log an error.
    if (mesh.CanAccessFromScript())
        mesh.MarkDynamic();
}

// ---- MeshFilter ----
Handle MeshFilter_Get_Custom_PropMesh(Handle self)
{
    return WrapperOf(EngineOf<MeshFilter>(self).GetInstantiatedMesh());
}
void MeshFilter_Set_Custom_PropMesh(Handle self, Handle value)
{
    MeshFilter& filter = EngineOf<MeshFilter>(self);
    // GetPtr lets a null value through as null, which is how a script takes the mesh off the
    // filter.
    filter.SetInstantiatedMesh(ReadOnlyScriptingObjectOfType<Mesh>(value).GetPtr());
}

// ---- Renderer ----
Handle Renderer_Get_Custom_PropMaterial(Handle self)
{
    return WrapperOf(EngineOf<Renderer>(self).GetAndAssignInstantiatedMaterial(0, false));
}
Handle Renderer_Get_Custom_PropSharedMaterial(Handle self)
{
    Renderer& renderer = EngineOf<Renderer>(self);
    // The count is tested first because slot 0 does not exist in an empty list.
    return renderer.GetMaterialCount() > 0 ? WrapperOf(renderer.GetMaterial(0)) : nullptr;
}
MaterialArray* Renderer_Get_Custom_PropSharedMaterials(Handle self)
{
    Renderer& renderer = EngineOf<Renderer>(self);
    const int count = renderer.GetMaterialCount();
    // The array is sized once from the engine's count; a renderer without materials gives an empty
    // array, not null.
    MaterialArray* out = MaterialArray::New(static_cast<uintptr_t>(count));
    for (int i = 0; i < count; ++i)
        out->Data()[i] = static_cast<K::Material*>(WrapperOf(renderer.GetMaterial(i)));
    return out;
}
// Exactly the array's entries (none for null); an entry that does not resolve stays empty.
void Renderer_Set_Custom_PropSharedMaterials(Handle self, MaterialArray* value)
{
    Renderer& renderer = EngineOf<Renderer>(self);
    // Null becomes a count of 0, so the list is emptied and the loop below never touches the null
    // array.
    const int count = value != nullptr ? static_cast<int>(value->Length()) : 0;
    // The list is resized before it is filled, so each index in the loop is an existing slot.
    // Going from three materials to one drops the last two.
    renderer.SetMaterialCount(count);
    // An entry that does not resolve still takes its slot, so later ones do not move up: A, a
    // destroyed material and B land in slots 0, 1 and 2, with slot 1 empty.
    for (int i = 0; i < count; ++i)
        renderer.SetMaterial(PPtr<Material>(ReadOnlyScriptingObjectOfType<Material>(value->Data()[i].Get()).GetPtr()),
                             i);
}
int32_t Renderer_Get_Custom_PropSortingLayerID(Handle self)
{
    return EngineOf<Renderer>(self).GetSortingLayerUserID();
}
int32_t Renderer_Get_Custom_PropSortingOrder(Handle self)
{
    // Keeps the low 16 bits and reads them as signed, so an order held as 65535 comes back as -1,
    // while 5 stays 5.
    return static_cast<int16_t>(EngineOf<Renderer>(self).GetSortingOrder());
}
} // namespace

namespace KestoEngine
{
// Must run before a script first calls one of these methods, because the runtime looks the native
// body up by name at that point.
void RegisterMeshInternalCalls()
{
    struct Entry
    {
        const char* name;
        // The pointer has lost its parameter types, so the compiler cannot notice a body that no
        // longer matches its script declaration. Change both together.
        const void* function;
    };
    // The names carry no parameter list, so an entry stands for every overload of that name; two
    // native overloads would need their signatures spelled out.
    static const Entry kEntries[] = {
        {"KestoEngine.Mesh::Internal_Create", (const void*)&Mesh_CUSTOM_Internal_Create},
        {"KestoEngine.Mesh::Clear", (const void*)&Mesh_CUSTOM_Clear},
        {"KestoEngine.Mesh::set_vertices", (const void*)&Mesh_Set_Custom_PropVertices},
        {"KestoEngine.Mesh::set_normals", (const void*)&Mesh_Set_Custom_PropNormals},
        {"KestoEngine.Mesh::set_tangents", (const void*)&Mesh_Set_Custom_PropTangents},
        {"KestoEngine.Mesh::set_uv", (const void*)&Mesh_Set_Custom_PropUv},
        {"KestoEngine.Mesh::set_colors32", (const void*)&Mesh_Set_Custom_PropColors32},
        {"KestoEngine.Mesh::SetVertices", (const void*)&Mesh_CUSTOM_SetVertices},
        {"KestoEngine.Mesh::SetUVs", (const void*)&Mesh_CUSTOM_SetUVs},
        {"KestoEngine.Mesh::SetColors32", (const void*)&Mesh_CUSTOM_SetColors32},
        {"KestoEngine.Mesh::SetTriangles", (const void*)&Mesh_CUSTOM_SetTriangles},
        {"KestoEngine.Mesh::RecalculateBounds", (const void*)&Mesh_CUSTOM_RecalculateBounds},
        {"KestoEngine.Mesh::SetVertexRange", (const void*)&Mesh_CUSTOM_SetVertexRange},
        {"KestoEngine.Mesh::INTERNAL_SetBoundsOfEveryVertex", (const void*)&Mesh_CUSTOM_SetBoundsOfEveryVertex},
        {"KestoEngine.Mesh::set_triangles", (const void*)&Mesh_Set_Custom_PropTriangles},
        {"KestoEngine.Mesh::get_vertexCount", (const void*)&Mesh_Get_Custom_PropVertexCount},
        {"KestoEngine.Mesh::MarkDynamic", (const void*)&Mesh_CUSTOM_MarkDynamic},
        {"KestoEngine.MeshFilter::get_mesh", (const void*)&MeshFilter_Get_Custom_PropMesh},
        {"KestoEngine.MeshFilter::set_mesh", (const void*)&MeshFilter_Set_Custom_PropMesh},
        {"KestoEngine.Renderer::get_material", (const void*)&Renderer_Get_Custom_PropMaterial},
        {"KestoEngine.Renderer::get_sharedMaterial", (const void*)&Renderer_Get_Custom_PropSharedMaterial},
        {"KestoEngine.Renderer::get_sharedMaterials", (const void*)&Renderer_Get_Custom_PropSharedMaterials},
        {"KestoEngine.Renderer::set_sharedMaterials", (const void*)&Renderer_Set_Custom_PropSharedMaterials},
        {"KestoEngine.Renderer::get_sortingLayerID", (const void*)&Renderer_Get_Custom_PropSortingLayerID},
        {"KestoEngine.Renderer::get_sortingOrder", (const void*)&Renderer_Get_Custom_PropSortingOrder},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}
} // namespace KestoEngine
