/*
 * Runs the market screen, whose two tabs share one list of slot items. A first opening leaves the
 * current type at NONE and asks for the market that was not wanted; that reply fills in its season
 * and then turns to the wanted tab, which sends its own request and draws the slots. Both reply
 * handlers store their season before they look at the current type, so a reply for the other tab
 * updates its countdown without touching the slots. Refreshing the line-up is a separate exchange,
 * with a confirmation box when the request builder asks for one. Closing slides the parts out and
 * then unloads the sub-scene.
 */
#include "game/shop/TransferMarketPanel.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/core/TutorialService.h"
#include "game/lobby/FriendListPanel.h" // MenuFriendListItem
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/shop/TransferMarket.h"
#include "game/shop/TransferMarketMenuPopup.h" // ShowSeason
#include "game/shop/TransferMarketRefresh.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxScoutInfo.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"

namespace game
{
namespace
{
constexpr uint16_t kTransferUpdate = static_cast<uint16_t>(MSG_COMMAND::SC_TRANSFER_UPDATE);
constexpr uint16_t kEventScoutInfo = static_cast<uint16_t>(MSG_COMMAND::SC_EVENT_SCOUT_INFO);
constexpr uint16_t kTransferReload = static_cast<uint16_t>(MSG_COMMAND::SC_TRANSFER_RELOAD);
// The refresh button's look: icons and parts when it takes taps, and when it does not.
constexpr float kIconDimmed = 0.5f;
constexpr float kPartsDimmed = 0.3f;

void SetActive(KestoEngine::GameObject* go, bool active)
{
    if (brask::IsAlive(go))
        go->SetActive(active);
}

// Turns a remaining time from the server into an end time on the local clock, which can be
// compared with the current time at each redraw.
System::DateTime InSeconds(double seconds)
{
    return System::DateTime::get_Now().AddSeconds(seconds);
}

// Binds a panel method by name, so the string must match a name given in Register.
System::Action* PanelAction(TransferMarketPanel* panel, const char* method)
{
    return boxes::ActionOf(panel, brask::ClassOf<TransferMarketPanel>(), method);
}

// A builder that yields no message leads to no request, so callers can pass its result straight
// on.
void Send(NetMessage* msg)
{
    if (msg != nullptr)
        ServerLink::ReqSendMsg(msg, false);
}
} // namespace

void TransferMarketPanel::Ctor()
{
    SeasonTermSecForEvent = SeasonTermSec;
    m_ComeOutObjList = ComeOutList::New();
    // NONE means that no tab has been chosen yet; the reply handlers use it to recognise the first
    // step of an opening.
    m_CurType = eTransferMarketType::NONE;
}

void TransferMarketPanel::Init()
{
    // Open calls this every time, but the callbacks are hooked up once.
    if (m_IsInit)
        return;
    m_IsInit = true;
    // The end of the first part's closing slide is what unloads the sub-scene, so the order of
    // this list matters.
    if (m_ComeOutObjList != nullptr && m_ComeOutObjList->get_Count() > 0 &&
        brask::IsAlive(m_ComeOutObjList->get_Item(0)))
        m_ComeOutObjList->get_Item(0)->set_OnEndCloseFunc(PanelAction(this, "UnloadSubScene"));
    if (brask::IsAlive(m_NormalScoutRadioBtn.Get()))
        m_NormalScoutRadioBtn->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateChangeNormal");
    if (brask::IsAlive(m_EventScoutRadioBtn.Get()))
        m_EventScoutRadioBtn->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateChangeEvent");
}

void TransferMarketPanel::OpenByLobby(int32_t marketType)
{
    const auto type = static_cast<eTransferMarketType>(marketType);
    // NONE from the lobby means close. The NORMAL passed along has no effect then: isInit skips
    // the repeat check, and the closing branch returns before the type is read.
    if (type == eTransferMarketType::NONE)
        Open(false, eTransferMarketType::NORMAL, true);
    else
        Open(true, type, true);
}

void TransferMarketPanel::Open(bool flag, eTransferMarketType marketType, bool isInit)
{
    Init();
    // Drops a repeated request for the state already in place. TurnToTab relies on this, since the
    // tab's callback and its own direct call may both ask for the same tab.
    if (!isInit && flag == m_IsOpen && marketType == m_CurType)
        return;
    m_IsOpen = flag;
    if (!flag)
    {
        // The receivers go before the parts slide out, so replies arriving during the closing are
        // not handled.
        ServerLink::DeregMsgReceiver(kTransferUpdate, this);
        ServerLink::DeregMsgReceiver(kEventScoutInfo, this);
        // Without slide-in parts nothing would end the closing: the sub-scene unloads at once.
        bool anyPart = false;
        for (SimpleComeOutBehaviour* part : *m_ComeOutObjList)
            if (brask::IsAlive(part))
            {
                anyPart = true;
                part->setClose();
            }
        if (!anyPart)
            UnloadSubScene();
        return;
    }
    // On a first opening the wanted type is not stored; it is implied by which request goes out.
    // Wanting EVENT sends the normal market's request, and that reply, seeing NONE, turns to
    // EVENT.
    m_CurType = isInit ? eTransferMarketType::NONE : marketType;
    // The slot items are shared by both tabs, so the previous tab's offers are hidden until the
    // new reply fills them.
    HideSlots();
    if (isInit)
    {
        // The other market first: its answer tells its season and then turns to the wanted tab.
        if (marketType == eTransferMarketType::EVENT)
        {
            ServerLink::RegMsgReceiver(kTransferUpdate, this);
            Send(BuildTransferMarket());
        }
        else
        {
            ServerLink::RegMsgReceiver(kEventScoutInfo, this);
            Send(BuildEventScoutInfo());
        }
        return;
    }
    const bool normal = marketType == eTransferMarketType::NORMAL;
    // The refresh control goes with the normal contents, as only that market's line-up can be
    // reloaded from here.
    SetActive(m_NormalCntsObj.Get(), normal);
    SetActive(m_EventCntsObj.Get(), !normal);
    if (brask::IsAlive(m_TransferMarketRefresh.Get()))
        SetActive(m_TransferMarketRefresh->get_gameObject(), normal);
    if (normal)
    {
        // The season-off notice belongs to the event tab, where the event reply decides whether it
        // is shown.
        SetActive(m_SeasonOffObj.Get(), false);
        // The other market's receiver is left in place, which is why the handlers check m_CurType
        // before they draw.
        ServerLink::RegMsgReceiver(kTransferUpdate, this);
        Send(BuildTransferMarket());
    }
    else
    {
        ServerLink::RegMsgReceiver(kEventScoutInfo, this);
        Send(BuildEventScoutInfo());
    }
}

// A change callback also comes with false when a tab is unticked; acting on true alone keeps the
// tab being left from opening itself again.
void TransferMarketPanel::OnStateChangeNormal(bool state)
{
    if (state)
        ChooseTab(eTransferMarketType::NORMAL);
}

void TransferMarketPanel::OnStateChangeEvent(bool state)
{
    if (state)
        ChooseTab(eTransferMarketType::EVENT);
}

// Clearing IsOpen does not close the part. It makes OpenComeOutParts, which passes over open
// parts, call setOpen on it once the reply is in, while the other parts stay where they are.
void TransferMarketPanel::ChooseTab(eTransferMarketType type)
{
    // The first part slides in again with the tab's contents.
    if (m_ComeOutObjList->get_Count() > 0 && brask::IsAlive(m_ComeOutObjList->get_Item(0)))
        m_ComeOutObjList->get_Item(0)->IsOpen = false;
    Open(true, type, false);
}

void TransferMarketPanel::TurnToTab(eTransferMarketType type)
{
    zunda::UICheckbox* tab =
        type == eTransferMarketType::NORMAL ? m_NormalScoutRadioBtn.Get() : m_EventScoutRadioBtn.Get();
    // A started tab that is already ticked would report no change, so its callback cannot be
    // counted on and the tab is opened directly.
    if (!brask::IsAlive(tab) || (tab->get_isChecked() && tab->get_isStarted()))
    {
        Open(true, type, false);
        return;
    }
    // Ticking the tab calls its change callback, which opens the tab.
    tab->set_isChecked(true);
    get_gameObject()->SetActive(true);
    // A tab that has not started may not have called back yet, so the opening is made sure of
    // here. If the callback did open it, Open returns early.
    if (!tab->get_isStarted())
        Open(true, type, false);
}

void TransferMarketPanel::HideSlots()
{
    if (m_PlayerListItems == nullptr)
        return;
    for (MenuFriendListItem* item : *m_PlayerListItems)
        if (brask::IsAlive(item))
            SetActive(item->get_gameObject(), false);
}

// Called once a reply's slots are filled in, so the parts slide in with their contents ready.
void TransferMarketPanel::OpenComeOutParts()
{
    for (SimpleComeOutBehaviour* part : *m_ComeOutObjList)
        if (brask::IsAlive(part) && !part->IsOpen)
            part->setOpen();
}

// Returns whether the screen was active before the call. The normal market's handler uses this to
// tell a renewed line-up from a first showing.
bool TransferMarketPanel::ShowScreen()
{
    KestoEngine::GameObject* self = get_gameObject();
    const bool wasActive = self->get_activeSelf();
    self->SetActive(true);
    return wasActive;
}

void TransferMarketPanel::OnRecv_SC_TransferUpdate(SC_TransferUpdate* msg)
{
    m_SeasonID = msg->season;
    m_EndTime = InSeconds(msg->remain_second);
    m_EndTimeForManager = InSeconds(msg->manager_remain_second);
    // Comes before the checks on the current type, so this season's countdown is right even when
    // the event tab is in front.
    UpdateEndTime();
    if (m_CurType == eTransferMarketType::EVENT)
        return;
    // This reply was the first half of an opening on the event tab. Its season is now known, and
    // TurnToTab sends the event's own request.
    if (m_CurType == eTransferMarketType::NONE)
    {
        TurnToTab(eTransferMarketType::EVENT);
        return;
    }
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    KestoEngine::ZedaDurerurod* cardPopup = brask::IsAlive(boxes) ? boxes->CardInfoPopup.Get() : nullptr;
    const bool cardPopupShown =
        brask::IsAlive(cardPopup) && brask::Ref<KestoEngine::GameObject>(cardPopup->get_gameObject())->get_activeSelf();
    // The bundles are kept while the card popup is visible and destroyed otherwise, before the new
    // slots are set up.
    if (!cardPopupShown)
        if (AssetBundleManager* bundles = AssetBundleManager::get_Instance(); brask::IsAlive(bundles))
            bundles->DestroyAllBundles();
    const bool refreshed = ShowScreen();
    UpdateRefreshBtn(true);
    // When the screen was already up, the old slots are cleared before the new ones are drawn, and
    // the refresh button rests for kRefreshRestSec before it takes taps again.
    if (refreshed)
    {
        HideSlots();
        StartCoroutine(brask::String::New("EnableRefreshUI"));
    }
    // The slots as the market's rules draw them from the line-up.
    TransferMarketView view;
    view.tab = eTransferMarketType::NORMAL;
    ReplyOutcomes out;
    ApplyTransferUpdate(*msg, 0, view, out);
    // Bounded by both the offers and the slot items. With 6 offers and 8 items, items 0 to 5 are
    // filled and the last two stay hidden.
    for (size_t i = 0;
         i < view.slots.size() && m_PlayerListItems != nullptr && i < static_cast<size_t>(m_PlayerListItems->Length());
         ++i)
    {
        MenuFriendListItem* item = (*m_PlayerListItems)[i].Get();
        if (!brask::IsAlive(item))
            continue;
        const TransferSlot& slot = view.slots[i];
        SetActive(item->get_gameObject(), true);
        item->InitTransferMarketSlot(static_cast<int32_t>(i), slot.state, slot.card.Get(), slot.stone.Get(), slot.price,
                                     slot.openable, 0, slot.hold, m_EndTime);
    }
    // The refill time is divided by 1000.0 to get seconds, so 90000 becomes an end 90 seconds from
    // now, and a fraction such as 1.5 seconds is kept.
    if (brask::IsAlive(m_TransferMarketRefresh.Get()))
        m_TransferMarketRefresh->Init(msg->reload_free, InSeconds(msg->reload_remain_next_refill_time / 1000.0));
    OpenComeOutParts();
    if (MissionRewardManager* missions = MissionRewardManager::get_Instance(); brask::IsAlive(missions))
        missions->ShowMissionRewardPopup();
}

void TransferMarketPanel::OnRecv_SC_EventScoutInfo(SC_EventScoutInfo* msg)
{
    // The event's season (with the player's boss state) and its offers as the market's rules read
    // them, for the event tab; the panel's own tab decides below what it shows.
    TransferMarketView view;
    view.tab = eTransferMarketType::EVENT;
    ReplyOutcomes out;
    ApplyEventScoutInfo(*msg, 0, view, PlayerAssetManager::get_Instance(), out);
    // The length and the player's boss state, both set by way of ApplyEventScoutInfo, have to be
    // in place before UpdateEndTime reads them.
    SeasonTermSecForEvent = static_cast<uint32_t>(view.eventLength);
    m_EndTimeForEvent = InSeconds(msg->remain_second);
    UpdateEndTime();
    if (brask::IsAlive(m_BossPointIcon.Get()))
        if (ResourceManager* resources = ResourceManager::get_Instance(); brask::IsAlive(resources))
            resources->SetBossPointIconSpr(m_BossPointIcon.Get());
    // With the normal tab in front, the season and icon above are updated but the shared slots are
    // left alone.
    if (m_CurType == eTransferMarketType::NORMAL)
        return;
    // The mirror of the other handler: this reply came first because the normal tab was wanted.
    if (m_CurType == eTransferMarketType::NONE)
    {
        TurnToTab(eTransferMarketType::NORMAL);
        return;
    }
    ShowScreen();
    // Three limits apply: the offers, the event's slot count and the slot items at hand. The
    // smallest decides how many are drawn.
    for (int32_t i = 0;
         m_PlayerListItems != nullptr && i < static_cast<int32_t>(view.slots.size()) &&
         i < TransferMarketRules::EventSlotCount && i < static_cast<int32_t>(m_PlayerListItems->Length());
         ++i)
    {
        MenuFriendListItem* item = (*m_PlayerListItems)[i].Get();
        if (!brask::IsAlive(item))
            continue;
        const TransferSlot& slot = view.slots[static_cast<size_t>(i)];
        SetActive(item->get_gameObject(), true);
        // Event offers carry no stone, no opening, no hold and no end time of their own; in return
        // they pass a remaining count, where the normal market passes 0.
        item->InitTransferMarketSlot(i, slot.state, slot.card.Get(), nullptr, slot.price, false, slot.remainCount,
                                     eTransferMarketHoldState::EMPTY, std::nullopt);
    }
    SetActive(m_SeasonOffObj.Get(), view.seasonOff);
    OpenComeOutParts();
}

void TransferMarketPanel::UpdateEndTime()
{
    // Empty until the first transfer update, so nothing is drawn for a season that is not known
    // yet.
    if (m_EndTime)
        TransferMarketMenuPopup::ShowSeason(m_NormalSliderTime.Get(), m_NormalSliderTimeLabel.Get(), *m_EndTime,
                                            SeasonTermSec);
    // The event's bar is hidden while the event is closed, even if an end time is stored, and it
    // returns as soon as the flag is set.
    const bool open = PlayerAssetManager::get_Instance().get_IsBossOpen();
    if (brask::IsAlive(m_EventSliderTime.Get()))
        m_EventSliderTime->get_gameObject()->SetActive(open);
    if (m_EndTimeForEvent && open)
        TransferMarketMenuPopup::ShowSeason(m_EventSliderTime.Get(), m_EventSliderTimeLabel.Get(), *m_EndTimeForEvent,
                                            SeasonTermSecForEvent);
}

void TransferMarketPanel::OnClickRefreshBtn()
{
    TutorialService& tutorial = TutorialService::Current();
    // Without a refresh control the count is taken as 0, so the request is built as one with no
    // free refresh left.
    const int32_t freeLeft =
        brask::IsAlive(m_TransferMarketRefresh.Get()) ? m_TransferMarketRefresh->get_RefreshFreeCnt() : 0;
    ReplyOutcomes out;
    CS_TransferReload* request = BuildTransferReload(freeLeft, out);
    if (request == nullptr)
    {
        // A paid refresh not confirmed before: its yes/no box asks first.
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        for (const ReplyOutcomes::Box& box : out.boxes)
            if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()))
                boxes->MsgBoxYN->Open(PanelAction(this, "OnConfirmPaidRefresh"), brask::String::New(box.title),
                                      brask::String::New(box.text));
        // The tutorial takes one of two paths. When the box asks, it goes to the confirm step, and
        // SendReload moves it on after a yes; when the request goes out directly, it jumps from
        // the ask step to the done step.
        if (tutorial.IsTriggerState(kRefreshAskStep))
            tutorial.SetTutorialStep(eTutorialType::TRIGGER, kRefreshConfirmStep);
        return;
    }
    SendReload(request);
    if (tutorial.IsTriggerState(kRefreshAskStep))
        tutorial.SetTutorialStep(eTutorialType::TRIGGER, kRefreshDoneStep);
}

