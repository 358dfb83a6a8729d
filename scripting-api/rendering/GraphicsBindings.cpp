// Native bodies of the recording renderer's handles: they read and write the engine's mesh,
// renderer, mesh filter and camera records.
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h" // FindMainCamera
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/PlaceholderClasses.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Graphics.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

template <class T> T& EngineOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<T>(self).GetReference();
}
template <class T> T* EnginePtrOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<T>(self).GetPtr();
}
Handle WrapperOf(Object* object)
{
    return Scripting::ScriptingWrapperFor(object);
}

// Channel copies between script arrays and engine vectors of the same layout.
template <class Engine, class Script> void CopyIn(std::vector<Engine>& out, brask::Array<Script>* in)
{
    static_assert(sizeof(Engine) == sizeof(Script), "channel layouts match");
    out.clear();
    if (in == nullptr)
        return;
    out.resize(in->Length());
    if (!out.empty())
        std::memcpy(static_cast<void*>(out.data()), in->Data(), out.size() * sizeof(Engine));
}
template <class Script, class Engine> brask::Array<Script>* CopyOut(const std::vector<Engine>& in)
{
    static_assert(sizeof(Engine) == sizeof(Script), "channel layouts match");
    brask::Array<Script>* out = brask::Array<Script>::New(in.size());
    if (!in.empty())
        std::memcpy(out->Data(), in.data(), in.size() * sizeof(Engine));
    return out;
}

// ---- Mesh ----
// The setters reach the mesh only while scripts may access it; otherwise they report and leave it.
bool CheckScriptAccess(const Mesh& mesh, const char* what)
{
    if (mesh.CanAccessFromScript())
        return true;
    DebugStringToFile(Format("Not allowed to access %s on mesh '%s'", what, mesh.GetName()), 0, "", __LINE__, kError,
                      mesh.GetInstanceID());
    return false;
}
template <class Script, class Engine> const Engine* ChannelData(brask::Array<Script>* in)
{
    static_assert(sizeof(Engine) == sizeof(Script), "channel layouts match");
    return in != nullptr && in->Length() != 0 ? reinterpret_cast<const Engine*>(in->Data()) : nullptr;
}
template <class Script> uint32_t LengthOf(brask::Array<Script>* in)
{
    return in != nullptr ? static_cast<uint32_t>(in->Length()) : 0;
}
// A script array with one entry per vertex of the channel (empty when the channel is absent).
template <class Script, class Engine>
brask::Array<Script>* ChannelOut(const Mesh& mesh, StrideIterator<const Engine> it)
{
    static_assert(sizeof(Engine) == sizeof(Script), "channel layouts match");
    const uintptr_t count = it.IsPresent() ? static_cast<uintptr_t>(mesh.GetVertexCount()) : 0;
    brask::Array<Script>* out = brask::Array<Script>::New(count);
    for (uintptr_t i = 0; i < count; ++i)
        std::memcpy(static_cast<void*>(out->Data() + i), &it[i], sizeof(Engine));
    return out;
}

void Mesh_CUSTOM_Internal_Create(Handle self)
{
    if (self == nullptr)
        Scripting::RaiseNullExceptionObject(self);
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->Reset();
    Scripting::ConnectScriptingWrapperToObject(self, mesh);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}
