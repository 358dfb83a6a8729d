/*
 * Turns the opaque parts of a picture into simplified outlines and triangles. MakeShape builds a
 * bit mask of pixel corners, contour walks one outline after another and flips its inside in the
 * working mask, and the results become path objects that are simplified and rounded. m_Reference
 * stays unchanged to tell solids from holes while m_Working is used up. GetOptimizedPath,
 * Decompose and FindBounds read m_Paths, so MakeShape has to run first. Solids and holes wind in
 * opposite directions, and the normals, the removal costs and the triangulation depend on that.
 */
#include "Runtime/Geometry/SpriteMeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <queue>

#include "tesselator.h"

namespace
{
// The eight neighbours in the order they are tested, turning one way round the current point.
const int kDX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// Neighbour (k + 4) & 7 lies opposite k, and adjacent indices are an eighth of a turn apart;
// DirectionCode, trace and opt share this numbering.
const int kDY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
// Which neighbour to test first, by the position of the previous point (see trace).
const int kFirstByCode[9] = {0, 1, 2, 7, -1, 3, 6, 5, 4};

// Twice the signed area of the triangle spanned by a and b, positive when b lies counter-clockwise
// from a with y up.
float Cross2(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.y - a.y * b.x;
}
float Dot2(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}
Vector2f Sub(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x - b.x, a.y - b.y);
}
Vector2f Add(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x + b.x, a.y + b.y);
}
Vector2f Scale(const Vector2f& a, float s)
{
    return Vector2f(a.x * s, a.y * s);
}

// v / |v|, or zero when the length is within epsilon of nothing.
Vector2f NormalizeOrZero(const Vector2f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > Vector2f::epsilon ? Vector2f(v.x / length, v.y / length) : Vector2f(0, 0);
}

// Whether two floats lie within `ulps` representable values of each other.
bool WithinUlps(float a, float b, int32_t ulps)
{
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // Negative floats order backwards as integers; mirroring them makes neighbouring values differ
    // by 1 across zero and lets −0 equal +0.
    if (ia < 0)
        ia = int32_t(0x80000000u) - ia;
    if (ib < 0)
        ib = int32_t(0x80000000u) - ib;
    const int64_t d = int64_t(ia) - int64_t(ib);
    return d <= ulps && d >= -ulps;
}

// Distance from p to the segment a–b.
float DistanceToSegment(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const Vector2f ab = Sub(b, a);
    const float lengthSq = Dot2(ab, ab);
    float t = lengthSq > 0 ? Dot2(Sub(p, a), ab) / lengthSq : 0.0f;
    // Clamping measures to the nearer end when p projects past it: for a = (0,0), b = (10,0) and p
    // = (13,4), t drops from 1.3 to 1 and the distance is 5. A zero-length segment uses a.
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector2f d = Sub(p, Add(a, Scale(ab, t)));
    return std::sqrt(Dot2(d, d));
}

bool IsStraightLine(const Vector2f& a, const Vector2f& b, const Vector2f& c)
{
    // Measured to the segment and not to the endless line, so a spike that runs past c and comes
    // back does not count as straight.
    return DistanceToSegment(b, a, c) <= 1e-4f;
}

// The neighbour index of `from` seen from `to` (from = to + offset), or -1 when they are not
// neighbours.
int DirectionCode(const Vector2f& from, const Vector2f& to)
{
    const int dx = int(from.x - to.x), dy = int(from.y - to.y);
    for (int k = 0; k < 8; ++k)
        if (kDX[k] == dx && kDY[k] == dy)
            return k;
    return -1;
}
} // namespace

// ---- mask ----

SpriteMeshGenerator::mask::mask(const ColorRGBA32* pixels, int width, int height, uint8_t alphaTolerance,
                                unsigned extrude)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> solid(count);
    // An alpha equal to the tolerance still counts as empty.
    for (size_t i = 0; i < count; ++i)
        solid[i] = pixels[i].a > alphaTolerance;
    if (extrude > 0)
    {
        // City-block distance to the nearest solid pixel, in two passes.
        const int far = width + height;
        std::vector<int> distance(count);
        for (size_t i = 0; i < count; ++i)
            distance[i] = solid[i] ? 0 : far;
        // The first pass carries distances from smaller x and y, the second from larger ones. In a
        // row of four with x = 0 solid the first pass gives 0, 1, 2, 3, and extrude 2 then fills x
        // = 0 to 2.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                int& d = distance[size_t(y) * width + x];
                if (y > 0)
                    d = std::min(d, distance[size_t(y - 1) * width + x] + 1);
                if (x > 0)
                    d = std::min(d, distance[size_t(y) * width + x - 1] + 1);
            }
        for (int y = height - 1; y >= 0; --y)
            for (int x = width - 1; x >= 0; --x)
            {
                int& d = distance[size_t(y) * width + x];
                if (y + 1 < height)
                    d = std::min(d, distance[size_t(y + 1) * width + x] + 1);
                if (x + 1 < width)
                    d = std::min(d, distance[size_t(y) * width + x + 1] + 1);
            }
        for (size_t i = 0; i < count; ++i)
            solid[i] = unsigned(distance[i]) <= extrude;
    }
    // The mask holds pixel corners, one more than pixels each way, and a solid pixel sets its four
    // corners. Outlines thus run along pixel edges: a block 3 pixels wide spans x = 0 to 3.
    m_Width = width + 1;
    m_Height = height + 1;
    m_Bits.assign((size_t(m_Width) * size_t(m_Height) + 63) / 64, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (solid[size_t(y) * width + x])
            {
                set(x, y);
                set(x + 1, y);
                set(x, y + 1);
                set(x + 1, y + 1);
            }
}

