/*
 * Keeps two depth-ordered camera lists and walks each in its own pass, culling and then rendering
 * one camera at a time. While a pass runs, m_InsideRenderOrCull sends camera additions and
 * removals to two pending lists, and the end of the pass replays them, so the list being walked
 * never changes underneath the loop. The camera being rendered is published in m_CurrentCamera,
 * which is where grab passes find their target size and projection. InitializeClass creates the
 * single instance and installs the hooks through which script behaviours, grab passes and window
 * changes reach it; CleanupClass takes them out again.
 */
#include "Runtime/Camera/RenderManager.h"

#include <algorithm> // std::copy

#include "External/fennic/Library/pass.h" // grab passes
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h" // RectfToViewport
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderSeams.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Mono/ZedaDurerurod.h"

namespace
{
// What a grab pass reads of the camera being rendered: its whole target, its rectangle on that
// target, whether it renders in high dynamic range, and its projection.
bool CurrentCameraForGrabs(Fennic::GrabPassServices::CameraInfo& out)
{
    // Without a manager or a current camera the result is false and nothing has been written to
    // out.
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    if (camera == nullptr)
        return false;
    if (RenderTexture* target = camera->GetTargetTexture())
    {
        out.targetWidth = static_cast<float>(target->GetWidth());
        out.targetHeight = static_cast<float>(target->GetHeight());
    }
    else
    {
        // A camera without a target texture draws to the window, so the window rectangle supplies
        // the size.
        out.targetWidth = RenderManager::GetWindowRect().width;
        out.targetHeight = RenderManager::GetWindowRect().height;
    }
    RectfToViewport(camera->GetRenderRectangle(), out.viewport);
    out.hdr = camera->GetHDR();
    const float* projection = camera->GetProjectionMatrix().GetPtr();
    // The 16 floats of the matrix are copied, so out stays valid after the camera's projection
    // changes.
    std::copy(projection, projection + 16, out.projection);
    return true;
}

// Grab textures come from the temporary-texture pool and go back to it.
Fennic::GrabPassServices GrabServices()
{
    Fennic::GrabPassServices services;
    services.getCurrentCamera = &CurrentCameraForGrabs;
    // The callbacks capture nothing and look the pool up on every call, so they can be installed
    // before the pool exists; until then a request yields null and a release does nothing.
    services.getTempBuffer = [](int width, int height, int depthFormat, int colorFormat) -> RenderTexture* {
        RenderBufferManager* pool = GetRenderBufferManagerPtr();
        return pool != nullptr ? pool->GetTempBuffer(width, height, static_cast<DepthBufferFormat>(depthFormat),
                                                     static_cast<RenderTextureFormat>(colorFormat), 0)
                               : nullptr;
    };
    services.releaseTempBuffer = [](RenderTexture* texture) {
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->ReleaseTempBuffer(texture);
    };
    return services;
}
} // namespace

RenderManager::RenderManager() = default;

RenderManager::~RenderManager() = default;

void RenderManager::InitializeClass()
{
    // A second call leaves the existing instance and its hooks as they are.
    if (s_Instance != nullptr)
        return;
    s_Instance = new RenderManager();
    // The hook dereferences the instance without a null check, so it is set only once the instance
    // exists and is cleared before the instance is deleted.
    s_WindowChanged = [] { GetRenderManager().WindowSizeChanged(); };
    // Script behaviours that implement "OnRenderObject" join the manager's list while enabled.
    ZedaDurerurodServices services = GetZedaDurerurodServices();
    services.addOnRenderObject = [](BehaviourListNode& node) {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->AddOnRenderObject(node);
    };
    // Image-render methods of script behaviours join the camera of their game object.
    services.addImageFilter = [](Component& camera, const ImageFilter& filter) {
        if (Camera* c = dynamic_pptr_cast<Camera*>(&camera))
            c->AddImageFilter(filter);
    };
    services.removeImageFilter = [](Component& camera, Component* component, ImageFilter::Function function) {
        if (Camera* c = dynamic_pptr_cast<Camera*>(&camera))
        {
            // The filter to remove is rebuilt from its component and function, as the caller holds
            // no ImageFilter of its own.
            ImageFilter filter;
            filter.component = component;
            filter.function = function;
            c->RemoveImageFilter(filter);
        }
    };
    SetZedaDurerurodServices(&services);
    // Grab passes read the camera being rendered and take their textures from the pool.
    Fennic::SetGrabPassServices(GrabServices());
}

