#pragma once

// Registers every native binding of the engine's script API with the script runtime: first the
// bindings of the scripting interface, then those of the optional modules. Runs before the
// script runtime starts, so the bindings are in place before any script code runs.
void RegisterAllInternalCalls();

// The scripting interface's generated list of binding registrations.
void RegisterAllStrippedInternalCalls();
