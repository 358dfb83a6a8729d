#pragma once
// The network view as far as the network manager needs it: its id, group and owner, the per-player
// initial-state and scope bits (indexed by a player's init index), its nodes in the manager's view
// lists, and the entry points the manager calls for state. Sending and unpacking state are not
// built here: `Unpack` hands the message to a handler that a state-synchronising layer installs.
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Network/NetworkViewID.h"
#include "stand-ins/raknet/RakNetTypes.h"

struct NetworkMessageInfo
{
    double timestamp = -1.0;
    int sender = -1;
    NetworkViewID viewID;
};

class NetworkView : public Behaviour
{
    REGISTER_DERIVED_CLASS(NetworkView, Behaviour)

public:
    // Receives a state message (127 or 128) for a view; the stream stands after the view id.
    using UnpackHandler = void (*)(NetworkView& view, RakNet::BitStream& stream, NetworkMessageInfo& info,
                                   int messageID);

    NetworkView(MemLabelId label, ObjectCreationMode mode);

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    void SetViewID(const NetworkViewID& id) { m_ViewID = id; }
    unsigned GetGroup() const { return m_Group; }
    void SetGroup(unsigned group) { m_Group = group; }
    // The owner's address; binary address 0 while this process does not own the view.
    const RakNet::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    void SetOwnerAddress(const RakNet::SystemAddress& address) { m_OwnerAddress = address; }

    void SetInitState(int index, bool sent);
    bool GetInitState(int index) const;
    void SetScope(int index, bool inScope);
    bool GetScope(int index) const;
    // Forgets every initial state sent and the owner.
    void ClearInitStateAndOwner();

    void Unpack(RakNet::BitStream& stream, NetworkMessageInfo& info, int messageID);
    static void SetUnpackHandler(UnpackHandler handler);
    // State sends of the synchronising layer; nothing is sent by this form.
    void Send(const RakNet::SystemAddress& target, bool broadcast) {}
    void SendToAllButOwner() {}

    ListNode<NetworkView>& GetNode() { return m_Node; }
    ListNode<NetworkView>& GetAllNode() { return m_AllNode; }

private:
    NetworkViewID m_ViewID;
    unsigned m_Group = 0;
    RakNet::SystemAddress m_OwnerAddress{0u, 0};
    std::vector<bool> m_InitState;
    std::vector<bool> m_Scope;
    ListNode<NetworkView> m_Node;
    ListNode<NetworkView> m_AllNode;
};

void RegisterClass_NetworkView();
