// The terrain's detail database: prototype geometry from prefabs and textures, the atlas packed on
// the main thread or on a loading thread, and the patch meshes with their dither, seeded random
// placement, vertex cap and billboard bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FileObjects.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TestGameObjects.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
// Declares _MainTex, the one property NewMaterial sets on its materials.
const char* const kPlainShader = "Shader \"Test/Plain\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                 "SubShader { Pass { BindChannels { Bind \"vertex\", vertex } } } }";

// Everything one mesh holds, for byte comparisons.
struct MeshBytes
{
    // The per-vertex vectors run in step, one entry per vertex. tangents stays empty when the mesh
    // has no tangent channel, and tests use that to tell billboards from mesh objects.
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uv0, uv1;
    std::vector<Vector4f> tangents;
    std::vector<ColorRGBA32> colors;
    std::vector<uint32_t> triangles;
};

// Copies each channel out through a raw pointer. The vectors are therefore sized to the vertex
// count first, since the extract calls are given no length to check against.
MeshBytes Read(const Mesh& mesh)
{
    MeshBytes b;
    const size_t n = static_cast<size_t>(mesh.GetVertexCount());
    b.positions.resize(n);
    b.normals.resize(n);
    b.uv0.resize(n);
    b.uv1.resize(n);
    b.colors.resize(n);
    mesh.ExtractVertexArray(b.positions.data());
    mesh.ExtractNormalArray(b.normals.data());
    mesh.ExtractUvArray(0, b.uv0.data());
    mesh.ExtractUvArray(1, b.uv1.data());
    mesh.ExtractColorArray(b.colors.data());
    // Tangents are read only when the channel bit is set, so an empty vector means "no such
    // channel" and not "all zero".
    if ((mesh.GetAvailableChannels() & (1u << kShaderChannelTangent)) != 0)
    {
        b.tangents.resize(n);
        mesh.ExtractTangentArray(b.tangents.data());
    }
    mesh.GetTriangles(b.triangles);
    return b;
}

// Compares bits and not values: 0.0 and -0.0 count as different, which is stricter than == on
// floats. The empty check keeps a possibly null data() pointer away from memcmp.
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Each test gets a fresh terrain with a 2 × 2 grid of patches. A test adds prototypes, puts layers
// on patches with Fill, then calls Build and reads the mesh back. Everything made through the
// helpers is destroyed in TearDown.
class DetailDatabaseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override
    {
        // The device goes in before the first object is produced and comes out after the last one
        // is destroyed, so no object outlives it.
        SetGfxDevice(&m_Device);
        m_Data = Keep(static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData))));
        m_Data->Reset();
        // 17 × 17 samples 4 apart: a 64 × 64 terrain on a slope along x.
        std::vector<SInt16> heights(17 * 17);
        // The index is x * 17 + y, so samples of equal x lie together. Heights rise by 1000 per
        // step of x to 16000, which fits SInt16, and are flat along y.
        for (int x = 0; x < 17; ++x)
            for (int y = 0; y < 17; ++y)
                heights[static_cast<size_t>(x * 17 + y)] = static_cast<SInt16>(x * 1000);
        m_Data->GetHeightmap().SetHeights(0, Vector3f(4, 10, 4), heights);
        // The count is per side, so 2 needs 2 × 2 = 4 patches. Patch (x, y) is entry x + y * 2,
        // and the two numbers have to change together.
        Details().SetPatchCount(2);
        Details().GetPatches().resize(4);
    }
    void TearDown() override
    {
        // Built meshes are held apart from m_Objects because BuildMesh makes them, not Keep.
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        // Reverse order of creation: materials go before the shader they were made from, and the
        // terrain data, kept first, goes last.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        // Prefabs are not in m_Objects, so this call is what removes the game objects from
        // NewPrefab and their components.
        DestroyAllGameObjectsAndComponents();
        SetGfxDevice(nullptr);
    }
    // Registers an object for TearDown and hands the same pointer back, so it can wrap the
    // expression that produces it. Keeping one object twice would destroy it twice.
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    DetailDatabase& Details() { return *m_Data->GetDetailDatabase(); }
    Vector3f Size() const { return m_Data->GetHeightmap().GetSize(); }

    // Makes a square texture of a single colour, so a sample taken well inside its atlas rectangle
    // gives exactly that colour whatever the rectangle's size.
    Texture2D* NewTexture(int size, const ColorRGBA32& c)
    {
        auto* texture = Keep(static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D))));
        texture->Reset();
        texture->InitTexture(size, size, kTexFormatRGBA32, 0);
        uint8_t* p = texture->GetRawImageData();
        for (int t = 0; t < size * size; ++t, p += 4)
        {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
        return texture;
    }
    // A mesh of `count` vertices in a fan, with the channels asked for.
    Mesh* NewMesh(int count, bool uvs, bool colors, bool normals)
    {
        Mesh* mesh = Keep(static_cast<Mesh*>(Object::Produce(ClassID(Mesh))));
        mesh->Reset();
        std::vector<Vector3f> p;
        std::vector<Vector2f> uv;
        for (int i = 0; i < count; ++i)
        {
            // Vertex 0 is (0, 1, 0), on the vertical axis, so turning the mesh about up leaves it
            // in place. MeshObjectsTurnAboutUpAndTakeTheirModesNormals relies on this to find each
            // object's base.
            p.emplace_back(static_cast<float>(i), 1.0F, 0.5F * static_cast<float>(i));
            // Each vertex points at the middle of the source texture, so the remapped coordinates
            // land in the middle of its atlas rectangle, away from neighbouring textures.
            uv.emplace_back(0.5F, 0.5F);
        }
        mesh->SetVertices(p.data(), static_cast<uint32_t>(count));
        if (uvs)
            mesh->SetUv(0, uv.data(), static_cast<uint32_t>(count));
        if (colors)
        {
            // Four different values, none of them 255, so swapped channels or the white default
            // would show in a comparison.
            const std::vector<ColorRGBA32> c(static_cast<size_t>(count), ColorRGBA32(10, 20, 30, 40));
            mesh->SetColors(c.data(), static_cast<uint32_t>(count));
        }
        if (normals)
        {
            // Sideways, so it can be told from the default normal (0, 1, 0) and visibly changes
            // when an object is turned about up.
            const std::vector<Vector3f> n(static_cast<size_t>(count), Vector3f(1, 0, 0));
            mesh->SetNormals(n.data(), static_cast<uint32_t>(count));
        }
        std::vector<uint32_t> triangles;
        // A fan has count - 2 triangles around vertex 0. Five vertices give 0 1 2, 0 2 3, 0 3 4;
        // seven give 5 triangles, or 15 indices.
        for (int i = 1; i + 1 < count; ++i)
            triangles.insert(triangles.end(), {0u, uint32_t(i), uint32_t(i + 1)});
        mesh->SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles);
        return mesh;
    }
    Material* NewMaterial(Texture2D* mainTexture)
    {
        // The shader is made on first use and shared by later materials. It is kept before any of
        // them, which the reversed teardown depends on.
        if (m_Shader == nullptr)
        {
            m_Shader = Keep(static_cast<Shader*>(Object::Produce(ClassID(Shader))));
            m_Shader->Reset();
            m_Shader->SetScript(kPlainShader);
        }
        Material* material = Keep(Material::CreateMaterial(*m_Shader, 0));
        material->SetTexture(Fennic::FastPropertyName("_MainTex"), mainTexture);
        return material;
    }
    // Builds complete and deliberately incomplete prefabs. materials = -1 leaves out the renderer,
    // a null mesh leaves the filter without one, and withFilter = false leaves out the filter, in
    // which case mesh is ignored.
    GameObject* NewPrefab(Mesh* mesh, int materials, Texture2D* mainTexture, bool withFilter = true)
    {
        GameObject* go = NewGameObjectWithTransform("detail", false);
        if (withFilter)
        {
            auto* filter = static_cast<MeshFilter*>(AddComponent(*go, ClassID(MeshFilter)));
            if (mesh != nullptr)
                filter->SetSharedMesh(mesh);
        }
        if (materials >= 0)
        {
            auto* renderer = static_cast<Renderer*>(AddComponent(*go, ClassID(MeshRenderer)));
            renderer->SetMaterialCount(materials);
            for (int i = 0; i < materials; ++i)
                renderer->SetMaterial(NewMaterial(mainTexture), i);
        }
        return go;
    }
    // The returned reference points into the prototype vector. Adding another prototype may
    // reallocate it, so set fields through the reference before the next push_back.
    DetailPrototype& AddTexturePrototype(Texture2D* texture, DetailRenderMode mode = kDetailBillboard)
    {
        DetailPrototype proto;
        proto.prototypeTexture = PPtr<Texture2D>(texture);
        proto.renderMode = mode;
        Details().GetDetailPrototypes().push_back(proto);
        return Details().GetDetailPrototypes().back();
    }
    DetailPrototype& AddMeshPrototype(GameObject* prefab, DetailRenderMode mode)
    {
        DetailPrototype proto;
        proto.prototype = PPtr<GameObject>(prefab);
        // Selects the prefab's mesh as the source of geometry; AddTexturePrototype leaves this at
        // its default. The reference returned below has the same short life as the one from
        // AddTexturePrototype.
        proto.usePrototypeMesh = 1;
        proto.renderMode = mode;
        Details().GetDetailPrototypes().push_back(proto);
        return Details().GetDetailPrototypes().back();
    }
    // Layer `prototype` on patch (x, y), every cell holding `n` objects.
    void Fill(int x, int y, int prototype, int n)
    {
        // Appends one layer index and one block of cell counts, so the two vectors stay in step:
        // the counts of layer k start at k * cells. A second call adds a layer and replaces
        // nothing, so a test that reuses a patch must first assign an empty DetailPatch. Counts
        // are stored as UInt8, so n must be 0 to 255.
        DetailPatch& patch = Details().GetPatches()[static_cast<size_t>(x + y * Details().GetPatchCount())];
        patch.layerIndices.push_back(static_cast<UInt8>(prototype));
        const int cells = Details().GetPatchSamples() * Details().GetPatchSamples();
        patch.numberOfObjects.insert(patch.numberOfObjects.end(), static_cast<size_t>(cells), static_cast<UInt8>(n));
    }
    // Refreshes the prototypes if they are dirty, because the mesh is made from their derived
    // geometry, then builds one patch for one render mode. Returns null when there is nothing to
    // build; otherwise the mesh stays valid until TearDown.
    Mesh* Build(int x, int y, DetailRenderMode mode, float density)
    {
        Details().UpdateDetailPrototypesIfDirty();
        Mesh* mesh = Details().BuildMesh(x, y, Size(), -1, mode, density);
        if (mesh != nullptr)
            m_Meshes.push_back(mesh);
        return mesh;
    }

    // A member of the fixture, so it still exists while TearDown destroys objects and is destroyed
    // only after the global pointer has been cleared.
    RecordingGfxDevice m_Device;
    TerrainData* m_Data = nullptr;
    Shader* m_Shader = nullptr;
    // In order of creation, which TearDown walks backwards.
    std::vector<Object*> m_Objects;
    std::vector<Mesh*> m_Meshes;
};

