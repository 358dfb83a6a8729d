/*
 * Sets up process-wide state for a deferred frame and puts it back afterwards, so tests can run
 * one after another. A test builds its scene with the helpers, clears the recording, renders a
 * frame and then reads the recorded device calls back as stencil references, pass colours or clear
 * colours. Engine objects made by the helpers that outlive a scene go into one list, which
 * TearDown destroys in reverse order. The device has to be set before shaders and meshes are
 * created and stays current until the last of them is gone.
 */
#pragma once
// A world for the deferred path and the camera's depth textures on the recording device: the
// device capabilities of a device that renders into textures, the temporary-texture pool, a
// shader registry holding the light shader (its pass 0 and HDR pass 1 set colours 0.25 and
// 0.75), empty light meshes and a quality level the test can change.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Support/RendererTestWorld.h"

// The static inside an inline function is one object for the whole program, and it outlives each
// test. The services read it on each call, so a test can change it at any time after SetUp.
inline LightingQuality& Quality()
{
    static LightingQuality quality;
    return quality;
}

// The name must match the one it is registered under. Its reds differ from those of the test
// materials, so a light pass can be told from an object pass.
const char* const kLightShader = "Shader \"Hidden/Internal-PrePassLighting\" { SubShader {"
                                 " Pass { Color (0.25,0,0,1) } Pass { Color (0.75,0,0,1) } } }";

