#pragma once
// A network manager in its manager-context slot with a manually pumped peer, and the raw transport
// clients a test joins to it; the clients go before the manager.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/NetworkManager.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/MpRawClient.h"

class NetworkManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartEngineClassesWithMessagesOnce();
        InstallFrameManagers();
        m_Manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
        SetManagerPtrInContext(ManagerContext::kNetworkManager, m_Manager);
        m_Manager->GetPeer()->SetManualPump(true);
    }
    void TearDown() override
    {
        m_Clients.clear();
        SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
        DestroySingleObject(m_Manager);
    }

    NetworkManager* m_Manager = nullptr;
    std::vector<std::unique_ptr<mptest::RawClient>> m_Clients;
};
