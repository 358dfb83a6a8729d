// The crowd step's eight phases over the active agents. Phases that touch only an agent's own
// record (reading others) run as jobs over slices of the active list when the crowd is large;
// the phases that arbitrate between agents run on the calling thread.
#include <cfloat>
#include <cmath>
#include <limits>

#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/DetourCrowd/DetourCrowd.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
// A slice holds at least this many agents, since the job count is at most count / 50; 120 agents
// make at most 2 jobs of 60.
const int kAgentsPerJob = 50;
// Size of the id buffer for one grid query; candidates beyond it are not considered, whatever
// their distance.
const int kMaxNeighbourCandidates = 64;
const int kCollisionIterations = 4;
// Stands for a remaining path length that is not known, so comparisons treat the goal as
// arbitrarily far away.
const float kInfinity = std::numeric_limits<float>::infinity();

void dtVscale3(float* dest, const float* v, float s)
{
    dest[0] = v[0] * s;
    dest[1] = v[1] * s;
    dest[2] = v[2] * s;
}

// What all jobs of one step share. It lives on the stack of CrowdUpdateMultiThreaded, which works
// because each group of jobs is waited for before that function goes on.
struct StepData
{
    const ReadonlyCrowdInfo* info;
    UpdateCrowdInfo* slices;
    dtCrowd* crowd;
    float dt;
};

// The slice number picks both the range of agents and the job query, so two jobs of one group use
// neither the same agents nor the same query.
struct JobArgument
{
    const StepData* step;
    int slice;
};

float Len2D(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

// Drops the height and scales to unit length on the ground plane; a vector without horizontal
// length stays zero instead of being divided by zero.
void Normalize2D(float* v)
{
    v[1] = 0.0f;
    const float d = Len2D(v);
    if (d > 0.0f)
    {
        v[0] /= d;
        v[2] /= d;
    }
}

// Moves `vel` towards `target` by at most `maxDelta`.
void Approach(float* vel, const float* target, float maxDelta)
{
    float dv[3];
    dtVsub(dv, target, vel);
    const float ds = std::sqrt(dtVdot(dv, dv));
    // Shortens the change but keeps its direction: a difference of 0.8 with maxDelta 0.2 is scaled
    // by 0.25. A smaller difference is applied whole, so the target is reached without overshoot.
    if (ds > maxDelta)
    {
        const float s = maxDelta / ds;
        dv[0] *= s;
        dv[1] *= s;
        dv[2] *= s;
    }
    dtVadd(vel, vel, dv);
}

// Sorted insertion of a neighbour, keeping the `maxNeis` smallest keys.
int AddNeighbour(int idx, float dist, dtCrowdNeighbour* neis, int nneis, int maxNeis)
{
    dtCrowdNeighbour* nei = nullptr;
    if (nneis == 0)
        nei = &neis[0];
    else if (dist >= neis[nneis - 1].dist)
    {
        // A full list turns away a key equal to its last one, so on a tie the neighbour found
        // earlier stays.
        if (nneis >= maxNeis)
            return nneis;
        nei = &neis[nneis];
    }
    else
    {
        int i = 0;
        while (i < nneis && dist > neis[i].dist)
            ++i;
        // The tail moves up one place and a full list loses its last entry. With 8 of 8 entries
        // and i = 2, n is min(6, 5) = 5, so entries 2 to 6 move to 3 to 7. The copy runs backwards
        // so that no entry is overwritten before it has moved.
        const int n = dtMin(nneis - i, maxNeis - (i + 1));
        for (int k = n - 1; k >= 0; --k)
            neis[i + 1 + k] = neis[i + k];
        nei = &neis[i];
    }
    nei->idx = idx;
    nei->dist = dist;
    return dtMin(nneis + 1, maxNeis);
}

// Position, radius, height and priority of a proximity-grid id.
struct NeighbourView
{
    const float* pos;
    const float* vel;
    const float* dvel;
    float radius;
    float height;
    int priority;
    int slot;
    bool isAgent;
};

// Agents and obstacles share one id range: ids below the active agent count index activeAgents,
// the rest index activeObstacles after subtracting that count. With 10 active agents, id 12 is
// activeObstacles[2]. The view points into the live records, so it shows later changes of position
// and velocity.
NeighbourView ViewOf(const ReadonlyCrowdInfo& info, int id)
{
    NeighbourView v;
    if (id < info.numActiveAgents)
    {
        const int slot = info.activeAgents[id];
        const dtCrowdAgent& other = info.agents[slot];
        v = {other.npos, other.vel, other.dvel, other.params.radius, other.params.height, other.params.priority,
             slot,       true};
    }
    else
    {
        // Priority 255 lies above the agents' 0..99, so in collisions the agent gives way fully.
        // An obstacle has no desired velocity, so its current one serves for both.
        const dtCrowdObstacle& ob = info.obstacles[info.activeObstacles[id - info.numActiveAgents]];
        v = {ob.npos, ob.vel, ob.vel, ob.radius, ob.height, 255, info.numActiveAgents, false};
    }
    return v;
}
} // namespace

