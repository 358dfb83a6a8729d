/*
 * Registers the line-push marker with the class system under its class name, with its one
 * transform field.
 */
#include "game/battle-ui/BattleLinePushComponent.h"

#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void BattleLinePushComponent::Register(brask::ClassBuilder<BattleLinePushComponent>& c)
{
    c.Name("", "BattleLinePushComponent").Field("m_transform", &BattleLinePushComponent::m_transform);
}
} // namespace game
