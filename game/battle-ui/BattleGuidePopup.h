#pragma once
// BattleGuidePopup: the in-match guide. Least form until its pages exist: the popup is shown while
// its object is active, and it clears the popup manager's cache when it is destroyed.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattleGuidePopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleGuidePopup, KestoEngine::ZedaDurerurod)
public:
    void OnDestroy();
};
} // namespace game
