// Script code of the scene acceptance (SceneScripts.h), run in the real player between its passes.
#include "tests/Acceptance/SceneScripts.h"

#include <cmath>
#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/VertexColourShader.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace sceneaccept
{
namespace
{
namespace K = KestoEngine;

// Side of the square target in pixels, and the divisor TargetPixel uses to turn a pixel into a
// texture coordinate. The tests' pixel positions count on 64.
constexpr int kTargetSize = 64;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// What the scene holds on to: collector handles keep the script objects alive between passes.
struct Scene
{
    // Four slots are enough because a builder holds at most three objects: the camera's and two
    // quads'.
    brask::GCHandle camera, target, left, right, objects[4];
    int objectCount = 0;
};
// One scene at a time. The builders fill it, the functions between passes read it, and RemoveScene
// empties it before the next build.
Scene gScene;

// The cast is unchecked, so T must be the stored object's class or a base of it: `left` is stored
// as a MeshRenderer and read as a Renderer.
template <class T> T* Held(brask::GCHandle& handle)
{
    return static_cast<T*>(handle.Target());
}
void Hold(K::GameObject* go)
{
    gScene.objects[gScene.objectCount++] = brask::GCHandle(go);
}

// A quad of half-size `half` centred at (x, 0, 0) facing the camera, with one colour per vertex.
K::MeshRenderer* NewQuad(float x, float half, K::Color32 colour, K::Material* material)
{
    K::GameObject* go = K::GameObject::New(Str("acceptance quad"));
    Hold(go);
    go->get_transform()->set_position(K::Vector3(x, 0, 0));
    auto* filter = static_cast<K::MeshFilter*>(go->AddComponent(Str("MeshFilter")));
    auto* renderer = static_cast<K::MeshRenderer*>(go->AddComponent(Str("MeshRenderer")));
    K::Mesh* mesh = K::Mesh::New();
    auto* positions = brask::Array<K::Vector3>::New(4);
    // Corners run bottom-left, bottom-right, top-right, top-left as the camera sees them. The
    // triangle indices below rely on this order.
    positions->Data()[0] = K::Vector3(-half, -half, 0);
    positions->Data()[1] = K::Vector3(half, -half, 0);
    positions->Data()[2] = K::Vector3(half, half, 0);
    positions->Data()[3] = K::Vector3(-half, half, 0);
    mesh->set_vertices(positions);
    auto* colours = brask::Array<K::Color32>::New(4);
    for (int i = 0; i < 4; ++i)
        colours->Data()[i] = colour;
    mesh->set_colors32(colours);
    auto* triangles = brask::Array<int32_t>::New(6);
    // Both triangles share the diagonal 0-2 and run clockwise as seen from the camera.
    const int32_t order[6] = {0, 2, 1, 0, 3, 2}; // front faces towards -z, the camera
    std::copy(order, order + 6, triangles->Data());
    mesh->set_triangles(triangles);
    filter->set_mesh(mesh);
    auto* materials = brask::Array<brask::Ref<K::Material>>::New(1);
    materials->Data()[0] = material;
    // The renderer is given the caller's material itself, so two quads built with the same one
    // share it until get_material is called on either.
    renderer->set_sharedMaterials(materials);
    return renderer;
}

// An orthographic camera 5 units before the origin looking along +z, one unit up and down,
// drawing into a new 64 × 64 target cleared to blue.
void NewTargetCamera()
{
    K::GameObject* go = K::GameObject::New(Str("acceptance camera"));
    Hold(go);
    go->get_transform()->set_position(K::Vector3(0, 0, -5));
    auto* camera = static_cast<K::Camera*>(go->AddComponent(Str("Camera")));
    camera->set_orthographic(true);
    // The size is half the view's height, so the square target shows -1 to 1 both ways at 32
    // pixels a unit. A quad of half-size 0.5 at the origin covers pixels 16 to 48: (20, 44) lies
    // on it, (4, 4) and (60, 32) on the blue.
    camera->set_orthographicSize(1);
    camera->set_clearFlags(K::CameraClearFlags::SolidColor);
    // The clear colour is no script member here: set on the engine camera.
    static_cast<Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(camera))
        ->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
    K::RenderTexture* target = K::RenderTexture::New(kTargetSize, kTargetSize, 16, K::RenderTextureFormat::ARGB32);
    camera->set_targetTexture(target);
    gScene.camera = brask::GCHandle(camera);
    gScene.target = brask::GCHandle(target);
}
} // namespace

bool RegisterVertexColourShader()
{
    ScriptMapper* registry = GetScriptMapperPtr();
    if (registry == nullptr)
        return false;
    // The shader outlives RemoveScene, so a second test in the same player finds it here instead
    // of adding another under the same name.
    if (Shader* registered = registry->FindShader("Test/Vertex Colored"))
        return registered->IsSupported();
    auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    shader->SetScript(content::VertexColourShaderText("Test/Vertex Colored", ""));
    registry->AddShader(shader, "Test/Vertex Colored");
    return shader->IsSupported();
}

