// Level loads through the preload queue: which objects of a level file each mode reads, the
// shared-assets preload list, preload-only operations and held scene activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

// Stand-ins registered at the ids and names of two level managers and one global manager.
constexpr int ClassID_LevelTestLightmapSettings = 157;
constexpr int ClassID_LevelTestRenderSettings = 104;
constexpr int ClassID_LevelTestPlayerSettings = 129;

// The lightmap settings stand-in is a real LightmapSettings: an additive load merges the loaded
// settings into the current scene's and reads them as that class.
class LevelTestLightmapSettings : public LightmapSettings
{
public:
    typedef LightmapSettings Super;
    static constexpr int kClassID = ClassID_LevelTestLightmapSettings;
    static const char* GetClassStringStatic() { return "LightmapSettings"; }
    int GetClassIDVirtualInternal() const override { return kClassID; }
    // Passed to RegisterClass as the factory, so Object::Produce(157) builds this type rather than
    // a plain LightmapSettings.
    static Object* PRODUCE(MemLabelId label, ObjectCreationMode mode)
    {
        return KESTO_NEW_ALIGNED(LevelTestLightmapSettings, label, 16)(label, mode);
    }
    LevelTestLightmapSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // Records the call in place of the base class's own awake step, which is not run.
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        RecordSerializeTestAwake(GetInstanceID(), GetClassID(), (int)mode);
    }
    // Mode -1 marks an awake on the loading thread; ThreadedReads picks out log entries by this
    // value.
    void AwakeFromLoadThreaded() override { RecordSerializeTestAwake(GetInstanceID(), GetClassID(), -1); }
    DECLARE_OBJECT_SERIALIZE()
};
class LevelTestRenderSettings : public Object
{
    SERIALIZE_TEST_CLASS_BODY(LevelTestRenderSettings)
};
class LevelTestPlayerSettings : public Object
{
    SERIALIZE_TEST_CLASS_BODY(LevelTestPlayerSettings)
};
template <class TransferFunction> void LevelTestLightmapSettings::Transfer(TransferFunction& t)
{
    Super::Transfer(t);
}
template <class TransferFunction> void LevelTestRenderSettings::Transfer(TransferFunction& t)
{
    Super::Transfer(t);
}
template <class TransferFunction> void LevelTestPlayerSettings::Transfer(TransferFunction& t)
{
    Super::Transfer(t);
}
IMPLEMENT_OBJECT_SERIALIZE(LevelTestLightmapSettings)
IMPLEMENT_OBJECT_SERIALIZE(LevelTestRenderSettings)
IMPLEMENT_OBJECT_SERIALIZE(LevelTestPlayerSettings)

