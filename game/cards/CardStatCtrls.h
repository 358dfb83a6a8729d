#pragma once
// CardStatCtrls: one card's four stats, limit-break points, the experience still needed for the
// next level and the experience bar (the enchant and upgrade tabs' base card, the friend-request
// box's card). It draws the card's present values and clears the expected-gain widgets, which the
// screens that preview a result fill.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UISlider;
} // namespace zunda

namespace game
{
class BasicStatDisplayBehaviour;
class InvenCard;
class LimitBreakInfoBehaviour;

class CardStatCtrls : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardStatCtrls, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<BasicStatDisplayBehaviour> m_POWDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_TECDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_PHYDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_SPDDisplayer;
    brask::Ref<LimitBreakInfoBehaviour> m_LimitBreak;
    brask::Ref<zunda::UILabel> m_POWIncLabel;
    brask::Ref<zunda::UILabel> m_TECIncLabel;
    brask::Ref<zunda::UILabel> m_PHYIncLabel;
    brask::Ref<zunda::UILabel> m_SPDIncLabel;
    brask::Ref<zunda::UILabel> m_ReqExpLabel;
    brask::Ref<zunda::UISlider> m_ExpProgressBar;
    brask::Ref<zunda::UISlider> m_ExpectedExpProgressBar;
    brask::Ref<zunda::UILabel> m_ExpectedLvUpLabel;

    // A card without a character row is reported and draws nothing.
    void Print(InvenCard* cardInfo);
};

// The four rows of a card (shown for a player card, hidden for a manager card), each with the
// card's total stat, its plus count, the stat's formula and the increase from outside; the card
// screens that show a card's stats share it.
void DisplayCardStats(InvenCard* card, BasicStatDisplayBehaviour* pow, BasicStatDisplayBehaviour* tec,
                      BasicStatDisplayBehaviour* phy, BasicStatDisplayBehaviour* spd);
} // namespace game
