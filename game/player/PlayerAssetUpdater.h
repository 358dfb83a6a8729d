#pragma once
// PlayerAssetUpdater: the component that shows the player's assets on a screen (the lobby's top
// bar, the shop, the card screens): a screen wires only the widgets it has, and the updater fills
// those and skips the rest. It is redrawn whenever the asset manager reports a change and once
// when it becomes enabled, and it counts down the refill timers and the boss season in every
// fixed step while enabled.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h" // ZedaDurerurod

namespace zunda
{
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda
namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class CUpdateGlobe;

class PlayerAssetUpdater : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PlayerAssetUpdater, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fDefaultBarSize = 186.0f;

    brask::Ref<zunda::UILabel> m_LabelNameRank;
    brask::Ref<zunda::UILabel> m_GoldLabel;
    brask::Ref<zunda::UILabel> m_CashLabel;
    brask::Ref<zunda::UILabel> m_GpLabel;
    brask::Ref<zunda::UILabel> m_FpLabel;
    brask::Ref<zunda::UILabel> m_GachaTicketLabel;
    brask::Ref<zunda::UILabel> m_STLabel;
    brask::Ref<zunda::UILabel> m_BPLabel;
    brask::Ref<zunda::UILabel> m_OnlyLPLabel;
    brask::Ref<zunda::UILabel> m_LevelLabel;
    brask::Ref<zunda::UILabel> m_RemainST;
    brask::Ref<zunda::UILabel> m_RemainBP;
    brask::Ref<zunda::UILabel> m_RemainGlobe;
    brask::Ref<KestoEngine::GameObject> m_BossPointObj;
    brask::Ref<zunda::UILabel> m_BossPointLabel;
    brask::Ref<KestoEngine::Transform> m_BossRemain;
    brask::Ref<zunda::UILabel> m_BossRemainTime;
    brask::Ref<zunda::UILabel> m_DimensionStoneLabel;
    brask::Ref<zunda::UISlider> m_STSlider;
    brask::Ref<zunda::UISlider> m_BPSlider;
    brask::Ref<zunda::UISlider> m_ExpSlider;
    brask::Ref<CUpdateGlobe> m_UpdateGlobe;
    brask::Ref<KestoEngine::GameObject> m_BuffObjectList;
    float m_fProgressBarSTFullSize;
    float m_fProgressBarBPFullSize;
    brask::Ref<zunda::UISprite> m_SprBossIcon;
    brask::Ref<zunda::UISprite> m_SprPVPLeague;

    // The bar widths' defaults (a component's fields start zeroed).
    void Awake();
    void OnEnable();
    void OnDisable();
    // Redraws every wired value.
    virtual void UpdateData();
    // Advances the countdowns.
    virtual void FixedUpdate();

private:
    // The text a countdown was given last and what it stands for (its whole seconds, -1 for a full
    // asset); no text yet when null (not script fields).
    struct CountdownText
    {
        int64_t key;
        brask::Ref<brask::String> text;
    };
    static void SetCountdown(zunda::UILabel* label, float remainMs, bool full, CountdownText& shown);
    // The stamina's, the points', the globes' and the boss season's.
    CountdownText m_Shown[4];
};
} // namespace game
