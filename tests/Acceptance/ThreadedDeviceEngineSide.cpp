// The engine side of the threaded-device frame acceptance (ThreadedDeviceEngineSide.h).
#include "tests/Acceptance/ThreadedDeviceEngineSide.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/CameraEngineSide.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/WidgetEngineSide.h"
#include "tests/Support/TestGameObjects.h"

namespace threadedaccept
{
namespace
{
// The lit mesh's transform, which MoveFixture turns (the scene lives until the player ends).
Transform* gLitMesh = nullptr;

// A quad tilted towards a white directional light, drawn with fixed-function lighting.
bool AddLitMesh(std::string& error)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    shader->SetScript("Shader \"Acceptance/Lit\" { SubShader { Pass { Cull Off\n"
                      " Material { Diffuse (0.9, 0.6, 0.3, 1) Ambient (0.1, 0.1, 0.1, 1) }\n"
                      " Lighting On } } }\n");
    Material* material = Material::CreateMaterial(*shader, 0);
    if (material == nullptr)
    {
        error = "no material for the lit shader";
        return false;
    }
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const Vector3f corners[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
    const Vector3f normals[4] = {Vector3f(-0.6F, 0, -0.8F), Vector3f(0.6F, 0, -0.8F), Vector3f(0.6F, 0, -0.8F),
                                 Vector3f(-0.6F, 0, -0.8F)};
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(corners, 4);
    mesh->SetNormals(normals, 4);
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);

    GameObject* go = NewGameObjectWithTransform("threaded lit mesh", false);
    go->GetTransformPtr()->SetPosition(Vector3f(0, 0, 5));
    gLitMesh = go->GetTransformPtr();
    auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
    renderer->SetSharedMesh(mesh);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material), 0);
    go->Activate();

    GameObject* sun = NewGameObjectWithTransform("threaded sun", false);
    Light* light = static_cast<Light*>(AddComponent(*sun, ClassID(Light)));
    light->SetType(kLightDirectional);
    light->SetColor(ColorRGBAf(1, 1, 1, 1));
    sun->Activate();
    return true;
}

// The atlas material of the widgets shows what the named camera rendered into its texture.
bool ShowTargetOnAtlas(const std::string& cameraName, std::string& error)
{
    RenderTexture* target = cameraaccept::TargetTexture(cameraName);
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(Material), &objects);
    Material* atlas = nullptr;
    for (Object* object : objects)
        if (std::string(object->GetName()) == "Atlas")
            atlas = static_cast<Material*>(object);
    if (target == nullptr || atlas == nullptr)
    {
        error = "no render texture or no atlas material";
        return false;
    }
    atlas->SetTexture(Fennic::FastPropertyName("_MainTex"), target);
    return true;
}
} // namespace

bool BuildFixture(std::string& error)
{
    // The render-texture camera draws first; its quad is made in clip space, so every camera
    // shows it on the left half.
    cameraaccept::AddCamera("target", -10.0F, 64, 64);
    cameraaccept::SetSolidBackground("target", 0.2F, 0.4F, 0.8F);
    cameraaccept::AddLeftHalfQuad("target", 0.9F, 0.1F, 0.5F);
    cameraaccept::AddCamera("scene", -5.0F);
    cameraaccept::SetSolidBackground("scene", 0.1F, 0.1F, 0.1F);
    if (!AddLitMesh(error) || !widgetaccept::BuildPanel(error) || !ShowTargetOnAtlas("target", error) ||
        !labelaccept::BuildLabel("THREADED", 32, error))
        return false;
    // The widgets are one-unit quads ten units apart: on the label camera's layer of one unit per
    // pixel, scaled to squares of 48 pixels across the lower part of the screen.
    widgetaccept::PlacePanel(labelaccept::kLabelLayer, -520.0F, -150.0F, 48.0F);
    // The label's camera draws last: over the others instead of a clear of its own.
    std::vector<Object*> cameras;
    Object::FindObjectsOfType(ClassID(Camera), &cameras);
    for (Object* object : cameras)
    {
        Camera* camera = static_cast<Camera*>(object);
        if (camera->GetGameObject().GetName() == std::string("pixel camera"))
            camera->SetClearFlags(Camera::kDepthOnly);
    }
    return true;
}

void MoveFixture(int frame)
{
    if (gLitMesh != nullptr)
        gLitMesh->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.05F * static_cast<float>(frame)));
    // The widgets show the target, so its colour reaches the atlas quads as well.
    cameraaccept::SetSolidBackground("target", 0.2F, 0.4F, 0.2F + 0.01F * static_cast<float>(frame % 60));
}
} // namespace threadedaccept
