// Light probes: the weights of inner and outer cells, the cell walk (faces shared by two cells,
// points outside the hull, cells pointing at each other, running out of steps), the blended
// coefficients, and sets whose cells point outside their arrays.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/LightProbeCells.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// An inner cell over four probes: its matrix is the inverse of the corners' offsets from corner 3.
Tetrahedron Inner(const std::vector<Vector3f>& p, int a, int b, int c, int d, int n0, int n1, int n2, int n3)
{
    Tetrahedron cell;
    const int idx[4] = {a, b, c, d};
    const int nb[4] = {n0, n1, n2, n3};
    for (int k = 0; k < 4; ++k)
    {
        cell.indices[k] = idx[k];
        cell.neighbors[k] = nb[k];
    }
    SetInnerCellMatrix(p, cell);
    return cell;
}

// An outer cell over a hull triangle with the polynomial rows given as (e_r0, e_r1, e_r2, e_r3).
Tetrahedron Outer(int a, int b, int c, int kind, const float rows[3][4], int n0, int n1, int n2, int n3)
{
    Tetrahedron cell;
    const int idx[4] = {a, b, c, kind};
    const int nb[4] = {n0, n1, n2, n3};
    for (int k = 0; k < 4; ++k)
    {
        cell.indices[k] = idx[k];
        cell.neighbors[k] = nb[k];
    }
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 4; ++col)
            cell.matrix[col * 3 + r] = rows[r][col];
    return cell;
}

LightProbeCoefficients Flat(float value)
{
    LightProbeCoefficients c;
    for (float& f : c.sh)
        f = value;
    return c;
}

// Probes 0..2 form the triangle z = 0, probe 3 at (0, 0, 1) closes cell 0 above it and probe 4 at
// (0, 0, -1) cell 1 below it. Cell 2 is an outer cell that extends the triangle along the rays
// (-z), its parameter solved as a quadratic or a cubic.
LightProbeData TwoCellsAndAnOuterOne(int outerKind)
{
    LightProbeData data;
    data.positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(0, 0, -1)};
    data.coefficients = {Flat(0), Flat(4), Flat(8), Flat(12), Flat(16)};
    data.hullRays = std::vector<Vector3f>(5, Vector3f(0, 0, -1));
    data.tetrahedra.push_back(Inner(data.positions, 0, 1, 2, 3, 0, 0, 0, 1));
    data.tetrahedra.push_back(Inner(data.positions, 0, 1, 2, 4, 1, 1, 1, 0));
    // t solves B t + C = 0 with B = 1 and C = pz (quadratic), or t³ + C = 0 with C = 4 pz (cubic).
    const float quadratic[3][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};
    const float cubic[3][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 4, 0}};
    data.tetrahedra.push_back(Outer(0, 1, 2, outerKind, outerKind == -1 ? cubic : quadratic, 1, 1, 1, 1));
    return data;
}

class LightProbeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
};
} // namespace

