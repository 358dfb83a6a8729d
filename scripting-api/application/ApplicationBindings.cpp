// Native bodies of KestoEngine.Application, Time, Random, PlayerPrefs and the GUI utility's copy buffer.
#include <cmath>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Export/UserAuthorizationManager.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/File/PlatformFolders.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Utilities/CopyPaste.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/services/Application.h"

namespace
{
// ---- Application ------------------------------------------------------------------------------
int Application_Get_Custom_PropPlatform()
{
    // The value goes to scripts as a plain int, so it has to agree with the numbering of the
    // script-side platform enum.
    return systeminfo::GetRuntimePlatform();
}
// A constant: script branches that depend on running in the editor are not taken in this player.
bool Application_Get_Custom_PropIsEditor()
{
    return false;
}
bool Application_Get_Custom_PropIsPlaying()
{
    return IsWorldPlaying();
}
// The quit request goes through the input manager. While no input manager exists the call does
// nothing and tells the script nothing.
void Application_CUSTOM_Quit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->QuitApplication();
}
// The path is put together again on every read, from the application folder and the "Data" folder
// under it, so a script that needs it often does better to keep the result.
BraskString* Application_Get_Custom_PropDataPath()
{
    return scripting_string_new(AppendPathName(GetApplicationFolder(), "Data"));
}
BraskString* Application_Get_Custom_PropPersistentDataPath()
{
    return scripting_string_new(systeminfo::GetPersistentDataPath());
}
void Application_CUSTOM_OpenURL(BraskString* url)
{
    OpenURL(ICallString(url).AsUTF8());
}
int Application_Get_Custom_PropTargetFrameRate()
{
    return GetTargetFrameRateFromScripting();
}
void Application_Set_Custom_PropTargetFrameRate(int value)
{
    SetTargetFrameRate(value);
}
int Application_Get_Custom_PropSystemLanguage()
{
    return systeminfo::GetSystemLanguage();
}
// The number is cast straight to ThreadPriority with no range check, so the script enum has to use
// the same values. Without a preload manager the setting is dropped, not kept for later.
void Application_Set_Custom_PropBackgroundLoadingPriority(int value)
{
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->SetThreadPriority(static_cast<ThreadPriority>(value));
}
void Application_CUSTOM_ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(reply, remember);
}
int Application_CUSTOM_GetUserAuthorizationRequestMode_Internal()
{
    return static_cast<int>(GetUserAuthorizationManager().GetRequestedModes());
}

// Starts loading a level, given by name or index, and returns the script object that follows the
// operation. The lookup turns name and index into the two paths that LoadLevel needs. The result
// is null when the lookup fails or no operation is created, so script callers have to test for it.
BraskObject* Application_CUSTOM_LoadLevelAsync(BraskString* monoLevelName, int index, bool additive,
                                               bool mustCompleteNextFrame)
{
    const std::string name = ICallString(monoLevelName).AsUTF8();
    std::string levelPath, assetsPath;
    // Starts as the caller's index and is handed to the lookup separately from it. LoadLevel takes
    // this variable, not the original `index`, so the lookup has the last word on the number.
    int levelIndex = index;
    // Reports "couldn't be loaded because it has not been added to the build settings" itself.
    if (!GetLevelAndAssetPath(name, index, levelPath, assetsPath, levelIndex))
        return nullptr;
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(
        levelPath, assetsPath, levelIndex,
        additive ? PreloadLevelOperation::kLoadLevelAdditive : PreloadLevelOperation::kLoadLevel,
        mustCompleteNextFrame);
    // Only a real operation is wrapped; a null one reaches the script as null instead of as a
    // wrapper with nothing behind it.
    if (operation == nullptr)
        return nullptr;
    return KestoEngine::WrapAsyncOperation(operation);
}

