// Particle geometry and texture-sheet values: the quad corners of the four quad modes in view
// space, kept rotations against computed ones, stretched quads in blocks against one at a time, the
// size limit at depth, normals, the sheet's frames and the next frame in the tangent channel, the
// sheet module's forms and clamps, and the mesh-particle writers.
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGeometry.h"

#include "Runtime/Graphics/ParticleSystem/Modules/UVModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr float kTolerance = 1e-5f;
constexpr float kPi = 3.14159265f;

void ExpectNear(const Vector3f& expected, const Vector3f& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, kTolerance) << what;
    EXPECT_NEAR(expected.y, actual.y, kTolerance) << what;
    EXPECT_NEAR(expected.z, actual.z, kTolerance) << what;
}

// Live particles and their scratch data, all at rest, colour red, size 1, full life ahead.
struct Particles
{
    // Lengths are fixed here. The size and colour used for drawing are the vectors handed over
    // through temp, so tests change those rather than the arrays inside ps.
    explicit Particles(size_t n) : color(n, ColorRGBA32(255, 0, 0, 255)), size(n, 1.0f), sheet(n, 0.0f)
    {
        ps.array_resize(n);
        for (size_t i = 0; i < n; ++i)
        {
            ps.position[i] = Vector3f(0.0f, 0.0f, 0.0f);
            ps.velocity[i] = ps.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            ps.rotation[i] = 0.0f;
            ps.size[i] = 1.0f;
            ps.color[i] = color[i];
            // Seeds differ from particle to particle, so choices drawn from the seed, such as a
            // random sheet row, can differ too.
            ps.randomSeed[i] = uint32_t(1000 + i);
            ps.lifetime[i] = ps.startLifetime[i] = 1.0f;
        }
        // temp points into the vectors and does not own them. They must not be resized afterwards,
        // and the temp of a copied Particles would still point into the source.
        temp.color = color.data();
        temp.size = size.data();
        temp.particleCount = n;
    }
    // Until this is called temp has no sheet values, and Generate takes that as drawing without a
    // texture sheet.
    void UseSheet() { temp.sheetIndex = sheet.data(); }

    ParticleSystemParticles ps;
    std::vector<ColorRGBA32> color;
    std::vector<float> size;
    std::vector<float> sheet;
    ParticleSystemParticlesTempData temp;
};

// A camera at (0, 0, 10) looking along -z: view space is world space moved by -10 in z.
ParticleSystemCameraInput Camera(bool orthographic, float farPlaneWidth = 1000.0f, float farClip = 100.0f)
{
    ParticleSystemCameraInput camera;
    // A pure translation: world z = 3 becomes view z = -7, and the view axes stay parallel to the
    // world axes. Several tests below rely on that to check world directions on view-space
    // vertices.
    camera.viewMatrix.SetTranslate(Vector3f(0.0f, 0.0f, -10.0f));
    camera.farPlaneWidth = farPlaneWidth;
    camera.farClip = farClip;
    camera.orthographic = orthographic;
    return camera;
}

struct Quads
{
    std::vector<ParticleSystemVertex> vertices;
    ParticleSystemGeomConstInputData constants;
};

// Runs the same steps for each test: constants from camera and renderer data, room for four
// vertices per particle, then the draw over the whole range. Vertices of particle i start at index
// 4 * i. With rotations left null, sines and cosines are computed afresh.
Quads Generate(const Particles& p, const ParticleSystemRendererData& data, const ParticleSystemCameraInput& camera,
               int tilesX = 1, int tilesY = 1, ParticleRotationCache* rotations = nullptr)
{
    Quads out;
    FillParticleSystemGeomConstInputData(out.constants, camera, data, tilesX, tilesY, p.temp.sheetIndex != nullptr);
    // The writer fills the array through a raw pointer, so the vector must have its full length
    // before the draw.
    out.vertices.resize(p.ps.array_size() * 4);
    Matrix4x4f inverseView;
    InvertMatrix4x4_General3D(camera.viewMatrix.GetPtr(), inverseView.GetPtr());
    DrawParticlesInternal(out.vertices.data(), out.constants, data, p.ps, p.temp, 0, p.ps.array_size(),
                          camera.viewMatrix, inverseView, rotations);
    return out;
}

// The default size limit of 10 lies far above the sizes drawn here, so it takes effect just in the
// test that passes its own limit.
ParticleSystemRendererData Mode(int renderMode, float maxParticleSize = 10.0f)
{
    ParticleSystemRendererData data;
    data.renderMode = renderMode;
    data.maxParticleSize = maxParticleSize;
    return data;
}

