// The card panel's walk over a group's children in name order, kept apart from the panel's other
// sources: the game's general helpers and the match's tables declare the same reward kinds.
#include "game/core/Util.h"
#include "game/match/CardPanelManager.h"

namespace game
{
CardPanelManager::TransformList* CardPanelManager::NameOrderChildren(KestoEngine::Transform* group)
{
    return Util::GetAlphaOrderChilds(group);
}
} // namespace game
