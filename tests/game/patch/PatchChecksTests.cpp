// The patch scene's app-info and patch-list checks against the loopback content server: which
// entry applies and what it sets, which notice or next step follows, and the retry of each check.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/OptionManager.h"
#include "game/core/ResourceDownLoadManager.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/boxes/MaintenanceNotice.h"
#include "tests/Support/MessageBoxWorld.h"
#include "game/core/UpdatePatchManager.h"
#include "game/network/ChatNetworkManager.h"
#include "game/network/NetworkManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/patch/PatchSceneWorld.h"
#include "tests/Support/ContentBytes.h"

namespace
{
using content::AppInfoRecord;
using content::ContentTree;
using content::PatchRecord;
using servers::ContentFault;

// The two list paths serve as request keys and as markers in the case table, where they are
// compared by pointer.
constexpr const char* kLive = ContentTree::kPatchLivePath;
constexpr const char* kReview = ContentTree::kPatchReviewPath;
constexpr const char* kAppInfo = ContentTree::kAppInfoPath;

// None of these tests calls scene->Start, so each one serves its own content tree and sets the
// scene fields a check reads (m_ClientZipCount, LocalVer) before starting that check.
class PatchChecks : public PatchSceneTest
{
protected:
    // Runs the app-info check until it shows a notice, asks for a patch list or shows the
    // maintenance notice.
    void RunAppInfoCheck()
    {
        scene->StartServerAppInfoCheck();
        // The condition does not look at the maintenance notice, so a stopped service runs to the
        // limit of 60. That is a valid end of the check, which is why the result is not asserted
        // here and the tests look at the outcome themselves.
        RunUntil([&] { return !NoticeShown().empty() || Requests(kLive) + Requests(kReview) > 0; }, 60);
        Frame();
    }
    // Copies of the maintenance notice opened so far (each stop notice opens a new copy).
    int OpenedMaintenanceNotices()
    {
        // Counts every active copy in the world, including those left by an earlier check, so a
        // test compares the count before and after its own check.
        int opened = 0;
        brask::Array<brask::Ref<KestoEngine::Object>>* found =
            KestoEngine::Object::FindObjectsOfType(TypeOf(game::MaintenanceNotice::StaticClass()));
        for (uintptr_t i = 0; i < found->Length(); ++i)
            opened += reinterpret_cast<game::MaintenanceNotice*>((*found)[i].Get())->get_gameObject()->get_activeSelf()
                          ? 1
                          : 0;
        return opened;
    }
    // Names come in the order in which the dictionary hands them out. They are not sorted, and a
    // test comparing them with a vector depends on that order.
    std::vector<std::string> ChangedNames()
    {
        std::vector<std::string> names;
        scene->m_DicNewUpdateServerInfo->ForEach(
            [&](const brask::Ref<brask::String>& name, const brask::Ref<game::PatchFile>&) {
                names.push_back(name->ToUTF8());
            });
        return names;
    }
};

TEST_F(PatchChecks, TheChosenAppInfoEntryDecidesTheNextStep)
{
    struct Case
    {
        const char* name;
        std::vector<AppInfoRecord> entries;
        int storedZipCount;    // "NewZipCount" before the check (-1: none)
        float storedPatch;     // "patchver"
        std::string notice;    // the notice's text key, or "" for none
        const char* patchList; // the patch list asked for, or null
        bool maintenance;      // the maintenance notice shows
        int specServer;        // OptionManager.SpecServer afterwards
        int zipCountAfter;     // "NewZipCount" afterwards
    };
    AppInfoRecord exact = InstalledAppEntry();
    // The greater entry also carries a server stop, so choosing it by mistake would not lead
    // quietly to the live list as the exact entry does.
    AppInfoRecord greater = InstalledAppEntry();
    greater.appVersion = "0.6.0";
    greater.serverStop = 1;
    AppInfoRecord stopped = InstalledAppEntry();
    stopped.serverStop = 1;
    AppInfoRecord newer = InstalledAppEntry();
    newer.appVersion = "0.5.60";
    AppInfoRecord review = InstalledAppEntry();
    review.appVersion = "0.5.40";
    review.specServer = 4;
    review.specServerOnly = 0;
    AppInfoRecord notNumber = InstalledAppEntry();
    notNumber.appVersion = "0.5.x";
    // The pack rows differ in stored count and local patch. With 3 packs and patch 0.0 the prompt
    // opens and the count stays 3; with 3 packs and patch 1.0 the check goes on to the live list
    // and raises the stored count to 20. A stored 25 is left at 25, not cut down to 20.
    const Case cases[] = {
        {"the installed version's entry beats a greater one", {exact, greater}, 20, 0.0f, "", kLive, false, -1, 20},
        {"a stopped service shows the maintenance notice", {stopped}, 20, 0.0f, "", nullptr, true, -1, 20},
        {"a newer app is required", {newer}, 20, 0.0f, "ui_compress_update", nullptr, false, -1, 20},
        {"packs missing below the pack set's version: the prompt",
         {exact},
         3,
         0.0f,
         "ui_wifi_contents",
         nullptr,
         false,
         -1,
         3},
        {"packs missing but the local patch is past them", {exact}, 3, 1.0f, "", kLive, false, -1, 20},
        {"more packs than the set holds counts as complete", {exact}, 25, 0.0f, "", kLive, false, -1, 25},
        {"a build newer than every entry takes the entry's server", {review}, 20, 0.0f, "", kReview, false, 4, 20},
        {"an app-info file without entries", {}, 20, 0.0f, "error_network_1", nullptr, false, 0, 20},
        {"an AppVersion that is no number", {notNumber}, 20, 0.0f, "error_network_1", nullptr, false, -1, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::PlayerPrefs::DeleteAll();
        // SpecServer lives in this singleton across cases: without the reset, the 4 taken in the
        // review row would still be there in the last row, which expects -1.
        game::Singleton<game::OptionManager>::ResetForTests();
        KestoEngine::PlayerPrefs::SetInt(Str("NewZipCount"), c.storedZipCount);
        // Starting the server anew also starts the request counts from zero, which the exact
        // counts of 0 or 1 below rely on.
        StartContentServer([] { return 0.0; });
        ContentTree tree;
        tree.SetAppInfo(c.entries);
        Serve(tree);
        // The scene is shared by all rows and is not started again, so its own pack count is set
        // to match the stored one.
        scene->m_ClientZipCount = c.storedZipCount;
        scene->LocalVer = c.storedPatch;
        // A notice left open by the previous row would end the wait in RunAppInfoCheck at once and
        // be read as this row's result.
        notice->get_gameObject()->SetActive(false);
        const int maintenanceBefore = OpenedMaintenanceNotices();

        RunAppInfoCheck();

        EXPECT_EQ(NoticeShown(), c.notice);
        EXPECT_EQ(OpenedMaintenanceNotices() - maintenanceBefore, c.maintenance ? 1 : 0);
        // This compares pointers, not text: a row has to name kLive or kReview itself, and null
        // matches neither, so both counts must then be 0.
        EXPECT_EQ(Requests(kLive), c.patchList == kLive ? 1 : 0);
        EXPECT_EQ(Requests(kReview), c.patchList == kReview ? 1 : 0);
        if (c.entries.empty())
            continue; // nothing applied: the option keeps its start value
        EXPECT_EQ(game::OptionManager::get_Instance()->SpecServer, c.specServer);
        EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("NewZipCount"), -1), c.zipCountAfter);
        // A check still under way must not run on into the next row, which replaces the server and
        // the stored values.
        scene->StopAllCoroutines();
    }
}

