#pragma once
// Old_BattleCardInfoPopup: a text-only card information popup beside BattleCardInfoPopup. Nothing
// in the game opens it; a prefab carrying it shows a card once, without refresh: the name and the
// thumbnail with stars, twelve stat rows, the character's main skill (or the other block when the
// character has none) and one line of the buffs now acting on the card.
#include <cstdint>
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class Card;

class Old_BattleCardInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Old_BattleCardInfoPopup, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void ShowBattleCardInfo(Card* CardInfo);
    void SetCardInfo(Card* CardInfo);
    void SetCardSkill(Card* CardInfo);
    void SetBuffSkillEffect(Card* CardInfo);
    void SetGameStat(KestoEngine::Transform* Parent, int32_t nValue);
    void SetGameStat(KestoEngine::Transform* Parent, float fValue, bool bPercent);
    void SetGameStat(KestoEngine::Transform* Parent, brask::String* strValue);
    // The buff names of the card joined with ", " (a count-limited one with its count in brackets).
    static std::string BuffLine(Card* CardInfo);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_ParentCardInfo;
    brask::Ref<KestoEngine::Transform> m_ParentCardActiveSkill;
    brask::Ref<KestoEngine::Transform> m_ParentCardNonActiveSkill;
    brask::Ref<KestoEngine::Transform> m_ParentGameStat;
    bool ValidActiveSkill;
};
} // namespace game
