#pragma once
// Wind zones and the one manager that lists them while they are active and enabled. A zone blows
// along its forward axis everywhere (directional) or radially within a radius (spherical), with a
// strength that pulses over the wind time (the time since the level was loaded).
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

class AABB;

class WindZone : public Behaviour
{
    REGISTER_DERIVED_CLASS(WindZone, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum WindZoneMode
    {
        kDirectional = 0,
        kSpherical = 1
    };

    WindZone(MemLabelId label, ObjectCreationMode mode);
    ~WindZone() override;

    void AddToManager() override;
    void RemoveFromManager() override;

    // The wind on an axis-aligned box at a time in seconds: force x, y, z and turbulence.
    Vector4f ComputeWindForce(const AABB& bounds, float time) const;

    int GetMode() const { return m_Mode; }
    void SetMode(int mode) { m_Mode = mode; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetWindMain() const { return m_WindMain; }
    void SetWindMain(float value) { m_WindMain = value; }
    float GetWindTurbulence() const { return m_WindTurbulence; }
    void SetWindTurbulence(float value) { m_WindTurbulence = value; }
    float GetWindPulseMagnitude() const { return m_WindPulseMagnitude; }
    void SetWindPulseMagnitude(float value) { m_WindPulseMagnitude = value; }
    float GetWindPulseFrequency() const { return m_WindPulseFrequency; }
    void SetWindPulseFrequency(float value) { m_WindPulseFrequency = value; }

    // m_WindPulseMagnitude x (cos a + cos 0.375a + cos 0.05a) x 0.333 + 1.
    float ComputePulse(float a) const;

private:
    int m_Mode = kDirectional;
    float m_Radius = 20.0f;
    float m_WindMain = 1.0f;
    float m_WindTurbulence = 1.0f;
    float m_WindPulseMagnitude = 0.5f;
    float m_WindPulseFrequency = 0.01f;
    ListNode<WindZone> m_Node;

    friend class WindManager;
};

class WindManager
{
public:
    typedef ListT<WindZone> WindZoneList;

    static WindManager& GetInstance();
    WindZoneList& GetList() { return m_Zones; }
    // The summed wind of every listed zone on the box, at the current wind time.
    Vector4f ComputeWindForce(const AABB& bounds);
    // The time manager's time since the level finished loading; 0 without a time manager.
    static float GetWindTime();

private:
    WindZoneList m_Zones;
};

void RegisterClass_WindZone();
