// The content builders: every kind builds into its output, what the play data's resource
// directory names is in the resources file it was written beside, and the engine's resource file
// answers the built-in table's lookups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Support/FileObjects.h"
#include "tests/Support/LogCapture.h"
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
    void TearDown() override
    {
        // What the tests read back from files goes with the files.
        UnloadObjectsReadFromFiles();
        CleanupPersistentManager();
    }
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

// Written as make-play-data writes it and read under the name the engine knows it by, the way the
// player maps it: each built row answers the built-in table by (class, name); what the file leaves
// out is reported, not crashed on.
TEST_F(ContentBuilders, BuiltinResourceFileAnswersTheEngineTable)
{
    const std::string file = testfolders::TestPath(builders::kBuiltinResourcesFile);
    ASSERT_TRUE(builders::WriteSerializedFile("kesto default resources", file, {}));
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    GetPersistentManager().SetPathRemap("library/kesto default resources", file);
    InitializeAllResources();
    BuiltinResourceManager& table = GetBuiltinResourceManager();

    const struct
    {
        const char* name;
        int classID;
    } found[] = {
        {"WarningSign.psd", ClassID(Texture2D)},
        {"Arial.ttf", ClassID(Texture2D)},
        {"GameSkin/slidert humb hover.png", ClassID(Texture2D)},
        {"Terrain", ClassID(MonoScript)},
        {"GUISkin", ClassID(MonoScript)},
    };
    for (const auto& c : found)
    {
        SCOPED_TRACE(c.name);
        Object* resource = table.GetResource(c.classID, c.name);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->GetClassID(), c.classID);
        EXPECT_EQ(std::string(resource->GetName()), c.name);
    }
    auto* terrain = table.GetResource<MonoScript>("Terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->GetScriptFullClassName(), "KestoEngine.Terrain");
    EXPECT_EQ(terrain->GetAssemblyName(), "KestoEngine.dll");
    EXPECT_EQ(table.GetResource(ClassID(Texture2D), "warningsign.psd"), nullptr) << "names are case-sensitive";

    // The built-in font: a dynamic font on the Liberation Sans bytes, with its cache texture and
    // its material on the font shader.
    auto* font = table.GetResource<Font>("Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsDynamic());
    std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
    const std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, font->GetFontData());
    EXPECT_EQ(static_cast<Object*>(font->GetTexture()), table.GetResource(ClassID(Texture2D), "Arial.ttf"));
    Material* material = font->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetTexture(Fennic::FastPropertyName("_MainTex")), static_cast<Texture*>(font->GetTexture()))
        << "the font's glyph texture is its material's main texture";
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_EQ(material->GetShader(), table.GetResource(ClassID(Shader), "Font.shader"));

    // A row whose class the file does not carry yet is reported and answers null.
    LogCapture log;
    EXPECT_EQ(table.GetResource(Object::StringToClassID("Mesh"), "Cube.fbx"), nullptr);
    EXPECT_TRUE(LogCapture::Contains("The resource Cube.fbx could not be loaded from the resource file!"))
        << LogCapture::All();
}
} // namespace
