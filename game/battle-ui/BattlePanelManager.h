#pragma once
// BattlePanelManager: the match's fight presentation panel. Built so far: what the match asks of
// it, recorded in call order until the panel exists (always there, a plain singleton): the zoom
// effect overlay, the clash cut-ins (normal, counter, counter by steal, defence), the active-skill
// information and the rival keeper's information box.
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class BattleCard;
class Card;

class BattlePanelManager : public brask::Object
{
    BRASK_CLASS(BattlePanelManager, brask::Object)
public:
    static BattlePanelManager* get_Instance() { return Singleton<BattlePanelManager>::get_Instance(); }
    static void ResetForTests();

    // Shows or hides the zoom effect overlay: recorded.
    void EnableZoomEffect(bool bEnable);
    // The values asked for, in order.
    static std::vector<bool>& ZoomEffects();

    // The clash cut-ins, recorded as "ShowNormalAttack", "ShowSpecialCounterAttack <true|false>",
    // "ShowSpeicalCounterByAttackSteal" and "ShowSpecialAttackDefense"; the card shown by the
    // defence cut-in is kept in m_DefenseCard.
    void ShowNormalAttack(System::Action* EndAction);
    void ShowSpecialCounterAttack(bool bAttack);
    void ShowSpeicalCounterByAttackSteal();
    void ShowSpecialAttackDefense(BattleCard* ShowCard);
    // The acting card's active-skill information, recorded as "ShowActiveSkillInfo <true|false>".
    void ShowActiveSkillInfo(bool bShow, Card* CardInfo);
    // The keeper information box: shown ("ShowGKInfo"), filled ("SetGKInfo") or closed
    // ("CloseGKInfo"); the card it shows is kept in m_GKInfoCard.
    void ShowGKInfo();
    void SetGKInfo(Card* CardInfo);
    void CloseGKInfo();
    // The calls above, in order.
    static std::vector<std::string>& Calls();

    // The views of the current clash: the attacker and its main target.
    brask::Ref<BattleCard> m_AttackCard;
    brask::Ref<BattleCard> m_TargetCard;
    brask::Ref<BattleCard> m_DefenseCard;
    brask::Ref<Card> m_GKInfoCard;
};
} // namespace game
