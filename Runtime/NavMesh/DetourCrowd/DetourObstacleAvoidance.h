/*
 * Holds the nearby circles and wall segments that candidate velocities are scored against, in
 * fixed arrays inside the object, so filling them needs no allocation. Obstacles go in through
 * addCircle and addSegment, and the two counts say how much of each array is in use. The sampling
 * calls take the agent's state and the tuning parameters as arguments.
 */
#pragma once
// Velocity-sampling obstacle avoidance: among candidate velocities around the desired one, the one
// with the lowest penalty against nearby moving circles and wall segments.

struct dtObstacleAvoidanceParams
{
    float velBias;
    float weightDesVel;
    float weightCurVel;
    float weightSide;
    float weightToi;
    float horizTime;
    unsigned char adaptiveDivs;
    unsigned char adaptiveRings;
    unsigned char adaptiveDepth;
};

class dtObstacleAvoidanceQuery
{
public:
    static const int kMaxCircles = 8;
    static const int kMaxSegments = 8;
    static const int kMaxPatternDivs = 32;
    static const int kMaxPatternRings = 4;

    struct Circle
    {
        float p[3];
        float vel[3];
        float rad;
        float weight;
        float dvel[3];
        float dp[3];
        float np[3];
    };
    struct Segment
    {
        float p[3], q[3];
        unsigned char touch;
    };

    dtObstacleAvoidanceQuery() : m_ncircles(0), m_nsegments(0) {}

    // Only the counts go back to zero. Old entries stay in the arrays until later adds overwrite
    // them, so a pointer kept from getCircle or getSegment may then show another obstacle.
    void reset() { m_ncircles = m_nsegments = 0; }
    void addCircle(const float* pos, float rad, float weight, const float* vel, const float* dvel);
    void addSegment(const float* p, const float* q);

    void prepare(const float* pos, const float* dvel, float maxSpeed, const dtObstacleAvoidanceParams* params);
    float processSample(const float* vcand, const float* pos, float rad, const float* vel, const float* dvel) const;
    int sampleVelocityAdaptive(const float* pos, float rad, float vmax, const float* vel, const float* dvel,
                               float* nvel, const dtObstacleAvoidanceParams* params);

    int getCircleCount() const { return m_ncircles; }
    // The index is not checked: it must be at least 0 and below getCircleCount().
    const Circle* getCircle(int i) const { return &m_circles[i]; }
    int getSegmentCount() const { return m_nsegments; }
    const Segment* getSegment(int i) const { return &m_segments[i]; }

private:
    dtObstacleAvoidanceParams m_params{};
    float m_invHorizTime = 0.0f;
    float m_invVmax = 0.0f;
    // Entries from m_ncircles upwards carry no meaning, and the constructor does not fill them.
    Circle m_circles[kMaxCircles];
    int m_ncircles;
    Segment m_segments[kMaxSegments];
    int m_nsegments;
};

dtObstacleAvoidanceQuery* dtAllocObstacleAvoidanceQuery();
void dtFreeObstacleAvoidanceQuery(dtObstacleAvoidanceQuery* query);
