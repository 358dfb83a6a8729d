// The patch scene's last step: the data load's progress on the texts and bars, and the fixed step
// that starts the data and music loads side by side, the data load's completion leading on to the
// login scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/dbmanager/DBManager.h"
#include "tests/game/patch/PatchSceneWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace
{
using game::DBManager;

class PatchDataLoad : public PatchSceneTest
{
protected:
    void SetUp() override
    {
        PatchSceneTest::SetUp();
        DBManager::ResetForTests();
        game::CSoundManager::ResetForTests();
        // The progress text as the text table gives it (set once the manager has handed its own
        // table over).
        DBManager::get_Instance();
        game::services::SetTextLookup([](brask::String* key) {
            return key->ToUTF8() == "ui_updatesys_apply" ? brask::String::New("Applying {0}%") : key;
        });
    }
    void TearDown() override
    {
        game::services::SetTextLookup(nullptr);
        game::CSoundManager::ResetForTests();
        DBManager::ResetForTests();
        PatchSceneTest::TearDown();
    }
    // Marks the first `loaded` tables as finished.
    static void TablesLoaded(int loaded)
    {
        DBManager* db = DBManager::get_Instance();
        db->GetRateLoadXml(); // makes the flags
        for (int i = 0; i < static_cast<int>(db->m_arLoadComplete->Length()); ++i)
            (*db->m_arLoadComplete)[i] = i < loaded;
    }
    std::string ProgressText() const { return scene->m_SliderDesc->get_text()->ToUTF8(); }
    // Lists "Ranks" (folder "DB", version 1) in the patch list, so that asking for it again starts
    // a download; answers whether it was listed already.
    static bool ListRanks()
    {
        game::ResourceDownLoadManager* patchList = game::ResourceDownLoadManager::get_Instance();
        if (patchList->IsPatchFile(Str("Ranks")))
            return true;
        game::PatchFile* listed = game::PatchFile::New();
        listed->set_Path(Str("DB"));
        listed->set_FileName(Str("Ranks"));
        listed->set_Version(Str("1"));
        patchList->AddPatchFileInfo(listed);
        return false;
    }
    static void UnlistRanks(bool wasListed)
    {
        if (!wasListed)
            game::ResourceDownLoadManager::get_Instance()->dicPatchFileList->Remove(Str("Ranks"));
    }
};

TEST_F(PatchDataLoad, TheProgressShowsTheWholePercentageOfTablesAndTheSecondBarBlinksUntilAllAreIn)
{
    const int tables = static_cast<int>(game::eDB::MAX);
    ASSERT_EQ(tables, 75);
    struct Case
    {
        int loaded;
        const char* text;
        float second;
    };
    // 75 tables have no exact half: 38 of them are the first count to show 50.
    const Case cases[] = {
        {0, "Applying 0%", 0.0f},   {1, "Applying 1%", 1.0f},   {30, "Applying 40%", 0.0f},
        {37, "Applying 49%", 1.0f}, {38, "Applying 50%", 0.0f}, {75, "Applying 100%", 1.0f},
    };
    scene->m_bLoadXml = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.loaded);
        TablesLoaded(c.loaded);
        scene->Update();
        EXPECT_EQ(ProgressText(), c.text);
        EXPECT_FLOAT_EQ(scene->m_SliderTotal->get_sliderValue(), static_cast<float>(c.loaded) / tables);
        EXPECT_EQ(scene->m_SliderOneFile->get_sliderValue(), c.second);
    }

    // Without the flag the display is left alone.
    scene->m_bLoadXml = false;
    TablesLoaded(1);
    scene->Update();
    EXPECT_EQ(ProgressText(), "Applying 100%");
}

TEST_F(PatchDataLoad, OneFixedStepStartsTheDataAndMusicLoadsAndTheLastTableLeadsToTheLogin)
{
    game::OptionManager::get_Instance()->SaveServerValue(game::eServer::live_ko);
    game::CSoundManager* sound = KestoEngine::GameObject::New(Str("SoundManager"))->AddComponent<game::CSoundManager>();
    ASSERT_NE(sound, nullptr);
    // The built-in tables (none stored here) load in one call.
    scene->DontLoadPatchServerXml = true;
    scene->m_bCompleteNewUpdate = true;
    scene->FixedUpdate();
    EXPECT_FALSE(scene->m_bCompleteNewUpdate);
    EXPECT_TRUE(scene->m_bLoadXml);
    // Both loads wait one frame.
    EXPECT_EQ(DBManager::get_Instance()->GetRateLoadXml(), 0.0f);
    EXPECT_EQ(testsupport::LevelLoads().size(), 0u);

    Frame();
    EXPECT_EQ(DBManager::get_Instance()->GetRateLoadXml(), 1.0f);
    // The music loads started, one load object per start-up music bundle.
    for (const char* music :
         {"MainBGM_Main", "MainBGM_Manage", "MainBGM_Battle", "snd_card_background", "snd_music_gacha"})
    {
        EXPECT_NE(KestoEngine::GameObject::Find(Str((std::string("SoundLoadObject") + music).c_str())), nullptr)
            << music;
    }
    ASSERT_TRUE(RunUntil([] { return !testsupport::LevelLoads().empty(); }, 100));
    EXPECT_EQ(testsupport::LevelLoadNames(), std::vector<std::string>{"loading"});
    EXPECT_EQ(game::LoadSceneManager::get_Instance()->eLoadScene, game::eSCENE::LOGIN);
    scene->Update();
    EXPECT_EQ(ProgressText(), "Applying 100%");
    EXPECT_EQ(scene->m_SliderTotal->get_sliderValue(), 1.0f);
    EXPECT_EQ(scene->m_SliderOneFile->get_sliderValue(), 1.0f);
}

