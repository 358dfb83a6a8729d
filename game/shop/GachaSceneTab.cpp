/*
 * Runs one tab of the draw screen, rare or friend-point, with m_TabType choosing the branch in
 * almost every step. Enabling the tab passes its type on to the two draw layouts, finds the parent
 * panel, samples the ticket count and starts the banner carousel and the button animation loop. A
 * click on a draw button goes through an optional confirmation box, then Send, which checks the
 * cost and the lodge limit before the CS_Gacha request leaves. The event times and the free-draw
 * times are read from GachaScenePanel's static state, which both kinds of tab share.
 */
#include "game/shop/GachaSceneTab.h"

#include <string>

#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/shop/GachaBanner.h"
#include "game/shop/GachaReplies.h"
#include "game/shop/GachaScenePanel.h"
#include "game/shop/RareGacha1Layout.h"
#include "game/tables/GachaRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/card-views/InfiniteScrollBehaviour.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITweener.h"

namespace game
{
namespace
{
// The pause before each run of the button tween, the first one included.
constexpr float kButtonLoopDelay = 1.0f;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

// Globals, so that the collector sees them.
brask::StaticRef<GachaSceneTab::VoiceList> s_PlayerVoices;
brask::StaticRef<GachaSceneTab::VoiceList> s_ManagerVoices;
brask::StaticRef<GachaSceneTab::VoiceList>& PlayerVoices()
{
    return s_PlayerVoices;
}
brask::StaticRef<GachaSceneTab::VoiceList>& ManagerVoices()
{
    return s_ManagerVoices;
}

// The banner of each main colour of the event, in banner order, with its texture prefix.
struct BannerColumn
{
    // A getter of the event row, held as a member pointer so that one loop can read a different
    // column for each banner.
    int32_t (GachaEvent::*character)();
    const char* texture;
};
// The position in this table selects the banner in m_BannerList, so reordering the rows moves
// characters and textures to other banners.
const BannerColumn kBannerColumns[] = {
    {&GachaEvent::get_Gacha_main_red, "gachaBanner_event_red"},
    {&GachaEvent::get_Gacha_main_green, "gachaBanner_event_green"},
    {&GachaEvent::get_Gacha_main_blue, "gachaBanner_event_blue"},
    {&GachaEvent::get_Gacha_main_yellow, "gachaBanner_event_yellow"},
    {&GachaEvent::get_Gacha_main_pupple, "gachaBanner_event_violet"},
    {&GachaEvent::get_Gacha_main_legend, "gachaBanner_event_legend"},
};
} // namespace

// Null until the first tab's Awake has filled the list.
GachaSceneTab::VoiceList* GachaSceneTab::PlayPlayerVoiceFuncList()
{
    return PlayerVoices().Get();
}

GachaSceneTab::VoiceList* GachaSceneTab::PlayManagerVoiceFuncList()
{
    return ManagerVoices().Get();
}

// Only a later Awake fills the lists again; tabs that are already awake do not.
void GachaSceneTab::ResetVoiceListsForTests()
{
    PlayerVoices() = nullptr;
    ManagerVoices() = nullptr;
}

// The loops over these lists read their counts without a null check, so the lists must exist from
// construction on.
void GachaSceneTab::Ctor()
{
    m_BtnShineEffs = ShineList::New();
    m_BannerList = BannerList::New();
    m_SpotOnList = SpriteList::New();
}

void GachaSceneTab::Awake()
{
    if (m_BtnsTw != nullptr)
        m_BtnsTw->onFinished = zunda::UITweener::OnFinished::Create(this, "OnBtnsMoved");
    // Binds by method name; the carousel then reports the focused banner index to OnBannerFocusOn.
    if (m_BannerScorll != nullptr)
        m_BannerScorll->set_OnScrolledFunc(IntAction::Create(this, "OnBannerFocusOn"));
    // The lists are shared, so the first tab to wake builds them and later tabs find them filled
    // and keep them.
    if (PlayerVoices() == nullptr || PlayerVoices()->get_Count() == 0)
        PlayerVoices() = GachaVoices::PlayerList();
    if (ManagerVoices() == nullptr || ManagerVoices()->get_Count() == 0)
        ManagerVoices() = GachaVoices::ManagerList();
    // Seeds from the running time in milliseconds: 12.5 seconds gives 12500.
    KestoEngine::Random::set_seed(static_cast<int32_t>(KestoEngine::Time::get_time() * 1000.0f));
}

// Looks up the panel on the parent object and keeps it. If there is no parent or the parent has no
// panel, the result is null and the next call searches again.
GachaScenePanel* GachaSceneTab::Panel()
{
    if (m_Panel == nullptr)
    {
        brask::Ref<KestoEngine::Transform> parent = get_transform()->get_parent();
        if (parent != nullptr)
            m_Panel = brask::Ref<KestoEngine::GameObject>(parent->get_gameObject())->GetComponent<GachaScenePanel>();
    }
    return m_Panel.Get();
}

void GachaSceneTab::OnEnable()
{
    if (m_Gacha1 != nullptr)
    {
        // The type and colour are written before the object is activated, so whatever runs on
        // activation already finds them.
        m_Gacha1->m_TabType = m_TabType;
        m_Gacha1->m_TabColor = m_TabColor;
        m_Gacha1->get_gameObject()->SetActive(true);
    }
    if (m_Gacha10 != nullptr)
    {
        m_Gacha10->m_TabType = m_TabType;
        m_Gacha10->get_gameObject()->SetActive(true);
    }
    // Drops the kept panel so that Panel() searches the current parent again each time the tab is
    // enabled.
    m_Panel = nullptr;
    GachaScenePanel* panel = Panel();
    if (IsFriendTab())
    {
        m_IsUsingTicket = false;
        if (panel != nullptr)
            panel->ShowPatPatSlider(false);
    }
    else
    {
        // A single owned ticket is enough to switch the tab to ticket use, which lets a single
        // draw skip the confirmation and the crystal check.
        m_IsUsingTicket = PlayerAssetManager::get_Instance().get_GachaTicket() > 0;
        m_IsUsingMileage = false;
        if (panel != nullptr)
            panel->ShowPatPatSlider(true);
    }
    InvokeStartMoveBtns();
    if (m_BannerScorll != nullptr && m_BannerScorll->m_ObjList != nullptr)
        m_BannerScorll->Play(KestoEngine::Random::Range(0, m_BannerScorll->m_ObjList->get_Count()));
}

// Recomputes the bar on every tick from the shared EventEnd, so a new end time shows up without
// any notification.
void GachaSceneTab::FixedUpdate()
{
    UpdateEndTime();
}

// Null is accepted: the rare banners then keep what they last showed.
void GachaSceneTab::set_GachaInfo(GachaEvent* info)
{
    m_GachaInfo = info;
    RefreshGachaInfo();
}

void GachaSceneTab::RefreshGachaInfo()
{
    UpdateEndTime();
    if (IsFriendTab())
    {
        // The friend-point tab uses only its first banner and needs no event row, which is why
        // this branch comes before the m_GachaInfo check.
        if (m_BannerList->get_Count() > 0)
            if (brask::Ref<GachaBanner> banner = m_BannerList->get_Item(0); banner != nullptr)
                banner->SetData(m_TabType, GachaScenePanel::FeaturedManager, Str("gachaBanner_FP_manager"));
        return;
    }
    if (m_GachaInfo == nullptr)
        return;
    int32_t i = 0;
    for (const BannerColumn& column : kBannerColumns)
    {
        // A tab with fewer banners than colours fills only the leading ones.
        if (i >= m_BannerList->get_Count())
            break;
        // The index advances even when the slot is empty, so the next colour still meets its own
        // banner.
        brask::Ref<GachaBanner> banner = m_BannerList->get_Item(i++);
        if (banner == nullptr)
            continue;
        const int32_t character = (m_GachaInfo.Get()->*column.character)();
        // The event id is appended to the prefix: id 12 in the first row gives
        // gachaBanner_event_red12.
        banner->SetData(m_TabType, character,
                        Str(std::string(column.texture) + std::to_string(m_GachaInfo->get_Gacha_id())));
    }
}

void GachaSceneTab::UpdateEndTime()
{
    if (m_SliderTime == nullptr || m_SliderTimeLabel == nullptr)
        return;
    const System::DateTime end = GachaLocalTime(GachaScenePanel::EventEnd);
    UIUtil::SetRemainTime(m_SliderTime.Get(), end, GachaScenePanel::SeasonTermSec, false);
    m_SliderTimeLabel->set_text(UIUtil::ConvertToRemainTimeForReset(end));
}

// Lights the dot at idx and turns the others off; an index outside the list leaves them all off.
void GachaSceneTab::OnBannerFocusOn(int32_t idx)
{
    for (int32_t i = 0; i < m_SpotOnList->get_Count(); ++i)
        if (brask::Ref<zunda::UISprite> dot = m_SpotOnList->get_Item(i); dot != nullptr)
            brask::Ref<KestoEngine::GameObject>(dot->get_gameObject())->SetActive(i == idx);
}

void GachaSceneTab::InvokeStartMoveBtns()
{
    if (m_BtnsTw == nullptr)
        return;
    // Cancels a pending start first, so that enabling the tab again during the pause does not
    // leave two starts queued.
    CancelInvoke(Str("StartMoveBtns"));
    Invoke(Str("StartMoveBtns"), kButtonLoopDelay);
}

void GachaSceneTab::StartMoveBtns()
{
    if (m_BtnsTw == nullptr)
        return;
    CancelInvoke(Str("StartMoveBtns"));
    m_BtnsTw->Play(true);
    m_BtnsTw->Reset();
}

// Closes the loop: the finished tween restarts the shine effects and schedules the next run, which
// ends here again.
void GachaSceneTab::OnBtnsMoved(zunda::UITweener*)
{
    for (int32_t i = 0; i < m_BtnShineEffs->get_Count(); ++i)
        if (brask::Ref<UISpriteAnimationInstant> shine = m_BtnShineEffs->get_Item(i); shine != nullptr)
            shine->Reset();
    InvokeStartMoveBtns();
}

void GachaSceneTab::OnClickLeftBtn()
{
    if (m_BannerScorll != nullptr)
        m_BannerScorll->MovePrev();
}

void GachaSceneTab::OnClickRightBtn()
{
    if (m_BannerScorll != nullptr)
        m_BannerScorll->MoveNext();
}

// The confirm argument is the name of the method to run on acceptance. Without the box the click
// does nothing, so an unconfirmed draw is never sent from here.
void GachaSceneTab::AskFirst(const char* confirm)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || boxes->MsgBoxYN == nullptr)
        return;
    boxes->MsgBoxYN->Open(boxes::ActionOf(this, StaticClass(), confirm), Str("ui_pull_rare_warning_title"),
                          Str("ui_pull_rare_warning"), nullptr, nullptr, false);
}

