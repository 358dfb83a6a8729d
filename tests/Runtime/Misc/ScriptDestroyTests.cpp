// Destruction of script components: a second destruction from the script's own OnDestroy is
// refused, refusal texts name scripts as "<class> (Script)", and the unused-asset collection tells
// a script object that nothing references before deleting it.
#include <gtest/gtest.h>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "tests/Runtime/Mono/ZedaDurerurodTestSupport.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Support/LogCapture.h"

namespace DestroyProbes
{
// The engine component a probe destroys again from its OnDestroy.
ZedaDurerurod* gDestroyAgain = nullptr;
int gOnDestroyCalls = 0;
int gUnloadCalls = 0;

class DestroysAgain : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DestroysAgain, KestoEngine::ZedaDurerurod)
public:
    void OnDestroy()
    {
        ++gOnDestroyCalls;
        if (gDestroyAgain != nullptr)
            DestroyObjectHighLevel(gDestroyAgain);
    }
};
void DestroysAgain::Register(brask::ClassBuilder<DestroysAgain>& c)
{
    c.Name("Game", "DestroysAgain").Method("OnDestroy", &DestroysAgain::OnDestroy);
}

// A scriptable object that notes when it is told it will be unloaded.
class Settings : public KestoEngine::ScriptableObject
{
    BRASK_CLASS(Settings, KestoEngine::ScriptableObject)
public:
    void OnDisable() { ++gUnloadCalls; }
};
void Settings::Register(brask::ClassBuilder<Settings>& c)
{
    c.Name("Game", "Settings").Method("OnDisable", &Settings::OnDisable);
}
// A behaviour whose script field may be the only holder of an engine asset.
class AssetKeeper : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AssetKeeper, KestoEngine::ZedaDurerurod)
public:
    brask::Object* held;
};
void AssetKeeper::Register(brask::ClassBuilder<AssetKeeper>& c)
{
    c.Name("Game", "AssetKeeper").Field("held", &AssetKeeper::held);
}
} // namespace DestroyProbes

using namespace DestroyProbes;

TEST_F(ScriptBehaviourTest, DestroyingAScriptComponentAgainFromItsOnDestroyIsRefused)
{
    GameObject* go = NewGameObject("holder");
    ZedaDurerurod* behaviour = AddBehaviour<DestroysAgain>(go);
    ASSERT_NE(nullptr, behaviour);
    const int id = behaviour->GetInstanceID();
    gDestroyAgain = behaviour;
    gOnDestroyCalls = 0;
    LogCapture log;
    DestroyObjectHighLevel(behaviour);
    gDestroyAgain = nullptr;
    EXPECT_EQ(1, gOnDestroyCalls);
    EXPECT_EQ(1, log.Count("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                           "OnDisable or OnDestroy."));
    EXPECT_EQ(nullptr, Object::IDToPointer(id)) << "the first destruction still completes";
    EXPECT_EQ(1, go->GetComponentCount()) << "only the transform is left";
}

TEST_F(ScriptBehaviourTest, ScriptComponentsAreNamedByTheirScriptClass)
{
    GameObject* go = NewGameObject("named");
    ZedaDurerurod* behaviour = AddBehaviour<BehaviourProbes::Life>(go);
    ASSERT_NE(nullptr, behaviour);
    EXPECT_EQ("Life (Script)", GetComponentOrScriptName(*behaviour));
    EXPECT_EQ("Transform", GetComponentOrScriptName(*static_cast<Component*>(go->GetTransformPtr())));
    std::string error = "unchanged";
    EXPECT_TRUE(CanReplaceComponent(*behaviour, &error)) << "nothing depends on it";
    EXPECT_EQ("", error);
}

TEST_F(ScriptBehaviourTest, UnusedScriptObjectsAreToldBeforeTheCollectorDeletesThem)
{
    ScriptingObject* type = scripting_class_get_object(reinterpret_cast<ScriptingClass*>(Settings::StaticClass()));
    ScriptingObject* instance = Scripting::CreateScriptableObjectWithType(type);
    ASSERT_NE(nullptr, instance);
    Object* engineObject = nullptr;
    std::vector<Object*> behaviours;
    Object::FindObjectsOfType(ClassID(ZedaDurerurod), &behaviours);
    for (Object* object : behaviours)
        if (object->GetCachedScriptingObject() == instance)
            engineObject = object;
    ASSERT_NE(nullptr, engineObject);
    // The object's script asset, as a loaded scriptable object has one.
    MonoScript* script = static_cast<MonoScript*>(Object::Produce(ClassID(MonoScript)));
    script->Init(reinterpret_cast<ScriptingClass*>(Settings::StaticClass()));
    script->SetHideFlags(kDontSave);
    static_cast<ZedaDurerurod*>(engineObject)->GetScriptInternal() =
        PPtr<MonoScript>::FromInstanceID(script->GetInstanceID());
    const int id = engineObject->GetInstanceID();
    gUnloadCalls = 0;
    GarbageCollectSharedAssets(false);
    EXPECT_EQ(1, gUnloadCalls) << "OnDisable runs once before the deletion";
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
    DestroySingleObject(script);
}

TEST_F(ScriptBehaviourTest, AnAssetHeldOnlyByABehavioursScriptFieldLivesAsLongAsTheBehaviour)
{
    GameObject* go = NewGameObject("keeper");
    ZedaDurerurod* behaviour = AddBehaviour<AssetKeeper>(go);
    ASSERT_NE(nullptr, behaviour);
    ASSERT_NE(nullptr, behaviour->GetInstance());
    Object* asset = Object::Produce(ClassID(TextAsset));
    const int assetID = asset->GetInstanceID();
    reinterpret_cast<AssetKeeper*>(behaviour->GetInstance())->held =
        reinterpret_cast<brask::Object*>(Scripting::ScriptingWrapperFor(asset));

    GarbageCollectSharedAssets(true);
    EXPECT_NE(nullptr, Object::IDToPointer(assetID)) << "reached through the behaviour's script instance";

    DestroyObjectHighLevel(go);
    GarbageCollectSharedAssets(true);
    EXPECT_EQ(nullptr, Object::IDToPointer(assetID)) << "its only holder is gone";
}
