#pragma once
// The process-wide start of a test world where script behaviours of the real scripting interface
// run: the engine's classes with their initializers and message handlers, the script runtime, the
// object, debug and behaviour internal calls and script classes, the program's own script classes
// (registerScriptClasses), the script manager, and the delayed-call manager on the recorded-frames
// test clock.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/RecordedFrames.h"
#include "tests/scripting-api/ScriptTestSupport.h"

void RegisterAllClasses();

inline void StartBehaviourScriptWorld(void (*registerScriptClasses)())
{
    LogCapture quiet; // the test world lacks most of the engine library's script classes
    RegisterAllClasses();
    StartScriptRuntimeOnce();
    Object::InitializeAllClasses();
    ManagerContextInitializeClasses();
    GameObject::InitializeMessageIdentifiers();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();

    RegisterObjectInternalCalls();
    RegisterDebugInternalCalls();
    KestoEngine::RegisterBehaviourInternalCalls();
    KestoEngine::RegisterCoreScriptingClasses();
    KestoEngine::RegisterBehaviourScriptingClasses();
    registerScriptClasses();

    StartEngineScriptManager();

    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
    SetDelayedCallTimeSource(&RecordedFrames::kTestClock);
}
