#pragma once
// ClubRankUpEffect: the club screen's celebration, the rank-up banner without its "up" text and
// with a background of its own: the club version (the club's new level with its emblem) and the
// building version (a building's new level with its picture). A new start while one plays cancels
// the pending steps and hides every part first, so only the second shows.
#include "game/battle-ui/RankUpEffect.h"
#include "game/player/ClubManager.h" // eCLUBBUILD, eCLUB_LEVELUP

namespace zunda
{
class UISprite;
}

namespace game
{
class EmblemBehaviour;

class ClubRankUpEffect : public RankUpEffect
{
    BRASK_CLASS(ClubRankUpEffect, RankUpEffect)
public:
    void StartClubLevelupEffect(int32_t rank, System::Action* onEndFunc);
    void StartClubBuildEffect(eCLUBBUILD eBuild, int32_t rank, System::Action* onEndFunc);
    // Also hides both backgrounds and the club part.
    void Reset() override;
    // The base's next step, with the club part in the club version (called by name).
    void StartNextEffect();

    brask::Ref<KestoEngine::GameObject> ParentBG;
    brask::Ref<KestoEngine::GameObject> ParentBuildBG;
    brask::Ref<zunda::UISprite> SprClubBuild;
    brask::Ref<KestoEngine::GameObject> ParentClubRank;
    brask::Ref<EmblemBehaviour> ClubEmblem;
    eCLUB_LEVELUP m_eClubLevelupType;

private:
    void Ctor() { m_eClubLevelupType = eCLUB_LEVELUP::NOTHING; }
    void Start(eCLUB_LEVELUP type, int32_t rank, System::Action* onEndFunc);
};
} // namespace game
