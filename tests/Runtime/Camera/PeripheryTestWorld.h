#pragma once
// A world of test renderers and cameras over the recording device for projectors, flares and
// halos: the scene's render settings and halo manager in the manager context, a shader name
// registry holding "Hidden/Internal-Flare" and "Hidden/Internal-Halo" (one pass without programs
// each, so the recording device runs them), a time manager whose delta time the test sets, and
// the flare manager and halo material made fresh for every test.
#include "tests/Support/RendererTestWorld.h"
#include "tests/Support/VectorExpectations.h"

#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

class PeripheryWorld : public RendererWorld
{
protected:
    void SetUp() override
    {
        RendererWorld::SetUp();
        SetGfxDevice(&m_Device);
        g_ShaderKeywords.Reset();
        FlareManager::ResetForTests();
        ResetHaloMaterialForTests();
        m_Settings = Make<RenderSettings>();
        m_Settings->Reset();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Halos = Make<HaloManager>();
        m_Halos->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(ManagerContext::kHaloManager, m_Halos);
        m_Registry = Make<ScriptMapper>();
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        m_SavedTime = GetManagerPtrFromContext(ManagerContext::kTimeManager);
        m_Time = Make<TimeManager>();
        SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    }
    void TearDown() override
    {
        FlareManager::ResetForTests();
        ResetHaloMaterialForTests();
        RendererWorld::TearDown();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kHaloManager, nullptr);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        SetManagerPtrInContext(ManagerContext::kTimeManager, m_SavedTime);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        g_ShaderKeywords.Reset();
        SetGfxDevice(nullptr);
    }

    // Components go with the world's game objects and components; other objects at tear-down.
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        if constexpr (!std::is_base_of_v<Component, T>)
            m_Objects.push_back(object);
        return object;
    }
    Shader* NewShader(const std::string& text)
    {
        Shader* shader = Make<Shader>();
        shader->Reset();
        shader->SetScript(text);
        return shader;
    }
    // A shader of that name with the given passes, registered by name.
    Shader* RegisterShader(const char* name, int passes = 1, const char* tags = "")
    {
        std::string text = std::string("Shader \"") + name + "\" { SubShader { " + tags;
        for (int i = 0; i < passes; ++i)
            text += " Pass { }";
        text += " } }";
        Shader* shader = NewShader(text);
        m_Registry->AddShader(shader, name);
        return shader;
    }
    void RegisterFlareAndHaloShaders()
    {
        RegisterShader("Hidden/Internal-Flare");
        RegisterShader("Hidden/Internal-Halo");
    }
    Material* NewMaterial(Shader* shader)
    {
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Objects.push_back(material);
        return material;
    }
    // The time manager's delta time becomes exactly dt.
    void SetDeltaTime(float dt)
    {
        m_Time->SetTime(0.0);
        m_Time->SetTime(double(dt));
    }
    const HostDynamicVBO& Chunks() { return static_cast<const HostDynamicVBO&>(m_Device.GetDynamicVBO()); }
    // The vertices of the last released chunk as records of type V.
    template <class V> std::vector<V> LastChunk()
    {
        const HostDynamicVBO& vbo = Chunks();
        const V* first = reinterpret_cast<const V*>(vbo.GetVertices().data());
        return std::vector<V>(first, first + vbo.GetLastVertexCount());
    }
    int CountChunkDraws() const
    {
        int count = 0;
        for (const RecordingGfxDevice::DrawState& draw : m_Device.GetDraws())
            count += draw.kind == HostDraw::kDrawDynamicChunk ? 1 : 0;
        return count;
    }

    RecordingGfxDevice m_Device;
    RenderSettings* m_Settings = nullptr;
    HaloManager* m_Halos = nullptr;
    ScriptMapper* m_Registry = nullptr;
    TimeManager* m_Time = nullptr;
    Object* m_SavedTime = nullptr;
    std::vector<Object*> m_Objects;
};
