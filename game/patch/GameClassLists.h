#pragma once
// The class lists of every library of the game and of the toolkit, in the order the player's start-up
// calls them (PrepareStartupScenes): each scene's script asset, and each class a screen adds by name,
// finds its class registered. Registration is explicit only: a class no list has named is unknown to
// a lookup by name. Header-only, so that a test world that links the libraries calls the same lists.
#include "game/cards/GameCardManageClasses.h"
#include "game/cards/GameCardManagerClasses.h"
#include "game/cards/GameCardPopupsClasses.h"
#include "game/cards/GameCardRevealClasses.h"
#include "game/cards/GameCardRewardsClasses.h"
#include "game/cards/GameCardsClasses.h"
#include "game/core/GameCoreClasses.h"
#include "game/dbmanager/GameDbmanagerClasses.h"
#include "game/lobby/GameLobbyClasses.h"
#include "game/login/GameLoginClasses.h"
#include "game/login/loading/GameLoginLoadingClasses.h"
#include "game/login/screen/GameLoginScreenClasses.h"
#include "game/match/GameMatchClasses.h"
#include "game/modes/GameModesClasses.h"
#include "game/network/GameNetworkClasses.h"
#include "game/patch/GamePatchClasses.h"
#include "game/player/GamePlayerClasses.h"
#include "game/shop/GameMissionsClasses.h"
#include "game/shop/GameShopBoxesClasses.h"
#include "game/shop/GameShopClasses.h"
#include "game/skills/GameSkillsClasses.h"
#include "game/social/GameClubMembersClasses.h"
#include "game/social/GameSocialMessagesClasses.h"
#include "game/stones/GameStoneManageClasses.h"
#include "game/stones/GameStonesClasses.h"
#include "game/subscenes/GameSubscenesClasses.h"
#include "game/tables/GameTablesClasses.h"
#include "game/ui-widgets/GameUiWidgetsClasses.h"
#include "game/ui-widgets/boxes/GameUiBoxesClasses.h"
#include "game/ui-widgets/boxes/GameUiManagerPopupClasses.h"
#include "game/ui-widgets/card-views/GameUiCardViewsClasses.h"
#include "game/ui-widgets/card-views/GameUiEvolutionClasses.h"
#include "game/ui-widgets/effects/GameUiEffectsClasses.h"
#include "game/ui-widgets/scenes/GameUiManagerSlotsClasses.h"
#include "game/ui-widgets/scenes/GameUiScenesClasses.h"
#include "zunda/ZundaClasses.h"

namespace game
{
inline void RegisterGameClassLists()
{
    game::RegisterGameSkillsClasses();
    game::RegisterGameTablesClasses();
    game::RegisterGameLobbyClasses();
    game::RegisterGameSocialMessagesClasses();
    game::RegisterGameClubMembersClasses();
    game::RegisterGameUiEffectsClasses();
    game::RegisterGameUiCardViewsClasses();
    game::RegisterGameUiEvolutionClasses();
    game::RegisterGameUiScenesClasses();
    game::RegisterGameUiManagerSlotsClasses();
    game::RegisterGameUiWidgetsClasses();
    game::RegisterGameUiBoxesClasses();
    game::RegisterGameUiManagerPopupClasses();
    game::RegisterGameStonesClasses();
    game::RegisterGameStoneManageClasses();
    game::RegisterGameNetworkClasses();
    game::RegisterGameCardsClasses();
    game::RegisterGameCardManageClasses();
    game::RegisterGameCardManagerClasses();
    game::RegisterGameCardRewardsClasses();
    game::RegisterGameCardPopupsClasses();
    game::RegisterGameCardRevealClasses();
    game::RegisterGameModesClasses();
    game::RegisterGameMatchClasses();
    game::RegisterGameSubscenesClasses();
    game::RegisterGameLoginClasses();
    game::RegisterGameLoginLoadingClasses();
    game::RegisterGameLoginScreenClasses();
    game::RegisterGameShopClasses();
    game::RegisterGameMissionsClasses();
    game::RegisterGameShopBoxesClasses();
    game::RegisterGameDbmanagerClasses();
    game::RegisterGamePatchClasses();
    game::RegisterGamePlayerClasses();
    game::RegisterGameCoreClasses();
    zunda::RegisterZundaClasses();
}
} // namespace game
