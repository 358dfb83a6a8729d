// Script side of the recording renderer's handles: each member is one internal call, resolved on
// first use; the registration blocks name the classes and members for the runtime.
#include "scripting-api/rendering/Graphics.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/Transform.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using Str = brask::String*;

#define KESTO_GRAPHICS_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
KESTO_GRAPHICS_ICALL(s_MeshCreate, void (*)(Handle), "Mesh::Internal_Create(KestoEngine.Mesh)")
KESTO_GRAPHICS_ICALL(s_VertexCount, int32_t (*)(Handle), "Mesh::get_vertexCount()")
KESTO_GRAPHICS_ICALL(s_GetVertices, brask::Array<Vector3>* (*)(Handle), "Mesh::get_vertices()")
KESTO_GRAPHICS_ICALL(s_SetVertices, void (*)(Handle, brask::Array<Vector3>*),
                     "Mesh::set_vertices(KestoEngine.Vector3[])")
KESTO_GRAPHICS_ICALL(s_GetNormals, brask::Array<Vector3>* (*)(Handle), "Mesh::get_normals()")
KESTO_GRAPHICS_ICALL(s_SetNormals, void (*)(Handle, brask::Array<Vector3>*), "Mesh::set_normals(KestoEngine.Vector3[])")
KESTO_GRAPHICS_ICALL(s_GetTangents, brask::Array<Vector4>* (*)(Handle), "Mesh::get_tangents()")
KESTO_GRAPHICS_ICALL(s_SetTangents, void (*)(Handle, brask::Array<Vector4>*),
                     "Mesh::set_tangents(KestoEngine.Vector4[])")
KESTO_GRAPHICS_ICALL(s_GetUV, brask::Array<Vector2>* (*)(Handle), "Mesh::get_uv()")
KESTO_GRAPHICS_ICALL(s_SetUV, void (*)(Handle, brask::Array<Vector2>*), "Mesh::set_uv(KestoEngine.Vector2[])")
KESTO_GRAPHICS_ICALL(s_GetColors32, brask::Array<Color32>* (*)(Handle), "Mesh::get_colors32()")
KESTO_GRAPHICS_ICALL(s_SetColors32, void (*)(Handle, brask::Array<Color32>*),
                     "Mesh::set_colors32(KestoEngine.Color32[])")
KESTO_GRAPHICS_ICALL(s_GetTriangles, brask::Array<int32_t>* (*)(Handle), "Mesh::get_triangles()")
KESTO_GRAPHICS_ICALL(s_SetTriangles, void (*)(Handle, brask::Array<int32_t>*), "Mesh::set_triangles(int[])")
KESTO_GRAPHICS_ICALL(s_GetBounds, void (*)(Handle, Bounds*), "Mesh::INTERNAL_get_bounds(KestoEngine.Bounds&)")
KESTO_GRAPHICS_ICALL(s_MeshClear, void (*)(Handle), "Mesh::Clear()")
KESTO_GRAPHICS_ICALL(s_RecalculateBounds, void (*)(Handle), "Mesh::RecalculateBounds()")
KESTO_GRAPHICS_ICALL(s_MarkDynamic, void (*)(Handle), "Mesh::MarkDynamic()")
KESTO_GRAPHICS_ICALL(s_GetSharedMaterial, Handle (*)(Handle), "Renderer::get_sharedMaterial()")
KESTO_GRAPHICS_ICALL(s_SetSharedMaterial, void (*)(Handle, Handle),
                     "Renderer::set_sharedMaterial(KestoEngine.Material)")
KESTO_GRAPHICS_ICALL(s_GetSharedMaterials, brask::Array<brask::Ref<Material>>* (*)(Handle),
                     "Renderer::get_sharedMaterials()")
KESTO_GRAPHICS_ICALL(s_SetSharedMaterials, void (*)(Handle, brask::Array<brask::Ref<Material>>*),
                     "Renderer::set_sharedMaterials(KestoEngine.Material[])")
