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
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/PatchInfoRows.gen.h" // AppInfoFile, PatchFile
#include "game/data/RowLoader.h"         // RowList
#include "stand-ins/brask/Brask.h"

namespace game
{
enum class eCONNECTURL : int32_t
{
    NOTHING = 0,
    AKAMAI = 1,
    ALIYUN = 2,
    MAX = 3,
};

class UpdatePatchManager
{
public:
    static constexpr const char* c_BuiltInUpdateURL = "http://127.0.0.1:16240";
    static constexpr const char* c_AppInfoPath = "/iOS/Live/AppInfoLive.xml";

    // The preference "ConnectUpdateURL" (default 0): which of the two base addresses to use; both
    // hold the same address in this build.
    static eCONNECTURL get_eConnectURL();
    // The content server's base address.
    static brask::String* get_UpdateURL();
    static brask::String* get_ConnectUpdateURL() { return get_UpdateURL(); }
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

private:
    static RowList* ParseRecords(const RowClass& rowClass, const std::string& xml, const std::function<void()>& onFail);
};
} // namespace game
