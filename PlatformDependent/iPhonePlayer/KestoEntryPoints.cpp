#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "External/GameKit/GameCenter.h"
#include "Runtime/Export/UserAuthorizationManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"    // MakeGfxDeviceClient
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h" // CreateGlslGpuProgramGLES
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "External/fennic/Library/texenv.h" // the textures' shader-property hooks
#include "Runtime/GfxDevice/GraphicsCaps.h" // FindGLExtension
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPointsMetal.h"
#include "PlatformDependent/iPhonePlayer/SystemBlitGLES.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h" // the window rectangle
#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "Runtime/Input/KeyNames.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "Runtime/Graphics/PlaceholderClasses.h" // Texture::ReloadAll, RenderTexture::ReleaseAll
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Shaders/Shader.h" // ReloadAllShaders
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/EngineInitialization.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Utilities/Argv.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlayerPrefs.h"

namespace
{
// A failed start-up step: one console line, then the process ends with exit code 1 (once the
// driver's set-up, if it is still running, has ended).
[[noreturn]] void FailStartup(const char* message)
{
    printf_console("   %s\n", message);
    uikit::WaitForEGLSetUp();
    std::exit(1);
}

// The pass's statistics go to the shell with the present.
void PresentContextGLES()
{
    const FrameStats stats = GetPresentedFrameStats();
    KestoFrameStats record;
    record.fixedBehaviourTime = stats.fixedBehaviourTime;
    record.fixedPhysicsTime = stats.fixedPhysicsTime;
    record.behaviourTime = stats.behaviourTime;
    record.delayedCallTime = stats.delayedCallTime;
    record.skinningTime = stats.skinningTime;
    record.animationTime = stats.animationTime;
    record.renderTime = stats.renderTime;
    record.fixedStepCount = stats.fixedStepCount;
    PresentContext_KestoCallback(&record);
}

void FramerateChanged(int rate)
{
    FramerateChange_KestoCallback(rate);
}

// The first scene: "mainData" through the preload manager (main-data mode), waited for.
void LoadMainData()
{
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(kMainData, "sharedassets0.assets", 0,
                                                                        PreloadLevelOperation::kLoadMainData, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    if (operation != nullptr)
        operation->Release();
}

void UpdatePreloading()
{
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->UpdatePreloading();
}

} // namespace

// The engine's start-up (library Misc) calls the player's class list (library ClassRegistration),
// which the link order puts before it: naming the list here keeps it in the program.
void (*volatile gPlayerClassList)() = &RegisterAllClasses;

namespace
{
// The engine's start-up without graphics, once per process: the shell may be launched again
// in one process (tests), and the class registry is built only once.
bool StartEngineNoGraphics()
{
    static bool started = false;
    if (started)
        return InitializeEngineNoGraphicsMinimal();
    started = true;
    return InitializeEngineNoGraphics(&RegisterAllClasses);
}

bool StartEngineGraphics(bool)
{
    return InitializeEngineGraphics();
}

// The orientations the player settings allow, and the one they start in: automatic rotation for
// default orientation 4, else the concrete one it names.
void InitializeOrientationsFromPlayerSettings()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    ScreenManager* screen = GetScreenManagerPtr();
    if (settings == nullptr || screen == nullptr)
        return;
    const bool allowed[4] = {settings->GetAutoRotationAllowed(0), settings->GetAutoRotationAllowed(1),
                             settings->GetAutoRotationAllowed(2), settings->GetAutoRotationAllowed(3)};
    screen->EnableOrientationsFromPlayerSettings(allowed);
    if (settings->defaultScreenOrientation == 4)
        screen->RequestOrientation(kAutoRotation);
    else
        screen->RequestConcreteOrientationFromPlayerSettings(settings->defaultScreenOrientation);
}
void ReloadAllTexturesForDevice()
{
    Texture::ReloadAll(true, true, false);
}

GfxDevice* MainGfxDeviceOrNull()
{
    return IsGfxDevice() ? &GetGfxDevice() : nullptr;
}

int GraphicsCapsNPOTSupport()
{
    return gGraphicsCaps.npot;
}

const GraphicsCaps* PlayerGraphicsCaps()
{
    return &gGraphicsCaps;
}

// The OpenGL ES devices present through the shell; the shell sets up the main display and makes
// its context current before the device is made.
GfxDevice* CreateShellGLES20Device()
{
    if (!KestoCreateContextGLES(2))
        return nullptr;
    return CreateGLES20GfxDevice(&PresentContextGLES, &GraphicsCaps::InitGLES20);
}

// The shell's context is always usable; it never asks for a reload.
bool ShellContextIsValid()
{
    return true;
}

bool ShellContextHandleInvalidState(bool* reload)
{
    if (reload != nullptr)
        *reload = false;
    return true;
}

// The devices hand their context between threads through the shell.
void AcquireShellContextGLES20()
{
    KestoAcquireContextGLES(2);
}
void ReleaseShellContextGLES20()
{
    KestoReleaseContextGLES(2);
}
void AcquireShellContextGLES30()
{
    KestoAcquireContextGLES(3);
}
void ReleaseShellContextGLES30()
{
    KestoReleaseContextGLES(3);
}

GfxDevice* CreateShellGLES30Device()
{
    if (!KestoCreateContextGLES(3))
        return nullptr;
    SetContextGLESHooks({&ShellContextIsValid, &ShellContextHandleInvalidState});
    return CreateGLES30GfxDevice(&PresentContextGLES, &GraphicsCaps::InitGLES30);
}

bool IsGLES2Backend(int api)
{
    return api == 1 || api == 2;
}

// The 3.0 back end's records own their texture or renderbuffer; the shell's objects are the
// shell's to delete, so its records let go of them before they are freed.
void FreeShellRecordGLES30(void* surface)
{
    if (surface == nullptr)
        return;
    RenderSurfaceGLES30* record = RenderSurfaceGLES30::FromBase(static_cast<RenderSurfaceBase*>(surface));
    if (record->GetType() == RenderSurfaceGLES30::kTypeRenderBuffer)
        static_cast<RenderBufferGLES30*>(record)->Disown();
    else
        record->textureID = TextureID();
    KestoDestroyExternalColorSurfaceGLES30(surface);
}

void* UpdateShellRecordGLES30(void* old, RenderSurfaceBase* made)
{
    // The new record took the old one's texture id: the old one must not release it.
    if (old != nullptr)
        static_cast<RenderSurfaceBase*>(old)->textureID = TextureID();
    FreeShellRecordGLES30(old);
    return made;
}

// What graphics set-up reads: the device factories of the interfaces the shell can select and
// the selection itself. A factory already registered (a test's) stays.
void InstallGraphicsDeviceSetup()
{
    if (GetGfxDeviceFactory(kGfxRendererOpenGLES20) == nullptr)
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, &CreateShellGLES20Device);
    if (GetGfxDeviceFactory(kGfxRendererOpenGLES30) == nullptr)
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, &CreateShellGLES30Device);
    if (GetThreadOwnershipGLESHooks(2).acquire == nullptr)
        SetThreadOwnershipGLESHooks(2, {&AcquireShellContextGLES20, &ReleaseShellContextGLES20});
    if (GetThreadOwnershipGLESHooks(3).acquire == nullptr)
        SetThreadOwnershipGLESHooks(3, {&AcquireShellContextGLES30, &ReleaseShellContextGLES30});
    InstallMetalGraphicsSetup(&PresentContextGLES);
    // The threaded client, for a set-up that asks for one (the headless run's --gfx-threaded).
    SetGfxDeviceClientMaker(&MakeGfxDeviceClient);
    if (GetSelectedRenderingAPISource() == nullptr)
        SetSelectedRenderingAPISource(&KestoGetSelectedGLESVersion);
    // "!!GLES" and "!!GLES3" program texts become GLSL programs of the OpenGL ES devices.
    if (GetGpuProgramFactory(kGpuProgramFactoryGLSL) == nullptr)
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &CreateGlslGpuProgramGLES);
    // A shader's programs are compiled when first drawn: of the built-in and loaded shaders' many
    // programs, start-up compiles only those its first frames draw.
    SetGpuProgramsBuiltOnFirstUse(true);
    // What the device reloads after its context was lost or rebuilt: textures, and every shader
    // parsed again for the new device.
    GfxDeviceReloadHooks reload = GetGfxDeviceReloadHooks();
    if (reload.reloadAllTextures == nullptr)
        reload.reloadAllTextures = &ReloadAllTexturesForDevice;
    if (reload.reloadAllShaders == nullptr)
        reload.reloadAllShaders = &Shader::ReloadAllShaders;
    if (reload.releaseAllRenderTextures == nullptr)
        reload.releaseAllRenderTextures = &RenderTexture::ReleaseAll;
    SetGfxDeviceReloadHooks(reload);
    // Textures upload to the main-thread device and size themselves by its non-power-of-two
    // support; render textures keep the device's active targets.
    if (Texture::GetDeviceSource() == nullptr)
        Texture::SetDeviceSource(&MainGfxDeviceOrNull);
    if (Texture::GetNPOTSupportSource() == nullptr)
        Texture::SetNPOTSupportSource(&GraphicsCapsNPOTSupport);
    // Render textures, volume textures and the built-ins read the device's capabilities; the
    // built-ins bind the device's texture properties, render textures the global sheet.
    if (Texture::GetCapsSource() == nullptr)
        Texture::SetCapsSource(&PlayerGraphicsCaps);
    Texture::ShaderPropertyHooks shaderHooks = Texture::GetShaderPropertyHooks();
    if (shaderHooks.bindBuiltinTexture == nullptr)
        shaderHooks.bindBuiltinTexture = &Fennic::BindBuiltinTexEnv;
    if (shaderHooks.setGlobalTexture == nullptr)
        shaderHooks.setGlobalTexture = &Fennic::SetGlobalTextureIdentity;
    Texture::SetShaderPropertyHooks(shaderHooks);
    // The device's custom markers are the player's render events.
    if (GetPluginRenderMarkerFunction() == nullptr)
        SetPluginRenderMarkerFunction(&PluginsRenderMarker);
}
} // namespace

