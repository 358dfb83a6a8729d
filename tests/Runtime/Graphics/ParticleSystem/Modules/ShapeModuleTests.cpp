// Where the shape module places new particles and where it sends them: the analytic shapes with
// a fixed seed, the mesh shape's tables and placements, the mesh's messages through the system's
// class handlers, and the procedural bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Graphics/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Geometry/AABB.h"
#include "tests/Runtime/Graphics/ParticleSystem/Modules/ModuleTestParticles.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/ParticleFrameDriver.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/MeshTestWorld.h"

namespace
{
constexpr float kDegrees = 3.14159265f / 180.0f;

// n new particles as the initial module leaves them (at the matrix's translation, moving along
// its z axis at speed 1, white), then placed by the shape.
void Emit(ShapeModule& shape, ParticleSystemParticles& ps, size_t n, const Matrix4x4f& m = Matrix4x4f(),
          const Vector3f& scale = Vector3f(1, 1, 1), ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255))
{
    // The count before the resize is the first new index. It is handed to Start, so repeated calls
    // on one buffer append and leave the particles already there alone.
    const size_t from = ps.array_size();
    ps.array_resize(from + n);
    for (size_t i = from; i < from + n; ++i)
    {
        ps.position[i] = m.GetPosition();
        // The direction goes through the matrix as a vector, so a translation does not change it:
        // under a pure move it stays (0, 0, 1).
        ps.velocity[i] = m.MultiplyVector3(Vector3f(0, 0, 1));
        ps.animatedVelocity[i] = Vector3f(0, 0, 0);
        ps.color[i] = color;
        // Lifetime equal to start lifetime means the particle has not aged yet.
        ps.lifetime[i] = ps.startLifetime[i] = 1.0f;
    }
    // Both states are fresh on each call, so the only thing carried from one Emit to the next is
    // the shape's own random sequence. That is what lets several calls continue one sequence, and
    // why a test that wants a repeat calls Seed first.
    ParticleSystemReadOnlyState ro;
    ParticleSystemState state;
    state.emitterScale = scale;
    shape.Start(ro, state, ps, m, from, 0.0f);
}

// Restarts the shape's random sequence. The same seed followed by the same settings and emits must
// give identical particles, which the repeat and batch tests check with exact comparisons.
void Seed(ShapeModule& shape, uint32_t seed)
{
    ParticleSystemReadOnlyState ro;
    ro.randomSeed = seed;
    shape.ResetSeed(ro);
}

// A box 2 wide along x and flat on the other axes.
void MakeFlatBox(ShapeModule& box)
{
    // boxX is the full width, so x offsets run from -1 to 1 before any scale. With y and z at
    // zero, every placement lies on one line.
    box.type = kShapeBox;
    box.boxX = 2.0f;
    box.boxY = box.boxZ = 0.0f;
}

// Angle between v and the +z axis in degrees, from 0 to 180; v needs a length above zero. The
// cosine is capped at 1 because rounding can lift it slightly higher for a vector along z, and
// acos would then return NaN.
float AngleToZ(const Vector3f& v)
{
    return std::acos(std::min(1.0f, v.z / std::sqrt(SqrMagnitude(v)))) / kDegrees;
}

TEST(ShapeModuleTest, ConeOfTwentyFiveDegreesPlacesOnItsBaseDiscAndRepeats)
{
    ShapeModule shape;
    shape.type = kShapeCone;
    shape.radius = 1.0f;
    shape.angle = 25.0f;
    Seed(shape, 7);
    ParticleSystemParticles a;
    Emit(shape, a, 1000);
    // Tracks the largest squared distance from the axis. The upper limit alone would also pass if
    // all points sat in the centre, so this shows that the rim is reached too.
    float largest = 0.0f;
    for (size_t i = 0; i < a.array_size(); ++i)
    {
        // The matrix is the identity here, so the base disc lies exactly in the plane z = 0 and no
        // tolerance is needed.
        EXPECT_EQ(0.0f, a.position[i].z);
        const float r2 = a.position[i].x * a.position[i].x + a.position[i].y * a.position[i].y;
        EXPECT_LE(r2, 1.0f + 1e-6f);
        largest = std::max(largest, r2);
        EXPECT_LE(AngleToZ(a.velocity[i]), 25.0f + 1e-3f) << i;
        EXPECT_NEAR(1.0f, std::sqrt(SqrMagnitude(a.velocity[i])), 1e-5f) << "the speed is kept";
    }
    // A squared radius of 0.98 is a radius of about 0.99. On a uniform disc the squared radius is
    // uniform as well, so 1000 points all missing the outer 2% has odds of roughly 2 in a billion.
    EXPECT_GT(largest, 0.98f) << "the whole disc";
    // The same shape object is seeded again, not a new one, so ResetSeed must also clear whatever
    // the first 1000 placements left behind in the sequence.
    Seed(shape, 7);
    ParticleSystemParticles b;
    Emit(shape, b, 1000);
    for (size_t i = 0; i < a.array_size(); ++i)
    {
        ASSERT_EQ(a.position[i], b.position[i]) << i;
        ASSERT_EQ(a.velocity[i], b.velocity[i]) << i;
    }
}

