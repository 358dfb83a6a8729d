#pragma once
// Starting the script runtime. The shell sets the runtime's folders, then starts it with every
// native binding of the script API registered.
#include <string>

bool InitializeBraskFromMain(const std::string& configFolder, const std::string& dataFolder);
void InitializeScriptingBackend();