void KestoInitializeScriptingBackend()
{
    InitializeScriptingBackend();
}

int KestoParseCommandLine(int argc, char* argv[])
{
    RuntimeInitialize();
    SetupArgv(argc, const_cast<const char**>(argv));
    return 1;
}

void KestoInitApplicationNoGraphics(const char* bundlePath)
{
    const std::string dataFolder = AppendPathName(bundlePath, "Data");
    const std::string scriptFolder = AppendPathName(dataFolder, "Managed");
    if (!InitializeBraskFromMain(scriptFolder, scriptFolder))
        FailStartup("BRASK intialization failed");
    gPlayerLoopServices.framerateChanged = &FramerateChanged;
    if (gPlayerEngineHooks.initializeEngineNoGraphics == nullptr)
        gPlayerEngineHooks.initializeEngineNoGraphics = &StartEngineNoGraphics;
    if (gPlayerEngineHooks.initializeEngineGraphics == nullptr)
        gPlayerEngineHooks.initializeEngineGraphics = &StartEngineGraphics;
    if (gPlayerEngineHooks.checkGPUSupported == nullptr)
        gPlayerEngineHooks.checkGPUSupported = &GraphicsCaps::CheckGPUSupported;
    if (gPlayerEngineHooks.cleanupEngine == nullptr)
        gPlayerEngineHooks.cleanupEngine = &CleanupEngine;
    if (gPlayerEngineHooks.loadMainData == nullptr)
        gPlayerEngineHooks.loadMainData = &LoadMainData;
    if (gPlayerLoopServices.updatePreloadManager == nullptr)
        gPlayerLoopServices.updatePreloadManager = &UpdatePreloading;
    // Game Center's queued results reach the scripts one per frame.
    if (gPlayerLoopServices.runGameCenterCallbacks == nullptr)
        gPlayerLoopServices.runGameCenterCallbacks = &GameCenter::ExecuteGameCenterCallbacks;
    if (gPlayerEngineHooks.onQuit == nullptr)
        gPlayerEngineHooks.onQuit = &StopPreloadManager;
    // While a user-authorization request waits, its dialog alone gets the GUI's events.
    GUIManager::SetAuthorizationDialogFunction([] { return GetUserAuthorizationManager().GetAuthorizationDialog(); });
    // The display manager hands the main display's rendering resolution to the screen manager (the
    // movie player's pause is installed with the player's loop services).
    SetMainRenderingResolutionCallback(&KestoRequestRenderingResolution);
    // A disconnected screen's buffers leave every camera before its connection goes.
    SetDisableRenderBuffersCallback(&KestoDisableRenderBuffers);
    // Web transfers over the platform's URL loading (the hardware report is the first user).
    if (WWW::GetPlatformCreateFunction() == nullptr)
        InstallPlatformWWW();
    PreloadShellServices shell = GetPreloadShellServices();
    shell.loadLevelFromThread = &PlayerLoadLevelFromThread;
    // On the virtual clock the loading thread's own work is taken up on frames the clock fixes.
    shell.fixesFramesOfWork = [] { return uikit::GetClock().isVirtual(); };
    SetPreloadShellServices(shell);
    if (!PlayerInitEngineNoGraphics(dataFolder, bundlePath))
        FailStartup("engine intialization failed");
    InitializeOrientationsFromPlayerSettings();
}

