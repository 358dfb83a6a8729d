#pragma once
// KestoEngine.Mesh, MeshFilter, Renderer, MeshRenderer and SpriteRenderer: script handles of the
// engine's mesh, mesh filter and renderers. A mesh made by a script is readable: its setters take
// positions, normals, tangents, one UV set, 32-bit colours and one triangle list, read in place
// from the script arrays. A mesh that is not readable refuses them with a logged error. Renderers
// give their materials (shared, or the renderer's own copy) and sorting.
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/math/Shapes.h" // Color32
#include "scripting-api/rendering/Material.h"

namespace KestoEngine
{
class Mesh : public Object
{
    BRASK_CLASS(Mesh, Object)
public:
    void Ctor() { Internal_Create(this); }
    static Mesh* New();
    static void Internal_Create(Mesh* self);

    // Clear() keeps the vertex layout (channels declared with no vertices); Clear(false) drops it.
    void Clear() { Clear(true); }
    void Clear(bool keepVertexLayout);
    void set_vertices(brask::Array<Vector3>* value);
    // An empty or null array removes the channel.
    void set_normals(brask::Array<Vector3>* value);
    void set_tangents(brask::Array<Vector4>* value);
    void set_uv(brask::Array<Vector2>* value);
    void set_colors32(brask::Array<Color32>* value);
    // As set_vertices, set_uv, set_colors32 and set_triangles, from the first `count` elements of
    // the array (refused with a logged error where it holds fewer): a caller that keeps arrays with
    // room for more gives the same arrays whatever the count.
    void SetVertices(brask::Array<Vector3>* value, int32_t count);
    void SetUVs(brask::Array<Vector2>* value, int32_t count);
    void SetColors32(brask::Array<Color32>* value, int32_t count);
    void SetTriangles(brask::Array<int32_t>* value, int32_t count);
    void RecalculateBounds();
    // Writes elements [first, first + count) of each array given (null: that channel stays) over
    // the same vertices of the mesh, whose vertex count and channels stay; each array holds at
    // least the mesh's whole vertex count. False, with nothing written, where that does not fit
    // (the whole arrays are then to be set).
    bool SetVertexRange(int32_t first, int32_t count, brask::Array<Vector3>* vertices, brask::Array<Vector2>* uvs,
                        brask::Array<Color32>* colors);
    // The bounds from the extremes of every position, which the caller keeps, for a mesh each of
    // whose sub-meshes draws every vertex: as RecalculateBounds would give them.
    void SetBoundsOfEveryVertex(Vector3 min, Vector3 max);
    // The list becomes the only sub-mesh's triangles.
    void set_triangles(brask::Array<int32_t>* value);
    int32_t get_vertexCount();
    void MarkDynamic();
};

class MeshFilter : public Component
{
    BRASK_CLASS(MeshFilter, Component)
public:
    // The filter's own copy of its mesh, made on first read (a new empty mesh when it had none).
    Mesh* get_mesh();
    // Draws this mesh itself, uncopied (none for null).
    void set_mesh(Mesh* value);
};

class Renderer : public Component
{
    BRASK_CLASS(Renderer, Component)
public:
    // The renderer's own copy of its first material, made on first read.
    Material* get_material();
    // The first material itself; null without materials.
    Material* get_sharedMaterial();
    // The material list; null where a reference does not resolve.
    brask::Array<brask::Ref<Material>>* get_sharedMaterials();
    // The list becomes exactly the array (none for null); destroyed materials become empty entries.
    void set_sharedMaterials(brask::Array<brask::Ref<Material>>* value);
    int32_t get_sortingLayerID();
    int32_t get_sortingOrder();
};

class MeshRenderer : public Renderer
{
    BRASK_CLASS(MeshRenderer, Renderer)
};

class SpriteRenderer : public Renderer
{
    BRASK_CLASS(SpriteRenderer, Renderer)
};

// The native bodies of the mesh, mesh filter and renderer internal calls.
void RegisterMeshInternalCalls();
} // namespace KestoEngine
