// What the collector and the additive load read from rendering, mesh and physics components:
// the hand-scanned references of mesh renderers, mesh filters and colliders, and the merge of an
// added level's lightmaps into the current scene's.
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

#include <functional>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "tests/Support/ConsoleCapture.h"

namespace
{
// Base for the tests below. Objects are followed by instance id, because a pointer says nothing
// once the collector may have destroyed what it points to.
class SceneNeighbourServicesTest : public GameObjectsTest
{
protected:
    void TearDown() override
    {
        GameObjectsTest::TearDown();
        // Cleared before the sweep below, which may destroy the very settings object the context
        // points to.
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, nullptr);
        // The objects are gathered into a list first, since destroying them changes the set that
        // the search walks through.
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(Object), &objects);
        for (Object* object : objects)
            DestroySingleObject(object);
    }
    static bool Alive(int id) { return Object::IDToPointer(id) != nullptr; }
    // Hands out only the id, so the new asset has no owner. It survives a collection only if the
    // collector finds a reference to it.
    static int NewAsset(int classID) { return Object::Produce(classID)->GetInstanceID(); }
};

struct HandScanCase
{
    const char* name;
    int componentClassID;
    // Points the component at the assets; returns the ids it keeps alive.
    std::function<std::vector<int>(Component&)> refer;
};
} // namespace

// Each component is given assets that nothing else refers to, and the collector runs twice: while
// the game object lives the assets must stay, and once it is destroyed they must go. The second
// half shows that the component alone was keeping them.
TEST_F(SceneNeighbourServicesTest, HandScannedComponentsKeepTheirAssetsUntilTheirGameObjectGoes)
{
    const HandScanCase cases[] = {
        {"MeshRenderer", ClassID(MeshRenderer),
         [](Component& c) {
             auto& renderer = static_cast<MeshRenderer&>(c);
             // Slots 0 and 2 are filled, so the scan has to step over the empty slot 1 and still
             // reach the last one.
             const int first = NewAsset(ClassID(Material)), second = NewAsset(ClassID(Material));
             renderer.SetMaterialCount(3); // the middle slot stays empty
             renderer.SetMaterial(PPtr<Material>::FromInstanceID(first), 0);
             renderer.SetMaterial(PPtr<Material>::FromInstanceID(second), 2);
             // The anchor is a transform in the scene, not an asset. It is left out of the
             // returned ids because it goes with the game object.
             renderer.SetLightProbeAnchor(c.GetGameObject().GetTransformPtr());
             return std::vector<int>{first, second};
         }},
        {"MeshFilter", ClassID(MeshFilter),
         [](Component& c) {
             const int mesh = NewAsset(ClassID(Mesh));
             static_cast<MeshFilter&>(c).SetSharedMesh(PPtr<Mesh>::FromInstanceID(mesh));
             return std::vector<int>{mesh};
         }},
        {"BoxCollider", ClassID(BoxCollider),
         [](Component& c) {
             const int material = NewAsset(ClassID(PhysicMaterial));
             static_cast<Collider&>(c).SetMaterial(PPtr<PhysicMaterial>::FromInstanceID(material));
             return std::vector<int>{material};
         }},
        {"MeshCollider", ClassID(MeshCollider),
         [](Component& c) {
             auto& collider = static_cast<MeshCollider&>(c);
             const int material = NewAsset(ClassID(PhysicMaterial)), mesh = NewAsset(ClassID(Mesh));
             collider.SetMaterial(PPtr<PhysicMaterial>::FromInstanceID(material));
             collider.SetSharedMesh(PPtr<Mesh>::FromInstanceID(mesh));
             return std::vector<int>{material, mesh};
         }},
    };
    for (const HandScanCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        GameObject* go = NewGameObject(test.name);
        const std::vector<int> held = test.refer(*AddByID(go, test.componentClassID));
        // A control without a holder. If it stayed alive, the collector would not have run
        // properly and the checks on the held assets would prove nothing.
        const int unused = NewAsset(ClassID(Mesh));

        GarbageCollectSharedAssets(true);
        for (int id : held)
            EXPECT_TRUE(Alive(id)) << id;
        EXPECT_FALSE(Alive(unused));
        EXPECT_TRUE(Alive(go->GetInstanceID()));

        // Takes the only holder away. The assets themselves are not touched until the next
        // collection.
        DestroyObjectHighLevel(go, false);
        GarbageCollectSharedAssets(true);
        for (int id : held)
            EXPECT_FALSE(Alive(id)) << id;
    }
}

