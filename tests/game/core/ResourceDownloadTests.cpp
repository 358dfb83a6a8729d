// The patch list by file name, the download address of a listed file, and the downloads that the
// manager's factory attaches, against the loopback content server.
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/GameActions.h"
#include "game/core/ResourceDownLoadComponent.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/core/UpdatePatchManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/core/ContentTestSupport.h"
#include "tests/Support/AppInfoSetting.h"
#include "tools/servers/LoopbackContentServer.h"

namespace contenttest
{
namespace
{
using game::ResourceDownLoadManager;
using servers::ContentFault;
using servers::LoopbackContentServer;

// Counts the completions it is told of, with the file names of the named form.
class DownloadProbe : public brask::Object
{
    BRASK_CLASS(DownloadProbe, brask::Object)
public:
    int32_t m_Calls;
    brask::Ref<brask::String> m_LastName;
    void Done() { ++m_Calls; }
    void DoneNamed(brask::String* name)
    {
        ++m_Calls;
        m_LastName = name;
    }
};
void DownloadProbe::Register(brask::ClassBuilder<DownloadProbe>& c)
{
    c.Name("", "DownloadProbe")
        .Field("m_LastName", &DownloadProbe::m_LastName)
        .Method("Done", &DownloadProbe::Done)
        .Method("DoneNamed", &DownloadProbe::DoneNamed);
}

System::Action* PlainAction(DownloadProbe* probe)
{
    return static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), probe,
                                          brask_class_get_method_from_name(DownloadProbe::StaticClass(), "Done", 0)));
}

class ResourceDownloadTest : public ContentTest
{
protected:
    ResourceDownLoadManager* Manager() { return ResourceDownLoadManager::get_Instance(); }
    std::string Base() { return TextOf(game::UpdatePatchManager::get_UpdateURL()); }
};

