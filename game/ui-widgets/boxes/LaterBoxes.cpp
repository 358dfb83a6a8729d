// The classes of the boxes and popups that the message-box manager holds but that come with later
// screens: each is registered under its name, with nothing of its own yet.
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/boxes/CheatBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"

namespace game
{
std::vector<std::string>& ForumPanel::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void ForumPanel::Open(bool flag, int32_t charId)
{
    Calls().push_back(std::string("Open ") + (flag ? "true " : "false ") + std::to_string(charId));
}

void ForumPanel::Register(brask::ClassBuilder<ForumPanel>& c)
{
    c.Name("", "ForumPanel").Method("Open", &ForumPanel::Open);
}
void CheatBoxManager::Register(brask::ClassBuilder<CheatBoxManager>& c)
{
    c.Name("", "CheatBoxManager");
}
} // namespace game
