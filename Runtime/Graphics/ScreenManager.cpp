/*
 * Keeps the process's one screen manager and the view record g_ViewInfo, and fits requested sizes
 * to the orientation the shell reports. Requests are only recorded at first: the base class holds
 * them in its members until SetRequestedResolution applies them, while ScreenManagerIPhone also
 * writes them to g_ViewInfo, from which its size and orientation getters answer. The next
 * ViewInfo_OnViewResized turns the recorded size into the screen size. InitScreenManager has to
 * run before GetScreenManager is used.
 */
#include "Runtime/Graphics/ScreenManager.h"

#include <utility>

#include "External/fennic/Library/FastPropertyName.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Utilities/LogAssert.h"

ViewInfo g_ViewInfo;

namespace
{
ScreenManager* gScreenManager = nullptr;
Fennic::FastPropertyName gMainTexName;
// Null until the shell installs a callback, so callers test it first.
void (*gNotifyAutoOrientationChange)() = nullptr;

bool IsPortrait(int orientation)
{
    return orientation == kPortrait || orientation == kPortraitUpsideDown;
}

bool IsLandscape(int orientation)
{
    return orientation == kLandscapeLeft || orientation == kLandscapeRight;
}

// Whether a width and height have the wrong shape for an orientation (and must be swapped).
bool MisfitsOrientation(int orientation, int width, int height)
{
    // A square size fits every orientation, and values that are neither portrait nor landscape,
    // such as 0 or kAutoRotation, never ask for a swap.
    return (IsPortrait(orientation) && height < width) || (IsLandscape(orientation) && width < height);
}
} // namespace

// ---- ScreenManager --------------------------------------------------------------------------

ScreenManager::~ScreenManager()
{
    if (Object* texture = Object::IDToPointer(m_BlitTextureID))
        DestroySingleObject(texture);
}

LowerResBlitTexture* ScreenManager::GetBlitTexture()
{
    // A lookup that gives null or another type falls through to creation, and the new texture's id
    // then replaces the old one. Holding an id instead of a pointer lets the engine's clean-up
    // destroy the texture first.
    if (auto* texture = dynamic_cast<LowerResBlitTexture*>(Object::IDToPointer(m_BlitTextureID)))
        return texture;
    // Made the way the engine makes its objects, so its clean-up frees it the same way.
    auto* texture = KESTO_NEW_ALIGNED(LowerResBlitTexture, kMemBaseObject, 16)(kMemBaseObject, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(texture);
    texture->Reset();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kHideAndDontSave);
    m_BlitTextureID = texture->GetInstanceID();
    return texture;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen ? 1 : 0;
    m_RequestedRefreshRate = refreshRate;
}

// Width and height count only as a pair; with either at -1, a pending full-screen change is
// applied alone. The result of SetResolutionImmediate is not consulted, so true means that a
// request was consumed, not that the mode changed.
bool ScreenManager::SetRequestedResolution()
{
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullScreen == 1, m_RequestedRefreshRate);
        // Back to -1, so the next call does not apply the same request again.
        m_RequestedWidth = m_RequestedHeight = m_RequestedFullScreen = m_RequestedRefreshRate = -1;
        return true;
    }
    if (m_RequestedFullScreen != -1)
    {
        SetIsFullScreenImmediate(m_RequestedFullScreen != 0);
        m_RequestedFullScreen = -1;
        return true;
    }
    return false;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

Resolution ScreenManager::GetCurrentResolution() const
{
    Resolution resolution;
    resolution.width = GetWidth();
    resolution.height = GetHeight();
    return resolution;
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInWindow = inside;
    // Applies the current visibility again through the virtual pair, so a subclass that overrides
    // them can react to the cursor crossing the window's edge.
    SetShowCursor(GetShowCursor());
}

void ScreenManager::RequestOrientation(int orientation)
{
    m_RequestedOrientation = orientation;
}

void ScreenManager::SetupScreenManagerEditor(float width, float height)
{
    // Adding a half before the cast rounds non-negative sizes to the nearest pixel: 767.6 becomes
    // 768, where the cast alone would give 767.
    m_Width = static_cast<int>(width + 0.5f);
    m_Height = static_cast<int>(height + 0.5f);
}

