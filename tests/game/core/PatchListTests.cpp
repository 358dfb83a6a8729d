// The app-info file and the patch list: reading their XML records, choosing the app-info entry for
// the installed version, the pack-set defaults and the forced server, the maintenance end, merging
// the patch list's entries by folder and file, choosing the changed files, and the addresses with
// their cache breaker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/UpdatePatchManager.h"
#include "tests/Support/FixedTimeZone.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tools/content/ContentBuilder.h"

using game::AppInfoFile;
using game::PatchFile;
using game::UpdatePatchManager;

namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}
// Null becomes a visible word, so it can be joined into the expected texts below and is told apart
// from an empty string.
std::string T(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("(none)");
}

// Preferences are cleared on both sides of a test. The two helpers wrap bare records in the lists'
// usual outer elements and parse them without a failure action.
class PatchLists : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { ::PlayerPrefs::DeleteAll(); }
    void TearDown() override { ::PlayerPrefs::DeleteAll(); }

    // The outer names are longer than the record's, AppInfoFiles against AppInfoFile, and so do
    // not count as records themselves.
    static UpdatePatchManager::AppInfoList* AppInfos(const std::string& entries)
    {
        return UpdatePatchManager::CustomParseXml<AppInfoFile>("<AppInfoFiles><DataList>" + entries +
                                                               "</DataList></AppInfoFiles>");
    }
    static UpdatePatchManager::PatchList* Patches(const std::string& entries)
    {
        return UpdatePatchManager::CustomParseXml<PatchFile>("<PatchFiles><DataList>" + entries +
                                                             "</DataList></PatchFiles>");
    }
};

// The closing PatchFiles element begins with the record's name yet adds nothing: names must match
// whole, and the count stays 2.
TEST_F(PatchLists, RecordsComeFromTheirElementsWhereverTheyStand)
{
    // Elements named after the record class anywhere in the document, in document order; other
    // elements and unknown attributes are ignored, missing attributes keep their start values.
    auto* list = UpdatePatchManager::CustomParseXml<PatchFile>(
        "<root><PatchFile FileName=\"a\" Version=\"1.5\" Colour=\"red\"/>"
        "<Other><PatchFile Path=\"DB\" FileName=\"b\" HashValue=\"00ff\"/></Other><PatchFiles/></root>");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->get_Count(), 2);
    EXPECT_EQ(T(list->get_Item(0)->get_FileName()), "a");
    EXPECT_EQ(T(list->get_Item(0)->get_Version()), "1.5");
    // The first record has no Path attribute, so its field is still null and not an empty text.
    EXPECT_EQ(list->get_Item(0)->get_Path(), nullptr);
    EXPECT_EQ(T(list->get_Item(1)->get_Path()), "DB");
    EXPECT_EQ(T(list->get_Item(1)->get_HashValue()), "00ff");
}

