#pragma once
// The start-up registry: process-wide tables register one initialize and one clean-up function
// each during static construction; the player runs all initializations once at start-up and all
// clean-ups, in exactly the reverse order, at exit. Tables are created here, never by static
// constructors of their own, so their life is explicit.

class RegisterRuntimeInitializeAndCleanup
{
public:
    typedef void CallbackFunction();

    // Appends an entry; declare one static instance per registering component.
    RegisterRuntimeInitializeAndCleanup(CallbackFunction* initialize, CallbackFunction* cleanup, int order = 0);

    // Sorts the table by order key (stable: equal keys keep registration order) and calls each
    // initialize function.
    static void ExecuteInitializations();
    // Calls the clean-up functions from the last entry of the sorted table to the first.
    static void ExecuteCleanup();

    static int GetRegisteredCount();
    enum
    {
        kMaxEntries = 40
    };
};
