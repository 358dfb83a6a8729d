/*
 * Keeps a texture atlas of tree snapshots in step with the viewing camera. The constructor sizes
 * the strips with LayOut and makes two atlases, plain and mipmapped, plus a disabled camera that
 * is driven by hand. UpdateImposters compares the viewing angles with those stored by the last
 * Render, picks the atlas and renders if needed. Render turns the hidden camera and clears the
 * atlas, then RenderPrototype moves that camera for each strip without turning it. Which atlas is
 * current hangs on one flag, read by GetTexture, so the flag and the camera's target must change
 * together.
 */
#include "Runtime/Terrain/ImposterRenderTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ObjectDrawSetup.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TreeDatabase.h"

namespace
{
const float kPi = 3.14159265358979F;
const float kRadToDeg = 57.295776F;

RenderTexture* CreateImposterRT(int width, int height, bool mipmapped)
{
    // Reset comes before the setters, as it would wipe their values, and AwakeFromLoad comes last
    // so that it sees the finished settings.
    auto* rt = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
    rt->Reset();
    rt->SetHideFlags(kHideAndDontSave);
    rt->SetName("Tree Imposter Texture");
    rt->SetWidth(width);
    rt->SetHeight(height);
    rt->SetColorFormat(kRTFormatARGB32);
    rt->SetDepthFormat(kDepthFormat16);
    rt->SetMipMap(mipmapped);
    rt->SetMipMapBias(-1.0F);
    rt->SetSRGBReadWrite(false);
    rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return rt;
}
} // namespace

ImposterRenderTexture::Layout ImposterRenderTexture::LayOut(const std::vector<float>& aspectRatios, int textureHeight,
                                                            int maxTextureWidth)
{
    Layout layout;
    float total = 0.0F;
    // Each strip counts one texel more than its width. Ratios 0.5 and 2 at height 256 give 129 +
    // 257 = 386.
    for (float ratio : aspectRatios)
        total += static_cast<float>(textureHeight) * std::min(ratio, 1.0F) + 1.0F;
    const unsigned wanted = static_cast<unsigned>(total + 0.5F);
    unsigned upper = 1;
    while (upper < wanted)
        upper <<= 1;
    const unsigned lower = upper / 2;
    // Takes the nearer power of two, the larger on a tie, before the maximum applies. 386 lies 130
    // above 256 and 126 below 512, so the width is 512; 300 would give 256.
    unsigned width = (wanted - lower < upper - wanted) ? lower : upper;
    width = std::min(width, static_cast<unsigned>(maxTextureWidth));
    layout.width = static_cast<int>(width);
    const float texel = 1.0F / static_cast<float>(width);
    float x = 0.0F;
    for (float ratio : aspectRatios)
    {
        const float share = static_cast<float>(textureHeight) * std::min(ratio, 1.0F) / total;
        // The strip is inset by one texel on both sides so that neighbours do not bleed into each
        // other under filtering. In the example above the first share is 128 / 386 = 0.332 and the
        // strip starts at 1/512.
        layout.areas.emplace_back(x + texel, 0.0F, share - 2.0F * texel, 1.0F);
        x += share;
    }
    return layout;
}

bool ImposterRenderTexture::AngleChanged(float stored, float now)
{
    // Without this test infinity would turn the difference into NaN, the comparison below would be
    // false and the first snapshot would count as unchanged.
    if (std::isinf(stored))
        return true;
    const float twoPi = 2.0F * kPi;
    float delta = now - stored;
    // Wraps to [0, 2 pi) first, then to (-pi, pi]. Stored 0.0005 and now 6.2830 differ by 6.2825,
    // which becomes about -0.0007: no turn, although the raw numbers are far apart.
    delta -= std::floor(delta / twoPi) * twoPi;
    if (delta > kPi)
        delta -= twoPi;
    return std::fabs(delta) >= kMinAngleChange;
}

