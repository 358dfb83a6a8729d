/*
 * An empty start-up hook: calling it leaves the floating-point environment unchanged.
 */
#include "Runtime/Math/FloatExceptions.h"

void InitFloatExceptions() {}
