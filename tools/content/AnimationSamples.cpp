// The animation samples: legacy clips moving a hierarchy by its transforms' paths, an animator
// cycling between two states of its controller, and skinned arms bending with their bones.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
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

// Three skinned arms (red, orange, cyan) over a dark green ground, each a two-bone strip whose
// upper arm swings and whose forearm bends and straightens, each at its own pace: the strip's
// outer half turns with the forearm while its inner half follows the upper arm.
void BuildSkinningSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(20, 50, 35), 3.0f);
    Shader* unlit = SampleShader(scene, "Sample/Unlit Colour", kUnlitColourShader);
    Mesh* mesh = scene.Asset<Mesh>("Arm Mesh");
    BuildTwoBoneArmMesh(*mesh, 0.2f);
    struct ArmLook
    {
        const char* name;
        Vector3f shoulder;
        int colour[3];
        float seconds;
    };
    const ArmLook arms[3] = {{"Red Arm", {-2.6f, -2.0f, 0}, {230, 50, 50}, 2.0f},
                             {"Orange Arm", {0.4f, -2.0f, 0}, {250, 150, 30}, 3.0f},
                             {"Cyan Arm", {3.4f, -2.0f, 0}, {40, 200, 220}, 4.0f}};
    for (const ArmLook& look : arms)
    {
        GameObject* arm = scene.Object(look.name);
        arm->GetTransformPtr()->SetLocalPosition(look.shoulder);
        arm->GetTransformPtr()->SetLocalScale(Vector3f(1.2f, 1.2f, 1.2f));
        GameObject* upper = scene.Object("Upper Arm", true, arm);
        upper->GetTransformPtr()->SetLocalEulerAngles(Vector3f(0, 0, 60));
        GameObject* fore = scene.Object("Forearm", true, upper);
        fore->GetTransformPtr()->SetLocalPosition(Vector3f(1, 0, 0));
        auto* renderer = static_cast<SkinnedMeshRenderer*>(scene.Component(arm, ClassID(SkinnedMeshRenderer)));
        renderer->SetMesh(mesh);
        renderer->SetBones({PPtr<Transform>(upper->GetTransformPtr()), PPtr<Transform>(fore->GetTransformPtr())});
        renderer->SetRootBone(upper->GetTransformPtr());
        renderer->SetUpdateWhenOffscreen(true);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(
            SampleMaterial(scene, look.name, unlit, SampleColour(look.colour[0], look.colour[1], look.colour[2])), 0);
        AnimationClip* clip =
            SampleLoopClip(scene, look.name, look.seconds,
                           {{"Upper Arm", {}, {{0, 0, 40}, {0, 0, 75}, {0, 0, 110}, {0, 0, 75}, {0, 0, 40}}},
                            {"Upper Arm/Forearm", {}, {{0, 0, 0}, {0, 0, 60}, {0, 0, 120}, {0, 0, 60}, {0, 0, 0}}}});
        PlaySampleClip(scene, arm, clip);
    }
}
} // namespace content
