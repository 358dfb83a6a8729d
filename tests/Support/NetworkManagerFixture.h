#pragma once
// A network manager in its manager-context slot with a manually pumped peer, and the raw transport
// clients a test joins to it; the clients go before the manager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/NetworkManager.h"
#include "stand-ins/raknet/GetTime.h"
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

    // Frames until `done` holds, at most `rounds`: the manager's peer serviced (waiting up to 1 ms
    // for traffic, or sleeping that long while it has no socket), its NetworkUpdate, `eachFrame`,
    // then every client's packets taken.
    bool FramesUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame = {}, int rounds = 4000)
    {
        for (int i = 0; i < rounds; ++i)
        {
            if (done())
                return true;
            if (m_Manager->GetPeer()->IsActive())
                m_Manager->GetPeer()->Pump(1);
            else
                RakSleep(1);
            m_Manager->NetworkUpdate();
            if (eachFrame)
                eachFrame();
            for (auto& c : m_Clients)
            {
                c->peer->Pump(0);
                c->Drain();
            }
        }
        return done();
    }

    NetworkManager* m_Manager = nullptr;
    std::vector<std::unique_ptr<mptest::RawClient>> m_Clients;
};
