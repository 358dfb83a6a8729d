#include "game/cards/GameCardPopupsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterMsgBoxSkinListClasses();
void RegisterMsgBoxYNSkinStoreBuyClasses();
void RegisterSkinListContentClasses();
} // namespace game

void game::RegisterGameCardPopupsClasses()
{
    ::game::RegisterMsgBoxSkinListClasses();
    ::game::RegisterMsgBoxYNSkinStoreBuyClasses();
    ::game::RegisterSkinListContentClasses();
}
