#pragma once
// The world of the game-object scripting tests: the engine's classes and game objects (from the
// game-object tests' support), the script runtime with the family's script classes and internal
// calls, and helpers for handles.
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"
#include "tests/scripting-api/ScriptTestSupport.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

class ScriptApiTest : public GameObjectsTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // The engine object's script handle, of the script class registered for its class.
    template <class T> static T* HandleOf(Object* object)
    {
        return static_cast<T*>(Scripting::ScriptingWrapperFor(object));
    }
    static brask::String* Str(const char* text) { return brask::String::New(text); }
    static Transform* EngineTransform(KestoEngine::Transform* handle)
    {
        return static_cast<Transform*>(Scripting::GetCachedPtrFromScriptingWrapper(handle));
    }
};
