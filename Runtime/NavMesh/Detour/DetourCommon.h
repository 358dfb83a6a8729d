#pragma once
// Small geometry of the navigation core on the x-z plane (y up): points are three floats, vertex
// arrays are packed three floats per vertex. "2D" functions use x and z only.
#include <cmath>

inline float dtMin(float a, float b)
{
    return a < b ? a : b;
}
inline float dtMax(float a, float b)
{
    return a > b ? a : b;
}
inline int dtMin(int a, int b)
{
    return a < b ? a : b;
}
inline int dtMax(int a, int b)
{
    return a > b ? a : b;
}
inline float dtClamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float dtSqr(float a)
{
    return a * a;
}
inline void dtVcopy(float* dest, const float* a)
{
    dest[0] = a[0];
    dest[1] = a[1];
    dest[2] = a[2];
}
inline void dtVset(float* dest, float x, float y, float z)
{
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
}
inline void dtVsub(float* dest, const float* a, const float* b)
{
    dest[0] = a[0] - b[0];
    dest[1] = a[1] - b[1];
    dest[2] = a[2] - b[2];
}
inline void dtVadd(float* dest, const float* a, const float* b)
{
    dest[0] = a[0] + b[0];
    dest[1] = a[1] + b[1];
    dest[2] = a[2] + b[2];
}
// dest = a + b * s
inline void dtVmad(float* dest, const float* a, const float* b, float s)
{
    dest[0] = a[0] + b[0] * s;
    dest[1] = a[1] + b[1] * s;
    dest[2] = a[2] + b[2] * s;
}
inline void dtVlerp(float* dest, const float* a, const float* b, float t)
{
    dest[0] = a[0] + (b[0] - a[0]) * t;
    dest[1] = a[1] + (b[1] - a[1]) * t;
    dest[2] = a[2] + (b[2] - a[2]) * t;
}
inline float dtVdot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline float dtVdistSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float dtVdist(const float* a, const float* b)
{
    return std::sqrt(dtVdistSqr(a, b));
}
inline float dtVdist2DSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
// Signed area of the triangle a, b, c on the x-z plane.
inline float dtTriArea2D(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}
inline unsigned int dtNextPow2(unsigned int v)
{
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v++;
    return v;
}
inline unsigned int dtIlog2(unsigned int v)
{
    unsigned int r = 0;
    while (v > 1)
    {
        v >>= 1;
        r++;
    }
    return r;
}
inline int dtOppositeTile(int side)
{
    return (side + 4) & 0x7;
}

void dtClosestPtPointTriangle(float* closest, const float* p, const float* a, const float* b, const float* c);
bool dtClosestHeightPointTriangle(const float* p, const float* a, const float* b, const float* c, float& height);
float dtDistancePtSegSqr2D(const float* point, const float* p, const float* q, float& t);
bool dtPointInPolygon(const float* point, const float* vertices, int count);
bool dtDistancePtPolyEdgesSqr(const float* point, const float* vertices, int count, float* edgeDistances,
                              float* edgeParameters);
bool dtIntersectSegmentPoly2D(const float* p0, const float* p1, const float* vertices, int count, float& tmin,
                              float& tmax, int& segMin, int& segMax);
bool dtOverlapPolyPoly2D(const float* a, int countA, const float* b, int countB);
// A tile direction 0-7 of the point relative to the bounds, or 0xFF inside.
unsigned char classifyPoint(const float* point, const float* boundsMin, const float* boundsMax);
// Whether two points coincide: squared distance below (1/16384)^2.
bool dtVequal(const float* p0, const float* p1);