KESTO_GRAPHICS_ICALL(s_GetSharedMesh, Handle (*)(Handle), "MeshFilter::get_sharedMesh()")
KESTO_GRAPHICS_ICALL(s_SetSharedMesh, void (*)(Handle, Handle), "MeshFilter::set_sharedMesh(KestoEngine.Mesh)")
KESTO_GRAPHICS_ICALL(s_GetCullingMask, int32_t (*)(Handle), "Camera::get_cullingMask()")
KESTO_GRAPHICS_ICALL(s_SetCullingMask, void (*)(Handle, int32_t), "Camera::set_cullingMask(int)")
KESTO_GRAPHICS_ICALL(s_GetOrthographic, bool (*)(Handle), "Camera::get_orthographic()")
KESTO_GRAPHICS_ICALL(s_SetOrthographic, void (*)(Handle, bool), "Camera::set_orthographic(bool)")
KESTO_GRAPHICS_ICALL(s_GetOrthographicSize, float (*)(Handle), "Camera::get_orthographicSize()")
KESTO_GRAPHICS_ICALL(s_SetOrthographicSize, void (*)(Handle, float), "Camera::set_orthographicSize(single)")
KESTO_GRAPHICS_ICALL(s_GetPixelWidth, int32_t (*)(Handle), "Camera::get_pixelWidth()")
KESTO_GRAPHICS_ICALL(s_GetPixelHeight, int32_t (*)(Handle), "Camera::get_pixelHeight()")
KESTO_GRAPHICS_ICALL(s_GetRect, void (*)(Handle, Rect*), "Camera::INTERNAL_get_rect(KestoEngine.Rect&)")
KESTO_GRAPHICS_ICALL(s_SetRect, void (*)(Handle, const Rect*), "Camera::INTERNAL_set_rect(KestoEngine.Rect&)")
KESTO_GRAPHICS_ICALL(s_GetMain, Handle (*)(), "Camera::get_main()")
#undef KESTO_GRAPHICS_ICALL
} // namespace

Mesh* Mesh::New()
{
    Mesh* m = brask::NewObject<Mesh>();
    m->Ctor();
    return m;
}
void Mesh::Internal_Create(Mesh* self)
{
    s_MeshCreate.Get()(self);
}
int32_t Mesh::get_vertexCount()
{
    return s_VertexCount.Get()(this);
}
brask::Array<Vector3>* Mesh::get_vertices()
{
    return s_GetVertices.Get()(this);
}
void Mesh::set_vertices(brask::Array<Vector3>* value)
{
    s_SetVertices.Get()(this, value);
}
brask::Array<Vector3>* Mesh::get_normals()
{
    return s_GetNormals.Get()(this);
}
void Mesh::set_normals(brask::Array<Vector3>* value)
{
    s_SetNormals.Get()(this, value);
}
brask::Array<Vector4>* Mesh::get_tangents()
{
    return s_GetTangents.Get()(this);
}
void Mesh::set_tangents(brask::Array<Vector4>* value)
{
    s_SetTangents.Get()(this, value);
}
brask::Array<Vector2>* Mesh::get_uv()
{
    return s_GetUV.Get()(this);
}
void Mesh::set_uv(brask::Array<Vector2>* value)
{
    s_SetUV.Get()(this, value);
}
brask::Array<Color32>* Mesh::get_colors32()
{
    return s_GetColors32.Get()(this);
}
void Mesh::set_colors32(brask::Array<Color32>* value)
{
    s_SetColors32.Get()(this, value);
}
brask::Array<int32_t>* Mesh::get_triangles()
{
    return s_GetTriangles.Get()(this);
}
void Mesh::set_triangles(brask::Array<int32_t>* value)
{
    s_SetTriangles.Get()(this, value);
}
Bounds Mesh::get_bounds()
{
    Bounds b;
    s_GetBounds.Get()(this, &b);
    return b;
}
void Mesh::Clear()
{
    s_MeshClear.Get()(this);
}
void Mesh::RecalculateBounds()
{
    s_RecalculateBounds.Get()(this);
}
void Mesh::MarkDynamic()
{
    s_MarkDynamic.Get()(this);
}

Material* Renderer::get_sharedMaterial()
{
    return static_cast<Material*>(s_GetSharedMaterial.Get()(this));
}
void Renderer::set_sharedMaterial(Material* value)
{
    s_SetSharedMaterial.Get()(this, value);
}
brask::Array<brask::Ref<Material>>* Renderer::get_sharedMaterials()
{
    return s_GetSharedMaterials.Get()(this);
}
void Renderer::set_sharedMaterials(brask::Array<brask::Ref<Material>>* value)
{
    s_SetSharedMaterials.Get()(this, value);
}

Mesh* MeshFilter::get_sharedMesh()
{
    return static_cast<Mesh*>(s_GetSharedMesh.Get()(this));
}
void MeshFilter::set_sharedMesh(Mesh* value)
{
    s_SetSharedMesh.Get()(this, value);
}