// Ground-plane box around the position now and the one two time units ahead, grown by the radius.
// For x = 10, velocity -1.5 and radius 0.5 the x range is 6.5 to 10.5. The horizon matches the
// limit of 2 on the contact time in CollectNeighbourObstacles.
void CalculateRangeBounds(float* rect, const float* pos, const float* vel, float radius)
{
    const float x1 = pos[0] + 2.0f * vel[0];
    const float z1 = pos[2] + 2.0f * vel[2];
    rect[0] = dtMin(pos[0], x1) - radius;
    rect[1] = dtMin(pos[2], z1) - radius;
    rect[2] = dtMax(pos[0], x1) + radius;
    rect[3] = dtMax(pos[2], z1) + radius;
}

// Rebuilds the agent's neighbour list, soonest contact first. `selfIndex` is the position in the
// active list, not the slot, because that is what grid ids refer to. Other agents are read and
// just `ag` is written, which lets slices run side by side.
void CollectNeighbourObstacles(dtCrowdAgent& ag, int selfIndex, const ReadonlyCrowdInfo& info)
{
    float rect[4];
    CalculateRangeBounds(rect, ag.npos, ag.vel, ag.params.radius);
    const int scanFlags = (ag.vel[0] < 0.0f ? 1 : 0) | (ag.vel[2] < 0.0f ? 2 : 0);
    unsigned short ids[kMaxNeighbourCandidates];
    const int nids =
        info.grid ? info.grid->queryItems(rect[0], rect[1], rect[2], rect[3], ids, kMaxNeighbourCandidates, scanFlags)
                  : 0;
    ag.nneis = 0;
    for (int i = 0; i < nids; ++i)
    {
        const int id = ids[i];
        const NeighbourView other = ViewOf(info, id);
        // Less important agents are left out, so nobody avoids or is pushed by them; obstacles
        // skip this test.
        if (other.isAgent && (id == selfIndex || other.priority < ag.params.priority))
            continue;
        // Bodies whose height ranges do not overlap, such as agents on different floors, cannot
        // touch.
        if (ag.npos[1] > other.pos[1] + other.height || other.pos[1] > ag.npos[1] + ag.params.height)
            continue;
        const float dx = other.pos[0] - ag.npos[0], dz = other.pos[2] - ag.npos[2];
        const float dist = std::sqrt(dx * dx + dz * dz);
        const float gap = dist - other.radius - ag.params.radius;
        float key = 0.0f;
        if (gap > 0.00001f)
        {
            // Contact time is the gap divided by the closing speed, and the closing speed is the
            // dot product over dist. With dist 5, gap 4 and a closing speed of 2 the key is 5 * 4
            // / 10 = 2, which is just kept.
            const float rvx = ag.vel[0] - other.vel[0], rvz = ag.vel[2] - other.vel[2];
            key = dist * gap / (rvx * dx + rvz * dz);
            // Written as a negated range so that it also rejects NaN, along with negative keys
            // from bodies moving apart and the infinite key of a zero closing speed.
            if (!(key >= 0.0f && key <= 2.0f))
                continue;
        }
        ag.nneis = AddNeighbour(id, key, ag.neis, ag.nneis, DT_CROWDAGENT_MAX_NEIGHBOURS);
    }
}

// Checks the corridor from its start up to a lookahead polygon, that of the next corner or else
// the second on the path, and not the rest. The cost stays low and a change farther ahead is
// noticed when the agent gets nearer. An empty path counts as valid.
bool ValidateLocalPath(const dtNavMeshQuery* query, const dtCrowdAgent& ag, const dtQueryFilter* filter)
{
    const dtPathCorridor& corridor = ag.corridor;
    if (!corridor.isPathValid())
        return false;
    const int npath = corridor.getPathCount();
    const dtPolyRef* path = corridor.getPath();
    if (npath == 0)
        return true;
    dtPolyRef lookahead = 0;
    if (ag.ncorners > 0 && ag.cornerPolys[0] != 0)
        lookahead = ag.cornerPolys[0];
    else
        lookahead = npath > 1 ? path[1] : path[0];
    if (lookahead == 0)
        return true;
    const dtNavMesh* mesh = query->getAttachedNavMesh();
    for (int i = 0; i < npath; ++i)
    {
        if (!query->passRef(path[i], filter))
            return false;
        if (path[i] == lookahead)
            return i == 0 || mesh->IsPolyConnectedToDynamicOffMeshLink(path[i - 1], lookahead);
    }
    // Reached when the lookahead polygon is not on the path and all its polygons passed the
    // filter.
    return true;
}

// Horizontal distance to the goal, capped at `range`; a result equal to `range` means not closer
// than that. Callers therefore test for a smaller value before they treat it as a real distance.
float GetDistanceToGoal(const dtCrowdAgent& ag, float range)
{
    if (ag.ncorners > 0)
    {
        // The last known corner is not the path's end, so the goal lies somewhere beyond the
        // corners and its distance is unknown.
        if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) == 0)
            return range;
        return dtMin(std::sqrt(dtVdist2DSqr(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3])), range);
    }
    return dtMin(std::sqrt(dtVdist2DSqr(ag.npos, ag.corridor.getTarget())), range);
}

