/*
 * Couples a kit cloth to the skinning output of the renderer on the same game object. LateUpdate
 * turns the motion of the root bone into an external acceleration and advances the fade.
 * SetUpSkinnedBuffers welds the skinned vertices into the simulation arrays and passes them on as
 * constraint targets, and ReadBackSkinnedBuffers copies the simulated result out through the same
 * weld map. The second call works with the buffer pointers, stride and inverse rotation kept by
 * the first, so the buffers must stay alive between the two.
 */
#include "Runtime/Dynamics/SkinnedCloth.h"

#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/Rand.h"

IMPLEMENT_CLASS(SkinnedCloth)
IMPLEMENT_OBJECT_SERIALIZE(SkinnedCloth)

template <class TransferFunction> void ClothConstrainCoefficients::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxDistance, "maxDistance");
    transfer.Transfer(maxDistanceBias, "maxDistanceBias");
    transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
    transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
}

SkinnedCloth::SkinnedCloth(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_LastRootPosition(0.0f, 0.0f, 0.0f), m_LastRootVelocity(0.0f, 0.0f, 0.0f),
      m_LateUpdateNode(this)
{
}

// Fade state, root history and buffer pointers are not transferred, so a newly loaded cloth begins
// at weight 0 and fades in towards 1.
template <class TransferFunction> void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients");
}

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

// Looked up anew on each call and null when there is no game object or no renderer, so callers
// have to check.
SkinnedMeshRenderer* SkinnedCloth::GetRenderer() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryComponent<SkinnedMeshRenderer>() : nullptr;
}

void SkinnedCloth::AddToManager()
{
    GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, -1);
}

void SkinnedCloth::RemoveFromManager()
{
    GetLateBehaviourManager().RemoveBehaviour(m_LateUpdateNode);
}

void SkinnedCloth::Cleanup()
{
    Super::Cleanup();
    // Detaches only when the renderer still refers to this cloth; another cloth registered there
    // in the meantime stays hooked up.
    if (SkinnedMeshRenderer* renderer = GetRenderer())
        if (renderer->GetCloth() == this)
            renderer->SetCloth(nullptr);
    // A stride of 0 makes ReadBackSkinnedBuffers return at once, so it cannot write through
    // pointers from before the clean-up.
    m_SkinnedStride = 0;
    m_SkinnedPositions = m_SkinnedNormals = m_SkinnedTangents = nullptr;
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    Super::SetEnabled(enabled);
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (enabled)
    {
        // Weight 0 scales the maximum distances to 0: the cloth starts out held to the skinned
        // pose and is let go over 0.1 seconds.
        m_FadeWeight = 0.0f;
        m_FadeTarget = 1.0f;
        m_FadeTime = 0.1f;
        m_ResetPositions = true;
        if (renderer != nullptr)
        {
            renderer->SetCloth(this);
            // Without a fresh start position, the whole way travelled while disabled would count
            // as one frame's motion in LateUpdate.
            m_LastRootPosition = renderer->GetActualRootBone().GetPosition();
        }
        m_LastRootVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    }
    else if (renderer != nullptr && renderer->GetCloth() == this)
        renderer->SetCloth(nullptr);
}

void SkinnedCloth::Create()
{
    // SetUpSkinnedBuffers also calls Create to rebuild after a mesh change, so the previous state
    // has to go first.
    Cleanup();
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer == nullptr || renderer->GetMesh() == nullptr)
        return;
    m_LastRootPosition = renderer->GetActualRootBone().GetPosition();
    m_LastRootVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    renderer->SetCloth(this);
    // Remembered so that SetUpSkinnedBuffers can tell when the renderer has been given another
    // mesh.
    m_Mesh = PPtr<Mesh>(renderer->GetMesh());
    if (!SetupMeshData(false, true, 1))
        return;
    NxScene* scene = GetClothingScene();
    if (scene == nullptr)
        return;
    NxClothDesc desc;
    SetupClothDesc(desc, false);
    if (desc.clothMesh == nullptr)
        return;
    desc.flags |= kNxClfDisableCollision;
    m_Cloth = scene->createCloth(desc);
    if (m_Cloth == nullptr)
    {
        // No cloth was made that could use this mesh, so it is released here by hand.
        GetDynamicsSDK()->releaseClothMesh(*desc.clothMesh);
        return;
    }
    m_ClothScene = scene;
    SetupCoefficients();
    m_SkinnedStride = 0;
    m_SkinnedPositions = m_SkinnedNormals = m_SkinnedTangents = nullptr;
}

// Keeps one coefficient entry per simulation vertex, filling new ones with defaults even while no
// cloth exists. Only maxDistance is scaled: 0.05 at fade weight 0.4 becomes 0.02. The scaled
// values go into a separate array, so repeated calls during a fade do not compound.
void SkinnedCloth::SetupCoefficients()
{
    m_Coefficients.resize_initialized(m_NumSimulationVertices, ClothConstrainCoefficients());
    if (m_Cloth == nullptr || m_Coefficients.empty())
        return;
    m_FadedCoefficients.resize_uninitialized(m_Coefficients.size());
    for (size_t i = 0; i < m_Coefficients.size(); ++i)
    {
        const ClothConstrainCoefficients& c = m_Coefficients[i];
        const float weight = m_FadeWeight == 1.0f ? 1.0f : m_FadeWeight;
        m_FadedCoefficients[i] = NxClothConstrainCoefficients{c.maxDistance * weight, c.maxDistanceBias,
                                                              c.collisionSphereRadius, c.collisionSphereDistance};
    }
    m_Cloth->setConstrainCoefficients(m_FadedCoefficients.data(), sizeof(NxClothConstrainCoefficients));
}

