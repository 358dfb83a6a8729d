// Writes the mesh-collider, wheel and character-controller scenes the physics-module acceptance
// loads into the running player (its cloth scenes come from make-physics-fixtures):
//   make-physicsmodule-fixtures <folder>
// The scenes of PhysicsModuleFixtures.h.
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/PhysicsModuleFixtures.h"
#include "tests/Acceptance/SceneBuilder.h"

namespace
{
using Scene = accept::SceneBuilder;

// Both bowls refer to the one mesh, so its vertices, indices and usage flag must be set before
// they are used, and a change to the bowl geometry moves both colliders.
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
    // The first element spells out its pair type so that the second can be a bare brace list.
    for (const auto& [name, x] : {std::pair<const char*, float>{"BowlA", 0.0f}, {"BowlB", accept::kBowlBX}})
    {
        // The offset lives on the object, not in the mesh: BowlA stays at x = 0 and BowlB moves by
        // kBowlBX.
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
    // Centred half its height below zero, the ground has its top face at y = 0.
    scene.Box("Ground", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    GameObject* car = scene.Object("Car", Vector3f(0, accept::kCarStartY, 0));
    scene.Component<BoxCollider>(*car, ClassID(BoxCollider))->SetSize(Vector3f(1, 0.2f, 2));
    scene.Component<Rigidbody>(*car, ClassID(Rigidbody))->SetMass(accept::kCarMass);
    for (int i = 0; i < 4; ++i)
    {
        const std::string name = "Wheel" + std::to_string(i);
        // Bit 0 of i picks the side and bit 1 the end: wheel 0 is at (-0.8, -1.2) in x and z,
        // wheel 1 at (0.8, -1.2), wheel 2 at (-0.8, 1.2) and wheel 3 at (0.8, 1.2). All four lie
        // outside the 1 by 2 chassis box.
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
    // Adding half the depth to kStepNearZ puts the near face exactly there, and the half height
    // stands the box on y = 0.
    scene.Box("Step", Vector3f(0, accept::kStepHeight / 2, accept::kStepNearZ + accept::kStepDepth / 2),
              Vector3f(4, accept::kStepHeight, accept::kStepDepth));
    // The wall is 1 deep, so the 0.5 keeps its near face at kWallNearZ; it reaches from y = 0 to y
    // = 4.
    scene.Box("Wall", Vector3f(0, 2, accept::kWallNearZ + 0.5f), Vector3f(4, 4, 1));
    GameObject* walker = scene.Object("Walker", Vector3f(0, 0, 0));
    auto* controller = scene.Component<CharacterController>(*walker, ClassID(CharacterController));
    // The walker's origin is at floor level, so the controller's centre is raised by 1 above it.
    controller->SetCenter(Vector3f(0, 1, 0));
    return scene.Finish();
}

} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(
        argc, argv, "make-physicsmodule-fixtures", [](const std::filesystem::path& folder) {
            // The first scene that fails stops the chain, and the ones after it are not written.
            return WriteMeshColliderScene((folder / accept::kMeshColliderScene).string()) &&
                   WriteCarScene((folder / accept::kCarScene).string()) &&
                   WriteCharacterScene((folder / accept::kCharacterScene).string());
        });
}
