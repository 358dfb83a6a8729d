// Writes the scenes the terrain acceptance loads into the running player:
//   make-terrain-fixtures <folder>
// The scenes of TerrainFixtures.h: terrain data with analytic heights (flat, ramp, hills, spike)
// from 17 to 513 samples a side, its patch errors computed or stored invalid (+∞), the big hills
// with a splat texture and its alphamap, carried by a behaviour of the built-in script "Terrain", whose fields follow
// its engine data in the stored body as the player's script-field transfer reads them.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Terrain/Wind.h"
#include "tools/builders/BuiltinShaders.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Acceptance/FixtureObjects.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/TerrainFixtures.h"
#include "tests/Support/TransferBytes.h"
#include "tools/builders/PlayDataBuilders.h"

namespace
{
// Path ids shared by the terrain scenes. Two of them tie separate steps together: kDataID is also
// written by hand into the behaviour's stored fields, and kBehaviourID picks the body those fields
// are appended to. The detail scene reuses kSplatID for its grass texture, which is possible
// because it has no splat layer.
constexpr SInt32 kDataID = 1, kObjectID = 2, kTransformID = 3, kBehaviourID = 4, kSplatID = 5, kAlphamapID = 6;

// Finds the script by its row in the built-in resource table and refers to it by file and local
// identifier, so the scene points at the player's own copy instead of storing one. Both name and
// class must match, as the name alone could belong to a resource of another kind.
PPtr<MonoScript> BuiltinTerrainScript()
{
    for (const BuiltinResourceRow& row : GetBuiltinResourceRows())
        if (std::string(row.name) == "Terrain" && std::string(row.className) == "MonoScript")
            return PPtr<MonoScript>::FromInstanceID(GetPersistentManager().GetInstanceIDFromPathAndFileID(
                builders::kBuiltinResourcesFile, row.localIdentifier));
    // No matching row gives a null reference, not an error: the scene would still be written, with
    // a behaviour that has no script.
    return PPtr<MonoScript>();
}

// The tree part of the stored terrain fields. Scenes without trees of their own keep these
// defaults; WriteTreeScene replaces them.
struct TreeSettings
{
    float treeDistance = 5000.0F;
    float billboardDistance = 50.0F;
    float crossFade = 5.0F;
};

// The terrain component's stored fields in declaration order: the terrain data (file 0, path id
// kDataID), the settings' defaults (the tree distances given), no material template. Booleans
// take one byte and align to 4.
std::vector<UInt8> TerrainFields(float pixelError, const TreeSettings& trees = TreeSettings())
{
    std::vector<UInt8> out;
    // Appends the raw bytes of a value in the byte order of the machine running the tool. Nothing
    // names or tags a field, so the reader tells them apart by position alone: one left out or of
    // another size shifts all that follow. The whole list is 18 values of 4 bytes, 72 bytes.
    auto put = [&](const void* p, size_t n) {
        out.insert(out.end(), static_cast<const UInt8*>(p), static_cast<const UInt8*>(p) + n);
    };
    auto i32 = [&](SInt32 v) { put(&v, 4); };
    auto f32 = [&](float v) { put(&v, 4); };
    // On a little-endian machine the int 1 is stored as 01 00 00 00, which is the one-byte boolean
    // followed by its three bytes of padding.
    auto flag = [&](bool v) { i32(v ? 1 : 0); };
    i32(0);
    i32(kDataID);
    f32(trees.treeDistance);
    f32(trees.billboardDistance);
    f32(trees.crossFade);
    i32(50);    // full-detail trees
    f32(80.0F); // detail distance
    f32(1.0F);  // detail density
    f32(pixelError);
    f32(1000.0F); // base-map distance
    i32(0);       // maximum LOD
    flag(true);   // shadows
    i32(-1);      // lightmap index
    i32(1024);    // lightmap size
    flag(true);   // trees and foliage
    flag(true);   // detail patches
    i32(0);       // no material template
    i32(0);
    return out;
}

using SampleFunction = int16_t (*)(int x, int z, int n);

// One raised sample in a field of zeros; the side length is not needed, so the parameter has no
// name.
int16_t SpikeSample(int x, int z, int)
{
    return x == accept::kSpikeX && z == accept::kSpikeZ ? accept::kSpikeHeight : 0;
}

int16_t FlatSample(int, int, int)
{
    return 0;
}

// Rising along x by accept::kRampStep a sample, the same along z.
int16_t RampSample(int x, int, int)
{
    // The product has to fit 16 bits. On the 33-sample ramp x ends at 32, so a step of up to 1023
    // fits (32 × 1023 = 32736).
    return int16_t(x * accept::kRampStep);
}

// The errors are computed unless `invalidErrors`: then every patch keeps +∞ (invalid), as a
// heightmap changed but not yet recomputed is stored.
TerrainData* MakeHeights(accept::FixtureScene& scene, const char* name, int n, float scaleXZ, float scaleY,
                         SampleFunction sample, bool invalidErrors)
{
    auto* data = scene.Produce<TerrainData>(ClassID(TerrainData), kDataID);
    data->SetName(name);
    std::vector<SInt16> heights(size_t(n) * n);
    // Sample (x, z) is stored at x * n + z, so z is the fast index: with n = 17, x = 2 and z = 3
    // go to entry 37. Swapping the two would turn the ramp to rise along z.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            heights[size_t(x) * n + z] = sample(x, z, n); // x runs over the rows
    // Counts how often a 16-interval patch must double to span the terrain: 17 samples give 0
    // levels, 33 give 1, 65 give 2, 129 give 3 and 513 give 5. The side must be 16 times a power
    // of two, plus 1; another n would be rounded up to a size the height array doesn't have.
    int levels = 0;
    while ((16 << levels) + 1 < n)
        ++levels;
    // The x and z scales are the spacing of the samples, so a terrain is (n - 1) × scaleXZ units
    // wide. A scaleY of 32766 makes one sample step one unit of height.
    data->GetHeightmap().SetHeights(levels, Vector3f(scaleXZ, scaleY, scaleXZ), heights);
    std::vector<int> changed;
    // The list of changed patches is an output the call requires; it isn't used here.
    if (!invalidErrors)
        data->GetHeightmap().RecomputeInvalidPatches(changed);
    return data;
}

// A texture of one colour on every mip level, its four bytes a texel in `format`'s order.
Texture2D* FlatTexture(accept::FixtureScene& scene, SInt32 pathID, int side, TextureFormat format, const ColorRGBA32& c)
{
    auto* texture = scene.Produce<Texture2D>(ClassID(Texture2D), pathID);
    // The mipmap flag gives the texture its whole chain, which the loop below then has to fill, as
    // every level has its own texels.
    texture->InitTexture(side, side, format, Texture2D::kMipmapMask);
    for (int level = 0; level < texture->CountDataMipmaps(); ++level)
    {
        // All levels lie in one buffer, so each one is reached by its offset from the start.
        uint8_t* texel = texture->GetRawImageData() + CalculateMipMapOffset(side, side, format, level);
        // A level has half the side of the one before and never less than one texel: a side of 64
        // runs 64, 32, 16, 8, 4, 2, 1. The pointer moves 4 bytes a texel, so only formats of four
        // bytes fit here.
        for (int t = 0; t < std::max(side >> level, 1) * std::max(side >> level, 1); ++t, texel += 4)
        {
            // The bytes are copied in the order r, g, b, a whatever the format, so for a format
            // with another order the caller has to arrange the colour. For ARGB, c.r ends up as
            // alpha and c.g as red.
            texel[0] = c.r;
            texel[1] = c.g;
            texel[2] = c.b;
            texel[3] = c.a;
        }
    }
    return texture;
}

// One splat layer of the given colour, weighing fully everywhere.
void AddGrassLayer(accept::FixtureScene& scene, TerrainData& data)
{
    SplatDatabase& splats = *data.GetSplatDatabase();
    SplatPrototype layer;
    // The same colour on every level keeps the ground's colour independent of distance and of
    // which mip is sampled.
    layer.texture = FlatTexture(scene, kSplatID, 64, kTexFormatRGBA32, accept::kGrassColour);
    layer.tileSize = Vector2f(16, 16);
    splats.GetSplatPrototypes().push_back(layer);
    // Must equal the side of the alphamap texture made below; change the two 64s together.
    splats.SetAlphamapResolution(64);
    // The colour (0, 255, 0, 0) is stored as alpha 0, red 255, green 0, blue 0: full weight for
    // the first layer and none for the three other channels.
    splats.GetAlphaTextureReferences().push_back(
        // Alphamaps are ARGB: the first layer's weight is the second byte.
        PPtr<Texture2D>(FlatTexture(scene, kAlphamapID, 64, kTexFormatARGB32, ColorRGBA32(0, 255, 0, 0))));
}

// Writes one terrain scene around heights from `sample`. `data` is set as soon as the heights are
// made, before the write, so it holds the terrain even when the result is false. The caller can
// serialise the same object again through it, as main does for Hills65.
bool WriteTerrainScene(const std::string& path, TerrainData*& data, const char* name, int n, float scaleXZ,
                       float scaleY, SampleFunction sample, const Vector3f& origin, float pixelError,
                       bool grass = false, bool invalidErrors = false)
{
    accept::FixtureScene scene(path);
    data = MakeHeights(scene, name, n, scaleXZ, scaleY, sample, invalidErrors);
    if (grass)
        AddGrassLayer(scene, *data);
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), kObjectID);
    go->SetName("Terrain");
    auto* transform = scene.Produce<Transform>(ClassID(Transform), kTransformID);
    transform->SetLocalPosition(origin);
    GameObject::AddComponentInternal(*go, *transform);
    auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), kBehaviourID);
    behaviour->GetScriptInternal() = BuiltinTerrainScript();
    behaviour->SetEnabled(true);
    GameObject::AddComponentInternal(*go, *behaviour);
    go->SetSelfActive(true);
    const std::vector<UInt8> fields = TerrainFields(pixelError);
    // The write hands over the stored body of an object with its path id. Only the behaviour's is
    // changed: the terrain fields go at its end, because the script's fields are read after the
    // engine's own data. Without the id test they would be added to other objects' bodies too.
    return scene.Write([&](SInt32 pathID, std::vector<UInt8>& body) {
        if (pathID == kBehaviourID)
            body.insert(body.end(), fields.begin(), fields.end());
    });
}

