#pragma once
// Meshes, crowds and agent settings for the crowd's tests.
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/NavMesh/DetourCrowd/DetourCrowd.h"
#include "tests/Runtime/NavMesh/NavMeshFixtures.h"

struct CrowdDeleter
{
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

// An open field of tilesX x tilesZ tiles of `tileSize`, `cells` x `cells` squares each.
inline NavMeshPtr OpenField(int tilesX, int tilesZ, float tileSize, int cells)
{
    return LoadSet(navmesh::BuildOpenField(tilesX, tilesZ, tileSize, cells));
}

// A crowd of initial capacity 4 and budget 100 on `mesh`, query extents from radius 0.5 (x 10).
inline CrowdPtr MakeCrowd(const dtNavMesh* mesh, JobScheduler* scheduler = nullptr)
{
    CrowdPtr crowd(dtAllocCrowd());
    crowd->init(4, 100);
    crowd->setNavMesh(mesh, 5.0f);
    crowd->setJobScheduler(scheduler);
    return crowd;
}

inline dtCrowdAgentParams AgentParams(unsigned char flags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_AUTO_BRAKING |
                                                            DT_CROWD_AUTO_TRAVERSE_OFFMESH_LINK,
                                      int priority = 49)
{
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    p.priority = priority;
    p.updateFlags = flags;
    p.obstacleAvoidanceType = 4;
    p.walkableMask = 0xffffffff;
    return p;
}

inline dtCrowdHandle AddAt(dtCrowd& crowd, float x, float z, const dtCrowdAgentParams& params = AgentParams())
{
    const float pos[3] = {x, 0.0f, z};
    dtCrowdHandle h = -1;
    crowd.addAgent(h, pos, &params);
    return h;
}

// Requests the polygon under (x, z) as the agent's target.
inline bool RequestTo(dtCrowd& crowd, dtCrowdHandle h, float x, float z)
{
    const float pos[3] = {x, 0.0f, z};
    dtPolyRef ref = 0;
    float nearest[3];
    crowd.getNavMeshQuery()->findNearestPoly(pos, crowd.getQueryExtents(), crowd.getAgentFilter(h), &ref, nearest);
    return ref != 0 && crowd.requestMoveTarget(h, ref, nearest);
}

// The bytes of an agent record that do not depend on where its arrays live: everything after
// the corridor, then the corridor's positions and polygons.
inline std::vector<unsigned char> AgentBytes(const dtCrowdAgent& ag)
{
    std::vector<unsigned char> bytes;
    const unsigned char* begin = reinterpret_cast<const unsigned char*>(&ag.boundary);
    const unsigned char* end = reinterpret_cast<const unsigned char*>(&ag) + sizeof(dtCrowdAgent);
    bytes.insert(bytes.end(), begin, end);
    const auto add = [&](const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    add(ag.corridor.getPos(), 12);
    add(ag.corridor.getTarget(), 12);
    if (ag.corridor.getPathCount() > 0)
        add(ag.corridor.getPath(), sizeof(dtPolyRef) * ag.corridor.getPathCount());
    return bytes;
}
