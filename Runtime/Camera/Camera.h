#pragma once
// The camera component: turns its game object's transform into a view. It owns the projection
// parameters, the normalized viewport, the clear settings, the layers it renders, its render
// target and its place in the frame order (it registers with the render manager while enabled).
//
// Sections: stored data and life cycle; setters; matrices (rebuilt lazily: a setter marks what it
// invalidates, the first getter rebuilds, explicit matrices stay until their setter resets them);
// rectangles; space conversions; render targets; the render steps the render manager calls.
#include <cstdint>
#include <string>

#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // RenderSurfaceHandle
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"

class Camera;
class CullResults;
struct ImageFilter;
class Material;
class RenderTexture;
class Shader;
struct CullingParameters;
class Plane;
struct RenderLoop;

// A 32-bit layer set stored as its own type ("BitField", version 2).
struct BitField
{
    uint32_t m_Bits = 0;

    static const char* GetTypeString() { return "BitField"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", 0x400001);
    }
};

// What one culling of a camera is asked to do (Camera::Cull fills it; other callers, such as
// rendering with a replacement shader, pass their own).
struct CameraCullingParameters
{
    // Culling flags.
    enum
    {
        kCullFlagForceEvenIfCameraIsNotActive = 0x01,
        kCullFlagOcclusionCull = 0x02,
        kCullFlagNeedsLighting = 0x04,
    };

    Camera* cullingCamera = nullptr;
    Shader* replacementShader = nullptr;
    int replacementTagID = 0;
    bool replacementTagSet = false;
    int cullFlag = 0;
    void* umbraDebugRenderer = nullptr;
    int umbraDebugFlags = 0;
};

// What cameras read of the player's settings; the player installs it at start-up (unset: the
// forward path and no shadow distance).
struct CameraSettingsHooks
{
    int (*runtimeRenderingPath)() = nullptr;
    float (*shadowDistance)() = nullptr;
    // The current quality level's anti-aliasing (unset: 0).
    int (*antiAliasing)() = nullptr;
};
CameraSettingsHooks& GetCameraSettingsHooks();

// The canvas steps an on-demand render runs first, when their providers registered them: line the
// canvases up with their cameras, let them prepare for rendering, emit one camera's geometry.
struct CameraCanvasHooks
{
    void (*alignCanvasesWithCameras)() = nullptr;
    void (*willRenderCanvases)() = nullptr;
    void (*emitGeometryForCamera)(Camera& camera) = nullptr;
};
CameraCanvasHooks& GetCameraCanvasHooks();

// The device state an on-demand render saves and gives back: the viewport, the active render
// texture and the current camera (instance ids, 0 for the back buffer or none), and the device's
// view, world and projection matrices.
struct CameraRenderOldState
{
    int viewport[4] = {};
    int activeRenderTextureID = 0;
    int cameraID = 0;
    Matrix4x4f view;
    Matrix4x4f world;
    Matrix4x4f projection;
};

// What a camera draws after its scene and image filters: the GUI layer of its game object. The
// GUI layer class installs it when it is registered (unset: nothing is drawn).
typedef void (*CameraGUILayerRenderer)(Camera& camera);
void SetCameraGUILayerRenderer(CameraGUILayerRenderer renderer);
CameraGUILayerRenderer GetCameraGUILayerRenderer();

