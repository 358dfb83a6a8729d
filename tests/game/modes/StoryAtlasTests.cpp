// The story player's extra-picture atlases: the walk over the stored and announced files at a
// story's start, the fetch of an announced file and of a stale one, against the loopback content
// server, and their release when the story is skipped or cleared.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/modes/StoryEventManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/AppInfoSetting.h"
#include "tests/Support/StoredBundles.h"
#include "tests/game/core/ContentTestSupport.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/ContentBundles.h"
#include "tools/servers/LoopbackContentServer.h"
#include "zunda/UIAtlas.h"

namespace contenttest
{
namespace
{
using game::StoryEventManager;

class StoryAtlasTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        StoryEventManager::ResetForTests();
        ASSERT_TRUE(server.Listening());
        testsupport::SetAppInfoText("UpdateURL", server.BaseUrl());
    }
    void TearDown() override
    {
        if (StoryEventManager* story = StoryEventManager::get_Instance(); brask::IsAlive(story))
            story->UnloadAdditionAtlas();
        testsupport::SetAppInfoText("UpdateURL", "");
        StoryEventManager::ResetForTests();
        ContentTest::TearDown();
    }
    static StoryEventManager* Story() { return StoryEventManager::get_Instance(); }
    static std::string Name(int n) { return "StoryEventAddition" + std::to_string(n); }
    static content::Bytes Bundle(int n, content::BundleContainer container = content::BundleContainer::Web)
    {
        return content::BuildBundle(
            {Name(n), content::BundleAsset::Atlas, container, content::BundleFault::None, "rows"});
    }
    void Store(int n, const content::Bytes& bytes) { WriteFile(PersistentPath(Name(n)), bytes); }
    // Lists the file in the patch list (with the MD5 of `listed`) and serves it; answers its path.
    std::string Announce(int n, const content::Bytes& listed)
    {
        const content::PatchRecord record{std::nullopt, "1.0", "Texture", Name(n), std::nullopt};
        const std::string path = content::ContentTree::PatchFilePath(record);
        server.PutFile(path, listed);
        game::ResourceDownLoadManager::get_Instance()->AddPatchFileInfo(
            Entry("Texture", Name(n), "1.0", content::Md5Hex(listed)));
        return path;
    }
    // The names of the loaded atlases' objects, in list order.
    static std::vector<std::string> Loaded()
    {
        std::vector<std::string> names;
        StoryEventManager::AtlasList* list = Story()->AdditionAtlasList.Get();
        for (int32_t i = 0; i < list->get_Count(); ++i)
            names.push_back(TextOf(list->get_Item(i)->get_gameObject()->get_name()));
        return names;
    }
    bool LoadedCount(int32_t n)
    {
        return FramesUntil([n] { return Story()->AdditionAtlasList->get_Count() == n; });
    }

    servers::LoopbackContentServer server{0};
    testsupport::BundleLoading loading;
};

TEST_F(StoryAtlasTest, StoredFilesLoadInOrderAnAnnouncedOneIsFetchedAndTheFirstGapEndsTheWalk)
{
    // Built before anything loads: building a bundle again takes the ids of a loaded one's objects.
    const content::Bytes third = Bundle(3);
    Store(1, Bundle(1));
    Store(2, Bundle(2));
    Store(5, Bundle(5)); // after the gap at 4: never tried
    const std::string path = Announce(3, third);
    Story()->LoadAdditionAtlas();
    ASSERT_TRUE(LoadedCount(2));
    EXPECT_EQ((std::vector<std::string>{Name(1), Name(2)}), Loaded());
    ASSERT_TRUE(LoadedCount(3));
    EXPECT_EQ((std::vector<std::string>{Name(1), Name(2), Name(3)}), Loaded()) << "the fetched file joins last";
    EXPECT_EQ(3, Story()->AdditionAssetBundleList->get_Count());
    EXPECT_EQ(1, server.RequestCount(path));
    EXPECT_EQ(ReadFile(PersistentPath(Name(3))), third) << "stored for the next story";
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(3u, Loaded().size()) << "file 5 stays untried";
    FramesUntil([] { return CountNamed("DownLoadObjectStoryEventAddition3") == 0; }, 20);
    EXPECT_EQ(0, CountNamed("DownLoadObjectStoryEventAddition3"));
}

TEST_F(StoryAtlasTest, AStaleStoredFileIsFetchedAgainAndAMatchingOneIsUsedAsItIs)
{
    const content::Bytes listed = Bundle(1);
    const content::Bytes stale = Bundle(1, content::BundleContainer::Raw);
    const content::Bytes second = Bundle(2);
    ASSERT_NE(listed, stale);
    Store(1, stale);
    const std::string stalePath = Announce(1, listed);
    Store(2, second);
    const std::string matchingPath = Announce(2, second);
    Story()->LoadAdditionAtlas();
    ASSERT_TRUE(LoadedCount(1));
    EXPECT_EQ(std::vector<std::string>{Name(2)}, Loaded()) << "the stale file waits for its fetch";
    ASSERT_TRUE(LoadedCount(2));
    EXPECT_EQ((std::vector<std::string>{Name(2), Name(1)}), Loaded());
    EXPECT_EQ(1, server.RequestCount(stalePath));
    EXPECT_EQ(0, server.RequestCount(matchingPath));
    EXPECT_EQ(ReadFile(PersistentPath(Name(1))), listed);
}

TEST_F(StoryAtlasTest, NoFilesLoadsNothingAndAReleaseLetsEveryAtlasAndBundleGo)
{
    Story()->LoadAdditionAtlas();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(Loaded().empty());
    EXPECT_EQ(nullptr, Story()->GetAtlas(brask::String::New("fx_cup")));

    Store(1, Bundle(1));
    Story()->LoadAdditionAtlas();
    ASSERT_TRUE(LoadedCount(1));
    brask::Ref<zunda::UIAtlas> atlas = Story()->AdditionAtlasList->get_Item(0);
    ASSERT_TRUE(brask::IsAlive(atlas.Get()));
    // A skip lets the story's atlases go.
    Story()->SkipBtnClick();
    EXPECT_TRUE(Loaded().empty());
    EXPECT_EQ(0, Story()->AdditionAssetBundleList->get_Count());
    EXPECT_FALSE(brask::IsAlive(atlas.Get())) << "the bundle goes with what was made from it";
    // The next story loads them again.
    Story()->LoadAdditionAtlas();
    EXPECT_TRUE(LoadedCount(1));
}
} // namespace
} // namespace contenttest
