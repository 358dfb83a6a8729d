// The classes of the boxes and popups that the message-box manager holds but that come with later
// screens: each is registered under its name, with nothing of its own yet.
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/boxes/CheatBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_UseManagerSkillBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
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
void MsgBoxYN_ChangeManagerBehaviour::Register(brask::ClassBuilder<MsgBoxYN_ChangeManagerBehaviour>& c)
{
    c.Name("", "MsgBoxYN_ChangeManagerBehaviour");
}
void MsgBoxYN_UseManagerSkillBehaviour::Register(brask::ClassBuilder<MsgBoxYN_UseManagerSkillBehaviour>& c)
{
    c.Name("", "MsgBoxYN_UseManagerSkillBehaviour");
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
void MsgBoxYN_BuyGiftBoxBehaviour::Register(brask::ClassBuilder<MsgBoxYN_BuyGiftBoxBehaviour>& c)
{
    c.Name("", "MsgBoxYN_BuyGiftBoxBehaviour");
}
void MsgBoxOpenGiftBoxBehaviour::Register(brask::ClassBuilder<MsgBoxOpenGiftBoxBehaviour>& c)
{
    c.Name("", "MsgBoxOpenGiftBoxBehaviour");
}
void MsgBoxYN_BuyBeginnerPackage::Register(brask::ClassBuilder<MsgBoxYN_BuyBeginnerPackage>& c)
{
    c.Name("", "MsgBoxYN_BuyBeginnerPackage");
}
void MsgBoxBuff::Register(brask::ClassBuilder<MsgBoxBuff>& c)
{
    c.Name("", "MsgBoxBuff");
}
} // namespace game
