#pragma once
// Atlas bundles of the content tree: a stored bundle ("KestoWeb") whose main asset is a game object
// named after the bundle carrying the toolkit's atlas, with its sprite list, its material, the
// material's shader and a texture of flat-coloured cells, one per sprite. The thumbnail and icon
// sets the game downloads are made so ("ThumbnailSeason1", "ThumbnailSeason2", "BossIcon",
// "SkillIcon", "EventBoxIcon"). The caller has the engine's classes, the script runtime with the
// toolkit's classes and the persistent manager up.
#include <string>
#include <vector>

#include "tools/content/ContentBuilder.h"

namespace content
{
struct AtlasBundleSpec
{
    std::string name;                 // the bundle's, its object's and its atlas's name
    std::vector<std::string> sprites; // in cell order
    int cell = 32;                    // the side of each sprite's square cell, in pixels
};

Bytes BuildAtlasBundle(const AtlasBundleSpec& spec);

// The game's thumbnail seasons and icon sets, with the sprites the design data names.
const std::vector<AtlasBundleSpec>& GameAtlasBundles();
// Lists and stores every one of them under the path "Atlas" at `version`.
void AddAtlasBundles(ContentTree& tree, const std::string& version);
} // namespace content
