#pragma once
// The component that names the mesh a game object shows (class 33). It hands its mesh on to the
// drawing components of its game object: the MeshRenderer (that exact class) and a
// MeshParticleEmitter, at once when the mesh is set, when the filter wakes up and whenever a
// component is added to the object. Stored field: "m_Mesh" (older files: "m_LodMesh").
#include "Runtime/BaseClasses/GameObject.h"

class Mesh;

class MeshFilter : public Component
{
    REGISTER_DERIVED_CLASS(MeshFilter, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    MeshFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Stores the mesh and gives it to the object's renderer and particle emitter, even when
    // they already hold it.
    void SetSharedMesh(PPtr<Mesh> mesh);
    // Gives the mesh to the object's renderer and particle emitter where theirs differs.
    void AssignMeshToRenderer();

    // The filter's own copy of its mesh (made on first use), which then becomes its mesh.
    Mesh* GetInstantiatedMesh();
    void SetInstantiatedMesh(Mesh* mesh);

private:
    PPtr<Mesh> m_Mesh;
};

void RegisterClass_MeshFilter();