// The module draws the points of many particles before it places them: a start of many at once
// places each exactly as starts of one at a time do, past the draw batch's end too, for every
// analytic shape, with and without random directions, through a matrix and a scale.
TEST(ShapeModuleTest, ManyAtOnceArePlacedAsOneAtATime)
{
    const int types[] = {kShapeSphere, kShapeSphereShell, kShapeHemiSphere, kShapeHemiSphereShell, kShapeCone,
                         kShapeBox,    kShapeConeShell,   kShapeConeVolume, kShapeConeVolumeShell};
    Matrix4x4f turned; // 45 degrees about y, moved
    // A quaternion holds the sine and cosine of half the angle: sin 22.5 = 0.38268 on y and cos
    // 22.5 = 0.92388 in w make 45 degrees.
    turned.SetTR(Vector3f(1, 2, 3), Quaternionf(0.0f, 0.38268343f, 0.0f, 0.9238795f));
    // The three factors differ, so a scale applied to the wrong axis, or on the wrong side of the
    // rotation, changes the result.
    const Vector3f scale(2.0f, 0.5f, 1.0f);
    for (const Matrix4x4f& m : {Matrix4x4f(), turned})
        for (const int type : types)
            for (const bool randomDirection : {false, true})
            {
                // A new shape for each of the 36 combinations (2 matrices, 9 types, 2 direction
                // modes) keeps settings and random state from leaking between them.
                ShapeModule shape;
                shape.type = type;
                shape.angle = 20.0f;
                shape.radius = 1.5f;
                shape.length = 2.0f;
                shape.randomDirection = randomDirection;
                Seed(shape, 5);
                ParticleSystemParticles all, single;
                Emit(shape, all, 10, m, scale); // the next start begins inside a batch
                Emit(shape, all, 140, m, scale);
                // Back to the start of the sequence, so that 150 single starts use the same draws
                // as the 10 + 140 above.
                Seed(shape, 5);
                for (int i = 0; i < 150; ++i)
                    Emit(shape, single, 1, m, scale);
                for (size_t i = 0; i < all.array_size(); ++i)
                {
                    // Exact equality is intended. A particle must use the same random numbers in
                    // the same order whatever the size of the start, so code that draws all
                    // positions first and all directions afterwards would fail here.
                    ASSERT_EQ(single.position[i], all.position[i])
                        << "type " << type << " random " << randomDirection << " " << i;
                    ASSERT_EQ(single.velocity[i], all.velocity[i])
                        << "type " << type << " random " << randomDirection << " " << i;
                }
            }
}

