#pragma once
// Where a new particle is born and which way it starts to move: a sphere, hemisphere, cone, box
// or mesh, with an optional random direction. This holds the stored settings, their clamps and
// the module's own generator; placement itself belongs to the emission step.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/ParticleSystem/Modules/InitialModule.h" // GetGlobalRandomSeed
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Utilities/Rand.h"

#include <algorithm> // std::min, std::max

class Mesh;

enum ParticleSystemShapeType
{
    kShapeSphere = 0,
    kShapeSphereShell = 1,
    kShapeHemiSphere = 2,
    kShapeHemiSphereShell = 3,
    kShapeCone = 4,
    kShapeBox = 5,
    kShapeMesh = 6,
    kShapeConeShell = 7,
    kShapeConeVolume = 8,
    kShapeConeVolumeShell = 9
};

enum ParticleSystemMeshPlacement
{
    kPlacementVertex = 0,
    kPlacementEdge = 1,
    kPlacementTriangle = 2
};

class ShapeModule : public ParticleSystemModule
{
public:
    ShapeModule() : ParticleSystemModule(true) {}

    // Seeds the generator with randomSeed, or with a fresh global seed when that is 0.
    void ResetSeed(const ParticleSystemReadOnlyState& roState)
    {
        m_Random.SetSeed(roState.randomSeed != 0 ? roState.randomSeed : GetGlobalRandomSeed());
    }
    Rand& GetRandom() { return m_Random; }

    void CheckConsistency()
    {
        type = std::min(std::max(type, int(kShapeSphere)), int(kShapeConeVolumeShell));
        placementMode = std::min(std::max(placementMode, int(kPlacementVertex)), int(kPlacementTriangle));
        angle = std::min(std::max(angle, 0.0f), 90.0f);
        if (!(radius > 0.01f))
            radius = 0.01f;
        for (float* v : {&length, &boxX, &boxY, &boxZ})
            if (!(*v > 0.0f))
                *v = 0.0f;
    }

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TransferBase(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(placementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }

    int type = kShapeCone;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    int placementMode = kPlacementVertex;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;

private:
    Rand m_Random;
};