TEST(DetailRandomTest, SeedingAndTheFractionStayBelowOne)
{
    // Seeded again through SetSeed so that this call, and not only the constructor, is shown to
    // give the four state words below.
    Rand seeded(0);
    seeded.SetSeed(0);
    EXPECT_EQ(Rand(0, 1, 1812433254u, 1900727103u), seeded);
    // x = 0 and w = 0x7FFFF0 make the next word 0x7FFFFF: all 23 low bits set.
    Rand top(0, 0, 0, 0x7FFFF0u);
    // Get advances the generator, so the raw word is read from a copy and top still stands before
    // that same word. The arithmetic: 0x7FFFF0 >> 19 is 0xF, and w ^ (w >> 19) fills the four
    // clear low bits.
    Rand same = top;
    EXPECT_EQ(0x7FFFFFu, same.Get());
    EXPECT_LT(DetailDatabase::RandomFraction(top), 1.0F) << "the patch placement stays inside its cell";
    // 8388608 is 2^23, so the top word 0x7FFFFF gives 8388607 / 8388608, the largest 23-bit
    // fraction under one. The assignment rewinds same, which Get has already advanced.
    EXPECT_FLOAT_EQ(1.0F - 1.0F / 8388608.0F, DetailDatabase::RandomFraction(same = Rand(0, 0, 0, 0x7FFFF0u)));
    // The same word gives 1 or more here, so this conversion cannot replace RandomFraction where a
    // value must stay strictly below one.
    EXPECT_GE(Rand::GetFloatFromInt(0x7FFFFFu), 1.0F) << "the particle float reaches 1";
}