void GachaSceneTab::OnClickGo1Btn()
{
    // Asks only when a single rare draw would be paid with crystals outside the tutorial. Skipping
    // the question does not skip the checks in Send.
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL) || IsFriendTab() || m_IsUsingTicket ||
        m_IsUsingMileage || GachaScenePanel::IsFreeGachaTime(GachaLocalNow()))
        OnConfirmGo1();
    else
        AskFirst("OnConfirmGo1");
}

void GachaSceneTab::OnClickGo10Btn()
{
    // Ten rare draws always ask, even with a ticket or a free draw due, since those cover only a
    // single draw.
    if (IsFriendTab())
        OnConfirmGo10();
    else
        AskFirst("OnConfirmGo10");
}

void GachaSceneTab::OnConfirmGo1()
{
    Send(1);
}

void GachaSceneTab::OnConfirmGo10()
{
    Send(10);
}

void GachaSceneTab::Send(int32_t count)
{
    if (!CheckGachaStart(count))
        return;
    // Comes after the cost check, so this box appears only for a draw the player can pay for. A
    // true result from Open stops the draw; a missing box lets it through.
    if (MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        brask::IsAlive(boxes) && boxes->MsgBoxLodgeLimitOver != nullptr && boxes->MsgBoxLodgeLimitOver->Open())
        return;
    const eGachaTab tab = IsFriendTab() ? eGachaTab::FRIEND : eGachaTab::RARE;
    // Read again at sending time, because the confirmation box may have stayed open while a free
    // draw came due.
    const bool freeDue = IsFriendTab() ? GachaScenePanel::IsFreeFriendGachaTime(GachaLocalNow())
                                       : GachaScenePanel::IsFreeGachaTime(GachaLocalNow());
    CS_Gacha* msg = CS_Gacha::New();
    msg->type = GachaDrawKind(tab, count, m_IsUsingTicket, m_IsUsingMileage, freeDue);
    msg->color = m_TabColor;
    msg->count = count;
    ServerLink::ReqSendMsg(msg, false);
}

