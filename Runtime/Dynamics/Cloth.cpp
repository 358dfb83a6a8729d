/*
 * Turns a mesh into a simulated cloth of the physics kit and keeps what is drawn in step with it,
 * also when it tears. Creation welds the mesh into simulation arrays, cooks them, and hands the
 * kit pointers to those arrays and to two counters, which it updates as it simulates. Later steps
 * compare these counters with the counts already taken over to detect new vertices and triangles.
 * Setters clamp and store a value, pass it to a live kit cloth and request a wake-up, which the
 * next fixed step carries out. Settings that a live cloth cannot take lead to a rebuild through
 * Create, which frees the old cloth first.
 */
#include "Runtime/Dynamics/Cloth.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModule.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Rand.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_ABSTRACT_CLASS_HAS_INIT(Cloth)
IMPLEMENT_OBJECT_SERIALIZE(Cloth)
IMPLEMENT_CLASS(InteractiveCloth)
IMPLEMENT_OBJECT_SERIALIZE(InteractiveCloth)

namespace
{
// All zero until the first level load: every draw is 0 then.
Rand gClothRand(0u, 0u, 0u, 0u);

// Runs after a level load, so the random accelerations that follow start from the same point of
// the sequence in each level.
void ResetClothRand()
{
    gClothRand.SetSeed(1);
}

constexpr float kWakeCounter = 0.4f;

const char* const kGreaterThanZero = "value must be greater than 0";
const char* const kAtLeastZero = "value must be greater than or equal to 0";
const char* const kAtMostOne = "value must be smaller than or equal to 1";

// The logged file and line are those of this helper, so the instance ID is what leads back to the
// object with the bad value.
void RangeError(const char* message, const Object& object)
{
    DebugStringToFile(message, 0, __FILE__, __LINE__, kError, object.GetInstanceID());
}
// Values above 0 (a smaller one is logged and 0 is used).
float Positive(float value, const Object& object)
{
    // Zero itself is logged too, yet 0 is still what the caller gets, so callers go on with 0
    // after the message.
    if (value <= 0.0f)
    {
        RangeError(kGreaterThanZero, object);
        return 0.0f;
    }
    return value;
}
// Unlike Positive, this accepts 0 without a message, for settings where 0 means the effect is off.
float NotNegative(float value, const Object& object)
{
    if (value < 0.0f)
    {
        RangeError(kAtLeastZero, object);
        return 0.0f;
    }
    return value;
}
// Wrapped around one of the lower checks it gives a range up to 1: 1.5 is logged and becomes 1,
// while -0.2 has already become 0 and passes here unchanged.
float UpToOne(float value, const Object& object)
{
    if (value > 1.0f)
    {
        RangeError(kAtMostOne, object);
        return 1.0f;
    }
    return value;
}
// Stores a changed value and asks for a wake-up; true when it changed.
template <class T> bool Store(T& field, T value, bool& wake)
{
    // The flag is only ever raised here. Setting several values in one step therefore leads to a
    // single wake-up, and setting an equal value afterwards does not cancel an earlier request.
    if (field == value)
        return false;
    field = value;
    wake = true;
    return true;
}

// Suits directions only, since the translation of the matrix is not applied. The caller must pass
// a matrix without scale, because nothing is normalised here.
Vector3f TurnNoScale(const Matrix4x4f& m, const Vector3f& v)
{
    return m.MultiplyVector3(v);
}
} // namespace

Rand& GetClothRand()
{
    return gClothRand;
}

// ---------------------------------------------------------------------------------------------
// Cloth

Cloth::Cloth(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_BendingStiffness(0.0f), m_StretchingStiffness(1.0f), m_Damping(0.0f), m_Thickness(0.2f),
      m_UseGravity(true), m_SelfCollision(false), m_ExternalAcceleration(0.0f, 0.0f, 0.0f),
      m_RandomAcceleration(0.0f, 0.0f, 0.0f), m_FixedUpdateNode(this)
{
}

Cloth::~Cloth()
{
    // The component's destruction frees the kit cloth it still holds.
    Cleanup();
}

// The callback is registered by function address, so CleanupClass must name the same function to
// remove it.
void Cloth::InitializeClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Register(&ResetClothRand);
}

void Cloth::CleanupClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Unregister(&ResetClothRand);
}

// Only the fields change here. A live kit cloth keeps its old settings until the setters run, as
// they do in AwakeFromLoad.
void Cloth::Reset()
{
    Super::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    m_RandomAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

void Cloth::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, -1);
}

