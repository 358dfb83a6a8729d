#include "tests/game/patch/PatchSceneWorld.h"

#include "Runtime/File/PlatformFolders.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "tests/Support/ReadyLevelLoads.h"
#include "tests/Support/TestFolders.h"

#include <gc.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/boxes/MaintenanceNotice.h"
#include "tests/Support/MessageBoxWorld.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/network/NetworkManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/text/Font.h"
#include "scripting-api/web/WWW.h"
#include "stand-ins/uikit/Clock.h"
#include "tests/Support/AppInfoSetting.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/GameClassLists.h"
#include "tests/Support/PollTransfers.h"
#include "tests/Support/ShellClockLoop.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace
{
constexpr double kGenerousSeconds = 10.0;
} // namespace

content::AppInfoRecord InstalledAppEntry(int zipCount, const char* zipVersion)
{
    content::AppInfoRecord entry;
    entry.appVersion = "0.5.51";
    entry.zipFileCount = zipCount;
    entry.zipFileVersion = zipVersion;
    return entry;
}

void PatchSceneTest::SetUpTestSuite()
{
    ScriptApiTest::SetUpTestSuite();
    static bool registered = [] {
        LogCapture quiet;
        // The built scenes' script classes, as the player's start-up registers them.
        testsupport::RegisterGameClassLists();
        KestoEngine::RegisterApplicationScripting();
        // Scene changes are recorded, each read at once: the tests load the built scenes themselves.
        testsupport::RecordReadyLevelLoads();
        KestoEngine::RegisterInputScripting();
        KestoEngine::RegisterWebInternalCalls();
        KestoEngine::RegisterAssetInternalCalls();
        KestoEngine::RegisterAssetScriptingClasses();
        // The maintenance notice opens a copy of its prefab, as the player does.
        InstallCloningIntoBindings();
        KestoEngine::RegisterAudioInternalCalls();
        KestoEngine::RegisterAudioScriptingClasses();
        // The patch screen's builder sets its font as an editor does, which asks the engine font
        // for a glyph.
        KestoEngine::RegisterFontInternalCalls();
        KestoEngine::RegisterFontScriptingClasses();
        // The scene's start signs in to Game Center; the local player's profile has an image.
        KestoEngine::SocialPlatforms::GameCenter::RegisterSocialInternalCalls();
        KestoEngine::RegisterTextureInternalCalls();
        return true;
    }();
    (void)registered;
    InstallFrameManagers();
}

