#pragma once
// The engine's start-up and shut-down sequences: classes, managers' class ids and the engine's
// services come up in a fixed order, and every object is torn down at the end.

// Everything that does not need a graphics device. The complete class list comes from the caller
// (RegisterAllClasses of the class-registration library, which builds on this one). Returns true.
bool InitializeEngineNoGraphics(void (*registerAllClasses)());
// The rest, once a graphics device exists; later calls do nothing. Returns true.
bool InitializeEngineGraphics();
// Shut-down: every object is destroyed, the classes and services are released.
void CleanupEngine();
