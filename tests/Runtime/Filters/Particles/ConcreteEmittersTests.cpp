// The ellipsoid and mesh emitters: every particle against a replay of their draw orders written
// from the emitters' description, the shapes' limits (point ellipsoid, surface shell), systematic
// vertex order, strips with degenerate triangles, meshes without normals, without a mesh, and how
// the random rotation switch shifts later draws.
#include "tests/Runtime/Filters/Particles/LegacyParticleTestWorld.h"

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Quaternion.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.14159265f;

// ---- The replay ------------------------------------------------------------------------------------
// Each step draws in the order the emitters' description gives.
Vector3f ReplayEllipsoidPoint(Rand& g, const Vector3f& e, bool shell, float k)
{
    // Takes three draws whatever the arguments are: height, angle, radius. An even height with an
    // even angle spreads directions evenly over a sphere, and the cube root spreads the points
    // evenly through its volume.
    const float z = 1.0f - 2.0f * g.GetFloat();
    const float theta = (1.0f - g.GetFloat()) * kTwoPi;
    const float r = g.GetFloat();
    // A shell runs from the cube root of k out to 1: k = 0.5 gives radii from about 0.794, and k =
    // 1 gives exactly 1, the surface. Without a shell k is not read and the radius starts at 0.
    const float rho = shell ? std::cbrt(k * r + (1.0f - r)) : std::cbrt(r);
    const float ring = std::sqrt(1.0f - z * z);
    return Vector3f(e.x * ring * std::cos(theta) * rho, e.y * ring * std::sin(theta) * rho, e.z * z * rho);
}

// One set of values for both sides of a comparison: Apply hands it to the emitter and the replay
// reads it directly. The axes differ and the ranges are not empty, so a swapped axis or a
// misplaced draw changes the result.
struct Settings
{
    float minEnergy = 1.0f, maxEnergy = 3.0f, minSize = 0.1f, maxSize = 0.5f;
    Vector3f rndVelocity{0.5f, 0.25f, 0.75f};
    Vector3f tangentVelocity{1.0f, 2.0f, 3.0f};
    float angularVelocity = 90.0f, rndAngularVelocity = 45.0f;
    bool rndRotation = true;
    Vector3f ellipsoid{1.0f, 2.0f, 3.0f};
    float range = 0.5f;
    float minNormal = 1.0f, maxNormal = 2.0f;
};

// Sets only what both kinds of emitter share; the ellipsoid, its range and the normal speeds are
// left to the caller. Emission is switched off so that particles come from the tests' own Emit
// calls.
void Apply(const Settings& s, ParticleEmitter& e)
{
    e.SetEnergy(s.minEnergy, s.maxEnergy);
    e.SetSize(s.minSize, s.maxSize);
    e.SetRndVelocity(s.rndVelocity);
    e.SetTangentVelocity(s.tangentVelocity);
    e.SetAngularVelocity(s.angularVelocity);
    e.SetRndAngularVelocity(s.rndAngularVelocity);
    e.SetRndRotation(s.rndRotation);
    e.SetEmit(false);
}

// One draw, with r weighing the minimum, so a draw of 0 gives the maximum. With energies 1 to 3, r
// = 0.25 gives 0.25 + 2.25 = 2.5. startEnergy keeps 2.5, while energy adds the frame time and
// 0.001, which makes 2.521 at a dt of 0.02.
void ReplayEnergy(Rand& g, const Settings& s, Particle& p, float dt)
{
    const float r = g.GetFloat();
    float e = s.minEnergy * r + s.maxEnergy * (1.0f - r);
    e = std::min(std::max(e, 0.0f), 1e20f);
    p.startEnergy = e;
    p.energy = e + dt + 0.001f;
}

// Q is the emitter's previous position and P its present one. The particle starts at Q, moves on
// by a random part of a frame at velocity V, then by a random part of the way from Q to P. Both
// draws are made even when V is zero or P equals Q, so the count stays at two.
void ReplayPath(Rand& g, Particle& p, const Vector3f& V, const Vector3f& P, const Vector3f& Q, float dt)
{
    p.position = Q;
    p.position += V * ((1.0f - g.GetFloat()) * dt);
    p.position += (P - Q) * g.GetFloat();
}