namespace
{
// A component and a material whose reference visit passes one reference each: the collector's
// general path, as for any class it does not scan by hand.
class AssetHolder : public TestRecorder
{
public:
    AssetHolder(MemLabelId label, ObjectCreationMode mode) : TestRecorder(label, mode) {}
    // Reports the one reference to the collector; leaving it out would make the asset look unused.
    void VirtualRedirectTransfer(RemapPPtrTransfer& transfer) override { transfer.Transfer(m_Asset, "m_Asset"); }
    PPtr<Object> m_Asset;
};

// The middle link of the chain. It is an asset itself and holds another one, so the collector has
// to go on from an asset it has reached and not stop there.
class TexturedMaterial : public Material
{
public:
    TexturedMaterial(MemLabelId label, ObjectCreationMode mode) : Material(label, mode) {}
    void VirtualRedirectTransfer(RemapPPtrTransfer& transfer) override { transfer.Transfer(m_Texture, "m_Texture"); }
    PPtr<Object> m_Texture;
};

// Builds an object of a test class directly, without going through Object::Produce and a class id.
// The instance id has to be assigned before a PPtr can refer to the object, and Reset gives it its
// starting values.
template <class T> T* NewRunTimeObject()
{
    T* object = KESTO_NEW_ALIGNED(T, kMemBaseObject, 16)(kMemBaseObject, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(object);
    object->Reset();
    return object;
}
} // namespace

// The chain is game object, holder, material a, texture. Nothing but the link before it keeps each
// asset alive, so destroying the game object lets both assets go in one collection.
TEST_F(SceneNeighbourServicesTest, AssetChainHeldByAComponentGoesWithItsGameObject)
{
    GameObject* go = NewGameObject("holder");
    auto* holder = NewRunTimeObject<AssetHolder>();
    go->AddComponentInternal(holder);
    auto* a = NewRunTimeObject<TexturedMaterial>();
    // Both ids are noted now, because after the last collection the pointer a no longer leads to
    // an object.
    const int aID = a->GetInstanceID(), bID = NewAsset(ClassID(Texture2D));
    a->m_Texture = PPtr<Object>::FromInstanceID(bID);
    holder->m_Asset = a;

    {
        // The inner block ends this capture before the second one starts, so each check sees only
        // the output of its own collection.
        ConsoleCapture console;
        GarbageCollectSharedAssets(true);
        EXPECT_NE(console.Text().find("\nUnloading 0 unused Assets"), std::string::npos) << console.Text();
    }
    EXPECT_TRUE(Alive(aID));
    EXPECT_TRUE(Alive(bID));

    DestroyObjectHighLevel(go, false);
    ConsoleCapture console;
    GarbageCollectSharedAssets(true);
    EXPECT_FALSE(Alive(aID));
    EXPECT_FALSE(Alive(bID));
    // The two are the material and the texture. The holder is not counted, as it was already
    // destroyed with its game object.
    EXPECT_NE(console.Text().find("\nUnloading 2 unused Assets"), std::string::npos) << console.Text();
}

namespace
{
// The entries are left at their defaults, because the tests look only at how many there are.
std::vector<LightmapData> Lightmaps(int count)
{
    return std::vector<LightmapData>(count);
}

// One merge: the lightmap count and mode on both sides, and what must come out of it.
struct MergeCase
{
    const char* name;
    int currentCount;
    int currentMode;
    int loadedCount;
    int loadedMode;
    int expectedIndexOfLightmapped; // the loaded renderer that had index 1
    int expectedTotal;
    bool warning;
};
} // namespace

// Loaded lightmaps go behind the current ones, so a loaded index grows by the current count: with
// 2 current and 3 loaded, index 1 becomes 3 and the total is 5. If the level brings no lightmaps,
// index 1 stays as it is and differing modes are not reported.
TEST_F(SceneNeighbourServicesTest, AdditiveLoadMergesLightmapsAndDropsTheLoadedSettings)
{
    const MergeCase cases[] = {
        {"indices move past the current lightmaps", 2, kSingleLightmapsMode, 3, kSingleLightmapsMode, 3, 5, false},
        {"other mode: warned, merged in the current mode", 2, kSingleLightmapsMode, 1, kDualLightmapsMode, 3, 3, true},
        {"no current lightmaps: indices stay, lightmaps appended", 0, kRNMMode, 2, kRNMMode, 1, 2, false},
        {"no loaded lightmaps: nothing patched or appended", 4, kSingleLightmapsMode, 0, kDualLightmapsMode, 1, 4,
         false},
    };
    for (const MergeCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        auto* current = static_cast<LightmapSettings*>(Object::Produce(ClassID(LightmapSettings)));
        current->SetLightmaps(Lightmaps(test.currentCount));
        current->SetLightmapsMode(test.currentMode);
        // The merge is given only the queue, so it has to find the current settings through the
        // context.
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, current);

        auto* loaded = static_cast<LightmapSettings*>(Object::Produce(ClassID(LightmapSettings)));
        loaded->SetLightmaps(Lightmaps(test.loadedCount));
        loaded->SetLightmapsMode(test.loadedMode);
        GameObject* go = NewGameObject("loaded");
        auto* lightmapped = static_cast<Renderer*>(AddByID(go, ClassID(MeshRenderer)));
        lightmapped->SetLightmapIndexInt(1);
        GameObject* other = NewGameObject("unlit");
        auto* unlit = static_cast<Renderer*>(AddByID(other, ClassID(MeshRenderer)));
        // The merge must leave -1 alone. Shifted by a current count of 2 it would become 1, and an
        // unlit object would suddenly use a lightmap.
        EXPECT_EQ(unlit->GetLightmapIndexInt(), -1);
        EXPECT_FALSE(unlit->IsLightmappedForRendering());

        // Stands for the loaded level: the merge takes both the loaded settings and the renderers
        // to patch from this queue.
        AwakeFromLoadQueue queue(kMemTempAlloc);
        queue.Add(*loaded);
        queue.Add(*lightmapped);
        queue.Add(*unlit);
        // Read before the merge, which destroys the loaded settings and leaves the pointer
        // dangling.
        const int loadedID = loaded->GetInstanceID();
        Reports reports;
        MergeLightmapData(queue);

        EXPECT_FALSE(Alive(loadedID));
        EXPECT_EQ(GetLightmapSettingsPtr(), current);
        EXPECT_EQ((int)current->GetLightmaps().size(), test.expectedTotal);
        EXPECT_EQ(current->GetLightmapsMode(), test.currentMode);
        EXPECT_EQ(lightmapped->GetLightmapIndexInt(), test.expectedIndexOfLightmapped);
        EXPECT_EQ(unlit->GetLightmapIndexInt(), -1);
        // Compared with the flag in each round, so the text has to be absent from the other cases
        // as well as present in the one with differing modes.
        EXPECT_EQ(Reports::Contains("The loaded level has a different lightmaps mode than the current one. Current: "
                                    "Single Lightmaps. Loaded: Dual Lightmaps. Will use: Single Lightmaps."),
                  test.warning)
            << Reports::All();

        // Each round puts its own settings into the context, so they are taken out before they are
        // destroyed and the next round starts empty.
        DestroyAll();
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, nullptr);
        DestroySingleObject(current);
    }
}

