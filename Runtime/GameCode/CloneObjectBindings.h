#pragma once
// Hands the engine's cloning to the script bindings (Object.Instantiate). Called once at
// engine start-up, after the bindings are registered.
void InstallCloningIntoBindings();
