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
        // Goes byte by byte so that a stream that ends midway still fills what it has and leaves
        // zeros for the rest.
        for (uint32_t i = 0; i < size; ++i)
            static_cast<uint8_t*>(buffer)[i] = Read<uint8_t>();
    }
    NxStream& storeByte(uint8_t b) override { return Store(b); }
    NxStream& storeWord(uint16_t w) override { return Store(w); }
    NxStream& storeDword(uint32_t d) override { return Store(d); }
    NxStream& storeFloat(float f) override { return Store(f); }
    NxStream& storeDouble(double f) override { return Store(f); }
    // Every store method ends here, appending raw bytes; returning the stream lets calls be
    // chained, as in storeDword(1).storeDword(2).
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
        // A value that does not fit whole stays zero: a four-byte read with two bytes left gives
        // 0, not the two bytes that remain.
        if (m_Read + sizeof(T) <= bytes.size())
            std::memcpy(&value, bytes.data() + m_Read, sizeof(T));
        // The position moves on even after a failed read, so once a read of some size has run past
        // the end, later reads of that size or larger give zero too.
        m_Read += sizeof(T);
        return value;
    }
    // Stores the value's bytes as they lie in memory, with no padding or type mark, so a reader
    // must ask for the same types in the same order.
    template <class T> NxStream& Store(T value) { return storeBuffer(&value, sizeof(T)); }
    // Mutable because the stream's read methods are const and yet have to move the position.
    mutable size_t m_Read = 0;
};

// A flat n x n grid of particles one `spacing` apart in the xz plane at height y.
struct Grid
{
    // Particle (x, z) has the index z * n + x. For n = 3 this makes 9 particles and 4 cells of two
    // triangles each, so 8 triangles and 24 indices.
    Grid(int n, float spacing, float y)
    {
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                points.insert(points.end(), {x * spacing, y, z * spacing});
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                // The indices are 16 bits wide, so n may be at most 256, where the last index is
                // 65535.
                const auto i = static_cast<uint16_t>(z * n + x);
                const auto right = static_cast<uint16_t>(i + 1), down = static_cast<uint16_t>(i + n);
                // Splits the cell along the diagonal from right to down. Both triangles are wound
                // so that their normals point up, towards +y.
                indices.insert(indices.end(), {i, down, right, right, down, static_cast<uint16_t>(down + 1)});
            }
    }
    // The descriptor points into this grid's vectors, so the grid must outlive it and must not
    // grow or shrink while it is in use.
    NxClothMeshDesc Desc(bool tearable) const
    {
        NxClothMeshDesc desc;
        desc.numVertices = static_cast<uint32_t>(points.size() / 3);
        desc.numTriangles = static_cast<uint32_t>(indices.size() / 3);
        // Three 16-bit indices of two bytes each; this has to agree with the 16-bit flag set
        // below.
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
    // A room of 1 leaves no space for new particles; a test that tears cloth passes 2, so that a 6
    // x 6 grid gets 72 places for its 36 particles.
    Buffers(const Grid& grid, uint32_t room)
        : positions(grid.points.size() / 3 * room), normals(positions.size()), indices(grid.indices.size() * room),
          parents(positions.size())
    {
        // The receive buffers start as the mesh, as the engine's do.
        for (size_t i = 0; i < grid.points.size() / 3; ++i)
            positions[i] = NxVec3{grid.points[i * 3], grid.points[i * 3 + 1], grid.points[i * 3 + 2]};
    }
    // Hands out raw pointers to the vectors and to the three counters. The cloth writes through
    // them in later steps, so this object must stay where it is, with its vectors unresized, for
    // as long as the cloth lives.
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
    // Members are initialised in the order of declaration, and the constructor sizes normals and
    // parents from positions, so positions has to come first.
    std::vector<NxVec3> positions, normals;
    std::vector<uint16_t> indices, parents;
    // These start at zero, so a test can tell whether a step has written to the buffers yet.
    uint32_t vertexCount = 0, indexCount = 0, parentCount = 0;
};

