#include "tesselator.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <new>
#include <utility>
#include <vector>

#include <GL/glu.h>

namespace
{
// The caller's allocator for the standard containers; running out throws std::bad_alloc, which
// the entry points and callbacks turn into failure.
template <class T> struct TessAllocator
{
    using value_type = T;

    const TESSalloc* alloc = nullptr;

    explicit TessAllocator(const TESSalloc* a) noexcept : alloc(a) {}
    template <class U> TessAllocator(const TessAllocator<U>& other) noexcept : alloc(other.alloc) {}

    T* allocate(std::size_t n)
    {
        if (n > UINT_MAX / sizeof(T))
            throw std::bad_alloc();
        void* p = alloc->memalloc(alloc->userData, static_cast<unsigned int>(n * sizeof(T)));
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { alloc->memfree(alloc->userData, p); }

    template <class U> bool operator==(const TessAllocator<U>& other) const noexcept { return alloc == other.alloc; }
    template <class U> bool operator!=(const TessAllocator<U>& other) const noexcept { return alloc != other.alloc; }
};

template <class T> using TessVector = std::vector<T, TessAllocator<T>>;
using Coord = std::array<GLdouble, 3>;

void* DefaultAlloc(void*, unsigned int size)
{
    return std::malloc(size);
}
void* DefaultRealloc(void*, void* ptr, unsigned int size)
{
    return std::realloc(ptr, size);
}
void DefaultFree(void*, void* ptr)
{
    std::free(ptr);
}
} // namespace

struct TESStesselator
{
    // First member: the containers below hold a pointer to it, so it outlives them.
    TESSalloc alloc;
    GLUtesselator* glu = nullptr;
    // Every vertex added or made, in order; deque storage keeps the coordinates in place while
    // the GLU tessellator holds pointers to them.
    std::deque<Coord, TessAllocator<Coord>> coords;
    TessVector<TESSindex> source; // index among the vertices added, TESS_UNDEF for made ones
    std::vector<TessVector<int>, TessAllocator<TessVector<int>>> contours;
    int added = 0;

    // Output of the last tessellation.
    TessVector<TESSreal> vertices;
    TessVector<TESSindex> vertexIndices;
    TessVector<TESSindex> elements;
    TessVector<int> corners; // triangle corners as indices into coords
    int elementCount = 0;
    bool failed = false;
    bool outOfMemory = false; // a contour could not be stored

    explicit TESStesselator(const TESSalloc& a)
        : alloc(a), coords(TessAllocator<Coord>(&alloc)), source(TessAllocator<TESSindex>(&alloc)),
          contours(TessAllocator<TessVector<int>>(&alloc)), vertices(TessAllocator<TESSreal>(&alloc)),
          vertexIndices(TessAllocator<TESSindex>(&alloc)), elements(TessAllocator<TESSindex>(&alloc)),
          corners(TessAllocator<int>(&alloc))
    {
    }

