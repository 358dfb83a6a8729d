// The patch scene's behaviour: its start (texts, heroine, stored progress), the fixed-step
// sequencing of the start-up steps by their completion flags, the touch on the heroine, the
// hand-over to the login scene, its notices and progress texts, and its registration with the
// script runtime (fields and the methods the scene and its boxes reach by name).
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/core/UpdatePatchManager.h"
#include "game/core/Util.h"
#include "game/patch/PatchSceneText.h"
#include "game/login/PartytrackManager.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs, Random, Time
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h" // Screen
#include "scripting-api/services/Application.h"
#include "scripting-api/web/WWW.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
constexpr int32_t kTargetFrameRate = 60;
constexpr int32_t kSleepNever = -1;
// Seconds the touch button stays off after a touch; ReEnableScreen waits for it.
constexpr float kTouchRest = 0.1f;
constexpr float kGoLoginDelay = 0.1f;
// Seconds between asking for the server box and its opening. It is shorter than
// kServerChoiceCycle, so the box has been asked to open before GoLogin looks again for a saved
// server.
constexpr float kServerChoiceDelay = 0.1f;
constexpr float kServerChoiceCycle = 0.5f;
constexpr float kOptionBoxPoll = 0.1f;

// Accepts a null object and then does nothing, so callers can pass an optional scene reference
// without testing it first.
void SetActive(KestoEngine::GameObject* go, bool active)
{
    if (go != nullptr)
        go->SetActive(active);
}

// The text found for the key serves as the pattern and the number fills its placeholder. The
// result is a plain std::string, so callers wrap it with patchtext::Str before giving it to a
// label.
std::string FormatKey(const char* key, int64_t a)
{
    return FormatValues(patchtext::Text(patchtext::Key(key)), a);
}
} // namespace

// Puts the start-up state to its initial values, loads the built-in tables and reads the stored
// progress. Start relies on it: the heroine rows and the options must be ready before the first
// checks are launched.
void UpdatePatchManager::Awake()
{
    patchtext::Log("Application.targetFrameRate " + std::to_string(KestoEngine::Application::get_targetFrameRate()));
    KestoEngine::Application::set_targetFrameRate(kTargetFrameRate);
    DontLoadPatchServerXml = false;
    eResourceLoad = 0;
    m_fLocalTime = 0.0f;
    m_EndLogoShow = false;
    m_bStopSaveUnZip = false;
    m_bWaitUnZip = false;
    KestoEngine::Screen::set_sleepTimeout(kSleepNever);
    m_DicNewUpdateServerInfo = PatchMap::New();
    m_bCompleteServerXmlDownload = false;
    m_bCompleteNewUpdate = false;

    // Comes before the first keyed progress text below and before ShowHeroin in Start, which reads
    // the rows loaded here.
    LoadSceneTables();

    OptionManager* options = OptionManager::get_Instance();
    options->InitializeLang();
    options->InitializeServer();
    options->InitializeSound();

    SetTotalBar(0.0f);
    SetProgressText(patchtext::Key("ui_updatesys_read"));
    SetDownloadNotice(patchtext::Str(""));

    // What earlier runs stored on the device; a first run finds no keys and gets 0 for all three.
    // FixedUpdate later compares LocalVer with ZipFileVersion to decide whether the zip files are
    // needed.
    m_ClientObbVersion = KestoEngine::PlayerPrefs::GetInt(patchtext::Str(c_strSaveOBBVersion), 0);
    LocalVer = KestoEngine::PlayerPrefs::GetFloat(patchtext::Str(c_strSavePatchVersion), 0.0f);
    m_ClientZipCount = KestoEngine::PlayerPrefs::GetInt(patchtext::Str(c_strSaveZipCount), 0);
    // The highest version starts out equal to the stored one. The same pair is set together again
    // in FixedUpdate after an unzip, so keep the two assignments side by side.
    m_fMaxPatchVersion = LocalVer;

    // A missing manager is only logged and start-up carries on, because the checks themselves can
    // run without the back key.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->Initialize();
    else
        patchtext::Log("The patch scene starts without the back-key manager; its notices cannot show");
    ResourceDownLoadManager::get_Instance()->Initialize();

    patchtext::Log("App version " + patchtext::Text(Util::GetAppVersion()) + " code " +
                   patchtext::Text(Util::GetAppVersionCode()));
}