namespace
{
void QuickLevelLoadingLoop()
{
    std::this_thread::yield();
}

void RegisterLevelTestClasses()
{
    RegisterSerializeTestClasses();
    // SetUp runs this before each fixture test, and the selection test calls it too, so repeated
    // calls must do nothing. PreloadData is registered last, so finding it means the rest is in
    // place.
    if (Object::ClassIDToRTTI(ClassID(PreloadData)) != nullptr)
        return;
    // Parents come first: 3 and 6 are bases without a factory; 157 and 104 name 3 as parent, while
    // 129 names 6. This ancestry is what separates level managers from global ones when a load
    // mode chooses by class.
    Object::RegisterClass(3, 9, "LevelGameManager", sizeof(Object), nullptr, true);
    Object::RegisterClass(6, 9, "GlobalGameManager", sizeof(Object), nullptr, true);
    Object::RegisterClass(157, 3, "LightmapSettings", sizeof(LevelTestLightmapSettings),
                          &LevelTestLightmapSettings::PRODUCE, false);
    Object::RegisterClass(104, 3, "RenderSettings", sizeof(LevelTestRenderSettings), &LevelTestRenderSettings::PRODUCE,
                          false);
    Object::RegisterClass(129, 6, "PlayerSettings", sizeof(LevelTestPlayerSettings), &LevelTestPlayerSettings::PRODUCE,
                          false);
    PreloadData::RegisterClass();
    Object::InitializeAllClasses();
}

class PreloadLevelTest : public PersistentManagerTest
{
protected:
    // The order matters. The classes must be registered before WriteFiles, which produces objects
    // by class id, and the files must exist before a test starts a load. FreshManager comes last
    // because WriteFiles has already used the persistent manager to make an instance id.
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterLevelTestClasses();
        SetPreloadShellServices({nullptr, &QuickLevelLoadingLoop, nullptr, nullptr});
        WriteFiles();
        FreshManager();
    }
    // The preload manager goes first, so that it is gone when the services it was given are
    // removed. The manager slots are emptied before the objects are destroyed, so that none is
    // left pointing to a deleted manager.
    void TearDown() override
    {
        ReleasePreloadManager();
        SetPreloadShellServices({nullptr, nullptr, nullptr, nullptr});
        for (int slot = 0; slot < ManagerContext::kManagerCount; slot++)
            SetManagerPtrInContext(slot, nullptr);
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(Object), &objects);
        for (Object* object : objects)
            DestroySingleObject(object);
        PersistentManagerTest::TearDown();
    }

    // Shared assets: PreloadData (1) listing asset 2; asset 3 unlisted. Level: a component, the
    // two level managers and a global manager.
    void WriteFiles()
    {
        m_Shared = m_Folder.File("sharedassets1.assets");
        m_Level = m_Folder.File("level1");
        PersistentManager& pm = GetPersistentManager();
        PreloadData* preload = static_cast<PreloadData*>(Object::Produce(ClassID(PreloadData)));
        // The reference is built from the path and local id 2 rather than from a live object,
        // before the file is written. A test can compute the same instance id to ask whether the
        // asset was loaded.
        preload->m_Assets.push_back(PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(m_Shared, 2)));
        Object* listed = Object::Produce(ClassID_SerializeTestAsset);
        Object* unlisted = Object::Produce(ClassID_SerializeTestAsset);
        ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(m_Shared, {{1, preload}, {2, listed}, {3, unlisted}}));
        Object* component = Object::Produce(ClassID_SerializeTestComponent);
        Object* render = Object::Produce(104);
        Object* lightmaps = Object::Produce(157);
        Object* player = Object::Produce(129);
        ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(
            m_Level, {{1, component}, {2, render}, {3, lightmaps}, {4, player}}));
        // The originals are destroyed so that objects found after a load come from the files.
        for (Object* o :
             std::initializer_list<Object*>{preload, listed, unlisted, component, render, lightmaps, player})
            DestroySingleObject(o);
    }

    // Class ids of the objects read on the loading thread.
    std::multiset<int> ThreadedReads()
    {
        // A multiset keeps repeated classes: two assets read give a count of 2, which a set would
        // reduce to 1.
        std::multiset<int> classes;
        for (const SerializeTestAwakeRecord& r : GetSerializeTestAwakeLog())
            if (r.mode == -1)
                classes.insert(r.classID);
        return classes;
    }

    // Waits until the queue has finished, then checks the end state. The operation is still read
    // at that point, so the caller must hold on to it and call Release afterwards.
    void RunToCompletion(PreloadLevelOperation* operation)
    {
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    }

    std::string m_Shared, m_Level;
};
} // namespace

TEST(PreloadLevelSelection, ModesChooseLevelObjectsByClass)
{
    RegisterLevelTestClasses();
    struct Case
    {
        int classID;
        bool replacing, additive, mainData;
    };
    // Ordinary objects load in all three modes and the global manager 129 in none. The modes
    // differ on 104: an additive load skips the render settings but still takes the lightmap
    // settings, 157.
    const Case cases[] = {
        {ClassID_SerializeTestComponent, true, true, true},
        {ClassID_SerializeTestAsset, true, true, true},
        {104, true, false, true},
        {157, true, true, true},
        {129, false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PreloadLevelOperation::ShouldLoadLevelObject(c.classID, PreloadLevelOperation::kLoadLevel),
                  c.replacing)
            << c.classID;
        EXPECT_EQ(PreloadLevelOperation::ShouldLoadLevelObject(c.classID, PreloadLevelOperation::kLoadLevelAdditive),
                  c.additive)
            << c.classID;
        EXPECT_EQ(PreloadLevelOperation::ShouldLoadLevelObject(c.classID, PreloadLevelOperation::kLoadMainData),
                  c.mainData)
            << c.classID;
    }
}

