// The patch scene's downloads against the loopback content server: the zip-pack set (resumed
// after the committed packs, at most three packs ahead of the commits, committed in pack order,
// entries stored under their cleaned names), its failure notices, and the changed bundles with
// the patch version they leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/UpdatePatchManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/services/Application.h"
#include "tests/game/patch/PatchSceneWorld.h"
#include "zunda/UISlider.h"
#include "tests/Support/ContentBytes.h"

namespace
{
using content::ContentTree;
using content::ZipEntry;
using servers::ContentFault;

constexpr int kPacks = 20;

std::string PersistentPath(const std::string& name)
{
    return KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/" + name;
}

class PatchDownloads : public PatchSceneTest
{
protected:
    // A tree of 20 packs; pack n holds "pack{n}" with the text n, and pack 8 the names to clean.
    // Pack 1 holds many entries, so pack 2's unpacking ends first.
    static ContentTree PackTree()
    {
        ContentTree tree;
        tree.SetAppInfo({InstalledAppEntry(kPacks, "0.6")});
        for (int n = 1; n <= kPacks; ++n)
        {
            std::vector<ZipEntry> entries = {{"pack" + std::to_string(n), BytesOf(std::to_string(n))}};
            if (n == 1)
                for (int i = 0; i < 8; ++i)
                    entries.push_back({"extra" + std::to_string(i), BytesOf("x")});
            if (n == 8)
            {
                entries.push_back({"Bundles\\card_001.scab", BytesOf("card")});
                entries.push_back({".scab", BytesOf("nameless")});
                entries.push_back({"../escaped", BytesOf("outside")});
            }
            tree.AddZipPack(n, entries);
        }
        return tree;
    }
    void StartPacks(int committed)
    {
        KestoEngine::PlayerPrefs::SetInt(Str("NewZipCount"), committed);
        scene->m_ClientZipCount = committed;
        scene->ZipFileCount = kPacks;
        scene->ZipFileVersion = 0.6f;
        scene->StartDownloadZipFiles();
    }
    int HighestPackRequested() const
    {
        int highest = 0;
        for (int n = 1; n <= kPacks; ++n)
            if (Requests(ContentTree::ZipPackPath(n)) > 0)
                highest = n;
        return highest;
    }
    // Frames until the last pack is committed, checking after each that the downloads stay
    // within three packs of the commits and that the commits only grow.
    void RunPacksToTheEnd()
    {
        int lastCommitted = scene->m_ClientZipCount;
        const bool done = RunUntil([&] {
            EXPECT_LE(HighestPackRequested(), scene->m_ClientZipCount + game::UpdatePatchManager::c_nZipPacksAhead);
            EXPECT_GE(scene->m_ClientZipCount, lastCommitted);
            lastCommitted = scene->m_ClientZipCount;
            return scene->m_bCompleteUnZipFile;
        });
        ASSERT_TRUE(done);
    }
    std::vector<int> CommitOrder()
    {
        std::vector<int> order;
        for (const std::string& line : LogCapture::Lines())
            if (line.rfind("Unzip ", 0) == 0)
                order.push_back(std::stoi(line.substr(6)));
        return order;
    }
};

TEST_F(PatchDownloads, PacksResumeAfterTheCommittedOnesAndCommitInOrderUnderCleanedNames)
{
    Serve(PackTree());
    StartPacks(7);
    RunPacksToTheEnd();

    for (int n = 1; n <= kPacks; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(Requests(ContentTree::ZipPackPath(n)), n <= 7 ? 0 : 1);
    }
    std::vector<int> expected;
    for (int n = 8; n <= kPacks; ++n)
        expected.push_back(n);
    EXPECT_EQ(CommitOrder(), expected);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("NewZipCount"), 0), kPacks);
    EXPECT_FLOAT_EQ(KestoEngine::PlayerPrefs::GetFloat(Str("patchver"), 0.0f), 0.6f);
    EXPECT_EQ(StoredFile("pack20"), "20");
    EXPECT_EQ(StoredFile("Bundlescard_001"), "card");
    EXPECT_FALSE(std::filesystem::exists(PersistentPath("") + "../escaped"));
    EXPECT_EQ(StoredFile("pack1"), "<missing>"); // committed before the run
}

