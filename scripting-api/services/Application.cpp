/*
 * Forwards the script-visible static members of Application to the engine. Each forwarding wrapper
 * takes a typed function pointer from its slot with Get(), calls it, and casts enums to and from
 * int32_t or script strings and objects to and from the types the call uses; arguments and results
 * are otherwise passed on unchanged. Log lines travel the opposite way: the engine enters through
 * CallLogCallback, which hands them to the delegate held in s_LogCallback. Register publishes the
 * wrappers under the names scripts and the engine look up.
 */
#include "scripting-api/services/Application.h"

#include <atomic>

#include "scripting-api/bindings/InternalCalls.h"

// EnumOf<int32_t> has to agree with the underlying type declared in the header. Two names share
// the value 22 (BB10Player and BlackBerryPlayer), so a number does not always lead back to a
// single name.
BRASK_ENUM_REGISTER(KestoEngine::RuntimePlatform)
{
    c.Name("KestoEngine", "RuntimePlatform", brask::kEngineImage).EnumOf<int32_t>();
}
// Hugarian and Hungarian are both 18; the second is an alias, so Unknown stays at 40.
BRASK_ENUM_REGISTER(KestoEngine::SystemLanguage)
{
    c.Name("KestoEngine", "SystemLanguage", brask::kEngineImage).EnumOf<int32_t>();
}
// The values are not consecutive: Normal is 2 and High is 4, so 3 has no name.
BRASK_ENUM_REGISTER(KestoEngine::ThreadPriority)
{
    c.Name("KestoEngine", "ThreadPriority", brask::kEngineImage).EnumOf<int32_t>();
}
// WebCam (1) and Microphone (2) occupy separate bits, so both together fit in one integer as 3.
BRASK_ENUM_REGISTER(KestoEngine::UserAuthorization)
{
    c.Name("KestoEngine", "UserAuthorization", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
namespace
{
// A slot pairs a function pointer type with the signature text of its internal call. The compiler
// cannot compare the two, so a change to one has to be made by hand in the other.
ICallSlot<int32_t (*)()> s_GetPlatform{nullptr, "KestoEngine.Application::get_platform()"};
ICallSlot<bool (*)()> s_GetIsEditor{nullptr, "KestoEngine.Application::get_isEditor()"};
ICallSlot<bool (*)()> s_GetIsPlaying{nullptr, "KestoEngine.Application::get_isPlaying()"};
ICallSlot<void (*)()> s_Quit{nullptr, "KestoEngine.Application::Quit()"};
ICallSlot<BraskString* (*)()> s_GetDataPath{nullptr, "KestoEngine.Application::get_dataPath()"};
ICallSlot<BraskString* (*)()> s_GetPersistentDataPath{nullptr, "KestoEngine.Application::get_persistentDataPath()"};
ICallSlot<void (*)(BraskString*)> s_OpenURL{nullptr, "KestoEngine.Application::OpenURL(string)"};
ICallSlot<int32_t (*)()> s_GetTargetFrameRate{nullptr, "KestoEngine.Application::get_targetFrameRate()"};
ICallSlot<void (*)(int32_t)> s_SetTargetFrameRate{nullptr, "KestoEngine.Application::set_targetFrameRate(int)"};
ICallSlot<int32_t (*)()> s_GetSystemLanguage{nullptr, "KestoEngine.Application::get_systemLanguage()"};
// The text names the enum type, while the pointer takes the plain int32_t that the enum is built
// on.
ICallSlot<void (*)(int32_t)> s_SetBackgroundLoadingPriority{
    nullptr, "KestoEngine.Application::set_backgroundLoadingPriority(KestoEngine.ThreadPriority)"};
ICallSlot<void (*)(bool, bool)> s_ReplyToUserAuthorizationRequest{
    nullptr, "KestoEngine.Application::ReplyToUserAuthorizationRequest(bool,bool)"};
// The text carries the _Internal name; scripts see GetUserAuthorizationRequestMode, which forwards
// to it in the header.
ICallSlot<int32_t (*)()> s_GetUserAuthorizationRequestMode{
    nullptr, "KestoEngine.Application::GetUserAuthorizationRequestMode_Internal()"};
ICallSlot<BraskObject* (*)(BraskString*, int32_t, bool, bool)> s_LoadLevelAsync{
    nullptr, "KestoEngine.Application::LoadLevelAsync(string,int,bool,bool)"};
} // namespace

// Shared by CallLogCallback, which reads it, and Register, which exposes it as a private static
// field.
brask::Ref<LogCallback> Application::s_LogCallback;

// Reads the handler twice and invokes what the second read returned. With no handler the line is
// dropped without an error.
void Application::CallLogCallback(brask::String* logString, brask::String* stackTrace, LogType type)
{
    LogCallback* callback = s_LogCallback.Get();
    // Full barrier after the read, so later memory accesses are not moved ahead of it.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (callback == nullptr)
        return;
    // The handler may have been cleared since the first read, hence the second null test. Test and
    // call use the same local pointer, so clearing the field after this point cannot turn it null.
    callback = s_LogCallback.Get();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (callback != nullptr)
        callback->Invoke(logString, stackTrace, type);
}

// The cast does no range check: 11 becomes Android, and a number without an enumerator is kept as
// it is.
RuntimePlatform Application::get_platform()
{
    return static_cast<RuntimePlatform>(s_GetPlatform.Get()());
}
bool Application::get_isEditor()
{
    return s_GetIsEditor.Get()();
}
bool Application::get_isPlaying()
{
    return s_GetIsPlaying.Get()();
}
void Application::Quit()
{
    s_Quit.Get()();
}
// The cast changes the pointer type and converts no text; the caller gets the very reference the
// engine returned.
brask::String* Application::get_dataPath()
{
    return reinterpret_cast<brask::String*>(s_GetDataPath.Get()());
}
brask::String* Application::get_persistentDataPath()
{
    return reinterpret_cast<brask::String*>(s_GetPersistentDataPath.Get()());
}
void Application::OpenURL(brask::String* url)
{
    s_OpenURL.Get()(reinterpret_cast<BraskString*>(url));
}
int32_t Application::get_targetFrameRate()
{
    return s_GetTargetFrameRate.Get()();
}
// No range is enforced here; zero and negative values reach the engine as given.
void Application::set_targetFrameRate(int32_t value)
{
    s_SetTargetFrameRate.Get()(value);
}
// Relies on the engine numbering languages in the order of the header's enum, where 10 is English.
SystemLanguage Application::get_systemLanguage()
{
    return static_cast<SystemLanguage>(s_GetSystemLanguage.Get()());
}
void Application::set_backgroundLoadingPriority(ThreadPriority value)
{
    s_SetBackgroundLoadingPriority.Get()(static_cast<int32_t>(value));
}
// The one-argument overload also ends here, with remember set to false.
void Application::ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    s_ReplyToUserAuthorizationRequest.Get()(reply, remember);
}
int32_t Application::GetUserAuthorizationRequestMode_Internal()
{
    return s_GetUserAuthorizationRequestMode.Get()();
}
// Common end of the four scene-loading forms, which pass -1 as index and differ in the two flags.
// LoadLevelAdditive("Cave"), for example, arrives as ("Cave", -1, true, true), and
// LoadLevelAsync("Cave") as ("Cave", -1, false, false).
brask::Object* Application::LoadLevelAsync(brask::String* monoLevelName, int32_t index, bool additive,
                                           bool mustCompleteNextFrame)
{
    return reinterpret_cast<brask::Object*>(
        s_LoadLevelAsync.Get()(reinterpret_cast<BraskString*>(monoLevelName), index, additive, mustCompleteNextFrame));
}

// The strings are the lookup names, so renaming a C++ method must leave them alone. Overloaded
// methods need brask::Overload to pick one function, as a bare address would be ambiguous. The
// four-argument LoadLevelAsync and GetUserAuthorizationRequestMode_Internal are not published;
// scripts reach them through their wrappers.
void Application::Register(brask::ClassBuilder<Application>& c)
{
    const uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("KestoEngine", "Application", brask::kEngineImage)
        .StaticField("s_LogCallback", &Application::s_LogCallback, BRASK_FIELD_PRIVATE | BRASK_FIELD_STATIC)
        .Method("CallLogCallback", &Application::CallLogCallback, kStatic)
        .Method("get_platform", &Application::get_platform, kStatic)
        .Method("get_isEditor", &Application::get_isEditor, kStatic)
        .Method("get_isPlaying", &Application::get_isPlaying, kStatic)
        .Method("Quit", &Application::Quit, kStatic)
        .Method("get_dataPath", &Application::get_dataPath, kStatic)
        .Method("get_persistentDataPath", &Application::get_persistentDataPath, kStatic)
        .Method("OpenURL", &Application::OpenURL, kStatic)
        .Method("get_targetFrameRate", &Application::get_targetFrameRate, kStatic)
        .Method("set_targetFrameRate", &Application::set_targetFrameRate, kStatic)
        .Method("get_systemLanguage", &Application::get_systemLanguage, kStatic)
        .Method("set_backgroundLoadingPriority", &Application::set_backgroundLoadingPriority, kStatic)
        .Method("ReplyToUserAuthorizationRequest",
                brask::Overload<void(bool, bool)>(&Application::ReplyToUserAuthorizationRequest), kStatic)
        .Method("ReplyToUserAuthorizationRequest",
                brask::Overload<void(bool)>(&Application::ReplyToUserAuthorizationRequest), kStatic)
        .Method("GetUserAuthorizationRequestMode", &Application::GetUserAuthorizationRequestMode, kStatic)
        .Method("LoadLevel", &Application::LoadLevel, kStatic)
        .Method("LoadLevelAdditive", &Application::LoadLevelAdditive, kStatic)
        .Method("LoadLevelAsync", brask::Overload<brask::Object*(brask::String*)>(&Application::LoadLevelAsync),
                kStatic)
        .Method("LoadLevelAdditiveAsync", &Application::LoadLevelAdditiveAsync, kStatic);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterApplicationClasses()
{
    // The returned class is dropped; the request itself is what matters.
    brask::ClassOf<Application>();
}
} // namespace KestoEngine
