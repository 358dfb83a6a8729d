#pragma once
// The OpenGL ES 3.0 device on Mesa the way the player makes it: the shared device world of the
// OpenGL ES device tests, in a program built for the 3.0 device (GLES_TEST_API 3).
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"

using GLES30DeviceWorld = GLESDeviceWorld;
