#pragma once
// What the tests of downloaded content and data tables start once per program: the internal calls
// and classes of Application, assets and input (the backup flag of stored files), and a delayed-call
// manager in its slot for coroutines.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/services/Application.h"
#include "tests/Support/LogCapture.h"

inline void StartContentScripting()
{
    static bool registered = [] {
        LogCapture quiet;
        KestoEngine::RegisterApplicationScripting();
        KestoEngine::RegisterAssetInternalCalls();
        KestoEngine::RegisterAssetScriptingClasses();
        KestoEngine::RegisterInputScripting(); // iPhone.SetNoBackupFlag
        return true;
    }();
    (void)registered;
    if (GetManagerPtrFromContext(ManagerContext::kDelayedCallManager) == nullptr)
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
}