// The cone tree's parts from path id `first` on: mesh, shader, material, then on `go` its mesh
// filter, mesh renderer, capsule collider and tree component (first + 3 to first + 6), and the
// tree shader's billboard shader (first + 7).
void AddConeTree(accept::FixtureScene& scene, GameObject& go, SInt32 first)
{
    auto* mesh = scene.Produce<Mesh>(ClassID(Mesh), first);
    mesh->SetName("Cone");
    // Sixteen sides of 22.5 degrees each. There is no base, so the cone is open from below.
    constexpr int kSides = 16;
    std::vector<Vector3f> vertices;
    std::vector<ColorRGBA32> colours;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
    for (int i = 0; i < kSides; ++i)
    {
        const float a0 = float(i) / kSides * 2.0F * float(M_PI), a1 = float(i + 1) / kSides * 2.0F * float(M_PI);
        // Each side has three vertices of its own, the apex included, so side i starts at 3 × i
        // and the whole cone has 48 vertices and 16 triangles.
        const uint32_t base = uint32_t(vertices.size());
        vertices.push_back(Vector3f(0, accept::kConeHeight, 0));
        // The far corner (a1) comes before the near one (a0). In this order the cross product of
        // the edges from the apex points outwards and up; exchanging the two would turn the sides
        // inwards.
        vertices.push_back(Vector3f(accept::kConeRadius * std::cos(a1), 0, accept::kConeRadius * std::sin(a1)));
        vertices.push_back(Vector3f(accept::kConeRadius * std::cos(a0), 0, accept::kConeRadius * std::sin(a0)));
        triangles.insert(triangles.end(), {base, base + 1, base + 2});
    }
    // White vertex colours and a single texture coordinate leave the cone one plain colour, the
    // one set on its material. Both arrays are sized from the vertices, since each vertex needs an
    // entry in each.
    colours.assign(vertices.size(), ColorRGBA32(255, 255, 255, 255));
    uvs.assign(vertices.size(), Vector2f(0.5F, 0.5F));
    mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
    mesh->SetColors(colours.data(), uint32_t(colours.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    auto* shader = scene.Produce<Shader>(ClassID(Shader), first + 1);
    shader->SetScriptDontDirty(builders::BuildTreeShaderText());
    shader->SetName("Nature/Tree Soft Occlusion Leaves");
    // A stored shader finds its dependencies among the shaders it lists, not by name.
    auto* billboard = scene.Produce<Shader>(ClassID(Shader), first + 7);
    billboard->SetScriptDontDirty(builders::BuildTreeBillboardShaderText());
    billboard->SetName("Hidden/Nature/Tree Soft Occlusion Leaves Rendertex");
    // Without this entry the stored tree shader would have no way to reach the billboard shader.
    shader->GetDependencies().push_back(PPtr<Shader>(billboard));
    auto* material = scene.Produce<Material>(ClassID(Material), first + 2);
    material->SetName("Cone Leaves");
    material->SetShader(shader);
    material->GetSavedProperties().m_Colors[Material::Name("_Color")] = accept::kTreeColour.ToColorRGBAf();
    auto* filter = scene.Produce<MeshFilter>(ClassID(MeshFilter), first + 3);
    filter->SetSharedMesh(PPtr<Mesh>(mesh));
    GameObject::AddComponentInternal(go, *filter);
    auto* renderer = scene.Produce<MeshRenderer>(ClassID(MeshRenderer), first + 4);
    renderer->SetSharedMesh(PPtr<Mesh>(mesh));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    GameObject::AddComponentInternal(go, *renderer);
    auto* collider = scene.Produce<CapsuleCollider>(ClassID(CapsuleCollider), first + 5);
    GameObject::AddComponentInternal(go, *collider);
    auto* tree = scene.Produce<Tree>(ClassID(Tree), first + 6);
    GameObject::AddComponentInternal(go, *tree);
}

// A flat planted terrain of the tree scenes with trees at the given world (x, z) points.
bool WriteTreeScene(const std::string& path, const char* name, const std::vector<Vector2f>& trees)
{
    accept::FixtureScene scene(path);
    // 17 samples make 16 intervals, so a spacing of a sixteenth of the side gives a terrain
    // exactly kTreeTerrainSide wide.
    TerrainData* data = MakeHeights(scene, name, 17, accept::kTreeTerrainSide / 16, 10.0F, &FlatSample, false);
    // The prototype is an ordinary object of the scene, made inactive and put 1000 units down so
    // that it isn't seen itself. Its parts take eight ids, kTreePrefabID + 2 to + 9.
    GameObject* prefab = accept::MakeObject(scene, "Cone Tree", accept::kTreePrefabID, Vector3f(0, -1000, 0));
    prefab->SetSelfActive(false);
    AddConeTree(scene, *prefab, accept::kTreePrefabID + 2);
    TreeDatabase& database = data->GetTreeDatabase();
    database.GetTreePrototypes().push_back({PPtr<GameObject>(prefab), 1.0F});
    for (const Vector2f& at : trees)
    {
        TreeInstance tree;
        // Tree positions are stored as fractions of the terrain's size: a tree at half the side
        // gets 0.5. Dividing the world point is enough because this terrain stands at the origin;
        // a moved one would need its origin subtracted first. The height is 0 as the ground is
        // flat.
        tree.position = Vector3f(at.x / accept::kTreeTerrainSide, 0, at.y / accept::kTreeTerrainSide);
        tree.widthScale = tree.heightScale = 1.0F;
        tree.color = ColorRGBA32(255, 255, 255, 255);
        tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        // Refers to the prototype by its place in the list, where only one was added.
        tree.index = 0;
        database.GetInstances().push_back(tree);
    }
    GameObject* go = accept::MakeObject(scene, "Terrain", kObjectID, Vector3f(0, 0, 0));
    auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), kBehaviourID);
    behaviour->GetScriptInternal() = BuiltinTerrainScript();
    behaviour->SetEnabled(true);
    GameObject::AddComponentInternal(*go, *behaviour);
    TreeSettings settings;
    // A shorter tree distance than the default (500 against 5000) and a wider cross-fade (20
    // against 5). The billboard distance is the default, written out because the scene depends on
    // it.
    settings.treeDistance = 500.0F;
    settings.billboardDistance = 50.0F;
    settings.crossFade = 20.0F;
    const std::vector<UInt8> fields = TerrainFields(5.0F, settings);
    return scene.Write([&](SInt32 pathID, std::vector<UInt8>& body) {
        if (pathID == kBehaviourID)
            body.insert(body.end(), fields.begin(), fields.end());
    });
}

