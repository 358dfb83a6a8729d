#pragma once
// SkillBarInfoPopup: the popup that describes a card's main skill in the match: its name, its
// description at the card's level and the skill's level, and the skill slot. From a skill bar
// without a card or a skill row it leaves its labels as they were.
#include <cstdint>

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
class CBattleSkillBar;
class SkillSlotBehaviour;

class SkillBarInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkillBarInfoPopup, KestoEngine::ZedaDurerurod)
public:
    // Finds "LabelName" and "LabelDesc".
    void Awake();
    void SetSkillInfoPopup(CBattleSkillBar* SkillBarInfo);
    void SetSkillInfoPopup(int32_t SkillId, int32_t CardLv, int32_t SkillLv);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelDesc;
    brask::Ref<SkillSlotBehaviour> SkillSlot;
};
} // namespace game
