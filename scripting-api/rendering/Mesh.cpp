// Script side of Mesh, MeshFilter and the renderers: each member is one internal call, resolved on
// first use; the registration blocks name the classes and members for the runtime.
#include "scripting-api/rendering/Mesh.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using MaterialArray = brask::Array<brask::Ref<Material>>;

// Commas inside the parentheses of a function type do not split the macro's arguments. A comma
// outside them, as in a template with two arguments, would, so such a type needs an alias first.
#define KESTO_MESH_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
// The text uses script type names and the function type their C++ counterparts: Vector3[] is
// brask::Array<Vector3>*, int is int32_t. The two are written separately and must be kept in step
// by hand, parameter by parameter.
KESTO_MESH_ICALL(s_MeshCreate, void (*)(Handle), "Mesh::Internal_Create(KestoEngine.Mesh)")
KESTO_MESH_ICALL(s_Clear, void (*)(Handle, bool), "Mesh::Clear(bool)")
KESTO_MESH_ICALL(s_SetVertices, void (*)(Handle, brask::Array<Vector3>*), "Mesh::set_vertices(KestoEngine.Vector3[])")
KESTO_MESH_ICALL(s_SetNormals, void (*)(Handle, brask::Array<Vector3>*), "Mesh::set_normals(KestoEngine.Vector3[])")
KESTO_MESH_ICALL(s_SetTangents, void (*)(Handle, brask::Array<Vector4>*), "Mesh::set_tangents(KestoEngine.Vector4[])")
KESTO_MESH_ICALL(s_SetUV, void (*)(Handle, brask::Array<Vector2>*), "Mesh::set_uv(KestoEngine.Vector2[])")
KESTO_MESH_ICALL(s_SetColors32, void (*)(Handle, brask::Array<Color32>*), "Mesh::set_colors32(KestoEngine.Color32[])")
KESTO_MESH_ICALL(s_SetVerticesCount, void (*)(Handle, brask::Array<Vector3>*, int32_t),
                 "Mesh::SetVertices(KestoEngine.Vector3[],int)")
KESTO_MESH_ICALL(s_SetUVsCount, void (*)(Handle, brask::Array<Vector2>*, int32_t),
                 "Mesh::SetUVs(KestoEngine.Vector2[],int)")
KESTO_MESH_ICALL(s_SetColors32Count, void (*)(Handle, brask::Array<Color32>*, int32_t),
                 "Mesh::SetColors32(KestoEngine.Color32[],int)")
KESTO_MESH_ICALL(s_SetTrianglesCount, void (*)(Handle, brask::Array<int32_t>*, int32_t),
                 "Mesh::SetTriangles(int[],int)")
KESTO_MESH_ICALL(s_RecalculateBounds, void (*)(Handle), "Mesh::RecalculateBounds()")
KESTO_MESH_ICALL(s_SetVertexRange,
                 bool (*)(Handle, int32_t, int32_t, brask::Array<Vector3>*, brask::Array<Vector2>*,
                          brask::Array<Color32>*),
                 "Mesh::SetVertexRange(int,int,KestoEngine.Vector3[],KestoEngine.Vector2[],KestoEngine.Color32[])")
KESTO_MESH_ICALL(s_SetBoundsOfEveryVertex, void (*)(Handle, const Vector3*, const Vector3*),
                 "Mesh::INTERNAL_SetBoundsOfEveryVertex(KestoEngine.Vector3&,KestoEngine.Vector3&)")
KESTO_MESH_ICALL(s_SetTriangles, void (*)(Handle, brask::Array<int32_t>*), "Mesh::set_triangles(int[])")
KESTO_MESH_ICALL(s_VertexCount, int32_t (*)(Handle), "Mesh::get_vertexCount()")
KESTO_MESH_ICALL(s_MarkDynamic, void (*)(Handle), "Mesh::MarkDynamic()")
KESTO_MESH_ICALL(s_GetMesh, Handle (*)(Handle), "MeshFilter::get_mesh()")
KESTO_MESH_ICALL(s_SetMesh, void (*)(Handle, Handle), "MeshFilter::set_mesh(KestoEngine.Mesh)")
KESTO_MESH_ICALL(s_GetMaterial, Handle (*)(Handle), "Renderer::get_material()")
KESTO_MESH_ICALL(s_GetSharedMaterial, Handle (*)(Handle), "Renderer::get_sharedMaterial()")
KESTO_MESH_ICALL(s_GetSharedMaterials, MaterialArray* (*)(Handle), "Renderer::get_sharedMaterials()")
KESTO_MESH_ICALL(s_SetSharedMaterials, void (*)(Handle, MaterialArray*),
                 "Renderer::set_sharedMaterials(KestoEngine.Material[])")