void TransferMarketPanel::OnConfirmPaidRefresh()
{
    // Reached through the box's yes action. Building the request this way records the consent, so
    // it goes out without a second question.
    SendReload(ConfirmPaidTransferReload());
}

void TransferMarketPanel::SendReload(CS_TransferReload* request)
{
    // This receiver lives for one exchange: it is added with each request and removed when its
    // reply arrives.
    ServerLink::RegMsgReceiver(kTransferReload, this);
    Send(request);
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kRefreshConfirmStep))
        tutorial.SetTutorialStep(eTutorialType::TRIGGER, kRefreshDoneStep);
}

// Result 0 turns the button off until OnRecv_SC_TransferUpdate turns it on; with another result
// the button stays as it was.
void TransferMarketPanel::OnRecv_SC_TransferReload(SC_TransferReload* msg)
{
    ServerLink::DeregMsgReceiver(kTransferReload, this);
    // The new line-up's update enables the button again.
    if (msg->result == 0)
        UpdateRefreshBtn(false);
}

// Disabling dims the button and switches off its collider but leaves it visible. Enabling restores
// full alpha and also activates the button object, in case it was hidden.
void TransferMarketPanel::UpdateRefreshBtn(bool bEnable)
{
    TransferMarketRefresh* refresh = m_TransferMarketRefresh.Get();
    if (!brask::IsAlive(refresh))
        return;
    if (refresh->m_CntIconObjList != nullptr)
        for (KestoEngine::GameObject* icon : *refresh->m_CntIconObjList)
            if (brask::IsAlive(icon))
                for (zunda::UIWidget* w : *icon->GetComponentsInChildren<zunda::UIWidget>(true))
                    w->set_alpha(bEnable ? 1.0f : kIconDimmed);
    KestoEngine::GameObject* button = refresh->m_RefreshBtn.Get();
    if (!brask::IsAlive(button))
        return;
    if (bEnable)
        button->SetActive(true);
    brask::Ref<KestoEngine::Transform> tr = button->get_transform();
    // Starts from the children, so a widget on the button object itself keeps its alpha in this
    // loop.
    for (int32_t i = 0; i < tr->get_childCount(); ++i)
    {
        brask::Ref<KestoEngine::Transform> child = tr->GetChild(i);
        for (zunda::UIWidget* w : *child->GetComponentsInChildren<zunda::UIWidget>(true))
            w->set_alpha(bEnable ? 1.0f : kPartsDimmed);
    }
    if (auto* box = button->GetComponent<KestoEngine::BoxCollider>(); brask::IsAlive(box))
        box->set_enabled(bEnable);
}

