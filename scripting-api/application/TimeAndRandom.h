#pragma once
// KestoEngine.Time (the frame clock, read from the engine's time manager), KestoEngine.Random (the
// script random-number stream) and KestoEngine.PlayerPrefs (the persistent key-value store, with
// PlayerPrefsException).
#include "Runtime/Utilities/Rand.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Time : public brask::Object
{
    BRASK_CLASS(Time, brask::Object)
public:
    static float get_time();
    static float get_deltaTime();
    static float get_unscaledTime();
    static float get_unscaledDeltaTime();
    static float get_fixedDeltaTime();
    static float get_timeScale();
    static int32_t get_frameCount();
    static float get_realtimeSinceStartup();
};

class Random : public brask::Object
{
    BRASK_CLASS(Random, brask::Object)
public:
    static void set_seed(int32_t value);
    // In [0, 1], both ends included.
    static float get_value();
    // Between min and max, both included (swapped bounds need no special case).
    static float Range(float min, float max);
    static float RandomRange(float min, float max) { return Range(min, max); }
    // [min, max) when min < max; min without a draw when equal; (max, min] when min > max.
    static int32_t Range(int32_t min, int32_t max) { return RandomRangeInt(min, max); }
    static int32_t RandomRangeInt(int32_t min, int32_t max);
    static Vector3 get_insideUnitSphere();
};

// The stream itself: the engine's generator, one process-wide instance shared by every script
// caller, seeded from the calendar time at process start.
using RandomState = Rand;
RandomState& GetScriptRandomState();
void SeedScriptRandom(uint32_t seed);
uint32_t ScriptRandomDraw();
// u = (r AND 0x7FFFFF) * 1.1920930e-7: 0 to 1 inclusive.
float ScriptRandomUnit(uint32_t r);

class PlayerPrefsException : public System::Exception
{
    BRASK_CLASS(PlayerPrefsException, System::Exception)
public:
    void Ctor(brask::String* error) { _message = error; }
    static PlayerPrefsException* New(brask::String* error);
};

class PlayerPrefs : public brask::Object
{
    BRASK_CLASS(PlayerPrefs, brask::Object)
public:
    static bool TrySetInt(brask::String* key, int32_t value);
    static bool TrySetFloat(brask::String* key, float value);
    static bool TrySetSetString(brask::String* key, brask::String* value);
    // Raise PlayerPrefsException "Could not store preference value" when the store refuses.
    static void SetInt(brask::String* key, int32_t value);
    static void SetFloat(brask::String* key, float value);
    static void SetString(brask::String* key, brask::String* value);
    static int32_t GetInt(brask::String* key, int32_t defaultValue);
    static int32_t GetInt(brask::String* key) { return GetInt(key, 0); }
    static float GetFloat(brask::String* key, float defaultValue);
    static float GetFloat(brask::String* key) { return GetFloat(key, 0.0f); }
    static brask::String* GetString(brask::String* key, brask::String* defaultValue);
    static brask::String* GetString(brask::String* key);
    static bool HasKey(brask::String* key);
    static void DeleteKey(brask::String* key);
};

// Registers the internal calls of Application, Time, Random and PlayerPrefs and makes their script
// classes known to the runtime.
void RegisterApplicationScripting();
} // namespace KestoEngine
