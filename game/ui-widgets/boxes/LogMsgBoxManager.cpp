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
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLogMsgBoxManagerClasses()
{
    brask::ClassOf<LogMsgBoxManager>();
}
} // namespace game
