// The engine side of the display life-cycle tests (DisplaysEngineSide.h).
#include "tests/Acceptance/DisplaysEngineSide.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/QualitySettings.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace displaysaccept
{
namespace
{
// Puts two steps of its own into the player loop's service table, a camera step that clears the
// colour buffer and a wrapper around the resolution step, and hands a test what they noted. Both
// are plain functions without a context, so the clear colour, the wrapped step and the records
// live in these globals; nothing here resets them between tests. The other functions pass straight
// on to the screen manager, the loop and the quality settings.
float gClearColor[4] = {0.0F, 0.0F, 0.0F, 1.0F};
std::vector<unsigned> gDrawnFramebuffers;
bool (*gApplyRequestedResolution)() = nullptr;
int gRecordedPasses = 0;
std::vector<int> gAppliedPasses;

void ClearingCameras()
{
    // A pass without a graphics device adds no entry, so the list can be shorter than the number
    // of passes.
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    const unsigned kClearColorFlag = 1;
    device.Clear(kClearColorFlag, gClearColor, 1.0F, 0);
    GLint framebuffer = 0;
    gGL.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    gDrawnFramebuffers.push_back(static_cast<unsigned>(framebuffer));
}

bool RecordingApply()
{
    // Counted before the wrapped step runs, so the first pass is 1; a request applied in the third
    // call records 3.
    ++gRecordedPasses;
    const bool applied = gApplyRequestedResolution != nullptr && gApplyRequestedResolution();
    if (applied)
        gAppliedPasses.push_back(gRecordedPasses);
    return applied;
}
} // namespace

void InstallClearingCameras(float r, float g, float b)
{
    gClearColor[0] = r;
    gClearColor[1] = g;
    gClearColor[2] = b;
    gPlayerLoopServices.renderCameras = &ClearingCameras;
    // The player's start-up installs the render manager's camera step; the clearing step takes
    // its place once graphics are up, before the first pass.
    GlobalCallbacks::Get().initializedEngineGraphics.Register(
        [] { gPlayerLoopServices.renderCameras = &ClearingCameras; });
}

const std::vector<unsigned>& DrawnFramebuffers()
{
    return gDrawnFramebuffers;
}

void RequestResolution(int width, int height)
{
    GetScreenManager().RequestResolution(width, height, true, -1);
}

int PendingRequestedWidth()
{
    return GetScreenManager().GetRequestedWidth();
}

int ScreenWidth()
{
    return GetScreenManager().GetWidth();
}

int ScreenHeight()
{
    return GetScreenManager().GetHeight();
}

void RecordResolutionApplies()
{
    // A second install would save the wrapper as its own wrapped step, and it would then call
    // itself without end.
    if (gPlayerLoopServices.applyRequestedResolution == &RecordingApply)
        return;
    gApplyRequestedResolution = gPlayerLoopServices.applyRequestedResolution;
    gPlayerLoopServices.applyRequestedResolution = &RecordingApply;
}

int RecordedPasses()
{
    return gRecordedPasses;
}

const std::vector<int>& PassesThatApplied()
{
    return gAppliedPasses;
}

bool PresentPending()
{
    return IsPresentPending();
}

void SetAntiAliasing(int samples)
{
    QualitySettings& quality = GetQualitySettings();
    quality.m_QualitySettings[static_cast<size_t>(quality.GetCurrentIndex())].antiAliasing = samples;
}
} // namespace displaysaccept
