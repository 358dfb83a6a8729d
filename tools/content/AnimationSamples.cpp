// The animation samples: legacy clips moving a hierarchy by its transforms' paths.
#include "tools/content/SampleBuilders.h"
#include "tools/content/SampleParts.h"
#include "tools/content/UnlitColourShader.h"

namespace content
{
// A red body travelling a diamond over a dark blue ground, its yellow arm turning a full circle
// about the body's centre each loop and the arm's green hand swinging back and forth at its end;
// one clip of 4 s on the body drives all three through the paths "" , "Arm" and "Arm/Hand".
void BuildAnimationSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(20, 30, 70), 3.0f);
    Shader* unlit = SampleShader(scene, "Sample/Unlit Colour", kUnlitColourShader);
    Mesh* body = SampleBoxMesh(scene, "Body", Vector3f(1.0f, 1.0f, 1.0f));
    Mesh* arm = SampleQuadMesh(scene, "Arm", 0.0f, -0.12f, 1.6f, 0.12f);
    Mesh* hand = SampleQuadMesh(scene, "Hand", -0.3f, -0.3f, 0.3f, 0.3f);
    GameObject* dancer = SampleMeshObject(scene, "Dancer", Vector3f(-2.5f, 0, 0), body,
                                          SampleMaterial(scene, "Red", unlit, SampleColour(220, 40, 40)));
    GameObject* armObject =
        SampleMeshObject(scene, "Arm", Vector3f(0, 0, -0.6f), arm,
                         SampleMaterial(scene, "Yellow", unlit, SampleColour(240, 210, 40)), dancer);
    SampleMeshObject(scene, "Hand", Vector3f(1.6f, 0, 0), hand,
                     SampleMaterial(scene, "Green", unlit, SampleColour(40, 200, 80)), armObject);
    AnimationClip* clip =
        SampleLoopClip(scene, "Dance", 4.0f,
                       {{"",
                         {{-2.5f, 0, 0}, {0, 1.2f, 0}, {2.5f, 0, 0}, {0, -1.2f, 0}, {-2.5f, 0, 0}},
                         {{0, 0, 0}, {0, 0, 20}, {0, 0, 0}, {0, 0, -20}, {0, 0, 0}}},
                        {"Arm", {}, {{0, 0, 0}, {0, 0, 90}, {0, 0, 180}, {0, 0, 270}, {0, 0, 360}}},
                        {"Arm/Hand", {}, {{0, 0, 0}, {0, 0, 60}, {0, 0, 0}, {0, 0, -60}, {0, 0, 0}}}});
    PlaySampleClip(scene, dancer, clip);
}
} // namespace content