// Inner and outer cells: weights, the cell the walk ends in, and the extension parameter.
TEST_F(LightProbeTest, WeightsAndTheCellFoundForPointsInsideOnAFaceAndOutside)
{
    struct Case
    {
        const char* name;
        int outerKind;
        Vector3f point;
        int start;
        int cell;
        Vector4f weights;
        float t;
    };
    const Case cases[] = {
        {"inside cell 0", -2, Vector3f(0.25F, 0.25F, 0.25F), 0, 0, Vector4f(0.25F, 0.25F, 0.25F, 0.25F), 0},
        {"inside cell 1 from cell 0", -2, Vector3f(0.2F, 0.2F, -0.2F), 0, 1, Vector4f(0.4F, 0.2F, 0.2F, 0.2F), 0},
        {"on the shared face from cell 0", -2, Vector3f(0.2F, 0.3F, 0), 0, 0, Vector4f(0.5F, 0.2F, 0.3F, 0), 0},
        {"on the shared face from cell 1", -2, Vector3f(0.2F, 0.3F, 0), 1, 1, Vector4f(0.5F, 0.2F, 0.3F, 0), 0},
        {"outside the hull, quadratic", -2, Vector3f(0.2F, 0.3F, -2), 2, 2, Vector4f(0.5F, 0.2F, 0.3F, 0), 2},
        {"outside the hull, cubic", -1, Vector3f(0.2F, 0.3F, -2), 2, 2, Vector4f(0.5F, 0.2F, 0.3F, 0), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const LightProbeData data = TwoCellsAndAnOuterOne(c.outerKind);
        int cell = c.start, steps = 0;
        Vector4f w;
        float t = 0;
        GetLightProbeInterpolationWeights(data, c.point, cell, w, t, steps);
        EXPECT_EQ(c.cell, cell);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(c.weights[k], w[k], 1e-4F) << "corner " << k;
        if (c.t != 0)
        {
            EXPECT_NEAR(c.t, t, 1e-4F);
        }
    }
}

// The inner side of an outer cell's triangle sends the walk back through neighbour 3.
TEST_F(LightProbeTest, AnOuterCellSeenFromInsideTheHullPointsBackInward)
{
    const LightProbeData data = TwoCellsAndAnOuterOne(-2);
    Vector4f w;
    float t = 0;
    GetBarycentricCoordinates(data.positions, data.hullRays, Vector3f(0.2F, 0.2F, 0.5F), data.tetrahedra[2], w, t);
    EXPECT_EQ(Vector4f(0, 0, 0, -1), w);
    EXPECT_LT(t, 0.0F);
}

// Blending: a point at the centroid of cell 0 reads the mean of its probes; the renderer-less
// first use starts at cell 0; no cells give zero coefficients and index -1.
TEST_F(LightProbeTest, BlendedCoefficientsAndTheEmptySet)
{
    LightProbes* probes = static_cast<LightProbes*>(Object::Produce(ClassID(LightProbes)));
    probes->SetData(TwoCellsAndAnOuterOne(-2));
    float sh[27];
    int cell = -1;
    Vector4f w;
    float t = 0;
    probes->GetInterpolatedLightProbe(Vector3f(0.25F, 0.25F, 0.25F), nullptr, sh, cell, w, t);
    EXPECT_EQ(0, cell);
    for (float v : sh)
        EXPECT_NEAR(6.0F, v, 1e-4F) << "(0 + 4 + 8 + 12) / 4";
    // Outside the hull only the triangle's three probes count.
    cell = 2;
    probes->GetInterpolatedLightProbe(Vector3f(0.2F, 0.3F, -2), nullptr, sh, cell, w, t);
    EXPECT_EQ(2, cell);
    EXPECT_NEAR(0.5F * 0 + 0.2F * 4 + 0.3F * 8, sh[0], 1e-4F);

    probes->SetData(LightProbeData());
    cell = 5;
    probes->GetInterpolatedLightProbe(Vector3f::zero, nullptr, sh, cell, w, t);
    EXPECT_EQ(-1, cell);
    EXPECT_EQ(Vector4f(0, 0, 0, 0), w);
    for (float v : sh)
        EXPECT_EQ(0.0F, v);
    DestroySingleObject(probes);
}

// Two cells that each send the walk to the other stop it on the second visit; a walk that runs
// out of steps answers the cell whose weights it computed last.
TEST_F(LightProbeTest, TheWalkStopsOnAPingPongAndWhenOutOfSteps)
{
    LightProbeData data = TwoCellsAndAnOuterOne(-2);
    // Cell 0 sends every face to cell 1 and cell 1 back to cell 0: a point far outside both.
    for (int k = 0; k < 4; ++k)
    {
        data.tetrahedra[0].neighbors[k] = 1;
        data.tetrahedra[1].neighbors[k] = 0;
    }
    int cell = 0, steps = 0;
    Vector4f w;
    float t = 0;
    GetLightProbeInterpolationWeights(data, Vector3f(5, 5, 5), cell, w, t, steps);
    EXPECT_EQ(2, steps) << "cell 0, cell 1, then cell 0 again";
    EXPECT_EQ(0, cell);

    // One cell pointing at a second that points on to a third: with two cells in the set the walk
    // stops after two steps, on the cell it tested last.
    LightProbeData chain = TwoCellsAndAnOuterOne(-2);
    chain.tetrahedra.pop_back();
    for (int k = 0; k < 4; ++k)
        chain.tetrahedra[0].neighbors[k] = 1;
    cell = 0;
    GetLightProbeInterpolationWeights(chain, Vector3f(0.2F, 0.2F, -5), cell, w, t, steps);
    EXPECT_EQ(1, cell);
}

// Cells naming probes or neighbours outside the arrays are refused at load: no lighting.
TEST_F(LightProbeTest, CellsPointingOutsideTheArraysLeaveNoCells)
{
    struct Case
    {
        const char* name;
        int cell, field, value; // field 0..3 indices, 4..7 neighbours
    };
    const Case cases[] = {
        {"corner past the probes", 0, 2, 9},
        {"negative corner", 1, 0, -3},
        {"neighbour past the cells", 0, 5, 3},
        {"outer corner past the rays", 2, 1, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LightProbeData data = TwoCellsAndAnOuterOne(-2);
        if (c.field < 4)
            data.tetrahedra[c.cell].indices[c.field] = c.value;
        else
            data.tetrahedra[c.cell].neighbors[c.field - 4] = c.value;
        LightProbes* probes = static_cast<LightProbes*>(Object::Produce(ClassID(LightProbes)));
        probes->SetData(data);
        EXPECT_EQ(0, probes->GetTetrahedraCount());
        float sh[27];
        int cell = -1;
        Vector4f w;
        float t = 0;
        probes->GetInterpolatedLightProbe(Vector3f(0.25F, 0.25F, 0.25F), nullptr, sh, cell, w, t);
        EXPECT_EQ(-1, cell);
        DestroySingleObject(probes);
    }
    LightProbes* valid = static_cast<LightProbes*>(Object::Produce(ClassID(LightProbes)));
    valid->SetData(TwoCellsAndAnOuterOne(-2));
    EXPECT_EQ(3, valid->GetTetrahedraCount());
    DestroySingleObject(valid);
}

namespace
{
// A renderer of the given type for the forward light choice.
class PlainRenderer : public BaseRenderer
{
public:
    explicit PlainRenderer(RendererType type) : BaseRenderer(type) {}
};
bool sProbeLit = true;
} // namespace

// A probe-lit renderer gets the probes' harmonics on top of the ambient term; a one-frame renderer
// and a renderer the service does not call probe-lit do not.
TEST_F(LightProbeTest, ForwardLightsAddTheProbeHarmonicsOfProbeLitRenderers)
{
    const LightingServices saved = GetLightingServices();
    LightingServices services = saved;
    services.isProbeLit = [](BaseRenderer&) { return sProbeLit; };
    services.addLightProbes = [](BaseRenderer&, const AABB&, float sh[27]) {
        for (int i = 0; i < 27; ++i)
            sh[i] += float(i + 1);
    };
    SetLightingServices(services);
    struct Case
    {
        const char* name;
        RendererType type;
        bool probeLit;
        bool added;
    };
    const Case cases[] = {
        {"mesh renderer with probes", kRendererMesh, true, true},
        {"one-frame renderer", kRendererOneFrameMesh, true, false},
        {"not using probes", kRendererMesh, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sProbeLit = c.probeLit;
        PlainRenderer renderer(c.type);
        LitObject object;
        object.renderer = &renderer;
        ForwardLightsRequest request;
        request.ambient = ColorRGBAf(0, 0, 0, 1);
        ActiveLights lights;
        dynamic_array<uint8_t> buffer;
        const ForwardLightsBlock& block =
            GetForwardLightsBlock(buffer, FindForwardLightsForObject(buffer, request, lights, object));
        EXPECT_FLOAT_EQ(c.added ? 1.0F : 0.0F, block.sh[0][0]);
        EXPECT_FLOAT_EQ(c.added ? 27.0F : 0.0F, block.sh[8][2]);
    }
    SetLightingServices(saved);
}

namespace
{
// The set of the hand-assembled stored forms below: four probes, one cell, four hull rays.
void ExpectTheHandAssembledSet(const LightProbeData& data)
{
    ASSERT_EQ(4u, data.positions.size());
    EXPECT_EQ(Vector3f(0, 1, 0), data.positions[2]);
    ASSERT_EQ(4u, data.coefficients.size());
    EXPECT_EQ(326.0F, data.coefficients[3].sh[26]);
    EXPECT_EQ(100.0F, data.coefficients[1].sh[0]);
    ASSERT_EQ(1u, data.tetrahedra.size());
    const Tetrahedron& cell = data.tetrahedra[0];
    EXPECT_EQ(3, cell.indices[3]);
    EXPECT_EQ(1.0F, cell.Element(0, 1)) << "e01";
    EXPECT_EQ(4.0F, cell.Element(1, 0)) << "e10";
    EXPECT_EQ(11.0F, cell.Element(2, 3)) << "e23";
    ASSERT_EQ(4u, data.hullRays.size());
    EXPECT_EQ(Vector3f(0, 0, -1), data.hullRays[1]);
}
} // namespace

// The binary stored form: each array a count and its elements, a cell's matrix row by row in the
// stream and column by column in memory.
TEST_F(LightProbeTest, TheStoredFormReadsAHandAssembledSetAndWritesItBack)
{
    std::vector<uint8_t> bytes;
    PutInt(bytes, 0); // the empty name
    PutInt(bytes, 4); // positions
    const float positions[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& p : positions)
        for (float f : p)
            PutFloat(bytes, f);
    PutInt(bytes, 4); // coefficients
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 27; ++i)
            PutFloat(bytes, float(k * 100 + i));
    PutInt(bytes, 1); // one cell
    for (int i : {0, 1, 2, 3, 0, 0, 0, 0})
        PutInt(bytes, i);
    for (int e = 0; e < 12; ++e) // e00, e01, e02, e03, e10, ...
        PutFloat(bytes, float(e));
    PutInt(bytes, 4); // hull rays
    for (int k = 0; k < 4; ++k)
        for (float f : {0.0F, 0.0F, -1.0F})
            PutFloat(bytes, f);

    LightProbes* probes = static_cast<LightProbes*>(Object::Produce(ClassID(LightProbes)));
    ReadBackFromBytes(*probes, std::vector<UInt8>(bytes.begin(), bytes.end()));
    const LightProbeData& data = probes->GetData();
    ExpectTheHandAssembledSet(data);
    ASSERT_EQ(1u, data.tetrahedra.size());
    EXPECT_EQ(4.0F, data.tetrahedra[0].matrix[1]) << "held column by column";

    const std::vector<UInt8> written = WriteToBytes(*probes);
    EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.end()), written);
    DestroySingleObject(probes);
}

