#pragma once
// The default GUI skin of the built-in resources: flat-colour pixels for the 26 "GameSkin/…"
// textures and the skin object itself, a scriptable object on the built-in script "GUISkin" whose
// twenty styles use them. Texture colours are shared with the tests that look at skinned controls.
#include <string>

#include "Runtime/Math/Color.h"

class MonoScript;
class Texture2D;

namespace builders
{
class FileBuild;

// The flat colour of a skin texture by its resource name; opaque black for names not listed.
ColorRGBAf DefaultSkinTextureColour(const std::string& name);
// Fills a skin texture: 4 × 4 pixels of its colour, clamped.
void FillDefaultSkinTexture(Texture2D& texture);
// Adds the skin (local id 11000) on `script`, its styles referring to the skin textures already in
// `build`. Needs the script runtime; without it nothing is added.
void BuildDefaultSkin(FileBuild& build, MonoScript* script);
} // namespace builders
