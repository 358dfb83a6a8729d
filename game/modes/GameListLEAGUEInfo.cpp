#include "game/modes/GameListLEAGUEInfo.h"

#include "game/modes/PVPArenaViews.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void GameListLEAGUEInfo::Register(brask::ClassBuilder<GameListLEAGUEInfo>& c)
{
    using Self = GameListLEAGUEInfo;
    c.Name("", "GameListLEAGUEInfo")
        .Field("ParentPVPArena", &Self::ParentPVPArena)
        .Field("ParentPVPLeague", &Self::ParentPVPLeague)
        .Field("ParentLeaguePopup", &Self::ParentLeaguePopup)
        .Field("ParentMatchList", &Self::ParentMatchList)
        .Field("PrefabRewardPopup", &Self::PrefabRewardPopup)
        .Field("PrefabAwayWinPopup", &Self::PrefabAwayWinPopup)
        .Field("PrefabRankingPopup", &Self::PrefabRankingPopup)
        .Field("PrefabRewardInfoPopup", &Self::PrefabRewardInfoPopup)
        .Field("PrefabGlobeShopPopup", &Self::PrefabGlobeShopPopup)
        .Field("PrefabPromoteRewardPopup", &Self::PrefabPromoteRewardPopup)
        .Field("ParentArenaPopup", &Self::ParentArenaPopup)
        .Field("PrefabArenaVictoriesPopup", &Self::PrefabArenaVictoriesPopup)
        .Field("PVPArenaUserInfo", &Self::PVPArenaUserInfo)
        .Field("PVPArenaItemList", &Self::PVPArenaItemList);
}
BRASK_REGISTER_AT_STARTUP(GameListLEAGUEInfo)
} // namespace game
