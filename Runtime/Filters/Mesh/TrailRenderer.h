#pragma once
// The renderer that leaves a fading ribbon behind a moving object (class 96, renderer kind 6): it
// records the object's world position whenever it has moved far enough from the newest point,
// expires every point a fixed time after it was recorded, and draws the ribbon through the points
// (the object's current position as its head) like a line, with a start width at the head, an end
// width at the tail and a five-key colour gradient along it. With autodestruct on, the object
// destroys itself once its trail has run out.
#include <vector>

#include "Runtime/Filters/Mesh/LineBuilder.h"
#include "Runtime/Filters/Renderer.h"

class TrailRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(TrailRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE()

public:
    TrailRenderer(MemLabelId label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void UpdateTransformInfo() override;
    // Ages, records and bounds the trail, then stays on the update list.
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    void OnTransformChanged(int changeMask);

    float GetTime() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    void SetWidth(float start, float end);
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    bool GetAutodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool on) { m_Autodestruct = on; }
    GradientDeprecated<5>& GetColors() { return m_Colors; }
    bool GetHadTrail() const { return m_HadTrail; }

    // The recorded points, newest first, and their recording times.
    size_t GetPointCount() const { return m_Count; }
    const Vector3f& GetPoint(size_t newestFirst) const { return At(newestFirst).position; }
    float GetPointTime(size_t newestFirst) const { return At(newestFirst).time; }
    size_t GetPointCapacity() const { return m_Ring.size(); }
    const MinMaxAABB& GetTrailBounds() const { return m_Bounds; }

private:
    struct Point
    {
        Vector3f position;
        float time;
    };
    const Point& At(size_t newestFirst) const { return m_Ring[(m_Head + newestFirst) % m_Ring.size()]; }
    void PushNewest(const Vector3f& position, float time);
    void PopOldest() { --m_Count; }

    bool m_Moved = false;
    bool m_HadTrail = false;
    // A ring of points that keeps its capacity: the newest at m_Head, older ones after it.
    std::vector<Point> m_Ring;
    size_t m_Head = 0;
    size_t m_Count = 0;
    MinMaxAABB m_Bounds;
    GradientDeprecated<5> m_Colors;
    LineParameters m_Parameters;
    float m_Time = 0.0F;
    float m_MinVertexDistance = 0.0F;
    bool m_Autodestruct = false;
};

void RegisterClass_TrailRenderer();