TEST(ParticleGeometry, BillboardCornersAtRotationZeroAndAQuarterTurn)
{
    struct Case
    {
        const char* name;
        float rotation;
        Vector3f corners[4]; // offsets from the view-space centre, half size 0.5
    };
    const Case cases[] = {
        {"rotation 0: top-left, top-right, bottom-right, bottom-left",
         0.0f,
         {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}}},
        {"rotation pi/2: turned clockwise",
         kPi / 2,
         {{0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Particles p(1);
        // An off-centre position makes the test check the move into view space too: (1, 2, 3) must
        // come out around (1, 2, -7).
        p.ps.position[0] = Vector3f(1.0f, 2.0f, 3.0f);
        p.ps.rotation[0] = c.rotation;
        const Quads q = Generate(p, Mode(kSRMBillboard), Camera(true));
        const Vector3f centre(1.0f, 2.0f, -7.0f);
        // The order of the corners matters as much as their places. After a quarter turn
        // clockwise, vertex 0 stands where vertex 1 stood before, at the top right.
        for (int k = 0; k < 4; ++k)
            ExpectNear(centre + c.corners[k], q.vertices[k].vert, "corner");
    }
}

// The sines and cosines a renderer keeps from draw to draw change nothing drawn: each draw through
// one cache is byte for byte the draw that computes them, whether the angles are those of the draw
// before, turned, moved to other places, of more or fewer particles, or of another quad mode.
TEST(ParticleGeometry, KeptRotationsDrawWhatComputedRotationsDraw)
{
    struct Draw
    {
        const char* name;
        int mode;
        size_t count;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        float (*angle)(size_t i);
    };
    // The order of the rows is part of the test, since each draw meets the cache as the previous
    // one left it. The angles repeat after 11 particles; moved by three places, particle 0 gets
    // 1.11 instead of 0, so an entry kept by place alone would be wrong.
    const Draw draws[] = {
        {"first draw: every angle new", kSRMBillboard, 50, [](size_t i) { return 0.37f * float(i % 11); }},
        {"the same angles again", kSRMBillboard, 50, [](size_t i) { return 0.37f * float(i % 11); }},
        {"every particle turned", kSRMBillboard, 50, [](size_t i) { return 0.37f * float(i % 11) + 0.01f; }},
        {"the angles at other places", kSRMBillboard, 50, [](size_t i) { return 0.37f * float((i + 3) % 11); }},
        {"more particles than the cache held", kSRMBillboard, 120, [](size_t i) { return 0.37f * float(i % 11); }},
        {"another quad mode on the same cache", kSRMBillboardFixedHorizontal, 120,
         [](size_t i) { return 0.37f * float(i % 11); }},
        {"fewer particles, vertical", kSRMBillboardFixedVertical, 30, [](size_t i) { return 0.37f * float(i % 11); }},
    };
    // Declared outside the loop on purpose: a new cache per draw would have nothing kept to get
    // wrong.
    ParticleRotationCache cache;
    for (const Draw& d : draws)
    {
        SCOPED_TRACE(d.name);
        Particles p(d.count);
        for (size_t i = 0; i < d.count; ++i)
        {
            p.ps.position[i] = Vector3f(float(i % 5), float(i % 7), 0.0f);
            p.ps.rotation[i] = d.angle(i);
        }
        const Quads computed = Generate(p, Mode(d.mode), Camera(false));
        const Quads kept = Generate(p, Mode(d.mode), Camera(false), 1, 1, &cache);
        ASSERT_EQ(computed.vertices.size(), kept.vertices.size());
        // Comparing bytes is stricter than comparing floats: even a zero of the other sign would
        // fail, and colours, normals and texture coordinates are covered as well.
        EXPECT_EQ(0, std::memcmp(computed.vertices.data(), kept.vertices.data(),
                                 computed.vertices.size() * sizeof(ParticleSystemVertex)));
    }
}

TEST(ParticleGeometry, TheSizeLimitFollowsDepthInPerspectiveAndIsFixedInOrthographic)
{
    struct Case
    {
        const char* name;
        bool orthographic;
        float maxParticleSize;
        float z;          // world z; the camera stands at 10
        float halfExpect; // half the drawn size
    };
    // Far plane 20 wide at distance 100: the view is 0.2 wide per unit of depth.
    const Case cases[] = {
        {"perspective at depth 10: limit 0.1 x 2 = 0.2", false, 0.1f, 0.0f, 0.1f},
        {"perspective at depth 40: limit 0.8", false, 0.1f, -30.0f, 0.4f},
        {"perspective, size under the limit", false, 1.0f, 0.0f, 0.5f},
        {"orthographic: 20 x 0.02 = 0.4 at any depth", true, 0.02f, -50.0f, 0.2f},
        {"max size 0 collapses the quad", true, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Particles p(1);
        p.ps.position[0] = Vector3f(0.0f, 0.0f, c.z);
        // In perspective the view is 20 / 100 = 0.2 wide per unit of depth. At depth 40 that is 8,
        // and 0.1 of it limits the particle to 0.8. A limit above the particle's own size of 1
        // leaves it alone.
        const Quads q = Generate(p, Mode(kSRMBillboard, c.maxParticleSize), Camera(c.orthographic, 20.0f, 100.0f));
        const Vector3f centre(0.0f, 0.0f, c.z - 10.0f);
        // Two opposite corners are enough to pin down both the width and the height of the quad.
        ExpectNear(centre + Vector3f(-c.halfExpect, c.halfExpect, 0.0f), q.vertices[0].vert, "top-left");
        ExpectNear(centre + Vector3f(c.halfExpect, -c.halfExpect, 0.0f), q.vertices[2].vert, "bottom-right");
    }
}

TEST(ParticleGeometry, StretchedAtRestHasNoAreaAndMovingStretchesBackAlongTheVelocity)
{
    Particles p(2);
    // Particle 0 stays at rest and particle 1 moves, so one draw shows both cases: vertices 0 to 3
    // belong to the first, 4 to 7 to the second.
    p.ps.velocity[1] = Vector3f(2.0f, 0.0f, 0.0f);
    ParticleSystemRendererData data = Mode(kSRMStretch3D);
    data.velocityScale = 0.5f;
    data.lengthScale = 1.0f;
    const Quads q = Generate(p, data, Camera(true));
    // Vertices 0 and 3 are at the head, 1 and 2 at the tail. Without speed the tail falls on the
    // head, so the quad has width but no length.
    ExpectNear(q.vertices[0].vert, q.vertices[1].vert, "head and tail on one side");
    ExpectNear(q.vertices[3].vert, q.vertices[2].vert, "head and tail on the other side");
    // Moving along x: the tail lies 2 x (0.5 + 1 x 1 / 2) = 2 behind the head, the width across y.
    const Vector3f head(0.0f, 0.0f, -10.0f);
    ExpectNear(head + Vector3f(0.0f, -0.5f, 0.0f), q.vertices[4].vert, "head, first side");
    ExpectNear(head + Vector3f(-2.0f, -0.5f, 0.0f), q.vertices[5].vert, "tail, first side");
    ExpectNear(head + Vector3f(-2.0f, 0.5f, 0.0f), q.vertices[6].vert, "tail, second side");
}

// Stretched particles are worked out in blocks, four lanes at a time: 150 particles (more than two
// blocks, the last group of four partly filled) at rest, moving along the line of sight (no side
// to normalise) or in any other direction each get, to the bit, the head and tail of their own
// velocity worked out one at a time.
TEST(ParticleGeometry, StretchedParticlesInBlocksGetTheirOwnHeadAndTailToTheBit)
{
    constexpr size_t kCount = 150;
    Particles p(kCount);
    for (size_t i = 0; i < kCount; ++i)
    {
        p.ps.position[i] = Vector3f(0.1f * float(i % 9), -0.2f * float(i % 5), 0.05f * float(i));
        // The kinds of motion follow i % 4, so a group of four consecutive particles holds one at
        // rest, one moving along z and two moving freely. A result taken over from a neighbouring
        // lane would therefore show.
        switch (i % 4)
        {
            case 0: p.ps.velocity[i] = Vector3f(0.0f, 0.0f, 0.0f); break;
            case 1: p.ps.velocity[i] = Vector3f(0.0f, 0.0f, 1.5f + 0.01f * float(i)); break;
            default: p.ps.velocity[i] = Vector3f(0.3f * float(i % 7) - 1.0f, 0.7f, 0.2f * float(i % 3)); break;
        }
        // Sizes differ too, from 0.5 to 1.99, since both the tail length and the half width depend
        // on them.
        p.size[i] = 0.5f + 0.01f * float(i);
    }
    ParticleSystemRendererData data = Mode(kSRMStretch3D);
    data.velocityScale = 0.3f;
    data.lengthScale = 2.0f;
    const ParticleSystemCameraInput camera = Camera(true);
    const Quads q = Generate(p, data, camera);
    for (size_t i = 0; i < kCount; ++i)
    {
        SCOPED_TRACE(i);
        const Vector3f head = camera.viewMatrix.MultiplyPoint3(p.ps.position[i]);
        // Both velocities count: the particle's own and the animated one are added before the move
        // into view space, which leaves the translation out.
        const Vector3f v = camera.viewMatrix.MultiplyVector3(p.ps.velocity[i] + p.ps.animatedVelocity[i]);
        Vector3f tail = head;
        // This side stands for a particle too slow to stretch. Head and tail coincide there, so
        // the quad becomes a line along x.
        Vector3f side(1.0f, 0.0f, 0.0f);
        const float sqrSpeed = SqrMagnitude(v);
        if (sqrSpeed > 1e-5f)
        {
            // Dividing by the speed takes it out of the length part: the quad is speed x
            // velocityScale + size x lengthScale long, whatever the direction.
            tail = head - v * (data.velocityScale + data.lengthScale * p.size[i] / std::sqrt(sqrSpeed));
            // These are the x and y of tail cross head, with the camera at the origin, so the
            // width runs across the line of motion as seen from the camera.
            side = Vector3f(head.z * tail.y - head.y * tail.z, head.x * tail.z - head.z * tail.x, 0.0f);
            const float length = std::sqrt(side.x * side.x + side.y * side.y);
            // Particle 45 needs this check: 45 % 9 and 45 % 5 are both 0, so it sits on the view
            // axis, and 45 % 4 = 1 makes it move along z. Its side has length 0, and dividing
            // would give NaN instead of a collapsed quad.
            if (length > 0.0f)
                side = side / length;
        }
        const float h = p.size[i] * 0.5f;
        const Vector3f expected[4] = {head + side * h, tail + side * h, tail - side * h, head - side * h};
        for (int k = 0; k < 4; ++k)
        {
            // Equality is exact, so the expected values must keep their order of operations; an
            // algebraically equal rewrite above may round differently and fail.
            EXPECT_EQ(expected[k].x, q.vertices[4 * i + k].vert.x);
            EXPECT_EQ(expected[k].y, q.vertices[4 * i + k].vert.y);
            EXPECT_EQ(expected[k].z, q.vertices[4 * i + k].vert.z);
        }
    }
}

TEST(ParticleGeometry, HorizontalAndVerticalQuadsHaveSidesOfSizeOverRootTwo)
{
    for (int mode : {kSRMBillboardFixedHorizontal, kSRMBillboardFixedVertical})
    {
        SCOPED_TRACE(mode);
        Particles p(1);
        p.size[0] = 2.0f;
        const Quads q = Generate(p, Mode(mode), Camera(true));
        // The index wraps, so the fourth side, from vertex 3 back to 0, is measured too. With
        // sides of 2 / sqrt(2), about 1.414, it is the diagonal that has the particle's size of 2.
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(2.0f / std::sqrt(2.0f), Magnitude(q.vertices[k].vert - q.vertices[(k + 1) % 4].vert),
                        kTolerance);
        // Horizontal quads lie in the world XZ plane, vertical ones contain the world Y axis.
        const Vector3f diagonal = q.vertices[0].vert - q.vertices[2].vert;
        const Vector3f other = q.vertices[1].vert - q.vertices[3].vert;
        // World and view axes are parallel under this camera, so y can be read straight from view
        // space. Two diagonals with no y lie in a horizontal plane; if their cross product has no
        // y, the plane holds the Y axis.
        if (mode == kSRMBillboardFixedHorizontal)
        {
            EXPECT_NEAR(0.0f, diagonal.y, kTolerance);
            EXPECT_NEAR(0.0f, other.y, kTolerance);
        }
        else
            EXPECT_NEAR(0.0f, Cross(diagonal, other).y, kTolerance) << "the quad's normal is horizontal";
    }
}

TEST(ParticleGeometry, NormalDirectionOneGivesOneNormalAndZeroUnitCornerNormals)
{
    for (int mode : {kSRMBillboard, kSRMStretch3D, kSRMBillboardFixedHorizontal, kSRMBillboardFixedVertical})
    {
        SCOPED_TRACE(mode);
        Particles p(1);
        // The stretched mode needs a velocity, or its quad would have no length to take a normal
        // from.
        p.ps.velocity[0] = Vector3f(0.0f, 3.0f, 0.0f);
        ParticleSystemRendererData data = Mode(mode);
        data.normalDirection = 1.0f;
        const Quads face = Generate(p, data, Camera(true));
        for (int k = 1; k < 4; ++k)
            ExpectNear(face.vertices[0].normal, face.vertices[k].normal, "one normal");
        EXPECT_NEAR(1.0f, Magnitude(face.vertices[0].normal), kTolerance);

        // At 0 the normals lean outwards from the quad, one for each corner, but must stay of unit
        // length.
        data.normalDirection = 0.0f;
        const Quads corners = Generate(p, data, Camera(true));
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(1.0f, Magnitude(corners.vertices[k].normal), kTolerance) << "corner " << k;
        // Unit vectors more than 1 apart enclose an angle above 60 degrees, so opposite corners
        // really point different ways.
        EXPECT_GT(Magnitude(corners.vertices[0].normal - corners.vertices[2].normal), 1.0f);
    }
    // A billboard faces the camera: its face normal points back along the view to it.
    Particles p(1);
    const Quads billboard = Generate(p, Mode(kSRMBillboard), Camera(true));
    // The camera stands at the view-space origin looking along -z, so +z is the way back to it.
    ExpectNear(Vector3f(0.0f, 0.0f, 1.0f), billboard.vertices[0].normal, "towards the camera");
}

TEST(ParticleGeometry, WithoutASheetTheCornersSpanTheTextureAndTheColourIsTheParticles)
{
    Particles p(3);
    // Just the middle particle gets another colour, so a colour taken from the wrong particle
    // would be noticed.
    p.color[1] = ColorRGBA32(1, 2, 3, 4);
    const Quads q = Generate(p, Mode(kSRMBillboard), Camera(true));
    // Listed in the order of the corners, from the top left clockwise, with v growing upwards.
    // Without a sheet the tangent repeats the same coordinates with a blend of 0, so blending has
    // no effect.
    const Vector2f uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (size_t i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
        {
            const ParticleSystemVertex& v = q.vertices[i * 4 + k];
            EXPECT_EQ(uvs[k].x, v.uv.x);
            EXPECT_EQ(uvs[k].y, v.uv.y);
            EXPECT_EQ(uvs[k].x, v.tangent.x);
            EXPECT_EQ(uvs[k].y, v.tangent.y);
            EXPECT_EQ(0.0f, v.tangent.z);
            EXPECT_EQ(p.color[i].m_Packed, v.color.m_Packed);
        }
}

TEST(ParticleGeometry, SheetValueNearOneShowsTheLastFrameAndBlendsTowardsOneBelowTheSheet)
{
    Particles p(1);
    p.UseSheet();
    // 0.999 x 4 tiles = 3.996: frame 3 is shown, and the remaining 0.996 is the share of the next
    // frame, kept in tangent.z.
    p.sheet[0] = 0.999f;
    const Quads q = Generate(p, Mode(kSRMBillboard), Camera(true), 2, 2);
    // Frame 3 of 2 x 2 is the bottom-right tile; frame 4 would be the next row's first tile.
    const Vector2f frame3[4] = {{0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.0f}, {0.5f, 0.0f}};
    // Frame 4 is column 0 of row 2 counted from the top, which puts v between 0 and -0.5. The next
    // frame is not wrapped back to the first tile here.
    const Vector2f frame4[4] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, -0.5f}, {0.0f, -0.5f}};
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(frame3[k].x, q.vertices[k].uv.x, kTolerance);
        EXPECT_NEAR(frame3[k].y, q.vertices[k].uv.y, kTolerance);
        EXPECT_NEAR(frame4[k].x, q.vertices[k].tangent.x, kTolerance);
        EXPECT_NEAR(frame4[k].y, q.vertices[k].tangent.y, kTolerance);
        EXPECT_NEAR(0.996f, q.vertices[k].tangent.z, 1e-4f);
        EXPECT_EQ(0.0f, q.vertices[k].tangent.w);
    }
}

// ---- The texture-sheet module --------------------------------------------------------------------

void SetLinear(MinMaxCurve& curve)
{
    // Sets the curve to y = x. Slopes of 1 at both keys keep the cubic a straight line, and the
    // scalar of 1 leaves its end value at 1.
    curve.minMaxState = kMMCCurve;
    curve.scalar = 1.0f;
    curve.maxCurve() = AnimationCurve();
    for (float t : {0.0f, 1.0f})
    {
        AnimationCurve::Keyframe key(t, t);
        key.inSlope = key.outSlope = 1.0f;
        curve.maxCurve().GetKeys().push_back(key);
    }
    curve.maxCurve().InvalidateCache();
    // Must come after the key changes: the polynomial form is made from the keys as they stand at
    // this moment.
    curve.BuildCurves();
}

// The frame a sheet value shows on the module's sheet.
int FrameOf(const UVModule& uv, float value)
{
    // Truncates, so 0.5 on a sheet of 16 tiles is frame 8. A value of 1 would give frame 16, one
    // past the end, which is why the module has to keep its values below 1.
    return int(unsigned(float(uv.tilesX * uv.tilesY) * value));
}

// Particle i has lived ages[i] of its one-second life.
Particles Aged(const std::vector<float>& ages)
{
    Particles p(ages.size());
    // lifetime is what is left of life, not what has passed, so an age of 0.25 is stored as 0.75.
    for (size_t i = 0; i < ages.size(); ++i)
        p.ps.lifetime[i] = 1.0f - ages[i];
    return p;
}

TEST(ParticleSheet, WholeSheetFramesOverLife)
{
    UVModule uv;
    uv.tilesX = uv.tilesY = 4;
    uv.cycles = 2.0f;
    SetLinear(uv.frameOverTime);
    Particles p = Aged({0.25f, 0.5f, 0.0f});
    std::vector<float> values(3);
    // The value is the fractional part of age times cycles: 0.25 x 2 = 0.5 is frame 8 of 16, while
    // 0.5 x 2 = 1 wraps to 0 and starts the second round.
    uv.Update(p.ps, values.data(), 0, 3);
    EXPECT_EQ(8, FrameOf(uv, values[0])) << "a quarter of life";
    EXPECT_EQ(0, FrameOf(uv, values[1])) << "half of life: the second cycle begins";
    EXPECT_EQ(0, FrameOf(uv, values[2])) << "birth";

    // A curve value of exactly 1 at the end of life shows the first frame.
    UVModule once;
    once.tilesX = once.tilesY = 4;
    once.frameOverTime.scalar = 1.0f;
    once.frameOverTime.minMaxState = kMMCScalar;
    once.Update(p.ps, values.data(), 0, 1);
    EXPECT_EQ(0.0f, values[0]);
}

TEST(ParticleSheet, SingleRowStaysOnItsRowAndRandomRowsFollowTheSeed)
{
    UVModule uv;
    uv.tilesX = uv.tilesY = 4;
    uv.animationType = UVModule::kSingleRow;
    uv.randomRow = false;
    uv.rowIndex = 2;
    SetLinear(uv.frameOverTime);
    std::vector<float> ages;
    // Forty ages, 1/40 apart, put about ten samples into each quarter of life, enough to meet the
    // four frames of a row.
    for (int i = 0; i < 40; ++i)
        ages.push_back(float(i) / 40.0f);
    Particles p = Aged(ages);
    std::vector<float> values(ages.size());
    uv.Update(p.ps, values.data(), 0, values.size());
    std::vector<int> seen(16, 0);
    for (float v : values)
        ++seen[size_t(FrameOf(uv, v))];
    // Checks both directions: the frames of row 2, numbers 8 to 11, must each be seen, and a frame
    // of another row must not.
    for (int f = 0; f < 16; ++f)
        EXPECT_EQ(f >= 8 && f <= 11, seen[size_t(f)] > 0) << "frame " << f;

    uv.randomRow = true;
    std::vector<float> again(values.size());
    // Two runs over the same particles must agree, as the row comes from the particle's seed and
    // not from a generator that moves on between calls.
    uv.Update(p.ps, values.data(), 0, values.size());
    uv.Update(p.ps, again.data(), 0, again.size());
    std::vector<int> rows(4, 0);
    for (size_t i = 0; i < values.size(); ++i)
    {
        EXPECT_EQ(values[i], again[i]) << "the same seed shows the same row";
        EXPECT_LT(values[i], 1.0f);
        // Dividing the frame number by the four columns gives its row.
        ++rows[size_t(FrameOf(uv, values[i]) / 4)];
    }
    EXPECT_GT(std::count_if(rows.begin(), rows.end(), [](int n) { return n > 0; }), 1) << "rows differ by seed";
}

TEST(ParticleSheet, CheckConsistencyClamps)
{
    // The inputs come first and the expected values after them, in the same order, so a row of the
    // table reads as before and after.
    struct Case
    {
        const char* name;
        int tilesX, tilesY, animationType, rowIndex;
        float cycles, scalar;
        int expectTilesX, expectTilesY, expectType, expectRow;
        float expectCycles, expectScalar;
    };
    const Case cases[] = {
        {"tiles Y 0 becomes 1", 4, 0, 0, 0, 1.0f, 0.5f, 4, 1, 0, 0, 1.0f, 0.5f},
        {"row 5 of 3 becomes 2", 2, 3, 1, 5, 1.0f, 0.5f, 2, 3, 1, 2, 1.0f, 0.5f},
        {"cycles 2.7 becomes 2", 1, 1, 0, 0, 2.7f, 0.5f, 1, 1, 0, 0, 2.0f, 0.5f},
        {"cycles 0.5 becomes 1", 1, 1, 0, 0, 0.5f, 0.5f, 1, 1, 0, 0, 1.0f, 0.5f},
        {"type and negative row and tiles", -3, -1, 7, -2, 3.0f, 2.0f, 1, 1, 1, 0, 3.0f, 1.0f},
        {"negative scalar", 1, 1, -1, 0, 1.0f, -1.0f, 1, 1, 0, 0, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UVModule uv;
        uv.tilesX = c.tilesX;
        uv.tilesY = c.tilesY;
        uv.animationType = c.animationType;
        uv.rowIndex = c.rowIndex;
        uv.cycles = c.cycles;
        uv.frameOverTime.scalar = c.scalar;
        // Tiles are raised to at least 1, the type is held to 0 or 1, the row to 0 up to tilesY -
        // 1, and the scalar to 0 up to 1. Cycles are cut to a whole number of at least 1, so 2.7
        // becomes 2 and 0.5 becomes 1.
        uv.CheckConsistency();
        EXPECT_EQ(c.expectTilesX, uv.tilesX);
        EXPECT_EQ(c.expectTilesY, uv.tilesY);
        EXPECT_EQ(c.expectType, uv.animationType);
        EXPECT_EQ(c.expectRow, uv.rowIndex);
        EXPECT_EQ(c.expectCycles, uv.cycles);
        EXPECT_EQ(c.expectScalar, uv.frameOverTime.scalar);
    }
}

TEST(ParticleSheet, TheFourWholeSheetFormsAgree)
{
    std::vector<float> ages;
    // Steps of 1/64 are exact in binary, and apart from birth none of them meets a wrap of the
    // three cycles, since a third is not a multiple of 1/64. At a wrap a tiny difference between
    // two forms could turn 0 into nearly 1.
    for (int i = 0; i < 64; ++i)
        ages.push_back(float(i) / 64.0f);
    Particles p = Aged(ages);
    const size_t n = ages.size();
    // Calls a chosen form through a member pointer, bypassing the selection in Update, so that the
    // forms can be compared on the same particles.
    auto run = [&](const UVModule& uv, auto form) {
        std::vector<float> values(n);
        (uv.*form)(p.ps, values.data(), 0, n);
        return values;
    };
    auto expectEqual = [&](const std::vector<float>& a, const std::vector<float>& b, const char* what) {
        for (size_t i = 0; i < n; ++i)
            EXPECT_NEAR(a[i], b[i], 1e-5f) << what << " at particle " << i;
    };
    UVModule uv;
    uv.tilesX = uv.tilesY = 3;
    uv.cycles = 3.0f;

    uv.frameOverTime.minMaxState = kMMCScalar;
    uv.frameOverTime.scalar = 0.3f;
    EXPECT_EQ(kEMScalar, GetCurveEvalMode(uv.frameOverTime));
    expectEqual(run(uv, &UVModule::UpdateWholeSheetTpl<kEMScalar>), run(uv, &UVModule::UpdateWholeSheetTpl<kEMSlow>),
                "constant");

    SetLinear(uv.frameOverTime);
    // Stops the test if the curve did not get its polynomial form; the comparison below would then
    // not test the optimized path.
    ASSERT_EQ(kEMOptimized, GetCurveEvalMode(uv.frameOverTime));
    const std::vector<float> optimized = run(uv, &UVModule::UpdateWholeSheetTpl<kEMOptimized>);
    UVModule keys = uv;
    // Clearing the flag on the copy makes it evaluate its keys, so the polynomials are checked
    // against an independent result.
    keys.frameOverTime.isOptimizedCurve = false;
    expectEqual(optimized, run(keys, &UVModule::UpdateWholeSheetTpl<kEMSlow>), "one curve");

    uv.frameOverTime.minMaxState = kMMCTwoCurves;
    uv.frameOverTime.minCurve() = AnimationCurve();
    uv.frameOverTime.minCurve().GetKeys().push_back(AnimationCurve::Keyframe(0.0f, 0.2f));
    uv.frameOverTime.minCurve().GetKeys().push_back(AnimationCurve::Keyframe(1.0f, 0.2f));
    uv.frameOverTime.minCurve().InvalidateCache();
    // Both curves are rebuilt after the lower one changed to a constant 0.2; the polynomials of
    // the earlier single curve would not match the new keys.
    uv.frameOverTime.BuildCurves();
    ASSERT_EQ(kEMOptimizedMinMax, GetCurveEvalMode(uv.frameOverTime));
    keys = uv;
    keys.frameOverTime.isOptimizedCurve = false;
    expectEqual(run(uv, &UVModule::UpdateWholeSheetTpl<kEMOptimizedMinMax>),
                run(keys, &UVModule::UpdateWholeSheetTpl<kEMSlow>), "two curves");
    // Update picks the curve's own form.
    std::vector<float> picked(n);
    // Update is given the module without a hint, and its output must equal that of the form
    // expected for two polynomial curves.
    uv.Update(p.ps, picked.data(), 0, n);
    expectEqual(run(uv, &UVModule::UpdateWholeSheetTpl<kEMOptimizedMinMax>), picked, "picked form");
}

// ---- Mesh particles ----------------------------------------------------------------------------------

TEST(ParticleMeshes, TheChoiceSplitsTheRandomRangeEvenly)
{
    struct Case
    {
        float r;
        int meshes;
        int expected;
    };
    // A boundary belongs to the lower mesh: with two meshes 0.5 gives 0 and 0.50001 gives 1. That
    // keeps 1 inside the range, as the last mesh; a value beyond 1 falls back to mesh 0.
    const Case cases[] = {
        {0.0f, 1, 0}, {1.0f, 1, 0},  {0.5f, 2, 0},     {0.50001f, 2, 1}, {1.0f, 2, 1},
        {0.3f, 3, 0}, {0.34f, 3, 1}, {0.67f, 3, 2},    {0.25f, 4, 0},    {0.25001f, 4, 1},
        {0.5f, 4, 1}, {0.75f, 4, 2}, {0.75001f, 4, 3}, {1.0f, 4, 3},     {1.5f, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ChooseParticleMeshFromRandom(c.r, c.meshes)) << c.r << " of " << c.meshes;
}

TEST(ParticleMeshes, MissingChannelsGiveZerosAndLeaveTheColour)
{
    const Vector3f positions[2] = {{1, 0, 0}, {0, 1, 0}};
    ParticleMeshData mesh;
    mesh.vertexCount = 2;
    // Positions are the one channel supplied, read as bytes with a stride. The other channels stay
    // unset, which is the case under test.
    mesh.positions = reinterpret_cast<const uint8_t*>(positions);
    mesh.positionStride = sizeof(Vector3f);
    Matrix4x4f placement, rotation;
    placement.SetTranslate(Vector3f(5, 0, 0));
    const ColorRGBA32 colour(10, 20, 30, 40);
    std::vector<uint8_t> out(2 * ParticleMeshVertexStride(true, true));
    uint8_t* cursor = out.data();
    TransformParticleMesh<true, true>(mesh, colour, placement, rotation, cursor);
    // The writer moves the cursor along, so it must stop exactly at the end of a buffer sized from
    // the stride. This ties the stride function to what is really written.
    EXPECT_EQ(out.data() + out.size(), cursor);
    for (int v = 0; v < 2; ++v)
    {
        const uint8_t* at = out.data() + v * ParticleMeshVertexStride(true, true);
        float f[13];
        // A vertex is read back in three pieces: six floats for position and normal, the packed
        // colour at byte 24, and six more floats from byte 28. Copying avoids reading typed values
        // through a byte pointer.
        std::memcpy(f, at, 24);
        ColorRGBA32 c;
        std::memcpy(&c, at + 24, 4);
        std::memcpy(f + 6, at + 28, 24);
        EXPECT_EQ(positions[v].x + 5.0f, f[0]);
        EXPECT_EQ(positions[v].y, f[1]);
        // Indices 3 to 5 are the normal, and 6 to 11 are the floats after the colour; with no
        // source channel they must be written as zeros, not left as they were.
        for (int k : {3, 4, 5, 6, 7, 8, 9, 10, 11})
            EXPECT_EQ(0.0f, f[k]) << "float " << k << " of vertex " << v;
        EXPECT_EQ(colour.m_Packed, c.m_Packed);
    }
    // The plain variant writes position, colour and texture coordinate only.
    std::vector<uint8_t> plain(2 * ParticleMeshVertexStride(false, false));
    cursor = plain.data();
    TransformParticleMesh<false, false>(mesh, colour, placement, rotation, cursor);
    EXPECT_EQ(plain.data() + plain.size(), cursor);
}

TEST(ParticleMeshes, AZeroAxisTurnsAboutY)
{
    Particles p(1);
    // The axis array is switched on before it is written, and the matrix code then turns the
    // particle about its own axis.
    p.ps.SetUsesAxisOfRotation();
    // A zero vector has no direction to normalise, so the turn has to fall back to the Y axis.
    p.ps.axisOfRotation[0] = Vector3f(0, 0, 0);
    p.ps.rotation[0] = kPi / 2;
    p.ps.position[0] = Vector3f(1, 2, 3);
    Matrix4x4f placement, rotation;
    GetParticleMeshMatrices(p.ps, 0, 2.0f, placement, rotation);
    // The rotation matrix carries no scale: the turned axis still has length 1 although the size
    // passed in is 2.
    ExpectNear(Vector3f(0, 0, -1), rotation.MultiplyVector3(Vector3f(1, 0, 0)), "x turns to -z");
    // Scale and turn come first, then the move: (1, 0, 0) becomes (0, 0, -2), and adding the
    // position (1, 2, 3) gives (1, 2, 1).
    ExpectNear(Vector3f(1, 2, 1), placement.MultiplyPoint3(Vector3f(1, 0, 0)), "placed, scaled by the size");
}
} // namespace
