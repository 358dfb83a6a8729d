#pragma once
// The GL texture behind an engine texture id, for the OpenGL ES back ends' uploads and surfaces.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The GL name the texture id map holds for the id (0: none).
unsigned TextureNameOfGLES(TextureID id);
// Gives the id a GL name when the map holds none (or 0), then binds it to unit 0 as the given
// dimension through the real device, so the device's mirror knows the binding. Returns the name.
unsigned PrepareTextureGLES(TextureID id, TextureDimension dimension);

// Reports a texture's graphics memory to the memory profiler under its id, replacing what was
// reported for that id before (bytes 0: nothing stays reported).
void ReportTextureMemoryGLES(TextureID id, int bytes);
