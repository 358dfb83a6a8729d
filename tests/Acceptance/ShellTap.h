#pragma once
// A tap scripted through the shell: a touch that begins and ends at a point of the screen given in
// pixels from the bottom-left corner (as a camera's screen point), 0.1 s apart. Neutral header:
// neither the shell's nor the engine's headers.
namespace accept
{
void TapScreenPixel(float x, float y, float screenHeight, double screenScale);
// The two halves of that tap, for a test that reads the moment the button takes it: the touch put
// down and held for 0.1 s, then lifted with nothing run after it (the next pass delivers the click).
void TouchDownScreenPixel(float x, float y, float screenHeight, double screenScale);
void TouchUpScreenPixel(float x, float y, float screenHeight, double screenScale);
// A drag scripted the same way: a touch that begins at (x0, y0), moves to (x1, y1) in `steps` even
// moves a frame (1/30 s) apart, rests there for 0.1 s and ends.
void DragScreenPixels(float x0, float y0, float x1, float y1, int steps, float screenHeight, double screenScale);
} // namespace accept
