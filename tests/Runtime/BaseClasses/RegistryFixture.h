#pragma once
// A fresh object registry per test: empty id map (run-time ids restart at -12), empty class
// tables and module table.
#include "tests/Support/ConsoleCapture.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Utilities/LogAssert.h"

inline void ResetObjectRegistry()
{
    Object::CleanupAllClasses();
    BaseObjectManager::StaticDestroy();
    ClearModuleRegistrationForTests();
    SetPersistentManagerHooks(nullptr);
    SetScriptingWrapperHooks(nullptr);
    BaseObjectManager::StaticInitialize();
}

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetObjectRegistry(); }
    void TearDown() override
    {
        // Objects a test leaves behind are destroyed before the tables go.
        Object::InitializeAllClasses(); // the derived-from table finds every class's objects
        std::vector<Object*> live;
        Object::FindObjectsOfType(ClassID(Object), &live);
        for (Object* o : live)
            delete_object_internal(o);
        ResetObjectRegistry();
    }
};
