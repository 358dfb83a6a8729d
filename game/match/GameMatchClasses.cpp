#include "game/match/GameMatchClasses.h"
#include "game/match/MatchStartReplies.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterBattlePlayManagerClasses();
void RegisterCBattleSpeechBubbleClasses();
} // namespace game

void game::RegisterGameMatchClasses()
{
    ::game::RegisterBattlePlayManagerClasses();
    ::game::RegisterCBattleSpeechBubbleClasses();
    ::game::InstallMatchRecordReplies();
}