void RenderManager::CleanupClass()
{
    if (s_Instance == nullptr)
        return;
    // The service table is read, changed and written back whole, so entries installed by others
    // survive. All hooks go before the delete, since several of them lead to the instance.
    ZedaDurerurodServices services = GetZedaDurerurodServices();
    services.addOnRenderObject = nullptr;
    services.addImageFilter = nullptr;
    services.removeImageFilter = nullptr;
    SetZedaDurerurodServices(&services);
    s_WindowChanged = nullptr;
    Fennic::SetGrabPassServices(Fennic::GrabPassServices());
    delete s_Instance;
    s_Instance = nullptr;
}

void RenderManager::Remove(CameraContainer& list, Camera* camera)
{
    // Drops every entry equal to the camera, and does nothing if there is none, so callers need
    // not check for membership first.
    list.remove(PPtr<Camera>(camera));
}

void RenderManager::InsertByDepth(CameraContainer& list, Camera* camera)
{
    // Before the first existing camera of strictly greater depth: equal depths keep the order in
    // which they were added.
    auto it = list.begin();
    for (; it != list.end(); ++it)
    {
        // Entries that no longer resolve are stepped over. With depths 0, 1, 1, 2 in the list, a
        // new camera of depth 1 goes in just before the 2.
        const Camera* other = it->Resolve();
        if (other != nullptr && other->GetDepth() > camera->GetDepth())
            break;
    }
    list.insert(it, PPtr<Camera>(camera));
}

// Also the way to move a camera: its depth and target texture are read only at insertion, so a
// registered camera whose depth or target has changed takes its new place when it is added again.
void RenderManager::AddCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    if (m_InsideRenderOrCull)
    {
        // The latest request wins: an add cancels a pending removal, as RemoveCamera cancels a
        // pending add, so no camera waits in both lists.
        Remove(m_CamerasToRemove, camera);
        m_CamerasToAdd.push_back(PPtr<Camera>(camera));
        return;
    }
    // Taking the camera out of all four lists first keeps it registered once, even if it was added
    // twice or has moved between on-screen and off-screen.
    Remove(m_CamerasToAdd, camera);
    Remove(m_CamerasToRemove, camera);
    Remove(m_Cameras, camera);
    Remove(m_OffScreenCameras, camera);
    InsertByDepth(camera->GetTargetTexture() != nullptr ? m_OffScreenCameras : m_Cameras, camera);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    Remove(m_CamerasToAdd, camera);
    Remove(m_CamerasToRemove, camera);
    if (m_InsideRenderOrCull)
        m_CamerasToRemove.push_back(PPtr<Camera>(camera));
    else
    {
        Remove(m_Cameras, camera);
        Remove(m_OffScreenCameras, camera);
    }
    // A removed camera must not stay current; the first on-screen camera takes over, or none if
    // that list is empty.
    if (m_CurrentCamera == PPtr<Camera>(camera))
        m_CurrentCamera = m_Cameras.empty() ? PPtr<Camera>() : m_Cameras.front();
}

// Must run with m_InsideRenderOrCull false. Otherwise the calls below would queue their cameras
// again and the final clears would drop those requests.
void RenderManager::AddRemoveCamerasDelayed()
{
    CameraContainer toRemove;
    // Swapped into a local list because RemoveCamera itself erases from m_CamerasToRemove, which
    // would invalidate the iterator of a loop over that list. The same holds for the additions.
    toRemove.swap(m_CamerasToRemove);
    for (const PPtr<Camera>& camera : toRemove)
        RemoveCamera(camera.Resolve());
    CameraContainer toAdd;
    toAdd.swap(m_CamerasToAdd);
    for (const PPtr<Camera>& camera : toAdd)
        AddCamera(camera.Resolve());
    m_CamerasToRemove.clear();
    m_CamerasToAdd.clear();
}

// Culls and renders one camera; RenderCameras uses it too, for on-screen cameras without stereo. A
// null or disabled camera is skipped before culling.
void RenderManager::RenderOffscreenCamera(Camera* camera)
{
    CullResults results;
    if (camera == nullptr || !camera->GetEnabled())
        return;
    camera->Cull(results);
    // A script called from culling may have disabled the camera.
    if (camera->GetEnabled())
        camera->Render(results, 2);
    // Grab textures live for one camera's render.
    Fennic::Pass::ClearGrabPassFrameState();
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRenderOrCull = true;
    int savedViewport[4];
    // Rendering may change the current viewport through SetCurrentViewport; the value from before
    // the pass is put back after the last camera.
    std::copy(m_CurrentViewport, m_CurrentViewport + 4, savedViewport);
    for (const PPtr<Camera>& entry : m_OffScreenCameras)
    {
        Camera* camera = entry.Resolve();
        m_CurrentCamera = camera != nullptr ? entry : PPtr<Camera>();
        RenderOffscreenCamera(camera);
    }
    std::copy(savedViewport, savedViewport + 4, m_CurrentViewport);
    // Cleared before the replay, so that the queued requests take effect on the real lists instead
    // of being queued again.
    m_InsideRenderOrCull = false;
    AddRemoveCamerasDelayed();
}