// A design table given up after its downloads: the retry notice opens once, and its button asks
// for the table again with a fresh count of downloads, instead of the load waiting without a word.
TEST_F(PatchDataLoad, ATableGivenUpOpensTheRetryNoticeOnceAndItsButtonAsksForItAgain)
{
    DBManager* db = DBManager::get_Instance();
    TablesLoaded(0);
    // The patch list names the table, so asking for it again starts a download.
    const bool wasListed = ListRanks();
    const int ranks = static_cast<int>(game::eDB::RANK);
    brask::Ref<game::DBTableReload> reload = brask::NewObject<game::DBTableReload>();
    reload->m_FileName = Str("Ranks");
    reload->m_Table = game::eDB::RANK;
    reload->m_Kind = game::DBTableReload::kBinary;
    db->m_GivenUpLoads->Add(reload);
    (*db->m_arDownloadCount)[ranks] = db->m_MaxTableDownloads;
    scene->m_bLoadXml = true;

    scene->Update();
    EXPECT_EQ(NoticeShown(), "error_network_1");
    scene->Update();
    EXPECT_EQ(LogCapture::Count("Notice error_network_1_title: error_network_1"), 1) << LogCapture::All();
    EXPECT_EQ(KestoEngine::GameObject::Find(Str("DownLoadObjectRanks")), nullptr);

    PressNotice();
    EXPECT_EQ(NoticeShown(), "");
    EXPECT_FALSE(db->HasGivenUpLoads());
    EXPECT_EQ((*db->m_arDownloadCount)[ranks], 1);
    EXPECT_NE(KestoEngine::GameObject::Find(Str("DownLoadObjectRanks")), nullptr);
    UnlistRanks(wasListed);
}
// A design table that fails to load and that the patch list does not name: no download can fetch
// it in this run, so the data notice opens once, whose button ends the app (a new start reads the
// patch list again), and never the retry notice; a table the list names keeps its retry notice.
TEST_F(PatchDataLoad, ATableThePatchListDoesNotNameShowsTheDataNoticeOnceAndNoRetry)
{
    DBManager* db = DBManager::get_Instance();
    TablesLoaded(0);
    const bool wasListed = ListRanks();
    const auto givenUp = [db](const char* file) {
        brask::Ref<game::DBTableReload> reload = brask::NewObject<game::DBTableReload>();
        reload->m_FileName = Str(file);
        reload->m_Table = game::eDB::RANK;
        reload->m_Kind = game::DBTableReload::kBinary;
        db->m_GivenUpLoads->Add(reload);
    };
    givenUp("Ranks");
    EXPECT_FALSE(db->HasUnlistedGivenUpLoads()) << "a listed table may be fetched again";
    givenUp("Unlisteds");
    EXPECT_TRUE(db->HasUnlistedGivenUpLoads());
    scene->m_bLoadXml = true;
    for (int i = 0; i < 5; ++i)
        scene->Update();
    EXPECT_EQ(NoticeShown(), "ui_data_incomplete");
    EXPECT_EQ(LogCapture::Count("Notice : ui_data_incomplete"), 1) << LogCapture::All();
    EXPECT_EQ(LogCapture::Count("Notice error_network_1_title"), 0) << LogCapture::All();
    System::Action* onOk = scene->m_MsgBoxNotice->get_OnClickYesBtnFunc();
    ASSERT_NE(onOk, nullptr);
    EXPECT_STREQ(brask_method_get_name(onOk->Method()), "OkMsgBoxSaveExeption");
    UnlistRanks(wasListed);
}
// A table downloaded again during the data load that cannot be stored (the storage is full): the
// storage notice, whose button ends the app, and neither another download nor the retry notice,
// which could only meet the same full storage.
TEST_F(PatchDataLoad, ATableThatCannotBeStoredShowsTheStorageNoticeAndIsNotFetchedAgain)
{
    DBManager* db = DBManager::get_Instance();
    StartContentServer();
    const bool wasListed = ListRanks();
    // Served where the patch list's entry leads (an earlier test may have listed it otherwise).
    game::ResourceDownLoadManager* patchList = game::ResourceDownLoadManager::get_Instance();
    const std::string address =
        patchList->GetResourceDownLoadURL(patchList->dicPatchFileList->get_Item(Str("Ranks")).Get())->ToUTF8();
    const std::string path = address.substr(address.find("/iOS/"));
    content->PutFile(path, content::Bytes{1, 2, 3});
    // A folder where the table's file goes: writing it fails as on full storage.
    const std::string stored = KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/Ranks";
    std::filesystem::create_directories(stored);
    // The data load starts (from the built-in tables here); then one attempt at the stored table,
    // which finds no file and asks for it again.
    scene->DontLoadPatchServerXml = true;
    scene->m_bCompleteNewUpdate = true;
    scene->FixedUpdate();
    Frame();
    EXPECT_FALSE(db->LoadBinary(Str("Ranks"), game::eDB::RANK));
    ASSERT_TRUE(RunUntil([&] { return !NoticeShown().empty(); }));
    EXPECT_EQ(NoticeShown(), "ui_compress_capacity");
    for (int i = 0; i < 20; ++i)
    {
        Frame();
        scene->Update();
    }
    EXPECT_EQ(Requests(path), 1) << "fetched once";
    EXPECT_FALSE(db->HasGivenUpLoads());
    EXPECT_EQ(LogCapture::Count("Notice error_network_1_title: error_network_1"), 0) << LogCapture::All();
    // The notice goes with the scene: outside it a failed save is reported as before.
    scene->OnDestroy();
    EXPECT_EQ(patchList->GetSaveFailureAction(), nullptr);
    std::filesystem::remove_all(stored);
    UnlistRanks(wasListed);
}
} // namespace