void UpdatePatchManager::Start()
{
    // The division runs before the remainder, so the result is the millisecond within the current
    // second, 0 to 999. A clock standing at 12,345,678 ms gives the seed 678.
    const int64_t millisecond = System::DateTime::get_Now().get_Ticks() / System::DateTime::kTicksPerMillisecond % 1000;
    KestoEngine::SeedScriptRandom(static_cast<uint32_t>(millisecond));
    // Drawn after the seeding and before ShowHeroin, which adds it to the touch count to choose
    // the loading tip. Later touches move on from this random offset one tip at a time, and the
    // modulo there brings them back to the first.
    m_nTouchRand = KestoEngine::Random::Range(0, c_nTipCount);
    ShowHeroin(m_nTouchCount);
    // Both boxes are put away before the checks begin, since a check may want to open one of them.
    if (m_MsgBoxYN != nullptr)
        SetActive(m_MsgBoxYN->get_gameObject(), false);
    if (m_MsgBoxNotice != nullptr)
        SetActive(m_MsgBoxNotice->get_gameObject(), false);
    GameCenterManager::get_Instance()->InitGameCenter();
    PartytrackManager::get_Instance()->Init();
    // An old app to remove never exists on this platform.
    if (!Util::IsOldAppInstalled())
        StartServerAppInfoCheck();
}

// Runs the per-frame part of the table loading only. m_bLoadXml is raised in FixedUpdate when the
// loading coroutines start, so before that a frame costs no more than the counter, which GoLogin
// writes to the log.
void UpdatePatchManager::Update()
{
    ++cntUpdate;
    if (m_bLoadXml)
        UpdateXmlLoadProgress();
}

