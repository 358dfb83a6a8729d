#pragma once
// The world of the canvas scripting tests: the game-object scripting world plus the canvas
// family's internal calls and script classes.
#include "scripting-api/canvas/RectTransform.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

class CanvasScriptTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        static bool registered = [] {
            KestoEngine::RegisterCanvasInternalCalls();
            KestoEngine::RegisterCanvasScriptingClasses();
            return true;
        }();
        (void)registered;
    }
};
