#include "Runtime/NavMesh/DetourCrowd/DetourObstacleAvoidance.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"

namespace
{
const float kPi = 3.14159265f;

float Dot2D(const float* a, const float* b)
{
    return a[0] * b[0] + a[2] * b[2];
}

// The time at which the circle swept with velocity v from the origin meets the circle at c of
// radius r; false when it never does.
bool SweepCircleCircle(const float* c0, float r0, const float* v, const float* c1, float r1, float& tmin)
{
    const float s[3] = {c1[0] - c0[0], 0.0f, c1[2] - c0[2]};
    const float r = r0 + r1;
    const float c = Dot2D(s, s) - r * r;
    const float a = Dot2D(v, v);
    const float b = Dot2D(v, s);
    const float d = b * b - a * c;
    if (d < 0.0f)
        return false;
    const float rd = std::sqrt(d);
    const float t0 = (b - rd) / a;
    const float t1 = (b + rd) / a;
    tmin = t0;
    if (t0 < 0.0f && t1 > 0.0f)
        tmin = -t0 * 0.5f;
    return true;
}

bool IsectRaySeg(const float* ap, const float* u, const float* bp, const float* bq, float& t)
{
    const float v[3] = {bq[0] - bp[0], 0.0f, bq[2] - bp[2]};
    const float w[3] = {ap[0] - bp[0], 0.0f, ap[2] - bp[2]};
    const float d = v[0] * u[2] - v[2] * u[0];
    if (std::fabs(d) < 1e-6f)
        return false;
    t = (v[2] * w[0] - v[0] * w[2]) / d;
    if (t < 0.0f)
        return false;
    const float s = (w[0] * u[2] - w[2] * u[0]) / d;
    return s >= 0.0f && s <= 1.0f;
}
} // namespace

dtObstacleAvoidanceQuery* dtAllocObstacleAvoidanceQuery()
{
    void* mem = dtAlloc(sizeof(dtObstacleAvoidanceQuery));
    return mem ? new (mem) dtObstacleAvoidanceQuery : nullptr;
}

void dtFreeObstacleAvoidanceQuery(dtObstacleAvoidanceQuery* query)
{
    if (query == nullptr)
        return;
    query->~dtObstacleAvoidanceQuery();
    dtFree(query);
}

void dtObstacleAvoidanceQuery::addCircle(const float* pos, float rad, float weight, const float* vel, const float* dvel)
{
    if (m_ncircles >= kMaxCircles)
        return;
    Circle& c = m_circles[m_ncircles++];
    dtVcopy(c.p, pos);
    c.rad = rad;
    c.weight = weight;
    dtVcopy(c.vel, vel);
    dtVcopy(c.dvel, dvel);
    dtVset(c.dp, 0, 0, 0);
    dtVset(c.np, 0, 0, 0);
}

void dtObstacleAvoidanceQuery::addSegment(const float* p, const float* q)
{
    if (m_nsegments >= kMaxSegments)
        return;
    Segment& s = m_segments[m_nsegments++];
    dtVcopy(s.p, p);
    dtVcopy(s.q, q);
    s.touch = 0;
}

void dtObstacleAvoidanceQuery::prepare(const float* pos, const float* dvel, float maxSpeed,
                                       const dtObstacleAvoidanceParams* params)
{
    for (int i = 0; i < m_ncircles; ++i)
    {
        Circle& c = m_circles[i];
        dtVsub(c.dp, c.p, pos);
        if (dtVdot(c.dp, c.dp) < 0.00001f)
            c.dp[0] = 1.0f;
        const float len = std::sqrt(dtVdot(c.dp, c.dp));
        if (len > 0.0f)
        {
            c.dp[0] /= len;
            c.dp[1] /= len;
            c.dp[2] /= len;
        }
        const float a = (c.dvel[0] - dvel[0]) * c.dp[2] - (c.dvel[2] - dvel[2]) * c.dp[0];
        if (a < 0.01f)
            dtVset(c.np, -c.dp[2], 0.0f, c.dp[0]);
        else
            dtVset(c.np, c.dp[2], 0.0f, -c.dp[0]);
    }
    for (int i = 0; i < m_nsegments; ++i)
    {
        Segment& s = m_segments[i];
        float t;
        s.touch = dtDistancePtSegSqr2D(pos, s.p, s.q, t) < 0.0001f ? 1 : 0;
    }
    m_params = *params;
    m_invHorizTime = 1.0f / m_params.horizTime;
    m_invVmax = 1.0f / maxSpeed;
}

