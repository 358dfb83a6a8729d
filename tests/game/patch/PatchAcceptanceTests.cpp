// The whole start-up of a fresh install against a content tree built by tools/content, on the
// shell's virtual clock: the pack prompt pressed, 20 packs unpacked in order, the forced server's
// patch list with 3 changed bundles, the content set's tables fetched and read by the data load, the start-up music
// fetched, and the hand-over to the login scene.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/ResourceLoadAssetCompo.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "game/dbmanager/DBManager.h"
#include "game/dbmanager/DBManagerTables.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "External/GameKit/GameCenter.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "scripting-api/social/Social.h"
#include "stand-ins/gamekit/GameKit.h"
#include "tests/Support/ContentBytes.h"
#include "tests/Support/StoredBundles.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/patch/PatchSceneWorld.h"
#include "tools/content/ContentBundles.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/ContentTables.h"

namespace
{
using content::ContentTree;
using content::PatchRecord;
using game::DBManager;

constexpr int kFreshPacks = 20;
constexpr const char* kMusic[] = {"MainBGM_Main", "MainBGM_Manage", "MainBGM_Battle", "snd_card_background",
                                  "snd_music_gacha"};

class PatchAcceptance : public PatchSceneTest
{
protected:
    void SetUp() override
    {
        PatchSceneTest::SetUp();
        DBManager::ResetForTests();
        game::CSoundManager::ResetForTests();
        game::services::ResetForTests();
    }
    void TearDown() override
    {
        game::CSoundManager::ResetForTests();
        DBManager::ResetForTests();
        PatchSceneTest::TearDown();
    }
    // A frame of the player: the fixed step of the scene and of the loads in flight, the frame
    // update, then the loop's delayed calls and transfers.
    void PlayerFrame()
    {
        // The loop's first step unpacks downloaded bundle containers (decoded on their own thread).
        KestoWebStream::UpdateAllKestoWebStreams();
        scene->FixedUpdate();
        brask::Array<brask::Ref<KestoEngine::Object>>* loads =
            KestoEngine::Object::FindObjectsOfType(TypeOf(game::ResourceLoadAssetCompo::StaticClass()));
        for (uintptr_t i = 0; i < loads->Length(); ++i)
            reinterpret_cast<game::ResourceLoadAssetCompo*>((*loads)[i].Get())->FixedUpdate();
        scene->Update();
        Frame();
        // Bundles opened from memory in this frame are ready by the next one.
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool PlayUntil(const std::function<bool()>& until, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (until())
                return true;
            PlayerFrame();
        }
        return until();
    }
    static void HeroineRows()
    {
        auto* rows = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset)));
        rows->Reset();
        rows->SetName("Updateheroins");
        rows->SetScript(R"(<Updateheroins>
  <Updateheroin hI_ID="1" mc_script="line_1" mc_illust_face="face_a" snd_voice="v1"/>
</Updateheroins>)");
        DBManager::get_Instance()->LoadUpdateSceneHeroinXML(HandleOf<KestoEngine::Object>(rows));
    }

    testsupport::BundleLoading loading;
};

