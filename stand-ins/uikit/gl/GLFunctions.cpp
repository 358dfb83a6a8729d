#include "stand-ins/uikit/gl/GLFunctions.h"

#include <EGL/egl.h>

#include <atomic>
#include <cstring> // strlen, strchr, strstr, strcmp
#include <ctime>   // clock_gettime
#include <map>
#include <mutex>
#include <string>
#include <type_traits> // is_void_v

GLFunctions gGL;

namespace
{
GLFunctions gDriver;
bool gDriverLoaded = false;

// The table that the counting and string-override thunks forward to.
GLFunctions gWrapped;
bool gCounting = false;
std::atomic<uint64_t> gCounts[kGLFunctionCount];

std::mutex gStringMutex;
std::map<GLenum, std::string> gStringOverrides;
decltype(&::glGetString) gStringTarget = nullptr;

// The table the drawing-time thunks forward to, and the calling thread's CPU time in them.
GLFunctions gTimed;
bool gTiming = false;
// While set, the timed entries that make pixels (draws, clears, blits) return without reaching the
// driver (SetGLDrawingLeftUndone).
std::atomic<bool> gDrawingUndone{false};
thread_local uint64_t tDrawingNanoseconds = 0;
thread_local uint64_t tDrawingCalls = 0;

uint64_t ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

// MakesPixels: the entry is left undone while gDrawingUndone is set (each such entry returns nothing).
template <auto Member, class F, bool MakesPixels = false> struct TimingThunk;

template <auto Member, class R, class... A, bool MakesPixels>
struct TimingThunk<Member, R(GL_APIENTRY*)(A...), MakesPixels>
{
    static R GL_APIENTRY Call(A... args)
    {
        ++tDrawingCalls;
        const uint64_t start = ThreadCpuNanoseconds();
        if constexpr (std::is_void_v<R>)
        {
            if (!MakesPixels || !gDrawingUndone.load(std::memory_order_relaxed))
                (gTimed.*Member)(args...);
            tDrawingNanoseconds += ThreadCpuNanoseconds() - start;
        }
        else
        {
            R result = (gTimed.*Member)(args...);
            tDrawingNanoseconds += ThreadCpuNanoseconds() - start;
            return result;
        }
    }
};

// The draw skip (SetGLDrawSkip) and its thunks, which forward to the driver itself.
std::atomic<bool (*)()> gDrawSkip{nullptr};

template <auto Member, class F> struct SkipThunk;

template <auto Member, class... A> struct SkipThunk<Member, void(GL_APIENTRY*)(A...)>
{
    static void GL_APIENTRY Call(A... args)
    {
        bool (*skip)() = gDrawSkip.load(std::memory_order_acquire);
        if (skip != nullptr && skip())
            return;
        (gDriver.*Member)(args...);
    }
};

#define KESTO_GL_SKIPPED_ENTRIES(X) \
    X(DrawArrays) \
    X(DrawElements) \
    X(DrawArraysInstanced) \
    X(DrawElementsInstanced) \
    X(DrawRangeElements) \
    X(Clear) \
    X(BlitFramebuffer)

// In `table`, the skipped entries that reach the driver directly go through their thunks (on), or
// the thunks back to the driver (off); entries another wrapper or a fake driver holds stay.
void PlaceSkipThunks(GLFunctions& table, bool on)
{
#define KESTO_GL_PLACE_SKIP(Name) \
    { \
        auto thunk = &SkipThunk<&GLFunctions::Name, decltype(GLFunctions::Name)>::Call; \
        if (on && table.Name == gDriver.Name && gDriver.Name != nullptr) \
            table.Name = thunk; \
        else if (!on && table.Name == thunk) \
            table.Name = gDriver.Name; \
    }
    KESTO_GL_SKIPPED_ENTRIES(KESTO_GL_PLACE_SKIP)
#undef KESTO_GL_PLACE_SKIP
}

void PlaceSkipThunksEverywhere(bool on)
{
    for (GLFunctions* table : {&gGL, &gWrapped, &gTimed})
        PlaceSkipThunks(*table, on);
}

template <auto Member, size_t Index, class F> struct CountingThunk;

template <auto Member, size_t Index, class R, class... A> struct CountingThunk<Member, Index, R(GL_APIENTRY*)(A...)>
{
    static R GL_APIENTRY Call(A... args)
    {
        gCounts[Index].fetch_add(1, std::memory_order_relaxed);
        return (gWrapped.*Member)(args...);
    }
};

// Every entry of the table by its GL name, with the OpenGL ES version that has it as core (0:
// never) and the extensions that offer it, and how to read the entry gGL holds now.
struct NamedEntry
{
    const char* name;
    int coreVersion;
    const char* extensions;
    void* (*current)();
};
#define KESTO_GL_NAMED(Name, Core, Extensions) \
    {"gl" #Name, Core, Extensions, []() -> void* { return reinterpret_cast<void*>(gGL.Name); }},
#define KESTO_GL_NAMED20(Name) KESTO_GL_NAMED(Name, 20, "")
#define KESTO_GL_NAMED30(Name) KESTO_GL_NAMED(Name, 30, "")
#define KESTO_GL_NAMED_EXT(Name, Type, Core, Extensions) KESTO_GL_NAMED(Name, Core, Extensions)
const NamedEntry kNamedEntries[] = {KESTO_GL_CORE20_FUNCTIONS(KESTO_GL_NAMED20) KESTO_GL_CORE30_FUNCTIONS(
    KESTO_GL_NAMED30) KESTO_GL_EXT_FUNCTIONS(KESTO_GL_NAMED_EXT)};
#undef KESTO_GL_NAMED_EXT
#undef KESTO_GL_NAMED30
#undef KESTO_GL_NAMED20
#undef KESTO_GL_NAMED

const NamedEntry* FindNamedEntry(const char* name)
{
    for (const NamedEntry& entry : kNamedEntries)
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

// The current context's OpenGL ES version as major * 10 + minor ("OpenGL ES 3.2 ..." gives 32);
// 0 without a context or with a text of another form.
int DriverContextVersion()
{
    const GLubyte* text = gDriver.GetString ? gDriver.GetString(GL_VERSION) : nullptr;
    static const char kPrefix[] = "OpenGL ES ";
    if (text == nullptr)
        return 0;
    const char* version = reinterpret_cast<const char*>(text);
    if (std::strncmp(version, kPrefix, sizeof(kPrefix) - 1) != 0)
        return 0;
    version += sizeof(kPrefix) - 1;
    if (version[0] < '0' || version[0] > '9' || version[1] != '.' || version[2] < '0' || version[2] > '9')
        return 0;
    return (version[0] - '0') * 10 + (version[2] - '0');
}

// Whether the current context has the entry: core for its version, or one of its extensions listed.
bool DriverOffers(const NamedEntry& entry)
{
    const int version = DriverContextVersion();
    if (version == 0)
        return false;
    if (entry.coreVersion != 0 && version >= entry.coreVersion)
        return true;
    const GLubyte* listed = gDriver.GetString(GL_EXTENSIONS);
    if (listed == nullptr)
        return false;
    const std::string offering = entry.extensions;
    for (size_t start = 0; start < offering.size();)
    {
        size_t end = offering.find(' ', start);
        if (end == std::string::npos)
            end = offering.size();
        if (FindGLExtension(reinterpret_cast<const char*>(listed), offering.substr(start, end - start).c_str()))
            return true;
        start = end + 1;
    }
    return false;
}

template <class F> struct NoOpThunk;

template <class R, class... A> struct NoOpThunk<R(GL_APIENTRY*)(A...)>
{
    static R GL_APIENTRY Call(A...)
    {
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

void FillNoOp(GLFunctions& table)
{
#define KESTO_GL_NOOP(Name) table.Name = &NoOpThunk<decltype(GLFunctions::Name)>::Call;
#define KESTO_GL_NOOP_EXT(Name, Type, Core, Extensions) KESTO_GL_NOOP(Name)
    KESTO_GL_CORE_FUNCTIONS(KESTO_GL_NOOP)
    KESTO_GL_EXT_FUNCTIONS(KESTO_GL_NOOP_EXT)
#undef KESTO_GL_NOOP_EXT
#undef KESTO_GL_NOOP
}

// The installed fake driver; strings kept with whether the driver answers null.
struct FakeState
{
    bool active = false;
    std::map<GLenum, std::string> strings;
    std::map<GLenum, GLint> integers;
    std::vector<std::string> entryPoints;
    GLenum framebufferStatus = GL_FRAMEBUFFER_COMPLETE;
    std::vector<std::string> lookups;
};
FakeState gFake;

const GLubyte* GL_APIENTRY FakeGetString(GLenum name)
{
    auto it = gFake.strings.find(name);
    return it != gFake.strings.end() ? reinterpret_cast<const GLubyte*>(it->second.c_str()) : nullptr;
}

void GL_APIENTRY FakeGetIntegerv(GLenum name, GLint* value)
{
    auto it = gFake.integers.find(name);
    if (it != gFake.integers.end() && value != nullptr)
        *value = it->second;
}

GLenum GL_APIENTRY FakeCheckFramebufferStatus(GLenum)
{
    return gFake.framebufferStatus;
}

// What a fake driver hands out for an exported name the table has no entry for.
void GL_APIENTRY FakeExportedEntryPoint() {}

const GLubyte* GL_APIENTRY GetStringWithOverrides(GLenum name)
{
    {
        std::lock_guard<std::mutex> lock(gStringMutex);
        auto it = gStringOverrides.find(name);
        if (it != gStringOverrides.end())
            return reinterpret_cast<const GLubyte*>(it->second.c_str());
    }
    return gStringTarget ? gStringTarget(name) : nullptr;
}
} // namespace

void LoadGLFunctions()
{
    if (!gDriverLoaded)
    {
#define KESTO_GL_LOAD_CORE(Name) gDriver.Name = &::gl##Name;
        KESTO_GL_CORE_FUNCTIONS(KESTO_GL_LOAD_CORE)
#undef KESTO_GL_LOAD_CORE
        gDriverLoaded = true;
    }
    // Mesa's eglGetProcAddress answers every name, so an extension entry is taken only when the
    // context offers it; without a context every extension entry is null.
#define KESTO_GL_LOAD_EXT(Name, Type, Core, Extensions) \
    { \
        const NamedEntry* named = FindNamedEntry("gl" #Name); \
        gDriver.Name = named != nullptr && DriverOffers(*named) \
                           ? reinterpret_cast<Type>(eglGetProcAddress("gl" #Name)) \
                           : nullptr; \
    }
    KESTO_GL_EXT_FUNCTIONS(KESTO_GL_LOAD_EXT)
#undef KESTO_GL_LOAD_EXT
    RestoreGLFunctions();
}

void* GetGLProcAddress(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const NamedEntry* entry = FindNamedEntry(name);
    if (gFake.active)
    {
        gFake.lookups.push_back(name);
        bool exported = false;
        for (const std::string& exportedName : gFake.entryPoints)
            exported = exported || exportedName == name;
        if (!exported)
            return nullptr;
        void* current = entry != nullptr ? entry->current() : nullptr;
        return current != nullptr ? current : reinterpret_cast<void*>(&FakeExportedEntryPoint);
    }
    if (entry == nullptr || !DriverOffers(*entry))
        return nullptr;
    return entry->current();
}

bool FindGLExtension(const char* extensions, const char* name)
{
    if (name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr || extensions == nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

void SetGLNoOpFunctions()
{
    RestoreGLFunctions();
    FillNoOp(gGL);
    gWrapped = gGL;
}

void InstallFakeGLDriver(const FakeGLDriver& driver)
{
    RestoreGLFunctions();
    gFake = FakeState();
    gFake.active = true;
    const std::pair<GLenum, const char*> strings[] = {{GL_RENDERER, driver.renderer},
                                                      {GL_VENDOR, driver.vendor},
                                                      {GL_VERSION, driver.version},
                                                      {GL_EXTENSIONS, driver.extensions}};
    for (const auto& [name, value] : strings)
        if (value != nullptr)
            gFake.strings[name] = value;
    for (const auto& [name, value] : driver.integers)
        gFake.integers[name] = value;
    gFake.entryPoints = driver.entryPoints;
    gFake.framebufferStatus = driver.framebufferStatus;
    FillNoOp(gGL);
    gGL.GetString = &FakeGetString;
    gGL.GetIntegerv = &FakeGetIntegerv;
    gGL.CheckFramebufferStatus = &FakeCheckFramebufferStatus;
    gWrapped = gGL;
}

const std::vector<std::string>& GetFakeGLDriverLookups()
{
    return gFake.lookups;
}

const GLFunctions& GetDriverGLFunctions()
{
    return gDriver;
}

void SetGLCallCounting(bool enabled)
{
    if (enabled == gCounting)
        return;
    if (enabled)
    {
        gWrapped = gGL;
#define KESTO_GL_WRAP(Name) \
    if (gWrapped.Name) \
        gGL.Name = &CountingThunk<&GLFunctions::Name, kGL_##Name, decltype(GLFunctions::Name)>::Call;
#define KESTO_GL_WRAP_EXT(Name, Type, Core, Extensions) KESTO_GL_WRAP(Name)
        KESTO_GL_CORE_FUNCTIONS(KESTO_GL_WRAP)
        KESTO_GL_EXT_FUNCTIONS(KESTO_GL_WRAP_EXT)
#undef KESTO_GL_WRAP_EXT
#undef KESTO_GL_WRAP
    }
    else
    {
        gGL = gWrapped;
    }
    gCounting = enabled;
}

void SetGLDrawingTiming(bool enabled)
{
    if (enabled == gTiming)
        return;
    if (enabled)
    {
        gTimed = gGL;
#define KESTO_GL_TIME_AS(Name, MakesPixels) \
    if (gTimed.Name) \
        gGL.Name = &TimingThunk<&GLFunctions::Name, decltype(GLFunctions::Name), MakesPixels>::Call;
#define KESTO_GL_TIME(Name) KESTO_GL_TIME_AS(Name, false)
        KESTO_GL_TIME_AS(DrawArrays, true)
        KESTO_GL_TIME_AS(DrawElements, true)
        KESTO_GL_TIME_AS(DrawArraysInstanced, true)
        KESTO_GL_TIME_AS(DrawElementsInstanced, true)
        KESTO_GL_TIME_AS(DrawRangeElements, true)
        KESTO_GL_TIME_AS(Clear, true)
        KESTO_GL_TIME_AS(ClearBufferfi, true)
        KESTO_GL_TIME_AS(ClearBufferfv, true)
        KESTO_GL_TIME_AS(ClearBufferiv, true)
        KESTO_GL_TIME_AS(ClearBufferuiv, true)
        KESTO_GL_TIME_AS(BlitFramebuffer, true)
        KESTO_GL_TIME(InvalidateFramebuffer)
        KESTO_GL_TIME(InvalidateSubFramebuffer)
        KESTO_GL_TIME(ReadPixels)
        KESTO_GL_TIME(Flush)
        KESTO_GL_TIME(Finish)
#undef KESTO_GL_TIME
#undef KESTO_GL_TIME_AS
    }
    else
    {
        gGL = gTimed;
    }
    gTiming = enabled;
}

void SetGLDrawingLeftUndone(bool undone)
{
    gDrawingUndone.store(undone, std::memory_order_relaxed);
}

double GetGLDrawingSeconds()
{
    return double(tDrawingNanoseconds) * 1e-9;
}

uint64_t GetGLDrawingCalls()
{
    return tDrawingCalls;
}

uint64_t GetGLCallCount(GLFunctionIndex function)
{
    if (function < 0 || function >= kGLFunctionCount)
        return 0;
    return gCounts[function].load(std::memory_order_relaxed);
}

void ResetGLCallCounts()
{
    for (auto& count : gCounts)
        count.store(0, std::memory_order_relaxed);
}

void SetGLStringOverride(GLenum name, const char* value)
{
    std::lock_guard<std::mutex> lock(gStringMutex);
    if (value)
        gStringOverrides[name] = value;
    else
        gStringOverrides.erase(name);
    // Install the override thunk at the innermost level, so counting (if on) still sees the call.
    GLFunctions& table = gCounting ? gWrapped : gGL;
    if (table.GetString != &GetStringWithOverrides)
    {
        gStringTarget = table.GetString;
        table.GetString = &GetStringWithOverrides;
    }
}

void RestoreGLFunctions()
{
    {
        std::lock_guard<std::mutex> lock(gStringMutex);
        gStringOverrides.clear();
        gStringTarget = nullptr;
    }
    gCounting = false;
    gFake.active = false;
    gGL = gDriver;
    gWrapped = gDriver;
    if (gDrawSkip.load(std::memory_order_acquire) != nullptr)
        PlaceSkipThunksEverywhere(true);
}

void SetGLDrawSkip(bool (*skip)())
{
    gDrawSkip.store(skip, std::memory_order_release);
    PlaceSkipThunksEverywhere(skip != nullptr);
}
