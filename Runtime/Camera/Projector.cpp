/*
 * Draws a material over the visible renderers that a projector's frustum touches. The component
 * registers itself with the render manager under a queue taken from its material, and
 * RenderRenderable then walks the camera's cull results. It builds the projector's matrices once
 * per call, tests each node's world box against the frustum, and redraws the accepted renderers'
 * subsets with the projector's passes. CheckConsistency keeps the clip range and lens values away
 * from zero, which the matrix set-up relies on when it divides.
 */
#include "Runtime/Camera/Projector.h"

#include <cmath> // std::fabs

#include "External/fennic/Library/intshader.h"
#include "Runtime/Camera/CameraUtil.h" // ExtractProjectionPlanes, DeviceViewWorldMatricesState
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

IMPLEMENT_CLASS_HAS_INIT(Projector)
IMPLEMENT_OBJECT_SERIALIZE(Projector)

namespace
{
constexpr float kMinClipGap = 0.01F;
constexpr float kMinValue = 1e-8F;

// Keeps the sign while enforcing the minimum size: 0 becomes 1e-8 and -1e-9 becomes -1e-8. A NaN
// fails the comparison and passes through unchanged.
void KeepAwayFromZero(float& value)
{
    if (std::fabs(value) < kMinValue)
        value = value < 0.0F ? -kMinValue : kMinValue;
}

struct ProjectorMatrixNames
{
    int projector = BuiltinMatrixIndex("_Projector");
    int distance = BuiltinMatrixIndex("_ProjectorDistance");
    int clip = BuiltinMatrixIndex("_ProjectorClip");
};

// The names are looked up on the first call and the indices reused afterwards.
const ProjectorMatrixNames& MatrixNames()
{
    static const ProjectorMatrixNames names;
    return names;
}

// The identity with its first row (0, 0, 1, 0): x takes the local depth.
Matrix4x4f DepthToX()
{
    Matrix4x4f m;
    m.Get(0, 0) = 0.0F;
    m.Get(0, 2) = 1.0F;
    return m;
}
} // namespace

Projector::Projector(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_NearClipPlane(0.1F), m_FarClipPlane(100.0F), m_FieldOfView(60.0F), m_AspectRatio(1.0F),
      m_Orthographic(false), m_OrthographicSize(10.0F)
{
}

Projector::~Projector()
{
    // The manager is handed this raw pointer, so it must be withdrawn before the object goes away;
    // the manager itself may already be gone.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCameraRenderable(this);
}

void Projector::InitializeClass()
{
    RegisterAllowNameConversion("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterAllowNameConversion("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
    // Called for its side effect: the indices are resolved here rather than during the first draw.
    MatrixNames();
}

void Projector::Reset()
{
    Super::Reset();
    m_NearClipPlane = 0.1F;
    m_FarClipPlane = 100.0F;
    m_FieldOfView = 60.0F;
    m_AspectRatio = 1.0F;
    m_Orthographic = false;
    m_OrthographicSize = 10.0F;
    // A set bit excludes a layer, so zero lets the projector reach every layer.
    m_IgnoreLayers.m_Bits = 0;
}

void Projector::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_Orthographic)
    {
        const float gap = m_FarClipPlane - m_NearClipPlane;
        // An orthographic range may be negative or run backwards, so only its size is enforced, on
        // the side where far already lies. Near 5 and far 5 give far 5.01; near 5 and far 4.995
        // give far 4.99.
        if (std::fabs(gap) < kMinClipGap)
            m_FarClipPlane = gap < 0.0F ? m_NearClipPlane - kMinClipGap : m_NearClipPlane + kMinClipGap;
    }
    else
    {
        // Near is corrected first because far's lower bound builds on it: near -3 and far -1
        // become 0.01 and 0.02.
        m_NearClipPlane = std::max(m_NearClipPlane, kMinClipGap);
        m_FarClipPlane = std::max(m_FarClipPlane, m_NearClipPlane + kMinClipGap);
    }
    KeepAwayFromZero(m_FieldOfView);
    KeepAwayFromZero(m_AspectRatio);
    KeepAwayFromZero(m_OrthographicSize);
}

int Projector::GetRenderQueueFor(const Material* material)
{
    if (material == nullptr)
        return 2501;
    const int queue = material->GetActualRenderQueue();
    // Only a queue of exactly 2000 is moved; 2001 or 3000 is returned as it is.
    return queue == 2000 ? 2501 : queue;
}

void Projector::AddToManager()
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return;
    // Removing first keeps a repeated call from registering the projector twice, and lets it pick
    // up the material's present queue.
    manager->RemoveCameraRenderable(this);
    manager->AddCameraRenderable(this, GetRenderQueueFor(m_Material.Resolve()));
}

void Projector::RemoveFromManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCameraRenderable(this);
}

Matrix4x4f Projector::CalculateProjectionMatrix() const
{
    Matrix4x4f m;
    if (m_Orthographic)
    {
        // The orthographic size is half the height, so size 10 with aspect 2 spans -20 to 20
        // across and -10 to 10 upwards.
        const float w = m_OrthographicSize * m_AspectRatio;
        m.SetOrtho(-w, w, -m_OrthographicSize, m_OrthographicSize, m_NearClipPlane, m_FarClipPlane);
    }
    else
        m.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);
    return m;
}