class DeferredWorld : public RendererWorld
{
protected:
    void SetUp() override
    {
        RendererWorld::SetUp();
        SetGfxDevice(&m_Device);
        g_ShaderKeywords.Reset();
        // Saved before the first change below, because TearDown writes this copy back over the
        // global.
        m_Caps = gGraphicsCaps;
        GraphicsCaps& caps = gGraphicsCaps;
        caps.shaderCaps = 30;
        caps.hasRenderToTexture = true;
        caps.hasPrePassRenderLoop = true;
        caps.hasCameraDepthTexture = true;
        caps.npotRT = 2;
        caps.maxRenderTextureSize = 4096;
        for (RenderTextureFormat f : {kRTFormatARGB32, kRTFormatDepth, kRTFormatARGBHalf})
            caps.supportsRenderTextureFormat[f] = true;
        // The old sources are kept for TearDown, since both are static state of Texture.
        m_CapsSource = Texture::GetCapsSource();
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
        m_DeviceSource = Texture::GetDeviceSource();
        // Asks for the current device on each call, so a test that swaps the device needs no new
        // source.
        Texture::SetDeviceSource([] { return &GetGfxDevice(); });
        RenderBufferManager::InitRenderBufferManager();
        // Resets what the previous test may have changed. The distance of 50 set below puts an
        // object at z 80 out of shadow range, though still within the far plane of 100.
        Quality() = LightingQuality();
        Quality().pixelLightCount = 4;
        Quality().shadowDistance = 50.0F;
        LightingServices services;
        // Returns a copy of the level as it is at the time of the call.
        services.currentQuality = [] { return Quality(); };
        SetLightingServices(services);
        m_Registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        m_Objects.push_back(m_Registry);
        // The registry is put into the context before the light shader is added, and the loop's
        // resources are reset only once shader and meshes are in place.
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        m_Registry->AddShader(NewShader(kLightShader), "Hidden/Internal-PrePassLighting");
        for (Mesh*& mesh : m_Meshes)
        {
            mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
            m_Objects.push_back(mesh);
        }
        SetPrePassLightMeshesForTests(m_Meshes[0], m_Meshes[1], m_Meshes[2]);
        ResetPrePassResourcesForTests();
    }
    // Undoes SetUp. The references to test objects in the loop and the manager context are cleared
    // before those objects are destroyed.
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        SetPrePassLightMeshesForTests(nullptr, nullptr, nullptr);
        ResetPrePassResourcesForTests();
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, nullptr);
        RendererWorld::TearDown();
        // Frees the pooled textures while the manager still exists; the next line removes the
        // manager itself.
        GetRenderBufferManager().Cleanup();
        RenderBufferManager::CleanupRenderBufferManager();
        // Newest first, so a material goes before the shader that NewMaterial created just ahead
        // of it, and the registry goes after the shaders registered in it.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        Texture::SetCapsSource(m_CapsSource);
        Texture::SetDeviceSource(m_DeviceSource);
        gGraphicsCaps = m_Caps;
        SetLightingServices(LightingServices());
        g_ShaderKeywords.Reset();
        // Comes last because the steps above still run with a device. The global pointer must not
        // outlast m_Device, which is destroyed with the fixture.
        SetGfxDevice(nullptr);
    }
    Shader* NewShader(const std::string& text)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(text);
        m_Objects.push_back(shader);
        return shader;
    }
    Material* NewMaterial(const char* text)
    {
        // NewShader adds the shader to the list first and the material follows, which is the order
        // that the reverse destruction relies on.
        Material* material = Material::CreateMaterial(*NewShader(text), 0);
        m_Objects.push_back(material);
        return material;
    }
    TestRenderer* NewDrawn(const char* name, const Vector3f& position, Material* material, int layer = 0)
    {
        TestRenderer* renderer = NewRenderer(name, position, layer);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        return renderer;
    }
    static Light* NewLight(int type, const Vector3f& position, float range)
    {
        // The object starts inactive, so position, type and range are in place before Activate
        // brings the light into the scene.
        GameObject* go = NewGameObjectWithTransform("light", false);
        go->GetTransformPtr()->SetPosition(position);
        Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
        light->SetType(type);
        light->SetRange(range);
        go->Activate();
        return light;
    }
    static Camera* NewDeferredCamera()
    {
        Camera* camera = NewCamera("camera");
        camera->SetRenderingPath(Camera::kRenderPathPrePass);
        // Far enough that an object at z 80 is drawn although it lies beyond the shadow distance.
        camera->SetFar(100.0F);
        return camera;
    }
    // Creates new settings on each call and makes them current; earlier ones stay in the list
    // until TearDown. There is a single lightmap, so 0 is the only index with a texture behind it.
    void InstallLightmaps(int mode)
    {
        Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        m_Objects.push_back(texture);
        LightmapSettings* settings = static_cast<LightmapSettings*>(Object::Produce(ClassID(LightmapSettings)));
        m_Objects.push_back(settings);
        LightmapData data;
        data.m_Lightmap = texture;
        settings->SetLightmaps({data});
        settings->SetLightmapsMode(mode);
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, settings);
    }
    // The stencil references of the calls whose write mask and compare function match.
    std::vector<int> StencilRefs(int writeMask, int func) const
    {
        // A negative write mask or compare function matches any value, which is how LightPassRefs
        // ignores the mask. The references stay in call order.
        std::vector<int> refs;
        for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetStencilState"))
            if (call.args.size() == 8 && (writeMask < 0 || int(call.args[3]) == writeMask) &&
                (func < 0 || int(call.args[4]) == func))
                refs.push_back(int(call.args[0]));
        return refs;
    }
    // The light passes: stencil tests for equality.
    std::vector<int> LightPassRefs() const { return StencilRefs(-1, kFuncEqual); }
    std::vector<double> PassColours() const
    {
        // Takes only the red of each SetColor call, in order; a call without arguments gives -1,
        // so it still shows up.
        std::vector<double> reds;
        for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetColor"))
            reds.push_back(call.args.empty() ? -1.0 : call.args[0]);
        return reds;
    }
    // The colour of the first colour-only clear after the first light-pass stencil, i.e. the light
    // buffer's start.
    std::vector<double> ColourOnlyClears() const
    {
        // Collects each clear whose flags are exactly 1, in call order. The four colour components
        // are appended flat, so two clears give eight numbers.
        std::vector<double> out;
        for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("Clear"))
            if (int(call.args[0]) == 1)
                out.insert(out.end(), call.args.begin() + 1, call.args.begin() + 5);
        return out;
    }

    // The loop's OpenGL ES 3.0 form (the depth resolve); the 2.0 form draws depth once more.
    RecordingGfxDevice m_Device{kGfxRendererOpenGLES30};
    GraphicsCaps m_Caps;
    Texture::CapsSource m_CapsSource = nullptr;
    Texture::DeviceSource m_DeviceSource = nullptr;
    ScriptMapper* m_Registry = nullptr;
    // Also held in m_Objects, which is what destroys them; these pointers only serve to hand them
    // to the loop.
    Mesh* m_Meshes[3] = {};
    // Owns the objects in it, so a test must not destroy one of them itself.
    std::vector<Object*> m_Objects;
};
