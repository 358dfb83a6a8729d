#pragma once
// The Metal fixed-function shader generator: Metal shading language text reproducing the
// fixed-function pipeline for one fixed-function key, with the same lighting, texture-coordinate
// generation, fog, combiners and alpha test as the OpenGL ES generator, written as a vertex
// function "ffpMtlVProgMain" and a fragment function "ffpMtlFShaderMain" that read their values
// from one uniform struct each at buffer 0. Also the patching that adds fog to Metal programs
// written with the names xlatMtlShaderOutput, xlatMtlShaderInput, xlatMtlShaderUniform, _mtl_u,
// _mtl_o and _mtl_i (the fog parameters at vertex buffer 6, the fog colour at fragment buffer 1).
#include <iosfwd>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // FogMode

struct FfpState;
class GpuProgramParameters;

namespace ffp
{
void GenerateVProgBody(std::ostream& out, const FfpState& state);
void GenerateFShaderBody(std::ostream& out, const FfpState& state);

namespace metal
{
// The size of both uniform structs as declared (the fragment set is declared with it too).
enum
{
    kVProgUniformSize = 1424,
};
std::string BuildShaderSource(const FfpState& state);
std::string BuildVProgSource(const FfpState& state);
std::string BuildFShaderSource(const FfpState& state);
// Describes the two uniform structs as parameters (made ready).
void FillProgramParams(GpuProgramParameters& vertex, GpuProgramParameters& fragment);
} // namespace metal
} // namespace ffp

// Whether a unit's texture is read by its combiners.
bool IsTextureUsed(const FfpState& state, int unit);

// Each fails (false) when an anchor is missing; insertions made before stay in the text.
bool PatchVertexShaderFogMetal(std::string& text, FogMode mode);
bool PatchPixelShaderFogMetal(std::string& text);
bool InsertFogVaryingMetal(std::string& text, bool output);
