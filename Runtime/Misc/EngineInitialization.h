#pragma once
// The engine's start-up and shut-down sequences: classes, managers' class ids and the engine's
// services come up in a fixed order, and every object is torn down at the end.

// Everything that does not need a graphics device. Returns true.
bool InitializeEngineNoGraphics();
// The rest, once a graphics device exists; later calls do nothing. Returns true.
bool InitializeEngineGraphics();
// Shut-down: every object is destroyed, the classes and services are released.
void CleanupEngine();
