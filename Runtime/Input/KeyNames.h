#pragma once
// Key codes 0 to 569 and their names: how input axes name their buttons in settings files.
#include <string>

enum
{
    kKeyCodeCount = 570,
    kMouseButton0 = 323,
    kJoystickButton0 = 330,
};

// Fills both maps once; later calls return at once.
void SetupKeyNameMapping();
// Frees both maps (the next SetupKeyNameMapping fills them again).
void CleanupKeyNameMapping();
// The code of a name (exact, case-sensitive); 0 when the table has no such name.
int StringToKey(const std::string& name);
// The name of a code; empty when the code has none.
std::string KeyToString(int key);
