/*
 * Loads baked light probes and blends their 27 coefficients at a position. The probes are joined
 * into tetrahedra, with open outer cells that extend the hull along rays.
 * GetInterpolatedLightProbe walks from a starting cell towards the position, using the weights of
 * each visited cell to choose the next, and then sums the corner probes with the final weights.
 * The walk indexes the arrays without range checks on corners, so CheckConsistency has to run
 * after loading and before the first query.
 */
#include "Runtime/Camera/LightProbes.h"

#include <cmath>

#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Filters/Renderer.h" // the renderer's last cell (inline accessors)
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

#include <cstring>

IMPLEMENT_CLASS(LightProbes)
IMPLEMENT_OBJECT_SERIALIZE(LightProbes)
IMPLEMENT_CLASS(LightProbeGroup)

namespace
{
constexpr TransferMetaFlags kVectorElementFlags = 0x200000;
// Below this size SolveQuadratic treats a coefficient as zero.
constexpr float kEpsilon = 1e-5F;

// Twice the signed area of the triangle (a, b, c) in the plane of coordinates u and v.
float Area(const Vector3f& a, const Vector3f& b, const Vector3f& c, int u, int v)
{
    // The caller uses ratios of two such areas, so the factor of two and the sign of the winding
    // cancel out.
    return (b[u] - a[u]) * (c[v] - a[v]) - (c[u] - a[u]) * (b[v] - a[v]);
}

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is handled apart:
// -8 gives -2.
double CubeRoot(double x)
{
    return x < 0.0 ? -std::pow(-x, 1.0 / 3.0) : std::pow(x, 1.0 / 3.0);
}

// The real root of t³ + a t² + b t + c = 0.
double SolveCubic(double a, double b, double c)
{
    // Substituting t = s - q removes the square term; h is then a third of the linear coefficient
    // and j half of the constant one. The sign of disc tells one real root from three.
    const double q = a / 3.0;
    const double h = b / 3.0 - q * q;
    const double i = h * h * h;
    const double j = q * q * q - q * b / 2.0 + c / 2.0;
    const double disc = i + j * j;
    if (disc >= 0.0)
    {
        // One real root: a = 0, b = 3, c = -4 gives h = 1, j = -2 and disc = 5, so u is about
        // 1.618 and the root 1.618 - 0.618 = 1.
        const double s = std::sqrt(disc) - j;
        const double u = CubeRoot(s);
        return u - h / u - q;
    }
    // Three real roots: h is negative here, k - h / k equals 2√(-h), and the cosine of a third of
    // the angle picks the largest root. For t³ - 7t + 6, with roots -3, 1 and 2, the result is 2.
    const double r = std::sqrt(-i);
    const double theta = std::acos(-j / r);
    const double k = CubeRoot(r);
    return (k - h / k) * std::cos(theta / 3.0) - q;
}

// With a near zero the equation is solved as a linear one, and 0 stands in when there is no real
// solution. For positive a this is the larger root: 1, -3, 2 gives (1 + 3) / 2 = 2.
double SolveQuadratic(double a, double b, double c)
{
    if (std::fabs(a) < kEpsilon)
        return std::fabs(b) > kEpsilon ? -c / b : 0.0;
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0)
        return 0.0;
    return (std::sqrt(disc) - b) / (2.0 * a);
}

template <class TransferFunction>
void TransferVectorArray(TransferFunction& transfer, std::vector<Vector3f>& data, const char* name)
{
    transfer.Transfer(data, name, kHideInEditorMask);
}

// The probe arrays as they lie in memory, which is how a resource image holds them.
static_assert(sizeof(Vector3f) == 12 && sizeof(LightProbeCoefficients) == 27 * 4 && sizeof(Tetrahedron) == 80);

// The stream reader with a resource image active: the stream holds the element count and a byte
// offset into the image, and the elements are copied out of the image in their in-memory layout
// (the image goes with its file, the probes may outlive it). Data that does not fit the image is
// reported by the reader and leaves the array empty. The image is no longer active afterwards.
template <class T> void ReadArrayFromImage(CachedReader& reader, std::vector<T>& data)
{
    // The count comes before the offset in the stream, so these two reads must keep their order.
    uint32_t count = 0, offset = 0;
    reader.Read(count);
    reader.Read(offset);
    data.clear();
    // Multiplied in 64 bits, as a 32-bit product could wrap and pass for a small size: 2^30
    // elements of 12 bytes need far more than 32 bits can hold. The limit below also keeps the
    // cast to size_t exact.
    const uint64_t byteCount = uint64_t(count) * sizeof(T);
    const uint8_t* bytes =
        byteCount <= SIZE_MAX / 2 ? reader.FetchResourceImageData(offset, size_t(byteCount)) : nullptr;
    reader.ClearActiveResourceImage();
    if (bytes != nullptr && count != 0)
    {
        data.resize(count);
        std::memcpy(static_cast<void*>(data.data()), bytes, size_t(byteCount));
    }
}

