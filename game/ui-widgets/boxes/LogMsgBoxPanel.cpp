/*
 * Collects log lines in one label and switches between an open window and a button that opens it.
 * The label's own text is the only store: AddLog reads it back to decide whether a line break is
 * needed. Opening the window also starts a coroutine that moves the scroll to the end, which
 * AddLog itself does not do.
 */
#include "game/ui-widgets/boxes/LogMsgBoxPanel.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/ZundaTools.h"

namespace game
{
// With "a" in the label, adding "b" gives "a\nb"; the first line into an empty label gets no break
// before it.
void LogMsgBoxPanel::AddLog(brask::String* logStr, bool bClearPrevLogs)
{
    if (m_Label == nullptr)
        return;
    // A null line counts as an empty one, so on a label that has text it still adds a line break.
    brask::String* line = logStr != nullptr ? logStr : brask::String::New("");
    if (bClearPrevLogs)
    {
        m_Label->set_text(line);
        return;
    }
    brask::String* current = m_Label->get_text();
    if (current == nullptr || current->Length() == 0)
    {
        m_Label->set_text(line);
        return;
    }
    m_Label->set_text(brask::String::Concat(current, brask::String::Concat(brask::String::New("\n"), line)));
}

void LogMsgBoxPanel::OnClickClearBtn()
{
    // Replacing with an empty text leaves the label as if new, so the next line starts without a
    // break.
    AddLog(brask::String::New(""), true);
}

void LogMsgBoxPanel::OnClickCloseBtn()
{
    // Window and open button are shown in turn: what this method hides and shows, OnClickOpenBtn
    // does the other way round.
    if (m_LogMsgBoxObj != nullptr)
        m_LogMsgBoxObj->SetActive(false);
    if (m_OpenBtnObj != nullptr)
        m_OpenBtnObj->SetActive(true);
}

void LogMsgBoxPanel::OnClickOpenBtn()
{
    if (m_LogMsgBoxObj != nullptr)
        m_LogMsgBoxObj->SetActive(true);
    if (m_OpenBtnObj != nullptr)
        m_OpenBtnObj->SetActive(false);
    // Started after the window is activated, so the label is on screen during the steps the
    // routine waits.
    StartCoroutine(ResetScrollRoutine());
}

brask::Enumerator LogMsgBoxPanel::ResetScrollRoutine()
{
    // Two fixed steps: the label lays its new text out in between.
    co_yield KestoEngine::WaitForFixedUpdate::New();
    co_yield KestoEngine::WaitForFixedUpdate::New();
    // The collider is added only after the wait, when the content has the size of the laid-out
    // text.
    if (m_ContentObj != nullptr)
        zunda::ZundaTools::AddWidgetCollider(m_ContentObj.Get());
    if (m_ScrollPanel != nullptr)
    {
        // Both calls ask for the same place, 0 across and 1 (the end) down; they differ only in
        // the last flag.
        m_ScrollPanel->SetDragAmount(0.0f, 1.0f, false);
        m_ScrollPanel->SetDragAmount(0.0f, 1.0f, true);
    }
}

void LogMsgBoxPanel::Register(brask::ClassBuilder<LogMsgBoxPanel>& c)
{
    using Self = LogMsgBoxPanel;
    c.Name("", "LogMsgBoxPanel")
        .Field("m_LogMsgBoxObj", &Self::m_LogMsgBoxObj)
        .Field("m_OpenBtnObj", &Self::m_OpenBtnObj)
        .Field("m_ScrollPanel", &Self::m_ScrollPanel)
        .Field("m_ContentObj", &Self::m_ContentObj)
        .Field("m_Label", &Self::m_Label)
        .Method("AddLog", &Self::AddLog)
        .Method("OnClickOpenBtn", &Self::OnClickOpenBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnClickClearBtn", &Self::OnClickClearBtn)
        .Method("ResetScrollRoutine", &Self::ResetScrollRoutine);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLogMsgBoxPanelClasses()
{
    brask::ClassOf<LogMsgBoxPanel>();
}
} // namespace game
