// Writes the scenes the skinning acceptance loads into the running player:
//   make-skinning-fixtures <folder>
// - "arm.kesto": the two-bone arm under its camera (see SkinningFixtures.h).
// - "compressed-mesh.kesto": a skinned mesh stored at compression level 2.
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/SkinningFixtures.h"
#include "tools/content/SampleParts.h"
#include "tools/content/UnlitColourShader.h"

namespace
{
// Maps 0..255 channels to 0..1 and makes the colour opaque: {255, 51, 0} becomes (1, 0.2, 0, 1).
// The float divisor matters, since an int one would cut every channel below 255 to 0. The
// parameter binds only to arrays of exactly three ints, so a constant of another length doesn't
// compile.
ColorRGBAf Colour(const int (&rgb)[3])
{
    return ColorRGBAf(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
}

// A game object with its transform, active.
struct Made
{
    GameObject* go;
    Transform* transform;
};
// Ids are chosen by hand and must not repeat within a scene. The arm scene gives 1 to 3 to the
// camera, 4 to 6 to the arm and its renderer, 7 to 10 to the bones and 20 to 22 to the shared
// assets.
Made MakeObject(accept::FixtureScene& scene, const char* name, SInt32 goID, SInt32 transformID)
{
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), goID);
    go->SetName(name);
    auto* transform = scene.Produce<Transform>(ClassID(Transform), transformID);
    GameObject::AddComponentInternal(*go, *transform);
    go->SetSelfActive(true);
    return {go, transform};
}

void SetChild(Transform& parent, Transform& child)
{
    // Keeping the local pose means a position or angle set on the child counts from its parent,
    // whether it is set before or after this call.
    child.SetParent(&parent, SetParentOption::KeepLocalPose);
}

bool WriteArmScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* shader = scene.Produce<Shader>(ClassID(Shader), 20);
    shader->SetScriptDontDirty(content::kUnlitColourShader);
    shader->SetName("Test/Unlit Colour");
    auto* material = scene.Produce<Material>(ClassID(Material), 21);
    material->SetName("Arm Colour");
    material->SetShader(shader);
    // The colour goes straight into the saved property map, keyed by the name the shader's colour
    // property must also carry.
    material->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kArmColour);
    auto* mesh = scene.Produce<Mesh>(ClassID(Mesh), 22);
    content::BuildTwoBoneArmMesh(*mesh, accept::kArmHalfWidth);
    mesh->SetName("Arm Mesh");

    const Made camera = MakeObject(scene, "Arm Camera", 1, 2);
    // Centres the view on x = 1, where the forearm joint is placed below, and half a unit above
    // it. The camera is orthographic, so its distance of 10 doesn't change the size of the arm in
    // the picture.
    camera.transform->SetLocalPosition(Vector3f(1.0f, 0.5f, -10.0f));
    auto* cam = scene.Produce<Camera>(ClassID(Camera), 3);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(accept::kArmCameraSize);
    cam->SetClearFlags(Camera::kSolidColor);
    cam->SetBackgroundColor(Colour(accept::kArmBackground));
    GameObject::AddComponentInternal(*camera.go, *cam);

    const Made arm = MakeObject(scene, "Arm", 4, 5);
    const Made upper = MakeObject(scene, "Upper Arm", 7, 8);
    const Made fore = MakeObject(scene, "Forearm", 9, 10);
    SetChild(*arm.transform, *upper.transform);
    SetChild(*upper.transform, *fore.transform);
    // The elbow sits one unit along the upper arm. The bend below is about z, so the arm stays in
    // the plane facing the camera.
    fore.transform->SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    fore.transform->SetLocalEulerAngles(Vector3f(0.0f, 0.0f, accept::kForearmDegrees));
    auto* renderer = scene.Produce<SkinnedMeshRenderer>(ClassID(SkinnedMeshRenderer), 6);
    renderer->SetMesh(mesh);
    // The order is part of the data: the mesh's bone indices count into this list, so 0 is the
    // upper arm and 1 the forearm. Swapping them would bend the wrong half.
    renderer->SetBones({PPtr<Transform>(upper.transform), PPtr<Transform>(fore.transform)});
    renderer->SetRootBone(upper.transform);
    renderer->SetUpdateWhenOffscreen(true);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    GameObject::AddComponentInternal(*arm.go, *renderer);
    return scene.Write();
}

bool WriteCompressedMeshScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* mesh = scene.Produce<Mesh>(ClassID(Mesh), accept::kCompressedMeshPathID);
    mesh->SetName("Compressed Mesh");
    // Must be at least 2, because the loop divides by count - 1.
    const int count = accept::kCompressedVertexCount;
    const float range = accept::kCompressedMax - accept::kCompressedMin;
    std::vector<Vector3f> positions(count);
    std::vector<BoneInfluence> skin(count);
    std::vector<uint32_t> indices;
    for (int i = 0; i < count; ++i)
    {
        const float t = float(i) / float(count - 1);
        // The three axes share both end values but spread differently between them: halfway, at t
        // = 0.5, the vertex stands at 0.5, 0.25 and 0.125 of the range. An axis mixed up with
        // another therefore shows in the values.
        positions[i] = Vector3f(accept::kCompressedMin + range * t, accept::kCompressedMin + range * t * t,
                                accept::kCompressedMin + range * t * t * t);
        // The weights sum to 1 and the fourth influence is empty. The bones rotate with the
        // vertex, so each of the three gets each weight in turn: vertex 4 has bones 1, 2 and 0 at
        // 0.5, 0.3 and 0.2.
        skin[i] = {{0.5f, 0.3f, 0.2f, 0.0f}, {i % 3, (i + 1) % 3, (i + 2) % 3, 0}};
        // Each vertex with two more after it starts a triangle, giving count - 2 overlapping ones;
        // 5 vertices make 3 triangles and 9 indices. The test keeps the last two from indexing
        // past the end.
        if (i + 2 < count)
            indices.insert(indices.end(), {uint32_t(i), uint32_t(i + 1), uint32_t(i + 2)});
    }
    mesh->SetVertices(positions.data(), count);
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    mesh->SetSkin(skin.data(), count);
    Matrix4x4f second, third;
    // One bind pose is needed for each bone index used above, 0 to 2. These are the inverses of
    // bones resting at the origin, at (1, 0, 0) and at (0, 2, 0).
    second.SetTranslate(Vector3f(-1, 0, 0));
    third.SetTranslate(Vector3f(0, -2, 0));
    mesh->SetBindPoses({Matrix4x4f::identity, second, third});
    mesh->RecalculateBounds();
    mesh->SetMeshCompression(2);
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-skinning-fixtures", [](const std::filesystem::path& folder) {
        // A failed arm scene ends the run here: the second scene is then not written and the
        // result is false.
        return WriteArmScene((folder / accept::kArmScene).string()) &&
               WriteCompressedMeshScene((folder / accept::kCompressedMeshScene).string());
    });
}
