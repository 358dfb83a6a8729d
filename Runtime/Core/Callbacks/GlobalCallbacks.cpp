/*
 * Holds the one shared set of events, built on first use.
 */
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

GlobalCallbacks& GlobalCallbacks::Get()
{
    static GlobalCallbacks instance;
    return instance;
}
