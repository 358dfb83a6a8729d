// Fuzz target of the network manager's packet dispatch: each input is one packet handed to
// ProcessPacket as if received from 127.0.0.1, on a server manager (first input byte even) or an
// idle one. The manager's peer opens its socket on a port the system picks and never sends to a
// real peer: every address in a packet is a player the manager has not met.
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Common/FuzzTarget.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/RakPeerInterface.h"

namespace
{
NetworkManager* gServer = nullptr;
// Produced but never initialized as a server, so the same packets also meet a manager without a
// running session.
NetworkManager* gIdle = nullptr;
int gDispatched = 0;

bool Quiet(LogType, const char*, va_list)
{
    return false;
}

// Runs one packet through a manager. The bytes are copied because the packet takes a writable
// pointer, and the copy lives until the dispatch is over.
void Dispatch(NetworkManager& manager, const uint8_t* data, size_t size)
{
    std::vector<uint8_t> copy(data, data + size);
    RakNet::Packet packet;
    packet.data = copy.data();
    packet.length = uint32_t(copy.size());
    packet.systemAddress = RakNet::SystemAddress("127.0.0.1", 40000);
    // Both managers share this one context slot, so it is set before each dispatch; otherwise a
    // lookup through the context could find the manager of an earlier input.
    SetManagerPtrInContext(ManagerContext::kNetworkManager, &manager);
    manager.SetCurrentPacket(&packet);
    manager.ProcessPacket(NetworkManager::DispatchID(packet));
    // The packet is a local, so the manager must not keep pointing at it after this function
    // returns.
    manager.SetCurrentPacket(nullptr);
    ++gDispatched;
}
} // namespace

void KestoFuzzInitialize()
{
    SetLogEntryHandler(&Quiet);
    // Order matters here: classes are registered before they are initialized, the message
    // identifiers are set up before CallInitializeClass and the handlers after it, and managers
    // are produced last.
    RegisterAllClasses();
    Object::InitializeAllClasses();
    GameObject::InitializeMessageIdentifiers();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
    gServer = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    // Switched before InitializeServer, so the peer is already in manual mode when the server
    // starts.
    gServer->GetPeer()->SetManualPump(true);
    gServer->InitializeServer(4, 0, false);
    gIdle = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    gIdle->GetPeer()->SetManualPump(true);
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    // One byte selects the manager and at least one more must remain, so that the packet has an id
    // to dispatch on.
    if (size < 2)
        return;
    Dispatch((data[0] & 1) == 0 ? *gServer : *gIdle, data + 1, size - 1);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    // Puts the selector before the stream's bytes; its lowest bit decides, 0 for the server and 1
    // for the idle manager.
    auto add = [&](uint8_t target, RakNet::BitStream& s) {
        std::vector<uint8_t> seed{target};
        seed.insert(seed.end(), s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
        seeds.push_back(seed);
    };
    RakNet::BitStream request;
    request.Write(uint8_t(kMsgRequestClientInit));
    request.Write(int32_t(1));
    add(0, request);
    RakNet::BitStream init;
    init.Write(uint8_t(kMsgClientInit));
    for (int32_t v : {1, 0, 1})
        init.Write(v);
    for (uint32_t v : {50u, 2u, 2u, 3u})
        init.Write(v);
    add(1, init);
    RakNet::BitStream remove;
    remove.Write(uint8_t(kMsgRemoveRPCs));
    remove.Write(int32_t(-1));
    NetworkViewID().Write(remove);
    remove.Write(uint32_t(1));
    add(0, remove);
    RakNet::BitStream state;
    state.Write(uint8_t(27));
    state.Write(uint64_t(1000));
    // This message id is not the packet's first byte: it sits at offset 9, behind one byte and a
    // 64-bit value.
    state.Write(uint8_t(kMsgStateUpdate));
    NetworkViewID id;
    id.SetAllocatedID(5);
    id.Write(state);
    add(0, state);
    RakNet::BitStream call;
    call.Write(uint8_t(11));
    // The 4 is the length of the name that follows, which is written without a closing zero.
    call.Write(uint8_t(4));
    call.Write("name", 4);
    call.Write(uint32_t(8));
    call.Write(uint8_t(0));
    add(0, call);
    for (uint8_t id8 : {uint8_t(19), uint8_t(20), uint8_t(14), uint8_t(17), uint8_t(23)})
    {
        RakNet::BitStream event;
        event.Write(id8);
        // These packets are a single id byte long. The id's parity spreads them over both
        // managers: 20 and 14 go to the server, 19, 17 and 23 to the idle one.
        add(id8 & 1, event);
    }
    return seeds;
}

bool KestoFuzzReplayReached()
{
    return gDispatched > 0;
}
