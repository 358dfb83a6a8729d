#include "tests/Classes/EngineProbe.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "scripting-api/bindings/EngineServices.h"

namespace probe
{
namespace
{
int gPasses = 0;
int gQuitOnPass = 0;
std::vector<std::string> gMessages;
} // namespace

void Install(int quitOnPass)
{
    gPasses = 0;
    gQuitOnPass = quitOnPass;
    gMessages.clear();
    gPlayerLoopServices.updateSubstances = [] { ++gPasses; };
    gPlayerLoopServices.behaviourUpdate = [] {
        if (gQuitOnPass != 0 && gPasses == gQuitOnPass)
            GetInputManager().QuitApplication();
    };
    gPlayerLoopServices.sendMessageToEveryone = [](const char* message, int argument) {
        gMessages.push_back(std::string(message) + "(" + std::to_string(argument) + ")");
    };
}

int Passes()
{
    return gPasses;
}

std::vector<std::string>& Messages()
{
    return gMessages;
}

double GameTime()
{
    return GetTimeManager().GetCurTime();
}
bool EngineServicesConnected()
{
    const ScriptingEngineServices& services = GetScriptingEngineServices();
    return services.cloneObject != nullptr && services.instantiateObject != nullptr &&
           services.destroyObjectHighLevel != nullptr && services.dontDestroyOnLoad != nullptr;
}

double DelayedCallTime()
{
    return GetDelayedCallCurTime();
}
} // namespace probe
