#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/Camera/PlaceholderClasses.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/PlaceholderClasses.h"

class Mesh;

class ParticleAnimator : public Component
{
    REGISTER_DERIVED_CLASS(ParticleAnimator, Component)

public:
    ParticleAnimator(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class WorldParticleCollider : public Component
{
    REGISTER_DERIVED_CLASS(WorldParticleCollider, Component)

public:
    WorldParticleCollider(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class ParticleEmitter : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(ParticleEmitter, Component)

public:
    ParticleEmitter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // One update of every legacy particle emitter; none simulates until particles are built.
    static void UpdateAllParticleSystems() {}
};

class EllipsoidParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(EllipsoidParticleEmitter, ParticleEmitter)

public:
    EllipsoidParticleEmitter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class ParticleRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleRenderer, Renderer)

public:
    ParticleRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererLegacyParticle) {}
};

class MeshParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(MeshParticleEmitter, ParticleEmitter)

public:
    MeshParticleEmitter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    // The mesh the emitter spawns particles on; the mesh filter of its game object sets it.
    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }

private:
    PPtr<Mesh> m_Mesh;
};

void RegisterClass_ParticleAnimator();
void RegisterClass_WorldParticleCollider();
void RegisterClass_ParticleEmitter();
void RegisterClass_EllipsoidParticleEmitter();
void RegisterClass_ParticleRenderer();
void RegisterClass_MeshParticleEmitter();
