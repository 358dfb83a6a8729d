#pragma once
// MsgBoxManager: the scene object that holds every shared box and popup, so that any screen or
// server reply reaches a box through Instance and the box's field and calls one of the box's open
// operations. It keeps no queue and no order of its own: which box covers which is the depth of
// each box's panel in the scene, and the back key is served by the back-button manager, with
// which each box registers while it shows. The boxes belong to the scene; a field left empty
// means that box cannot be shown there.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class ChatPanel;
class CheatBoxManager;
class ForumPanel;
class MsgBox2BtnBehaviour;
class MsgBoxBuff;
class MsgBoxFP;
class MsgBoxIncResultBehaviour;
class MsgBoxLodgeLimitOver;
class MsgBoxOpenGiftBoxBehaviour;
class MsgBoxOpenMail;
class MsgBoxPVPEnter;
class MsgBoxRewardBehaviour;
class MsgBoxVornStoneLimitOver;
class MsgBoxWriteMail;
class MsgBoxWriteMemo;
class MsgBoxYNBehaviour;
class MsgBoxYN_BuyBeginnerPackage;
class MsgBoxYN_BuyGiftBoxBehaviour;
class MsgBoxYN_ChangeManagerBehaviour;
class MsgBoxYN_ReqFriendBehaviour;
class MsgBoxYN_ShopBehaviour;
class MsgBoxYN_TransferHoldBehaviour;
class MsgBoxYN_UseManagerSkillBehaviour;
class StoneCollectionPopupBehaviour;

class MsgBoxManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxManager, KestoEngine::ZedaDurerurod)
public:
    // The manager of the loaded scene, or null (callers that may run without one check).
    static MsgBoxManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    // In declared order. The card popup and the stone screen are components of the card and
    // stone screens, whose classes come with them.
    brask::Ref<KestoEngine::ZedaDurerurod> CardInfoPopup;
    brask::Ref<KestoEngine::ZedaDurerurod> VornStoneMain;
    brask::Ref<game::ForumPanel> CharForumPopup;
    brask::Ref<game::ChatPanel> ChatPopup;
    brask::Ref<game::StoneCollectionPopupBehaviour> StoneInfoPopup;
    brask::Ref<game::CheatBoxManager> MsgBoxCheat;
    brask::Ref<game::MsgBoxLodgeLimitOver> MsgBoxLodgeLimitOver;
    brask::Ref<game::MsgBoxOpenMail> MsgBoxOpenMail;
    brask::Ref<game::MsgBoxRewardBehaviour> MsgBoxReward;
    brask::Ref<game::MsgBoxWriteMail> MsgBoxWriteMail;
    brask::Ref<game::MsgBoxWriteMemo> MsgBoxWriteMemo;
    brask::Ref<game::MsgBoxYNBehaviour> MsgBoxYN;
    brask::Ref<game::MsgBoxYNBehaviour> MsgBoxYN_AllStar;
    brask::Ref<game::MsgBoxYN_ReqFriendBehaviour> MsgBoxAlreadyFriend;
    brask::Ref<game::MsgBoxYN_ChangeManagerBehaviour> MsgBoxChangeManager;
    brask::Ref<game::MsgBoxYNBehaviour> MsgBoxNotice;
    brask::Ref<game::MsgBoxYN_ReqFriendBehaviour> MsgBoxReqFriend;
    brask::Ref<game::MsgBoxYN_ShopBehaviour> MsgBoxYN_Shop;
    brask::Ref<game::MsgBoxYN_TransferHoldBehaviour> MsgBoxYN_TransferHold;
    brask::Ref<game::MsgBoxYN_UseManagerSkillBehaviour> MsgBoxUseManagerSkill;
    brask::Ref<game::MsgBox2BtnBehaviour> MsgBox2Btn;
    brask::Ref<game::MsgBoxIncResultBehaviour> MsgBoxIncResult;
    brask::Ref<game::MsgBoxFP> MsgBoxFP;
    brask::Ref<game::MsgBoxPVPEnter> MsgBoxPVPEnterNotice;
    brask::Ref<game::MsgBoxVornStoneLimitOver> MsgBoxVornStoneLimitOver;
    brask::Ref<game::MsgBox2BtnBehaviour> MsgBox2Btn_dovra;
    brask::Ref<game::MsgBoxYN_BuyGiftBoxBehaviour> MsgBoxBuyGiftBox;
    brask::Ref<game::MsgBoxOpenGiftBoxBehaviour> MsgBoxOpenGiftBox;
    brask::Ref<game::MsgBoxYN_BuyBeginnerPackage> MsgBoxBuyBeginnerPackage;
    brask::Ref<game::MsgBoxBuff> MsgBoxBuffPopup;

    // A later manager replaces an earlier one; destroying any manager clears Instance.
    void Awake();
    void OnDestroy();

private:
    static inline brask::Ref<MsgBoxManager> s_Instance;
};
} // namespace game
