// The tree component on a placed prefab: when a camera is about to render it, its mesh renderer's
// block holds only the wind of the zones, turned into the tree's own space (rotation only).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Terrain/Wind.h"
#include "tests/Runtime/Terrain/TreeTestEngine.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Sends the will-render message straight to a tree's game object, with no camera or drawing, and
// then reads the wind back from the renderer's property block. Zones and trees are set up inactive
// and activated once complete, and a zone has to exist before the message is sent for its wind to
// count. Both kinds of object go into one list that is emptied after each test, so a zone does not
// blow into the next one. Angles are in radians.
const float kQuarterTurn = 1.57079632679F;

class TreeComponentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { treetest::StartEngine(); }
    void TearDown() override
    {
        // The zones go too; one left behind would break the expectation of zero wind without a
        // zone.
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        m_Objects.clear();
    }
    // A steady directional zone blowing along world +x with strength 3 and turbulence 0.5.
    void NewZoneAlongX()
    {
        GameObject* go = NewGameObjectWithTransform("wind", false);
        m_Objects.push_back(go);
        // The zone blows along its own +z, which a quarter turn about y carries to world +x.
        go->GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), kQuarterTurn));
        WindZone* zone = static_cast<WindZone*>(Object::Produce(ClassID(WindZone)));
        zone->Reset();
        zone->SetMode(WindZone::kDirectional);
        zone->SetWindMain(3.0F);
        zone->SetWindTurbulence(0.5F);
        // Without a pulse the strength does not vary over time, so exactly 3 can be expected.
        zone->SetWindPulseMagnitude(0.0F);
        go->AddComponentInternal(zone);
        go->Activate();
    }
    // A tree prefab placed as a game object, with a renderer of the given class.
    Renderer* NewTree(int rendererClass, const Quaternionf& rotation, const Vector3f& scale)
    {
        GameObject* go = NewGameObjectWithTransform("tree", false);
        m_Objects.push_back(go);
        go->GetTransformPtr()->SetRotation(rotation);
        go->GetTransformPtr()->SetLocalScale(scale);
        auto* renderer = static_cast<Renderer*>(AddComponent(*go, rendererClass));
        AddComponent(*go, ClassID(Tree));
        go->Activate();
        // A stale value another caller left in the block.
        renderer->GetPropertyBlockRememberToUpdateHash().AddPropertyFloat(Fennic::FastPropertyName("_Old"), 1.0F);
        return renderer;
    }
    static void WillRender(Renderer& renderer)
    {
        // The message carries no data; the component finds its renderer through the game object
        // that receives it.
        MessageData none;
        renderer.GetGameObject().SendMessageAny(kOnWillRenderObject, none);
    }

    std::vector<GameObject*> m_Objects;
};

TEST_F(TreeComponentTest, TheWindIsTurnedIntoTheTreesSpaceWithoutScale)
{
    NewZoneAlongX();
    struct Case
    {
        const char* what;
        Quaternionf rotation;
        Vector3f scale;
        Vector3f local;
    };
    // World wind (3, 0, 0) goes through the inverse of the tree's rotation, which gives (0, 0, 3)
    // after a quarter turn. Using the full inverse matrix would also divide by the scale and
    // shorten the last case to 1.5.
    const Case cases[] = {
        {"unrotated", Quaternionf::identity(), Vector3f(1, 1, 1), Vector3f(3, 0, 0)},
        {"a quarter turn about y: world +x is local +z", AxisAngleToQuaternion(Vector3f(0, 1, 0), kQuarterTurn),
         Vector3f(1, 1, 1), Vector3f(0, 0, 3)},
        {"scaled by 2: the same length", Quaternionf::identity(), Vector3f(2, 2, 2), Vector3f(3, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Renderer* renderer = NewTree(ClassID(MeshRenderer), c.rotation, c.scale);
        WillRender(*renderer);
        MaterialPropertyBlock& block = renderer->GetPropertyBlockRememberToUpdateHash();
        // A count of 1 means that _Old was removed before the wind was written.
        ASSERT_EQ(1u, block.GetPropertyCount()) << "only the wind stays";
        const float* wind = block.FindVector(Fennic::FastPropertyName("_Wind"));
        // Stops here on null, because the next lines index into the pointer.
        ASSERT_NE(nullptr, wind);
        EXPECT_NEAR(c.local.x, wind[0], 1e-4F);
        EXPECT_NEAR(c.local.y, wind[1], 1e-4F);
        EXPECT_NEAR(c.local.z, wind[2], 1e-4F);
        EXPECT_FLOAT_EQ(0.5F, wind[3]) << "turbulence kept";
    }
}

TEST_F(TreeComponentTest, NoZoneGivesNoWindAndOnlyAMeshRendererGetsIt)
{
    Renderer* still = NewTree(ClassID(MeshRenderer), Quaternionf::identity(), Vector3f(1, 1, 1));
    WillRender(*still);
    const float* wind = still->GetPropertyBlockRememberToUpdateHash().FindVector(Fennic::FastPropertyName("_Wind"));
    // Without zones the vector is still written, as four zeros, and is not left out.
    ASSERT_NE(nullptr, wind);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0.0F, wind[i]);

    // Wind now exists, so the missing _Wind below is due to the renderer's class and not to calm
    // air.
    NewZoneAlongX();
    Renderer* skinned = NewTree(ClassID(SkinnedMeshRenderer), Quaternionf::identity(), Vector3f(1, 1, 1));
    WillRender(*skinned);
    MaterialPropertyBlock& block = skinned->GetPropertyBlockRememberToUpdateHash();
    EXPECT_EQ(nullptr, block.FindVector(Fennic::FastPropertyName("_Wind")));
    EXPECT_NE(nullptr, block.FindFloat(Fennic::FastPropertyName("_Old"))) << "the block is left alone";
}

TEST_F(TreeComponentTest, TheTreeAsksForTheMessageAndIsRegisteredByName)
{
    // The object stays inactive; both queries below work without activation.
    GameObject* go = NewGameObjectWithTransform("tree", false);
    m_Objects.push_back(go);
    Component* tree = AddComponent(*go, "Tree");
    ASSERT_NE(nullptr, tree);
    // The class ID and the message mask are compared with literal numbers, so renumbering either
    // one fails here.
    EXPECT_EQ(193, tree->GetClassID());
    EXPECT_EQ(16, tree->CalculateSupportedMessages());
}
} // namespace