float CalculateKnownPathLength(const float* pos, int ncorners, const unsigned char* cornerFlags, const float* corners,
                               const dtPathCorridor& corridor)
{
    if (ncorners > 0)
    {
        // The corners stop short of the goal, so their sum would be too small to report as the
        // path length.
        if ((cornerFlags[ncorners - 1] & DT_STRAIGHTPATH_END) == 0)
            return kInfinity;
        float length = dtVdist(pos, corners);
        for (int i = 1; i < ncorners; ++i)
            length += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
        return length;
    }
    // Navigation polygons are convex, so within a single one the straight line to the target is
    // the path.
    if (corridor.getPathCount() == 1)
        return dtVdist(pos, corridor.getTarget());
    return kInfinity;
}

float dtCrowd::CalculateRemainingPath(dtCrowdHandle handle) const
{
    const dtCrowdAgent& ag = m_agents[handle];
    // Phase 8 stores the length, or infinity when it is unknown, and both pass this test. A
    // negative value means there is no stored result and the corners are searched here.
    if (ag.remainingDistance >= 0.0f)
        return ag.remainingDistance;
    if (ag.state == DT_CROWDAGENT_STATE_OFFMESH)
        return kInfinity;
    float corners[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
    dtPolyRef polys[DT_CROWDAGENT_MAX_CORNERS];
    int n = 0;
    // Without a query no corners are found, and a length can then still be given for a one-polygon
    // corridor.
    if (m_navquery != nullptr)
        ag.corridor.findCorners(corners, flags, polys, &n, DT_CROWDAGENT_MAX_CORNERS, m_navquery);
    return CalculateKnownPathLength(ag.npos, n, flags, corners, ag.corridor);
}

// Phase 1 over a slice: neighbours and walls.
void UpdateProximityCollectMultiThreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& slice,
                                         const dtNavMeshQuery* query)
{
    // Neighbours are collected from the positions and velocities left by the previous step, none
    // of which change during this phase.
    for (int i = slice.start; i < slice.start + slice.count; ++i)
    {
        dtCrowdAgent& ag = slice.agents[info.activeAgents[i]];
        if (ag.state == DT_CROWDAGENT_STATE_OFFMESH || (ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) == 0)
        {
            // The empty list also keeps this agent out of separation and collision pushing, as
            // both loop over it. The agent can still be in the lists of others, which do not look
            // at its flag.
            ag.nneis = 0;
            continue;
        }
        CollectNeighbourObstacles(ag, i, info);
    }
    for (int i = slice.start; i < slice.start + slice.count; ++i)
    {
        const int slot = info.activeAgents[i];
        dtCrowdAgent& ag = slice.agents[slot];
        if (ag.state == DT_CROWDAGENT_STATE_OFFMESH || (ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) == 0)
            continue;
        const dtPathCorridor& c = ag.corridor;
        // Walls are dropped when there is no path, when the agent is in the target's polygon, or
        // when the next corner is the goal or a link entry, so they do not hold it back from the
        // point it must reach. The corners used here are those phase 8 left in the previous step.
        if (c.getPathCount() == 0 || c.getFirstPoly() == c.getLastPoly() ||
            (ag.ncorners > 0 && (ag.cornerFlags[0] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION))))
        {
            ag.boundary.reset();
            continue;
        }
        const float range = ag.params.radius + 2.0f * std::sqrt(dtVdot(ag.vel, ag.vel));
        // The walls are gathered again once the agent has moved a quarter of the range from where
        // they were last taken. With radius 0.5 and speed 3 the range is 6.5, so a move of 1.625
        // triggers it.
        if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) < dtSqr(range * 0.25f))
            continue;
        ag.boundary.update(c.getFirstPoly(), ag.npos, range, query, &info.filters[slot]);
    }
}

// Phase 2 over a slice: corners, shortcuts and the local path check.
void UpdateCornersMultithreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& slice, const dtNavMeshQuery* query)
{
    for (int i = slice.start; i < slice.start + slice.count; ++i)
    {
        const int slot = info.activeAgents[i];
        dtCrowdAgent& ag = slice.agents[slot];
        const dtQueryFilter* filter = &info.filters[slot];
        if (ag.state == DT_CROWDAGENT_STATE_WALKING)
        {
            // Agents that idle, wait at a link or travel along one keep their corners as they are.
            const dtStatus status =
                ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, &ag.ncorners, 3, query);
            const float* cpos = ag.corridor.getPos();
            if (ag.ncorners == 1)
            {
                // The single corner of a partial result is not followed up with a shortcut;
                // marking the path invalid records that the corridor cannot be followed as it
                // stands.
                if (dtStatusDetail(status, DT_PARTIAL_RESULT))
                    ag.corridor.SetPathValid(false);
                else if (dtVdist2DSqr(&ag.cornerVerts[0], cpos) >= 0.0001f)
                    ag.corridor.optimizePathVisibilitySimple(&ag.cornerVerts[0], query, filter);
            }
            else if (ag.ncorners >= 2 && dtVdist2DSqr(&ag.cornerVerts[3], cpos) >= 0.0001f)
            {
                // With two or more corners, the agent tries to skip the first and head straight
                // for the second.
                float t = 0.0f, normal[3], directCost = 0.0f;
                const dtPolyRef first = ag.corridor.getFirstPoly();
                query->simpleRaycast(first, cpos, &ag.cornerVerts[3], filter, &t, normal, nullptr, &directCost,
                                     nullptr);
                // The ray got all the way to the second corner, so the straight line is walkable;
                // whether it is also cheaper is settled next.
                if (t == 1.0f)
                {
                    float t0 = 0.0f, t1 = 0.0f, cost0 = 0.0f, cost1 = 0.0f;
                    query->simpleRaycast(first, cpos, &ag.cornerVerts[0], filter, &t0, normal, nullptr, &cost0,
                                         nullptr);
                    query->simpleRaycast(ag.cornerPolys[0], &ag.cornerVerts[0], &ag.cornerVerts[3], filter, &t1, normal,
                                         nullptr, &cost1, nullptr);
                    // Area costs can make a straight line dearer than a detour, so costs are
                    // compared, not lengths. A direct cost of 14 beats legs of 10 and 5, while 16
                    // leaves the corridor alone.
                    if (directCost < cost0 + cost1)
                        ag.corridor.optimizePathVisibilitySimple(&ag.cornerVerts[3], query, filter);
                }
            }
        }
        // This check can turn a valid path invalid but not the reverse, so a path already marked
        // invalid is not looked at again.
        if (ag.corridor.isPathValid() && !ValidateLocalPath(query, ag, filter))
            ag.corridor.SetPathValid(false);
    }
}

