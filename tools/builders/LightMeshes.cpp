/*
 * Builds the geometry of three named light meshes and loads it into a Mesh. The icosahedron is the
 * base solid, and the icosphere is that solid subdivided once. Both start with their corners on
 * the unit sphere, so their flat faces cut inside it until a final scaling pushes them out. The
 * pyramid is written out directly and skips that step.
 */
#include "tools/builders/LightMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"

namespace
{
struct Geometry
{
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> triangles;
};

Geometry Icosahedron()
{
    // The golden ratio: with it, all neighbouring corners lie 2 apart, which makes the faces
    // equilateral.
    const float t = (1.0F + std::sqrt(5.0F)) * 0.5F;
    Geometry g;
    const float v[12][3] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (const auto& p : v)
        g.vertices.push_back(Normalize(Vector3f(p[0], p[1], p[2])));
    g.triangles = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4,  11, 10, 2,  10, 7, 6, 7, 1, 8,
                   3, 9,  4, 3, 4, 2, 3, 2, 6, 3, 6, 8,  3, 8,  9,  4, 9, 5, 2, 4,  11, 6,  2,  10, 8,  6, 7, 9, 8, 1};
    return g;
}

// Every triangle split into four, the new corners pushed out onto the unit sphere.
Geometry Subdivide(const Geometry& in)
{
    Geometry out;
    out.vertices = in.vertices;
    // Keyed by the sorted corner pair, since two neighbouring triangles walk their shared edge in
    // opposite directions. Each edge thus gets one new vertex: 12 corners and 30 edges give 42
    // vertices.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    auto middle = [&](uint32_t a, uint32_t b) {
        const std::pair<uint32_t, uint32_t> key(std::min(a, b), std::max(a, b));
        auto it = middles.find(key);
        if (it != middles.end())
            return it->second;
        out.vertices.push_back(Normalize((out.vertices[a] + out.vertices[b]) * 0.5F));
        const uint32_t index = static_cast<uint32_t>(out.vertices.size() - 1);
        middles[key] = index;
        return index;
    };
    for (size_t i = 0; i < in.triangles.size(); i += 3)
    {
        const uint32_t a = in.triangles[i], b = in.triangles[i + 1], c = in.triangles[i + 2];
        const uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        // Three corner triangles and the central one, all keeping the parent's winding.
        out.triangles.insert(out.triangles.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    return out;
}

// Scales the vertices so that the nearest face plane lies at distance 1 from the centre.
void Enclose(Geometry& g)
{
    float nearest = 1.0F;
    for (size_t i = 0; i < g.triangles.size(); i += 3)
    {
        const Vector3f& a = g.vertices[g.triangles[i]];
        const Vector3f n = Normalize(Cross(g.vertices[g.triangles[i + 1]] - a, g.vertices[g.triangles[i + 2]] - a));
        // The absolute value makes the distance independent of winding. For the icosahedron it is
        // about 0.795, so its corners move out to about 1.258.
        nearest = std::min(nearest, std::fabs(Dot(n, a)));
    }
    for (Vector3f& v : g.vertices)
        v = v / nearest;
}

Geometry Pyramid()
{
    Geometry g;
    g.vertices = {Vector3f(0, 0, 0), Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1), Vector3f(-1, 1, 1)};
    g.triangles = {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4, 1, 2, 3, 1, 3, 4};
    return g;
}
} // namespace

// Keep these names in step with BuildLightMesh: BuildBuiltinResources tests here and ignores the
// result there.
bool IsLightMeshName(const std::string& name)
{
    return name == "icosahedron.fbx" || name == "icosphere.fbx" || name == "pyramid.fbx";
}

bool BuildLightMesh(const std::string& name, Mesh& mesh)
{
    Geometry g;
    if (name == "icosahedron.fbx")
        g = Icosahedron();
    else if (name == "icosphere.fbx")
        g = Subdivide(Icosahedron());
    else if (name == "pyramid.fbx")
        g = Pyramid();
    else
        return false;
    // The pyramid's sides pass through the origin, so their distance is 0 and Enclose would divide
    // by it.
    if (name != "pyramid.fbx")
        Enclose(g);
    mesh.SetVertices(g.vertices.data(), static_cast<int>(g.vertices.size()));
    mesh.SetIndices(g.triangles.data(), static_cast<int>(g.triangles.size()), 0, kPrimitiveTriangles);
    mesh.SetName(name.c_str());
    return true;
}
