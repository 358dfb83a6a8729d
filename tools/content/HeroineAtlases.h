#pragma once
// The main menu's heroine atlases in the content tree: "HeroineAtlas1" travels in the last pack
// (so a first start stores it with the packs) and "HeroineAtlas2" is in the patch list only (the
// heroine atlases' scan downloads it). Each is a bundle whose main asset is an atlas object.
#include <string>

#include "tools/content/ContentBuilder.h"

namespace content
{
// Pack `lastPack` of the first-start tree (with `packBytes` as there) gains the first atlas after
// its own entries; the second is listed under "Texture" and stored on the server.
void AddHeroineAtlases(ContentTree& tree, int lastPack, size_t packBytes);
} // namespace content
