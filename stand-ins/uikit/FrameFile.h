#pragma once
// One presented frame written as a PNG file of its own name: a screen's picture that a headless
// run takes once the screen stands, beside (or without) the frame folder's numbered files. The
// frame is drawn even when unwritten frames are not (SetUnwrittenFramesDrawn(false), EAGL.h), so
// a run on the virtual clock that skips most draws still gets a whole, drawn picture. A program
// that skips its draws can have the frames it reads drawn the same way.
#include <cstdint>
#include <functional>
#include <string>

namespace uikit
{
// The frame presented as number `number` of the process-wide count (TotalPresentedFrames, EAGL.h)
// is drawn, read back and written to `path` (through the process's image writer). A later call for
// the same number replaces the path; a number already presented writes nothing. Any thread.
void WriteFrameFile(uint64_t number, const std::string& path);
// The frame presented as number `number` is drawn and read back while unwritten frames are not,
// without being written. A number already presented does nothing. Any thread.
void DrawFrame(uint64_t number);
// For a program that draws only the frames it reads: reading a presented frame whose draws were
// skipped (CAEAGLLayer::lastPresentedFrame) first calls `redraw`, which presents a drawn frame on
// the same layer in its place (the acceptance harness runs one more pass with its frame drawn,
// DrawFrame) and answers whether it did. Empty (the default, and after ResetEAGL): such a read ends
// the program with a message, and so does a read made while `redraw` runs.
void SetUndrawnFrameRedraw(std::function<bool()> redraw);
} // namespace uikit