bool SpriteMeshGenerator::mask::tst(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return false;
    // Bits run row by row: in a mask 10 wide, (5, 7) is bit 75, which is bit 11 of word 1.
    const size_t i = size_t(x) + size_t(y) * size_t(m_Width);
    return (m_Bits[i >> 6] >> (i & 63)) & 1u;
}

void SpriteMeshGenerator::mask::set(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    const size_t i = size_t(x) + size_t(y) * size_t(m_Width);
    m_Bits[i >> 6] |= uint64_t(1) << (i & 63);
}

void SpriteMeshGenerator::mask::inv(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    const size_t i = size_t(x) + size_t(y) * size_t(m_Width);
    m_Bits[i >> 6] ^= uint64_t(1) << (i & 63);
}

void SpriteMeshGenerator::mask::rst(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    const size_t i = size_t(x) + size_t(y) * size_t(m_Width);
    m_Bits[i >> 6] &= ~(uint64_t(1) << (i & 63));
}

// Finds the lowest set bit, that is the smallest y and in that row the smallest x. contour counts
// on this: the point to the left of the result is clear.
long SpriteMeshGenerator::mask::first() const
{
    const size_t total = size_t(m_Width) * size_t(m_Height);
    for (size_t w = 0; w < m_Bits.size(); ++w)
        if (m_Bits[w] != 0)
        {
            const size_t i = w * 64 + size_t(__builtin_ctzll(m_Bits[w]));
            return i < total ? long(i) : -1;
        }
    return -1;
}

// ---- tracing ----

bool SpriteMeshGenerator::trace(const Vector2f& previous, const Vector2f& current, Vector2f& next) const
{
    // The side the previous point lies on is coded as 0 to 8, and kFirstByCode starts the search
    // one step after that point. The previous point is thus tested last, and the walk turns back
    // only at a dead end. Coming from the left gives code 1 and start 1. Equal points give code 4,
    // which has no start.
    const int xPart = previous.x > current.x ? 7 : previous.x < current.x ? 1 : 4;
    const int yPart = previous.y > current.y ? 1 : previous.y < current.y ? -1 : 0;
    const int code = xPart - yPart;
    next = Vector2f(-1, -1);
    if (code < 0 || code > 8 || kFirstByCode[code] < 0)
        return false;
    const int start = kFirstByCode[code];
    const int cx = int(current.x), cy = int(current.y);
    for (int k = 0; k < 8; ++k)
    {
        const int d = (start + k) & 7;
        if (m_Working.tst(cx + kDX[d], cy + kDY[d]))
        {
            next = Vector2f(float(cx + kDX[d]), float(cy + kDY[d]));
            return true;
        }
    }
    return false;
}

// Flips the area enclosed by a traced outline: each row run toggles the points between the outline
// and the fixed column c0, so what lies outside flips back. Solid points inside become clear,
// while holes inside become set and are later found as outlines of their own.
void SpriteMeshGenerator::invmask(const std::vector<vertex>& vertices)
{
    if (vertices.empty())
        return;
    const int c0 = int(vertices[0].p.x);
    float prevY = vertices.back().p.y;
    size_t i = 0;
    const size_t n = vertices.size();
    while (i < n)
    {
        const float y = vertices[i].p.y;
        float column = vertices[i].p.x;
        size_t j = i + 1;
        // Neighbouring vertices in one row form a single crossing. Its column is the rightmost
        // point when arriving from a smaller y and the leftmost when arriving from a larger one.
        for (; j < n && vertices[j].p.y == y; ++j)
        {
            const float x = vertices[j].p.x;
            if ((x > column && prevY < y) || (x < column && prevY > y))
                column = x;
        }
        // The larger column is left out. For a 4×4 block of corners at (0,0), c0 is 0: in row 1
        // the right side at x = 3 toggles 0 to 2 and the left side toggles nothing.
        const int from = std::min(int(column), c0);
        const int to = std::max(int(column), c0) - 1;
        const int row = int(y);
        for (int x = from; x <= to; ++x)
            m_Working.inv(x, row);
        // The outline touches this row and turns back: the range is crossed twice.
        if (j < n && prevY != y && from <= to && vertices[j].p.y == prevY)
            for (int x = from; x <= to; ++x)
                m_Working.inv(x, row);
        prevY = y;
        i = j;
    }
    // The outline itself is cleared last, whatever the flips did to it, so that the next call of
    // first() moves on.
    for (const vertex& v : vertices)
        m_Working.rst(int(v.p.x), int(v.p.y));
}

