#pragma once
// Source-text utilities for GLSL programs on OpenGL ES: fixed-function fog emulation by patching
// the vertex and fragment sources, and helpers of the uniform reflection.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <string>

// Declares fog uniforms and varyings, computes the fog factor after the vertex shader's
// gl_Position statement and blends the fragment output with the fog colour. Edits both texts in
// place; false when an anchor is missing (the texts may then be partly edited and must not be used).
bool PatchShaderFogGLES(std::string& vertexSource, std::string& fragmentSource, FogMode mode, bool optimized);

// Whether the optimized patch (two vec4 varyings) fits the device's varying vectors.
bool CanUseOptimizedFogCodeGLES(const std::string& vertexSource);

// Whether a uniform is an array: its name ends in "[0]" or it has more than one element.
bool IsShaderParameterArray(const char* name, unsigned length, int arraySize, bool* nameHasIndex);

// Offset of the first character after leading whitespace and preprocessor lines.
size_t SkipGLSLDirectives(const std::string& source);
// The number of a leading "#version" line, 0 without one.
int ParseGLSLVersion(const std::string& source);