void ScreenManager::SetIsOrientationEnabled(int bits, bool enabled)
{
    if (enabled)
        m_EnabledOrientations |= bits;
    else
        m_EnabledOrientations &= ~bits;
    // Runs after the mask is updated, so the callback can read the new permissions, and runs even
    // when the mask did not change.
    if (gNotifyAutoOrientationChange != nullptr)
        gNotifyAutoOrientationChange();
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    // Withdrawing the permission also releases a lock already held.
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::SetIsFullScreenImmediate(bool fullScreen)
{
    if (fullScreen != IsFullScreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

// Each of the four calls notifies the platform, so an installed callback runs four times and sees
// a partly updated mask before the last one.
void ScreenManager::EnableOrientationsFromPlayerSettings(const bool allowedAutorotate[4])
{
    SetIsOrientationEnabled(1, allowedAutorotate[0]);
    SetIsOrientationEnabled(2, allowedAutorotate[1]);
    SetIsOrientationEnabled(8, allowedAutorotate[2]);
    SetIsOrientationEnabled(4, allowedAutorotate[3]);
}

void ScreenManager::RequestConcreteOrientationFromPlayerSettings(int defaultOrientation)
{
    static const int kRequested[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    if (defaultOrientation >= 0 && defaultOrientation < 4)
        RequestOrientation(kRequested[defaultOrientation]);
}

// ---- ScreenManagerIPhone --------------------------------------------------------------------

void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    // The base members keep the size as the caller gave it; only the copy in g_ViewInfo is turned.
    // With current orientation 1 and automatic rotation requested, 1024 × 768 is recorded there as
    // 768 × 1024.
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    if (width >= 1 && height >= 1)
    {
        // Automatic rotation names no shape of its own, so the orientation the view has now
        // decides.
        const int orientation = g_ViewInfo.requestedOrientation == kAutoRotation ? g_ViewInfo.currentOrientation
                                                                                 : g_ViewInfo.requestedOrientation;
        if (MisfitsOrientation(orientation, width, height))
            std::swap(width, height);
    }
    g_ViewInfo.requestedWidth = width;
    g_ViewInfo.requestedHeight = height;
}

Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    Resolution resolution;
    resolution.width = g_ViewInfo.screenWidth;
    resolution.height = g_ViewInfo.screenHeight;
    resolution.refreshRate = 60;
    return resolution;
}

void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    ScreenManager::RequestOrientation(orientation);
    g_ViewInfo.requestedOrientation = orientation;
    // Keeps an earlier size request in step with the new orientation. The current orientation is
    // left alone until the shell reports a resized view.
    if (g_ViewInfo.requestedWidth > 0 && g_ViewInfo.requestedHeight > 0 &&
        MisfitsOrientation(orientation, g_ViewInfo.requestedWidth, g_ViewInfo.requestedHeight))
        std::swap(g_ViewInfo.requestedWidth, g_ViewInfo.requestedHeight);
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    printf_console("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

float ScreenManagerIPhone::GetDPI() const
{
    return KestoDeviceDPI();
}

int ScreenManagerIPhone::GetScreenTimeout() const
{
    return IsIdleTimerEnabled() ? 15 : -1;
}

void ScreenManagerIPhone::SetScreenTimeout(int timeout)
{
    // Any value but -1, even 0, enables the timer, and GetScreenTimeout then answers 15 whatever
    // was passed.
    SetIdleTimerEnabled(timeout != -1);
}

// ---- process-wide ---------------------------------------------------------------------------

void InitScreenManager()
{
    // A repeated call keeps the existing manager and its state.
    if (gScreenManager != nullptr)
        return;
    gScreenManager = new ScreenManagerIPhone();
}

void SetMainTexPropertyName(Fennic::FastPropertyName name)
{
    gMainTexName = name;
}

const Fennic::FastPropertyName& GetMainTexPropertyName()
{
    return gMainTexName;
}

void ReleaseScreenManager()
{
    delete gScreenManager;
    // Clearing the pointer makes a second release harmless and lets InitScreenManager create a new
    // manager.
    gScreenManager = nullptr;
}

ScreenManager& GetScreenManager()
{
    // Valid only between InitScreenManager and ReleaseScreenManager; GetScreenManagerPtr returns
    // null outside that span.
    return *gScreenManager;
}

ScreenManager* GetScreenManagerPtr()
{
    return gScreenManager;
}

void SetNotifyAutoOrientationChange(void (*notify)())
{
    gNotifyAutoOrientationChange = notify;
}

NotifyAutoOrientationChangeFunction* GetNotifyAutoOrientationChange()
{
    return gNotifyAutoOrientationChange;
}

void ViewInfo_OnViewResized(int width, int height, int orientation)
{
    g_ViewInfo.viewWidth = width;
    g_ViewInfo.viewHeight = height;
    // The view's shape decides between portrait and landscape.
    if (IsPortrait(orientation) && height < width)
        orientation = orientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if (IsLandscape(orientation) && width < height)
        orientation = orientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;
    // Holds the corrected orientation, which can differ from the reported one: portrait (1) with a
    // 1024 × 768 view is stored as landscape left (3).
    g_ViewInfo.currentOrientation = orientation;
    // Uses the corrected orientation, so it must follow the step above. In that example a
    // requested 640 × 960 becomes 960 × 640, which is then the screen size, while the view size
    // stays 1024 × 768.
    if (g_ViewInfo.requestedWidth > 0 && g_ViewInfo.requestedHeight > 0 &&
        MisfitsOrientation(orientation, g_ViewInfo.requestedWidth, g_ViewInfo.requestedHeight))
        std::swap(g_ViewInfo.requestedWidth, g_ViewInfo.requestedHeight);
    // Each side falls back to the view's own size when nothing was requested for it.
    g_ViewInfo.screenWidth = g_ViewInfo.requestedWidth > 0 ? g_ViewInfo.requestedWidth : width;
    g_ViewInfo.screenHeight = g_ViewInfo.requestedHeight > 0 ? g_ViewInfo.requestedHeight : height;
}

void ViewInfo_OnBackbufferResized(int width, int height)
{
    // Replaces whatever ViewInfo_OnViewResized worked out, so the later of the two reports decides
    // the screen size; the requested size stays recorded.
    g_ViewInfo.screenWidth = width;
    g_ViewInfo.screenHeight = height;
    // Cameras take their pixel rectangles from the render manager's window.
    RenderManager::WindowRect rect;
    rect.width = static_cast<float>(width);
    rect.height = static_cast<float>(height);
    RenderManager::SetWindowRect(rect);
}