TEST_F(PatchAcceptance, AFreshInstallUnpacksEveryPackFetchesTheChangesLoadsTheTablesAndGoesToTheLogin)
{
    // ---- The content tree.
    ContentTree tree;
    content::AppInfoRecord entry = InstalledAppEntry(kFreshPacks, "0.49");
    entry.specServer = 5;
    entry.specServerOnly = 1;
    tree.SetAppInfo({entry});
    for (int n = 1; n <= kFreshPacks; ++n)
        tree.AddZipPack(n, {{"Bundles\\pack_" + std::to_string(n) + ".scab", BytesOf("pack " + std::to_string(n))},
                            {"Tips\\tip_" + std::to_string(n), BytesOf("tip " + std::to_string(n))}});
    const char* changed[][2] = {{"1.1", "card_001"}, {"1.30", "card_002"}, {"1.2", "card_003"}};
    for (const auto& c : changed)
        tree.AddPatchFile({std::nullopt, c[0], "Texture", c[1], std::nullopt}, content::FileKind::Bundle,
                          content::BuildBundle({c[1], content::BundleAsset::Atlas}));
    // The content set's tables (the story scenarios are fetched once the player's default card is
    // known, after the login).
    const std::vector<game::eDB> tables = content::AddDesignTables(tree, "0.4", testfolders::TestPath("table.scab"));
    ASSERT_EQ(tables.size(), static_cast<size_t>(game::eDB::MAX));
    for (const char* music : kMusic)
        tree.AddPatchFile({std::nullopt, "0.4", "Sound", music, std::nullopt}, content::FileKind::Bundle,
                          content::BuildBundle({music, content::BundleAsset::AudioClip}));
    Serve(tree);

    // ---- The scene as the player has it.
    HeroineRows();
    game::MsgBoxOptionSelect* serverBox =
        KestoEngine::GameObject::New(Str("MsgBoxOption"))->AddComponent<game::MsgBoxOptionSelect>();
    serverBox->get_gameObject()->SetActive(false);
    scene->m_MsgBoxOption = serverBox;
    KestoEngine::GameObject::New(Str("SoundManager"))->AddComponent<game::CSoundManager>();

    // The scene's start as the player runs it: heroine, game-service sign-in, app-info check.
    gamekit::ResetForTests();
    GameCenter::ResetForTests();
    KestoEngine::SocialPlatforms::GameCenter::GameCenterPlatform::ResetForTests();
    KestoEngine::SocialPlatforms::ActivePlatform::ResetForTests();
    scene->Start();
    EXPECT_TRUE(GameCenter::GcAchievement::s_ShowBanner.load()) << "the completion banner is on";
    const std::vector<gamekit::Request> asked = gamekit::Requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].kind, gamekit::Kind::Authenticate);
    ASSERT_TRUE(PlayUntil([&] { return NoticeShown() == "ui_wifi_contents"; }, 100));
    PressNotice();

    // ---- Packs, patch list, changed bundles, data and music.
    DBManager* db = DBManager::get_Instance();
    const auto tablesLoaded = [&] {
        int loaded = 0;
        for (game::eDB table : tables)
            loaded += (*db->m_arLoadComplete)[static_cast<int32_t>(table)] ? 1 : 0;
        return loaded;
    };
    ASSERT_TRUE(PlayUntil([&] { return scene->m_bLoadXml && tablesLoaded() == static_cast<int>(tables.size()); }, 4000))
        << "packs " << KestoEngine::PlayerPrefs::GetInt(Str("NewZipCount"), -1) << ", bundles " << scene->UpdateCount
        << ", tables " << tablesLoaded() << " of " << tables.size() << ", notice \"" << NoticeShown() << "\"";
    EXPECT_EQ(NoticeShown(), "");
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("NewZipCount"), -1), kFreshPacks);
    EXPECT_FLOAT_EQ(KestoEngine::PlayerPrefs::GetFloat(Str("patchver"), 0.0f), 1.3f);
    for (int n = 1; n <= kFreshPacks; ++n)
    {
        EXPECT_EQ(Requests(ContentTree::ZipPackPath(n)), 1) << n;
        EXPECT_EQ(StoredFile("Bundlespack_" + std::to_string(n)), "pack " + std::to_string(n));
        EXPECT_EQ(StoredFile("Tipstip_" + std::to_string(n)), "tip " + std::to_string(n));
    }
    // The forced server reads its own list.
    EXPECT_EQ(Requests(ContentTree::kPatchReviewPath), 1);
    EXPECT_EQ(Requests(ContentTree::kPatchLivePath), 0);
    for (const PatchRecord& record : tree.PatchRecords())
        EXPECT_EQ(Requests(ContentTree::PatchFilePath(record)), 1) << record.fileName;
    for (game::eDB table : tables)
        EXPECT_TRUE((*db->m_arLoadComplete)[static_cast<int32_t>(table)]) << game::TableOf(table).file;
    for (const char* music : kMusic)
        EXPECT_TRUE(PlayUntil([&] { return StoredFile(music) != "<missing>"; }, 100)) << music;

    // ---- The hand-over: the data load's completion leads to the login scene, the server box
    // never shows (the forced server counts as saved).
    ASSERT_TRUE(PlayUntil([] { return !testsupport::LevelLoads().empty(); }, 100));
    EXPECT_EQ(testsupport::LevelLoadNames(), std::vector<std::string>{"loading"});
    EXPECT_EQ(game::LoadSceneManager::get_Instance()->eLoadScene, game::eSCENE::LOGIN);
    EXPECT_FALSE(serverBox->IsShown());
}
} // namespace