// The placed tree under its wind zone.
bool WritePlacedTreeScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    // This tree is an object of its own, with no terrain. Its parts take ids 3 to 10, which is why
    // the wind starts at 20.
    GameObject* tree = accept::MakeObject(scene, "Placed Tree", 1, Vector3f(0, 0, 10), Vector3f(0, 90, 0));
    AddConeTree(scene, *tree, 3);
    GameObject* wind = accept::MakeObject(scene, "Wind", 20, Vector3f(0, 0, 0), Vector3f(0, 90, 0));
    auto* zone = scene.Produce<WindZone>(ClassID(WindZone), 22);
    // A directional zone blows along its object's forward axis, so only the rotation counts. The
    // turn of 90 degrees about y points it along world +x, and since the tree is turned the same
    // way, the wind runs along the tree's own z.
    zone->SetMode(WindZone::kDirectional);
    zone->SetWindMain(accept::kPlacedWindMain);
    // With no turbulence and no pulse, the main strength is all that remains, so the wind holds
    // steady.
    zone->SetWindTurbulence(0.0F);
    zone->SetWindPulseMagnitude(0.0F);
    GameObject::AddComponentInternal(*wind, *zone);
    return scene.Write();
}

// The solid terrain's 17 × 17 heights: all 0 but one peak, a sample being its height in units.
TerrainData* MakeColliderHeights(accept::FixtureScene& scene, const char* name)
{
    auto* data = scene.Produce<TerrainData>(ClassID(TerrainData), kDataID);
    data->SetName(name);
    std::vector<SInt16> heights(17 * 17, 0);
    // The same layout as in MakeHeights, x * 17 + z: the peak is at x = 2, z = 2, which is two
    // spacings from the origin on each axis and well away from the tree in the middle of the
    // collider scene.
    heights[2 * 17 + 2] = accept::kColliderPeak;
    // Level count 0 is what 17 samples need, a single patch.
    data->GetHeightmap().SetHeights(0, Vector3f(accept::kColliderScaleX, 32766.0F, accept::kColliderScaleZ), heights);
    std::vector<int> changed;
    data->GetHeightmap().RecomputeInvalidPatches(changed);
    return data;
}

