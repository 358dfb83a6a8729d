#pragma once
// The build's quality levels and the index of the current one. A global game manager
// (manager-context slot 11) read from "mainData"; the current level may be chosen per device
// through the player preference "KestoGraphicsQuality".
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class QualitySettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(QualitySettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    struct QualitySetting
    {
        std::string name = "Fastest";
        int pixelLightCount = 0;
        int shadows = 0;
        int shadowResolution = 0;
        int shadowProjection = 1;
        int shadowCascades = 1;
        float shadowDistance = 15.0f;
        int blendWeights = 1;
        int textureQuality = 1;
        int anisotropicTextures = 0;
        int antiAliasing = 0;
        int vSyncCount = 0;
        bool softParticles = false;
        bool softVegetation = false;
        float lodBias = 0.3f;
        int maximumLODLevel = 0;
        int particleRaycastBudget = 4;

        static const char* GetTypeString() { return "QualitySetting"; }
        static constexpr bool MightContainPPtr() { return false; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
    };

    QualitySettings(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Pushes the current level's values into the systems that take them: the texture limits and
    // the level-of-detail manager's bias and maximum level (raised to the stripped level while the
    // world plays). With applyExpensive, a change of anti-aliasing or vertical sync from the level
    // at previousIndex (which must exist) also rebuilds the display (ApplyExpensiveSettings).
    void ApplySettings(int previousIndex = -1, bool applyExpensive = false);
    // Asks the screen manager for its resolution again (each part from the pending request, else
    // the current screen), so the display surface is rebuilt with the level's sample count and sync.
    void ApplyExpensiveSettings();

    const QualitySetting& GetCurrent() const { return m_QualitySettings[m_CurrentQuality]; }
    int GetCurrentIndex() const { return m_CurrentQuality; }
    float GetShadowDistanceForRendering() const { return GetCurrent().shadowDistance; }

    std::vector<QualitySetting> m_QualitySettings;
    int m_StrippedMaximumLODLevel = 0;
    int m_CurrentQuality = 0;
};

// The six default levels, "Fastest" to "Fantastic".
void InitializeDefaultQualitySettings(std::vector<QualitySettings::QualitySetting>& levels);

QualitySettings& GetQualitySettings();
QualitySettings* GetQualitySettingsPtr();

void RegisterClass_QualitySettings();
