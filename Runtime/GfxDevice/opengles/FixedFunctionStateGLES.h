#pragma once
// The OpenGL ES devices' fixed-function key: built before every draw that has no shader program
// of its own from the shared device state and the device's fog, then looked up in the program
// cache (one key build and one ordered-map lookup for a state seen before).
#include "Runtime/GfxDevice/FixedFunctionState.h"

struct DeviceStateGLES;
struct GfxFogParams;

namespace gles
{
// Fills `key` from the state: fields the state does not set keep 0xFF bytes, so keys built from
// equal states compare equal byte for byte.
void ComputeFFPState(const DeviceStateGLES& state, const GfxFogParams& fog, FfpState* key);
} // namespace gles
