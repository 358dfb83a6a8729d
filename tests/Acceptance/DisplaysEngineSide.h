#pragma once
// The engine side of the display life-cycle tests: a camera step that clears the engine's colour
// buffer and notes which back buffer each pass drew into, the screen manager's resolution request
// and the player loop's step that applies it, the quality level's sample count. Neutral header:
// neither the shell's nor the engine's headers.
#include <vector>

namespace displaysaccept
{
// The loop's camera step clears the engine's colour buffer to (r, g, b, 1) and notes the frame
// buffer each pass drew into. Installed before the launch, it sees the first pass.
void InstallClearingCameras(float r, float g, float b);
const std::vector<unsigned>& DrawnFramebuffers();

// The scripts' way to ask for a rendering resolution (Screen.SetResolution), and the pending part.
void RequestResolution(int width, int height);
int PendingRequestedWidth();
// The screen size the scripts read (Screen.width, Screen.height).
int ScreenWidth();
int ScreenHeight();
// Step 34 wrapped: the passes (counted by the wrapper, from 1) in which it applied a request.
void RecordResolutionApplies();
int RecordedPasses();
const std::vector<int>& PassesThatApplied();
bool PresentPending();

// The current quality level's anti-aliasing sample count.
void SetAntiAliasing(int samples);
} // namespace displaysaccept
