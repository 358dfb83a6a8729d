#pragma once
// MsgBoxWriteMemo: editing the greeting of the player's profile, with a live character counter.
// Send refuses a prohibited word with a notice; an empty greeting is allowed. It sends
// CS_MemoUpdate and leaves the text with the lobby's profile popup, which shows it once the server
// confirms. The back key closes the box even while its close button is hidden.
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UIInput;
}

namespace game
{
class MsgBoxWriteMemo : public MsgBox2BtnBehaviour
{
    BRASK_CLASS(MsgBoxWriteMemo, MsgBox2BtnBehaviour)
public:
    static constexpr int32_t MaxMemoCharCnt = 98;

    brask::Ref<zunda::UILabel> m_CharCntLabel;
    brask::Ref<zunda::UIInput> m_Input;

    void Open();
    void OnUpdateInput(brask::String* text);
    void OnClickSendBtn();
    void AppBackButtonClick();
};
} // namespace game
