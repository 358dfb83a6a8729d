/*
 * Stores the two occlusion components and passes a portal's state on to the scene. Loading and
 * SetOpen compute the state from m_Open and the game object, while deactivation forces the gate
 * open. The scene is called only once a gate index is set; setting the index pushes nothing by
 * itself.
 */
#include "Runtime/Camera/OcclusionPortal.h"

#include "Runtime/Camera/Scene.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS(OcclusionPortal)
IMPLEMENT_OBJECT_SERIALIZE(OcclusionPortal)
IMPLEMENT_CLASS(OcclusionArea)
IMPLEMENT_OBJECT_SERIALIZE(OcclusionArea)

namespace
{
constexpr TransferMetaFlags kVectorFlags = 0x200000;
}

template <class TransferFunction> void OcclusionPortal::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Open, "m_Open");
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center", kVectorFlags);
    transfer.Transfer(m_Size, "m_Size", kVectorFlags);
}

bool OcclusionPortal::CalculatePortalEnabled() const
{
    GameObject* go = GetGameObjectPtr();
    // Only an active game object with m_Open false closes the gate; an inactive one counts as open
    // whatever m_Open says.
    return go == nullptr || !go->IsActive() || m_Open;
}

void OcclusionPortal::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An index of -1 means no gate is assigned; cast to unsigned it would become a huge index.
    if (m_PortalIndex != -1)
        Kesto::GetScene().SetOcclusionPortalEnabled(static_cast<unsigned>(m_PortalIndex), CalculatePortalEnabled());
}

void OcclusionPortal::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Passes true instead of the computed state, so a closed portal stops blocking once
    // deactivated. m_Open is kept, and a later load call applies it again.
    if (m_PortalIndex != -1)
        Kesto::GetScene().SetOcclusionPortalEnabled(static_cast<unsigned>(m_PortalIndex), true);
}

void OcclusionPortal::SetOpen(bool open)
{
    m_Open = open;
    if (m_PortalIndex != -1)
        Kesto::GetScene().SetOcclusionPortalEnabled(static_cast<unsigned>(m_PortalIndex), CalculatePortalEnabled());
}

template <class TransferFunction> void OcclusionArea::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size", kVectorFlags);
    transfer.Transfer(m_Center, "m_Center", kVectorFlags);
    transfer.Transfer(m_IsViewVolume, "m_IsViewVolume");
    transfer.Align();
}

void OcclusionArea::Reset()
{
    Super::Reset();
    m_Size = Vector3f::one;
    m_Center = Vector3f::zero;
    m_IsViewVolume = true;
}
