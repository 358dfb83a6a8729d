#pragma once
// Building blocks of the fixture writers' scenes: game objects with their transform, a camera into
// a square render texture of its own, quad meshes, materials with their shader text, and mesh
// renderers. Every object is produced in the scene under the path ids given.
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/FixtureWriter.h"

namespace accept
{
inline ColorRGBAf Colour(const int (&rgb)[3])
{
    return ColorRGBAf(float(rgb[0]) / 255.0f, float(rgb[1]) / 255.0f, float(rgb[2]) / 255.0f, 1.0f);
}

// An active game object (path id goID) with its transform (goID + 1).
inline GameObject* MakeObject(FixtureScene& scene, const char* name, SInt32 goID, const Vector3f& position,
                              const Vector3f& degrees = Vector3f(0, 0, 0))
{
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), goID);
    go->SetName(name);
    auto* transform = scene.Produce<Transform>(ClassID(Transform), goID + 1);
    transform->SetLocalPosition(position);
    transform->SetLocalEulerAngles(degrees);
    GameObject::AddComponentInternal(*go, *transform);
    go->SetSelfActive(true);
    return go;
}

// A camera into its own size x size target (path ids 1 to 4), clearing to black.
inline Camera* MakeTargetCamera(FixtureScene& scene, const char* name, int size, const Vector3f& position,
                                const Vector3f& degrees = Vector3f(0, 0, 0))
{
    auto* target = scene.Produce<RenderTexture>(ClassID(RenderTexture), 1);
    target->SetName((std::string(name) + " Target").c_str());
    target->SetWidth(size);
    target->SetHeight(size);
    GameObject* go = MakeObject(scene, name, 2, position, degrees);
    auto* camera = scene.Produce<Camera>(ClassID(Camera), 4);
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera->SetTargetTexture(target);
    GameObject::AddComponentInternal(*go, *camera);
    return camera;
}

// A quad in the xy plane from (x0, y0) to (x1, y1), facing the camera at -z.
inline Mesh* MakeQuadMesh(FixtureScene& scene, SInt32 pathID, float x0, float y0, float x1, float y1)
{
    auto* mesh = scene.Produce<Mesh>(ClassID(Mesh), pathID);
    const Vector3f corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    mesh->SetVertices(corners, 4);
    const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

// The shader (pathID) of that text and a material (pathID + 1) of it.
inline Material* MakeMaterial(FixtureScene& scene, SInt32 pathID, const std::string& shaderText, const char* name)
{
    auto* shader = scene.Produce<Shader>(ClassID(Shader), pathID);
    shader->SetScriptDontDirty(shaderText);
    shader->SetName(name);
    auto* material = scene.Produce<Material>(ClassID(Material), pathID + 1);
    material->SetName(name);
    material->SetShader(shader);
    return material;
}

// A mesh filter (pathID) and a mesh renderer (pathID + 1) drawing the mesh with the material.
inline void AddQuad(FixtureScene& scene, GameObject& go, SInt32 pathID, Mesh* mesh, Material* material)
{
    auto* filter = scene.Produce<MeshFilter>(ClassID(MeshFilter), pathID);
    filter->SetSharedMesh(PPtr<Mesh>(mesh));
    GameObject::AddComponentInternal(go, *filter);
    auto* renderer = scene.Produce<MeshRenderer>(ClassID(MeshRenderer), pathID + 1);
    renderer->SetSharedMesh(PPtr<Mesh>(mesh));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    GameObject::AddComponentInternal(go, *renderer);
}
} // namespace accept
