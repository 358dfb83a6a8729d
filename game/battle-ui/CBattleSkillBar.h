#pragma once
// CBattleSkillBar: the bar that names a card's main skill and its chance ("35%"). Without a card,
// a skill row or a skill manager both labels are empty.
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class BattleCard;

class CBattleSkillBar : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleSkillBar, KestoEngine::ZedaDurerurod)
public:
    static constexpr float NormalMoveTime = 0.1f;

    // Finds "BattleSkillBar" and its labels "LabelSkillName" and "LabelPercent".
    void Awake();
    void SetBattleSkillBar(BattleCard* CardInfo);
    // The chance as shown: the truncated percentage and "%".
    static std::string PercentText(float probability);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<BattleCard> BattleCardInfo;
    brask::Ref<zunda::UILabel> LabelSkillName;
    brask::Ref<zunda::UILabel> LabelPercent;
};
} // namespace game