float Distance(const NxVec3& a, const NxVec3& b)
{
    // Plain straight-line distance, which for two particles of a cloth can be no longer than the
    // way between them along the cloth.
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

class KitCloth : public PhysicsKit
{
protected:
    // Returns null when cooking refuses the grid. Otherwise the caller has to release the mesh,
    // after the cloths made from it.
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
    // Takes the first shape, so the actor must have one. Box and Actor give theirs exactly one,
    // but the fixture's Body makes an actor with none.
    NxShape* ShapeOf(NxActor& actor) { return actor.getShapes()[0]; }
    // A triangle mesh cooked from points (three floats each) and triangles (three indices each).
    NxTriangleMesh* TriangleMesh(const std::vector<float>& points, const std::vector<uint32_t>& triangles)
    {
        NxTriangleMeshDesc desc;
        desc.numVertices = static_cast<uint32_t>(points.size() / 3);
        desc.numTriangles = static_cast<uint32_t>(triangles.size() / 3);
        desc.points = points.data();
        desc.triangles = triangles.data();
        VectorStream stream;
        if (!NxCookTriangleMesh(desc, stream))
            return nullptr;
        return m_SDK->createTriangleMesh(stream);
    }
    // A rows x columns height field (heights row by row, material bits 0) and a shape over it.
    NxHeightField* HeightField(uint32_t rows, uint32_t columns, const std::vector<int16_t>& heights)
    {
        std::vector<uint32_t> samples(heights.size());
        // Going through uint16_t keeps a negative height within the low 16 bits: -1 becomes
        // 0x0000FFFF. Converted directly it would be 0xFFFFFFFF and fill the material bits as
        // well.
        for (size_t i = 0; i < heights.size(); ++i)
            samples[i] = static_cast<uint16_t>(heights[i]);
        NxHeightFieldDesc desc;
        desc.nbRows = rows;
        desc.nbColumns = columns;
        desc.samples = samples.data();
        return m_SDK->createHeightField(desc);
    }
    // A sample's height is multiplied by heightScale, so a sample of 10 at a scale of 0.01 lies
    // 0.1 above the shape's origin. Rows run along x and columns along z.
    static NxHeightFieldShapeDesc FieldShape(NxHeightField* field, float heightScale, float rowScale, float columnScale)
    {
        NxHeightFieldShapeDesc desc;
        desc.heightField = field;
        desc.heightScale = heightScale;
        desc.rowScale = rowScale;
        desc.columnScale = columnScale;
        // Material 1 marks holes, as the terrain collider has it; these samples carry material 0.
        desc.holeMaterial = 1;
        return desc;
    }
    // An actor of one shape: static without `body`.
    NxActor* Actor(const NxShapeDesc& shape, const NxVec3& position, const NxBodyDesc* body = nullptr,
                   NxQuat orientation = {0.0f, 0.0f, 0.0f, 1.0f}, uint16_t group = 0)
    {
        NxActorDesc actor;
        actor.position = position;
        actor.orientation = orientation;
        actor.body = body;
        actor.shapes.push_back(&shape);
        // The group belongs to the shape, which can be reached through the actor only once that
        // exists, so it is set after creation. A refused actor is passed on as null for the test
        // to assert on.
        NxActor* made = m_Scene->createActor(actor);
        if (made != nullptr)
            ShapeOf(*made)->setGroup(group);
        return made;
    }
    // A floating body (no gravity) of mass 1 at rest.
    static NxBodyDesc Floating()
    {
        NxBodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = NxVec3{1, 1, 1};
        body.flags |= kNxBodyDisableGravity;
        return body;
    }
};

// The volume the cloth's triangles enclose, from its receive buffers.
float EnclosedVolume(const Buffers& b)
{
    double volume = 0.0;
    // Takes whole triangles only, and gives 0 while no step has written any indices.
    for (uint32_t t = 0; t + 2 < b.indexCount; t += 3)
    {
        const NxVec3 &p = b.positions[b.indices[t]], &q = b.positions[b.indices[t + 1]],
                     &r = b.positions[b.indices[t + 2]];
        volume += (p.x * (q.y * r.z - q.z * r.y) + p.y * (q.z * r.x - q.x * r.z) + p.z * (q.x * r.y - q.y * r.x)) / 6.0;
    }
    return static_cast<float>(volume);
}

TEST_F(KitCloth, CookingRefusesWhatTheClothCannotHold)
{
    Grid grid(3, 1.0f, 0.0f);
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each
        // works only on the descriptor it is handed.
        void (*spoil)(NxClothMeshDesc&);
    };
    // The 3 x 3 grid uses the indices 0 to 8, so a count of 8 vertices puts just the last index
    // out of range. The count of 70000 has to be refused before the points are read, because the
    // array behind it holds only 9.
    const Case cases[] = {
        {"no vertices", [](NxClothMeshDesc& d) { d.numVertices = 0; }},
        {"no triangles", [](NxClothMeshDesc& d) { d.numTriangles = 0; }},
        {"an index past the vertices", [](NxClothMeshDesc& d) { d.numVertices = 8; }},
        {"more vertices than 16-bit indices reach", [](NxClothMeshDesc& d) { d.numVertices = 70000; }},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so that one case's damage does not carry over and hide the next
        // one's.
        NxClothMeshDesc desc = grid.Desc(false);
        c.spoil(desc);
        VectorStream stream;
        EXPECT_FALSE(NxCookClothMesh(desc, stream)) << c.name;
        // A refusal must come before anything is written; a caller is not left with half a mesh in
        // its stream.
        EXPECT_TRUE(stream.bytes.empty()) << c.name;
    }
    // Two arbitrary numbers where a cooked mesh should begin; creation has to answer with null
    // instead of building a mesh from them.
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
    // The buffers' positions already hold the mesh, so only the counter shows that creating the
    // cloth wrote nothing.
    EXPECT_EQ(buffers.vertexCount, 0u) << "the buffers are written by the steps";
    EXPECT_EQ(m_Scene->getNbCloths(), 1);
    EXPECT_FALSE(m_SDK->releaseClothMesh(*mesh)) << "a cloth still uses the mesh";

    // The sheet is 0.9 wide. Each box reaches 0.04 around its corner while the next particle is
    // 0.1 away, so each catches exactly one particle, which gives the two attachments expected
    // below.
    const float far = (n - 1) * spacing;
    NxActor* left = Box(NxVec3{0.0f, 0.0f, far}, NxVec3{0.04f, 0.04f, 0.04f});
    NxActor* right = Box(NxVec3{far, 0.0f, far}, NxVec3{0.04f, 0.04f, 0.04f});
    cloth->attachToShape(ShapeOf(*left), 0);
    cloth->attachToShape(ShapeOf(*right), 0);
    EXPECT_EQ(cloth->getNbAttachedParticles(), 2);
    // Two seconds, time enough for the free edge to swing down and for any lasting stretch to
    // show.
    for (int i = 0; i < 120; ++i)
        Step(1.0f / 60.0f);
    EXPECT_EQ(buffers.vertexCount, 100u);
    EXPECT_EQ(buffers.indexCount, grid.indices.size());

    // The held corners are the ends of the last row: index 90 at (0, 0, 0.9) and index 99 at (0.9,
    // 0, 0.9). Index 0 lies on the free edge opposite.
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
            // Cloth that does not stretch can fold closer to the corner but never get further from
            // it than it lay when flat. The check allows 5 percent and a millimetre: particle (0,
            // 0) rests 0.9 away and may be at most 0.946 away.
            const float restLeft = std::hypot(x * spacing, far - z * spacing);
            EXPECT_LE(Distance(p, cornerLeft), restLeft * 1.05f + 1e-3f) << x << "," << z;
        }
    for (const NxVec3& normal : buffers.normals)
        EXPECT_NEAR(std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z), 1.0f, 1e-3f);

    // The cloth goes first, since the mesh cannot be released while a cloth uses it; the same call
    // that failed above must now succeed.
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
    // Compared exactly: the buffer starts at the mesh's height of 1, and a sleeping cloth must not
    // change that by even a rounding error.
    EXPECT_EQ(buffers.positions[0].y, 1.0f);
    cloth->wakeUp(0.4f);
    EXPECT_FALSE(cloth->isSleeping());
    EXPECT_EQ(cloth->getWakeUpCounter(), 0.4f);
    // Woken and static at once, so the next step shows that the static flag alone holds the cloth
    // still.
    cloth->setFlags(cloth->getFlags() | kNxClfStatic);
    Step(0.1f);
    EXPECT_EQ(buffers.positions[0].y, 1.0f);
    cloth->setFlags(cloth->getFlags() & ~kNxClfStatic);
    Step(0.1f);
    EXPECT_LT(buffers.positions[0].y, 1.0f);
    // Gravity goes off so that the external acceleration acts alone. The step before left the
    // cloth falling at about 10 x 0.1 = 1 m/s; 20 over the next 0.1 s adds 2 m/s upwards, enough
    // to turn it round within that one step.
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
    // Room for exactly the 9 particles of the grid, so the unspoiled descriptor fits and a
    // maxVertices of 2 does not.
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
    // A refused descriptor must leave nothing behind: no cloth in the scene and no hold on the
    // mesh, which can therefore be released at once.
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
    // Assigned, not added, so gravity is off as well and only the moving box pulls on the cloth.
    desc.flags = kNxClfTearable;
    // An edge 0.1 long at rest tears once it is pulled past 0.15.
    desc.tearFactor = 1.5f;
    // The attachments hold on longer than the cloth's edges.
    desc.attachmentTearFactor = 4.0f;
    NxCloth* cloth = m_Scene->createCloth(desc);
    ASSERT_NE(cloth, nullptr);
    const float far = (n - 1) * spacing;
    // Each box holds one edge of the cloth.
    const NxVec3 edge{0.04f, 0.04f, far * 0.5f + 0.04f};
    // Centred on z = 0.25 and reaching 0.29 either way, a box covers the whole column of 6
    // particles at its x, but with 0.04 in x it does not reach the next column.
    NxActor* left = Box(NxVec3{0.0f, 0.0f, far * 0.5f}, edge);
    NxActor* right = Box(NxVec3{far, 0.0f, far * 0.5f}, edge);
    cloth->attachToShape(ShapeOf(*left), kNxClothAttachmentTearable);
    cloth->attachToShape(ShapeOf(*right), kNxClothAttachmentTearable);
    ASSERT_EQ(cloth->getNbAttachedParticles(), 2 * n);
    // Stops after the first step that adds a particle, or after 60 steps if none does. Were the
    // pull spread evenly, the five edges across would all pass 0.15 once the box had moved more
    // than 0.25, which is on the 13th step.
    for (int i = 0; i < 60 && buffers.vertexCount <= static_cast<uint32_t>(n * n); ++i)
    {
        right->setGlobalPosition(NxVec3{far + 0.02f * (i + 1), 0.0f, far * 0.5f});
        Step(1.0f / 60.0f);
    }
    EXPECT_GT(buffers.vertexCount, static_cast<uint32_t>(n * n)) << "the cloth tore";
    EXPECT_LE(buffers.vertexCount, buffers.positions.size());
    EXPECT_EQ(buffers.parentCount, buffers.vertexCount);
    // An original particle is its own parent, so the table can be read for old and new particles
    // alike.
    for (uint32_t i = 0; i < static_cast<uint32_t>(n * n); ++i)
        EXPECT_EQ(buffers.parents[i], i);
    // A particle split off from one that was itself new must still name the original; naming the
    // newer one would give an index of 36 or more and fail here.
    for (uint32_t i = n * n; i < buffers.vertexCount; ++i)
        EXPECT_LT(buffers.parents[i], static_cast<uint16_t>(n * n)) << "a new particle's parent is an original one";
    // A tear gives some triangles another particle to refer to, but removes and adds none, so the
    // count stays at 150.
    EXPECT_EQ(buffers.indexCount, grid.indices.size()) << "tearing keeps every triangle";
    for (uint32_t i = 0; i < buffers.indexCount; ++i)
        EXPECT_LT(buffers.indices[i], buffers.vertexCount);
    m_Scene->releaseCloth(*cloth);
    m_SDK->releaseClothMesh(*mesh);
}