TEST(DetailColorTest, CopyColorScalesEachByteByTheTint)
{
    struct Case
    {
        UInt8 c, t, expected;
    };
    // The expected values fit c * (t + 1) / 256, rounded down. 128 with tint 127 gives 128 * 128 /
    // 256 = 64, and 200 with 63 gives 200 * 64 / 256 = 50. The + 1 lets a tint of 255 leave a byte
    // unchanged.
    const Case cases[] = {{255, 255, 255}, {255, 0, 0}, {128, 127, 64}, {160, 255, 160}, {0, 200, 0}, {200, 63, 50}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.c) << " × " << int(c.t));
        const ColorRGBA32 source[1] = {ColorRGBA32(c.c, c.c, c.c, c.c)};
        ColorRGBA32 out[3];
        // One colour is written at index 2. The tint mixes the case's value with the two extremes,
        // 255 on blue and 0 on alpha, so each channel is seen to use its own factor.
        CopyColor(source, out, ColorRGBA32(c.t, c.t, 255, 0), 2, 1);
        EXPECT_EQ(c.expected, out[2].r);
        EXPECT_EQ(c.expected, out[2].g);
        EXPECT_EQ(c.c, out[2].b);
        // Tint 0 leaves a factor of 1 / 256, which rounds down to 0 for any byte.
        EXPECT_EQ(c.c / 256, out[2].a);
        EXPECT_EQ(0u, out[0].GetUInt32()) << "only from start";
    }
}

TEST_F(DetailDatabaseTest, ATexturePrototypeIsTheQuadSampledFromItsAtlasPlace)
{
    // Two sizes and two colours, so mixed-up rectangles would show in the sampled colour.
    Texture2D* red = NewTexture(16, ColorRGBA32(255, 0, 0, 255));
    Texture2D* blue = NewTexture(32, ColorRGBA32(0, 0, 255, 255));
    AddTexturePrototype(red);
    AddTexturePrototype(blue);
    Details().UpdateDetailPrototypesIfDirty();
    EXPECT_FALSE(Details().ArePrototypesDirty());
    Texture2D* atlas = Details().GetTextureAtlas();
    ASSERT_NE(nullptr, atlas);
    EXPECT_NE(0, atlas->GetInstanceID());
    EXPECT_EQ(kHideAndDontSave, atlas->GetHideFlags());

    // A quad one unit wide and one high, standing on y = 0 and centred on x. The order is bottom
    // left, top left, top right, bottom right, and the UV checks below depend on it.
    const std::vector<Vector3f> corners = {Vector3f(-0.5F, 0, 0), Vector3f(-0.5F, 1, 0), Vector3f(0.5F, 1, 0),
                                           Vector3f(0.5F, 0, 0)};
    const ColorRGBA32 expectedColours[2] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 0, 255, 255)};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const DetailPrototype& proto = Details().GetDetailPrototypes()[static_cast<size_t>(i)];
        EXPECT_EQ(corners, proto.vertices);
        EXPECT_TRUE(proto.normals.empty());
        EXPECT_EQ((std::vector<UInt16>{0, 1, 2, 2, 3, 0}), proto.triangles);
        ASSERT_EQ(4u, proto.colors.size());
        // Corner 0 is at the bottom and corner 2 at the top: the foot of the quad is darker, with
        // zero alpha, and the top is full white.
        EXPECT_EQ(ColorRGBA32(160, 160, 160, 0).GetUInt32(), proto.colors[0].GetUInt32());
        EXPECT_EQ(ColorRGBA32(255, 255, 255, 255).GetUInt32(), proto.colors[2].GetUInt32());
        // The quad's corners span one rectangle of the atlas, whose middle is the source's colour.
        ASSERT_EQ(4u, proto.uvs.size());
        // Corners 0 and 1 share the left edge, 0 and 3 the bottom edge. Corner 2 is opposite
        // corner 0, so averaging those two gives the middle of the rectangle.
        EXPECT_EQ(proto.uvs[0].x, proto.uvs[1].x);
        EXPECT_EQ(proto.uvs[0].y, proto.uvs[3].y);
        EXPECT_LT(proto.uvs[0].x, proto.uvs[2].x);
        EXPECT_LT(proto.uvs[0].y, proto.uvs[2].y);
        const Vector2f middle((proto.uvs[0].x + proto.uvs[2].x) / 2, (proto.uvs[0].y + proto.uvs[2].y) / 2);
        const ColorRGBA32 seen(atlas->GetPixelBilinear(0, middle.x, middle.y));
        EXPECT_EQ(expectedColours[i].GetUInt32(), seen.GetUInt32());
    }

    // A later refresh repacks the same atlas.
    Details().SetDetailPrototypesDirty();
    Details().UpdateDetailPrototypesIfDirty();
    // The same pointer as before, so a holder of the atlas texture stays valid across a refresh.
    EXPECT_EQ(atlas, Details().GetTextureAtlas());
}

