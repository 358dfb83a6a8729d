#pragma once
// Builders of shader asset files.
namespace builders
{
class FileBuild;

// "B" (path id 1) with the passes "BASE" and "OTHER", and "A" (path id 2), whose sub-shader uses
// B's "BASE" pass and whose fallback is B, with B as its one dependency. Written baked, as every
// built shader is: the player finds B through A's dependencies, never through the name registry.
constexpr int kShaderBPathID = 1;
constexpr int kShaderAPathID = 2;
constexpr const char* kShaderBText = "Shader \"B\" { SubShader { Pass { Name \"BASE\" } Pass { Name \"OTHER\" } } }";
constexpr const char* kShaderAText = "Shader \"A\" { SubShader { UsePass \"B/BASE\" } Fallback \"B\" }";

void BuildShaderPair(FileBuild& build);

// "Spread" (path id 1): a compute shader of two kernels, "CSMain" (12 code bytes, naming only the
// second constant buffer, at bind point 3; one texture at 2, sampler 3 at bind point 1, one input
// buffer at 4 and one output buffer at 5) and "CSClear" (8 code bytes, no resources), and three
// constant buffers "First", "Second" and "Third" of 16, 64 and 48 bytes.
constexpr int kComputeShaderPathID = 1;
void BuildComputeShader(FileBuild& build);
} // namespace builders