TEST(ShapeModuleTest, FlatBoxAndStraightConeMoveAlongZ)
{
    ShapeModule box;
    MakeFlatBox(box);
    Seed(box, 3);
    ParticleSystemParticles ps;
    Emit(box, ps, 500);
    // Starting both at zero is fine because the box is centred on the origin, and the checks below
    // need values well to either side.
    float lo = 0.0f, hi = 0.0f;
    for (size_t i = 0; i < ps.array_size(); ++i)
    {
        EXPECT_EQ(0.0f, ps.position[i].y);
        EXPECT_EQ(0.0f, ps.position[i].z);
        lo = std::min(lo, ps.position[i].x);
        hi = std::max(hi, ps.position[i].x);
        EXPECT_EQ(Vector3f(0, 0, 1), ps.velocity[i]);
    }
    // With 500 uniform points over a width of 2, the chance that none falls in the last 0.05 at
    // one end is about 3 in a million.
    EXPECT_LT(lo, -0.95f);
    EXPECT_GT(hi, 0.95f);
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);

    // Only the angle is set; type and radius stay at their defaults. The 0.25 limit below, half
    // the radius squared, counts on a radius of 1.
    ShapeModule cone;
    cone.angle = 0.0f;
    Seed(cone, 3);
    ParticleSystemParticles c;
    Emit(cone, c, 2000);
    // The expected count is 2000 / 4 = 500 with a standard deviation of about 19, so the margin of
    // 80 is roughly four deviations. Picking the radius itself uniformly would put about 1000
    // points inside and fail.
    int inner = 0;
    for (size_t i = 0; i < c.array_size(); ++i)
    {
        EXPECT_EQ(Vector3f(0, 0, 1), c.velocity[i]);
        inner += SqrMagnitude(c.position[i]) < 0.25f ? 1 : 0;
    }
    // A uniform disc puts a quarter of its points inside half the radius.
    EXPECT_NEAR(500, inner, 80);
}

TEST(ShapeModuleTest, HemispheresStayAboveTheBaseAndShellsOnTheSphere)
{
    for (int type : {kShapeHemiSphere, kShapeHemiSphereShell, kShapeSphere, kShapeSphereShell})
    {
        SCOPED_TRACE(type);
        ShapeModule shape;
        shape.type = type;
        shape.radius = 2.0f;
        Seed(shape, 11);
        ParticleSystemParticles ps;
        Emit(shape, ps, 10000);
        int below = 0;
        for (size_t i = 0; i < ps.array_size(); ++i)
        {
            // No matrix or scale is applied, so the distance from the origin is the distance from
            // the sphere's centre.
            const float r = std::sqrt(SqrMagnitude(ps.position[i]));
            below += ps.position[i].z < 0.0f ? 1 : 0;
            // Shell types must sit on the surface itself, while the solid types may lie anywhere
            // up to the radius.
            if (type == kShapeSphereShell || type == kShapeHemiSphereShell)
                ASSERT_NEAR(2.0f, r, 1e-4f);
            else
                ASSERT_LE(r, 2.0f + 1e-4f);
        }
        // A hemisphere allows no point with negative z, though z = 0 passes. A full sphere should
        // put half of the 10000 below; the deviation is 50, so 300 leaves ample room.
        if (type == kShapeHemiSphere || type == kShapeHemiSphereShell)
            EXPECT_EQ(0, below);
        else
            EXPECT_NEAR(5000, below, 300);
    }
}

