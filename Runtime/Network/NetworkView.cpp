/*
 * Replicates one observed component between peers and sends remote calls addressed by view id. On
 * the sending side Send sorts the players into those who already have an initial state and those
 * who need one, Pack writes the packet and SendStateTo delivers it, wrapped for players behind the
 * relay proxy. On the receiving side Unpack decodes the same layout into the observed component.
 * In delta mode both ends keep the last state as the base of the next one, so the two records must
 * advance in step. The scratch lists and streams are shared by all views, so sending must not be
 * nested or run on two threads.
 */
#include "Runtime/Network/NetworkView.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkViewRPC.h"
#include "Runtime/Network/PackStateSpecialized.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"

IMPLEMENT_CLASS_HAS_INIT(NetworkView)
IMPLEMENT_OBJECT_SERIALIZE(NetworkView)

using namespace RakNet;

namespace
{
// Class ids of the observed kinds the state pass knows.
constexpr int kRigidbodyClassID = 54;
constexpr int kTransformClassID = 4;
constexpr int kAnimationClassID = 111;
constexpr int kScriptClassID = 114;
// The type-tree meta flag the saved view id carries.
constexpr TransferMetaFlags kViewIDMetaFlag = 16;
// The persistent manager's flag for objects read from a file.
constexpr int kAwakeFromFileFlag = 1;

// The saved form of a view id: the level prefix is not saved.
struct SavedViewID
{
    DECLARE_SERIALIZE(NetworkViewID)
    static constexpr bool MightContainPPtr() { return false; }
    unsigned int m_ID = 0;
    unsigned int m_Type = 0;
};

template <class TransferFunction> void SavedViewID::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ID, "m_ID");
    transfer.Transfer(m_Type, "m_Type");
}

// Selects the serializer in both Pack and Unpack, so a new kind needs a case in each of them.
enum class ObservedKind
{
    None,
    Rigidbody,
    Transform,
    Animation,
    Script,
    Unsupported
};

// Tests for derived classes rather than equal ids, so a subclass of a supported component is
// handled like its base. Pack and Unpack rely on this result for their casts.
ObservedKind KindOf(Component* observed)
{
    if (observed == nullptr)
        return ObservedKind::None;
    const int id = observed->GetClassID();
    if (Object::IsDerivedFromClassID(id, kRigidbodyClassID))
        return ObservedKind::Rigidbody;
    if (Object::IsDerivedFromClassID(id, kTransformClassID))
        return ObservedKind::Transform;
    if (Object::IsDerivedFromClassID(id, kAnimationClassID))
        return ObservedKind::Animation;
    if (Object::IsDerivedFromClassID(id, kScriptClassID))
        return ObservedKind::Script;
    return ObservedKind::Unsupported;
}

// Existing choices survive, while new entries start as true, so a player is in scope until someone
// says otherwise.
void ResizeKeepingNewBitsSet(std::vector<bool>& bits, size_t size)
{
    bits.resize(size, true);
}

// Scratch lists of the state pass (player table positions), reused so steady passes allocate nothing.
std::vector<int> gUpdateList;
std::vector<int> gInitialList;
BitStream gPackStream;
// Separate from gPackStream because a wrapped packet holds a copy of the packed one, which further
// players may still need unwrapped.
BitStream gWrapStream;
} // namespace

NetworkView::NetworkView(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_Node(this), m_AllNode(this)
{
}

// The manager's lists link to nodes inside this object, so both must be unlinked before the memory
// goes away.
NetworkView::~NetworkView()
{
    m_Node.RemoveFromList();
    m_AllNode.RemoveFromList();
}

void NetworkView::InitializeClass()
{
    RegisterMonoRPC(&RegisterRPC);
}

template <class TransferFunction> void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A remap pass only deals with object references, and the observed component is the one this
    // class adds.
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Observed, "m_Observed");
        return;
    }
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    SavedViewID saved;
    saved.m_ID = m_ViewID.m_ID;
    saved.m_Type = m_ViewID.m_Type;
    transfer.Transfer(saved, "m_ViewID", kViewIDMetaFlag);
    // Only the two saved fields are copied back, so reading leaves the level prefix as it was;
    // AwakeFromLoad sets it afterwards for scene ids.
    if (transfer.IsReading())
    {
        m_ViewID.m_ID = saved.m_ID;
        m_ViewID.m_Type = saved.m_Type;
    }
}

