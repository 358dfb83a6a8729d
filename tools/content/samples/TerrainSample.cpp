/*
 * Generates a terrain and its painting from one height function, so the colours follow the shape.
 * The function is sampled once into the heightmap and again, through the layer weights, into the
 * alphamap. The terrain data is complete before the scene object that refers to it is made, and a
 * looping camera clip is added last.
 */
#include "tools/content/SampleBuilders.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "scripting-api/terrain/Terrain.h"
#include "tools/content/SampleParts.h"

namespace content
{
namespace
{
// 129 samples make 128 squares along a side, 2 units each over 256. The count is a power of two
// plus one, which the patch levels below rely on.
constexpr int kSamples = 129;
constexpr float kSide = 256.0f, kTall = 40.0f;
constexpr int kAlphamap = 128;

// The hills' height at (u, v) of the terrain (0 to 1 each way), 0 to 1 of its height.
float Hill(float u, float v)
{
    constexpr float kTau = 6.2831853f;
    // The three waves' amplitudes add up to 0.45, so the sum runs from about 0 to 0.9 and the
    // clamp merely guards against rounding or changed amplitudes.
    const float h = 0.45f + 0.22f * std::sin(kTau * 1.5f * u) * std::cos(kTau * 1.2f * v) +
                    0.15f * std::sin(kTau * (2.7f * u + 0.8f * v) + 1.0f) + 0.08f * std::cos(kTau * 4.1f * v);
    return std::clamp(h, 0.0f, 1.0f);
}

// A 64 x 64 texture of `colour` speckled lighter and darker.
Texture2D* Speckled(SceneObjects& scene, const char* name, ColorRGBA32 colour, unsigned seed)
{
    constexpr int kTexels = 64;
    auto* texture = scene.Asset<Texture2D>(name);
    texture->InitTexture(kTexels, kTexels, kTexFormatRGBA32);
    // A fixed seed repeats the same speckle on each build with the same standard library; the
    // distribution's exact mapping is left to the library.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> shade(-28, 28);
    uint8_t* texel = texture->GetRawImageData();
    for (int i = 0; i < kTexels * kTexels; ++i, texel += 4)
    {
        // One shift is shared by the three channels, so a texel gets lighter or darker without
        // changing much in hue. The clamp matters for bright colours: snow's blue of 242 + 28
        // would otherwise wrap past 255.
        const int d = shade(random);
        texel[0] = uint8_t(std::clamp(colour.r + d, 0, 255));
        texel[1] = uint8_t(std::clamp(colour.g + d, 0, 255));
        texel[2] = uint8_t(std::clamp(colour.b + d, 0, 255));
        texel[3] = 255;
    }
    return texture;
}

// The weights of the grass, earth and snow layers at a height (0 to 1), adding up to 1.
void Weights(float h, float (&w)[3])
{
    // Snow fades in from 0.62 to 0.70 and earth from 0.42 to 0.50. Earth is scaled by what snow
    // leaves, so grass cannot go below 0. At a height of 0.66 snow is 0.5, earth 0.5 and grass 0.
    const float snow = std::clamp((h - 0.62f) / 0.08f, 0.0f, 1.0f);
    const float earth = std::clamp((h - 0.42f) / 0.08f, 0.0f, 1.0f) * (1.0f - snow);
    w[0] = 1.0f - earth - snow;
    w[1] = earth;
    w[2] = snow;
}
} // namespace

void BuildTerrainSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    auto* data = scene.Asset<TerrainData>("Sample Hills");
    // Heights are stored as signed 16-bit values; scaling by 32766 keeps the top within their
    // range.
    std::vector<SInt16> heights(size_t(kSamples) * kSamples);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            heights[size_t(x) * kSamples + z] = // x runs over the rows
                SInt16(32766.0f * Hill(float(x) / float(kSamples - 1), float(z) / float(kSamples - 1)));
    int levels = 0;
    // Finds the smallest level count whose patches of 16 squares cover the map: 17, 33 and 65 fall
    // short and 129 fits, giving 3.
    while ((16 << levels) + 1 < kSamples)
        ++levels;
    const float step = kSide / float(kSamples - 1);
    data->GetHeightmap().SetHeights(levels, Vector3f(step, kTall, step), heights);
    std::vector<int> changed;
    // This has to follow SetHeights, since it works on the new heights. The list is filled by the
    // call and not read here.
    data->GetHeightmap().RecomputeInvalidPatches(changed);