// Started by name when a line-up arrives on a screen already showing. It overrides the enabling
// done just before and undoes that at the end.
brask::Enumerator TransferMarketPanel::EnableRefreshUI()
{
    UpdateRefreshBtn(false);
    co_yield nullptr;
    co_yield KestoEngine::WaitForSeconds::New(kRefreshRestSec);
    UpdateRefreshBtn(true);
}

void TransferMarketPanel::OnClickInfoBtn()
{
    // Both end times come from the transfer update, so the button does nothing until one has been
    // received.
    if (brask::IsAlive(m_MsgBoxScoutInfo.Get()) && m_EndTime && m_EndTimeForManager)
        m_MsgBoxScoutInfo->Open(m_SeasonID, *m_EndTime, *m_EndTimeForManager);
}

// Back goes through the lobby instead of closing the panel here; OpenByLobby with NONE is the
// lobby's way to close it.
void TransferMarketPanel::AppBackButtonClick()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->onGotoBack();
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kBackStep))
        tutorial.SetNextStep();
}

void TransferMarketPanel::OnEnable()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    // Enabling again must not add the panel a second time, as OnDisable removes it with a single
    // call.
    if (brask::IsAlive(back) && !back->IsHaveObject(this))
        back->AddObject(this);
}

void TransferMarketPanel::OnDisable()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    if (brask::IsAlive(back))
        back->RemoveObject(this);
}

