/*
 * Gives scripts their clock, random number and preference classes, and owns the one random stream
 * that they share. Each script method forwards through a slot, a function pointer paired with an
 * internal call name, to a native body in ApplicationBindings.cpp. For random numbers the path
 * then returns here: the native bodies draw and reseed through ScriptRandomDraw and
 * SeedScriptRandom, which work on the single RandomState. Once a seed has been fixed for the run,
 * reseeds follow from it and the requested values are ignored. Preference setters add one step of
 * their own, turning a false result into a script exception.
 */
#include "scripting-api/application/TimeAndRandom.h"

#include <cmath>
#include <ctime>

#include "scripting-api/application/FixedRandomSeed.h"
#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
// Each slot starts with a null pointer and the full name of its call, parameter types included.
// The template argument is the signature the call is made with, so it has to match the native body
// exactly; nothing checks this at compile time.
ICallSlot<float (*)()> s_GetTime{nullptr, "KestoEngine.Time::get_time()"};
ICallSlot<float (*)()> s_GetDeltaTime{nullptr, "KestoEngine.Time::get_deltaTime()"};
ICallSlot<float (*)()> s_GetUnscaledTime{nullptr, "KestoEngine.Time::get_unscaledTime()"};
ICallSlot<float (*)()> s_GetUnscaledDeltaTime{nullptr, "KestoEngine.Time::get_unscaledDeltaTime()"};
ICallSlot<float (*)()> s_GetFixedDeltaTime{nullptr, "KestoEngine.Time::get_fixedDeltaTime()"};
ICallSlot<float (*)()> s_GetTimeScale{nullptr, "KestoEngine.Time::get_timeScale()"};
ICallSlot<int32_t (*)()> s_GetFrameCount{nullptr, "KestoEngine.Time::get_frameCount()"};
ICallSlot<float (*)()> s_GetRealtimeSinceStartup{nullptr, "KestoEngine.Time::get_realtimeSinceStartup()"};

ICallSlot<void (*)(int32_t)> s_SetSeed{nullptr, "KestoEngine.Random::set_seed(int)"};
ICallSlot<float (*)()> s_GetValue{nullptr, "KestoEngine.Random::get_value()"};
ICallSlot<float (*)(float, float)> s_Range{nullptr, "KestoEngine.Random::Range(single,single)"};
ICallSlot<int32_t (*)(int32_t, int32_t)> s_RandomRangeInt{nullptr, "KestoEngine.Random::RandomRangeInt(int,int)"};
// The vector comes back through a pointer argument, not as a return value, which is why the name
// ends in a by-reference parameter.
ICallSlot<void (*)(Vector3*)> s_GetInsideUnitSphere{nullptr,
                                                    "KestoEngine.Random::get_insideUnitSphere(KestoEngine.Vector3&)"};

ICallSlot<bool (*)(BraskString*, int32_t)> s_TrySetInt{nullptr, "KestoEngine.PlayerPrefs::TrySetInt(string,int)"};
ICallSlot<bool (*)(BraskString*, float)> s_TrySetFloat{nullptr, "KestoEngine.PlayerPrefs::TrySetFloat(string,single)"};
ICallSlot<bool (*)(BraskString*, BraskString*)> s_TrySetSetString{
    nullptr, "KestoEngine.PlayerPrefs::TrySetSetString(string,string)"};
ICallSlot<int32_t (*)(BraskString*, int32_t)> s_GetInt{nullptr, "KestoEngine.PlayerPrefs::GetInt(string,int)"};
ICallSlot<float (*)(BraskString*, float)> s_GetFloat{nullptr, "KestoEngine.PlayerPrefs::GetFloat(string,single)"};
ICallSlot<BraskString* (*)(BraskString*, BraskString*)> s_GetString{
    nullptr, "KestoEngine.PlayerPrefs::GetString(string,string)"};
ICallSlot<bool (*)(BraskString*)> s_HasKey{nullptr, "KestoEngine.PlayerPrefs::HasKey(string)"};
ICallSlot<void (*)(BraskString*)> s_DeleteKey{nullptr, "KestoEngine.PlayerPrefs::DeleteKey(string)"};

// Views a typed script string as the runtime's raw string pointer. It is the same object, with no
// copy or conversion, and null stays null.
BraskString* Raw(brask::String* s)
{
    return reinterpret_cast<BraskString*>(s);
}

} // namespace

// ---- Time -------------------------------------------------------------------------------------
float Time::get_time()
{
    // Get() supplies the function pointer and the second pair of parentheses makes the call. The
    // other forwarding methods in this file use the same form.
    return s_GetTime.Get()();
}
float Time::get_deltaTime()
{
    return s_GetDeltaTime.Get()();
}
float Time::get_unscaledTime()
{
    return s_GetUnscaledTime.Get()();
}
float Time::get_unscaledDeltaTime()
{
    return s_GetUnscaledDeltaTime.Get()();
}
float Time::get_fixedDeltaTime()
{
    return s_GetFixedDeltaTime.Get()();
}
float Time::get_timeScale()
{
    return s_GetTimeScale.Get()();
}
int32_t Time::get_frameCount()
{
    return s_GetFrameCount.Get()();
}
float Time::get_realtimeSinceStartup()
{
    return s_GetRealtimeSinceStartup.Get()();
}

