#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

#include "scripting-api/gameobjects/GameObjectBindings.h"
#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"
#include "scripting-api/services/Debug.h"

void ScriptApiTest::SetUpTestSuite()
{
    StartScriptRuntimeOnce();
    static bool registered = [] {
        RegisterGameObjectFamilyInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::RegisterGameObjectScriptingClasses();
        KestoEngine::KestoException::StaticClass();
        return true;
    }();
    (void)registered;
}

void ScriptApiTest::SetUp() { GameObjectsTest::SetUp(); }
