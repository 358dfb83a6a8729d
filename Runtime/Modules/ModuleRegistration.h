#pragma once
// The table of optional engine modules (navigation, animation, physics, terrain, 2D physics,
// audio, canvas UI). Each module contributes a class-registration callback and an internal-call
// registration callback.

// Handed to the modules' class-registration callbacks; carries nothing yet.
struct ClassRegistrationContext
{
};

struct ModuleRegistrationInfo
{
    void (*registerClassesCallback)(ClassRegistrationContext& context) = nullptr;
    void (*registerIcallsCallback)() = nullptr;
};

enum
{
    kMaxModuleCount = 10
};

// Appends one module. An eleventh module is refused with an error (the table would overflow).
void RegisterModuleInfo(ModuleRegistrationInfo& info);
int GetRegisteredModuleCount();
const ModuleRegistrationInfo* GetRegisteredModule(int index);

// If no module is registered yet, registers the built-in modules first; then calls every
// module's class registration in table order.
void RegisterAllAvailableModuleClasses(ClassRegistrationContext& context);
// The same for the modules' internal calls.
void RegisterAllAvailableModuleICalls();

// Empties the module table (tests; the player never does).
void ClearModuleRegistrationForTests();