// Publishes the getters under the names scripts use. No setters are listed, so through this class
// a script can read the time scale and fixed step but not change them.
void Time::Register(brask::ClassBuilder<Time>& c)
{
    const uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("KestoEngine", "Time", brask::kEngineImage)
        .Method("get_time", &Time::get_time, kStatic)
        .Method("get_deltaTime", &Time::get_deltaTime, kStatic)
        .Method("get_unscaledTime", &Time::get_unscaledTime, kStatic)
        .Method("get_unscaledDeltaTime", &Time::get_unscaledDeltaTime, kStatic)
        .Method("get_fixedDeltaTime", &Time::get_fixedDeltaTime, kStatic)
        .Method("get_timeScale", &Time::get_timeScale, kStatic)
        .Method("get_frameCount", &Time::get_frameCount, kStatic)
        .Method("get_realtimeSinceStartup", &Time::get_realtimeSinceStartup, kStatic);
}

// ---- Random -----------------------------------------------------------------------------------
RandomState& GetScriptRandomState()
{
    // Seeded with the calendar time in whole seconds when first used.
    static RandomState state(static_cast<uint32_t>(std::time(nullptr)));
    // Returned by reference, so that seeding or drawing through it changes the one shared stream.
    // A copy would repeat numbers already handed out.
    return state;
}

namespace
{
// The fixed seed of the run, and the reseeds since it was fixed.
bool s_SeedFixed = false;
// Zero is a usable seed, so it can't stand for "none"; the flag above says whether this value
// counts.
uint32_t s_FixedSeed = 0;
uint32_t s_Reseeds = 0;
} // namespace

// Seeds the stream at once and takes over later reseeds. The state is set directly, not through
// SeedScriptRandom, so that the first stretch uses `seed` itself and the count stays at zero.
// Calling it again starts the sequence over with the new seed. Nothing in this file clears the
// flag, so the effect lasts for the rest of the process.
void FixScriptRandomSeed(uint32_t seed)
{
    s_SeedFixed = true;
    s_FixedSeed = seed;
    s_Reseeds = 0;
    GetScriptRandomState().SetSeed(seed);
}

// With no fixed seed the requested one is used. Otherwise the count goes up first and is then
// added: with 100 fixed, the next reseeds take 101, 102 and so on, whatever value was asked for.
// The sum is unsigned and wraps, so 4294967295 is followed by 0.
void SeedScriptRandom(uint32_t seed)
{
    GetScriptRandomState().SetSeed(s_SeedFixed ? s_FixedSeed + ++s_Reseeds : seed);
}

// Each call moves the shared stream on by one number, so an extra draw anywhere shifts the results
// of all later callers.
uint32_t ScriptRandomDraw()
{
    return GetScriptRandomState().Get();
}

// Only converts a number that has already been drawn; it does not touch the stream. Callers pair
// it with ScriptRandomDraw, one draw for each float they need.
float ScriptRandomUnit(uint32_t r)
{
    return Rand::GetFloatFromInt(r);
}

// The value passes through the native body to SeedScriptRandom, so in a run with a fixed seed it
// only triggers the next reseed and its number has no effect.
void Random::set_seed(int32_t value)
{
    s_SetSeed.Get()(value);
}
float Random::get_value()
{
    return s_GetValue.Get()();
}
float Random::Range(float min, float max)
{
    return s_Range.Get()(min, max);
}
int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    return s_RandomRangeInt.Get()(min, max);
}
Vector3 Random::get_insideUnitSphere()
{
    Vector3 v(0, 0, 0);
    // The native body overwrites all of `v` through this pointer.
    s_GetInsideUnitSphere.Get()(&v);
    return v;
}

// Range exists in a float and an integer form under one script name. Overload names the wanted
// signature, because the address of an overloaded method is ambiguous on its own.
void Random::Register(brask::ClassBuilder<Random>& c)
{
    const uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("KestoEngine", "Random", brask::kEngineImage)
        .Method("set_seed", &Random::set_seed, kStatic)
        .Method("get_value", &Random::get_value, kStatic)
        .Method("Range", brask::Overload<float(float, float)>(&Random::Range), kStatic)
        .Method("RandomRange", &Random::RandomRange, kStatic)
        .Method("Range", brask::Overload<int32_t(int32_t, int32_t)>(&Random::Range), kStatic)
        .Method("RandomRangeInt", &Random::RandomRangeInt, kStatic)
        .Method("get_insideUnitSphere", &Random::get_insideUnitSphere, kStatic);
}

// ---- PlayerPrefs ------------------------------------------------------------------------------
PlayerPrefsException* PlayerPrefsException::New(brask::String* error)
{
    // Allocation and construction are separate steps: Ctor runs on the new object before it is
    // handed out.
    PlayerPrefsException* e = brask::NewObject<PlayerPrefsException>();
    e->Ctor(error);
    return e;
}

