// The engine side of the camera-order acceptance (CameraEngineSide.h).
#include "tests/Acceptance/CameraEngineSide.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSeams.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/TestGameObjects.h"

namespace cameraaccept
{
namespace
{
const char* const kPrefix = "acceptance ";
std::vector<Camera*> gCameras;
std::vector<std::string> gRendered;
std::string gCulling, gDisabled;
std::string gProjected;
std::vector<ProjectionSample> gProjections;

std::string NameOf(const Camera* camera)
{
    const GameObject* go = camera != nullptr ? camera->GetGameObjectPtr() : nullptr;
    const std::string name = go != nullptr ? go->GetName() : "";
    return name.rfind(kPrefix, 0) == 0 ? name.substr(std::string(kPrefix).size()) : std::string();
}

Camera* Find(const std::string& name)
{
    for (Camera* camera : gCameras)
        if (NameOf(camera) == name)
            return camera;
    return nullptr;
}

void Record(RenderSeam seam, Camera* camera)
{
    if (seam == RenderSeam::kCull && NameOf(camera) == gCulling)
        if (Camera* disabled = Find(gDisabled))
            disabled->SetEnabled(false);
    if (seam == RenderSeam::kRender && !NameOf(camera).empty())
        gRendered.push_back(NameOf(camera));
    if (seam == RenderSeam::kRender && !gProjected.empty() && NameOf(camera) == gProjected)
    {
        const Matrix4x4f& p = camera->GetProjectionMatrix();
        gProjections.push_back({p[8], p[9], p[12], p[13], camera->IsImplicitProjection()});
    }
}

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
    if (targetWidth > 0)
    {
        RenderTexture* rt = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
        rt->Reset();
        rt->SetWidth(targetWidth);
        rt->SetHeight(targetHeight);
        rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        camera->SetTargetTexture(rt);
    }
    go->Activate();
    gCameras.push_back(camera);
}

void DisableDuringCull(const std::string& culling, const std::string& disabled)
{
    gCulling = culling;
    gDisabled = disabled;
}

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

void RemoveCameras()
{
    gProjected.clear();
    SetRenderSeamObserver(nullptr);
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
    auto* cookie = dynamic_pptr_cast<Texture2D*>(light->GetShaderTexture().Resolve());
    if (cookie != nullptr)
    {
        sample.name = cookie->GetName();
        sample.width = cookie->GetDataWidth();
        sample.height = cookie->GetDataHeight();
        sample.alphaOnly = cookie->GetTextureFormat() == kTexFormatAlpha8;
        RenderSettings* settings = GetRenderSettingsPtr();
        sample.isRenderSettingsDefault = settings != nullptr && settings->GetDefaultSpotCookie() == cookie;
        std::vector<ColorRGBA32> pixels(static_cast<size_t>(sample.width) * sample.height);
        if (!pixels.empty() && cookie->GetPixels32(0, pixels.data()))
        {
            sample.centreAlpha = pixels[(sample.height / 2) * sample.width + sample.width / 2].a;
            sample.cornerAlpha = pixels[0].a;
        }
    }
    DestroyObjectHighLevel(go);
    return sample;
}

} // namespace cameraaccept
