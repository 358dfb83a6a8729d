#pragma once
// Shader start-up and shut-down services used by the engine's start-up sequence. Shaders are not
// built yet, so there is nothing to load or release.
#include "Runtime/Shaders/PlaceholderClasses.h"

inline void CleanupShaders() {}
