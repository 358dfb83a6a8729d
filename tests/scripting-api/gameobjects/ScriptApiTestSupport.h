#pragma once
// The world of the game-object scripting tests: the engine's classes and game objects (from the
// game-object tests' support), the script runtime with the scripting interface's classes and
// internal calls, the script manager in its slot, and helpers for handles and type objects.
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"
#include "tests/scripting-api/ScriptTestSupport.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

class ScriptApiTest : public GameObjectsTest
{
protected:
    static void SetUpTestSuite();
    // The script manager woke with the engine classes registered before it; a world registers
    // more of them after (a suite's own areas: graphics, audio, fonts, curves). Each test starts
    // with the manager knowing every engine class registered so far, as the player's manager
    // knows them all: its common classes found by name again, and each engine class by its
    // engine class id, so that a component query for one of them searches by that id.
    void SetUp() override;

    // The engine object's script handle, of the script class registered for its class.
    template <class T> static T* HandleOf(Object* object)
    {
        return static_cast<T*>(Scripting::ScriptingWrapperFor(object));
    }
    template <class T> static Object* EngineObject(T* handle)
    {
        return Scripting::GetCachedPtrFromScriptingWrapper(handle);
    }
    static brask::String* Str(const char* text) { return brask::String::New(text); }
    static Transform* EngineTransform(KestoEngine::Transform* handle)
    {
        return static_cast<Transform*>(Scripting::GetCachedPtrFromScriptingWrapper(handle));
    }
    static System::Type* TypeOf(BraskClass* klass) { return KestoEngine::TypeOfClass(klass); }
    // The live objects of a class (and derived classes).
    static int CountObjects(int classID);
};