void RenderManager::RenderCameras()
{
    m_InsideRenderOrCull = true;
    Kesto::Scene& scene = Kesto::GetScene();
    for (const PPtr<Camera>& entry : m_Cameras)
    {
        // Begin and end are called in pairs for each entry, including one whose camera is gone or
        // disabled.
        scene.BeginCameraRender();
        Camera* camera = entry.Resolve();
        if (camera != nullptr)
        {
            // Set before any culling or drawing, because code called from there asks the manager
            // for the current camera.
            m_CurrentCamera = entry;
            if (camera->GetEnabled() && camera->GetStereoEnabled())
                camera->RenderStereo(2);
            else
                RenderOffscreenCamera(camera);
        }
        else
            m_CurrentCamera = PPtr<Camera>();
        scene.EndCameraRender();
    }
    m_InsideRenderOrCull = false;
    AddRemoveCamerasDelayed();
}

namespace
{
// Kept outside the instance, so both can be installed before InitializeClass and stay in place
// after CleanupClass.
void (*gUpdateAllRenderersInternal)() = nullptr;
void (*gSyncParticleJobs)() = nullptr;
} // namespace

void RenderManager::SetUpdateAllRenderersInternal(void (*update)())
{
    gUpdateAllRenderersInternal = update;
}

void RenderManager::SetSyncParticleJobs(void (*sync)())
{
    gSyncParticleJobs = sync;
}

void (*RenderManager::GetUpdateAllRenderersInternal())()
{
    return gUpdateAllRenderersInternal;
}

void RenderManager::UpdateAllRenderers()
{
    if (gSyncParticleJobs != nullptr)
        gSyncParticleJobs();
    // Observers are told even when no renderer update is installed.
    NotifyRenderSeam(RenderSeam::kUpdateRenderers, nullptr);
    if (gUpdateAllRenderersInternal != nullptr)
        gUpdateAllRenderersInternal();
}

// Resolved on each call. Null when no camera is current, so GetCurrentCamera, which dereferences
// the result, may be used only while one is.
Camera* RenderManager::GetCurrentCameraPtr() const
{
    return m_CurrentCamera.Resolve();
}

void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = camera;
}

void RenderManager::SetCurrentViewport(const int viewport[4])
{
    std::copy(viewport, viewport + 4, m_CurrentViewport);
}

void RenderManager::WindowSizeChanged()
{
    for (const PPtr<Camera>& entry : m_Cameras)
        if (Camera* camera = entry.Resolve())
            camera->WindowSizeHasChanged();
}

// The pointer is not owned: whoever adds a renderable must remove it before destroying it. Several
// renderables may share a queue position.
void RenderManager::AddCameraRenderable(Renderable* renderable, int queue)
{
    m_Renderables.insert(std::make_pair(queue, renderable));
}

void RenderManager::RemoveCameraRenderable(Renderable* renderable)
{
    // The map is keyed by queue, not by renderable, so the whole map is searched and every entry
    // of the renderable goes. erase returns the next iterator, which keeps the walk valid.
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();)
        it = it->second == renderable ? m_Renderables.erase(it) : std::next(it);
}

void RenderManager::InvokeOnRenderObjectCallbacks()
{
    if (m_OnRenderObjectCallbacks.empty())
        return;
    // Walk a detached copy of the list: each node goes back into the list before its callback, so
    // a behaviour may unlink itself or others (unlinked ones leave the copy too) while we walk.
    ListT<Behaviour> pending;
    pending.append(m_OnRenderObjectCallbacks);
    // Each round moves one node out of pending, so the loop ends. A behaviour that joins during a
    // callback lands in the member list and is first called next time.
    while (ListNode<Behaviour>* node = pending.first())
    {
        m_OnRenderObjectCallbacks.push_back(*node);
        if (ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(node->GetData()))
            behaviour->InvokeOnRenderObject();
    }
}
