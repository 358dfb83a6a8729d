// Writes the scenes the physics acceptance loads into the running player:
//   make-physics-fixtures <folder>
// - "falling-body.kesto": one game object "Ball" at (0, 10, 0) with a rigid body of mass 1.
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/PhysicsFixtures.h"

namespace
{
bool WriteFallingBodyScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* ball = scene.Produce<GameObject>(ClassID(GameObject), 1);
    ball->SetName("Ball");
    auto* transform = scene.Produce<Transform>(ClassID(Transform), 2);
    transform->SetLocalPosition(Vector3f(0.0f, 10.0f, 0.0f));
    GameObject::AddComponentInternal(*ball, *transform);
    GameObject::AddComponentInternal(*ball, *scene.Produce<Component>(ClassID(Rigidbody), 3));
    ball->SetSelfActive(true);
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-physics-fixtures", [](const std::filesystem::path& folder) {
        return WriteFallingBodyScene((folder / accept::kFallingBodyScene).string());
    });
}
