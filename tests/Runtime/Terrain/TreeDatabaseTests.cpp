// The terrain's tree database: the prototypes' render records measured from the prefab's mesh and
// built from its materials (with the reports of broken prefabs), the trees' validation, planting
// on the heightmap and removal around a point, with the notices the asset's users get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Runtime/Terrain/TreeTestEngine.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Feeds a terrain's tree database with prefabs, meshes, materials and shaders built in code, then
// reads the outcome from its records and instances, the captured log and the list of notices. The
// graphics device and the shader registry are installed before any shader is made, and a billboard
// shader is found by its registered name. RefreshPrototypes turns the source prototypes into
// render records, while validation, planting and removal work on the instances and need just the
// source list. The notice list is shared between tests and cleared before each one.
const char* const kTreeShader =
    "Shader \"Test/Tree\" { Properties { _Color (\"Color\", Color) = (0.5, 0.25, 1, 1) _Cutoff (\"Cut\", "
    "Float) = 0.25 _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { BindChannels { Bind \"vertex\", "
    "vertex } } } Dependency \"BillboardShader\" = \"Test/TreeBillboard\" }";
// Its defaults, white and 1, differ from the tree material's colour and the computed 2, so values
// carried over can be told from defaults.
const char* const kBillboardShader =
    "Shader \"Test/TreeBillboard\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _HalfOverCutoff "
    "(\"h\", Float) = 1 _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { BindChannels { Bind "
    "\"vertex\", vertex } } } }";
// Has no _Color, no _Cutoff and no billboard dependency, which leads to the fallback values.
const char* const kPlainShader = "Shader \"Test/Plain\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                 "SubShader { Pass { BindChannels { Bind \"vertex\", vertex } } } }";

class TreeDatabaseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { treetest::StartEngine(); }
    void SetUp() override
    {
        treetest::Notices().clear();
        // The device is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture goes away.
        SetGfxDevice(&m_Device);
        m_Registry = Keep(static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper))));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        m_Data = Keep(static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData))));
        m_Data->Reset();
        // The name appears in the report about a missing prefab.
        m_Data->SetName("Hills");
        // 17 by 17 zero samples make flat ground, so a tree placed on it gets y 0.
        m_Data->GetHeightmap().SetHeights(0, Vector3f(4, 10, 4), std::vector<SInt16>(17 * 17, 0));
        // A user of the asset hears its notices.
        m_User = NewGameObjectWithTransform("user");
        m_Data->AddUser(m_User);
    }
    void TearDown() override
    {
        // Cleared before the registry is destroyed below, or the context would keep a dangling
        // pointer.
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        // The records are dropped while the database and the shaders and meshes they refer to
        // still exist.
        m_Data->GetTreeDatabase().GetPrototypes().clear();
        // Newest first, so a material goes before the shader it was made from, and the registry,
        // made first, goes last.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        // The prefabs and the user are not in m_Objects; this call removes them.
        DestroyAllGameObjectsAndComponents();
        SetGfxDevice(nullptr);
    }
    // Hands the object to the list that TearDown destroys and returns it, so a creation call can
    // be wrapped in place. A test must not destroy a kept object itself.
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    // The name given here is the one a Dependency line is matched against. The dependency may be
    // registered after the shader that names it, as long as it is there before the refresh.
    Shader* NewShader(const char* text, const char* name)
    {
        Shader* shader = Keep(static_cast<Shader*>(Object::Produce(ClassID(Shader))));
        shader->Reset();
        shader->SetScript(text);
        m_Registry->AddShader(shader, name);
        return shader;
    }
    Material* NewMaterial(Shader& shader) { return Keep(Material::CreateMaterial(shader, 0)); }
    // The mesh has bounds but no vertices, which is enough because the records are measured from
    // the bounds.
    Mesh* NewMesh(const AABB& bounds)
    {
        Mesh* mesh = Keep(static_cast<Mesh*>(Object::Produce(ClassID(Mesh))));
        mesh->Reset();
        mesh->SetBounds(bounds);
        return mesh;
    }
    // A prefab with a mesh filter of `mesh` (none when null) and a renderer of `materials`
    // (none when `withRenderer` is false).
    GameObject* NewPrefab(const char* name, Mesh* mesh, const std::vector<Material*>& materials,
                          bool withRenderer = true)
    {
        GameObject* go = NewGameObjectWithTransform(name, false);
        // The filter is added even without a mesh, so a null mesh means an empty filter, not a
        // missing one.
        auto* filter = static_cast<MeshFilter*>(AddComponent(*go, ClassID(MeshFilter)));
        if (mesh != nullptr)
            filter->SetSharedMesh(mesh);
        if (withRenderer)
        {
            auto* renderer = static_cast<Renderer*>(AddComponent(*go, ClassID(MeshRenderer)));
            // The slots are created before they are filled. A null entry in the list stays as an
            // empty slot, which is how a missing material is set up.
            renderer->SetMaterialCount(static_cast<int>(materials.size()));
            for (size_t i = 0; i < materials.size(); ++i)
                renderer->SetMaterial(materials[i], static_cast<int>(i));
        }
        return go;
    }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    // Resizes the source list alone and builds no records. Valid tree indices then run from 0 to
    // count - 1.
    void SetPrototypeCount(int count) { Trees().GetTreePrototypes().resize(static_cast<size_t>(count)); }
    // Coordinates are normalized, and y comes last so that it can be left out.
    static TreeInstance Tree(float x, float z, int index, float y = 0.0F)
    {
        TreeInstance tree;
        tree.position = Vector3f(x, y, z);
        tree.widthScale = 1;
        tree.heightScale = 1;
        tree.index = index;
        return tree;
    }

    RecordingGfxDevice m_Device;
    ScriptMapper* m_Registry = nullptr;
    TerrainData* m_Data = nullptr;
    GameObject* m_User = nullptr;
    std::vector<Object*> m_Objects;
};

