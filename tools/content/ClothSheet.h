#pragma once
// The sheet a cloth simulates, as the cloth sample and the cloth fixtures make it: side x side
// vertices `spacing` apart in the xz plane from the origin, normals up, uv (x, z) / (side - 1),
// each vertex the colour `colour(x, z)` gives (a ColorRGBA32), two triangles a square.
#include <cstdint>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"

namespace content
{
template <class Colour> void FillClothSheet(Mesh& mesh, int side, float spacing, Colour colour)
{
    std::vector<Vector3f> vertices, normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colours;
    std::vector<uint32_t> indices;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x)
        {
            vertices.emplace_back(float(x) * spacing, 0.0f, float(z) * spacing);
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.emplace_back(float(x) / float(side - 1), float(z) / float(side - 1));
            colours.push_back(colour(x, z));
        }
    for (int z = 0; z + 1 < side; ++z)
        for (int x = 0; x + 1 < side; ++x)
        {
            const auto i = uint32_t(z * side + x), n = uint32_t(side);
            indices.insert(indices.end(), {i, i + n, i + 1, i + 1, i + n, i + n + 1});
        }
    mesh.SetVertices(vertices.data(), int(vertices.size()));
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    mesh.SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh.SetColors(colours.data(), uint32_t(colours.size()));
    mesh.SetIndices(indices.data(), int(indices.size()), 0, kPrimitiveTriangles);
    mesh.RecalculateBounds();
}
} // namespace content