// The resource-image form: the stream holds each array's count and its byte offset into the
// image, where the elements lie in their in-memory layout (a cell's matrix column by column); it
// reads the set the binary form's test reads. Data reaching past the image end is reported and reads as no
// elements; what follows in the stream is still read in its place.
TEST_F(LightProbeTest, TheResourceImageFormLoadsAsTheBinaryFormDoes)
{
    std::vector<uint8_t> image(12, 0xEE); // something else first
    const uint32_t positionsAt = static_cast<uint32_t>(image.size());
    for (const Vector3f& p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)})
        for (float f : {p.x, p.y, p.z})
            PutFloat(image, f);
    const uint32_t coefficientsAt = static_cast<uint32_t>(image.size());
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 27; ++i)
            PutFloat(image, float(k * 100 + i));
    const uint32_t cellsAt = static_cast<uint32_t>(image.size());
    for (int i : {0, 1, 2, 3, 0, 0, 0, 0})
        PutInt(image, i);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
            PutFloat(image, float(row * 4 + column)); // e_rc holds r * 4 + c
    const uint32_t raysAt = static_cast<uint32_t>(image.size());
    for (int k = 0; k < 4; ++k)
        for (float f : {0.0F, 0.0F, -1.0F})
            PutFloat(image, f);
    const std::string imagePath = testfolders::TestPath("probes.res");
    std::ofstream(imagePath, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
    ResourceImage resource(imagePath, false);
    ResourceImageGroup group;
    group.resourceImages[kResourceImageDefault] = &resource;

    const struct
    {
        const char* name;
        uint32_t raysCount;
        bool fits;
    } cases[] = {
        {"every array inside the image", 4, true},
        {"the hull rays reaching past the image end", 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> stream;
        for (const uint32_t pair : {4u, positionsAt, 4u, coefficientsAt, 1u, cellsAt, c.raysCount, raysAt})
            PutInt(stream, static_cast<int32_t>(pair));
        const size_t streamSize = stream.size();
        stream.resize(256);
        UInt8* blocks[] = {stream.data()};
        MemoryCacherReadBlocks source(blocks, streamSize, stream.size());

        LogCapture log;
        StreamedBinaryRead<false> read;
        CachedReader& cache = read.Init(0);
        cache.InitRead(source, 0, streamSize);
        cache.InitResourceImages(group);
        cache.SetActiveResourceImage(kResourceImageDefault);
        LightProbeData data;
        data.Transfer(read);
        EXPECT_EQ(streamSize, cache.End()) << "the stream holds counts and offsets only";
        EXPECT_EQ(nullptr, cache.GetActiveResourceImage());
        if (c.fits)
        {
            EXPECT_EQ(0, log.Count("is too small")) << log.All();
            ExpectTheHandAssembledSet(data);
        }
        else
        {
            EXPECT_EQ(1, log.Count("is too small for the data it should hold")) << log.All();
            EXPECT_TRUE(data.hullRays.empty());
            EXPECT_EQ(1u, data.tetrahedra.size()) << "the arrays before it are read";
        }
    }
}