class Camera : public Behaviour
{
    REGISTER_DERIVED_CLASS(Camera, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    // What is cleared before drawing.
    enum ClearMode
    {
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4,
    };
    // Rendering paths; -1 takes the player setting.
    enum RenderingPath
    {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertex = 0,
        kRenderPathForward = 1,
        kRenderPathPrePass = 2,
    };
    static constexpr int kMaxTargetBuffers = 4;

    Camera(MemLabelId label, ObjectCreationMode mode);
    ~Camera() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // -- Stored data -------------------------------------------------------------------------
    unsigned GetClearFlags() const { return m_ClearFlags; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetFov() const { return m_FieldOfView; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    float GetDepth() const { return m_Depth; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    uint32_t GetEventMask() const { return m_EventMask; }
    int GetRenderingPath() const { return m_RenderingPath; }
    unsigned GetTargetDisplay() const { return m_TargetDisplay; }
    bool GetHDR() const { return m_HDR; }
    bool GetUseOcclusionCulling() const { return m_OcclusionCulling; }
    void SetUseOcclusionCulling(bool on) { m_OcclusionCulling = on; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    void SetStereoSeparation(float separation) { m_StereoSeparation = separation; }
    void SetStereoConvergence(float convergence) { m_StereoConvergence = convergence; }
    float GetAspect() const { return m_Aspect; }
    int GetSortMode() const { return m_SortMode; }
    // Bit 0 a depth texture, bit 1 a depth-normals texture, made before the scene is drawn.
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    // The deferred path clears the stencil buffer once its lights are drawn.
    bool GetClearStencilAfterLightingPass() const { return m_ClearStencilAfterLightingPass; }
    void SetClearStencilAfterLightingPass(bool clear) { m_ClearStencilAfterLightingPass = clear; }

    // -- Setters (each marks what it invalidates) --------------------------------------------
    void SetFov(float fov);
    void SetNear(float nearClip);
    void SetFar(float farClip);
    void SetOrthographicSize(float size);
    void SetOrthographic(bool orthographic);
    // An explicit aspect, kept until ResetAspect.
    void SetAspect(float aspect);
    // Back to the pixel rectangle's width / height (1 for no height).
    void ResetAspect();
    void SetNormalizedViewportRect(const Rectf& rect);
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    void SetClearFlags(unsigned flags) { m_ClearFlags = flags; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    // Takes effect in the render order when the camera is next added (AwakeFromLoad re-adds it).
    void SetDepth(float depth) { m_Depth = depth; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    void SetTargetDisplay(unsigned display) { m_TargetDisplay = display; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    // The aspect follows the new window size while it is implicit.
    void WindowSizeHasChanged();

    // -- Matrices ----------------------------------------------------------------------------
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    // The inverse of the world-to-camera matrix, cached with it.
    const Matrix4x4f& GetCameraToWorldMatrix() const;
    void GetImplicitProjectionMatrix(float nearClip, float farClip, Matrix4x4f& out) const;
    void GetSkyboxProjectionMatrix(float nearClip, Matrix4x4f& out) const;
    // An explicit projection; an oblique one (row 2, columns 0 or 1 non-zero) leaves the skybox's
    // projection derived from the parameters.
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    bool IsImplicitWorldToCamera() const { return m_ImplicitWorldToCamera; }
    bool IsImplicitProjection() const { return m_ImplicitProjection; }
    bool IsImplicitSkyboxProjection() const { return m_ImplicitSkyboxProjection; }
    // The near and far planes, read back from an explicit projection when they can be.
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    Vector3f GetPosition() const;
    // How many times the cached matrices were rebuilt (each getter rebuilds only when dirty).
    int GetMatrixRebuildCount() const { return m_MatrixRebuilds; }

    // -- Rectangles --------------------------------------------------------------------------
    // The camera's pixel rectangle within its target (texture, target buffer or window).
    Rectf GetCameraRect(bool zeroOrigin) const;
    // Where this frame draws: the whole of a current target texture that is not the camera's own
    // (an intermediate one), otherwise the camera's rectangle.
    Rectf GetRenderRectangle() const;
    bool IsValidToRender() const;

    // -- Space conversions (x, y in pixels; z the distance along the view direction) ----------
    Vector3f WorldToScreenPoint(const Vector3f& p, bool* ok = nullptr) const;
    Vector3f ScreenToWorldPoint(const Vector3f& p) const;
    Vector3f WorldToViewportPoint(const Vector3f& p) const;
    Vector3f ViewportToWorldPoint(const Vector3f& p) const;
    Vector3f ScreenToViewportPoint(const Vector3f& p) const;
    Vector3f ViewportToScreenPoint(const Vector3f& p) const;
    Vector3f ViewportToCameraPoint(const Vector3f& p) const;
    Ray ScreenPointToRay(const Vector2f& p) const;
    Ray ViewportPointToRay(const Vector2f& p) const;
    float CalculateFarPlaneWorldSpaceLength() const;

    // -- Render targets ----------------------------------------------------------------------
    RenderTexture* GetTargetTexture() const;
    // Null renders into the back buffer.
    void SetTargetTexture(RenderTexture* rt);
    void SetTargetTextureBuffers(RenderTexture* rt, int count, const RenderSurfaceHandle* colors,
                                 RenderSurfaceHandle depth, RenderTexture* const* owningTextures);
    int GetTargetColorBufferCount() const { return m_TargetColorBufferCount; }
    RenderSurfaceHandle GetTargetColorBuffer(int index) const { return m_TargetColorBuffers[index]; }
    RenderSurfaceHandle GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* rt) { m_CurrentTargetTexture = rt; }

    // -- Culling -----------------------------------------------------------------------------
    // Per-layer cull distances (0 = the far plane), measured along the view direction, or as
    // spheres around the camera when spherical.
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistances(const float distances[32]);
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    // The shader every material's shader is replaced with, and the tag that picks its sub-shader.
    void SetReplacementShader(Shader* shader, const std::string& replacementTag);
    void ResetReplacementShader() { SetReplacementShader(nullptr, std::string()); }
    Shader* GetReplacementShader() const;
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }
    bool IsCulling() const { return m_IsCulling; }
    // The rendering path this camera uses on this device (the player setting for -1; deferred
    // falls back to forward, forward to vertex lit, when the device cannot do them).
    int CalculateRenderingPath() const;
    void CustomCull(const CameraCullingParameters& params, CullResults& results);
    void PrepareSceneCullingParameters(const CameraCullingParameters& params, int renderPath,
                                       CullResults& results) const;
    void CalculateCullingParameters(CullingParameters& params) const;
    // The six frustum planes of the world-to-clip matrix (exact near and far planes with an
    // implicit world-to-camera matrix) and the distance of the camera plane along the view.
    void CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float farClip, float& baseFarDistance,
                                bool implicitNearFar) const;
    void CalculateCustomCullingParameters(CullingParameters& params, const Plane* planes, int planeCount) const;

    // -- Render steps the render manager calls -----------------------------------------------
    // Render flags.
    enum
    {
        kRenderFlagStandalone = 0x01,
        kRenderFlagSetRenderTarget = 0x02,
        kRenderFlagPrepareImageFilters = 0x04,
        kRenderFlagDontRestoreRenderState = 0x08,
        kRenderFlagSetRenderTargetFinal = 0x10,
        kRenderFlagExplicitShaderReplace = 0x20,
        kRenderFlagKeepIntermediateRenderers = 0x40,
    };
    // A custom draw in place of the render loop (replacement-shader rendering).
    typedef void (*CustomRenderFunction)(Camera& camera, RenderLoop& loop, CullResults& results);

    void Cull(CullResults& results);
    // Renders this camera at once, outside the frame's camera order (scripts' Camera.Render):
    // brings the renderers up to date, saves the render state (unless
    // kRenderFlagDontRestoreRenderState), culls with the replacement shader, opens a device frame
    // when none is open (nothing is drawn while the device is in an invalid state), renders with
    // the flags plus kRenderFlagStandalone (plus kRenderFlagExplicitShaderReplace with a shader),
    // then restores the state and closes the frame it opened. A disabled camera renders too.
    void StandaloneRender(int renderFlags, Shader* replacementShader, const std::string& replacementTag);
    // The culling of an on-demand render: lights, forced even when inactive, occlusion when the
    // camera uses it, and the replacement shader with its tag.
    void StandaloneCull(Shader* replacementShader, const std::string& replacementTag, CullResults& results);
    // Makes the camera current and sets up its target and matrices, without culling.
    void StandaloneSetup();
    static void StoreRenderState(CameraRenderOldState& state);
    // The saved camera is current again (none when it was destroyed meanwhile) with its set-up;
    // then the saved texture, viewport and matrices.
    static void RestoreRenderState(const CameraRenderOldState& state);

    // The depth textures the depth-texture mode asks for, drawn before the scene (not on the
    // deferred path, which makes its own), with the soft-particles keyword.
    void UpdateDepthTextures(const CullResults& results);
    void RenderDepthTexture(const CullResults& results, RenderTexture*& rt, RenderTextureFormat format, Shader* shader,
                            const ColorRGBAf& clearColor, const char* propertyName);
    // Gives both depth textures back to the temporary pool.
    void CleanupDepthTextures();
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    // Draws from culled results: set-up, the render loop, the layers after the scene, the GUI
    // layer; refused (with a warning) while the camera is already rendering.
    void Render(CullResults& results, int renderFlags);
    void DoRender(CullResults& results, CustomRenderFunction customRender, int renderFlags);
    void DoRenderPostLayers();
    void DoRenderGUILayer();
    // Decides HDR and the target, binds it with the viewport, loads the matrices and the camera's
    // built-in shader values.
    void SetupRender(int renderFlags);
    // Binds the current target texture, else the camera's target buffers; returns the first
    // colour surface bound.
    RenderSurfaceHandle ApplyRenderTexture();
    void SetCameraShaderProps();
    bool CalculateUsingHDR() const;
    bool CalculateNeedsToRenderIntoRT() const;
    int CalculateAntiAliasingForRT() const;
    bool GetUsesScreenForCompositing(bool forceIntoRT) const;
    bool GetUsingHDR() const { return m_UsingHDR; }
    bool IsRendering() const { return m_IsRendering; }
    // The load-time warnings of a camera that asks for HDR it will not get.
    void DisplayHDRWarnings() const;

    // Clears by the clear flags (the skybox is the render loop's); colourOnly keeps depth and
    // stencil.
    void ClearNoSkybox(bool colourOnly);
    // Clears rect only (the scissor is set to it for the clear).
    void ClearFramebuffer(unsigned clearFlags, const Rectf& rect, const ColorRGBAf& color);
    // Into, and out of, the render loop's image filters.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);
    // The material of an enabled skybox component on the camera's game object, else the render
    // settings' skybox material.
    Material* GetSkyboxMaterial() const;
    // Draws the skybox when the camera clears to it and a skybox material exists.
    void RenderSkybox();
    // The "_PiTime" value at time t: t, 2t, 3t and 4t wrapped into [0, pi).
    static Vector4f PiTime(float t);

    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }
    // The one-frame renderers only this camera draws; emptied after it renders.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    // Never with a target texture; otherwise the screen's stereoscopic state.
    bool GetStereoEnabled() const;
    // Renders the two eyes, each with its own shifted view and projection and its own culling.
    void RenderStereo(int renderFlags);
    // The projection's horizontal shift of the eyes (each eye adds -1 or +1 times it).
    float GetStereoProjectionShift() const;

private:
    void SetDirty(bool worldToCamera, bool projection);
    void ResetAspectIfImplicit()
    {
        if (m_ImplicitAspect)
            ResetAspect();
    }

    // Stored.
    unsigned m_ClearFlags;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    float m_NearClip;
    float m_FarClip;
    float m_FieldOfView;
    bool m_Orthographic;
    float m_OrthographicSize;
    float m_Depth;
    BitField m_CullingMask;
    int m_RenderingPath;
    PPtr<RenderTexture> m_TargetTexture;
    unsigned m_TargetDisplay;
    bool m_HDR;
    bool m_OcclusionCulling;
    float m_StereoConvergence;
    float m_StereoSeparation;

    // Run time.
    RenderSurfaceHandle m_TargetColorBuffers[kMaxTargetBuffers];
    int m_TargetColorBufferCount = 1;
    RenderSurfaceHandle m_TargetDepthBuffer;
    RenderTexture* m_TargetBufferTextures[kMaxTargetBuffers] = {};
    RenderTexture* m_CurrentTargetTexture = nullptr;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_Aspect = 1.0F;
    int m_SortMode = 0;
    int m_CurrentTargetFace = -1;
    int m_DepthTextureMode = 0;
    float m_LayerCullDistances[32] = {};
    IntermediateRenderers m_IntermediateRenderers;
    bool m_LayerCullSpherical = false;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    // The tag's id, taken at the tag table's generation (0: not taken since the tag was set): looked
    // up once rather than at every cull.
    int m_ReplacementTagID = 0;
    uint64_t m_ReplacementTagGeneration = 0;

    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    mutable Matrix4x4f m_CameraToWorldMatrix;
    Matrix4x4f m_SkyboxProjectionMatrix;
    mutable bool m_DirtyWorldToCamera = true;
    mutable bool m_DirtyProjection = true;
    mutable bool m_DirtyWorldToClip = true;
    mutable bool m_DirtyCameraToWorld = true;
    mutable int m_MatrixRebuilds = 0;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitSkyboxProjection = true;
    bool m_ImplicitAspect = true;
    bool m_UsingHDR = false;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    bool m_ClearStencilAfterLightingPass = false;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    RenderLoop* m_RenderLoop = nullptr;
};

template <class TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_TargetTexture, "m_TargetTexture");
        return;
    }
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", 0x800);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", 0x800);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", 0x800);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

void RegisterClass_Camera();
