// The occlusion components: whether a portal's gate is open for its game object's state and its
// open flag, the stored forms of portals and areas, and an area's defaults.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

namespace
{
class OcclusionComponents : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override { DestroyAllGameObjectsAndComponents(); }
};

bool EndsWith(const std::vector<UInt8>& bytes, const std::vector<uint8_t>& tail)
{
    return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - tail.size());
}
} // namespace

// A portal closes its gate only while its game object is active and it is not open.
TEST_F(OcclusionComponents, APortalIsClosedOnlyOnAnActiveObjectWithOpenOff)
{
    struct Case
    {
        const char* name;
        bool active;
        bool open;
        bool enabled;
    };
    const Case cases[] = {
        {"active, closed", true, false, false},
        {"active, open", true, true, true},
        {"inactive, closed", false, false, true},
        {"inactive, open", false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = NewGameObjectWithTransform("door", false);
        OcclusionPortal* portal = static_cast<OcclusionPortal*>(AddComponent(*go, ClassID(OcclusionPortal)));
        portal->SetOpen(c.open);
        if (c.active)
            go->Activate();
        EXPECT_EQ(c.enabled, portal->CalculatePortalEnabled());
        EXPECT_EQ(-1, portal->GetPortalIndex()) << "no occlusion data assigns a gate";
    }
    OcclusionPortal* loose = static_cast<OcclusionPortal*>(Object::Produce(ClassID(OcclusionPortal)));
    loose->SetOpen(false);
    EXPECT_TRUE(loose->CalculatePortalEnabled()) << "without a game object the gate stays open";
    DestroySingleObject(loose);
}

// Portal: open (aligned), centre, size. Area: size, centre, view volume (aligned); defaults
// (1, 1, 1), (0, 0, 0), true.
TEST_F(OcclusionComponents, StoredFormsFollowTheComponentsFieldsInOrder)
{
    OcclusionPortal* portal = static_cast<OcclusionPortal*>(Object::Produce(ClassID(OcclusionPortal)));
    portal->SetOpen(false);
    std::vector<uint8_t> portalTail = {0, 0, 0, 0};
    for (float f : {0.0F, 0.0F, 0.0F, 1.0F, 1.0F, 1.0F})
        PutFloat(portalTail, f);
    const std::vector<UInt8> portalBytes = WriteToBytes(*portal);
    EXPECT_TRUE(EndsWith(portalBytes, portalTail));
    OcclusionPortal* readPortal = static_cast<OcclusionPortal*>(Object::Produce(ClassID(OcclusionPortal)));
    ReadBackFromBytes(*readPortal, portalBytes);
    EXPECT_FALSE(readPortal->GetOpen());
    EXPECT_EQ(Vector3f::one, readPortal->GetSize());

    OcclusionArea* area = static_cast<OcclusionArea*>(Object::Produce(ClassID(OcclusionArea)));
    area->Reset();
    std::vector<uint8_t> areaTail;
    for (float f : {1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F})
        PutFloat(areaTail, f);
    areaTail.insert(areaTail.end(), {1, 0, 0, 0});
    EXPECT_TRUE(EndsWith(WriteToBytes(*area), areaTail));
    for (Object* o : std::vector<Object*>{portal, readPortal, area})
        DestroySingleObject(o);
}
