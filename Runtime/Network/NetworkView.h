#pragma once
// The component that puts one game object on the network: its network-wide id, the component whose
// state it synchronises and how, its owner, and per connected player (indexed by the player's init
// index) whether the player is in scope and has been sent the initial state. The manager's state
// pass calls Send or SendToAllButOwner; packet dispatch hands incoming state to Unpack.
//
// Synchronisation modes: 0 off; 1 reliable and delta-compressed against the last state sent and
// received, sent only when something changed; any other value unreliable, every value on every pass.
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "stand-ins/raknet/RakNetTypes.h"

struct NetworkMessageInfo
{
    double timestamp = -1.0;
    int sender = -1;
    NetworkViewID viewID;
};

enum
{
    kStateSyncOff = 0,
    kStateSyncReliableDeltaCompressed = 1,
    kStateSyncUnreliable = 2,
};

class NetworkView : public Behaviour
{
    REGISTER_DERIVED_CLASS(NetworkView, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    NetworkView(MemLabelId label, ObjectCreationMode mode);
    ~NetworkView() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void SetupSceneViewID();

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // Sets the id and, from it, the owner.
    void SetViewID(const NetworkViewID& id);
    unsigned GetGroup() const { return m_Group; }
    void SetGroup(unsigned group) { m_Group = group; }
    int GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int mode);
    PPtr<Component> GetObserved() const { return m_Observed; }
    void SetObserved(Component* component) { m_Observed = component; }
    // The owner's address; binary address 0 while no owner is known.
    const RakNet::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    bool HasReceivedInitialState() const { return m_HasReceivedInitialState; }

    bool CheckScope(int initIndex);
    void SetScope(unsigned initIndex, bool inScope);
    void SetInitState(int initIndex, bool sent);
    bool GetInitState(int initIndex) const;
    // Forgets every initial state sent and the owner.
    void ClearInitStateAndOwner();

    // Writes one state message (127 or 128) into `stream`; whether anything is worth sending.
    bool Pack(RakNet::BitStream& stream, std::vector<char>* newState, const char* previousState, int previousSize,
              int messageID);
    // Reads a state message; the stream stands after the view id.
    void Unpack(RakNet::BitStream& stream, NetworkMessageInfo& info, int messageID);
    void Send(const RakNet::SystemAddress& address, bool broadcast);
    void SendToAllButOwner() { Send(m_OwnerAddress, true); }

    // Sends the script call `name` of this view with `arguments` (packed as the receiving method's
    // parameters are read) in `mode`: bits 0-1 0 the server, 1 every other peer, 2 every peer; bit 2
    // buffered on the server for later joiners. A server runs a mode-0 or mode-2 call itself, a
    // client a mode-2 call. False when nothing could be sent or run.
    bool RPC(const char* name, int mode, RakNet::BitStream& arguments);
    // The same call to the one player `player` (mode 3, relayed by the server for a client).
    bool RPCToPlayer(const char* name, int player, RakNet::BitStream& arguments);

    const std::vector<char>& GetLastPackState() const { return m_LastPackState; }
    const std::vector<char>& GetLastUnpackState() const { return m_LastUnpackState; }
    ListNode<NetworkView>& GetNode() { return m_Node; }
    ListNode<NetworkView>& GetAllNode() { return m_AllNode; }

private:
    void SendStateTo(const std::vector<int>& players, RakNet::BitStream& stream, RakNet::PacketReliability reliability,
                     bool initial);

    int m_StateSynchronization = kStateSyncReliableDeltaCompressed;
    PPtr<Component> m_Observed;
    NetworkViewID m_ViewID;

    RakNet::SystemAddress m_OwnerAddress{0u, 0};
    unsigned m_Group = 0;
    std::vector<char> m_LastPackState;
    std::vector<char> m_LastUnpackState;
    // The next new state; swapped with the recorded one after a send, so steady passes reuse both.
    std::vector<char> m_NextState;
    std::vector<bool> m_InitState;
    std::vector<bool> m_Scope;
    bool m_HasReceivedInitialState = false;
    ListNode<NetworkView> m_Node;
    ListNode<NetworkView> m_AllNode;
};

void RegisterClass_NetworkView();