int32_t Camera::get_cullingMask()
{
    return s_GetCullingMask.Get()(this);
}
void Camera::set_cullingMask(int32_t value)
{
    s_SetCullingMask.Get()(this, value);
}
bool Camera::get_orthographic()
{
    return s_GetOrthographic.Get()(this);
}
void Camera::set_orthographic(bool value)
{
    s_SetOrthographic.Get()(this, value);
}
float Camera::get_orthographicSize()
{
    return s_GetOrthographicSize.Get()(this);
}
void Camera::set_orthographicSize(float value)
{
    s_SetOrthographicSize.Get()(this, value);
}
int32_t Camera::get_pixelWidth()
{
    return s_GetPixelWidth.Get()(this);
}
int32_t Camera::get_pixelHeight()
{
    return s_GetPixelHeight.Get()(this);
}

Rect Camera::get_pixelRect()
{
    return Rect(0, 0, static_cast<float>(get_pixelWidth()), static_cast<float>(get_pixelHeight()));
}

Rect Camera::get_rect()
{
    Rect r;
    s_GetRect.Get()(this, &r);
    return r;
}
void Camera::set_rect(Rect value)
{
    s_SetRect.Get()(this, &value);
}
Camera* Camera::get_main()
{
    return static_cast<Camera*>(s_GetMain.Get()());
}

Vector3 Camera::WorldToScreenPoint(Vector3 position)
{
    const Vector3 local = get_transform()->InverseTransformPoint(position);
    const float w = static_cast<float>(get_pixelWidth()), h = static_cast<float>(get_pixelHeight());
    const float size = get_orthographicSize();
    const float halfWidth = h > 0.0f ? size * w / h : size;
    return Vector3((local.x / halfWidth + 1.0f) * 0.5f * w, (local.y / size + 1.0f) * 0.5f * h, local.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    const float w = static_cast<float>(get_pixelWidth()), h = static_cast<float>(get_pixelHeight());
    const float size = get_orthographicSize();
    const float halfWidth = h > 0.0f ? size * w / h : size;
    const Vector3 local(w > 0.0f ? (position.x / w * 2.0f - 1.0f) * halfWidth : 0.0f,
                        h > 0.0f ? (position.y / h * 2.0f - 1.0f) * size : 0.0f, position.z);
    return get_transform()->TransformPoint(local);
}

void Mesh::Register(brask::ClassBuilder<Mesh>& c)
{
    using Self = Mesh;
    c.Name("KestoEngine", "Mesh", brask::kEngineImage)
        .Method("get_vertexCount", &Self::get_vertexCount)
        .Method("get_vertices", &Self::get_vertices)
        .Method("set_vertices", &Self::set_vertices)
        .Method("get_triangles", &Self::get_triangles)
        .Method("set_triangles", &Self::set_triangles)
        .Method("Clear", &Self::Clear)
        .Method("RecalculateBounds", &Self::RecalculateBounds)
        .Method("MarkDynamic", &Self::MarkDynamic);
}
BRASK_REGISTER_AT_STARTUP(Mesh)

void Renderer::Register(brask::ClassBuilder<Renderer>& c)
{
    c.Name("KestoEngine", "Renderer", brask::kEngineImage)
        .Method("get_sharedMaterial", &Renderer::get_sharedMaterial)
        .Method("set_sharedMaterial", &Renderer::set_sharedMaterial);
}
BRASK_REGISTER_AT_STARTUP(Renderer)

void MeshRenderer::Register(brask::ClassBuilder<MeshRenderer>& c)
{
    c.Name("KestoEngine", "MeshRenderer", brask::kEngineImage);
}
BRASK_REGISTER_AT_STARTUP(MeshRenderer)

void MeshFilter::Register(brask::ClassBuilder<MeshFilter>& c)
{
    c.Name("KestoEngine", "MeshFilter", brask::kEngineImage)
        .Method("get_sharedMesh", &MeshFilter::get_sharedMesh)
        .Method("set_sharedMesh", &MeshFilter::set_sharedMesh);
}
BRASK_REGISTER_AT_STARTUP(MeshFilter)

void Camera::Register(brask::ClassBuilder<Camera>& c)
{
    c.Name("KestoEngine", "Camera", brask::kEngineImage)
        .Method("get_cullingMask", &Camera::get_cullingMask)
        .Method("set_cullingMask", &Camera::set_cullingMask)
        .Method("get_orthographic", &Camera::get_orthographic)
        .Method("set_orthographic", &Camera::set_orthographic)
        .Method("get_pixelWidth", &Camera::get_pixelWidth)
        .Method("get_pixelHeight", &Camera::get_pixelHeight)
        .Method("get_rect", &Camera::get_rect)
        .Method("set_rect", &Camera::set_rect)
        .Method("get_main", &Camera::get_main);
}
BRASK_REGISTER_AT_STARTUP(Camera)
} // namespace KestoEngine
