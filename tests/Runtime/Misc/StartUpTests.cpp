// Start-up from a builder-made "mainData" (the play-data generator's): the engine without graphics,
// the settings and input managers, the engine's graphics side, every global manager, then the
// first scene through a main-data load; shut-down leaves no live object. Its own executable: the
// engine's whole life runs once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/File/File.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/EngineInitialization.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/Support/ConsoleCapture.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace fs = std::filesystem;

int gAfterLoadCalls = 0;
void CountAfterLoad(Object*, void*)
{
    ++gAfterLoadCalls;
}

TEST(StartUp, BuilderMainDataStartsTheEngineAndLoadsTheFirstScene)
{
    const fs::path bundle = testfolders::TestPath("bundle");
    const std::string command = std::string(KESTO_MAKE_PLAY_DATA) + " " + bundle.string() + " > /dev/null";
    ASSERT_EQ(0, std::system(command.c_str()));
    const std::string data = (bundle / "Data").string();

    InitializeScriptingBackend();
    InitPathNamePersistentManager();
    File::SetCurrentDirectory(data);
    ConsoleCapture console;

    ASSERT_TRUE(InitializeEngineNoGraphics(&RegisterAllClasses));
    ASSERT_EQ("", PlayerLoadSettingsAndInput("mainData"));
    for (int slot : {ManagerContext::kPlayerSettings, ManagerContext::kInputManager, ManagerContext::kBuildSettings,
                     ManagerContext::kGraphicsSettings, ManagerContext::kQualitySettings})
        EXPECT_NE(nullptr, GetManagerPtrFromContext(slot)) << "settings slot " << slot;
    EXPECT_EQ(nullptr, GetManagerPtrFromContext(ManagerContext::kTimeManager)) << "loaded with graphics";

    ASSERT_TRUE(InitializeEngineGraphics());
    ASSERT_EQ("", PlayerLoadGlobalManagers("mainData"));
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
        EXPECT_NE(nullptr, GetManagerPtrFromContext(slot)) << "global slot " << slot;
    EXPECT_EQ("mainData", GetBuildSettings().GetLevelPathName(0)) << "the build settings name the first level";
    ASSERT_NE(nullptr, GetScriptingManager());
    EXPECT_NE(nullptr, GetScriptingManager()->GetCommonClasses().monoObject)
        << "the script manager opened the assemblies the data names";

    // The run-time instance-id counter moved past the managers' range.
    Object* runtimeObject = Object::Produce(ClassID(BuildSettings));
    EXPECT_GT(std::abs(runtimeObject->GetInstanceID()), 10000);
    DestroySingleObject(runtimeObject);

    // A call waiting for the next completed load, on an object that lives through it.
    Object* waiting = Object::Produce(ClassID(BuildSettings));
    waiting->SetHideFlags(kDontSave);
    CallDelayed(&CountAfterLoad, waiting, -1.0f, nullptr, 0.0f, nullptr, DelayedCallMode::AfterLoad);
    gAfterLoadCalls = 0;

    PreloadLevelOperation* load = PreloadLevelOperation::LoadLevel("mainData", "sharedassets0.assets", 0,
                                                                   PreloadLevelOperation::kLoadMainData, true);
    ASSERT_NE(nullptr, load);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(load->IsDone());
    load->Release();
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
        EXPECT_NE(nullptr, GetManagerPtrFromContext(slot)) << "after the load, global slot " << slot;
    EXPECT_EQ(1, gAfterLoadCalls) << "the completed load ran the calls waiting for it";
    DestroySingleObject(waiting);
    ReleasePreloadManager();

    CleanupEngine();
    EXPECT_EQ(0, Object::GetLoadedObjectCount());
    CleanupPersistentManager();
}
} // namespace