void KestoInitApplicationGraphics()
{
    InstallGraphicsDeviceSetup();
    if (!InitializeGfxDevice())
        FailStartup("gfx device intialization failed");
    GfxInited_KestoCallback();
    if (!PlayerInitEngineGraphics(false))
        FailStartup("gfx intialization failed");
    KestoCoreMotionStart();
    iphone::InputInit();
}

void KestoLoadApplication()
{
    PlayerLoadFirstLevel();
    if (IsGfxDevice())
        GetGfxDevice().BeginFrameStats();
}

void KestoPlayerLoop()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    PlayerLoop(false, true, nullptr);
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr && input->ShouldQuit())
    {
        KestoCleanupForQuit();
        std::fflush(stdout);
        std::exit(0);
    }
}

void KestoCleanupForQuit()
{
    PlayerCleanup(true, true);
    RuntimeCleanup();
    CleanupBraskAtQuit();
}

void KestoForcedPlayerLoop()
{
    PlayerLoop(false, true, nullptr);
}

void KestoInputProcess()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    // The gyroscope's readout; touches convert to the screen manager's pixels; then the touch
    // step, the mouse simulation and the controller poll.
    KestoUpdateGyroData();
    if (ScreenManager* screen = GetScreenManagerPtr())
        iphone::SetTouchScreenSize(screen->GetWidth(), screen->GetHeight());
    InputProcess();
}

