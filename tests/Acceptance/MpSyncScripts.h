#pragma once
// Engine side of the multiplayer sync acceptance: the "SyncProbe" script behaviour, which records
// the remote calls and network messages its scripts receive, and the objects the two players share.
#include <string>
#include <vector>

class NetworkView;

namespace accept
{
// What the probes received so far: "Hit 7 from 1", "Phase 1", "OnNetworkInstantiate from 0",
// "OnMasterServerEvent 3", "OnConnectedToServer", "OnPlayerConnected 1", ….
std::vector<std::string> SyncMessages();
void ClearSyncMessages();
int CountSyncMessage(const std::string& message);
// A game object "Synced" in the running scene: a transform observed in mode 1 by a network view
// with scene id `sceneID`, and a SyncProbe.
NetworkView* AddSyncedObject(unsigned sceneID);
// Gives the network manager's listed prefab a SyncProbe too, so that its clones report their
// instantiation.
bool AddSyncProbeToPrefab();
} // namespace accept
