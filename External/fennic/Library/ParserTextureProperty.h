#pragma once
// What the shader parser records of a declared texture property, as far as a texture environment
// is made from it: its matrix property, its default texture, its dimension and coordinate mode.
#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureDimension, TexGenMode

namespace Fennic
{
struct ParserTextureProperty
{
    std::string matrixName;         // empty: none
    std::string defaultTextureName; // such as the built-in "white"
    TextureDimension dimension = kTexDimAny;
    TexGenMode texGen = kTexGenNone;
};
} // namespace Fennic
