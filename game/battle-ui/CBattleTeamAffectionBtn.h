#pragma once
// CBattleTeamAffectionBtn: one answer of the team-affection popup: its caption ("choice n") and its
// answer text; a click hands the answer to the popup and sends it to the server 0.6 s later.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class BattleTeamAffectionPopup;

class CBattleTeamAffectionBtn : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleTeamAffectionBtn, KestoEngine::ZedaDurerurod)
public:
    // The wait between the tap and the request.
    static constexpr float c_fSendDelay = 0.6f;

    void SetTeamAffectionBtn(int32_t tid, int32_t value, int32_t index, brask::String* strTextAnswer,
                             KestoEngine::Object* Receiver, BattleTeamAffectionPopup* ParentPopup);
    void ButtonClick();
    brask::Enumerator DelaySendMsg();

    brask::Ref<zunda::UILabel> LabelTalk;
    brask::Ref<zunda::UILabel> LabelTop;
    int32_t m_tid;
    int32_t m_SelectValue;
    int32_t m_SelectIndex;
    brask::Ref<KestoEngine::Object> m_ReceiverObj;
    brask::Ref<BattleTeamAffectionPopup> m_ParentPopup;
};
} // namespace game
