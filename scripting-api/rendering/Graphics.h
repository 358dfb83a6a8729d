#pragma once
// Script handles of the recording renderer: Mesh (channels and triangle list), Renderer and
// MeshRenderer (their shared materials), MeshFilter (its mesh) and Camera (culling mask,
// projection, pixel size). Nothing here draws: the engine objects record what they are given, so
// the toolkit's batches can be inspected. Shaders, materials, textures and sprites have their own
// headers, included here for the family's users.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Sprite.h"
#include "scripting-api/rendering/Texture.h"

namespace KestoEngine
{
class Mesh : public Object
{
    BRASK_CLASS(Mesh, Object)
public:
    void Ctor() { Internal_Create(this); }
    static Mesh* New();
    static void Internal_Create(Mesh* self);

    int32_t get_vertexCount();
    brask::Array<Vector3>* get_vertices();
    void set_vertices(brask::Array<Vector3>* value);
    brask::Array<Vector3>* get_normals();
    void set_normals(brask::Array<Vector3>* value);
    brask::Array<Vector4>* get_tangents();
    void set_tangents(brask::Array<Vector4>* value);
    brask::Array<Vector2>* get_uv();
    void set_uv(brask::Array<Vector2>* value);
    brask::Array<Color32>* get_colors32();
    void set_colors32(brask::Array<Color32>* value);
    brask::Array<int32_t>* get_triangles();
    void set_triangles(brask::Array<int32_t>* value);
    Bounds get_bounds();
    void Clear();
    void RecalculateBounds();
    void MarkDynamic();
};

class Renderer : public Component
{
    BRASK_CLASS(Renderer, Component)
public:
    Material* get_sharedMaterial();
    void set_sharedMaterial(Material* value);
    brask::Array<brask::Ref<Material>>* get_sharedMaterials();
    void set_sharedMaterials(brask::Array<brask::Ref<Material>>* value);
};

class MeshRenderer : public Renderer
{
    BRASK_CLASS(MeshRenderer, Renderer)
};

class MeshFilter : public Component
{
    BRASK_CLASS(MeshFilter, Component)
public:
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* value);
    Mesh* get_mesh() { return get_sharedMesh(); }
    void set_mesh(Mesh* value) { set_sharedMesh(value); }
};

class Camera : public Behaviour
{
    BRASK_CLASS(Camera, Behaviour)
public:
    int32_t get_cullingMask();
    void set_cullingMask(int32_t value);
    bool get_orthographic();
    void set_orthographic(bool value);
    float get_orthographicSize();
    void set_orthographicSize(float value);
    // The size of the camera's pixel rectangle within its target (the window for the screen).
    int32_t get_pixelWidth();
    int32_t get_pixelHeight();
    // The camera's pixel rectangle on the screen: from the origin, its pixel size.
    Rect get_pixelRect();
    // The viewport as fractions of the screen.
    Rect get_rect();
    void set_rect(Rect value);
    // The first enabled camera of an active object tagged "MainCamera"; null when none.
    static Camera* get_main();
    // Orthographic projection of the camera's view: x and y in pixels of its rectangle, z the
    // distance in front of the camera; the inverse for ScreenToWorldPoint. A perspective camera
    // is projected as an orthographic one until cameras project for themselves.
    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
};

// The native bodies of the family's internal calls (before the runtime starts), and its classes
// under their engine class ids (once it runs).
void RegisterGraphicsInternalCalls();
void RegisterGraphicsScriptingClasses();
} // namespace KestoEngine
