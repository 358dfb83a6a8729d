#pragma once
// What the particle acceptance tests share in the running player: the fixture folder and its
// files, a component of a named game object, and a camera's target read back as RGBA rows from
// the bottom, written as a PNG into the folder KESTO_PARTICLE_FRAMES names, or into the suite's
// folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "stand-ins/uikit/EAGL.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
inline std::string FramePath(const std::string& png)
{
    const char* folder = std::getenv("KESTO_PARTICLE_FRAMES");
    return (std::filesystem::path(folder != nullptr ? std::string(folder) : testfolders::SuitePath("frames")) / png)
        .string();
}

inline const std::string& FixtureFolder()
{
    return SuiteFixtureFolder();
}

inline std::string Fixture(const char* name)
{
    return (std::filesystem::path(FixtureFolder()) / name).string();
}

// The first game object of that name, or null.
inline GameObject* GameObjectNamed(const char* name)
{
    return FindGameObjectNamed(name);
}

template <class T> T* ComponentOf(const char* name)
{
    GameObject* go = GameObjectNamed(name);
    return go != nullptr ? go->QueryComponent<T>() : nullptr;
}

// The camera's target read back: RGBA rows from the bottom.
struct Target
{
    int size = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* Pixel(int x, int y) const { return &rgba[(size_t(y) * size + x) * 4]; }
};

inline Target ReadTarget(const char* camera, const std::string& png)
{
    Target out;
    Camera* cam = ComponentOf<Camera>(camera);
    RenderTexture* target = cam != nullptr ? cam->GetTargetTexture() : nullptr;
    if (target == nullptr)
        return out;
    out.size = target->GetWidth();
    out.rgba.assign(size_t(out.size) * out.size * 4, 0);
    RenderTexture* previous = RenderTexture::GetActive();
    RenderTexture::SetActive(target);
    if (!GetGfxDevice().CaptureScreenshot(0, 0, out.size, out.size, out.rgba.data()))
        out.rgba.clear();
    RenderTexture::SetActive(previous);
    if (!out.rgba.empty())
    {
        // The PNG has its first row at the top.
        std::vector<unsigned char> flipped(out.rgba.size());
        const size_t row = size_t(out.size) * 4;
        for (int y = 0; y < out.size; ++y)
            std::copy_n(&out.rgba[size_t(out.size - 1 - y) * row], row, &flipped[size_t(y) * row]);
        uikit::WritePNG(FramePath(png), out.size, out.size, flipped.data());
    }
    return out;
}

inline bool IsColour(const unsigned char* p, const int (&rgb)[3])
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - rgb[c]) > 1)
            return false;
    return true;
}
} // namespace accept
