/*
 * Drives a popup that asks the server for two market states and shows one box for each answer.
 * Open registers for both replies, hides the boxes, sends the requests and starts a polling
 * coroutine; the reply handlers turn the remaining seconds into local end times and slide their
 * box in. UpdateEndTime redraws the countdowns from those stored times on the fixed update and
 * once more when the polling ends. Whether the event is open is kept in PlayerAssetManager, which
 * the event handler writes and UpdateEndTime reads.
 */
#include "game/shop/TransferMarketMenuPopup.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/TutorialService.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/TransferMarket.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
constexpr uint16_t kTransferUpdate = static_cast<uint16_t>(MSG_COMMAND::SC_TRANSFER_UPDATE);
constexpr uint16_t kEventScoutInfo = static_cast<uint16_t>(MSG_COMMAND::SC_EVENT_SCOUT_INFO);

// A box that is not alive counts as hidden, which WaitReceiving treats as not answered yet.
bool Shown(KestoEngine::GameObject* go)
{
    return brask::IsAlive(go) && go->get_activeSelf();
}

void OpenMarket(eTransferMarketType type)
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->ShowTransferMarket(type);
}
} // namespace

// Slider and label are checked separately, so a season can still be drawn when one of them is
// absent. The slider needs the whole length as well as the end, the label just the end.
void TransferMarketMenuPopup::ShowSeason(zunda::UISlider* slider, zunda::UILabel* label, System::DateTime end,
                                         uint32_t length)
{
    if (brask::IsAlive(slider))
        UIUtil::SetRemainTime(slider, end, length, false);
    if (brask::IsAlive(label))
        label->set_text(UIUtil::ConvertToRemainTimeForReset(end));
}

void TransferMarketMenuPopup::Ctor()
{
    // Until an event reply brings its own length, the event season is taken to last as long as the
    // regular one: 604800 seconds, or 7 days.
    SeasonTermSecForEvent = SeasonTermSec;
}

void TransferMarketMenuPopup::Open(bool flag)
{
    if (!flag)
    {
        // With the receivers gone, a reply that comes after closing no longer reaches this menu.
        ServerLink::DeregMsgReceiver(kTransferUpdate, this);
        ServerLink::DeregMsgReceiver(kEventScoutInfo, this);
        get_gameObject()->SetActive(false);
        return;
    }
    // Registered ahead of the requests, so that a reply finds its receiver in place.
    ServerLink::RegMsgReceiver(kTransferUpdate, this);
    ServerLink::RegMsgReceiver(kEventScoutInfo, this);
    m_IsWaiting = true;
    // The boxes must start hidden: WaitReceiving takes a visible box for an answered one, so two
    // boxes left over from the last opening would end the wait at once.
    for (KestoEngine::GameObject* box : {m_GPInfoBox.Get(), m_EVInfoBox.Get()})
        if (brask::IsAlive(box))
        {
            if (auto* slide = box->GetComponent<zunda::TweenPosition>(); brask::IsAlive(slide))
                slide->Reset();
            box->SetActive(false);
        }
    for (NetMessage* request : BuildMarketMenuRequests())
        ServerLink::ReqSendMsg(request, false);
    get_gameObject()->SetActive(true);
    StartCoroutine(brask::String::New("WaitReceiving"));
}

void TransferMarketMenuPopup::OnEnable()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    // The lookup keeps this menu from being listed twice when it is enabled again; OnDisable takes
    // it off the list.
    if (brask::IsAlive(back) && !back->IsHaveObject(this))
        back->AddObject(this);
}

void TransferMarketMenuPopup::OnDisable()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    if (brask::IsAlive(back))
        back->RemoveObject(this);
}

void TransferMarketMenuPopup::SlideIn(KestoEngine::GameObject* box)
{
    if (!brask::IsAlive(box))
        return;
    // A box without a tween is still made visible here, just without the slide.
    box->SetActive(true);
    if (auto* slide = box->GetComponent<zunda::TweenPosition>(); brask::IsAlive(slide))
    {
        slide->Reset();
        slide->Play(true);
    }
}

void TransferMarketMenuPopup::OnRecv_SC_EventScoutInfo(SC_EventScoutInfo* msg)
{
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    // The open flag and the icon go into PlayerAssetManager first: UpdateEndTime reads the flag
    // from there, and the icon call below is handed nothing but the sprite.
    assets.set_IsBossOpen(msg->isOpen);
    assets.set_BossPointIcon(msg->icon);
    SeasonTermSecForEvent = static_cast<uint32_t>(msg->total_second);
    m_HasEndTimeForEvent = true;
    // Stored as a point in time, so the countdown runs on without further messages: 3600 seconds
    // received at 12:00 gives an end of 13:00.
    m_EndTimeForEvent = System::DateTime::get_Now().AddSeconds(msg->remain_second);
    ResourceManager* resources = ResourceManager::get_Instance();
    for (zunda::UISprite* icon : {m_MainEventIcon.Get(), m_SubEventIcon.Get()})
        if (brask::IsAlive(icon))
            resources->SetBossPointIconSpr(icon);
    m_IsEVInfoReceived = true;
    SlideIn(m_EVInfoBox.Get());
}