    SplatDatabase& splats = *data->GetSplatDatabase();
    const ColorRGBA32 colours[3] = {ColorRGBA32(76, 140, 56, 255), ColorRGBA32(130, 100, 70, 255),
                                    ColorRGBA32(236, 236, 242, 255)};
    const char* names[3] = {"Grass", "Earth", "Snow"};
    // The order of the prototypes is the layer number: it must agree with the order in Weights and
    // with the bytes written to the alphamap.
    for (int layer = 0; layer < 3; ++layer)
    {
        SplatPrototype prototype;
        prototype.texture = Speckled(scene, names[layer], colours[layer], 17u + unsigned(layer));
        prototype.tileSize = Vector2f(8, 8);
        splats.GetSplatPrototypes().push_back(prototype);
    }
    splats.SetAlphamapResolution(kAlphamap);
    auto* alphamap = scene.Asset<Texture2D>("Sample Hills Alphamap");
    alphamap->InitTexture(kAlphamap, kAlphamap, kTexFormatARGB32);
    uint8_t* texel = alphamap->GetRawImageData();
    for (int y = 0; y < kAlphamap; ++y)
        for (int x = 0; x < kAlphamap; ++x, texel += 4)
        {
            // An alphamap's row runs along z, its column along x; ARGB holds layer n in byte n + 1.
            float w[3];
            // Dividing by 127 spans the same 0 to 1 as the heightmap's division by 128, so both
            // maps meet at the terrain's edges despite their different sizes.
            Weights(Hill(float(x) / float(kAlphamap - 1), float(y) / float(kAlphamap - 1)), w);
            texel[0] = 0;
            for (int layer = 0; layer < 3; ++layer)
                texel[layer + 1] = uint8_t(std::lround(w[layer] * 255.0f));
        }
    splats.GetAlphaTextureReferences().push_back(PPtr<Texture2D>(alphamap));

    // The object stays inactive until its fields are filled in.
    GameObject* go = scene.Object("Terrain", false);
    auto* terrain = scene.Behaviour<KestoEngine::Terrain>(go);
    terrain->m_TerrainData = SceneObjects::Handle<KestoEngine::TerrainData>(data);
    terrain->m_TreeDistance = 5000.0f;
    terrain->m_TreeBillboardDistance = 50.0f;
    terrain->m_TreeCrossFadeLength = 5.0f;
    terrain->m_TreeMaximumFullLODCount = 50;
    terrain->m_DetailObjectDistance = 80.0f;
    terrain->m_DetailObjectDensity = 1.0f;
    terrain->m_HeightmapPixelError = 5.0f;
    terrain->m_SplatMapDistance = 1000.0f;
    terrain->m_HeightmapMaximumLOD = 0;
    terrain->m_CastShadows = false;
    terrain->m_LightmapIndex = -1;
    terrain->m_LightmapSize = 1024;
    terrain->m_DrawTreesAndFoliage = true;
    terrain->m_CollectDetailPatches = true;
    go->Activate();

    // The camera's loop: eight stops on a circle of 150 about the middle, 70 up, each looking at
    // the middle (yaw towards the centre, pitched down 20°).
    GameObject* camera =
        SampleCamera(scene, Vector3f(0, 0, 0), Vector3f(0, 0, 0), SampleColour(150, 190, 230))->GetGameObjectPtr();
    SampleTrack loop;
    constexpr int kStops = 8;
    // Nine keys for eight stops: the last repeats the first position but with a yaw of -360
    // instead of 0, so the camera keeps turning one way through the loop's end.
    for (int i = 0; i <= kStops; ++i)
    {
        const float angle = 6.2831853f * float(i) / float(kStops);
        // At i = 2 the angle is a quarter turn: the camera is at (278, 70, 128) with a yaw of -90,
        // facing back along x to the middle.
        loop.positions.emplace_back(kSide / 2 + 150.0f * std::sin(angle), 70.0f, kSide / 2 - 150.0f * std::cos(angle));
        loop.angles.emplace_back(20.0f, -360.0f * float(i) / float(kStops), 0.0f);
    }
    PlaySampleClip(scene, camera, SampleLoopClip(scene, "Fly Around", 12.0f, {loop}));
}
} // namespace content