KESTO_MESH_ICALL(s_GetSortingLayerID, int32_t (*)(Handle), "Renderer::get_sortingLayerID()")
KESTO_MESH_ICALL(s_GetSortingOrder, int32_t (*)(Handle), "Renderer::get_sortingOrder()")
#undef KESTO_MESH_ICALL
} // namespace

// Allocation and construction are separate steps. A handle from NewObject alone has not been
// through Ctor, so it should not be handed out before the second line.
Mesh* Mesh::New()
{
    Mesh* m = brask::NewObject<Mesh>();
    m->Ctor();
    return m;
}
// Static, with the handle as an ordinary argument, which is why the slot's text lists
// KestoEngine.Mesh as a parameter.
void Mesh::Internal_Create(Mesh* self)
{
    s_MeshCreate.Get()(self);
}
// Only the form with the flag has a slot; the Clear without arguments that is registered below has
// none of its own here.
void Mesh::Clear(bool keepVertexLayout)
{
    s_Clear.Get()(this, keepVertexLayout);
}
// The array setters pass the script array itself, not a copy. A null array is not filtered out on
// this side.
void Mesh::set_vertices(brask::Array<Vector3>* value)
{
    s_SetVertices.Get()(this, value);
}
void Mesh::set_normals(brask::Array<Vector3>* value)
{
    s_SetNormals.Get()(this, value);
}
void Mesh::set_tangents(brask::Array<Vector4>* value)
{
    s_SetTangents.Get()(this, value);
}
void Mesh::set_uv(brask::Array<Vector2>* value)
{
    s_SetUV.Get()(this, value);
}
void Mesh::set_colors32(brask::Array<Color32>* value)
{
    s_SetColors32.Get()(this, value);
}
// A separate engine call from set_vertices, with its own slot. The count is passed on as given and
// is not compared with the array's length here; the same holds for SetUVs, SetColors32 and
// SetTriangles.
void Mesh::SetVertices(brask::Array<Vector3>* value, int32_t count)
{
    s_SetVerticesCount.Get()(this, value, count);
}
void Mesh::SetUVs(brask::Array<Vector2>* value, int32_t count)
{
    s_SetUVsCount.Get()(this, value, count);
}
void Mesh::SetColors32(brask::Array<Color32>* value, int32_t count)
{
    s_SetColors32Count.Get()(this, value, count);
}
void Mesh::SetTriangles(brask::Array<int32_t>* value, int32_t count)
{
    s_SetTrianglesCount.Get()(this, value, count);
}
void Mesh::RecalculateBounds()
{
    s_RecalculateBounds.Get()(this);
}
bool Mesh::SetVertexRange(int32_t first, int32_t count, brask::Array<Vector3>* vertices, brask::Array<Vector2>* uvs,
                          brask::Array<Color32>* colors)
{
    // The arguments follow the slot's order exactly. The first two are both int32_t, so swapping
    // them would still compile. The native result is returned unchanged.
    return s_SetVertexRange.Get()(this, first, count, vertices, uvs, colors);
}
// Both corners are local copies whose addresses are valid until the call returns. They share one
// type, so min must stay before max. The slot's text names the engine method
// INTERNAL_SetBoundsOfEveryVertex, which differs from the name registered for scripts.
void Mesh::SetBoundsOfEveryVertex(Vector3 min, Vector3 max)
{
    s_SetBoundsOfEveryVertex.Get()(this, &min, &max);
}
// Takes the same array type as SetTriangles but reaches a different engine call, the one without a
// count.
void Mesh::set_triangles(brask::Array<int32_t>* value)
{
    s_SetTriangles.Get()(this, value);
}
// Asks the engine on every call, as no count is kept on the script side; a loop can read it once
// beforehand.
int32_t Mesh::get_vertexCount()
{
    return s_VertexCount.Get()(this);
}
void Mesh::MarkDynamic()
{
    s_MarkDynamic.Get()(this);
}

Mesh* MeshFilter::get_mesh()
{
    // The slot returns a plain object handle. The cast does no run-time check, so it depends on
    // the native side returning a Mesh or null.
    return static_cast<Mesh*>(s_GetMesh.Get()(this));
}
void MeshFilter::set_mesh(Mesh* value)
{
    s_SetMesh.Get()(this, value);
}