void NetworkView::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A process without a network manager (a data tool) keeps its views out of any registry.
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // Awaking can happen more than once for the same object, and the node must not be linked a
    // second time.
    if (!m_AllNode.IsInList())
        manager->AddAllNetworkView(m_AllNode);
    // A view read from a scene file belongs to the level being loaded: its prefix is the level's
    // before its id is checked against the views already loaded. One stored without a scene id, or
    // with one another view of the level already has, gets the next free one, so no two views share
    // an id (a shared one sends every peer's calls and states for both to whichever is found
    // first). Every peer loads the file's views in the same order and so numbers them alike.
    const bool fromFile = (int(mode) & kAwakeFromFileFlag) != 0;
    if (fromFile && m_ViewID.IsSceneID())
        m_ViewID.ReplaceLevelPrefix(manager->GetLevelPrefix());
    GameObject* go = GetGameObjectPtr();
    // Besides views from a file, an active object's view gets its scene id outside play mode. A
    // view created during play is left alone here and receives its id through SetViewID.
    if (fromFile || (go != nullptr && go->IsActive() && !IsWorldPlaying()))
        SetupSceneViewID();
}

// Afterwards the view holds whatever id the manager returned, which may differ from the stored one
// when that was already in use.
void NetworkView::SetupSceneViewID()
{
    NetworkManager& manager = GetNetworkManager();
    if (m_ViewID.IsUnassigned())
    {
        if (manager.GetDebugLevel() >= 1)
            DebugStringToFile("Allocating scene view ID to new object", 0, "", 0, kLog, GetInstanceID(), 0);
        m_ViewID = manager.AllocateSceneViewID();
    }
    else
        m_ViewID = manager.ValidateSceneViewID(this, m_ViewID);
}

// Only an empty or dangling reference is replaced, with the Transform of the same game object; a
// component that was already chosen stays.
void NetworkView::Reset()
{
    Super::Reset();
    if (m_Observed.Resolve() == nullptr)
    {
        GameObject* go = GetGameObjectPtr();
        if (go != nullptr)
            m_Observed = go->QueryComponent<Transform>();
    }
}

// Unlinking first makes this usable both for adding and for moving, and keeps the view in at most
// one of the two lists. Without a manager it ends up in neither.
void NetworkView::AddToManager()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    m_Node.RemoveFromList();
    if (manager == nullptr)
        return;
    if (m_StateSynchronization != kStateSyncOff)
        manager->AddNetworkView(m_Node);
    else
        manager->AddNonSyncNetworkView(m_Node);
}

// Leaves m_AllNode linked, so the view stays in the manager's list of all views until it is
// destroyed.
void NetworkView::RemoveFromManager()
{
    m_Node.RemoveFromList();
}

// The mode decides which list the view belongs to, so a listed view is filed again. An unlisted
// one only stores the mode and is sorted when AddToManager runs.
void NetworkView::SetStateSynchronization(int mode)
{
    m_StateSynchronization = mode;
    if (m_Node.IsInList())
        AddToManager();
}

void NetworkView::SetViewID(const NetworkViewID& id)
{
    // A scene written without networking (a content build) assigns its views' ids with no manager
    // to ask: the id is kept and the owner stays unknown until a session loads the scene.
    NetworkManager* running = GetNetworkManagerPtr();
    if (running == nullptr)
    {
        m_OwnerAddress.binaryAddress = 0;
        m_ViewID = id;
        return;
    }
    NetworkManager& manager = *running;
    NetworkLog(nullptr, "Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(),
               id.ToString().c_str());
    // The owner follows from who allocated the id. Only a server can map another player's id to an
    // address; a client records 0, meaning unknown.
    if (manager.WasViewIdAllocatedByMe(id))
        m_OwnerAddress = manager.GetPlayerAddress();
    else if (manager.IsServer())
        m_OwnerAddress = manager.GetSystemAddressFromIndex(manager.GetNetworkViewIDOwner(id));
    else
        m_OwnerAddress.binaryAddress = 0;
    // Gives the scope one entry per init index the manager tracks. Entries beyond that count are
    // dropped, and added ones start in scope.
    ResizeKeepingNewBitsSet(m_Scope, manager.GetUsedInitIndexCount());
    m_ViewID = id;
}

