// The kit's cloth: cooking refuses what it cannot hold, a cloth writes its particles into the
// receive buffers, hangs from the shapes it is fastened to without stretching past its rest size,
// sleeps and wakes, and tears an edge pulled past tear factor x rest length into new particles
// that name their parents, within the buffers' room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <cstring>
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/stand-ins/physics-kit/KitTestFixture.h"

namespace
{
// A stream over a byte vector; reads past the end give zeros.
class VectorStream final : public NxStream
{
public:
    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) const override
    {
        for (uint32_t i = 0; i < size; ++i)
            static_cast<uint8_t*>(buffer)[i] = Read<uint8_t>();
    }
    NxStream& storeByte(uint8_t b) override { return Store(b); }
    NxStream& storeWord(uint16_t w) override { return Store(w); }
    NxStream& storeDword(uint32_t d) override { return Store(d); }
    NxStream& storeFloat(float f) override { return Store(f); }
    NxStream& storeDouble(double f) override { return Store(f); }
    NxStream& storeBuffer(const void* buffer, uint32_t size) override
    {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
        return *this;
    }
    std::vector<uint8_t> bytes;

private:
    template <class T> T Read() const
    {
        T value{};
        if (m_Read + sizeof(T) <= bytes.size())
            std::memcpy(&value, bytes.data() + m_Read, sizeof(T));
        m_Read += sizeof(T);
        return value;
    }
    template <class T> NxStream& Store(T value) { return storeBuffer(&value, sizeof(T)); }
    mutable size_t m_Read = 0;
};

// A flat n x n grid of particles one `spacing` apart in the xz plane at height y.
struct Grid
{
    Grid(int n, float spacing, float y)
    {
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                points.insert(points.end(), {x * spacing, y, z * spacing});
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                const auto i = static_cast<uint16_t>(z * n + x);
                const auto right = static_cast<uint16_t>(i + 1), down = static_cast<uint16_t>(i + n);
                indices.insert(indices.end(), {i, down, right, right, down, static_cast<uint16_t>(down + 1)});
            }
    }
    NxClothMeshDesc Desc(bool tearable) const
    {
        NxClothMeshDesc desc;
        desc.numVertices = static_cast<uint32_t>(points.size() / 3);
        desc.numTriangles = static_cast<uint32_t>(indices.size() / 3);
        desc.triangleStrideBytes = 6;
        desc.points = points.data();
        desc.triangles = indices.data();
        desc.flags = kNxClothMesh16BitIndices | (tearable ? kNxClothMeshTearable : 0u);
        return desc;
    }
    std::vector<float> points;
    std::vector<uint16_t> indices;
};

// Receive buffers with room for `room` times the grid's particles and triangles.
struct Buffers
{
    Buffers(const Grid& grid, uint32_t room)
        : positions(grid.points.size() / 3 * room), normals(positions.size()), indices(grid.indices.size() * room),
          parents(positions.size())
    {
        // The receive buffers start as the mesh, as the engine's do.
        for (size_t i = 0; i < grid.points.size() / 3; ++i)
            positions[i] = NxVec3{grid.points[i * 3], grid.points[i * 3 + 1], grid.points[i * 3 + 2]};
    }
    NxMeshData Data()
    {
        NxMeshData data;
        data.verticesPosBegin = positions.data();
        data.verticesNormalBegin = normals.data();
        data.maxVertices = static_cast<uint32_t>(positions.size());
        data.numVerticesPtr = &vertexCount;
        data.indicesBegin = indices.data();
        data.maxIndices = static_cast<uint32_t>(indices.size());
        data.numIndicesPtr = &indexCount;
        data.parentIndicesBegin = parents.data();
        data.maxParentIndices = static_cast<uint32_t>(parents.size());
        data.numParentIndicesPtr = &parentCount;
        data.flags = kNxMeshData16BitIndices;
        return data;
    }
    std::vector<NxVec3> positions, normals;
    std::vector<uint16_t> indices, parents;
    uint32_t vertexCount = 0, indexCount = 0, parentCount = 0;
};

