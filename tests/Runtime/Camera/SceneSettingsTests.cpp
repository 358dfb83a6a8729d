// The scene settings' baked occlusion data: the stored form, data the occlusion kit refuses, and
// how the scene takes the data record and lets go of it.
#include <gtest/gtest.h>

#include <vector>

#include "OcclusionKit.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TransferBytes.h"
#include "tools/occlusion/OcclusionBaker.h"

namespace
{
const char* const kRebake =
    "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.";

// Objects made through Make are owned by the fixture and destroyed in TearDown, so a test may
// leave a failed assertion early without leaking its settings into the next test.
class SceneSettingsOcclusion : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        // The context has to stop pointing at the settings before they are destroyed, or the
        // rebuild at the end of this method would look for its data through a dangling manager
        // pointer.
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        for (Object* o : m_Made)
            DestroySingleObject(o);
        // Nothing of this test's data stays with the scene.
        Kesto::GetScene().CleanupPVSAndRequestRebuild();
        // The rebuild asked for above happens when a camera starts rendering. With no scene
        // settings in the context, this one leaves the scene without a tome.
        Kesto::GetScene().BeginCameraRender();
    }
    SceneSettings* Make()
    {
        SceneSettings* settings = static_cast<SceneSettings*>(Object::Produce(ClassID(SceneSettings)));
        m_Made.push_back(settings);
        return settings;
    }
    // The stored form with the given tome bytes and empty reference tables.
    static std::vector<UInt8> StoredForm(const std::vector<uint8_t>& pvs)
    {
        // The layout is a byte count, the tome bytes, zero padding up to a multiple of four, then
        // two zero counts. Seven bytes of data give 4 + 7 = 11, one byte of padding makes 12, and
        // the two counts end the form at 20. Empty data needs no padding and takes 12 bytes.
        std::vector<uint8_t> bytes;
        PutInt(bytes, static_cast<int32_t>(pvs.size()));
        bytes.insert(bytes.end(), pvs.begin(), pvs.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        PutInt(bytes, 0);
        PutInt(bytes, 0);
        return std::vector<UInt8>(bytes.begin(), bytes.end());
    }
    // A test that destroys one of these objects itself must take it out of this list first, since
    // TearDown destroys whatever is still here.
    std::vector<Object*> m_Made;
};

occlusionbake::Input TwoRoomsWithAnObject()
{
    occlusionbake::Input input = occlusionbake::RoomsInARow(2, 4.0f, 1);
    // This one box is the single object the load test counts in the tome. The two rooms become its
    // two clusters, with one gate between them.
    input.objects.push_back({0, occlusionbake::MakeBox(5, 0, 0, 6, 1, 1)});
    return input;
}
} // namespace

TEST_F(SceneSettingsOcclusion, BakedDataLoadsAsATomeAndWritesBackUnchanged)
{
    const std::vector<uint8_t> pvs = occlusionbake::Bake(TwoRoomsWithAnObject());
    SceneSettings* settings = Make();
    LogCapture log;
    ReadBackFromBytes(*settings, StoredForm(pvs));
    EXPECT_EQ(0, LogCapture::Count(kRebake));
    const UmbraTomeData& record = settings->GetUmbraTome();
    ASSERT_TRUE(record.HasTome());
    EXPECT_EQ(nullptr, record.second);
    EXPECT_EQ(2, record.tome->getClusterCount());
    EXPECT_EQ(1, record.tome->getGateCount());
    EXPECT_EQ(1, record.tome->getObjectCount());
    // The comparison covers the count, the padding and the empty tables as well as the tome bytes,
    // so a load followed by a save must not change the stored data at all.
    EXPECT_EQ(StoredForm(pvs), WriteToBytes(*settings));
}

