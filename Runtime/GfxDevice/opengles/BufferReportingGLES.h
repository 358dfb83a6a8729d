#pragma once
// GPU memory of OpenGL ES buffer objects, as the memory profiler sees it: every store made is
// reported under its GL name, replacing what was reported for that name before.

// Reports a GL buffer store of that name to the memory profiler (and its deletion).
void ReportGLBufferStoreGLES(unsigned name, int bytes);
void ReportGLBufferDeletedGLES(unsigned name);
