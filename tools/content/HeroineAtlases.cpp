#include "tools/content/HeroineAtlases.h"

#include <optional>
#include <utility>
#include <vector>

#include "tools/content/AtlasBundles.h"
#include "tools/content/ContentBundles.h"

namespace content
{
namespace
{
// The patch-list folder of texture bundles.
constexpr const char* kTexturePath = "Texture";

// The side of a heroine sprite's cell, in pixels.
constexpr int kHeroineCell = 128;

// The heroine's atlas with her day and night pictures (the "Selenas" rows' image names), each a
// portrait over its colour, so the lobby shows a person where she stands.
Bytes AtlasBundle(const std::string& name, std::vector<std::string> sprites)
{
    return BuildAtlasBundle({name, std::move(sprites), kHeroineCell, true});
}
} // namespace

void AddHeroineAtlases(ContentTree& tree, int lastPack, size_t packBytes)
{
    std::vector<ZipEntry> entries = FirstStartPackEntries(lastPack, packBytes);
    // With the body pictures, the faces a tap on the lobby's heroine draws over them (the voice
    // lines' faces of the two heroines' rows).
    entries.push_back({"HeroineAtlas1", AtlasBundle("HeroineAtlas1", {"sel_am", "sel_pm", "face_m", "face_w"})});
    tree.AddZipPack(lastPack, entries);
    tree.AddPatchFile({std::nullopt, kOnDemandVersion, kTexturePath, "HeroineAtlas2", std::nullopt}, FileKind::Bundle,
                      AtlasBundle("HeroineAtlas2", {"eve_am", "eve_pm"}));
}
} // namespace content