void TransferMarketMenuPopup::OnRecv_SC_TransferUpdate(SC_TransferUpdate* msg)
{
    m_HasEndTime = true;
    m_EndTime = System::DateTime::get_Now().AddSeconds(msg->remain_second);
    m_IsGPInfoReceived = true;
    SlideIn(m_GPInfoBox.Get());
}

brask::Enumerator TransferMarketMenuPopup::WaitReceiving()
{
    // Looks again every 0.1 seconds until both boxes are visible. Clearing m_IsWaiting also ends
    // the loop.
    while (m_IsWaiting && (!Shown(m_GPInfoBox.Get()) || !Shown(m_EVInfoBox.Get())))
        co_yield KestoEngine::WaitForSeconds::New(kWaitStep);
    UpdateEndTime();
    m_IsWaiting = false;
    m_IsEVInfoReceived = false;
    m_IsGPInfoReceived = false;
}

void TransferMarketMenuPopup::UpdateEndTime()
{
    if (m_HasEndTime)
        ShowSeason(m_GPSlider.Get(), m_RemainGPTime.Get(), m_EndTime, SeasonTermSec);
    // Before this opening's event reply arrives, this is the value PlayerAssetManager already
    // held.
    const bool open = PlayerAssetManager::get_Instance().get_IsBossOpen();
    if (brask::IsAlive(m_EVSlider.Get()))
        m_EVSlider->get_gameObject()->SetActive(open);
    if (brask::IsAlive(m_EVBtn.Get()))
        m_EVBtn->set_isEnabled(open);
    if (m_HasEndTimeForEvent && open && brask::IsAlive(m_EVSlider.Get()))
        ShowSeason(m_EVSlider.Get(), m_RemainEVTime.Get(), m_EndTimeForEvent, SeasonTermSecForEvent);
}

void TransferMarketMenuPopup::OnClickGoGpScout()
{
    // Closing first drops this menu's receivers before the market screen, which listens for the
    // same two messages, is asked for.
    Open(false);
    OpenMarket(eTransferMarketType::NORMAL);
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kScoutTriggerStep))
        tutorial.SetNextStep();
}

void TransferMarketMenuPopup::OnClickGoEventScout()
{
    Open(false);
    OpenMarket(eTransferMarketType::EVENT);
}

void TransferMarketMenuPopup::Register(brask::ClassBuilder<TransferMarketMenuPopup>& c)
{
    using Self = TransferMarketMenuPopup;
    // Open starts its coroutine by the string "WaitReceiving", so that name and the one registered
    // here have to change together.
    c.Name("", "TransferMarketMenuPopup")
        .Constructor(&Self::Ctor)
        .Field("SeasonTermSecForEvent", &Self::SeasonTermSecForEvent)
        .Field("m_GPInfoBox", &Self::m_GPInfoBox)
        .Field("m_EVInfoBox", &Self::m_EVInfoBox)
        .Field("m_MainEventIcon", &Self::m_MainEventIcon)
        .Field("m_SubEventIcon", &Self::m_SubEventIcon)
        .Field("m_EVBtn", &Self::m_EVBtn)
        .Field("m_GPSlider", &Self::m_GPSlider)
        .Field("m_EVSlider", &Self::m_EVSlider)
        .Field("m_RemainGPTime", &Self::m_RemainGPTime)
        .Field("m_RemainEVTime", &Self::m_RemainEVTime)
        .Field("m_IsWaiting", &Self::m_IsWaiting)
        .Field("m_IsEVInfoReceived", &Self::m_IsEVInfoReceived)
        .Field("m_IsGPInfoReceived", &Self::m_IsGPInfoReceived)
        .Method("Open", &Self::Open)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnClickGoGpScout", &Self::OnClickGoGpScout)
        .Method("OnClickGoEventScout", &Self::OnClickGoEventScout)
        .Method("OnRecv_SC_TransferUpdate", &Self::OnRecv_SC_TransferUpdate)
        .Method("OnRecv_SC_EventScoutInfo", &Self::OnRecv_SC_EventScoutInfo)
        .Method("WaitReceiving", &Self::WaitReceiving)
        .Method("UpdateEndTime", &Self::UpdateEndTime);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTransferMarketMenuPopupClasses()
{
    brask::ClassOf<TransferMarketMenuPopup>();
}
} // namespace game