// A 9 x 9 sheet 0.1 apart, centred over the origin at height 0.6, falling under gravity.
struct FallingSheet
{
    static constexpr int kN = 9;
    static constexpr float kSpacing = 0.1f;
    FallingSheet() : grid(kN, kSpacing, 0.6f), buffers(grid, 1)
    {
        for (size_t i = 0; i < grid.points.size(); i += 3)
        {
            // Half of the sheet's width of 0.8, which brings the middle particle over the origin.
            grid.points[i] -= 0.4f;
            grid.points[i + 2] -= 0.4f;
        }
        // The initialiser filled the buffers from the grid before it was moved, so they are built
        // again. This has to happen before Data is called, because its pointers would be left
        // behind by the assignment.
        buffers = Buffers(grid, 1);
    }
    // Row 4, column 4 of the 9 x 9 particles, index 40, which starts at (0, 0.6, 0).
    NxVec3 Centre() const { return buffers.positions[(kN / 2) * kN + kN / 2]; }
    Grid grid;
    Buffers buffers;
};

TEST_F(KitCloth, ClothRestsOnTheShapesItCollidesWith)
{
    NxSphereShapeDesc sphere;
    sphere.radius = 0.25f;
    NxBoxShapeDesc box;
    box.dimensions = NxVec3{0.2f, 0.1f, 0.2f};
    NxCapsuleShapeDesc capsule;
    capsule.radius = 0.1f;
    capsule.height = 0.6f;
    // A convex hull: the box's corners.
    std::vector<float> corners;
    // The three low bits of i choose the sign in x, y and z, so counting from 0 to 7 visits each
    // corner once.
    for (int i = 0; i < 8; ++i)
        corners.insert(corners.end(), {(i & 1) ? 0.2f : -0.2f, (i & 2) ? 0.1f : -0.1f, (i & 4) ? 0.2f : -0.2f});
    NxConvexMeshDesc hullDesc;
    hullDesc.numVertices = 8;
    hullDesc.points = corners.data();
    VectorStream hullStream;
    ASSERT_TRUE(NxCookConvexMesh(hullDesc, hullStream));
    NxConvexMesh* hull = m_SDK->createConvexMesh(hullStream);
    ASSERT_NE(hull, nullptr);
    NxConvexShapeDesc convex;
    convex.meshData = hull;
    // A triangle mesh: a flat square 0.6 wide at height 0.1.
    NxTriangleMesh* square =
        TriangleMesh({-0.3f, 0.1f, -0.3f, 0.3f, 0.1f, -0.3f, 0.3f, 0.1f, 0.3f, -0.3f, 0.1f, 0.3f}, {0, 2, 1, 0, 3, 2});
    ASSERT_NE(square, nullptr);
    NxTriangleMeshShapeDesc flat;
    flat.meshData = square;
    // The same square 2 m wide at -1.5, which the cloth reaches fast enough to cross it by more
    // than its thickness in one step.
    NxTriangleMesh* deepSquare = TriangleMesh(
        {-1.0f, -1.5f, -1.0f, 1.0f, -1.5f, -1.0f, 1.0f, -1.5f, 1.0f, -1.0f, -1.5f, 1.0f}, {0, 2, 1, 0, 3, 2});
    ASSERT_NE(deepSquare, nullptr);
    NxTriangleMeshShapeDesc deep;
    // The cloth falls 2.1 m to this square and gets there at about 6.5 m/s, or 0.11 m a step, well
    // over its thickness of 0.03. It arrives after some 39 of the 90 steps.
    deep.meshData = deepSquare;
    // A large triangle mesh: a 4 m square of 0.04 m cells at height 0.1, so the tree holds far more
    // triangles than lie under the cloth.
    constexpr int kCells = 100;
    // In all 101 x 101 = 10201 points and 20000 triangles, of which the 0.8 wide sheet covers
    // about 20 x 20 cells, or 800 triangles.
    std::vector<float> gridPoints;
    std::vector<uint32_t> gridTriangles;
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j)
            gridPoints.insert(gridPoints.end(), {-2.0f + 0.04f * i, 0.1f, -2.0f + 0.04f * j});
    for (uint32_t i = 0; i < kCells; ++i)
        for (uint32_t j = 0; j < kCells; ++j)
        {
            // Points are stored with z running fastest, so a + 1 is the next one in z and b the
            // next one in x. Taken in this order, both triangles face up, towards the falling
            // cloth.
            const uint32_t a = i * (kCells + 1) + j, b = a + kCells + 1;
            gridTriangles.insert(gridTriangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    NxTriangleMesh* large = TriangleMesh(gridPoints, gridTriangles);
    ASSERT_NE(large, nullptr);
    NxTriangleMeshShapeDesc largeFlat;
    largeFlat.meshData = large;
    // A height field wider than the cloth: 11 x 11 samples 0.1 apart from (-0.5, -0.5), level at
    // 0.1 but for a ridge of 0.15 along its middle row (x = 0), under the cloth's middle.
    std::vector<int16_t> samples(121, 10);
    // Row 5 lies at x = -0.5 + 5 x 0.1 = 0. Its samples of 15 stand 0.15 high at the scale used
    // below, against 0.1 for the others.
    for (int column = 0; column < 11; ++column)
        samples[5 * 11 + column] = 15;
    NxHeightField* field = HeightField(11, 11, samples);
    ASSERT_NE(field, nullptr);
    NxHeightFieldShapeDesc terrain = FieldShape(field, 0.01f, 0.1f, 0.1f);
    terrain.localPose.t = NxVec3{-0.5f, 0.0f, -0.5f};
    // The same field with every triangle a hole: the cloth passes as bodies and rays do.
    NxHeightFieldShapeDesc holes = terrain;
    // The samples all carry material 0, so naming 0 as the hole material turns the whole field
    // into holes.
    holes.holeMaterial = 0;
    // A wheel on a static actor hangs at the end of its travel: 0.3 below its pose.
    NxWheelShapeDesc wheel;
    wheel.radius = 0.2f;
    wheel.suspensionTravel = 0.3f;
    // Raised by the same 0.3 that it hangs down, the wheel ends up centred on the origin, and its
    // radius puts its top at 0.2.
    wheel.localPose.t = NxVec3{0.0f, 0.3f, 0.0f};
    // The capsule lies along x: its axis turned a quarter about z.
    const NxQuat lying{0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)};
    struct Case
    {
        const char* name;
        const NxShapeDesc* shape;
        NxQuat orientation;
        float top;           // the shape's highest point
        uint32_t clothFlags; // added to gravity
        bool groupsCollide;
        bool trigger;
        bool caught;
        bool solidToRays = true; // a ray from inside the shape hits at distance 0
        bool settles = true;     // within the test's 1.5 s; otherwise it only stays above the top
    };
    const NxQuat upright{0.0f, 0.0f, 0.0f, 1.0f};
    // The entries that are not caught reuse shapes that do catch the cloth, with one thing
    // changed, so a fall through can only come from the holes, the flag, the groups or the
    // trigger.
    const Case cases[] = {
        {"sphere", &sphere, upright, 0.25f, 0, true, false, true},
        {"box", &box, upright, 0.1f, 0, true, false, true},
        {"lying capsule", &capsule, lying, 0.1f, 0, true, false, true},
        {"convex hull", &convex, upright, 0.1f, 0, true, false, true},
        {"triangle mesh", &flat, upright, 0.1f, 0, true, false, true},
        {"large triangle mesh", &largeFlat, upright, 0.1f, 0, true, false, true},
        {"triangle mesh met fast", &deep, upright, -1.5f, 0, true, false, true, true, false},
        {"height field", &terrain, upright, 0.15f, 0, true, false, true},
        {"height field of holes", &holes, upright, 0.15f, 0, true, false, false},
        {"wheel", &wheel, upright, 0.2f, 0, true, false, true, false},
        {"collision disabled", &sphere, upright, 0.25f, kNxClfDisableCollision, true, false, false},
        {"groups that do not collide", &sphere, upright, 0.25f, 0, false, false, false},
        {"a trigger", &sphere, upright, 0.25f, 0, true, true, false},
    };
    for (const Case& c : cases)
    {
        FallingSheet sheet;
        NxClothMesh* mesh = Cook(sheet.grid, false);
        ASSERT_NE(mesh, nullptr);
        NxClothDesc desc;
        desc.clothMesh = mesh;
        desc.meshData = sheet.buffers.Data();
        desc.thickness = 0.03f;
        desc.collisionGroup = 3;
        desc.flags = kNxClfGravity | c.clothFlags;
        NxCloth* cloth = m_Scene->createCloth(desc);
        ASSERT_NE(cloth, nullptr) << c.name;
        // Set on each pass, not only when false, because the scene keeps the setting: the trigger
        // case follows the one whose groups do not collide and needs them to collide again.
        m_Scene->setGroupCollisionFlag(3, 5, c.groupsCollide);
        NxActor* actor = Actor(*c.shape, NxVec3{0, 0, 0}, nullptr, c.orientation, 5);
        ASSERT_NE(actor, nullptr) << c.name;
        if (c.trigger)
            ShapeOf(*actor)->setFlag(kNxTriggerEnable, true);
        for (int i = 0; i < 90; ++i)
            Step(1.0f / 60.0f);
        const NxVec3 centre = sheet.Centre();
        // Both start beyond any height the cloth can reach. Even a free fall for the whole 1.5 s
        // covers only about 11 m.
        float highest = -100.0f, lowest = 100.0f;
        for (uint32_t i = 0; i < sheet.buffers.vertexCount; ++i)
        {
            highest = std::max(highest, sheet.buffers.positions[i].y);
            lowest = std::min(lowest, sheet.buffers.positions[i].y);
        }
        // The cloth that arrives fast may still be moving when the steps end, so it is held only
        // to staying above the surface, not to lying at an exact height.
        if (c.caught && !c.settles)
            EXPECT_GT(lowest, c.top) << c.name << ": no particle went through";
        else if (c.caught)
        {
            // Uses the highest particle because the sheet is wider than some of the shapes and its
            // edges hang down around them. On the sphere it should be at 0.25 + 0.03 = 0.28.
            EXPECT_NEAR(highest, c.top + desc.thickness, 0.01f) << c.name << ": the cloth lies on top";
            // No particle inside the shape: each is outside its own closest point's surface.
            NxRaycastHit hit;
            for (uint32_t i = 0; i < sheet.buffers.vertexCount; ++i)
            {
                const NxVec3 p = sheet.buffers.positions[i];
                const NxRay down{NxVec3{p.x, p.y, p.z}, NxVec3{0, -1, 0}};
                // A ray that starts inside a solid shape hits at distance 0, so the ray is used as
                // an inside test. The distance is read only when there was a hit.
                const bool inside = ShapeOf(*actor)->raycast(down, 10.0f, hit) && hit.distance == 0.0f;
                EXPECT_FALSE(inside && c.solidToRays) << c.name << " particle " << i;
                if (c.shape == &terrain)
                {
                    // Every particle above the field's surface, which rises towards the ridge.
                    const float across = std::fabs(p.x);
                    // The ridge drops from 0.15 at x = 0 to 0.1 one row away, a slope of 0.5: at
                    // 0.05 from the middle the surface is at 0.125. Further out the field is
                    // level.
                    const float surface = across < 0.1f ? 0.15f - 0.5f * across : 0.1f;
                    // Asks for half the thickness as clearance and leaves the other half as slack,
                    // since a particle beside the ridge need not keep the full distance straight
                    // upwards.
                    EXPECT_GT(p.y, surface + 0.5f * desc.thickness) << c.name << " particle " << i;
                }
            }
        }
        else
            EXPECT_LT(centre.y, -0.5f) << c.name << ": the cloth fell through";
        // The scene is shared by all cases, so each one clears away its actor and cloth; a
        // leftover shape would catch the next case's sheet.
        m_Scene->releaseActor(*actor);
        m_Scene->releaseCloth(*cloth);
        m_SDK->releaseClothMesh(*mesh);
    }
    // The actors that used these meshes are gone by now, so each release has to succeed; a refusal
    // would mean that some shape still holds on to its mesh.
    EXPECT_TRUE(m_SDK->releaseConvexMesh(*hull));
    EXPECT_TRUE(m_SDK->releaseTriangleMesh(*square));
    EXPECT_TRUE(m_SDK->releaseTriangleMesh(*large));
    EXPECT_TRUE(m_SDK->releaseTriangleMesh(*deepSquare));
    EXPECT_EQ(field->getReferenceCount(), 0);
    m_SDK->releaseHeightField(*field);
}