// Phase 3 on the calling thread: the first agent in list order takes a free link.
void UpdateEnterOffMeshSingleThreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& all, dtCrowd& crowd)
{
    // Taking a link changes the crowd's set of occupied links, and a later agent must see that
    // change. The loop is therefore serial, and list order decides who goes first.
    const dtNavMeshQuery* query = crowd.getNavMeshQuery();
    for (int i = 0; i < all.count; ++i)
    {
        const int slot = info.activeAgents[i];
        dtCrowdAgent& ag = all.agents[slot];
        if (ag.state == DT_CROWDAGENT_STATE_OFFMESH)
            continue;
        const int last = ag.ncorners - 1;
        // Only the last corner can start a crossing, and the agent must be within 2.25 radii of
        // it, 1.125 for a radius of 0.5.
        if (ag.ncorners > 0 && (ag.cornerFlags[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
            std::sqrt(dtVdist2DSqr(ag.npos, &ag.cornerVerts[last * 3])) < 2.25f * ag.params.radius)
        {
            // Waiting is the default until the link is won. An agent that finds it occupied keeps
            // this state, gets zero speed in steering and tries again next step.
            ag.state = DT_CROWDAGENT_STATE_WAITING_OFFMESH;
            const dtPolyRef link = ag.cornerPolys[last];
            if (crowd.IsRefOccupied(link))
                continue;
            dtCrowdAgentAnimation& anim = all.agentAnims[slot];
            // The call fills in the link's two end points. If it fails, the link is not occupied
            // and the agent stays waiting with its path marked invalid.
            if (ag.corridor.moveOverOffmeshConnection(link, anim.startPos, anim.endPos, query))
            {
                crowd.OccupyRef(link);
                dtVcopy(anim.initPos, ag.npos);
                anim.polyRef = link;
                anim.t = 0.0f;
                // Progress along the link is measured as a distance, so the end value is the
                // link's horizontal length.
                anim.tmax = std::sqrt(dtVdist2DSqr(anim.startPos, anim.endPos));
                ag.state = DT_CROWDAGENT_STATE_OFFMESH;
                // Corners and neighbours belong to the ground the agent leaves; clearing them
                // keeps the next path check from looking ahead to the link's old corner.
                ag.ncorners = 0;
                ag.nneis = 0;
            }
            else
                ag.corridor.SetPathValid(false);
        }
        else if (ag.state == DT_CROWDAGENT_STATE_WAITING_OFFMESH)
            ag.state = DT_CROWDAGENT_STATE_WALKING;
    }
}

// Phase 4 over a slice: steering, braking and separation. Arrivals write their snapped position
// after the phase so that every slice reads the positions of the phase's start.
void UpdateSteeringMultithreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& slice, float dt)
{
    for (int i = slice.start; i < slice.start + slice.count; ++i)
    {
        dtCrowdAgent& ag = slice.agents[info.activeAgents[i]];
        // Both flags describe this step alone: phase 5 reads `braking` and ApplyArrivals reads
        // `arrived`, so they are cleared before the early exit below.
        ag.braking = 0;
        ag.arrived = 0;
        if (ag.state == DT_CROWDAGENT_STATE_IDLE || ag.state == DT_CROWDAGENT_STATE_OFFMESH)
        {
            ag.desiredSpeed = 0.0f;
            dtVset(ag.dvel, 0, 0, 0);
            continue;
        }
        float dir[3] = {0.0f, 0.0f, 0.0f};
        if (ag.state == DT_CROWDAGENT_STATE_WALKING)
        {
            if (ag.ncorners > 0)
                dtVsub(dir, &ag.cornerVerts[0], ag.npos);
            else if (ag.corridor.getPathCount() > 0)
                dtVsub(dir, ag.corridor.getTarget(), ag.npos);
            Normalize2D(dir);
        }
        float speed = (ag.stopped || ag.state == DT_CROWDAGENT_STATE_WAITING_OFFMESH) ? 0.0f : ag.params.maxSpeed;
        if (ag.params.updateFlags & DT_CROWD_AUTO_BRAKING)
        {
            // Braking starts within two radii of the goal. GetDistanceToGoal caps at the same
            // range, so m < e means the goal is really that near.
            const float e = 2.0f * ag.params.radius;
            const float s = std::sqrt(dtVdot(ag.vel, ag.vel));
            const float m = GetDistanceToGoal(ag, e);
            const float step = s * dt;
            // The agent arrives when this step would carry it to the goal. The second test covers
            // steps longer than the braking range: with e = 1, a step of 6 and the goal 4 away, m
            // is capped at 1, but asking again with range 6 gives 4.
            if ((m < step + 0.0001f && m < e) || (e < step && GetDistanceToGoal(ag, step) < step))
            {
                // The corridor jumps to its target now, while `npos` waits for ApplyArrivals. Zero
                // velocity keeps phase 5 from moving the agent past the target.
                speed = 0.0f;
                ag.corridor.setToEnd();
                ag.arrived = 1;
                dtVset(ag.vel, 0, 0, 0);
                ag.boundary.reset();
                ag.braking = 1;
            }
            else if (m < e && m * ag.params.maxSpeed < e * s)
            {
                // A constant deceleration of s * s / (2 * m) stops in exactly the distance m. With
                // s = 3, m = 0.5 and dt = 0.1 the new speed is 3 - 0.9 = 2.1. The arrival test has
                // already taken m below s * dt, so at most half the speed is lost in one step.
                speed = s - s * s * dt / (2.0f * m);
                ag.boundary.reset();
                ag.braking = 1;
            }
        }
        ag.desiredSpeed = speed;
        dtVscale3(ag.dvel, dir, speed);

        const float R = 2.5f * ag.params.radius;
        float sum[3] = {0.0f, 0.0f, 0.0f};
        float count = 0.0f;
        for (int j = 0; j < ag.nneis; ++j)
        {
            const int id = ag.neis[j].idx;
            // Separation is between agents; obstacles are dealt with by the velocity sampling and
            // the collision phase.
            if (id >= info.numActiveAgents)
                continue;
            const dtCrowdAgent& other = info.agents[info.activeAgents[id]];
            float diff[3];
            dtVsub(diff, ag.npos, other.npos);
            diff[1] = 0.0f;
            const float d2 = dtVdot(diff, diff);
            // The lower bound also avoids dividing by zero for agents at the same spot, which the
            // collision phase pulls apart.
            if (d2 < 0.00001f || d2 > R * R)
                continue;
            const float d = std::sqrt(d2);
            const float f = other.params.priority == ag.params.priority  ? 1.0f
                            : other.params.priority > ag.params.priority ? 2.0f
                                                                         : 0.0f;
            // The push falls from full strength at contact of centres to zero at R, and the
            // division by d makes `diff` a unit direction. With R = 1, d = 0.5 and equal priority
            // w is 0.75 * 0.7 / 0.5 = 1.05, a push of 0.525.
            const float w = (1.0f - dtSqr(d / R)) * 0.7f * f / d;
            dtVmad(sum, sum, diff, w);
            count += 1.0f;
        }
        if (count > 0.0001f)
        {
            dtVmad(ag.dvel, ag.dvel, sum, 1.0f / count);
            const float speedSqr = dtVdot(ag.dvel, ag.dvel);
            const float desiredSqr = dtSqr(ag.desiredSpeed);
            // Separation may turn the agent but not leave it faster than `desiredSpeed`. A desired
            // speed of zero brings the result back to zero, so stopped, waiting and arrived agents
            // are not set moving by neighbours.
            if (speedSqr > desiredSqr)
                dtVscale3(ag.dvel, ag.dvel, desiredSqr / speedSqr);
        }
    }
}

// Must follow the steering of all slices, since agents there measure separation from each other's
// `npos`. It comes before phase 5 so that the velocity sampling sees arrived agents at their
// targets.
void ApplyArrivals(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& all)
{
    for (int i = 0; i < all.count; ++i)
    {
        dtCrowdAgent& ag = all.agents[info.activeAgents[i]];
        if (ag.arrived)
            dtVcopy(ag.npos, ag.corridor.getPos());
    }
}

// Phase 5, first half over a slice: the avoiding velocity by adaptive sampling.
void UpdateVelocityMultiThreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& slice)
{
    // The query object collects circles and segments for one agent at a time. It is local to the
    // call so that slices do not mix theirs, and is reset for each agent that samples.
    dtObstacleAvoidanceQuery avoid;
    for (int i = slice.start; i < slice.start + slice.count; ++i)
    {
        dtCrowdAgent& ag = slice.agents[info.activeAgents[i]];
        if (ag.state == DT_CROWDAGENT_STATE_OFFMESH)
            continue;
        if ((ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) == 0)
        {
            dtVcopy(ag.nvel, ag.dvel);
            continue;
        }
        avoid.reset();
        for (int j = 0; j < ag.nneis; ++j)
        {
            const NeighbourView other = ViewOf(info, ag.neis[j].idx);
            float weight = 1.0f;
            // Two equals each take half of the avoidance, while against a more important agent
            // this one does all of it. Obstacles keep the full weight of 1.
            if (other.isAgent)
                weight = other.priority == ag.params.priority  ? 0.5f
                         : other.priority > ag.params.priority ? 1.0f
                                                               : 0.0f;
            avoid.addCircle(other.pos, other.radius, weight, other.vel, other.dvel);
        }
        for (int j = 0; j < ag.boundary.getSegmentCount(); ++j)
        {
            const float* s = ag.boundary.getSegment(j);
            const float* p = s;
            const float* q = s + 3;
            // A wall counts from one side, told by the sign of the cross product. With the agent
            // at the origin, p = (-1, 1) and q = (1, 1) in x and z give 2 and are kept; swapped
            // they give -2 and are skipped.
            if ((p[2] - ag.npos[2]) * (q[0] - ag.npos[0]) - (p[0] - ag.npos[0]) * (q[2] - ag.npos[2]) < 0.0f)
                continue;
            avoid.addSegment(p, q);
        }
        // A type past the end of the parameter table uses its last entry, so the index cannot run
        // out of bounds at the top.
        const int type =
            dtMin(static_cast<int>(ag.params.obstacleAvoidanceType), DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1);
        avoid.sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.desiredSpeed, ag.vel, ag.dvel, ag.nvel,
                                     &info.obstacleQueryParams[type]);
    }
}

