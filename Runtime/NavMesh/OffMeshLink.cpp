#include "Runtime/NavMesh/OffMeshLink.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS(OffMeshLink)
IMPLEMENT_OBJECT_SERIALIZE(OffMeshLink)

namespace
{
// The layer no agent walks on: a link there is never made.
const unsigned int kNotWalkableLayer = 1;

NavMeshSettings* Settings()
{
    return GetNavMeshSettingsPtr();
}

dtNavMesh* SceneMesh()
{
    NavMeshSettings* settings = Settings();
    return settings != nullptr ? settings->GetInternalNavMesh() : nullptr;
}

float SqrDistance(const Vector3f& a, const float* b)
{
    const float dx = a.x - b[0], dy = a.y - b[1], dz = a.z - b[2];
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

OffMeshLink::OffMeshLink(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_NavMeshLayer(0), m_DtPolyRef(0), m_CostOverride(-1.0F), m_BiDirectional(true),
      m_Activated(true), m_AutoUpdatePositions(false), m_NeedsUpdate(false), m_DynamicPolyRef(0), m_ManagerHandle(-1)
{
}

OffMeshLink::~OffMeshLink()
{
    DisableDynamic(true);
}

void OffMeshLink::Register()
{
    if (m_ManagerHandle != -1)
        return;
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        manager->RegisterOffMeshLink(*this, m_ManagerHandle);
}

void OffMeshLink::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions)
    {
        m_NeedsUpdate = true;
        Register();
        return;
    }
    DisableDynamic(true);
    NavMeshSettings* settings = Settings();
    if (settings == nullptr || !settings->SetOffMeshPolyInstanceID(m_DtPolyRef, GetInstanceID()))
        return;
    settings->SetOffMeshPolyCostOverride(m_DtPolyRef, m_CostOverride);
    settings->SetOffMeshPolyAccess(m_DtPolyRef, m_Activated);
}

void OffMeshLink::AddToManager()
{
    if (m_DtPolyRef != 0)
    {
        if (NavMeshSettings* settings = Settings())
            settings->SetOffMeshPolyAccess(m_DtPolyRef, m_Activated);
    }
    else
        UpdatePositions();
}

void OffMeshLink::RemoveFromManager()
{
    if (m_DtPolyRef != 0)
    {
        if (NavMeshSettings* settings = Settings())
            settings->SetOffMeshPolyAccess(m_DtPolyRef, m_Activated);
    }
    DisableDynamic(true);
}

void OffMeshLink::UpdatePositions()
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActive())
        return;
    // A baked connection is switched off: the dynamic link takes its place.
    if (NavMeshSettings* settings = Settings())
        settings->SetOffMeshPolyAccess(m_DtPolyRef, false);
    DisableDynamic(false);
    EnableDynamic();
    m_NeedsUpdate = false;
}

void OffMeshLink::UpdateMovedPositions()
{
    if (m_NeedsUpdate)
        UpdatePositions();
    else if (m_AutoUpdatePositions)
    {
        m_NeedsUpdate = ShouldUpdateDynamic();
        if (m_NeedsUpdate)
            UpdatePositions();
    }
}

bool OffMeshLink::ShouldUpdateDynamic() const
{
    const Transform* start = m_Start;
    const Transform* end = m_End;
    if (start == nullptr || end == nullptr)
        return false;
    if (m_DynamicPolyRef == 0)
        return true;
    const dtNavMesh* mesh = SceneMesh();
    if (mesh == nullptr)
        return false;
    const dtDynamicOffMeshLinkData* link = mesh->GetDynamicOffMeshLinkData(m_DynamicPolyRef);
    if (link == nullptr)
        return true;
    const float limit = link->rad * link->rad;
    return SqrDistance(start->GetPosition(), &link->pos[0]) >= limit ||
           SqrDistance(end->GetPosition(), &link->pos[3]) >= limit;
}