void Cloth::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

// Loading writes the fields directly, so a live cloth has not seen them yet. Passing each field
// through its own setter sends it to the kit and clamps it as well: a loaded damping of 1.5 is
// logged and becomes 1.
void Cloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Cloth != nullptr)
    {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Super::AwakeFromLoad(mode);
    GameObject* go = GetGameObjectPtr();
    const bool active = go != nullptr && go->IsActive();
    // An active object keeps its live cloth and only wakes it, or builds one if it has none. An
    // inactive object holds no kit cloth at all.
    if (active && m_Cloth != nullptr)
        m_NeedsWake = true;
    else if (active)
        Create();
    else
        Cleanup();
    // The disabled state counts as a reason to pause from the start, so enabling resumes.
    if (GetPauseCount() != 0)
        PauseSimulation();
}

void Cloth::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Cloth::Cleanup()
{
    // Once the SDK is gone its scenes took their cloths with them: only forget them then.
    if (m_Cloth != nullptr && GetDynamicsSDK() != nullptr)
    {
        // The mesh must be fetched while the cloth still exists, and is released after it because
        // the cloth uses it until then.
        NxClothMesh* mesh = m_Cloth->getClothMesh();
        m_ClothScene->releaseCloth(*m_Cloth);
        if (mesh != nullptr)
            m_ClothScene->getPhysicsSDK().releaseClothMesh(*mesh);
    }
    // Clearing the pointers makes a repeated call harmless, which matters because Deactivate,
    // Create and the destructor can follow one another. The pause mark goes too, as it belongs to
    // the cloth just dropped.
    m_Cloth = nullptr;
    m_ClothScene = nullptr;
    m_IsPaused = false;
    // The kit holds pointers to two of these counters, so they are zeroed only after the cloth is
    // released. Zero counts also leave nothing to draw from the old arrays.
    m_NumSimulationVertices = m_NumVertices = m_NumIndices = 0;
    m_NumRenderVertices = m_NumSimulationIndices = m_NumRenderIndices = m_NumParentIndices = 0;
}

// Disabling keeps the kit cloth and only pauses it, so its shape survives until it is enabled
// again. Freeing it is left to Deactivate.
void Cloth::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    Super::SetEnabled(enabled);
    ApplyPauseCount();
}

void Cloth::SetSuspended(bool suspended)
{
    // Requests add up: after two calls with true the count is 2, and one call with false leaves 1,
    // so each true needs its own false.
    m_SuspendCount += suspended ? 1 : -1;
    ApplyPauseCount();
}