TEST_F(KitCloth, TwoWayContactsPushTheBodyTheClothFallsOn)
{
    for (const bool twoWay : {true, false})
    {
        FallingSheet sheet;
        NxClothMesh* mesh = Cook(sheet.grid, false);
        NxClothDesc desc;
        desc.clothMesh = mesh;
        desc.meshData = sheet.buffers.Data();
        desc.thickness = 0.03f;
        // A heavy cloth with the full response, so that the push on the ball is large enough to
        // measure.
        desc.density = 10.0f;
        desc.collisionResponseCoefficient = 1.0f;
        desc.flags = kNxClfGravity | (twoWay ? kNxClfCollisionTwoway : 0u);
        NxCloth* cloth = m_Scene->createCloth(desc);
        ASSERT_NE(cloth, nullptr);
        NxSphereShapeDesc sphere;
        sphere.radius = 0.25f;
        const NxBodyDesc body = Floating();
        NxActor* ball = Actor(sphere, NxVec3{0, 0, 0}, &body);
        ASSERT_NE(ball, nullptr);
        // The sheet has about 0.32 m to fall before it touches the ball, which takes some 15
        // steps, so more than half of the 40 steps are spent in contact.
        for (int i = 0; i < 40; ++i)
            Step(1.0f / 60.0f);
        if (twoWay)
            EXPECT_LT(ball->getLinearVelocity().y, -0.05f) << "the falling cloth pushed the ball down";
        else
            EXPECT_EQ(ball->getLinearVelocity().y, 0.0f) << "a one-way cloth leaves the ball alone";
        m_Scene->releaseActor(*ball);
        m_Scene->releaseCloth(*cloth);
        m_SDK->releaseClothMesh(*mesh);
    }
}

