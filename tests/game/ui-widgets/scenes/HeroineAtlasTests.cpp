// The heroine atlases: the scan over the stored and announced bundles, the download of an
// announced one and of a stored one whose MD5 differs from the patch list, against the loopback
// content server, and the lookup of a sprite's atlas.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/ui-widgets/scenes/HeroineAtlasManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/AppInfoSetting.h"
#include "tests/Support/StoredBundles.h"
#include "tests/Support/TestAtlas.h"
#include "tests/game/core/ContentTestSupport.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/ContentBundles.h"
#include "tools/servers/LoopbackContentServer.h"
#include "zunda/UIAtlas.h"

namespace contenttest
{
namespace
{
using game::HeroineAtlasManager;

class HeroineAtlasTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        HeroineAtlasManager::ResetForTests();
        ASSERT_TRUE(server.Listening());
        testsupport::SetAppInfoText("UpdateURL", server.BaseUrl());
    }
    void TearDown() override
    {
        testsupport::SetAppInfoText("UpdateURL", "");
        HeroineAtlasManager::ResetForTests();
        ContentTest::TearDown();
    }
    // The atlases loaded so far go (they stay loaded for the process otherwise).
    static void UnloadBundles()
    {
        std::vector<Object*> bundles;
        Object::FindObjectsOfType(ClassID(AssetBundle), &bundles);
        for (Object* bundle : bundles)
            UnloadAssetBundle(*static_cast<::AssetBundle*>(bundle), true);
    }
    static HeroineAtlasManager* Manager() { return HeroineAtlasManager::get_Instance(); }
    // The bundle of index `index`: an atlas object named after it.
    static content::Bytes Bundle(int index, content::BundleFault fault = content::BundleFault::None,
                                 content::BundleContainer container = content::BundleContainer::Web)
    {
        return content::BuildBundle(
            {"HeroineAtlas" + std::to_string(index), content::BundleAsset::Atlas, container, fault, "rows"});
    }
    void Store(int index, const content::Bytes& bytes)
    {
        WriteFile(PersistentPath("HeroineAtlas" + std::to_string(index)), bytes);
    }
    // Lists the file in the patch list (with the MD5 of `listed`) and serves it; answers its path.
    std::string Announce(int index, const content::Bytes& listed)
    {
        const std::string name = "HeroineAtlas" + std::to_string(index);
        const content::PatchRecord record{std::nullopt, "1.0", "Texture", name, std::nullopt};
        const std::string path = content::ContentTree::PatchFilePath(record);
        server.PutFile(path, listed);
        game::ResourceDownLoadManager::get_Instance()->AddPatchFileInfo(
            Entry("Texture", name, "1.0", content::Md5Hex(listed)));
        return path;
    }
    // The names of the listed atlases' objects, in list order.
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        HeroineAtlasManager::AtlasList* list = Manager()->HeroineAtlasList.Get();
        for (int32_t i = 0; i < list->get_Count(); ++i)
            names.push_back(TextOf(list->get_Item(i)->get_gameObject()->get_name()));
        return names;
    }
    bool Scanned()
    {
        return FramesUntil([] { return Manager()->get_IsLoaded(); });
    }

    servers::LoopbackContentServer server{0};
    testsupport::BundleLoading loading;
};

TEST_F(HeroineAtlasTest, TwoStoredBundlesLoadInOrderAndTheFirstMissingIndexEndsTheScan)
{
    Store(1, Bundle(1));
    Store(2, Bundle(2));
    Store(4, Bundle(4)); // after the gap: never tried
    Manager()->StartLoadAtlas();
    Manager()->StartLoadAtlas(); // during the scan: ignored
    ASSERT_TRUE(Scanned());
    EXPECT_EQ((std::vector<std::string>{"HeroineAtlas1", "HeroineAtlas2"}), Listed());
    // Once ended, a new start does nothing.
    Manager()->StartLoadAtlas();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(2u, Listed().size());
}

