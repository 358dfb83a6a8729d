#pragma once
// Util: the game layer's static utilities, grouped as
//   - texts and bytes: the wire text rule (a fixed field of UTF-8 padded with zeros, read back up
//     to its first NUL), joins, price texts and language codes;
//   - dates: "yyyyMMdd" and the server's "yyyy-MM-dd HH:mm:ss" texts, day masks;
//   - bits, random draws (the KestoEngine.Random stream) and reward-type maps;
//   - child objects of a transform;
//   - files under the persistent folder, zip packs, the expansion pack's paths (UtilFiles.cpp);
//   - the enciphered-download test, MD5 and Base64, and the native device queries.
// Every operation is static and runs on the main thread.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/services/Application.h" // SystemLanguage
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}
namespace System
{
class Action;
}

namespace game
{
using ByteArray = brask::Array<uint8_t>;
class ZipInputStream;

// Reward types of the wire (8-bit). 14 to 19 are not assigned.
enum class eRewardType : uint8_t
{
    NONE = 0,
    GOLD = 1,
    CASH = 2,
    CARD = 3,
    FP = 4,
    ST = 5,
    GP = 6,
    EXP = 7,
    BP = 8,
    TICKET = 9,
    ITEM = 10,
    CARDBOX = 11,
    ITEMBOX = 12,
    BUFF = 13,
    EVENTBOX = 20,
    VSTONE = 21,
    SKIN = 22,
    MAX = 23,
};

// The mission reward kinds are the design data's enumeration (generated from the mission tables'
// description into game/tables/MissionsRows.gen.h); the core maps them by value only.
enum class eMissionRewardType : int32_t;

class Util : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Util, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_n2DGUILayer = 8;
    static constexpr int32_t c_nTemporaryLayer = 11;
    static constexpr int32_t c_nWeakWifiSignal = -80;
    static constexpr int32_t c_nWeakMobileSignal = -105;
    static brask::String* get_ADX_CLIENT_ID();
    static brask::String* get_ADX_ITUNESID();

    // ---- Texts and bytes
    // The UTF-8 text of szStr[index, index + count); index and count both 0 decode the whole array.
    static brask::String* GetString(ByteArray* szStr, int32_t index, int32_t count);
    static brask::String* GetString(ByteArray* szStr) { return GetString(szStr, 0, 0); }
    // GetString cut before its first NUL.
    static brask::String* GetStringTrimNull(ByteArray* szStr, int32_t index, int32_t count);
    static brask::String* GetStringTrimNull(ByteArray* szStr) { return GetStringTrimNull(szStr, 0, 0); }
    static brask::String* StringTrim(brask::String* str, char16_t trimChar);
    // UTF-8 bytes, no byte-order mark, no terminator.
    static ByteArray* GetBytes(brask::String* strString);
    static brask::String* GetAppendString(brask::Array<brask::Ref<brask::String>>* arStr);
    // "KRW|1200" -> "KRW 1200"; a missing text or one of 3 characters or fewer gives eight blanks.
    static brask::String* GetCurrencySymbolPrice(brask::String* formatString);
    static brask::String* GetISO639_2LangCode(KestoEngine::SystemLanguage lang);
    // The number of line feeds (code 10) in the text; the text must not be null.
    static int32_t GetStringLineFeedCount(brask::String* StrCheck);

    // ---- Dates (no time zone attached or converted)
    static brask::String* GetDateByInt(int32_t nDate, brask::String* strAttach);
    static System::DateTime GetDateTime(brask::String* strDate);
    static System::DateTime GetDateTime(brask::String* strDate, int32_t nHour);
    static System::DateTime GetDateTimeByServer(brask::String* strDate);
    // CheckTime lies strictly between the two bounds (more than 0 seconds after StartTime and
    // before EndTime): the bounds themselves are outside.
    static bool IsValidDate(System::DateTime StartTime, System::DateTime EndTime, System::DateTime CheckTime);
    static int32_t GetDayOfWeek(System::DayOfWeek day);

    // ---- Bits, random draws, reward types
    static void BitToArray(uint8_t value, brask::Array<bool>* outAry);
    static bool IsSuccessProbability(int32_t Max, int32_t SuccessRate);
    static bool IsSuccessProbabilityMinMax(int32_t Min, int32_t Max, int32_t SuccessRate);
    static bool CheckPercent(int32_t percent);
    static eRewardType GetRewardType(eMissionRewardType missionrewardtype);
    static eMissionRewardType GetMissionRewardType(eRewardType rewardtype);