TEST_F(SceneSettingsOcclusion, EmptyDataLoadsNoTomeAndWritesAnEmptyArray)
{
    SceneSettings* settings = Make();
    // A real tome is loaded first so that the empty load below has something to release. On fresh
    // settings the check for no tome would pass without proving anything.
    ReadBackFromBytes(*settings, StoredForm(occlusionbake::Bake(TwoRoomsWithAnObject())));
    ASSERT_TRUE(settings->GetUmbraTome().HasTome());
    LogCapture log;
    ReadBackFromBytes(*settings, StoredForm({}));
    EXPECT_FALSE(settings->GetUmbraTome().HasTome()) << "the earlier tome is freed";
    // Empty data is a valid state and not a refusal, so it must not ask the user to rebake.
    EXPECT_EQ(0u, LogCapture::Size());
    EXPECT_EQ(StoredForm({}), WriteToBytes(*settings));
}

TEST_F(SceneSettingsOcclusion, RefusedDataWarnsOnceAndKeepsNoTome)
{
    const occlusionbake::Input input = TwoRoomsWithAnObject();
    const struct
    {
        const char* name;
        // These bytes are wrapped by StoredForm with a correct count and padding, so the transfer
        // itself reads well in each case and it is the tome's content that gets refused.
        std::vector<uint8_t> pvs;
    } cases[] = {
        {"older version", occlusionbake::Bake(input, Umbra::kTomeVersion - 1)},
        {"byte flipped", occlusionbake::Damaged(input, occlusionbake::Damage::FlipPayloadByte)},
        {"cut short", occlusionbake::Damaged(input, occlusionbake::Damage::Truncate)},
        {"door to a missing room", occlusionbake::Damaged(input, occlusionbake::Damage::GateToMissingRoom)},
        {"not a tome", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneSettings* settings = Make();
        // The capture is made inside the loop, so the expected count of one belongs to this load
        // and not to the cases before it.
        LogCapture log;
        ReadBackFromBytes(*settings, StoredForm(c.pvs));
        EXPECT_EQ(1, LogCapture::Count(kRebake));
        EXPECT_FALSE(settings->GetUmbraTome().HasTome());
        EXPECT_EQ(StoredForm({}), WriteToBytes(*settings)) << "nothing refused is written back";
    }
}

TEST_F(SceneSettingsOcclusion, SceneTakesTheRecordAtTheNextCameraAndDropsItWhenTheSettingsGo)
{
    Kesto::Scene& scene = Kesto::GetScene();
    SceneSettings* settings = Make();
    ReadBackFromBytes(*settings, StoredForm(occlusionbake::Bake(TwoRoomsWithAnObject())));
    SetManagerPtrInContext(ManagerContext::kSceneSettings, settings);
    // Loading and waking the settings, even as the current manager, does not hand the tome to the
    // scene. The scene picks it up when a camera begins to render, which the next two checks show
    // from both sides.
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(scene.GetUmbraTome().HasTome()) << "only the next camera rebuilds";
    scene.BeginCameraRender();
    EXPECT_TRUE(scene.GetUmbraTome() == settings->GetUmbraTome());
    scene.EndCameraRender();

    // Loading other data drops the scene's copy before the old tome is freed.
    ReadBackFromBytes(*settings, StoredForm(occlusionbake::Bake(occlusionbake::RoomsInARow(3, 1.0f, 0))));
    // No camera has begun since the reload, so the load itself must have made the scene let go.
    // Otherwise the scene would hold a pointer to a freed tome until the next camera.
    EXPECT_FALSE(scene.GetUmbraTome().HasTome());
    scene.BeginCameraRender();
    ASSERT_TRUE(scene.GetUmbraTome().HasTome());
    // Three clusters identify the new bake, as the first one had two.
    EXPECT_EQ(3, scene.GetUmbraTome().tome->getClusterCount());

    SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
    // The settings are destroyed by hand on the next line, so the list is emptied first to keep
    // TearDown from destroying them a second time.
    m_Made.clear();
    DestroySingleObject(settings);
    EXPECT_FALSE(scene.GetUmbraTome().HasTome()) << "destroyed settings leave the scene without their tome";
    scene.BeginCameraRender();
    EXPECT_FALSE(scene.GetUmbraTome().HasTome()) << "frustum culling at the next camera";
}