bool SpriteMeshGenerator::contour(std::vector<vertex>& vertices, int& sign, float& area)
{
    for (;;)
    {
        const long first = m_Working.first();
        if (first < 0)
            return false;
        const int w = m_Working.width();
        const Vector2f start(float(first % w), float(first / w));
        // A start that is set in the unchanged mask is solid; otherwise the flip of an enclosing
        // outline set it, and it belongs to a hole.
        sign = m_Reference.tst(int(start.x), int(start.y)) ? '+' : '-';
        vertices.clear();
        area = 0;
        // The walk pretends to come from the left, where first() guarantees a clear point.
        Vector2f previous(start.x - 1, start.y), current = start, next;
        // A boundary walk passes each corner at most a few times; a walk that has not come back to
        // its start by then is cut, so no picture can keep it going.
        const size_t limit = size_t(m_Working.width()) * size_t(m_Working.height()) * 4 + 4;
        for (;;)
        {
            if (vertices.size() >= limit)
                break;
            vertices.emplace_back(current);
            if (!trace(previous, current, next))
                break;
            area += (current.x * next.y - current.y * next.x) * 0.5f;
            if (next == start)
                break;
            previous = current;
            current = next;
        }
        // This must precede the size test: a rejected outline left in the mask would be found
        // again without end.
        invmask(vertices);
        // A block of 2×2 pixels has area 4 and is kept; a 1×3 strip is dropped.
        if (std::fabs(area) < 4.0f)
        {
            area = 0;
            continue;
        }
        // Solids end with positive and holes with negative winding. The normals from dec then
        // point away from the solid in both cases, and Decompose can cancel the holes.
        if ((sign == '+' && area < 0) || (sign == '-' && area > 0))
            std::reverse(vertices.begin(), vertices.end());
        area = std::fabs(area);
        return true;
    }
}

// ---- path ----

SpriteMeshGenerator::path::path(const std::vector<vertex>& traced, int width, int height, int sign, float area,
                                float offset)
    : m_Vertices(traced), m_Width(width), m_Height(height), m_Sign(sign), m_Area(area),
      m_Reach(std::isfinite(offset) ? std::fabs(offset) : 0.0f)
{
    // The box is taken after the offset has moved the points, and m_Source last, as the state
    // simplify returns to.
    opt(offset);
    bbox();
    m_Source = m_Vertices;
}

int SpriteMeshGenerator::path::index(int i) const
{
    const int n = int(m_Vertices.size());
    return ((i % n) + n) % n;
}

void SpriteMeshGenerator::path::GetBounds(float& minX, float& minY, float& maxX, float& maxY) const
{
    minX = m_MinX;
    minY = m_MinY;
    maxX = m_MaxX;
    maxY = m_MaxY;
}

void SpriteMeshGenerator::path::bbox()
{
    if (m_Vertices.empty())
    {
        m_MinX = m_MinY = m_MaxX = m_MaxY = 0;
        return;
    }
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const vertex& v : m_Vertices)
    {
        minX = std::min(minX, v.p.x);
        minY = std::min(minY, v.p.y);
        maxX = std::max(maxX, v.p.x);
        maxY = std::max(maxY, v.p.y);
    }
    const float w = float(m_Width), h = float(m_Height);
    // The offset can push points past the picture; the clamped box is what clip later cuts to.
    m_MinX = std::clamp(minX, 0.0f, w);
    m_MaxX = std::clamp(maxX, 0.0f, w);
    m_MinY = std::clamp(minY, 0.0f, h);
    m_MaxY = std::clamp(maxY, 0.0f, h);
}

void SpriteMeshGenerator::path::fit(int from, int to, std::vector<int>& keep) const
{
    // The run's end is stored and its start is not, since the run before has stored that. A single
    // edge has nothing in between to test.
    if (to == from || to == from + 1)
    {
        keep.push_back(to);
        return;
    }
    const Vector2f a = m_Vertices[size_t(index(from))].p;
    const Vector2f b = m_Vertices[size_t(index(to))].p;
    const float dx = b.x - a.x, dy = a.y - b.y;
    float best = -1;
    int farthest = from;
    for (int k = from; k <= to; ++k)
    {
        const Vector2f p = m_Vertices[size_t(index(k))].p;
        const float d = std::fabs(dy * (p.x - a.x) + dx * (p.y - a.y));
        if (d > best)
        {
            best = d;
            farthest = k;
        }
    }
    // best is the distance times the chord's length. Comparing it with half the longer side allows
    // half a pixel of deviation along the other axis: for a chord of (10, 3) the limit is 5,
    // reached by a point 0.5 off in y.
    if (best <= std::max(std::fabs(dx), std::fabs(dy)) * 0.5f)
    {
        keep.push_back(to);
        return;
    }
    // Both ends have distance 0, so farthest lies strictly between them and both halves are
    // shorter, which ends the recursion.
    fit(from, farthest, keep);
    fit(farthest, to, keep);
}