void OffMeshLink::EnableDynamic()
{
    Register();
    if (m_DynamicPolyRef != 0 || !m_Activated)
        return;
    const Transform* start = m_Start;
    const Transform* end = m_End;
    dtNavMesh* mesh = SceneMesh();
    if (start == nullptr || end == nullptr || m_NavMeshLayer == kNotWalkableLayer || mesh == nullptr)
        return;
    const Vector3f a = start->GetPosition();
    const Vector3f b = end->GetPosition();
    m_DynamicPolyRef = mesh->AddDynamicOffMeshLink(&a.x, &b.x, GetInstanceID(), m_BiDirectional,
                                                   static_cast<unsigned char>(m_NavMeshLayer));
    if (m_DynamicPolyRef != 0)
        mesh->setOffMeshPolyCostOverride(m_DynamicPolyRef, m_CostOverride);
}

void OffMeshLink::DisableDynamic(bool unregister)
{
    if (unregister && m_ManagerHandle != -1)
    {
        if (NavMeshManager* manager = GetNavMeshManagerPtr())
            manager->UnregisterOffMeshLink(m_ManagerHandle);
        m_ManagerHandle = -1;
    }
    if (m_DynamicPolyRef == 0)
        return;
    if (dtNavMesh* mesh = SceneMesh())
        mesh->RemoveDynamicOffMeshLink(m_DynamicPolyRef);
    m_DynamicPolyRef = 0;
}

void OffMeshLink::OnNavMeshChanged()
{
    m_DynamicPolyRef = 0;
    m_NeedsUpdate = true;
}

void OffMeshLink::OnNavMeshCleanup()
{
    m_DynamicPolyRef = 0;
}

template <class TransferFunction> void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", kHideInEditorMask);
    transfer.Transfer(m_CostOverride, "m_CostOverride");
    transfer.Align();
    transfer.Transfer(m_BiDirectional, "m_BiDirectional");
    transfer.Transfer(m_Activated, "m_Activated");
    transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
}

void ExtractAgentLinkStates(const std::vector<NavMeshAgent*>& agents, std::vector<AgentLinkState>& states)
{
    states.clear();
    NavMeshManager* manager = GetNavMeshManagerPtr();
    const dtNavMesh* mesh = manager != nullptr ? manager->GetInternalNavMesh() : nullptr;
    if (mesh == nullptr)
        return;
    for (size_t i = 0; i < agents.size(); ++i)
    {
        const dtPolyRef ref = agents[i]->GetInternalAnimationPolyRef();
        if (ref == 0)
            continue;
        const int staticIndex = mesh->GetStaticOffMeshLinkIndexFromPolyRef(ref);
        int instanceID = 0;
        if (staticIndex == -1)
            mesh->getOffMeshLinkInstanceIDByRef(ref, &instanceID);
        if (staticIndex != -1 || instanceID != 0)
            states.push_back({static_cast<int>(i), mesh->decodePolyIdTile(ref), staticIndex, instanceID});
    }
}

void UpdateAgentLinkStates(const std::vector<AgentLinkState>& states, const std::vector<NavMeshAgent*>& agents)
{
    NavMeshManager* manager = GetNavMeshManagerPtr();
    const dtNavMesh* mesh = manager != nullptr ? manager->GetInternalNavMesh() : nullptr;
    for (const AgentLinkState& state : states)
    {
        if (state.agentIndex < 0 || state.agentIndex >= static_cast<int>(agents.size()))
            continue;
        dtPolyRef ref = 0;
        Object* owner = state.instanceID != 0 ? Object::IDToPointer(state.instanceID) : nullptr;
        if (owner != nullptr && owner->IsDerivedFrom<OffMeshLink>())
            ref = static_cast<OffMeshLink*>(owner)->GetDynamicPolyRef();
        else if (state.staticLinkIndex != -1 && mesh != nullptr)
            ref = mesh->GetPolyRefFromStaticOffMeshLinkIndex(state.tileIndex, state.staticLinkIndex);
        if (ref != 0)
            agents[state.agentIndex]->SetInternalAnimationPolyRef(ref);
    }
}
