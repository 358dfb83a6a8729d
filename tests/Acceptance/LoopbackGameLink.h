#pragma once
// The running player's game connection to the loopback game server: the server on the game port
// at the program's own world address, and the network manager connected to it through the
// options' loopback entry (which the "GameServerHost" setting sends to that address) until its
// session key is set.
#include <cstdio>
#include <memory>

#include "game/core/OptionManager.h"
#include "game/core/Cipher.h"
#include "game/network/NetworkManager.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/WorldAddress.h"
#include "tools/servers/LoopbackGameServer.h"

namespace battleaccept
{
// The options' server entry custom_1: the world's address on the game port.
constexpr int32_t kLoopbackEntry = 5;

// The server listening on the game port at this program's world address; null, with the reason
// on standard error, when that address is held (by another world: never shared with it).
inline std::unique_ptr<servers::LoopbackGameServer> GameServerOfTheWorld()
{
    auto server =
        std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort, testworld::Address());
    if (server->Listening())
        return server;
    std::fprintf(stderr, "the game server cannot listen on %s port %d: the world's address is held\n",
                 testworld::Address().c_str(), servers::LoopbackGameServer::kPort);
    return nullptr;
}

// Connects the network manager to the loopback entry unless it is connected; false when the
// session key never comes.
inline bool ConnectToTheLoopbackServer()
{
    game::NetworkManager* network = game::NetworkManager::get_Instance();
    if (network == nullptr)
        return false;
    if (network->IsConnected())
        return true;
    game::OptionManager::get_Instance()->SpecServer = kLoopbackEntry;
    network->CreateTcpClientConnection(game::eLoginMode::NONE, 0);
    return accept::RunPassesUntil([] { return game::Cipher::NetCipher().InitKey(); });
}
} // namespace battleaccept
