// Writes the scenes the mesh-collider, wheel, character-controller and cloth acceptance loads into
// the running player:
//   make-physicsmodule-fixtures <folder>
// The scenes of PhysicsModuleFixtures.h.
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/PhysicsModuleFixtures.h"
#include "tests/Acceptance/VertexColourShader.h"

namespace
{
// Path ids are handed out in order from the scene's counter.
struct Scene
{
    explicit Scene(const std::string& path) : file(path) {}
    template <class T> T* Add(int classID) { return file.Produce<T>(classID, next++); }

    // A game object with its transform at `position` under `parent`; activated by Finish, once its
    // components are on it.
    GameObject* Object(const char* name, const Vector3f& position, GameObject* parent = nullptr)
    {
        auto* go = Add<GameObject>(ClassID(GameObject));
        go->SetName(name);
        auto* transform = Add<Transform>(ClassID(Transform));
        transform->SetLocalPosition(position);
        GameObject::AddComponentInternal(*go, *transform);
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformPtr());
        objects.push_back(go);
        return go;
    }
    template <class T> T* Component(GameObject& go, int classID)
    {
        T* component = Add<T>(classID);
        GameObject::AddComponentInternal(go, *component);
        return component;
    }
    BoxCollider* Box(const char* name, const Vector3f& centre, const Vector3f& size)
    {
        auto* box = Component<BoxCollider>(*Object(name, centre), ClassID(BoxCollider));
        box->SetSize(size);
        return box;
    }
    bool Finish()
    {
        for (GameObject* go : objects)
            go->SetSelfActive(true);
        return file.Write();
    }

    accept::FixtureScene file;
    SInt32 next = 1;
    std::vector<GameObject*> objects;
};