TEST_F(PatchChecks, TheEntrySetsBothConnectionsLimitsTheMaintenanceEndAndTheForcedServer)
{
    AppInfoRecord entry = InstalledAppEntry();
    // The four limits all differ, so a value that reached the wrong connection or the wrong
    // setting would show.
    entry.maxTimeout = 7;
    entry.retryCnt = 4;
    entry.chatMaxTimeout = 6;
    entry.chatRetryCnt = 3;
    entry.specServer = 2;
    entry.specServerOnly = 1;
    entry.maintenanceEndTime = "2026-12-18 09:30:00 +09:00";
    // With count and version left out of the entry, the scene must still end up with 20 packs and
    // version 0.49.
    entry.zipFileCount = std::nullopt;
    entry.zipFileVersion = std::nullopt;
    ContentTree tree;
    tree.SetAppInfo({entry});
    Serve(tree);
    // A full pack count keeps the pack prompt away, so the check gets as far as asking for the
    // patch list.
    scene->m_ClientZipCount = 20;

    RunAppInfoCheck();

    EXPECT_EQ(game::NetworkManager::get_MaxTimeout(), 7);
    EXPECT_EQ(game::NetworkManager::get_RetryCnt(), 4);
    EXPECT_EQ(game::ChatNetworkManager::get_MaxTimeout(), 6);
    EXPECT_EQ(game::ChatNetworkManager::get_RetryCnt(), 3);
    EXPECT_EQ(scene->ZipFileCount, 20);
    EXPECT_FLOAT_EQ(scene->ZipFileVersion, 0.49f);
    game::OptionManager* options = game::OptionManager::get_Instance();
    EXPECT_EQ(options->SpecServer, 2);
    EXPECT_EQ(Requests(kReview), 1); // the forced server reads the review list
    // Checked first because the comparison below parses the same text: if parsing gave zero ticks
    // both times, the two would still be equal.
    EXPECT_NE(options->MaintenanceEndTime.get_Ticks(), 0);
    EXPECT_EQ(options->MaintenanceEndTime.get_Ticks(),
              game::UpdatePatchManager::ParseMaintenanceEndTime(Str("2026-12-18 09:30:00 +09:00")).get_Ticks());
}

