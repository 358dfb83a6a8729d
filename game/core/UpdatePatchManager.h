#pragma once
// The statics of the patch step that the game connection needs before the patch scene exists:
// the content server's app-info address (the connection's reachability probe asks for it) and the
// local patch version as the login carries it.
// The content server's base address is the setting "UpdateURL" of the app's information
// dictionary, with a built-in loopback value when absent.
//
// The app-info file and the patch list (UpdatePatchManagerLists.cpp): their addresses with the
// cache breaker, their XML reading, the choice of the app-info entry for the installed version and
// the merge of the patch list's entries by folder and file.
//
// The same class is the patch scene's behaviour. Its statics above live in this library; the scene
// itself (start-up steps, checks, downloads, server choice) reaches the connections, the data
// tables and the toolkit, which sit above this library, so those members are defined in
// game/patch, which also registers the class with the script runtime.
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/PatchInfoRows.gen.h" // AppInfoFile, PatchFile
#include "game/data/RowLoader.h"         // RowList
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // Dictionary
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Coroutine;
class GameObject;
class WWW;
} // namespace KestoEngine
namespace KestoEngine
{
class Object;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UIButtonMessage;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
enum class eCONNECTURL : int32_t
{
    NOTHING = 0,
    AKAMAI = 1,
    ALIYUN = 2,
    MAX = 3,
};

class MsgBox2BtnBehaviour;
class MsgBoxOptionSelect;
class MsgBoxYNBehaviour;

class UpdatePatchManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UpdatePatchManager, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_BuiltInUpdateURL = "http://127.0.0.1:16240";
    static constexpr const char* c_BuiltInStoreURL = "http://127.0.0.1:16240/store";
    static constexpr const char* c_AppInfoPath = "/iOS/Live/AppInfoLive.xml";

    // The preference "ConnectUpdateURL" (default 0): which of the two base addresses to use; both
    // hold the same address in this build.
    static eCONNECTURL get_eConnectURL();
    // The content server's base address.
    static brask::String* get_UpdateURL();
    static brask::String* get_ConnectUpdateURL() { return get_UpdateURL(); }
    // The app's store page, the setting "StoreURL" of the app's information dictionary (a built-in
    // address when absent).
    static brask::String* get_StoreURL();
    // The base address + "/iOS/Live/AppInfoLive.xml".
    static brask::String* get_AppInfoURL();
    // The float preference "patchver" (default 0).
    static float get_LocalSavePatchVersion();
    // That version as text, cut three characters after its last "."; a text with fewer digits
    // after the point (or none) is sent whole.
    static brask::String* get_SendLocalSavePatchVersion();
    static std::string CutPatchVersion(const std::string& formatted);

    // ---- The app-info file and the patch list
    using AppInfoList = System::Collections::Generic::List<brask::Ref<AppInfoFile>>;
    using PatchList = System::Collections::Generic::List<brask::Ref<PatchFile>>;

    // The app version compiled into the game (the account platform's bundle version).
    static constexpr const char* c_BundleVersion = "0.5.51";
    static constexpr const char* c_UpdateInfoPath = "/iOS/Live/PatchLive.xml";
    static constexpr const char* c_ReviewUpdateInfoPath = "/iOS/Live/PatchReview.xml";
    // Pack set defaults: an app-info entry never asks for less than this version and count.
    static constexpr float c_MinZipFileVersion = 0.49f;
    static constexpr int32_t c_MinZipFileCount = 20;

    // The base address + "/iOS/Live/PatchLive.xml", or "PatchReview.xml" when `forcedServer`.
    static std::string UpdateInfoURL(bool forcedServer);
    // B + "/iOS/Live/main.{0}.{1}.obb" (the version code and bundle identifier are filled in later).
    static std::string OBBFileURL();
    // B + "/iOS/ZipFiles/NewZipFiles_{n}.zip".
    static std::string ZipFileURL(int32_t n);
    // B + "/iOS/Live/ver{version}/{path}/{fileName}.scab", the version in the default float text
    // form (a Version of 1.230 is the folder ver1.23).
    static std::string ChangedBundleURL(float version, const std::string& path, const std::string& fileName);
    // "{0}?nocache={1}": {1} the whole seconds from 0001-01-01 00:00 to `now` (local time).
    static std::string NoCacheURL(const std::string& address, System::DateTime now);

