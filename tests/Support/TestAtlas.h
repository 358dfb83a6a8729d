#pragma once
// A generated toolkit atlas for tests and benchmarks: a texture of flat-colour rectangles at known
// pixel positions, a material drawing it with a named shader, and a UIAtlas (pixel coordinates)
// whose entries name those rectangles. Needs the engine's classes and the rendering family's script
// classes registered.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "scripting-api/math/Shapes.h"

namespace zunda
{
class UIAtlas;
}
namespace KestoEngine
{
class Shader;
class Texture;
} // namespace KestoEngine

namespace testatlas
{
struct Entry
{
    const char* name;
    // In pixels, origin at the texture's top-left corner, y down.
    KestoEngine::Rect outer;
    // The inside of the border (a sliced sprite's centre); equal to outer for no border.
    KestoEngine::Rect inner;
    KestoEngine::Color32 colour;
};

// The loaded engine shader of that name, made when there is none.
KestoEngine::Shader* FindOrMakeShader(const char* name);

// An atlas object named `name` on a new game object; its material is named `name` as well and
// draws a width x height RGBA texture in which each entry's outer rectangle has its colour.
zunda::UIAtlas* MakeAtlas(const char* name, int32_t width, int32_t height, std::initializer_list<Entry> entries,
                          const char* shaderName = "Unlit/Transparent Colored");
zunda::UIAtlas* MakeAtlas(const char* name, int32_t width, int32_t height, const std::vector<Entry>& entries,
                          const char* shaderName = "Unlit/Transparent Colored");

// The engine texture of `width` x `height` pixels, wholly transparent, as a script handle.
KestoEngine::Texture* MakeTexture(int32_t width, int32_t height);
} // namespace testatlas