void Projector::SetupProjectorSettings(Material* material, ProjectorRenderSettings& s) const
{
    const Matrix4x4f p = CalculateProjectionMatrix();
    Matrix4x4f z, t, h, toFar, toRange, fromNear;
    z.SetScale(Vector3f(1.0F, 1.0F, -1.0F));
    t.SetTranslate(Vector3f(0.5F, 0.5F, 0.0F));
    h.SetScale(Vector3f(0.5F, 0.5F, 1.0F));
    const float invFar = 1.0F / m_FarClipPlane;
    toFar.SetScale(Vector3f(invFar, invFar, invFar));
    const float invRange = 1.0F / (m_FarClipPlane - m_NearClipPlane);
    toRange.SetScale(Vector3f(invRange, invRange, invRange));
    fromNear.SetTranslate(Vector3f(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane));
    const Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
    // The matrix leaves out the transform's scale, so the clip distances stay in world units.
    // Without a game object the projector sits at the world origin.
    const Matrix4x4f w = transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;
    const Matrix4x4f x = DepthToX();

    // The rightmost factor applies first. Halving x and y and then adding 0.5 after projection
    // maps the frustum's -1 to 1 onto 0 to 1: the left edge gives -0.5 + 0.5 = 0, the right edge
    // 1. The shift also holds in perspective, since the translation is multiplied by w before the
    // divide.
    s.projectorMatrix = t * p * z * h * w;
    // Puts depth divided by the far distance in x: with far 100, a point 25 units ahead gets 0.25.
    s.distanceMatrix = x * toFar * w;
    // Here x runs from 0 at the near plane to 1 at the far plane, so the shift by near must come
    // before the scaling.
    s.clipMatrix = x * toRange * fromNear * w;
    // Leaves out the halving and the 0.5 shift, because plane extraction needs the plain clip
    // volume.
    s.frustumMatrix = p * z * w;
    s.material = material;
    s.shader = material != nullptr ? material->GetShader() : nullptr;
    s.subShaderIndex = 0;
    s.passCount = s.shader != nullptr ? s.shader->GetPassCount(0) : 0;
}

void Projector::RenderRenderable(CullResults& cullResults)
{
    Material* material = m_Material.Resolve();
    // Nothing is projected while the camera renders with a replacement shader.
    if (material == nullptr || cullResults.shaderReplaceData.replacementShader != nullptr)
        return;
    RenderManager* manager = GetRenderManagerPtr();
    const Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    // The projector's own layer must be in the camera's mask; layer 3, for instance, tests bit
    // value 8.
    if (camera == nullptr || (camera->GetCullingMask() & (1u << GetGameObject().GetLayer())) == 0)
        return;

    GfxDevice& device = GetGfxDevice();
    // A named object, so that it lives until the function returns and spans every
    // SetupObjectMatrix call in the loop.
    DeviceViewWorldMatricesState saved(device);
    ProjectorRenderSettings settings;
    SetupProjectorSettings(material, settings);
    Plane planes[6];
    // The matrix starts from world space, so the planes come out in world space and can be tested
    // directly against each node's world box.
    ExtractProjectionPlanes(settings.frustumMatrix, planes);
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    const ProjectorMatrixNames& names = MatrixNames();

    for (VisibleNode& node : cullResults.nodes)
    {
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr || !IntersectAABBFrustumFull(node.worldAABB, planes) ||
            (m_IgnoreLayers.m_Bits & (1u << renderer->GetLayer())) != 0)
            continue;
        if (renderer->IsTransformDirty() || renderer->IsBoundsDirty())
        {
            // Assigns only the TransformInfo part of the node and leaves its other members alone.
            // The node belongs to the cull results, so the refreshed values stay there after this
            // call.
            static_cast<TransformInfo&>(node) = renderer->GetTransformInfo();
        }
        const Matrix4x4f& world = node.worldMatrix;
        // The settings' matrices take world positions; multiplying by the renderer's world matrix
        // lets them take object-space vertices, which is why they are set again for each renderer.
        params.SetMatrixParam(names.projector, settings.projectorMatrix * world);
        params.SetMatrixParam(names.distance, settings.distanceMatrix * world);
        params.SetMatrixParam(names.clip, settings.clipMatrix * world);
        SetupObjectMatrix(world, node.transformType);

        for (int pass = 0; pass < settings.passCount; ++pass)
        {
            const ChannelAssigns* channels = material->SetPassWithShader(pass, settings.shader, 0);
            if (channels == nullptr)
                continue;
            // Each slot's subset is drawn with the projector's pass, not with the slot's own
            // material, so 2 passes over 3 slots make up to 6 draws.
            const int slots = renderer->GetMaterialCount();
            for (int k = 0; k < slots; ++k)
            {
                const Material* own = renderer->GetMaterial(k).Resolve();
                const Shader* ownShader = own != nullptr ? own->GetShader() : nullptr;
                const Fennic::IntShader* form = ownShader != nullptr ? ownShader->GetShaderLabShader() : nullptr;
                // The slot's own shader is consulted only for this opt-out; a slot without a
                // material or shader is still drawn.
                if (form != nullptr && form->GetIgnoreProjector())
                    continue;
                renderer->Render(renderer->GetSubsetIndex(k), *channels);
            }
        }
    }
}
