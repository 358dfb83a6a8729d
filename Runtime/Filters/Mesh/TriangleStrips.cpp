/*
 * Unrolls strips into a list sized beforehand by a counting pass, and joins lists through the
 * strip builder.
 */
#include "Runtime/Filters/Mesh/TriangleStrips.h"

#include "External/Tristripper/Striper.h"

void Destripify(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& list)
{
    const size_t before = list.size();
    // Degenerates are not counted: the strip 0, 1, 2, 2 gives one triangle, so three indices are
    // added.
    const int triangles = CountTrianglesInStrip(strip, count);
    list.resize(before + size_t(triangles) * 3);
    Destripify(strip, count, list.data() + before, static_cast<uint32_t>(triangles) * 3);
}

bool Stripify(const uint32_t* triangles, uint32_t count, std::vector<uint32_t>& strip)
{
    strip.clear();
    if (count == 0)
        return false;
    STRIPERCREATE create;
    create.NbFaces = count / 3;
    create.DFaces = triangles;
    Striper striper;
    STRIPERRESULT result;
    if (!striper.Init(create) || !striper.Compute(result) || result.NbStrips != 1)
        return false;
    const uint32_t length = result.StripLengths[0];
    // Swapping in a vector built at this length releases larger storage kept from earlier use.
    if (strip.capacity() != length)
        std::vector<uint32_t>(length).swap(strip);
    else
        strip.resize(length);
    for (uint32_t i = 0; i < length; ++i)
        strip[i] = result.StripRuns[i];
    return true;
}
