// The terrain script component over the engine's terrain instance and manager: defaults pushed
// into a new instance, the fields kept as the truth, the active-terrain list as components,
// users of the terrain data, tree edits and the new terrain game object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/terrain/Terrain.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/content/SceneObjects.h"
#include "tests/Support/ScriptPhysicsWorld.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
namespace K = KestoEngine;

// Goes from the script handle to the engine object behind it. The result comes from a reference,
// so the handle must still have a living engine object.
GameObject* EngineGameObject(K::GameObject* go)
{
    return &ReadOnlyScriptingObjectOfType<GameObject>(reinterpret_cast<BraskObject*>(go)).GetReference();
}

// The script side carries the instance pointer as an integer. The reference is good only while the
// component keeps that instance: OnDestroy and destroying the component both reset the pointer to
// 0.
TerrainInstance& NativeOf(K::Terrain* terrain)
{
    return *reinterpret_cast<TerrainInstance*>(terrain->get_InstanceObject());
}

// Tracks what the tests create so that TearDown can remove it. Game objects are held through PPtr
// because tests may destroy them early; terrain data is held by raw pointer, so a test that
// destroys data itself has to go through DestroyData.
class ScriptTerrain : public ScriptPhysicsWorld
{
protected:
    // Script components need the script manager (the engine's script assets and common classes).
    static void SetUpTestSuite()
    {
        ScriptPhysicsWorld::SetUpTestSuite();
        // A function-local static is initialised once per process, so the script manager starts
        // and the service is installed a single time even if the suite setup runs again.
        static const bool started = [] {
            StartEngineScriptManager();
            // As the player installs it: destroying sends the behaviours their last messages.
            ScriptingEngineServices services = GetScriptingEngineServices();
            // One entry is replaced in a copy of the current table and the whole table is put
            // back, which leaves the other services as they were.
            services.destroyObjectHighLevel = &DestroyObjectHighLevel;
            SetScriptingEngineServices(&services);
            return true;
        }();
        (void)started;
    }
    // The order matters: game objects first, while the world they live in still exists, then the
    // base class, and the terrain data last because terrains refer to it. An object that a test
    // already destroyed resolves to null and is skipped.
    void TearDown() override
    {
        // Destroying the terrains' game objects as the player does frees their instances and takes
        // them out of the manager.
        for (PPtr<GameObject> go : m_Terrains)
            if (GameObject* alive = go.Resolve())
                DestroyObjectHighLevel(alive);
        // The manager outlives the single test, so a terrain left behind would appear in the next
        // test's active list.
        EXPECT_TRUE(GetITerrainManager()->GetActiveTerrains().empty()) << "destroyed terrains leave the list";
        ScriptPhysicsWorld::TearDown();
        for (TerrainData* data : m_Data)
            DestroySingleObject(data);
    }
    // The game object is active when the component is added, so the terrain comes back already
    // enabled and listed as active. It has no terrain data at that moment, which is why tests that
    // set data later call OnEnable to register it as a user.
    K::Terrain* NewTerrain(const char* name)
    {
        K::GameObject* go = K::GameObject::New(brask::String::New(name));
        Keep(go);
        return go->AddComponent<K::Terrain>();
    }
    // For game objects made without NewTerrain; without this call TearDown would not destroy them
    // and their instances would stay in the manager.
    void Keep(K::GameObject* go) { m_Terrains.push_back(PPtr<GameObject>(EngineGameObject(go))); }
    K::TerrainData* NewTerrainData()
    {
        // Produce only creates the object; Reset and AwakeFromLoad then bring it to its default,
        // loaded state before a script wrapper is made for it.
        auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        data->Reset();
        data->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Data.push_back(data);
        return reinterpret_cast<K::TerrainData*>(Scripting::ScriptingWrapperFor(data));
    }
    // The pointer leaves m_Data before the object is destroyed; otherwise TearDown would destroy
    // the same data a second time.
    void DestroyData(K::TerrainData* data)
    {
        TerrainData* engine = &EngineData(data);
        std::erase(m_Data, engine);
        DestroySingleObject(engine);
    }
    // The script handle must still have its engine object; after DestroyData the handle remains
    // but there is nothing behind it.
    static TerrainData& EngineData(K::TerrainData* data)
    {
        return ReadOnlyScriptingObjectOfType<TerrainData>(reinterpret_cast<BraskObject*>(data)).GetReference();
    }

private:
    // Owned by the fixture and destroyed one by one at the end of TearDown, so an entry must never
    // outlive its object.
    std::vector<TerrainData*> m_Data;
    std::vector<PPtr<GameObject>> m_Terrains;
};

