// The content builders: every kind builds into its output, and what the play data's resource
// directory names is in the resources file it was written beside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/Support/TestFolders.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/PlayDataBuilders.h"

namespace
{
class ContentBuilders : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
    }
    void SetUp() override
    {
        CleanupPersistentManager();
        InitPathNamePersistentManager();
    }
    void TearDown() override { CleanupPersistentManager(); }
};

TEST_F(ContentBuilders, EveryKindBuildsIntoItsOutput)
{
    for (const builders::BuilderEntry& entry : builders::AllBuilders())
    {
        SCOPED_TRACE(entry.kind);
        std::vector<UInt8> bytes;
        if (entry.output == builders::OutputKind::kSerializedFile)
            EXPECT_TRUE(builders::BuildSerializedFile(entry.kind, testfolders::TestPath(entry.kind), {}, bytes));
        else
            EXPECT_TRUE(builders::BuildBundleContainer(entry.kind, bytes));
        EXPECT_FALSE(bytes.empty());
    }
    std::vector<UInt8> bytes;
    EXPECT_FALSE(builders::BuildSerializedFile("no such kind", testfolders::TestPath("none"), {}, bytes));
    EXPECT_FALSE(builders::BuildBundleContainer("mainData", bytes)) << "a file kind is no bundle";
}

TEST_F(ContentBuilders, ResourceDirectoryNamesWhatTheResourcesFileHolds)
{
    // Relative paths from the data folder, as make-play-data writes them and the player opens them.
    struct CurrentFolder
    {
        std::filesystem::path before = std::filesystem::current_path();
        ~CurrentFolder() { std::filesystem::current_path(before); }
    } restore;
    std::filesystem::current_path(testfolders::TestFolder());
    const std::string mainData = "mainData";
    ASSERT_TRUE(builders::WriteSerializedFile("resources", builders::kResourcesFile, {}));
    ASSERT_TRUE(builders::WriteSerializedFile("mainData", mainData, {}));

    // Read back as the player would: the directory from the main file, the asset from its own file.
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    PersistentManager& files = GetPersistentManager();
    ResourceManager* directory = nullptr;
    for (SInt32 pathID = 1; pathID < 32 && directory == nullptr; ++pathID)
        directory = dynamic_pptr_cast<ResourceManager*>(
            PPtr<Object>::FromInstanceID(files.GetInstanceIDFromPathAndFileID(mainData, pathID)).Resolve());
    ASSERT_NE(directory, nullptr);
    const ResourceManager::Range range = directory->GetPathRange("Markers/Marker");
    ASSERT_NE(range.first, range.second);
    auto* marker = dynamic_pptr_cast<GameObject*>(static_cast<Object*>(range.first->second));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(std::string(marker->GetName()), "Marker");
}
} // namespace
