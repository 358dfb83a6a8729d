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

BaseBehaviourManager::Lists& BaseBehaviourManager::ListsOf(int executionOrder)
{
    std::map<int, Lists>::iterator it = m_Lists.find(executionOrder);
    if (it == m_Lists.end())
        it = m_Lists.insert(std::make_pair(executionOrder, Lists{new List(), new List()})).first;
    return it->second;
}

void BaseBehaviourManager::PlaceAtEnd(List& list, BehaviourListNode& node)
{
    node.m_Place = ++m_LastPlace;
    list.push_back(node);
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    Lists& lists = ListsOf(executionOrder);
    node.RemoveFromList();
    node.m_Place = 0;
    lists.pending->push_back(node);
    m_HasPending = true;
}

void BaseBehaviourManager::RemoveBehaviour(BehaviourListNode& node)
{
    node.RemoveFromList();
}

void BaseBehaviourManager::ResumeBehaviour(BehaviourListNode& node, int executionOrder)
{
    Lists& lists = ListsOf(executionOrder);
    node.RemoveFromList();
    // The last place either way: before the marker is the end of the nodes the pass still runs.
    node.m_Place = ++m_LastPlace;
    if (m_PassMarker != nullptr && m_PassList == lists.active)
        node.InsertBefore(*m_PassMarker);
    else
        lists.active->push_back(node);
}

bool BaseBehaviourManager::RestBehaviour(BehaviourListNode& node)
{
    if (!node.IsInList() || node.m_Place == 0)
        return false;
    // Unlinking never moves a pass's position: the walk takes the node at its list's head.
    node.RemoveFromList();
    return true;
}

namespace
{
// The first behaviour's node in [from, to) placed after `place`, else `to` (markers skipped).
BehaviourListNode* FirstPlacedAfter(ListNode<Behaviour>* from, ListNode<Behaviour>* to, uint64_t place)
{
    for (ListNode<Behaviour>* i = from; i != to; i = i->GetNext())
        if (i->GetData() != nullptr && static_cast<BehaviourListNode*>(i)->GetPlace() > place)
            return static_cast<BehaviourListNode*>(i);
    return static_cast<BehaviourListNode*>(to);
}
} // namespace

void BaseBehaviourManager::WakeBehaviour(BehaviourListNode& node, int executionOrder)
{
    if (node.IsInList())
        return;
    List& active = *ListsOf(executionOrder).active;
    // Between passes the list runs in place order from its head. A pass moves each node it takes
    // behind its marker: the nodes still to run stand before the marker, those run after it, each
    // part in place order.
    ListNode<Behaviour>* next;
    if (m_PassMarker != nullptr && m_PassList == &active)
        next = node.m_Place > m_PassPlace ? FirstPlacedAfter(active.begin(), m_PassMarker, node.m_Place)
                                          : FirstPlacedAfter(m_PassMarker->GetNext(), active.end(), node.m_Place);
    else
        next = FirstPlacedAfter(active.begin(), active.end(), node.m_Place);
    node.InsertBefore(*next);
}

void BaseBehaviourManager::IntegrateLists()
{
    if (!m_HasPending)
        return;
    m_HasPending = false;
    for (auto& entry : m_Lists)
        while (ListNode<Behaviour>* node = entry.second.pending->first())
            PlaceAtEnd(*entry.second.active, *static_cast<BehaviourListNode*>(node));
}

size_t BaseBehaviourManager::GetActiveCount() const
{
    // Behaviours only: an update under way holds a marker among them.
    size_t n = 0;
    for (const auto& entry : m_Lists)
        for (const ListNode<Behaviour>* i = entry.second.active->begin(); i != entry.second.active->end();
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
        const uint64_t outerPlace = m_PassPlace;
        m_PassList = &active;
        m_PassMarker = &marker;
        m_PassPlace = 0;
        while (active.begin() != &marker)
        {
            BehaviourListNode* node = static_cast<BehaviourListNode*>(active.begin());
            active.push_back(*node);
            // A marker of an update running around this one stands for no behaviour.
            if (Behaviour* behaviour = node->GetData())
            {
                m_PassPlace = node->m_Place;
                operation(*behaviour);
            }
        }
        m_PassList = outerList;
        m_PassMarker = outerMarker;
        m_PassPlace = outerPlace;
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
