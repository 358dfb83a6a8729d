#pragma once
// BattleCompeteGreat: the great overlay of a duel. While its object is active its animated sprite
// group shows and its text pops in; the cut-in panel switches the object on and off.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class TweenScale;
}

namespace game
{
class BattleCompeteGreat : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleCompeteGreat, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();

    brask::Ref<KestoEngine::GameObject> ParentSprAnim;
    brask::Ref<zunda::TweenScale> TwScaleSprGreat;
};
} // namespace game
