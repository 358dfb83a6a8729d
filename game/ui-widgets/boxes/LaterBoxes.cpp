// The classes of the boxes and popups that the message-box manager holds but that come with later
// screens: each is registered under its name, with nothing of its own yet.
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/boxes/CheatBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxBuff.h"

namespace game
{
void ForumPanel::Register(brask::ClassBuilder<ForumPanel>& c)
{
    c.Name("", "ForumPanel");
}
void CheatBoxManager::Register(brask::ClassBuilder<CheatBoxManager>& c)
{
    c.Name("", "CheatBoxManager");
}
void MsgBoxIncResultBehaviour::Register(brask::ClassBuilder<MsgBoxIncResultBehaviour>& c)
{
    c.Name("", "MsgBoxIncResultBehaviour");
}
void MsgBoxFP::Register(brask::ClassBuilder<MsgBoxFP>& c)
{
    c.Name("", "MsgBoxFP");
}
void MsgBoxPVPEnter::Register(brask::ClassBuilder<MsgBoxPVPEnter>& c)
{
    c.Name("", "MsgBoxPVPEnter");
}
void MsgBoxBuff::Register(brask::ClassBuilder<MsgBoxBuff>& c)
{
    c.Name("", "MsgBoxBuff");
}
} // namespace game
