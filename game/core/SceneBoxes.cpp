/*
 * Keeps an option box's rows, selection and confirm action, and uses its game object's active
 * state as the only record of whether it is shown. Open stores the action, Check moves the
 * selection, and confirming hides the box and runs the action, which can read the choice from
 * Result.
 */
#include "game/core/SceneBoxes.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
void Run(brask::Ref<System::Action>& action)
{
    // Taken first: the action may open the box again with a new one.
    brask::Ref<System::Action> taken = action;
    // Emptying the slot also means that a second confirm without a new Open runs nothing.
    action = nullptr;
    if (taken != nullptr)
        taken->Invoke();
}

void SetShown(KestoEngine::Component* box, bool shown)
{
    brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->SetActive(shown);
}

bool Shown(KestoEngine::Component* box)
{
    return brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeSelf();
}
} // namespace

void MsgBoxOptionSelect::Open(System::Action* onConfirm, brask::String* titleKey, brask::String* buttonKey,
                              TextList* rows, int32_t selected)
{
    (void)buttonKey;
    m_TitleKey = titleKey;
    m_Rows = rows;
    m_OnConfirm = onConfirm;
    Result = selected;
    ++m_Opens;
    SetShown(this, true);
}

void MsgBoxOptionSelect::Check(int32_t row)
{
    // With three rows, 0 to 2 are accepted; -1, 3 or a box without rows leave Result as it was.
    if (m_Rows != nullptr && row >= 0 && row < m_Rows->get_Count())
        Result = row;
}

void MsgBoxOptionSelect::OnClickConfirm()
{
    // Hidden before the action runs, so a box that the action opens again stays shown.
    SetShown(this, false);
    Run(m_OnConfirm);
}

bool MsgBoxOptionSelect::IsShown()
{
    return Shown(this);
}

void MsgBoxOptionSelect::Register(brask::ClassBuilder<MsgBoxOptionSelect>& c)
{
    c.Name("", "MsgBoxOptionSelect")
        .Field("m_TitleKey", &MsgBoxOptionSelect::m_TitleKey)
        .Field("m_Rows", &MsgBoxOptionSelect::m_Rows)
        .Field("m_OnConfirm", &MsgBoxOptionSelect::m_OnConfirm)
        .Field("Result", &MsgBoxOptionSelect::Result)
        .Field("m_Opens", &MsgBoxOptionSelect::m_Opens)
        .Method("OnClickConfirm", &MsgBoxOptionSelect::OnClickConfirm);
}
BRASK_REGISTER_AT_STARTUP(MsgBoxOptionSelect)
} // namespace game
