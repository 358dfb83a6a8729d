#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Network/NetworkView.h"
#include "game/samples/SamplePeers.h"
#include "tools/content/SampleBuilders.h"
#include "tools/content/SampleParts.h"
#include "tools/content/UnlitColourShader.h"

namespace content
{
void BuildMultiplayerSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(28, 24, 40), 4.0f);
    Shader* shader = SampleShader(scene, "Test/Unlit Colour", kUnlitColourShader);
    Mesh* cube = SampleBoxMesh(scene, "Cube", Vector3f(1.2f, 1.2f, 1.2f));

    GameObject* server = scene.Object("Server Cube", false);
    server->GetTransformPtr()->SetLocalPosition(Vector3f(0, 1.5f, 0));
    AddSampleMesh(scene, server, cube, SampleMaterial(scene, "Server", shader, SampleColour(245, 140, 40)));
    // The scene's one network view: its scene id is given as the scene loads, the same on both
    // players. It sends the cube's transform and carries the client's remote calls.
    auto* view = static_cast<NetworkView*>(scene.Component(server, ClassID(NetworkView)));
    view->SetObserved(server->GetTransformPtr());
    view->SetStateSynchronization(kStateSyncReliableDeltaCompressed);
    auto* peers = scene.Behaviour<game::SamplePeers>(server);
    peers->peerFrames = 36000; // ended with the server long before
    peers->swing = 3.0f;
    server->Activate();

    GameObject* client = scene.Object(game::SamplePeers::c_ClientCube, false);
    client->GetTransformPtr()->SetLocalPosition(Vector3f(-2.5f, -1.5f, 0));
    AddSampleMesh(scene, client, cube, SampleMaterial(scene, "Client", shader, SampleColour(70, 150, 245)));
    client->Activate();
}
} // namespace content