float Distance(const NxVec3& a, const NxVec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

class KitCloth : public PhysicsKit
{
protected:
    NxClothMesh* Cook(const Grid& grid, bool tearable)
    {
        VectorStream stream;
        if (!NxCookClothMesh(grid.Desc(tearable), stream))
            return nullptr;
        return m_SDK->createClothMesh(stream);
    }
    // A box of the half size centred at the position; kinematic so a test can move it.
    NxActor* Box(const NxVec3& position, const NxVec3& half)
    {
        NxBoxShapeDesc box;
        box.dimensions = half;
        NxBodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = NxVec3{1, 1, 1};
        body.flags |= kNxBodyKinematic;
        NxActorDesc actor;
        actor.position = position;
        actor.body = &body;
        actor.shapes.push_back(&box);
        return m_Scene->createActor(actor);
    }
    NxShape* ShapeOf(NxActor& actor) { return actor.getShapes()[0]; }
};

TEST_F(KitCloth, CookingRefusesWhatTheClothCannotHold)
{
    Grid grid(3, 1.0f, 0.0f);
    struct Case
    {
        const char* name;
        void (*spoil)(NxClothMeshDesc&);
    };
    const Case cases[] = {
        {"no vertices", [](NxClothMeshDesc& d) { d.numVertices = 0; }},
        {"no triangles", [](NxClothMeshDesc& d) { d.numTriangles = 0; }},
        {"an index past the vertices", [](NxClothMeshDesc& d) { d.numVertices = 8; }},
        {"more vertices than 16-bit indices reach", [](NxClothMeshDesc& d) { d.numVertices = 70000; }},
    };
    for (const Case& c : cases)
    {
        NxClothMeshDesc desc = grid.Desc(false);
        c.spoil(desc);
        VectorStream stream;
        EXPECT_FALSE(NxCookClothMesh(desc, stream)) << c.name;
        EXPECT_TRUE(stream.bytes.empty()) << c.name;
    }
    VectorStream notCloth;
    notCloth.storeDword(1).storeDword(2);
    EXPECT_EQ(m_SDK->createClothMesh(notCloth), nullptr);
}

TEST_F(KitCloth, ClothFastenedByTwoCornersHangsWithinItsRestSize)
{
    const int n = 10;
    const float spacing = 0.1f;
    Grid grid(n, spacing, 0.0f);
    NxClothMesh* mesh = Cook(grid, false);
    ASSERT_NE(mesh, nullptr);
    Buffers buffers(grid, 1);
    NxClothDesc desc;
    desc.clothMesh = mesh;
    desc.meshData = buffers.Data();
    desc.thickness = 0.02f;
    NxCloth* cloth = m_Scene->createCloth(desc);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(buffers.vertexCount, 0u) << "the buffers are written by the steps";
    EXPECT_EQ(m_Scene->getNbCloths(), 1);
    EXPECT_FALSE(m_SDK->releaseClothMesh(*mesh)) << "a cloth still uses the mesh";

    const float far = (n - 1) * spacing;
    NxActor* left = Box(NxVec3{0.0f, 0.0f, far}, NxVec3{0.04f, 0.04f, 0.04f});
    NxActor* right = Box(NxVec3{far, 0.0f, far}, NxVec3{0.04f, 0.04f, 0.04f});
    cloth->attachToShape(ShapeOf(*left), 0);
    cloth->attachToShape(ShapeOf(*right), 0);
    EXPECT_EQ(cloth->getNbAttachedParticles(), 2);
    for (int i = 0; i < 120; ++i)
        Step(1.0f / 60.0f);
    EXPECT_EQ(buffers.vertexCount, 100u);
    EXPECT_EQ(buffers.indexCount, grid.indices.size());

    const NxVec3 cornerLeft = buffers.positions[(n - 1) * n];
    const NxVec3 cornerRight = buffers.positions[n * n - 1];
    EXPECT_NEAR(cornerLeft.y, 0.0f, 1e-4f);
    EXPECT_NEAR(cornerRight.x, far, 1e-4f);
    const NxVec3 nearCorner = buffers.positions[0];
    EXPECT_LT(nearCorner.y, -0.3f) << "the free edge has fallen";
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            const NxVec3 p = buffers.positions[z * n + x];
            const float restLeft = std::hypot(x * spacing, far - z * spacing);
            EXPECT_LE(Distance(p, cornerLeft), restLeft * 1.05f + 1e-3f) << x << "," << z;
        }
    for (const NxVec3& normal : buffers.normals)
        EXPECT_NEAR(std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z), 1.0f, 1e-3f);

    m_Scene->releaseCloth(*cloth);
    EXPECT_TRUE(m_SDK->releaseClothMesh(*mesh));
}

