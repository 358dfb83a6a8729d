#pragma once
// LogMsgBoxManager: where the login flow writes its progress lines (the platform's results, the
// account module's answers). A plain singleton; each line goes to the engine's debug log. The
// on-screen log window (LogMsgBoxPanel) is separate: the manager does not feed it.
#include "game/core/Singleton.h"

namespace game
{
class LogMsgBoxManager : public brask::Object
{
    BRASK_CLASS(LogMsgBoxManager, brask::Object)
public:
    static LogMsgBoxManager* get_Instance() { return Singleton<LogMsgBoxManager>::get_Instance(); }
    static void ResetForTests() { Singleton<LogMsgBoxManager>::ResetForTests(); }

    // bClearPrevLogs has no effect here: the engine log keeps every line.
    void AddLog(brask::String* logStr, bool bClearPrevLogs = false);
};
} // namespace game
