/*
 * Keeps a list of graphics quality levels and the index of the current one, and pushes that
 * level's values into the texture, level-of-detail and screen systems. Construction and Reset fill
 * in the defaults, Transfer exchanges them with serialized data, and CheckConsistency brings the
 * values into range. AwakeFromLoad then lets the stored player preference replace the index and
 * applies the level without touching the display. GetCurrent indexes the list unchecked, so code
 * that changes the list or m_CurrentQuality must keep the index inside a non-empty list.
 */
#include "Runtime/Misc/QualitySettings.h"

#include <algorithm>
#include <cstdlib>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlayerPrefs.h"

IMPLEMENT_CLASS(QualitySettings)
IMPLEMENT_OBJECT_SERIALIZE(QualitySettings)

namespace
{
const TransferMetaFlags kSimpleEditorMask = 1 << 11;
// Index of the "Good" row in kRows; the two must move together if rows are added or reordered.
const int kGoodLevel = 3;
} // namespace

// One sequence of calls serves every TransferFunction, so adding, moving or removing a field here
// changes the layout for reading and writing alike.
template <class TransferFunction> void QualitySettings::QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kSimpleEditorMask);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kSimpleEditorMask);
    transfer.Transfer(shadows, "shadows", kSimpleEditorMask);
    transfer.Transfer(shadowResolution, "shadowResolution", kSimpleEditorMask);
    transfer.Transfer(shadowProjection, "shadowProjection", kSimpleEditorMask);
    transfer.Transfer(shadowCascades, "shadowCascades", kSimpleEditorMask);
    transfer.Transfer(shadowDistance, "shadowDistance", kSimpleEditorMask);
    transfer.Transfer(blendWeights, "blendWeights", kSimpleEditorMask);
    transfer.Transfer(textureQuality, "textureQuality", kSimpleEditorMask);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kSimpleEditorMask);
    transfer.Transfer(antiAliasing, "antiAliasing", kSimpleEditorMask);
    transfer.Transfer(softParticles, "softParticles", kSimpleEditorMask);
    transfer.Transfer(softVegetation, "softVegetation", kSimpleEditorMask | 1);
    // Follows the two bools, so that the integers and floats after them start aligned again.
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kSimpleEditorMask);
    transfer.Transfer(lodBias, "lodBias", kSimpleEditorMask);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kSimpleEditorMask);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kSimpleEditorMask);
    transfer.Align();
}