TEST_F(ResourceDownloadTest, TheAddressWritesTheVersionInItsShortFormAndRefusesATextThatIsNoNumber)
{
    struct Case
    {
        const char* name;
        const char* version;
        const char* expected; // after the base address; null: no address
    };
    const Case cases[] = {
        {"trailing zero dropped", "2.10", "/iOS/Live/ver2.1/Texture/ABC.scab"},
        {"whole number", "3.0", "/iOS/Live/ver3/Texture/ABC.scab"},
        {"three decimals", "1.125", "/iOS/Live/ver1.125/Texture/ABC.scab"},
        {"not a number", "2.1a", nullptr},
        {"empty", "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        brask::String* url = Manager()->GetResourceDownLoadURL(Entry("Texture", "ABC", c.version));
        if (c.expected == nullptr)
        {
            EXPECT_EQ(url, nullptr);
            EXPECT_TRUE(LogCapture::Contains(std::string("\"") + c.version + "\" of ABC is not a number"));
        }
        else
        {
            EXPECT_EQ(TextOf(url), Base() + c.expected);
        }
    }
}

TEST_F(ResourceDownloadTest, OneEntryPerFileNameTheHigherVersionServing)
{
    struct Case
    {
        const char* name;
        const char* firstVersion;
        const char* secondVersion;
        const char* keptPath;
    };
    const Case cases[] = {
        {"second higher", "1.1", "1.3", "Second"},
        {"first higher", "1.3", "1.1", "First"},
        {"equal keeps the first", "1.2", "1.2", "First"},
        {"non-numeric second never wins", "1.2", "new", "First"},
        {"numeric second beats a non-numeric first", "x", "0.1", "Second"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::Singleton<ResourceDownLoadManager>::ResetForTests();
        Manager()->AddPatchFileInfo(Entry("First", "card_001", c.firstVersion, "aa"));
        Manager()->AddPatchFileInfo(Entry("Second", "card_001", c.secondVersion, "bb"));
        EXPECT_EQ(Manager()->dicPatchFileList->get_Count(), 1);
        EXPECT_EQ(TextOf(Manager()->dicPatchFileList->get_Item(Str("card_001"))->get_Path()), c.keptPath);
        EXPECT_TRUE(
            LogCapture::Contains("The patch list names card_001 twice; the entry in " + std::string(c.keptPath)));
    }
}

TEST_F(ResourceDownloadTest, TheHashOfAListedNameAndTheEmptyTextOtherwise)
{
    Manager()->AddPatchFileInfo(Entry("DB", "Ranks", "1.0", "0123456789abcdef0123456789abcdef"));
    Manager()->AddPatchFileInfo(Entry("DB", "", "1.0", "ff"));
    EXPECT_TRUE(Manager()->IsPatchFile(Str("Ranks")));
    EXPECT_FALSE(Manager()->IsPatchFile(Str("ranks"))); // names are case-sensitive
    EXPECT_EQ(TextOf(Manager()->GetFileHashValue(Str("Ranks"))), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(TextOf(Manager()->GetFileHashValue(Str("Other"))), "");
    EXPECT_EQ(TextOf(Manager()->GetFileHashValue(nullptr)), "");
    // A nameless entry is not listed under the empty name.
    EXPECT_FALSE(Manager()->IsPatchFile(Str("")));
}

class ResourceDownloadServerTest : public ResourceDownloadTest
{
protected:
    void SetUp() override
    {
        ResourceDownloadTest::SetUp();
        ASSERT_TRUE(server.Listening());
        // The game's addresses lead to this test's server, on a port of its own.
        testsupport::SetAppInfoText("UpdateURL", server.BaseUrl());
    }
    void TearDown() override
    {
        testsupport::SetAppInfoText("UpdateURL", "");
        ResourceDownloadTest::TearDown();
    }
    LoopbackContentServer server{0};
};

TEST_F(ResourceDownloadServerTest, AListedFileIsStoredUnderItsNameThenReportedAndTheDownloadRemoved)
{
    const content::Bytes bytes = {'b', 'u', 'n', 'd', 'l', 'e', 0, 1, 2};
    server.PutFile("/iOS/Live/ver2.1/Texture/ABC.scab", bytes);
    Manager()->AddPatchFileInfo(Entry("Texture", "ABC", "2.10"));
    struct Case
    {
        const char* name;
        bool destroyObject;
        bool named;
    };
    const Case cases[] = {
        {"plain action, component removed", false, false},
        {"named action, object removed", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(PersistentPath("ABC"));
        brask::Ref<DownloadProbe> probe = brask::NewObject<DownloadProbe>();
        brask::Ref<KestoEngine::GameObject> owner = KestoEngine::GameObject::New(Str("DownLoadObjectABC"));
        if (c.named)
            Manager()->AddResourceDownLoadComponent(
                owner.Get(), Str("ABC"), game::StringAction::Create(probe.Get(), "DoneNamed"), c.destroyObject);
        else
            Manager()->AddResourceDownLoadComponent(owner.Get(), Str("ABC"), PlainAction(probe.Get()), c.destroyObject);
        auto* download = owner->GetComponent<game::ResourceDownLoadComponent>();
        ASSERT_NE(download, nullptr);
        EXPECT_EQ(TextOf(download->m_DownLoadURL.Get()), Base() + "/iOS/Live/ver2.1/Texture/ABC.scab");
        ASSERT_TRUE(FramesUntil([&] { return probe->m_Calls > 0; }));
        EXPECT_EQ(ReadFile(PersistentPath("ABC")), bytes);
        if (c.named)
        {
            EXPECT_EQ(TextOf(probe->m_LastName.Get()), "ABC");
        }
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(probe->m_Calls, 1);
        if (c.destroyObject)
        {
            EXPECT_TRUE(owner == nullptr);
        }
        else
        {
            ASSERT_FALSE(owner == nullptr);
            EXPECT_EQ(owner->GetComponent<game::ResourceDownLoadComponent>(), nullptr);
        }
    }
    EXPECT_EQ(server.RequestCount("/iOS/Live/ver2.1/Texture/ABC.scab"), 2);
}

TEST_F(ResourceDownloadServerTest, FailuresReportNothingAndAnUnlistedNameRemovesItsObject)
{
    Manager()->AddPatchFileInfo(Entry("DB", "Missing", "1"));
    server.PutFile("/iOS/Live/ver1/DB/Missing.scab", content::Bytes{1});
    server.SetFault("/iOS/Live/ver1/DB/Missing.scab", ContentFault{ContentFault::Kind::NotFound, 0});
    Manager()->AddPatchFileInfo(Entry("DB", "Cut", "1"));
    server.PutFile("/iOS/Live/ver1/DB/Cut.scab", content::Bytes(4096, 7));
    server.SetFault("/iOS/Live/ver1/DB/Cut.scab", ContentFault{ContentFault::Kind::Cut, 100});
    Manager()->AddPatchFileInfo(Entry("DB", "Unnumbered", "one"));
    struct Case
    {
        const char* name;
        const char* file;
        bool objectStays; // the download removes only itself
        const char* logged;
    };
    const Case cases[] = {
        {"404", "Missing", true, "Missing"},
        {"body cut short", "Cut", true, "Cut"},
        {"not listed", "Unlisted", false, nullptr},
        {"listed without a usable address", "Unnumbered", false, "is not a number"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture::Lines().clear();
        brask::Ref<DownloadProbe> probe = brask::NewObject<DownloadProbe>();
        brask::Ref<KestoEngine::GameObject> owner = KestoEngine::GameObject::New(Str("DownLoadObject"));
        Manager()->AddResourceDownLoadComponent(owner.Get(), Str(c.file), PlainAction(probe.Get()), false);
        for (int i = 0; i < 5; ++i)
            Frame();
        EXPECT_EQ(probe->m_Calls, 0);
        EXPECT_FALSE(std::filesystem::exists(PersistentPath(c.file)));
        EXPECT_EQ(owner == nullptr, !c.objectStays);
        if (c.objectStays)
        {
            EXPECT_EQ(owner->GetComponent<game::ResourceDownLoadComponent>(), nullptr);
        }
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(LogCapture::Contains(c.logged)) << LogCapture::All();
        }
    }
    EXPECT_EQ(server.RequestCount("/iOS/Live/ver1/DB/Missing.scab"), 1);
}

TEST_F(ResourceDownloadServerTest, AFailedSaveIsStillReportedSoTheReaderAsksAgain)
{
    // The name points into a folder that does not exist: the write fails inside the persistent
    // folder.
    server.PutFile("/iOS/Live/ver1/DB/absent/Ranks.scab", content::Bytes{1, 2, 3});
    Manager()->AddPatchFileInfo(Entry("DB", "absent/Ranks", "1"));
    brask::Ref<DownloadProbe> probe = brask::NewObject<DownloadProbe>();
    brask::Ref<KestoEngine::GameObject> owner = KestoEngine::GameObject::New(Str("DownLoadObject"));
    Manager()->AddResourceDownLoadComponent(owner.Get(), Str("absent/Ranks"), PlainAction(probe.Get()), true);
    ASSERT_TRUE(FramesUntil([&] { return probe->m_Calls > 0; }));
    EXPECT_FALSE(std::filesystem::exists(PersistentPath("absent/Ranks")));
}

// With a storage-failure action set (the patch scene's storage notice), a failed save runs it and
// the download's own action is not called: fetching again would meet the same full storage.
TEST_F(ResourceDownloadServerTest, AFailedSaveRunsTheStorageFailureActionInsteadOfReporting)
{
    server.PutFile("/iOS/Live/ver1/DB/absent/Ranks.scab", content::Bytes{1, 2, 3});
    Manager()->AddPatchFileInfo(Entry("DB", "absent/Ranks", "1"));
    brask::Ref<DownloadProbe> storage = brask::NewObject<DownloadProbe>();
    Manager()->SetSaveFailureAction(PlainAction(storage.Get()));
    brask::Ref<DownloadProbe> probe = brask::NewObject<DownloadProbe>();
    brask::Ref<KestoEngine::GameObject> owner = KestoEngine::GameObject::New(Str("DownLoadObject"));
    Manager()->AddResourceDownLoadComponent(owner.Get(), Str("absent/Ranks"), PlainAction(probe.Get()), true);
    const bool failed = FramesUntil([&] { return storage->m_Calls > 0; });
    for (int i = 0; i < 3; ++i)
        Frame();
    Manager()->SetSaveFailureAction(nullptr);
    ASSERT_TRUE(failed);
    EXPECT_EQ(storage->m_Calls, 1);
    EXPECT_EQ(probe->m_Calls, 0);
    EXPECT_TRUE(owner == nullptr) << "the download is over all the same";
}
} // namespace
} // namespace contenttest
