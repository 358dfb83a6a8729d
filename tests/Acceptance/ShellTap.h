#pragma once
// A tap scripted through the shell: a touch that begins and ends at a point of the screen given in
// pixels from the bottom-left corner (as a camera's screen point), 0.1 s apart. Neutral header:
// neither the shell's nor the engine's headers.
namespace accept
{
void TapScreenPixel(float x, float y, float screenHeight, double screenScale);
} // namespace accept