// ---- Time -------------------------------------------------------------------------------------
TimeManager& Clock()
{
    return GetTimeManager();
}
// Scripts get the time as a float, which has 24 significant bits. From 131072 seconds on (about 36
// hours) neighbouring values lie 1/64 s apart, so differences between two readings grow coarse in
// long runs; the delta getters don't have this problem.
float Time_Get_Custom_PropTime()
{
    return static_cast<float>(Clock().GetCurTime());
}
float Time_Get_Custom_PropDeltaTime()
{
    return Clock().GetDeltaTime();
}
float Time_Get_Custom_PropUnscaledTime()
{
    return static_cast<float>(Clock().GetUnscaledTime());
}
float Time_Get_Custom_PropUnscaledDeltaTime()
{
    return static_cast<float>(Clock().GetUnscaledDeltaTime());
}
float Time_Get_Custom_PropFixedDeltaTime()
{
    return Clock().GetFixedDeltaTime();
}
float Time_Get_Custom_PropTimeScale()
{
    return Clock().GetTimeScale();
}
int Time_Get_Custom_PropFrameCount()
{
    return Clock().GetFrameCount();
}
float Time_Get_Custom_PropRealtimeSinceStartup()
{
    return static_cast<float>(Clock().GetRealtime());
}

// ---- Random -----------------------------------------------------------------------------------
using KestoEngine::ScriptRandomDraw;
using KestoEngine::ScriptRandomUnit;