TEST_F(ScriptTerrain, ANewComponentReportsTheDefaultsAndItsInstanceHoldsThem)
{
    // Added inactive, the component gets no message: its instance waits for the first read.
    K::GameObject* go = K::GameObject::New(brask::String::New("t"));
    // NewTerrain would add the component to an active object, so this one is built by hand and
    // registered for TearDown.
    Keep(go);
    go->SetActive(false);
    K::Terrain* terrain = go->AddComponent<K::Terrain>();
    // The field is read directly because a getter would already make the instance.
    EXPECT_EQ(0, terrain->m_TerrainInstance);
    EXPECT_FLOAT_EQ(5000, terrain->get_treeDistance());
    EXPECT_NE(0, terrain->m_TerrainInstance) << "made by the first read";
    EXPECT_FLOAT_EQ(50, terrain->get_treeBillboardDistance());
    EXPECT_FLOAT_EQ(5, terrain->get_treeCrossFadeLength());
    EXPECT_EQ(50, terrain->get_treeMaximumFullLODCount());
    EXPECT_FLOAT_EQ(80, terrain->get_detailObjectDistance());
    EXPECT_FLOAT_EQ(1, terrain->get_detailObjectDensity());
    EXPECT_FLOAT_EQ(5, terrain->get_heightmapPixelError());
    EXPECT_FLOAT_EQ(1000, terrain->get_basemapDistance());
    EXPECT_EQ(0, terrain->get_heightmapMaximumLOD());
    EXPECT_TRUE(terrain->get_castShadows());
    EXPECT_EQ(-1, terrain->get_lightmapIndex());
    EXPECT_EQ(1024, terrain->get_lightmapSize());
    EXPECT_TRUE(terrain->get_drawTreesAndFoliage());
    EXPECT_TRUE(terrain->get_collectDetailPatches());
    EXPECT_EQ(K::TerrainRenderFlags::all, terrain->get_editorRenderFlags());
    EXPECT_EQ(nullptr, terrain->get_terrainData());
    EXPECT_EQ(nullptr, terrain->get_materialTemplate());
    // The getters above answer for the component; the checks from here on look at the instance
    // itself, to show that the defaults were pushed into it when it was made.
    TerrainInstance& native = NativeOf(terrain);
    EXPECT_EQ(EngineGameObject(terrain->get_gameObject()), native.GetGameObject());
    EXPECT_FLOAT_EQ(5000, native.m_TreeDistance);
    EXPECT_EQ(-1, native.m_LightmapIndex);
    // The basemap distance of the component is the splat map distance of the instance.
    EXPECT_FLOAT_EQ(1000, native.m_SplatMapDistance);
    go->SetActive(true); // awake, so that destroying it frees the instance
}

