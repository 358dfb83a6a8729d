#pragma once

// Registers the built-in modules in their fixed order: Navigation, Animation, Physics, Terrain,
// Physics2D, Audio, UI.
void RegisterStaticallyLinkedModules();