    // The records of `xml` whose element is named after T (AppInfoFile or PatchFile), in document
    // order. Malformed XML or a value that does not convert: runs `onFail` (when given), logs the
    // reason and returns null, which ends the caller's step.
    template <class T>
    static System::Collections::Generic::List<brask::Ref<T>>* CustomParseXml(const std::string& xml,
                                                                             const std::function<void()>& onFail = {})
    {
        RowList* rows = ParseRecords(T::kRowClass, xml, onFail);
        if (rows == nullptr)
            return nullptr;
        auto* records = System::Collections::Generic::List<brask::Ref<T>>::New();
        for (int32_t i = 0; i < rows->get_Count(); ++i)
            records->Add(static_cast<T*>(rows->get_Item(i).Get()));
        return records;
    }

    // The number of an app version text: its digits once every "." is removed, read as a decimal
    // integer ("0.5.51" is 551). False when that is not a whole number.
    static bool TryVersionNumber(brask::String* appVersion, int64_t& number);
    // The entry of `list` for the installed version number: the first one whose number equals it,
    // else the one whose AppVersion orders last as text (the first of equal ones). Null for an
    // empty list.
    static AppInfoFile* ChooseAppInfo(AppInfoList* list, int64_t installedNumber);
    // The forced server of `entry`: SpecServer when SpecServerOnly is 1, else -1.
    static int32_t ForcedServer(AppInfoFile* entry);
    static float EffectiveZipFileVersion(AppInfoFile* entry);
    static int32_t EffectiveZipFileCount(AppInfoFile* entry);
    // "yyyy-MM-dd HH:mm:ss zzz" (zzz: a UTC offset such as +09:00) as local time; a text that does
    // not match exactly gives 0001-01-01 00:00:00.
    static System::DateTime ParseMaintenanceEndTime(brask::String* text);

    // True when `a` orders before `b` as text (an absent text orders first).
    static bool OrdersBefore(brask::String* a, brask::String* b);
    // The entries of `list` merged by Path + "/" + FileName in order of first appearance: each
    // file keeps the entry for the highest BundleVersion that `appVersion` does not order before;
    // an entry without BundleVersion serves only when it comes first.
    static PatchList* MergePatchFiles(PatchList* list, brask::String* appVersion);
    // The merged entries whose Version is greater than `localVersion`, one per FileName: of two
    // changed entries with one name the higher Version stays (the other is logged). An entry whose
    // Version is not a number is logged and skipped.
    static PatchList* SelectNewUpdates(PatchList* merged, float localVersion);
    // A patch entry's Version as a number: false unless the whole text is one.
    static bool TryPatchVersion(brask::String* text, float& value);

    // ---- The patch scene (game/patch)
    using PatchMap = System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<PatchFile>>;

    static constexpr const char* c_strSaveOBBVersion = "OBBVer";
    static constexpr const char* c_strSaveZipCount = "NewZipCount";
    static constexpr const char* c_strSavePatchVersion = "patchver";
    static constexpr float c_fZipFileVersion = c_MinZipFileVersion;
    static constexpr int32_t c_ZipFileCount = c_MinZipFileCount;

