#pragma once
// What the engine's start-up and shut-down do for shaders, and the seams through which the shader
// assets reach the built-in resources (above this library) and the shader library reaches the
// shader assets.
#include <string>

#include "Runtime/Shaders/Shader.h"

// The built-in shader resource of that name ("Internal-ErrorShader.shader"), or null. The engine's
// start-up installs the built-in resource manager's lookup; without it there is no error shader.
typedef Shader* (*BuiltinShaderSource)(const std::string& name);
void SetBuiltinShaderSource(BuiltinShaderSource source);
BuiltinShaderSource GetBuiltinShaderSource();

// Gives the shader library the shader assets' lookups (finding a shader while one is parsed, a
// shader's form, the error shader, marking a shader whose programs failed).
void InstallShaderServices();

// Shut-down: the default parsed shader goes, then the shader library's state.
void CleanupShaders();