TEST_F(KitCloth, SleepingOrStaticClothHoldsStill)
{
    Grid grid(4, 0.1f, 1.0f);
    NxClothMesh* mesh = Cook(grid, false);
    Buffers buffers(grid, 1);
    NxClothDesc desc;
    desc.clothMesh = mesh;
    desc.meshData = buffers.Data();
    NxCloth* cloth = m_Scene->createCloth(desc);
    ASSERT_NE(cloth, nullptr);
    cloth->putToSleep();
    EXPECT_TRUE(cloth->isSleeping());
    Step(0.1f);
    EXPECT_EQ(buffers.positions[0].y, 1.0f);
    cloth->wakeUp(0.4f);
    EXPECT_FALSE(cloth->isSleeping());
    EXPECT_EQ(cloth->getWakeUpCounter(), 0.4f);
    cloth->setFlags(cloth->getFlags() | kNxClfStatic);
    Step(0.1f);
    EXPECT_EQ(buffers.positions[0].y, 1.0f);
    cloth->setFlags(cloth->getFlags() & ~kNxClfStatic);
    Step(0.1f);
    EXPECT_LT(buffers.positions[0].y, 1.0f);
    cloth->setFlags(cloth->getFlags() & ~kNxClfGravity);
    const float before = buffers.positions[0].y;
    cloth->setExternalAcceleration(NxVec3{0.0f, 20.0f, 0.0f});
    Step(0.1f);
    EXPECT_GT(buffers.positions[0].y, before) << "the external acceleration pushes it up";
    m_Scene->releaseCloth(*cloth);
    m_SDK->releaseClothMesh(*mesh);
}

TEST_F(KitCloth, DescriptorsTheKitRefuses)
{
    Grid grid(3, 0.1f, 0.0f);
    NxClothMesh* plain = Cook(grid, false);
    Buffers buffers(grid, 1);
    struct Case
    {
        const char* name;
        void (*spoil)(NxClothDesc&);
    };
    const Case cases[] = {
        {"no mesh", [](NxClothDesc& d) { d.clothMesh = nullptr; }},
        {"no room for the vertices", [](NxClothDesc& d) { d.meshData.maxVertices = 2; }},
        {"zero thickness", [](NxClothDesc& d) { d.thickness = 0.0f; }},
        {"zero density", [](NxClothDesc& d) { d.density = 0.0f; }},
        {"tearing a mesh cooked without it", [](NxClothDesc& d) { d.flags |= kNxClfTearable; }},
    };
    for (const Case& c : cases)
    {
        NxClothDesc desc;
        desc.clothMesh = plain;
        desc.meshData = buffers.Data();
        c.spoil(desc);
        EXPECT_EQ(m_Scene->createCloth(desc), nullptr) << c.name;
    }
    EXPECT_EQ(m_Scene->getNbCloths(), 0);
    EXPECT_TRUE(m_SDK->releaseClothMesh(*plain));
}

TEST_F(KitCloth, PulledApartClothTearsIntoNewParticlesThatNameTheirParents)
{
    const int n = 6;
    const float spacing = 0.1f;
    Grid grid(n, spacing, 0.0f);
    NxClothMesh* mesh = Cook(grid, true);
    ASSERT_NE(mesh, nullptr);
    Buffers buffers(grid, 2);
    NxClothDesc desc;
    desc.clothMesh = mesh;
    desc.meshData = buffers.Data();
    desc.flags = kNxClfTearable;
    desc.tearFactor = 1.5f;
    NxCloth* cloth = m_Scene->createCloth(desc);
    ASSERT_NE(cloth, nullptr);
    const float far = (n - 1) * spacing;
    // Each box holds one edge of the cloth.
    const NxVec3 edge{0.04f, 0.04f, far * 0.5f + 0.04f};
    NxActor* left = Box(NxVec3{0.0f, 0.0f, far * 0.5f}, edge);
    NxActor* right = Box(NxVec3{far, 0.0f, far * 0.5f}, edge);
    cloth->attachToShape(ShapeOf(*left), kNxClothAttachmentTearable);
    cloth->attachToShape(ShapeOf(*right), kNxClothAttachmentTearable);
    ASSERT_EQ(cloth->getNbAttachedParticles(), 2 * n);
    for (int i = 0; i < 60 && buffers.vertexCount <= static_cast<uint32_t>(n * n); ++i)
    {
        right->setGlobalPosition(NxVec3{far + 0.02f * (i + 1), 0.0f, far * 0.5f});
        Step(1.0f / 60.0f);
    }
    EXPECT_GT(buffers.vertexCount, static_cast<uint32_t>(n * n)) << "the cloth tore";
    EXPECT_LE(buffers.vertexCount, buffers.positions.size());
    EXPECT_EQ(buffers.parentCount, buffers.vertexCount);
    for (uint32_t i = 0; i < static_cast<uint32_t>(n * n); ++i)
        EXPECT_EQ(buffers.parents[i], i);
    for (uint32_t i = n * n; i < buffers.vertexCount; ++i)
        EXPECT_LT(buffers.parents[i], static_cast<uint16_t>(n * n)) << "a new particle's parent is an original one";
    EXPECT_EQ(buffers.indexCount, grid.indices.size()) << "tearing keeps every triangle";
    for (uint32_t i = 0; i < buffers.indexCount; ++i)
        EXPECT_LT(buffers.indices[i], buffers.vertexCount);
    m_Scene->releaseCloth(*cloth);
    m_SDK->releaseClothMesh(*mesh);
}
} // namespace
