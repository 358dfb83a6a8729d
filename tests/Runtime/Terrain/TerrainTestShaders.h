#pragma once
// Shaders with the terrain shaders' names, tags and texture properties and one fixed-function pass
// (which the recording device takes: it runs no device programs), and their registration by name.
#include <string>

#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace terraintest
{
// A shader of the terrain's texture properties with the given tags and one plain pass.
inline std::string TerrainShaderText(const char* name, const char* tags)
{
    return std::string("Shader \"") + name +
           "\" { Properties { _Control (\"Control\", 2D) = \"white\" {} _Splat0 (\"0\", 2D) = \"white\" {} "
           "_Splat1 (\"1\", 2D) = \"white\" {} _Splat2 (\"2\", 2D) = \"white\" {} _Splat3 (\"3\", 2D) = "
           "\"white\" {} _Normal0 (\"n0\", 2D) = \"black\" {} _MainTex (\"Base\", 2D) = \"white\" {} } "
           "SubShader { Tags { " +
           tags + " } Pass { BindChannels { Bind \"vertex\", vertex } } } }";
}
inline const char* const kPlainTags = "\"Queue\"=\"Geometry\"";
inline const char* const kSplatTags = "\"SplatCount\"=\"4\" \"Queue\"=\"Geometry-100\"";

// Registers "Diffuse" and the two splat-pass shaders made by `make` (which keeps them).
template <class Make> void RegisterTerrainShaders(ScriptMapper& registry, Make make)
{
    registry.AddShader(make(TerrainShaderText("Diffuse", kPlainTags)), "Diffuse");
    for (const char* name :
         {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"})
        registry.AddShader(make(TerrainShaderText(name, kSplatTags)), name);
}
} // namespace terraintest