    // The changed entries still to download, by FileName, in the patch list's order.
    brask::Ref<PatchMap> m_DicNewUpdateServerInfo;
    bool m_bCompleteOBBFile;
    bool m_bCompleteServerXmlDownload;
    bool m_bCompleteUnZipFile;
    bool m_bCompleteNewUpdate;
    bool m_bStopSaveUnZip;
    bool m_bWaitUnZip;
    bool m_bLoadXml;
    // The table-load percentage the progress text and bars show, once they show one; Update shows
    // it again only when it changes.
    bool m_bLoadPercentShown;
    int64_t m_nShownLoadPercent;
    // The notice of a design table given up after its downloads is open.
    bool m_bTableNoticeOpen;
    brask::Ref<MsgBoxYNBehaviour> m_MsgBoxNotice;
    brask::Ref<zunda::UISlider> m_SliderTotal;
    brask::Ref<zunda::UISlider> m_SliderOneFile;
    brask::Ref<zunda::UILabel> m_SliderDesc;
    brask::Ref<zunda::UILabel> m_DownloadNotice;
    brask::Ref<KestoEngine::GameObject> m_MaintenanceNotice;
    int32_t m_ClientObbVersion;
    int32_t m_ServerObbVersion;
    int32_t m_ClientZipCount;
    int32_t m_DownloadingZipFile;
    float m_fMaxPatchVersion;
    float ZipFileVersion;
    int32_t ZipFileCount;
    float LocalVer;
    int32_t UpdateCount;
    // The AppVersion of the chosen app-info entry.
    brask::Ref<brask::String> m_ServerAppVersion;

    static constexpr float c_fLogoShowTime = 0.0f;
    static constexpr float c_fWifiChkCycle = 1.0f;
    // The number of loading tips.
    static constexpr int32_t c_nTipCount = 23;
    brask::Ref<KestoEngine::GameObject> m_LogoObject;
    float m_fLocalTime;
    float m_fWifiChkTime;
    bool m_EndLogoShow;
    brask::Ref<MsgBox2BtnBehaviour> m_MsgBoxYN;
    brask::Ref<MsgBoxOptionSelect> m_MsgBoxOption;
    brask::Ref<zunda::UISprite> m_SprHeroin;
    brask::Ref<zunda::UILabel> m_LabelHeroin;
    brask::Ref<zunda::UIButtonMessage> m_BtnScreen;
    brask::Ref<KestoEngine::GameObject> m_WifiOn;
    brask::Ref<KestoEngine::GameObject> m_WifiOff;
    int32_t m_nTouchCount;
    int32_t m_nTouchRand;
    bool DontLoadPatchServerXml;
    int32_t eResourceLoad; // eBinaryLoad of the built-in table load
    brask::Ref<KestoEngine::Object> m_PreLoadXMLText;
    brask::Ref<KestoEngine::Object> m_PreLoadXMLHeroin;
    brask::Ref<KestoEngine::Transform> m_SprAnim;
    brask::Ref<zunda::UILabel> m_GameTip;
    int32_t cntUpdate;
    int32_t cntFUpdate;

    // Engine messages.
    void Awake();
    void Start();
    void Update();
    void FixedUpdate();
    // Takes the data load's storage notice back from the content download.
    void OnDestroy();
    // The full-screen button: the next heroine row, line, tip and voice; the button rests 0.1 s.
    void ExecuteTouchScreen();
    void LogoTouch() { m_EndLogoShow = true; }
    brask::Enumerator ReEnableScreen();
    // The data loader's completion action: starts GoLogin.
    void LoadCompleteAction();
    // ---- Start-up data and music (game/patch/UpdatePatchScene.cpp)
    // A frame later, loads the design data: the downloaded tables, or the built-in XML tables
    // (by eResourceLoad) when DontLoadPatchServerXml; LoadCompleteAction follows the last table.
    brask::Enumerator XmlLoadCoroutine();
    // A frame later, loads the start-up music through the sound manager.
    brask::Enumerator BgmLoadCoroutine();
    // The data load's progress: "ui_updatesys_apply" with the whole percentage, the overall bar at
    // the fraction of tables loaded, the second bar blinking with the percentage until full.
    void UpdateXmlLoadProgress();
    // The button of the notice of a design table that could not be loaded: fetches it again.
    void RetryGivenUpTables();
    // Waits for a saved server (offering the choice), then loads the login scene.
    brask::Enumerator GoLogin();