void SkinnedCloth::SetUpSkinnedBuffers(void* positions, void* normals, void* tangents, size_t stride)
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer == nullptr)
        return;
    Mesh* mesh = renderer->GetMesh();
    // The vertex count is compared as well as the mesh, which catches a mesh that was resized in
    // place.
    if (mesh != m_Mesh.Resolve() || mesh == nullptr || static_cast<size_t>(mesh->GetVertexCount()) != m_WeldMap.size())
        Create();
    if (m_Cloth == nullptr)
        return;
    Quaternionf rotation = renderer->GetActualRootBone().GetRotation();
    // The conjugate of a unit quaternion is its inverse. It is stored now so that the read-back
    // needs no access to the transform.
    QuaternionToMatrix(Conjugate(rotation), m_InverseRootRotation);
    const auto* p = static_cast<const uint8_t*>(positions);
    const auto* n = static_cast<const uint8_t*>(normals);
    for (size_t i = 0; i < m_WeldMap.size(); ++i)
    {
        // Mesh vertices welded together share one simulation vertex and the last one wins: with
        // the map 0, 1, 0 vertex 2 overwrites what vertex 0 wrote.
        std::memcpy(&m_SimulationPositions[m_WeldMap[i]], p + i * stride, sizeof(Vector3f));
        if (n != nullptr)
            std::memcpy(&m_SimulationNormals[m_WeldMap[i]], n + i * stride, sizeof(Vector3f));
    }
    if (m_ResetPositions)
    {
        // One-shot: the cloth is placed right on the skinned pose after enabling, and later frames
        // only move the constraints.
        m_ResetPositions = false;
        m_Cloth->setPositions(m_SimulationPositions.data(), sizeof(Vector3f));
    }
    m_Cloth->setConstrainPositions(reinterpret_cast<const NxVec3*>(m_SimulationPositions.data()), sizeof(Vector3f));
    if (n != nullptr)
        m_Cloth->setConstrainNormals(reinterpret_cast<const NxVec3*>(m_SimulationNormals.data()), sizeof(Vector3f));
    m_SkinnedPositions = static_cast<uint8_t*>(positions);
    m_SkinnedNormals = static_cast<uint8_t*>(normals);
    m_SkinnedTangents = static_cast<uint8_t*>(tangents);
    m_SkinnedStride = stride;
}

void SkinnedCloth::ReadBackSkinnedBuffers()
{
    if (m_SkinnedStride == 0 || m_SkinnedPositions == nullptr)
        return;
    // Rotated in a pass of its own, once per simulation vertex; doing it in the copy loop below
    // would turn shared vertices several times.
    for (uint32_t i = 0; i < m_NumSimulationVertices; ++i)
    {
        m_SimulationPositions[i] = m_InverseRootRotation.MultiplyVector3(m_SimulationPositions[i]);
        m_SimulationNormals[i] = m_InverseRootRotation.MultiplyVector3(m_SimulationNormals[i]);
    }
    for (size_t i = 0; i < m_WeldMap.size(); ++i)
    {
        std::memcpy(m_SkinnedPositions + i * m_SkinnedStride, &m_SimulationPositions[m_WeldMap[i]], sizeof(Vector3f));
        if (m_SkinnedNormals != nullptr)
            std::memcpy(m_SkinnedNormals + i * m_SkinnedStride, &m_SimulationNormals[m_WeldMap[i]], sizeof(Vector3f));
        if (m_SkinnedTangents != nullptr)
        {
            // Tangents are not simulated, they only take the root rotation. Three floats are
            // rewritten and whatever follows them in the vertex stays.
            Vector3f t;
            std::memcpy(&t, m_SkinnedTangents + i * m_SkinnedStride, sizeof(Vector3f));
            t = m_InverseRootRotation.MultiplyVector3(t);
            std::memcpy(m_SkinnedTangents + i * m_SkinnedStride, &t, sizeof(Vector3f));
        }
    }
}

void SkinnedCloth::LateUpdate()
{
    const TimeManager& time = GetTimeManager();
    const float delta = time.GetDeltaTime();
    const float inverseDelta = time.GetInvDeltaTime();
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (m_Cloth != nullptr && renderer != nullptr)
    {
        const Vector3f base = BaseAcceleration();
        const Vector3f p = renderer->GetActualRootBone().GetPosition();
        // Points against the motion. With both scales at 1, a root at rest that moves from x = 1
        // to 1.1 in 0.1 s gives v = -1; the drag term adds -1 and the change of velocity -10, so
        // the cloth lags behind.
        const Vector3f v = (m_LastRootPosition - p) * inverseDelta;
        const Vector3f a = base + v * Magnitude(v) * m_WorldVelocityScale -
                           (m_LastRootVelocity - v) * inverseDelta * m_WorldAccelerationScale;
        m_LastRootPosition = p;
        m_LastRootVelocity = v;
        m_Cloth->setExternalAcceleration(NxVec3{a.x, a.y, a.z});
    }
    if (m_FadeWeight != m_FadeTarget)
    {
        // A fade time of 0 jumps straight to the target and avoids the division. Otherwise a 0.02
        // s frame with a fade time of 0.1 moves the weight by 0.2, and the clamp lands it exactly
        // on the target, which the equality tests here depend on.
        if (m_FadeTime == 0.0f)
            m_FadeWeight = m_FadeTarget;
        else if (m_FadeWeight < m_FadeTarget)
            m_FadeWeight = std::min(m_FadeTarget, m_FadeWeight + delta / m_FadeTime);
        else
            m_FadeWeight = std::max(m_FadeTarget, m_FadeWeight - delta / m_FadeTime);
        SetupCoefficients();
    }
    // A finished fade-out switches the component off, which also detaches it from the renderer.
    if (m_FadeWeight == 0.0f && m_FadeTarget == 0.0f)
        SetEnabled(false);
}
