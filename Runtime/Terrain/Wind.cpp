/*
 * Turns wind zones into one force vector for a box, with turbulence in the fourth component. Zones
 * link themselves into the manager's list through their own node. The manager reads the wind time
 * once, asks each listed zone for its share and adds the results, so opposing forces cancel while
 * turbulence values add up.
 */
#include "Runtime/Terrain/Wind.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

#include <cmath>

IMPLEMENT_CLASS(WindZone)
IMPLEMENT_OBJECT_SERIALIZE(WindZone)

namespace
{
constexpr float kPi = 3.1415927f;
} // namespace

WindZone::WindZone(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_Node(this) {}

WindZone::~WindZone()
{
    m_Node.RemoveFromList();
}

template <class TransferFunction> void WindZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mode, "m_Mode");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_WindMain, "m_WindMain");
    transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
    transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
    transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
}

void WindZone::AddToManager()
{
    // Unlinking first keeps a zone that is added twice from being listed, and so counted, twice.
    m_Node.RemoveFromList();
    WindManager::GetInstance().GetList().push_back(m_Node);
}

void WindZone::RemoveFromManager()
{
    m_Node.RemoveFromList();
}

float WindZone::ComputePulse(float a) const
{
    // The three cosines sum to between -3 and 3, so a magnitude of 0.5 keeps the pulse between
    // about 0.5 and 1.5.
    return m_WindPulseMagnitude * (std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f + 1.0f;
}

Vector4f WindZone::ComputeWindForce(const AABB& bounds, float time) const
{
    const Vector3f& c = bounds.GetCenter();
    // The box centre shifts the phase, so gusts reach different places at different times. At
    // frequency 0.01 the fastest cosine repeats every 200 seconds.
    const float a = 0.1f * c.x + 0.1f * c.z + time * kPi * m_WindPulseFrequency;
    float pulse = ComputePulse(a);
    const Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransformPtr() : nullptr;
    Vector3f direction(0.0f, 0.0f, 1.0f);
    if (m_Mode != kDirectional)
    {
        const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
        // Quadratic falloff: with radius 20, a squared distance of 100 gives 1 - 100 / 400 = 0.75.
        const float f = 1.0f - CalculateSqrDistance(position, bounds) / (m_Radius * m_Radius);
        // The negated test also catches NaN, which 0 / 0 yields for a zero radius at zero
        // distance.
        if (!(f > 0.0f))
            return Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        const Vector3f toward = Vector3f(c.x, c.y + 0.5f * bounds.GetExtent().y, c.z) - position;
        const float length = Magnitude(toward);
        // A zero direction removes the force, but turbulence still applies.
        direction = length > 0.0f ? toward / length : Vector3f(0.0f, 0.0f, 0.0f);
        pulse *= f;
    }
    else if (transform != nullptr)
    {
        const Vector3f forward = transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
        const float length = Magnitude(forward);
        direction = length > 0.0f ? forward / length : Vector3f(0.0f, 0.0f, 0.0f);
    }
    const Vector3f force = direction * (pulse * m_WindMain);
    return Vector4f(force.x, force.y, force.z, pulse * m_WindTurbulence);
}

WindManager& WindManager::GetInstance()
{
    static WindManager instance;
    return instance;
}

float WindManager::GetWindTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
}

Vector4f WindManager::ComputeWindForce(const AABB& bounds)
{
    const float time = GetWindTime();
    Vector4f sum(0.0f, 0.0f, 0.0f, 0.0f);
    for (WindZoneList::Node* node = m_Zones.begin(); node != m_Zones.end(); node = node->GetNext())
    {
        const Vector4f f = node->GetData()->ComputeWindForce(bounds, time);
        sum = Vector4f(sum.x + f.x, sum.y + f.y, sum.z + f.z, sum.w + f.w);
    }
    return sum;
}
