#include "game/player/ManagerTalents.h"

namespace game::ManagerTalents
{
// The slots hold card handles only so far: no talent is summed until they hold the cards.
int32_t ValueByManager(eChPosition, eSKEFFECT)
{
    return 0;
}

int32_t ValueByAllManagers(eSKEFFECT effType)
{
    return ValueByManager(eChPosition::SP, effType) + ValueByManager(eChPosition::TR, effType) +
           ValueByManager(eChPosition::CT, effType);
}

int32_t IncValueFor(InvenCard*, eSKEFFECT)
{
    return 0;
}
} // namespace game::ManagerTalents
