// The thumbnail and icon atlases of ThumbnailAtlasManager: stored seasons are counted until the
// first one neither stored nor listed, a listed one comes by download, a file whose MD5 keeps
// differing is fetched a bounded number of times, and the battle and thumbnail atlases are freed
// as asked. The bundles are the content builder's, opened with AssetBundle.CreateFromMemory.
#include <string>
#include <vector>

#include "game/core/ResourceDownLoadManager.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "tests/Support/AppInfoSetting.h"
#include "tests/Support/RegisteredShaders.h"
#include "tests/Support/StoredBundles.h"
#include "tests/game/core/ContentTestSupport.h"
#include "tools/content/AtlasBundles.h"
#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackContentServer.h"
#include "zunda/UIAtlas.h"

namespace contenttest
{
namespace
{
using game::ThumbnailAtlasManager;
using KestoEngine::GameObject;

// Put lists files under this version and ServerPath builds the served path from it; a download
// finds its file only while the two agree.
constexpr const char* kVersion = "1.0";

// Lets a test decide for each atlas what the patch list says, what the server gives and what is
// already on disk, and then counts the requests the manager makes.
class ThumbnailAtlasTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        ThumbnailAtlasManager::ResetForTests();
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_TRUE(server.Listening());
        // The manager's downloads go to the address set here, so it must be set before any load
        // starts.
        testsupport::SetAppInfoText("UpdateURL", server.BaseUrl());
        // The manager switches atlas materials to the shader of this name, so one has to be
        // registered under it.
        shader = FindOrMakeRegisteredShader(ThumbnailAtlasManager::c_AtlasShader);
    }
    void TearDown() override
    {
        // Cleared so that later tests do not turn to a server that is gone.
        testsupport::SetAppInfoText("UpdateURL", "");
        // The manager lets go of its atlases before the shader their materials use is destroyed.
        ThumbnailAtlasManager::ResetForTests();
        DestroySingleObject(shader);
        ContentTest::TearDown();
    }
    static ThumbnailAtlasManager* Manager() { return ThumbnailAtlasManager::get_Instance(); }
    // An atlas with two sprites named after it, such as BossIcon_a and BossIcon_b.
    static content::Bytes Bundle(const std::string& name)
    {
        return content::BuildAtlasBundle({name, {name + "_a", name + "_b"}});
    }
    static std::string ServerPath(const std::string& name)
    {
        return content::ContentTree::PatchFilePath({std::nullopt, kVersion, "Atlas", name, std::nullopt});
    }
    // Listed with the MD5 of `listed`, served as `served`, stored as `stored` (none when empty).
    void Put(const std::string& name, const content::Bytes& listed, const content::Bytes& served,
             const content::Bytes& stored)
    {
        // The digest is always that of `listed`, so passing other bytes as served or stored gives
        // a file that fails the comparison.
        game::ResourceDownLoadManager::get_Instance()->AddPatchFileInfo(
            Entry("Atlas", name, kVersion, content::Md5Hex(listed)));
        server.PutFile(ServerPath(name), served);
        if (!stored.empty())
            WriteFile(PersistentPath(name), stored);
    }
    // The same bytes in all three places: the stored file matches its listed digest and needs no
    // download.
    void Stored(const std::string& name)
    {
        const content::Bytes bytes = Bundle(name);
        Put(name, bytes, bytes, bytes);
    }
    // With the icons in place, the only downloads are those a test arranges itself.
    void StoreIcons()
    {
        for (const char* icon : {"BossIcon", "SkillIcon", "EventBoxIcon"})
            Stored(icon);
    }
    // False if the frames run out first. True does not mean that every atlas is there: downloads
    // may still be running, so tests expecting one wait for it separately.
    bool LoadAll()
    {
        Manager()->StartLoadAtlas();
        return FramesUntil([] { return Manager()->get_IsLoaded(); });
    }
    static std::string NameOf(zunda::UIAtlas* atlas)
    {
        return atlas != nullptr ? TextOf(atlas->get_gameObject()->get_name()) : std::string("<none>");
    }

