#pragma once
// The engine's built-in textures as texture environments reach them.
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, TextureDimension

namespace builtintex
{
// The texture an unbound texture property of this dimension draws with: the default 2D texture
// for 2D and "any", the default volume and cube textures for 3 and 4, none for 0 and 1. None
// until the built-in textures have been generated.
TextureID GetDefaultTexture(TextureDimension dimension);
} // namespace builtintex