void KestoPause(int pause)
{
    SetPlayerPause(pause != 0 ? kPlayerPaused : kPlayerRunning);
    PlayerPrefs::Sync();
}

bool KestoIsPaused()
{
    return GetPlayerPause() == kPlayerPaused;
}

void KestoSetPlayerFocus(int focus)
{
    SetPlayerFocus(focus != 0);
}

bool KestoIsRenderingAPISupported(int api)
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    const int target = settings != nullptr ? settings->targetIOSGraphics : -1;
    return target == -1 || target >= api;
}

int KestoGetTargetFPS()
{
    const int rate = GetTargetFrameRate();
    if (rate <= 0)
        return 30;
    return std::min(rate, 60);
}

bool KestoUse32bitDisplayBuffer()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr || settings->use32BitDisplayBuffer;
}

bool KestoUse24bitDepthBuffer()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr || settings->use24BitDepthBuffer;
}

bool KestoUseAnimatedAutorotation()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr || settings->useOSAutorotation;
}

int KestoGetTargetResolution()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->targetResolution : 0;
}

int KestoGetAccelerometerFrequency()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->accelerometerFrequency : 60;
}

int KestoGetDesiredMSAASampleCount(int defaultSampleCount)
{
    QualitySettings* quality = GetQualitySettingsPtr();
    const int count = quality != nullptr ? quality->GetCurrent().antiAliasing : defaultSampleCount;
    return std::clamp(count, 0, 4);
}

