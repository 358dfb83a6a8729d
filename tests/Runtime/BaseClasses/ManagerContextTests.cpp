// The manager context: loading the global managers from a "mainData" file made by the project's
// writer, re-deriving the table from live managers, level managers and destruction.
#include <gtest/gtest.h>

#include <filesystem>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Support/TestFolders.h"

namespace
{
// Shares one class registry among the tests, but gives each test a new persistent manager and
// leaves no live objects behind for the next one.
class ManagerContextTest : public ::testing::Test
{
protected:
    // Runs once per suite. The manager context is set up last because its slots hold ids of
    // classes that must be registered by then.
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
    }
    void SetUp() override
    {
        m_Folder = testfolders::TestFolder();
        // Drops any persistent manager left from earlier before a new one is made, so file
        // mappings do not carry over between tests.
        CleanupPersistentManager();
        InitPathNamePersistentManager();
    }
    void TearDown() override
    {
        // Objects are destroyed while the persistent manager still exists. Destroying managers
        // also empties their context slots, so the next test starts with an empty context.
        DestroyAll();
        CleanupPersistentManager();
    }
    static void DestroyAll()
    {
        std::vector<Object*> live;
        // Object is the root of the class tree, so this matches live objects of any class. They
        // are collected first and destroyed afterwards, so the set is not changed while it is
        // being searched.
        Object::FindObjectsOfType(ClassID(Object), &live);
        for (Object* object : live)
            DestroySingleObject(object);
    }

    // Writes "mainData" holding one manager of each class, then forgets the live objects.
    std::string WriteMainData(const std::vector<int>& classIDs)
    {
        const std::string path = m_Folder + "/mainData";
        std::vector<std::pair<SInt32, Object*>> objects;
        // File ids start at 1 and follow the order of classIDs, so the first class gets 1 and the
        // fifth gets 5.
        for (size_t i = 0; i < classIDs.size(); ++i)
            objects.push_back({SInt32(i + 1), Object::Produce(classIDs[i])});
        // EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a
        // value; the path is returned even if writing fails.
        EXPECT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, objects));
        // Without this, the originals would still be alive beside the copies loaded from the file.
        for (auto& entry : objects)
            DestroySingleObject(entry.second);
        return path;
    }

    std::string m_Folder;
};

// With these five in the file PlayerLoadSettingsAndInput succeeds; leaving out InputManager makes
// it fail at slot 1.
const std::vector<int> kEarlyManagers = {ClassID(PlayerSettings), ClassID(InputManager), ClassID(BuildSettings),
                                         ClassID(GraphicsSettings), ClassID(QualitySettings)};
} // namespace

TEST_F(ManagerContextTest, SlotClassesAreLookedUpByName)
{
    const ManagerContext& context = GetManagerContext();
    const struct
    {
        // Pairs a slot with a class id from the class table: slot 2 must hold 78, TagManager, and
        // slot 7 must hold 5, TimeManager.
        int slot, classID;
    } cases[] = {{0, 129}, {1, 13}, {2, 78}, {5, 116}, {7, 5}, {18, 104}};
    for (const auto& c : cases)
        EXPECT_EQ(c.classID, context.m_ManagerClassIDs[c.slot]) << "slot " << c.slot;
    // The loops over slots 17 to 21 below use literal bounds that depend on this count.
    EXPECT_EQ(22, int(ManagerContext::kManagerCount));
}

TEST_F(ManagerContextTest, EarlyManagersLoadFromMainData)
{
    const std::string path = WriteMainData(kEarlyManagers);
    // An empty string means success; otherwise the returned text describes the failure.
    EXPECT_EQ("", PlayerLoadSettingsAndInput(path));
    for (int slot : {0, 1, 6, 10, 11})
    {
        ASSERT_TRUE(IsManagerContextAvailable(slot)) << "slot " << slot;
        EXPECT_EQ(GetManagerContext().m_ManagerClassIDs[slot], GetManagerPtrFromContext(slot)->GetClassID());
        // The sign of the instance id tells the origin: positive for objects read from a file,
        // negative for those made at run time.
        EXPECT_GT(GetManagerPtrFromContext(slot)->GetInstanceID(), 0) << "read from the file";
    }
    // The early load covers just its own managers and does not create the others.
    EXPECT_FALSE(IsManagerContextAvailable(ManagerContext::kTagManager));
}

TEST_F(ManagerContextTest, MissingEarlyManagerNamesItsSlotAndPosition)
{
    const std::string path = WriteMainData(
        {ClassID(PlayerSettings), ClassID(BuildSettings), ClassID(GraphicsSettings), ClassID(QualitySettings)});
    // InputManager is absent, so slot 0 loads and slot 1 is the first to fail. The text is
    // compared exactly, dots and spacing included.
    EXPECT_EQ("Could..... not preload global game manager #1   i=1", PlayerLoadSettingsAndInput(path));
    // The call fails at slot 0 even though the previous call got past it, so managers loaded
    // earlier do not make up for a missing file.
    EXPECT_EQ("Could..... not preload global game manager #0   i=0",
              PlayerLoadSettingsAndInput(m_Folder + "/no such file"));
}

