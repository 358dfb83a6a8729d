// Writes the scenes the physics acceptance loads into the running player:
//   make-physics-fixtures <folder>
// - "falling-body.kesto": one game object "Ball" at (0, 10, 0) with a rigid body of mass 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/Acceptance/PhysicsFixtures.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
bool WriteFallingBodyScene(const std::string& path)
{
    PersistentManager& files = GetPersistentManager();
    std::vector<std::pair<SInt32, Object*>> objects;
    auto produce = [&](int classID, SInt32 pathID) {
        Object* object = Object::Produce(classID, files.GetInstanceIDFromPathAndFileID(path, pathID));
        object->Reset();
        objects.push_back({pathID, object});
        return object;
    };
    auto* ball = static_cast<GameObject*>(produce(ClassID(GameObject), 1));
    ball->SetName("Ball");
    auto* transform = static_cast<Transform*>(produce(ClassID(Transform), 2));
    transform->SetLocalPosition(Vector3f(0.0f, 10.0f, 0.0f));
    GameObject::AddComponentInternal(*ball, *transform);
    GameObject::AddComponentInternal(*ball, *static_cast<Component*>(produce(ClassID(Rigidbody), 3)));
    ball->SetSelfActive(true);
    return SerializedFileWriter::WriteObjectsToFile(path, objects);
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make-physics-fixtures <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    RegisterAllClasses();
    Object::InitializeAllClasses();
    InitPathNamePersistentManager();
    if (!WriteFallingBodyScene((folder / accept::kFallingBodyScene).string()))
    {
        std::fprintf(stderr, "cannot write the fixtures in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