// Decides whether the draw may be requested and deducts nothing. Tickets, mileage and a due free
// draw cover a count of 1; anything else must meet the full price.
bool GachaSceneTab::CheckGachaStart(int32_t count)
{
    if ((m_IsUsingTicket || m_IsUsingMileage) && count == 1)
        return true;
    const double now = GachaLocalNow();
    if (IsFriendTab() ? GachaScenePanel::IsFreeFriendGachaTime(now) : GachaScenePanel::IsFreeGachaTime(now))
        if (count == 1)
            return true;
    // The price of the other tab's currency is zero, so one pair of comparisons serves both tabs.
    // Ten friend draws need 2000 points and ten rare draws 300 crystals; an exact balance passes.
    // The cast comes before the multiplication, which is therefore done in 64 bits.
    const int64_t points = IsFriendTab() ? static_cast<int64_t>(count) * GachaFPCost : 0;
    const int64_t crystals = IsFriendTab() ? 0 : static_cast<int64_t>(count) * GachaCashCost;
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    GachaScenePanel* panel = GachaScenePanel::get_Instance();
    if (assets.get_FP() < points)
    {
        // Code 3 brings up the friend-point notice and code 2 below the crystal shortage box.
        // Without a live panel the draw is still refused, only silently.
        if (panel != nullptr)
            panel->OnRecvGachaFail(3);
        return false;
    }
    if (assets.get_Cash() >= crystals)
        return true;
    if (panel != nullptr)
        panel->OnRecvGachaFail(2);
    return false;
}