// The solid terrain with its collider and one capsule tree.
bool WriteColliderScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    TerrainData* data = MakeColliderHeights(scene, "Collider17");
    GameObject* prefab = accept::MakeObject(scene, "Capsule Tree", accept::kTreePrefabID, Vector3f(0, -1000, 0));
    prefab->SetSelfActive(false);
    auto* capsule = scene.Produce<CapsuleCollider>(ClassID(CapsuleCollider), accept::kTreePrefabID + 2);
    // A height of 4 centred at y = 2 puts the foot of the capsule at the object's origin, so the
    // planted tree stands on the ground.
    capsule->SetRadius(0.5F);
    capsule->SetHeight(4.0F);
    capsule->SetCenter(Vector3f(0, 2, 0));
    GameObject::AddComponentInternal(*prefab, *capsule);
    TreeDatabase& database = data->GetTreeDatabase();
    database.GetTreePrototypes().push_back({PPtr<GameObject>(prefab), 1.0F});
    TreeInstance tree;
    // The middle of the terrain, sample (8, 8), where the ground is 0.
    tree.position = Vector3f(0.5F, 0.0F, 0.5F);
    // The two scales differ on purpose of telling them apart: applied to the capsule, the width
    // makes the radius 0.5 × 2 = 1 and the height makes 4 × 1.5 = 6. Exchanged, they would give
    // 0.75 and 8.
    tree.widthScale = 2.0F;
    tree.heightScale = 1.5F;
    tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
    database.GetInstances().push_back(tree);
    GameObject* go = accept::MakeObject(scene, "Terrain", kObjectID, Vector3f(0, 0, 0));
    auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), kBehaviourID);
    behaviour->GetScriptInternal() = BuiltinTerrainScript();
    behaviour->SetEnabled(true);
    GameObject::AddComponentInternal(*go, *behaviour);
    auto* collider = scene.Produce<TerrainCollider>(ClassID(TerrainCollider), 7);
    GameObject::AddComponentInternal(*go, *collider);
    // The collider and the behaviour's stored fields must name the same terrain data, or the
    // ground drawn and the ground hit would differ.
    collider->SetTerrainData(PPtr<TerrainData>(data));
    const std::vector<UInt8> fields = TerrainFields(5.0F);
    return scene.Write([&](SInt32 pathID, std::vector<UInt8>& body) {
        if (pathID == kBehaviourID)
            body.insert(body.end(), fields.begin(), fields.end());
    });
}

