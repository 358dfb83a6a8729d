#pragma once
// KestoEngine.Application: platform and language, quitting, loading scenes, data folders, opening
// URLs, the target frame rate, background loading priority, the user-authorization reply and the
// log-callback entry the engine calls by name. Every member is one internal call; the bodies live
// with the engine services they reach (scripting-api/application).
#include "scripting-api/services/Debug.h"

namespace KestoEngine
{
enum class RuntimePlatform : int32_t
{
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    OSXWebPlayer = 3,
    OSXDashboardPlayer = 4,
    WindowsWebPlayer = 5,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    PS3 = 9,
    XBOX360 = 10,
    Android = 11,
    NaCl = 12,
    LinuxPlayer = 13,
    FlashPlayer = 15,
    MetroPlayerX86 = 18,
    MetroPlayerX64 = 19,
    MetroPlayerARM = 20,
    WP8Player = 21,
    BB10Player = 22,
    BlackBerryPlayer = 22,
    TizenPlayer = 23,
    PSP2 = 24,
    PS4 = 25,
    PSMPlayer = 26,
    XboxOne = 27,
    SamsungTVPlayer = 28,
};

enum class SystemLanguage : int32_t
{
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hugarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
    Hungarian = Hugarian,
};
static_assert(static_cast<int>(SystemLanguage::Unknown) == 40, "SystemLanguage runs from 0 to 40");

enum class ThreadPriority : int32_t
{
    Low = 0,
    BelowNormal = 1,
    Normal = 2,
    High = 4,
};

enum class UserAuthorization : int32_t
{
    WebCam = 1,
    Microphone = 2,
};
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::RuntimePlatform)
BRASK_ENUM(KestoEngine::SystemLanguage)
BRASK_ENUM(KestoEngine::ThreadPriority)
BRASK_ENUM(KestoEngine::UserAuthorization)

namespace KestoEngine
{
class Application : public brask::Object
{
    BRASK_CLASS(Application, brask::Object)
public:
    static brask::Ref<LogCallback> s_LogCallback;
    // Hands one log line to the script handler, when one is set.
    static void CallLogCallback(brask::String* logString, brask::String* stackTrace, LogType type);

    static RuntimePlatform get_platform();
    static bool get_isEditor();
    static bool get_isPlaying();
    // The player quits after the current frame (exit code 0).
    static void Quit();
    static brask::String* get_dataPath();
    static brask::String* get_persistentDataPath();
    static void OpenURL(brask::String* url);
    static int32_t get_targetFrameRate();
    static void set_targetFrameRate(int32_t value);
    static SystemLanguage get_systemLanguage();
    static void set_backgroundLoadingPriority(ThreadPriority value);
    static void ReplyToUserAuthorizationRequest(bool reply, bool remember);
    static void ReplyToUserAuthorizationRequest(bool reply) { ReplyToUserAuthorizationRequest(reply, false); }
    static int32_t GetUserAuthorizationRequestMode() { return GetUserAuthorizationRequestMode_Internal(); }
    static int32_t GetUserAuthorizationRequestMode_Internal();

    // Scene loading: the four forms share one internal call (index -1). The synchronous forms drop
    // the operation; the asynchronous ones answer the script AsyncOperation (null when the level
    // resolves to nothing).
    static void LoadLevel(brask::String* name) { LoadLevelAsync(name, -1, false, true); }
    static void LoadLevelAdditive(brask::String* name) { LoadLevelAsync(name, -1, true, true); }
    static brask::Object* LoadLevelAsync(brask::String* levelName)
    {
        return LoadLevelAsync(levelName, -1, false, false);
    }
    static brask::Object* LoadLevelAdditiveAsync(brask::String* levelName)
    {
        return LoadLevelAsync(levelName, -1, true, false);
    }
    static brask::Object* LoadLevelAsync(brask::String* monoLevelName, int32_t index, bool additive,
                                         bool mustCompleteNextFrame);
};
} // namespace KestoEngine