void PlayerPrefsException::Register(brask::ClassBuilder<PlayerPrefsException>& c)
{
    c.Name("KestoEngine", "PlayerPrefsException", brask::kEngineImage).Constructor(&PlayerPrefsException::Ctor);
}

namespace
{
// Marked noreturn because raising leaves through the script exception. The setters below count on
// that and have no code after the call.
[[noreturn]] void RaiseCouldNotStore()
{
    brask::Raise(PlayerPrefsException::New(brask::String::New("Could not store preference value")));
}
} // namespace

// The TrySet methods report failure as false and leave the reaction to the caller; the Set methods
// below are built on them and raise.
bool PlayerPrefs::TrySetInt(brask::String* key, int32_t value)
{
    return s_TrySetInt.Get()(Raw(key), value);
}
bool PlayerPrefs::TrySetFloat(brask::String* key, float value)
{
    return s_TrySetFloat.Get()(Raw(key), value);
}
bool PlayerPrefs::TrySetSetString(brask::String* key, brask::String* value)
{
    return s_TrySetSetString.Get()(Raw(key), Raw(value));
}
// Returns normally only if the value was accepted; otherwise the script gets a
// PlayerPrefsException.
void PlayerPrefs::SetInt(brask::String* key, int32_t value)
{
    if (!TrySetInt(key, value))
        RaiseCouldNotStore();
}
void PlayerPrefs::SetFloat(brask::String* key, float value)
{
    if (!TrySetFloat(key, value))
        RaiseCouldNotStore();
}
void PlayerPrefs::SetString(brask::String* key, brask::String* value)
{
    if (!TrySetSetString(key, value))
        RaiseCouldNotStore();
}
int32_t PlayerPrefs::GetInt(brask::String* key, int32_t defaultValue)
{
    return s_GetInt.Get()(Raw(key), defaultValue);
}
float PlayerPrefs::GetFloat(brask::String* key, float defaultValue)
{
    return s_GetFloat.Get()(Raw(key), defaultValue);
}
// A missing key gives back the very object passed as the default, so a null default yields null. A
// stored text arrives as a new string.
brask::String* PlayerPrefs::GetString(brask::String* key, brask::String* defaultValue)
{
    return reinterpret_cast<brask::String*>(s_GetString.Get()(Raw(key), Raw(defaultValue)));
}
// Supplies an empty string as the default, so a missing key gives an empty string here and not
// null.
brask::String* PlayerPrefs::GetString(brask::String* key)
{
    return GetString(key, brask::String::Empty());
}
bool PlayerPrefs::HasKey(brask::String* key)
{
    return s_HasKey.Get()(Raw(key));
}
void PlayerPrefs::DeleteKey(brask::String* key)
{
    s_DeleteKey.Get()(Raw(key));
}

// Each getter is listed twice under the same name, with and without a default, and Overload picks
// the C++ method for each entry. The set of names has to keep up with the class when a method is
// added.
void PlayerPrefs::Register(brask::ClassBuilder<PlayerPrefs>& c)
{
    const uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("KestoEngine", "PlayerPrefs", brask::kEngineImage)
        .Method("TrySetInt", &PlayerPrefs::TrySetInt, kStatic)
        .Method("TrySetFloat", &PlayerPrefs::TrySetFloat, kStatic)
        .Method("TrySetSetString", &PlayerPrefs::TrySetSetString, kStatic)
        .Method("SetInt", &PlayerPrefs::SetInt, kStatic)
        .Method("SetFloat", &PlayerPrefs::SetFloat, kStatic)
        .Method("SetString", &PlayerPrefs::SetString, kStatic)
        .Method("GetInt", brask::Overload<int32_t(brask::String*, int32_t)>(&PlayerPrefs::GetInt), kStatic)
        .Method("GetInt", brask::Overload<int32_t(brask::String*)>(&PlayerPrefs::GetInt), kStatic)
        .Method("GetFloat", brask::Overload<float(brask::String*, float)>(&PlayerPrefs::GetFloat), kStatic)
        .Method("GetFloat", brask::Overload<float(brask::String*)>(&PlayerPrefs::GetFloat), kStatic)
        .Method("GetString", brask::Overload<brask::String*(brask::String*, brask::String*)>(&PlayerPrefs::GetString),
                kStatic)
        .Method("GetString", brask::Overload<brask::String*(brask::String*)>(&PlayerPrefs::GetString), kStatic)
        .Method("HasKey", &PlayerPrefs::HasKey, kStatic)
        .Method("DeleteKey", &PlayerPrefs::DeleteKey, kStatic);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterTimeAndRandomClasses()
{
    // Asking for a class by its type is what makes it part of the library's list, so a new script
    // class in this file needs a line here.
    brask::ClassOf<Time>();
    brask::ClassOf<Random>();
    brask::ClassOf<PlayerPrefsException>();
    brask::ClassOf<PlayerPrefs>();
}
} // namespace KestoEngine
