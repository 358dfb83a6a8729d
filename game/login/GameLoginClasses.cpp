#include "game/login/GameLoginClasses.h"

#include "game/login/GuestBindFlow.h"
#include "game/login/LoginReplies.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterGuestBindFlowClasses();
void RegisterPartytrackManagerClasses();
void RegisterQelChartboostManagerClasses();
void RegisterQelOfferwallManagerClasses();
void RegisterQelPushManagerClasses();
} // namespace game

void game::RegisterGameLoginClasses()
{
    ::game::RegisterGuestBindFlowClasses();
    ::game::RegisterPartytrackManagerClasses();
    ::game::RegisterQelChartboostManagerClasses();
    ::game::RegisterQelOfferwallManagerClasses();
    ::game::RegisterQelPushManagerClasses();
    ::game::InstallLoginReplies();
    ::game::InstallGuestBindReplies();
}