// Phase 5, second half over a slice: the position moves with the old velocity, then the velocity
// changes within the acceleration limit.
void UpdateIntegrateMultithreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& slice, float dt)
{
    // Kept apart from the velocity sampling, which reads the neighbours' positions and velocities
    // that are overwritten here. Merging the two would make results depend on slice order.
    for (int i = slice.start; i < slice.start + slice.count; ++i)
    {
        dtCrowdAgent& ag = slice.agents[info.activeAgents[i]];
        if (ag.state == DT_CROWDAGENT_STATE_OFFMESH)
            continue;
        dtVmad(ag.npos, ag.npos, ag.vel, dt);
        const float maxDelta = ag.params.maxAcceleration * dt;
        if (ag.braking)
        {
            // While braking the sampled velocity is ignored. Speeding up still respects the
            // acceleration limit, and the velocity reached is copied back so that the desired and
            // new velocities agree with it.
            if (dtVdot(ag.dvel, ag.dvel) > dtVdot(ag.vel, ag.vel))
            {
                Approach(ag.vel, ag.dvel, maxDelta);
                dtVcopy(ag.dvel, ag.vel);
                dtVcopy(ag.nvel, ag.vel);
            }
            else
            {
                // Slowing down is applied at once without the acceleration limit, because the
                // stopping distance worked out in steering holds only if the agent really takes
                // that speed.
                dtVcopy(ag.vel, ag.dvel);
                dtVcopy(ag.nvel, ag.dvel);
            }
        }
        else
            Approach(ag.vel, ag.nvel, maxDelta);
    }
}

