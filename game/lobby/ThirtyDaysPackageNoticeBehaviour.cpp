/*
 * Shows the lobby notice for the thirty-day crystal package and lets the player buy it or collect
 * the day's payment. Refresh reads the package's day and time from CashPriceManager and picks a
 * state; SetState sets the parts shown for it and starts the one coroutine that belongs to it. The
 * two time routines move the notice on by themselves, from waiting to collectable and from one
 * day's window to the next, until the day count passes kTermDays and the package is on offer
 * again. They share m_CurState, m_DayCnt and m_CoolEndTime.
 */
#include "game/lobby/ThirtyDaysPackageNoticeBehaviour.h"

#include <string>

#include "game/core/ScreenBasics.h"
#include "game/core/ScreenCall.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CashPriceManager.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
// A DateTime tick is 100 nanoseconds, so a second has ten million.
constexpr double kTicksPerSecond = 10000000.0;
constexpr double kDaySeconds = 86400.0;

// The seconds are counted from DateTime's tick zero, not from the Unix epoch: 1.5 gives 15,000,000
// ticks.
System::DateTime DateOf(double seconds)
{
    return System::DateTime::FromTicks(static_cast<int64_t>(seconds * kTicksPerSecond));
}
} // namespace

// Loads the price once. While the package row or its price is not there yet, m_HasPriceInfo stays
// false and the next Refresh tries again.
void ThirtyDaysPackageNoticeBehaviour::Init()
{
    if (m_HasPriceInfo)
        return;
    package* row = DBManager::get_Instance()->GetPackage(kPackageId);
    const BasicCash* price =
        row != nullptr ? CashPriceManager::Instance().GetCashPriceInfo(row->get_package_number1()) : nullptr;
    if (price == nullptr)
        return;
    m_PriceInfo = *price;
    m_HasPriceInfo = true;
    // What the package gives over its whole term: with stone 300 and bonus 40 it is 300 + 40 *
    // kTermDays.
    m_TotalCrystalCnt = price->stone + price->bonus * kTermDays;
}

// Can be called whenever the package data changes; it works out the state anew from the manager's
// values and does not depend on the state before.
void ThirtyDaysPackageNoticeBehaviour::Refresh()
{
    const CashPriceManager& prices = CashPriceManager::Instance();
    // An id of 0 means there is no package to show, so the notice is hidden altogether.
    if (prices.ThirtyDaysPackageID == 0)
    {
        Stop();
        return;
    }
    // Must come before SetState, which shows m_TotalCrystalCnt or the daily bonus from the price.
    Init();
    // Must also come before SetState, which starts no routine while the object is inactive.
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    const System::DateTime payment = DateOf(prices.ThirtyDaysPackageEndTime);
    // A negative day means no package is running, so it is offered for sale.
    if (prices.ThirtyDaysPackageDay < 0)
    {
        set_DayCnt(0);
        SetState(e30DaysPackageState::BUYABLE);
    }
    else if (payment.get_Ticks() >= System::DateTime::get_Now().get_Ticks())
    {
        // The payment time has not passed yet: m_CoolEndTime is the moment the wait ends.
        set_DayCnt(prices.ThirtyDaysPackageDay);
        m_CoolEndTime = payment;
        SetState(e30DaysPackageState::WAITING);
    }
    else
    {
        // The payment can be collected for 24 hours after its time.
        set_DayCnt(prices.ThirtyDaysPackageDay);
        // Here m_CoolEndTime is the end of the collecting window. With a payment time of 10:00 on
        // Monday and 15:00 now, it is 10:00 on Tuesday. If that end has passed too,
        // UpdateGettableTimeRoutine catches up day by day.
        m_CoolEndTime = payment.AddHours(24);
        SetState(e30DaysPackageState::GETTABLE);
    }
}