void ReplayLook(Rand& g, const Settings& s, Particle& p)
{
    // The only draw that depends on a setting: with random rotation off nothing is drawn, and the
    // spin takes the number that rotation would have used.
    p.rotation = s.rndRotation ? (1.0f - g.GetFloat()) * kTwoPi : 0.0f;
    const float r = g.GetFloat();
    // Degrees per second become radians. With 90 and a spread of 45, r = 0.25 gives 90 + 33.75 -
    // 11.25 = 112.5 degrees, about 1.96 radians; the full range is 45 to 135 degrees.
    p.angularVelocity =
        (s.angularVelocity + s.rndAngularVelocity * (1.0f - r) - s.rndAngularVelocity * r) / 360.0f * 2.0f * kPi;
    p.color = ColorRGBA32(255, 255, 255, 255);
    const float r2 = g.GetFloat();
    p.size = s.minSize * r2 + s.maxSize * (1.0f - r2);
}

// A vector too short to normalise becomes zero, so an offset at the centre adds no tangent speed
// and no division by almost nothing takes place.
Vector3f Safe(const Vector3f& v)
{
    const float l = Magnitude(v);
    return l > 1e-5f ? v / l : Vector3f(0.0f, 0.0f, 0.0f);
}

// Takes 12 draws: one for energy, two for the path, three for the spawn offset, three for the
// random velocity, then rotation, spin and size. With random rotation off there are 11. The
// generator runs on from particle to particle, so one draw out of place spoils every later
// particle too.
Particle ReplayEllipsoidParticle(Rand& g, const Settings& s, const Vector3f& V, const Matrix3x3f& R, const Vector3f& P,
                                 const Vector3f& Q, float dt)
{
    Particle p{};
    ReplayEnergy(g, s, p, dt);
    ReplayPath(g, p, V, P, Q, dt);
    // The offset o stays in the emitter's own frame. R turns it for the position here, and the
    // tangent terms below start from the unturned o because each of them is turned by R itself.
    const Vector3f o = ReplayEllipsoidPoint(g, s.ellipsoid, true, s.range);
    p.position += R.MultiplyVector3(o);
    p.velocity = V;
    p.velocity += R.MultiplyVector3(ReplayEllipsoidPoint(g, s.rndVelocity, false, 0.0f));
    // Rotation and spin come before the tangent velocity, the size after it.
    p.rotation = s.rndRotation ? (1.0f - g.GetFloat()) * kTwoPi : 0.0f;
    const float r = g.GetFloat();
    p.angularVelocity =
        (s.angularVelocity + s.rndAngularVelocity * (1.0f - r) - s.rndAngularVelocity * r) / 360.0f * 2.0f * kPi;
    p.velocity += R.MultiplyVector3(Safe(Vector3f(o.z, 0.0f, -o.x)) * s.tangentVelocity.x);
    p.velocity += R.MultiplyVector3(Safe(Vector3f(o.x, 0.0f, -o.y)) * s.tangentVelocity.y);
    p.velocity += R.MultiplyVector3(Safe(o) * s.tangentVelocity.z);
    p.color = ColorRGBA32(255, 255, 255, 255);
    const float r2 = g.GetFloat();
    p.size = s.minSize * r2 + s.maxSize * (1.0f - r2);
    return p;
}

// Values that pass through trigonometry or roots get a small tolerance. The energies are compared
// exactly, so ReplayEnergy has to round just as the emitter does; reordering its sums can break
// the tests.
void ExpectParticle(const Particle& expected, const Particle& actual)
{
    const float tol = 1e-5f;
    EXPECT_NEAR(expected.position.x, actual.position.x, tol);
    EXPECT_NEAR(expected.position.y, actual.position.y, tol);
    EXPECT_NEAR(expected.position.z, actual.position.z, tol);
    EXPECT_NEAR(expected.velocity.x, actual.velocity.x, tol);
    EXPECT_NEAR(expected.velocity.y, actual.velocity.y, tol);
    EXPECT_NEAR(expected.velocity.z, actual.velocity.z, tol);
    EXPECT_NEAR(expected.rotation, actual.rotation, tol);
    EXPECT_NEAR(expected.angularVelocity, actual.angularVelocity, tol);
    EXPECT_NEAR(expected.size, actual.size, tol);
    EXPECT_EQ(expected.energy, actual.energy);
    EXPECT_EQ(expected.startEnergy, actual.startEnergy);
    EXPECT_EQ(expected.color, actual.color);
}

