#pragma once
// Triangle strips and lists: counting and unrolling strips into triangle lists (each triangle
// keeping the winding of the first), and joining a triangle list into one strip with the strip
// builder of External/Tristripper. A strip triangle whose three indices are not pairwise distinct
// is degenerate and yields nothing.
#include <cstddef> // size_t
#include <cstdint>
#include <vector>

// The non-degenerate triangles of the strip.
template <class T> int CountTrianglesInStrip(const T* strip, uint32_t count)
{
    int triangles = 0;
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        const T a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a != b && a != c && b != c)
            ++triangles;
    }
    return triangles;
}

// Writes the strip's triangles to out, which the caller sizes with CountTrianglesInStrip
// (outCapacity is not consulted). Odd positions swap their first two indices.
template <class T, class U> void Destripify(const T* strip, uint32_t count, U* out, uint32_t outCapacity)
{
    (void)outCapacity;
    U* at = out;
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        const T a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a == b || a == c || b == c)
            continue;
        if ((i & 1) == 0)
        {
            at[0] = a;
            at[1] = b;
        }
        else
        {
            at[0] = b;
            at[1] = a;
        }
        at[2] = c;
        at += 3;
    }
}

// Appends the strip's triangles behind the list's entries; the list grows once.
void Destripify(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& list);

// One strip for a triangle list (count indices); false, with the output empty, for an empty list
// or when the builder does not give exactly one strip.
bool Stripify(const uint32_t* triangles, uint32_t count, std::vector<uint32_t>& strip);