// Runs from the first part's close callback, or straight from Open when no living part is there to
// slide out.
void TransferMarketPanel::UnloadSubScene()
{
    if (SubSceneManager* scenes = SubSceneManager::get_Instance(); brask::IsAlive(scenes))
        scenes->UnloadSubScene(eSUBSCENE::TRANSFER_MARKET, false);
}

void TransferMarketPanel::Register(brask::ClassBuilder<TransferMarketPanel>& c)
{
    using Self = TransferMarketPanel;
    // Several of these names are also used as strings in this class: both OnStateChange methods,
    // UnloadSubScene, OnConfirmPaidRefresh and EnableRefreshUI. Renaming one means changing both
    // places.
    c.Name("", "TransferMarketPanel")
        .Constructor(&Self::Ctor)
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_NormalScoutRadioBtn", &Self::m_NormalScoutRadioBtn)
        .Field("m_EventScoutRadioBtn", &Self::m_EventScoutRadioBtn)
        .Field("m_NormalCntsObj", &Self::m_NormalCntsObj)
        .Field("m_EventCntsObj", &Self::m_EventCntsObj)
        .Field("m_BossPointIcon", &Self::m_BossPointIcon)
        .Field("m_SeasonOffObj", &Self::m_SeasonOffObj)
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_NormalSliderTime", &Self::m_NormalSliderTime)
        .Field("m_NormalSliderTimeLabel", &Self::m_NormalSliderTimeLabel)
        .Field("m_EventSliderTime", &Self::m_EventSliderTime)
        .Field("m_EventSliderTimeLabel", &Self::m_EventSliderTimeLabel)
        .Field("m_TransferMarketRefresh", &Self::m_TransferMarketRefresh)
        .Field("m_MsgBoxScoutInfo", &Self::m_MsgBoxScoutInfo)
        .Field("m_StonePopup", &Self::m_StonePopup)
        .Field("SeasonTermSecForEvent", &Self::SeasonTermSecForEvent)
        .Field("m_IsInit", &Self::m_IsInit)
        .Field("m_IsOpen", &Self::m_IsOpen)
        .Field("m_PlayerListItems", &Self::m_PlayerListItems)
        .Field("m_SeasonID", &Self::m_SeasonID)
        .Method("OpenByLobby", &Self::OpenByLobby)
        .Method("OnStateChangeNormal", &Self::OnStateChangeNormal)
        .Method("OnStateChangeEvent", &Self::OnStateChangeEvent)
        .Method("OnRecv_SC_TransferUpdate", &Self::OnRecv_SC_TransferUpdate)
        .Method("OnRecv_SC_EventScoutInfo", &Self::OnRecv_SC_EventScoutInfo)
        .Method("OnRecv_SC_TransferReload", &Self::OnRecv_SC_TransferReload)
        .Method("UpdateEndTime", &Self::UpdateEndTime)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("OnClickRefreshBtn", &Self::OnClickRefreshBtn)
        .Method("OnConfirmPaidRefresh", &Self::OnConfirmPaidRefresh)
        .Method("EnableRefreshUI", &Self::EnableRefreshUI)
        .Method("OnClickInfoBtn", &Self::OnClickInfoBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("UnloadSubScene", &Self::UnloadSubScene);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTransferMarketPanelClasses()
{
    brask::ClassOf<TransferMarketPanel>();
}
} // namespace game