// With random directions, the base cone shapes still choose inside the cone's angle, while the two
// volume shapes may send particles any way, even backwards. A change to the shared direction code
// must keep this split.
TEST(ShapeModuleTest, RandomDirectionStaysInsideTheConeOnlyForTheBaseShapes)
{
    struct Case
    {
        int type;
        bool insideCone;
    };
    const Case cases[] = {
        {kShapeCone, true}, {kShapeConeShell, true}, {kShapeConeVolume, false}, {kShapeConeVolumeShell, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        ShapeModule shape;
        shape.type = c.type;
        shape.angle = 30.0f;
        shape.randomDirection = true;
        Seed(shape, 5);
        ParticleSystemParticles ps;
        Emit(shape, ps, 2000);
        // Only the widest angle matters: it must stay within 30 degrees for the base shapes and
        // pass 150 for the volume ones. Directions spread evenly over a sphere put about 6.7%
        // beyond 150 degrees, some 134 of 2000.
        float widest = 0.0f;
        for (size_t i = 0; i < ps.array_size(); ++i)
            widest = std::max(widest, AngleToZ(ps.velocity[i]));
        if (c.insideCone)
            EXPECT_LE(widest, 30.0f + 1e-3f);
        else
            EXPECT_GT(widest, 150.0f);
    }
}

TEST(ShapeModuleTest, ScaleAndMatrixMoveThePlacementAndAxesFollowTheDirection)
{
    ShapeModule box;
    MakeFlatBox(box);
    Seed(box, 1);
    Matrix4x4f m;
    m.SetTranslate(Vector3f(5, 0, 0));
    ParticleSystemParticles ps;
    // Has to come before Emit: the axes are read back below, and the shape can only fill them for
    // particles that use them.
    ps.SetUsesAxisOfRotation();
    // A scale of 3 stretches the half width of 1 to 3, and the move then centres it on x = 5, so x
    // lies between 2 and 8. Scaling after the move would centre it on 15.
    Emit(box, ps, 100, m, Vector3f(3, 1, 1));
    for (size_t i = 0; i < ps.array_size(); ++i)
    {
        EXPECT_LE(std::fabs(ps.position[i].x - 5.0f), 3.0f + 1e-5f);
        // (0, 0, 1) x (0, 0, 1) is zero; (0, 0, 1) x the offset along x is the y axis.
        const float offset = ps.position[i].x - 5.0f;
        // The cross product gives (0, offset, 0), of which only the sign survives at unit length:
        // an offset of -2 expects y = -1. Within 0.1 of the centre the expected axis is +y on both
        // sides, so -0.05 expects y = 1.
        const Vector3f expected =
            std::fabs(offset) > 0.1f ? Vector3f(0, offset > 0 ? 1.0f : -1.0f, 0) : Vector3f(0, 1, 0);
        EXPECT_NEAR(expected.y, ps.axisOfRotation[i].y, 1e-5f) << offset;
    }
}

// Fixture for the mesh placements. Triangles builds a mesh with known areas, and MeshShape
// attaches it to a system's own shape module, so that messages from the mesh can find their way to
// that module.
class ShapeMeshTest : public MeshTestWorld
{
protected:
    // Runs once before the first test of the suite, so the class handlers that carry mesh messages
    // exist before any mesh or system is made.
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }

    // Separate triangles, one per entry of `areas`, right triangles of legs (a, 2) side by side
    // along x, each with its own three vertices (normals +y, no colours).
    Mesh* Triangles(const std::vector<float>& areas, GfxPrimitiveType topology = kPrimitiveTriangles)
    {
        // Each triangle has legs a and 2, so its area is a * 2 / 2 = a. One number therefore
        // serves as both the width along x and the area the tests expect.
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> positions, normals;
        std::vector<uint32_t> indices;
        float x = 0.0f;
        for (float area : areas)
        {
            // No vertices are shared, so triangle k owns vertices 3k to 3k + 2 and its index base
            // is the number of positions stored so far.
            const uint32_t base = uint32_t(positions.size());
            positions.push_back(Vector3f(x, 0, 0));
            positions.push_back(Vector3f(x + area, 0, 0));
            positions.push_back(Vector3f(x, 0, 2));
            for (int k = 0; k < 3; ++k)
                normals.push_back(Vector3f(0, 1, 0));
            for (uint32_t k = 0; k < 3; ++k)
                indices.push_back(base + k);
            // Leaves a gap of 1 between neighbours, so a particle's x alone tells which triangle
            // it is on. Legs 1, 3, 2 start at 0, 2 and 6.
            x += area + 1.0f;
        }
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->SetNormals(normals.data(), uint32_t(normals.size()));
        mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, topology);
        return mesh;
    }
    // Returns the module inside the system, not a copy, so the reference is good only while the
    // system lives. The mesh may be null.
    ShapeModule& MeshShape(ParticleSystem& system, Mesh* mesh, int placement)
    {
        ShapeModule& shape = system.GetShapeModule();
        shape.type = kShapeMesh;
        shape.placementMode = placement;
        shape.m_Mesh = mesh;
        // Mesh, mode and seed must all be set before AwakeFromLoad, which receives this state and
        // leaves the tables ready; the tests read them straight afterwards.
        system.GetReadOnlyState().randomSeed = 21;
        shape.AwakeFromLoad(&system, system.GetReadOnlyState());
        return shape;
    }
};