// The solid terrain's heights alone, planted with nothing yet, of one cone-tree prototype: what a
// script makes its own terrain game object from.
bool WriteScriptTerrainScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    TerrainData* data = MakeColliderHeights(scene, accept::kScriptTerrainDataName);
    GameObject* prefab = accept::MakeObject(scene, "Cone Tree", accept::kTreePrefabID, Vector3f(0, -1000, 0));
    prefab->SetSelfActive(false);
    AddConeTree(scene, *prefab, accept::kTreePrefabID + 2);
    // The prototype is listed but no instance is added, so a script can plant trees of index 0 at
    // once.
    data->GetTreeDatabase().GetTreePrototypes().push_back({PPtr<GameObject>(prefab), 1.0F});
    // The level load keeps only what the scene's objects reference: an inactive holder's collider
    // names the data.
    GameObject* holder = accept::MakeObject(scene, accept::kScriptTerrainHolderName, kObjectID, Vector3f(0, 0, 0));
    holder->SetSelfActive(false);
    auto* collider = scene.Produce<TerrainCollider>(ClassID(TerrainCollider), 7);
    GameObject::AddComponentInternal(*holder, *collider);
    collider->SetTerrainData(PPtr<TerrainData>(data));
    // No behaviour is in this scene, so no fields have to be appended to a body.
    return scene.Write();
}

