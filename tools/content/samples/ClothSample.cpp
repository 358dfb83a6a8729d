/*
 * Builds a cloth flag that is simulated in the player instead of being animated by a clip. The
 * flag object is created inactive, given its mesh, physical settings, peg colliders and renderer,
 * and activated last, so the simulation starts with everything in place. Pegs, pole and sheet
 * share the same height and far-edge constants, which keeps them together when the size changes.
 */
#include "tools/content/SampleBuilders.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "tools/content/ClothSheet.h"
#include "tools/content/SampleParts.h"
#include "tools/content/UnlitColourShader.h"
#include "tools/content/VertexColourShader.h"

namespace content
{
void BuildClothSample(builders::FileBuild& build)
{
    constexpr int kSide = 16;
    // 16 vertices have 15 gaps between them, so the spacing is 2 / 15, about 0.133, and the far
    // edge lies at 15 times that, which is 2.
    constexpr float kSpacing = 2.0f / float(kSide - 1);
    constexpr float kHeight = 2.5f;
    constexpr float kFar = float(kSide - 1) * kSpacing;
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(1.0f, 1.5f, -1.5f), Vector3f(0, 0, 0), SampleColour(150, 190, 220));

    auto* mesh = scene.Asset<Mesh>("Flag");
    // Stripes are two vertex rows deep: rows 0 and 1 are red, 2 and 3 white, and so on up to rows
    // 14 and 15 at the pegs, which are white.
    FillClothSheet(*mesh, kSide, kSpacing, [](int, int z) {
        return (z / 2) % 2 == 0 ? ColorRGBA32(210, 30, 40, 255) : ColorRGBA32(245, 245, 245, 255);
    });
    // Culling is off because the sheet folds and swings, so its back must be drawn too.
    const std::string shaderText = VertexColourShaderText("Sample/Cloth Vertex Colour", "Cull Off");
    Shader* shader = SampleShader(scene, "Sample/Cloth Vertex Colour", shaderText.c_str());
    Material* material = SampleMaterial(scene, "Flag", shader, SampleColour(255, 255, 255));
    Material* pegColour = SampleMaterial(scene, "Peg", SampleShader(scene, "Test/Unlit Colour", kUnlitColourShader),
                                         SampleColour(40, 40, 48));

    // The sheet starts level, its far edge on the pegs, and falls into its hang.
    GameObject* flag = scene.Object("Flag", false);
    flag->GetTransformPtr()->SetLocalPosition(Vector3f(0.0f, kHeight, 0.0f));
    auto* cloth = static_cast<InteractiveCloth*>(scene.Component(flag, ClassID(InteractiveCloth)));
    cloth->SetMesh(PPtr<Mesh>(mesh));
    cloth->SetThickness(0.02f);
    cloth->SetDamping(0.05f);
    cloth->SetBendingStiffness(0.5f);
    // The steady push is along -z, towards the camera at z -1.5; the random part varies around it
    // on all three axes.
    cloth->SetExternalAcceleration(Vector3f(0.0f, 0.0f, -4.0f));
    cloth->SetRandomAcceleration(Vector3f(3.0f, 1.0f, 6.0f));
    Mesh* pegMesh = SampleBoxMesh(scene, "Peg", Vector3f(0.12f, 0.12f, 0.12f));
    // Pegs stand at x 0, 1 and 2, at both corners and the middle of the far edge. Each collider is
    // as large as the box drawn for it, and its attachment is what ties the cloth there.
    for (float x : {0.0f, kFar / 2, kFar})
    {
        GameObject* peg = SampleMeshObject(scene, "Peg", Vector3f(x, kHeight, kFar), pegMesh, pegColour);
        auto* box = static_cast<BoxCollider*>(scene.Component(peg, ClassID(BoxCollider)));
        box->SetSize(Vector3f(0.12f, 0.12f, 0.12f));
        ClothAttachment attachment;
        attachment.m_Collider = PPtr<Collider>(box);
        cloth->GetAttachedColliders().push_back(attachment);
    }
    // The pole the pegs hold on to.
    SampleMeshObject(scene, "Pole", Vector3f(kFar / 2, kHeight + 0.08f, kFar),
                     SampleBoxMesh(scene, "Pole", Vector3f(kFar + 0.6f, 0.05f, 0.05f)), pegColour);
    // The material count is set first so that slot 0 exists when the material is assigned.
    auto* renderer = static_cast<ClothRenderer*>(scene.Component(flag, ClassID(ClothRenderer)));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    flag->Activate();
}
} // namespace content