TEST_F(ShapeMeshTest, TrianglePlacementFollowsTheAreasLargestFirst)
{
    Mesh* mesh = Triangles({1.0f, 3.0f, 2.0f});
    ParticleSystem* system = Make<ParticleSystem>();
    ShapeModule& shape = MeshShape(*system, mesh, kPlacementTriangle);
    // Stops the test on a wrong size, since the next lines index three entries.
    ASSERT_EQ(3u, shape.GetTriangleTable().size());
    EXPECT_FLOAT_EQ(3.0f, shape.GetTriangleTable()[0].area);
    EXPECT_FLOAT_EQ(2.0f, shape.GetTriangleTable()[1].area);
    EXPECT_FLOAT_EQ(1.0f, shape.GetTriangleTable()[2].area);
    EXPECT_FLOAT_EQ(6.0f, shape.GetTotalArea());

    ParticleSystemParticles ps;
    const int n = 6000;
    Emit(shape, ps, n);
    // Triangle k spans x in [start_k, start_k + leg_k]: starts 0, 2, 6 for legs 1, 3, 2.
    int counts[3] = {0, 0, 0};
    for (size_t i = 0; i < ps.array_size(); ++i)
    {
        const float x = ps.position[i].x;
        ASSERT_EQ(0.0f, ps.position[i].y);
        // Counts are kept in mesh order, not in the table's sorted order. The cuts at 1 and 5 are
        // the right ends of the first two triangles, and the gaps after them should hold no
        // points.
        counts[x <= 1.0f ? 0 : x <= 5.0f ? 1 : 2]++;
        EXPECT_EQ(Vector3f(0, 1, 0), ps.velocity[i]) << "along the normal";
    }
    const float areas[3] = {1.0f, 3.0f, 2.0f};
    float chiSquare = 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        const float expected = n * areas[k] / 6.0f;
        // Expected counts are 1000, 3000 and 2000. Counts of 1030, 2980 and 1990, for instance,
        // give 0.9 + 0.13 + 0.05 = 1.08, far below the limit.
        chiSquare += (counts[k] - expected) * (counts[k] - expected) / expected;
    }
    EXPECT_LT(chiSquare, 13.8f) << counts[0] << " " << counts[1] << " " << counts[2]; // p = 0.001, 2 dof
}

TEST_F(ShapeMeshTest, EdgePlacementUsesAllThreeEdges)
{
    Mesh* mesh = Triangles({2.0f});
    ParticleSystem* system = Make<ParticleSystem>();
    ShapeModule& shape = MeshShape(*system, mesh, kPlacementEdge);
    ParticleSystemParticles ps;
    Emit(shape, ps, 900);
    int onEdge[3] = {0, 0, 0}; // z = 0 (corners 1-2), x = 0 (1-3), the hypotenuse (2-3)
    for (size_t i = 0; i < ps.array_size(); ++i)
    {
        const Vector3f p = ps.position[i];
        // The corners are (0, 0), (2, 0) and (0, 2) in x and z, so the hypotenuse is the line x /
        // 2 + z / 2 = 1 and this is zero on it.
        const float hyp = std::fabs(p.x / 2.0f + p.z / 2.0f - 1.0f);
        if (std::fabs(p.z) < 1e-5f)
            onEdge[0]++;
        else if (std::fabs(p.x) < 1e-5f)
            onEdge[1]++;
        else if (hyp < 1e-5f)
            onEdge[2]++;
        else
            ADD_FAILURE() << "off the edges: " << p.x << ", " << p.z;
    }
    // The limit of 200 fits an even choice of edge, about 300 each, as well as one weighted by
    // length, about 264 for a leg. It fails if an edge is left out or strongly neglected.
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(onEdge[k], 200) << k;
}