void ImposterRenderTexture::BillboardParams(float angleX, float& out1, float& out2)
{
    // Radians to degrees. Euler angles may come as 350 for a slight tilt the other way, which the
    // next step makes -10.
    float a = angleX * 0.5F / kPi * 360.0F;
    if (a > 90.0F)
        a -= 360.0F;
    out1 = 1.0F - std::cos(a / kRadToDeg);
    const float magnitude = std::fabs(a);
    float value = 0.0F;
    if (magnitude >= 40.0F)
    {
        // Smoothstep from 40 to 90 degrees: at 65 degrees t is 0.5 and the value 0.5. The floor of
        // 0.1 below also covers the flat start of the curve, so 45 degrees (0.028) still gives
        // 0.1.
        const float t = std::clamp((magnitude - 40.0F) / 50.0F, 0.0F, 1.0F);
        value = 3.0F * t * t - 2.0F * t * t * t;
    }
    out2 = std::max(value, 0.1F);
}

ImposterRenderTexture::ImposterRenderTexture(TreeDatabase& database)
    : m_Database(database), m_AngleX(std::numeric_limits<float>::infinity()),
      m_AngleY(std::numeric_limits<float>::infinity())
{
    std::vector<float> ratios;
    for (const TreeDatabase::Prototype& p : database.GetPrototypes())
        ratios.push_back(p.treeAspectRatio);
    Layout layout = LayOut(ratios, kTextureHeight, kMaxTextureWidth);
    m_Areas = std::move(layout.areas);
    m_Width = layout.width;
    // Without render textures the strips and width are still valid, but the camera and both
    // textures stay null.
    m_HasRenderTextures = RenderTexture::IsEnabled();
    if (!m_HasRenderTextures)
        return;
    m_Texture = CreateImposterRT(m_Width, kTextureHeight, false);
    m_MipmappedTexture = CreateImposterRT(m_Width, kTextureHeight, true);
    m_CameraObject = &CreateGameObjectWithHideFlags("Imposter Camera", true, kHideAndDontSave, "Camera", nullptr);
    m_Camera = m_CameraObject->QueryComponent<Camera>();
    // The mipmapped flag starts as true, so the first target is the mipmapped atlas.
    m_Camera->SetTargetTexture(GetTexture());
    m_Camera->SetClearFlags(2);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2F, 0.2F, 0.2F, 0.0F));
    m_Camera->SetOrthographic(true);
    // The camera draws no scene objects and is not rendered on its own; the trees are drawn
    // explicitly in RenderPrototype.
    m_Camera->SetCullingMask(0);
    m_Camera->SetEnabled(false);
}

ImposterRenderTexture::~ImposterRenderTexture()
{
    if (m_CameraObject != nullptr)
        DestroyObjectHighLevel(m_CameraObject);
    if (m_Texture != nullptr)
        DestroySingleObject(m_Texture);
    if (m_MipmappedTexture != nullptr)
        DestroySingleObject(m_MipmappedTexture);
}

void ImposterRenderTexture::UseTexture(bool mipmapped)
{
    // The flag must be set first, because GetTexture chooses by it.
    m_UsingMipmappedTexture = mipmapped;
    m_Camera->SetTargetTexture(GetTexture());
}

bool ImposterRenderTexture::UpdateImposters(const Camera& viewingCamera)
{
    if (!m_HasRenderTextures || m_Camera == nullptr)
        return false;
    GfxDevice& device = GetGfxDevice();
    if (!device.IsInsideFrame())
        device.BeginFrame();
    const Vector3f euler = QuaternionToEuler(viewingCamera.GetGameObject().GetTransformPtr()->GetRotation());
    // Sixteen unchanged calls bring the counter to 16 and the next call lands here. The counter is
    // not reset, so the mipmapped atlas stays in use until a turn is seen below.
    if (m_FramesUnchanged >= kStillFrames && !m_UsingMipmappedTexture)
    {
        UseTexture(true);
        Render(euler.x, euler.y);
        return true;
    }
    bool result = false;
    // A texture that is not created has no usable contents, so it is rendered again whatever the
    // angles say, into the atlas already in use.
    if (GetTexture()->IsCreated())
    {
        // Roll is not compared: only pitch and yaw enter the snapshot.
        const bool changed = AngleChanged(m_AngleX, euler.x) || AngleChanged(m_AngleY, euler.y);
        if (!changed)
        {
            m_FramesUnchanged++;
            return false;
        }
        m_FramesUnchanged = 0;
        // While the camera turns, snapshots go to the plain atlas, which spares building mipmaps
        // for each of them.
        if (m_UsingMipmappedTexture)
        {
            UseTexture(false);
            result = true;
        }
    }
    Render(euler.x, euler.y);
    return result;
}