int Mesh_Get_Custom_PropVertexCount(Handle self)
{
    return EngineOf<Mesh>(self).GetVertexCount();
}
brask::Array<K::Vector3>* Mesh_Get_Custom_PropVertices(Handle self)
{
    const Mesh& mesh = EngineOf<Mesh>(self);
    return ChannelOut<K::Vector3>(mesh, mesh.GetVertexBegin());
}
void Mesh_Set_Custom_PropVertices(Handle self, brask::Array<K::Vector3>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckScriptAccess(mesh, "vertices"))
        mesh.SetVertices(ChannelData<K::Vector3, Vector3f>(value), LengthOf(value));
}
brask::Array<K::Vector3>* Mesh_Get_Custom_PropNormals(Handle self)
{
    const Mesh& mesh = EngineOf<Mesh>(self);
    return ChannelOut<K::Vector3>(mesh, mesh.GetNormalBegin());
}
void Mesh_Set_Custom_PropNormals(Handle self, brask::Array<K::Vector3>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckScriptAccess(mesh, "normals"))
        mesh.SetNormals(ChannelData<K::Vector3, Vector3f>(value), LengthOf(value));
}
brask::Array<K::Vector4>* Mesh_Get_Custom_PropTangents(Handle self)
{
    const Mesh& mesh = EngineOf<Mesh>(self);
    return ChannelOut<K::Vector4>(mesh, mesh.GetTangentBegin());
}
void Mesh_Set_Custom_PropTangents(Handle self, brask::Array<K::Vector4>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckScriptAccess(mesh, "tangents"))
        mesh.SetTangents(ChannelData<K::Vector4, Vector4f>(value), LengthOf(value));
}
brask::Array<K::Vector2>* Mesh_Get_Custom_PropUV(Handle self)
{
    const Mesh& mesh = EngineOf<Mesh>(self);
    return ChannelOut<K::Vector2>(mesh, mesh.GetUvBegin(0));
}
void Mesh_Set_Custom_PropUV(Handle self, brask::Array<K::Vector2>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckScriptAccess(mesh, "uv"))
        mesh.SetUv(0, ChannelData<K::Vector2, Vector2f>(value), LengthOf(value));
}
brask::Array<K::Color32>* Mesh_Get_Custom_PropColors32(Handle self)
{
    const Mesh& mesh = EngineOf<Mesh>(self);
    return ChannelOut<K::Color32>(mesh, mesh.GetColorBegin());
}
void Mesh_Set_Custom_PropColors32(Handle self, brask::Array<K::Color32>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (CheckScriptAccess(mesh, "colors"))
        mesh.SetColors(ChannelData<K::Color32, ColorRGBA32>(value), LengthOf(value));
}
brask::Array<int32_t>* Mesh_Get_Custom_PropTriangles(Handle self)
{
    std::vector<uint32_t> triangles;
    EngineOf<Mesh>(self).GetTriangles(triangles);
    return CopyOut<int32_t>(triangles);
}
// The list becomes the one sub-mesh's triangles; the mesh refuses indices outside its vertices.
void Mesh_Set_Custom_PropTriangles(Handle self, brask::Array<int32_t>* value)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (!CheckScriptAccess(mesh, "triangles"))
        return;
    mesh.SetSubMeshCount(1, true);
    mesh.SetIndices(ChannelData<int32_t, uint32_t>(value), LengthOf(value), 0, kPrimitiveTriangles);
}
void Mesh_CUSTOM_GetBounds(Handle self, K::Bounds* out)
{
    const AABB& bounds = EngineOf<Mesh>(self).GetBounds();
    const Vector3f& c = bounds.GetCenter();
    const Vector3f& e = bounds.GetExtent();
    *out = K::Bounds(K::Vector3(c.x, c.y, c.z), K::Vector3(e.x * 2, e.y * 2, e.z * 2));
}
void Mesh_CUSTOM_Clear(Handle self)
{
    EngineOf<Mesh>(self).Clear(true);
}
void Mesh_CUSTOM_RecalculateBounds(Handle self)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (!mesh.CanAccessFromScript())
    {
        DebugStringToFile(Format("Not allowed to call RecalculateBounds() on mesh '%s'", mesh.GetName()), 0, "",
                          __LINE__, kError, mesh.GetInstanceID());
        return;
    }
    mesh.RecalculateBounds();
}
void Mesh_CUSTOM_MarkDynamic(Handle self)
{
    Mesh& mesh = EngineOf<Mesh>(self);
    if (mesh.CanAccessFromScript())
        mesh.MarkDynamic();
}