TEST_F(PreloadLevelTest, AdditiveLoadReadsOnlyTheLightmapSettingsAmongManagers)
{
    PreloadLevelOperation* op =
        PreloadLevelOperation::LoadLevel(m_Level, m_Shared, 1, PreloadLevelOperation::kLoadLevelAdditive, true);
    RunToCompletion(op);
    const std::multiset<int> reads = ThreadedReads();
    EXPECT_EQ(reads.count(ClassID_SerializeTestComponent), 1u);
    EXPECT_EQ(reads.count(157), 1u);
    EXPECT_EQ(reads.count(104), 0u);
    EXPECT_EQ(reads.count(129), 0u);
    // The shared-assets file is read whole.
    EXPECT_EQ(reads.count(ClassID_SerializeTestAsset), 2u);
    EXPECT_EQ(reads.count(ClassID(PreloadData)), 0u) << "PreloadData records no awakes";
    op->Release();
}

TEST_F(PreloadLevelTest, ReplacingLoadReadsLevelManagersButNeverGlobalOnes)
{
    PreloadLevelOperation* op =
        PreloadLevelOperation::LoadLevel(m_Level, m_Shared, 1, PreloadLevelOperation::kLoadLevel, true);
    RunToCompletion(op);
    const std::multiset<int> reads = ThreadedReads();
    EXPECT_EQ(reads.count(ClassID_SerializeTestComponent), 1u);
    EXPECT_EQ(reads.count(157), 1u);
    // The difference from the additive load: the render settings, 104, are read here too.
    EXPECT_EQ(reads.count(104), 1u);
    EXPECT_EQ(reads.count(129), 0u);
    op->Release();
}

TEST_F(PreloadLevelTest, PreloadOnlyOperationReadsTheListAndNeedsNoIntegration)
{
    // With an empty level path, what gets loaded is the shared file's preload list, and no
    // main-thread integration is due. The list names asset 2 and leaves out 3, which must
    // therefore stay unloaded; a level load, by contrast, reads both assets.
    PreloadLevelOperation* op =
        PreloadLevelOperation::LoadLevel("", m_Shared, -1, PreloadLevelOperation::kLoadLevel, false);
    EXPECT_FALSE(op->HasIntegrateMainThread());
    RunToCompletion(op);
    const int listed = GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Shared, 2);
    const int unlisted = GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Shared, 3);
    EXPECT_NE(Object::IDToPointer(listed), nullptr);
    EXPECT_EQ(Object::IDToPointer(unlisted), nullptr);
    op->Release();
}

TEST_F(PreloadLevelTest, SharedAssetsWithoutPreloadDataGiveAnEmptyListAndTheLoadGoesOn)
{
    // Local id 1 of the level file is a component, not a PreloadData.
    PreloadLevelOperation* op =
        PreloadLevelOperation::LoadLevel("", m_Level, -1, PreloadLevelOperation::kLoadLevel, false);
    RunToCompletion(op);
    EXPECT_TRUE(op->GetPreloadList().empty());
    op->Release();

    // A level path with no file: nothing chosen, still integrated.
    GetSerializeTestAwakeLog().clear();
    PreloadLevelOperation* missing = PreloadLevelOperation::LoadLevel(m_Folder.File("no such level"), m_Shared, 2,
                                                                      PreloadLevelOperation::kLoadLevelAdditive, true);
    // The operation reaches done and progress 1 even though the level file is missing. The
    // component count below concerns this operation alone, as the log was cleared.
    RunToCompletion(missing);
    EXPECT_EQ(ThreadedReads().count(ClassID_SerializeTestComponent), 0u);
    missing->Release();
}

TEST_F(PreloadLevelTest, HeldActivationRestsAtNinetyPercent)
{
    PreloadLevelOperation* op =
        PreloadLevelOperation::LoadLevel(m_Level, m_Shared, 1, PreloadLevelOperation::kLoadLevelAdditive, false);
    // Set before the first step, or the operation could activate before it is held.
    op->SetAllowSceneActivation(false);
    PreloadManager& manager = GetPreloadManager();
    // A load that stalls would otherwise spin here for good; after ten seconds the loop gives up
    // and the progress check below reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (op->GetProgress() < 0.9f && std::chrono::steady_clock::now() < deadline)
        manager.UpdatePreloadingSingleStep(false);
    // Five further steps show that 0.9 is a resting place and not a value passed on the way to 1.
    for (int i = 0; i < 5; i++)
        manager.UpdatePreloadingSingleStep(false);
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // Lifting the hold lets the same operation go on from 0.9 to 1, which RunToCompletion checks.
    op->SetAllowSceneActivation(true);
    RunToCompletion(op);
    op->Release();
}
