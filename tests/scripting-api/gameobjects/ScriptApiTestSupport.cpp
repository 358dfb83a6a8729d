#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "scripting-api/gameobjects/GameObjectBindings.h"
#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"
#include "scripting-api/services/Debug.h"
#include "tests/Support/TestScriptBehaviours.h"

void ScriptApiTest::SetUpTestSuite()
{
    StartScriptRuntimeOnce();
    static bool registered = [] {
        LogCapture quiet; // the test world lacks most of the engine library's script classes
        RegisterObjectInternalCalls();
        RegisterDebugInternalCalls();
        RegisterGameObjectFamilyInternalCalls();
        KestoEngine::RegisterBehaviourInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::RegisterGameObjectScriptingClasses();
        KestoEngine::RegisterBehaviourScriptingClasses();
        KestoEngine::KestoException::StaticClass();
        // The script manager finds the engine's script classes by name when it awakes.
        StartEngineScriptManager();
        return true;
    }();
    (void)registered;
}

void ScriptApiTest::SetUp()
{
    GameObjectsTest::SetUp();
    if (ScriptingManager* manager = GetScriptingManager())
    {
        LogCapture quiet; // the classes the world lacks, as at its awake
        FillCommonScriptingClasses(manager->GetCommonClasses());
        manager->RebuildClassIDToScriptingClass();
    }
}

int ScriptApiTest::CountObjects(int classID)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, &objects);
    return static_cast<int>(objects.size());
}
