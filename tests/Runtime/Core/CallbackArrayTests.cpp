/*
 * Checks how a callback array fills, empties and reuses its slots, and that the global callbacks
 * are one shared instance. The two callbacks append a letter to gCalls, so after an Invoke the
 * string shows which slots ran and in what order. Each test clears the string at its start.
 */
#include "Runtime/Core/Callbacks/CallbackArray.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string gCalls;
void A()
{
    gCalls += "a";
}
void B()
{
    gCalls += "b";
}
} // namespace

TEST(CallbackArray, RegisterTwiceFillsTwoSlotsAndUnregisterEmptiesBoth)
{
    gCalls.clear();
    CallbackArray callbacks;
    callbacks.Register(&A);
    callbacks.Register(&A);
    callbacks.Register(&B);
    callbacks.Invoke();
    EXPECT_EQ(gCalls, "aab");
    callbacks.Unregister(&A);
    gCalls.clear();
    callbacks.Invoke();
    EXPECT_EQ(gCalls, "b");
    callbacks.Unregister(&B);
    gCalls.clear();
    callbacks.Invoke();
    EXPECT_EQ(gCalls, "");
}

TEST(CallbackArray, SeventhRegistrationIsDroppedAndFreedSlotsAreReused)
{
    gCalls.clear();
    CallbackArray callbacks;
    for (int i = 0; i < 6; ++i)
        callbacks.Register(&A);
    callbacks.Register(&B); // full: dropped
    callbacks.Invoke();
    EXPECT_EQ(gCalls, "aaaaaa");
    callbacks.Unregister(&A);
    callbacks.Register(&B); // takes the first empty slot
    // B now sits in the first slot and A in the second, and Invoke goes by slot, hence "ba".
    callbacks.Register(&A);
    gCalls.clear();
    callbacks.Invoke();
    EXPECT_EQ(gCalls, "ba");
}

TEST(GlobalCallbacks, OneProcessWideInstance)
{
    gCalls.clear();
    GlobalCallbacks::Get().didUnloadScene.Register(&A);
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Invoke();
    EXPECT_EQ(gCalls, "");
    GlobalCallbacks::Get().didUnloadScene.Invoke();
    EXPECT_EQ(gCalls, "a");
    // The instance outlives this test, so the callback is taken out again.
    GlobalCallbacks::Get().didUnloadScene.Unregister(&A);
}
