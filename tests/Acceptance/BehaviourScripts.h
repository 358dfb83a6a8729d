#pragma once
// Script code of the script-behaviour acceptance (neutral header: plain results only).
#include <string>

namespace accept
{
// What the driver behaviour's Start saw when it started coroutines that end in their first step.
struct QuickStartReport
{
    bool ran = false;
    bool enumeratorStartGaveNull = false;
    bool nameStartGaveNull = false;
    int bodiesRun = 0;
    int liveRecordsBefore = -1;
    int liveRecordsAfter = -1;
    int recordsInTheBehaviourList = -1;
};
// Adds the driver behaviour (script class "BehaviourDriver") to the first scene's "Probe" object;
// its Start, run by the next pass, builds "Root" with the child "Child" carrying a
// "MessageReceiver", then starts coroutines that end at once.
bool AddBehaviourDriver();
QuickStartReport GetQuickStartReport();
// KestoSendMessage called on a new std::thread (joined before returning).
void SendFromThread(const std::string& objectName, const std::string& methodName, const std::string& message);
} // namespace accept
