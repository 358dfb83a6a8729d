// Start-up records of the player: the level-loading keep list, level resolution by name and
// index, and a level replacing the current one.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/File/File.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/LogAssert.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "tests/Support/TestGameObjects.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Support/TestFolders.h"

namespace
{
std::vector<std::string> gLog;
bool CaptureLog(LogType, const char* format, va_list args)
{
    char buffer[1024];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    gLog.push_back(buffer);
    return true;
}

// A module's run-time initialiser and clean-up, counted.
int gModuleInitialized = 0;
int gModuleCleanedUp = 0;
RegisterRuntimeInitializeAndCleanup gCountedModule([] { ++gModuleInitialized; }, [] { ++gModuleCleanedUp; }, 0);

class PlayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
    }
};

TEST_F(PlayerTest, KeepListDropsDestroyedObjectsWithoutSkippingLiveOnes)
{
    std::vector<Object*> objects;
    for (int i = 0; i < 4; ++i)
        objects.push_back(Object::Produce(ClassID(BuildSettings)));
    LevelLoading record;
    for (Object* o : objects)
        record.DontDestroyOnLoad(o->GetInstanceID());
    const int a = objects[0]->GetInstanceID();
    const int c = objects[2]->GetInstanceID();
    DestroySingleObject(objects[1]);
    DestroySingleObject(objects[3]);
    record.CompactKeepList();
    EXPECT_EQ((std::vector<int>{a, c}), record.GetKeepList());
    record.ResetLoadLevel(2);
    EXPECT_TRUE(record.GetKeepList().empty());
    EXPECT_EQ(2, record.GetLevelIndex());
    DestroySingleObject(objects[0]);
    DestroySingleObject(objects[2]);
}

