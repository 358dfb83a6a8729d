#include "game/ui-widgets/boxes/MsgBoxManager.h"

#include <string>

#include "game/core/NeighbourServices.h" // GetText
#include "game/core/ScreenCall.h"
#include "game/player/VornStone.h"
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
#include "scripting-api/behaviours/Behaviours.h" // SetupCoroutine
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace
{
// ---- The reply calls the boxes answer
// The increase-result box, the lodge limit box, the reward box's stone evolution and colosseum
// reward, and the card detail's shortage of gold: installed when the box manager wakes. Each says
// false when its box is not there, or its fields do not read, and the call is logged.

std::string TextOf(const std::string& key)
{
    brask::String* text = services::GetText(brask::String::New(key));
    return text != nullptr ? text->ToUTF8() : key;
}

// The increase-result box of an extension, fields SPRITE TITLE DESC PREV NEXT SUBDESC MAX: the
// three keys shown as their texts (the box shows what it is given), MAX formatted into the sub text.
bool OpenIncResultBox(MsgBoxManager* boxes, const ScreenCall& call)
{
    if (boxes == nullptr || !brask::IsAlive(boxes->MsgBoxIncResult.Get()) || !call.Reads("TTTNNTN"))
        return false;
    const auto number = [&call](size_t index) { return static_cast<int32_t>(call.NumberAt(index)); };
    boxes->MsgBoxIncResult->Open(nullptr, brask::String::New(call.TextAt(0)),
                                 brask::String::New(TextOf(call.TextAt(1))), brask::String::New(TextOf(call.TextAt(2))),
                                 number(3), number(4),
                                 brask::String::New(FormatValues(TextOf(call.TextAt(5)), number(6))));
    return true;
}

// The card detail's specialization popup, held (closed by now) under the box manager. Reached by
// name: the card screens' popups stand above the boxes.
bool OpenSpecializeShortage(MsgBoxManager* boxes)
{
    if (!brask::IsAlive(boxes))
        return false;
    brask::Ref<KestoEngine::Transform> at =
        brask::Ref<KestoEngine::Transform>(boxes->get_transform())->Find(brask::String::New("SpecializePopup"));
    KestoEngine::Component* popup = at != nullptr
                                        ? brask::Ref<KestoEngine::GameObject>(at->get_gameObject())
                                              ->GetComponentByName(brask::String::New("SpecializePopupBehaviour"))
                                        : nullptr;
    if (!brask::IsAlive(popup))
        return false;
    KestoEngine::SetupCoroutine::InvokeMember(popup, brask::String::New("OpenMsgBoxNoticeShortageGold"), nullptr);
    return true;
}

bool CarryOutBoxCall(const ScreenCall& call)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    switch (call.kind)
    {
        case ScreenCallKind::SpecializePopup_OpenNotEnoughGold: return OpenSpecializeShortage(boxes);
        case ScreenCallKind::MsgBoxLodgeLimitOver_Open:
            if (boxes == nullptr || boxes->MsgBoxLodgeLimitOver == nullptr)
                return false;
            boxes->MsgBoxLodgeLimitOver->Open();
            return true;
        case ScreenCallKind::MsgBoxIncResult_Open: return OpenIncResultBox(boxes, call);
        default: break;
    }
    if (boxes == nullptr || boxes->MsgBoxReward == nullptr)
        return false;
    // The reward box's calls: the fields are its numbers.
    if (call.kind == ScreenCallKind::MsgBoxReward_OpenStoneEvolution)
    {
        if (!call.Reads("N"))
            return false;
        brask::Ref<VornStone> stone = VornStoneInventory::get_Instance()->GetVornStone(call.NumberAt(0));
        if (stone == nullptr)
            return false;
        boxes->MsgBoxReward->OpenVornStoneEvolution(stone.Get(), nullptr);
        return true;
    }
    if (call.kind == ScreenCallKind::ColosseumRewardBox)
    {
        // The mission reward kind, the value and the stones that come with it.
        if (!call.Reads("NNN"))
            return false;
        boxes->MsgBoxReward->OpenColosseumReward(static_cast<eMissionRewardType>(call.NumberAt(0)),
                                                 static_cast<int32_t>(call.NumberAt(1)),
                                                 static_cast<int32_t>(call.NumberAt(2)), nullptr);
        return true;
    }
    return false;
}
} // namespace

void MsgBoxManager::Awake()
{
    s_Instance = this;
    using K = ScreenCallKind;
    InstallScreenCalls({K::SpecializePopup_OpenNotEnoughGold, K::MsgBoxLodgeLimitOver_Open, K::MsgBoxIncResult_Open,
                        K::MsgBoxReward_OpenStoneEvolution, K::ColosseumRewardBox},
                       &CarryOutBoxCall);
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