    // As members, the server and the bundle loading outlast TearDown, which resets the manager
    // while both still exist.
    servers::LoopbackContentServer server{0};
    testsupport::BundleLoading loading;
    Shader* shader = nullptr;
};

TEST_F(ThumbnailAtlasTest, StoredSeasonsAreCountedUntilOneIsNeitherStoredNorListedAndIconsLoadWithTheCombiningShader)
{
    // Stored in reverse order of their seasons: positions follow the names.
    Stored("ThumbnailSeason2");
    Stored("ThumbnailSeason1");
    StoreIcons();
    ASSERT_TRUE(LoadAll());

    // Positions count from 1, and the first one past the last season gives null.
    EXPECT_EQ(NameOf(Manager()->GetThumbnailAtlas(1)), "ThumbnailSeason1");
    EXPECT_EQ(NameOf(Manager()->GetThumbnailAtlas(2)), "ThumbnailSeason2");
    EXPECT_EQ(Manager()->GetThumbnailAtlas(3), nullptr);
    // Two seasons, two bundles: the three icon bundles are not counted in this list.
    EXPECT_EQ(Manager()->m_ThumbnailAtlaAssetBundles->get_Count(), 2);
    EXPECT_EQ(NameOf(Manager()->GetBossIconAtlas()), "BossIcon");
    EXPECT_EQ(NameOf(Manager()->GetSkillIconAtlas()), "SkillIcon");
    EXPECT_EQ(NameOf(Manager()->GetEventBoxIconAtlas()), "EventBoxIcon");
    // The atlas came whole out of its bundle: its sprites, its texture, and the shader switched.
    zunda::UIAtlas* season1 = Manager()->GetThumbnailAtlas(1);
    EXPECT_NE(season1->GetSprite(Str("ThumbnailSeason1_b")), nullptr);
    // Stops the test when there is no material, since the shader is read through it below.
    ASSERT_NE(season1->get_spriteMaterial(), nullptr);
    EXPECT_NE(season1->get_texture(), nullptr);
    // One thumbnail and one icon atlas, as both kinds must have their shader switched.
    for (zunda::UIAtlas* atlas : {season1, Manager()->GetSkillIconAtlas()})
        EXPECT_EQ(TextOf(atlas->get_spriteMaterial()->get_shader()->get_name()), ThumbnailAtlasManager::c_AtlasShader);

    // A second start goes through nothing again.
    const int requests = server.RequestCount(ServerPath("ThumbnailSeason1"));
    Manager()->StartLoadAtlas();
    // Gives a download started by mistake a few frames to reach the server.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Manager()->m_ThumbnailAtlaAssetBundles->get_Count(), 2);
    EXPECT_EQ(server.RequestCount(ServerPath("ThumbnailSeason1")), requests);
}

TEST_F(ThumbnailAtlasTest, AListedSeasonNotStoredIsDownloadedWithoutHoldingTheLoadAndJoinsInItsPlace)
{
    Stored("ThumbnailSeason1");
    const content::Bytes second = Bundle("ThumbnailSeason2");
    // Empty stored bytes write no file: season 2 is listed and served but not on disk.
    Put("ThumbnailSeason2", second, second, {});
    Stored("ThumbnailSeason3");
    StoreIcons();
    // Season 3 is counted though season 2 has not arrived; it arrives after and takes its place.
    ASSERT_TRUE(LoadAll());
    // Position 3 is filled only once all three are held; until season 2 arrives, season 3 stands
    // second. Waiting for position 2 would therefore end too early.
    ASSERT_TRUE(FramesUntil([] { return Manager()->GetThumbnailAtlas(3) != nullptr; }));
    EXPECT_EQ(NameOf(Manager()->GetThumbnailAtlas(2)), "ThumbnailSeason2");
    EXPECT_EQ(NameOf(Manager()->GetThumbnailAtlas(3)), "ThumbnailSeason3");
    // The first download matches its digest, so there is no second.
    EXPECT_EQ(server.RequestCount(ServerPath("ThumbnailSeason2")), 1);
    EXPECT_TRUE(FramesUntil([] { return GameObject::Find(Str("DownLoadObjectThumbnailSeason2")) == nullptr; }));
}

