// The hook-slot table: player-loop steps, the player's start-up steps, the seams through which
// lower layers reach the engine and the script runtime, and what class callbacks set up.
//
// Slots that stay empty because nothing in the product provides them yet (no row until a
// provider exists): loop step updateSkinnedMeshes; the script behaviours'
// camera-filter and audio-filter services.
#include "tests/Acceptance/HookSlots.h"

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h" // KestoDisableRenderBuffers
#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/Cursor.h"
#include "Runtime/Camera/Camera.h" // GetCameraSettingsHooks
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h" // GetRenderLoopPaths
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Filters/Mesh/SpriteRendererAnimationBinding.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModule.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Physics2D/Collision2DView.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h" // GetGfxDeviceReloadHooks
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESCommon.h" // GetThreadOwnershipGLESHooks
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"         // CreateMetalGfxDevice
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"        // CreateMetalShaderFennic
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"  // CreateGlslGpuProgramGLES
#include "Runtime/Graphics/PlaceholderClasses.h"            // RenderTexture::ReleaseAll
#include "External/fennic/Library/texenv.h"                 // the textures' shader-property hooks
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"   // GetShaderServices
#include "Runtime/Shaders/ShaderServices.h" // GetBuiltinShaderSource
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "scripting-api/bindings/EngineServices.h"
#include "stand-ins/brask/DateTimeNow.h"
#include "game/core/StateMachine.h" // FindGameClass
#include "game/core/AppBackButtonManager.h"
#include "game/core/NeighbourServices.h"

