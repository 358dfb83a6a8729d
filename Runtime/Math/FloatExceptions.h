#pragma once

// Floating-point exceptions stay masked on this platform; the call exists for the start-up code.
void InitFloatExceptions();