TEST_F(ThumbnailAtlasTest, TheDownloadObjectOfAListedSeasonIsNamedAfterIt)
{
    const content::Bytes second = Bundle("ThumbnailSeason2");
    Put("ThumbnailSeason2", second, second, {});
    Stored("ThumbnailSeason1");
    StoreIcons();
    Manager()->StartLoadAtlas();
    // The routine runs to the download in its first frames, before the file has arrived.
    bool seen = false;
    // The object exists only while its download runs, so it is looked for in each frame and the
    // loop ends at the first sight of it. Looking before running a frame also catches one made by
    // the start call itself.
    for (int i = 0; i < 20 && !seen; ++i)
    {
        seen = GameObject::Find(Str("DownLoadObjectThumbnailSeason2")) != nullptr;
        if (!seen)
            Frame();
    }
    EXPECT_TRUE(seen);
}

TEST_F(ThumbnailAtlasTest, AnAtlasWhoseDigestKeepsDifferingIsFetchedAtMostThreeTimesThenLeftOut)
{
    struct Case
    {
        const char* name;
        bool icon;
    };
    // Thumbnails and icons are both held to the limit, so each is tried once.
    for (const Case& c : {Case{"ThumbnailSeason1", false}, Case{"SkillIcon", true}})
    {
        SCOPED_TRACE(c.name);
        // The second round starts with a manager that has no atlases and no load behind it.
        ThumbnailAtlasManager::ResetForTests();
        // The list names bytes the server never gives.
        const content::Bytes listed = Bundle(c.name);
        // A sound bundle under the same name but with another sprite, so that only its digest is
        // wrong. It is stored as well as served, which makes the stored copy fail first and starts
        // the downloads.
        const content::Bytes other = content::BuildAtlasBundle({c.name, {"other"}});
        Put(c.name, listed, other, other);
        // The load still reports its end, although this atlas never comes.
        ASSERT_TRUE(LoadAll());
        const std::string downloadObject = std::string("DownLoadObject") + c.name;
        // Waits for both: the last request is counted before its download has finished, and the
        // object goes only after that.
        ASSERT_TRUE(FramesUntil([&] {
            return server.RequestCount(ServerPath(c.name)) == ThumbnailAtlasManager::c_MaxHashDownloads &&
                   GameObject::Find(Str(downloadObject.c_str())) == nullptr;
        }));
        // Further frames in which a fetch beyond the limit would raise the count.
        for (int i = 0; i < 10; ++i)
            Frame();
        EXPECT_EQ(server.RequestCount(ServerPath(c.name)), ThumbnailAtlasManager::c_MaxHashDownloads);
        // An atlas that differs is left out, not used in spite of its digest.
        EXPECT_EQ(c.icon ? Manager()->GetSkillIconAtlas() : Manager()->GetThumbnailAtlas(1), nullptr);
        EXPECT_TRUE(log->Contains(std::string("The atlas bundle ") + c.name + " still differs"));
    }
}