// Not a pure query: an index beyond the list is recorded as in scope and then reported so. A
// negative index, the default of a player without one, is out of scope and must not reach the
// unsigned conversion.
bool NetworkView::CheckScope(int initIndex)
{
    if (initIndex < 0)
        return false;
    if (size_t(initIndex) < m_Scope.size())
        return m_Scope[size_t(initIndex)];
    SetScope(unsigned(initIndex), true);
    return true;
}

void NetworkView::SetScope(unsigned initIndex, bool inScope)
{
    const char* state = inScope ? "in" : "out of";
    if (initIndex < m_Scope.size())
    {
        m_Scope[initIndex] = inScope;
        NetworkInfo(nullptr, "Scope index %d is now %s scope for %s", int(initIndex), state,
                    m_ViewID.ToString().c_str());
        return;
    }
    // Indices in the gap are filled with false. With 2 entries, setting index 4 to true grows the
    // list to 5 and leaves 2 and 3 out of scope.
    m_Scope.resize(size_t(initIndex) + 1, false);
    m_Scope[initIndex] = inScope;
    NetworkInfo(nullptr, "New scope index %d is now %s scope for %s", int(initIndex), state,
                m_ViewID.ToString().c_str());
}

void NetworkView::SetInitState(int initIndex, bool sent)
{
    if (initIndex < 0)
        return;
    if (size_t(initIndex) < m_InitState.size())
    {
        m_InitState[size_t(initIndex)] = sent;
        NetworkInfo(nullptr, "Initial state being sent to index %d", initIndex);
        return;
    }
    // A missing entry already reads as not sent, so clearing one needs no growth.
    if (!sent)
        return;
    m_InitState.resize(size_t(initIndex) + 1, false);
    m_InitState[size_t(initIndex)] = true;
}

// An index that was never recorded counts as not sent, which makes Send choose the initial state
// for it.
bool NetworkView::GetInitState(int initIndex) const
{
    return initIndex >= 0 && size_t(initIndex) < m_InitState.size() && m_InitState[size_t(initIndex)];
}

// Makes the next Send treat every player as new and start with an initial state again. The scope
// choices are kept.
void NetworkView::ClearInitStateAndOwner()
{
    m_InitState.clear();
    m_OwnerAddress.binaryAddress = 0;
}

// Writes the header and then the observed state, and returns whether there is something to send.
// The header is in the stream even when the result is false. With newState and previousState null
// the state is packed without a record, as the modes other than delta need.
bool NetworkView::Pack(BitStream& stream, std::vector<char>* newState, const char* previousState, int previousSize,
                       int messageID)
{
    NetworkManager& manager = GetNetworkManager();
    Component* observed = m_Observed.Resolve();
    const ObservedKind kind = KindOf(observed);

    stream.Reset();
    // A client behind the proxy addresses its packets to the proxy, so the relay id has to be the
    // very first byte, ahead of the time stamp.
    if (manager.IsClient() && manager.GetUseProxy())
        stream.Write(uint8_t(kMsgProxyToServer));
    // The time stamp must come before the message id. The id byte plus an 8-byte time put
    // messageID at byte 9, which is where DispatchID looks for it.
    stream.Write(uint8_t(ID_TIMESTAMP));
    stream.Write(Time(manager.GetTimestamp()));
    stream.Write(uint8_t(messageID));
    m_ViewID.Write(stream);

    BitstreamPacker packer(stream, newState, previousState, previousSize, false);
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    switch (kind)
    {
        case ObservedKind::Rigidbody: return SerializeRigidbody(*reinterpret_cast<Rigidbody*>(observed), packer);
        case ObservedKind::Transform: return PackTransform(*static_cast<Transform*>(observed), packer);
        case ObservedKind::Animation: return SerializeAnimation(*reinterpret_cast<Animation*>(observed), packer);
        case ObservedKind::Script: return SerializeMono(*static_cast<ZedaDurerurod*>(observed), packer, info);
        case ObservedKind::Unsupported:
            NetworkError(this,
                         "Network View synchronization of  %s is not supported. Pack the state manually from a "
                         "script.",
                         observed->GetClassName());
            return false;
        case ObservedKind::None: return false;
    }
    return false;
}

