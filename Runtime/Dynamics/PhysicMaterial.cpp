/*
 * Keeps friction and bounce as serialized fields and mirrors them into a kit material. The setters
 * change the fields alone; AwakeFromLoad carries them over, creating the kit material the first
 * time and updating it later. A scene rebuild calls SaveAndReleaseKitMaterial, then SetKitMaterial
 * with the new scene's material, then AwakeFromLoad.
 */
#include "Runtime/Dynamics/PhysicMaterial.h"

#include <algorithm>

#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS_HAS_INIT(PhysicMaterial)
IMPLEMENT_OBJECT_SERIALIZE(PhysicMaterial)

namespace
{
// A second friction direction shorter than this means none.
constexpr float kMinFrictionDirectionLength = 0.1f;
} // namespace

PhysicMaterial::PhysicMaterial(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_FrictionDirection2(0.0f, 0.0f, 0.0f), m_FrictionCombine(kNxCombineAverage),
      m_BounceCombine(kNxCombineAverage), m_DynamicFriction(0.4f), m_StaticFriction(0.4f), m_Bounciness(0.0f),
      m_DynamicFriction2(0.0f), m_StaticFriction2(0.0f), m_MaterialIndex(-1), m_Material(nullptr)
{
}

PhysicMaterial::~PhysicMaterial()
{
    ReleaseKitMaterial();
}

void PhysicMaterial::InitializeClass()
{
    // Data stored under the first name is accepted for the field that Transfer calls by the
    // second.
    RegisterAllowNameConversion("PhysicMaterial", "bouncyness", "bounciness");
}

// Restores the constructor's values but leaves the kit material alone, which keeps its old values
// until the next AwakeFromLoad.
void PhysicMaterial::Reset()
{
    Super::Reset();
    m_FrictionDirection2 = Vector3f(0.0f, 0.0f, 0.0f);
    m_FrictionCombine = kNxCombineAverage;
    m_BounceCombine = kNxCombineAverage;
    m_DynamicFriction = 0.4f;
    m_StaticFriction = 0.4f;
    m_Bounciness = 0.0f;
    m_DynamicFriction2 = 0.0f;
    m_StaticFriction2 = 0.0f;
}

// The strings are the stored names, so renaming one needs a conversion like that in
// InitializeClass. The kit pointer and index are not stored, as they belong to the running scene.
template <class TransferFunction> void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DynamicFriction, "dynamicFriction");
    transfer.Transfer(m_StaticFriction, "staticFriction");
    transfer.Transfer(m_Bounciness, "bounciness");
    transfer.Transfer(m_FrictionCombine, "frictionCombine");
    transfer.Transfer(m_BounceCombine, "bounceCombine");
    transfer.Transfer(m_FrictionDirection2, "frictionDirection2");
    transfer.Transfer(m_DynamicFriction2, "dynamicFriction2");
    transfer.Transfer(m_StaticFriction2, "staticFriction2");
}

void PhysicMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NxScene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    NxMaterialDesc desc;
    desc.dynamicFriction = m_DynamicFriction;
    desc.staticFriction = m_StaticFriction;
    // Only the kit's copy is limited: a bounciness of 1.5 goes over as 1, while the field keeps
    // 1.5.
    desc.restitution = std::clamp(m_Bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = m_DynamicFriction2;
    desc.staticFrictionV = m_StaticFriction2;
    // A placeholder direction with the flag off; UpdateFrictionDirection2 settles both below.
    desc.dirOfAnisotropy = NxVec3{1.0f, 0.0f, 0.0f};
    desc.flags = 0;
    desc.frictionCombineMode = m_FrictionCombine;
    desc.restitutionCombineMode = m_BounceCombine;
    // Updating in place keeps the material index by which colliders refer to it.
    if (m_Material != nullptr)
        m_Material->loadFromDesc(desc);
    else
        SetKitMaterial(scene->createMaterial(desc));
    if (m_Material == nullptr)
        return;
    UpdateFrictionDirection2();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Comes last so that the default also receives the friction direction and flag just set.
    if (manager != nullptr && manager->GetCachedDefaultMaterial() == this)
        CopyMaterialToDefault();
}

void PhysicMaterial::UpdateFrictionDirection2()
{
    if (m_Material == nullptr)
        return;
    const float length = Magnitude(m_FrictionDirection2);
    // A vector such as (0.05, 0, 0) counts as none, while (0, 0, 2) is scaled to (0, 0, 1) below.
    // Other material flags are kept either way.
    if (length < kMinFrictionDirectionLength)
    {
        m_Material->setDirOfAnisotropy(NxVec3{0.0f, 0.0f, 0.0f});
        m_Material->setFlags(m_Material->getFlags() & ~kNxMaterialAnisotropic);
        return;
    }
    const Vector3f direction = m_FrictionDirection2 / length;
    m_Material->setDirOfAnisotropy(ToKit(direction));
    m_Material->setFlags(m_Material->getFlags() | kNxMaterialAnisotropic);
}

void PhysicMaterial::CopyMaterialToDefault() const
{
    NxScene* scene = GetDynamicsScene();
    if (m_Material == nullptr || scene == nullptr)
        return;
    NxMaterialDesc desc;
    // Taken from the kit material rather than the fields, so the limited bounce and the scaled
    // direction are what gets copied.
    m_Material->saveToDesc(desc);
    if (NxMaterial* defaultMaterial = scene->getMaterialFromIndex(0))
        defaultMaterial->loadFromDesc(desc);
}

bool PhysicMaterial::MainThreadCleanup()
{
    ReleaseKitMaterial();
    return Super::MainThreadCleanup();
}

// Overwrites the pointer without releasing the old material, so that must have been released
// before. A null material gets index 0, the default's.
void PhysicMaterial::SetKitMaterial(NxMaterial* material)
{
    m_Material = material;
    m_MaterialIndex = material != nullptr ? material->getMaterialIndex() : 0;
}

void PhysicMaterial::ReleaseKitMaterial()
{
    // Goes through the material's own scene, so it must run before that scene is released.
    // Clearing the pointer makes repeated calls harmless.
    if (m_Material != nullptr)
        m_Material->getScene().releaseMaterial(*m_Material);
    m_Material = nullptr;
}

// Without a kit material desc stays as the caller passed it.
void PhysicMaterial::SaveAndReleaseKitMaterial(NxMaterialDesc& desc)
{
    if (m_Material != nullptr)
        m_Material->saveToDesc(desc);
    ReleaseKitMaterial();
}