    template <class T> TessAllocator<T> Allocator() const { return TessAllocator<T>(&alloc); }
};

namespace
{
// GLU hands the vertex data pointer back; it carries our vertex index.
void* IndexToData(std::size_t index)
{
    return reinterpret_cast<void*>(index + 1);
}
int DataToIndex(void* data)
{
    return static_cast<int>(reinterpret_cast<std::size_t>(data) - 1);
}

void GLAPIENTRY OnBegin(GLenum, void*) {}
void GLAPIENTRY OnEnd(void*) {}
// Registering an edge-flag callback makes GLU emit separate triangles only.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}

// No exception may pass through GLU: running out of memory marks the tessellation failed.
void GLAPIENTRY OnVertex(void* data, void* polygon)
{
    TESStesselator* tess = static_cast<TESStesselator*>(polygon);
    try
    {
        tess->corners.push_back(DataToIndex(data));
    }
    catch (const std::bad_alloc&)
    {
        tess->failed = true;
    }
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* polygon)
{
    TESStesselator* tess = static_cast<TESStesselator*>(polygon);
    try
    {
        tess->coords.push_back({coords[0], coords[1], coords[2]});
        tess->source.push_back(TESS_UNDEF);
        *out = IndexToData(tess->coords.size() - 1);
    }
    catch (const std::bad_alloc&)
    {
        if (tess->source.size() < tess->coords.size())
            tess->coords.pop_back();
        tess->failed = true;
        *out = IndexToData(0); // any vertex: the result is thrown away
    }
}

void GLAPIENTRY OnError(GLenum, void* polygon)
{
    static_cast<TESStesselator*>(polygon)->failed = true;
}

GLdouble WindingRule(int rule)
{
    switch (rule)
    {
        case TESS_WINDING_ODD: return GLU_TESS_WINDING_ODD;
        case TESS_WINDING_NONZERO: return GLU_TESS_WINDING_NONZERO;
        case TESS_WINDING_POSITIVE: return GLU_TESS_WINDING_POSITIVE;
        case TESS_WINDING_NEGATIVE: return GLU_TESS_WINDING_NEGATIVE;
        default: return GLU_TESS_WINDING_ABS_GEQ_TWO;
    }
}

using Callback = void(GLAPIENTRY*)();

// Twice the signed area of the corner (a, b, c): positive when it turns left.
double Turn(const Coord& a, const Coord& b, const Coord& c)
{
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Merges neighbouring triangles into convex polygons of at most polySize corners, as libtess2
// does for polygon output: two pieces that share an edge become one when the result has no more
// than polySize corners and turns left (or runs straight) at every corner. Pieces are kept
// counter-clockwise; each piece takes in its neighbours until none fits, in piece order. The
// pieces are appended to `elements`, polySize slots each (TESS_UNDEF in the unused ones), through
// `remap`; the number of pieces is returned.
int MergeConvex(const TESStesselator& tess, int polySize, const TessVector<TESSindex>& remap,
                TessVector<TESSindex>& elements)
{
    const auto& coords = tess.coords;
    const TessVector<int>& corners = tess.corners;
    const std::size_t slots = std::size_t(polySize);
    const std::size_t count = corners.size() / 3;
    // Piece p: its corners at pieces[p * slots ...], sizes[p] of them (0 once merged away).
    TessVector<int> pieces(count * slots, 0, tess.Allocator<int>());
    TessVector<int> sizes(count, 3, tess.Allocator<int>());
    for (std::size_t p = 0; p < count; ++p)
    {
        int* t = &pieces[p * slots];
        t[0] = corners[3 * p];
        t[1] = corners[3 * p + 1];
        t[2] = corners[3 * p + 2];
        if (Turn(coords[std::size_t(t[0])], coords[std::size_t(t[1])], coords[std::size_t(t[2])]) < 0.0)
            std::swap(t[1], t[2]);
    }
    // The piece on the left of each directed edge (a, b), sorted by edge for look-ups; a merge
    // hands the merged piece's edges to the piece that takes it in.
    auto key = [](int a, int b) { return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b); };
    TessVector<std::pair<std::uint64_t, std::size_t>> owner(tess.Allocator<std::pair<std::uint64_t, std::size_t>>());
    owner.reserve(count * 3);
    for (std::size_t p = 0; p < count; ++p)
        for (std::size_t k = 0; k < 3; ++k)
            owner.emplace_back(key(pieces[p * slots + k], pieces[p * slots + (k + 1) % 3]), p);
    std::sort(owner.begin(), owner.end());
    auto find = [&owner](std::uint64_t edge) {
        auto it = std::lower_bound(owner.begin(), owner.end(), std::make_pair(edge, std::size_t(0)));
        return it != owner.end() && it->first == edge ? it : owner.end();
    };
    TessVector<int> joined(slots, 0, tess.Allocator<int>());
    for (std::size_t p = 0; p < count; ++p)
    {
        for (bool merged = sizes[p] > 0; merged;)
        {
            merged = false;
            const int* a = &pieces[p * slots];
            const std::size_t na = std::size_t(sizes[p]);
            for (std::size_t k = 0; k < na && !merged; ++k)
            {
                const int from = a[k], to = a[(k + 1) % na];
                const auto other = find(key(to, from));
                if (other == owner.end() || other->second == p || sizes[other->second] == 0)
                    continue;
                const std::size_t q = other->second;
                const int* b = &pieces[q * slots];
                const std::size_t nb = std::size_t(sizes[q]);
                const std::size_t n = na + nb - 2;
                if (n > slots)
                    continue;
                std::size_t j = 0; // b[j] = to, b[j + 1] = from
                while (b[j] != to)
                    ++j;
                // a from `to` round to `from`, then b's corners between `from` and `to`.
                std::size_t m = 0;
                for (std::size_t i = 0; i < na; ++i)
                    joined[m++] = a[(k + 1 + i) % na];
                for (std::size_t i = 2; i < nb; ++i)
                    joined[m++] = b[(j + i) % nb];
                bool convex = true;
                for (std::size_t i = 0; i < n && convex; ++i)
                    convex = Turn(coords[std::size_t(joined[i])], coords[std::size_t(joined[(i + 1) % n])],
                                  coords[std::size_t(joined[(i + 2) % n])]) >= 0.0;
                if (!convex)
                    continue;
                for (std::size_t i = 0; i < nb; ++i)
                {
                    const auto edge = find(key(b[i], b[(i + 1) % nb]));
                    if (edge != owner.end())
                        edge->second = p;
                }
                sizes[q] = 0;
                std::copy(joined.begin(), joined.begin() + std::ptrdiff_t(n),
                          pieces.begin() + std::ptrdiff_t(p * slots));
                sizes[p] = int(n);
                merged = true;
            }
        }
    }
    int out = 0;
    for (std::size_t p = 0; p < count; ++p)
    {
        if (sizes[p] == 0)
            continue;
        ++out;
        for (std::size_t k = 0; k < slots; ++k)
            elements.push_back(k < std::size_t(sizes[p]) ? remap[std::size_t(pieces[p * slots + k])] : TESS_UNDEF);
    }
    return out;
}
// tessTesselate over checked arguments; running out of memory throws std::bad_alloc.
int Tesselate(TESStesselator* tess, int windingRule, int polySize, int vertexSize, const TESSreal* normal)
{
    tess->vertices.clear();
    tess->vertexIndices.clear();
    tess->elements.clear();
    tess->corners.clear();
    tess->elementCount = 0;
    tess->failed = false;
    if (tess->outOfMemory)
    {
        tess->outOfMemory = false;
        tess->contours.clear();
        return 0;
    }
    // A triangulation has about one triangle per vertex: one block for the corners.
    tess->corners.reserve(3 * tess->coords.size());

    GLUtesselator* glu = tess->glu;
    gluTessProperty(glu, GLU_TESS_WINDING_RULE, WindingRule(windingRule));
    if (normal != nullptr)
        gluTessNormal(glu, normal[0], normal[1], normal[2]);
    else if (vertexSize == 2)
        gluTessNormal(glu, 0, 0, 1);
    else
        gluTessNormal(glu, 0, 0, 0);
    gluTessBeginPolygon(glu, tess);
    for (const TessVector<int>& contour : tess->contours)
    {
        gluTessBeginContour(glu);
        for (int index : contour)
            gluTessVertex(glu, tess->coords[std::size_t(index)].data(), IndexToData(std::size_t(index)));
        gluTessEndContour(glu);
    }
    gluTessEndPolygon(glu);
    tess->contours.clear();
    if (tess->failed || tess->corners.size() % 3 != 0)
    {
        tess->corners.clear();
        return 0;
    }

    // Output vertices in the order the triangles first use them.
    TessVector<TESSindex> remap(tess->coords.size(), TESS_UNDEF, tess->Allocator<TESSindex>());
    tess->vertexIndices.reserve(tess->coords.size());
    tess->vertices.reserve(std::size_t(vertexSize) * tess->coords.size());
    for (int corner : tess->corners)
    {
        TESSindex& out = remap[std::size_t(corner)];
        if (out == TESS_UNDEF)
        {
            out = TESSindex(tess->vertexIndices.size());
            tess->vertexIndices.push_back(tess->source[std::size_t(corner)]);
            const Coord& c = tess->coords[std::size_t(corner)];
            for (int k = 0; k < vertexSize; ++k)
                tess->vertices.push_back(TESSreal(c[std::size_t(k)]));
        }
    }
    if (polySize == 3)
    {
        tess->elements.assign(tess->corners.size(), TESS_UNDEF);
        for (std::size_t i = 0; i < tess->corners.size(); ++i)
            tess->elements[i] = remap[std::size_t(tess->corners[i])];
        tess->elementCount = int(tess->corners.size() / 3);
    }
    else
    {
        tess->elementCount = MergeConvex(*tess, polySize, remap, tess->elements);
    }
    tess->corners.clear();
    return 1;
}
} // namespace

extern "C"
{

    TESStesselator* tessNewTess(TESSalloc* alloc)
    {
        const TESSalloc own = alloc != nullptr ? *alloc : TESSalloc{DefaultAlloc, DefaultRealloc, DefaultFree, nullptr};
        if (own.memalloc == nullptr || own.memfree == nullptr)
            return nullptr;
        void* block = own.memalloc(own.userData, sizeof(TESStesselator));
        if (block == nullptr)
            return nullptr;
        GLUtesselator* glu = gluNewTess();
        if (glu == nullptr)
        {
            own.memfree(own.userData, block);
            return nullptr;
        }
        TESStesselator* tess = nullptr;
        try
        {
            tess = new (block) TESStesselator(own); // the vertex store allocates its first blocks
        }
        catch (const std::bad_alloc&)
        {
            gluDeleteTess(glu);
            own.memfree(own.userData, block);
            return nullptr;
        }
        tess->glu = glu;
        gluTessCallback(glu, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(OnBegin));
        gluTessCallback(glu, GLU_TESS_END_DATA, reinterpret_cast<Callback>(OnEnd));
        gluTessCallback(glu, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(OnEdgeFlag));
        gluTessCallback(glu, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(OnVertex));
        gluTessCallback(glu, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(OnCombine));
        gluTessCallback(glu, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(OnError));
        return tess;
    }

    void tessDeleteTess(TESStesselator* tess)
    {
        if (tess == nullptr)
            return;
        gluDeleteTess(tess->glu);
        const TESSalloc own = tess->alloc;
        tess->~TESStesselator();
        own.memfree(own.userData, tess);
    }

    void tessAddContour(TESStesselator* tess, int size, const void* pointer, int stride, int count)
    {
        if (tess == nullptr || pointer == nullptr || count <= 0 || size < 2)
            return;
        size = size > 3 ? 3 : size;
        try
        {
            TessVector<int> contour(tess->Allocator<int>());
            contour.reserve(std::size_t(count));
            tess->source.reserve(tess->source.size() + std::size_t(count));
            const unsigned char* at = static_cast<const unsigned char*>(pointer);
            for (int i = 0; i < count; ++i, at += stride)
            {
                const TESSreal* v = reinterpret_cast<const TESSreal*>(at);
                tess->coords.push_back({v[0], v[1], size == 3 ? v[2] : 0.0});
                tess->source.push_back(tess->added++);
                contour.push_back(int(tess->coords.size() - 1));
            }
            // Fewer than three vertices enclose nothing.
            if (contour.size() >= 3)
                tess->contours.push_back(std::move(contour));
        }
        catch (const std::bad_alloc&)
        {
            // A contour kept in part would change the outline: the next tessellation fails instead.
            tess->outOfMemory = true;
        }
    }

    int tessTesselate(TESStesselator* tess, int windingRule, int elementType, int polySize, int vertexSize,
                      const TESSreal* normal)
    {
        if (tess == nullptr || elementType != TESS_POLYGONS || polySize < 3 || vertexSize < 2 || vertexSize > 3)
            return 0;
        try
        {
            return Tesselate(tess, windingRule, polySize, vertexSize, normal);
        }
        catch (const std::bad_alloc&)
        {
            tess->vertices.clear();
            tess->vertexIndices.clear();
            tess->elements.clear();
            tess->corners.clear();
            tess->contours.clear();
            tess->elementCount = 0;
            return 0;
        }
    }

    int tessGetVertexCount(TESStesselator* tess)
    {
        return tess != nullptr ? int(tess->vertexIndices.size()) : 0;
    }
    const TESSreal* tessGetVertices(TESStesselator* tess)
    {
        return tess != nullptr ? tess->vertices.data() : nullptr;
    }
    const TESSindex* tessGetVertexIndices(TESStesselator* tess)
    {
        return tess != nullptr ? tess->vertexIndices.data() : nullptr;
    }
    int tessGetElementCount(TESStesselator* tess)
    {
        return tess != nullptr ? tess->elementCount : 0;
    }
    const TESSindex* tessGetElements(TESStesselator* tess)
    {
        return tess != nullptr ? tess->elements.data() : nullptr;
    }
}