void ThirtyDaysPackageNoticeBehaviour::Stop()
{
    StopAllCoroutines();
    // With NONE, neither a click nor RestartCoroutine does anything until a later Refresh picks a
    // state.
    m_CurState = e30DaysPackageState::NONE;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

// Collects when a payment is ready and opens the purchase box when the package is on offer; a
// click while waiting does nothing. The state is not changed here.
void ThirtyDaysPackageNoticeBehaviour::OnClickBtn()
{
    if (m_CurState == e30DaysPackageState::GETTABLE)
    {
        ServerLink::ReqSendMsg(CS_WallJungEk::New(), false);
        return;
    }
    // The purchase needs the id in m_PriceInfo, so without a loaded price the click is dropped.
    if (m_CurState != e30DaysPackageState::BUYABLE || !m_HasPriceInfo)
        return;
    crystal* row = DBManager::get_Instance()->GetPurchaseCash(static_cast<int32_t>(m_PriceInfo.id));
    if (row != nullptr)
        CashPriceManager::AskPackageBox(
            {ScreenCallKind::MsgBox30DaysPackageExt_OpenSafe, {static_cast<int64_t>(row->get_crystal_package_id())}});
}

// Sets the day and its label. A day past the term also switches the notice to BUYABLE, so a caller
// that would set another state afterwards has to check m_DayCnt first, as the time routines do.
void ThirtyDaysPackageNoticeBehaviour::set_DayCnt(int32_t value)
{
    m_DayCnt = value;
    boxes::SetLabel(m_DayLabel.Get(), boxes::TextWith("ui_crystal_month_package_content8", value));
    if (value > kTermDays)
        SetState(e30DaysPackageState::BUYABLE);
}

void ThirtyDaysPackageNoticeBehaviour::SetState(e30DaysPackageState state)
{
    m_CurState = state;
    // Ends the routine of the former state, so two never write the same labels. The time routines
    // reach this from inside themselves, which is why they return soon after instead of looping
    // on.
    StopAllCoroutines();
    SetTitleLabelActive(state == e30DaysPackageState::BUYABLE);
    SetShown(m_SpinEffObj.Get(), state == e30DaysPackageState::GETTABLE);
    SetShown(m_GetObj.Get(), state == e30DaysPackageState::GETTABLE);
    SetShown(m_RemainTimeObj.Get(), state == e30DaysPackageState::WAITING);
    SetShown(m_DayObj.Get(), state != e30DaysPackageState::BUYABLE);
    // A buyer sees the crystals of the whole term; an owner sees those of a single day.
    const uint32_t crystals = state == e30DaysPackageState::BUYABLE ? m_TotalCrystalCnt : m_PriceInfo.bonus;
    boxes::SetLabel(m_CrystalCntLabel.Get(), brask::String::New(std::to_string(crystals)));
    // On an inactive object the state is only recorded; RestartCoroutine can start its routine
    // later from m_CurState.
    if (brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_activeInHierarchy())
        RestartCoroutine();
}

void ThirtyDaysPackageNoticeBehaviour::SetTitleLabelActive(bool active)
{
    if (brask::IsAlive(m_TitleLabel.Get()))
        brask::Ref<KestoEngine::GameObject>(m_TitleLabel->get_gameObject())->SetActive(active);
    // Showing the title starts it again from the package's name text, with the price coming
    // second.
    if (active)
        m_TitleLabelFlag = false;
}

void ThirtyDaysPackageNoticeBehaviour::RestartCoroutine()
{
    switch (m_CurState)
    {
        // Started by name, so the string must match the name given to Method in Register.
        case e30DaysPackageState::BUYABLE: StartCoroutine(brask::String::New("TitleLabelRoutine")); break;
        case e30DaysPackageState::WAITING: StartCoroutine(UpdateCoolTimeRoutine()); break;
        case e30DaysPackageState::GETTABLE: StartCoroutine(UpdateGettableTimeRoutine()); break;
        default: break;
    }
}

brask::Enumerator ThirtyDaysPackageNoticeBehaviour::TitleLabelRoutine()
{
    // The title's key, the empty text and the wait between the two titles, made once and kept as
    // roots: the routine switches the title every few seconds for as long as the lobby stands, and
    // leaves nothing behind for the collector each time. The engine only reads a wait's seconds.
    static brask::GCHandle s_Key(brask::String::New("ui_crystal_month_package_content1"));
    static brask::GCHandle s_Empty(brask::String::New(""));
    static brask::GCHandle s_Wait(KestoEngine::WaitForSeconds::New(kTitleSwitch));
    for (;;)
    {
        brask::String* text = nullptr;
        // The flag picks the text: the fixed title while false, the price while true, or an empty
        // text when no price is loaded.
        if (!m_TitleLabelFlag)
            text = boxes::Text(static_cast<brask::String*>(s_Key.Target()));
        else if (m_HasPriceInfo)
            text =
                UIUtil::GetPriceText(DBManager::get_Instance()->GetPurchaseCash(static_cast<int32_t>(m_PriceInfo.id)));
        else
            text = static_cast<brask::String*>(s_Empty.Target());
        boxes::SetLabel(m_TitleLabel.Get(), text);
        co_yield static_cast<KestoEngine::WaitForSeconds*>(s_Wait.Target());
        // Flipped after the wait, so each text stays for the full kTitleSwitch.
        m_TitleLabelFlag = !m_TitleLabelFlag;
    }
}

brask::Enumerator ThirtyDaysPackageNoticeBehaviour::UpdateCoolTimeRoutine()
{
    for (;;)
    {
        co_yield KestoEngine::WaitForFixedUpdate::New();
        const System::TimeSpan left = m_CoolEndTime - System::DateTime::get_Now();
        // The part of a day still to wait, kept within 0 and 1. The bar shows the opposite: with 6
        // hours left the ratio is 0.25 and the bar stands at 0.75. With more than a day left it
        // stays at 0.
        float ratio = static_cast<float>(left.get_TotalSeconds() / kDaySeconds);
        ratio = ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
        const float value = 1.0f - ratio;
        if (brask::IsAlive(m_RemainTimeProgressBar.Get()))
            m_RemainTimeProgressBar->set_sliderValue(value);
        boxes::SetLabel(m_RemainTimeLabel.Get(),
                        UIUtil::ConvertToRemainTimeBuff(left, brask::String::New("ui_buffevent_day_title")));
        // The bar is full only when no time is left; until then the routine goes on to the next
        // step.
        if (value < 1.0f)
            continue;
        set_DayCnt(m_DayCnt + 1);
        // The term is over and set_DayCnt has already made the notice BUYABLE; going on would
        // overwrite that with GETTABLE.
        if (m_DayCnt > kTermDays)
            co_return;
        // Changes the meaning of m_CoolEndTime from the payment time to the end of its collecting
        // window, and must be done before SetState starts the routine that reads it.
        m_CoolEndTime = m_CoolEndTime.AddHours(24);
        SetState(e30DaysPackageState::GETTABLE);
        co_return;
    }
}

// Watches the collecting window. It moves one day per fixed update, so a long absence is made up
// in a few steps: if the window's end passed 26 hours ago, the day goes up by two and the end
// moves 48 hours, to 22 hours from now.
brask::Enumerator ThirtyDaysPackageNoticeBehaviour::UpdateGettableTimeRoutine()
{
    for (;;)
    {
        co_yield KestoEngine::WaitForFixedUpdate::New();
        if (m_CoolEndTime.get_Ticks() > System::DateTime::get_Now().get_Ticks())
            continue;
        // The payment was not collected within its 24 hours: the next day's window opens.
        set_DayCnt(m_DayCnt + 1);
        // set_DayCnt has put the package back on offer, so this routine must not open another
        // window.
        if (m_DayCnt > kTermDays)
            co_return;
        m_CoolEndTime = m_CoolEndTime.AddHours(24);
    }
}

void ThirtyDaysPackageNoticeBehaviour::Register(brask::ClassBuilder<ThirtyDaysPackageNoticeBehaviour>& c)
{
    using Self = ThirtyDaysPackageNoticeBehaviour;
    // The method names given here are what calls by name look up, among them the StartCoroutine
    // for the title. m_PriceInfo and m_HasPriceInfo are not registered and are known to the C++
    // code only.
    c.Name("", "ThirtyDaysPackageNoticeBehaviour")
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_SpinEffObj", &Self::m_SpinEffObj)
        .Field("m_CrystalCntLabel", &Self::m_CrystalCntLabel)
        .Field("m_RemainTimeObj", &Self::m_RemainTimeObj)
        .Field("m_RemainTimeProgressBar", &Self::m_RemainTimeProgressBar)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Field("m_DayObj", &Self::m_DayObj)
        .Field("m_DayLabel", &Self::m_DayLabel)
        .Field("m_GetObj", &Self::m_GetObj)
        .Field("m_TotalCrystalCnt", &Self::m_TotalCrystalCnt, BRASK_FIELD_PRIVATE)
        .Field("m_CurState", &Self::m_CurState, BRASK_FIELD_PRIVATE)
        .Field("m_TitleLabelFlag", &Self::m_TitleLabelFlag, BRASK_FIELD_PRIVATE)
        .Field("m_CoolEndTime", &Self::m_CoolEndTime, BRASK_FIELD_PRIVATE)
        .Field("m_DayCnt", &Self::m_DayCnt, BRASK_FIELD_PRIVATE)
        .Method("Refresh", &Self::Refresh)
        .Method("Stop", &Self::Stop)
        .Method("OnClickBtn", &Self::OnClickBtn)
        .Method("SetState", &Self::SetState)
        .Method("SetTitleLabelActive", &Self::SetTitleLabelActive)
        .Method("RestartCoroutine", &Self::RestartCoroutine)
        .Method("UpdateCoolTimeRoutine", &Self::UpdateCoolTimeRoutine)
        .Method("UpdateGettableTimeRoutine", &Self::UpdateGettableTimeRoutine)
        .Method("TitleLabelRoutine", &Self::TitleLabelRoutine)
        .Method("Init", &Self::Init)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

BRASK_ENUM_REGISTER(game::e30DaysPackageState)
{
    c.Name("", "e30DaysPackageState").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterThirtyDaysPackageNoticeBehaviourClasses()
{
    brask::ClassOf<ThirtyDaysPackageNoticeBehaviour>();
}
} // namespace game