// Covers two limits: how many lightmaps the settings accept, and which indices a renderer can
// store without one turning into another.
TEST_F(SceneNeighbourServicesTest, LightmapsStopAtTheIndexLimitAndIndicesNeverWrap)
{
    auto* settings = static_cast<LightmapSettings*>(Object::Produce(ClassID(LightmapSettings)));
    settings->SetLightmaps(Lightmaps(250));
    Reports reports;
    // 250 and 10 would make 260. The list is filled up to the limit, the rest is dropped, and one
    // message covers the whole call.
    settings->AppendLightmaps(Lightmaps(10));
    EXPECT_EQ((int)settings->GetLightmaps().size(), LightmapSettings::kMaxLightmaps);
    EXPECT_EQ(Reports::Count("lightmaps limit"), 1) << Reports::All();

    GameObject* go = NewGameObject("r");
    auto* renderer = static_cast<Renderer*>(AddByID(go, ClassID(MeshRenderer)));
    // Values above 254 and below zero read back as -1. Cut to a single byte, 300 would turn into
    // 44 and -7 into 249, both usable indices that point at the wrong lightmap.
    const std::pair<int, int> indices[] = {{0, 0}, {253, 253}, {254, 254}, {255, -1}, {300, -1}, {-1, -1}, {-7, -1}};
    for (const auto& [set, expected] : indices)
    {
        renderer->SetLightmapIndexInt(set);
        EXPECT_EQ(renderer->GetLightmapIndexInt(), expected) << set;
        // 254 can be stored and read back but does not count as lightmapped, so 253 is the last
        // index that does.
        EXPECT_EQ(renderer->IsLightmappedForRendering(), expected >= 0 && expected < 254) << set;
    }
    DestroySingleObject(settings);
}