TEST_F(KitCloth, AttachmentsPullTheirBodyOnlyTwoWayAndLetGoOnlyWhenTearable)
{
    const int n = 6;
    const float spacing = 0.1f;
    const float far = (n - 1) * spacing;
    struct Case
    {
        const char* name;
        uint32_t attachment;
        bool pulled; // the floating holder is drawn down by the hanging cloth
        bool letsGo; // the held particles are let go once the holder is yanked away
    };
    const Case cases[] = {
        {"one-way", 0, false, false},
        {"two-way", kNxClothAttachmentTwoway, true, false},
        {"tearable", kNxClothAttachmentTearable, false, true},
    };
    for (const Case& c : cases)
    {
        Grid grid(n, spacing, 0.0f);
        // Cooked without tearing on purpose: letting go of a shape is a matter of the attachment's
        // flag and needs no tearable mesh.
        NxClothMesh* mesh = Cook(grid, false);
        Buffers buffers(grid, 1);
        NxClothDesc desc;
        desc.clothMesh = mesh;
        desc.meshData = buffers.Data();
        desc.thickness = 0.02f;
        desc.density = 5.0f;
        desc.attachmentResponseCoefficient = 1.0f;
        desc.attachmentTearFactor = 1.5f;
        NxCloth* cloth = m_Scene->createCloth(desc);
        ASSERT_NE(cloth, nullptr);
        // A floating bar holds the far edge.
        NxBoxShapeDesc bar;
        // Reaches over the full 0.5 of the edge but only 0.04 in z, so it holds the last row of 6
        // particles and none of the row before it.
        bar.dimensions = NxVec3{far * 0.5f + 0.04f, 0.04f, 0.04f};
        const NxBodyDesc body = Floating();
        // Floating but not kinematic: it can be pushed about, and only a pull from the cloth can
        // set it moving.
        NxActor* holder = Actor(bar, NxVec3{far * 0.5f, 0.0f, far}, &body);
        ASSERT_NE(holder, nullptr);
        cloth->attachToShape(ShapeOf(*holder), c.attachment);
        ASSERT_EQ(cloth->getNbAttachedParticles(), n) << c.name;
        for (int i = 0; i < 60; ++i)
            Step(1.0f / 60.0f);
        if (c.pulled)
            EXPECT_LT(holder->getLinearVelocity().y, -0.05f) << c.name;
        else
            EXPECT_EQ(holder->getLinearVelocity().y, 0.0f) << c.name;
        // The hanging cloth's weight alone must not stretch an attachment past its tear factor, or
        // the yank below would prove nothing.
        EXPECT_EQ(cloth->getNbAttachedParticles(), n) << c.name << ": hanging still is no tear";
        // Yanked far up in one step.
        holder->setGlobalPosition(NxVec3{far * 0.5f, 2.0f, far});
        // Clears the speed that a two-way cloth has given the bar, so that in each case the step
        // starts from the same rest.
        holder->setLinearVelocity(NxVec3{0, 0, 0});
        // The bar is now about 2 m from particles whose edges are 0.1 long, far beyond a tear
        // factor of 1.5. Only the tearable attachments may let go; the others have to keep all 6
        // particles.
        Step(1.0f / 60.0f);
        if (c.letsGo)
            EXPECT_EQ(cloth->getNbAttachedParticles(), 0) << c.name;
        else
            EXPECT_EQ(cloth->getNbAttachedParticles(), n) << c.name;
        m_Scene->releaseActor(*holder);
        m_Scene->releaseCloth(*cloth);
        m_SDK->releaseClothMesh(*mesh);
    }
}

