#pragma once
// The engine's list of classes: the core classes, then every module's classes.

// Stores the registration callbacks of every core class (in the engine's fixed order), then
// those of every module's classes.
void RegisterAllClassesGranular();
// The application's class list: everything the player contains.
void RegisterAllClasses();
