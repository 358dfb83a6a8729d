#pragma once
#include "Runtime/Core/Callbacks/CallbackArray.h"

// The engine events that optional parts subscribe to.
struct GlobalCallbacks
{
    // A level has been loaded (before the time manager is told): random seeds are reset.
    CallbackArray resetRandomAfterLevelLoad;
    // The game scene has been unloaded.
    CallbackArray didUnloadScene;
    // Graphics initialization has finished.
    CallbackArray initializedEngineGraphics;
    // The script domain has been reloaded: script classes and field offsets are new.
    CallbackArray didReloadMonoDomain;

    static GlobalCallbacks& Get();
};
