/*
 * Dresses the base rank-up banner for a club or a building. Both public starts go through the
 * private Start, which lets the base begin, records the version and shows its background; the
 * emblem or picture is filled in after that. StartNextEffect later reads the recorded version to
 * decide on the club part.
 */
#include "game/lobby/ClubRankUpEffect.h"

#include "game/lobby/ClubBuildPanel.h" // GetPopupClubBuildSpriteName
#include "game/core/ScreenBasics.h"
#include "game/social/EmblemBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UISprite.h"

namespace game
{

void ClubRankUpEffect::Reset()
{
    RankUpEffect::Reset();
    SetShown(ParentBG.Get(), false);
    SetShown(ParentBuildBG.Get(), false);
    SetShown(ParentClubRank.Get(), false);
}

void ClubRankUpEffect::Start(eCLUB_LEVELUP type, int32_t rank, System::Action* onEndFunc)
{
    // The base plays the background, the number and the sound, after hiding every part.
    StartEffect(rank, onEndFunc);
    // These steps must follow StartEffect, because its hiding of the parts would otherwise undo
    // them. For BUILD, ParentBG goes off and ParentBuildBG on.
    m_eClubLevelupType = type;
    SetShown(ParentBG.Get(), type == eCLUB_LEVELUP::CLUB);
    SetShown(ParentBuildBG.Get(), type == eCLUB_LEVELUP::BUILD);
}

void ClubRankUpEffect::StartClubLevelupEffect(int32_t rank, System::Action* onEndFunc)
{
    Start(eCLUB_LEVELUP::CLUB, rank, onEndFunc);
    const ClubManager* clubs = ClubManager::get_Instance();
    // Without a club the banner still plays; only the emblem is left as it was.
    if (clubs->get_IsMyClubExist() && brask::IsAlive(ClubEmblem.Get()))
        ClubEmblem->SetData(clubs->get_MyClub()->get_Club());
}

void ClubRankUpEffect::StartClubBuildEffect(eCLUBBUILD eBuild, int32_t rank, System::Action* onEndFunc)
{
    Start(eCLUB_LEVELUP::BUILD, rank, onEndFunc);
    if (brask::IsAlive(SprClubBuild.Get()))
        SprClubBuild->set_spriteName(brask::String::New(GetPopupClubBuildSpriteName(eBuild, rank)));
}

void ClubRankUpEffect::StartNextEffect()
{
    RankUpEffect::StartNextEffect();
    // The club part appears with this later step, not at the start, and stays hidden for a
    // building.
    SetShown(ParentClubRank.Get(), m_eClubLevelupType == eCLUB_LEVELUP::CLUB);
}

void ClubRankUpEffect::Register(brask::ClassBuilder<ClubRankUpEffect>& c)
{
    using Self = ClubRankUpEffect;
    // The constructor sets NOTHING, which matches neither version.
    c.Name("", "ClubRankUpEffect")
        .Constructor(&Self::Ctor)
        .Field("ParentBG", &Self::ParentBG)
        .Field("ParentBuildBG", &Self::ParentBuildBG)
        .Field("SprClubBuild", &Self::SprClubBuild)
        .Field("ParentClubRank", &Self::ParentClubRank)
        .Field("ClubEmblem", &Self::ClubEmblem)
        .Method("StartNextEffect", &Self::StartNextEffect);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubRankUpEffectClasses()
{
    brask::ClassOf<ClubRankUpEffect>();
}
} // namespace game
