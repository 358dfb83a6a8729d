#pragma once
// The building blocks of the PvP league's bracket of sixteen, which the league screen fills from
// the league manager's slots:
//  - CPVPMatchList: the holder of the bracket's groups (round of 16 to the final, and the
//    connector lines after each round but the final);
//  - CPVPMatchItem: one match, two players side by side; a round not yet reached shows only its
//    name, a finished one marks the winner and dims the loser;
//  - CPVPLine: the connector from one match to the next round, the winner's branch lit.
// The player's own side always counts as the winner of a finished round.
#include <cstdint>

#include "game/messages/Records.gen.h" // GalaxySlot
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class CPVPMatchList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPMatchList, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> ParentGroup2;
    brask::Ref<KestoEngine::Transform> ParentGroup4;
    brask::Ref<KestoEngine::Transform> ParentGroup8;
    brask::Ref<KestoEngine::Transform> ParentGroup16;
    brask::Ref<KestoEngine::Transform> ParentGroupLine4;
    brask::Ref<KestoEngine::Transform> ParentGroupLine8;
    brask::Ref<KestoEngine::Transform> ParentGroupLine16;
};

// The round of a match or line is the number of players left when it is played.
namespace pvpbracket
{
// Whether the round of `step` is over in a league at `nowStage` players left.
inline bool RoundFinished(int32_t step, int32_t nowStage)
{
    return nowStage < step;
}
// Whether the left player won: the lower final_league, unless the player's own slot decides (the
// right one last, so it wins when both are the player's).
bool LeftWon(const GalaxySlot& left, const GalaxySlot& right, int32_t ownSid);
} // namespace pvpbracket

class CPVPMatchItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPMatchItem, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fLoserAlpha = 0.6f;

    brask::Ref<KestoEngine::Transform> m_transform;
    // The round of the entry, set in the scene data to its group's step; 16 when made.
    int32_t nMatchItemStep;
    GalaxySlot m_LeftSlotInfo;
    GalaxySlot m_RightSlotInfo;

    void Ctor() { nMatchItemStep = 16; }
    void Awake();
    // Keeps both slots and draws the entry; a missing slot draws as an empty one.
    void SetPVPMatchItem(const GalaxySlot* LeftSlotInfo, const GalaxySlot* RightSlotInfo);

private:
    void SetSide(KestoEngine::Transform* side, const GalaxySlot& slot, bool finished, bool won);
};

class CPVPLine : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPLine, KestoEngine::ZedaDurerurod)
public:
    static KestoEngine::Color WinColor() { return KestoEngine::Color(140.0f / 255, 189.0f / 255, 1, 1); }
    static KestoEngine::Color LoseColor() { return KestoEngine::Color(0, 0, 0, 1); }

    brask::Ref<KestoEngine::Transform> m_transform;
    // The round of the entry, set in the scene data to its group's step; 16 when made.
    int32_t nMatchItemStep;
    GalaxySlot m_LeftSlotInfo;
    GalaxySlot m_RightSlotInfo;

    void Ctor() { nMatchItemStep = 16; }
    void Awake();
    void SetPVPMatchLine(const GalaxySlot* LeftSlotInfo, const GalaxySlot* RightSlotInfo);
};
} // namespace game