// Phase 6 on the calling thread: four rounds of pushing overlapping agents apart.
void UpdateCollisionSingleThreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& all)
{
    // One push resolves an overlap partly, and moving away from one neighbour can create an
    // overlap with another, so the rounds repeat with fresh positions. The neighbour lists remain
    // those of phase 1.
    for (int iter = 0; iter < kCollisionIterations; ++iter)
    {
        for (int i = 0; i < all.count; ++i)
        {
            const int slot = info.activeAgents[i];
            dtCrowdAgent& ag = all.agents[slot];
            if (ag.state == DT_CROWDAGENT_STATE_OFFMESH)
                continue;
            dtVset(ag.disp, 0, 0, 0);
            float count = 0.0f;
            for (int j = 0; j < ag.nneis; ++j)
            {
                const NeighbourView other = ViewOf(info, ag.neis[j].idx);
                float diff[3];
                dtVsub(diff, ag.npos, other.pos);
                diff[1] = 0.0f;
                const float d2 = dtVdot(diff, diff);
                const float rr = ag.params.radius + other.radius;
                if (d2 > rr * rr)
                    continue;
                const float d = std::sqrt(d2);
                float factor;
                // With the centres together there is no direction to push in, so the agent steps
                // sideways from its desired velocity. Comparing slots sends a pair apart: if both
                // want to go along +x, the higher slot moves to +z and the lower to -z.
                if (d < 0.0001f)
                {
                    if (slot > other.slot)
                        dtVset(diff, -ag.dvel[2], 0, ag.dvel[0]);
                    else
                        dtVset(diff, ag.dvel[2], 0, -ag.dvel[0]);
                    factor = 0.01f;
                }
                else
                {
                    const float w = other.priority == ag.params.priority  ? 0.5f
                                    : other.priority > ag.params.priority ? 1.0f
                                                                          : 0.0f;
                    // Equals share the overlap, and 0.7 damps the push so that groups settle
                    // without jitter. Radii of 0.5 and d = 0.8 give 0.2 * 0.5 * 0.7 / 0.8 =
                    // 0.0875, a move of 0.07 each, so the distance grows to 0.94.
                    factor = (rr - d) * w * 0.7f / d;
                }
                dtVmad(ag.disp, ag.disp, diff, factor);
                count += 1.0f;
            }
            // Averaging keeps an agent squeezed by many neighbours from being thrown by the sum of
            // their pushes.
            if (count > 0.0001f)
                dtVscale3(ag.disp, ag.disp, 1.0f / count);
        }
        // Displacements are applied after all of them are computed, so within a round an agent's
        // place in the list does not matter.
        for (int i = 0; i < all.count; ++i)
        {
            dtCrowdAgent& ag = all.agents[info.activeAgents[i]];
            if (ag.state != DT_CROWDAGENT_STATE_OFFMESH)
                dtVadd(ag.npos, ag.npos, ag.disp);
        }
    }
}

