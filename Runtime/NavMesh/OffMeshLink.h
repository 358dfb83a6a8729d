#pragma once
// The component that joins two points of the navigation mesh that no walkable polygons connect (a
// jump, a ladder, a door), between the positions of two transforms. A baked link holds the polygon
// of the off-mesh connection the mesh was built with and only sets its owner, cost and access; a
// dynamic one creates its connection in the live tile mesh and re-creates it when the mesh changes
// or (with m_AutoUpdatePositions) its ends move by the link's radius or more.
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/Serialize/SerializeTraits.h"

class NavMeshAgent;
class Transform;

class OffMeshLink : public Behaviour
{
    REGISTER_DERIVED_CLASS(OffMeshLink, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    OffMeshLink(MemLabelId label, ObjectCreationMode mode);
    ~OffMeshLink() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}
    void SmartReset() override {}
    void AddToManager() override;
    void RemoveFromManager() override;

    // Re-creates the dynamic link at the transforms' current positions.
    void UpdatePositions();
    // The per-frame check while the world is playing.
    void UpdateMovedPositions();
    bool ShouldUpdateDynamic() const;
    void EnableDynamic();
    void DisableDynamic(bool unregister);
    void OnNavMeshChanged();
    void OnNavMeshCleanup();

    dtPolyRef GetDynamicPolyRef() const { return m_DynamicPolyRef; }
    bool NeedsUpdate() const { return m_NeedsUpdate; }
    int GetManagerHandle() const { return m_ManagerHandle; }
    void SetManagerHandle(int handle) { m_ManagerHandle = handle; }

    unsigned int m_NavMeshLayer;
    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    unsigned int m_DtPolyRef;
    float m_CostOverride;
    bool m_BiDirectional;
    bool m_Activated;
    bool m_AutoUpdatePositions;

private:
    void Register();

    bool m_NeedsUpdate;
    dtPolyRef m_DynamicPolyRef;
    int m_ManagerHandle;
};

// Which link an agent is traversing, kept across one manager update so that the agent can be put
// back on the same link under its new polygon reference after tiles or dynamic links were rebuilt.
struct AgentLinkState
{
    int agentIndex;
    unsigned int tileIndex;
    int staticLinkIndex; // -1 for a dynamic link
    int instanceID;      // the owning link component of a dynamic link, 0 otherwise
};

void ExtractAgentLinkStates(const std::vector<NavMeshAgent*>& agents, std::vector<AgentLinkState>& states);
void UpdateAgentLinkStates(const std::vector<AgentLinkState>& states, const std::vector<NavMeshAgent*>& agents);

void RegisterClass_OffMeshLink();