TEST_F(ScriptTerrain, SettingsAreStoredInTheFieldsAndPushedToTheInstance)
{
    K::Terrain* terrain = NewTerrain("t");
    TerrainInstance& native = NativeOf(terrain);
    // Each row holds a setter call, a check through the component's getter and a check on the
    // native instance. The lambdas capture by reference, so the table must not outlive the terrain
    // and instance above it.
    struct Case
    {
        const char* name;
        std::function<void()> set;
        std::function<bool()> field;
        std::function<bool()> instance;
    };
    const Case cases[] = {
        {"tree distance", [&] { terrain->set_treeDistance(700); }, [&] { return terrain->get_treeDistance() == 700; },
         [&] { return native.m_TreeDistance == 700; }},
        {"pixel error", [&] { terrain->set_heightmapPixelError(9); },
         [&] { return terrain->get_heightmapPixelError() == 9; }, [&] { return native.m_HeightmapPixelError == 9; }},
        {"maximum LOD", [&] { terrain->set_heightmapMaximumLOD(2); },
         [&] { return terrain->get_heightmapMaximumLOD() == 2; }, [&] { return native.m_HeightmapMaximumLOD == 2; }},
        {"splatmap distance is the basemap distance", [&] { terrain->set_splatmapDistance(300); },
         [&] { return terrain->get_basemapDistance() == 300 && terrain->m_SplatMapDistance == 300; },
         [&] { return native.m_SplatMapDistance == 300; }},
        {"shadows", [&] { terrain->set_castShadows(false); }, [&] { return !terrain->get_castShadows(); },
         [&] { return !native.m_CastShadows; }},
        {"lightmap index", [&] { terrain->set_lightmapIndex(4); }, [&] { return terrain->get_lightmapIndex() == 4; },
         [&] { return native.m_LightmapIndex == 4; }},
        // The instance clamps the density and keeps its lightmap size; the fields keep what was set.
        {"density above 1", [&] { terrain->set_detailObjectDensity(2); },
         [&] { return terrain->get_detailObjectDensity() == 2; }, [&] { return native.m_DetailObjectDensity == 1; }},
        {"lightmap size", [&] { terrain->set_lightmapSize(512); }, [&] { return terrain->get_lightmapSize() == 512; },
         [&] { return native.m_LightmapSize == 1024; }},
        {"render flags", [&] { terrain->set_editorRenderFlags(K::TerrainRenderFlags::trees); },
         [&] { return terrain->get_editorRenderFlags() == K::TerrainRenderFlags::trees; },
         [&] { return native.m_RenderFlags == kTerrainRenderTrees; }},
    };
    // All rows run on the same terrain and their settings stay in place: the checks after the loop
    // rely on the tree distance of 700, the density of 2 and the lightmap size of 512 set here.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_TRUE(c.field());
        EXPECT_TRUE(c.instance());
    }
    // A native value changed behind the component's back is overwritten by the next read.
    native.m_TreeDistance = 1;
    // The getter does more than read: it finds the native 1 different from the field's 700 and
    // writes 700 back before it returns.
    EXPECT_FLOAT_EQ(700, terrain->get_treeDistance());
    EXPECT_FLOAT_EQ(700, native.m_TreeDistance);
    // The density of 2 differs from the clamped native 1 at every read, so every read writes it
    // again (and the instance clamps it again).
    native.m_DetailObjectDensity = 0.25F;
    EXPECT_FLOAT_EQ(2, terrain->get_detailObjectDensity());
    EXPECT_FLOAT_EQ(1, native.m_DetailObjectDensity);
    // The lightmap size stays split in the same way: the component answers 512 while the instance
    // holds on to 1024, however often it is read.
    EXPECT_EQ(512, terrain->get_lightmapSize());
    EXPECT_EQ(1024, native.m_LightmapSize);
}

TEST_F(ScriptTerrain, AfterOnDestroyAUseMakesAFreshInstanceFromTheFields)
{
    K::Terrain* terrain = NewTerrain("t");
    terrain->set_treeDistance(700);
    terrain->set_lightmapIndex(3);
    // Called directly, this frees the instance but leaves the component itself alive, so its
    // fields can still be read and used afterwards.
    terrain->OnDestroy();
    EXPECT_EQ(0, terrain->m_TerrainInstance);
    EXPECT_EQ(nullptr, K::Terrain::get_activeTerrain()) << "the destroyed instance left the list";
    // This read needs an instance and makes a new one, which takes its values from the fields: 700
    // for the tree distance and 3 for the lightmap index, not the defaults 5000 and -1.
    EXPECT_FLOAT_EQ(700, terrain->get_treeDistance());
    ASSERT_NE(0, terrain->m_TerrainInstance);
    EXPECT_FLOAT_EQ(700, NativeOf(terrain).m_TreeDistance);
    EXPECT_EQ(3, NativeOf(terrain).m_LightmapIndex);
    EXPECT_EQ(0u, K::Terrain::get_activeTerrains()->Length()) << "a fresh instance registers only when enabled";
}

