#pragma once
// MsgBoxFP: the box telling the player how many friend points he earned while other players took
// his team into their matches, and how his total changed. It is one of the lobby's queued popups:
// it joins the queue when there is a gain, and closing it lets the queue go on and offers the
// daily event popups. The gain is shown once: the counters are cleared when the box fills.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class FPRewardBehaviour;

class MsgBoxFP : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxFP, KestoEngine::ZedaDurerurod)
public:
    // The lobby queue's priority of this box.
    static constexpr int32_t c_PopupPriority = 2;

    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<FPRewardBehaviour> m_FP;
    brask::Ref<zunda::UILabel> m_PrevLabel;
    brask::Ref<zunda::UILabel> m_NextLabel;

    // Shows the box when there is a gain, else goes straight on as closing it does.
    void Open();
    void OnClickCloseBtn();
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void OnEnable();
    void OnDisable();
};
} // namespace game
