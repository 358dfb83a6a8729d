#pragma once
// The running player's game connection to the loopback game server: the server on the game port
// that every tree's tests share (made again until the port is free), and the network manager
// connected to it through the options' loopback entry until its session key is set.
#include <chrono>
#include <memory>
#include <thread>

#include "game/core/OptionManager.h"
#include "game/network/Cipher.h"
#include "game/network/NetworkManager.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/servers/LoopbackGameServer.h"

namespace battleaccept
{
// The options' server entry custom_1: 127.0.0.1 on the game port.
constexpr int32_t kLoopbackEntry = 5;

// The server listening on the game port; null when the port stays held for three minutes.
inline std::unique_ptr<servers::LoopbackGameServer> GameServerOnTheSharedPort()
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    for (;;)
    {
        auto server = std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort);
        if (server->Listening())
            return server;
        if (std::chrono::steady_clock::now() > giveUp)
            return nullptr;
        server.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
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