TEST_F(ShapeMeshTest, VertexPlacementWithoutMeshColoursKeepsTheColour)
{
    Mesh* mesh = Triangles({1.0f, 2.0f});
    ParticleSystem* system = Make<ParticleSystem>();
    ShapeModule& shape = MeshShape(*system, mesh, kPlacementVertex);
    ParticleSystemParticles ps;
    // Four different channel values, so swapped channels or a stray multiplication would show.
    Emit(shape, ps, 200, Matrix4x4f(), Vector3f(1, 1, 1), ColorRGBA32(10, 20, 30, 40));
    for (size_t i = 0; i < ps.array_size(); ++i)
    {
        EXPECT_EQ(ColorRGBA32(10, 20, 30, 40), ps.color[i]);
        EXPECT_EQ(0.0f, ps.position[i].y);
    }

    // With colours the vertex colour multiplies.
    const std::vector<ColorRGBA32> colours(6, ColorRGBA32(255, 0, 127, 255));
    // The shape is already awake and is not woken again, so the new colours have to reach it
    // through the mesh's change message.
    mesh->SetColors(colours.data(), 6);
    ParticleSystemParticles coloured;
    Emit(shape, coloured, 10, Matrix4x4f(), Vector3f(1, 1, 1), ColorRGBA32(200, 200, 200, 200));
    // Each channel is multiplied as a fraction of 255: 200 * 127 / 255 = 99.6, which rounds to
    // 100. All six vertices share one colour, so checking a single particle is enough whichever
    // vertex it got.
    EXPECT_EQ(ColorRGBA32(200, 0, 100, 200), coloured.color[0]);
}

TEST_F(ShapeMeshTest, UnusableMeshesLeaveTheInitialPlacement)
{
    struct Case
    {
        const char* name;
        GfxPrimitiveType topology;
        bool empty;
    };
    const Case cases[] = {{"points", kPrimitivePoints, false},
                          {"lines", kPrimitiveLines, false},
                          {"no vertices", kPrimitiveTriangles, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Points and lines get the same six indices a triangle mesh would have, so only the
        // topology can be what rejects them.
        Mesh* mesh = c.empty ? NewMesh() : Triangles({1.0f, 1.0f}, c.topology);
        ParticleSystem* system = Make<ParticleSystem>();
        ShapeModule& shape = MeshShape(*system, mesh, kPlacementTriangle);
        EXPECT_TRUE(shape.GetTriangleTable().empty());
        Matrix4x4f m;
        // The move keeps the fallback apart from a placement at the origin, and the +z velocity
        // keeps it apart from the mesh's +y normals.
        m.SetTranslate(Vector3f(1, 2, 3));
        ParticleSystemParticles ps;
        Emit(shape, ps, 5, m);
        for (size_t i = 0; i < ps.array_size(); ++i)
        {
            EXPECT_EQ(Vector3f(1, 2, 3), ps.position[i]);
            EXPECT_EQ(Vector3f(0, 0, 1), ps.velocity[i]);
        }
    }
    // No mesh at all.
    ParticleSystem* system = Make<ParticleSystem>();
    // A null mesh must get through AwakeFromLoad and Start without being used.
    ShapeModule& shape = MeshShape(*system, nullptr, kPlacementVertex);
    ParticleSystemParticles ps;
    Emit(shape, ps, 3);
    EXPECT_EQ(Vector3f(0, 0, 0), ps.position[0]);
}

TEST_F(ShapeMeshTest, StripsUnrollAndOutOfRangeTrianglesAreLeftOut)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 1)};
    mesh->SetVertices(positions, 4);
    const uint32_t strip[4] = {0, 1, 2, 3};
    ASSERT_TRUE(mesh->SetIndices(strip, 4, 0, kPrimitiveTriangleStrip));
    ParticleSystem* system = Make<ParticleSystem>();
    ShapeModule& shape = MeshShape(*system, mesh, kPlacementTriangle);
    // Four strip indices unroll into two triangles, corners 0, 1, 2 and 1, 2, 3. Each is half of
    // the unit square, so the areas add up to 1.
    EXPECT_EQ(2u, shape.GetTriangleTable().size());
    EXPECT_FLOAT_EQ(1.0f, shape.GetTotalArea());
    ASSERT_EQ(4u, shape.GetVertexTable().size());
    EXPECT_EQ(Vector3f(0, 0, 0), shape.GetVertexTable()[0].normal) << "no normals: zero";
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), shape.GetVertexTable()[0].color) << "no colours: white";
}