TEST_F(ScriptTerrain, DestroyedComponentsAndDataRaiseTheNullReferenceException)
{
    // Destroying the component frees its instance; a later read needs a new one, which a destroyed
    // component cannot make.
    K::Terrain* terrain = NewTerrain("t");
    K::Object::DestroyImmediate(terrain, false);
    // The script object outlives the engine component, so its field can still be inspected after
    // the destruction.
    EXPECT_EQ(0, terrain->m_TerrainInstance);
    EXPECT_EQ((Raised{"System.NullReferenceException", ""}),
              CatchScriptException([&] { terrain->get_treeDistance(); }));

    K::TerrainData* data = NewTerrainData();
    K::Terrain* user = NewTerrain("user");
    user->set_terrainData(data);
    // The terrain was enabled before it had data, so enabling it again is what registers its game
    // object with the data.
    user->OnEnable();
    ASSERT_TRUE(data->HasUser(user->get_gameObject()));
    // A destroyed user is looked up as instance id 0: no user.
    K::GameObject* gone = K::GameObject::New(brask::String::New("gone"));
    K::Object::DestroyImmediate(gone, false);
    EXPECT_FALSE(data->HasUser(gone));
    // Goes through the fixture so that TearDown does not destroy this data again.
    DestroyData(data);
    // A destroyed argument merely gives false, as shown above; here it is the data itself that is
    // gone, and the call raises even though its argument is alive.
    EXPECT_EQ((Raised{"System.NullReferenceException", ""}),
              CatchScriptException([&] { data->HasUser(user->get_gameObject()); }));
}

TEST_F(ScriptTerrain, TheMaterialTemplateIsKeptByIdAndADestroyedOneStandsAsNone)
{
    K::Terrain* terrain = NewTerrain("t");
    Object* material = Object::Produce(ClassID(Material));
    // The material is created on the engine side, so the script handle has to be asked for before
    // the setter can take it.
    auto* handle = reinterpret_cast<K::Material*>(Scripting::ScriptingWrapperFor(material));
    ASSERT_NE(nullptr, handle);
    terrain->set_materialTemplate(handle);
    EXPECT_EQ(material->GetInstanceID(), NativeOf(terrain).m_MaterialTemplate.GetInstanceID());
    EXPECT_EQ(handle, terrain->get_materialTemplate());

    DestroySingleObject(material);
    // The handle is set a second time after its material was destroyed. The instance now stores id
    // 0, while the component's field still refers to the same handle, so the two sides differ on
    // purpose.
    terrain->set_materialTemplate(handle);
    EXPECT_EQ(0, NativeOf(terrain).m_MaterialTemplate.GetInstanceID()) << "a destroyed material is stored as none";
    EXPECT_EQ(handle, terrain->get_materialTemplate()) << "the field keeps what was set";
    terrain->set_materialTemplate(nullptr);
    EXPECT_EQ(0, NativeOf(terrain).m_MaterialTemplate.GetInstanceID());
}