// The bounds have centre (0, 1, 0) and half-sizes (2, 1, 3), so the mesh spans y 0 to 2 and the
// height is 2. The aspect ratio is width over height, 5.7 / 2 = 2.85.
TEST_F(TreeDatabaseTest, TheRecordIsMeasuredFromTheMeshBoundsAndCopiesTheMaterials)
{
    Shader* tree = NewShader(kTreeShader, "Test/Tree");
    Shader* billboard = NewShader(kBillboardShader, "Test/TreeBillboard");
    Material* source = NewMaterial(*tree);
    GameObject* prefab = NewPrefab("Pine", NewMesh(AABB(Vector3f(0, 1, 0), Vector3f(2, 1, 3))), {source});
    Trees().GetTreePrototypes().push_back({prefab, 0.75F});

    LogCapture log;
    Trees().RefreshPrototypes();
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
    // One refresh sends exactly one notice.
    EXPECT_EQ(std::vector<int>{TerrainData::FlushEverythingImmediately}, treetest::Notices());

    ASSERT_EQ(1u, Trees().GetPrototypes().size());
    const TreeDatabase::Prototype& p = Trees().GetPrototypes()[0];
    EXPECT_FLOAT_EQ(2, p.treeHeight);
    EXPECT_FLOAT_EQ(2, p.treeVisibleHeight);
    EXPECT_FLOAT_EQ(5.7F, p.treeWidth);
    EXPECT_FLOAT_EQ(2.85F, p.treeAspectRatio);
    EXPECT_FLOAT_EQ(0.75F, p.bendFactor);
    ASSERT_EQ(1u, p.materials.size());
    ASSERT_EQ(1u, p.imposterMaterials.size());
    EXPECT_FLOAT_EQ(2.0F, p.halfOverCutoff[0]) << "0.5 over the cutoff 0.25";
    EXPECT_EQ(ColorRGBAf(0.5F, 0.25F, 1, 1), p.sourceMaterialColors[0]);
    ASSERT_NE(nullptr, p.materials[0]);
    // The record holds a copy, hidden and not saved, so changes to it do not reach the prefab's
    // material.
    EXPECT_NE(source, p.materials[0]);
    EXPECT_EQ(kHideAndDontSave, p.materials[0]->GetHideFlags());
    EXPECT_EQ(tree, p.materials[0]->GetShader());
    Material* imposter = p.imposterMaterials[0];
    ASSERT_NE(nullptr, imposter);
    EXPECT_EQ(billboard, imposter->GetShader());
    EXPECT_EQ(kHideAndDontSave, imposter->GetHideFlags());
    // The shader's default is 1, so 2 shows that the computed value was written to the billboard
    // material.
    EXPECT_FLOAT_EQ(2.0F, imposter->GetFloat(Material::Name("_HalfOverCutoff")));
    EXPECT_EQ(ColorRGBAf(0.5F, 0.25F, 1, 1), imposter->GetColor(Material::Name("_Color")));

    // Refreshing again destroys the old copies.
    const int oldCopy = p.materials[0]->GetInstanceID();
    // The copy's ID was read before this call, because the refresh rebuilds the records and p may
    // no longer be valid. The null lookup below proves that the copy was destroyed.
    Trees().RefreshPrototypes();
    EXPECT_EQ(nullptr, Object::IDToPointer(oldCopy));
}

