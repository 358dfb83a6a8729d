#pragma once
// The least form of the option box of the game's widgets (check boxes with a confirm button), until
// it exists: it records what it was opened with and shows while its object is active.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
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