// material and sharedMaterial look alike here but resolve to different engine calls, so one must
// not be replaced by the other to save a slot.
Material* Renderer::get_material()
{
    return static_cast<Material*>(s_GetMaterial.Get()(this));
}
Material* Renderer::get_sharedMaterial()
{
    return static_cast<Material*>(s_GetSharedMaterial.Get()(this));
}
// No cast is needed because the slot already returns the array type. The setter below takes that
// same type, so an array obtained here can be edited and passed back.
MaterialArray* Renderer::get_sharedMaterials()
{
    return s_GetSharedMaterials.Get()(this);
}
void Renderer::set_sharedMaterials(MaterialArray* value)
{
    s_SetSharedMaterials.Get()(this, value);
}
// Sorting layer and sorting order have getters but no setters in this class, so scripts can read
// them here but not change them.
int32_t Renderer::get_sortingLayerID()
{
    return s_GetSortingLayerID.Get()(this);
}
int32_t Renderer::get_sortingOrder()
{
    return s_GetSortingOrder.Get()(this);
}

void Mesh::Register(brask::ClassBuilder<Mesh>& c)
{
    using Self = Mesh;
    // Accessors are registered under get_ and set_ names. The vertex data and triangles have
    // setters only, and vertexCount has a getter only. Clear is listed twice, so Overload has to
    // say which signature is meant.
    c.Name("KestoEngine", "Mesh", brask::kEngineImage)
        .Constructor(&Self::Ctor)
        .Method("Clear", brask::Overload<void()>(&Self::Clear))
        .Method("Clear", brask::Overload<void(bool)>(&Self::Clear))
        .Method("set_vertices", &Self::set_vertices)
        .Method("set_normals", &Self::set_normals)
        .Method("set_tangents", &Self::set_tangents)
        .Method("set_uv", &Self::set_uv)
        .Method("set_colors32", &Self::set_colors32)
        .Method("SetVertices", &Self::SetVertices)
        .Method("SetUVs", &Self::SetUVs)
        .Method("SetColors32", &Self::SetColors32)
        .Method("SetTriangles", &Self::SetTriangles)
        .Method("RecalculateBounds", &Self::RecalculateBounds)
        .Method("SetVertexRange", &Self::SetVertexRange)
        .Method("SetBoundsOfEveryVertex", &Self::SetBoundsOfEveryVertex)
        .Method("set_triangles", &Self::set_triangles)
        .Method("get_vertexCount", &Self::get_vertexCount)
        .Method("MarkDynamic", &Self::MarkDynamic);
}

void MeshFilter::Register(brask::ClassBuilder<MeshFilter>& c)
{
    // No constructor is listed, here or for the renderers below; among these classes Mesh alone
    // registers one.
    c.Name("KestoEngine", "MeshFilter", brask::kEngineImage)
        .Method("get_mesh", &MeshFilter::get_mesh)
        .Method("set_mesh", &MeshFilter::set_mesh);
}

void Renderer::Register(brask::ClassBuilder<Renderer>& c)
{
    // The names repeat the method part of the slot texts, but neither is derived from the other: a
    // renamed accessor must be changed in both.
    c.Name("KestoEngine", "Renderer", brask::kEngineImage)
        .Method("get_material", &Renderer::get_material)
        .Method("get_sharedMaterial", &Renderer::get_sharedMaterial)
        .Method("get_sharedMaterials", &Renderer::get_sharedMaterials)
        .Method("set_sharedMaterials", &Renderer::set_sharedMaterials)
        .Method("get_sortingLayerID", &Renderer::get_sortingLayerID)
        .Method("get_sortingOrder", &Renderer::get_sortingOrder);
}

void MeshRenderer::Register(brask::ClassBuilder<MeshRenderer>& c)
{
    // Registers a name without members. The class still needs its own entry, since
    // GraphicsBindings.cpp ties an engine class id to MeshRenderer itself.
    c.Name("KestoEngine", "MeshRenderer", brask::kEngineImage);
}

void SpriteRenderer::Register(brask::ClassBuilder<SpriteRenderer>& c)
{
    // Likewise a name alone, needed for the class id entry of SpriteRenderer.
    c.Name("KestoEngine", "SpriteRenderer", brask::kEngineImage);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterMeshClasses()
{
    // One line for each Register block above. The same five classes are given their engine class
    // ids in GraphicsBindings.cpp, so a new class here may need an entry in both lists.
    brask::ClassOf<Mesh>();
    brask::ClassOf<MeshFilter>();
    brask::ClassOf<Renderer>();
    brask::ClassOf<MeshRenderer>();
    brask::ClassOf<SpriteRenderer>();
}
} // namespace KestoEngine
