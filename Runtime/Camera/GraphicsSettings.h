#pragma once
// The project-wide graphics settings, loaded with the other global settings: the shaders that are
// always included with the application (kept only as stored references). The class's
// initialisation makes the render manager and its clean-up destroys it, whether or not a settings
// object loads.
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class Shader;

class GraphicsSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(GraphicsSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    GraphicsSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    static void InitializeClass();
    static void CleanupClass();

    std::vector<PPtr<Shader>>& GetAlwaysIncludedShaders() { return m_AlwaysIncludedShaders; }
    const std::vector<PPtr<Shader>>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }

private:
    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;
};

template <class TransferFunction> void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}

void RegisterClass_GraphicsSettings();