// Phase 7 on the calling thread: agents travel along the links they occupy.
void UpdateMoveOffMeshSingleThreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& all, dtCrowd& crowd, float dt)
{
    for (int i = 0; i < all.count; ++i)
    {
        const int slot = info.activeAgents[i];
        dtCrowdAgent& ag = all.agents[slot];
        dtCrowdAgentAnimation& anim = all.agentAnims[slot];
        // Stopped agents pause in place on the link. Without the auto-traverse flag neither
        // position nor progress is changed here.
        if (ag.stopped || ag.state != DT_CROWDAGENT_STATE_OFFMESH || anim.polyRef == 0 ||
            (ag.params.updateFlags & DT_CROWD_AUTO_TRAVERSE_OFFMESH_LINK) == 0)
            continue;
        anim.t += 2.0f * ag.params.maxSpeed * dt;
        const float t = anim.t;
        const float tmax = anim.tmax;
        // The end points are copied first because completing the link works on this agent's slot,
        // and the position below still needs them.
        float start[3], end[3], init[3];
        dtVcopy(start, anim.startPos);
        dtVcopy(end, anim.endPos);
        dtVcopy(init, anim.initPos);
        if (t > tmax)
            crowd.completeOffMeshLink(slot);
        // The first stretch leads from where the agent stood to the link's start and takes at most
        // 15 percent of the total. With radius 0.5 and tmax 4 it is min(1.125, 0.6) = 0.6.
        const float ta = dtMin(2.25f * ag.params.radius, 0.15f * tmax);
        float dir[3];
        if (t < ta)
        {
            dtVlerp(ag.npos, init, start, t / ta);
            dtVsub(dir, start, init);
        }
        else
        {
            // A link without horizontal length has tmax and ta both zero; the agent is then put at
            // the end instead of dividing by zero.
            if (tmax - ta > 0.0f)
                dtVlerp(ag.npos, start, end, (t - ta) / (tmax - ta));
            else
                dtVcopy(ag.npos, end);
            dtVsub(dir, end, start);
        }
        Normalize2D(dir);
        dtVscale3(ag.vel, dir, ag.params.maxSpeed);
        ag.vel[1] = 0.0f;
    }
}

// Phase 8 over a slice: corridors follow the simulated positions.
void UpdateMoveMultiThreaded(const ReadonlyCrowdInfo& info, UpdateCrowdInfo& slice, const dtNavMeshQuery* query)
{
    for (int i = slice.start; i < slice.start + slice.count; ++i)
    {
        const int slot = info.activeAgents[i];
        dtCrowdAgent& ag = slice.agents[slot];
        // An agent on a link is not tied to its corridor's ground position, so it is not moved
        // along it and its remaining distance is unknown.
        if (ag.state == DT_CROWDAGENT_STATE_OFFMESH)
        {
            ag.remainingDistance = kInfinity;
            continue;
        }
        ag.corridor.movePosition(ag.npos, query, &info.filters[slot]);
        // The corridor's position is the authority: where the simulation and the mesh disagree,
        // the agent takes the corridor's point.
        dtVcopy(ag.npos, ag.corridor.getPos());
        // These corners feed the next step's wall test in phase 1 and, for waiting agents, its
        // link test in phase 3.
        ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, &ag.ncorners, DT_CROWDAGENT_MAX_CORNERS,
                                query);
        ag.remainingDistance =
            CalculateKnownPathLength(ag.npos, ag.ncorners, ag.cornerFlags, ag.cornerVerts, ag.corridor);
    }
}

