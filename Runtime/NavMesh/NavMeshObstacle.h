#pragma once
// The component that makes a game object an obstacle for navigating agents: an upright cylinder in
// the crowd, or (with m_Carve) a box the carving system cuts out of the navigation mesh whenever it
// has moved, turned or been scaled by more than m_MoveThreshold since its last cut.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/DetourCrowd/DetourCrowd.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Transform;
struct NavMeshCarveData;
class Matrix4x4f;

class NavMeshObstacle : public Behaviour
{
    REGISTER_DERIVED_CLASS(NavMeshObstacle, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Change flags.
    enum
    {
        kPositionChanged = 1,
        kRotationChanged = 2,
        kScaleChanged = 4,
        kForceRebuild = 8,
    };

    NavMeshObstacle(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshObstacle() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset() override;
    int CalculateSupportedMessages() override { return 32; }
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    Vector3f GetScaledDimensions() const; // (radius, height, 0)
    void SetVelocity(const Vector3f& velocity);
    const Vector3f& GetVelocity() const { return m_Velocity; }

    void AddToCrowdSystem();
    void RemoveFromCrowdSystem();
    void AddOrRemoveObstacle();
    void OnNavMeshChanged();
    void OnNavMeshCleanup();
    void OnTransformChanged(int bits);

    bool NeedsRebuild() const;
    void WillRebuildNavmesh(NavMeshCarveData& data);
    void CalculateTransformAndSize(Matrix4x4f& transform, Vector3f& extents);

    bool InCrowd() const { return m_CrowdHandle != -1; }
    dtCrowdHandle GetCrowdHandle() const { return m_CrowdHandle; }
    int GetManagerHandle() const { return m_ManagerHandle; }
    void SetManagerHandle(int handle) { m_ManagerHandle = handle; }
    int GetCarveHandle() const { return m_CarveHandle; }
    void SetCarveHandle(int handle) { m_CarveHandle = handle; }
    int GetChangeFlags() const { return m_Status; }

    float m_Radius;
    float m_Height;
    float m_MoveThreshold;
    bool m_Carve;

private:
    Transform* GetTransform() const;
    Vector3f GetWorldPosition() const;

    Vector3f m_Velocity;
    Vector3f m_LastCarvedPosition;
    Quaternionf m_LastCarvedRotation;
    Vector3f m_LastCarvedScale;
    float m_LastCarvedExtentsSqr;
    dtCrowdHandle m_CrowdHandle;
    int m_ManagerHandle;
    int m_CarveHandle;
    int m_Status;
};

void RegisterClass_NavMeshObstacle();
