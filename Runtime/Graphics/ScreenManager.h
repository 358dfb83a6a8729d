#pragma once
// The engine's answer to how big the screen is, which way it is turned, which orientations it may
// take and what resolution was asked for. The player uses ScreenManagerIPhone, which keeps sizes
// and orientations in the view-information record the shell reports into.
//
// Orientations: 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right, 5 automatic
// rotation (only ever requested). Enabled-orientation bits: 1, 2, 4, 8 for orientations 1 to 4.
#include <vector>

class LowerResBlitTexture;
namespace Fennic
{
struct FastPropertyName;
}

struct Resolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// Shared with the shell's entry points: the last view size the shell reported, the size the screen
// manager answers, the requested rendering size (0 or less: none) and the orientations.
struct ViewInfo
{
    int viewWidth = 0;
    int viewHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int requestedWidth = 0;
    int requestedHeight = 0;
    int currentOrientation = 0;
    int requestedOrientation = 0;
};
extern ViewInfo g_ViewInfo;

enum
{
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

class ScreenManager
{
public:
    ScreenManager() = default;
    // Destroys the blit texture unless the engine's clean-up already did.
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    virtual void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    // Applies a pending request; true when something was applied.
    virtual bool SetRequestedResolution();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<Resolution> GetResolutions() const { return {}; }
    virtual Resolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    virtual bool GetAllowLayeredRendering() const { return true; }
    virtual void SetAllowLayeredRendering(bool) {}
    virtual int GetScreenTimeout() const { return -1; }
    virtual void SetScreenTimeout(int) {}
    virtual bool GetIsFocused() const { return true; }
    virtual void SetIsFocused(bool) {}
    virtual bool GetCursorInsideWindow() const { return m_CursorInWindow; }
    virtual void SetCursorInsideWindow(bool inside);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_IsFullScreen; }
    virtual bool IsStereoscopic() const { return false; }
    virtual bool IsMultiDisplayEnabled() const { return false; }
    virtual void RequestOrientation(int orientation);
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    virtual void SetupScreenManagerEditor(float width, float height);
    // Sets or clears `bits` in the enabled orientations, then lets the platform re-check the
    // interface orientation.
    virtual void SetIsOrientationEnabled(int bits, bool enabled);

    // The texture an off-screen target is copied to the system buffer through, made on first use
    // (from code, hidden and never saved).
    LowerResBlitTexture* GetBlitTexture();

    void SetAllowCursorLock(bool allow);
    void SetIsFullScreenImmediate(bool fullScreen);
    bool GetIsOrientationEnabled(int bits) const { return (m_EnabledOrientations & bits) != 0; }
    int GetEnabledOrientations() const { return m_EnabledOrientations; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    // The pending resolution request: -1 for each part not requested.
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFullScreen() const { return m_RequestedFullScreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }

    // The player settings' auto-rotation permissions 0..3 (portrait, portrait upside down,
    // landscape right, landscape left) enable bits 1, 2, 8 and 4, in that order.
    void EnableOrientationsFromPlayerSettings(const bool allowedAutorotate[4]);
    // Default orientation 0, 1, 2, 3 requests orientation 1, 2, 4, 3; any other value nothing.
    void RequestConcreteOrientationFromPlayerSettings(int defaultOrientation);

protected:
    int m_RequestedWidth = -1;
    int m_RequestedHeight = -1;
    int m_RequestedFullScreen = -1;
    int m_RequestedRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInWindow = false;
    bool m_IsFullScreen = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_EnabledOrientations = 0;
    int m_ScreenOrientation = kPortrait;
    int m_RequestedOrientation = 0;
    int m_BlitTextureID = 0; // instance id; 0 until made
};

class ScreenManagerIPhone : public ScreenManager
{
public:
    void RequestResolution(int width, int height, bool fullScreen, int refreshRate) override;
    bool SetResolutionImmediate(int, int, bool, int) override { return true; }
    Resolution GetCurrentResolution() const override;
    int GetWidth() const override { return g_ViewInfo.screenWidth; }
    int GetHeight() const override { return g_ViewInfo.screenHeight; }
    void RequestOrientation(int orientation) override;
    int GetScreenOrientation() const override { return g_ViewInfo.currentOrientation; }
    void SetScreenOrientation(int orientation) override;
    // The device's screen density.
    float GetDPI() const override;
    // 15 while the platform's idle timer is enabled, else -1 / enables it unless `timeout` is -1.
    int GetScreenTimeout() const override;
    void SetScreenTimeout(int timeout) override;
};

// The process's screen manager: created by the engine's start-up without graphics, destroyed at
// clean-up.
void InitScreenManager();
void ReleaseScreenManager();
ScreenManager& GetScreenManager();
ScreenManager* GetScreenManagerPtr();
// The shader property "_MainTex" the screen's blits bind. Names are interned by the shader-property
// library, which builds on this one, so the engine's start-up interns it right after making the
// screen manager and hands it here (unset until then).
void SetMainTexPropertyName(Fennic::FastPropertyName name);
const Fennic::FastPropertyName& GetMainTexPropertyName();

// Lets the platform re-check the device orientation against what the controllers allow; the shell
// installs it (none: nothing to re-check).
void SetNotifyAutoOrientationChange(void (*notify)());
typedef void NotifyAutoOrientationChangeFunction();
NotifyAutoOrientationChangeFunction* GetNotifyAutoOrientationChange();

// The shell's reports of the game view's size and orientation and of the back buffer's size.
void ViewInfo_OnViewResized(int width, int height, int orientation);
void ViewInfo_OnBackbufferResized(int width, int height);