TEST_F(KitCloth, SelfCollisionKeepsOneLayerOffAnother)
{
    // Two 5 x 5 layers in one mesh, 0.3 apart; the lower one is held flat by a kinematic plate
    // in a group the cloth does not collide with, the upper one falls onto it.
    const int n = 5;
    const float spacing = 0.1f;
    for (const bool self : {true, false})
    {
        Grid lower(n, spacing, 0.0f), upper(n, spacing, 0.3f);
        Grid both = lower;
        both.points.insert(both.points.end(), upper.points.begin(), upper.points.end());
        // The upper layer's particles follow the lower one's 25, so its indices 0 to 24 become 25
        // to 49. No triangle joins the two layers.
        for (uint16_t index : upper.indices)
            both.indices.push_back(static_cast<uint16_t>(index + n * n));
        NxClothMesh* mesh = Cook(both, false);
        ASSERT_NE(mesh, nullptr);
        Buffers buffers(both, 1);
        NxClothDesc desc;
        desc.clothMesh = mesh;
        desc.meshData = buffers.Data();
        desc.thickness = 0.01f;
        desc.selfCollisionThickness = 0.08f;
        desc.flags = kNxClfGravity | (self ? kNxClfSelfCollision : 0u);
        NxCloth* cloth = m_Scene->createCloth(desc);
        ASSERT_NE(cloth, nullptr);
        NxBoxShapeDesc plate;
        plate.dimensions = NxVec3{0.25f, 0.01f, 0.25f};
        NxBodyDesc body = Floating();
        body.flags |= kNxBodyKinematic;
        // Turned off so that the plate itself cannot stop the falling layer; what holds that layer
        // up must be the cloth below it. The attachment works in spite of this.
        m_Scene->setGroupCollisionFlag(0, 1, false);
        // Covers -0.05 to 0.45 in x and z, and so all of the lower layer, but is only 0.01 high to
        // either side, which leaves out the upper layer at 0.3. That gives the 25 attached
        // particles.
        NxActor* holder = Actor(plate, NxVec3{0.2f, 0.0f, 0.2f}, &body, NxQuat{0, 0, 0, 1}, 1);
        cloth->attachToShape(ShapeOf(*holder), 0);
        ASSERT_EQ(cloth->getNbAttachedParticles(), n * n);
        for (int i = 0; i < 90; ++i)
            Step(1.0f / 60.0f);
        float lowest = 1.0f;
        // Looks at the upper layer only; the lower one is held at 0 and would hide the result.
        for (int i = n * n; i < 2 * n * n; ++i)
            lowest = std::min(lowest, buffers.positions[i].y);
        // The layers are kept 0.08 apart, and 0.07 leaves a little slack. Without self collision
        // the upper layer has fallen for 1.5 s and is far below -0.3.
        if (self)
            EXPECT_GT(lowest, 0.07f) << "the upper layer lies on the lower one";
        else
            EXPECT_LT(lowest, -0.3f) << "without self collision it falls through";
        m_Scene->releaseActor(*holder);
        m_Scene->releaseCloth(*cloth);
        m_SDK->releaseClothMesh(*mesh);
    }
}