// With a resource image active as the probe arrays begin, reads every one of them from the image
// (the image is made active again before each).
template <class TransferFunction> bool ReadProbeArraysFromImage(TransferFunction& transfer, LightProbeData& data)
{
    // Transfer functions without a cached reader drop this branch at compile time and always take
    // the field-by-field path.
    if constexpr (requires { transfer.GetCachedReader(); })
    {
        CachedReader& reader = transfer.GetCachedReader();
        ResourceImage* image = reader.GetActiveResourceImage();
        // Returns before anything is read, so the caller can still read the arrays field by field
        // from the same stream position.
        if (image == nullptr)
            return false;
        ReadArrayFromImage(reader, data.positions);
        reader.SetActiveResourceImagePointer(image);
        ReadArrayFromImage(reader, data.coefficients);
        reader.SetActiveResourceImagePointer(image);
        ReadArrayFromImage(reader, data.tetrahedra);
        reader.SetActiveResourceImagePointer(image);
        ReadArrayFromImage(reader, data.hullRays);
        return true;
    }
    return false;
}
} // namespace

// ---- Stored form ------------------------------------------------------------------------------------

template <class TransferFunction> void LightProbeCoefficients::Transfer(TransferFunction& transfer)
{
    // The values are stored singly under these names rather than as one array, so names and order
    // are part of the stored form.
    static const char* const kNames[27] = {"sh[0]",  "sh[1]",  "sh[2]",  "sh[3]",  "sh[4]",  "sh[5]",  "sh[6]",
                                           "sh[7]",  "sh[8]",  "sh[9]",  "sh[10]", "sh[11]", "sh[12]", "sh[13]",
                                           "sh[14]", "sh[15]", "sh[16]", "sh[17]", "sh[18]", "sh[19]", "sh[20]",
                                           "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
    for (int i = 0; i < 27; ++i)
        transfer.Transfer(sh[i], kNames[i]);
}

template <class TransferFunction> void Tetrahedron::Transfer(TransferFunction& transfer)
{
    static const char* const kIndexNames[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
    static const char* const kNeighborNames[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(indices[i], kIndexNames[i]);
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(neighbors[i], kNeighborNames[i]);
    // Row by row in the stream: e00, e01, e02, e03, e10, ..., e23.
    static const char* const kNames[12] = {"e00", "e01", "e02", "e03", "e10", "e11",
                                           "e12", "e13", "e20", "e21", "e22", "e23"};
    // In memory the matrix lies column by column: e12 is row 1, column 2, so it comes from
    // matrix[7] but takes name 6.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            transfer.Transfer(matrix[column * 3 + row], kNames[row * 4 + column]);
}

template <class TransferFunction> void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    m_Data.Transfer(transfer);
}

template <class TransferFunction> void LightProbeData::Transfer(TransferFunction& transfer)
{
    // All four arrays have been consumed from the stream by then; going on would read past them.
    if (ReadProbeArraysFromImage(transfer, *this))
        return;
    TransferVectorArray(transfer, positions, "bakedPositions");
    transfer.Transfer(coefficients, "bakedCoefficients");
    transfer.Transfer(tetrahedra, "tetrahedra", kHideInEditorMask);
    TransferVectorArray(transfer, hullRays, "hullRays");
    (void)kVectorElementFlags;
}
// Makes the template's code for this reader available to other source files, which do not see the
// body.
template void LightProbeData::Transfer(StreamedBinaryRead<false>&);

void LightProbes::CheckConsistency()
{
    Super::CheckConsistency();
    const int probes = static_cast<int>(m_Data.positions.size());
    const int cells = static_cast<int>(m_Data.tetrahedra.size());
    bool valid = static_cast<int>(m_Data.coefficients.size()) >= probes;
    for (const Tetrahedron& cell : m_Data.tetrahedra)
    {
        // A negative fourth index marks an outer cell, which has three corners. They also index
        // hullRays, so an outer cell with corners 4, 7 and 9 needs at least 10 rays.
        const bool outer = cell.indices[3] < 0;
        for (int k = 0; k < (outer ? 3 : 4); ++k)
            valid = valid && cell.indices[k] >= 0 && cell.indices[k] < probes;
        if (outer)
            for (int k = 0; k < 3; ++k)
                valid = valid && cell.indices[k] < static_cast<int>(m_Data.hullRays.size());
        // A neighbour of -1 is accepted as no cell; the walk stops when it gets there.
        for (int k = 0; k < 4; ++k)
            valid = valid && cell.neighbors[k] >= -1 && cell.neighbors[k] < cells;
    }
    // A set whose cells point outside its arrays cannot be walked safely: it gives no lighting.
    if (!valid)
        m_Data.tetrahedra.clear();
}

// ---- Weights and the walk -----------------------------------------------------------------------------

void GetBarycentricCoordinatesForInnerCell(const std::vector<Vector3f>& positions, const Vector3f& p,
                                           const Tetrahedron& cell, Vector4f& weights)
{
    // The matrix turns the offset from corner 3 into the first three weights, and the fourth
    // completes the sum to 1. At corner 3 itself the offset is zero and the weights are 0, 0, 0,
    // 1. A negative weight means the point lies beyond the face opposite that corner.
    const Vector3f d = p - positions[cell.indices[3]];
    weights.x = cell.Element(0, 0) * d.x + cell.Element(0, 1) * d.y + cell.Element(0, 2) * d.z;
    weights.y = cell.Element(1, 0) * d.x + cell.Element(1, 1) * d.y + cell.Element(1, 2) * d.z;
    weights.z = cell.Element(2, 0) * d.x + cell.Element(2, 1) * d.y + cell.Element(2, 2) * d.z;
    weights.w = 1.0F - weights.x - weights.y - weights.z;
}

void GetBarycentricCoordinatesForOuterCell(const std::vector<Vector3f>& positions,
                                           const std::vector<Vector3f>& hullRays, const Vector3f& p,
                                           const Tetrahedron& cell, Vector4f& weights, float& t)
{
    const Vector3f& k0 = positions[cell.indices[0]];
    const Vector3f& k1 = positions[cell.indices[1]];
    const Vector3f& k2 = positions[cell.indices[2]];
    // A negative side means the point lies behind the hull triangle, towards the inner cells. The
    // -1 in w is then the smallest weight, so the walk moves to neighbors[3].
    const float side = Dot(p - k0, Cross(k2 - k0, k1 - k0));
    if (side < 0.0F)
    {
        weights = Vector4f(0.0F, 0.0F, 0.0F, -1.0F);
        t = side;
        return;
    }
    // The matrix times (p, 1) gives the polynomial whose root t pushes the triangle out along its
    // rays until its plane holds p. An index of -1 selects the cubic with leading coefficient 1,
    // other negative values the quadratic. Doubles limit the loss when large terms cancel.
    double row[3];
    for (int r = 0; r < 3; ++r)
        row[r] = double(cell.Element(r, 0)) * p.x + double(cell.Element(r, 1)) * p.y +
                 double(cell.Element(r, 2)) * p.z + double(cell.Element(r, 3));
    t = static_cast<float>(cell.indices[3] == -1 ? SolveCubic(row[0], row[1], row[2])
                                                 : SolveQuadratic(row[0], row[1], row[2]));
    const Vector3f p0 = k0 + t * hullRays[cell.indices[0]];
    const Vector3f p1 = k1 + t * hullRays[cell.indices[1]];
    const Vector3f p2 = k2 + t * hullRays[cell.indices[2]];
    const Vector3f n = Cross(p1 - p0, p2 - p0);
    // The weights are computed in 2D after dropping the axis where the normal is largest, which
    // keeps the projected area as large as possible for the division. A normal of (0, 0, 5) leaves
    // x and y.
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    int u, v;
    if (ax >= ay && ax >= az)
        u = 1, v = 2;
    else if (ay >= ax && ay >= az)
        u = 0, v = 2;
    else
        u = 0, v = 1;
    const float area = Area(p0, p1, p2, u, v);
    weights.x = Area(p, p1, p2, u, v) / area;
    weights.y = Area(p, p2, p0, u, v) / area;
    weights.z = 1.0F - weights.x - weights.y;
    // There is no fourth corner, and 0 counts as inside, so just the three triangle weights can
    // move the walk on.
    weights.w = 0.0F;
}

// Only outer cells write t; for an inner cell it keeps the value it had.
void GetBarycentricCoordinates(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& hullRays,
                               const Vector3f& p, const Tetrahedron& cell, Vector4f& weights, float& t)
{
    if (cell.indices[3] >= 0)
        GetBarycentricCoordinatesForInnerCell(positions, p, cell, weights);
    else
        GetBarycentricCoordinatesForOuterCell(positions, hullRays, p, cell, weights, t);
}

// tetIndex is the starting cell on entry and the cell reached on return. A start near the position
// makes a short walk, and an invalid one falls back to cell 0. The walk visits at most as many
// cells as there are.
void GetLightProbeInterpolationWeights(const LightProbeData& data, const Vector3f& position, int& tetIndex,
                                       Vector4f& weights, float& t, int& steps)
{
    const int n = static_cast<int>(data.tetrahedra.size());
    if (tetIndex < 0 || tetIndex >= n)
        tetIndex = 0;
    int previous = -1, beforePrevious = -1;
    for (int s = 0;; ++s)
    {
        steps = s;
        // Out of steps: the answer is the cell whose weights were computed last.
        if (s >= n)
        {
            tetIndex = previous;
            return;
        }
        const Tetrahedron& cell = data.tetrahedra[tetIndex];
        GetBarycentricCoordinates(data.positions, data.hullRays, position, cell, weights, t);
        if (weights.x >= 0.0F && weights.y >= 0.0F && weights.z >= 0.0F && weights.w >= 0.0F)
            return;
        // Two cells pointing at each other: stop on the second visit.
        if (tetIndex == beforePrevious)
            return;
        // Shifted in this order so that the two differ: after cells A and B, a return to A matches
        // beforePrevious and ends the walk with A's weights.
        beforePrevious = previous;
        previous = tetIndex;
        int next;
        // Leaves through the face opposite the smallest weight, which is the one the point is
        // furthest beyond. The comparisons are strict, so a tie goes to the later corner.
        if (weights.x < weights.y && weights.x < weights.z && weights.x < weights.w)
            next = cell.neighbors[0];
        else if (weights.y < weights.z && weights.y < weights.w)
            next = cell.neighbors[1];
        else if (weights.z < weights.w)
            next = cell.neighbors[2];
        else
            next = cell.neighbors[3];
        tetIndex = next;
        // A face on the hull's edge without a cell behind it (malformed data): the walk ends
        // outside the cells and gives no lighting.
        if (tetIndex < 0 || tetIndex >= n)
            return;
    }
}

// Adds to out, so the caller must clear it first. An outer cell uses three corners, because its
// fourth index is negative and names no probe.
void InterpolateLightProbeCoefficients(const std::vector<LightProbeCoefficients>& coefficients, const Tetrahedron& cell,
                                       const Vector4f& weights, float out[27])
{
    const int corners = cell.indices[3] < 0 ? 3 : 4;
    for (int k = 0; k < corners; ++k)
    {
        const float w = weights[k];
        const float* sh = coefficients[cell.indices[k]].sh;
        for (int i = 0; i < 27; ++i)
            out[i] += w * sh[i];
    }
}

void LightProbes::GetInterpolatedLightProbe(const Vector3f& position, Renderer* renderer, float coefficients[27],
                                            int& tetIndex, Vector4f& weights, float& t) const
{
    // Cleared first, so each early return below leaves zero lighting.
    for (int i = 0; i < 27; ++i)
        coefficients[i] = 0.0F;
    const int n = GetTetrahedraCount();
    if (n == 0)
    {
        tetIndex = -1;
        weights = Vector4f(0.0F, 0.0F, 0.0F, 0.0F);
        return;
    }
    // The renderer's last cell replaces just an invalid index from the caller. It may come from
    // another probe set, but the walk resets an out-of-range start to 0.
    if (renderer != nullptr && (tetIndex < 0 || tetIndex >= n))
        tetIndex = renderer->GetLastLightProbeTetIndex();
    int steps = 0;
    GetLightProbeInterpolationWeights(m_Data, position, tetIndex, weights, t, steps);
    // The walk left the cells, so there is nothing to blend, and the renderer keeps its previous
    // cell.
    if (tetIndex < 0 || tetIndex >= n)
        return;
    if (renderer != nullptr)
        renderer->SetLastLightProbeTetIndex(tetIndex);
    InterpolateLightProbeCoefficients(m_Data.coefficients, m_Data.tetrahedra[tetIndex], weights, coefficients);
}

// Gives null when there are no lightmap settings, so callers must check the result.
LightProbes* GetLightProbes()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}