// Replaces whatever the list held. shadowProjection and maximumLODLevel have no column in the
// table and keep the struct's initial values, 1 and 0.
void InitializeDefaultQualitySettings(std::vector<QualitySettings::QualitySetting>& levels)
{
    // Rows are filled by position and most columns are plain ints, so two swapped values still
    // compile. The column order also differs from the field order of QualitySetting.
    struct Row
    {
        const char* name;
        int pixelLights, shadows, shadowResolution, cascades;
        float shadowDistance;
        int blendWeights, textureQuality, aniso, antiAliasing, vSync;
        bool softParticles, softVegetation;
        float lodBias;
        int raycastBudget;
    };
    static const Row kRows[6] = {
        {"Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, 0.3f, 4},
        {"Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, 0.4f, 16},
        {"Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, false, 0.7f, 64},
        {"Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, 1.0f, 256},
        {"Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, 1.5f, 1024},
        {"Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, 2.0f, 4096},
    };
    levels.assign(6, QualitySettings::QualitySetting());
    for (int i = 0; i < 6; ++i)
    {
        const Row& r = kRows[i];
        QualitySettings::QualitySetting& q = levels[i];
        q.name = r.name;
        q.pixelLightCount = r.pixelLights;
        q.shadows = r.shadows;
        q.shadowResolution = r.shadowResolution;
        q.shadowCascades = r.cascades;
        q.shadowDistance = r.shadowDistance;
        q.blendWeights = r.blendWeights;
        q.textureQuality = r.textureQuality;
        q.anisotropicTextures = r.aniso;
        q.antiAliasing = r.antiAliasing;
        q.vSyncCount = r.vSync;
        q.softParticles = r.softParticles;
        q.softVegetation = r.softVegetation;
        q.lodBias = r.lodBias;
        q.particleRaycastBudget = r.raycastBudget;
    }
}

QualitySettings::QualitySettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    InitializeDefaultQualitySettings(m_QualitySettings);
    m_CurrentQuality = kGoodLevel;
}

// The index is transferred before the list it points into, so the two may disagree until
// CheckConsistency or AwakeFromLoad clamps the index.
template <class TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    // The levels hold no object references (see MightContainPPtr), so a pass that remaps
    // references has nothing to visit beyond the base class.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kSimpleEditorMask);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kSimpleEditorMask);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

void QualitySettings::Reset()
{
    Super::Reset();
    InitializeDefaultQualitySettings(m_QualitySettings);
    m_CurrentQuality = kGoodLevel;
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    // An empty list gets a single "Good" level, and the clamp at the end then turns an index of 3
    // into 0. Without this entry that clamp would have an upper bound of -1, below its lower one,
    // which std::clamp does not allow.
    if (m_QualitySettings.empty())
    {
        std::vector<QualitySetting> defaults;
        InitializeDefaultQualitySettings(defaults);
        m_QualitySettings.push_back(defaults[kGoodLevel]);
    }
    for (QualitySetting& q : m_QualitySettings)
    {
        q.pixelLightCount = std::max(q.pixelLightCount, 0);
        q.shadows = std::clamp(q.shadows, 0, 2);
        q.shadowResolution = std::clamp(q.shadowResolution, 0, 3);
        q.shadowProjection = std::clamp(q.shadowProjection, 0, 1);
        q.shadowCascades = std::clamp(q.shadowCascades, 1, 4);
        // With the clamp before it, leaves 1, 2 or 4: 3 becomes 2 and 7 becomes 4.
        if (q.shadowCascades == 3)
            q.shadowCascades = 2;
        // Rounds down to 0, 2, 4 or 8 samples: 1 gives 0, 3 gives 2, 6 gives 4 and 16 gives 8.
        // Negative values give 0.
        if (q.antiAliasing <= 1)
            q.antiAliasing = 0;
        else if (q.antiAliasing <= 3)
            q.antiAliasing = 2;
        else if (q.antiAliasing <= 7)
            q.antiAliasing = 4;
        else
            q.antiAliasing = 8;
        if (q.shadowDistance < 0.0f)
            q.shadowDistance = 0.0f;
        q.blendWeights = std::clamp(q.blendWeights, 1, 4);
        if (q.blendWeights == 3)
            q.blendWeights = 2;
        q.textureQuality = std::clamp(q.textureQuality, 0, 10);
        q.anisotropicTextures = std::clamp(q.anisotropicTextures, 0, 3);
        q.vSyncCount = std::clamp(q.vSyncCount, 0, 2);
        // Written as a negated comparison so that NaN, for which every ordered comparison is
        // false, becomes 0 as well.
        if (!(q.lodBias > 0.0f))
            q.lodBias = 0.0f;
        q.maximumLODLevel = std::clamp(q.maximumLODLevel, 0, 7);
    }
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, static_cast<int>(m_QualitySettings.size()) - 1);
}

void QualitySettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_QualitySettings.empty())
        CheckConsistency();
    // The level chosen on this device, stored as an integer.
    const int stored = PlayerPrefs::GetInt("KestoGraphicsQuality", m_CurrentQuality);
    // The preference may come from a longer list: a stored 5 with three levels selects index 2.
    m_CurrentQuality = std::clamp(stored, 0, static_cast<int>(m_QualitySettings.size()) - 1);
    ApplySettings(-1, false);
}

// Reads the new level through m_CurrentQuality, so a caller switching levels sets that first and
// passes the old index here.
void QualitySettings::ApplySettings(int previousIndex, bool applyExpensive)
{
    const QualitySetting& level = GetCurrent();
    Texture::SetAnisoLimit(level.anisotropicTextures);
    Texture::SetMasterTextureLimit(level.textureQuality, true);
    int maximumLOD = level.maximumLODLevel;
    // The larger value wins while the world plays: a level asking for 0 with a stripped level of 2
    // sets 2.
    if (IsWorldPlaying())
        maximumLOD = std::max(maximumLOD, m_StrippedMaximumLODLevel);
    if (LODGroupManager* lods = GetLODGroupManagerPtr())
    {
        lods->SetLODBias(level.lodBias);
        lods->SetMaximumLOD(maximumLOD);
    }
    if (!applyExpensive)
        return;
    // An index outside the list is the caller's error; nothing expensive is applied for it.
    if (previousIndex < 0 || previousIndex >= static_cast<int>(m_QualitySettings.size()))
    {
        ErrorString("ApplySettings: the previous quality level " + std::to_string(previousIndex) + " does not exist");
        return;
    }
    const QualitySetting& previous = m_QualitySettings[previousIndex];
    // From "Good" to "Beautiful" anti-aliasing goes from 0 to 2, so the display is rebuilt;
    // "Beautiful" and "Fantastic" share both values, so switching between them skips it.
    if (previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount)
        ApplyExpensiveSettings();
}

void QualitySettings::ApplyExpensiveSettings()
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return;
    // -1 marks a part with no pending request. A pending width of 1280 on a 1920 screen is
    // therefore kept, not overwritten by the current size. Full screen goes through as an int so
    // that -1 stays distinct from 0 and 1.
    const auto pick = [](int requested, int current) { return requested != -1 ? requested : current; };
    screen->RequestResolution(pick(screen->GetRequestedWidth(), screen->GetWidth()),
                              pick(screen->GetRequestedHeight(), screen->GetHeight()),
                              pick(screen->GetRequestedFullScreen(), screen->IsFullScreen() ? 1 : 0) != 0,
                              pick(screen->GetRequestedRefreshRate(), screen->GetCurrentResolution().refreshRate));
}

QualitySettings& GetQualitySettings()
{
    return static_cast<QualitySettings&>(GetManagerFromContext(ManagerContext::kQualitySettings));
}

// A null from the context stays null through the cast, so callers can test the result.
QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerPtrFromContext(ManagerContext::kQualitySettings));
}