// `players` holds positions in the manager's table, so the table must not change between filling
// the list and this call. A failed send is reported and the loop goes on with the next player.
void NetworkView::SendStateTo(const std::vector<int>& players, BitStream& stream, PacketReliability reliability,
                              bool initial)
{
    NetworkManager& manager = GetNetworkManager();
    RakPeerInterface* peer = manager.GetPeer();
    const std::vector<PlayerTable>& table = manager.GetPlayerTable();
    for (int position : players)
    {
        const PlayerTable& player = table[size_t(position)];
        // The proxy receives the packet in place of the player, so the player's own address
        // travels in the wrapper, followed by the unchanged packet bytes.
        if (player.m_Proxied)
        {
            gWrapStream.Reset();
            gWrapStream.Write(uint8_t(kMsgProxyWrapped));
            gWrapStream.Write(player.m_Address);
            gWrapStream.Write(reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed());
            if (!peer->Send(&gWrapStream, HIGH_PRIORITY, reliability, 0, manager.GetProxyAddress(), false))
                NetworkError(nullptr,
                             initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
            NetworkLog(nullptr,
                       initial ? "Sending initial state relay message through proxy, destination is %s"
                               : "Sending state update relay message through proxy, destination is %s",
                       player.m_Address.ToString(true).c_str());
        }
        else if (!peer->Send(&stream, HIGH_PRIORITY, reliability, 0, player.m_Address, false))
            NetworkError(nullptr, initial ? "Failed to send initial update" : "Failed to send state update");
    }
}

// With `broadcast` the address names the one player to leave out, otherwise the only player to
// reach. For players A, B and C, Send(B, true) reaches A and C, while Send(B, false) reaches B
// alone. On a server the group permission applies as well, and the scope applies in both roles.
void NetworkView::Send(const SystemAddress& address, bool broadcast)
{
    NetworkManager& manager = GetNetworkManager();
    const std::vector<PlayerTable>& table = manager.GetPlayerTable();
    const bool client = manager.IsClient();
    gUpdateList.clear();
    gInitialList.clear();
    for (size_t i = 0; i < table.size(); ++i)
    {
        const PlayerTable& p = table[i];
        const bool target = broadcast ? p.m_Address != address : p.m_Address == address;
        // A client's table holds only its server, which gets its views' state whatever the address.
        if (!client && !(target && manager.MaySendToPlayer(p.m_Address, int(m_Group))))
            continue;
        if (!CheckScope(p.m_InitIndex))
            continue;
        if (GetInitState(p.m_InitIndex))
            gUpdateList.push_back(int(i));
        else
        {
            gInitialList.push_back(int(i));
            // Marked while the lists are built, before anything is sent, so the player gets
            // ordinary updates from the next pass on. That relies on the initial state being sent
            // reliably.
            SetInitState(p.m_InitIndex, true);
        }
    }

    const bool delta = m_StateSynchronization == kStateSyncReliableDeltaCompressed;
    const char* viewText = nullptr;
    std::string idText;
    // Updates have to go before initial states. They are packed against m_LastPackState, which the
    // initial pass overwrites with the current state; in the other order the update would find no
    // difference, and the players already following the view would miss the change.
    if (!gUpdateList.empty())
    {
        m_NextState.clear();
        // m_NextState and m_LastPackState trade buffers by swapping, so once both have grown to
        // the state's size, steady passes need no allocation.
        m_NextState.reserve(m_LastPackState.size());
        const bool changed = Pack(gPackStream, delta ? &m_NextState : nullptr, delta ? m_LastPackState.data() : nullptr,
                                  delta ? int(m_LastPackState.size()) : 0, kMsgStateUpdate);
        if (changed)
        {
            // A delta makes sense only on top of the one before it, so it is sent reliably and in
            // order. A full state is replaced by the next one, so a lost packet may be skipped and
            // a late one dropped.
            SendStateTo(gUpdateList, gPackStream, delta ? RELIABLE_ORDERED : UNRELIABLE_SEQUENCED, false);
            if (manager.GetDebugLevel() >= 2)
            {
                idText = m_ViewID.ToString();
                viewText = idText.c_str();
                NetworkLog(nullptr, "Sending generic state update, broadcast %s, view ID '%s'\n",
                           broadcast ? "on" : "off", viewText);
            }
            // The record moves on only after an update was sent. When nothing changed it stays, so
            // the next comparison is still against what the receivers hold.
            if (delta)
                m_LastPackState.swap(m_NextState);
            else
                m_LastPackState.clear();
        }
    }
    if (!gInitialList.empty())
    {
        m_NextState.clear();
        m_NextState.reserve(m_LastPackState.size());
        // Against zero: the change bits go along, so an initial state decodes without a record.
        Pack(gPackStream, delta ? &m_NextState : nullptr, nullptr, 0, kMsgInitialState);
        // Sent whatever Pack returned: a state equal to zero counts as unchanged against an empty
        // record, yet a new receiver still has to get it. It goes reliably in every mode, because
        // it is sent once per player.
        SendStateTo(gInitialList, gPackStream, RELIABLE_ORDERED, true);
        if (manager.GetDebugLevel() >= 2)
            NetworkLog(nullptr, "Sending generic initial state update, broadcast %s, view ID '%s'\n",
                       broadcast ? "on" : "off", m_ViewID.ToString().c_str());
        if (delta)
            m_LastPackState.swap(m_NextState);
        else
            m_LastPackState.clear();
    }
}

// The counterpart of Pack, entered after the header was read. The fields must be read in the order
// and with the mode they were written, so both peers need the same m_StateSynchronization.
void NetworkView::Unpack(BitStream& stream, NetworkMessageInfo& info, int messageID)
{
    const bool delta = m_StateSynchronization == kStateSyncReliableDeltaCompressed;
    if (messageID == kMsgInitialState)
    {
        m_HasReceivedInitialState = true;
        // An initial state was packed against nothing, so the old record must go before decoding
        // or the two ends would use different bases.
        m_LastUnpackState.clear();
    }
    else if (delta && !m_HasReceivedInitialState)
    {
        NetworkError(nullptr,
                     "Received state update for view ID %s but no initial state has ever been sent. Ignoring "
                     "message.\n",
                     m_ViewID.ToString().c_str());
        return;
    }

    m_NextState.clear();
    // Unlike the sending side, which only reserves, the new record starts at the old one's size,
    // filled with zeros.
    if (delta)
        m_NextState.resize(m_LastUnpackState.size());
    BitstreamPacker packer(stream, delta ? &m_NextState : nullptr, delta ? m_LastUnpackState.data() : nullptr,
                           delta ? int(m_LastUnpackState.size()) : 0, true);
    Component* observed = m_Observed.Resolve();
    switch (KindOf(observed))
    {
        case ObservedKind::Rigidbody: SerializeRigidbody(*reinterpret_cast<Rigidbody*>(observed), packer); break;
        case ObservedKind::Transform: UnpackTransform(*static_cast<Transform*>(observed), packer); break;
        case ObservedKind::Animation: SerializeAnimation(*reinterpret_cast<Animation*>(observed), packer); break;
        case ObservedKind::Script: SerializeMono(*static_cast<ZedaDurerurod*>(observed), packer, info); break;
        case ObservedKind::Unsupported:
            DebugStringToFile("Network View synchronization error. Received packet but the observed class is not "
                              "supported as a synchronization type",
                              0, "", 0, kError, GetInstanceID(), 0);
            break;
        case ObservedKind::None:
            DebugStringToFile("Receiving state for an object whose network view exists but the observed object no "
                              "longer exists",
                              0, "", 0, kLog, GetInstanceID(), 0);
            break;
    }
    if (GetNetworkManager().GetDebugLevel() >= 2)
        NetworkLog(nullptr, "Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    // The state just decoded becomes the base of the next delta, mirroring the swap in Send.
    if (delta)
        m_LastUnpackState.swap(m_NextState);
    else
        m_LastUnpackState.clear();
}

namespace
{
// The call head: view id, 3 mode bits, for mode 3 the relay bit and (when set) the target.
void WriteCallHead(BitStream& stream, const NetworkViewID& id, uint8_t mode, bool relay, int target)
{
    id.Write(stream);
    // The low two bits choose the receivers: 0 the server, 1 the others, 2 everyone, 3 a single
    // player. Bit 4 asks for buffering. Mode 6, binary 110, is therefore a buffered call to
    // everyone.
    stream.WriteBits(&mode, 3, true);
    if ((mode & 3) == 3)
    {
        stream.Write(relay);
        if (relay)
            stream.Write(int32_t(target));
    }
}
} // namespace

// A server delivers the call itself, while a client hands it to the server with the mode in the
// head. Mode 5 on a server broadcasts and buffers without running here; mode 6 on a client sends
// to the server and also runs here. Returns false when there is no session, the mode lacks its
// player or the client's send fails.
bool NetworkView::RPC(const char* name, int mode, BitStream& arguments)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || (!manager->IsServer() && !manager->IsClient()))
    {
        NetworkError(this, "Can't send RPC function since no connection was started.");
        return false;
    }
    const uint8_t bits = uint8_t(mode & 7);
    if ((bits & 3) == 3)
    {
        NetworkError(this, "RPC call to one player needs the player");
        return false;
    }
    BitStream stream;
    WriteCallHead(stream, m_ViewID, bits, false, 0);
    // Writing a stream into another consumes it from its read position. The position is restored
    // so the same arguments can be copied again for the local call and the caller finds them
    // unchanged.
    const uint32_t argumentsStart = arguments.GetReadOffset();
    stream.Write(&arguments);
    arguments.SetReadOffset(argumentsStart);
    const Time now = RakNet::GetTime();
    bool done = true;
    // A server runs everything except calls for the others only. A client runs just the calls to
    // everyone, since mode 0 is meant for the server.
    const bool runHere = manager->IsServer() ? (bits & 3) != 1 : (bits & 3) == 2;
    if (manager->IsServer())
    {
        if ((bits & 3) != 0)
            manager->BroadcastRPC(name, &stream, HIGH_PRIORITY, UNASSIGNED_SYSTEM_ADDRESS, &now, m_Group);
        // Only the server stores the call; a client's buffering bit travels to it in the head. The
        // stored stream includes the head, so it has the same layout as a sent one.
        if ((bits & 4) != 0)
            manager->AddRPC(name, manager->GetPlayerIndex(), m_ViewID, m_Group, stream);
    }
    else if (!manager->GetPeer()->RPC(name, &stream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, manager->GetServerAddress(),
                                      false, &now, nullptr))
    {
        NetworkError(this, "Couldn't send RPC function '%s'\n", name);
        done = false;
    }
    if (runHere)
    {
        // The local call takes the bare arguments, because the view id, sender and time are passed
        // directly rather than read from a head. It also runs when the client's send has failed,
        // in which case the result is still false.
        BitStream local;
        local.Write(&arguments);
        arguments.SetReadOffset(argumentsStart);
        UnpackAndInvokeRPCMethod(GetGameObject(), name, local, manager->GetPlayerAddress(), m_ViewID, now, this);
    }
    return done;
}