// The particle world plus meshes. The fixture owns every mesh that NewMesh returns and destroys it
// in TearDown, so a test must not destroy one itself.
class ConcreteEmitters : public LegacyParticleWorld
{
protected:
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        LegacyParticleWorld::TearDown();
    }
    // A mesh of the positions (and normals when given) with one sub-mesh of the indices.
    Mesh* NewMesh(const std::vector<Vector3f>& positions, const std::vector<uint32_t>& indices,
                  GfxPrimitiveType topology, const std::vector<Vector3f>& normals = {})
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Meshes.push_back(mesh);
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        // Without normals the call is skipped, which gives the tests a mesh that has none.
        if (!normals.empty())
            mesh->SetNormals(normals.data(), uint32_t(normals.size()));
        mesh->SetIndicesComplex(indices.data(), uint32_t(indices.size()), 0, topology, 0);
        return mesh;
    }
    std::vector<Mesh*> m_Meshes;
};

TEST_F(ConcreteEmitters, EllipsoidParticlesFollowTheReplayedDrawOrder)
{
    const Settings s;
    EllipsoidParticleEmitter& emitter = NewEmitter(Vector3f(1.0f, 2.0f, 3.0f));
    Transform& transform = *emitter.GetGameObject().GetTransformPtr();
    transform.SetRotation(AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 0.5f));
    Apply(s, emitter);
    emitter.SetEllipsoid(s.ellipsoid);
    emitter.SetMinEmitterRange(s.range);
    emitter.SetLocalVelocity(Vector3f(0.0f, 1.0f, 0.0f));
    emitter.SetWorldVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    const float dt = 0.02f;
    SetDeltaTime(dt);
    emitter.Emit(3, 50.0f); // the first emission starts from the emitter's position
    transform.SetPosition(Vector3f(2.0f, 2.0f, 3.0f));
    emitter.TimedEmit(0.0f); // moves the emission frame to the new position, emits nothing
    emitter.Emit(3, 50.0f);  // the emitter's own motion joins the start velocity

    // The replay has to start from the emitter's own random state, here seed 3. One generator
    // serves all six particles, because the second Emit continues where the first one stopped.
    Rand g(3);
    Matrix3x3f R;
    QuaternionToMatrix(transform.GetRotation(), R);
    const Vector3f first = Vector3f(1.0f, 2.0f, 3.0f);
    const Vector3f second = Vector3f(2.0f, 2.0f, 3.0f);
    const Vector3f V0 = R.MultiplyVector3(Vector3f(0.0f, 1.0f, 0.0f)) + Vector3f(1.0f, 0.0f, 0.0f);
    // 50 is one over the 0.02 frame time, so the move of one unit along x counts as speed 50, and
    // the factor 0.05 leaves 2.5 to add to the start velocity.
    const Vector3f V1 = V0 + (second - first) * 50.0f * 0.05f;
    ASSERT_EQ(6u, emitter.GetParticles().size());
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const bool late = i >= 3;
        // Q is the old position for both halves. For the first three particles P equals Q; the
        // later three are spread along the way from the old position to the new one.
        ExpectParticle(ReplayEllipsoidParticle(g, s, late ? V1 : V0, R, late ? second : first, first, dt),
                       emitter.GetParticles()[i]);
    }
    // The bounds hold every position.
    for (const Particle& p : emitter.GetParticles())
        EXPECT_TRUE(emitter.GetPrivateInfo().aabb.IsInside(p.position));
}