// The lists in a record run parallel to the material slots. A slot that lacks the needed
// properties keeps its place with fallback values, 1 for the cutoff factor and white for the
// colour, and does not stop the next slot from being built.
TEST_F(TreeDatabaseTest, AMaterialWithoutCutoffOrBillboardShaderKeepsDefaultsAndWarns)
{
    Shader* plain = NewShader(kPlainShader, "Test/Plain");
    Shader* tree = NewShader(kTreeShader, "Test/Tree");
    NewShader(kBillboardShader, "Test/TreeBillboard");
    GameObject* prefab = NewPrefab("Oak", NewMesh(AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1))),
                                   {NewMaterial(*plain), NewMaterial(*tree)});
    Trees().GetTreePrototypes().push_back({prefab, 1.0F});

    LogCapture log;
    Trees().RefreshPrototypes();
    // Slot 0 lacks several things at once, yet the tree is reported a single time.
    EXPECT_EQ(1, LogCapture::Count("The tree Oak must use the Nature/Soft Occlusion shader. Otherwise "
                                   "billboarding/lighting will not work correctly."))
        << LogCapture::All();
    const TreeDatabase::Prototype& p = Trees().GetPrototypes()[0];
    ASSERT_EQ(2u, p.halfOverCutoff.size());
    EXPECT_FLOAT_EQ(1.0F, p.halfOverCutoff[0]);
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), p.sourceMaterialColors[0]);
    EXPECT_EQ(plain, p.imposterMaterials[0]->GetShader()) << "the slot keeps its plain copy";
    EXPECT_NE(plain, p.imposterMaterials[1]->GetShader()) << "the other slot is built";
    // Centre y 2 with half-height 2 spans 0 to 4.
    EXPECT_FLOAT_EQ(4, p.treeHeight);
}

