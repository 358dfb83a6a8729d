#pragma once
// MsgBoxOptionSelect: the box offering up to six options with check boxes and a confirm button
// (the patch step's choice of the game server). Its title and button read their text keys through
// static labels. Only the confirm button closes it: it has no back key.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class UIStaticLabel;

class MsgBoxOptionSelect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxOptionSelect, KestoEngine::ZedaDurerurod)
public:
    using TextList = System::Collections::Generic::List<brask::Ref<brask::String>>;
    using RowArray = brask::Array<brask::Ref<KestoEngine::GameObject>>;
    static constexpr int32_t c_RowCount = 6;

    brask::Ref<UIStaticLabel> m_TitleLabel;
    brask::Ref<UIStaticLabel> m_YBtnLabel;
    // Each row holds a check box and one or more labels.
    brask::Ref<RowArray> OptionItemList;

protected:
    brask::Ref<brask::String> m_TitleID;
    brask::Ref<brask::String> m_YesTextID;

public:
    // The row chosen, counted from 0; kept between openings.
    int32_t Result;

protected:
    brask::Ref<System::Action> m_OnClickYesBtnFunc;

public:
    void Ctor();
    // Shows one row per name (the rest hidden) and sets the check box of row `def`; a null caption
    // key shows "ui_ch_button_confirm".
    void Open(System::Action* onClickYesBtnFunc, brask::String* title_id, brask::String* y_text_id, TextList* names,
              int32_t def);
    virtual void Render();
    // Result := the first row whose check box is set (kept when none is).
    void OnActivateOption();
    void OnClickYesBtn();
    void OnEnable();
    bool IsShown();
    brask::String* get_TitleID() { return m_TitleID.Get(); }
    brask::String* get_YesTextID() { return m_YesTextID.Get(); }
};
} // namespace game
