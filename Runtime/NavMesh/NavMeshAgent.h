/*
 * Keeps one agent's settings, destinations, heading, state bits and two handles together in a
 * single component. The settings are public fields, while the run-time values are private and
 * reached through small inline accessors. The handles are stored independently: m_AgentHandle says
 * whether the agent is in the crowd, and m_ManagerHandle is whatever SetManagerHandle was last
 * given. The accessors defined here just read or overwrite a field, so further work has to come
 * from the out-of-line methods.
 */
#pragma once
// The component that walks a game object on the navigation mesh as a member of the crowd: its
// serialized settings, crowd membership while the world plays, destinations turned into path
// requests, stopping distance and automatic re-pathing, and the write back of the simulated
// position and a turned heading to the transform. The navigation manager drives it every frame.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/DetourCrowd/DetourCrowd.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Transform;

class NavMeshAgent : public Behaviour
{
    REGISTER_DERIVED_CLASS(NavMeshAgent, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Run-time state bits.
    enum
    {
        // Each value is a separate bit, so they combine by OR: kUpdatePosition and kUpdateRotation
        // together give 3. The highest is 32, and m_State is an unsigned char, so a new flag must
        // stay at 128 or below to fit.
        kUpdatePosition = 1,
        kUpdateRotation = 2,
        kWithinStoppingDistance = 4,
        kStoppedOnRequest = 8,
        kStopFreezesHeading = 16,
        kDestinationRequested = 32,
    };

    NavMeshAgent(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshAgent() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void AddToCrowdSystem();
    void RemoveFromCrowdSystem();
    void ReinstateInCrowdSystem();
    void OnNavMeshChanged();
    void FillAgentParams(dtCrowdAgentParams& params) const;
    void CalculateDimensionScales(float& horizontal, float& vertical) const;
    void UpdateActiveAgentParameters();

    bool SetDestination(const Vector3f& target);
    float GetRemainingDistance() const;
    bool HasPath() const;
    bool IsPathValid() const;
    bool IsPathPartial() const;
    bool IsPathStale() const;
    bool IsOnOffMeshLink() const;
    void SetUpdatePosition(bool on);
    void SetBaseOffset(float offset);
    dtPolyRef GetInternalAnimationPolyRef() const;
    void SetInternalAnimationPolyRef(dtPolyRef ref);

    void UpdateState();
    void UpdateTransform(float deltaTime);
    void OnTransformChanged(int bits);

    // The handle doubles as the membership flag: -1 means outside the crowd, and any other value
    // counts as being in it.
    bool InCrowd() const { return m_AgentHandle != -1; }
    dtCrowdHandle GetCrowdHandle() const { return m_AgentHandle; }
    const dtCrowdAgent* GetCrowdAgent() const;
    int GetManagerHandle() const { return m_ManagerHandle; }
    void SetManagerHandle(int handle) { m_ManagerHandle = handle; }
    // This getter and the next return references to members, so a caller that keeps one sees later
    // changes and must not outlive the component.
    const Vector3f& GetDestinationOnMesh() const { return m_Destination; }
    const Vector3f& GetRequestedDestination() const { return m_RequestedDestination; }
    dtPolyRef GetDestinationPolyRef() const { return m_DestinationPolyRef; }
    unsigned char GetStateBits() const { return m_State; }
    // Replaces the whole set of bits. To change one flag, combine it with GetStateBits first, or
    // the others are lost.
    void SetStateBits(unsigned char bits) { m_State = bits; }
    float GetHeading() const { return m_Heading; }

    // Plain public settings: assigning one runs no code here, so the assignment by itself informs
    // nothing else.
    float m_Radius;
    float m_Speed;
    float m_Acceleration;
    int avoidancePriority;
    float m_AngularSpeed;
    float m_StoppingDistance;
    bool m_AutoTraverseOffMeshLink;
    bool m_AutoBraking;
    bool m_AutoRepath;
    float m_Height;
    float m_BaseOffset;
    unsigned int m_WalkableMask;
    int m_ObstacleAvoidanceType;

private:
    Transform* GetTransform() const;
    Vector3f GetPositionOnMesh() const;
    void StopOrResume(float remaining);
    void RepathIfStuck(float remaining);
    void UpdateRotation(Transform& transform, float deltaTime);
    void SetRadiusAndHeight(float radius, float height);

    Vector3f m_Destination;
    Vector3f m_RequestedDestination;
    float m_Heading;
    dtCrowdHandle m_AgentHandle;
    int m_ManagerHandle;
    dtPolyRef m_DestinationPolyRef;
    unsigned char m_State;
};

void RegisterClass_NavMeshAgent();