bool WriteMeshColliderScene(const std::string& path)
{
    Scene scene(path);
    auto* mesh = scene.Add<Mesh>(ClassID(Mesh));
    mesh->SetName("Bowl");
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> indices;
    accept::BowlGeometry(vertices, indices);
    mesh->SetVertices(vertices.data(), int(vertices.size()));
    mesh->SetIndices(indices.data(), int(indices.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    // Loading cooks the shared triangle mesh on the loading thread.
    mesh->SetMeshUsageFlags(kMeshUsageMeshCollider);
    for (const auto& [name, x] : {std::pair<const char*, float>{"BowlA", 0.0f}, {"BowlB", accept::kBowlBX}})
    {
        GameObject* bowl = scene.Object(name, Vector3f(x, 0, 0));
        scene.Component<MeshCollider>(*bowl, ClassID(MeshCollider))->SetSharedMesh(PPtr<Mesh>(mesh));
    }
    GameObject* ball = scene.Object("Ball", accept::kBallStart);
    scene.Component<SphereCollider>(*ball, ClassID(SphereCollider))->SetRadius(0.5f);
    scene.Component<Rigidbody>(*ball, ClassID(Rigidbody))->SetMass(1.0f);
    return scene.Finish();
}

bool WriteCarScene(const std::string& path)
{
    Scene scene(path);
    scene.Box("Ground", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    GameObject* car = scene.Object("Car", Vector3f(0, accept::kCarStartY, 0));
    scene.Component<BoxCollider>(*car, ClassID(BoxCollider))->SetSize(Vector3f(1, 0.2f, 2));
    scene.Component<Rigidbody>(*car, ClassID(Rigidbody))->SetMass(accept::kCarMass);
    for (int i = 0; i < 4; ++i)
    {
        const std::string name = "Wheel" + std::to_string(i);
        GameObject* mount = scene.Object(name.c_str(), Vector3f(i & 1 ? 0.8f : -0.8f, 0, i & 2 ? 1.2f : -1.2f), car);
        auto* wheel = scene.Component<WheelCollider>(*mount, ClassID(WheelCollider));
        wheel->SetRadius(accept::kWheelRadius);
        wheel->SetSuspensionDistance(accept::kWheelTravel);
        wheel->SetSuspensionSpring(JointSpring{accept::kWheelSpring, accept::kWheelDamper, 0});
    }
    return scene.Finish();
}

bool WriteCharacterScene(const std::string& path)
{
    Scene scene(path);
    scene.Box("Floor", Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40));
    scene.Box("Step", Vector3f(0, accept::kStepHeight / 2, accept::kStepNearZ + accept::kStepDepth / 2),
              Vector3f(4, accept::kStepHeight, accept::kStepDepth));
    scene.Box("Wall", Vector3f(0, 2, accept::kWallNearZ + 0.5f), Vector3f(4, 4, 1));
    GameObject* walker = scene.Object("Walker", Vector3f(0, 0, 0));
    auto* controller = scene.Component<CharacterController>(*walker, ClassID(CharacterController));
    controller->SetCenter(Vector3f(0, 1, 0));
    return scene.Finish();
}

// The sheet of the cloth scenes, its two corner boxes and its cloth; the corners kinematic
// bodies for the tearing scene.
InteractiveCloth* WriteClothSheet(Scene& scene, bool tearing)
{
    auto* mesh = scene.Add<Mesh>(ClassID(Mesh));
    mesh->SetName("Sheet");
    const int n = accept::kClothSide;
    std::vector<Vector3f> vertices, normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colours;
    std::vector<uint32_t> indices;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            vertices.emplace_back(x * accept::kClothSpacing, 0.0f, z * accept::kClothSpacing);
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.emplace_back(float(x) / float(n - 1), float(z) / float(n - 1));
            colours.emplace_back(uint8_t(accept::kClothColour[0]), uint8_t(accept::kClothColour[1]),
                                 uint8_t(accept::kClothColour[2]), 255);
        }
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x)
        {
            const uint32_t i = z * n + x;
            indices.insert(indices.end(), {i, i + n, i + 1, i + 1, i + n, i + n + 1});
        }
    mesh->SetVertices(vertices.data(), int(vertices.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetColors(colours.data(), uint32_t(colours.size()));
    mesh->SetIndices(indices.data(), int(indices.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    const float far = (n - 1) * accept::kClothSpacing;
    BoxCollider* a = scene.Box("CornerA", Vector3f(0.0f, accept::kClothHeight, far), Vector3f(0.08f, 0.08f, 0.08f));
    BoxCollider* b = scene.Box("CornerB", Vector3f(far, accept::kClothHeight, far), Vector3f(0.08f, 0.08f, 0.08f));
    if (tearing)
        for (BoxCollider* corner : {a, b})
        {
            auto* body = scene.Component<Rigidbody>(*corner->GetGameObjectPtr(), ClassID(Rigidbody));
            body->SetIsKinematic(true);
        }
    GameObject* sheet = scene.Object("Cloth", Vector3f(0.0f, accept::kClothHeight, 0.0f));
    auto* cloth = scene.Component<InteractiveCloth>(*sheet, ClassID(InteractiveCloth));
    cloth->SetMesh(PPtr<Mesh>(mesh));
    cloth->SetThickness(0.02f);
    // Damped, so that it comes to hang below its corners within the test's 2 s.
    cloth->SetDamping(0.1f);
    if (tearing)
        cloth->SetTearFactor(0.5f);
    for (BoxCollider* corner : {a, b})
    {
        ClothAttachment attachment;
        attachment.m_Collider = PPtr<Collider>(corner);
        cloth->GetAttachedColliders().push_back(attachment);
    }
    return cloth;
}

// The cloth camera into its target, and the vertex-colour material of the cloths' renderers.
Material* WriteClothCamera(Scene& scene)
{
    auto* target = scene.Add<RenderTexture>(ClassID(RenderTexture));
    target->SetName("Cloth Target");
    target->SetWidth(accept::kClothTargetSize);
    target->SetHeight(accept::kClothTargetSize);
    GameObject* camera = scene.Object("Cloth Camera", Vector3f(accept::kClothCameraX, accept::kClothCameraY, -5.0f));
    auto* cam = scene.Component<Camera>(*camera, ClassID(Camera));
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(accept::kClothCameraSize);
    cam->SetClearFlags(Camera::kSolidColor);
    cam->SetBackgroundColor(ColorRGBAf(accept::kClothBackground[0] / 255.0f, accept::kClothBackground[1] / 255.0f,
                                       accept::kClothBackground[2] / 255.0f, 1.0f));
    cam->SetTargetTexture(target);
    auto* shader = scene.Add<Shader>(ClassID(Shader));
    shader->SetScriptDontDirty(accept::VertexColourShaderText("Test/Cloth Vertex Colour", "Cull Off"));
    shader->SetName("Test/Cloth Vertex Colour");
    auto* material = scene.Add<Material>(ClassID(Material));
    material->SetName("Cloth Vertex Colour");
    material->SetShader(shader);
    return material;
}

bool WriteClothScene(const std::string& path, bool tearing)
{
    Scene scene(path);
    InteractiveCloth* cloth = WriteClothSheet(scene, tearing);
    Material* material = WriteClothCamera(scene);
    auto* renderer = scene.Component<ClothRenderer>(*cloth->GetGameObjectPtr(), ClassID(ClothRenderer));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    return scene.Finish();
}

bool WriteSkinnedCapeScene(const std::string& path)
{
    Scene scene(path);
    auto* mesh = scene.Add<Mesh>(ClassID(Mesh));
    mesh->SetName("Cape Mesh");
    const int n = accept::kCapeSide;
    std::vector<Vector3f> vertices, normals;
    std::vector<BoneInfluence> skin;
    std::vector<uint32_t> indices;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            vertices.emplace_back(x * accept::kClothSpacing, -y * accept::kClothSpacing, 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            skin.push_back(BoneInfluence{{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}});
        }
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x)
        {
            const uint32_t i = y * n + x;
            indices.insert(indices.end(), {i, i + 1, i + n, i + 1, i + n + 1, i + n});
        }
    mesh->SetVertices(vertices.data(), int(vertices.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetIndices(indices.data(), int(indices.size()), 0, kPrimitiveTriangles);
    mesh->SetSkin(skin.data(), int(skin.size()));
    mesh->SetBindPoses({Matrix4x4f::identity});
    mesh->RecalculateBounds();
    GameObject* cape = scene.Object("Cape", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject* root = scene.Object("Cape Root", Vector3f(0.0f, 0.0f, 0.0f), cape);
    auto* renderer = scene.Component<SkinnedMeshRenderer>(*cape, ClassID(SkinnedMeshRenderer));
    renderer->SetMesh(PPtr<Mesh>(mesh));
    renderer->SetBones({PPtr<Transform>(root->GetTransformPtr())});
    renderer->SetRootBone(PPtr<Transform>(root->GetTransformPtr()));
    renderer->SetUpdateWhenOffscreen(true);
    // Skinned meshes are skinned while a camera sees them.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(WriteClothCamera(scene), 0);
    scene.Component<SkinnedCloth>(*cape, ClassID(SkinnedCloth));
    return scene.Finish();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(
        argc, argv, "make-physicsmodule-fixtures", [](const std::filesystem::path& folder) {
            return WriteMeshColliderScene((folder / accept::kMeshColliderScene).string()) &&
                   WriteCarScene((folder / accept::kCarScene).string()) &&
                   WriteCharacterScene((folder / accept::kCharacterScene).string()) &&
                   WriteClothScene((folder / accept::kClothScene).string(), false) &&
                   WriteClothScene((folder / accept::kTearingClothScene).string(), true) &&
                   WriteSkinnedCapeScene((folder / accept::kSkinnedCapeScene).string());
        });
}