    // ---- Child objects of a transform
    static int32_t GetActiveChildCount(KestoEngine::Transform* Parent);
    static void AllActiveChildObject(KestoEngine::Transform* Parent, bool bActive);
    // Orders by object name under the game's one case rule (CaseRule of
    // stand-ins/brask/TextInfo.h, which title casing follows too): names compare without case
    // first; on a tie lower case sorts before upper case, then by code unit.
    static int32_t SortByName(KestoEngine::Transform* a, KestoEngine::Transform* b);
    // The runtime's default text comparison under that rule (what sorting a list of names without
    // a comparer gives): negative, 0 or positive; null sorts as the empty text.
    static int32_t CompareText(const brask::String* a, const brask::String* b);
    // The case folding of the game layer's case-blind comparisons (names, the word filter): the
    // case rule's lower case of a letter; every other UTF-16 unit stays as it is. The device's
    // culture rules are not followed beyond that.
    static uint16_t FoldCase(uint16_t c);
    static System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>*
    GetAlphaOrderChilds(KestoEngine::Transform* Parent);

    // ---- Files under the persistent folder (UtilFiles.cpp)
    // Writes the bytes to persistent path + "/" + fileName; missing bytes delete that file. A
    // name outside the persistent folder, or a create, write or close error, is logged, calls
    // ActionFail (when given) and returns false.
    static bool Save(brask::String* fileName, ByteArray* bytes, System::Action* ActionFail);
    // Copies the stream's current entry in chunks of 65,536 bytes through one buffer, marks the
    // file excluded from backup. Failures as above, and bStopSave is set.
    static bool Save(brask::String* fileName, ZipInputStream* zipStream, bool& bStopSave, System::Action* ActionFail);
    static bool IsFileExists(brask::String* FileName);
    // Whether `fileName` names a file inside the persistent folder: not empty, not absolute, no
    // ".." part (either separator). Save refuses the others.
    static bool IsNameInsidePersistent(brask::String* fileName);
    static void DeleteFile(brask::String* Path);
    // All bytes of the file, or null when file access is off or the file is missing.
    static ByteArray* LoadFromPath(brask::String* TotalPath);
    // Unpacks every entry to UnZipPath + entry name; entries that would land outside UnZipPath
    // are skipped.
    static void UnZip(brask::String* strZipFilePath, brask::String* UnZipPath);
    static brask::String* GetAndroidPath();
    static brask::String* GetOBBPath();
    static brask::String* GetOBBFilePath();
    // The app's bundle identifier, which also names the expansion-file folder.
    static brask::String* GetBundleIdentifier();
    static bool SaveOBB(ByteArray* bytes, System::Action* ActionFail);
    static bool IsDownloadOBBFile(int32_t ClientOBBVersion, int32_t ServerOBBVersion);
    static brask::String* GetAppName();
    static brask::String* GetAppVersionCode();

    // ---- Native device queries and links
    static int32_t Call_IsWifiConnect();
    static bool IsWifiConnect() { return Call_IsWifiConnect() == 2; }
    static brask::String* Call_GetBundleVersion();
    // The app's version: the one the bundle's information dictionary names, or, when it names
    // none, the version built into the game (UpdatePatchManager::c_BundleVersion).
    static brask::String* GetAppVersion();
    static int32_t Call_IsAppInstalled(brask::String* appId);
    static bool IsAppInstalled(brask::String* appID) { return Call_IsAppInstalled(appID) != 0; }
    static bool IsFakeCDNAppInstalled();
    static bool IsOldAppInstalled() { return false; }
    static void RemoveOldApp() {}
    static int32_t Call_IsInAppRestricted();
    static bool IsInAppRestricted() { return Call_IsInAppRestricted() > 0; }
    static void Call_Log(brask::String* msg);
    static int32_t GetWifiRssi();
    static int32_t GetMobileDbm();
    static bool IsWeakWifiSignal()
    {
        GetWifiRssi();
        return false;
    }
    static bool IsWeakMobileSignal()
    {
        GetMobileDbm();
        return false;
    }
    static bool IsWeakNetworkSignal() { return false; }
    static void PlayPromoMovie();
    static bool SendKakaoAppLink() { return false; }

    // ---- Digests and encodings
    // True unless the first 8 bytes, read up to their first NUL, are exactly "KestoWeb". Fewer
    // than 8 bytes raise ArgumentException: no stored bundle or data file is that short.
    static bool IsEncAsset(ByteArray* XmlAssetBytes);
    static brask::String* GetMD5Value(ByteArray* data);
    static brask::String* Base64Encode(brask::String* str);
    // Strict standard Base64; anything else raises FormatException.
    static brask::String* Base64Decode(brask::String* str);
};
} // namespace game
