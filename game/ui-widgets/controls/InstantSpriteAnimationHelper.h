#pragma once
// InstantSpriteAnimationHelper: plays a toolkit UISpriteAnimation once (Play) and switches the
// animation's object off as soon as it stops playing.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UISpriteAnimation;
}

namespace game
{
class InstantSpriteAnimationHelper : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(InstantSpriteAnimationHelper, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UISpriteAnimation> m_SprAni;

    void Start() { Init(); }
    // Takes the animation of the own object when none is set.
    void Init();
    void Play();
    void Update();
};
} // namespace game
