/*
 * Collects initialize and cleanup pairs in a fixed table, then runs them in order at start-up and
 * backwards at exit. ExecuteCleanup does no sorting itself, so it relies on ExecuteInitializations
 * having sorted the table.
 */
#include "Runtime/Utilities/InitializeAndCleanup.h"

#include <algorithm>

#include "Runtime/Utilities/LogAssert.h"

namespace
{
struct OrderedCallback
{
    // Lower keys initialize earlier and clean up later.
    int order;
    RegisterRuntimeInitializeAndCleanup::CallbackFunction* initialize;
    RegisterRuntimeInitializeAndCleanup::CallbackFunction* cleanup;
};

// Plain zero-initialized storage: registrations run during static construction, in any order
// relative to this file's own initialization.
OrderedCallback gCallbacks[RegisterRuntimeInitializeAndCleanup::kMaxEntries];
int gNumCallbacks;
} // namespace

RegisterRuntimeInitializeAndCleanup::RegisterRuntimeInitializeAndCleanup(CallbackFunction* initialize,
                                                                         CallbackFunction* cleanup, int order)
{
    if (gNumCallbacks >= kMaxEntries)
    {
        // A full table would otherwise be overrun; the registration is refused loudly.
        DebugStringToFile("Too many runtime initialize and cleanup registrations", 0, "", __LINE__, 1);
        return;
    }
    gCallbacks[gNumCallbacks++] = OrderedCallback{order, initialize, cleanup};
}

void RegisterRuntimeInitializeAndCleanup::ExecuteInitializations()
{
    // Entries registered with orders 5, 0, 5 run as second, first, third; a plain sort could swap
    // the two fives.
    std::stable_sort(gCallbacks, gCallbacks + gNumCallbacks,
                     [](const OrderedCallback& a, const OrderedCallback& b) { return a.order < b.order; });
    for (int i = 0; i < gNumCallbacks; ++i)
        if (gCallbacks[i].initialize != nullptr)
            gCallbacks[i].initialize();
}

void RegisterRuntimeInitializeAndCleanup::ExecuteCleanup()
{
    // Going backwards lets an entry's cleanup still use what earlier entries set up. Either
    // function may be null and is then skipped.
    for (int i = gNumCallbacks - 1; i >= 0; --i)
        if (gCallbacks[i].cleanup != nullptr)
            gCallbacks[i].cleanup();
}

int RegisterRuntimeInitializeAndCleanup::GetRegisteredCount()
{
    return gNumCallbacks;
}
