// Writes the scenes the Metal device's acceptance loads into the running Metal and OpenGL ES
// players (see MetalFixtures.h):
//   make-metal-fixtures <folder>
#include <filesystem>
#include <string>
#include <vector>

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
#include "tests/Acceptance/MetalFixtures.h"

namespace
{
// Uses goID for the object and goID + 1 for the transform; callers number their components from
// goID + 2. The object is already active on return, so what a caller attaches afterwards joins an
// active object and should be set up before it is attached.
GameObject* MakeObject(accept::FixtureScene& scene, const std::string& name, SInt32 goID, const Vector3f& position)
{
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), goID);
    go->SetName(name.c_str());
    auto* transform = scene.Produce<Transform>(ClassID(Transform), goID + 1);
    transform->SetLocalPosition(position);
    GameObject::AddComponentInternal(*go, *transform);
    go->SetSelfActive(true);
    return go;
}

// Sets a name and a size in pixels and leaves the other settings at their defaults. The target has
// to exist before the cameras that draw into it, since MakeCamera takes it as a pointer.
RenderTexture* MakeTarget(accept::FixtureScene& scene, SInt32 pathID, const char* name, int width, int height)
{
    auto* target = scene.Produce<RenderTexture>(ClassID(RenderTexture), pathID);
    target->SetName(name);
    target->SetWidth(width);
    target->SetHeight(height);
    return target;
}

// A camera with a solid-colour clear into the target (path ids goID to goID + 2).
Camera* MakeCamera(accept::FixtureScene& scene, const std::string& name, SInt32 goID, RenderTexture* target,
                   const ColorRGBAf& background)
{
    // The camera stands at z = -10 without rotation, looking along +z at content placed around z =
    // 0.
    GameObject* go = MakeObject(scene, name, goID, Vector3f(0, 0, -10));
    auto* camera = scene.Produce<Camera>(ClassID(Camera), goID + 2);
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(background);
    camera->SetTargetTexture(target);
    GameObject::AddComponentInternal(*go, *camera);
    return camera;
}

// The scene has a target and a camera but nothing to draw, so the clear alone decides the result:
// opaque red over the whole target.
bool WriteClearScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    RenderTexture* target = MakeTarget(scene, 1, "Clear Target", accept::kMetalClearSize, accept::kMetalClearSize);
    MakeCamera(scene, "Clear Camera", 2, target, ColorRGBAf(1, 0, 0, 1));
    return scene.Write();
}

// Many cameras share one target, and each clears its own horizontal strip to its own colour. The
// clear must stay within the camera's viewport rectangle, or a later camera would wipe the bands
// of the earlier ones.
bool WriteBandsScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    RenderTexture* target = MakeTarget(scene, 1, "Band Target", accept::kMetalBandWidth, accept::kMetalBandHeight);
    for (int i = 0; i < accept::kMetalBands; ++i)
    {
        // The channels are stored as 0 to 255 and divided by a float, so 51 becomes 0.2; an
        // integer division would turn all but 255 into 0.
        const accept::BandColour c = accept::kMetalBandColour(i);
        // Each camera takes three ids from 10 + 10i, so band 3 has 40, 41 and 42, clear of the
        // target's id 1.
        Camera* camera = MakeCamera(scene, "Band " + std::to_string(i), 10 + 10 * i, target,
                                    ColorRGBAf(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, 1.0F));
        // Camera rectangles count from the bottom: band 0 is the top tenth.
        camera->SetNormalizedViewportRect(Rectf(0.0F, 0.1F * float(accept::kMetalBands - 1 - i), 1.0F, 0.1F));
    }
    return scene.Write();
}