// ---- Renderer and MeshFilter ----
Handle Renderer_Get_Custom_PropSharedMaterial(Handle self)
{
    Renderer& r = EngineOf<Renderer>(self);
    return r.GetMaterialCount() > 0 ? WrapperOf(r.GetMaterial(0)) : nullptr;
}
void Renderer_Set_Custom_PropSharedMaterial(Handle self, Handle value)
{
    Renderer& r = EngineOf<Renderer>(self);
    r.SetMaterialCount(1);
    r.SetMaterial(PPtr<Material>(EnginePtrOf<Material>(value)), 0);
}
brask::Array<brask::Ref<K::Material>>* Renderer_Get_Custom_PropSharedMaterials(Handle self)
{
    Renderer& r = EngineOf<Renderer>(self);
    auto* out = brask::Array<brask::Ref<K::Material>>::New(static_cast<uintptr_t>(r.GetMaterialCount()));
    for (int i = 0; i < r.GetMaterialCount(); ++i)
        out->Data()[i] = static_cast<K::Material*>(WrapperOf(r.GetMaterial(i)));
    return out;
}
void Renderer_Set_Custom_PropSharedMaterials(Handle self, brask::Array<brask::Ref<K::Material>>* value)
{
    if (value == nullptr)
        Scripting::RaiseNullExceptionObject(value);
    Renderer& r = EngineOf<Renderer>(self);
    r.SetMaterialCount(static_cast<int>(value->Length()));
    for (uintptr_t i = 0; i < value->Length(); ++i)
        r.SetMaterial(PPtr<Material>(EnginePtrOf<Material>(value->Data()[i].Get())), static_cast<int>(i));
}
Handle MeshFilter_Get_Custom_PropSharedMesh(Handle self)
{
    return WrapperOf(EngineOf<MeshFilter>(self).GetSharedMesh());
}
void MeshFilter_Set_Custom_PropSharedMesh(Handle self, Handle value)
{
    EngineOf<MeshFilter>(self).SetSharedMesh(PPtr<Mesh>(EnginePtrOf<Mesh>(value)));
}

// ---- Camera ----
int Camera_Get_Custom_PropCullingMask(Handle self)
{
    return static_cast<int>(EngineOf<Camera>(self).GetCullingMask());
}
void Camera_Set_Custom_PropCullingMask(Handle self, int value)
{
    EngineOf<Camera>(self).SetCullingMask(static_cast<uint32_t>(value));
}
bool Camera_Get_Custom_PropOrthographic(Handle self)
{
    return EngineOf<Camera>(self).GetOrthographic();
}
void Camera_Set_Custom_PropOrthographic(Handle self, bool value)
{
    EngineOf<Camera>(self).SetOrthographic(value);
}
float Camera_Get_Custom_PropOrthographicSize(Handle self)
{
    return EngineOf<Camera>(self).GetOrthographicSize();
}
void Camera_Set_Custom_PropOrthographicSize(Handle self, float value)
{
    EngineOf<Camera>(self).SetOrthographicSize(value);
}
// The camera's pixel rectangle within its target.
int Camera_Get_Custom_PropPixelWidth(Handle self)
{
    return static_cast<int>(EngineOf<Camera>(self).GetCameraRect(true).width);
}
int Camera_Get_Custom_PropPixelHeight(Handle self)
{
    return static_cast<int>(EngineOf<Camera>(self).GetCameraRect(true).height);
}
void Camera_CUSTOM_INTERNAL_get_rect(Handle self, K::Rect* value)
{
    const Rectf& r = EngineOf<Camera>(self).GetNormalizedViewportRect();
    *value = K::Rect(r.x, r.y, r.width, r.height);
}
void Camera_CUSTOM_INTERNAL_set_rect(Handle self, const K::Rect* value)
{
    EngineOf<Camera>(self).SetNormalizedViewportRect(Rectf(value->x(), value->y(), value->width(), value->height()));
}
Handle Camera_Get_Custom_PropMain()
{
    return WrapperOf(FindMainCamera());
}
} // namespace

