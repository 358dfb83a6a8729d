#pragma once
// RecallCharContent: one card of the recall box: the card to be handed back, or, as the reward
// preview, its character's recall reward drawn with the handed card's own numbers (level, maximum
// level, clover, limit breaks and plus count).
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;

class RecallCharContent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RecallCharContent, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UISprite> m_CharImg;
    brask::Ref<zunda::UILabel> m_CharNameLabel;
    brask::Ref<zunda::UILabel> m_CloverLabel;
    brask::Ref<zunda::UILabel> m_CurLvLabel;
    brask::Ref<zunda::UILabel> m_MaxLvLabel;
    brask::Ref<zunda::UILabel> m_LimitBreakLabel;
    brask::Ref<zunda::UILabel> m_PlusLabel;

    // A character without a recall reward (or a card without a character) shows the numbers only.
    void SetCard(InvenCard* card, bool isForRecallReward);
};
} // namespace game
