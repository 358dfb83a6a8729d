#pragma once
// The PvP information screen (the main component of the PvP sub-scene), as far as its popups need
// it so far: the parents and prefabs of the league and arena popups. The arena's opponent entries
// open the globe shop from it; its pages, radio buttons and reply handling come with the screen
// itself.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class CPVPArenaItem;
class CPVPArenaUserInfo;

class GameListLEAGUEInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameListLEAGUEInfo, KestoEngine::ZedaDurerurod)
public:
    using ArenaItems = brask::Array<brask::Ref<CPVPArenaItem>>;

    brask::Ref<KestoEngine::Transform> ParentPVPArena;
    brask::Ref<KestoEngine::Transform> ParentPVPLeague;
    brask::Ref<KestoEngine::Transform> ParentLeaguePopup;
    brask::Ref<KestoEngine::Transform> ParentMatchList;
    brask::Ref<KestoEngine::GameObject> PrefabRewardPopup;
    brask::Ref<KestoEngine::GameObject> PrefabAwayWinPopup;
    brask::Ref<KestoEngine::GameObject> PrefabRankingPopup;
    brask::Ref<KestoEngine::GameObject> PrefabRewardInfoPopup;
    brask::Ref<KestoEngine::GameObject> PrefabGlobeShopPopup;
    brask::Ref<KestoEngine::GameObject> PrefabPromoteRewardPopup;
    brask::Ref<KestoEngine::Transform> ParentArenaPopup;
    brask::Ref<KestoEngine::GameObject> PrefabArenaVictoriesPopup;
    brask::Ref<CPVPArenaUserInfo> PVPArenaUserInfo;
    brask::Ref<ArenaItems> PVPArenaItemList;
};
} // namespace game
