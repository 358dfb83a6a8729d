// Writes the terrain asset files the terrain acceptance loads into the running player (see
// TerrainFixtures.h):
//   make-terrain-fixtures <folder>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/TerrainFixtures.h"
#include "tests/Support/TransferBytes.h"

namespace
{
bool WriteHills(const std::filesystem::path& folder)
{
    accept::FixtureScene scene((folder / accept::kTerrainHillsScene).string());
    auto* white = scene.Produce<Texture2D>(ClassID(Texture2D), 5);
    white->SetName("White");
    white->InitTexture(8, 8, kTexFormatRGBA32);
    std::fill_n(white->GetRawImageData(), 8 * 8 * 4, uint8_t(255));
    auto* alphamap = scene.Produce<Texture2D>(ClassID(Texture2D), 6);
    alphamap->SetName("SplatAlpha 0");
    alphamap->InitTexture(16, 16, kTexFormatARGB32);
    for (int i = 0; i < 16 * 16; ++i)
    {
        uint8_t* texel = alphamap->GetRawImageData() + i * 4;
        texel[0] = 0;   // a
        texel[1] = 255; // r: all weight on layer 0
        texel[2] = texel[3] = 0;
    }

    auto* data = scene.Produce<TerrainData>(ClassID(TerrainData), 10);
    data->SetName("Hills");
    std::vector<SInt16> heights(accept::kTerrainHillsSide * accept::kTerrainHillsSide);
    for (int x = 0; x < accept::kTerrainHillsSide; ++x)
        for (int y = 0; y < accept::kTerrainHillsSide; ++y)
            heights[static_cast<size_t>(x) * accept::kTerrainHillsSide + y] = accept::TerrainHillsSample(x, y);
    Heightmap& heightmap = data->GetHeightmap();
    heightmap.SetHeights(
        accept::kTerrainHillsLevels,
        Vector3f(accept::kTerrainHillsSpacing, accept::kTerrainHillsHeight, accept::kTerrainHillsSpacing), heights);
    std::vector<int> changed;
    heightmap.RecomputeInvalidPatches(changed);
    SplatDatabase& splats = *data->GetSplatDatabase();
    SplatPrototype layer;
    layer.texture = white;
    layer.tileSize = Vector2f(16, 16);
    splats.GetSplatPrototypes().push_back(layer);
    splats.GetAlphaTextureReferences().push_back(PPtr<Texture2D>(alphamap));
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(32);
    if (!scene.Write())
        return false;
    // The heightmap's stored record as written, for the test that writes the loaded one again.
    const std::vector<UInt8> body = WriteToBytes(heightmap);
    std::ofstream out(folder / accept::kTerrainHillsBytes, std::ios::binary);
    out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-terrain-fixtures",
                                     [](const std::filesystem::path& folder) { return WriteHills(folder); });
}
