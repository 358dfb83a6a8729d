// The engine side of the camera-order acceptance (CameraEngineSide.h).
#include "tests/Acceptance/CameraEngineSide.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSeams.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Support/ColorProgramBody.h"
#include "tests/Support/TestGameObjects.h"

namespace cameraaccept
{
namespace
{
// Makes cameras in the running player, watches the engine render them and hands back what was
// seen. Each camera's game object carries a common name prefix, and callers use the name without
// it, so the player's own cameras can be told apart. StartRecording installs Record as the render
// seam observer, and Record fills the lists that Rendered and RecordedProjections copy out.
// Cameras, quads and quad assets are tracked in file-level lists, which RemoveCameras walks to
// tear down. Recorded results outlive that teardown, until StartRecording or RecordProjections
// clears its own list.
const char* const kPrefix = "acceptance ";
std::vector<Camera*> gCameras;
std::vector<std::string> gRendered;
std::string gCulling, gDisabled;
std::string gProjected;
std::vector<ProjectionSample> gProjections;
// The quads made here: their game objects, then the meshes, materials and shaders they draw with.
std::vector<GameObject*> gQuads;
std::vector<Object*> gQuadAssets;

// Gives the name without the prefix, or an empty string for a null camera, one without a game
// object, or one not made here. "acceptance A" gives "A", while "Main Camera" gives "". Callers
// read the empty string as "not ours".
std::string NameOf(const Camera* camera)
{
    const GameObject* go = camera != nullptr ? camera->GetGameObjectPtr() : nullptr;
    const std::string name = go != nullptr ? go->GetName() : "";
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // test.
    return name.rfind(kPrefix, 0) == 0 ? name.substr(std::string(kPrefix).size()) : std::string();
}

// Returns the first match in order of creation, so of two cameras with the same name only the
// earlier is reachable.
Camera* Find(const std::string& name)
{
    for (Camera* camera : gCameras)
        if (NameOf(camera) == name)
            return camera;
    return nullptr;
}

void Record(RenderSeam seam, Camera* camera)
{
    // Acts before the named camera's render step, while the pass is already under way. When no
    // names were set, foreign cameras match the empty gCulling, but Find then gives null unless a
    // camera was added with an empty name.
    if (seam == RenderSeam::kCull && NameOf(camera) == gCulling)
        if (Camera* disabled = Find(gDisabled))
            disabled->SetEnabled(false);
    if (seam == RenderSeam::kRender && !NameOf(camera).empty())
        gRendered.push_back(NameOf(camera));
    // The check for an empty gProjected is needed because foreign cameras also have an empty name
    // and would otherwise be recorded.
    if (seam == RenderSeam::kRender && !gProjected.empty() && NameOf(camera) == gProjected)
    {
        // Read at the render step itself, so the sample holds the matrix in force for that draw
        // and not one set before or after it.
        const Matrix4x4f& p = camera->GetProjectionMatrix();
        gProjections.push_back({p[8], p[9], p[12], p[13], camera->IsImplicitProjection()});
    }
}

// Keeps the list's order and drops cameras not made here, so callers can compare against exact
// name lists.
std::vector<std::string> Names(const RenderManager::CameraContainer& list)
{
    std::vector<std::string> names;
    for (const PPtr<Camera>& entry : list)
    {
        const std::string name = NameOf(entry.Resolve());
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}
} // namespace

bool RenderManagerExists()
{
    return GetRenderManagerPtr() != nullptr;
}

void AddCamera(const std::string& name, float depth, int targetWidth, int targetHeight)
{
    GameObject* go = NewGameObjectWithTransform((kPrefix + name).c_str(), false);
    Camera* camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
    camera->SetDepth(depth);
    // The default width of 0 leaves the camera without a target texture.
    if (targetWidth > 0)
    {
        RenderTexture* rt = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
        rt->Reset();
        rt->SetWidth(targetWidth);
        rt->SetHeight(targetHeight);
        rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        camera->SetTargetTexture(rt);
    }
    // Activated last, so the camera already has its depth and target when it becomes active.
    go->Activate();
    gCameras.push_back(camera);
}

void DisableDuringCull(const std::string& culling, const std::string& disabled)
{
    gCulling = culling;
    gDisabled = disabled;
}

// Clears only the render list. Projections are also gathered through this observer, so
// RecordProjections yields nothing until this has been called.
void StartRecording()
{
    gRendered.clear();
    SetRenderSeamObserver(&Record);
}

std::vector<std::string> Rendered()
{
    return gRendered;
}

std::vector<std::string> OnscreenCameras()
{
    return Names(GetRenderManager().GetOnscreenCameras());
}

std::vector<std::string> OffscreenCameras()
{
    return Names(GetRenderManager().GetOffscreenCameras());
}

void RecordProjections(const std::string& name)
{
    gProjected = name;
    gProjections.clear();
}

std::vector<ProjectionSample> RecordedProjections()
{
    return gProjections;
}

// The name must belong to a camera that was added and not yet removed, because Find's result is
// used unchecked. The same holds for PixelHeight, ImplicitProjection and SetSolidBackground.
float PixelWidth(const std::string& name)
{
    return Find(name)->GetCameraRect(true).width;
}

float PixelHeight(const std::string& name)
{
    return Find(name)->GetCameraRect(true).height;
}

bool ImplicitProjection(const std::string& name)
{
    return Find(name)->IsImplicitProjection();
}

void QueueScreenshot(const std::string& path, int superSize)
{
    // There is one request object, so queueing again before it is taken replaces the earlier path
    // and size.
    GetScreenshotRequest() = {superSize, path};
}

void FinishScreenshots()
{
    FinishAllCaptureScreenshot();
}

void SetSolidBackground(const std::string& name, float r, float g, float b)
{
    Camera* camera = Find(name);
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(r, g, b, 1.0F));
}

void AddLeftHalfQuad(const std::string& camera, float r, float g, float b)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    shader->SetScript(KESTO_TEST_COLOR_PROGRAM_SHADER("Acceptance/Color"));
    gQuadAssets.push_back(shader);
    Material* material = Material::CreateMaterial(*shader, 0);
    material->SetColor(Fennic::FastPropertyName("_Color"), ColorRGBAf(r, g, b, 1.0F));
    gQuadAssets.push_back(material);

    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // In clip space x and y run from -1 to 1, so x from -1 to 0 with the full y range is the left
    // half.
    const Vector3f corners[4] = {Vector3f(-1, -1, 0), Vector3f(0, -1, 0), Vector3f(0, 1, 0), Vector3f(-1, 1, 0)};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(corners, 4);
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
    gQuadAssets.push_back(mesh);

