#include "game/ui-widgets/boxes/MsgBoxManager.h"

#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/CheatBoxManager.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxBuff.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxOpenMail.h"
#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMail.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMemo.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_TransferHoldBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_UseManagerSkillBehaviour.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"

namespace game
{
void MsgBoxManager::Awake()
{
    s_Instance = this;
}

void MsgBoxManager::OnDestroy()
{
    s_Instance = nullptr;
}

void MsgBoxManager::Register(brask::ClassBuilder<MsgBoxManager>& c)
{
    using Self = MsgBoxManager;
    c.Name("", "MsgBoxManager")
        .Field("CardInfoPopup", &Self::CardInfoPopup)
        .Field("VornStoneMain", &Self::VornStoneMain)
        .Field("CharForumPopup", &Self::CharForumPopup)
        .Field("ChatPopup", &Self::ChatPopup)
        .Field("StoneInfoPopup", &Self::StoneInfoPopup)
        .Field("MsgBoxCheat", &Self::MsgBoxCheat)
        .Field("MsgBoxLodgeLimitOver", &Self::MsgBoxLodgeLimitOver)
        .Field("MsgBoxOpenMail", &Self::MsgBoxOpenMail)
        .Field("MsgBoxReward", &Self::MsgBoxReward)
        .Field("MsgBoxWriteMail", &Self::MsgBoxWriteMail)
        .Field("MsgBoxWriteMemo", &Self::MsgBoxWriteMemo)
        .Field("MsgBoxYN", &Self::MsgBoxYN)
        .Field("MsgBoxYN_AllStar", &Self::MsgBoxYN_AllStar)
        .Field("MsgBoxAlreadyFriend", &Self::MsgBoxAlreadyFriend)
        .Field("MsgBoxChangeManager", &Self::MsgBoxChangeManager)
        .Field("MsgBoxNotice", &Self::MsgBoxNotice)
        .Field("MsgBoxReqFriend", &Self::MsgBoxReqFriend)
        .Field("MsgBoxYN_Shop", &Self::MsgBoxYN_Shop)
        .Field("MsgBoxYN_TransferHold", &Self::MsgBoxYN_TransferHold)
        .Field("MsgBoxUseManagerSkill", &Self::MsgBoxUseManagerSkill)
        .Field("MsgBox2Btn", &Self::MsgBox2Btn)
        .Field("MsgBoxIncResult", &Self::MsgBoxIncResult)
        .Field("MsgBoxFP", &Self::MsgBoxFP)
        .Field("MsgBoxPVPEnterNotice", &Self::MsgBoxPVPEnterNotice)
        .Field("MsgBoxVornStoneLimitOver", &Self::MsgBoxVornStoneLimitOver)
        .Field("MsgBox2Btn_dovra", &Self::MsgBox2Btn_dovra)
        .Field("MsgBoxBuyGiftBox", &Self::MsgBoxBuyGiftBox)
        .Field("MsgBoxOpenGiftBox", &Self::MsgBoxOpenGiftBox)
        .Field("MsgBoxBuyBeginnerPackage", &Self::MsgBoxBuyBeginnerPackage)
        .Field("MsgBoxBuffPopup", &Self::MsgBoxBuffPopup)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxManagerClasses()
{
    brask::ClassOf<MsgBoxManager>();
}
} // namespace game
