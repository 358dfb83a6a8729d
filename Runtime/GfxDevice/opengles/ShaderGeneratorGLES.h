#pragma once
// The OpenGL ES fixed-function shader generator: GLSL ES vertex and fragment shader text that
// reproduces the old fixed-function pipeline for one fixed-function key (transform, per-vertex
// lighting with colour material, texture-coordinate generation and texture matrices, fog, texture
// combiners, alpha test). Version 200 writes GLSL ES 1.00 (the OpenGL ES 2.0 device), 300 and
// above GLSL ES 3.00 (the OpenGL ES 3.0 device). The names the devices bind are fixed: the
// "_gles" attributes, "u_sampler0" to "u_sampler7", the "glstate_" and "kesto_" built-ins.
#include <iosfwd> // std::ostream
#include <string>

#include "Runtime/GfxDevice/FixedFunctionCombiners.h" // the combiner statements

struct FfpState;

namespace ffp
{
namespace gles
{
// With uniform buffers (OpenGL ES 3.0 devices that have them) the transform matrices and the
// texture matrices are declared inside these two uniform blocks.
extern const char* const kTransformBlockName;
extern const char* const kUVTransformBlockName;

std::string BuildVProgSource(const FfpState& state, int version);
std::string BuildFShaderSource(const FfpState& state, int version);
} // namespace gles
} // namespace ffp