void ImposterRenderTexture::Render(float angleX, float angleY)
{
    m_SnapshotCount++;
    // Stored for the next AngleChanged test and for GetBillboardParams, which thus describes the
    // snapshot and not the current view.
    m_AngleX = angleX;
    m_AngleY = angleY;
    Transform& transform = *m_CameraObject->GetTransformPtr();
    transform.SetLocalEulerAngles(Vector3f(angleX * kRadToDeg, angleY * kRadToDeg, 0.0F));
    // Must follow the rotation. The prototypes move the camera afterwards, but its orientation
    // holds for all strips.
    m_CameraToWorld = m_Camera->GetCameraToWorldMatrix();

    RenderManager& renders = GetRenderManager();
    Camera* outer = renders.GetCurrentCameraPtr();
    // RenderPrototype leaves the last strip's rectangle and clear flags on the camera, so both are
    // put back before the whole atlas is cleared.
    m_Camera->SetNormalizedViewportRect(Rectf(0.0F, 0.0F, 1.0F, 1.0F));
    m_Camera->SetClearFlags(2);
    renders.SetCurrentCamera(m_Camera);
    m_Camera->SetupRender(Camera::kRenderFlagSetRenderTarget);
    m_Camera->ClearNoSkybox(false);
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetupAmbient();
    // The strips date from construction while the prototype list may have changed since, so the
    // loop stops at the shorter of the two.
    for (size_t i = 0; i < m_Areas.size() && i < m_Database.GetPrototypes().size(); ++i)
        RenderPrototype(m_Areas[i], static_cast<int>(i));
    // The caller may be in the middle of its own camera's rendering, so that camera's state is set
    // up again.
    if (outer != nullptr)
        outer->StandaloneSetup();
    else
        renders.SetCurrentCamera(nullptr);
}

void ImposterRenderTexture::RenderPrototype(const Rectf& area, int index)
{
    const TreeDatabase::Prototype& p = m_Database.GetPrototypes()[static_cast<size_t>(index)];
    Mesh* mesh = p.mesh.Resolve();
    if (p.imposterMaterials.empty() || mesh == nullptr)
        return;
    Transform& transform = *m_CameraObject->GetTransformPtr();
    // Aims at the middle of the visible part: height 10 with 8 visible gives y = 6. The absolute
    // position also discards what the previous prototype left.
    transform.SetPosition(Vector3f(0.0F, p.treeHeight - p.treeVisibleHeight / 2.0F, 0.0F));
    const Vector3f forward = RotateVectorByQuat(transform.GetRotation(), Vector3f(0.0F, 0.0F, 1.0F));
    // Steps back along the view direction to have the whole tree in front. With an orthographic
    // camera the distance does not alter the size in the strip.
    transform.SetPosition(transform.GetPosition() - forward * (2.0F * (p.treeVisibleHeight + p.treeWidth)));
    m_Camera->SetClearFlags(4);
    m_Camera->SetNormalizedViewportRect(area);
    m_Camera->SetAspect(std::min(p.treeAspectRatio, 1.0F));
    // Half of the larger extent, so a tree wider than tall fits too; its aspect is capped at 1,
    // matching its strip in LayOut.
    m_Camera->SetOrthographicSize(std::max(p.treeVisibleHeight, p.treeWidth) / 2.0F);
    m_Camera->SetupRender(Camera::kRenderFlagSetRenderTarget);
    for (size_t i = 0; i < p.imposterMaterials.size(); ++i)
    {
        Material* material = p.imposterMaterials[i];
        // A null material is skipped without shifting the index that later materials pass to
        // DrawMesh.
        if (material == nullptr)
            continue;
        const int passes = material->GetPassCount();
        for (int pass = 0; pass < passes; ++pass)
        {
            if (!CheckShouldRenderPass(pass, *material))
                continue;
            if (const ChannelAssigns* channels = material->SetPass(pass))
                DrawUtil::DrawMesh(*channels, *mesh, Vector3f(0.0F, 0.0F, 0.0F), Quaternionf::identity(),
                                   static_cast<int>(i));
        }
    }
}