    // ---- Server choice (game/patch/ServerChoice.cpp)
    // The servers offered, in row order: the row number is the eServer value.
    static constexpr int32_t servers[] = {0 /* live_ko */, 1 /* live_global */};
    void ShowServerOptionPopup();
    void SaveServerOption();

    // A one-button notice whose button runs `onOk`; closing the box does not run it and the close
    // button is hidden.
    void NoticePopup(System::Action* onOk, brask::String* titleKey, brask::String* descKey, brask::String* buttonKey);
    void ShowServerStopPopup();
    void OkMsgBoxError();
    // Each sets the progress text to "ui_updatesys_read" and starts its coroutine.
    void StartServerAppInfoCheck();
    void StartServerAppInfoCheckAfterFindCDN() { StartServerAppInfoCheck(); }
    void StartServerInfoCheck();

    // The app-info check: the entry for the installed app sets the connections' limits, the
    // maintenance end and the forced server, then starts the patch-list check or asks for packs.
    brask::Enumerator CheckServerAppInfo();
    // The patch-list check: the merged entries go to the resource loader, the changed ones to
    // m_DicNewUpdateServerInfo; then m_bCompleteServerXmlDownload.
    brask::Enumerator CheckServerInfo();
    void ShowInvalidAppInfo();
    void ShowNewAppPopup();
    void OkMsgBoxNewApp();
    // The pack download prompt; its button starts the pack downloads.
    void ShowZipDownloadPrompt();
    void StartDownloadZipFiles();
    void DeleteOBBFiles();

    // ---- Downloads (game/patch/UpdatePatchDownloads.cpp)
    // Packs unpacked ahead of the committed ones at most.
    static constexpr int32_t c_nZipPacksAhead = 3;
    brask::Ref<KestoEngine::WWW> m_ZipFileWWW;
    brask::Ref<KestoEngine::WWW> m_OBBFileWWW;
    brask::Ref<KestoEngine::Coroutine> m_ZipDownloader;

    bool IsEnableWifi();
    void NoMsgBoxWifi();
    // Downloads the packs from the first one not yet unpacked, at most three ahead of the
    // committed ones, and starts an unpacker for each.
    brask::Enumerator DownLoadZipFile();
    // Unpacks one pack, one entry per frame, and commits it after the packs before it.
    brask::Enumerator Unzip(brask::Array<uint8_t>* stream, int32_t nFileIndex);
    void OkMsgBoxAllFiles();
    void OkMsgBoxOBBFiles();
    brask::Enumerator DownLoadOBBFile();
    // Downloads the changed bundles one by one; a failed one is logged and skipped.
    brask::Enumerator UpdateNewAssetBundles();
    void UpdateInfo();
    int32_t get_UpdateCount() const { return UpdateCount; }
    // The storage-failure notice; its button quits.
    void ActionSaveExeption();
    void OkMsgBoxSaveExeption();
    // A pack entry's local name: its name without any ".scab" and "\".
    static std::string CleanZipEntryName(const std::string& entryName);

private:
    // Loads the scene's built-in text and heroine tables.
    void LoadSceneTables();
    // Shows the heroine row for `touchCount`: face, line and tip.
    void ShowHeroin(int32_t touchCount);
    // Sets a progress text, the download notice line, the two bars (no widget: nothing shown).
    void SetProgressText(brask::String* text);
    void SetDownloadNotice(brask::String* text);
    void SetBars(float total, float oneFile);
    void SetOneFileBar(float value);
    void SetTotalBar(float value);
    // The pack error notice, whose button restarts the pack downloads.
    void ShowZipPackError();
    System::Action* Action(const char* methodName);

    static RowList* ParseRecords(const RowClass& rowClass, const std::string& xml, const std::function<void()>& onFail);
};
} // namespace game