// Ties the builder to the client: what one writes, the other must read. An attribute renamed on
// one side only fails here.
TEST_F(PatchLists, TheContentBuildersDocumentsReadBackWhole)
{
    // Apart from the two switches set to 1, the whole numbers all differ, so a value read into the
    // wrong field shows up.
    content::AppInfoRecord record;
    record.appVersion = "0.5.51";
    record.obbVersion = 4;
    record.serverStop = 1;
    record.maintenanceEndTime = "2026-01-02 03:04:05 +09:00";
    record.specServer = 5;
    record.specServerOnly = 1;
    record.maxTimeout = 6;
    record.retryCnt = 7;
    record.chatMaxTimeout = 8;
    record.chatRetryCnt = 9;
    record.zipFileVersion = "1.25";
    record.zipFileCount = 31;
    auto* infos = UpdatePatchManager::CustomParseXml<AppInfoFile>(content::AppInfoXml({record}));
    ASSERT_NE(infos, nullptr);
    ASSERT_EQ(infos->get_Count(), 1);
    AppInfoFile* e = infos->get_Item(0).Get();
    EXPECT_EQ(T(e->get_AppVersion()), "0.5.51");
    EXPECT_EQ(T(e->get_MaintenanceEndTime()), "2026-01-02 03:04:05 +09:00");
    // The order here must match the expected list below: 4 is the expansion file's version, then 1
    // the server stop, and so on to 31 for the pack count.
    const int32_t ints[] = {e->get_ObbVersion(),     e->get_ServerStop(), e->get_SpecServer(),
                            e->get_SpecServerOnly(), e->get_MaxTimeout(), e->get_RetryCnt(),
                            e->get_CMaxTimeout(),    e->get_CRetryCnt(),  e->get_ZipFileCount()};
    EXPECT_EQ(std::vector<int32_t>(std::begin(ints), std::end(ints)),
              (std::vector<int32_t>{4, 1, 5, 1, 6, 7, 8, 9, 31}));
    // 1.25 has an exact binary form, so comparing floats for equality holds.
    EXPECT_EQ(e->get_ZipFileVersion(), 1.25f);

    content::ContentTree tree;
    // No hash is given, so the builder works it out from the file's two bytes; the check below
    // expects the MD5 of {1, 2}.
    tree.AddPatchFile({"0.5.0", "1.230", "Texture", "ABC", std::nullopt}, content::FileKind::Bundle, {1, 2});
    const content::Bytes list = tree.Files().at(content::ContentTree::kPatchLivePath);
    // The builder gives bytes while the parser takes text, hence the copy.
    auto* patches = UpdatePatchManager::CustomParseXml<PatchFile>(std::string(list.begin(), list.end()));
    ASSERT_NE(patches, nullptr);
    ASSERT_EQ(patches->get_Count(), 1);
    PatchFile* p = patches->get_Item(0).Get();
    // The version is compared as text and keeps its last zero, "1.230". The address check after it
    // passes the number 1.230f, whose zero is lost, so builder and client must agree on the
    // shortened folder name.
    EXPECT_EQ(T(p->get_BundleVersion()) + " " + T(p->get_Version()) + " " + T(p->get_Path()) + " " +
                  T(p->get_FileName()) + " " + T(p->get_HashValue()),
              "0.5.0 1.230 Texture ABC " + content::Md5Hex({1, 2}));
    // The folder the client asks for is the one the builder stored the file in.
    EXPECT_EQ(UpdatePatchManager::ChangedBundleURL(1.230f, "Texture", "ABC"),
              std::string(UpdatePatchManager::c_BuiltInUpdateURL) +
                  content::ContentTree::PatchFilePath(tree.PatchRecords()[0]));
}