// The grass terrain: flat, one billboard prototype of a white texture, objects on one patch only.
bool WriteDetailScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    TerrainData* data = MakeHeights(scene, "Details17", 17, accept::kDetailTerrainSide / 16, 10.0F, &FlatSample, false);
    DetailDatabase& details = *data->GetDetailDatabase();
    DetailPrototype grass;
    // White and opaque, so the grass gets its colour from the prototype's own colours alone.
    grass.prototypeTexture =
        PPtr<Texture2D>(FlatTexture(scene, kSplatID, 16, kTexFormatRGBA32, ColorRGBA32(255, 255, 255, 255)));
    // Equal minimum and maximum sizes, and equal healthy and dry colours, leave nothing to vary
    // between one blade and the next, so every billboard has a known size and colour.
    grass.minWidth = grass.maxWidth = accept::kDetailGrassWidth;
    grass.minHeight = grass.maxHeight = accept::kDetailGrassHeight;
    grass.healthyColor = grass.dryColor = accept::kDetailGrassColour.ToColorRGBAf();
    grass.renderMode = 0;
    grass.usePrototypeMesh = 0;
    details.GetDetailPrototypes().push_back(grass);
    details.SetPatchCount(accept::kDetailPatchCount);
    const int samples = details.GetPatchSamples();
    // The patches form a square grid, and all but the one filled below stay empty.
    details.GetPatches().resize(size_t(accept::kDetailPatchCount) * accept::kDetailPatchCount);
    // Patches are numbered row by row, x + y × count: with a count of 4, patch (1, 2) is entry 9.
    // The reference is taken after the resize, which could otherwise move the patches and leave it
    // dangling.
    DetailPatch& patch =
        details.GetPatches()[size_t(accept::kDetailPatchX + accept::kDetailPatchY * accept::kDetailPatchCount)];
    // The patch has one layer, drawn from prototype 0. Its counts are one block of samples ×
    // samples cells, and each cell holds one object.
    patch.layerIndices = {0};
    patch.numberOfObjects.assign(size_t(samples) * samples, 1);
    GameObject* go = accept::MakeObject(
        scene, "Terrain", kObjectID, Vector3f(accept::kDetailOriginX, accept::kDetailOriginY, accept::kDetailOriginZ));
    auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), kBehaviourID);
    behaviour->GetScriptInternal() = BuiltinTerrainScript();
    behaviour->SetEnabled(true);
    GameObject::AddComponentInternal(*go, *behaviour);
    const std::vector<UInt8> fields = TerrainFields(5.0F);
    return scene.Write([&](SInt32 pathID, std::vector<UInt8>& body) {
        if (pathID == kBehaviourID)
            body.insert(body.end(), fields.begin(), fields.end());
    });
}

