#pragma once
// The scene's baked occlusion data, a per-scene manager: the occlusion kit's tome, loaded from the
// stored bytes, and the two tables that turn the tome's object and gate user ids back into the
// scene's renderers and portals (gate user ids count on after the objects). Loading asks the
// scene to rebuild its occlusion state before the next on-screen camera; its class set-up creates
// and destroys the scene's renderer registry.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/UmbraTomeData.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Renderer;
class OcclusionPortal;

class SceneSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(SceneSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    SceneSettings(MemLabelId label, ObjectCreationMode mode);
    ~SceneSettings() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Frees the loaded tome and loads one from the bytes (none for empty bytes). Bytes the kit
    // refuses are reported with the rebake warning and leave no tome.
    void SetPVSData(const uint8_t* bytes, size_t size);
    // The loaded tome's bytes, empty without one.
    std::vector<uint8_t> GetPVSData() const;

    const UmbraTomeData& GetUmbraTome() const { return m_UmbraTome; }
    const std::vector<PPtr<Renderer>>& GetPVSObjectsArray() const { return m_PVSObjectsArray; }
    const std::vector<PPtr<OcclusionPortal>>& GetPVSPortalsArray() const { return m_PVSPortalsArray; }
    void SetPVSObjectsArray(std::vector<PPtr<Renderer>> renderers) { m_PVSObjectsArray = std::move(renderers); }
    void SetPVSPortalsArray(std::vector<PPtr<OcclusionPortal>> portals) { m_PVSPortalsArray = std::move(portals); }

private:
    void FreeTome();

    UmbraTomeData m_UmbraTome;
    std::vector<PPtr<Renderer>> m_PVSObjectsArray;
    std::vector<PPtr<OcclusionPortal>> m_PVSPortalsArray;
};

// The current scene's settings, null when the scene has none.
SceneSettings* GetSceneSettingsPtr();

void RegisterClass_SceneSettings();