TEST_F(PatchDownloads, GameSizedPacksOneAfterAnotherAreStoredByteForByte)
{
    // Bundle-like entries that deflate cannot shrink, several MiB a pack, so a download spans many
    // of the client's receive pieces and polls; sizes that go up and down, so a later, smaller
    // download reuses room a larger one left behind.
    const std::pair<int, size_t> sized[] = {{17, 3u << 20}, {18, 1u << 20}, {19, (5u << 20) / 2}, {20, 600000}};
    ContentTree tree = PackTree();
    std::vector<ZipEntry> stored;
    for (const auto& [n, bytes] : sized)
    {
        std::vector<ZipEntry> entries = content::PackFillerEntries(n, bytes);
        tree.AddZipPack(n, entries);
        stored.insert(stored.end(), entries.begin(), entries.end());
    }
    Serve(tree);
    StartPacks(16);
    RunPacksToTheEnd();

    EXPECT_EQ(CommitOrder(), (std::vector<int>{17, 18, 19, 20}));
    for (const ZipEntry& entry : stored)
    {
        // Stored under the cleaned name: "Bundles\\FirstStart_17_1.scab" is "BundlesFirstStart_17_1".
        std::string name = entry.name;
        std::erase(name, '\\');
        name.erase(name.size() - std::string(".scab").size());
        SCOPED_TRACE(name);
        const std::string file = StoredFile(name);
        ASSERT_EQ(file.size(), entry.bytes.size());
        // Compared whole, not printed: a failure would print megabytes.
        EXPECT_TRUE(file == std::string(entry.bytes.begin(), entry.bytes.end()));
    }
}

TEST_F(PatchDownloads, AFreshSetWaitsForTwoCommitsBeforePackFiveAndCommitsAnEarlyFinishAfterItsPredecessor)
{
    Serve(PackTree());
    StartPacks(0);
    int committedWhenFiveWasAsked = -1;
    ASSERT_TRUE(RunUntil([&] {
        if (committedWhenFiveWasAsked < 0 && Requests(ContentTree::ZipPackPath(5)) > 0)
            committedWhenFiveWasAsked = scene->m_ClientZipCount;
        return scene->m_bCompleteUnZipFile;
    }));
    EXPECT_GE(committedWhenFiveWasAsked, 2);
    // Pack 2 (one entry) is unpacked before pack 1 (nine entries) but committed after it.
    const std::vector<int> order = CommitOrder();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(StoredFile("extra7"), "x");
}

TEST_F(PatchDownloads, AFailedPackOffersTheRetryWhichResumesAtTheFirstUncommittedPack)
{
    struct Case
    {
        const char* name;
        bool notFound; // else the bytes are no zip pack
    };
    const Case cases[] = {{"pack 5 answers 404", true}, {"pack 5 is no zip pack", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartContentServer();
        const ContentTree tree = PackTree();
        Serve(tree);
        const std::string five = ContentTree::ZipPackPath(5);
        if (c.notFound)
            content->SetFault(five, ContentFault{ContentFault::Kind::NotFound, 0});
        else
            content->PutFile(five, BytesOf("not a zip pack"));
        LogCapture::Lines().clear();
        scene->m_bCompleteUnZipFile = false;
        StartPacks(0);

        ASSERT_TRUE(RunUntil([&] { return !NoticeShown().empty(); }));
        EXPECT_EQ(NoticeShown(), "error_network_5");
        const int committed = scene->m_ClientZipCount;
        EXPECT_LT(committed, 5);

        Serve(tree);
        content->SetFault(five, ContentFault{});
        PressNotice();
        RunPacksToTheEnd();
        for (int n = 1; n <= 5; ++n)
        {
            SCOPED_TRACE(n);
            // Committed packs are not asked for again; the others once more from the first
            // uncommitted one.
            EXPECT_EQ(Requests(ContentTree::ZipPackPath(n)), n <= committed ? 1 : 2);
        }
        EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("NewZipCount"), 0), kPacks);
        scene->StopAllCoroutines();
    }
}