TEST_F(ScriptTerrain, LightmapMessagesSetAndShiftTheIndex)
{
    K::Terrain* terrain = NewTerrain("t");
    terrain->ShiftLightmapIndex(3);
    // The shift is added to the current index, which starts at -1: -1 + 3 = 2.
    EXPECT_EQ(2, terrain->get_lightmapIndex());
    // Boxing takes the address of the value, so it needs a named variable rather than a literal.
    const int32_t six = 6;
    // The message finds its method by name, so this also shows that the component can be reached
    // under that name with a boxed int. Unlike the shift, it replaces the index: 6, not 2 + 6.
    terrain->SendMessage(brask::String::New("SetLightmapIndex"),
                         reinterpret_cast<brask::Object*>(brask::detail::Box(brask::ValueClassOf<int32_t>(), &six)),
                         K::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(6, terrain->get_lightmapIndex());
    EXPECT_EQ(6, NativeOf(terrain).m_LightmapIndex);
}

TEST_F(ScriptTerrain, TheActiveTerrainIsTheLastEnabledAndDisablingItLeavesNone)
{
    // Without terrains the single accessor gives null, but the list is an empty array and not
    // null, so callers can loop over it without a check.
    EXPECT_EQ(nullptr, K::Terrain::get_activeTerrain());
    ASSERT_NE(nullptr, K::Terrain::get_activeTerrains());
    EXPECT_EQ(0u, K::Terrain::get_activeTerrains()->Length());

    // Both are enabled as they are created, so the order of these two lines decides the order of
    // the list and which terrain is the active one.
    K::Terrain* first = NewTerrain("first");
    K::Terrain* second = NewTerrain("second");
    EXPECT_EQ(second, K::Terrain::get_activeTerrain());
    brask::Array<brask::Ref<K::Terrain>>* both = K::Terrain::get_activeTerrains();
    ASSERT_EQ(2u, both->Length());
    EXPECT_EQ(first, (*both)[0].Get());
    EXPECT_EQ(second, (*both)[1].Get());

    second->set_enabled(false);
    // The active terrain does not fall back to an earlier one: the first terrain is still enabled
    // and listed, yet there is no active terrain after the last one is disabled.
    EXPECT_EQ(nullptr, K::Terrain::get_activeTerrain());
    brask::Array<brask::Ref<K::Terrain>>* left = K::Terrain::get_activeTerrains();
    ASSERT_EQ(1u, left->Length());
    EXPECT_EQ(first, (*left)[0].Get());

    // Destroying the component takes its instance out of the list and frees it.
    K::Object::DestroyImmediate(first, false);
    EXPECT_EQ(0u, K::Terrain::get_activeTerrains()->Length());
}

TEST_F(ScriptTerrain, AnEnabledTerrainIsAUserOfItsDataUntilDisabled)
{
    K::TerrainData* data = NewTerrainData();
    K::Terrain* terrain = NewTerrain("t");
    K::GameObject* go = terrain->get_gameObject();
    // The terrain was already enabled at creation, so setting the data now leaves it unregistered
    // until the next enable.
    terrain->set_terrainData(data);
    EXPECT_EQ(data, terrain->get_terrainData());
    EXPECT_FALSE(data->HasUser(go)) << "the reference alone does not register";
    EXPECT_FALSE(data->HasUser(nullptr));

    terrain->OnEnable();
    EXPECT_TRUE(data->HasUser(go));
    // A change of the data reaches the component as its message, and through it the instance.
    NativeOf(terrain).m_DirtyFlags = 0;
    // The flags were cleared just before, so the exact comparison below shows that this one change
    // arrived and nothing else did.
    EngineData(data).UpdateUsers(TerrainData::TreeInstances);
    EXPECT_EQ(uint32_t(TerrainData::TreeInstances), NativeOf(terrain).m_DirtyFlags);
    // Disabling takes the game object out of the data's users again, although the component keeps
    // its reference to the data.
    terrain->set_enabled(false);
    EXPECT_FALSE(data->HasUser(go));

    // Reconnecting enables again a terrain that lost its registration, and drops one without data.
    terrain->set_enabled(true);
    // The registration is removed on the engine side, so the component stays enabled and does not
    // notice.
    EngineData(data).RemoveUser(EngineGameObject(go));
    K::Terrain::ReconnectTerrainData();
    EXPECT_TRUE(data->HasUser(go));
    // A terrain without data is enabled and listed like any other when it is created; the
    // reconnect below is what takes it out, leaving one entry instead of two.
    K::Terrain* bare = NewTerrain("bare");
    K::Terrain::ReconnectTerrainData();
    brask::Array<brask::Ref<K::Terrain>>* active = K::Terrain::get_activeTerrains();
    ASSERT_EQ(1u, active->Length());
    EXPECT_EQ(terrain, (*active)[0].Get());
    (void)bare;
}

TEST_F(ScriptTerrain, TreesAreAddedAndRemovedAroundAPoint)
{
    K::TerrainData* data = NewTerrainData();
    K::Terrain* terrain = NewTerrain("t");
    terrain->set_terrainData(data);
    // Two prototypes make the indices 0 and 1 valid, which are the ones used below.
    EngineData(data).GetTreeDatabase().GetTreePrototypes().resize(2); // trees of unknown prototypes are refused
    struct Tree
    {
        float x, z;
        int32_t index;
    };
    // The first two trees stand 0.02 apart and differ in prototype; the third is about 0.57 away
    // from the first, well outside the radius of 0.05 used for removal.
    for (const Tree& t : {Tree{0.5F, 0.5F, 0}, Tree{0.52F, 0.5F, 1}, Tree{0.9F, 0.9F, 0}})
    {
        K::TreeInstance tree{};
        tree.m_Position = K::Vector3(t.x, 0, t.z);
        tree.m_WidthScale = 1;
        tree.m_HeightScale = 2;
        tree.m_Color = K::Color32(10, 20, 30, 255);
        tree.m_LightmapColor = K::Color32(40, 50, 60, 70);
        tree.m_Index = t.index;
        terrain->AddTreeInstance(tree);
    }
    // A reference to the live list, not a copy, so the later size checks see each removal.
    std::vector<::TreeInstance>& trees = EngineData(data).GetTreeDatabase().GetInstances();
    ASSERT_EQ(3u, trees.size());
    // Width, height and the two colours were given distinct values, so a mixed-up member would
    // show in these checks.
    EXPECT_FLOAT_EQ(2, trees[0].heightScale);
    EXPECT_EQ(20, trees[0].color.g);
    EXPECT_EQ(70, trees[0].lightmapColor.a);
    EXPECT_FLOAT_EQ(0.52F, trees[1].position.x);
    EXPECT_EQ(1, trees[1].index);

    // Both a distance and a prototype must match. The tree at 0.52 is 0.02 from the point and of
    // prototype 1, so it goes; the tree at 0.5 is nearer but of prototype 0, so it stays.
    terrain->RemoveTrees(K::Vector2(0.5F, 0.5F), 0.05F, 1);
    ASSERT_EQ(2u, trees.size()) << "only prototype 1 inside the radius";
    EXPECT_EQ(0, trees[0].index);
    // A prototype of -1 matches any tree, so the remaining one at 0.5 goes too, and only the tree
    // at 0.9 is left outside the radius.
    terrain->RemoveTrees(K::Vector2(0.5F, 0.5F), 0.05F, -1);
    ASSERT_EQ(1u, trees.size());
    EXPECT_FLOAT_EQ(0.9F, trees[0].position.x);

    // Without terrain data nothing happens and heights are 0.
    K::Terrain* bare = NewTerrain("bare");
    // The radius of 1 around this point would reach the tree left in the other terrain's data; the
    // count at the end of the test shows that it was not touched.
    bare->RemoveTrees(K::Vector2(0.9F, 0.9F), 1, -1);
    K::TreeInstance tree{};
    tree.m_Position = K::Vector3(0.9F, 0, 0.9F);
    bare->AddTreeInstance(tree);
    bare->ApplyDelayedHeightmapModification();
    EXPECT_FLOAT_EQ(0, bare->SampleHeight(K::Vector3(0, 0, 0)));
    EXPECT_EQ(1u, trees.size());
}

TEST_F(ScriptTerrain, CreateTerrainGameObjectSharesTheDataAndRegisters)
{
    K::TerrainData* data = NewTerrainData();
    K::GameObject* go = K::Terrain::CreateTerrainGameObject(data);
    ASSERT_NE(nullptr, go);
    // This game object was made by the engine's own factory function, so it has to be handed to
    // TearDown explicitly.
    Keep(go);
    EXPECT_EQ("Terrain", Utf8(reinterpret_cast<BraskString*>(go->get_name())));
    K::Terrain* terrain = go->GetComponent<K::Terrain>();
    ASSERT_NE(nullptr, terrain);
    ASSERT_NE(nullptr, go->GetComponent<K::TerrainCollider>());
    // The transform, then the terrain, then its collider.
    GameObject& engine = *EngineGameObject(go);
    // The exact count comes first: it shows that nothing else was attached and makes the two
    // indices below valid.
    ASSERT_EQ(3, engine.GetComponentCount());
    // Compared by address, so it must be the very component that GetComponent returned and not
    // just one of the same type.
    EXPECT_EQ(&ReadOnlyScriptingObjectOfType<Component>(reinterpret_cast<BraskObject*>(terrain)).GetReference(),
              &engine.GetComponentAtIndex(1));
    EXPECT_EQ(ClassID(TerrainCollider), engine.GetComponentAtIndex(2).GetClassID());
    EXPECT_EQ(data, terrain->get_terrainData());
    // No OnEnable call is needed here: unlike a terrain that gets its data later, this one is
    // registered with its data by the time the factory returns.
    EXPECT_TRUE(data->HasUser(go));
    EXPECT_EQ(terrain, K::Terrain::get_activeTerrain());
}

TEST_F(ScriptTerrain, NeighboursStandAsTheirInstancesOrNone)
{
    K::Terrain* middle = NewTerrain("middle");
    K::Terrain* left = NewTerrain("left");
    K::Terrain* top = NewTerrain("top");
    // The arguments run left, top, right, bottom. Two different terrains are passed, so swapped
    // sides would show, and the nulls must arrive as no neighbour.
    middle->SetNeighbors(left, top, nullptr, nullptr);
    TerrainInstance& native = NativeOf(middle);
    EXPECT_EQ(&NativeOf(left), native.GetNeighbor(TerrainInstance::kLeft));
    EXPECT_EQ(&NativeOf(top), native.GetNeighbor(TerrainInstance::kTop));
    EXPECT_EQ(nullptr, native.GetNeighbor(TerrainInstance::kRight));
    EXPECT_EQ(nullptr, native.GetNeighbor(TerrainInstance::kBottom));
}

// A scene the content build writes wakes an enabled terrain when its object activates (its
// instance made and registered); destroying what the build made frees it as an unload does, so no
// instance of a destroyed object stays in the terrain manager.
TEST_F(ScriptTerrain, ATerrainWokenInAContentBuildIsFreedWithTheBuild)
{
    // The build's objects take their ids from the file's path, as the data generator's do.
    InitPathNamePersistentManager();
    builders::FileBuild build("terrain-build", {});
    content::SceneObjects scene(build);
    ::GameObject* go = scene.Object("Terrain", false);
    // The component is attached while the object is still inactive; the activation that follows is
    // what wakes it.
    K::Terrain* terrain = scene.Behaviour<K::Terrain>(go);
    go->Activate();
    ASSERT_NE(0, terrain->m_TerrainInstance) << "woken in the build";
    ASSERT_EQ(1u, GetITerrainManager()->GetActiveTerrains().size());
    // These objects were not given to the fixture, so the build's own cleanup is the only thing
    // here that can empty the list.
    builders::DestroyBuiltObjects(build);
    EXPECT_TRUE(GetITerrainManager()->GetActiveTerrains().empty());
    // Undoes the initialisation at the start of the test, so that later tests do not run with this
    // persistent manager in place.
    CleanupPersistentManager();
}

TEST_F(ScriptTerrain, EveryKeyResolvesWithAndWithoutItsParameterList)
{
    // Each row splits a key into its name and its parameter list, so the loop can look it up in
    // both forms, such as "KestoEngine.Terrain::Cleanup" and
    // "KestoEngine.Terrain::Cleanup(intptr)". A changed signature has to be changed here as well.
    const char* const keys[][2] = {
        {"KestoEngine.Terrain::Construct", "()"},
        {"KestoEngine.Terrain::Cleanup", "(intptr)"},
        {"KestoEngine.Terrain::GetEditorRenderFlags", "(intptr)"},
        {"KestoEngine.Terrain::SetEditorRenderFlags", "(intptr,KestoEngine.TerrainRenderFlags)"},
        {"KestoEngine.Terrain::Internal_GetTerrainData", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetTerrainData", "(intptr,KestoEngine.TerrainData)"},
        {"KestoEngine.Terrain::Internal_GetTreeDistance", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetTreeDistance", "(intptr,single)"},
        {"KestoEngine.Terrain::Internal_GetTreeBillboardDistance", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetTreeBillboardDistance", "(intptr,single)"},
        {"KestoEngine.Terrain::Internal_GetTreeCrossFadeLength", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetTreeCrossFadeLength", "(intptr,single)"},
        {"KestoEngine.Terrain::Internal_GetTreeMaximumFullLODCount", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetTreeMaximumFullLODCount", "(intptr,int)"},
        {"KestoEngine.Terrain::Internal_GetDetailObjectDistance", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetDetailObjectDistance", "(intptr,single)"},
        {"KestoEngine.Terrain::Internal_GetDetailObjectDensity", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetDetailObjectDensity", "(intptr,single)"},
        {"KestoEngine.Terrain::Internal_GetHeightmapPixelError", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetHeightmapPixelError", "(intptr,single)"},
        {"KestoEngine.Terrain::Internal_GetBasemapDistance", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetBasemapDistance", "(intptr,single)"},
        {"KestoEngine.Terrain::Internal_GetHeightmapMaximumLOD", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetHeightmapMaximumLOD", "(intptr,int)"},
        {"KestoEngine.Terrain::Internal_GetCastShadows", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetCastShadows", "(intptr,bool)"},
        {"KestoEngine.Terrain::Internal_GetLightmapIndex", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetLightmapIndex", "(intptr,int)"},
        {"KestoEngine.Terrain::Internal_GetLightmapSize", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetLightmapSize", "(intptr,int)"},
        {"KestoEngine.Terrain::Internal_GetDrawTreesAndFoliage", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetDrawTreesAndFoliage", "(intptr,bool)"},
        {"KestoEngine.Terrain::Internal_GetCollectDetailPatches", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetCollectDetailPatches", "(intptr,bool)"},
        {"KestoEngine.Terrain::Internal_GetMaterialTemplate", "(intptr)"},
        {"KestoEngine.Terrain::Internal_SetMaterialTemplate", "(intptr,KestoEngine.Material)"},
        {"KestoEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight",
         "(KestoEngine.Terrain,intptr,KestoEngine.Vector3&)"},
        {"KestoEngine.Terrain::Internal_ApplyDelayedHeightmapModification", "(intptr)"},
        {"KestoEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance",
         "(KestoEngine.Terrain,intptr,KestoEngine.TreeInstance&)"},
        {"KestoEngine.Terrain::Internal_SetNeighbors", "(intptr,intptr,intptr,intptr,intptr)"},
        {"KestoEngine.Terrain::Internal_GetPosition", "(intptr)"},
        {"KestoEngine.Terrain::Internal_Flush", "(intptr)"},
        {"KestoEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees",
         "(KestoEngine.Terrain,intptr,KestoEngine.Vector2&,single,int)"},
        {"KestoEngine.Terrain::Internal_OnTerrainChanged", "(intptr,KestoEngine.TerrainChangedFlags)"},
        {"KestoEngine.Terrain::Internal_OnEnable", "(intptr)"},
        {"KestoEngine.Terrain::Internal_OnDisable", "(intptr)"},
        {"KestoEngine.Terrain::get_activeTerrain", "()"},
        {"KestoEngine.Terrain::get_activeTerrains", "()"},
        {"KestoEngine.TerrainData::HasUser", "(KestoEngine.GameObject)"},
    };
    for (const auto& key : keys)
    {
        SCOPED_TRACE(key[0]);
        const void* bare = InternalCalls::Resolve(key[0]);
        // Checked separately because two failed lookups would compare equal on the next line. A
        // failure does not stop the loop, so one run reports all missing keys.
        EXPECT_NE(nullptr, bare);
        // Both forms must lead to the same function address. The joined string is a temporary that
        // lives until the end of the statement, long enough for the lookup.
        EXPECT_EQ(bare, InternalCalls::Resolve((std::string(key[0]) + key[1]).c_str()));
    }
}
} // namespace
