#include "Runtime/Export/MonoICallRegistration.h"

// The scripting interface replaces this file with its generated list; until it exists there are
// no script bindings to register.
void RegisterAllStrippedInternalCalls() {}