void SpriteMeshGenerator::path::opt(float offset)
{
    const int n = int(m_Vertices.size());
    if (n < 3)
        return;
    // Runs of at most two neighbouring directions.
    std::vector<int> splits{0};
    bool seen[8] = {};
    int distinct = 0, main = -1;
    for (int i = 0; i < n; ++i)
    {
        const Vector2f& from = m_Vertices[size_t(i)].p;
        const Vector2f& to = m_Vertices[size_t(index(i + 1))].p;
        if (from == to)
            continue;
        const int d = DirectionCode(from, to);
        if (d < 0)
            continue;
        if (main < 0)
        {
            main = d;
            seen[d] = true;
            distinct = 1;
            continue;
        }
        // A straight line drawn on the grid mixes two adjacent directions. Right, right, diagonal,
        // right stays one run; a step straight up after that starts a new run at vertex i.
        const bool neighbour = d == main || d == ((main + 1) & 7) || d == ((main + 7) & 7);
        if (!seen[d])
        {
            seen[d] = true;
            ++distinct;
        }
        if (!neighbour || distinct >= 3)
        {
            if (i != splits.back())
                splits.push_back(i);
            std::fill(seen, seen + 8, false);
            main = d;
            seen[d] = true;
            distinct = 1;
        }
    }
    std::vector<int> keep;
    for (size_t s = 0; s < splits.size(); ++s)
    {
        const int from = splits[s];
        // The last run ends where the first begins; adding n keeps to above from, and fit folds it
        // back through index.
        int to = splits[(s + 1) % splits.size()];
        if (to <= from)
            to += n;
        fit(from, to, keep);
    }
    std::vector<vertex> kept;
    kept.reserve(keep.size());
    for (int k : keep)
        kept.push_back(m_Vertices[size_t(index(k))]);
    m_Vertices.swap(kept);
    const int m = int(m_Vertices.size());
    // The normals are computed before any point moves; otherwise shifted corners would bend the
    // normals of their neighbours.
    for (int i = 0; i < m; ++i)
        dec(i);
    for (vertex& v : m_Vertices)
        v.p = Add(v.p, Scale(v.n, offset));
}

void SpriteMeshGenerator::path::dec(int i)
{
    if (m_Vertices.size() < 3)
        return;
    const Vector2f prev = m_Vertices[size_t(index(i - 1))].p;
    const Vector2f cur = m_Vertices[size_t(index(i))].p;
    const Vector2f next = m_Vertices[size_t(index(i + 1))].p;
    const Vector2f e1 = Sub(cur, prev), e2 = Sub(next, cur);
    // The edge normals point to the right of travel, and their sum bisects the corner. The result
    // has unit length, so moving a right-angled corner by 1 shifts its edges by about 0.71.
    const Vector2f n1 = NormalizeOrZero(Vector2f(e1.y, -e1.x));
    const Vector2f n2 = NormalizeOrZero(Vector2f(e2.y, -e2.x));
    m_Vertices[size_t(index(i))].n = NormalizeOrZero(Add(n1, n2));
}

void SpriteMeshGenerator::path::inf(int i)
{
    if (m_Vertices.size() < 3)
        return;
    const Vector2f prev = m_Vertices[size_t(index(i - 1))].p;
    const Vector2f cur = m_Vertices[size_t(index(i))].p;
    const Vector2f next = m_Vertices[size_t(index(i + 1))].p;
    // Positive when cur lies left of the line from prev to next, the solid's side: c = 1 marks a
    // notch and −1 an outward corner.
    const float d = (cur.y - prev.y) * (next.x - prev.x) - (cur.x - prev.x) * (next.y - prev.y);
    bool positive = d > 0;
    if (d == 0)
        positive = prev.y == next.y ? next.x < prev.x : prev.y < next.y;
    m_Vertices[size_t(index(i))].c = positive ? 1 : -1;
}

float SpriteMeshGenerator::path::cve_cost(int i) const
{
    if (m_Vertices.size() < 3)
        return -1;
    const Vector2f prev = m_Vertices[size_t(index(i - 1))].p;
    const Vector2f cur = m_Vertices[size_t(index(i))].p;
    const Vector2f next = m_Vertices[size_t(index(i + 1))].p;
    // Dropping a notch fills its triangle, and the cost is twice that area. A result of −1 marks a
    // corner that may not go.
    const float c = Cross2(Sub(next, prev), Sub(cur, prev));
    return c >= 0 ? c : -1.0f;
}

