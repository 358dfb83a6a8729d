/*
 * Tests the module table through the functions that fill, run and clear it. One test registers
 * modules of its own, whose callbacks append to gCalls, so the recorded strings show which
 * callbacks ran and in what order. The others let the built-in registration fill the table, or
 * fill it past its capacity. The table and gCalls outlive a single test, so each test clears the
 * table both before and after its work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Export/MonoICallRegistration.h"
#include "Runtime/Interfaces/IAudio.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Modules/RegisterStaticallyLinkedModules.h"
#include "Runtime/Utilities/LogAssert.h"

void RegisterNavMeshClasses(ClassRegistrationContext&);
void RegisterAnimationClasses(ClassRegistrationContext&);
void RegisterPhysicsClasses(ClassRegistrationContext&);
void RegisterTerrainClasses(ClassRegistrationContext&);
void RegisterPhysics2DClasses(ClassRegistrationContext&);
void RegisterAudioClasses(ClassRegistrationContext&);
void RegisterUIClasses(ClassRegistrationContext&);

namespace
{
std::vector<std::string> gCalls;
void ClassesA(ClassRegistrationContext&)
{
    gCalls.push_back("classes A");
}
void ClassesB(ClassRegistrationContext&)
{
    gCalls.push_back("classes B");
}
void ICallsA()
{
    gCalls.push_back("icalls A");
}
} // namespace

TEST(ModuleRegistration, ShellModulesRunInTableOrderWithoutBuiltIns)
{
    ClearModuleRegistrationForTests();
    gCalls.clear();
    ModuleRegistrationInfo a;
    a.registerClassesCallback = &ClassesA;
    a.registerIcallsCallback = &ICallsA;
    // Module b sets no internal-call callback. The expected record has nothing from it in that
    // pass, so a module may register classes alone.
    ModuleRegistrationInfo b;
    b.registerClassesCallback = &ClassesB;
    RegisterModuleInfo(a);
    RegisterModuleInfo(b);
    ClassRegistrationContext context;
    // Classes and internal calls are two separate passes over the table: "classes B" is recorded
    // before "icalls A", although A was registered first.
    RegisterAllAvailableModuleClasses(context);
    RegisterAllAvailableModuleICalls();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"classes A", "classes B", "icalls A"}));
    EXPECT_EQ(GetRegisteredModuleCount(), 2) << "modules were registered: no built-ins added";
    gCalls.clear();
    RegisterAllInternalCalls(); // the scripting interface's bindings (none yet), then the modules'
    EXPECT_EQ(gCalls, (std::vector<std::string>{"icalls A"}));
    ClearModuleRegistrationForTests();
}

TEST(ModuleRegistration, BuiltInModulesAndTheAudioInterface)
{
    ClearModuleRegistrationForTests();
    // Emptied first, so that the interface read below can only come from the registration in this
    // test.
    SetIAudio(nullptr);
    RegisterStaticallyLinkedModules();
    EXPECT_EQ(GetRegisteredModuleCount(), 7);
    IAudio* audio = GetIAudio();
    ASSERT_NE(audio, nullptr);
    audio->Update(); // the placeholder module does nothing, safely
    for (int i = 0; i < 7; ++i)
    {
        ASSERT_NE(GetRegisteredModule(i), nullptr);
        EXPECT_NE(GetRegisteredModule(i)->registerClassesCallback, nullptr) << i;
        EXPECT_NE(GetRegisteredModule(i)->registerIcallsCallback, nullptr) << i;
    }
    // The valid indices are 0 to 6; the index just past the last one gives null.
    EXPECT_EQ(GetRegisteredModule(7), nullptr);
    // The built-in order: Navigation, Animation, Physics, Terrain, Physics2D, Audio, UI.
    void (*const expected[])(ClassRegistrationContext&) = {
        &RegisterNavMeshClasses,   &RegisterAnimationClasses, &RegisterPhysicsClasses, &RegisterTerrainClasses,
        &RegisterPhysics2DClasses, &RegisterAudioClasses,     &RegisterUIClasses};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetRegisteredModule(i)->registerClassesCallback, expected[i]) << "module " << i;
    ClearModuleRegistrationForTests();
}

TEST(ModuleRegistration, EleventhModuleIsRefused)
{
    ClearModuleRegistrationForTests();
    ModuleRegistrationInfo info;
    // The same info is registered each time, so equal entries are not merged: the first ten calls
    // fill ten slots and the eleventh leaves the count at 10.
    for (int i = 0; i < 11; ++i)
        RegisterModuleInfo(info);
    EXPECT_EQ(GetRegisteredModuleCount(), 10);
    ClearModuleRegistrationForTests();
}