TEST_F(ThumbnailAtlasTest, DroppingTheThumbnailsKeepsTheIconsAndReloadingBringsThemBack)
{
    Stored("ThumbnailSeason1");
    StoreIcons();
    ASSERT_TRUE(LoadAll());
    // Without an atlas held here, finding none after the drop would prove nothing.
    ASSERT_NE(Manager()->GetThumbnailAtlas(1), nullptr);

    Manager()->DestroyThumbnailAtlas();
    EXPECT_EQ(Manager()->GetThumbnailAtlas(1), nullptr);
    EXPECT_EQ(Manager()->m_ThumbnailAtlaAssetBundles->get_Count(), 0);
    EXPECT_EQ(NameOf(Manager()->GetBossIconAtlas()), "BossIcon");
    // Finding a sprite shows that the icon atlas still has its contents and is not just a pointer
    // that was left.
    EXPECT_NE(Manager()->GetBossIconAtlas()->GetSprite(Str("BossIcon_a")), nullptr);

    Manager()->ReloadThumbnailAtlas();
    // The reload takes frames to finish: the flag is false right after the call and turns true
    // once the atlases are back.
    EXPECT_FALSE(Manager()->get_IsReloaded());
    ASSERT_TRUE(FramesUntil([] { return Manager()->get_IsReloaded(); }));
    EXPECT_EQ(NameOf(Manager()->GetThumbnailAtlas(1)), "ThumbnailSeason1");
    // With atlases held, a reload only says it is done.
    Manager()->set_IsReloaded(false);
    // The flag was lowered by hand just before, so the true read next can only come from this
    // call, with no frame in between.
    Manager()->ReloadThumbnailAtlas();
    EXPECT_TRUE(Manager()->get_IsReloaded());
    // Still one bundle: the second reload added no copy of the season.
    EXPECT_EQ(Manager()->m_ThumbnailAtlaAssetBundles->get_Count(), 1);
}

TEST_F(ThumbnailAtlasTest, ASecondBattleAtlasDestroysTheFirstWithItsObject)
{
    // Each atlas gets a game object of its own, so the test can see whether that object goes too.
    auto battleAtlas = [](const char* name) {
        GameObject* go = GameObject::New(Str(name));
        auto* atlas = go->AddComponent<zunda::UIAtlas>();
        return atlas;
    };
    // Refs compare equal to null once their object is destroyed, which the checks below rely on;
    // plain pointers would be left dangling.
    brask::Ref<zunda::UIAtlas> first = battleAtlas("first");
    brask::Ref<GameObject> firstObject = first->get_gameObject();
    Manager()->SetBattleAtlas(first.Get());
    // The manager takes the atlas under its own transform when it is set.
    EXPECT_EQ(first->get_transform()->get_parent(), Manager()->get_transform());
    brask::Ref<zunda::UIAtlas> second = battleAtlas("second");
    Manager()->SetBattleAtlas(second.Get());
    // The first atlas is checked only after a frame, which gives its destruction time to be
    // carried out.
    Frame();
    EXPECT_TRUE(first == nullptr);
    EXPECT_TRUE(firstObject == nullptr);
    EXPECT_EQ(Manager()->GetBattleAtlas(), second.Get());
    EXPECT_EQ(second->get_transform()->get_parent(), Manager()->get_transform());
}

TEST_F(ThumbnailAtlasTest, TheListOrdersNamesByTheirTrailingNumber)
{
    struct Case
    {
        const char* a;
        const char* b;
        // Only the sign of the order counts, not its size; 0 marks names whose number is the same.
        int sign;
    };
    // Season 10 comes after season 9 by value, where plain text order would put it first. The last
    // row shows that the text before the number decides first: Season10 precedes ThumbnailSeason2
    // although 10 is greater than 2. The pair 2 and 02 must still not compare as equal.
    const Case cases[] = {
        {"ThumbnailSeason1", "ThumbnailSeason2", -1}, {"ThumbnailSeason10", "ThumbnailSeason9", 1},
        {"ThumbnailSeason2", "ThumbnailSeason02", 0}, {"ThumbnailSeason3", "ThumbnailSeason3", 0},
        {"BossIcon", "ThumbnailSeason1", -1},         {"Season10", "ThumbnailSeason2", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // The names compared are those of the objects carrying the atlases, so each atlas sits on
        // an object named for its row.
        brask::Ref<GameObject> a = GameObject::New(Str(c.a));
        brask::Ref<GameObject> b = GameObject::New(Str(c.b));
        const int order =
            ThumbnailAtlasManager::SortByName(a->AddComponent<zunda::UIAtlas>(), b->AddComponent<zunda::UIAtlas>());
        // Names equal in value but not in text still have an order of their own.
        if (c.sign == 0 && std::string(c.a) != c.b)
            EXPECT_NE(order, 0);
        else
            EXPECT_EQ((order > 0) - (order < 0), c.sign);
    }
}
} // namespace
} // namespace contenttest
