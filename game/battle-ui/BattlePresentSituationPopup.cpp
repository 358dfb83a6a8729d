#include "game/battle-ui/BattlePresentSituationPopup.h"

namespace game
{
void BattlePresentSituationPopup::Register(brask::ClassBuilder<BattlePresentSituationPopup>& c)
{
    c.Name("", "BattlePresentSituationPopup")
        .Method("CreateTeamInfoItem", &BattlePresentSituationPopup::CreateTeamInfoItem);
}
} // namespace game