void KestoRequestRenderingResolution(unsigned width, unsigned height)
{
    printf_console("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(static_cast<int>(width), static_cast<int>(height), true, -1);
}

bool KestoIsOrientationEnabled(int mask)
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && (screen->GetEnabledOrientations() & mask) != 0;
}

int KestoRequestedScreenOrientation()
{
    return g_ViewInfo.requestedOrientation;
}

void KestoGetRenderingResolution(unsigned* width, unsigned* height)
{
    // No requested size (0 or less) means the back buffer's.
    *width = static_cast<unsigned>(g_ViewInfo.requestedWidth > 0 ? g_ViewInfo.requestedWidth : g_ViewInfo.screenWidth);
    *height =
        static_cast<unsigned>(g_ViewInfo.requestedHeight > 0 ? g_ViewInfo.requestedHeight : g_ViewInfo.screenHeight);
}

void KestoGetSystemResolution(unsigned* width, unsigned* height)
{
    // The on-screen buffer is the game view in pixels, whatever rendering resolution the screen
    // manager answers (that one follows the back buffer, which is the target when it is smaller).
    *width = static_cast<unsigned>(g_ViewInfo.viewWidth);
    *height = static_cast<unsigned>(g_ViewInfo.viewHeight);
}

void KestoReportResizeView(unsigned width, unsigned height, int orientation)
{
    ViewInfo_OnViewResized(static_cast<int>(width), static_cast<int>(height), orientation);
}

void KestoFinishRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
}

void* KestoCreateUpdateExternalColorSurfaceGLES(int api, void* surface, unsigned texture, unsigned renderbuffer,
                                                int width, int height, bool is32bit, int samples, bool isBackBuffer)
{
    if (IsGLES2Backend(api))
        return KestoCreateUpdateExternalColorSurfaceGLES2(surface, texture, renderbuffer, width, height, is32bit,
                                                          samples, isBackBuffer);
    return UpdateShellRecordGLES30(surface,
                                   KestoCreateUpdateExternalColorSurfaceGLES30(surface, texture, renderbuffer, width,
                                                                               height, is32bit, samples, isBackBuffer));
}

void* KestoCreateUpdateExternalDepthSurfaceGLES(int api, void* surface, unsigned texture, unsigned renderbuffer,
                                                int width, int height, bool is24bit, int samples, bool isBackBuffer)
{
    if (IsGLES2Backend(api))
        return KestoCreateUpdateExternalDepthSurfaceGLES2(surface, texture, renderbuffer, width, height, is24bit,
                                                          samples, isBackBuffer);
    return UpdateShellRecordGLES30(surface,
                                   KestoCreateUpdateExternalDepthSurfaceGLES30(surface, texture, renderbuffer, width,
                                                                               height, is24bit, samples, isBackBuffer));
}

void KestoDestroyExternalColorSurfaceGLES(int api, void* surface)
{
    if (surface == nullptr)
        return;
    if (IsGLES2Backend(api))
        KestoDestroyExternalColorSurfaceGLES2(surface);
    else
        FreeShellRecordGLES30(surface);
}

void KestoDestroyExternalDepthSurfaceGLES(int api, void* surface)
{
    if (surface == nullptr)
        return;
    if (IsGLES2Backend(api))
        KestoDestroyExternalDepthSurfaceGLES2(surface);
    else
        FreeShellRecordGLES30(surface);
}