TEST_F(TreeDatabaseTest, BrokenPrefabsAreReportedAndLeaveTheRecordWithoutMaterials)
{
    Shader* tree = NewShader(kTreeShader, "Test/Tree");
    Mesh* mesh = NewMesh(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    struct Case
    {
        const char* what;
        GameObject* prefab;
        const char* report;
        bool hasMesh;
    };
    // The cases differ in how far the refresh gets. A missing material is found after the mesh has
    // been stored, so this is the one case whose record has a mesh.
    const Case cases[] = {
        {"missing prefab", nullptr,
         "A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the Hills asset "
         "in a scene and make it reference only tree prefabs that exist.",
         false},
        {"no mesh", NewPrefab("Bare", nullptr, {NewMaterial(*tree)}),
         "The tree Bare couldn't be instanced because the prefab contains no valid mesh renderer", false},
        {"no renderer", NewPrefab("Lone", mesh, {}, false),
         "The tree Lone couldn't be instanced because the prefab contains no valid mesh renderer", false},
        {"missing material", NewPrefab("Holey", mesh, {NewMaterial(*tree), nullptr}),
         "The tree Holey couldn't be instanced because one of the materials is missing", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Replaces the whole list, so each pass refreshes one prototype. The bend factor of 2
        // differs from the 0 expected below, which shows that a broken prefab's value is not taken
        // over.
        Trees().GetTreePrototypes().assign(1, TreePrototype{c.prefab, 2.0F});
        LogCapture log;
        Trees().RefreshPrototypes();
        // Must stop on failure, since the next check reads the first line.
        ASSERT_EQ(1u, LogCapture::Size()) << LogCapture::All();
        EXPECT_NE(std::string::npos, LogCapture::Lines()[0].find(c.report)) << LogCapture::All();
        // A broken prefab still gets a record, so a tree's prototype index points to the same
        // entry in both lists.
        const TreeDatabase::Prototype& p = Trees().GetPrototypes()[0];
        EXPECT_EQ(c.hasMesh, p.mesh.Resolve() != nullptr);
        EXPECT_TRUE(p.materials.empty());
        EXPECT_TRUE(p.imposterMaterials.empty());
        EXPECT_FLOAT_EQ(1, p.treeWidth);
        EXPECT_FLOAT_EQ(0, p.bendFactor);
    }
}

// With two prototypes the valid indices are 0 and 1. Index 7 occurs twice but is reported once,
// and -1 is reported before 7 although its tree comes last, so the reports follow the index and
// not the order of the trees.
TEST_F(TreeDatabaseTest, ValidationClampsPositionsAndReportsEachInvalidIndexOnceAscending)
{
    SetPrototypeCount(2);
    Trees().GetInstances() = {Tree(0.5F, 0.5F, 7), Tree(1.2F, 0.5F, 1, -0.1F), Tree(0.1F, 0.1F, 7),
                              Tree(0.2F, 0.2F, -1)};
    Trees().GetInstances()[1].position = Vector3f(1.2F, -0.1F, 0.5F);
    LogCapture log;
    Trees().ValidateTrees();
    ASSERT_EQ(2u, LogCapture::Size()) << LogCapture::All();
    EXPECT_NE(std::string::npos, LogCapture::Lines()[0].find("Tree removed: invalid prototype index -1"));
    EXPECT_NE(std::string::npos, LogCapture::Lines()[1].find("Tree removed: invalid prototype index 7"));
    ASSERT_EQ(1u, Trees().GetInstances().size());
    // Each coordinate is clamped to 0 to 1: x 1.2 becomes 1, y -0.1 becomes 0, and z 0.5 is
    // unchanged.
    EXPECT_EQ(Vector3f(1, 0, 0.5F), Trees().GetInstances()[0].position);
}

TEST_F(TreeDatabaseTest, APlantedTreeStandsOnTheHeightmapAndAnUnknownPrototypeIsRefused)
{
    SetPrototypeCount(1);
    LogCapture log;
    EXPECT_TRUE(Trees().AddTree(Tree(0.5F, 0.5F, 0, 0.9F)));
    ASSERT_EQ(1u, Trees().GetInstances().size());
    EXPECT_FLOAT_EQ(0, Trees().GetInstances()[0].position.y) << "the caller's height is ignored";
    EXPECT_EQ(std::vector<int>{TerrainData::TreeInstances}, treetest::Notices());

    // Emptied so that the check at the end sees just what the refused tree caused.
    treetest::Notices().clear();
    EXPECT_FALSE(Trees().AddTree(Tree(0.5F, 0.5F, 3)));
    // With one prototype, 3 is out of range: the tree is refused with a report, and neither the
    // instance list nor the asset's users notice anything.
    EXPECT_EQ(1, LogCapture::Count("Cannot add tree instance: invalid prototype index 3"));
    EXPECT_EQ(1u, Trees().GetInstances().size());
    EXPECT_TRUE(treetest::Notices().empty());
}

TEST_F(TreeDatabaseTest, RecalculatedPositionsFollowARaisedHeightmap)
{
    SetPrototypeCount(1);
    // Written directly to the list, which bypasses AddTree and its notice. The y of 0.9 matches
    // neither the old ground at 0 nor the new one at 0.5.
    Trees().GetInstances() = {Tree(0.25F, 0.75F, 0, 0.9F)};
    // Heights are stored as 0..32766 over the terrain height: half the maximum is half the height.
    m_Data->GetHeightmap().SetHeights(0, Vector3f(4, 10, 4), std::vector<SInt16>(17 * 17, 16383));
    Trees().RecalculateTreePositions();
    // Tree heights are fractions of the terrain height: 16383 / 32766 gives 0.5, not 5 units.
    EXPECT_NEAR(0.5F, Trees().GetInstances()[0].position.y, 1e-3F);
    EXPECT_FLOAT_EQ(0.25F, Trees().GetInstances()[0].position.x);
    EXPECT_EQ(std::vector<int>{TerrainData::TreeInstances}, treetest::Notices());
}

TEST_F(TreeDatabaseTest, RemovalTakesOnlyTreesWithinTheRadiusOfTheChosenPrototype)
{
    SetPrototypeCount(2);
    struct Case
    {
        const char* what;
        int prototype;
        float radius;
        int removed;
        std::vector<int> keptIndices;
    };
    // Trees of prototypes 0, 1, 0 at distances 0, 0.125 and 0.3 from (0.5, 0.5) (exact in binary).
    const Case cases[] = {
        {"all prototypes, distance equal to the radius goes", -1, 0.125F, 2, {0}},
        {"only prototype 1", 1, 0.125F, 1, {0, 0}},
        {"nothing within", 0, 0.05F, 1, {1, 0}},
        {"none of the prototype", 1, 0.05F, 0, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Refilled for each case, because a removal changes the list.
        Trees().GetInstances() = {Tree(0.5F, 0.5F, 0), Tree(0.5F, 0.625F, 1), Tree(0.8F, 0.5F, 0)};
        treetest::Notices().clear();
        EXPECT_EQ(c.removed, Trees().RemoveTrees(Vector2f(0.5F, 0.5F), c.radius, c.prototype));
        std::vector<int> kept;
        for (const TreeInstance& t : Trees().GetInstances())
            kept.push_back(t.index);
        // Compared in order, so the remaining trees must keep their sequence.
        EXPECT_EQ(c.keptIndices, kept);
        // A removal sends one notice however many trees go; when none goes, none is sent.
        EXPECT_EQ(c.removed == 0 ? std::vector<int>{} : std::vector<int>{TerrainData::TreeInstances},
                  treetest::Notices());
    }
}
} // namespace
