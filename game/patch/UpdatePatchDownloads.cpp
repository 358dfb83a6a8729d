// The patch scene's downloads: the zip-pack set (downloaded at most three packs ahead of the
// committed ones, unpacked one entry per frame, committed strictly in pack order under
// "NewZipCount"), the changed bundles of the patch list ("patchver" moves to the highest saved
// version), the expansion file of the other platform (not started here) and the storage-failure
// notice.
#include <algorithm>
#include <filesystem>
#include <string>

#include "game/core/UpdatePatchManager.h"
#include "game/core/Util.h"
#include "game/core/ZipInputStream.h"
#include "game/patch/PatchSceneText.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/input/Input.h"              // Screen
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using ByteArray = brask::Array<uint8_t>;

constexpr float kCommitWait = 0.1f;
constexpr int32_t kSleepNever = -1;
constexpr const char* kDataTablePath = "DB";

std::string FormatKey(const char* key, int64_t a)
{
    return FormatValues(patchtext::Text(patchtext::Key(key)), a);
}
} // namespace

bool UpdatePatchManager::IsEnableWifi()
{
    return Util::IsWifiConnect();
}

void UpdatePatchManager::NoMsgBoxWifi()
{
    KestoEngine::Application::Quit();
}

void UpdatePatchManager::StartDownloadZipFiles()
{
    SetProgressText(patchtext::Key("ui_updatesys_read"));
    // A pack found unreadable while the downloader went on offers this restart: one downloader
    // runs at a time.
    if (m_ZipDownloader != nullptr)
        StopCoroutine(m_ZipDownloader.Get());
    m_ZipDownloader = StartCoroutine(DownLoadZipFile());
}

void UpdatePatchManager::ShowZipPackError()
{
    NoticePopup(Action("StartDownloadZipFiles"), patchtext::Str("error_network_1_title"),
                patchtext::Str("error_network_5"), patchtext::Str("error_network_btn"));
}

brask::Enumerator UpdatePatchManager::DownLoadZipFile()
{
    KestoEngine::Screen::set_sleepTimeout(kSleepNever);
    for (int32_t i = 0; i < ZipFileCount; ++i)
    {
        const int32_t n = i + 1;
        if (i < m_ClientZipCount)
            continue;
        while (m_ClientZipCount < n - c_nZipPacksAhead)
        {
            m_bWaitUnZip = true;
            co_yield nullptr;
        }
        m_bWaitUnZip = false;
        SetDownloadNotice(patchtext::Key("ui_updatesys_download_ios"));
        brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(patchtext::Str(ZipFileURL(n)));
        m_ZipFileWWW = www;
        m_DownloadingZipFile = n;
        co_yield www;
        brask::Ref<brask::String> error = www->get_error();
        if (error != nullptr && error->Length() > 0)
        {
            patchtext::Log(patchtext::Text(error) + " Zip File DownLoad Failed..");
            ShowZipPackError();
            www->Dispose();
            m_ZipFileWWW = nullptr;
            co_return;
        }
        brask::Ref<ByteArray> packBytes = www->get_bytes();
        patchtext::Road("pack " + std::to_string(n) + "/" + std::to_string(ZipFileCount) + " downloaded",
                        std::to_string(packBytes != nullptr ? packBytes->Length() : 0) + " bytes");
        SetBars(1.0f, 1.0f);
        SetProgressText(patchtext::Key("ui_updatesys_read"));
        co_yield nullptr;
        // The bytes already taken: every read of the download's bytes copies the whole pack.
        StartCoroutine(Unzip(packBytes.Get(), n));
        co_yield nullptr;
        www->Dispose();
        m_ZipFileWWW = nullptr;
    }
}