void KestoRegisterFBO(int api, void* color, void* depth, unsigned framebuffer)
{
    auto* colorSurface = static_cast<RenderSurfaceBase*>(color);
    auto* depthSurface = static_cast<RenderSurfaceBase*>(depth);
    if (!IsGLES2Backend(api))
    {
        internal::RegisterExternalFBOGLES30(colorSurface, depthSurface, framebuffer);
        return;
    }
    internal::RegisterExternalFBO(colorSurface, depthSurface, framebuffer);
}

void KestoSetDefaultFBO(int api, void* color, void* depth)
{
    auto* colorSurface = static_cast<RenderSurfaceBase*>(color);
    auto* depthSurface = static_cast<RenderSurfaceBase*>(depth);
    if (colorSurface == nullptr || depthSurface == nullptr)
        return;
    if (IsGLES2Backend(api))
        internal::SetExternalDefaultFBO(colorSurface, depthSurface);
    else
        internal::SetExternalDefaultFBOGLES30(colorSurface, depthSurface);
    // The screen size is not touched here: present preparation makes the system buffers the
    // default only to copy a smaller target into them, and the screen keeps the target's size.
    // A rebuilt surface's size reaches the screen manager through KestoReportBackbufferChange.
}

bool KestoIsCaptureScreenshotRequested()
{
    return IsScreenshotQueued();
}

void KestoCaptureScreenshot()
{
    UpdateCaptureScreenshot();
}

void KestoBlitToSystemFB(unsigned texture, unsigned width, unsigned height, unsigned systemWidth, unsigned systemHeight)
{
    // The 2.0 back end binds the default frame buffer just before it draws: the system buffer
    // that the shell has just made the default is bound now.
    const bool canBlit = CurrentContextCanBlitGLES();
    if (!canBlit)
        internal::PrepareDrawIntoActiveFBO();
    // The copy covers the whole system buffer: the window rectangle and viewport follow it until
    // the copy is done.
    const RenderManager::WindowRect savedWindow = RenderManager::GetWindowRect();
    GLint savedViewport[4] = {};
    gGL.GetIntegerv(GL_VIEWPORT, savedViewport);
    RenderManager::SetWindowRect(RenderManager::WindowRect(0.0F, 0.0F, float(systemWidth), float(systemHeight)));
    gGL.Viewport(0, 0, static_cast<GLsizei>(systemWidth), static_cast<GLsizei>(systemHeight));

    // The screen manager's blit texture stands for the target: its size, texel size, and its
    // device id naming the native texture.
    LowerResBlitTexture* blit = nullptr;
    if (ScreenManager* screen = GetScreenManagerPtr(); screen != nullptr && IsGfxDevice())
    {
        blit = screen->GetBlitTexture();
        blit->SetSize(static_cast<int>(width), static_cast<int>(height));
        if (width != 0 && height != 0)
            blit->SetTexelSize(1.0F / float(width), 1.0F / float(height));
        GetGfxDevice().UpdateExternalTextureFromNative(blit->GetTextureID(), static_cast<intptr_t>(texture));
    }

    // Colour only, to transparent black; depth neither tested nor written.
    gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gGL.ClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    gGL.Disable(GL_DEPTH_TEST);
    gGL.DepthMask(GL_FALSE);

    if (blit != nullptr && ImageFilters::HasBlitCopyMaterial())
    {
        // The engine's own full-screen copy into the default frame buffer, on both devices. The
        // copy above set GL state behind the device's record.
        GetGfxDevice().InvalidateState();
        ImageFilters::Blit(blit, nullptr);
    }
    else if (canBlit)
    {
        // Without the engine's copy shader: the default frame buffer is bound for drawing; the texture is read through
        // a frame buffer of its own, made for the copy.
        GLint draw = 0;
        gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &draw);
        GLuint read = 0;
        gGL.GenFramebuffers(1, &read);
        gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, read);
        gGL.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
        gGL.BlitFramebuffer(0, 0, static_cast<GLint>(width), static_cast<GLint>(height), 0, 0,
                            static_cast<GLint>(systemWidth), static_cast<GLint>(systemHeight), GL_COLOR_BUFFER_BIT,
                            GL_LINEAR);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(draw));
        gGL.DeleteFramebuffers(1, &read);
    }
    else
        DrawTextureQuadGLES(texture);

    // The device's record of the GL state no longer holds: the copy set state behind it.
    if (IsGfxDevice())
        GetGfxDevice().InvalidateState();
    RenderManager::SetWindowRect(savedWindow);
    gGL.Viewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
}

