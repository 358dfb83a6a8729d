#pragma once
// A polygon tessellator with the calls of libtess2: contours go in, triangles (or polygons of at
// most polySize vertices) come out under the chosen winding rule. Degenerate contours (fewer than
// three vertices) are dropped; the output is deterministic for the same input.
#ifdef __cplusplus
extern "C"
{
#endif

    typedef float TESSreal;
    typedef int TESSindex;
    typedef struct TESStesselator TESStesselator;

    // The caller's memory: every block the tessellator allocates for itself (its state, the
    // contours, the output) comes from memalloc and goes back through memfree, each given
    // userData; blocks must be aligned as malloc's are. memrealloc completes libtess2's layout and
    // is not called here. The GLU tessellator underneath keeps its own memory.
    typedef struct TESSalloc
    {
        void* (*memalloc)(void* userData, unsigned int size);
        void* (*memrealloc)(void* userData, void* ptr, unsigned int size);
        void (*memfree)(void* userData, void* ptr);
        void* userData;
    } TESSalloc;

    enum TessWindingRule
    {
        TESS_WINDING_ODD,
        TESS_WINDING_NONZERO,
        TESS_WINDING_POSITIVE,
        TESS_WINDING_NEGATIVE,
        TESS_WINDING_ABS_GEQ_TWO,
    };

    enum TessElementType
    {
        TESS_POLYGONS,
        TESS_CONNECTED_POLYGONS,
        TESS_BOUNDARY_CONTOURS,
    };

#define TESS_UNDEF (~(TESSindex)0)

    // alloc is copied; null means malloc, realloc and free. Returns null when memory runs out.
    TESStesselator* tessNewTess(TESSalloc* alloc);
    void tessDeleteTess(TESStesselator* tess);
    // Adds one closed contour of `count` vertices of `size` (2 or 3) coordinates, `stride` bytes apart.
    void tessAddContour(TESStesselator* tess, int size, const void* pointer, int stride, int count);
    // Tessellates every contour added so far; only TESS_POLYGONS is offered. With polySize 3 the
    // polygons are triangles; with more, neighbouring triangles are merged into convex polygons of
    // at most polySize vertices (counter-clockwise, TESS_UNDEF in the unused slots). Returns 1 on
    // success, 0 on failure or for another element type.
    int tessTesselate(TESStesselator* tess, int windingRule, int elementType, int polySize, int vertexSize,
                      const TESSreal* normal);
    int tessGetVertexCount(TESStesselator* tess);
    // vertexSize coordinates per output vertex.
    const TESSreal* tessGetVertices(TESStesselator* tess);
    // For each output vertex, its index among the vertices added, or TESS_UNDEF for a vertex made
    // where edges cross.
    const TESSindex* tessGetVertexIndices(TESStesselator* tess);
    int tessGetElementCount(TESStesselator* tess);
    // polySize vertex indices per element.
    const TESSindex* tessGetElements(TESStesselator* tess);

#ifdef __cplusplus
}
#endif
