// What else keeps assets alive in the unused-asset collection: a static field of a script class
// (the walk from the script statics), and an asset bundle object, which is a root by itself.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/core/Object.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/ConsoleCapture.h"

namespace CollectorProbes
{
// A script class whose static field is the only holder of an engine object's handle.
class Holder : public brask::Object
{
    BRASK_CLASS(Holder, brask::Object)
public:
    static inline brask::Object* s_Held = nullptr;
};
void Holder::Register(brask::ClassBuilder<Holder>& c)
{
    c.Name("Game", "Holder").StaticField("s_Held", &Holder::s_Held);
}
} // namespace CollectorProbes

namespace
{
class CollectorRoots : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        InitPathNamePersistentManager();
        brask_init("BRASK Root Domain");
        KestoEngine::RegisterCoreScriptingClasses();
        CollectorProbes::Holder::StaticClass();
        auto* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
        manager->GetAssemblyNames() = {"KestoEngine.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(ManagerContext::kMonoManager, manager);
    }
    bool Alive(int id) { return Object::IDToPointer(id) != nullptr; }
};

TEST_F(CollectorRoots, AnAssetHeldOnlyByAStaticScriptFieldSurvives)
{
    Object* asset = Object::Produce(ClassID(TextAsset));
    const int id = asset->GetInstanceID();
    CollectorProbes::Holder::s_Held = reinterpret_cast<brask::Object*>(Scripting::ScriptingWrapperFor(asset));
    ASSERT_NE(nullptr, CollectorProbes::Holder::s_Held);

    GarbageCollectSharedAssets(true);
    EXPECT_TRUE(Alive(id)) << "reached from the script statics";
    GarbageCollectSharedAssets(false);
    EXPECT_FALSE(Alive(id)) << "without the script walk nothing holds it";

    Object* second = Object::Produce(ClassID(TextAsset));
    const int secondID = second->GetInstanceID();
    CollectorProbes::Holder::s_Held = reinterpret_cast<brask::Object*>(Scripting::ScriptingWrapperFor(second));
    CollectorProbes::Holder::s_Held = nullptr;
    GarbageCollectSharedAssets(true);
    EXPECT_FALSE(Alive(secondID)) << "released by the static field";
}

TEST_F(CollectorRoots, AnAssetBundleSurvivesWithoutReferencesWhileLooseAssetsGo)
{
    Object* bundle = Object::Produce(ClassID(AssetBundle));
    Object* loose = Object::Produce(ClassID(TextAsset));
    const int bundleID = bundle->GetInstanceID();
    const int looseID = loose->GetInstanceID();
    ConsoleCapture console;
    GarbageCollectSharedAssets(true);
    EXPECT_TRUE(Alive(bundleID));
    EXPECT_FALSE(Alive(looseID));
    EXPECT_NE(std::string::npos, console.Text().find("Unloading 1 unused Assets")) << console.Text();
    DestroySingleObject(bundle);
}
} // namespace