TEST_F(PatchChecks, EachCheckIsOfferedAgainAfterAFailureAndRunsAnewOnTheButton)
{
    struct Case
    {
        const char* name;
        const char* failingPath;
        std::optional<std::string> body; // served instead of the document; unset: 404
    };
    const Case cases[] = {
        {"the app-info file is missing", kAppInfo, std::nullopt},
        {"the app-info file is no XML", kAppInfo, "<AppInfoFiles><AppInfoFile AppVersion="},
        {"the patch list is missing", kLive, std::nullopt},
        {"the patch list is no XML", kLive, "<PatchFiles><PatchFile"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartContentServer([] { return 0.0; });
        ContentTree tree;
        tree.SetAppInfo({InstalledAppEntry()});
        tree.AddPatchFile({std::nullopt, "1.0", "Texture", "ABC", std::nullopt}, content::FileKind::Bundle,
                          BytesOf("abc"));
        Serve(tree);
        // The whole tree is served first and then a single path is spoiled, so the other document
        // stays good and the failure can only come from the one under test.
        if (c.body)
            content->PutFile(c.failingPath, BytesOf(*c.body));
        else
            content->SetFault(c.failingPath, ContentFault{ContentFault::Kind::NotFound, 0});
        scene->m_ClientZipCount = 20;
        // The previous case ends with this flag true; left so, the wait after the button would be
        // over before the retry had run.
        scene->m_bCompleteServerXmlDownload = false;
        notice->get_gameObject()->SetActive(false);

        scene->StartServerAppInfoCheck();
        ASSERT_TRUE(RunUntil([&] { return !NoticeShown().empty(); }, 200));
        EXPECT_EQ(NoticeShown(), "error_network_1");
        // Without a close button, the retry is the way on from this notice.
        EXPECT_FALSE(testsupport::CloseButtonShown(notice));
        EXPECT_FALSE(scene->m_bCompleteServerXmlDownload);

        Serve(tree); // the document is back
        // A default ContentFault lifts the 404. Where a broken body was served instead, putting
        // the tree back has already replaced it.
        content->SetFault(c.failingPath, ContentFault{});
        PressNotice();
        ASSERT_TRUE(RunUntil([&] { return scene->m_bCompleteServerXmlDownload; }, 200));
        // The server was not restarted in between, so the count covers both attempts: the failed
        // one and the one the button started.
        EXPECT_EQ(Requests(c.failingPath), 2);
        EXPECT_EQ(NoticeShown(), "");
    }
}

TEST_F(PatchChecks, ThePatchListKeepsTheChangedEntriesOfTheAppsVersion)
{
    ContentTree tree;
    tree.SetAppInfo({InstalledAppEntry()});
    const content::Bytes bytes = BytesOf("bundle");
    // Same version as the local patch: not downloaded.
    tree.AddPatchFile({std::nullopt, "1.0", "Texture", "Same", std::nullopt}, content::FileKind::Bundle, bytes);
    tree.AddPatchFile({std::nullopt, "1.2", "Texture", "Card", std::nullopt}, content::FileKind::Bundle, bytes);
    // Meant for a later app.
    tree.AddPatchFile({"0.6.0", "1.5", "Sound", "Voice", std::nullopt}, content::FileKind::Bundle, bytes);
    tree.AddPatchFile({std::nullopt, "1.1", "DB", "Tables", std::nullopt}, content::FileKind::Bundle, bytes);
    Serve(tree);
    // Against 1.0, Card (1.2) and Tables (1.1) are newer and Same (1.0) is not. Voice (1.5) is
    // newer too, so only its app version 0.6.0 can keep it out.
    scene->LocalVer = 1.0f;

    // The patch-list check is started directly, without the app-info check that normally leads to
    // it.
    scene->StartServerInfoCheck();
    ASSERT_TRUE(RunUntil([&] { return scene->m_bCompleteServerXmlDownload; }, 200));

    EXPECT_EQ(ChangedNames(), (std::vector<std::string>{"Card", "Tables"}));
    brask::Ref<game::PatchFile> card;
    // Asserted, because card would be null in the next line if the entry were absent.
    ASSERT_TRUE(scene->m_DicNewUpdateServerInfo->TryGetValue(Str("Card"), card));
    EXPECT_EQ(card->get_Version()->ToUTF8(), "1.2");
    // The resource loader knows every merged entry, changed or not.
    game::ResourceDownLoadManager* loader = game::ResourceDownLoadManager::get_Instance();
    for (const char* name : {"Same", "Card", "Tables"})
        EXPECT_TRUE(loader->IsPatchFile(Str(name))) << name;
    // An entry for a later app is dropped before the merge, so the loader does not know it either,
    // unlike Same, which is known but not downloaded.
    EXPECT_FALSE(loader->IsPatchFile(Str("Voice")));
    EXPECT_EQ(NoticeShown(), "");
}
} // namespace
