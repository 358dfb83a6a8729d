#pragma once
// Starting the script runtime. The shell sets the runtime's folders, then starts it with every
// native binding of the script API registered. At the quit, once the engine's objects are gone,
// the runtime lets go of what its statics hold and finalizes what is no longer reachable.
#include <string>

bool InitializeBraskFromMain(const std::string& configFolder, const std::string& dataFolder);
void InitializeScriptingBackend();
// The script runtime's part of the quit, after the engine's clean-up: the script references kept
// in native statics (the singletons' instances) are emptied, a full collection runs and the
// finalizers free what the collected objects held natively (a script coroutine's record).
void CleanupBraskAtQuit();
