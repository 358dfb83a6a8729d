#include "game/screens/ScreenRules.h"

int KeptCount(const SC_Kept& msg)
{
    return 0;
}

const char* LostCaption(bool existing)
{
    return existing ? "existing" : "present";
}
