#pragma once
// Shader start-up and shut-down services used by the engine's start-up sequence. No shader asset
// is built yet, so clean-up only tears the shader library down.
#include "External/fennic/Library/fennic.h" // CleanupFennic
#include "Runtime/Shaders/PlaceholderClasses.h"

inline void CleanupShaders()
{
    Fennic::CleanupFennic();
}