float SpriteMeshGenerator::path::cvx_cost(int i)
{
    if (m_Vertices.size() < 5)
        return -1;
    const vertex& pv = m_Vertices[size_t(index(i - 1))];
    const vertex& nv = m_Vertices[size_t(index(i + 1))];
    const Vector2f P = pv.p, N = nv.p, V = m_Vertices[size_t(index(i))].p;
    const Vector2f np = pv.n, nn = nv.n;
    const float dot = Dot2(np, nn);
    if (dot < 0 || dot == 0 || WithinUlps(dot, 0.0f, 10) || WithinUlps(dot, 1.0f, 10))
        return -1;
    // Both neighbours move by the same L along their normals until V lies on the line between
    // them, which gives H·L² − I·L + J = 0. With P = (−1,0), N = (1,0), V = (0,−1) and normals
    // (−0.6,−0.8) and (0.6,−0.8), H = −0.96, I = 0.4 and J = 2, so L = 1.25 and both neighbours
    // reach y = −1.
    const float H = np.y * nn.x - np.x * nn.y;
    const float I = np.y * (P.x - N.x) - np.x * (P.y - N.y) + (nn.x - np.x) * (V.y - P.y) - (nn.y - np.y) * (V.x - P.x);
    const float J = (P.x - N.x) * (V.y - P.y) - (P.y - N.y) * (V.x - P.x);
    float L;
    if (std::fabs(H) < 1e-5f)
    {
        if (std::fabs(I) <= 1e-5f)
            return -1;
        L = J / I;
        if (L <= -1)
            L = -1;
    }
    else
    {
        const float disc = I * I - 4 * H * J;
        if (disc < 0)
            return -1;
        const float root = std::sqrt(disc);
        const float r1 = (I + root) / (2 * H), r2 = (I - root) / (2 * H);
        // Takes the smaller push when both roots are positive, else the larger root; if that is
        // negative too, the corner stays.
        L = (r1 > 0 && r2 > 0) ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (L < 0 || std::isnan(L))
        return -1;
    const Vector2f P2 = m_Vertices[size_t(index(i - 2))].p, N2 = m_Vertices[size_t(index(i + 2))].p;
    const Vector2f Pm = Add(P, Scale(np, L)), Nm = Add(N, Scale(nn, L));
    // Removing the corner pushes both neighbours out along their normals; where that takes one
    // beyond the picture (almost parallel neighbours give a long push, rounding an endless one),
    // the corner stays.
    if (!within_reach(Pm) || !within_reach(Nm))
        return -1;
    m_Vertices[size_t(index(i))].s = L;
    // Doubled area of the four triangles gained, on the same scale as cve_cost so that min_cost
    // can compare the two.
    return Cross2(Sub(Nm, V), Sub(N, V)) + Cross2(Sub(V, Pm), Sub(P, Pm)) + Cross2(Sub(Pm, P2), Sub(P, P2)) +
           Cross2(Sub(N2, Nm), Sub(N, Nm));
}

bool SpriteMeshGenerator::path::within_reach(const Vector2f& p) const
{
    return p.x >= -m_Reach && p.y >= -m_Reach && p.x <= float(m_Width) + m_Reach && p.y <= float(m_Height) + m_Reach;
}

int SpriteMeshGenerator::path::min_cost() const
{
    int best = -1;
    float bestCost = 0;
    for (size_t i = 0; i < m_Vertices.size(); ++i)
    {
        const vertex& v = m_Vertices[i];
        if (v.cost < 0)
            continue;
        // a carries the cost of corners already removed next door, which spreads the removals:
        // cost 2 with a = 5 loses to cost 4 with a = 0. On a tie the lower index wins.
        const float c = v.cost + v.a;
        if (best < 0 || c < bestCost)
        {
            best = int(i);
            bestCost = c;
        }
    }
    return best;
}

bool SpriteMeshGenerator::path::self_intersect(const Vector2f& p, const Vector2f& q, int removed) const
{
    const size_t n = m_Vertices.size();
    for (size_t k = 0; k < n; ++k)
    {
        const size_t previous = (k + n - 1) % n;
        // The two edges at the vertex being removed go with it: the new edge through it meets them
        // there by construction.
        if (removed >= 0 && (previous == size_t(removed) || k == size_t(removed)))
            continue;
        const Vector2f s = m_Vertices[previous].p, e = m_Vertices[k].p;
        if (s == p || s == q || e == p || e == q)
            continue;
        const float denom = (q.x - p.x) * (e.y - s.y) - (q.y - p.y) * (e.x - s.x);
        if (std::fabs(denom) < 1e-5f)
            continue;
        const double d = denom;
        const double t = ((double(s.x) - p.x) * (double(e.y) - s.y) - (double(s.y) - p.y) * (double(e.x) - s.x)) / d;
        const double u = ((double(s.x) - p.x) * (double(q.y) - p.y) - (double(s.y) - p.y) * (double(q.x) - p.x)) / d;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
            return true;
    }
    return false;
}

bool SpriteMeshGenerator::path::select(std::vector<int>& update)
{
    const int n = int(m_Vertices.size());
    if (n < 5)
        return false;
    // A refused corner gets cost −1 and min_cost then skips it, so n attempts are enough.
    for (int attempt = 0; attempt < n; ++attempt)
    {
        const int i = min_cost();
        if (i < 0)
            return false;
        vertex& v = m_Vertices[size_t(i)];
        vertex& pv = m_Vertices[size_t(index(i - 1))];
        vertex& nv = m_Vertices[size_t(index(i + 1))];
        if (v.c == -1)
        {
            const Vector2f P2 = m_Vertices[size_t(index(i - 2))].p, N2 = m_Vertices[size_t(index(i + 2))].p;
            const Vector2f Pm = Add(pv.p, Scale(pv.n, v.s)), Nm = Add(nv.p, Scale(nv.n, v.s));
            // The push was costed before a removal nearby moved the points it starts from or
            // turned their normals: taken now it may reach far beyond the picture.
            if (!within_reach(Pm) || !within_reach(Nm) || self_intersect(P2, Pm, i) || self_intersect(Pm, Nm, i) ||
                self_intersect(Nm, N2, i))
            {
                v.cost = -1;
                continue;
            }
            // Three new edges replace four old ones, and the neighbours inherit the cost. Vertices
            // two steps away are reported too, because the corners beside them have moved.
            pv.p = Pm;
            nv.p = Nm;
            pv.a += v.cost;
            nv.a += v.cost;
            for (int k : {i - 2, i - 1, i + 1, i + 2})
                update.push_back(index(k));
        }
        else
        {
            if (self_intersect(pv.p, nv.p))
            {
                v.cost = -1;
                continue;
            }
            pv.a += v.cost;
            nv.a += v.cost;
            // The neighbours on both sides of the removed notch get new costs.
            for (int k : {i - 1, i, i + 1})
                update.push_back(index(k));
        }
        m_Vertices.erase(m_Vertices.begin() + i);
        const int m = n - 1;
        // Indices above the removed one slide down. Removing 4 of 10 turns 2, 3, 5, 6 into 2, 3,
        // 4, 5; the modulo folds an index that now equals the new count back to 0.
        for (int& k : update)
        {
            if (k > i)
                --k;
            k = ((k % m) + m) % m;
        }
        return true;
    }
    return false;
}

void SpriteMeshGenerator::path::clip()
{
    struct Side
    {
        bool vertical; // a side x = value, else y = value
        bool keepAbove;
        float value;
    };
    const Side sides[4] = {{true, true, m_MinX}, {true, false, m_MaxX}, {false, true, m_MinY}, {false, false, m_MaxY}};
    for (const Side& side : sides)
    {
        if (m_Vertices.empty())
            return;
        auto inside = [&](const Vector2f& p) {
            const float c = side.vertical ? p.x : p.y;
            return side.keepAbove ? c >= side.value : c <= side.value;
        };
        auto isec = [&](const Vector2f& p, const Vector2f& q) {
            // An edge crossing a vertical side has different x at its ends, so the slope is finite
            // there. Against a horizontal side the edge itself may be vertical, which the infinity
            // check handles.
            const float s = (q.y - p.y) / (q.x - p.x);
            const double b = double(p.y) - double(p.x) * double(s);
            if (side.vertical)
                return Vector2f(side.value, float(b + double(s) * side.value));
            if (std::isinf(s) || std::isnan(s))
                return Vector2f(p.x, side.value);
            return Vector2f(float((double(side.value) - b) / double(s)), side.value);
        };
        std::vector<vertex> out;
        const size_t n = m_Vertices.size();
        for (size_t k = 0; k < n; ++k)
        {
            const vertex& cur = m_Vertices[k];
            const vertex& prev = m_Vertices[(k + n - 1) % n];
            const bool curIn = inside(cur.p), prevIn = inside(prev.p);
            if (curIn)
            {
                if (!prevIn)
                    out.emplace_back(isec(prev.p, cur.p));
                out.push_back(cur);
            }
            else if (prevIn)
                out.emplace_back(isec(prev.p, cur.p));
        }
        m_Vertices.swap(out);
    }
}

int SpriteMeshGenerator::path::find_max_distance(int from) const
{
    const Vector2f a = m_Vertices[size_t(index(from))].p;
    int best = from;
    float bestDistance = -1;
    for (size_t i = 0; i < m_Vertices.size(); ++i)
    {
        const Vector2f d = Sub(m_Vertices[i].p, a);
        const float distance = Dot2(d, d);
        if (distance >= bestDistance)
        {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

SpriteMeshGenerator::path_segment SpriteMeshGenerator::path::make_segment(int from, int to) const
{
    path_segment segment;
    segment.from = from;
    segment.to = to;
    const int n = int(m_Vertices.size());
    const Vector2f a = m_Vertices[size_t(from)].p, b = m_Vertices[size_t(to)].p;
    float best = 0;
    // Walks forward with wrap-around, so the segments (d, e) and (e, d) in simplify cover the two
    // halves of the outline. walked counts edges, and farthest stays negative when no vertex lies
    // between.
    for (int k = from; k != to; k = (k + 1) % n)
    {
        ++segment.walked;
        if (k == from)
            continue;
        const float d = DistanceToSegment(m_Vertices[size_t(k)].p, a, b);
        if (segment.farthest < 0 || d >= best)
        {
            best = d;
            segment.farthest = k;
        }
    }
    return segment;
}

void SpriteMeshGenerator::path::simplify(float detail, int mode)
{
    // Starts again from the stored outline, so a second call does not build on the losses of the
    // first.
    m_Vertices = m_Source;
    const int n = int(m_Vertices.size());
    if (n >= 5 && mode == 1)
    {
        // 40 points at detail 0.75 give target 10. The loop compares the count from before the
        // removal, so the round that starts with 10 still takes one out.
        const int target = std::max(5, int(float(n) * (1.0f - std::clamp(detail, 0.0f, 1.0f))));
        std::vector<int> update(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            update[size_t(i)] = i;
        for (;;)
        {
            const int count = int(m_Vertices.size());
            for (int i : update)
            {
                dec(i);
                inf(i);
                vertex& v = m_Vertices[size_t(i)];
                v.cost = v.c == 1 ? cve_cost(i) : cvx_cost(i);
            }
            update.clear();
            if (!select(update) || count <= target)
                break;
        }
    }
    else if (n >= 5)
    {
        auto lower = [](const path_segment& a, const path_segment& b) { return a.walked < b.walked; };
        std::priority_queue<path_segment, std::vector<path_segment>, decltype(lower)> queue(lower);
        std::vector<bool> kept(size_t(n), false);
        // The farthest point from vertex 0, then the farthest from that one: two points well apart
        // that split the outline into two arcs.
        const int d = find_max_distance(0);
        const int e = find_max_distance(d);
        kept[size_t(d)] = kept[size_t(e)] = true;
        for (const path_segment& s : {make_segment(d, e), make_segment(e, d)})
            if (s.farthest >= 0)
                queue.push(s);
        const int wanted = int(float(n) * (1.0f - detail));
        // Two points are already kept, so 40 points at detail 0.5 need 20 − 2 = 18 pops. Fewer
        // than 5 wanted means 2 pops and at most 4 points.
        const int pops = wanted < 5 ? 2 : wanted - 2;
        for (int popped = 1; !queue.empty(); ++popped)
        {
            const path_segment s = queue.top();
            queue.pop();
            kept[size_t(s.farthest)] = true;
            if (popped == pops)
                break;
            for (const path_segment& half : {make_segment(s.from, s.farthest), make_segment(s.farthest, s.to)})
                if (half.farthest >= 0)
                    queue.push(half);
        }
        std::vector<vertex> out;
        for (int i = 0; i < n; ++i)
            if (kept[size_t(i)])
                out.push_back(m_Vertices[size_t(i)]);
        m_Vertices.swap(out);
    }
    if (mode == 1 && !IsHole())
        clip();
}

void SpriteMeshGenerator::path::snap()
{
    // Halves round up, for negative values too: 2.5 becomes 3 and −0.5 becomes 0.
    for (vertex& v : m_Vertices)
        v.p = Vector2f(std::floor(v.p.x + 0.5f), std::floor(v.p.y + 0.5f));
}

// ---- generator ----

float SpriteMeshGenerator::evaluateLOD(float factor, float area) const
{
    float weight = 0;
    // The weight estimates triangles: a polygon with v corners splits into v − 2, and a hole
    // counts as 2.
    for (const path& p : m_Paths)
        weight += p.IsHole() ? 2.0f : float(p.GetVertices().size()) - 2.0f;
    if (!(weight > 0))
        return 1.0f;
    // Factor 0.0004, area 100000 and weight 80 give 40 / 80, so the detail is 0.5. A small area
    // with many corners comes close to 1, the strongest reduction.
    return std::clamp(1.0f - factor * area / weight, 0.0f, 1.0f);
}

void SpriteMeshGenerator::MakeShape(const ColorRGBA32* pixels, int width, int height, float detail,
                                    uint8_t alphaTolerance, bool detectHoles, unsigned extrude, float offset, int mode)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    m_Reference = mask(pixels, width, height, alphaTolerance, extrude);
    m_Working = m_Reference;
    const size_t firstNew = m_Paths.size();
    float total = 0;
    std::vector<vertex> vertices;
    int sign = '+';
    float area = 0;
    while (contour(vertices, sign, area))
    {
        // contour has already flipped the skipped hole in the working mask, so a solid island
        // inside it still turns up later.
        if (sign == '-' && !detectHoles)
            continue;
        // A negative detail asks for an automatic value and also drops holes below a quarter of
        // the picture, 2500 for one of 100×100.
        if (sign == '-' && area < 0.25f * float(width) * float(height) && detail < 0)
            continue;
        m_Paths.emplace_back(vertices, width, height, sign, area, offset);
        total += sign == '+' ? area : -area;
    }
    // This has to wait for the loop above, since it needs the net area and the corner counts of
    // the finished paths.
    if (detail < 0)
        detail = evaluateLOD(4.0690103e-4f, total);
    for (size_t i = firstNew; i < m_Paths.size(); ++i)
    {
        m_Paths[i].simplify(detail, mode);
        m_Paths[i].snap();
    }
}

void SpriteMeshGenerator::ProcessVertices(std::vector<vertex>& v)
{
    // The inner loop stays at i until the next corner really bends, so a long straight run
    // collapses to its ends. The two checks after the loop cover the triples that wrap round the
    // end.
    for (size_t i = 0; i < v.size(); ++i)
        while (i + 2 < v.size() && IsStraightLine(v[i].p, v[i + 1].p, v[i + 2].p))
            v.erase(v.begin() + long(i) + 1);
    if (v.size() >= 3 && IsStraightLine(v.back().p, v[0].p, v[1].p))
        v.erase(v.begin());
    if (v.size() >= 3 && IsStraightLine(v[v.size() - 2].p, v.back().p, v[0].p))
        v.pop_back();
}

SpriteMeshGenerator::path SpriteMeshGenerator::GetOptimizedPath(size_t index) const
{
    path copy = m_Paths[index];
    ProcessVertices(copy.GetVertices());
    return copy;
}

void SpriteMeshGenerator::Decompose(dynamic_array<Vector2f>& vertices, dynamic_array<int>& indices) const
{
    // With no paths the outputs keep their old content; past this point they are cleared, even if
    // the tessellator then fails.
    if (m_Paths.empty())
        return;
    vertices.clear();
    indices.clear();
    TESStesselator* tess = tessNewTess(nullptr);
    if (tess == nullptr)
        return;
    for (const path& p : m_Paths)
    {
        std::vector<vertex> copy = p.GetVertices();
        ProcessVertices(copy);
        if (copy.empty())
            continue;
        std::vector<Vector2f> points;
        points.reserve(copy.size());
        for (const vertex& v : copy)
            points.push_back(v.p);
        tessAddContour(tess, 2, points.data(), sizeof(Vector2f), int(points.size()));
    }
    // Under the non-zero rule a hole's opposite winding cancels the solid around it, 1 − 1 = 0, so
    // the hole stays empty. Polygons of at most 3 corners are triangles.
    if (tessTesselate(tess, TESS_WINDING_NONZERO, TESS_POLYGONS, 3, 2, nullptr))
    {
        const TESSreal* points = tessGetVertices(tess);
        const TESSindex* elements = tessGetElements(tess);
        const int count = tessGetElementCount(tess);
        for (int e = 0; e < count * 3; ++e)
        {
            const TESSindex corner = elements[e];
            if (corner == TESS_UNDEF)
                continue;
            const Vector2f p(points[corner * 2], points[corner * 2 + 1]);
            // Reuses a listed vertex when both coordinates match within epsilon. The search is
            // linear, so the time can grow with the square of the vertex count.
            int found = -1;
            for (size_t k = 0; k < vertices.size(); ++k)
                if (std::fabs(vertices[k].x - p.x) <= Vector2f::epsilon &&
                    std::fabs(vertices[k].y - p.y) <= Vector2f::epsilon)
                {
                    found = int(k);
                    break;
                }
            if (found < 0)
            {
                found = int(vertices.size());
                vertices.push_back(p);
            }
            indices.push_back(found);
        }
    }
    // Rounding comes after the indices are built, so corners that round to the same point keep
    // separate entries.
    for (Vector2f& v : vertices)
        v = Vector2f(std::floor(v.x + 0.5f), std::floor(v.y + 0.5f));
    tessDeleteTess(tess);
}

bool SpriteMeshGenerator::FindBounds(Rectf& rect) const
{
    if (m_Paths.empty())
        return false;
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const path& p : m_Paths)
    {
        float a, b, c, d;
        // These bounds date from the path's construction, after the offset and before simplify, so
        // they can differ from the final outline.
        p.GetBounds(a, b, c, d);
        minX = std::min(minX, a);
        minY = std::min(minY, b);
        maxX = std::max(maxX, c);
        maxY = std::max(maxY, d);
    }
    rect = Rectf(minX, minY, maxX - minX, maxY - minY);
    return true;
}
