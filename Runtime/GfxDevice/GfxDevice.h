#pragma once
// The graphics device as the player loop uses it: frame begin/end, present, validity and the
// per-frame statistics. Back ends derive from it; GetGfxDevice answers the one in use.
#include <cstdint>

class GfxDevice
{
public:
    virtual ~GfxDevice() = default;

    virtual bool IsValidState() { return true; }
    // Tries to recover an invalid device; false when the frame must be skipped.
    virtual bool HandleInvalidState() { return true; }
    // 1: present after drawing (every back end of the player); 0: present before the next frame.
    virtual int GetPresentMode() { return 1; }
    virtual void BeginFrame() { m_InsideFrame = true; }
    virtual void EndFrame() { m_InsideFrame = false; }
    virtual void PresentFrame() { ++m_PresentedFrames; }
    virtual void FinishRendering() {}
    // Forgets the cached render state, so the next draw sets everything again (after a load).
    virtual void InvalidateState() {}
    // Clears the current target to a colour.
    virtual void Clear(float r, float g, float b, float a) {}
    virtual void BeginFrameStats() {}
    virtual void ResetFrameStats() {}
    // Whether the device renders with a vertically flipped projection (render targets read back
    // upside down). The OpenGL ES back ends do not.
    virtual bool GetInvertProjectionMatrix() const { return false; }

    bool IsInsideFrame() const { return m_InsideFrame; }
    uint64_t GetPresentedFrameCount() const { return m_PresentedFrames; }

protected:
    bool m_InsideFrame = false;
    uint64_t m_PresentedFrames = 0;
};

// The device in use; GetGfxDevice expects one (IsGfxDevice tells).
GfxDevice& GetGfxDevice();
bool IsGfxDevice();
// Installs the device (owned by the caller; null removes it).
void SetGfxDevice(GfxDevice* device);
