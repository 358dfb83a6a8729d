#pragma once
// The shader library's start-up and render-texture notifications.
#include "External/fennic/Library/fennic.h" // InitFennic, CleanupFennic
#include "External/fennic/Library/pass.h"   // Pass::DidClearAllTempRenderTextures, Pass::ClearGrabPassFrameState
