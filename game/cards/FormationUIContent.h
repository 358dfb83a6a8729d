#pragma once
// FormationUIContent: one place of a team formation on screen, a card list entry that knows its
// position and index. Beside the entry's own markers it shows a background by position, a focus
// highlight, the cost-over mark with the amount by which a card would exceed the cost limit, the
// position bonus mark, the ace mark, a lock icon and the card's chain effect icons (one child of
// m_ChainEffGrid per chain effect type, named after it). The formation tab builds its five
// formations from such places; every marker may be missing.
#include <cstdint>
#include <string>

#include "game/cards/CardListUIContent.h"
#include "game/tables/PositionsRows.gen.h" // eChPosition

namespace zunda
{
class UIGrid;
class UISprite;
} // namespace zunda

namespace game
{
class Character;
class TeamFormation;

class FormationUIContent : public CardListUIContent
{
    BRASK_CLASS(FormationUIContent, CardListUIContent)
public:
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<KestoEngine::GameObject> m_FocusOnObj;
    brask::Ref<zunda::UISprite> m_BgFocusOn;
    brask::Ref<zunda::UISprite> m_BonusOn;
    brask::Ref<zunda::UISprite> m_AceMark;
    brask::Ref<zunda::UISprite> m_LockIcon;
    brask::Ref<zunda::UIGrid> m_ChainEffGrid;
    eChPosition m_Position;
    int32_t m_Index;

    // The picture names a place gives its backgrounds: "CA_formation_" and the position's member
    // name in lower case, with "_dummy" for the place's own background (without, the focus
    // frame's); and the position bonus mark's, "bonusCap_{0}plus" with the bonus.
    static std::string BgSprName(eChPosition pos, bool dummy);
    static std::string BonusSprName(int32_t bonus);

    void Start();
    void set_CardInfo(InvenCard* value) override;
    void UncheckCost() override;

    bool get_IsFocused() const { return m_IsFocused; }
    void set_IsFocused(bool value);
    bool get_IsAce();
    void set_IsAce(bool value);
    bool get_IsLock();
    void set_IsLock(bool value);
    bool get_IsCostOver();

    // The card at the given cost fits when its cost, minus the remaining cost, minus the cost of the
    // place's own card is not above 0; otherwise the cost-over mark shows the excess, the place is
    // marked used and the answer is false. Without a cost-over mark every card fits.
    bool CalcCost(int32_t remainCost, int32_t inputCost);
    using CardListUIContent::CalcCost;
    // The character's bonus on this place, whole: 2 on its main position, 1 on its others, none
    // elsewhere or without a character.
    void CheckPositionBonus(Character* charInfo);
    void UpdateChainEff(TeamFormation* team);
    void ClearChainEff();

private:
    void StartIfNeeded();
    bool m_IsStarted;
    bool m_IsFocused;
};
} // namespace game
