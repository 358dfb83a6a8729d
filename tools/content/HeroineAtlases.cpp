#include "tools/content/HeroineAtlases.h"

#include <optional>
#include <vector>

#include "tools/content/ContentBundles.h"

namespace content
{
namespace
{
// The patch-list folder of texture bundles.
constexpr const char* kTexturePath = "Texture";
// The version of a file fetched on demand: the patch step fetches only files above the player's
// patch version, which is never below 0, so only the scan's download brings it.
constexpr const char* kOnDemandVersion = "0";

Bytes AtlasBundle(const std::string& name)
{
    return BuildBundle({name, BundleAsset::Atlas, BundleContainer::Web, BundleFault::None, ""});
}
} // namespace

void AddHeroineAtlases(ContentTree& tree, int lastPack, size_t packBytes)
{
    std::vector<ZipEntry> entries = FirstStartPackEntries(lastPack, packBytes);
    entries.push_back({"HeroineAtlas1", AtlasBundle("HeroineAtlas1")});
    tree.AddZipPack(lastPack, entries);
    tree.AddPatchFile({std::nullopt, kOnDemandVersion, kTexturePath, "HeroineAtlas2", std::nullopt}, FileKind::Bundle,
                      AtlasBundle("HeroineAtlas2"));
}
} // namespace content