TEST_F(PlayerTest, LevelsResolveToTheirFilesAndSharedAssets)
{
    const std::filesystem::path folder = testfolders::TestFolder();
    for (const char* name : {"mainData", "level0", "level1", "level2"})
        std::ofstream(folder / name) << "x";
    File::SetCurrentDirectory(folder.string());
    auto* build = static_cast<BuildSettings*>(Object::Produce(ClassID(BuildSettings)));
    build->levels = {"Title.kesto", "Lobby.kesto", "Battle.kesto", "Shop.kesto", "Gone.kesto"};
    build->AwakeFromLoad(kDidLoadFromDisk);
    SetManagerPtrInContext(ManagerContext::kBuildSettings, build);

    std::string level, assets;
    int index = 0;
    EXPECT_TRUE(GetLevelAndAssetPath("lobby", -1, level, assets, index));
    EXPECT_EQ("level0", level);
    EXPECT_EQ("sharedassets1.assets", assets);
    EXPECT_EQ(1, index);
    EXPECT_TRUE(GetLevelAndAssetPath("", 3, level, assets, index));
    EXPECT_EQ("level2", level);
    EXPECT_EQ("sharedassets3.assets", assets);

    gLog.clear();
    SetLogEntryHandler(&CaptureLog);
    EXPECT_FALSE(GetLevelAndAssetPath("Gone", -1, level, assets, index)) << "its file is not in the data folder";
    EXPECT_FALSE(GetLevelAndAssetPath("Nowhere", -1, level, assets, index));
    SetLogEntryHandler(nullptr);
    EXPECT_EQ("", level);
    EXPECT_EQ(-1, index);
    ASSERT_EQ(2u, gLog.size());
    EXPECT_NE(std::string::npos,
              gLog[1].find("Level 'Nowhere' (-1) couldn't be loaded because it has not been added to the build "
                           "settings.\nTo add a level to the build settings use the menu File->Build Settings..."));

    SetManagerPtrInContext(ManagerContext::kBuildSettings, nullptr);
    DestroySingleObject(build);
    File::SetCurrentDirectory("");
}
// A level replacing the current one: the kept objects and what they reference survive the unload
// with their flags as before (a child kept on its own and through its parent is marked and
// unmarked once), the rest of the scene goes, the on-screen keyboard is hidden, and after the load
// the scripts hear of the level, the after-load callbacks run once and the record names a level
// that came from an asset bundle.
TEST_F(PlayerTest, LevelLoadKeepsWhatIsKeptAndTellsEveryone)
{
    static int afterLoad = 0;
    static int inputResets = 0;
    static std::vector<std::string> messages;
    afterLoad = 0;
    inputResets = 0;
    messages.clear();
    gPlayerLoopServices.resetInput = [] {
        EXPECT_TRUE(messages.empty()) << "input is reset before the level completes";
        ++inputResets;
    };
    const CallbackArray::Callback countAfterLoad = [] { ++afterLoad; };
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Register(countAfterLoad);
    gPlayerLoopServices.sendMessageToEveryone = [](const char* message, int argument) {
        messages.push_back(std::string(message) + "(" + std::to_string(argument) + ")");
    };

    GameObject* kept = NewGameObjectWithTransform("Kept");
    GameObject* child = NewGameObjectWithTransform("Child", true, kept);
    GameObject* other = NewGameObjectWithTransform("Other");
    const int keptID = kept->GetInstanceID(), childID = child->GetInstanceID(), otherID = other->GetInstanceID();
    const int childTransformID = child->GetTransformPtr()->GetInstanceID();
    const UInt32 childFlags = child->GetHideFlags();
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    ASSERT_FALSE(KestoKeyboard_IsDone());

    if (GetPersistentManagerPtr() == nullptr)
        InitPathNamePersistentManager();
    LevelLoading record;
    record.ResetLoadLevel(0);
    record.DontDestroyOnLoad(keptID);
    record.DontDestroyOnLoad(childID);
    record.DontDestroyOnLoad(otherID + 1000000); // no such object: dropped
    record.SetPendingLevelName("FromBundle");
    {
        AwakeFromLoadQueue queue(kMemTempAlloc);
        record.LoadLevel(-1, "BuildPlayer-FromBundle", queue);
    }

    EXPECT_NE(nullptr, Object::IDToPointer(keptID));
    EXPECT_NE(nullptr, Object::IDToPointer(childID));
    EXPECT_NE(nullptr, Object::IDToPointer(childTransformID));
    EXPECT_EQ(nullptr, Object::IDToPointer(otherID)) << "not kept: unloaded with the level";
    EXPECT_EQ(childFlags, child->GetHideFlags()) << "the keep mark is taken off again";
    EXPECT_EQ(2u, record.GetKeepList().size());
    EXPECT_TRUE(KestoKeyboard_IsDone()) << "the keyboard is hidden with the level";
    EXPECT_EQ(std::vector<std::string>{"OnLevelWasLoaded(-1)"}, messages);
    EXPECT_EQ(1, afterLoad);
    EXPECT_EQ(1, inputResets);
    EXPECT_EQ(-1, record.GetLevelIndex());
    EXPECT_TRUE(record.IsLoadedFromAssetBundle());
    EXPECT_EQ("FromBundle", record.GetLoadedLevelName());

    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Unregister(countAfterLoad);
    gPlayerLoopServices = PlayerLoopServices();
    KeyboardDelegate::Destroy();
    DestroyAllGameObjectsAndComponents();
}
// A level that only a loaded asset bundle carries resolves by name to the bundle's scene file; the
// load then records that the level came from a bundle, under its name. Once the bundle's file is
// unloaded the name resolves through the build settings again.
TEST_F(PlayerTest, LevelOnlyInALoadedBundleResolvesToTheBundleScene)
{
    if (GetPersistentManagerPtr() == nullptr)
        InitPathNamePersistentManager();
    Object* content = Object::Produce(ClassID(BuildSettings));
    const std::vector<UInt8> bytes = SerializedFileWriter::BuildFromObjects("BuildPlayer-Arena", {{1, content}});
    DestroySingleObject(content);
    std::vector<UInt8> block(kMemorySerializedFileBlockSize, 0);
    ASSERT_LE(bytes.size(), block.size());
    std::memcpy(block.data(), bytes.data(), bytes.size());
    UInt8* blocks[] = {block.data()};
    ASSERT_TRUE(
        GetPersistentManager().LoadMemoryBlockStream("BuildPlayer-Arena", blocks, 0, static_cast<int>(bytes.size())));
    EXPECT_TRUE(GetHasLateBoundLevelFromAssetBundle("Arena"));
    EXPECT_FALSE(GetHasLateBoundLevelFromAssetBundle("arena")) << "bundle scene names are exact";

    LevelLoading& record = GetLevelLoading();
    record.ResetLoadLevel(0);
    std::string level, assets;
    int index = 7;
    ASSERT_TRUE(GetLevelAndAssetPath("Arena", -1, level, assets, index));
    EXPECT_EQ("BuildPlayer-Arena", level);
    EXPECT_EQ("BuildPlayer-Arena.sharedAssets", assets);
    EXPECT_EQ(-1, index);
    {
        AwakeFromLoadQueue queue(kMemTempAlloc);
        record.LoadLevel(index, level, queue);
    }
    EXPECT_TRUE(record.IsLoadedFromAssetBundle());
    EXPECT_EQ("Arena", record.GetLoadedLevelName());

    EXPECT_TRUE(GetPersistentManager().UnloadStream("BuildPlayer-Arena"));
    EXPECT_FALSE(GetHasLateBoundLevelFromAssetBundle("Arena"));
    gLog.clear();
    SetLogEntryHandler(&CaptureLog);
    EXPECT_FALSE(GetLevelAndAssetPath("Arena", -1, level, assets, index)) << "no build settings name it";
    SetLogEntryHandler(nullptr);
    EXPECT_EQ("", level);
    record.ResetLoadLevel(0);
    DestroyAllGameObjectsAndComponents();
}
// The run time starts once however often it is asked, and a clean-up without a start, or a second
// one, does nothing. In a child process: the clean-up takes the whole run time down.
TEST(PlayerRuntimeDeathTest, InitializesOnceAndCleansUpOnce)
{
    EXPECT_EXIT(
        {
            RuntimeCleanup();
            const bool untouched = gModuleInitialized == 0 && gModuleCleanedUp == 0 && !IsRuntimeInitialized();
            RuntimeInitialize();
            RuntimeInitialize();
            const bool once = gModuleInitialized == 1 && IsRuntimeInitialized();
            RuntimeCleanup();
            RuntimeCleanup();
            const bool cleaned = gModuleCleanedUp == 1 && !IsRuntimeInitialized();
            std::_Exit(untouched && once && cleaned ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