TEST_F(PatchDownloads, AWriteFailureShowsTheStorageNoticeAndStopsUnpackingWithoutCounting)
{
    struct Case
    {
        const char* entry; // a folder where this entry's file goes: writing it fails
        int pack;
    };
    // Pack 3's one entry (pack 3 may wait for pack 2's commit); pack 1's last entry, with nothing
    // to wait for: the pack must not be counted as unpacked either way.
    const Case cases[] = {{"pack3", 3}, {"extra7", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        StartContentServer();
        Serve(PackTree());
        scene->m_bStopSaveUnZip = false;
        std::filesystem::create_directories(PersistentPath(c.entry));
        StartPacks(0);
        ASSERT_TRUE(RunUntil([&] { return !NoticeShown().empty(); }));
        EXPECT_EQ(NoticeShown(), "ui_compress_capacity");
        for (int i = 0; i < 200; ++i)
            Frame();
        EXPECT_LT(scene->m_ClientZipCount, c.pack);
        EXPECT_LT(KestoEngine::PlayerPrefs::GetInt(Str("NewZipCount"), 0), c.pack);
        EXPECT_TRUE(scene->m_bStopSaveUnZip);
        EXPECT_EQ(StoredFile("pack6"), "<missing>");
        EXPECT_FALSE(scene->m_bCompleteUnZipFile);
        std::filesystem::remove_all(PersistentPath(c.entry));
        scene->StopAllCoroutines();
        notice->get_gameObject()->SetActive(false);
    }
}

TEST_F(PatchDownloads, UnpackingStoresOneEntryPerFrameWhateverItsSize)
{
    // Entries below, at and well above the 65,536-byte copy block.
    const size_t sizes[] = {10, 65536, 65537, 200000, 3};
    std::vector<ZipEntry> entries;
    for (size_t i = 0; i < std::size(sizes); ++i)
    {
        std::string data(sizes[i], '\0');
        for (size_t b = 0; b < data.size(); ++b)
            data[b] = static_cast<char>('a' + (b * 7 + i) % 26);
        entries.push_back({"entry" + std::to_string(i), BytesOf(data)});
    }
    const content::Bytes pack = content::BuildZipPack(entries);
    brask::Ref<brask::Array<uint8_t>> bytes = brask::Array<uint8_t>::New(pack.size());
    std::copy(pack.begin(), pack.end(), bytes->Data());
    scene->m_ClientZipCount = 0;
    scene->ZipFileCount = 20;

    scene->StartCoroutine(scene->Unzip(bytes.Get(), 1));
    const auto stored = [&] {
        size_t n = 0;
        for (size_t i = 0; i < std::size(sizes); ++i)
            n += StoredFile("entry" + std::to_string(i)) != "<missing>" ? 1 : 0;
        return n;
    };
    // After the unpacker's short wait, each frame stores exactly one more entry.
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 3 + static_cast<int>(std::size(sizes)); ++frame)
    {
        Frame();
        perFrame.push_back(stored());
    }
    const auto first = std::find(perFrame.begin(), perFrame.end(), size_t{1});
    ASSERT_NE(first, perFrame.end());
    ASSERT_LE(first - perFrame.begin(), 2);
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(*(first + static_cast<std::ptrdiff_t>(i)), i + 1);
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(StoredFile("entry" + std::to_string(i)),
                  std::string(entries[i].bytes.begin(), entries[i].bytes.end()));
    ASSERT_TRUE(RunUntil([&] { return scene->m_ClientZipCount == 1; }, 20));
}

TEST_F(PatchDownloads, ChangedBundlesAreStoredAndThePatchVersionIsTheHighestSaved)
{
    struct Bundle
    {
        std::string version;
        std::string path;
        std::string name;
        bool served;
    };
    struct Case
    {
        const char* name;
        std::vector<Bundle> bundles;
        float patchAfter;
        std::vector<std::string> requested;
    };
    const Case cases[] = {
        {"1.1 saved and 1.3 failing",
         {{"1.1", "Texture", "A", true}, {"1.3", "Texture", "B", false}},
         1.1f,
         {"/iOS/Live/ver1.1/Texture/A.scab"}},
        {"version 2.10 is asked for under ver2.1",
         {{"2.10", "Texture", "ABC", true}},
         2.1f,
         {"/iOS/Live/ver2.1/Texture/ABC.scab"}},
        {"nothing changed", {{"1.0", "Texture", "Old", true}}, 1.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartContentServer();
        ContentTree tree;
        tree.SetAppInfo({InstalledAppEntry()});
        for (const Bundle& b : c.bundles)
        {
            const content::PatchRecord record{std::nullopt, b.version, b.path, b.name, std::nullopt};
            if (b.served)
                tree.AddPatchFile(record, content::FileKind::Bundle, BytesOf("bytes of " + b.name));
            else
                tree.ListOnly(record);
        }
        Serve(tree);
        ::PlayerPrefs::DeleteAll();
        scene->LocalVer = 1.0f;
        scene->m_fMaxPatchVersion = 1.0f;
        scene->m_bCompleteServerXmlDownload = false;
        scene->m_bCompleteNewUpdate = false;
        scene->StartServerInfoCheck();
        ASSERT_TRUE(RunUntil([&] { return scene->m_bCompleteServerXmlDownload; }, 200));
        scene->StartCoroutine(scene->UpdateNewAssetBundles());
        ASSERT_TRUE(RunUntil([&] { return scene->m_bCompleteNewUpdate; }, 200));

        EXPECT_FLOAT_EQ(KestoEngine::PlayerPrefs::GetFloat(Str("patchver"), -1.0f), c.patchAfter);
        for (const std::string& path : c.requested)
            EXPECT_EQ(Requests(path), 1) << path;
        for (const Bundle& b : c.bundles)
        {
            if (b.served && !c.requested.empty())
            {
                EXPECT_EQ(StoredFile(b.name), "bytes of " + b.name);
            }
        }
        EXPECT_EQ(scene->m_DicNewUpdateServerInfo->get_Count(), 0);
        EXPECT_FLOAT_EQ(scene->m_SliderTotal->get_sliderValue(), 1.0f);
    }
}
} // namespace