// Nothing is run locally or buffered. A client calling player 3 writes mode 3, a set relay bit and
// the number 3 and sends that to its server; a server writes a clear relay bit and no number,
// since the packet goes straight to the player.
bool NetworkView::RPCToPlayer(const char* name, int player, BitStream& arguments)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || (!manager->IsServer() && !manager->IsClient()))
    {
        NetworkError(this, "Can't send RPC function since no connection was started.");
        return false;
    }
    BitStream stream;
    // A client's call goes through the server, which relays it; the server sends it directly.
    WriteCallHead(stream, m_ViewID, 3, manager->IsClient(), player);
    const uint32_t argumentsStart = arguments.GetReadOffset();
    stream.Write(&arguments);
    arguments.SetReadOffset(argumentsStart);
    const Time now = RakNet::GetTime();
    const SystemAddress target =
        manager->IsClient() ? manager->GetServerAddress() : manager->GetSystemAddressFromIndex(player);
    // The unassigned address means there is no one to send to, so it is tested first and the peer
    // is not called with it.
    if (target == UNASSIGNED_SYSTEM_ADDRESS ||
        !manager->GetPeer()->RPC(name, &stream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, target, false, &now, nullptr))
    {
        NetworkError(this, "Couldn't send RPC function '%s'\n", name);
        return false;
    }
    return true;
}