TEST_F(DetailDatabaseTest, NoPrototypesStillMakeAnAtlas)
{
    Details().UpdateDetailPrototypesIfDirty();
    ASSERT_NE(nullptr, Details().GetTextureAtlas());
    // The patch has no layers, so no mesh is made even though the atlas exists.
    EXPECT_EQ(nullptr, Details().BuildMesh(0, 0, Size(), -1, kDetailBillboard, 1.0F));
}

TEST_F(DetailDatabaseTest, PrefabGeometryFillsMissingChannelsOrStaysEmpty)
{
    Texture2D* green = NewTexture(8, ColorRGBA32(0, 255, 0, 255));
    struct Case
    {
        const char* name;
        bool uvs, colors, normals;
        int materials; // -1: no renderer
        bool filter, mesh;
        bool geometry;
    };
    // Texture coordinates, a mesh filter with a mesh, and a renderer with exactly one material are
    // required, and lacking one of them leaves the prototype without geometry. Colours and normals
    // are optional and get defaults.
    const Case cases[] = {
        {"complete", true, true, true, 1, true, true, true},
        {"no colours, no normals", true, false, false, 1, true, true, true},
        {"no texture coordinates", false, true, true, 1, true, true, false},
        {"two materials", true, true, true, 2, true, true, false},
        {"no renderer", true, true, true, -1, true, true, false},
        {"no mesh filter", true, true, true, 1, false, true, false},
        {"no mesh", true, true, true, 1, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared so that index 0 is this case's prototype. The list is edited directly, which is
        // why it is marked dirty below before the refresh.
        Details().GetDetailPrototypes().clear();
        Mesh* mesh = c.mesh ? NewMesh(5, c.uvs, c.colors, c.normals) : nullptr;
        AddMeshPrototype(NewPrefab(mesh, c.materials, green, c.filter), kDetailMeshLit);
        Details().SetDetailPrototypesDirty();
        Details().UpdateDetailPrototypesIfDirty();
        const DetailPrototype& proto = Details().GetDetailPrototypes()[0];
        if (!c.geometry)
        {
            EXPECT_TRUE(proto.vertices.empty() && proto.uvs.empty() && proto.colors.empty() && proto.normals.empty() &&
                        proto.triangles.empty());
            // One object in each cell of the patch, so a null mesh can only come from the
            // prototype having no geometry.
            Fill(0, 0, 0, 1);
            EXPECT_EQ(nullptr, Build(0, 0, kDetailMeshLit, 1.0F)) << "adds no objects";
            // Fill appends, so without this reset the next case would build on the layers left by
            // this one.
            Details().GetPatches()[0] = DetailPatch();
            continue;
        }
        ASSERT_EQ(5u, proto.vertices.size());
        EXPECT_EQ((std::vector<UInt16>{0, 1, 2, 0, 2, 3, 0, 3, 4}), proto.triangles);
        // Missing colours become opaque white and missing normals point straight up.
        const ColorRGBA32 colour = c.colors ? ColorRGBA32(10, 20, 30, 40) : ColorRGBA32(255, 255, 255, 255);
        const Vector3f normal = c.normals ? Vector3f(1, 0, 0) : Vector3f(0, 1, 0);
        for (size_t v = 0; v < 5; ++v)
        {
            EXPECT_EQ(colour.GetUInt32(), proto.colors[v].GetUInt32());
            EXPECT_EQ(normal, proto.normals[v]);
        }
        // The material's main texture is the atlas: the prototype's UVs land on green.
        const ColorRGBA32 seen(Details().GetTextureAtlas()->GetPixelBilinear(0, proto.uvs[0].x, proto.uvs[0].y));
        EXPECT_EQ(ColorRGBA32(0, 255, 0, 255).GetUInt32(), seen.GetUInt32());
    }
}

TEST_F(DetailDatabaseTest, TheDitherTurnsDensityIntoWholeObjectsPerCell)
{
    AddTexturePrototype(NewTexture(4, ColorRGBA32(255, 255, 255, 255)));
    struct Case
    {
        int n;
        float density;
        int objects; // over the 64 cells
    };
    // The expected count is n times density, with a fraction shared out among the cells. 255 at
    // one half is 127.5, so 32 cells hold 128 and 32 hold 127, 8160 in all. 2 at one half is
    // exactly 1 per cell, leaving nothing to dither.
    const Case cases[] = {
        {1, 1.0F, 64}, {7, 1.0F, 7 * 64}, {255, 0.5F, 32 * 128 + 32 * 127}, {1, 0.5F, 32}, {2, 0.5F, 64}, {1, 0.0F, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.n << " at " << c.density);
        // Entry 1 is patch (1, 0). It is emptied because Fill would add a second layer to the one
        // from the previous case.
        Details().GetPatches()[1] = DetailPatch();
        Fill(1, 0, 0, c.n);
        int vertices = -1, indices = -1;
        // The count multiplies objects by the prototype's vertices and indices, so the prototype
        // geometry has to exist before it is asked for.
        Details().UpdateDetailPrototypesIfDirty();
        Details().ComputeVertexAndTriangleCount(Details().GetPatches()[1], kDetailBillboard, c.density, vertices,
                                                indices);
        // A quad has 4 vertices and 6 indices. The built mesh is held to the same numbers further
        // down, so counting and building must apply the dither in the same way.
        EXPECT_EQ(4 * c.objects, vertices);
        EXPECT_EQ(6 * c.objects, indices);
        Mesh* mesh = Build(1, 0, kDetailBillboard, c.density);
        if (c.objects == 0)
        {
            EXPECT_EQ(nullptr, mesh);
            continue;
        }
        ASSERT_NE(nullptr, mesh);
        EXPECT_EQ(4 * c.objects, mesh->GetVertexCount());
        EXPECT_EQ(static_cast<uint32_t>(6 * c.objects), mesh->GetTotalndexCount());
        EXPECT_EQ(kHideAndDontSave, mesh->GetHideFlags());
        // The patch has objects, but its only prototype is a billboard. Each render mode gets its
        // own mesh, and a mode without objects gets none.
        EXPECT_EQ(nullptr, Build(1, 0, kDetailMeshGrass, c.density)) << "billboards only";
    }
}

TEST_F(DetailDatabaseTest, LowDensityKeepsTheCellsWhoseDitherEntryPassesTheRest)
{
    AddTexturePrototype(NewTexture(4, ColorRGBA32(255, 255, 255, 255)));
    Fill(0, 1, 0, 1);
    // One object per cell at density d survives where the entry exceeds 64 (1 − d): 32 of 64 at
    // one half (a checkerboard), 16 at one quarter (not symmetric in x and y).
    for (float density : {0.5F, 0.25F})
    {
        SCOPED_TRACE(density);
        Mesh* mesh = Build(0, 1, kDetailBillboard, density);
        ASSERT_NE(nullptr, mesh);
        const MeshBytes b = Read(*mesh);
        // Every object's second UV says which cell it stands in: patch (0, 1) of 2, 8 cells a side.
        std::vector<int> cells;
        // Steps by 4 because a billboard is four vertices; the first one stands for the object.
        for (size_t v = 0; v < b.uv1.size(); v += 4)
        {
            // The second UV runs from 0 to 1 across the whole terrain, which is 2 patches × 8
            // cells = 16 cells wide. A UV of (0.2, 0.7) gives x = 3 and y = 11 - 8 = 3, so cell 3
            // * 8 + 3 = 27. The 8 taken off is where patch row 1 starts.
            const int x = static_cast<int>(b.uv1[v].x * 16.0F);
            const int y = static_cast<int>(b.uv1[v].y * 16.0F) - 8;
            cells.push_back(x * 8 + y);
        }
        std::vector<int> expected;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (DetailDatabase::kDitherTable[x * 8 + y] > 64.0F * (1.0F - density))
                    expected.push_back(x * 8 + y);
        // Only which cells survive matters here, not their order in the mesh. The expected list is
        // already ascending.
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(static_cast<size_t>(64 * density), expected.size());
        EXPECT_EQ(expected, cells);
    }
}

TEST_F(DetailDatabaseTest, APatchBuiltTwiceGivesTheSameBytes)
{
    AddTexturePrototype(NewTexture(4, ColorRGBA32(255, 255, 255, 255)));
    AddMeshPrototype(NewPrefab(NewMesh(4, true, true, true), 1, NewTexture(4, ColorRGBA32(9, 9, 9, 255))),
                     kDetailMeshGrass);
    // Both prototypes share one patch, so each build also has to pass over the layer that belongs
    // to the other mode.
    Fill(1, 1, 0, 3);
    Fill(1, 1, 1, 2);
    for (DetailRenderMode mode : {kDetailBillboard, kDetailMeshGrass})
    {
        SCOPED_TRACE(mode);
        Mesh* first = Build(1, 1, mode, 0.75F);
        // The generator is shared state. Equal bytes after this reseeding show that a build sets
        // its own seeds and does not carry on from wherever the generator stood.
        Details().GetRandom().SetSeed(12345); // scratch state left by another build does not matter
        Mesh* second = Build(1, 1, mode, 0.75F);
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        const MeshBytes a = Read(*first), b = Read(*second);
        EXPECT_TRUE(SameBytes(a.positions, b.positions));
        EXPECT_TRUE(SameBytes(a.normals, b.normals));
        EXPECT_TRUE(SameBytes(a.uv0, b.uv0));
        EXPECT_TRUE(SameBytes(a.uv1, b.uv1));
        EXPECT_TRUE(SameBytes(a.colors, b.colors));
        EXPECT_TRUE(SameBytes(a.tangents, b.tangents));
        EXPECT_EQ(a.triangles, b.triangles);
        EXPECT_EQ(mode == kDetailBillboard, !a.tangents.empty()) << "tangents carry billboard corners only";
        // Every object stands on the terrain inside its patch.
        for (size_t v = 0; v < a.uv1.size(); ++v)
        {
            // Patch (1, 1) of 2 covers 0.5 to 1 on both axes. The upper limit is strict because
            // the random fraction stays below one, so an object never lands in the next patch.
            EXPECT_GE(a.uv1[v].x, 0.5F);
            EXPECT_LT(a.uv1[v].x, 1.0F);
            EXPECT_GE(a.uv1[v].y, 0.5F);
            EXPECT_LT(a.uv1[v].y, 1.0F);
        }
    }
}

TEST_F(DetailDatabaseTest, TooManyObjectsStopAtTheLastWholeOneUnderTheCap)
{
    // Seven vertices and fifteen indices an object; 64 cells of 255 would be 114,240 vertices.
    AddMeshPrototype(NewPrefab(NewMesh(7, true, true, true), 1, NewTexture(4, ColorRGBA32(9, 9, 9, 255))),
                     kDetailMeshLit);
    Fill(0, 0, 0, 255);
    Mesh* mesh = Build(0, 0, kDetailMeshLit, 1.0F);
    ASSERT_NE(nullptr, mesh);
    // 7142 objects make 49,994 vertices, and one more would make 50,001. 7142 is 28 × 255 + 2, so
    // the cut does not fall on a whole number of cells.
    EXPECT_EQ(7142 * 7, mesh->GetVertexCount());
    EXPECT_EQ(static_cast<uint32_t>(7142 * 15), mesh->GetTotalndexCount());
    const MeshBytes b = Read(*mesh);
    uint32_t highest = 0;
    for (uint32_t i : b.triangles)
        highest = std::max(highest, i);
    // The highest index is the last vertex, 49,993: no triangle points past the end of the
    // shortened mesh.
    EXPECT_EQ(static_cast<uint32_t>(7142 * 7 - 1), highest);
}

TEST_F(DetailDatabaseTest, BillboardBoundsGrowByTheLargestQuad)
{
    // The reference stays good for the lines below because no other prototype is added after it.
    DetailPrototype& proto = AddTexturePrototype(NewTexture(4, ColorRGBA32(255, 255, 255, 255)));
    proto.minWidth = 1.0F;
    proto.maxWidth = 6.0F;
    proto.minHeight = 0.5F;
    proto.maxHeight = 2.0F;
    Fill(0, 0, 0, 2);
    Mesh* mesh = Build(0, 0, kDetailBillboard, 1.0F);
    ASSERT_NE(nullptr, mesh);
    const MeshBytes b = Read(*mesh);
    // Starts as a zero-size box at the first vertex, so the origin is not drawn into the bounds.
    AABB base(b.positions[0], Vector3f(0, 0, 0));
    float hw = 0, ht = 0;
    for (size_t v = 0; v < b.positions.size(); ++v)
    {
        base.Encapsulate(b.positions[v]);
        // A billboard's position holds only its base; the tangent holds the corner's offset,
        // sideways in x and upwards in y. The maxima are therefore the largest half width and the
        // largest height.
        hw = std::max(hw, b.tangents[v].x);
        ht = std::max(ht, b.tangents[v].y);
        // v - v % 4 is the first vertex of the same quad: vertices 4 to 7 all compare with 4.
        EXPECT_EQ(b.positions[v - v % 4], b.positions[v]) << "a quad's corners share their base";
    }
    // A width of 1 already gives a half width of 0.5, so going above it shows that the range up to
    // maxWidth was used.
    ASSERT_GT(hw, 0.5F);
    // Both horizontal axes grow by the same margin, the larger of half width and height, whichever
    // way the quads face.
    const float m = std::max(hw, ht);
    const AABB& bounds = mesh->GetBounds();
    EXPECT_NEAR(base.GetExtent().x + m, bounds.GetExtent().x, 1e-4F);
    EXPECT_NEAR(base.GetExtent().z + m, bounds.GetExtent().z, 1e-4F);
    // Quads grow only upwards from their base. Adding half the height to both the extent and the
    // centre raises the top by the full height and leaves the bottom where it was.
    EXPECT_NEAR(base.GetExtent().y + ht / 2, bounds.GetExtent().y, 1e-4F);
    EXPECT_NEAR(base.GetCenter().y + ht / 2, bounds.GetCenter().y, 1e-4F);
    EXPECT_NEAR(base.GetCenter().x, bounds.GetCenter().x, 1e-4F);
    // Billboard normals are the terrain's, leaning away from the slope along x.
    const Vector3f terrain = m_Data->GetHeightmap().GetInterpolatedNormal(b.uv1[0].x, b.uv1[0].y);
    EXPECT_EQ(terrain, b.normals[0]);
    // The ground rises with x, so its normal tips towards negative x.
    EXPECT_LT(terrain.x, -0.01F);
}

TEST_F(DetailDatabaseTest, NoiseSpreadChangesSizesAndColoursNotPlaces)
{
    DetailPrototype& proto = AddTexturePrototype(NewTexture(4, ColorRGBA32(255, 255, 255, 255)));
    // The two widths must differ, or the noise would have no range to pick from and the tangents
    // could not change.
    proto.minWidth = 0.5F;
    proto.maxWidth = 4.0F;
    Fill(1, 0, 0, 3);
    Mesh* narrow = Build(1, 0, kDetailBillboard, 1.0F);
    // Changed without marking the prototypes dirty: noiseSpread is read when the mesh is built and
    // is not part of the cached geometry.
    Details().GetDetailPrototypes()[0].noiseSpread = 0.37F;
    Mesh* wide = Build(1, 0, kDetailBillboard, 1.0F);
    ASSERT_NE(nullptr, narrow);
    ASSERT_NE(nullptr, wide);
    const MeshBytes a = Read(*narrow), b = Read(*wide);
    // Equal places with different noise mean that the noise takes nothing from the random sequence
    // that sets the positions.
    EXPECT_TRUE(SameBytes(a.positions, b.positions));
    EXPECT_TRUE(SameBytes(a.uv1, b.uv1));
    EXPECT_FALSE(SameBytes(a.tangents, b.tangents));
    EXPECT_FALSE(SameBytes(a.colors, b.colors));
    // Cell (0, 0) of patch (1, 0) of 2 draws from seed (2 · 1 + 0) · 1013 + 0.
    Rand random(2026);
    // The first draw gives x and the second y, so the order of these two calls matters. Any extra
    // draw a build made before them would break the two checks below.
    const float r1 = DetailDatabase::RandomFraction(random), r2 = DetailDatabase::RandomFraction(random);
    // Patch (1, 0) starts at half the terrain, and a cell is 1 / 16 of it, so the fraction moves
    // the object within its first cell.
    EXPECT_FLOAT_EQ(0.5F + r1 / 16.0F, a.uv1[0].x);
    EXPECT_FLOAT_EQ(r2 / 16.0F, a.uv1[0].y);
}

TEST_F(DetailDatabaseTest, MeshObjectsTurnAboutUpAndTakeTheirModesNormals)
{
    AddMeshPrototype(NewPrefab(NewMesh(3, true, true, true), 1, NewTexture(4, ColorRGBA32(9, 9, 9, 255))),
                     kDetailMeshLit);
    AddMeshPrototype(NewPrefab(NewMesh(3, true, true, true), 1, NewTexture(4, ColorRGBA32(9, 9, 9, 255))),
                     kDetailMeshGrass);
    Fill(0, 0, 0, 4);
    Fill(0, 0, 1, 4);
    const Heightmap& heightmap = m_Data->GetHeightmap();
    for (DetailRenderMode mode : {kDetailMeshLit, kDetailMeshGrass})
    {
        SCOPED_TRACE(mode);
        Mesh* mesh = Build(0, 0, mode, 1.0F);
        ASSERT_NE(nullptr, mesh);
        const MeshBytes b = Read(*mesh);
        // 64 cells × 4 objects × 3 vertices = 768. The patch holds twice as many objects, but the
        // other prototype's half belongs to the other mode.
        ASSERT_EQ(static_cast<size_t>(64 * 4 * 3), b.positions.size());
        for (size_t v = 0; v < b.positions.size(); v += 3)
        {
            // Vertex 0 of the fan lies on the turning axis: one unit up (scaled) from the base.
            const Vector2f uv = b.uv1[v];
            // The terrain is 64 units a side, so the second UV times 64 gives world x and z, and
            // the height is looked up at the same UV.
            const Vector3f base(uv.x * 64.0F, heightmap.GetInterpolatedHeight(uv.x, uv.y), uv.y * 64.0F);
            EXPECT_NEAR(base.x, b.positions[v].x, 1e-3F);
            EXPECT_NEAR(base.z, b.positions[v].z, 1e-3F);
            EXPECT_GT(b.positions[v].y, base.y);
            const Vector3f n = b.normals[v];
            // Grass takes the terrain's normal at its base, so it is lit like the ground. Lit
            // meshes keep their own normal, turned with the object.
            if (mode == kDetailMeshGrass)
                EXPECT_EQ(heightmap.GetInterpolatedNormal(uv.x, uv.y), n);
            else
            {
                EXPECT_NEAR(0.0F, n.y, 1e-5F) << "the prototype's (1, 0, 0) turned about up";
                // Turning must keep the length at 1. With y at zero, x and z carry all of it.
                EXPECT_NEAR(1.0F, n.x * n.x + n.z * n.z, 1e-4F);
            }
            EXPECT_EQ(ColorRGBA32(0, 0, 0, 0).GetUInt32() != b.colors[v].GetUInt32(), true);
        }
    }
}

TEST_F(DetailDatabaseTest, PatchQueries)
{
    Fill(1, 1, 0, 1);
    // Entry 2 is patch (0, 1), since the index is x + y * 2. Reading x and y the wrong way round
    // would make (1, 0) the dirty one.
    Details().GetPatches()[2].dirty = true;
    EXPECT_TRUE(Details().IsPatchEmpty(0, 0));
    EXPECT_FALSE(Details().IsPatchEmpty(1, 1));
    EXPECT_TRUE(Details().IsPatchDirty(0, 1));
    EXPECT_FALSE(Details().IsPatchDirty(1, 0));
    // Valid patch coordinates are 0 and 1. One past the end returns null and does not run on into
    // the next row's entry.
    EXPECT_EQ(nullptr, Details().BuildMesh(2, 0, Size(), -1, kDetailBillboard, 1.0F)) << "outside the grid";
}

// Terrain data read on a loading thread with its detail textures: the atlas is packed there when
// every preload entry resolves, and on the main thread from the prototypes when one does not.
class DetailLoadingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override { m_Folder = testfolders::NewFolder("detail-loading"); }
    void TearDown() override { UnloadAll(); }
    // Objects that came from files go first, then the manager that maps them to those files.
    // InitPathNamePersistentManager has to run before the manager is used again.
    static void UnloadAll()
    {
        UnloadObjectsReadFromFiles();
        CleanupPersistentManager();
    }
    static int IDOf(const std::string& path, SInt32 pathID)
    {
        // Gives the instance ID that stands for one object in one file. Objects produced under
        // these IDs refer to each other by path ID once written.
        return GetPersistentManager().GetInstanceIDFromPathAndFileID(path, pathID);
    }
    std::string m_Folder;
};

