// Writes the files the start-up acceptance loads into the running player:
//   make-startup-fixtures <folder>
// - "wake-ab.kesto" and "wake-ba.kesto": scenes with two game objects, "A" carrying a
//   "WakeRecorderA" behaviour and "B" a "WakeRecorderB" one; in the first the scripts carry execution
//   orders 100 (A) and -100 (B), in the second the orders are swapped.
// - "bundle-same.kesto3d" and "bundle-other.kesto3d": bundle containers whose bundle was built
//   against the first scene's "PlayProbe" script with its properties hash (0 in the play data), and
//   with another one.
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/StartupFixtures.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
bool WriteWakeScene(const std::string& path, int orderA, int orderB)
{
    accept::FixtureScene scene(path);
    const struct
    {
        const char* object;
        const char* script;
        int order;
    } recorders[] = {{"A", "WakeRecorderA", orderA}, {"B", "WakeRecorderB", orderB}};
    SInt32 pathID = 1;
    for (const auto& recorder : recorders)
    {
        auto* script = scene.Produce<MonoScript>(ClassID(MonoScript), pathID++);
        script->Init("", recorder.script, "", "Assembly-CSharp.dll", false);
        script->SetExecutionOrder(recorder.order);
        auto* gameObject = scene.Produce<GameObject>(ClassID(GameObject), pathID++);
        gameObject->SetName(recorder.object);
        GameObject::AddComponentInternal(*gameObject, *scene.Produce<Component>(ClassID(Transform), pathID++));
        auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), pathID++);
        GameObject::AddComponentInternal(*gameObject, *behaviour);
        behaviour->GetScriptInternal() = PPtr<MonoScript>(script);
        gameObject->Activate();
    }
    return scene.Write();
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
    return accept::FixtureWriterMain(argc, argv, "make-startup-fixtures", [](const std::filesystem::path& folder) {
        return WriteWakeScene((folder / accept::kWakeSceneAB).string(), 100, -100) &&
               WriteWakeScene((folder / accept::kWakeSceneBA).string(), -100, 100) &&
               WriteBundle((folder / accept::kBundleSameScripts).string(), "same", 0) &&
               WriteBundle((folder / accept::kBundleOtherScripts).string(), "other", accept::kOtherPlayProbeHash);
    });
}
