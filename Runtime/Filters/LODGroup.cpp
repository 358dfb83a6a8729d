/*
 * Keeps a level-of-detail group in step with its selection record in the manager and with the
 * scene nodes of its renderers. Loading an active group, or changing the levels or enabled flag of
 * a registered one, runs Create, which obtains an index and then claims the renderers; Cleanup
 * releases the claims first and the record after. The shared state is m_ManagerIndex: -1 means not
 * registered, 0 registered without a record, and a positive value names the record. The manager
 * can move a record when another group leaves, and then tells its owner so that the scene nodes
 * follow.
 */
#include "Runtime/Filters/LODGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(LODGroup)
IMPLEMENT_OBJECT_SERIALIZE(LODGroup)

namespace
{
// The scale bit of "OnTransformChanged".
constexpr int kTransformScale = 8;
// Transition heights up to this value count as no fade at all.
constexpr float kMinimumTransitionHeight = 0.00001F;

void HandleTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<LODGroup*>(receiver)->OnTransformChanged(data.GetData<int>());
}
} // namespace

// ---- LODGroupManager: the operations that read a group ----------------------------------------

void LODGroupManager::AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize)
{
    // Taken before the push, so it is the position the new record is about to get.
    const int index = GetLODGroupCount();
    m_SelectionData.push_back(LODSelectionData());
    group.NotifyLODGroupManagerIndexChange(index);
    UpdateLODGroupParameters(index, group, worldReferencePoint, worldSize);
}

// Turns screen heights into switching distances, so it must run again whenever the levels or the
// world size change. With worldSize 2 and heights 0.6, 0.3 and 0.1 the distances are about 3.33,
// 6.67 and 20, and maxDistanceSqr becomes 400.
void LODGroupManager::UpdateLODGroupParameters(int index, LODGroup& group, const Vector3f& worldReferencePoint,
                                               float worldSize)
{
    LODSelectionData& data = m_SelectionData[index];
    data.worldReferencePoint = worldReferencePoint;
    data.owner = &group;
    data.lodCount = std::min(group.GetLODCount(), kMaximumLODLevels);
    float largest = 0.0F;
    for (int i = 0; i < data.lodCount; ++i)
    {
        data.lodDistances[i] = worldSize / group.GetLOD(i).screenRelativeHeight;
        largest = std::max(largest, data.lodDistances[i]);
    }
    data.maxDistanceSqr = largest * largest;
    const float transition = group.GetScreenRelativeTransitionHeight();
    if (transition > kMinimumTransitionHeight && data.lodCount > 0)
    {
        const float h0 = group.GetLOD(0).screenRelativeHeight;
        // The extra distance at which level 0 shrinks from h0 to h0 minus the transition. With
        // worldSize 2, h0 0.6 and transition 0.1 this is 2 / 0.5 - 2 / 0.6, about 0.67.
        data.fadeDistance = worldSize / (h0 - transition) - worldSize / h0;
    }
    else
        data.fadeDistance = 0.0F;
}

// Fills the hole with the last record, so removal moves at most one other group. Indices held
// elsewhere for that last record are stale afterwards, which is why its owner is notified.
void LODGroupManager::RemoveLODGroup(LODGroup& group)
{
    const int index = group.GetManagerIndex();
    const int last = GetLODGroupCount() - 1;
    // Index 0 marks a disabled group and -1 an unregistered one; neither has a record to remove.
    if (index <= 0 || index > last)
        return;
    if (index != last)
    {
        m_SelectionData[index] = m_SelectionData[last];
        if (LODGroup* moved = m_SelectionData[index].owner)
            moved->NotifyLODGroupManagerIndexChange(index);
    }
    m_SelectionData.pop_back();
    group.NotifyLODGroupManagerIndexChange(-1);
}

// ---- LODGroup -------------------------------------------------------------------------------------

template <class TransferFunction> void LODGroup::LODRenderer::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(renderer, "renderer");
}

template <class TransferFunction> void LODGroup::LOD::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
    transfer.Transfer(renderers, "renderers");
}