brask::Enumerator UpdatePatchManager::Unzip(brask::Array<uint8_t>* stream, int32_t nFileIndex)
{
    brask::Ref<ByteArray> bytes = stream;
    while (m_ClientZipCount < nFileIndex - c_nZipPacksAhead)
        co_yield nullptr;
    co_yield nullptr;
    brask::Ref<ZipInputStream> zip = ZipInputStream::New(bytes.Get());
    bool broken = zip == nullptr;
    brask::Ref<System::Action> onSaveFailure = Action("ActionSaveExeption");
    int32_t entries = 0;
    uintmax_t unpacked = 0;
    while (!broken)
    {
        brask::Ref<brask::String> entry;
        try
        {
            entry = zip->GetNextEntry();
        }
        catch (const brask::ScriptException&)
        {
            broken = true;
            break;
        }
        if (entry == nullptr)
            break;
        co_yield nullptr;
        if (m_bStopSaveUnZip)
        {
            zip->Close();
            co_return;
        }
        brask::Ref<brask::String> name = patchtext::Str(CleanZipEntryName(patchtext::Text(entry)));
        if (name->Length() == 0)
            continue;
        // An entry that would land outside the storage folder is no storage failure: it is left out.
        if (!Util::IsNameInsidePersistent(name.Get()))
        {
            patchtext::Log("Pack " + std::to_string(nFileIndex) + " entry " + patchtext::Text(entry) +
                           " leads outside the storage folder and is skipped");
            continue;
        }
        if (Util::Save(name.Get(), zip.Get(), m_bStopSaveUnZip, onSaveFailure.Get()))
        {
            ++entries;
            std::error_code ignored;
            const uintmax_t size = std::filesystem::file_size(
                patchtext::Text(KestoEngine::Application::get_persistentDataPath()) + "/" + patchtext::Text(name),
                ignored);
            unpacked += ignored ? 0 : size;
        }
    }
    if (zip != nullptr)
        zip->Close();
    if (broken)
    {
        // A pack that cannot be read would hold every later pack back for good: the pack step is
        // offered again instead, from the first pack not yet committed.
        patchtext::Log("Pack " + std::to_string(nFileIndex) + " is not a readable zip pack");
        ShowZipPackError();
        co_return;
    }

    // An entry that could not be stored (a full disk) leaves the pack undone, even when it was the
    // pack's last entry: the pack is not committed, so the next start unpacks it again.
    if (m_bStopSaveUnZip || m_ClientZipCount >= nFileIndex)
        co_return;
    while (nFileIndex != m_ClientZipCount + 1)
    {
        co_yield KestoEngine::WaitForSeconds::New(kCommitWait);
        // Committed meanwhile by another unpacker of the same pack (after a retry), or the
        // unpacking stopped on a storage failure.
        if (m_ClientZipCount >= nFileIndex || m_bStopSaveUnZip)
            co_return;
    }
    m_ClientZipCount = nFileIndex;
    KestoEngine::PlayerPrefs::SetInt(patchtext::Str(c_strSaveZipCount), m_ClientZipCount);
    patchtext::Log("Unzip " + std::to_string(m_ClientZipCount));
    patchtext::Road("pack " + std::to_string(nFileIndex) + "/" + std::to_string(ZipFileCount) + " unpacked",
                    std::to_string(entries) + " files, " + std::to_string(unpacked) + " bytes");
    if (m_ClientZipCount == ZipFileCount)
    {
        KestoEngine::PlayerPrefs::SetFloat(patchtext::Str(c_strSavePatchVersion), ZipFileVersion);
        m_bCompleteUnZipFile = true;
    }
}

void UpdatePatchManager::OkMsgBoxAllFiles()
{
    SetProgressText(patchtext::Str(FormatValues(patchtext::Text(patchtext::Key("ui_compress_download")),
                                                int64_t{m_ClientZipCount + 1}, int64_t{ZipFileCount}, int64_t{0})));
    StartCoroutine(DownLoadOBBFile());
}

void UpdatePatchManager::OkMsgBoxOBBFiles()
{
    StartCoroutine(DownLoadOBBFile());
}

brask::Enumerator UpdatePatchManager::DownLoadOBBFile()
{
    DeleteOBBFiles();
    SetDownloadNotice(patchtext::Key("ui_updatesys_download_ios"));
    // No native string lives across a yield: a coroutine stopped while it waits leaves its frame to
    // the collector, which runs no destructor.
    brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(patchtext::Str(FormatValues(
        OBBFileURL(), patchtext::Text(Util::GetAppVersionCode()), patchtext::Text(Util::GetBundleIdentifier()))));
    m_OBBFileWWW = www;
    co_yield www;
    brask::Ref<brask::String> error = www->get_error();
    if (error != nullptr && error->Length() > 0)
    {
        patchtext::Log(patchtext::Text(error) + "OBB File DownLoad Failed..");
        NoticePopup(Action("OkMsgBoxOBBFiles"), patchtext::Str("error_network_1_title"),
                    patchtext::Str("error_network_4"), patchtext::Str("error_network_btn"));
        www->Dispose();
        m_OBBFileWWW = nullptr;
        co_return;
    }
    if (!Util::SaveOBB(www->get_bytes(), Action("ActionSaveExeption")))
    {
        m_bCompleteOBBFile = false;
        m_OBBFileWWW = nullptr;
        patchtext::Log("Fail to SaveOBB");
        co_return;
    }
    KestoEngine::PlayerPrefs::SetInt(patchtext::Str(c_strSaveOBBVersion), m_ServerObbVersion);
    m_bCompleteOBBFile = true;
    www->Dispose();
    m_OBBFileWWW = nullptr;
}