// The sequencer of start-up. A finished step raises its completion flag; the next pass lowers the
// flag and starts the following step, so a step is started once for each raise. The tests are
// independent ifs and not a chain, so several flags may be served in one pass. The rest of the
// method refreshes the logo, the Wi-Fi icons and the bars.
void UpdatePatchManager::FixedUpdate()
{
    ++cntFUpdate;
    const float delta = KestoEngine::Time::get_deltaTime();
    m_fLocalTime += delta;
    // The flag is only ever raised here, never lowered, so once the time is over the logo stays
    // hidden. Applying it in each pass lets a change of m_EndLogoShow made elsewhere take effect
    // at the next one.
    if (m_fLocalTime > c_fLogoShowTime)
        m_EndLogoShow = true;
    SetActive(m_LogoObject.Get(), !m_EndLogoShow);

    // Wi-Fi is asked for once per cycle and not in each pass. The timer returns to zero, so time
    // beyond the cycle is dropped, and exactly one of the two icons is switched on.
    m_fWifiChkTime += delta;
    if (m_fWifiChkTime > c_fWifiChkCycle)
    {
        m_fWifiChkTime = 0.0f;
        const bool wifi = IsEnableWifi();
        SetActive(m_WifiOn.Get(), wifi);
        SetActive(m_WifiOff.Get(), !wifi);
    }

    if (m_bCompleteOBBFile)
    {
        // Lowered before the next step starts; left raised, it would start the download or the
        // check again in each pass.
        m_bCompleteOBBFile = false;
        SetDownloadNotice(patchtext::Str(""));
        // Only an older local version needs the zip files. With ZipFileVersion at 1.5, a local 1.4
        // downloads them, while a local 1.5 goes straight to the server check.
        if (LocalVer < ZipFileVersion)
            StartCoroutine(DownLoadZipFile());
        else
            StartServerInfoCheck();
    }
    if (m_bCompleteUnZipFile)
    {
        // The version is read back from the preferences and not copied from ZipFileVersion, so the
        // following check works with what was really stored.
        LocalVer = KestoEngine::PlayerPrefs::GetFloat(patchtext::Str(c_strSavePatchVersion), 0.0f);
        m_fMaxPatchVersion = LocalVer;
        // Both bars are filled, because the progress code below no longer moves them once the
        // download is done and they would keep their last partial value.
        SetBars(1.0f, 1.0f);
        m_bCompleteUnZipFile = false;
        SetDownloadNotice(patchtext::Str(""));
        StartServerInfoCheck();
    }
    if (m_bCompleteServerXmlDownload)
    {
        m_bCompleteServerXmlDownload = false;
        // The update text opens with the number 0, before UpdateNewAssetBundles has done any work.
        SetProgressText(patchtext::Str(FormatKey("ui_updatesys_update", 0)));
        SetDownloadNotice(patchtext::Str(""));
        StartCoroutine(UpdateNewAssetBundles());
    }
    if (m_bCompleteNewUpdate)
    {
        // Raised before the two coroutines start, so that Update reports their progress from the
        // next frame on. Tables and music load side by side; neither waits here for the other.
        m_bLoadXml = true;
        m_bLoadPercentShown = false;
        m_bCompleteNewUpdate = false;
        SetDownloadNotice(patchtext::Str(""));
        StartCoroutine(XmlLoadCoroutine());
        StartCoroutine(BgmLoadCoroutine());
    }

    // Alternates between 0 and 1 with the parity of the frame number: frame 120 gives 0, frame 121
    // gives 1. On the one-file bar it flickers as a sign of activity and carries no amount.
    const float blink = static_cast<float>(KestoEngine::Time::get_frameCount() % 2);
    // Both tests are needed: the request does not exist before the download begins, and a finished
    // one must not overwrite the texts of the next step. The percentage is cut, not rounded, so a
    // progress of 0.437 shows as 43.
    if (m_OBBFileWWW != nullptr && !m_OBBFileWWW->get_isDone())
    {
        const float progress = m_OBBFileWWW->get_progress();
        SetBars(progress, blink);
        SetProgressText(patchtext::Str(FormatKey("ui_compress_action", static_cast<int64_t>(progress * 100.0f))));
    }
    if (m_ZipFileWWW != nullptr && !m_ZipFileWWW->get_isDone())
    {
        const float progress = m_ZipFileWWW->get_progress();
        SetBars(progress, blink);
        // The pattern takes three numbers in this order: the file being loaded, the number of
        // files, and the percentage of the current file. The second of five files at 0.437 passes
        // 2, 5 and 43.
        SetProgressText(patchtext::Str(FormatValues(patchtext::Text(patchtext::Key("ui_compress_download")),
                                                    int64_t{m_DownloadingZipFile}, int64_t{ZipFileCount},
                                                    static_cast<int64_t>(progress * 100.0f))));
    }
    // While unpacking is awaited only the lower bar flickers; the total bar keeps the value it
    // had.
    if (m_bWaitUnZip)
        SetOneFileBar(blink);
}

// The count is raised first, so a touch brings the next row and tip and not the ones already
// shown. The animated sprite is hidden by the first touch and nothing in this method brings it
// back.
void UpdatePatchManager::ExecuteTouchScreen()
{
    ++m_nTouchCount;
    if (m_SprAnim != nullptr)
        SetActive(m_SprAnim->get_gameObject(), false);
    ShowHeroin(m_nTouchCount);
    StartCoroutine(ReEnableScreen());
}

// Switches the touch button off at once and on again after kTouchRest, which keeps quick taps from
// racing through the heroine's lines. The button is tested again after the wait, as it may have
// gone in the meantime.
brask::Enumerator UpdatePatchManager::ReEnableScreen()
{
    if (m_BtnScreen != nullptr)
        m_BtnScreen->set_enabled(false);
    co_yield KestoEngine::WaitForSeconds::New(kTouchRest);
    if (m_BtnScreen != nullptr)
        m_BtnScreen->set_enabled(true);
}

// Ends the loading stage and hands over to GoLogin, which makes the remaining waits; it does not
// change the scene itself.
void UpdatePatchManager::LoadCompleteAction()
{
    patchtext::RoadTablesLoaded();
    StartCoroutine(GoLogin());
}

