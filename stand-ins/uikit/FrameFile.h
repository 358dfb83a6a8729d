#pragma once
// One presented frame written as a PNG file of its own name: a screen's picture that a headless
// run takes once the screen stands, beside (or without) the frame folder's numbered files. The
// frame is drawn even when unwritten frames are not (SetUnwrittenFramesDrawn(false), EAGL.h), so
// a run on the virtual clock that skips most draws still gets a whole, drawn picture.
#include <cstdint>
#include <string>

namespace uikit
{
// The frame presented as number `number` of the process-wide count (TotalPresentedFrames, EAGL.h)
// is drawn, read back and written to `path` (through the process's image writer). A later call for
// the same number replaces the path; a number already presented writes nothing. Any thread.
void WriteFrameFile(uint64_t number, const std::string& path);
} // namespace uikit