float dtObstacleAvoidanceQuery::processSample(const float* vcand, const float* pos, float rad, const float* vel,
                                              const float* dvel) const
{
    float tmin = m_params.horizTime;
    float side = 0.0f;
    for (int i = 0; i < m_ncircles; ++i)
    {
        const Circle& c = m_circles[i];
        const float ref[3] = {vel[0] + c.weight * (c.vel[0] - vel[0]), 0.0f, vel[2] + c.weight * (c.vel[2] - vel[2])};
        const float vab[3] = {vcand[0] - ref[0], 0.0f, vcand[2] - ref[2]};
        side += dtClamp(dtMin(Dot2D(c.dp, vab) * 0.5f + 0.5f, Dot2D(c.np, vab) * 2.0f), 0.0f, 1.0f);
        if (Dot2D(vab, vab) < 0.0001f)
            continue;
        float htmin = 0.0f;
        if (!SweepCircleCircle(pos, rad, vab, c.p, c.rad, htmin))
            continue;
        if (htmin >= 0.0f && htmin < tmin)
            tmin = htmin;
    }
    if (m_ncircles > 0)
        side /= static_cast<float>(m_ncircles);

    float segTmin = m_params.horizTime;
    for (int i = 0; i < m_nsegments; ++i)
    {
        const Segment& s = m_segments[i];
        float htmin = 0.0f;
        if (s.touch)
        {
            const float sdir[3] = {s.q[0] - s.p[0], 0.0f, s.q[2] - s.p[2]};
            if (sdir[2] * vcand[0] - sdir[0] * vcand[2] > 0.0f)
                continue;
            segTmin = 0.0f;
            break;
        }
        if (!IsectRaySeg(pos, vcand, s.p, s.q, htmin))
            continue;
        if (htmin < segTmin)
            segTmin = htmin;
    }
    tmin = dtMin(tmin, segTmin * 2.0f);

    const float ddx = vcand[0] - dvel[0], ddz = vcand[2] - dvel[2];
    const float dcx = vcand[0] - vel[0], dcz = vcand[2] - vel[2];
    const float vpen = m_params.weightDesVel * std::sqrt(ddx * ddx + ddz * ddz) * m_invVmax;
    const float vcpen = m_params.weightCurVel * std::sqrt(dcx * dcx + dcz * dcz) * m_invVmax;
    const float spen = m_params.weightSide * side;
    const float tpen = m_params.weightToi * (1.0f / (tmin * m_invHorizTime + 0.1f));
    return vpen + vcpen + spen + tpen;
}

int dtObstacleAvoidanceQuery::sampleVelocityAdaptive(const float* pos, float rad, float vmax, const float* vel,
                                                     const float* dvel, float* nvel,
                                                     const dtObstacleAvoidanceParams* params)
{
    if (m_ncircles == 0 && m_nsegments == 0)
    {
        dtVcopy(nvel, dvel);
        return 0;
    }
    dtVset(nvel, 0, 0, 0);
    if (vmax < 0.00001f)
        return 0;
    prepare(pos, dvel, vmax, params);

    const int ndivs = dtClamp(static_cast<int>(m_params.adaptiveDivs), 1, kMaxPatternDivs);
    const int nrings = dtClamp(static_cast<int>(m_params.adaptiveRings), 1, kMaxPatternRings);
    const int depth = m_params.adaptiveDepth;

    float pat[(kMaxPatternDivs * kMaxPatternRings + 1) * 2];
    int npat = 0;
    pat[npat * 2 + 0] = 0.0f;
    pat[npat * 2 + 1] = 0.0f;
    npat++;
    const float da = (1.0f / ndivs) * kPi * 2.0f;
    const float dang = std::atan2(dvel[2], dvel[0]);
    for (int j = 0; j < nrings; ++j)
    {
        const float r = static_cast<float>(nrings - j) / static_cast<float>(nrings);
        float a = dang + ((j & 1) ? da * 0.5f : 0.0f);
        for (int i = 0; i < ndivs; ++i)
        {
            pat[npat * 2 + 0] = std::cos(a) * r;
            pat[npat * 2 + 1] = std::sin(a) * r;
            npat++;
            a += da;
        }
    }

    float cr = vmax * (1.0f - m_params.velBias);
    float res[3] = {dvel[0] * m_params.velBias, 0.0f, dvel[2] * m_params.velBias};
    int ns = 0;
    for (int k = 0; k < depth; ++k)
    {
        float minPenalty = FLT_MAX;
        float bvel[3] = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i < npat; ++i)
        {
            const float vcand[3] = {res[0] + pat[i * 2 + 0] * cr, 0.0f, res[2] + pat[i * 2 + 1] * cr};
            if (dtSqr(vcand[0]) + dtSqr(vcand[2]) > dtSqr(vmax + 0.001f))
                continue;
            const float penalty = processSample(vcand, pos, rad, vel, dvel);
            ns++;
            if (penalty < minPenalty)
            {
                minPenalty = penalty;
                dtVcopy(bvel, vcand);
            }
        }
        dtVcopy(res, bvel);
        cr *= 0.5f;
    }
    dtVset(nvel, res[0], 0.0f, res[2]);
    return ns;
}