namespace KestoEngine
{
void RegisterGraphicsInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.Mesh::Internal_Create", (const void*)&Mesh_CUSTOM_Internal_Create},
        {"KestoEngine.Mesh::get_vertexCount", (const void*)&Mesh_Get_Custom_PropVertexCount},
        {"KestoEngine.Mesh::get_vertices", (const void*)&Mesh_Get_Custom_PropVertices},
        {"KestoEngine.Mesh::set_vertices", (const void*)&Mesh_Set_Custom_PropVertices},
        {"KestoEngine.Mesh::get_normals", (const void*)&Mesh_Get_Custom_PropNormals},
        {"KestoEngine.Mesh::set_normals", (const void*)&Mesh_Set_Custom_PropNormals},
        {"KestoEngine.Mesh::get_tangents", (const void*)&Mesh_Get_Custom_PropTangents},
        {"KestoEngine.Mesh::set_tangents", (const void*)&Mesh_Set_Custom_PropTangents},
        {"KestoEngine.Mesh::get_uv", (const void*)&Mesh_Get_Custom_PropUV},
        {"KestoEngine.Mesh::set_uv", (const void*)&Mesh_Set_Custom_PropUV},
        {"KestoEngine.Mesh::get_colors32", (const void*)&Mesh_Get_Custom_PropColors32},
        {"KestoEngine.Mesh::set_colors32", (const void*)&Mesh_Set_Custom_PropColors32},
        {"KestoEngine.Mesh::get_triangles", (const void*)&Mesh_Get_Custom_PropTriangles},
        {"KestoEngine.Mesh::set_triangles", (const void*)&Mesh_Set_Custom_PropTriangles},
        {"KestoEngine.Mesh::INTERNAL_get_bounds", (const void*)&Mesh_CUSTOM_GetBounds},
        {"KestoEngine.Mesh::Clear", (const void*)&Mesh_CUSTOM_Clear},
        {"KestoEngine.Mesh::RecalculateBounds", (const void*)&Mesh_CUSTOM_RecalculateBounds},
        {"KestoEngine.Mesh::MarkDynamic", (const void*)&Mesh_CUSTOM_MarkDynamic},
        {"KestoEngine.Renderer::get_sharedMaterial", (const void*)&Renderer_Get_Custom_PropSharedMaterial},
        {"KestoEngine.Renderer::set_sharedMaterial", (const void*)&Renderer_Set_Custom_PropSharedMaterial},
        {"KestoEngine.Renderer::get_sharedMaterials", (const void*)&Renderer_Get_Custom_PropSharedMaterials},
        {"KestoEngine.Renderer::set_sharedMaterials", (const void*)&Renderer_Set_Custom_PropSharedMaterials},
        {"KestoEngine.MeshFilter::get_sharedMesh", (const void*)&MeshFilter_Get_Custom_PropSharedMesh},
        {"KestoEngine.MeshFilter::set_sharedMesh", (const void*)&MeshFilter_Set_Custom_PropSharedMesh},
        {"KestoEngine.Camera::get_cullingMask", (const void*)&Camera_Get_Custom_PropCullingMask},
        {"KestoEngine.Camera::set_cullingMask", (const void*)&Camera_Set_Custom_PropCullingMask},
        {"KestoEngine.Camera::get_orthographic", (const void*)&Camera_Get_Custom_PropOrthographic},
        {"KestoEngine.Camera::set_orthographic", (const void*)&Camera_Set_Custom_PropOrthographic},
        {"KestoEngine.Camera::get_orthographicSize", (const void*)&Camera_Get_Custom_PropOrthographicSize},
        {"KestoEngine.Camera::set_orthographicSize", (const void*)&Camera_Set_Custom_PropOrthographicSize},
        {"KestoEngine.Camera::get_pixelWidth", (const void*)&Camera_Get_Custom_PropPixelWidth},
        {"KestoEngine.Camera::get_pixelHeight", (const void*)&Camera_Get_Custom_PropPixelHeight},
        {"KestoEngine.Camera::INTERNAL_get_rect", (const void*)&Camera_CUSTOM_INTERNAL_get_rect},
        {"KestoEngine.Camera::INTERNAL_set_rect", (const void*)&Camera_CUSTOM_INTERNAL_set_rect},
        {"KestoEngine.Camera::get_main", (const void*)&Camera_Get_Custom_PropMain},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
    RegisterMaterialInternalCalls();
    RegisterTextureInternalCalls();
}

void RegisterGraphicsScriptingClasses()
{
    RegisterRenderingScriptingClasses();
    Scripting::RegisterScriptClassForClassID(ClassID(Shader), Shader::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Material), Material::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Mesh), Mesh::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Renderer), Renderer::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(MeshRenderer), MeshRenderer::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(MeshFilter), MeshFilter::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Camera), Camera::StaticClass());
}
} // namespace KestoEngine