// The manager index and the cached renderers are left out: they are runtime state that Create
// builds again after loading.
template <class TransferFunction> void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask);
}

LODGroup::LODGroup(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

// Harmless after Deactivate, because Cleanup returns at once when the index is already -1.
LODGroup::~LODGroup()
{
    Cleanup();
}

void LODGroup::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(LODGroup), kTransformChanged, &HandleTransformChanged, ClassID_int);
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LocalReferencePoint = Vector3f::zero;
    m_Size = 1.0F;
    m_ScreenRelativeTransitionHeight = 0.0F;
    m_Enabled = true;
}

// Starts with three levels in falling height order and no renderers in them.
void LODGroup::SmartReset()
{
    Super::SmartReset();
    m_LODs.clear();
    for (float height : {0.6F, 0.3F, 0.1F})
    {
        LOD lod;
        lod.screenRelativeHeight = height;
        m_LODs.push_back(lod);
    }
}

// Cuts surplus levels from the end, so the first ones survive. This also bounds the shifts that
// make one mask bit per level.
void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_LODs.size() > static_cast<size_t>(LODGroupManager::kMaximumLODLevels))
        m_LODs.resize(LODGroupManager::kMaximumLODLevels);
}

void LODGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (GetGameObjectPtr() != nullptr)
    {
        // A load can reach a group that is already registered. Without this, Create would push a
        // second record and lose the index of the first.
        Cleanup();
        if (IsActive())
            Create();
    }
    else
        Cleanup();
    SyncLODGroupManager();
}

void LODGroup::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

// An unregistered group stays unregistered, so setters may call this at any time. A disabled group
// has index 0, not -1, and therefore passes the test and can gain a record when it is enabled.
void LODGroup::SyncLODGroupManager()
{
    if (m_ManagerIndex == -1)
        return;
    Cleanup();
    Create();
}

void LODGroup::SetLODs(const std::vector<LOD>& lods)
{
    // The list may be replaced before the old claims are released, since Cleanup walks
    // m_CachedRenderers and not m_LODs.
    m_LODs = lods;
    CheckConsistency();
    SyncLODGroupManager();
}

void LODGroup::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    SyncLODGroupManager();
}

void LODGroup::Create()
{
    if (m_Enabled)
        GetLODGroupManager().AddLODGroup(*this, GetWorldReferencePoint(), GetWorldSpaceScale() * m_Size);
    else
        m_ManagerIndex = 0;
    // Must follow the index assignment above, because the index is written into each claimed
    // renderer's scene node.
    RegisterCachedRenderers();
}

// Can be called repeatedly. The manager may already be gone, in which case the renderers are still
// released and the index is still reset.
void LODGroup::Cleanup()
{
    if (m_ManagerIndex == -1)
        return;
    ClearCachedRenderers();
    LODGroupManager* manager = GetLODGroupManagerPtr();
    if (m_ManagerIndex != 0 && manager != nullptr)
        manager->RemoveLODGroup(*this);
    m_ManagerIndex = -1;
}