// Failing means three things together: a null list, the failure action run once and a logged
// message. One bad number gives up the whole list, not just the record it stands in, so a caller
// never gets a partial one.
TEST_F(PatchLists, UnreadableDocumentsRunTheFailureActionAndGiveNoList)
{
    struct Case
    {
        const char* name;
        std::string xml;
    };
    const Case cases[] = {
        {"malformed XML", "<AppInfoFiles><AppInfoFile AppVersion=\"0.5.51\">"},
        {"not XML at all", "\x01\x02 garbage"},
        {"an int that is not a number", "<AppInfoFile AppVersion=\"0.5.51\" ServerStop=\"yes\"/>"},
        {"a float that is not a number", "<AppInfoFile ZipFileVersion=\"0,5\"/>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so the message of an earlier row cannot satisfy this one.
        LogCapture log;
        // Counted, not flagged, so an action run twice would fail as well.
        int failures = 0;
        EXPECT_EQ(UpdatePatchManager::CustomParseXml<AppInfoFile>(c.xml, [&] { ++failures; }), nullptr);
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(LogCapture::Contains("The AppInfoFile list could not be read")) << LogCapture::All();
    }
}

// The points are taken out and the remaining digits read as one number: "0.5.51" becomes 0551,
// which is 551. These numbers do not sort like versions, since "1.0.0" gives 100 and lies below
// 551. They serve to test for equality with the installed build.
TEST_F(PatchLists, VersionNumbersDropThePoints)
{
    struct Case
    {
        const char* text;
        bool ok;
        int64_t number;
    };
    // The last row has twenty digits once its point is gone, about 1.2e19, above the 64-bit limit
    // of about 9.2e18, and is refused instead of wrapping. A trailing space is refused too, while
    // a leading minus is accepted.
    const Case cases[] = {
        {"0.5.51", true, 551}, {"0.5.6", true, 56},
        {"1.0.0", true, 100},  {"12", true, 12},
        {"", false, 0},        {"0.5.a", false, 0},
        {"..", false, 0},      {"0.5.51 ", false, 0},
        {"-1.2", true, -12},   {"1234567890.1234567890", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        int64_t number = 0;
        EXPECT_EQ(UpdatePatchManager::TryVersionNumber(S(c.text), number), c.ok);
        // The number is compared only on success; after a refusal nothing is promised about it.
        if (c.ok)
        {
            EXPECT_EQ(number, c.number);
        }
    }
}

// Two steps are covered: the first entry whose version number equals the installed one, and
// failing that the entry with the greatest version text.
TEST_F(PatchLists, TheEntryForTheInstalledVersionIsChosen)
{
    struct Case
    {
        const char* name;
        std::string entries;
        int64_t installed;
        const char* chosen; // its ObbVersion, naming the entry
    };
    // In the second row the numbers are 56, 560, 560 and 51, none equal to 551. As text "0.5.60"
    // is greatest, being "0.5.6" with a digit more, and the first of the two such entries, 2, is
    // chosen. An entry can therefore be picked although it is older than the installed build.
    const Case cases[] = {
        {"an exact match beats a greater version",
         "<AppInfoFile AppVersion=\"0.6.0\" ObbVersion=\"1\"/><AppInfoFile AppVersion=\"0.5.51\" ObbVersion=\"2\"/>"
         "<AppInfoFile AppVersion=\"0.5.51\" ObbVersion=\"3\"/>",
         551, "2"},
        {"without a match the greatest text wins, the first of equal ones",
         "<AppInfoFile AppVersion=\"0.5.6\" ObbVersion=\"1\"/><AppInfoFile AppVersion=\"0.5.60\" ObbVersion=\"2\"/>"
         "<AppInfoFile AppVersion=\"0.5.60\" ObbVersion=\"3\"/><AppInfoFile AppVersion=\"0.5.1\" ObbVersion=\"4\"/>",
         551, "2"},
        // "0.5.6" is 56, not above 551: the installed build is the newer one.
        {"0.5.6 against an installed 0.5.51", "<AppInfoFile AppVersion=\"0.5.6\" ObbVersion=\"7\"/>", 551, "7"},
        {"an entry without a version is replaced by a later one",
         "<AppInfoFile ObbVersion=\"1\"/><AppInfoFile AppVersion=\"0.4.0\" ObbVersion=\"2\"/>", 551, "2"},
        {"a lone entry without a version is held", "<AppInfoFile ObbVersion=\"5\"/>", 551, "5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppInfoFile* entry = UpdatePatchManager::ChooseAppInfo(AppInfos(c.entries), c.installed);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(std::to_string(entry->get_ObbVersion()), c.chosen);
    }
    // Without entries there is nothing to choose, so callers have to expect null.
    EXPECT_EQ(UpdatePatchManager::ChooseAppInfo(AppInfos(""), 551), nullptr);
    int64_t installed = 0;
    // Ties the 551 used in the rows to the client's own version text. When that text changes, this
    // check fails and the rows need new numbers.
    ASSERT_TRUE(UpdatePatchManager::TryVersionNumber(S(UpdatePatchManager::c_BundleVersion), installed));
    EXPECT_EQ(installed, 551);
}

// The pack fields have lower limits, 0.49 for the version and 20 for the count: the larger of
// entry and limit counts, so 0.3 and 4 become 0.49 and 20, while 1.25 and 31 stay. A forced server
// of -1 means none.
TEST_F(PatchLists, PackSetDefaultsAndTheForcedServer)
{
    struct Case
    {
        const char* name;
        std::string entry;
        float zipVersion;
        int32_t zipCount;
        int32_t forced;
    };
    // SpecServerOnly has to be exactly 1 to force a server. With 2, a SpecServer of 5 is passed
    // over and -1 comes back; with 1 and no SpecServer the answer is 0, live_ko.
    const Case cases[] = {
        {"missing zip fields and no forced server", "<AppInfoFile AppVersion=\"0.5.51\"/>", 0.49f, 20, -1},
        {"smaller zip fields rise to the defaults", "<AppInfoFile ZipFileVersion=\"0.3\" ZipFileCount=\"4\"/>", 0.49f,
         20, -1},
        {"larger zip fields stay", "<AppInfoFile ZipFileVersion=\"1.25\" ZipFileCount=\"31\"/>", 1.25f, 31, -1},
        {"SpecServerOnly 1 without SpecServer forces live_ko", "<AppInfoFile SpecServerOnly=\"1\"/>", 0.49f, 20, 0},
        {"SpecServerOnly 1 with SpecServer 5", "<AppInfoFile SpecServerOnly=\"1\" SpecServer=\"5\"/>", 0.49f, 20, 5},
        {"SpecServer without SpecServerOnly", "<AppInfoFile SpecServerOnly=\"2\" SpecServer=\"5\"/>", 0.49f, 20, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* list = AppInfos(c.entry);
        // Stops at a record that did not parse, before get_Item() would use the list.
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->get_Count(), 1);
        AppInfoFile* entry = list->get_Item(0).Get();
        EXPECT_EQ(UpdatePatchManager::EffectiveZipFileVersion(entry), c.zipVersion);
        EXPECT_EQ(UpdatePatchManager::EffectiveZipFileCount(entry), c.zipCount);
        EXPECT_EQ(UpdatePatchManager::ForcedServer(entry), c.forced);
    }
}

using testsupport::FixedTimeZone;

TEST_F(PatchLists, MaintenanceEndIsReadInLocalTimeOrIsTheSmallestDate)
{
    // Zone texts of this form count hours west of Greenwich as positive, so "KST-9" is nine hours
    // ahead of UTC. Without a fixed zone the expected local times would depend on the machine.
    FixedTimeZone seoul("KST-9");
    struct Case
    {
        const char* text;
        System::DateTime expected;
    };
    // Zero ticks is the start of the calendar, 0001-01-01, and stands for a time that could not be
    // read.
    const System::DateTime none = System::DateTime::FromTicks(0);
    // The third row: 20:30 at -05:30 is 02:00 UTC on the next day, which is 11:00 in Seoul on
    // January 2. The refused rows each break one rule, such as no offset, a T between date and
    // time, or a day that February does not have.
    const Case cases[] = {
        {"2026-01-02 03:04:05 +09:00", System::DateTime::New(2026, 1, 2, 3, 4, 5)},
        {"2026-01-02 03:04:05 +00:00", System::DateTime::New(2026, 1, 2, 12, 4, 5)},
        {"2026-01-01 20:30:00 -05:30", System::DateTime::New(2026, 1, 2, 11, 0, 0)},
        {"2026-01-02 03:04:05", none},
        {"2026-01-02T03:04:05 +09:00", none},
        {"2026-02-30 03:04:05 +09:00", none},
        {"2026-13-02 03:04:05 +09:00", none},
        {"2026-1-02 03:04:05 +09:00 ", none},
        {"", none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UpdatePatchManager::ParseMaintenanceEndTime(S(c.text)).get_Ticks(), c.expected.get_Ticks());
    }
    // A missing attribute arrives as null and is treated like an unreadable text.
    EXPECT_EQ(UpdatePatchManager::ParseMaintenanceEndTime(nullptr).get_Ticks(), 0);
}

// Writes each entry as folder/file@version in list order, so comparing the result checks the order
// as well as the contents.
std::vector<std::string> Describe(UpdatePatchManager::PatchList* list)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        PatchFile* e = list->get_Item(i).Get();
        out.push_back(T(e->get_Path()) + "/" + T(e->get_FileName()) + "@" + T(e->get_Version()));
    }
    return out;
}

TEST_F(PatchLists, EntriesMergeByFolderAndFileForTheAppVersion)
{
    struct Case
    {
        const char* name;
        std::string entries;
        std::vector<std::string> merged;
    };
    // Without a BundleVersion the entry suits every app version. It is joined with the versioned
    // one in both orders, to show that document order does not decide.
    const std::string fallback = "<PatchFile Path=\"Texture\" FileName=\"A\" Version=\"1.0\"/>";
    const std::string versioned =
        "<PatchFile BundleVersion=\"0.5.40\" Path=\"Texture\" FileName=\"A\" Version=\"2.0\"/>";
    // The file's own Version plays no part in merging: in the fifth row the entry for app 0.5.51
    // stays with 2.0, although the one for 0.5.49 carries 3.0.
    const Case cases[] = {
        {"a versioned entry after the fallback replaces it", fallback + versioned, {"Texture/A@2.0"}},
        {"the fallback after a versioned entry is ignored", versioned + fallback, {"Texture/A@2.0"}},
        {"an entry for a later app is ignored",
         "<PatchFile BundleVersion=\"0.6.0\" Path=\"DB\" FileName=\"B\" Version=\"3.0\"/>",
         {}},
        {"a later-app entry does not replace the fallback",
         "<PatchFile Path=\"DB\" FileName=\"B\" Version=\"1.0\"/>"
         "<PatchFile BundleVersion=\"0.6.0\" Path=\"DB\" FileName=\"B\" Version=\"3.0\"/>",
         {"DB/B@1.0"}},
        {"the entry for the highest app version not above the installed one stays",
         "<PatchFile BundleVersion=\"0.5.50\" Path=\"DB\" FileName=\"B\" Version=\"1.0\"/>"
         "<PatchFile BundleVersion=\"0.5.51\" Path=\"DB\" FileName=\"B\" Version=\"2.0\"/>"
         "<PatchFile BundleVersion=\"0.5.49\" Path=\"DB\" FileName=\"B\" Version=\"3.0\"/>",
         {"DB/B@2.0"}},
        {"the same file name in two folders is two entries, in first-seen order",
         "<PatchFile Path=\"DB\" FileName=\"C\" Version=\"1.0\"/><PatchFile Path=\"Texture\" FileName=\"C\" "
         "Version=\"1.0\"/><PatchFile Path=\"DB\" FileName=\"D\" Version=\"1.0\"/>",
         {"DB/C@1.0", "Texture/C@1.0", "DB/D@1.0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The installed version is passed as text here, where choosing the app-info entry takes
        // its number.
        EXPECT_EQ(Describe(UpdatePatchManager::MergePatchFiles(Patches(c.entries), S("0.5.51"))), c.merged);
    }
}

// Here the file name alone is the key, unlike in merging, because downloads of one name share one
// stored file. An entry has to be above the local version; an equal one counts as already fetched.
TEST_F(PatchLists, OnlyVersionsAboveTheLocalPatchAreFetchedOncePerFileName)
{
    struct Case
    {
        const char* name;
        std::string entries;
        float local;
        std::vector<std::string> changed;
        // Null where no message is looked for; such rows do not check that the log stayed empty.
        const char* logged;
    };
    // In the second row all three entries are above 1.0 and share the name A. Of 1.5, 1.7 and 1.6
    // the highest stays, so only the one in Texture is fetched, and the clash is logged.
    const Case cases[] = {
        {"a version equal to the local one is not fetched",
         "<PatchFile Path=\"DB\" FileName=\"A\" Version=\"1.25\"/><PatchFile Path=\"DB\" FileName=\"B\" "
         "Version=\"1.26\"/>",
         1.25f,
         {"DB/B@1.26"},
         nullptr},
        {"two changed entries with one name keep the higher version",
         "<PatchFile Path=\"DB\" FileName=\"A\" Version=\"1.5\"/><PatchFile Path=\"Texture\" FileName=\"A\" "
         "Version=\"1.7\"/><PatchFile Path=\"Sound\" FileName=\"A\" Version=\"1.6\"/>",
         1.0f,
         {"Texture/A@1.7"},
         "Two changed patch entries store the file A"},
        {"a version that is no number is skipped",
         "<PatchFile Path=\"DB\" FileName=\"A\" Version=\"new\"/><PatchFile Path=\"DB\" FileName=\"B\" "
         "Version=\"2\"/>",
         1.0f,
         {"DB/B@2"},
         "has the version 'new', which is no number"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Merging comes first, as its result is what the selection takes. The three A entries lie
        // in different folders and so pass through it unmerged.
        UpdatePatchManager::PatchList* merged = UpdatePatchManager::MergePatchFiles(Patches(c.entries), S("0.5.51"));
        EXPECT_EQ(Describe(UpdatePatchManager::SelectNewUpdates(merged, c.local)), c.changed);
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(LogCapture::Contains(c.logged)) << LogCapture::All();
        }
    }
}

// Pins the addresses to the content server's folder layout; a change on either side breaks
// downloads. The base has no slash at its end, as each path brings its own.
TEST_F(PatchLists, AddressesOfTheContentServer)
{
    const std::string base = UpdatePatchManager::c_BuiltInUpdateURL;
    struct Case
    {
        const char* name;
        std::string address;
        std::string expected;
    };
    // The expansion file's address still holds {0} and {1}, to be filled in by its user. Version
    // folders use the shortest form of the number, so 2.10 gives ver2.1 and 3.0 gives ver3,
    // without a point. The zip packs lie beside the Live folder, not in it.
    const Case cases[] = {
        {"app-info file", T(UpdatePatchManager::get_AppInfoURL()), base + "/iOS/Live/AppInfoLive.xml"},
        {"live patch list", UpdatePatchManager::UpdateInfoURL(false), base + "/iOS/Live/PatchLive.xml"},
        {"forced-server patch list", UpdatePatchManager::UpdateInfoURL(true), base + "/iOS/Live/PatchReview.xml"},
        {"expansion file", UpdatePatchManager::OBBFileURL(), base + "/iOS/Live/main.{0}.{1}.obb"},
        {"zip pack", UpdatePatchManager::ZipFileURL(8), base + "/iOS/ZipFiles/NewZipFiles_8.zip"},
        {"changed bundle, trailing zero dropped", UpdatePatchManager::ChangedBundleURL(2.10f, "Texture", "ABC"),
         base + "/iOS/Live/ver2.1/Texture/ABC.scab"},
        {"changed bundle, whole version", UpdatePatchManager::ChangedBundleURL(3.0f, "DB", "Text"),
         base + "/iOS/Live/ver3/DB/Text.scab"},
        // 0001-01-02 00:00:01 is 86401 seconds after the start of the calendar.
        {"cache breaker", UpdatePatchManager::NoCacheURL("http://h/x.xml", System::DateTime::New(1, 1, 2, 0, 0, 1)),
         "http://h/x.xml?nocache=86401"},
    };
    // The addresses were already built with the table; the loop only compares them and names the
    // row that differs.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.address, c.expected);
    }
}
} // namespace
