#pragma once
// The skybox component: a per-camera skybox material, drawn behind everything a camera that
// clears with its skybox flag draws. RenderSkybox draws a huge cube centred on the camera with an
// infinite-far projection, either face by face with one pass each (a shader of six passes, pass i
// drawing face i) or as a whole cube with every pass and the vertex direction as the texture
// coordinate of every unit.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class Camera;
class Material;

class Skybox : public Behaviour
{
    REGISTER_DERIVED_CLASS(Skybox, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    Skybox(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The custom material resolved (none when unset or gone).
    Material* GetMaterial() const;
    PPtr<Material> GetCustomSkybox() const { return m_CustomSkybox; }
    void SetCustomSkybox(PPtr<Material> material) { m_CustomSkybox = material; }

    static void RenderSkybox(Material* material, const Camera& camera);

    // The cube's faces in pass order (+z, -z, +x, -x, +y, -y), four vertices each: x, y, z, u, v.
    static const float kCubeVertices[6][4][5];

private:
    PPtr<Material> m_CustomSkybox;
};

template <class TransferFunction> void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", 0x800);
}

void RegisterClass_Skybox();
