#pragma once
// Key codes 0 to 569 and their names: how input axes name their buttons in settings files.
#include <string>
#include <string_view>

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
// The code of a name (exact, case-sensitive); 0 when the table has no such name. Looks the name
// up as it stands, without a copy (the controller poll asks for every button each frame).
int StringToKey(std::string_view name);
// The name of a code; empty when the code has none.
std::string KeyToString(int key);