TEST_F(KitCloth, PressureDrawsAClosedClothToItsShareOfTheRestVolume)
{
    // A closed cube of side 0.4 with outward triangles, floating without gravity.
    Grid cube(2, 0.0f, 0.0f);
    cube.points.clear();
    cube.indices.clear();
    // Bits 0, 1 and 2 of i select the far side in x, y and z, so corner 5 is (0.4, 0, 0.4).
    for (int i = 0; i < 8; ++i)
        cube.points.insert(cube.points.end(), {(i & 1) * 0.4f, ((i >> 1) & 1) * 0.4f, ((i >> 2) & 1) * 0.4f});
    const uint16_t faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                              2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    cube.indices.assign(std::begin(faces), std::end(faces));
    // 0.064, the volume that EnclosedVolume gives for the cube before it is stretched.
    const float rest = 0.4f * 0.4f * 0.4f;
    struct Case
    {
        float pressure;
        bool flag;
        float low, high; // the volume after the steps, as a share of the rest volume
    };
    // A pressure of 1.5 should settle near 1.5 times the rest volume, between 0.083 and 0.102. The
    // range is loose because the edges resist. The last case repeats that pressure without the
    // flag and must keep its volume within 1 percent.
    const Case cases[] = {{1.5f, true, 1.3f, 1.6f}, {0.6f, true, 0.5f, 0.75f}, {1.5f, false, 0.99f, 1.01f}};
    for (const Case& c : cases)
    {
        NxClothMesh* mesh = Cook(cube, false);
        ASSERT_NE(mesh, nullptr);
        Buffers buffers(cube, 1);
        NxClothDesc desc;
        desc.clothMesh = mesh;
        desc.meshData = buffers.Data();
        // Softer edges give way, so the cube can swell or shrink; stiff ones would hold it close
        // to its rest volume whatever the pressure.
        desc.stretchingStiffness = 0.5f;
        desc.pressure = c.pressure;
        desc.flags = c.flag ? kNxClfPressure : 0u;
        NxCloth* cloth = m_Scene->createCloth(desc);
        ASSERT_NE(cloth, nullptr);
        for (int i = 0; i < 60; ++i)
            Step(1.0f / 60.0f);
        // All 12 triangles have to be there, as the volume is only meaningful for a closed
        // surface.
        ASSERT_EQ(buffers.indexCount, 36u);
        const float share = EnclosedVolume(buffers) / rest;
        EXPECT_GT(share, c.low) << c.pressure << (c.flag ? "" : " without the flag");
        EXPECT_LT(share, c.high) << c.pressure << (c.flag ? "" : " without the flag");
        m_Scene->releaseCloth(*cloth);
        m_SDK->releaseClothMesh(*mesh);
    }
}
} // namespace