namespace
{
// Phases 1 and 2 share a job without a wait between them. That works because phase 1 reads other
// agents' positions, velocities and parameters, while phase 2 writes an agent's own corners and
// corridor.
void* UpdateCrowd1(void* data)
{
    const JobArgument* arg = static_cast<const JobArgument*>(data);
    const dtNavMeshQuery* query = dtCrowdGetJobQuery(arg->slice);
    UpdateProximityCollectMultiThreaded(*arg->step->info, arg->step->slices[arg->slice], query);
    UpdateCornersMultithreaded(*arg->step->info, arg->step->slices[arg->slice], query);
    return nullptr;
}

void* UpdateCrowd2(void* data)
{
    const JobArgument* arg = static_cast<const JobArgument*>(data);
    UpdateSteeringMultithreaded(*arg->step->info, arg->step->slices[arg->slice], arg->step->dt);
    return nullptr;
}

void* UpdateCrowd3(void* data)
{
    const JobArgument* arg = static_cast<const JobArgument*>(data);
    UpdateVelocityMultiThreaded(*arg->step->info, arg->step->slices[arg->slice]);
    return nullptr;
}

// A job of its own, started after all velocity jobs have ended, so that positions and velocities
// stay fixed while neighbours are sampled.
void* UpdateCrowdIntegrate(void* data)
{
    const JobArgument* arg = static_cast<const JobArgument*>(data);
    UpdateIntegrateMultithreaded(*arg->step->info, arg->step->slices[arg->slice], arg->step->dt);
    return nullptr;
}

void* UpdateCrowd4(void* data)
{
    const JobArgument* arg = static_cast<const JobArgument*>(data);
    UpdateMoveMultiThreaded(*arg->step->info, arg->step->slices[arg->slice], dtCrowdGetJobQuery(arg->slice));
    return nullptr;
}

// One job per slice on the scheduler, then wait; a job the scheduler does not take runs here.
void RunGroup(JobScheduler& scheduler, JobScheduler::JobFunction function, JobArgument* args, int jobs)
{
    // A negative group means none could be opened, and all jobs then run here one after another.
    // The wait at the end makes each call a barrier, so the next phase sees finished results.
    const JobScheduler::JobGroupID group = scheduler.BeginGroup(jobs);
    for (int k = 0; k < jobs; ++k)
        if (group < 0 || !scheduler.SubmitJob(group, function, &args[k], nullptr))
            function(&args[k]);
    if (group >= 0)
        scheduler.WaitForGroup(group);
}
} // namespace

// Too few agents or no workers give one job. Otherwise the smallest of three limits wins: 1000
// agents on 1 worker give min(20, 8, 16) = 8. The last limit keeps slices and job queries within
// their arrays.
int CalculateNumberOfJobs(const UpdateCrowdInfo& updateInfo, const JobScheduler* scheduler)
{
    const int workers = scheduler ? scheduler->GetThreadCount() : 0;
    if (workers <= 0 || updateInfo.count < kAgentsPerJob)
        return 1;
    return dtMax(1, dtMin(dtMin(updateInfo.count / kAgentsPerJob, 4 * workers + 4), DT_CROWD_MAX_JOB_QUERIES));
}

void PrepareJobData(const UpdateCrowdInfo& updateInfo, int jobCount, UpdateCrowdInfo* slices)
{
    int start = updateInfo.start;
    int remaining = updateInfo.count;
    for (int k = 0; k < jobCount; ++k)
    {
        // Dividing what remains by the slices still to fill spreads the remainder and leaves none
        // over: 10 agents in 4 slices become 2, 2, 3 and 3.
        const int n = remaining / (jobCount - k);
        slices[k] = updateInfo;
        slices[k].start = start;
        slices[k].count = n;
        start += n;
        remaining -= n;
    }
}

// Runs one step in fixed order: each phase uses what the one before left in the agent records, and
// phase 8 leaves the corners for the next step. `updateInfo` must cover the active list from index
// 0, as the serial phases count from there.
void CrowdUpdateMultiThreaded(const ReadonlyCrowdInfo& readonlyInfo, UpdateCrowdInfo& updateInfo, dtCrowd& crowd,
                              float deltaTime)
{
    JobScheduler* scheduler = crowd.getJobScheduler();
    const int jobs = CalculateNumberOfJobs(updateInfo, scheduler);
    PrepareJobData(updateInfo, jobs, crowd.m_slices);
    crowd.m_lastJobCount = jobs;
    StepData step{&readonlyInfo, crowd.m_slices, &crowd, deltaTime};
    JobArgument args[DT_CROWD_MAX_JOB_QUERIES];
    for (int k = 0; k < jobs; ++k)
        args[k] = {&step, k};

    // The same sequence as below, run directly on this thread. The scheduler may be null here, so
    // it must not be touched.
    if (jobs == 1)
    {
        UpdateCrowd1(&args[0]);
        UpdateEnterOffMeshSingleThreaded(readonlyInfo, updateInfo, crowd);
        UpdateCrowd2(&args[0]);
        ApplyArrivals(readonlyInfo, updateInfo);
        UpdateCrowd3(&args[0]);
        UpdateCrowdIntegrate(&args[0]);
        UpdateCollisionSingleThreaded(readonlyInfo, updateInfo);
        UpdateMoveOffMeshSingleThreaded(readonlyInfo, updateInfo, crowd, deltaTime);
        UpdateCrowd4(&args[0]);
        return;
    }
    RunGroup(*scheduler, &UpdateCrowd1, args, jobs);
    UpdateEnterOffMeshSingleThreaded(readonlyInfo, updateInfo, crowd);
    RunGroup(*scheduler, &UpdateCrowd2, args, jobs);
    ApplyArrivals(readonlyInfo, updateInfo);
    RunGroup(*scheduler, &UpdateCrowd3, args, jobs);
    RunGroup(*scheduler, &UpdateCrowdIntegrate, args, jobs);
    UpdateCollisionSingleThreaded(readonlyInfo, updateInfo);
    UpdateMoveOffMeshSingleThreaded(readonlyInfo, updateInfo, crowd, deltaTime);
    RunGroup(*scheduler, &UpdateCrowd4, args, jobs);
}
