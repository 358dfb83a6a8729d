/*
 * Reports friend points gained from matches, using counters held by FriendListManager and the
 * total held by PlayerAssetManager. Open either fills and queues the box or, with no gain, goes
 * through OnClickCloseBtn so that the popup queue still moves on. Opening and closing both work
 * when the queue is not alive.
 */
#include "game/ui-widgets/boxes/MsgBoxFP.h"

#include "game/core/ScreenCall.h"
#include "game/player/FriendInfo.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/ui-widgets/boxes/BaseRewardBehaviour.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
using brask::String;

void MsgBoxFP::Open()
{
    FriendListManager& friends = FriendListManager::Instance();
    const int32_t gain = friends.JoinFP;
    // The box was not shown here, but the close path is still needed: it asks for the next popup
    // and offers the daily ones.
    if (gain < 1)
    {
        OnClickCloseBtn();
        return;
    }
    boxes::SetLabel(m_DescLabel.Get(), boxes::TextWith("ui_party_matching_number", friends.JoinCount));
    if (m_FP != nullptr)
        m_FP->SetData(gain);
    // The total is taken to include the gain already, so the earlier value is found by
    // subtraction: a total of 350 with a gain of 50 shows "300" and "350".
    const int64_t total = PlayerAssetManager::get_Instance().get_FP();
    boxes::SetLabel(m_PrevLabel.Get(), String::New(std::to_string(total - gain)));
    boxes::SetLabel(m_NextLabel.Get(), String::New(std::to_string(total)));
    // Cleared only after both counters have been used above. A second Open without a new gain then
    // takes the early path.
    friends.JoinFP = 0;
    friends.JoinCount = 0;
    boxes::SetShown(this, true);
    MainDirectShowPopupManager* queue = MainDirectShowPopupManager::get_Instance();
    // Without a live queue the box simply stays shown, as it was made visible above.
    if (brask::IsAlive(queue))
    {
        queue->AddObject(get_gameObject(), c_PopupPriority);
        queue->PlayShowPopup();
    }
}

void MsgBoxFP::OnClickCloseBtn()
{
    MainDirectShowPopupManager* queue = MainDirectShowPopupManager::get_Instance();
    // The queue is given this box's own object, the same one that Open added.
    if (brask::IsAlive(queue))
        queue->ShowNextPopup(get_gameObject());
    boxes::SetShown(this, false);
    // The daily popups are asked for only while a lobby screen exists, the quiet one first.
    if (LobbyScreen::get_Instance() != nullptr)
    {
        CarryOutScreenCall({ScreenCallKind::MenuMain_OpenQuietDailyEventPopup});
        CarryOutScreenCall({ScreenCallKind::MenuMain_OpenDailyEventPopup});
    }
}

void MsgBoxFP::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxFP::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxFP::Register(brask::ClassBuilder<MsgBoxFP>& c)
{
    using Self = MsgBoxFP;
    c.Name("", "MsgBoxFP")
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_FP", &Self::m_FP)
        .Field("m_PrevLabel", &Self::m_PrevLabel)
        .Field("m_NextLabel", &Self::m_NextLabel)
        .Method("Open", &Self::Open)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxFPClasses()
{
    brask::ClassOf<MsgBoxFP>();
}
} // namespace game