// Goes through SeedScriptRandom, not directly to the generator, so that a fixed seed for the run
// still wins over the value a script asks for. Negative seeds keep their bits: -1 becomes
// 4294967295.
void Random_Set_Custom_PropSeed(int value)
{
    KestoEngine::SeedScriptRandom(static_cast<uint32_t>(value));
}
float Random_Get_Custom_PropValue()
{
    return ScriptRandomUnit(ScriptRandomDraw());
}
// Blends the two bounds with one draw, and `u` is the weight of `min`, not of `max`. For Range(10,
// 20) and u = 0.25 the result is 0.25 * 10 + 0.75 * 20 = 17.5. Swapping the weights would change
// the numbers that a given seed produces. The bounds may come in either order, and equal bounds
// still use up a draw.
float Random_CUSTOM_Range(float min, float max)
{
    const float u = ScriptRandomUnit(ScriptRandomDraw());
    return u * min + (1.0f - u) * max;
}
// Picks an integer from `min` up to but not including `max`. For (3, 7) and r = 10 the span is 4,
// 10 % 4 = 2, and the result is 5.
int Random_CUSTOM_RandomRangeInt(int min, int max)
{
    // An empty span has to leave here, since the modulo below would divide by zero. The stream
    // does not advance, so later draws are the same as if this call had not been made.
    if (min == max)
        return min; // no draw
    const uint32_t r = ScriptRandomDraw();
    // The span is worked out in unsigned arithmetic because it can exceed the int range: from
    // -2000000000 to 2000000000 it is 4000000000, which overflows int32 but fits in uint32.
    if (min < max)
        return static_cast<int>(static_cast<uint32_t>(min) +
                                r % (static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
    // Bounds in reverse order count down from `min`, and `max` is again left out. For (7, 3) and r
    // = 10 the offset is 10 % 4 = 2 and the result is 5; the possible results are 7, 6, 5 and 4.
    return static_cast<int>(static_cast<uint32_t>(min) - r % (static_cast<uint32_t>(min) - static_cast<uint32_t>(max)));
}
// Uses three draws in a set order: height, angle, radius. Changing the order or number of draws
// would change both this point and everything drawn after it from the same seed.
void Random_Get_Custom_PropInsideUnitSphere(KestoEngine::Vector3* result)
{
    // A height spread evenly over -1 to 1, together with an even angle, gives directions spread
    // evenly over the sphere. Picking two even angles instead would crowd the points near the
    // poles.
    const float zPrime = 1.0f - 2.0f * ScriptRandomUnit(ScriptRandomDraw());
    const float angle = (1.0f - ScriptRandomUnit(ScriptRandomDraw())) * 6.2831855f;
    // The volume inside a radius grows with its cube, so the cube root keeps points evenly spread
    // instead of bunched at the centre. A unit value of 0.125 gives radius 0.5, the half-size ball
    // that holds an eighth of the volume.
    const float radius = std::pow(ScriptRandomUnit(ScriptRandomDraw()), 0.33333334f);
    // The radius of the unit sphere's horizontal circle at this height: for zPrime = 0.6 it is
    // 0.8.
    const float q = std::sqrt(1.0f - zPrime * zPrime);
    *result = KestoEngine::Vector3(q * std::cos(angle) * radius, q * std::sin(angle) * radius, zPrime * radius);
}

// ---- PlayerPrefs ------------------------------------------------------------------------------
bool PlayerPrefs_CUSTOM_TrySetInt(BraskString* key, int value)
{
    // Failure comes back as false and nothing is raised here. The script class's SetInt, SetFloat
    // and SetString turn that false into an exception.
    return PlayerPrefs::SetInt(ICallString(key), value);
}
bool PlayerPrefs_CUSTOM_TrySetFloat(BraskString* key, float value)
{
    return PlayerPrefs::SetFloat(ICallString(key), value);
}
// The doubled "Set" is part of the name under which the script side asks for this call, so a
// rename has to be made in both places.
bool PlayerPrefs_CUSTOM_TrySetSetString(BraskString* key, BraskString* value)
{
    return PlayerPrefs::SetString(ICallString(key), ICallString(value));
}
int PlayerPrefs_CUSTOM_GetInt(BraskString* key, int defaultValue)
{
    return PlayerPrefs::GetInt(ICallString(key), defaultValue);
}
float PlayerPrefs_CUSTOM_GetFloat(BraskString* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(ICallString(key), defaultValue);
}
BraskString* PlayerPrefs_CUSTOM_GetString(BraskString* key, BraskString* defaultValue)
{
    // The default is handed back as it came (it may be null); a stored string is a new script string.
    std::string value;
    // The returned flag decides, not the text, so an empty `value` after a successful lookup is
    // returned as a string of its own and does not fall back to the default.
    if (!PlayerPrefs::TryGetString(ICallString(key), value))
        return defaultValue;
    return scripting_string_new(value);
}
bool PlayerPrefs_CUSTOM_HasKey(BraskString* key)
{
    return PlayerPrefs::HasKey(ICallString(key));
}
void PlayerPrefs_CUSTOM_DeleteKey(BraskString* key)
{
    PlayerPrefs::DeleteKey(ICallString(key));
}

BraskString* GUIUtility_Get_Custom_PropSystemCopyBuffer()
{
    return scripting_string_new(GetCopyBuffer());
}
void GUIUtility_Set_Custom_PropSystemCopyBuffer(BraskString* value)
{
    SetCopyBuffer(ICallString(value).AsUTF8());
}

// Takes the body as an untyped pointer, so the compiler can't compare its signature with the one
// the calling side uses. Changing a parameter or return type of a body means changing its slot
// type in TimeAndRandom.cpp, or wherever the call is declared, as well.
void Add(const char* name, const void* body)
{
    InternalCalls::Add(name, body);
}
} // namespace

namespace KestoEngine
{
// Ties each script-visible name to its native body, then touches the script classes. The names
// have to be in the table before a script makes the first call that looks one up.
void RegisterApplicationScripting()
{
    Add("KestoEngine.Application::get_platform", (const void*)&Application_Get_Custom_PropPlatform);
    Add("KestoEngine.Application::get_isEditor", (const void*)&Application_Get_Custom_PropIsEditor);
    Add("KestoEngine.Application::get_isPlaying", (const void*)&Application_Get_Custom_PropIsPlaying);
    Add("KestoEngine.Application::Quit", (const void*)&Application_CUSTOM_Quit);
    Add("KestoEngine.Application::get_dataPath", (const void*)&Application_Get_Custom_PropDataPath);
    Add("KestoEngine.Application::get_persistentDataPath", (const void*)&Application_Get_Custom_PropPersistentDataPath);
    Add("KestoEngine.Application::OpenURL", (const void*)&Application_CUSTOM_OpenURL);
    Add("KestoEngine.Application::get_targetFrameRate", (const void*)&Application_Get_Custom_PropTargetFrameRate);
    Add("KestoEngine.Application::set_targetFrameRate", (const void*)&Application_Set_Custom_PropTargetFrameRate);
    Add("KestoEngine.Application::get_systemLanguage", (const void*)&Application_Get_Custom_PropSystemLanguage);
    Add("KestoEngine.Application::set_backgroundLoadingPriority",
        (const void*)&Application_Set_Custom_PropBackgroundLoadingPriority);
    Add("KestoEngine.Application::ReplyToUserAuthorizationRequest",
        (const void*)&Application_CUSTOM_ReplyToUserAuthorizationRequest);
    Add("KestoEngine.Application::GetUserAuthorizationRequestMode_Internal",
        (const void*)&Application_CUSTOM_GetUserAuthorizationRequestMode_Internal);
    Add("KestoEngine.Application::LoadLevelAsync", (const void*)&Application_CUSTOM_LoadLevelAsync);

    // The names carry no parameter list here, while the slots in TimeAndRandom.cpp add one, as in
    // "get_time()". The part before the parenthesis has to be spelled the same on both sides.
    Add("KestoEngine.Time::get_time", (const void*)&Time_Get_Custom_PropTime);
    Add("KestoEngine.Time::get_deltaTime", (const void*)&Time_Get_Custom_PropDeltaTime);
    Add("KestoEngine.Time::get_unscaledTime", (const void*)&Time_Get_Custom_PropUnscaledTime);
    Add("KestoEngine.Time::get_unscaledDeltaTime", (const void*)&Time_Get_Custom_PropUnscaledDeltaTime);
    Add("KestoEngine.Time::get_fixedDeltaTime", (const void*)&Time_Get_Custom_PropFixedDeltaTime);
    Add("KestoEngine.Time::get_timeScale", (const void*)&Time_Get_Custom_PropTimeScale);
    Add("KestoEngine.Time::get_frameCount", (const void*)&Time_Get_Custom_PropFrameCount);
    Add("KestoEngine.Time::get_realtimeSinceStartup", (const void*)&Time_Get_Custom_PropRealtimeSinceStartup);

    Add("KestoEngine.Random::set_seed", (const void*)&Random_Set_Custom_PropSeed);
    Add("KestoEngine.Random::get_value", (const void*)&Random_Get_Custom_PropValue);
    // This is the float form. The integer form is bound below under a name of its own, since
    // without parameter lists two bodies called Range could not be told apart.
    Add("KestoEngine.Random::Range", (const void*)&Random_CUSTOM_Range);
    Add("KestoEngine.Random::RandomRangeInt", (const void*)&Random_CUSTOM_RandomRangeInt);
    Add("KestoEngine.Random::get_insideUnitSphere", (const void*)&Random_Get_Custom_PropInsideUnitSphere);

    Add("KestoEngine.PlayerPrefs::TrySetInt", (const void*)&PlayerPrefs_CUSTOM_TrySetInt);
    Add("KestoEngine.PlayerPrefs::TrySetFloat", (const void*)&PlayerPrefs_CUSTOM_TrySetFloat);
    Add("KestoEngine.PlayerPrefs::TrySetSetString", (const void*)&PlayerPrefs_CUSTOM_TrySetSetString);
    Add("KestoEngine.PlayerPrefs::GetInt", (const void*)&PlayerPrefs_CUSTOM_GetInt);
    Add("KestoEngine.PlayerPrefs::GetFloat", (const void*)&PlayerPrefs_CUSTOM_GetFloat);
    Add("KestoEngine.PlayerPrefs::GetString", (const void*)&PlayerPrefs_CUSTOM_GetString);
    Add("KestoEngine.PlayerPrefs::HasKey", (const void*)&PlayerPrefs_CUSTOM_HasKey);
    Add("KestoEngine.PlayerPrefs::DeleteKey", (const void*)&PlayerPrefs_CUSTOM_DeleteKey);

    Add("KestoEngine.GUIUtility::get_systemCopyBuffer", (const void*)&GUIUtility_Get_Custom_PropSystemCopyBuffer);
    Add("KestoEngine.GUIUtility::set_systemCopyBuffer", (const void*)&GUIUtility_Set_Custom_PropSystemCopyBuffer);

    // The script classes, known to the runtime by name.
    Application::StaticClass();
    Time::StaticClass();
    Random::StaticClass();
    PlayerPrefs::StaticClass();
    PlayerPrefsException::StaticClass();
}
} // namespace KestoEngine
