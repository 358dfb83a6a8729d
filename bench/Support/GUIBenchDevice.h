#pragma once
// The GUI benchmarks' device: the OpenGL ES 3.0 device over the compiling no-op GL table, with the
// caps the GUI's shaders and textures need, GLSL programs made as the player's start-up has them
// made, a 1,024 × 768 window, and the built-in GUI shaders, found by name; and its tear-down.
#include <map>
#include <memory>
#include <string>

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/Support/NoOpDeviceGLES30.h"
#include "tools/builders/BuiltinShaders.h"

// The built-in GUI shaders by name, while a device is started.
inline std::map<std::string, Shader*>& GUIBenchShaders()
{
    static std::map<std::string, Shader*> shaders;
    return shaders;
}

inline std::unique_ptr<GfxDeviceGLES30> StartGUIBenchDevice()
{
    std::unique_ptr<GfxDeviceGLES30> device = StartNoOpDeviceGLES30();
    Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    for (const auto& [name, text] : builders::GUIShaders())
    {
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(text);
        GUIBenchShaders()[name] = shader;
    }
    SetGUIBuiltinResourceLookup([](int, const char* name) -> Object* {
        auto it = GUIBenchShaders().find(name);
        return it != GUIBenchShaders().end() ? it->second : nullptr;
    });
    return device;
}

inline void StopGUIBenchDevice(std::unique_ptr<GfxDeviceGLES30>& device)
{
    SetGUIBuiltinResourceLookup(nullptr);
    CleanupGUIMaterials();
    RenderManager::SetWindowRect({});
    StopNoOpDeviceGLES30(device);
}
