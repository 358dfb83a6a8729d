/*
 * Keeps the player's options in step with the preference store: a start reads the stored values
 * into fields and fills in defaults, and the save methods write single values back. Initialize
 * runs language, then server, then sound, because the voice default depends on the language.
 * SaveLanguageValue and SaveServerValue change field and store together, while SaveOptionValue
 * touches the store alone. Switches are stored as text and read through IsOn, where an empty text
 * means on. The language held here also picks the community page and the prefix of sprite names,
 * and the server kind picks the prefix of per-account keys.
 */
#include "game/core/OptionManager.h"
#include "game/core/OptionValueNames.h"

#include <string>

#include "Classes/KestoExports.h" // Call_PreferredLocalize
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIRoot.h" // the language change reaches every interface object

BRASK_ENUM_REGISTER(game::eOPTION)
{
    c.Name("", "eOPTION").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eLanguage)
{
    c.Name("", "eLanguage").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eServer)
{
    c.Name("", "eServer").EnumOf<int32_t>();
}

namespace game
{
namespace
{
using KestoEngine::PlayerPrefs;

brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// Reads one stored switch. A key that holds an empty text counts as on, so a switch is off only
// after some other text than "on" was stored.
bool Switch(const char* key)
{
    return OptionManager::IsOn(PlayerPrefs::GetString(S(key)));
}

// Null for Korean, Japanese and xu, which have no prefix of their own here; LocalizedName and
// LanguageName treat those values themselves and rely on the null.
const char* LanguageCode(eLanguage language)
{
    switch (language)
    {
        case eLanguage::en: return "en";
        case eLanguage::fr: return "fr";
        case eLanguage::de: return "de";
        case eLanguage::zh_CN: return "zh_CN";
        case eLanguage::zh_TW: return "zh_TW";
        default: return nullptr;
    }
}

// The sprite name for one language; null for a language of no sprite form (neither Korean,
// Japanese nor a language with a code).
brask::String* LocalizedName(eLanguage language, brask::String* sName, bool isFullLocalize)
{
    // Korean names are the base names. This has to come before the code test, which would answer
    // null for Korean.
    if (language == eLanguage::ko)
        return sName;
    const char* code = LanguageCode(language);
    if (code == nullptr && language != eLanguage::ja)
        return nullptr;
    // Japanese passes the test above with a null code, so "en" must be put in before the code
    // becomes a std::string. For the base name "title", zh_TW gives "zh_TW_title" with full
    // localization and "en_title" without.
    if (language == eLanguage::ja || !isFullLocalize)
        code = "en";
    return brask::String::Concat(S((std::string(code) + "_").c_str()), sName);
}
} // namespace

void OptionManager::Ctor()
{
    // The app-info check sets the forced server before anything asks for it.
    SpecServer = 0;
}

void OptionManager::set_SndMentOn(bool value)
{
    m_bSndMentOn = value;
    // Without a sound manager (not made yet, or destroyed) only the switch is kept.
    brask::Ref<CSoundManager> sound = CSoundManager::get_Instance();
    if (sound != nullptr)
        sound->MentSoundOnOff(value);
}

eLanguage OptionManager::get_DefaultLanguage()
{
    // The number is cast unchecked, so the platform function has to count languages as eLanguage
    // does.
    const auto language = static_cast<eLanguage>(Call_PreferredLocalize());
    return language == eLanguage::ja ? eLanguage::en : language;
}

int32_t OptionManager::Call_PreferredLocalize()
{
    // The leading :: selects the global function; without it the method would call itself without
    // end.
    return ::Call_PreferredLocalize();
}

bool OptionManager::IsLanguageSaved()
{
    // -1 marks a missing value, as no language has that number; 0 could not serve, being Korean.
    return PlayerPrefs::GetInt(S(c_SaveLang), -1) != -1;
}

bool OptionManager::IsServerSaved()
{
    // A forced server of zero or more counts as saved without a look at the store; the stored
    // value decides only while SpecServer is negative.
    return SpecServer >= 0 || PlayerPrefs::GetInt(S(c_SaveServer), -1) != -1;
}

bool OptionManager::get_IsDontShowMentSoundPopupLastSee()
{
    return PlayerPrefs::GetInt(S(c_DontShowPopupLastSee), 0) == 1;
}

void OptionManager::set_IsDontShowMentSoundPopupLastSee(int32_t value)
{
    PlayerPrefs::SetInt(S(c_DontShowPopupLastSee), value);
}

brask::String* OptionManager::GetCommunityURL()
{
    // The known language is asked, so xu is resolved to the device's language first. Simplified
    // Chinese has no page of its own and takes the global one.
    switch (get_KnownLanguage())
    {
        case eLanguage::ko: return S(c_CommunityURL);
        case eLanguage::zh_TW: return S(c_CommunityURL_global_cn);
        default: return S(c_CommunityURL_global);
    }
}

void OptionManager::SaveLanguageValue(eLanguage value)
{
    // The field must change before the broadcast, since a receiver that asks for the language, for
    // instance through LocalizeSpriteName, would otherwise still get the old one.
    Language = value;
    PlayerPrefs::SetInt(S(c_SaveLang), static_cast<int32_t>(value));
    // Every shown text is looked up again in the new language.
    zunda::UIRoot::Broadcast(S("OnLocalize"));
}

void OptionManager::SaveServerValue(eServer value)
{
    Server = value;
    // A value outside the enumeration has no name and is logged as its number, because a
    // std::string cannot be built from null.
    const char* name = ServerName(value);
    KestoEngine::Debug::Log(brask::String::New(
        "SaveServerValue " + (name != nullptr ? std::string(name) : std::to_string(static_cast<int>(value)))));
    PlayerPrefs::SetInt(S(c_SaveServer), static_cast<int32_t>(value));
}

// Writes the store and leaves the matching field as it is: saving BGM as false puts "off" under
// "OptionBgm", but SndBGMOn keeps its value until it is set or InitializeSound runs again.
void OptionManager::SaveOptionValue(eOPTION option, bool on)
{
    PlayerPrefs::SetString(GetOptionSave(option), GetSave(on));
}

brask::String* OptionManager::GetOptionSave(eOPTION option)
{
    switch (option)
    {
        case eOPTION::BGM: return S(c_SaveBGMOn);
        case eOPTION::EFF: return S(c_SaveEffOn);
        case eOPTION::MENT: return S(c_SaveMentOn);
        case eOPTION::PUSH: return S(c_SavePushOn);
        case eOPTION::VIBRATION: return S(c_SaveVibration);
        case eOPTION::SPEECHBUBBLE: return S(c_SaveSpeechBubble);
        default: return brask::String::Empty();
    }
}

brask::String* OptionManager::GetSave(bool on)
{
    return S(on ? c_SaveOn : c_SaveOff);
}

bool OptionManager::IsOn(brask::String* text)
{
    // The comparison is exact, so "ON" or "1" reads as off.
    return text == nullptr || text->Length() == 0 || text->ToUTF8() == c_SaveOn;
}

void OptionManager::SetOptionData()
{
    InquireAddress = services::GetText(brask::String::Empty());
}

void OptionManager::InitializeLang()
{
    const eLanguage device = get_DefaultLanguage();
    Language = static_cast<eLanguage>(PlayerPrefs::GetInt(S(c_SaveLang), static_cast<int32_t>(device)));
    // After the first login a language equal to the device default is written back, which makes
    // IsLanguageSaved true and also broadcasts the change during start-up. On a Japanese device
    // with nothing stored, the default is English, so 1 is saved.
    if (Language == device && PlayerPrefs::GetInt(S(c_SaveFirstLogin), 0) != 0)
        SaveLanguageValue(Language);
}

void OptionManager::InitializeServer()
{
    // With nothing stored the result is 0, live_ko. A stored number outside the enumeration is
    // kept as it is, and ServerName answers null for it.
    Server = static_cast<eServer>(PlayerPrefs::GetInt(S(c_SaveServer), 0));
    // From the first login on, the Korean live server counts as chosen when nothing else was.
    if (Server == eServer::live_ko && PlayerPrefs::GetInt(S(c_SaveFirstLogin), 0) != 0)
        SaveServerValue(Server);
}

// Needs Language to be set already, because the voice switch may take its default from it.
void OptionManager::InitializeSound()
{
    SndBGMOn = Switch(c_SaveBGMOn);
    SndEffOn = Switch(c_SaveEffOn);
    InitializeSoundMent();
}

void OptionManager::InitializeSoundMent()
{
    // The "-" default tells a missing switch from an empty one, which IsOn would read as on.
    brask::Ref<brask::String> ment = PlayerPrefs::GetString(S(c_SaveMentOn), S("-"));
    if (ment->ToUTF8() == "-")
    {
        // The voice is recorded in Korean: on for Korean texts, off for every other language.
        ment = S(Language == eLanguage::ko ? c_SaveOn : c_SaveOff);
        // Storing the default fixes it: later starts read this text, so a change of language
        // afterwards does not turn the voice on or off.
        PlayerPrefs::SetString(S(c_SaveMentOn), ment);
    }
    // Goes through the setter, so that an existing sound manager hears of the value too.
    set_SndMentOn(IsOn(ment));
}

void OptionManager::Initialize()
{
    InitializeLang();
    InitializeServer();
    InitializeSound();
    PushOn = Switch(c_SavePushOn);
    Vibration = Switch(c_SaveVibration);
    SpeechBubble = Switch(c_SaveSpeechBubble);
    // Push is switched on at every start.
    SaveOptionValue(eOPTION::PUSH, true);
    // Read again because the first reading was taken before the store was set to "on"; an "off"
    // from an earlier session does not last beyond this point.
    PushOn = Switch(c_SavePushOn);
}

brask::String* OptionManager::GetPlayerPrefsKey(brask::String* strKey)
{
    // A null key is treated as empty text. With the handle 42 and the key "Deck", dev_global gives
    // "G_42_Deck", while live_ko, review and custom_1 give "K_42_Deck", so one handle has separate
    // values on the two kinds of server.
    const std::string key = strKey != nullptr ? strKey->ToUTF8() : std::string();
    return brask::String::New(
        FormatValues(get_IsGlobalServer() ? c_strGlobalPrefsKey : c_strKoreaPrefsKey, services::UserHandle(), key));
}

brask::String* OptionManager::GetPlayerPrefsKey(int32_t nKey)
{
    return brask::String::New(
        FormatValues(get_IsGlobalServer() ? c_strGlobalPrefsKey : c_strKoreaPrefsKey, services::UserHandle(), nKey));
}

void OptionManager::Register(brask::ClassBuilder<OptionManager>& c)
{
    c.Name("", "OptionManager")
        .Field("m_bSndMentOn", &OptionManager::m_bSndMentOn, BRASK_FIELD_PRIVATE)
        .Field("InquireAddress", &OptionManager::InquireAddress)
        .Field("SndBGMOn", &OptionManager::SndBGMOn)
        .Field("SndEffOn", &OptionManager::SndEffOn)
        .Field("SandBox", &OptionManager::SandBox)
        .Field("PushOn", &OptionManager::PushOn)
        .Field("Vibration", &OptionManager::Vibration)
        .Field("SpeechBubble", &OptionManager::SpeechBubble)
        .Field("Language", &OptionManager::Language)
        .Field("Server", &OptionManager::Server)
        .Field("SpecServer", &OptionManager::SpecServer)
        .Field("MaintenanceEndTime", &OptionManager::MaintenanceEndTime)
        .Constructor(&OptionManager::Ctor)
        .Method("InitializeLang", &OptionManager::InitializeLang)
        .Method("InitializeServer", &OptionManager::InitializeServer)
        .Method("InitializeSound", &OptionManager::InitializeSound)
        .Method("Initialize", &OptionManager::Initialize);
}
const char* ServerName(eServer server)
{
    switch (server)
    {
        case eServer::live_ko: return "live_ko";
        case eServer::live_global: return "live_global";
        case eServer::dev_ko: return "dev_ko";
        case eServer::dev_global: return "dev_global";
        case eServer::review: return "review";
        case eServer::custom_1: return "custom_1";
    }
    // Reached by numbers cast to eServer that match no enumerator, such as an unexpected stored
    // value.
    return nullptr;
}

// Adds names for the three languages that LanguageCode leaves null; they cannot be added there,
// since LocalizedName depends on those nulls.
const char* LanguageName(eLanguage language)
{
    switch (language)
    {
        case eLanguage::ko: return "ko";
        case eLanguage::ja: return "ja";
        case eLanguage::xu: return "xu";
        default: return LanguageCode(language);
    }
}

// Tries the player's language, then the device's, then English, which has a code and so gives a
// name. A language number of 9 on a French device turns "icon" into "fr_icon" with full
// localization.
brask::String* LocalizeSpriteName(brask::String* sName, bool isFullLocalize)
{
    brask::Ref<brask::String> name = sName;
    if (brask::String* localized =
            LocalizedName(OptionManager::get_Instance()->get_KnownLanguage(), name.Get(), isFullLocalize))
        return localized;
    // Any other language takes the form of the device's language, English when that has none.
    if (brask::String* localized = LocalizedName(OptionManager::get_DefaultLanguage(), name.Get(), isFullLocalize))
        return localized;
    return LocalizedName(eLanguage::en, name.Get(), isFullLocalize);
}
} // namespace game
