// Test-only script class of the multiplayer sync acceptance, run by the real player.
#include "tests/Acceptance/MpSyncScripts.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/network/Network.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace game
{
std::vector<std::string> gSyncMessages;

class SyncProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SyncProbe, KestoEngine::ZedaDurerurod)
public:
    void Hit(int32_t value, KestoEngine::NetworkMessageInfo info)
    {
        gSyncMessages.push_back("Hit " + std::to_string(value) + " from " + std::to_string(info.m_Sender.index));
    }
    void Phase(int32_t phase) { gSyncMessages.push_back("Phase " + std::to_string(phase)); }
    void OnNetworkInstantiate(KestoEngine::NetworkMessageInfo info)
    {
        gSyncMessages.push_back("OnNetworkInstantiate from " + std::to_string(info.m_Sender.index));
    }
    void OnMasterServerEvent(int32_t event) { gSyncMessages.push_back("OnMasterServerEvent " + std::to_string(event)); }
    void OnConnectedToServer() { gSyncMessages.push_back("OnConnectedToServer"); }
    void OnPlayerConnected(int32_t player) { gSyncMessages.push_back("OnPlayerConnected " + std::to_string(player)); }
};

void SyncProbe::Register(brask::ClassBuilder<SyncProbe>& c)
{
    c.Name("", "SyncProbe")
        .Method("Hit", &SyncProbe::Hit)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("Phase", &SyncProbe::Phase)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("OnNetworkInstantiate", &SyncProbe::OnNetworkInstantiate)
        .Method("OnMasterServerEvent", &SyncProbe::OnMasterServerEvent)
        .Method("OnConnectedToServer", &SyncProbe::OnConnectedToServer)
        .Method("OnPlayerConnected", &SyncProbe::OnPlayerConnected);
}
} // namespace game

namespace
{
ScriptingClass* SyncProbeClass()
{
    return reinterpret_cast<ScriptingClass*>(game::SyncProbe::StaticClass());
}

void AddProbe(GameObject& go)
{
    auto* behaviour = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
    GameObject::AddComponentInternal(go, *behaviour);
    behaviour->SetClass(SyncProbeClass(), nullptr);
}
} // namespace

namespace accept
{
void RegisterTestScripts()
{
    game::SyncProbe::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(SyncProbeClass());
}

std::vector<std::string> SyncMessages()
{
    return game::gSyncMessages;
}

void ClearSyncMessages()
{
    game::gSyncMessages.clear();
}

int CountSyncMessage(const std::string& message)
{
    return int(std::count(game::gSyncMessages.begin(), game::gSyncMessages.end(), message));
}

NetworkView* AddSyncedObject(unsigned sceneID)
{
    auto* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    go->SetName("Synced");
    auto* transform = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    transform->Reset();
    go->AddComponentInternal(transform);
    auto* view = static_cast<NetworkView*>(Object::Produce(ClassID(NetworkView)));
    GameObject::AddComponentInternal(*go, *view);
    view->Reset();
    view->SetObserved(transform);
    view->SetStateSynchronization(kStateSyncReliableDeltaCompressed);
    AddProbe(*go);
    go->Activate();
    view->AwakeFromLoad(kDefaultAwakeFromLoad);
    NetworkViewID id;
    id.SetSceneID(sceneID);
    view->SetViewID(id);
    return view;
}

bool AddSyncProbeToPrefab()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || manager->GetAssetToPrefab().empty())
        return false;
    GameObject* prefab = manager->GetAssetToPrefab().begin()->second;
    if (prefab == nullptr)
        return false;
    AddProbe(*prefab);
    return true;
}
} // namespace accept
