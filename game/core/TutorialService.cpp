// The installed tutorial and the "no tutorial" service that answers while none is.
#include "game/core/TutorialService.h"

#include "game/core/ScreenCall.h"

namespace game
{
namespace
{
TutorialService s_None;
TutorialService* s_Installed = nullptr;
void (*s_Make)() = nullptr;
// Set while the maker runs, so a query made from inside the manager's waking is answered by the
// "no tutorial" service instead of making a second manager.
bool s_Making = false;
void (*s_TestResetHook)() = nullptr;

// The tutorial's save of its step after a tutorial match (the server hears of the progress).
bool SaveTutorialStep(const ScreenCall&)
{
    TutorialService::Current().ReqSendSaveStep();
    return true;
}

// The tutorial answers its calls once a service, or its maker, is installed.
void InstallTutorialCalls()
{
    InstallScreenCalls({ScreenCallKind::TutorialManager_SaveStep}, &SaveTutorialStep);
}
} // namespace

TutorialService& TutorialService::Current()
{
    if (s_Installed == nullptr && s_Make != nullptr && !s_Making)
    {
        s_Making = true;
        s_Make();
        s_Making = false;
    }
    return s_Installed != nullptr ? *s_Installed : s_None;
}

void TutorialService::Install(TutorialService* service)
{
    s_Installed = service;
    InstallTutorialCalls();
}

void TutorialService::Uninstall(TutorialService* service)
{
    if (s_Installed == service)
        s_Installed = nullptr;
}

void TutorialService::SetMaker(void (*make)())
{
    s_Make = make;
    InstallTutorialCalls();
}

void TutorialService::ResetForTests()
{
    s_Installed = nullptr;
    s_Make = nullptr;
    s_Making = false;
    EndTutorialNormal = false;
    st_nEventChapterId = -1;
    st_nEventMatchId = 0;
    if (s_TestResetHook != nullptr)
        s_TestResetHook();
}

void TutorialService::SetTestResetHook(void (*hook)())
{
    s_TestResetHook = hook;
}
} // namespace game
