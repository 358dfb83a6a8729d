#pragma once
// StoneCollectionPopupBehaviour: the stone information popup of the stone screens. Only its class for now, so the
// message-box manager's field has its type; the box itself comes with its screen.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class StoneCollectionPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoneCollectionPopupBehaviour, KestoEngine::ZedaDurerurod)
};
} // namespace game