    GameObject* go = NewGameObjectWithTransform((kPrefix + camera + " quad").c_str(), false);
    const Camera* viewer = Find(camera);
    const Transform* eye = viewer != nullptr ? viewer->GetGameObject().GetTransformPtr() : nullptr;
    // The shader ignores this position when drawing; it puts the renderer in front of the camera
    // so that culling keeps it. The point is in the eye's local space and so follows its rotation.
    // For an unknown camera it falls back to world (0, 0, 5).
    const Vector3f ahead = eye != nullptr ? eye->TransformPoint(Vector3f(0, 0, 5)) : Vector3f(0, 0, 5);
    go->GetTransformPtr()->SetPosition(ahead);
    auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
    renderer->SetSharedMesh(mesh);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material), 0);
    go->Activate();
    gQuads.push_back(go);
}

RenderTexture* TargetTexture(const std::string& name)
{
    Camera* camera = Find(name);
    return camera != nullptr ? camera->GetTargetTexture() : nullptr;
}

std::vector<unsigned char> ReadTarget(const std::string& name)
{
    RenderTexture* target = TargetTexture(name);
    if (target == nullptr || !IsGfxDevice())
        return {};
    // Four bytes per pixel, so a 64 x 32 target needs 8192. Widening the first factor makes the
    // whole product size_t arithmetic.
    std::vector<unsigned char> pixels(size_t(target->GetWidth()) * target->GetHeight() * 4, 0);
    // The capture reads from the active render texture, so the target is made active for the read
    // and the former one is put back on success and failure alike.
    RenderTexture* previous = RenderTexture::GetActive();
    RenderTexture::SetActive(target);
    // A failed read returns an empty vector, not a buffer of zeros that would look like
    // transparent black.
    if (!GetGfxDevice().CaptureScreenshot(0, 0, target->GetWidth(), target->GetHeight(), pixels.data()))
        pixels.clear();
    RenderTexture::SetActive(previous);
    return pixels;
}

void RemoveCameras()
{
    // The quads go first, so no renderer still refers to a mesh or material when the assets are
    // destroyed.
    for (GameObject* go : gQuads)
        DestroyObjectHighLevel(go);
    gQuads.clear();
    for (Object* asset : gQuadAssets)
        DestroySingleObject(asset);
    gQuadAssets.clear();
    gProjected.clear();
    SetRenderSeamObserver(nullptr);
    // The cameras are disabled and then forgotten, so Find returns null for their names from here
    // on.
    for (Camera* camera : gCameras)
        camera->SetEnabled(false);
    gCameras.clear();
}
SpotCookieSample SpotLightCookie()
{
    GameObject* go = NewGameObjectWithTransform("spot", false);
    Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
    light->SetType(kLightSpot);
    go->Activate();
    SpotCookieSample sample;
    // A missing texture or one that is not a Texture2D gives null here, and the sample keeps its
    // defaults.
    auto* cookie = dynamic_pptr_cast<Texture2D*>(light->GetShaderTexture().Resolve());
    if (cookie != nullptr)
    {
        sample.name = cookie->GetName();
        sample.width = cookie->GetDataWidth();
        sample.height = cookie->GetDataHeight();
        sample.alphaOnly = cookie->GetTextureFormat() == kTexFormatAlpha8;
        RenderSettings* settings = GetRenderSettingsPtr();
        // Compares the objects themselves, so another texture with equal content does not count as
        // the default.
        sample.isRenderSettingsDefault = settings != nullptr && settings->GetDefaultSpotCookie() == cookie;
        std::vector<ColorRGBA32> pixels(static_cast<size_t>(sample.width) * sample.height);
        if (!pixels.empty() && cookie->GetPixels32(0, pixels.data()))
        {
            // Row times width plus column: for 64 x 64 the centre is 32 * 64 + 32 = 2080, and the
            // corner is index 0.
            sample.centreAlpha = pixels[(sample.height / 2) * sample.width + sample.width / 2].a;
            sample.cornerAlpha = pixels[0].a;
        }
    }
    // The sample holds copies by now, so it stays valid after the light is gone.
    DestroyObjectHighLevel(go);
    return sample;
}

} // namespace cameraaccept
