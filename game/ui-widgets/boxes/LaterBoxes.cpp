// The classes of the boxes and popups that the message-box manager holds but that come with later
// screens: each is registered under its name, with nothing of its own yet.
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/boxes/CheatBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"

namespace game
{
void CheatBoxManager::Register(brask::ClassBuilder<CheatBoxManager>& c)
{
    c.Name("", "CheatBoxManager");
}
} // namespace game
