#include "game/ui-widgets/boxes/LogMsgBoxManager.h"

#include "scripting-api/services/Debug.h"

namespace game
{
void LogMsgBoxManager::AddLog(brask::String* logStr, bool)
{
    KestoEngine::Debug::Log(logStr);
}

void LogMsgBoxManager::Register(brask::ClassBuilder<LogMsgBoxManager>& c)
{
    c.Name("", "LogMsgBoxManager").Method("AddLog", &LogMsgBoxManager::AddLog);
}
BRASK_REGISTER_AT_STARTUP(LogMsgBoxManager)
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLogMsgBoxManagerClasses()
{
    brask::ClassOf<LogMsgBoxManager>();
}
} // namespace game
