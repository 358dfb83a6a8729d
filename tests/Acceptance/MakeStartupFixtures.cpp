// Writes the files the start-up acceptance loads into the running player:
//   make-startup-fixtures <folder>
// - "wake-ab.kesto" and "wake-ba.kesto": scenes with two game objects, "A" carrying a
//   "WakeRecorderA" behaviour and "B" a "WakeRecorderB" one; in the first the scripts carry execution
//   orders 100 (A) and -100 (B), in the second the orders are swapped.
// - "bundle-same.kesto3d" and "bundle-other.kesto3d": bundle containers whose bundle was built
//   against the first scene's "PlayProbe" script with its properties hash (0 in the play data), and
//   with another one.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/Acceptance/StartupFixtures.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
bool WriteWakeScene(const std::string& path, int orderA, int orderB)
{
    PersistentManager& files = GetPersistentManager();
    std::vector<std::pair<SInt32, Object*>> objects;
    auto produce = [&](int classID, SInt32 pathID) {
        Object* object = Object::Produce(classID, files.GetInstanceIDFromPathAndFileID(path, pathID));
        object->Reset();
        objects.push_back({pathID, object});
        return object;
    };
    const struct
    {
        const char* object;
        const char* script;
        int order;
    } recorders[] = {{"A", "WakeRecorderA", orderA}, {"B", "WakeRecorderB", orderB}};
    SInt32 pathID = 1;
    for (const auto& recorder : recorders)
    {
        auto* script = static_cast<MonoScript*>(produce(ClassID(MonoScript), pathID++));
        script->Init("", recorder.script, "", "Assembly-CSharp.dll", false);
        script->SetExecutionOrder(recorder.order);
        auto* gameObject = static_cast<GameObject*>(produce(ClassID(GameObject), pathID++));
        gameObject->SetName(recorder.object);
        GameObject::AddComponentInternal(*gameObject, *static_cast<Component*>(produce(ClassID(Transform), pathID++)));
        auto* behaviour = static_cast<ZedaDurerurod*>(produce(ClassID(ZedaDurerurod), pathID++));
        GameObject::AddComponentInternal(*gameObject, *behaviour);
        behaviour->GetScriptInternal() = PPtr<MonoScript>(script);
        gameObject->Activate();
    }
    return SerializedFileWriter::WriteObjectsToFile(path, objects);
}

bool WriteBundle(const std::string& path, const std::string& name, unsigned scriptHash)
{
    auto* bundle = static_cast<AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->SetName(name.c_str());
    bundle->m_ScriptCompatibility = {{"PlayProbe", "", "Assembly-CSharp.dll", scriptHash}};
    const std::string inner = "CAB-" + name;
    const std::vector<uint8_t> container = BuildWebStreamContainer(
        std::vector<WebStreamInnerFile>{{inner, BuildAssetBundleFile(inner, bundle, {})}}, WebStreamContainerOptions());
    DestroySingleObject(bundle);
    return SerializedFileWriter::WriteBytesToFile(path, container);
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make-startup-fixtures <folder>\n");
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
    const bool written =
        WriteWakeScene((folder / accept::kWakeSceneAB).string(), 100, -100) &&
        WriteWakeScene((folder / accept::kWakeSceneBA).string(), -100, 100) &&
        WriteBundle((folder / accept::kBundleSameScripts).string(), "same", 0) &&
        WriteBundle((folder / accept::kBundleOtherScripts).string(), "other", accept::kOtherPlayProbeHash);
    if (!written)
    {
        std::fprintf(stderr, "cannot write the fixtures in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