// A strip of unit columns in the xy plane facing the camera, each column two triangles.
Mesh* MakeGrid(accept::FixtureScene& scene, SInt32 pathID, int columns)
{
    // One pair of vertices per column edge, bottom then top, makes columns + 1 pairs, and vertex
    // (x, y) has index 2x + y. Two columns give six vertices with x at -1, 0 and 1 and y at -0.5
    // and 0.5, centred on the origin.
    std::vector<Vector3f> vertices, normals;
    for (int x = 0; x <= columns; ++x)
        for (int y = 0; y <= 1; ++y)
        {
            vertices.emplace_back(float(x) - 0.5F * float(columns), float(y) - 0.5F, 0.0F);
            normals.emplace_back(0.0F, 0.0F, -1.0F);
        }
    std::vector<uint32_t> indices;
    for (int x = 0; x < columns; ++x)
    {
        const uint32_t v = uint32_t(x * 2);
        // Starting at v, the corners are bottom left, top left, bottom right and top right.
        // Neighbouring columns share the edge between them: column 0 uses 0, 1, 2 and 1, 3, 2,
        // column 1 uses 2, 3, 4 and 3, 5, 4. Both triangles wind the same way, so they face the
        // same side.
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
    }
    auto* mesh = scene.Produce<Mesh>(ClassID(Mesh), pathID);
    mesh->SetName(("Grid " + std::to_string(columns)).c_str());
    // The positions go in first, because the normals must match them in number, the indices point
    // into them and the bounds are computed from them.
    mesh->SetVertices(vertices.data(), int(vertices.size()));
    mesh->SetNormals(normals.data(), int(normals.size()));
    mesh->SetIndices(indices.data(), unsigned(indices.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

bool WriteRenderersScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    RenderTexture* target = MakeTarget(scene, 1, "Stats Target", 64, 64);
    MakeCamera(scene, "Stats Camera", 2, target, ColorRGBAf(0, 0, 0, 1));

    // One shader serves the three materials. Cull Off draws the grids from either side, so the
    // picture does not depend on the winding chosen in MakeGrid.
    auto* shader = scene.Produce<Shader>(ClassID(Shader), 10);
    shader->SetScriptDontDirty("Shader \"Test/Fixed Lit\" { SubShader { Pass { Cull Off\n"
                               " Material { Diffuse (0.9, 0.6, 0.3, 1) Ambient (0.1, 0.1, 0.1, 1) }\n"
                               " Lighting On } } }\n");
    shader->SetName("Test/Fixed Lit");
    for (int i = 0; i < 3; ++i)
    {
        const int columns = accept::kMetalGridColumns[i];
        // Each grid uses base to base + 5: object, transform, mesh, filter, renderer and material.
        // Bases of 20, 30 and 40 keep the groups apart and clear of the shader at 10.
        const SInt32 base = 20 + 10 * i;
        // The grids sit at y = -2, 0 and 2. Each is one unit high, so a gap of one unit separates
        // them and none covers another.
        GameObject* go =
            MakeObject(scene, "Grid " + std::to_string(columns), base, Vector3f(0, 2.0F * float(i - 1), 0));
        Mesh* mesh = MakeGrid(scene, base + 2, columns);
        auto* filter = scene.Produce<MeshFilter>(ClassID(MeshFilter), base + 3);
        filter->SetSharedMesh(PPtr<Mesh>(mesh));
        GameObject::AddComponentInternal(*go, *filter);
        auto* renderer = scene.Produce<MeshRenderer>(ClassID(MeshRenderer), base + 4);
        renderer->SetSharedMesh(PPtr<Mesh>(mesh));
        // The slot has to exist before SetMaterial fills index 0.
        renderer->SetMaterialCount(1);
        // A material each: renderers sharing one would be batched into a single draw.
        auto* material = scene.Produce<Material>(ClassID(Material), base + 5);
        material->SetName(("Fixed Lit " + std::to_string(columns)).c_str());
        material->SetShader(shader);
        renderer->SetMaterial(material, 0);
        GameObject::AddComponentInternal(*go, *renderer);
    }
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-metal-fixtures", [](const std::filesystem::path& folder) {
        // A scene is attempted only if the ones before it were written, and the result is true
        // when all three succeeded.
        return WriteClearScene((folder / accept::kMetalClearScene).string()) &&
               WriteBandsScene((folder / accept::kMetalBandsScene).string()) &&
               WriteRenderersScene((folder / accept::kMetalRenderersScene).string());
    });
}
