// Test-only script class of the multiplayer server acceptance, run by the real player.
#include "tests/Acceptance/MpServerScripts.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace game
{
std::vector<std::string> gNetMessages;

class NetRecorder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(NetRecorder, KestoEngine::ZedaDurerurod)
public:
    void OnServerInitialized(int32_t player)
    {
        gNetMessages.push_back("OnServerInitialized " + std::to_string(player));
    }
    void OnPlayerConnected(int32_t player) { gNetMessages.push_back("OnPlayerConnected " + std::to_string(player)); }
    void OnPlayerDisconnected(int32_t player)
    {
        gNetMessages.push_back("OnPlayerDisconnected " + std::to_string(player));
    }
    void OnFailedToConnect(int32_t code) { gNetMessages.push_back("OnFailedToConnect " + std::to_string(code)); }
    void OnConnectedToServer() { gNetMessages.push_back("OnConnectedToServer"); }
};

void NetRecorder::Register(brask::ClassBuilder<NetRecorder>& c)
{
    c.Name("", "NetRecorder")
        .Method("OnServerInitialized", &NetRecorder::OnServerInitialized)
        .Method("OnPlayerConnected", &NetRecorder::OnPlayerConnected)
        .Method("OnPlayerDisconnected", &NetRecorder::OnPlayerDisconnected)
        .Method("OnFailedToConnect", &NetRecorder::OnFailedToConnect)
        .Method("OnConnectedToServer", &NetRecorder::OnConnectedToServer);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::NetRecorder::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::NetRecorder::StaticClass()));
}

bool AddNetRecorder()
{
    KestoEngine::GameObject* probe = KestoEngine::GameObject::Find(brask::String::New("Probe"));
    return probe != nullptr && probe->AddComponent(brask::String::New("NetRecorder")) != nullptr;
}

std::vector<std::string> NetMessages()
{
    return game::gNetMessages;
}
void ClearNetMessages()
{
    game::gNetMessages.clear();
}
} // namespace accept
