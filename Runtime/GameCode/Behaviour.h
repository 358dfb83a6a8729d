#pragma once
// Behaviours: components with an enabled flag that take part in the per-frame update lists.
// A behaviour is registered with its lists exactly while it is enabled and its game object is
// active. The update-list managers tolerate behaviours adding and removing themselves while a
// pass iterates them: additions wait for the next pass.
#include <cstdint> // uint64_t
#include <map>

#include "Runtime/BaseClasses/GameObject.h"

class Behaviour : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Behaviour, Component)

public:
    Behaviour(MemLabelId label, ObjectCreationMode mode);
    ~Behaviour() override;

    static void InitializeClass();
    static void CleanupClass();

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void SetEnabled(bool enabled);
    // Each concrete behaviour registers its own list nodes. Classes that have no update work
    // (the engine's not-yet-built components) keep these empty.
    virtual void AddToManager() {}
    virtual void RemoveFromManager() {}
    // Called on a new clone of source (an object of the same class) before the source's data is
    // copied into it. The script component takes over the source's script binding here.
    virtual void PrepareCloneOf(const Behaviour& source) {}

    bool GetEnabled() const { return m_Enabled != 0; }
    // The count of changes to any behaviour's switch (SetEnabled turning it on or off): a reader
    // that kept what it read of many behaviours knows no switch moved while the count stands.
    static uint32_t GetEnabledChangeCount() { return s_EnabledChanges; }
    bool IsAddedToManager() const { return m_IsAdded != 0; }
    void UpdateEnabledState(bool active);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    DECLARE_OBJECT_SERIALIZE()

private:
    uint8_t m_Enabled;
    uint8_t m_IsAdded;
    static inline uint32_t s_EnabledChanges = 0;
};

template <class TransferFunction> void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

// A behaviour's node in an update list. Its place orders the behaviours of one execution order:
// the manager numbers a node as it joins the end of an active list, and a pass runs the nodes by
// their place, so a node taken out of the walk for a while (a resting behaviour) goes back where
// it stood. 0: not placed (pending, or never in an active list). A marker of a pass carries no
// behaviour.
class BehaviourListNode : public ListNode<Behaviour>
{
public:
    explicit BehaviourListNode(Behaviour* data = nullptr) : ListNode<Behaviour>(data) {}
    uint64_t GetPlace() const { return m_Place; }

private:
    friend class BaseBehaviourManager;
    uint64_t m_Place = 0;
};

// Update lists ordered by execution order (ascending). Nodes added since the last pass wait in a
// pending list and join the end of the active list at the start of the next pass.
class BaseBehaviourManager
{
public:
    typedef ListT<Behaviour> List;
    virtual ~BaseBehaviourManager();
    virtual void Update() = 0;

    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    void RemoveBehaviour(BehaviourListNode& node);
    // Puts a node taken off its list (a behaviour whose update had nothing to do, given work
    // again) straight back into the active list: into the part not yet visited when a pass is
    // walking that list, so that it runs later in the same pass, else at the list's end.
    void ResumeBehaviour(BehaviourListNode& node, int executionOrder);
    // Takes a node of an active list out of the walk, keeping its place: a behaviour whose update
    // has nothing to do until something it waits for changes costs the passes nothing meanwhile.
    // False, and nothing done, for a node that is pending or in no list.
    bool RestBehaviour(BehaviourListNode& node);
    // Puts a node taken out by RestBehaviour back at its place among the nodes of its execution
    // order: when a pass is walking that list and the place is still ahead of the behaviour it
    // ran last, the node runs later in that pass, as it would have had it stayed; else it runs
    // from the next pass on, at its place.
    void WakeBehaviour(BehaviourListNode& node, int executionOrder);
    void IntegrateLists();
    // Nodes in the active and pending lists (for tests; a resting node is in neither).
    size_t GetActiveCount() const;
    size_t GetPendingCount() const;

protected:
    template <class Operation> void CommonUpdate(Operation operation);

    struct Lists
    {
        List* active;
        List* pending;
    };
    Lists& ListsOf(int executionOrder);
    // Links the node at the end of the list under the next place.
    void PlaceAtEnd(List& list, BehaviourListNode& node);

    std::map<int, Lists> m_Lists;
    // The list a pass is walking and the marker closing its unvisited nodes (null between passes).
    List* m_PassList = nullptr;
    BehaviourListNode* m_PassMarker = nullptr;
    // The place of the behaviour the pass ran last (0 before its first).
    uint64_t m_PassPlace = 0;
    // The last place given out.
    uint64_t m_LastPlace = 0;
    // Set by AddBehaviour until the next IntegrateLists: most passes have nothing to integrate.
    bool m_HasPending = false;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};
class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};
class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BaseBehaviourManager& GetBehaviourManager();
BaseBehaviourManager& GetFixedBehaviourManager();
BaseBehaviourManager& GetLateBehaviourManager();
BaseBehaviourManager& GetUpdateManager();

void RegisterClass_Behaviour();
