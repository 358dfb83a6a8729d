#pragma once
// The render manager: the frame's camera order. Enabled cameras register here; once a frame the
// player loop renders the off-screen cameras (those with a target texture) and then the on-screen
// cameras, each list in ascending depth. Additions and removals asked for while a pass runs wait
// until it ends. The manager also keeps the current viewport and camera of the frame, the camera
// renderables drawn at fixed render-queue positions and the behaviours that receive
// "OnRenderObject".
//
// The window rectangle (where the game's view lies in the back buffer, in pixels from the bottom
// left) is process-wide and defined in this header: the graphics contexts and the texture code
// below the camera library set and read it without linking the manager. While the manager exists
// a change of it reaches the on-screen cameras.
#include <list>
#include <map>

#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/GameCode/Behaviour.h"     // the OnRenderObject list
#include "Runtime/Math/Rect.h"

class Camera;
class CullResults;

// Something drawn into every camera at a render-queue position (halos, projectors).
class Renderable
{
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(CullResults& cullResults) = 0;
};

class RenderManager
{
public:
    typedef Rectf WindowRect;
    typedef std::list<PPtr<Camera>> CameraContainer;
    typedef std::multimap<int, Renderable*> Renderables;

    // Made by the graphics settings' class initialisation, destroyed by its clean-up.
    static void InitializeClass();
    static void CleanupClass();

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddRemoveCamerasDelayed();
    void RenderOffscreenCameras();
    void RenderCameras();

    // Waits for the particle jobs, then brings every renderer's transform and bounds up to date.
    static void UpdateAllRenderers();
    // The renderers' own update (Renderer::UpdateAllRenderersInternal), which the renderer class
    // installs at its initialisation: the renderer components live above this library.
    static void SetUpdateAllRenderersInternal(void (*update)());
    static void (*GetUpdateAllRenderersInternal())();
    // The wait for the particle systems' update jobs (ParticleSystem::SyncJobs), which the
    // particle system class installs at its initialisation: it lives above this library.
    static void SetSyncParticleJobs(void (*sync)());

    Camera* GetCurrentCameraPtr() const;
    Camera& GetCurrentCamera() const { return *GetCurrentCameraPtr(); }
    void SetCurrentCamera(Camera* camera);
    const int* GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const int viewport[4]);

    const CameraContainer& GetOnscreenCameras() const { return m_Cameras; }
    const CameraContainer& GetOffscreenCameras() const { return m_OffScreenCameras; }
    bool IsInsideRenderOrCull() const { return m_InsideRenderOrCull; }

    void AddCameraRenderable(Renderable* renderable, int queue);
    void RemoveCameraRenderable(Renderable* renderable);
    const Renderables& GetRenderables() const { return m_Renderables; }

    void AddOnRenderObject(BehaviourListNode& node) { m_OnRenderObjectCallbacks.push_back(node); }
    void InvokeOnRenderObjectCallbacks();

    static void SetWindowRect(const WindowRect& rect)
    {
        Window() = rect;
        if (s_WindowChanged != nullptr)
            s_WindowChanged();
    }
    static const WindowRect& GetWindowRect() { return Window(); }
    // The window rectangle as a device viewport (x, y, width, height): the origin rounded half
    // up, the far edges rounded so that neighbouring rectangles tile without gaps.
    static void GetWindowViewport(int out[4])
    {
        const WindowRect& r = Window();
        out[0] = RoundHalfUp(r.x);
        out[1] = RoundHalfUp(r.y);
        out[2] = int(r.x + r.width + 0.5F) - out[0];
        out[3] = int(r.y + r.height + 0.5F) - out[1];
    }
    // Rounds half up, towards minus infinity for negative values.
    static int RoundHalfUp(float v)
    {
        const float shifted = v + 0.5F;
        return shifted >= 0.0F ? int(shifted) : int(shifted - 0.99999994F);
    }

    static inline RenderManager* s_Instance = nullptr;

private:
    RenderManager();
    ~RenderManager();
    void WindowSizeChanged();
    static void Remove(CameraContainer& list, Camera* camera);
    void InsertByDepth(CameraContainer& list, Camera* camera);
    void RenderOffscreenCamera(Camera* camera);

    static WindowRect& Window()
    {
        static WindowRect rect;
        return rect;
    }
    static inline void (*s_WindowChanged)() = nullptr;

    PPtr<Camera> m_CurrentCamera;
    CameraContainer m_Cameras;
    CameraContainer m_OffScreenCameras;
    CameraContainer m_CamerasToAdd;
    CameraContainer m_CamerasToRemove;
    bool m_InsideRenderOrCull = false;
    int m_CurrentViewport[4] = {0, 0, 128, 128};
    Renderables m_Renderables;
    ListT<Behaviour> m_OnRenderObjectCallbacks;
};

inline RenderManager* GetRenderManagerPtr()
{
    return RenderManager::s_Instance;
}
inline RenderManager& GetRenderManager()
{
    return *RenderManager::s_Instance;
}
