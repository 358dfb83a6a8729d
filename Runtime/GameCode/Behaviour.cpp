#include "Runtime/GameCode/Behaviour.h"

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_ABSTRACT_CLASS_HAS_INIT(Behaviour)
IMPLEMENT_OBJECT_SERIALIZE(Behaviour)

namespace
{
BaseBehaviourManager* s_Managers[4] = {nullptr, nullptr, nullptr, nullptr};

template <class T> BaseBehaviourManager& ManagerAt(int index)
{
    if (s_Managers[index] == nullptr)
        s_Managers[index] = new T();
    return *s_Managers[index];
}
} // namespace

Behaviour::Behaviour(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_Enabled(1), m_IsAdded(0) {}

Behaviour::~Behaviour() {}

void Behaviour::InitializeClass()
{
    GetBehaviourManager();
    GetFixedBehaviourManager();
    GetLateBehaviourManager();
    GetUpdateManager();
}

void Behaviour::CleanupClass()
{
    for (BaseBehaviourManager*& manager : s_Managers)
    {
        delete manager;
        manager = nullptr;
    }
}

void Behaviour::SetEnabled(bool enabled)
{
    if ((m_Enabled != 0) == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    ++s_EnabledChanges;
    GameObject* go = GetGameObjectPtr();
    UpdateEnabledState(go != nullptr && go->IsActive());
}

void Behaviour::UpdateEnabledState(bool active)
{
    if (active)
    {
        if ((m_Enabled != 0) == (m_IsAdded != 0))
            return;
        if (m_Enabled)
        {
            m_IsAdded = 1;
            AddToManager();
        }
        else
        {
            m_IsAdded = 0;
            RemoveFromManager();
        }
    }
    else if (m_IsAdded)
    {
        m_IsAdded = 0;
        RemoveFromManager();
    }
}

void Behaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    GameObject* go = GetGameObjectPtr();
    UpdateEnabledState(go != nullptr && go->IsActive());
}

void Behaviour::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (m_IsAdded)
    {
        m_IsAdded = 0;
        RemoveFromManager();
    }
}

// ---------------------------------------------------------------------------------------------
// Update lists

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
    {
        delete entry.second.active; // the list's destructor unlinks every node left in it
        delete entry.second.pending;
    }
    m_Lists.clear();
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    std::map<int, Lists>::iterator it = m_Lists.find(executionOrder);
    if (it == m_Lists.end())
        it = m_Lists.insert(std::make_pair(executionOrder, Lists{new List(), new List()})).first;
    node.RemoveFromList();
    it->second.pending->push_back(node);
    m_HasPending = true;
}

void BaseBehaviourManager::RemoveBehaviour(BehaviourListNode& node)
{
    node.RemoveFromList();
}

void BaseBehaviourManager::ResumeBehaviour(BehaviourListNode& node, int executionOrder)
{
    std::map<int, Lists>::iterator it = m_Lists.find(executionOrder);
    if (it == m_Lists.end())
        it = m_Lists.insert(std::make_pair(executionOrder, Lists{new List(), new List()})).first;
    if (m_PassMarker != nullptr && m_PassList == it->second.active)
        node.InsertBefore(*m_PassMarker);
    else
        it->second.active->push_back(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    if (!m_HasPending)
        return;
    m_HasPending = false;
    for (auto& entry : m_Lists)
        entry.second.active->append(*entry.second.pending);
}

size_t BaseBehaviourManager::GetActiveCount() const
{
    // Behaviours only: an update under way holds a marker among them.
    size_t n = 0;
    for (const auto& entry : m_Lists)
        for (const BehaviourListNode* i = entry.second.active->begin(); i != entry.second.active->end();
             i = i->GetNext())
            n += i->GetData() != nullptr ? 1 : 0;
    return n;
}

size_t BaseBehaviourManager::GetPendingCount() const
{
    size_t n = 0;
    for (const auto& entry : m_Lists)
        n += entry.second.pending->size();
    return n;
}

template <class Operation> void BaseBehaviourManager::CommonUpdate(Operation operation)
{
    IntegrateLists();
    for (auto& entry : m_Lists)
    {
        List& active = *entry.second.active;
        // A marker without a behaviour closes the nodes not yet visited; each visited node goes
        // back to the end of the list, behind the marker, before its behaviour runs, so removals
        // and re-additions during the call only ever touch lists, never this loop's position. The
        // list is walked once: nothing moves the unvisited nodes aside first.
        BehaviourListNode marker(nullptr);
        active.push_back(marker);
        List* const outerList = m_PassList;
        BehaviourListNode* const outerMarker = m_PassMarker;
        m_PassList = &active;
        m_PassMarker = &marker;
        while (active.begin() != &marker)
        {
            BehaviourListNode* node = active.begin();
            active.push_back(*node);
            // A marker of an update running around this one stands for no behaviour.
            if (Behaviour* behaviour = node->GetData())
                operation(*behaviour);
        }
        m_PassList = outerList;
        m_PassMarker = outerMarker;
        marker.RemoveFromList();
    }
}

void BehaviourManager::Update()
{
    CommonUpdate([](Behaviour& b) { b.Update(); });
}

void FixedBehaviourManager::Update()
{
    CommonUpdate([](Behaviour& b) { b.FixedUpdate(); });
}

void LateBehaviourManager::Update()
{
    CommonUpdate([](Behaviour& b) { b.LateUpdate(); });
}

void UpdateManager::Update()
{
    CommonUpdate([](Behaviour& b) { b.Update(); });
}

BaseBehaviourManager& GetBehaviourManager()
{
    return ManagerAt<BehaviourManager>(0);
}
BaseBehaviourManager& GetFixedBehaviourManager()
{
    return ManagerAt<FixedBehaviourManager>(1);
}
BaseBehaviourManager& GetLateBehaviourManager()
{
    return ManagerAt<LateBehaviourManager>(2);
}
BaseBehaviourManager& GetUpdateManager()
{
    return ManagerAt<UpdateManager>(3);
}
