/*
 * Keeps one halo manager entry in step with a component: AddToManager obtains a handle, Refill
 * pushes the current state under it and RemoveFromManager gives it up. A handle of 0 means no
 * entry, so a transform message or a later awake then pushes nothing.
 */
#include "Runtime/Camera/Halo.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS_HAS_INIT(Halo)
IMPLEMENT_OBJECT_SERIALIZE(Halo)
IMPLEMENT_CLASS(HaloLayer)

Halo::Halo(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_Color(128, 128, 128, 255), m_Size(5.0F) {}

void Halo::InitializeClass()
{
    GameObject::RegisterMessageHandler(
        ClassID(Halo), kTransformChanged,
        [](void* receiver, int, MessageData&) { static_cast<Halo*>(receiver)->TransformChanged(); }, ClassID_int);
}

void Halo::Reset()
{
    Super::Reset();
    m_Color = ColorRGBA32(128, 128, 128, 255);
    m_Size = 5.0F;
}

void Halo::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // SetColor and SetSize just store their value; an awake that isn't a disk load brings a live
    // entry up to date.
    if ((mode & kDidLoadFromDisk) == 0 && m_HaloHandle != 0)
        Refill();
    LoadHaloMaterial();
}

void Halo::AddToManager()
{
    HaloManager* halos = GetHaloManagerPtr();
    if (halos == nullptr)
        return;
    m_HaloHandle = halos->AddHalo();
    Refill();
}

void Halo::RemoveFromManager()
{
    if (HaloManager* halos = GetHaloManagerPtr())
        halos->DeleteHalo(m_HaloHandle);
    m_HaloHandle = 0;
}

void Halo::TransformChanged()
{
    if (m_HaloHandle != 0)
        Refill();
}

void Halo::Refill()
{
    HaloManager* halos = GetHaloManagerPtr();
    GameObject* go = GetGameObjectPtr();
    if (halos == nullptr || go == nullptr)
        return;
    const Transform* transform = go->GetTransformPtr();
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0F, 0.0F, 0.0F);
    // The layer index becomes a mask bit, layer 3 giving 8, which the manager tests against the
    // camera's culling mask.
    halos->UpdateHalo(m_HaloHandle, position, m_Color, m_Size, 1u << go->GetLayer());
}
