#pragma once
// LogMsgBoxPanel: an on-screen log window with an open button, a scrolling text and a clear
// button. Lines are appended to the label, one per line; opening the window scrolls to the end of
// the text once the label has laid it out (two fixed steps later).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UIDraggablePanel;
class UILabel;
} // namespace zunda

namespace game
{
class LogMsgBoxPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LogMsgBoxPanel, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_LogMsgBoxObj;
    brask::Ref<KestoEngine::GameObject> m_OpenBtnObj;
    brask::Ref<zunda::UIDraggablePanel> m_ScrollPanel;
    brask::Ref<KestoEngine::GameObject> m_ContentObj;
    brask::Ref<zunda::UILabel> m_Label;

    // Appends a line (after a line break when the text is not empty), or replaces the text.
    void AddLog(brask::String* logStr, bool bClearPrevLogs = false);
    void OnClickOpenBtn();
    void OnClickCloseBtn();
    void OnClickClearBtn();
    brask::Enumerator ResetScrollRoutine();
};
} // namespace game
