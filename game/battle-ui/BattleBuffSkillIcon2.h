#pragma once
// BattleBuffSkillIcon2: the detailed entry of a live skill effect (the card info popup's buff
// list): the compact entry's icon, mark and counts (BattleBuffSkillIcon) with the skill's name and
// a description. The description follows the deciding skill's Sk_buff_check: 0 the effect's live
// values on the card, 1 the description at the levels the effect was made with, else none.
#include "game/battle-ui/BattleBuffSkillIcon.h"

namespace game
{
class Card;

class BattleBuffSkillIcon2 : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleBuffSkillIcon2, KestoEngine::ZedaDurerurod)
public:
    void SetBattleBuffSkillIcon(Card* CardInfo, SKCardEffect* CardEffectInfo, bool realtime);
    brask::String* GetSkillDescByBuffCheck(Skill* CheckSkillData, Skill* SkillData, Card* CardInfo,
                                           SKCardEffect* _CardEffectInfo);

    brask::Ref<zunda::UISprite> SprBG;
    brask::Ref<zunda::UISprite> SprBuffIcon;
    brask::Ref<zunda::UISprite> SprSkillIcon;
    brask::Ref<zunda::UISprite> SprItemIcon;
    brask::Ref<zunda::UISprite> SprSystemIcon;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelDesc;
    brask::Ref<zunda::UILabel> LabelAddCount;
    brask::Ref<zunda::UILabel> LabelActiveCount;
    brask::Ref<Card> m_CardInfo;
    brask::Ref<brask::Array<float>> arEffectValue;

private:
    // The five live values of the effect on the card, kept in arEffectValue.
    brask::Array<float>* LiveValues(Card* CardInfo, SKCardEffect* effect);
    BuffIconParts Parts();
};
} // namespace game