// Replaces a file already there. If it can't be opened, the write does nothing and the stream's
// failed state comes back as false.
bool WriteBytes(const std::string& path, const std::vector<UInt8>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-terrain-fixtures", [](const std::filesystem::path& folder) {
        TerrainData* hills = nullptr;
        // The scene has to be written first, as that call sets `hills`; a failure there skips the
        // second write, so the pointer is not used. The body file holds the same terrain data
        // serialised alone, beside the scene that contains it.
        if (!WriteTerrainScene((folder / accept::kHills65Scene).string(), hills, "Hills65", 65, accept::kHills65ScaleXZ,
                               accept::kHills65ScaleY, &accept::HillSample,
                               Vector3f(accept::kHills65OriginX, accept::kHills65OriginY, accept::kHills65OriginZ),
                               5.0F) ||
            !WriteBytes((folder / accept::kHills65Body).string(), WriteToBytes(*hills)))
            return false;
        // These only satisfy the output parameter of WriteTerrainScene; nothing reads them
        // afterwards.
        TerrainData* big = nullptr;
        TerrainData* spike = nullptr;
        TerrainData* flat = nullptr;
        TerrainData* ramp = nullptr;
        // The remaining scenes are written one after another until one fails. Two of them turn on
        // an option: the ramp keeps its patch errors invalid, and the 513-sample hills get the
        // grass layer. The spike's height scale of 32766 makes its sample value its height in
        // units.
        return WriteTerrainScene((folder / accept::kFlat17Scene).string(), flat, "Flat17", 17, accept::kFlat17ScaleXZ,
                                 10.0F, &FlatSample, Vector3f(accept::kFlat17OriginX, 0, accept::kFlat17OriginZ),
                                 5.0F) &&
               WriteTerrainScene((folder / accept::kRamp33Scene).string(), ramp, "Ramp33", 33, 2.0F,
                                 accept::kRamp33ScaleY, &RampSample, Vector3f(0, 0, 0), 5.0F, false, true) &&
               WriteTerrainScene((folder / accept::kHills513Scene).string(), big, "Hills513", 513,
                                 accept::kHills513ScaleXZ, accept::kHills513ScaleY, &accept::HillSample,
                                 Vector3f(0, 0, 0), 5.0F, true) &&
               WriteTerrainScene((folder / accept::kSpike129Scene).string(), spike, "Spike129", 129, 1.0F, 32766.0F,
                                 &SpikeSample, Vector3f(0, 0, 0), 4.0F) &&
               WriteTreeScene(
                   (folder / accept::kTreeBandsScene).string(), "TreeBands",
                   {Vector2f(accept::kTreeBandsCameraX + accept::kTreeBandsDistances[0], accept::kTreeBandsZ),
                    Vector2f(accept::kTreeBandsCameraX + accept::kTreeBandsDistances[1], accept::kTreeBandsZ),
                    Vector2f(accept::kTreeBandsCameraX + accept::kTreeBandsDistances[2], accept::kTreeBandsZ),
                    Vector2f(accept::kTreeBandsCameraX + accept::kTreeBandsDistances[3], accept::kTreeBandsZ)}) &&
               WriteTreeScene((folder / accept::kLoneTreeScene).string(), "LoneTree",
                              {Vector2f(accept::kLoneTreeX, accept::kLoneTreeZ)}) &&
               WritePlacedTreeScene((folder / accept::kPlacedTreeScene).string()) &&
               WriteColliderScene((folder / accept::kColliderScene).string()) &&
               WriteScriptTerrainScene((folder / accept::kScriptTerrainScene).string()) &&
               WriteDetailScene((folder / accept::kDetailScene).string());
    });
}