TEST_F(ShapeMeshTest, TheMeshsMessagesRebuildTheTablesOrDropTheMesh)
{
    Mesh* mesh = Triangles({1.0f});
    ParticleSystem* system = Make<ParticleSystem>();
    ShapeModule& shape = MeshShape(*system, mesh, kPlacementTriangle);
    EXPECT_FLOAT_EQ(1.0f, shape.GetTotalArea());

    // A change reaches the system through the mesh's users and its class handler.
    const Vector3f larger[3] = {Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(0, 0, 2)};
    // The first leg grows from 1 to 4, so the area becomes 4 * 2 / 2 = 4. The total is read on the
    // next line with no frame in between, so the rebuild must happen inside this call.
    mesh->SetVertices(larger, 3);
    EXPECT_FLOAT_EQ(4.0f, shape.GetTotalArea());
    ParticleSystemParticles ps;
    Emit(shape, ps, 20);
    float widest = 0.0f;
    for (size_t i = 0; i < ps.array_size(); ++i)
        widest = std::max(widest, ps.position[i].x);
    // The old triangle ended at x = 1. On the new one about 44% of the area lies below that, so 20
    // points all staying there is next to impossible unless old positions were used.
    EXPECT_GT(widest, 1.0f) << "placed on the changed triangle";

    // Deleted: the shape falls back to the initial placement.
    DestroySingleObject(mesh);
    // The fixture's list must not keep a pointer to the destroyed mesh. The mesh has to be in the
    // list, because erasing the end iterator is undefined.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), mesh));
    EXPECT_EQ(nullptr, shape.GetResolvedMesh());
    ParticleSystemParticles after;
    Emit(shape, after, 5);
    for (size_t i = 0; i < after.array_size(); ++i)
        EXPECT_EQ(Vector3f(0, 0, 0), after.position[i]);
}

// A script may change the mesh while the frame's jobs place particles on it: the change waits for
// the jobs before the tables are rebuilt.
TEST_F(ShapeMeshTest, AMeshChangedDuringTheFramesJobsWaitsForThem)
{
    testsupport::ParticleFrameDriver driver(4);
    Mesh* mesh = Triangles({1.0f, 2.0f});
    GameObject* go = NewGameObjectWithTransform("emitter");
    auto* system = static_cast<ParticleSystem*>(Object::Produce(ClassID(ParticleSystem)));
    system->Reset();
    go->AddComponentInternal(system);
    system->GetReadOnlyState().randomSeed = 4;
    system->GetEmissionModule().GetEmissionData().rate.scalar = 5000.0f;
    ShapeModule& shape = system->GetShapeModule();
    shape.type = kShapeMesh;
    shape.placementMode = kPlacementTriangle;
    shape.m_Mesh = mesh;
    // Type, mode, mesh and seed are in place before this call, as in MeshShape, but here the
    // system sits on a game object so that the manager's update runs it.
    system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    system->Play();
    // One complete frame first, so the system is already playing with particles when the
    // interrupted frame begins.
    driver.Frame(0.02f);
    testsupport::ParticleFrameDriver::SetDeltaTime(0.02f);
    // The frame is opened by hand and left open, so its jobs may still be reading the mesh tables
    // when the vertices change below.
    ParticleSystem::BeginUpdateAll();
    const Vector3f moved[6] = {Vector3f(0, 5, 0), Vector3f(3, 5, 0), Vector3f(0, 5, 2),
                               Vector3f(4, 5, 0), Vector3f(6, 5, 0), Vector3f(4, 5, 2)};
    // The legs become 3 and 2, for a total area of 5 where it was 1 + 2 = 3.
    mesh->SetVertices(moved, 6);
    // Read before EndUpdateAll, so that the wait can only have come from the mesh change itself.
    EXPECT_FALSE(gParticleSystemManager.jobsInFlight) << "the jobs finished before the rebuild";
    ParticleSystem::EndUpdateAll();
    EXPECT_FLOAT_EQ(5.0f, shape.GetTotalArea());
    DestroyObjectHighLevel(go);
}