brask::Enumerator UpdatePatchManager::UpdateNewAssetBundles()
{
    // The entries in the map's order, taken first: UpdateInfo divides by the map's size.
    brask::Ref<PatchList> entries = PatchList::New();
    m_DicNewUpdateServerInfo->ForEach(
        [&](const brask::Ref<brask::String>&, const brask::Ref<PatchFile>& file) { entries->Add(file); });
    brask::Ref<System::Action> onSaveFailure = Action("ActionSaveExeption");
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        brask::Ref<PatchFile> file = entries->get_Item(i);
        float version = 0.0f;
        TryPatchVersion(file->get_Version(), version);
        // A script string: the address is kept across the download's yield (see DownLoadOBBFile).
        brask::Ref<brask::String> address = patchtext::Str(
            ChangedBundleURL(version, patchtext::Text(file->get_Path()), patchtext::Text(file->get_FileName())));
        if (!Util::IsNameInsidePersistent(file->get_FileName()))
        {
            patchtext::Log("The changed file " + patchtext::Text(file->get_FileName()) +
                           " would be stored outside the storage folder and is skipped");
            continue;
        }
        brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(address.Get());
        co_yield www;
        brask::Ref<brask::String> error = www->get_error();
        if (error != nullptr && error->Length() > 0)
        {
            patchtext::Log(patchtext::Text(error) + " " + patchtext::Text(address.Get()));
            www->Dispose();
            continue;
        }
        brask::Ref<ByteArray> bytes = www->get_bytes();
        www->Dispose();
        // Only a saved bundle moves the patch version: a file that was not written must be asked
        // for again at the next start.
        if (!zunda::ZundaTools::Save(file->get_FileName(), bytes.Get(), onSaveFailure.Get()))
            continue;
        patchtext::Road("bundle " + patchtext::Text(file->get_FileName()),
                        std::to_string(bytes != nullptr ? bytes->Length() : 0) + " bytes");
        m_fMaxPatchVersion = std::max(m_fMaxPatchVersion, version);
        UpdateInfo();
        SetOneFileBar(static_cast<float>(UpdateCount % 2));
        if (patchtext::Text(file->get_Path()) == kDataTablePath && !Util::IsEncAsset(bytes.Get()))
        {
            brask::Ref<KestoEngine::AssetBundleCreateRequest> request =
                KestoEngine::AssetBundle::CreateFromMemory(bytes.Get());
            co_yield request;
            brask::Ref<KestoEngine::AssetBundle> bundle = request->get_assetBundle();
            if (bundle != nullptr)
                bundle->Unload(true);
        }
    }
    co_yield nullptr;
    patchtext::Road("bundles", std::to_string(UpdateCount) + " of " + std::to_string(entries->get_Count()) + " saved");
    m_DicNewUpdateServerInfo->Clear();
    SetBars(1.0f, 1.0f);
    SetProgressText(patchtext::Str(FormatKey("ui_updatesys_update", 100)));
    KestoEngine::PlayerPrefs::SetFloat(patchtext::Str(c_strSavePatchVersion), m_fMaxPatchVersion);
    m_bCompleteNewUpdate = true;
}

void UpdatePatchManager::UpdateInfo()
{
    ++UpdateCount;
    const int32_t total = m_DicNewUpdateServerInfo->get_Count();
    const float ratio = total > 0 ? static_cast<float>(UpdateCount) / static_cast<float>(total) : 1.0f;
    SetTotalBar(ratio);
    SetProgressText(patchtext::Str(FormatKey("ui_updatesys_update", static_cast<int64_t>(ratio * 100.0f))));
}

void UpdatePatchManager::ActionSaveExeption()
{
    NoticePopup(Action("OkMsgBoxSaveExeption"), patchtext::Str(""), patchtext::Str("ui_compress_capacity"),
                patchtext::Str("ui_button_confirm"));
}

void UpdatePatchManager::OkMsgBoxSaveExeption()
{
    KestoEngine::Application::Quit();
}
} // namespace game
