/*
 * Registers the card view class with its own forwarding constructor.
 */
#include "game/battle-ui/UserPlayerCard.h"

namespace game
{
void UserPlayerCard::Register(brask::ClassBuilder<UserPlayerCard>& c)
{
    c.Name("", "UserPlayerCard").Constructor(&UserPlayerCard::Ctor);
}
} // namespace game