Vector3f LODGroup::GetWorldReferencePoint() const
{
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

// Uses the largest axis by magnitude, so a scale of (1, -3, 2) gives 3 and mirroring does not make
// the size negative.
float LODGroup::GetWorldSpaceScale() const
{
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    if (transform == nullptr)
        return 1.0F;
    const Vector3f scale = transform->GetWorldScaleLossy();
    return std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
}

void LODGroup::GetLODGroupIndexAndMask(Renderer* renderer, unsigned* index, unsigned* mask) const
{
    unsigned bits = 0;
    if (renderer != nullptr)
    {
        // Comparing instance IDs avoids resolving the listed references.
        const int id = renderer->GetInstanceID();
        for (size_t i = 0; i < m_LODs.size(); ++i)
            for (const LODRenderer& listed : m_LODs[i].renderers)
                if (listed.renderer.GetInstanceID() == id)
                {
                    // One bit per level: a renderer listed in levels 0 and 2 yields 1 | 4 = 5. The
                    // break leaves just this level's list, so later levels are still searched.
                    bits |= 1u << i;
                    break;
                }
    }
    *mask = bits;
    *index = static_cast<unsigned>(m_ManagerIndex);
}

// Moves the last entry into the gap, so the order of the cache is not kept. The renderer's back
// link and scene node are not touched here.
void LODGroup::RemoveFromCachedRenderers(Renderer* renderer)
{
    std::vector<Renderer*>::iterator found = std::find(m_CachedRenderers.begin(), m_CachedRenderers.end(), renderer);
    if (found == m_CachedRenderers.end())
        return;
    *found = m_CachedRenderers.back();
    m_CachedRenderers.pop_back();
}

void LODGroup::NotifyLODGroupManagerIndexChange(int index)
{
    m_ManagerIndex = index;
    Kesto::Scene* scene = Kesto::GetScenePtr();
    if (index < 0 || scene == nullptr)
        return;
    // During Create the cache is still empty and this loop does nothing; it matters when the
    // manager moves the record of a group that has claimed renderers. The level bits are read back
    // and kept, as just the index changed.
    for (Renderer* renderer : m_CachedRenderers)
        if (renderer->IsInScene())
            scene->SetLODGroup(renderer->GetSceneHandle(), static_cast<unsigned>(index),
                               scene->GetRendererNode(renderer->GetSceneHandle()).lodIndexMask);
}

// A scale change alters every switching distance and needs the full update; other changes just
// move the reference point. A mask of 9 contains the bit 8 and takes the full path.
void LODGroup::OnTransformChanged(int changeMask)
{
    if (m_ManagerIndex == -1 || m_ManagerIndex == 0)
        return;
    LODGroupManager& manager = GetLODGroupManager();
    if ((changeMask & kTransformScale) != 0)
        manager.UpdateLODGroupParameters(m_ManagerIndex, *this, GetWorldReferencePoint(),
                                         GetWorldSpaceScale() * m_Size);
    else
        manager.SetWorldReferencePoint(m_ManagerIndex, GetWorldReferencePoint());
}

// Claims each listed renderer for this group. The first listing sets the back link and caches the
// pointer, so a renderer in several levels is cached once; a renderer owned by another group stays
// with it and is reported.
void LODGroup::RegisterCachedRenderers()
{
    Kesto::Scene& scene = Kesto::GetScene();
    for (size_t i = 0; i < m_LODs.size(); ++i)
        for (const LODRenderer& listed : m_LODs[i].renderers)
        {
            Renderer* renderer = listed.renderer.Resolve();
            if (renderer == nullptr)
                continue;
            const unsigned bit = 1u << i;
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr)
            {
                renderer->SetLODGroup(this);
                if (renderer->IsInScene())
                    scene.SetLODGroup(renderer->GetSceneHandle(), static_cast<unsigned>(m_ManagerIndex), bit);
                m_CachedRenderers.push_back(renderer);
            }
            else if (owner != this)
            {
                const std::string text = "Renderer '" + std::string(renderer->GetName()) +
                                         "' is registered with more than one LODGroup ('" + GetName() + "' and '" +
                                         owner->GetName() + "').";
                DebugStringToFile(text.c_str(), 0, __FILE__, __LINE__, kScriptingWarning, renderer->GetInstanceID());
            }
            else if (renderer->IsInScene())
            {
                // A further level of a renderer already claimed here: its bit joins those present.
                // Listed in levels 0 and 1, the mask goes from 1 to 3.
                const SceneNode& node = scene.GetRendererNode(renderer->GetSceneHandle());
                scene.SetLODGroup(renderer->GetSceneHandle(), node.lodGroup, node.lodIndexMask | bit);
            }
        }
}

void LODGroup::ClearCachedRenderers()
{
    // At shutdown the registry may be gone before the group: only the back links are cleared.
    Kesto::Scene* scene = Kesto::GetScenePtr();
    for (Renderer* renderer : m_CachedRenderers)
    {
        renderer->SetLODGroup(nullptr);
        if (scene != nullptr && renderer->IsInScene())
            scene->SetLODGroup(renderer->GetSceneHandle(), 0, 0);
    }
    m_CachedRenderers.clear();
}