// RegisterVertexColourShader must have run first. The shader is looked up before anything is
// built, so a false return leaves no objects behind.
bool BuildVertexColourQuad(int r, int g, int b)
{
    K::Shader* shader = K::Shader::Find(Str("Test/Vertex Colored"));
    if (shader == nullptr)
        return false;
    NewTargetCamera();
    K::MeshRenderer* quad = NewQuad(0, 0.5F, K::Color32(r, g, b, 255), K::Material::New(shader));
    gScene.left = brask::GCHandle(quad);
    return true;
}

bool BuildTwoQuadsSharingOneMaterial()
{
    K::Shader* shader = K::Shader::Find(Str("Diffuse"));
    if (shader == nullptr)
        return false;
    NewTargetCamera();
    K::Material* shared = K::Material::New(shader);
    shared->set_color(K::Color(0, 1, 0, 1));
    const K::Color32 white(255, 255, 255, 255);
    // Centred at -0.5 with half-size 0.4, the left quad spans x from -0.9 to -0.1, about pixels 3
    // to 29, and the right one about 35 to 61. The gap between them stays the clear colour.
    gScene.left = brask::GCHandle(NewQuad(-0.5F, 0.4F, white, shared));
    gScene.right = brask::GCHandle(NewQuad(0.5F, 0.4F, white, shared));
    return true;
}

bool BuildTwoTexturedQuads(::Texture* left, ::Texture* right)
{
    K::Shader* shader = K::Shader::Find(Str("Unlit/Texture"));
    if (shader == nullptr)
        return false;
    NewTargetCamera();
    const K::Color32 white(255, 255, 255, 255);
    // Makes a new material on each call, so each quad shows its own texture.
    const auto textured = [&](::Texture* texture) {
        K::Material* material = K::Material::New(shader);
        material->set_mainTexture(static_cast<K::Texture*>(Scripting::ScriptingWrapperFor(texture)));
        return material;
    };
    gScene.left = brask::GCHandle(NewQuad(-0.5F, 0.4F, white, textured(left)));
    gScene.right = brask::GCHandle(NewQuad(0.5F, 0.4F, white, textured(right)));
    return true;
}

void TintLeftQuad(int r, int g, int b)
{
    // get_material gives the renderer a material of its own, which leaves the right quad on the
    // shared one. Channels go from 0..255 to 0..1.
    Held<K::Renderer>(gScene.left)->get_material()->set_color(K::Color(r / 255.0F, g / 255.0F, b / 255.0F, 1));
}

void RenderSceneCamera()
{
    Held<K::Camera>(gScene.camera)->Render();
}

bool DeviceInsideFrame()
{
    // The device is asked for only once it is known to exist.
    return IsGfxDevice() && GetGfxDevice().IsInsideFrame();
}

Pixel TargetPixel(int x, int y)
{
    // ReadPixels reads from the active render texture, so the target has to be active before the
    // copy is filled.
    K::RenderTexture::set_active(Held<K::RenderTexture>(gScene.target));
    K::Texture2D* copy = K::Texture2D::New(kTargetSize, kTargetSize, K::TextureFormat::ARGB32, false);
    copy->ReadPixels(K::Rect(0, 0, kTargetSize, kTargetSize), 0, 0);
    // Deactivated at once, so that the target is not still active when RemoveScene destroys it.
    K::RenderTexture::set_active(nullptr);
    // The half-pixel offset hits the texel's centre, where bilinear filtering blends in no
    // neighbour: x = 32 gives 32.5 / 64 = 0.5078.
    const K::Color c = copy->GetPixelBilinear((x + 0.5F) / kTargetSize, (y + 0.5F) / kTargetSize);
    K::Object::DestroyImmediate(copy);
    // Rounded rather than truncated, so a channel stored as 128 / 255 comes back as 128 even if
    // the float falls just short.
    return Pixel{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                 static_cast<int>(std::lround(c.b * 255))};
}

// Runs after every test, also when a builder failed or never ran; the count is then 0 and the
// target handle empty.
void RemoveScene()
{
    // The camera's object goes before the target it draws into.
    for (int i = 0; i < gScene.objectCount; ++i)
        K::Object::DestroyImmediate(Held<K::GameObject>(gScene.objects[i]));
    if (gScene.target.Target() != nullptr)
        K::Object::DestroyImmediate(Held<K::RenderTexture>(gScene.target));
    // Also sets objectCount back to 0, so the next scene's objects start at the first slot again.
    gScene = Scene();
}
} // namespace sceneaccept
