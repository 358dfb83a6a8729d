/*
 * Tied to its object's enable and disable callbacks, the overlay needs no start call: activating
 * the object replays the pop from its beginning.
 */
#include "game/battle-ui/BattleCompeteGreat.h"

#include "game/battle-ui/SequenceSteps.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenScale.h"

namespace game
{
void BattleCompeteGreat::OnEnable()
{
    steps::SetActive(ParentSprAnim.Get(), true);
    brask::Ref<zunda::TweenScale> pop = TwScaleSprGreat;
    // Rewinds first, since the tween may still stand at its end from an earlier showing.
    pop->Reset();
    pop->Play(true);
}

void BattleCompeteGreat::OnDisable()
{
    steps::SetActive(ParentSprAnim.Get(), false);
}

void BattleCompeteGreat::Register(brask::ClassBuilder<BattleCompeteGreat>& c)
{
    using Self = BattleCompeteGreat;
    c.Name("", "BattleCompeteGreat")
        .Field("ParentSprAnim", &Self::ParentSprAnim)
        .Field("TwScaleSprGreat", &Self::TwScaleSprGreat)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game
