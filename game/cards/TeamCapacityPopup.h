#pragma once
// TeamCapacityPopup: the formation tab's popup of one team's statistics: its capacity, its cost
// against the player's cost limit, attack, defence and hit points, the number of its cards of each
// element (a count and a row of blocks) and its ace. It takes part in the back-key stack.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class MenuFriendListItem;
class TeamFormation;

class TeamCapacityPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TeamCapacityPopup, KestoEngine::ZedaDurerurod)
public:
    using BlockList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<zunda::UILabel> m_TeamCapacityValueLabel;
    brask::Ref<zunda::UILabel> m_CostValueLabel;
    brask::Ref<zunda::UILabel> m_AttackValueLabel;
    brask::Ref<zunda::UILabel> m_DefenceValueLabel;
    brask::Ref<zunda::UILabel> m_HitPointValueLabel;
    brask::Ref<zunda::UILabel> m_FireCntLabel;
    brask::Ref<BlockList> m_FireCntBlockList;
    brask::Ref<zunda::UILabel> m_ElectricCntLabel;
    brask::Ref<BlockList> m_ElectricCntBlockList;
    brask::Ref<zunda::UILabel> m_WindCntLabel;
    brask::Ref<BlockList> m_WindCntBlockList;
    brask::Ref<zunda::UILabel> m_LightCntLabel;
    brask::Ref<BlockList> m_LightCntBlockList;
    brask::Ref<zunda::UILabel> m_DarknessCntLabel;
    brask::Ref<BlockList> m_DarknessCntBlockList;
    brask::Ref<MenuFriendListItem> m_AceCardInfoItem;

    // Nothing without a team.
    void Open(TeamFormation* team);
    // The label shows cnt; block i shows exactly when i is below cnt.
    void SetCharacterCnt(int32_t cnt, zunda::UILabel* cntLabel, BlockList* cntBlockList);
    void OnClickBg();
    void AppBackButtonClick() { OnClickBg(); }
    void OnEnable();
    void OnDisable();
};
} // namespace game
