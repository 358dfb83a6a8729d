/*
 * Counts free refreshes up on the device and draws the countdown to the next one. Init takes the
 * count and the due time, draws once and starts a routine that calls UpdateCoolTime after each
 * fixed update. When the due time passes, UpdateCoolTime raises the count through
 * set_RefreshFreeCnt and either sets the next due time or clears m_HasChargeCompleteTime, which
 * ends the routine. Init can then start it afresh.
 */
#include "game/shop/TransferMarketRefresh.h"

#include <algorithm>

#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
void SetActive(KestoEngine::GameObject* go, bool active)
{
    if (brask::IsAlive(go))
        go->SetActive(active);
}

void ShowTime(zunda::UILabel* label, const std::string& text, float alpha)
{
    if (!brask::IsAlive(label))
        return;
    label->set_text(brask::String::New(text));
    label->set_alpha(alpha);
}
} // namespace

void TransferMarketRefresh::set_RefreshFreeCnt(int32_t value)
{
    // Only the upper end is limited: 5 is kept as 3. With 2, the first two icons show along with
    // the free mark; with 0, no icon shows and the crystal mark takes its place.
    m_RefreshFreeCnt = std::min(value, RefreshFreeMaxCnt);
    for (int32_t i = 0; m_CntIconObjList != nullptr && i < m_CntIconObjList->get_Count(); ++i)
        SetActive(m_CntIconObjList->get_Item(i), i < m_RefreshFreeCnt);
    SetActive(m_FindObj.Get(), m_RefreshFreeCnt > 0);
    SetActive(m_CashObj.Get(), m_RefreshFreeCnt == 0);
}

void TransferMarketRefresh::Init(int32_t refreshFreeCnt, System::DateTime chargeCompleteTime)
{
    // The count goes in before UpdateCoolTime(true), which compares it with the maximum.
    set_RefreshFreeCnt(refreshFreeCnt);
    m_HasChargeCompleteTime = true;
    m_ChargeCompleteTime = chargeCompleteTime;
    UpdateCoolTime(true);
    // Without this stop, a second Init would leave the earlier routine running beside the new one.
    StopAllCoroutines();
    StartCoroutine(brask::String::New("UpdateCoolTimeRoutine"));
}

void TransferMarketRefresh::UpdateCoolTime(bool bInit)
{
    if (!m_HasChargeCompleteTime)
        return;
    const System::DateTime now = System::DateTime::get_Now();
    const int64_t left = (m_ChargeCompleteTime - now).get_Ticks();
    if (left <= 0 || (bInit && m_RefreshFreeCnt == RefreshFreeMaxCnt))
    {
        ShowTime(m_TimeLabel.Get(), "0:00:00", kIdleAlpha);
        // At Init the given count stands, even if the due time has passed. Later a passed time
        // adds one: from 1 the count goes to 2 and a new wait of two hours starts at now; from 2
        // it goes to 3 and nothing stays pending.
        if (!bInit)
            set_RefreshFreeCnt(m_RefreshFreeCnt + 1);
        m_HasChargeCompleteTime = m_RefreshFreeCnt < RefreshFreeMaxCnt;
        if (m_HasChargeCompleteTime)
            m_ChargeCompleteTime = now.AddHours(RefreshFreeCntChargeCoolTimeHour);
        return;
    }
    // The hours, minutes and seconds components of what is left (a countdown never reaches a day).
    const int64_t seconds = left / System::DateTime::kTicksPerSecond;
    // Part seconds are dropped: 5025 seconds left show as 1:23:45.
    ShowTime(m_TimeLabel.Get(),
             FormatValues("{0}:{1:d2}:{2:d2}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60),
             kRunningAlpha);
}

brask::Enumerator TransferMarketRefresh::UpdateCoolTimeRoutine()
{
    while (m_HasChargeCompleteTime)
    {
        co_yield KestoEngine::WaitForFixedUpdate::New();
        UpdateCoolTime(false);
    }
}

void TransferMarketRefresh::Register(brask::ClassBuilder<TransferMarketRefresh>& c)
{
    using Self = TransferMarketRefresh;
    c.Name("", "TransferMarketRefresh")
        .Field("m_CntIconObjList", &Self::m_CntIconObjList)
        .Field("m_TimeLabel", &Self::m_TimeLabel)
        .Field("m_FindObj", &Self::m_FindObj)
        .Field("m_CashObj", &Self::m_CashObj)
        .Field("m_RefreshBtn", &Self::m_RefreshBtn)
        .Field("m_RefreshFreeCnt", &Self::m_RefreshFreeCnt)
        .Method("set_RefreshFreeCnt", &Self::set_RefreshFreeCnt)
        .Method("UpdateCoolTime", &Self::UpdateCoolTime)
        .Method("UpdateCoolTimeRoutine", &Self::UpdateCoolTimeRoutine);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTransferMarketRefreshClasses()
{
    brask::ClassOf<TransferMarketRefresh>();
}
} // namespace game