void PatchSceneTest::SetUp()
{
    ScriptApiTest::SetUp();
    // The input manager, which the player's start-up always loads: a built scene's event camera
    // reads the mouse as it awakens. Each test has one of its own, whatever a former world left in
    // the slot (a touch world takes its own away again).
    m_Input = Object::Produce(ClassID(InputManager));
    static_cast<InputManager*>(m_Input)->Reset();
    SetManagerPtrInContext(ManagerContext::kInputManager, m_Input);
    log = std::make_unique<LogCapture>();
    game::services::ResetForTests();
    game::LoadSceneManager::ResetForTests();
    testsupport::LevelLoads().clear();
    game::Singleton<game::OptionManager>::ResetForTests();
    game::AppBackButtonManager::ResetForTests();
    ::PlayerPrefs::DeleteAll();
    systeminfo::SetPersistentDataPath(testfolders::NewFolder("persistent"));
    InstallPlatformWWW();
    loop = std::make_unique<testsupport::ShellClockLoop>();
    clock = &loop->Clock();
    using KGameObject = KestoEngine::GameObject;
    KGameObject* backGo = KGameObject::New(Str("AppBackButtonManager"));
    backGo->AddComponent<game::AppBackButtonManager>();
    KGameObject* sceneGo = KGameObject::New(Str("UpdatePatch"));
    scene = sceneGo->AddComponent<game::UpdatePatchManager>();
    notice = testsupport::NewYesNoBox("MsgBoxNotice", false);
    scene->m_MsgBoxNotice = notice;
    scene->m_SliderTotal = KGameObject::New(Str("SliderTotal"))->AddComponent<zunda::UISlider>();
    scene->m_SliderOneFile = KGameObject::New(Str("SliderOneFile"))->AddComponent<zunda::UISlider>();
    scene->m_SliderDesc = KGameObject::New(Str("SliderDesc"))->AddComponent<zunda::UILabel>();
    scene->m_DownloadNotice = KGameObject::New(Str("DownloadNotice"))->AddComponent<zunda::UILabel>();
    // Hidden, as the scene keeps it: a copy shows once its notice opens.
    KGameObject* maintenance = KGameObject::New(Str("Maintenance"));
    maintenance->SetActive(false);
    maintenance->AddComponent<game::MaintenanceNotice>();
    scene->m_MaintenanceNotice = maintenance;
    if (scene->m_DicNewUpdateServerInfo == nullptr)
        scene->m_DicNewUpdateServerInfo = game::UpdatePatchManager::PatchMap::New();
    game::NetworkManager::set_MaxTimeout(0);
    game::NetworkManager::set_RetryCnt(0);

    // The world starts the scene at its first frame as the player does: its Start shows the
    // heroine and begins the app-info check. The tests run each step themselves, so that check is
    // stopped before the content server listens (it found nobody to ask).
    Frame();
    scene->StopAllCoroutines();
    testsupport::PollTransfersUntil([] { return testsupport::ActiveTransferCount() == 0; }, kGenerousSeconds);
    StartContentServer([] { return uikit::GetClock().now(); });
    ASSERT_TRUE(content->Listening());
}

void PatchSceneTest::TearDown()
{
    // The scene goes as a level change takes it, before the world's objects are deleted (which
    // sends them no message): its OnDestroy lets go of the storage notice's action that the
    // download manager's singleton holds, which otherwise keeps the scene's script object, and
    // the coroutine record its downloader field points at, alive to the end of the process.
    if (scene != nullptr)
    {
        if (auto* behaviour = static_cast<::Component*>(EngineObject(scene)))
        {
            scene->StopAllCoroutines();
            DestroyObjectHighLevel(behaviour->GetGameObjectPtr());
        }
        scene = nullptr;
    }
    testsupport::PollTransfersUntil([] { return testsupport::ActiveTransferCount() == 0; }, kGenerousSeconds);
    content.reset();
    testsupport::SetAppInfoText("UpdateURL", "");
    game::AppBackButtonManager::ResetForTests();
    // The scene's start chose the device's language; the next test of the process starts unchosen.
    game::Singleton<game::OptionManager>::ResetForTests();
    log.reset();
    ScriptApiTest::TearDown();
    SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
    DestroySingleObject(m_Input);
    m_Input = nullptr;
    GetDelayedCallManager().ClearAll();
    WWW::SetPlatformCreateFunction(nullptr);
    loop.reset();
    ::PlayerPrefs::DeleteAll();
    GC_gcollect();
    brask::RunPendingFinalizers();
}

void PatchSceneTest::StartContentServer(std::function<double()> clock)
{
    content.reset();
    content = std::make_unique<servers::LoopbackContentServer>(0, std::move(clock));
    testsupport::SetAppInfoText("UpdateURL", content->BaseUrl());
}

void PatchSceneTest::Frame()
{
    ASSERT_TRUE(loop->Frame(testsupport::ShellClockLoop::kFrame, kGenerousSeconds));
}

bool PatchSceneTest::RunUntil(const std::function<bool()>& until, int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        if (until())
            return true;
        Frame();
    }
    return until();
}

std::string PatchSceneTest::NoticeShown()
{
    if (!notice->IsShown())
        return "";
    return notice->get_DescID()->ToUTF8();
}

void PatchSceneTest::PressNotice()
{
    notice->OnClickYesBtn();
}

std::string PatchSceneTest::StoredFile(const std::string& name)
{
    std::ifstream in(KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/" + name, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
