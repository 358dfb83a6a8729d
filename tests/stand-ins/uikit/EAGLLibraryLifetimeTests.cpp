// The libraries EGL loads for the display outlive every close: at exit the EGL dispatcher closes
// its vendor library, and a driver unloaded then leaves the drawing threads' thread-local blocks
// pointing at unmapped memory, which a leak checker walks afterwards. Its own program: the test
// closes what the driver's users still hold, so nothing may draw after it.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "stand-ins/uikit/EAGL.h"

namespace
{
// The driver's loaded libraries (EGL's vendor library and the DRI driver) with thread-local
// storage, by path.
std::vector<std::string> DriverLibrariesWithThreadLocalStorage()
{
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (path.find("_dri.so") == std::string::npos && path.find("libEGL_mesa") == std::string::npos)
                return 0;
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_TLS)
                {
                    static_cast<std::vector<std::string>*>(out)->push_back(path);
                    break;
                }
            return 0;
        },
        &found);
    return found;
}

bool Loaded(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

// Gives back every reference anyone holds on the library, as the destructors do at exit (each
// round takes one and returns two).
void CloseEveryReference(const std::string& path)
{
    for (int round = 0; round < 64; ++round)
    {
        void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle == nullptr)
            return;
        dlclose(handle);
        if (dlclose(handle) != 0)
            return;
    }
}

TEST(EAGLLibraryLifetime, TheDriversLibrariesStayLoadedWhateverClosesThem)
{
    {
        auto context = EAGLContext::create(kEAGLRenderingAPIOpenGLES2);
        ASSERT_NE(nullptr, context);
        ASSERT_TRUE(EAGLContext::setCurrentContext(context));
        EAGLContext::setCurrentContext(nullptr);
    }
    const std::vector<std::string> libraries = DriverLibrariesWithThreadLocalStorage();
    ASSERT_FALSE(libraries.empty()) << "EGL loaded no driver library with thread-local storage";
    for (const std::string& path : libraries)
        CloseEveryReference(path);
    for (const std::string& path : libraries)
    {
        EXPECT_TRUE(Loaded(path)) << path << " was unloaded";
    }
}
} // namespace
