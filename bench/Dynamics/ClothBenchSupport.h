#pragma once
// What the cloth benchmarks share: the square sheet of particles 0.1 m apart in the xz plane, a
// run's result, and the bare Bullet soft body that the kit's and the engine's cloth are measured
// against: the sheet's particles, masses (a third of each triangle's area), edge links and 15
// solver rounds, hanging from its two far corners, stepped by kStep.
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <BulletSoftBody/btSoftBody.h>

#include "bench/Support/ThreadTime.h"

namespace clothbench
{
constexpr float kStep = 0.02f;
constexpr float kSpacing = 0.1f;

struct Sheet
{
    explicit Sheet(int n) : n(n)
    {
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                points.insert(points.end(), {x * kSpacing, 0.0f, z * kSpacing});
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                const auto i = static_cast<uint16_t>(z * n + x);
                const auto r = static_cast<uint16_t>(i + 1), d = static_cast<uint16_t>(i + n);
                indices.insert(indices.end(), {i, d, r, r, d, static_cast<uint16_t>(d + 1)});
            }
    }
    int n;
    std::vector<float> points;
    std::vector<uint16_t> indices;
};

struct Result
{
    double seconds = 1e30;
    float lowest = 0.0f;
};

inline Result RunBullet(const Sheet& sheet, int steps)
{
    btSoftBodyWorldInfo info;
    info.m_gravity.setValue(0.0f, -9.81f, 0.0f);
    info.air_density = 0;
    const int count = static_cast<int>(sheet.points.size() / 3);
    std::vector<btVector3> x(count);
    for (int i = 0; i < count; ++i)
        x[i] = btVector3(sheet.points[i * 3], sheet.points[i * 3 + 1], sheet.points[i * 3 + 2]);
    std::vector<btScalar> masses(count, 0.0f);
    for (size_t t = 0; t < sheet.indices.size(); t += 3)
    {
        const int a = sheet.indices[t], b = sheet.indices[t + 1], c = sheet.indices[t + 2];
        const btScalar area = 0.5f * (x[b] - x[a]).cross(x[c] - x[a]).length();
        for (int v : {a, b, c})
            masses[v] += area / 3.0f;
    }
    btSoftBody body(&info, count, x.data(), masses.data());
    std::map<std::pair<int, int>, bool> edges;
    for (size_t t = 0; t < sheet.indices.size(); t += 3)
    {
        body.appendFace(sheet.indices[t], sheet.indices[t + 1], sheet.indices[t + 2]);
        for (int k = 0; k < 3; ++k)
        {
            const int a = sheet.indices[t + k], b = sheet.indices[t + (k + 1) % 3];
            if (edges.emplace(std::make_pair(std::min(a, b), std::max(a, b)), true).second)
                body.appendLink(a, b);
        }
    }
    body.m_cfg.piterations = 15;
    body.m_cfg.kDP = 0.0f;
    body.setMass((sheet.n - 1) * sheet.n, 0.0f);
    body.setMass(sheet.n * sheet.n - 1, 0.0f);
    Result result;
    const double start = ThreadSeconds();
    for (int i = 0; i < steps; ++i)
    {
        body.predictMotion(kStep);
        body.solveConstraints();
        body.integrateMotion();
        body.updateNormals();
    }
    result.seconds = ThreadSeconds() - start;
    result.lowest = 1e9f;
    for (int i = 0; i < body.m_nodes.size(); ++i)
        result.lowest = std::min(result.lowest, float(body.m_nodes[i].m_x.y()));
    return result;
}
} // namespace clothbench
