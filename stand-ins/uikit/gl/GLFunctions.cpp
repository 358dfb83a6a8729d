#include "stand-ins/uikit/gl/GLFunctions.h"

#include <EGL/egl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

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

template <auto Member, size_t Index, class F> struct CountingThunk;

template <auto Member, size_t Index, class R, class... A> struct CountingThunk<Member, Index, R(GL_APIENTRY*)(A...)>
{
    static R GL_APIENTRY Call(A... args)
    {
        gCounts[Index].fetch_add(1, std::memory_order_relaxed);
        return (gWrapped.*Member)(args...);
    }
};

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
#define KESTO_GL_LOAD_EXT(Name, Type) gDriver.Name = reinterpret_cast<Type>(eglGetProcAddress("gl" #Name));
        KESTO_GL_EXT_FUNCTIONS(KESTO_GL_LOAD_EXT)
#undef KESTO_GL_LOAD_EXT
        gDriverLoaded = true;
    }
    RestoreGLFunctions();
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
#define KESTO_GL_WRAP_EXT(Name, Type) KESTO_GL_WRAP(Name)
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
    gGL = gDriver;
    gWrapped = gDriver;
}
