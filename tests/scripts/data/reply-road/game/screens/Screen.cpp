#include "game/screens/Replies.h"

// The screen applies one reply through its applier, and builds a request the replies' file builds too.
void OnReply(const SC_Kept& msg)
{
    ApplyKept(msg);
    KeptCount(msg);
    BuildOnce();
    CS_Twice::New();
}
