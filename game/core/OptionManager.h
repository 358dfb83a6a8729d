#pragma once
// OptionManager: the player's client options in memory and in the preference store (sound
// switches, push, vibration, speech bubbles, text language, chosen and forced server, the
// announced maintenance end), the per-account preference keys, and the server-kind and language
// answers the game asks everywhere. A plain singleton (Singleton<OptionManager>::get_Instance()).
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
enum class eOPTION : int32_t
{
    BGM = 0,
    EFF = 1,
    MENT = 2,
    PUSH = 3,
    VIBRATION = 4,
    SPEECHBUBBLE = 5,
    MAX = 6,
};

enum class eLanguage : int32_t
{
    ko = 0,
    en = 1,
    fr = 2,
    de = 3,
    ja = 4,
    zh_CN = 5,
    zh_TW = 6,
    xu = 7, // follow the device
};

enum class eServer : int32_t
{
    live_ko = 0,
    live_global = 1,
    dev_ko = 2,
    dev_global = 3,
    review = 4,
    custom_1 = 5,
};

class OptionManager : public brask::Object
{
    BRASK_CLASS(OptionManager, brask::Object)
public:
    static OptionManager* get_Instance() { return Singleton<OptionManager>::get_Instance(); }

    static constexpr const char* c_SaveOn = "on";
    static constexpr const char* c_SaveOff = "off";
    static constexpr const char* c_SaveBGMOn = "OptionBgm";
    static constexpr const char* c_SaveEffOn = "OptionEff";
    static constexpr const char* c_SaveMentOn = "OptionMent";
    static constexpr const char* c_SavePushOn = "OptionPush";
    static constexpr const char* c_SaveVibration = "OptionVibration";
    static constexpr const char* c_SaveSpeechBubble = "OptionSpeechBubble";
    static constexpr const char* c_SaveLang = "OptionLang";
    static constexpr const char* c_SaveServer = "OptionServer";
    static constexpr const char* c_DontShowPopupLastSee = "MentPopupLastSee";
    static constexpr const char* c_SaveFirstLogin = "FirstLogin";
    static constexpr const char* c_strGlobalPrefsKey = "G_{0}_{1}";
    static constexpr const char* c_strKoreaPrefsKey = "K_{0}_{1}";
    static constexpr const char* c_CommunityURL = "https://community.kesto.example/ko";
    static constexpr const char* c_CommunityURL_global = "https://community.kesto.example/global";
    static constexpr const char* c_CommunityURL_global_cn = "https://community.kesto.example/global-tw";

    void Ctor();

    bool get_SndMentOn() const { return m_bSndMentOn; }
    // Also switches the voice output of the sound manager, when there is one.
    void set_SndMentOn(bool value);

    bool get_IsGlobalServer() const { return Server == eServer::live_global || Server == eServer::dev_global; }
    bool get_IsKoreaServer() const { return Server == eServer::live_ko || Server == eServer::dev_ko; }
    bool get_IsReviewServer() const { return SpecServer == static_cast<int32_t>(eServer::review); }
    // The device's preferred language, with Japanese answered as English.
    static eLanguage get_DefaultLanguage();
    eLanguage get_KnownLanguage() const { return Language == eLanguage::xu ? get_DefaultLanguage() : Language; }
    static eServer get_DefaultServer() { return eServer::live_ko; }
    bool IsLanguageSaved();
    bool IsServerSaved();
    bool get_IsDontShowMentSoundPopupLastSee();
    void set_IsDontShowMentSoundPopupLastSee(int32_t value);
    brask::String* GetCommunityURL();
    static int32_t Call_PreferredLocalize();

    void SaveLanguageValue(eLanguage value);
    void SaveServerValue(eServer value);
    void SaveOptionValue(eOPTION option, bool on);
    static brask::String* GetOptionSave(eOPTION option);
    static brask::String* GetSave(bool on);
    // A switch text is on when empty or "on".
    static bool IsOn(brask::String* text);
    void SetOptionData();
    void OpenUserAgreeTerms() {}

    void InitializeLang();
    void InitializeServer();
    void InitializeSound();
    void InitializeSoundMent();
    void Initialize();

    // The preference key of a per-account value: "G_{handle}_{key}" on a global server, else
    // "K_{handle}_{key}".
    brask::String* GetPlayerPrefsKey(brask::String* strKey);
    brask::String* GetPlayerPrefsKey(int32_t nKey);

    bool m_bSndMentOn;
    brask::Ref<brask::String> InquireAddress;
    bool SndBGMOn;
    bool SndEffOn;
    bool SandBox;
    bool PushOn;
    bool Vibration;
    bool SpeechBubble;
    eLanguage Language;
    eServer Server;
    int32_t SpecServer;
    System::DateTime MaintenanceEndTime;
};

// The sprite name of the player's language for the base name `sName`: the base name for Korean,
// else the language code, "_" and the base name, with English for every language unless
// `isFullLocalize` (Japanese always English). UIUtil.ConvertToLocalizeSpriteName answers this; the
// toolkit's flip-books localize their prefixes with it.
brask::String* LocalizeSpriteName(brask::String* sName, bool isFullLocalize);
} // namespace game
BRASK_ENUM(game::eOPTION)
BRASK_ENUM(game::eLanguage)
BRASK_ENUM(game::eServer)
