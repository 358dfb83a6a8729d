/*
 * Holds the mesh reference of a game object and pushes it to the components that draw it. A mesh
 * set through SetSharedMesh is pushed at once and without comparison, while waking up and the
 * component-added message go through AssignMeshToRenderer, which compares first. Nothing is pulled
 * from the other side, so a drawing component depends on one of these two routes being run.
 */
#include "Runtime/Filters/Mesh/MeshFilter.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS_HAS_INIT(MeshFilter)
IMPLEMENT_OBJECT_SERIALIZE(MeshFilter)

namespace
{
// The mesh reference is shown as a plain object field in the inspector.
const TransferMetaFlags kSimpleEditorMask = TransferMetaFlags(1 << 11);

// The message does not say here which component was added, so both targets are checked again; this
// is how a renderer added after the filter gets its mesh.
void HandleDidAddComponent(void* receiver, int, MessageData&)
{
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}

// The renderer the filter feeds: exactly a MeshRenderer (a skinned renderer keeps its own mesh).
MeshRenderer* RendererOf(const GameObject& go)
{
    return static_cast<MeshRenderer*>(go.QueryComponentExactTypeImplementation(ClassID(MeshRenderer)));
}

MeshParticleEmitter* EmitterOf(const GameObject& go)
{
    return go.QueryComponent<MeshParticleEmitter>();
}
} // namespace

void MeshFilter::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(MeshFilter), kDidAddComponent, &HandleDidAddComponent, 0);
}

template <class TransferFunction> void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kSimpleEditorMask);
}

void MeshFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    // Stored before the owner is looked up, so a filter without a game object still keeps the mesh
    // for a later AssignMeshToRenderer.
    m_Mesh = mesh;
    const GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    if (MeshRenderer* renderer = RendererOf(*go))
        renderer->SetSharedMesh(m_Mesh);
    if (MeshParticleEmitter* emitter = EmitterOf(*go))
        emitter->SetMesh(m_Mesh);
}

void MeshFilter::AssignMeshToRenderer()
{
    const GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    MeshRenderer* renderer = RendererOf(*go);
    if (renderer != nullptr && renderer->GetSharedMesh() != m_Mesh)
        renderer->SetSharedMesh(m_Mesh);
    MeshParticleEmitter* emitter = EmitterOf(*go);
    if (emitter != nullptr && emitter->GetMesh() != m_Mesh)
        emitter->SetMesh(m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* copy = Mesh::GetInstantiatedMesh(m_Mesh, this);
    // When the call hands back the mesh already held, the setter is skipped and neither drawing
    // component is set again.
    if (PPtr<Mesh>(copy) != m_Mesh)
        SetSharedMesh(copy);
    return copy;
}

void MeshFilter::SetInstantiatedMesh(Mesh* mesh)
{
    SetSharedMesh(mesh);
}
