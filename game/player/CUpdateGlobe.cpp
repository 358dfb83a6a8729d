/*
 * Switches the top bar's globes on or off from a single highest index, using an array of
 * transforms that the constructor sizes and the layout fills.
 */
#include "game/player/CUpdateGlobe.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void CUpdateGlobe::Ctor()
{
    arParentBall = BallArray::New(kGlobeCount);
}

void CUpdateGlobe::UpdateEnableGlobe(int32_t nGlobe)
{
    if (arParentBall == nullptr)
        return;
    // With nGlobe 1, globes 0 and 1 show and 2 and 3 hide; -1 hides all. An entry that is unset or
    // destroyed is skipped, so the others still update.
    for (int32_t i = 0; i < static_cast<int32_t>(arParentBall->Length()); ++i)
        if (KestoEngine::Transform* ball = (*arParentBall)[i].Get(); brask::IsAlive(ball))
            brask::Ref<KestoEngine::GameObject>(ball->get_gameObject())->SetActive(i <= nGlobe);
}

void CUpdateGlobe::Register(brask::ClassBuilder<CUpdateGlobe>& c)
{
    c.Name("", "CUpdateGlobe")
        .Constructor(&CUpdateGlobe::Ctor)
        .Field("arParentBall", &CUpdateGlobe::arParentBall)
        .Method("UpdateEnableGlobe", &CUpdateGlobe::UpdateEnableGlobe);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCUpdateGlobeClasses()
{
    brask::ClassOf<CUpdateGlobe>();
}
} // namespace game
