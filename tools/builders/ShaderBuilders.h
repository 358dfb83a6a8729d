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
} // namespace builders
