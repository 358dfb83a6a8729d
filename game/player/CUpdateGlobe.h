#pragma once
// CUpdateGlobe: the globes of the lobby's top bar. Globe i shows exactly when i <= n, so the bar,
// passing the globe count minus 1, shows none for a count of 0 and all four for a count of 4.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h" // ZedaDurerurod
#include "stand-ins/brask/Brask.h"               // Array

namespace KestoEngine
{
class Transform;
}

namespace game
{
class CUpdateGlobe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CUpdateGlobe, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t kGlobeCount = 4;
    using BallArray = brask::Array<brask::Ref<KestoEngine::Transform>>;
    // One object per globe, in order; four entries, set in the layout.
    brask::Ref<BallArray> arParentBall;

    void Ctor();
    void UpdateEnableGlobe(int32_t nGlobe);
};
} // namespace game
