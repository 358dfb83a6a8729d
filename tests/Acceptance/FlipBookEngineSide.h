#pragma once
// The engine side of the flip-book acceptance: in the running player, on the pixel camera's own
// layer, a sprite of a generated atlas whose frames "fx_0".."fx_3" are flat colours, played once at
// 10 frames a second by the game's one-shot flip-book; what the last presented frame shows at the
// sprite's middle, the pass's frame time and the finish calls. Neutral header.
#include <string>

namespace flipbookaccept
{
// The flat colours of the frames, in frame order.
constexpr int kFrames = 4;
constexpr float kFramesPerSecond = 10.0f;
// Builds the camera, the atlas, the sprite and its flip-book; false, with the reason in `error`,
// when something the scene needs is missing.
bool BuildFlipBook(std::string& error);
// The frame the last presented frame shows at the sprite's middle: 0..kFrames-1, -1 for the
// ground (nothing drawn), -2 for a colour that is none of them.
int ShownFrame();
// Time.deltaTime of the last pass.
float FrameTime();
// How often the flip-book's finish action ran.
int FinishedCalls();
// Disables the camera and destroys the objects made here.
void RemoveFlipBook();
} // namespace flipbookaccept
