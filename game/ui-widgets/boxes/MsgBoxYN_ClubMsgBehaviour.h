#pragma once
// MsgBoxYN_ClubMsgBehaviour: the club screens' yes/no box: the club's emblem, a ready-made main
// text and second line, and either both buttons or one centred button whose closing also
// confirms. The button groups stay where the last opening put them.
#include "game/messages/Messages.gen.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class EmblemBehaviour;

class MsgBoxYN_ClubMsgBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_ClubMsgBehaviour, MsgBoxYNBehaviour)
public:
    // The yes group's x while both buttons show; alone it stands at the centre.
    static constexpr float c_YesGroupX = 100.0f;

    brask::Ref<EmblemBehaviour> m_Emblem;
    brask::Ref<zunda::UILabel> m_SubDesc;

    // `titleId` and `y_text_id` are text keys, `desc1` and `desc2` ready texts (`desc2` may be null).
    void OpenClubMsg(System::Action* onClickYes, const BasicClub& club, brask::String* titleId, brask::String* desc1,
                     brask::String* desc2, bool btn_n, brask::String* y_text_id);
};
} // namespace game
