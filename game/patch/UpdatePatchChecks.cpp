// The patch scene's two checks against the content server: the app-info file (the entry for the
// installed app decides the connections' limits, the maintenance end, the forced server and
// whether packs are needed) and the patch list (merged by folder and file; the changed entries
// wait for the bundle download). Their notices retry the same check.
#include <filesystem>
#include <string>
#include <system_error>

#include "game/core/AppBackButtonManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/core/UpdatePatchManager.h"
#include "game/core/Util.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/ServerLink.h"
#include "game/patch/PatchSceneText.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"

namespace game
{
namespace
{
// The pause before the app-info request, so the scene draws once first.
constexpr float kAppInfoCheckDelay = 0.1f;
// The forced-server value that means none.
constexpr int32_t kNoForcedServer = -1;
constexpr int32_t kServerStopped = 1;
} // namespace

void UpdatePatchManager::StartServerAppInfoCheck()
{
    SetProgressText(patchtext::Key("ui_updatesys_read"));
    StartCoroutine(CheckServerAppInfo());
}

void UpdatePatchManager::StartServerInfoCheck()
{
    SetProgressText(patchtext::Key("ui_updatesys_read"));
    StartCoroutine(CheckServerInfo());
}

brask::Enumerator UpdatePatchManager::CheckServerAppInfo()
{
    co_yield KestoEngine::WaitForSeconds::New(kAppInfoCheckDelay);
    patchtext::Log("CheckServerAppInfo");
    brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(
        patchtext::Str(NoCacheURL(patchtext::Text(get_AppInfoURL()), System::DateTime::get_Now())));
    co_yield www;
    std::string xml;
    if (!patchtext::TakeDownloadText(www.Get(), xml))
    {
        NoticePopup(Action("StartServerAppInfoCheck"), patchtext::Str("error_network_1_title"),
                    patchtext::Str("error_network_1"), patchtext::Str("ui_ch_button_confirm"));
        co_return;
    }
    patchtext::Road("app-info", std::to_string(xml.size()) + " bytes");
    // An unreadable file shows the retry notice through the failure action.
    AppInfoList* list = CustomParseXml<AppInfoFile>(xml, [this] { ShowInvalidAppInfo(); });
    if (list == nullptr)
        co_return;
    int64_t installed = 0;
    TryVersionNumber(patchtext::Str(c_BundleVersion), installed);
    brask::Ref<AppInfoFile> entry = ChooseAppInfo(list, installed);
    if (entry == nullptr)
    {
        patchtext::Log("The app-info file lists no app version; the check is offered again");
        ShowInvalidAppInfo();
        co_return;
    }

    m_ServerAppVersion = entry->get_AppVersion();
    m_ServerObbVersion = entry->get_ObbVersion();
    ServerLink::Screens::SetReplyLimits(entry->get_MaxTimeout(), entry->get_RetryCnt());
    ChatNetworkManager::set_MaxTimeout(entry->get_CMaxTimeout());
    ChatNetworkManager::set_RetryCnt(entry->get_CRetryCnt());
    ZipFileVersion = EffectiveZipFileVersion(entry.Get());
    ZipFileCount = EffectiveZipFileCount(entry.Get());
    OptionManager* options = OptionManager::get_Instance();
    options->MaintenanceEndTime = ParseMaintenanceEndTime(entry->get_MaintenanceEndTime());
    options->SpecServer = ForcedServer(entry.Get());

    if (entry->get_ServerStop() == kServerStopped)
    {
        ShowServerStopPopup();
        co_return;
    }
    int64_t chosen = 0;
    if (entry->get_AppVersion() == nullptr || entry->get_AppVersion()->Length() == 0)
    {
        ShowInvalidAppInfo();
        co_return;
    }
    if (!TryVersionNumber(entry->get_AppVersion(), chosen))
    {
        // Without a number the entry cannot be compared with the installed app.
        patchtext::Log("The chosen AppVersion " + patchtext::Text(entry->get_AppVersion()) +
                       " is not a number once its dots are removed; the check is offered again");
        ShowInvalidAppInfo();
        co_return;
    }
    if (chosen > installed)
    {
        DeleteOBBFiles();
        ShowNewAppPopup();
        co_return;
    }
    // An installed build newer than every listed version (a build under review) takes the
    // entry's server whatever SpecServerOnly says.
    if (chosen < installed)
        options->SpecServer = entry->get_SpecServer();

    // More packs unpacked than the set now holds also means the set is complete: waiting for a
    // pack past the set's end would never finish.
    if (m_ClientZipCount >= ZipFileCount)
        StartServerInfoCheck();
    else if (LocalVer < ZipFileVersion)
        ShowZipDownloadPrompt();
    else
    {
        KestoEngine::PlayerPrefs::SetInt(patchtext::Str(c_strSaveZipCount), ZipFileCount);
        StartServerInfoCheck();
    }
}

brask::Enumerator UpdatePatchManager::CheckServerInfo()
{
    patchtext::Log("CheckServerInfo");
    const bool forced = OptionManager::get_Instance()->SpecServer != kNoForcedServer;
    brask::Ref<KestoEngine::WWW> www =
        KestoEngine::WWW::New(patchtext::Str(NoCacheURL(UpdateInfoURL(forced), System::DateTime::get_Now())));
    co_yield www;
    std::string xml;
    brask::Ref<System::Action> retry = Action("StartServerInfoCheck");
    if (!patchtext::TakeDownloadText(www.Get(), xml))
    {
        NoticePopup(retry.Get(), patchtext::Str("error_network_1_title"), patchtext::Str("error_network_1"),
                    patchtext::Str("ui_ch_button_confirm"));
        co_return;
    }
    // An unreadable list offers the same retry as a failed download, instead of stopping start-up
    // without a word.
    PatchList* list = CustomParseXml<PatchFile>(xml, [&] {
        NoticePopup(retry.Get(), patchtext::Str("error_network_1_title"), patchtext::Str("error_network_1"),
                    patchtext::Str("ui_ch_button_confirm"));
    });
    if (list == nullptr)
        co_return;
    patchtext::Road("patch list",
                    std::to_string(xml.size()) + " bytes, " + std::to_string(list->get_Count()) + " files");
    brask::Ref<PatchList> merged = MergePatchFiles(list, Util::GetAppVersion());
    ResourceDownLoadManager* loader = ResourceDownLoadManager::get_Instance();
    for (int32_t i = 0; i < merged->get_Count(); ++i)
        loader->AddPatchFileInfo(merged->get_Item(i).Get());
    brask::Ref<PatchList> changed = SelectNewUpdates(merged.Get(), LocalVer);
    for (int32_t i = 0; i < changed->get_Count(); ++i)
    {
        brask::Ref<PatchFile> file = changed->get_Item(i);
        m_DicNewUpdateServerInfo->set_Item(file->get_FileName(), file);
    }
    patchtext::Road("changed files", std::to_string(changed->get_Count()) + " to fetch");
    m_bCompleteServerXmlDownload = true;
}

void UpdatePatchManager::ShowInvalidAppInfo()
{
    NoticePopup(Action("StartServerAppInfoCheck"), patchtext::Str("error_network_1_title"),
                patchtext::Str("error_network_1"), patchtext::Str("ui_ch_button_confirm"));
}

void UpdatePatchManager::ShowNewAppPopup()
{
    NoticePopup(Action("OkMsgBoxNewApp"), patchtext::Str(""), patchtext::Str("ui_compress_update"),
                patchtext::Str("ui_button_confirm"));
}

void UpdatePatchManager::OkMsgBoxNewApp()
{
    KestoEngine::Application::OpenURL(get_StoreURL());
    KestoEngine::Application::Quit();
}

void UpdatePatchManager::ShowZipDownloadPrompt()
{
    NoticePopup(Action("StartDownloadZipFiles"), patchtext::Str("ui_wifi_title"), patchtext::Str("ui_wifi_contents"),
                patchtext::Str("ui_wifi_yes"));
}

void UpdatePatchManager::DeleteOBBFiles()
{
    const std::filesystem::path folder = patchtext::Text(Util::GetOBBPath());
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return;
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(folder, error))
        if (file.is_regular_file(error))
            Util::DeleteFile(patchtext::Str(file.path().string()));
}
} // namespace game
