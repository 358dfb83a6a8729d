#pragma once
// The textures the engine makes from code: neutral stand-ins for texture properties without a
// texture (white, black, red, grey, a flat normal map, one default texture per dimension), the
// lighting lookups (attenuation, halo, a random-rotation pattern) and the level-of-detail dither
// mask. GenerateBuiltinTextures makes them once, at graphics start-up after the device exists,
// and binds the device's built-in texture properties; they live for the whole process.
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, TextureDimension

class Texture2D;

namespace builtintex
{
// Makes every built-in texture once (later calls do nothing), then ReinitBuiltinTextures.
void GenerateBuiltinTextures();
// (Re)binds the 14 built-in texture properties, in the device's order.
void ReinitBuiltinTextures();

Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetAttenuationTexture();
Texture2D* GetHaloTexture();
TextureID GetBlackTextureID();
// The texture an unbound texture property of this dimension draws with: the default 2D texture
// for 2D and "any", the default volume and cube textures for 3 and 4, none for 0 and 1. None
// until the built-in textures have been generated, and none for volumes without device support.
TextureID GetDefaultTexture(TextureDimension dimension);

// Destroys the built-ins and lets the next GenerateBuiltinTextures make them again (tests that
// make a device of their own).
void ResetForTests();
} // namespace builtintex