TEST_F(DetailLoadingTest, TheAtlasIsPackedOnTheLoadingThreadUnlessAnEntryIsMissing)
{
    for (bool missing : {false, true})
    {
        SCOPED_TRACE(missing ? "one preload entry missing" : "every preload entry stored");
        UnloadAll();
        InitPathNamePersistentManager();
        // One file per case, so the second pass cannot read what the first one wrote.
        const std::string scene = m_Folder + (missing ? "/missing.assets" : "/details.assets");
        {
            const ColorRGBA32 colours[2] = {ColorRGBA32(200, 10, 10, 255), ColorRGBA32(10, 10, 200, 255)};
            std::vector<Texture2D*> textures;
            for (int i = 0; i < 2; ++i)
            {
                // Path IDs 2 and 3 are the textures and 1 is the terrain data. They must match the
                // IDs passed to WriteObjectsToFile, or the stored references would lead nowhere.
                auto* t = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), IDOf(scene, 2 + i)));
                t->Reset();
                t->InitTexture(8, 8, kTexFormatRGBA32, 0);
                for (int k = 0; k < 64; ++k)
                    std::memcpy(t->GetRawImageData() + 4 * k, &colours[i], 4);
                textures.push_back(t);
            }
            auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData), IDOf(scene, 1)));
            data->Reset();
            data->GetHeightmap().SetHeights(0, Vector3f(4, 10, 4), std::vector<SInt16>(17 * 17, 0));
            DetailDatabase& details = *data->GetDetailDatabase();
            for (Texture2D* t : textures)
            {
                DetailPrototype proto;
                proto.prototypeTexture = PPtr<Texture2D>(t);
                proto.renderMode = kDetailBillboard;
                details.GetDetailPrototypes().push_back(proto);
                // The preload list runs parallel to the prototypes, one entry for each texture, in
                // the same order.
                details.GetPreloadTextureAtlasData().push_back(PPtr<Texture2D>(t));
            }
            // Nothing is written under path ID 9, so this entry cannot resolve on loading. The
            // prototype itself still refers to the real texture.
            if (missing)
                details.GetPreloadTextureAtlasData()[1] = PPtr<Texture2D>::FromInstanceID(IDOf(scene, 9));
            ASSERT_TRUE(
                SerializedFileWriter::WriteObjectsToFile(scene, {{1, data}, {2, textures[0]}, {3, textures[1]}}));
            // The originals are destroyed, so what the test finds later can only have come from
            // the file.
            DestroySingleObject(data);
            for (Texture2D* t : textures)
                DestroySingleObject(t);
        }
        UnloadAll();
        InitPathNamePersistentManager();

        std::thread loader([&scene] {
            // Set on the loading thread itself, before it starts to read.
            GetMemoryManager().SetTempAllocatorSize(256 * 1024);
            GetPersistentManager().LoadFileCompletelyThreaded(scene, nullptr, nullptr, -1, true, nullptr);
        });
        // Joined before integration, so the main thread does not take over objects the loader is
        // still working on.
        loader.join();
        // Completes the loaded objects on the main thread. The checks below are valid only after
        // this step.
        GetPersistentManager().IntegrateAllThreadedObjects();

        std::vector<Object*> loaded;
        Object::FindObjectsOfType(ClassID(TerrainData), &loaded);
        ASSERT_EQ(1u, loaded.size());
        DetailDatabase& details = *static_cast<TerrainData*>(loaded[0])->GetDetailDatabase();
        EXPECT_FALSE(details.ArePrototypesDirty()) << "the main-thread wake-up refreshed them";
        // The layout is filled only by packing on the loading thread: one rectangle for each of
        // the two sources, or none when the main thread had to pack from the prototypes.
        EXPECT_EQ(missing ? 0u : 2u, details.GetPreloadTextureAtlasUVLayout().size())
            << "the loading thread packed the atlas only with every source at hand";
        Texture2D* atlas = details.GetTextureAtlas();
        ASSERT_NE(nullptr, atlas);
        EXPECT_NE(0, atlas->GetInstanceID());
        EXPECT_EQ(kHideAndDontSave, atlas->GetHideFlags());
        const ColorRGBA32 expected[2] = {ColorRGBA32(200, 10, 10, 255), ColorRGBA32(10, 10, 200, 255)};
        // Both routes must end alike: each prototype's rectangle shows its own texture's colour,
        // whichever thread packed the atlas.
        for (size_t i = 0; i < 2; ++i)
        {
            const std::vector<Vector2f>& uvs = details.GetDetailPrototypes()[i].uvs;
            ASSERT_EQ(4u, uvs.size());
            const ColorRGBA32 seen(atlas->GetPixelBilinear(0, (uvs[0].x + uvs[2].x) / 2, (uvs[0].y + uvs[2].y) / 2));
            EXPECT_EQ(expected[i].GetUInt32(), seen.GetUInt32()) << i;
        }
    }
}
} // namespace