void KestoReportBackbufferChange(void* colorBuffer, void* depthBuffer, unsigned width, unsigned height)
{
    if (colorBuffer != nullptr && depthBuffer != nullptr)
    {
        // The records are the Metal back end's when Metal was selected.
        if (KestoSelectedRenderingAPI() == 4)
            KestoSetAsDefaultFBOMetal(colorBuffer, depthBuffer);
        else
            KestoSetDefaultFBO(KestoSelectedRenderingAPI(), colorBuffer, depthBuffer);
    }
    ViewInfo_OnBackbufferResized(static_cast<int>(width), static_cast<int>(height));
}

void KestoUpdateDisplayList()
{
    // The scripts hear of the change in the next pass.
    iphone::ShouldFireDisplaysUpdated();
    PublishDisplayList();
}

bool KestoHasRenderingAPIExtension(const char* name)
{
    if (!IsGfxDevice() || gGL.GetString == nullptr)
        return false;
    const GLubyte* list = gGL.GetString(GL_EXTENSIONS);
    // A whole name of the space-separated list, never a prefix of a longer one.
    return FindGLExtension(reinterpret_cast<const char*>(list), name);
}

void KestoDisableRenderBuffers(void*, void*)
{
    // No camera renders into a texture of its own yet, so finishing the commands is all there is.
    KestoFinishRendering();
}

int KestoGetSelectedGLESVersion()
{
    return KestoSelectedRenderingAPI();
}

void KestoSetJoystickPosition(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickPosition(joystick, axis, value);
}

void KestoSetKeyState(int key, unsigned char state)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetKeyState(key, state != 0);
}

int KestoStringToKey(const char* name)
{
    return name != nullptr ? StringToKey(name) : 0;
}

void KestoDidAccelerate(float x, float y, float z, double timestamp)
{
    iphone::OnDidAccelerate(x, y, z, timestamp);
}

const char* GetVendorIdentifier()
{
    return KestoVendorIdentifier();
}

const char* GetAdvertisingIdentifier()
{
    return KestoAdvertisingIdentifier();
}

bool IsAdvertisingTrackingEnabled()
{
    return KestoAdvertisingTrackingEnabled();
}

void KestoSensorsSetGyroRotationRate(int index, float x, float y, float z)
{
    iphone::SetGyroRotationRate(index, x, y, z);
}

void KestoSensorsSetGyroRotationRateUnbiased(int index, float x, float y, float z)
{
    iphone::SetGyroRotationRateUnbiased(index, x, y, z);
}

void KestoSensorsSetGravity(int index, float x, float y, float z)
{
    iphone::SetGravity(index, x, y, z);
}

void KestoSensorsSetUserAcceleration(int index, float x, float y, float z)
{
    iphone::SetUserAcceleration(index, x, y, z);
}

void KestoSensorsSetAttitude(int index, float x, float y, float z, float w)
{
    iphone::SetAttitude(index, x, y, z, w);
}

void KestoADBannerViewWasClicked(void*)
{
    iphone::ShouldFireAdBannerWasClicked();
}

void KestoADBannerViewWasLoaded(void*)
{
    iphone::ShouldFireAdBannerWasLoaded();
}

void KestoADInterstitialADWasLoaded(void*)
{
    iphone::ShouldFireAdInterstitialWasLoaded();
}

void KestoSendRemoteNotificationError(const NSError& error)
{
    iphone::OnProcessRemoteNotificationError(error);
}