// Leaves for the login scene after two conditions hold in turn: a server choice is saved, and the
// option box is closed. It polls for both, so no box needs to call back into it.
brask::Enumerator UpdatePatchManager::GoLogin()
{
    patchtext::Log("Begin GoLogin");
    patchtext::Log(FormatValues("Begin Cnt{0},{1}", int64_t{cntUpdate}, int64_t{cntFUpdate}));
    co_yield KestoEngine::WaitForSeconds::New(kGoLoginDelay);
    // A check at 0 s asks for the box, which is due at 0.1 s, and the next check comes at 0.5 s.
    // The request is repeated in each cycle until a choice is saved, so closing the box without
    // choosing does not let the player past.
    while (!OptionManager::get_Instance()->IsServerSaved())
    {
        // The method is found by name at run time, so the string must match the entry in Register;
        // the compiler does not notice a rename.
        Invoke(patchtext::Str("ShowServerOptionPopup"), kServerChoiceDelay);
        co_yield KestoEngine::WaitForSeconds::New(kServerChoiceCycle);
    }
    // A server can be saved while its box is still open. Waiting for the box to close keeps the
    // scene from changing underneath it; without a box the wait is skipped.
    while (m_MsgBoxOption != nullptr && m_MsgBoxOption->IsShown())
        co_yield KestoEngine::WaitForSeconds::New(kOptionBoxPoll);
    patchtext::Road("LoadScene(LOGIN)", "asked");
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
}
// Title, description and button are given as text keys. Without a notice box the call only writes
// to the log and onOk is not run, so a step that continues from the button does not continue.
void UpdatePatchManager::NoticePopup(System::Action* onOk, brask::String* titleKey, brask::String* descKey,
                                     brask::String* buttonKey)
{
    if (m_MsgBoxNotice == nullptr)
    {
        patchtext::Log("The patch scene has no notice box for " + patchtext::Text(descKey));
        return;
    }
    // The log shows where start-up waits for the user.
    patchtext::Log("Notice " + patchtext::Text(titleKey) + ": " + patchtext::Text(descKey));
    m_MsgBoxNotice->Open(onOk, titleKey, descKey, buttonKey, nullptr, false);
    m_MsgBoxNotice->HideCloseBtn();
}

void UpdatePatchManager::ShowServerStopPopup()
{
    AppBackButtonManager::get_Instance()->ShowServerStopPopup(m_MaintenanceNotice.Get());
}

// The way out of a notice about an error that start-up cannot get past: its button ends the
// application.
void UpdatePatchManager::OkMsgBoxError()
{
    KestoEngine::Application::Quit();
}

// Like the setters below, it ignores a widget that the scene has not assigned, so the sequencing
// code never has to test for one.
void UpdatePatchManager::SetProgressText(brask::String* text)
{
    if (m_SliderDesc != nullptr)
        m_SliderDesc->set_text(text);
}

void UpdatePatchManager::SetDownloadNotice(brask::String* text)
{
    if (m_DownloadNotice != nullptr)
        m_DownloadNotice->set_text(text);
}

void UpdatePatchManager::SetTotalBar(float value)
{
    if (m_SliderTotal != nullptr)
        m_SliderTotal->set_sliderValue(value);
}

void UpdatePatchManager::SetOneFileBar(float value)
{
    if (m_SliderOneFile != nullptr)
        m_SliderOneFile->set_sliderValue(value);
}

void UpdatePatchManager::SetBars(float total, float oneFile)
{
    SetTotalBar(total);
    SetOneFileBar(oneFile);
}

// Makes a callback for a box button, bound to this object. The method is looked up by name with
// zero parameters, so it must be listed in Register under that name and take no arguments.
System::Action* UpdatePatchManager::Action(const char* methodName)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this,
        brask_class_get_method_from_name(UpdatePatchManager::StaticClass(), methodName, 0)));
}

