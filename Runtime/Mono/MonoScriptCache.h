#pragma once
// The per-class script cache: the script type of a class and its method table (21 fixed slots for
// the lifecycle methods, then one slot per engine message), built once and shared by everything
// that uses the class. Caches are found through the scripting manager's registry by a hash of the
// class's "assembly:namespace:name" text. Wrong signatures are reported once, when built.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

class Object;

typedef int MonoScriptType;
enum
{
    kScriptTypeMonoBehaviourDerived = 0,
    kScriptTypeScriptableObjectDerived = 1,
    kScriptTypeEditorScriptableObjectDerived = 2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeClassNotInherited = -2,
    kScriptTypeClassMissing = -3,
    kScriptTypeClassIsAbstract = -4,
    kScriptTypeClassIsInterface = -5,
    kScriptTypeClassIsGeneric = -6,
    kScriptTypeNothingAssigned = -7,
};

enum InitScriptingCacheType
{
    kInitScriptingCacheDefault = 0,
};

class MonoScriptCache
{
public:
    // The fixed method slots; a behaviour calls Start and Main through the coroutine slots.
    enum
    {
        kUpdate = 0,
        kLateUpdate,
        kFixedUpdate,
        kAwake,
        kStart,
        kMain,
        kRenderObject,
        kOnEnable,
        kOnDisable,
        kOnDisableINTERNAL,
        kCoroutineStart,
        kCoroutineMain,
        kRenderImageFilter,
        kDrawGizmos,
        kGUI,
        kValidateProperties,
        kSerializeNetView,
        kNetworkInstantiate,
        kOnDestroy,
        kAudioFilterRead,
        kOnDidApplyAnimationProperties,
        kMethodCount
    };
    static const char* const kMethodNames[kMethodCount];

    MonoScriptCache() = default;
    MonoScriptCache(const MonoScriptCache&) = delete;
    MonoScriptCache& operator=(const MonoScriptCache&) = delete;
    // Frees the serialization record through the deleter its builder installed.
    ~MonoScriptCache();

    std::atomic<int> refCount{1};
    // Whether one of the counted references is the scripting manager's registry's. A cache made
    // while a manager exists carries it from creation (its first registration keeps it); one made
    // without a manager has none, and a manager that registers it later takes its own.
    bool registryReference = false;
    ScriptingClass* klass = nullptr;
    std::vector<ScriptingMethod> methods; // kMethodCount + one entry per engine message
    std::map<std::string, ScriptingMethod> methodCache;
    MonoScriptType scriptType = kScriptTypeNotInitialized;
    unsigned classKey = 0;
    std::atomic<void*> serializationRecord{nullptr};

    void Retain();
    void Release();
    int RefCount() const { return refCount.load(); }
    ScriptingMethod GetMethod(int index) const
    {
        return static_cast<size_t>(index) < methods.size() ? methods[index] : ScriptingMethodBrask::Null;
    }
    // The method a call by name reaches (the class and its bases, as a search with options 1):
    // searched once per name, then answered from the table, misses included.
    ScriptingMethod FindMethodByName(const char* name);

private:
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, ScriptingMethod, NameHash, std::equal_to<>> m_MethodsByName;
};

// Frees a class's serialization record; the serialization library installs it when it publishes
// its first record.
typedef void (*MonoScriptCacheRecordDeleter)(void* record);
void SetMonoScriptCacheRecordDeleter(MonoScriptCacheRecordDeleter deleter);

// The registered cache of the class's key, else a new one, not yet registered: with a manager its
// count of 1 is the registry's reference, without one its count is 0 and the caller's reference will
// be its only one. The caller retains the result, which registers it. Errors are reported in the
// context's name.
MonoScriptCache* FindOrCreateMonoScriptCache(ScriptingClass* klass, InitScriptingCacheType type, Object* context);

// "assembly:namespace:name" of a script class; the text whose hash keys the caches.
std::string BuildScriptClassId(ScriptingClass* klass);
unsigned HashScriptClassId(const std::string& classId);

bool IsValidScriptType(MonoScriptType type);
std::string FormatScriptTypeError(MonoScriptType type, const std::string& className);

// The remote-call registration callback (set by the multiplayer module); null by default.
typedef void (*RegisterMonoRPCCallback)(const char* methodName);
void RegisterMonoRPC(RegisterMonoRPCCallback callback);

// Held around the cache registry and cache building, which the loading thread and the main
// thread may both do.
std::recursive_mutex& GetMonoScriptCacheMutex();
