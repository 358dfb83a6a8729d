/*
 * Brings the engine up in two steps, first the class system and managers that need no graphics,
 * then the job scheduler, resources and shaders, and tears all of it down again. Lower layers are
 * given function tables through which they reach quality settings, built-in resources and light
 * probes without depending on them. The order of calls matters throughout, and a flag keeps the
 * graphics step from running twice until clean-up clears it.
 */
#include "Runtime/Misc/EngineInitialization.h"

#include "External/fennic/Fennic.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Camera.h" // GetCameraCanvasHooks
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/BaseClasses/Cursor.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Math/FloatExceptions.h"
#include "Runtime/Misc/BatchDeleteObjects.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/PlayerLoop.h" // gPlayerLoopCallbacks
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Shaders/ShaderServices.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kEngineVersion = "1.0.0";
// Set by InitializeEngineGraphics and cleared by CleanupEngine, so the engine can be started again
// after a clean-up.
bool gEngineGraphicsInitialized = false;

// Lights and the forward loop live below the quality settings and the built-in resources.
void InstallLightingServices()
{
    LightingServices services;
    services.currentQuality = [] {
        // Without quality settings, the defaults of LightingQuality are returned unchanged.
        LightingQuality quality;
        if (QualitySettings* settings = GetQualitySettingsPtr())
        {
            const QualitySettings::QualitySetting& level = settings->GetCurrent();
            quality.pixelLightCount = level.pixelLightCount;
            quality.shadows = level.shadows;
            quality.shadowDistance = level.shadowDistance;
            quality.shadowResolution = level.shadowResolution;
            quality.softVegetation = level.softVegetation;
            quality.shadowProjection = level.shadowProjection;
            quality.shadowCascades = level.shadowCascades;
            quality.softParticles = level.softParticles;
        }
        return quality;
    };
    services.builtinTexture2D = [](const char* name) {
        // The static cast relies on the lookup being made with the matching class ID; the same
        // holds for the mesh and shader lookups.
        return static_cast<Texture2D*>(GetBuiltinResourceManager().GetResource(ClassID(Texture2D), name));
    };
    services.builtinMesh = [](const char* name) {
        return static_cast<Mesh*>(GetBuiltinResourceManager().GetResource(ClassID(Mesh), name));
    };
    // Renderers that use light probes take the scene's probes' blended harmonics.
    // Asked for every draw: a scene without probes answers before the renderer's kind is looked up.
    services.isProbeLit = [](BaseRenderer& base) {
        LightProbes* probes = GetLightProbes();
        if (probes == nullptr || probes->GetTetrahedraCount() <= 0)
            return false;
        // The cast gives null for a BaseRenderer that is not a Renderer; such objects have no
        // light probe setting and count as not probe-lit.
        Renderer* renderer = dynamic_cast<Renderer*>(&base);
        return renderer != nullptr && renderer->GetUseLightProbes();
    };
    services.addLightProbes = [](BaseRenderer& base, const AABB& worldBounds, float sh[27]) {
        Renderer* renderer = dynamic_cast<Renderer*>(&base);
        LightProbes* probes = GetLightProbes();
        if (renderer == nullptr || probes == nullptr)
            return;
        float coefficients[27];
        int cell = -1;
        Vector4f weights;
        float t = 0.0F;
        probes->GetInterpolatedLightProbe(renderer->GetLightProbeInterpolationPosition(worldBounds), renderer,
                                          coefficients, cell, weights, t);
        // The probe's values are added, not assigned, so lighting the caller has already put into
        // the array is kept.
        for (int i = 0; i < 27; ++i)
            sh[i] += coefficients[i];
    };
    SetLightingServices(services);
    // An on-demand camera render runs the player loop's canvas steps first, when registered.
    CameraCanvasHooks& canvas = GetCameraCanvasHooks();
    // The callback is looked up at each call and not when the hook is installed, so it may be
    // registered or removed later.
    canvas.alignCanvasesWithCameras = [] {
        if (gPlayerLoopCallbacks.AlignCanvasRectTransformWithCamera != nullptr)
            gPlayerLoopCallbacks.AlignCanvasRectTransformWithCamera();
    };
    canvas.willRenderCanvases = [] {
        if (gPlayerLoopCallbacks.WillRenderCanvases != nullptr)
            gPlayerLoopCallbacks.WillRenderCanvases();
    };
}
} // namespace

// registerAllClasses must not be null, as it is called unchecked. It has to run before
// InitializeAllClasses, which works on the registered classes, and the per-class initialisers run
// last, when the managers set up before them are in place.
bool InitializeEngineNoGraphics(void (*registerAllClasses)())
{
    // Recorded first, so that code comparing against the main thread has the right ID during the
    // rest of the start-up.
    Thread::mainThreadId = Thread::GetCurrentThreadID();
    InitializeBatchDelete();
    // Only function pointers are installed here. The caching manager itself is created on first
    // use, so the library folder can still be set after this call, as long as nothing has used the
    // cache.
    InstallCachingManagerHooks();
    // The installed functions look up their managers when they are called, so they can be set
    // before those managers exist.
    InstallLightingServices();
    registerAllClasses();
    Object::InitializeAllClasses();
    GameObject::InitializeMessageIdentifiers();
    ManagerContextInitializeClasses();
    RenderBufferManager::InitRenderBufferManager();
    InitScreenManager();
    SetMainTexPropertyName(Fennic::FastPropertyName("_MainTex"));
    InitFloatExceptions();
    InitGUIManager();
    Object::CallInitializeClass();
    return true;
}

bool InitializeEngineGraphics()
{
    // Repeated calls succeed without doing the work or notifying the listeners again.
    if (gEngineGraphicsInitialized)
        return true;
    printf_console("Initialize engine version: %s\n", kEngineVersion);
    CreateJobScheduler();
    Fennic::InitFennic();
    Object::CallPostInitializeClass();
    GameObject::InitializeMessageHandlers();
    InitializeAllResources();
    // The error shader comes from the built-in resources, which live above the shader assets.
    SetBuiltinShaderSource([](const std::string& name) {
        return static_cast<Shader*>(GetBuiltinResourceManager().GetResource(ClassID(Shader), name));
    });
    // Runs after the shader source is set, so built-in shaders can be looked up while the defaults
    // load.
    Shader::LoadDefaultShaders();
    // The flag is set before the listeners run: one that calls InitializeEngineGraphics itself
    // returns at once instead of starting a second initialisation.
    gEngineGraphicsInitialized = true;
    GlobalCallbacks::Get().initializedEngineGraphics.Invoke();
    return true;
}

void CleanupEngine()
{
    // The device finishes its outstanding rendering before the objects that rendering may use are
    // destroyed. Clean-up also works when no device was created.
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    TextMeshGenerator2::Flush();
    // Objects are destroyed before the class data and managers below, which their destruction may
    // still need.
    CleanupAllObjects(false);
    MessageIdentifier::Cleanup();
    Object::CleanupAllClasses();
    CleanupShaders();
    RenderBufferManager::CleanupRenderBufferManager();
    CleanupGUIManager();
    DestroyJobScheduler();
    Cursors::CleanupCursors();
    ReleaseScreenManager();
    // Lets a later InitializeEngineGraphics run in full again.
    gEngineGraphicsInitialized = false;
    // Last, the log handlers: nothing that reports through them is left.
    SetLogEntryHandler(nullptr);
    RegisterLogPreprocessor(nullptr);
}