// A step runs as pieces (the solver's rounds apart) that other threads may take in turn: the
// cloth moves bit for bit as it does with Bullet's own constraint solve in one call, whatever
// the solver's settings, with its attachments, bending, damping, pressure and tearing.
TEST_F(KitCloth, ClothSteppedInPiecesMovesExactlyAsBulletsWholeSolveMovesIt)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        uint32_t iterations, hierarchical;
        bool tearable;
    };
    const Case cases[] = {
        {"plain", kNxClfGravity, 5, 2, false},
        {"bending and damping", kNxClfGravity | kNxClfBending | kNxClfDamping, 5, 2, false},
        {"one round", kNxClfGravity | kNxClfBending, 1, 0, false},
        {"pressure", kNxClfGravity | kNxClfPressure | kNxClfDamping, 3, 1, false},
        {"tearable", kNxClfGravity | kNxClfTearable, 4, 0, true},
    };
    const int n = 8;
    const float spacing = 0.1f;
    const float far = (n - 1) * spacing;
    Grid grid(n, spacing, 0.0f);
    for (const Case& c : cases)
    {
        NxClothMesh* mesh = Cook(grid, c.tearable);
        ASSERT_NE(mesh, nullptr) << c.name;
        // The positions after each step, with the whole solve in runs[0] and the solve in pieces
        // in runs[1].
        std::vector<std::vector<NxVec3>> runs[2];
        for (bool whole : {true, false})
        {
            // Set before the cloth is created, so that the whole life of the cloth runs with one
            // way of solving.
            physicskit::Faults faults;
            faults.clothSolveWhole = whole;
            physicskit::SetFaults(faults);
            // New buffers for each run, so both start from the same flat mesh, with room for as
            // many new particles again.
            Buffers buffers(grid, 2);
            NxClothDesc desc;
            desc.clothMesh = mesh;
            desc.meshData = buffers.Data();
            desc.thickness = 0.02f;
            desc.flags = c.flags;
            desc.solverIterations = c.iterations;
            desc.hierarchicalSolverIterations = c.hierarchical;
            desc.tearFactor = 1.2f;
            NxCloth* cloth = m_Scene->createCloth(desc);
            ASSERT_NE(cloth, nullptr) << c.name;
            NxActor* left = Box(NxVec3{0.0f, 0.0f, far}, NxVec3{0.04f, 0.04f, 0.04f});
            NxActor* right = Box(NxVec3{far, 0.0f, far}, NxVec3{0.04f, 0.04f, 0.04f});
            cloth->attachToShape(ShapeOf(*left), 0);
            cloth->attachToShape(ShapeOf(*right), 0);
            for (int i = 0; i < 150; ++i)
            {
                // The right corner is pulled away, far enough for a tearable cloth to tear.
                right->moveGlobalPosition(NxVec3{far + 0.004f * i, 0.0f, far});
                Step(1.0f / 60.0f);
                // A copy is needed because the next step overwrites the buffers. Only the
                // particles in use are taken, so a tear shows as a longer list.
                runs[whole ? 0 : 1].emplace_back(buffers.positions.begin(),
                                                 buffers.positions.begin() + buffers.vertexCount);
            }
            // Both runs must begin with an empty scene, or the first run's boxes would be in the
            // way of the second cloth.
            m_Scene->releaseCloth(*cloth);
            m_Scene->releaseActor(*left);
            m_Scene->releaseActor(*right);
        }
        ASSERT_EQ(runs[0].size(), runs[1].size()) << c.name;
        for (size_t step = 0; step < runs[0].size(); ++step)
        {
            const std::vector<NxVec3>& a = runs[0][step];
            const std::vector<NxVec3>& b = runs[1][step];
            // Different lengths mean that the cloth tore at different steps. This has to be
            // asserted before the comparison below, which reads a's length from both lists.
            ASSERT_EQ(a.size(), b.size()) << c.name << ", step " << step;
            // Compares bytes, not numbers with a tolerance, so one differing bit fails, even 0
            // against -0. Checking every step names the first one where the runs part, before
            // later steps magnify the difference.
            ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(NxVec3)), 0) << c.name << ", step " << step;
        }
        if (c.tearable)
        {
            // Makes sure that the tearing was really exercised; two runs that both failed to tear
            // would agree as well. The grid starts with 64 particles.
            EXPECT_GT(runs[1].back().size(), grid.points.size() / 3) << "the pulled cloth tore";
        }
        // Particle 0 lies on the edge opposite the held corners. Its fall shows that the cloth
        // moved at all, since two motionless runs would also match.
        EXPECT_LT(runs[1].back()[0].y, -0.2f) << c.name << ": the free edge has fallen";
        m_SDK->releaseClothMesh(*mesh);
    }
}