void GachaSceneTab::OnClickCardListBtn()
{
    GachaScenePanel* panel = Panel();
    // The card list is built from the event row, so the button does nothing until one has been
    // set.
    if (m_GachaInfo == nullptr || panel == nullptr || panel->m_MsgBoxCardList == nullptr)
        return;
    panel->m_MsgBoxCardList->Open(m_GachaInfo.Get());
}

void GachaSceneTab::Register(brask::ClassBuilder<GachaSceneTab>& c)
{
    using Self = GachaSceneTab;
    // Invoke, the Create calls and AskFirst refer to methods by strings that repeat names
    // registered here, so renaming a method means changing both places.
    c.Name("", "GachaSceneTab")
        .Constructor(&Self::Ctor)
        .Field("m_TabType", &Self::m_TabType)
        .Field("m_TabColor", &Self::m_TabColor)
        .Field("m_BtnsTw", &Self::m_BtnsTw)
        .Field("m_BtnShineEffs", &Self::m_BtnShineEffs)
        .Field("m_BannerScorll", &Self::m_BannerScorll)
        .Field("m_BannerList", &Self::m_BannerList)
        .Field("m_SpotOnList", &Self::m_SpotOnList)
        .Field("m_Gacha1", &Self::m_Gacha1)
        .Field("m_Gacha10", &Self::m_Gacha10)
        .Field("m_SliderTime", &Self::m_SliderTime)
        .Field("m_SliderTimeLabel", &Self::m_SliderTimeLabel)
        .Field("m_IsUsingTicket", &Self::m_IsUsingTicket)
        .Field("m_IsUsingMileage", &Self::m_IsUsingMileage)
        .Field("m_GachaInfo", &Self::m_GachaInfo)
        .Field("m_Panel", &Self::m_Panel)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("get_GachaInfo", &Self::get_GachaInfo)
        .Method("set_GachaInfo", &Self::set_GachaInfo)
        .Method("RefreshGachaInfo", &Self::RefreshGachaInfo)
        .Method("UpdateEndTime", &Self::UpdateEndTime)
        .Method("OnBannerFocusOn", &Self::OnBannerFocusOn)
        .Method("InvokeStartMoveBtns", &Self::InvokeStartMoveBtns)
        .Method("StartMoveBtns", &Self::StartMoveBtns)
        .Method("OnBtnsMoved", &Self::OnBtnsMoved)
        .Method("OnClickLeftBtn", &Self::OnClickLeftBtn)
        .Method("OnClickRightBtn", &Self::OnClickRightBtn)
        .Method("OnClickGo1Btn", &Self::OnClickGo1Btn)
        .Method("OnConfirmGo1", &Self::OnConfirmGo1)
        .Method("OnClickGo10Btn", &Self::OnClickGo10Btn)
        .Method("OnConfirmGo10", &Self::OnConfirmGo10)
        .Method("CheckGachaStart", &Self::CheckGachaStart)
        .Method("OnClickCardListBtn", &Self::OnClickCardListBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGachaSceneTabClasses()
{
    // Another class defined in this file would need its own call here.
    brask::ClassOf<GachaSceneTab>();
}
} // namespace game
