#pragma once
// SamplePeers: the two players of the multiplayer sample, on its "Server Cube". The player that
// starts the scene becomes the server (on a port the system picks) and starts the second player:
// the same player program in the same data folder, on the real clock for at most `peerFrames`
// frames, its output in "peer.log", its home "peer-home" there, told the server's port in
// KESTO_SAMPLE_PEER_PORT, and ended with the server. That second player joins the server as a
// client; until it has, the server's frames keep to the real clock's pace. Each moves its own
// cube: the server this one left and right (the cube's network view, the scene's only one, sends
// its transform to the client), the client the "Client Cube" up and down, sending its place to
// the server in the remote call "ClientAt(x, y)" over that view each frame, where the server's
// copy of the cube goes to it. Both show a line of what they are and who is connected.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GUIStyle;
}

namespace game
{
class SamplePeers : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SamplePeers, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_PortVariable = "KESTO_SAMPLE_PEER_PORT";
    static constexpr const char* c_ClientCube = "Client Cube";
    int32_t peerFrames;
    float swing;

    // The cubes' places at `time` seconds: the server's along x, the client's along y.
    static float ServerX(float time, float swing);
    static float ClientY(float time, float swing);

    void Start();
    void Update();
    void OnGUI();
    void OnDestroy();
    void ClientAt(float x, float y);
    // Each logs a line on the standard output, which the sample's acceptance reads.
    void OnPlayerConnected(int32_t player);
    void OnConnectedToServer();

private:
    void StartServer();
    void StartPeer(int port);
    int m_Peer = 0;          // the second player's process, on the server
    int32_t m_LastHeard = 0; // the frame of the client's latest place on the server (0: none yet)
    brask::Ref<KestoEngine::GUIStyle> m_Style;
};
} // namespace game
