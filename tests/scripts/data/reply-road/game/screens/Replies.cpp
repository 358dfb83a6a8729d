#include "game/screens/Replies.h"

void ApplyKept(const SC_Kept& msg) {}

void ApplyLost(const SC_Lost& msg) {}

CS_Once* BuildOnce()
{
    CS_Twice::New();
    return CS_Once::New();
}