void Cloth::ApplyPauseCount()
{
    if (m_Cloth == nullptr)
        return;
    if (GetPauseCount() != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::PauseSimulation()
{
    // A cloth that already sleeps is not marked as paused, so ResumeSimulation will not wake one
    // that came to rest by itself. A second pause also stops here and leaves the mark of the first
    // in place.
    if (m_Cloth == nullptr || m_Cloth->isSleeping())
        return;
    m_IsPaused = true;
    m_Cloth->putToSleep();
}

void Cloth::ResumeSimulation()
{
    if (!m_IsPaused)
        return;
    m_IsPaused = false;
    if (m_Cloth != nullptr)
        m_Cloth->wakeUp(kWakeCounter);
}

// Changes one flag and keeps the others by reading them back from the kit first. The cloth is used
// without a check, so callers must know that it exists.
void Cloth::SetKitFlag(uint32_t flag, bool on)
{
    const uint32_t flags = m_Cloth->getFlags();
    m_Cloth->setFlags(on ? flags | flag : flags & ~flag);
}

// The single thickness serves both for contact with other shapes and for contact of the cloth with
// itself, as in SetupClothDesc.
void Cloth::SetThickness(float value)
{
    value = Positive(value, *this);
    Store(m_Thickness, value, m_NeedsWake);
    if (m_Cloth != nullptr)
    {
        m_Cloth->setThickness(value);
        m_Cloth->setSelfCollisionThickness(value);
    }
}

void Cloth::SetBendingStiffness(float value)
{
    value = UpToOne(NotNegative(value, *this), *this);
    Store(m_BendingStiffness, value, m_NeedsWake);
    if (m_Cloth == nullptr)
        return;
    // Zero is expressed by clearing the flag, not by sending a coefficient of 0, so the kit keeps
    // the last positive coefficient while bending is off.
    if (value > 0.0f)
        m_Cloth->setBendingStiffness(value);
    SetKitFlag(kNxClfBending, value > 0.0f);
}

void Cloth::SetStretchingStiffness(float value)
{
    value = UpToOne(Positive(value, *this), *this);
    Store(m_StretchingStiffness, value, m_NeedsWake);
    // Stretching has no flag to switch it, so the value is sent in each case.
    if (m_Cloth != nullptr)
        m_Cloth->setStretchingStiffness(value);
}

void Cloth::SetDamping(float value)
{
    value = UpToOne(NotNegative(value, *this), *this);
    Store(m_Damping, value, m_NeedsWake);
    if (m_Cloth == nullptr)
        return;
    // Same scheme as for bending: only a positive coefficient is sent, and the flag decides
    // whether damping acts.
    if (value > 0.0f)
        m_Cloth->setDampingCoefficient(value);
    SetKitFlag(kNxClfDamping, value > 0.0f);
}

void Cloth::SetUseGravity(bool value)
{
    Store(m_UseGravity, value, m_NeedsWake);
    if (m_Cloth != nullptr)
        SetKitFlag(kNxClfGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    Store(m_SelfCollision, value, m_NeedsWake);
    if (m_Cloth != nullptr)
        SetKitFlag(kNxClfSelfCollision, value);
}

// Keeps the low 23 bits of a draw, which a float holds exactly, and scales them to 0 up to just
// below 1. The factor 1 - 2u then runs from 1 down to just above -1: a draw of 0 gives the full
// positive random acceleration, and 0x400000 gives u = 0.5 and so none. Three numbers are drawn on
// each call, even when the random acceleration is zero, so the shared sequence advances by the
// same amount for each cloth.
Vector3f Cloth::BaseAcceleration()
{
    float u[3];
    for (float& value : u)
        value = float(gClothRand.Get() & 0x7FFFFFu) * (1.0f / 8388608.0f);
    return m_ExternalAcceleration + Vector3f(m_RandomAcceleration.x * (1.0f - 2.0f * u[0]),
                                             m_RandomAcceleration.y * (1.0f - 2.0f * u[1]),
                                             m_RandomAcceleration.z * (1.0f - 2.0f * u[2]));
}

void Cloth::FixedUpdate()
{
    if (m_Cloth != nullptr)
    {
        const Vector3f a = BaseAcceleration();
        m_Cloth->setExternalAcceleration(NxVec3{a.x, a.y, a.z});
        // A paused cloth must stay asleep, so the request is not carried out for it.
        if (m_NeedsWake && !m_IsPaused)
            m_Cloth->wakeUp(kWakeCounter);
    }
    // Cleared in each case, so a request made while paused is dropped here. Nothing is lost by
    // that, as ResumeSimulation wakes the cloth itself.
    m_NeedsWake = false;
}

// Fills the simulation arrays from the mesh, chooses whether drawing needs its own vertex set, and
// sizes the arrays with room for tearing. A roomFactor of 1 leaves no spare room; 2 doubles the
// index space and, within the 16-bit limit, the vertex space. Returns false if the mesh is gone or
// cannot be extracted, and the counts are not set then. It must run before SetupClothDesc, which
// reads its results.
bool Cloth::SetupMeshData(bool transformToWorld, bool skinned, int roomFactor)
{
    Mesh* mesh = m_Mesh.Resolve();
    if (mesh == nullptr)
        return false;
    // Gives for each mesh vertex the simulation vertex it was merged into.
    dynamic_array<uint16_t> weld;
    m_SimulationPositions.clear();
    m_SimulationIndices.clear();
    if (!ExtractDataFromMesh(*mesh, m_SimulationPositions, m_SimulationIndices, weld))
        return false;
    const auto meshVertices = static_cast<uint32_t>(mesh->GetVertexCount());
    const auto simVertices = static_cast<uint32_t>(m_SimulationPositions.size());
    const auto indexCount = static_cast<uint32_t>(m_SimulationIndices.size());
    // Tearing may not pass what 16-bit indices reach: the room shrinks to fit.
    const uint32_t extra = roomFactor > 1 ? std::min<uint32_t>((roomFactor - 1) * simVertices,
                                                               kMaxVertices - std::min(kMaxVertices, simVertices))
                                          : 0;

    const StrideIterator<const Vector2f> uv0 = mesh->GetUvBegin(0);
    const StrideIterator<const Vector2f> uv1 = mesh->GetUvBegin(1);
    const StrideIterator<const ColorRGBA32> colors = mesh->GetColorBegin();
    bool keepWeld = skinned;
    // Looks for a merged vertex whose texture coordinates or colour differ from those of the
    // vertex it was merged into, since drawing the merged set would lose that seam. With 8 mesh
    // vertices and 6 simulation vertices only 6 and 7 are compared, and one difference is enough
    // to keep the map. Differing normals or tangents do not count.
    for (uint32_t i = simVertices; !keepWeld && i < meshVertices; ++i)
    {
        const uint32_t j = weld[i];
        if (uv0.IsPresent() && !(uv0[i] == uv0[j]))
            keepWeld = true;
        if (uv1.IsPresent() && !(uv1[i] == uv1[j]))
            keepWeld = true;
        if (colors.IsPresent() && !(colors[i] == colors[j]))
            keepWeld = true;
    }
    m_WeldMap.clear();
    if (keepWeld)
        m_WeldMap.assign(weld.begin(), weld.end());
    // A skinned mesh keeps the map but gets no render arrays here.
    const bool separate = keepWeld && !skinned;

    // Array sizes are capacities from here on, while the m_Num counts tell how much is filled.
    // With 100 simulation vertices and a roomFactor of 2 the arrays hold 200, of which 100 are
    // valid.
    const uint32_t vertexCapacity = simVertices + extra;
    // The spare positions hold no defined value until the kit writes them, so loops over positions
    // must stop at a count and not at the array size.
    m_SimulationPositions.resize_uninitialized(vertexCapacity);
    m_SimulationNormals.clear();
    m_SimulationNormals.resize_initialized(vertexCapacity, Vector3f(0.0f, 0.0f, 0.0f));
    const uint32_t indexCapacity = indexCount * std::max(roomFactor, 1);
    m_SimulationIndices.resize_uninitialized(indexCapacity);
    m_ParentIndices.clear();
    if (roomFactor >= 2)
        m_ParentIndices.resize_initialized(vertexCapacity, 0);

    m_RenderPositions.clear();
    m_RenderNormals.clear();
    m_RenderIndices.clear();
    uint32_t renderVertices = simVertices;
    if (separate)
    {
        std::vector<uint32_t> triangles;
        mesh->GetTriangles(triangles);
        // Reserves space for the triangles that ProcessMeshForRenderer appends after a tear.
        m_RenderIndices.reserve(triangles.size() + (std::max(roomFactor, 1) - 1) * indexCount);
        for (uint32_t index : triangles)
            m_RenderIndices.push_back(static_cast<uint16_t>(index));
        m_RenderPositions.resize_initialized(meshVertices + extra, Vector3f(0.0f, 0.0f, 0.0f));
        m_RenderNormals.resize_initialized(meshVertices + extra, Vector3f(0.0f, 0.0f, 0.0f));
        renderVertices = meshVertices;
        m_NumRenderIndices = static_cast<uint32_t>(triangles.size());
    }
    else
        m_NumRenderIndices = indexCount;
    m_NumRenderVertices = renderVertices;
    m_NumSimulationVertices = simVertices;
    m_NumSimulationIndices = indexCount;

    const StrideIterator<const Vector3f> normals = mesh->GetNormalBegin();
    if (normals.IsPresent())
    {
        // Several mesh vertices can share one simulation vertex, and the last one in mesh order
        // then sets its normal. If vertices 2 and 7 are both merged into 2, the normal of 7 stays.
        if (keepWeld)
            for (uint32_t i = 0; i < meshVertices; ++i)
                m_SimulationNormals[weld[i]] = normals[i];
        else
            for (uint32_t i = 0; i < simVertices; ++i)
                m_SimulationNormals[i] = normals[i];
    }
    else
        DebugStringToFile("Cloth simulation requires normals!", 0, __FILE__, __LINE__, kScriptingWarning,
                          GetInstanceID());

    m_UVs.clear();
    m_UV2s.clear();
    m_Colors.clear();
    m_Tangents.clear();
    const uint32_t renderCapacity = renderVertices + extra;
    if (!skinned)
    {
        const StrideIterator<const Vector4f> tangents = mesh->GetTangentBegin();
        // A channel the mesh lacks leaves its array empty, and the size checks in
        // ProcessMeshForRenderer then skip it. The spare slots get the fill value until a tear
        // uses them.
        auto copy = [&](auto& array, auto source, auto zero) {
            if (!source.IsPresent())
                return;
            array.resize_initialized(renderCapacity, zero);
            for (uint32_t i = 0; i < renderVertices; ++i)
                array[i] = source[i];
        };
        copy(m_UVs, uv0, Vector2f(0.0f, 0.0f));
        copy(m_UV2s, uv1, Vector2f(0.0f, 0.0f));
        copy(m_Colors, colors, ColorRGBA32(255, 255, 255, 255));
        copy(m_Tangents, tangents, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    }

    // An interactive cloth is simulated in world space, so the object's position, rotation and
    // scale are built into the vertices at creation. Normals are only turned, as scale would bend
    // their direction.
    if (transformToWorld)
    {
        Transform& transform = *GetGameObject().GetTransformPtr();
        const Matrix4x4f toWorld = transform.GetLocalToWorldMatrix();
        const Matrix4x4f noScale = transform.GetLocalToWorldMatrixNoScale();
        for (uint32_t i = 0; i < simVertices; ++i)
        {
            m_SimulationPositions[i] = toWorld.MultiplyPoint3(m_SimulationPositions[i]);
            m_SimulationNormals[i] = TurnNoScale(noScale, m_SimulationNormals[i]);
        }
        // Every render tangent is turned, those of a separate render set included.
        for (Vector4f& t : m_Tangents)
        {
            Vector3f xyz = TurnNoScale(noScale, Vector3f(t.x, t.y, t.z));
            const float length = Magnitude(xyz);
            // The guard avoids a division by zero for empty tangents, which include the spare
            // slots. The w component carries the handedness and is not turned.
            xyz = length > 1e-5f ? xyz / length : Vector3f(0.0f, 0.0f, 0.0f);
            t = Vector4f(xyz.x, xyz.y, xyz.z, t.w);
        }
    }
    // These two are the counters the kit raises when the cloth tears, while
    // m_NumSimulationVertices and m_NumSimulationIndices hold what has been taken over. They must
    // start equal, since a difference is read as a tear.
    m_NumVertices = simVertices;
    m_NumIndices = indexCount;
    return true;
}

// The kit receives raw pointers into the member arrays and counters and not copies. The arrays
// must not be resized or reallocated while the kit cloth lives, and the cloth must be released
// before they are refilled.
void Cloth::SetupMeshBuffers(NxClothDesc& desc)
{
    NxMeshData& data = desc.meshData;
    data.verticesPosBegin = m_SimulationPositions.data();
    data.verticesPosByteStride = sizeof(Vector3f);
    data.verticesNormalBegin = m_SimulationNormals.empty() ? nullptr : m_SimulationNormals.data();
    data.verticesNormalByteStride = sizeof(Vector3f);
    data.maxVertices = static_cast<uint32_t>(m_SimulationPositions.size());
    data.numVerticesPtr = &m_NumVertices;
    data.indicesBegin = m_SimulationIndices.data();
    data.indicesByteStride = sizeof(uint16_t);
    data.maxIndices = static_cast<uint32_t>(m_SimulationIndices.size());
    data.numIndicesPtr = &m_NumIndices;
    data.flags = kNxMeshData16BitIndices;
    // Parent indices exist only when room for tearing was made; they tell which vertex a new one
    // was split from.
    if (!m_ParentIndices.empty())
    {
        data.parentIndicesBegin = m_ParentIndices.data();
        data.parentIndicesByteStride = sizeof(uint16_t);
        data.maxParentIndices = static_cast<uint32_t>(m_ParentIndices.size());
        data.numParentIndicesPtr = &m_NumParentIndices;
    }
}

// Cooks the filled part of the simulation arrays, so it takes the counts and not the array sizes,
// which include spare room. Returns null on failure. The caller owns the result until a cloth has
// been created with it.
NxClothMesh* Cloth::CookClothMesh(bool tearable)
{
    NxClothMeshDesc desc;
    desc.numVertices = m_NumSimulationVertices;
    desc.numTriangles = m_NumSimulationIndices / 3;
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = m_SimulationPositions.data();
    desc.triangles = m_SimulationIndices.data();
    desc.flags = kNxClothMesh16BitIndices | (tearable ? kNxClothMeshTearable : 0u);
    MemoryStream stream(0);
    NxPhysicsSDK* sdk = GetDynamicsSDK();
    if (sdk == nullptr || !NxCookClothMesh(desc, stream))
    {
        DebugStringToFile("Failed cooking cloth", 0, __FILE__, __LINE__, kError, GetInstanceID());
        return nullptr;
    }
    return sdk->createClothMesh(stream);
}

void Cloth::SetupClothDesc(NxClothDesc& desc, bool tearable)
{
    SetupMeshBuffers(desc);
    desc.collisionGroup = GetGameObject().GetLayer();
    desc.clothMesh = CookClothMesh(tearable);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    // Clears the flags first, so that the fields alone decide and not the defaults of the
    // description.
    desc.flags &= ~(kNxClfBending | kNxClfDamping | kNxClfGravity | kNxClfSelfCollision);
    if (m_BendingStiffness > 0.0f)
        desc.flags |= kNxClfBending;
    if (m_Damping > 0.0f)
        desc.flags |= kNxClfDamping;
    if (m_UseGravity)
        desc.flags |= kNxClfGravity;
    if (m_SelfCollision)
        desc.flags |= kNxClfSelfCollision;
}

// Brings the render set up to date with what the kit wrote: first new vertices, then positions and
// normals, then new triangles. The triangles come last because their translation needs the map
// entries of the new vertices.
void Cloth::ProcessMeshForRenderer()
{
    const uint32_t n = m_NumSimulationVertices;
    const uint32_t k = std::min<uint32_t>(m_NumVertices, static_cast<uint32_t>(m_SimulationPositions.size()));
    const bool separate = HasSeparateRenderSet();
    if (k > n)
    {
        // Tearing added simulation vertices n .. k-1; each becomes one new render vertex that
        // copies what its parent's first render vertex carries.
        const uint32_t firstNew = m_NumRenderVertices;
        for (uint32_t s = n; s < k; ++s)
        {
            // With 6 simulation and 8 render vertices, a tear that adds simulation vertex 6 gives
            // render vertex 8 + (6 - 6) = 8. Without a separate set both numberings are the same.
            const uint32_t render = separate ? firstNew + (s - n) : s;
            const uint16_t parentSim = s < m_ParentIndices.size() ? m_ParentIndices[s] : static_cast<uint16_t>(s);
            uint32_t parent = parentSim;
            if (separate)
            {
                // The parent's first render vertex.
                const auto found = std::find(m_WeldMap.begin(), m_WeldMap.end(), parentSim);
                parent = found != m_WeldMap.end() ? static_cast<uint32_t>(found - m_WeldMap.begin()) : 0;
                // Appending in ascending order keeps the map as long as the render vertex count. A
                // vertex split from one that was added earlier in this same loop also finds its
                // parent.
                m_WeldMap.push_back(static_cast<uint16_t>(s));
            }
            if (render < m_UVs.size() && parent < m_UVs.size())
                m_UVs[render] = m_UVs[parent];
            if (render < m_UV2s.size() && parent < m_UV2s.size())
                m_UV2s[render] = m_UV2s[parent];
            if (render < m_Colors.size() && parent < m_Colors.size())
                m_Colors[render] = m_Colors[parent];
            if (render < m_Tangents.size() && parent < m_Tangents.size())
                m_Tangents[render] = m_Tangents[parent];
        }
        m_NumRenderVertices += k - n;
        // Marks the tear as taken over, so the next call adds nothing. CheckTearing compares the
        // same counts and would no longer see the tear after this.
        m_NumSimulationVertices = k;
    }
    if (separate)
    {
        const uint32_t renderCount = std::min<uint32_t>(m_NumRenderVertices, static_cast<uint32_t>(m_WeldMap.size()));
        for (uint32_t i = 0; i < renderCount && i < m_RenderPositions.size(); ++i)
        {
            // Render vertices that share a simulation vertex get the same position, which keeps
            // seams closed.
            m_RenderPositions[i] = m_SimulationPositions[m_WeldMap[i]];
            m_RenderNormals[i] = m_SimulationNormals[m_WeldMap[i]];
        }
        if (m_NumIndices > m_NumSimulationIndices)
        {
            // The kit's new triangles, from simulation numbering into render numbering: each
            // simulation vertex maps onto its first render vertex.
            std::vector<uint32_t> firstRender(m_NumSimulationVertices, 0);
            // Runs backwards so that the lowest render index is written last and stays. With the
            // map 0, 1, 2, 1, simulation vertex 1 first gets 3 and then 1.
            for (uint32_t i = static_cast<uint32_t>(m_WeldMap.size()); i-- > 0;)
                if (m_WeldMap[i] < firstRender.size())
                    firstRender[m_WeldMap[i]] = i;
            for (uint32_t i = m_NumSimulationIndices; i < m_NumIndices && i < m_SimulationIndices.size(); ++i)
            {
                const uint16_t s = m_SimulationIndices[i];
                m_RenderIndices.push_back(static_cast<uint16_t>(s < firstRender.size() ? firstRender[s] : 0));
            }
            m_NumRenderIndices += m_NumIndices - m_NumSimulationIndices;
            m_NumSimulationIndices = m_NumIndices;
        }
    }
    else if (m_NumIndices > m_NumSimulationIndices)
        m_NumRenderIndices = m_NumSimulationIndices = m_NumIndices;
}

template <class TransferFunction> void ClothAttachment::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Collider, "m_Collider");
    transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
    transfer.Transfer(m_Tearable, "m_Tearable");
}

// ---------------------------------------------------------------------------------------------
// Interactive cloth

InteractiveCloth::InteractiveCloth(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Friction(0.5f), m_Density(1.0f), m_Pressure(0.0f), m_CollisionResponse(0.0f),
      m_AttachmentTearFactor(0.5f), m_AttachmentResponse(0.2f), m_TearFactor(0.0f)
{
}

// The mesh reference is not touched here, so it outlives a reset of the settings.
void InteractiveCloth::Reset()
{
    Super::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
    m_TearFactor = 0.0f;
    m_AttachedColliders.clear();
}

// The torn state and the ID of the built mesh are not transferred, because they describe the live
// kit cloth; Create sets both anew.
template <class TransferFunction> void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

// Builds the kit cloth from the current fields, after dropping any old one. Each early return
// leaves m_Cloth null, which the setters accept by only storing their values.
void InteractiveCloth::Create()
{
    Cleanup();
    m_BuiltMeshID = m_Mesh.GetInstanceID();
    if (m_Mesh.Resolve() == nullptr)
        return;
    // A new cloth is whole again, so pressure may act on it until it tears.
    m_Torn = false;
    const bool tearable = m_TearFactor > 0.0f;
    if (!SetupMeshData(true, false, tearable ? 2 : 1))
        return;
    NxScene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    NxClothDesc desc;
    // The mesh is cooked as tearable in each case; whether the cloth does tear is decided by the
    // kNxClfTearable flag below.
    SetupClothDesc(desc, true);
    if (desc.clothMesh == nullptr)
        return;
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    // The stored factor counts from 0, where 0 means no tearing, and the kit's value is 1 higher:
    // 0.5 becomes 1.5.
    if (tearable)
        desc.tearFactor = m_TearFactor + 1.0f;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    if (m_Pressure > 0.0f)
        desc.flags |= kNxClfPressure;
    if (m_CollisionResponse > 0.0f)
        desc.flags |= kNxClfCollisionTwoway;
    if (tearable)
        desc.flags |= kNxClfTearable;
    m_Cloth = scene->createCloth(desc);
    if (m_Cloth == nullptr)
    {
        // With no cloth to hold it, the cooked mesh has to be released here, as Cleanup finds
        // meshes only through the cloth.
        GetDynamicsSDK()->releaseClothMesh(*desc.clothMesh);
        m_NumSimulationVertices = m_NumVertices = m_NumIndices = 0;
        m_NumRenderVertices = m_NumSimulationIndices = m_NumRenderIndices = 0;
        return;
    }
    m_ClothScene = scene;
    for (const ClothAttachment& attachment : m_AttachedColliders)
        if (Collider* collider = attachment.m_Collider.Resolve())
            AttachToCollider(*collider, attachment.m_Tearable, attachment.m_TwoWayInteraction);
}

// Makes the collider's shape if there is none yet and does nothing if that fails. The attachment
// is held by the kit cloth alone: after a rebuild Create attaches only what m_AttachedColliders
// lists.
void InteractiveCloth::AttachToCollider(Collider& collider, bool tearable, bool twoWay)
{
    if (m_Cloth == nullptr)
        return;
    NxShape* shape = collider.CreateShapeIfNeeded();
    if (shape == nullptr)
        return;
    m_Cloth->attachToShape(shape,
                           (twoWay ? kNxClothAttachmentTwoway : 0u) | (tearable ? kNxClothAttachmentTearable : 0u));
    m_NeedsWake = true;
}

void InteractiveCloth::PauseSimulation()
{
    Super::PauseSimulation();
    // The mark is missing when the cloth was already asleep, and the flags then stay as they are.
    // When it is set there is a cloth, so SetKitFlag may be called.
    if (m_IsPaused)
    {
        SetKitFlag(kNxClfStatic, true);
        SetKitFlag(kNxClfDisableCollision, true);
    }
}

void InteractiveCloth::ResumeSimulation()
{
    // Must be read before the base call, which clears the mark.
    const bool wasPaused = m_IsPaused;
    Super::ResumeSimulation();
    if (wasPaused && m_Cloth != nullptr)
    {
        SetKitFlag(kNxClfStatic, false);
        SetKitFlag(kNxClfDisableCollision, false);
    }
}

void InteractiveCloth::CheckTearing()
{
    // The kit raises m_NumVertices itself when it splits a vertex, so 101 against 100 taken over
    // means a tear. Pressure is switched off then, and m_Torn keeps SetPressure from turning it on
    // again until the next Create.
    if (m_Cloth != nullptr && m_NumVertices > m_NumSimulationVertices)
    {
        m_Torn = true;
        SetKitFlag(kNxClfPressure, false);
    }
}

void InteractiveCloth::FixedUpdate()
{
    Super::FixedUpdate();
    CheckTearing();
}

void InteractiveCloth::ProcessMeshForRenderer()
{
    // Must come before the base call, which evens out the counts this check compares.
    CheckTearing();
    Super::ProcessMeshForRenderer();
}

void InteractiveCloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Cloth != nullptr)
    {
        // A changed mesh needs a rebuild, as the arrays and the cooked mesh come from the old one.
        // The setters that follow can rebuild once more if tearing or density differs from the
        // live cloth.
        if (m_Mesh.GetInstanceID() != m_BuiltMeshID)
            Create();
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Super::AwakeFromLoad(mode);
}

void InteractiveCloth::SetFriction(float value)
{
    value = UpToOne(NotNegative(value, *this), *this);
    Store(m_Friction, value, m_NeedsWake);
    if (m_Cloth != nullptr)
        m_Cloth->setFriction(value);
}

// The comparison asks the kit for its density instead of relying on the change of the field. After
// loading, the field already holds 2 and Store sees no change, but a cloth built with 1 is still
// found to differ.
void InteractiveCloth::SetDensity(float value)
{
    value = Positive(value, *this);
    Store(m_Density, value, m_NeedsWake);
    // Density cannot change on a live kit cloth: it is built again.
    if (m_Cloth != nullptr && m_Cloth->getDensity() != value)
        Create();
}

void InteractiveCloth::SetPressure(float value)
{
    value = NotNegative(value, *this);
    Store(m_Pressure, value, m_NeedsWake);
    if (m_Cloth == nullptr)
        return;
    // The value is stored even for a torn cloth, so it takes effect with the next one that Create
    // builds.
    if (value > 0.0f && !m_Torn)
    {
        m_Cloth->setPressure(value);
        SetKitFlag(kNxClfPressure, true);
    }
    else
        SetKitFlag(kNxClfPressure, false);
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    value = NotNegative(value, *this);
    Store(m_CollisionResponse, value, m_NeedsWake);
    if (m_Cloth == nullptr)
        return;
    if (value > 0.0f)
        m_Cloth->setCollisionResponseCoefficient(value);
    SetKitFlag(kNxClfCollisionTwoway, value > 0.0f);
}

void InteractiveCloth::SetTearFactor(float value)
{
    value = NotNegative(value, *this);
    Store(m_TearFactor, value, m_NeedsWake);
    if (m_Cloth == nullptr)
        return;
    // Turning tearing on or off needs a rebuild, since the spare room in the arrays is fixed at
    // creation. The kit's flag is compared and not the old field, which loading may have
    // overwritten. From 0.5 to 0.8 tearing stays on and only 1.8 is sent.
    if ((value > 0.0f) != ((m_Cloth->getFlags() & kNxClfTearable) != 0))
        Create();
    else if (value > 0.0f)
        m_Cloth->setTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    value = NotNegative(value, *this);
    Store(m_AttachmentTearFactor, value, m_NeedsWake);
    if (m_Cloth != nullptr && value > 0.0f)
        m_Cloth->setAttachmentTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    value = UpToOne(NotNegative(value, *this), *this);
    Store(m_AttachmentResponse, value, m_NeedsWake);
    if (m_Cloth != nullptr)
        m_Cloth->setAttachmentResponseCoefficient(value);
}