TEST_F(HeroineAtlasTest, AnAnnouncedBundleArrivesAfterTheScanHasEnded)
{
    // Built before anything loads: building a bundle again takes the ids of a loaded one's objects.
    const content::Bytes second = Bundle(2);
    Store(1, Bundle(1));
    const std::string path = Announce(2, second);
    Manager()->StartLoadAtlas();
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(std::vector<std::string>{"HeroineAtlas1"}, Listed()) << "the scan does not wait for the download";
    ASSERT_TRUE(FramesUntil([] { return Manager()->HeroineAtlasList->get_Count() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"HeroineAtlas1", "HeroineAtlas2"}), Listed());
    EXPECT_EQ(1, server.RequestCount(path));
    EXPECT_EQ(ReadFile(PersistentPath("HeroineAtlas2")), second) << "stored for the next start";
    FramesUntil([] { return CountNamed("DownLoadObjectHeroineAtlas2") == 0; }, 20);
    EXPECT_EQ(0, CountNamed("DownLoadObjectHeroineAtlas2")) << "the download's object goes when it is done";
}

TEST_F(HeroineAtlasTest, AStoredBundleWhoseMd5DiffersIsDownloadedAgainAndLoadedWhenItArrives)
{
    // The same atlas in another container: other bytes, which open as well.
    const content::Bytes listed = Bundle(1);
    const content::Bytes stale = Bundle(1, content::BundleFault::None, content::BundleContainer::Raw);
    ASSERT_NE(listed, stale);
    Store(1, stale);
    const std::string path = Announce(1, listed);
    Manager()->StartLoadAtlas();
    ASSERT_TRUE(Scanned());
    EXPECT_TRUE(Listed().empty()) << "the stale atlas is not listed";
    ASSERT_TRUE(FramesUntil([] { return Manager()->HeroineAtlasList->get_Count() == 1; }));
    EXPECT_EQ(1, server.RequestCount(path));
    EXPECT_EQ(ReadFile(PersistentPath("HeroineAtlas1")), listed);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(std::vector<std::string>{"HeroineAtlas1"}, Listed()) << "loaded once";
}

TEST_F(HeroineAtlasTest, AStoredBundleThatCannotBeOpenedIsSkippedAndTheScanGoesOn)
{
    struct Case
    {
        const char* name;
        content::BundleFault fault;
    };
    const Case cases[] = {
        {"not a container", content::BundleFault::NotAContainer},
        {"cut in half", content::BundleFault::Cut},
        {"no bundle object", content::BundleFault::NoBundleObject},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UnloadBundles();
        HeroineAtlasManager::ResetForTests();
        Store(1, Bundle(1, c.fault));
        Store(2, Bundle(2));
        Manager()->StartLoadAtlas();
        ASSERT_TRUE(Scanned());
        EXPECT_EQ(std::vector<std::string>{"HeroineAtlas2"}, Listed());
    }
}

TEST_F(HeroineAtlasTest, ASpritesAtlasIsTheFirstListedThatHoldsIt)
{
    const KestoEngine::Rect cell(0, 0, 4, 4);
    const KestoEngine::Color32 red(200, 0, 0, 255);
    zunda::UIAtlas* first = testatlas::MakeAtlas("first", 8, 8, {{"face_01", cell, cell, red}});
    zunda::UIAtlas* second =
        testatlas::MakeAtlas("second", 8, 8, {{"body_01", cell, cell, red}, {"face_01", cell, cell, red}});
    Manager()->HeroineAtlasList->Add(first);
    Manager()->HeroineAtlasList->Add(second);
    EXPECT_EQ(first, Manager()->GetAtlasByHeroineSprName(Str("face_01")));
    EXPECT_EQ(second, Manager()->GetAtlasByHeroineSprName(Str("body_01")));
    EXPECT_EQ(nullptr, Manager()->GetAtlasByHeroineSprName(Str("face_99")));
}
} // namespace
} // namespace contenttest
