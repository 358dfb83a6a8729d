#pragma once
// MsgBoxYN_UseManagerSkillBehaviour: the yes/no box asking whether to use the skill of the manager
// in a slot, showing that skill under the position's icon. It closes itself, running nothing, for
// a position that is not a manager's or a slot without a card.
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class SkillInfoBehaviour;

class MsgBoxYN_UseManagerSkillBehaviour : public MsgBoxYN_ChangeManagerBehaviour
{
    BRASK_CLASS(MsgBoxYN_UseManagerSkillBehaviour, MsgBoxYN_ChangeManagerBehaviour)
public:
    brask::Ref<SkillInfoBehaviour> m_SkillInfo;

protected:
    eChPosition m_Position;
    eManagerType m_Type;

public:
    using MsgBoxYN_ChangeManagerBehaviour::Open;
    void Open(System::Action* onClickYesBtnFunc, eChPosition pos, eManagerType type) override;

protected:
    void Render() override;
};
} // namespace game