// The strings are the contract with everything that reaches this class by name, such as Action and
// the Invoke in GoLogin. Renaming a member means changing its string and those uses together.
// Helpers that are only called directly from C++, such as SetBars or NoticePopup, are not listed.
void UpdatePatchManager::Register(brask::ClassBuilder<UpdatePatchManager>& c)
{
    c.Name("", "UpdatePatchManager")
        .Field("m_DicNewUpdateServerInfo", &UpdatePatchManager::m_DicNewUpdateServerInfo)
        .Field("m_bCompleteOBBFile", &UpdatePatchManager::m_bCompleteOBBFile)
        .Field("m_bCompleteServerXmlDownload", &UpdatePatchManager::m_bCompleteServerXmlDownload)
        .Field("m_bCompleteUnZipFile", &UpdatePatchManager::m_bCompleteUnZipFile)
        .Field("m_bCompleteNewUpdate", &UpdatePatchManager::m_bCompleteNewUpdate)
        .Field("m_bStopSaveUnZip", &UpdatePatchManager::m_bStopSaveUnZip)
        .Field("m_bWaitUnZip", &UpdatePatchManager::m_bWaitUnZip)
        .Field("m_bLoadXml", &UpdatePatchManager::m_bLoadXml)
        .Field("m_MsgBoxNotice", &UpdatePatchManager::m_MsgBoxNotice)
        .Field("m_SliderTotal", &UpdatePatchManager::m_SliderTotal)
        .Field("m_SliderOneFile", &UpdatePatchManager::m_SliderOneFile)
        .Field("m_SliderDesc", &UpdatePatchManager::m_SliderDesc)
        .Field("m_DownloadNotice", &UpdatePatchManager::m_DownloadNotice)
        .Field("m_MaintenanceNotice", &UpdatePatchManager::m_MaintenanceNotice)
        .Field("m_ClientObbVersion", &UpdatePatchManager::m_ClientObbVersion)
        .Field("m_ServerObbVersion", &UpdatePatchManager::m_ServerObbVersion)
        .Field("m_ClientZipCount", &UpdatePatchManager::m_ClientZipCount)
        .Field("m_DownloadingZipFile", &UpdatePatchManager::m_DownloadingZipFile)
        .Field("m_fMaxPatchVersion", &UpdatePatchManager::m_fMaxPatchVersion)
        .Field("ZipFileVersion", &UpdatePatchManager::ZipFileVersion)
        .Field("ZipFileCount", &UpdatePatchManager::ZipFileCount)
        .Field("LocalVer", &UpdatePatchManager::LocalVer)
        .Field("UpdateCount", &UpdatePatchManager::UpdateCount)
        .Field("m_ServerAppVersion", &UpdatePatchManager::m_ServerAppVersion)
        .Field("m_LogoObject", &UpdatePatchManager::m_LogoObject)
        .Field("m_fLocalTime", &UpdatePatchManager::m_fLocalTime)
        .Field("m_fWifiChkTime", &UpdatePatchManager::m_fWifiChkTime)
        .Field("m_EndLogoShow", &UpdatePatchManager::m_EndLogoShow)
        .Field("m_MsgBoxYN", &UpdatePatchManager::m_MsgBoxYN)
        .Field("m_MsgBoxOption", &UpdatePatchManager::m_MsgBoxOption)
        .Field("m_SprHeroin", &UpdatePatchManager::m_SprHeroin)
        .Field("m_LabelHeroin", &UpdatePatchManager::m_LabelHeroin)
        .Field("m_BtnScreen", &UpdatePatchManager::m_BtnScreen)
        .Field("m_WifiOn", &UpdatePatchManager::m_WifiOn)
        .Field("m_WifiOff", &UpdatePatchManager::m_WifiOff)
        .Field("m_nTouchCount", &UpdatePatchManager::m_nTouchCount)
        .Field("m_nTouchRand", &UpdatePatchManager::m_nTouchRand)
        .Field("DontLoadPatchServerXml", &UpdatePatchManager::DontLoadPatchServerXml)
        .Field("eResourceLoad", &UpdatePatchManager::eResourceLoad)
        .Field("m_PreLoadXMLText", &UpdatePatchManager::m_PreLoadXMLText)
        .Field("m_PreLoadXMLHeroin", &UpdatePatchManager::m_PreLoadXMLHeroin)
        .Field("m_SprAnim", &UpdatePatchManager::m_SprAnim)
        .Field("m_GameTip", &UpdatePatchManager::m_GameTip)
        .Field("cntUpdate", &UpdatePatchManager::cntUpdate)
        .Field("cntFUpdate", &UpdatePatchManager::cntFUpdate)
        .Method("Awake", &UpdatePatchManager::Awake)
        .Method("Start", &UpdatePatchManager::Start)
        .Method("Update", &UpdatePatchManager::Update)
        .Method("FixedUpdate", &UpdatePatchManager::FixedUpdate)
        .Method("OnDestroy", &UpdatePatchManager::OnDestroy)
        .Method("ExecuteTouchScreen", &UpdatePatchManager::ExecuteTouchScreen)
        .Method("LogoTouch", &UpdatePatchManager::LogoTouch)
        .Method("ReEnableScreen", &UpdatePatchManager::ReEnableScreen)
        .Method("LoadCompleteAction", &UpdatePatchManager::LoadCompleteAction)
        .Method("GoLogin", &UpdatePatchManager::GoLogin)
        .Method("XmlLoadCoroutine", &UpdatePatchManager::XmlLoadCoroutine)
        .Method("BgmLoadCoroutine", &UpdatePatchManager::BgmLoadCoroutine)
        .Method("UpdateXmlLoadProgress", &UpdatePatchManager::UpdateXmlLoadProgress)
        .Method("RetryGivenUpTables", &UpdatePatchManager::RetryGivenUpTables)
        .Method("ShowServerOptionPopup", &UpdatePatchManager::ShowServerOptionPopup)
        .Method("SaveServerOption", &UpdatePatchManager::SaveServerOption)
        .Method("ShowServerStopPopup", &UpdatePatchManager::ShowServerStopPopup)
        .Method("OkMsgBoxError", &UpdatePatchManager::OkMsgBoxError)
        .Method("StartServerAppInfoCheck", &UpdatePatchManager::StartServerAppInfoCheck)
        .Method("StartServerAppInfoCheckAfterFindCDN", &UpdatePatchManager::StartServerAppInfoCheckAfterFindCDN)
        .Method("StartServerInfoCheck", &UpdatePatchManager::StartServerInfoCheck)
        .Method("CheckServerAppInfo", &UpdatePatchManager::CheckServerAppInfo)
        .Method("CheckServerInfo", &UpdatePatchManager::CheckServerInfo)
        .Method("ShowInvalidAppInfo", &UpdatePatchManager::ShowInvalidAppInfo)
        .Method("ShowNewAppPopup", &UpdatePatchManager::ShowNewAppPopup)
        .Method("OkMsgBoxNewApp", &UpdatePatchManager::OkMsgBoxNewApp)
        .Field("m_ZipFileWWW", &UpdatePatchManager::m_ZipFileWWW)
        .Field("m_OBBFileWWW", &UpdatePatchManager::m_OBBFileWWW)
        .Field("m_ZipDownloader", &UpdatePatchManager::m_ZipDownloader)
        .Method("StartDownloadZipFiles", &UpdatePatchManager::StartDownloadZipFiles)
        .Method("NoMsgBoxWifi", &UpdatePatchManager::NoMsgBoxWifi)
        .Method("DownLoadZipFile", &UpdatePatchManager::DownLoadZipFile)
        .Method("Unzip", &UpdatePatchManager::Unzip)
        .Method("OkMsgBoxAllFiles", &UpdatePatchManager::OkMsgBoxAllFiles)
        .Method("OkMsgBoxOBBFiles", &UpdatePatchManager::OkMsgBoxOBBFiles)
        .Method("DownLoadOBBFile", &UpdatePatchManager::DownLoadOBBFile)
        .Method("UpdateNewAssetBundles", &UpdatePatchManager::UpdateNewAssetBundles)
        .Method("ActionSaveExeption", &UpdatePatchManager::ActionSaveExeption)
        .Method("OkMsgBoxSaveExeption", &UpdatePatchManager::OkMsgBoxSaveExeption);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUpdatePatchSceneClasses()
{
    // The result is dropped; the call is made for its effect of having the class set up.
    brask::ClassOf<UpdatePatchManager>();
}
} // namespace game
