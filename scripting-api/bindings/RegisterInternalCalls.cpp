// The scripting interface's list of internal-call registrations, one function per family.
#include "Runtime/Export/MonoICallRegistration.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/bindings/ObjectBindings.h"

void RegisterAllStrippedInternalCalls()
{
    RegisterObjectInternalCalls();
    RegisterMathInternalCalls();
    RegisterDebugInternalCalls();
}
