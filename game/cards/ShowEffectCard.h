#pragma once
// ShowEffectCard: the reveal's card panel. Draws the card's picture, frame and back, the level and
// name, the cost (none for a manager) and lets its stars fall (ShowEffectPanel): the card's total
// stars in its evolution step's look, or the character's own rarity in the first step's look for a
// special card that is not a recall reward.
#include "game/cards/ShowEffectPanel.h"

namespace zunda
{
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class InvenCard;

class ShowEffectCard : public ShowEffectPanel
{
    BRASK_CLASS(ShowEffectCard, ShowEffectPanel)
public:
    static constexpr float kWidthPerStar = 42.0f;

    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<KestoEngine::GameObject> m_RarityStarObj;
    brask::Ref<zunda::UILabel> m_CostLabel;
    brask::Ref<zunda::UITexture> m_ImgTexture;
    brask::Ref<zunda::UISprite> m_FrameTexture;
    brask::Ref<KestoEngine::GameObject> m_Season2Obj;
    brask::Ref<zunda::UISprite> m_SprBG;
    brask::Ref<zunda::UISprite> m_CostBarSpr;
    // Optional, all three or none.
    brask::Ref<KestoEngine::GameObject> m_RareEffLayerObj;
    brask::Ref<KestoEngine::GameObject> m_RareEffLayerPlayerObj;
    brask::Ref<KestoEngine::GameObject> m_RareEffLayerManagerObj;
    brask::Ref<InvenCard> m_CardInfo;

    void Ctor() { ShowEffectPanel::Ctor(); }
    void Start();
    InvenCard* get_CardInfo() { return m_CardInfo.Get(); }
    // Keeps the card and draws it.
    void set_CardInfo(InvenCard* value);
    void Clear();
    void OnDisable();
    void Close();
    void SetRarityStar(int32_t cnt, int32_t evolStep);
    KestoEngine::GameObject* StarRow() override { return m_RarityStarObj.Get(); }

private:
    void RenderCard();
    void HideRareLayers();
};
} // namespace game