namespace accept
{
namespace
{
#define KESTO_LOOP_SLOT(field) \
    { \
        "player loop " #field, [] { return gPlayerLoopServices.field != nullptr; } \
    }
#define KESTO_ENGINE_HOOK(field) \
    { \
        "player start-up " #field, [] { return gPlayerEngineHooks.field != nullptr; } \
    }
#define KESTO_LOOP_CALLBACK(field) \
    { \
        "player loop callback " #field, [] { return gPlayerLoopCallbacks.field != nullptr; } \
    }
#define KESTO_SCRIPTING_SERVICE(field) \
    { \
        "scripting service " #field, [] { return GetScriptingEngineServices().field != nullptr; } \
    }

const std::vector<HookSlot> kSlots = {
    KESTO_LOOP_SLOT(processMouseInWindow),
    KESTO_LOOP_SLOT(updateWebStreams),
    KESTO_LOOP_SLOT(updateSubstances),
    KESTO_LOOP_SLOT(updatePreloadManager),
    KESTO_LOOP_SLOT(notifyInvisibleRenderers),
    KESTO_LOOP_SLOT(garbageCollectRenderBuffers),
    KESTO_LOOP_SLOT(processInput),
    KESTO_LOOP_SLOT(runDelayedCalls),
    KESTO_LOOP_SLOT(advanceFontFrame),
    KESTO_LOOP_SLOT(clearIntermediateRenderers),
    KESTO_LOOP_SLOT(garbageCollectTextMeshes),
    KESTO_LOOP_SLOT(sendQueuedGUIEvents),
    KESTO_LOOP_SLOT(guiUsedMouse),
    KESTO_LOOP_SLOT(repaintGUI),
    KESTO_LOOP_SLOT(audioFixedUpdate),
    KESTO_LOOP_SLOT(fixedBehaviourUpdate),
    KESTO_LOOP_SLOT(behaviourUpdate),
    KESTO_LOOP_SLOT(beginParticleUpdate),
    KESTO_LOOP_SLOT(lateBehaviourUpdate),
    KESTO_LOOP_SLOT(audioUpdate),
    KESTO_LOOP_SLOT(updateLegacyParticleEmitters),
    KESTO_LOOP_SLOT(endParticleUpdate),
    KESTO_LOOP_SLOT(updateAllRenderers),
    KESTO_LOOP_SLOT(renderOffscreenCameras),
    KESTO_LOOP_SLOT(renderCameras),
    KESTO_LOOP_SLOT(deliverScriptMessages),
    KESTO_LOOP_SLOT(updateManagerUpdate),
    KESTO_LOOP_SLOT(updateVideoTextures),
    KESTO_LOOP_SLOT(applyRequestedResolution),
    KESTO_LOOP_SLOT(clearGUIEvents),
    KESTO_LOOP_SLOT(memoryFrameMaintenance),
    KESTO_LOOP_SLOT(setAudioPause),
    KESTO_LOOP_SLOT(markCursorOutsideAndForbidLock),
    KESTO_LOOP_SLOT(sendMessageToEveryone),
    KESTO_LOOP_SLOT(framerateChanged),
    KESTO_LOOP_SLOT(deliverPlatformEvents),
    KESTO_LOOP_SLOT(sendMouseEvents),
    KESTO_LOOP_SLOT(resetInput),
    KESTO_LOOP_SLOT(resetInputAfterPause),
    KESTO_LOOP_SLOT(handleShadersWithErrors),
    KESTO_LOOP_SLOT(runGameCenterCallbacks),

    // The canvas's class initialization installs the canvases' steps: the root canvases' rect
    // transforms, camera canvases before their cameras, the will-render step, world and camera
    // canvases handed to cameras, and the overlays.
    KESTO_LOOP_CALLBACK(WillRenderCanvases),
    KESTO_LOOP_CALLBACK(UpdateCanvasRectTransform),
    KESTO_LOOP_CALLBACK(AlignCanvasRectTransformWithCamera),
    KESTO_LOOP_CALLBACK(CanvasManagerEmitWorldGeometry),
    KESTO_LOOP_CALLBACK(CanvasmanagerEmitScreenSpaceCameraGeometry),
    KESTO_LOOP_CALLBACK(CanvasManagerRenderOverlays),

    // The animator's class initialization creates its manager, which fills the four animator
    // steps of the frame and the fixed step.
    KESTO_LOOP_CALLBACK(AnimatorFixedUpdateRetargetIKWrite),
    KESTO_LOOP_CALLBACK(AnimatorUpdateRetargetIKWrite),
    KESTO_LOOP_CALLBACK(AnimatorUpdateFKMove),
    KESTO_LOOP_CALLBACK(AnimatorFixedUpdateFKMove),
    {"animator manager", [] { return GetAnimatorManager() != nullptr; }},

    // The 3D physics: the manager's class initialization installs its steps, its scene rebuild
    // after unloads, the module interface and the engine ray-cast interface.
    KESTO_LOOP_CALLBACK(PhysicsFixedUpdate),
    KESTO_LOOP_CALLBACK(PhysicsUpdate),
    KESTO_LOOP_CALLBACK(PhysicsRefreshWhenPaused),
    KESTO_LOOP_CALLBACK(PhysicsSkinnedClothUpdate),
    KESTO_LOOP_CALLBACK(PhysicsResetInterpolatedTransformPosition),
    KESTO_LOOP_CALLBACK(NavMeshUpdate),
    {"scene unload rebuilds the physics scene",
     [] { return GlobalCallbacks::Get().didUnloadScene.Contains(&PhysicsDidUnloadSceneHook); }},
    // The 2D physics: the settings' class initialization creates the world with its ground body,
    // installs the two steps, the world rebuild after unloads and the 2D collision conversion;
    // the player loads the settings into their slot.
    KESTO_LOOP_CALLBACK(Physics2DFixedUpdate),
    KESTO_LOOP_CALLBACK(Physics2DUpdate),
    {"2D physics world and ground body",
     [] {
         return GetPhysics2DManagerPtr() != nullptr && GetPhysics2DWorld() != nullptr &&
                GetPhysicsGroundBody2D() != nullptr;
     }},
    {"scene unload rebuilds the 2D world",
     [] { return GlobalCallbacks::Get().didUnloadScene.Contains(&Physics2DDidUnloadSceneHook); }},
    {"2D physics settings", [] { return GetPhysics2DSettings() != nullptr; }},
    {"script behaviours' 2D collision conversion",
     [] { return GetZedaDurerurodServices().convertCollision2DToScripting != nullptr; }},
    {"2D physics module's script collision converter", [] { return GetCollision2DToScriptingConverter() != nullptr; }},
    // The animation binding cache starts with the engine and hears script-domain reloads.
    {"animation binding cache",
     [] {
         return GetGenericAnimationBindingCache() != nullptr &&
                GlobalCallbacks::Get().didReloadMonoDomain.Contains(&GenericAnimationBindingCacheDidReloadDomain);
     }},
    // The sprite renderer's class set-up: flip-book curves bind through its binding, and the
    // built-in default material is fetched once graphics are up.
    {"sprite renderer animation binding",
     [] {
         return GetGenericAnimationBindingCache() != nullptr &&
                GetGenericAnimationBindingCache()->GetIAnimationBinding(kSpriteRendererBindingIndex) != nullptr;
     }},
    {"sprite renderers' default material", [] { return SpriteRenderer::GetDefaultSpriteMaterial() != nullptr; }},
    {"physics module interface", [] { return GetIPhysics() != nullptr; }},
    {"character controller manager", [] { return GetControllerManager() != nullptr; }},
    {"animation module interface", [] { return GetAnimationInterface() != nullptr; }},
    {"engine ray-cast interface", [] { return GetRaycastInterface() != nullptr; }},
    {"terrain manager", [] { return GetITerrainManager() != nullptr; }},
    // Script behaviours get the script Collision of a collision message through the physics
    // module, which converts with what the scripting interface installed at its start-up.
    {"script behaviours' GUI list", [] { return GetZedaDurerurodServices().addGUIScript != nullptr; }},
    {"script behaviours' OnGUI pass", [] { return GetZedaDurerurodServices().beginOnGUI != nullptr; }},
    {"GUI built-in resource lookup",
     [] { return FindGUIBuiltinResource(ClassID(Shader), "Internal-GUITexture.shader") != nullptr; }},
    {"font rebuild flushes the text-mesh cache", [] { return Font::GetServices().flushTextMeshes != nullptr; }},
    {"font rebuild rebuilds the text meshes", [] { return Font::GetServices().rebuildTextMeshes != nullptr; }},
    {"font built-in font lookup", [] { return Font::GetServices().builtinFont != nullptr; }},
    {"camera GUI layer drawing", [] { return GetCameraGUILayerRenderer() != nullptr; }},
    {"script behaviours' collision conversion",
     [] { return GetZedaDurerurodServices().convertCollisionToScripting != nullptr; }},
    {"physics module's script collision converter", [] { return GetContactToScriptingConverter() != nullptr; }},
    // The settings manager, made when the player loads its settings, installs the receivers of
    // the main scene's collision, trigger and joint-break reports.
    {"physics report receivers",
     [] {
         const NxScene* scene = GetDynamicsScene();
         return scene != nullptr && scene->getUserTriggerReport() != nullptr &&
                scene->getUserContactReport() != nullptr && scene->getUserNotify() != nullptr;
     }},

    KESTO_ENGINE_HOOK(initializeEngineNoGraphics),
    KESTO_ENGINE_HOOK(initializeEngineGraphics),
    KESTO_ENGINE_HOOK(checkGPUSupported),
    KESTO_ENGINE_HOOK(loadMainData),
    KESTO_ENGINE_HOOK(cleanupEngine),
    KESTO_ENGINE_HOOK(onQuit),

    {"awake queue script execution order",
     [] { return AwakeFromLoadQueue::GetScriptExecutionOrderFunction() != nullptr; }},
    {"asset bundle script hash lookup", [] { return GetAssetBundleScriptHashLookup() != nullptr; }},
    {"delayed-call clock", [] { return GetDelayedCallTimeSource() != nullptr; }},
    {"delayed destruction", [] { return GetDelayedDestroyFunction() != nullptr; }},
    {"preload shell loadLevelFromThread", [] { return GetPreloadShellServices().loadLevelFromThread != nullptr; }},
    {"persistent manager hooks", [] { return GetPersistentManagerHooks() != nullptr; }},
    {"scripting wrapper hooks", [] { return GetScriptingWrapperHooks() != nullptr; }},
    {"script behaviour field transfer", [] { return GetZedaDurerurodTransferHooks() != nullptr; }},
    KESTO_SCRIPTING_SERVICE(cloneObject),
    KESTO_SCRIPTING_SERVICE(instantiateObject),
    KESTO_SCRIPTING_SERVICE(destroyObjectHighLevel),
    KESTO_SCRIPTING_SERVICE(destroyObjectFromScripting),
    KESTO_SCRIPTING_SERVICE(dontDestroyOnLoad),
    KESTO_SCRIPTING_SERVICE(isActiveForFind),
    KESTO_SCRIPTING_SERVICE(objectToString),
    KESTO_SCRIPTING_SERVICE(logException),

    // Graphics set-up: the shell's selected interface and the devices it can make.
    {"graphics set-up selected interface", [] { return GetSelectedRenderingAPISource() != nullptr; }},
    {"graphics device factory OpenGL ES 2.0", [] { return GetGfxDeviceFactory(kGfxRendererOpenGLES20) != nullptr; }},
    {"graphics device factory OpenGL ES 3.0", [] { return GetGfxDeviceFactory(kGfxRendererOpenGLES30) != nullptr; }},
    {"OpenGL ES 2.0 context hand-over",
     [] {
         const ThreadOwnershipGLESHooks& hooks = GetThreadOwnershipGLESHooks(2);
         return hooks.acquire != nullptr && hooks.release != nullptr;
     }},
    {"OpenGL ES 3.0 context hand-over",
     [] {
         const ThreadOwnershipGLESHooks& hooks = GetThreadOwnershipGLESHooks(3);
         return hooks.acquire != nullptr && hooks.release != nullptr;
     }},
    {"graphics device texture reload", [] { return GetGfxDeviceReloadHooks().reloadAllTextures != nullptr; }},
    {"graphics device shader reload",
     [] { return GetGfxDeviceReloadHooks().reloadAllShaders == &Shader::ReloadAllShaders; }},
    {"graphics device render-texture release",
     [] { return GetGfxDeviceReloadHooks().releaseAllRenderTextures == &RenderTexture::ReleaseAll; }},
    {"render-texture active target device", [] { return RenderTexture::GetDeviceSource() != nullptr; }},
    {"GLSL program maker", [] { return GetGpuProgramFactory(kGpuProgramFactoryGLSL) == &CreateGlslGpuProgramGLES; }},
    {"Metal program maker", [] { return GetGpuProgramFactory(kGpuProgramFactoryMetal) == &CreateMetalShaderFennic; }},
    {"Metal device factory", [] { return GetGfxDeviceFactory(kGfxRendererMetal) == &CreateMetalGfxDevice; }},
    {"texture non-power-of-two support", [] { return Texture::GetNPOTSupportSource() != nullptr; }},
    {"texture capability record", [] { return Texture::GetCaps() == &gGraphicsCaps; }},
    {"texture shader-property hooks",
     [] {
         const Texture::ShaderPropertyHooks& hooks = Texture::GetShaderPropertyHooks();
         return hooks.bindBuiltinTexture == &Fennic::BindBuiltinTexEnv &&
                hooks.setGlobalTexture == &Fennic::SetGlobalTextureIdentity;
     }},
    // The render settings' class callback makes the built-in textures at graphics start-up (the
    // 3.0 device has volume textures, so the default volume texture exists too).
    {"render settings generate the built-in textures",
     [] {
         return builtintex::GetWhiteTexture() != nullptr && builtintex::GetDefaultTexture(kTexDim3D).IsValid() &&
                GetBuiltinShaderParamValues().GetTexEnvParam(0).GetTexture() == builtintex::GetWhiteTexture();
     }},
    // The shader assets: the library finds shaders through them, the error shader comes from the
    // built-in resources.
    {"shader library's shader services", [] { return Fennic::GetShaderServices().findShader != nullptr; }},
    {"built-in shader source", [] { return GetBuiltinShaderSource() != nullptr; }},
    {"grab passes' camera and temporary textures",
     [] {
         const Fennic::GrabPassServices& grabs = Fennic::GetGrabPassServices();
         return grabs.getCurrentCamera != nullptr && grabs.getTempBuffer != nullptr &&
                grabs.releaseTempBuffer != nullptr;
     }},
    // The renderers' deferred update reaches the render manager through the renderer class's
    // initialisation; the player tells cameras its rendering path, shadow distance and
    // anti-aliasing.
    {"render manager's renderer update",
     [] { return RenderManager::GetUpdateAllRenderersInternal() == &Renderer::UpdateAllRenderersInternal; }},
    {"camera settings from the player",
     [] {
         const CameraSettingsHooks& hooks = GetCameraSettingsHooks();
         return hooks.runtimeRenderingPath != nullptr && hooks.shadowDistance != nullptr &&
                hooks.antiAliasing != nullptr;
     }},
    {"graphics device plug-in render marker", [] { return GetPluginRenderMarkerFunction() == &PluginsRenderMarker; }},

    {"movie player pause", [] { return GetMoviePlayerPauseCallback() != nullptr; }},
    {"main display rendering resolution", [] { return GetMainRenderingResolutionCallback() != nullptr; }},
    {"display list to scripts", [] { return GetDisplayListChangedCallback() != nullptr; }},
    {"disconnected display's buffers leave the cameras",
     [] { return GetDisableRenderBuffersCallback() == &KestoDisableRenderBuffers; }},
    {"main display view is the game view", [] { return GetMainDisplayViewFactory() != nullptr; }},
    {"display surfaces of the selected interface", [] { return GetDisplaySurfaceInterface() != nullptr; }},
    {"shell auto-orientation check", [] { return GetNotifyAutoOrientationChange() != nullptr; }},
    {"shell clock", [] { return GetTimeSinceStartupSource() != nullptr; }},
    {"DateTime.Now on the shell clock", [] { return System::GetDateTimeNowSource() != nullptr; }},
    {"web transfers", [] { return WWW::GetPlatformCreateFunction() == &CreatePlatformWWW; }},
    {"keyboard editors' game view", [] { return GetKeyboardGameViewSource() != nullptr; }},

    // The audio module's hook object: the manager's pause, fixed update and update, clips from
    // downloads, the format check, DSP bypass and the manager's awake. Its video-texture and
    // script-filter slots do nothing yet.
    {"audio module hooks (pause, updates, download clips, formats, DSP bypass, manager awake)",
     [] { return dynamic_cast<AudioModule*>(GetIAudio()) != nullptr; }},

    // The game's start-up scenes: their script classes, the scene loader that passes every scene
    // change through the "loading" scene, and the global objects are known by name.
    {"game scene loader, loading scene and global objects by name",
     [] {
         for (const char* name : {"Loading", "LoadSceneManager", "Global", "InitManager"})
             if (game::FindGameClass(brask::String::New(name)) == nullptr)
                 return false;
         return true;
     }},
    // The yes/no box's class, registered with them, opens the back key's quit boxes.
    {"back key's quit boxes on the yes/no box", [] { return game::AppBackButtonManager::QuitBoxOpenerInstalled(); }},

    // The graphics settings' class initialisation makes the render manager, which takes the
    // script behaviours' "OnRenderObject" list.
    {"graphics settings make the render manager", [] { return GetRenderManagerPtr() != nullptr; }},
    // The render settings' class initialisation makes the light manager; the engine's start-up gives
    // lights the quality level's values and the built-in resources.
    {"render settings make the light manager", [] { return GetLightManagerPtr() != nullptr; }},
    {"lights read the quality level", [] { return GetLightingServices().currentQuality != nullptr; }},
    {"lights find built-in textures", [] { return GetLightingServices().builtinTexture2D != nullptr; }},
    // The render settings' class initialisation also puts the forward loop into its path slot.
    {"forward render loop installed", [] { return GetRenderLoopPaths().forwardShader != nullptr; }},
    // And the vertex-lit loop; the mesh renderer's class initialisation installs the deferred loop,
    // which draws its lights as meshes.
    {"vertex-lit render loop installed", [] { return GetRenderLoopPaths().forwardVertex != nullptr; }},
    {"deferred render loop installed", [] { return GetRenderLoopPaths().prePass != nullptr; }},
    // The engine's start-up lets on-demand camera renders run the player loop's canvas steps.
    {"on-demand renders align canvases", [] { return GetCameraCanvasHooks().alignCanvasesWithCameras != nullptr; }},
    {"on-demand renders prepare canvases", [] { return GetCameraCanvasHooks().willRenderCanvases != nullptr; }},
    {"on-demand renders draw their canvases", [] { return GetCameraCanvasHooks().emitGeometryForCamera != nullptr; }},
    {"script behaviours' OnRenderObject list", [] { return GetZedaDurerurodServices().addOnRenderObject != nullptr; }},
    // Beside it, script behaviours' image-render methods join and leave their camera's filters.
    {"script behaviours' image filters join cameras",
     [] { return GetZedaDurerurodServices().addImageFilter != nullptr; }},
    {"script behaviours' image filters leave cameras",
     [] { return GetZedaDurerurodServices().removeImageFilter != nullptr; }},
    // The renderer class registers the animation bindings of material slots and properties.
    {"renderer animation bindings",
     [] {
         GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache();
         return cache != nullptr && cache->GetIAnimationBinding(21) != nullptr &&
                cache->GetIAnimationBinding(22) != nullptr;
     }},

    // The player settings' class callback installs the cursor manager with the default cursor.
    {"player settings default cursor", [] { return Cursors::GetCurrentCursor() != nullptr; }},
    // ... and the colour-space query, which answers -1 only while nothing is installed.
    {"player settings colour-space query", [] { return GetActiveColorSpace() != kUninitializedColorSpace; }},
};

#undef KESTO_LOOP_SLOT
#undef KESTO_ENGINE_HOOK
#undef KESTO_SCRIPTING_SERVICE
#undef KESTO_LOOP_CALLBACK
} // namespace

const std::vector<HookSlot>& HookSlots()
{
    return kSlots;
}
} // namespace accept