namespace
{
struct RefusalCase
{
    const char* name;
    // Builds the situation, runs the destroy and returns the id that must still be alive.
    std::function<int(SceneNeighbourServicesTest&)> run;
    const char* error;
};

// Offers the fixture's creation helpers under public names, so that the lambdas in the cases can
// call them through the reference they receive.
class DestroyRefusalTest : public SceneNeighbourServicesTest
{
public:
    GameObject* Make(const char* name) { return NewGameObject(name); }
    template <class T> T* AddTo(GameObject* go) { return Add<T>(go); }
};
} // namespace

// Each case tries one forbidden destroy and expects exactly one message and a living object.
TEST_F(DestroyRefusalTest, RefusedDestructionsReportAndKeepTheObject)
{
    const RefusalCase cases[] = {
        {"RectTransform",
         [](SceneNeighbourServicesTest&) {
             // Put together by hand, so that the RectTransform is attached explicitly and the game
             // object has the name that the message quotes.
             auto* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
             go->Reset();
             go->SetName("Panel");
             auto* rect = static_cast<Component*>(Object::Produce(ClassID(RectTransform)));
             rect->Reset();
             go->AddComponentInternal(rect);
             DestroyObjectHighLevel(rect);
             // Reading the id after the destroy call works only because the call was refused.
             return rect->GetInstanceID();
         },
         "Can't destroy RectTransform component of 'Panel'. If you want to destroy the game object, please call "
         "'Destroy' on the game object instead. Destroying the RectTransform component is not allowed."},
        {"asset bundle",
         [](SceneNeighbourServicesTest&) {
             Object* bundle = Object::Produce(ClassID(AssetBundle));
             DestroyObjectHighLevel(bundle);
             return bundle->GetInstanceID();
         },
         "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset bundle."},
        {"game object while deactivating",
         [](SceneNeighbourServicesTest& t) {
             // The cast holds because the test body passes itself, and its fixture is
             // DestroyRefusalTest.
             GameObject* go = static_cast<DestroyRefusalTest&>(t).Make("Busy");
             auto* recorder = static_cast<DestroyRefusalTest&>(t).AddTo<TestRecorder>(go);
             // Runs from inside Deactivate, so the destroy request arrives while the game object
             // is halfway through the change.
             recorder->onDeactivate = [go](TestRecorder&) { DestroyObjectHighLevel(go); };
             go->Deactivate(kNormalDeactivate);
             // Removed so that a later deactivation, such as the one during cleanup, does not make
             // the same request again.
             recorder->onDeactivate = nullptr;
             return go->GetInstanceID();
         },
         "Cannot destroy GameObject while it is being activated or deactivated."},
        {"component while deactivating",
         [](SceneNeighbourServicesTest& t) {
             GameObject* go = static_cast<DestroyRefusalTest&>(t).Make("Busy");
             auto* recorder = static_cast<DestroyRefusalTest&>(t).AddTo<TestRecorder>(go);
             // The same moment as in the case above, but the component asks for its own
             // destruction, which has a message of its own.
             recorder->onDeactivate = [](TestRecorder& self) { DestroyObjectHighLevel(&self); };
             go->Deactivate(kNormalDeactivate);
             recorder->onDeactivate = nullptr;
             return recorder->GetInstanceID();
         },
         "Cannot destroy Component while GameObject is being activated or deactivated."},
    };
    for (const RefusalCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Reports reports;
        const int kept = test.run(*this);
        EXPECT_EQ(Reports::Count(test.error), 1) << Reports::All();
        EXPECT_TRUE(Alive(kept));
    }
}
