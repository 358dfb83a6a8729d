#pragma once
// BattleLinePushComponent: marks a card view as a line-push card. It has no behaviour; the battle
// panel's end of an attack passes the ball on when the acting card carries it.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class BattleLinePushComponent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleLinePushComponent, KestoEngine::ZedaDurerurod)
public:
    // Not set by the component.
    brask::Ref<KestoEngine::Transform> m_transform;
};
} // namespace game
