#pragma once
// Least forms of two message boxes of the game's widgets, until those exist: the two-button box
// and the option box (check boxes with a confirm button). Each records what it was opened with
// and shows while its object is active.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class MsgBox2BtnBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBox2BtnBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> m_TitleKey;
    brask::Ref<brask::String> m_Desc;
    brask::Ref<System::Action> m_OnFirst;
    brask::Ref<System::Action> m_OnSecond;
    void Open(System::Action* onFirst, System::Action* onSecond, brask::String* titleKey, brask::String* descKey,
              brask::String* firstKey, brask::String* secondKey);
    // The buttons: hide the box, then run their action. Closing runs the second one.
    void OnClickFirst();
    void OnClickSecond();
    bool IsShown();
};

class MsgBoxOptionSelect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxOptionSelect, KestoEngine::ZedaDurerurod)
public:
    using TextList = System::Collections::Generic::List<brask::Ref<brask::String>>;
    brask::Ref<brask::String> m_TitleKey;
    brask::Ref<TextList> m_Rows;
    brask::Ref<System::Action> m_OnConfirm;
    // The checked row, counted from 0.
    int32_t Result;
    int32_t m_Opens;
    void Open(System::Action* onConfirm, brask::String* titleKey, brask::String* buttonKey, TextList* rows,
              int32_t selected);
    // Checks a row (ignored outside the rows).
    void Check(int32_t row);
    // The confirm button: hides the box, then runs its action.
    void OnClickConfirm();
    bool IsShown();
};
} // namespace game
