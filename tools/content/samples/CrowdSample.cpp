/*
 * Builds a field with two teams of walkers facing each other, and a crowd behaviour set up to
 * match their starting lines. The navigation mesh is written first and its settings then refer to
 * it; the walkers' agents are meant to move on that mesh. Field size, start columns and crowd
 * limits all derive from the same side length, so a change to one margin has to be carried through
 * to the others.
 */
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "game/samples/SampleCrowd.h"
#include "tools/content/SampleBuilders.h"
#include "tools/content/SampleParts.h"
#include "tools/content/UnlitColourShader.h"
#include "tools/navmesh/NavMeshSceneWriters.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace content
{
void BuildCrowdSample(builders::FileBuild& build)
{
    constexpr int kTiles = 12;
    constexpr float kTile = 4.0f;
    constexpr float kSide = kTiles * kTile;
    constexpr int kRows = 10, kColumns = 3;
    SceneObjects scene(build);
    auto* asset = scene.Asset<NavMesh>("Field");
    navmesh::WriteNavMeshAsset(*asset, "Field", navmesh::BuildOpenField(kTiles, kTiles, kTile, 4));
    // The settings take the mesh asset, so that asset has to be created beforehand.
    navmesh::WriteNavMeshSettings(*scene.Asset<NavMeshSettings>("Navigation Settings"), asset);

    // Looking down at 55 degrees from a height of 30, the view meets the ground about 21 units
    // ahead, near z 19, a little short of the field's middle at 24.
    SampleCamera(scene, Vector3f(kSide / 2, 30.0f, -2.0f), Vector3f(55, 0, 0), SampleColour(26, 30, 38));
    Shader* shader = SampleShader(scene, "Test/Unlit Colour", kUnlitColourShader);
    // The slab is 0.1 thick and centred at -0.05, so its top lies at y 0, the height where the
    // walkers stand.
    SampleMeshObject(scene, "Field", Vector3f(kSide / 2, -0.05f, kSide / 2),
                     SampleBoxMesh(scene, "Field", Vector3f(kSide, 0.1f, kSide)),
                     SampleMaterial(scene, "Field", shader, SampleColour(96, 110, 96)));
    Material* teams[2] = {SampleMaterial(scene, "Red", shader, SampleColour(225, 60, 50)),
                          SampleMaterial(scene, "Blue", shader, SampleColour(60, 130, 235))};
    // One mesh and two materials serve all 60 walkers.
    Mesh* body = SampleBoxMesh(scene, "Walker", Vector3f(0.9f, 1.8f, 0.9f));

    // Two teams of 30 in columns at either side, the goals across the field from them.
    int n = 0;
    // The number n runs on across both teams, so red has Walker 0 to 29 and blue 30 to 59.
    for (int team = 0; team < 2; ++team)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column, ++n)
            {
                // Red columns stand at x 4, 6.5 and 9, blue ones mirrored at 44, 41.5 and 39. Rows
                // reach z 43.6 for red and 45.8 for blue, inside the field's 48.
                const float x = team == 0 ? 4.0f + 2.5f * float(column) : kSide - 4.0f - 2.5f * float(column);
                // The rows of the two teams are offset by half a step, so that they meet head on
                // only in part and weave through each other.
                const float z = 4.0f + 4.4f * float(row) + (team == 0 ? 0.0f : 2.2f);
                // The walker stays inactive until its agent is configured and its body attached,
                // so the agent does not start with unset values.
                GameObject* walker = scene.Object(("Walker " + std::to_string(n)).c_str(), false);
                walker->GetTransformPtr()->SetLocalPosition(Vector3f(x, 0, z));
                navmesh::AgentSettings settings;
                settings.speed = 4.0f;
                settings.radius = 0.5f;
                navmesh::WriteNavMeshAgent(*static_cast<NavMeshAgent*>(scene.Component(walker, ClassID(NavMeshAgent))),
                                           settings);
                // The body is 1.8 high, so a centre at 0.9 puts its base on the ground. Its width
                // of 0.9 fits inside the agent's diameter of 1.
                SampleMeshObject(scene, "Body", Vector3f(0, 0.9f, 0), body, teams[team], walker);
                walker->Activate();
            }
    auto* crowd = scene.Behaviour<game::SampleCrowd>(scene.Object("Crowd"));
    crowd->centreX = kSide / 2;
    // Half of 48 less the margin of 4 gives 20, so the limits around the centre at 24 are x 4 and
    // 44, the outermost start columns.
    crowd->halfWidth = kSide / 2 - 4.0f;
    crowd->turnDistance = 1.0f;
}
} // namespace content
