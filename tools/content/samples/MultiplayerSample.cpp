#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewID.h"
#include "game/samples/SamplePeers.h"
#include "tools/content/SampleBuilders.h"
#include "tools/content/SampleParts.h"
#include "tools/content/UnlitColourShader.h"

namespace content
{
namespace
{
// A network view of the scene with that id, sending `observed` (none: a view for remote calls).
void AddView(SceneObjects& scene, GameObject* go, unsigned sceneID, ::Component* observed)
{
    auto* view = static_cast<NetworkView*>(scene.Component(go, ClassID(NetworkView)));
    view->SetObserved(observed);
    view->SetStateSynchronization(observed != nullptr ? kStateSyncReliableDeltaCompressed : kStateSyncOff);
    NetworkViewID id;
    id.SetSceneID(sceneID);
    view->SetViewID(id);
}
} // namespace

void BuildMultiplayerSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(28, 24, 40), 4.0f);
    Shader* shader = SampleShader(scene, "Test/Unlit Colour", kUnlitColourShader);
    Mesh* cube = SampleBoxMesh(scene, "Cube", Vector3f(1.2f, 1.2f, 1.2f));

    GameObject* server = scene.Object(game::SamplePeers::c_ServerCube, false);
    server->GetTransformPtr()->SetLocalPosition(Vector3f(0, 1.5f, 0));
    AddSampleMesh(scene, server, cube, SampleMaterial(scene, "Server", shader, SampleColour(245, 140, 40)));
    AddView(scene, server, 1, server->GetTransformPtr());
    server->Activate();

    GameObject* client = scene.Object("Client Cube", false);
    client->GetTransformPtr()->SetLocalPosition(Vector3f(-2.5f, -1.5f, 0));
    AddSampleMesh(scene, client, cube, SampleMaterial(scene, "Client", shader, SampleColour(70, 150, 245)));
    AddView(scene, client, 2, nullptr);
    auto* peers = scene.Behaviour<game::SamplePeers>(client);
    peers->peerFrames = 900;
    peers->swing = 3.0f;
    client->Activate();
}
} // namespace content