// Every particle placed by the shape and moved in a straight line for any time up to the longest
// lifetime at any start speed stays inside the procedural bounds; so do the velocity module's
// displacements inside its own box.
TEST(ShapeModuleTest, ProceduralBoundsHoldEveryReachablePosition)
{
    const int types[] = {kShapeSphere,    kShapeHemiSphereShell, kShapeCone,           kShapeBox,
                         kShapeConeShell, kShapeConeVolume,      kShapeConeVolumeShell};
    const Vector3f scale(2.0f, 1.0f, 0.5f);
    // Start speeds from 0.25 to 3 over a life of 2 travel between 0.5 and 6 units by the end of
    // life; that is the range passed to the bounds.
    const float life = 2.0f, sMin = 0.25f, sMax = 3.0f;
    for (bool random : {false, true})
        for (int type : types)
        {
            SCOPED_TRACE(::testing::Message() << "type " << type << " random " << random);
            ShapeModule shape;
            shape.type = type;
            shape.randomDirection = random;
            shape.boxX = 1.0f;
            shape.boxY = 2.0f;
            shape.boxZ = 3.0f;
            shape.length = 2.0f;
            Seed(shape, 9);
            ParticleSystemParticles ps;
            Emit(shape, ps, 1000, Matrix4x4f(), scale);
            MinMaxAABB box;
            shape.CalculateProceduralBounds(box, scale, Vector2f(life * sMin, life * sMax));
            // A separate generator for age and speed, so these draws do not disturb the shape's
            // own sequence.
            Rand r(4);
            for (size_t i = 0; i < ps.array_size(); ++i)
            {
                // Any age from birth on is allowed, so the distance may be close to 0 and the box
                // must hold the starting positions as well as the ends. Emitted velocities have
                // length 1, so speed * age is the distance.
                const float age = r.GetFloat() * life;
                const float speed = sMin + (sMax - sMin) * r.GetFloat();
                const Vector3f p = ps.position[i] + ps.velocity[i] * (speed * age);
                box.Expand(1e-4f);
                ASSERT_TRUE(box.IsInside(p)) << i << ": " << p.x << ", " << p.y << ", " << p.z;
            }
        }

    // The velocity and force modules' displacements stay inside their own boxes.
    const AnimationCurve rising = moduletests::Curve({{0, -2, 4}, {1, 2, 4}});
    const AnimationCurve level = moduletests::Curve({{0, 1, 0}, {1, 1, 0}});
    const AnimationCurve falling = moduletests::Curve({{0, 3, -6}, {1, -3, -6}});
    const AnimationCurve low = moduletests::Curve({{0, -1, 0}, {1, -1, 0}});
    VelocityModule velocity;
    ForceModule force;
    for (MinMaxCurve* x : {&velocity.x, &force.y})
        moduletests::SetCurve(*x, rising);
    for (MinMaxCurve* y : {&velocity.y, &force.z})
        moduletests::SetCurve(*y, level);
    // A pair of curves lets each particle fall between the two, so the box must cover both. The
    // force module gets the same curves on other axes than the velocity module.
    for (MinMaxCurve* z : {&velocity.z, &force.x})
        moduletests::SetTwoCurves(*z, low, falling);
    std::vector<float> ages;
    // Dividing by 999 makes the last age exactly 3, the full lifetime, so birth, death and the
    // turning points between are all sampled.
    for (int i = 0; i < 1000; ++i)
        ages.push_back(3.0f * float(i) / 999.0f);
    for (bool isForce : {false, true})
    {
        SCOPED_TRACE(isForce ? "force" : "velocity");
        MinMaxAABB box;
        ParticleSystemParticles ps;
        // Made anew for each module, because UpdateProcedural changes the positions and the second
        // pass must not start from the first one's results.
        moduletests::MakeParticles(ps, 1000, 3.0f, ages);
        ParticleSystemReadOnlyState ro;
        ParticleSystemState state;
        if (isForce)
        {
            force.CalculateProceduralBounds(box, Matrix4x4f(), 3.0f);
            force.UpdateProcedural(ro, state, ps);
        }
        else
        {
            velocity.CalculateProceduralBounds(box, Matrix4x4f(), 3.0f);
            velocity.UpdateProcedural(ro, state, ps);
        }
        // A small allowance for rounding, since positions on a curve's extreme lie right on the
        // face of the box.
        box.Expand(1e-3f);
        for (size_t i = 0; i < ps.array_size(); ++i)
            ASSERT_TRUE(box.IsInside(ps.position[i]))
                << i << ": " << ps.position[i].x << ", " << ps.position[i].y << ", " << ps.position[i].z << " in "
                << box.m_Min.x << ", " << box.m_Min.y << ", " << box.m_Min.z << " .. " << box.m_Max.x << ", "
                << box.m_Max.y << ", " << box.m_Max.z;
    }
}
} // namespace