TEST_F(ConcreteEmitters, EllipsoidShapeLimits)
{
    struct Case
    {
        const char* name;
        Vector3f ellipsoid;
        float range;
    };
    const Case cases[] = {
        {"a point ellipsoid spawns on the path without tangent speed", Vector3f(0, 0, 0), 0.0f},
        {"range 1 spawns on the surface", Vector3f(1, 2, 3), 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EllipsoidParticleEmitter& emitter = NewEmitter(Vector3f(0.0f, 5.0f, 0.0f));
        emitter.SetEmit(false);
        emitter.SetEllipsoid(c.ellipsoid);
        emitter.SetMinEmitterRange(c.range);
        // A tangent speed that is not zero gives the point case its meaning: the velocity may only
        // come out as zero because a zero offset has no direction.
        emitter.SetTangentVelocity(Vector3f(3, 3, 3));
        emitter.Emit(50, 50.0f);
        for (const Particle& p : emitter.GetParticles())
        {
            const Vector3f o = p.position - Vector3f(0.0f, 5.0f, 0.0f);
            if (c.ellipsoid == Vector3f(0, 0, 0))
            {
                EXPECT_EQ(Vector3f(0, 0, 0), o);
                EXPECT_EQ(Vector3f(0, 0, 0), p.velocity);
            }
            else
            {
                // The ellipsoid equation: the sum is 1 on the surface and less inside. With range
                // 1 the radius is 1 whatever the draw, so the check needs no replay.
                const float q = (o.x / c.ellipsoid.x) * (o.x / c.ellipsoid.x) +
                                (o.y / c.ellipsoid.y) * (o.y / c.ellipsoid.y) +
                                (o.z / c.ellipsoid.z) * (o.z / c.ellipsoid.z);
                EXPECT_NEAR(1.0f, q, 1e-4f);
            }
        }
        DestroyObjectHighLevel(&emitter.GetGameObject());
    }
}

TEST_F(ConcreteEmitters, RandomRotationSwitchShiftsEveryLaterDraw)
{
    std::vector<float> sizes[2];
    for (int on = 0; on < 2; ++on)
    {
        // Both rounds must start from the same random state; otherwise their sizes would differ
        // even if the switch had no effect.
        ResetEllipsoidEmitterRand();
        EllipsoidParticleEmitter& emitter = NewEmitter();
        emitter.SetEmit(false);
        // With sizes from 0 to 1 the size is simply one minus its draw, so it shows directly which
        // random number was used.
        emitter.SetSize(0.0f, 1.0f);
        emitter.SetRndRotation(on == 1);
        emitter.Emit(2, 50.0f);
        for (const Particle& p : emitter.GetParticles())
            sizes[on].push_back(p.size);
        if (on == 0)
        {
            for (const Particle& p : emitter.GetParticles())
                EXPECT_EQ(0.0f, p.rotation);
        }
        DestroyObjectHighLevel(&emitter.GetGameObject());
    }
    // By the replay's count a particle takes 11 draws without rotation and 12 with it. The first
    // size therefore comes from draw 11 or 12, and the second from draw 22 or 24.
    EXPECT_NE(sizes[0][0], sizes[1][0]);
    EXPECT_NE(sizes[0][1], sizes[1][1]);
}

TEST_F(ConcreteEmitters, MeshTriangleParticlesFollowTheReplayedDrawOrder)
{
    const Settings s;
    const std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    const std::vector<Vector3f> normals = {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    Mesh* mesh = NewMesh(positions, {0, 1, 2, 1, 3, 2}, kPrimitiveTriangles, normals);
    MeshParticleEmitter& emitter = NewEmitter<MeshParticleEmitter>(Vector3f(0.0f, 1.0f, 0.0f));
    Transform& transform = *emitter.GetGameObject().GetTransformPtr();
    transform.SetLocalScale(Vector3f(2.0f, 1.0f, 1.0f));
    Apply(s, emitter);
    emitter.SetMesh(mesh);
    emitter.SetInterpolateTriangles(true);
    emitter.SetNormalVelocity(s.minNormal, s.maxNormal);
    const float dt = 0.02f;
    SetDeltaTime(dt);
    emitter.Emit(4, 50.0f);

    // The mesh emitter's sequence starts at seed 4. In this mode a particle takes 13 draws:
    // energy, triangle, two weights, two for the path, normal speed, three for the random
    // velocity, rotation, spin and size.
    Rand g(4);
    const Vector3f P(0.0f, 1.0f, 0.0f);
    Matrix3x3f N(1.0f / 2.0f, 0, 0, 0, 1, 0, 0, 0, 1); // inverse transpose of the scale
    ASSERT_EQ(4u, emitter.GetParticles().size());
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        Particle p{};
        ReplayEnergy(g, s, p, dt);
        const int t = int(g.Get() % 2u);
        // The two initialisers run from left to right, so a gets the earlier draw.
        float a = g.GetFloat(), b = g.GetFloat();
        // Folds the unit square onto the triangle so that the third weight cannot be negative. For
        // example 0.75 and 0.5 add up to 1.25 and become 0.25 and 0.5, which leaves c = 0.25.
        if (a + b > 1.0f)
        {
            a = 1.0f - a;
            b = 1.0f - b;
        }
        const int idx[2][3] = {{0, 1, 2}, {1, 3, 2}};
        const float c = 1.0f - a - b;
        const Vector3f point = positions[idx[t][0]] * a + positions[idx[t][1]] * b + positions[idx[t][2]] * c;
        const Vector3f normal = normals[idx[t][0]] * a + normals[idx[t][1]] * b + normals[idx[t][2]] * c;
        Vector3f n = N.MultiplyVector3(normal);
        // The scale changes the normal's length as well as its direction, so it is normalised
        // again; the speed then stays between minNormal and maxNormal.
        n /= Magnitude(n);
        ReplayPath(g, p, Vector3f(0, 0, 0), P, P, dt);
        // The emitter has no rotation here, so the x scale of 2 and the offset already added by
        // the path are the whole transform.
        p.position += Vector3f(point.x * 2.0f, point.y, point.z);
        const float r = g.GetFloat();
        p.velocity = n * (s.minNormal * r + s.maxNormal * (1.0f - r));
        p.velocity += ReplayEllipsoidPoint(g, s.rndVelocity, false, 0.0f);
        ReplayLook(g, s, p);
        ExpectParticle(p, emitter.GetParticles()[i]);
    }
}

TEST_F(ConcreteEmitters, RandomVertexIsDrawnBeforeTheEnergy)
{
    // Vertices 3 and 4 belong to no triangle, yet they can be picked: this mode chooses among the
    // vertices, not the indices.
    const std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    Mesh* mesh = NewMesh(positions, {0, 1, 2}, kPrimitiveTriangles);
    MeshParticleEmitter& emitter = NewEmitter<MeshParticleEmitter>();
    emitter.SetEmit(false);
    emitter.SetEnergy(1.0f, 3.0f);
    emitter.SetMesh(mesh);
    emitter.Emit(8, 50.0f);
    Rand g(4);
    for (const Particle& p : emitter.GetParticles())
    {
        // The vertex comes first here, whereas in triangle mode the energy is drawn before the
        // triangle.
        const uint32_t vertex = g.Get() % 5u;
        const float r = g.GetFloat();
        EXPECT_EQ(1.0f * r + 3.0f * (1.0f - r), p.startEnergy);
        EXPECT_EQ(positions[vertex], p.position);
        // Discards the eight draws that are not checked, to keep the replay in step. The normal
        // speed is drawn although the mesh has no normals, and random rotation is off, so it takes
        // none.
        for (int k = 0; k < 2 + 1 + 3 + 1 + 1; ++k) // path, normal speed, random velocity, spin, size
            g.GetFloat();
    }
}

TEST_F(ConcreteEmitters, SystematicEmissionWalksTheVerticesAcrossFrames)
{
    const std::vector<Vector3f> four = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    MeshParticleEmitter& emitter = NewEmitter<MeshParticleEmitter>();
    emitter.SetEmit(false);
    emitter.SetSystematic(true);
    emitter.SetMesh(NewMesh(four, {0, 1, 2, 1, 2, 3}, kPrimitiveTriangles));
    std::vector<float> order;
    for (int frame = 0; frame < 3; ++frame)
    {
        emitter.ClearParticles();
        emitter.Emit(3, 50.0f);
        for (const Particle& p : emitter.GetParticles())
            order.push_back(p.position.x);
    }
    // Each x equals its vertex number. The frames give 0 1 2, then 3 0 1, then 2 3 0: clearing the
    // particles does not reset the walk, and vertex 1 is next.
    EXPECT_EQ((std::vector<float>{0, 1, 2, 3, 0, 1, 2, 3, 0}), order);
    EXPECT_EQ(1, emitter.GetVertexIndex());

    // Index 3 is past a two-vertex mesh: emission restarts at vertex 0.
    emitter.ClearParticles();
    emitter.Emit(2, 50.0f);
    ASSERT_EQ(3, emitter.GetVertexIndex());
    emitter.SetMesh(NewMesh({{5, 0, 0}, {6, 0, 0}}, {0, 1, 1}, kPrimitiveTriangles));
    emitter.ClearParticles();
    emitter.Emit(1, 50.0f);
    // Wrapping index 3 around two vertices would give vertex 1, at x = 6; only a restart at vertex
    // 0 gives 5.
    EXPECT_EQ(5.0f, emitter.GetParticles()[0].position.x);
}

TEST_F(ConcreteEmitters, StripsAvoidDegenerateTrianglesAndShortSubMeshesSpawnNothing)
{
    // Vertex 0 lies only in the degenerate triangles (0, 1, 1) and (1, 1, 2).
    const std::vector<Vector3f> positions = {{100, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case
    {
        const char* name;
        std::vector<uint32_t> indices;
        GfxPrimitiveType topology;
        bool spawns;
    };
    // The first strip holds the triangles (0, 1, 1), (1, 1, 2) and (1, 2, 3), and only the last
    // has an area. A particle in (0, 1, 1) would lie at 100 times the weight of vertex 0, so
    // nearly always far beyond the limit of 1 checked below.
    const Case cases[] = {
        {"a strip with degenerate first triangles", {0, 1, 1, 2, 3}, kPrimitiveTriangleStrip, true},
        {"a strip of degenerate triangles only", {0, 1, 1, 1}, kPrimitiveTriangleStrip, false},
        {"a strip of two indices", {1, 2}, kPrimitiveTriangleStrip, false},
        {"lines are no surface", {1, 2, 3, 1}, kPrimitiveLines, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshParticleEmitter& emitter = NewEmitter<MeshParticleEmitter>();
        emitter.SetEmit(false);
        emitter.SetInterpolateTriangles(true);
        emitter.SetMesh(NewMesh(positions, c.indices, c.topology));
        emitter.Emit(200, 50.0f);
        // The particle count is the same in every case: where nothing can spawn, Emit still adds
        // the requested number of records, and they stay zero.
        ASSERT_EQ(200u, emitter.GetParticles().size());
        for (const Particle& p : emitter.GetParticles())
        {
            if (c.spawns)
            {
                EXPECT_LT(p.position.x, 1.0001f);
                EXPECT_GT(p.energy, 0.0f);
            }
            else
            {
                // A spawned particle has at least the frame time and 0.001 as energy, so exactly
                // zero marks a record that was never filled.
                EXPECT_EQ(0.0f, p.energy) << "an all-zero record";
                EXPECT_EQ(0.0f, p.size);
            }
        }
        DestroyObjectHighLevel(&emitter.GetGameObject());
    }
}

TEST_F(ConcreteEmitters, IndicesPastTheVerticesSpawnNothing)
{
    // Stored index data is not checked against the vertices when read: a triangle naming vertex 9
    // of a three-vertex mesh.
    Mesh* mesh = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, kPrimitiveTriangles);
    // Writes straight into the mesh's 16-bit index buffer, after NewMesh has built it from valid
    // indices. The bad index thus reaches the emitter without passing through the index setter.
    uint16_t* indices = const_cast<uint16_t*>(mesh->GetSubMeshBuffer16(0));
    ASSERT_NE(indices, nullptr);
    // The mesh has just this one triangle, so every pick meets the bad index and all five records
    // must stay zero.
    indices[2] = 9;
    MeshParticleEmitter& emitter = NewEmitter<MeshParticleEmitter>();
    emitter.SetEmit(false);
    emitter.SetInterpolateTriangles(true);
    emitter.SetMesh(mesh);
    emitter.Emit(5, 50.0f);
    ASSERT_EQ(5u, emitter.GetParticles().size());
    for (const Particle& p : emitter.GetParticles())
        EXPECT_EQ(0.0f, p.energy) << "an all-zero record";
}

TEST_F(ConcreteEmitters, NoNormalsGiveNoNormalSpeedAndNoMeshIsAPointEmitter)
{
    MeshParticleEmitter& noNormals = NewEmitter<MeshParticleEmitter>();
    noNormals.SetEmit(false);
    // Equal limits make the normal speed 5 whatever is drawn, so a zero velocity below can only
    // mean that no normal was applied.
    noNormals.SetNormalVelocity(5.0f, 5.0f);
    noNormals.SetMesh(NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, kPrimitiveTriangles));
    noNormals.Emit(10, 50.0f);
    for (const Particle& p : noNormals.GetParticles())
        EXPECT_EQ(Vector3f(0, 0, 0), p.velocity);

    MeshParticleEmitter& noMesh = NewEmitter<MeshParticleEmitter>(Vector3f(3.0f, 4.0f, 5.0f));
    noMesh.SetEmit(false);
    noMesh.SetNormalVelocity(5.0f, 5.0f);
    noMesh.Emit(10, 50.0f);
    for (const Particle& p : noMesh.GetParticles())
    {
        EXPECT_EQ(Vector3f(3.0f, 4.0f, 5.0f), p.position);
        EXPECT_EQ(Vector3f(0, 0, 0), p.velocity);
        // Unlike the zero records of a mesh that cannot spawn, these are live particles placed at
        // the emitter's position.
        EXPECT_GT(p.energy, 0.0f);
    }
}
} // namespace
