/*
 * Gathers the class registration of the game modes into one call, RegisterGameModesClasses, which
 * runs one function for each listed source file. Those functions are declared here by hand instead
 * of coming from headers, and each is defined at the end of its own source file, as
 * RegisterGameMenuClasses and RegisterLeagueOpenEffectClasses are. The declarations and the calls
 * keep the same order, which makes the two lists easy to compare.
 */
#include "game/modes/GameModesClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
// These stand inside namespace game because the definitions do; declared outside it, they would
// name different functions and fail to link. A new source file needs two edits: a declaration here
// and a call below. With the declaration alone the program still builds, but this function does
// not register the new classes.
void RegisterAllStarRoomPanelClasses();
void RegisterColosseumRewardPopupClasses();
void RegisterGameListClasses();
void RegisterGameListALLSTARClasses();
void RegisterGameListColosseumClasses();
void RegisterGameListLEAGUEClasses();
void RegisterGameListLEAGUEInfoClasses();
void RegisterGameMenuClasses();
void RegisterLeagueOpenEffectClasses();
void RegisterMainBattleTeamFormationViewClasses();
void RegisterMainMatchInfoClasses();
void RegisterMainMatchRewardPopupClasses();
void RegisterMatchButtonInfoClasses();
void RegisterMatchInfoBattleClasses();
void RegisterMatchRankingPopupClasses();
void RegisterMatchShopListItemClasses();
void RegisterMenuAllStarRoomListItemClasses();
void RegisterMenuCardThumbClasses();
void RegisterMenuChapterListItemClasses();
void RegisterMenuContentClasses();
void RegisterMenuMatchListItemClasses();
void RegisterPVPArenaViewsClasses();
void RegisterPVPLeagueBracketClasses();
void RegisterPVPLeagueResultPopupsClasses();
void RegisterPVPPopListManagerClasses();
void RegisterPVPRankingPopupClasses();
void RegisterPVPRewardInfoPopupClasses();
void RegisterSpecialScheduleClasses();
void RegisterStoryCardPartsClasses();
void RegisterStoryEventManagerClasses();
void RegisterStoryEventPartsClasses();
void RegisterStoryEventPopupClasses();
void RegisterSubContentsMenuBackgroundClasses();
} // namespace game

// The qualified name requires an earlier declaration in namespace game, which the header has to
// provide.
void game::RegisterGameModesClasses()
{
    ::game::RegisterAllStarRoomPanelClasses();
    ::game::RegisterColosseumRewardPopupClasses();
    ::game::RegisterGameListClasses();
    ::game::RegisterGameListALLSTARClasses();
    ::game::RegisterGameListColosseumClasses();
    ::game::RegisterGameListLEAGUEClasses();
    ::game::RegisterGameListLEAGUEInfoClasses();
    ::game::RegisterGameMenuClasses();
    ::game::RegisterLeagueOpenEffectClasses();
    ::game::RegisterMainBattleTeamFormationViewClasses();
    ::game::RegisterMainMatchInfoClasses();
    ::game::RegisterMainMatchRewardPopupClasses();
    ::game::RegisterMatchButtonInfoClasses();
    ::game::RegisterMatchInfoBattleClasses();
    ::game::RegisterMatchRankingPopupClasses();
    ::game::RegisterMatchShopListItemClasses();
    ::game::RegisterMenuAllStarRoomListItemClasses();
    ::game::RegisterMenuCardThumbClasses();
    ::game::RegisterMenuChapterListItemClasses();
    ::game::RegisterMenuContentClasses();
    ::game::RegisterMenuMatchListItemClasses();
    ::game::RegisterPVPArenaViewsClasses();
    ::game::RegisterPVPLeagueBracketClasses();
    ::game::RegisterPVPLeagueResultPopupsClasses();
    ::game::RegisterPVPPopListManagerClasses();
    ::game::RegisterPVPRankingPopupClasses();
    ::game::RegisterPVPRewardInfoPopupClasses();
    ::game::RegisterSpecialScheduleClasses();
    ::game::RegisterStoryCardPartsClasses();
    ::game::RegisterStoryEventManagerClasses();
    ::game::RegisterStoryEventPartsClasses();
    ::game::RegisterStoryEventPopupClasses();
    ::game::RegisterSubContentsMenuBackgroundClasses();
}