TEST_F(ManagerContextTest, GlobalManagerMissingFromTheFileIsMadeFromCode)
{
    std::vector<int> classes = kEarlyManagers;
    classes.push_back(ClassID(TimeManager));
    const std::string path = WriteMainData(classes);
    FILE* console = tmpfile();
    // Console output goes to a temporary file during the load, and back to stdout before that file
    // is read and closed.
    SetConsoleFile(console);
    const std::string error = PlayerLoadGlobalManagers(path.c_str());
    SetConsoleFile(stdout);
    fflush(console);
    rewind(console);
    char buffer[16384] = {};
    // Reads one byte less than the zeroed buffer holds, so the text is always terminated.
    fread(buffer, 1, sizeof(buffer) - 1, console);
    fclose(console);

    EXPECT_EQ("", error);
    EXPECT_NE(std::string::npos, std::string(buffer).find("Loading manager failed, creating from code 78"));
    // The newline in the search text keeps id 5 from matching a longer id such as 55.
    EXPECT_EQ(std::string::npos, std::string(buffer).find("creating from code 5\n")) << "TimeManager is in the file";
    Object* tags = GetManagerPtrFromContext(ManagerContext::kTagManager);
    ASSERT_NE(nullptr, tags);
    EXPECT_LT(tags->GetInstanceID(), 0) << "made at run time";
    EXPECT_STREQ("TagManager", tags->GetName());
    EXPECT_GT(GetManagerPtrFromContext(ManagerContext::kTimeManager)->GetInstanceID(), 0);
    // Loading the global managers must leave the level slots, 17 to 21, empty.
    for (int slot = 17; slot < 22; ++slot)
        EXPECT_FALSE(IsManagerContextAvailable(slot));

    // The managers are loaded: run-time ids now count down from -10002.
    Object* later = Object::Produce(ClassID(TimeManager));
    EXPECT_LE(later->GetInstanceID(), -10002);
}

// Rebuilds the slots from live objects and gathers the problems into one string: two TimeManagers
// are too many, no TagManager is missing, and a single RenderSettings is fine.
TEST_F(ManagerContextTest, ResetFromLoadedNamesMissingAndDuplicatedManagers)
{
    Object::Produce(ClassID(TimeManager));
    Object::Produce(ClassID(TimeManager));
    Object* render = Object::Produce(ClassID(RenderSettings));
    const std::string error = ResetManagerContextFromLoaded();
    EXPECT_NE(std::string::npos, error.find(" Too many instances of TimeManager")) << error;
    EXPECT_NE(std::string::npos, error.find(" Missing TagManager")) << error;
    EXPECT_EQ(std::string::npos, error.find("RenderSettings"));
    EXPECT_EQ(std::string::npos, error.find("SceneSettings")) << "level slots stay silent";
    // With two candidates the slot is left empty; neither is picked.
    EXPECT_FALSE(IsManagerContextAvailable(ManagerContext::kTimeManager));
    EXPECT_EQ(render, GetManagerPtrFromContext(ManagerContext::kRenderSettings));
}

// Unlike the reset above, LoadManagers settles on one of two duplicates and reports it. It also
// creates missing managers, both level and global.
TEST_F(ManagerContextTest, LevelManagersComeAndGoWithTheScene)
{
    Object* render = Object::Produce(ClassID(RenderSettings));
    Object* second = Object::Produce(ClassID(RenderSettings));
    AwakeFromLoadQueue queue(kMemTempAlloc);
    ReportCapture reports;
    LoadManagers(queue);
    EXPECT_EQ(1, reports.Count("Multiple managers are loaded of type: RenderSettings"));
    Object* chosen = GetManagerPtrFromContext(ManagerContext::kRenderSettings);
    // Which duplicate wins is left open, so nothing should depend on the order.
    EXPECT_TRUE(chosen == render || chosen == second);
    ASSERT_TRUE(IsManagerContextAvailable(ManagerContext::kSceneSettings)) << "made from code";
    ASSERT_TRUE(IsManagerContextAvailable(ManagerContext::kTagManager)) << "made from code";

    dynamic_array<int> levelManagers(kMemTempAlloc);
    CollectLevelGameManagers(levelManagers);
    // The collected values are instance ids, and the SceneSettings manager comes first.
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kSceneSettings)->GetInstanceID(), levelManagers[0]);

    // Clears the level slots only; the global TagManager has to survive a scene change.
    DestroyLevelManagers();
    for (int slot = 17; slot < 22; ++slot)
        EXPECT_FALSE(IsManagerContextAvailable(slot)) << "slot " << slot;
    EXPECT_TRUE(IsManagerContextAvailable(ManagerContext::kTagManager));

    // Any destruction of a manager empties its slot.
    DestroySingleObject(GetManagerPtrFromContext(ManagerContext::kTagManager));
    EXPECT_FALSE(IsManagerContextAvailable(ManagerContext::kTagManager));
}
