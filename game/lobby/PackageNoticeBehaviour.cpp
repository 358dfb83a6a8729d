/*
 * Refresh picks the packages on offer, puts the first bubble in m_CurPack and a second one in
 * m_NextPack, and starts PerformRoutine when there are two. The cycle then runs through tween
 * callbacks: the coroutine waits and plays the current bubble's tween, its finish calls
 * SwitchPack, which swaps the two and plays the other tween, and that finish calls StartPerform,
 * which wakes the coroutine. Stop takes all of this down again. On the review server Refresh, Stop
 * and StopAndReqInfo pass the call on to m_PackageNoticeForReview instead.
 */
#include "game/lobby/PackageNoticeBehaviour.h"

#include "game/core/OptionManager.h"
#include "game/core/ScreenBasics.h"
#include "game/lobby/PackageNoticeForReviewBehaviour.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/shop/ShopReplies.h"      // BuildDefaultPackage
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// A DateTime tick is 100 nanoseconds, so ten million make a second.
constexpr double kTicksPerSecond = 10000000.0;
// The pause before a refresh that does not ask the server.
constexpr float kRefreshDelay = 0.1f;

bool ReviewServer()
{
    // Without an options manager the answer is false and the normal notice runs.
    OptionManager* options = OptionManager::get_Instance();
    return options != nullptr && options->get_IsReviewServer();
}

void SetScale(zunda::TweenScale* tween, const KestoEngine::Vector3& scale)
{
    brask::Ref<KestoEngine::Transform>(tween->get_transform())->set_localScale(scale);
}
} // namespace

bool IsPackageOnOffer(int32_t id, double endTime, int32_t remainCnt)
{
    // This gives local time in seconds on the DateTime scale, counted from year 1, so endTime must
    // use the same scale. The end itself still counts: a package with endTime equal to now is on
    // offer.
    const double now = static_cast<double>(System::DateTime::get_Now().get_Ticks()) / kTicksPerSecond;
    return id != 0 && remainCnt > 0 && now <= endTime;
}

void PackageNoticeBehaviour::Refresh()
{
    if (ReviewServer())
    {
        if (brask::IsAlive(m_PackageNoticeForReview.Get()))
            m_PackageNoticeForReview->Refresh();
        return;
    }
    const CashPriceManager& prices = CashPriceManager::Instance();
    // Stop switches this object off, so it has to be on again before a coroutine is started below.
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    // The one-year object is set on its own and takes no part in the bubbles' switching.
    SetShown(m_1YearPackObj.Get(),
             IsPackageOnOffer(prices.OneYearPackageID, prices.OneYearPackageEndTime, prices.OneYearPackageRemainCnt));
    m_CurPack = nullptr;
    m_NextPack = nullptr;
    if (IsPackageOnOffer(prices.MonthlyPackageID, prices.MonthlyPackageEndTime, prices.MonthlyPackageRemainCnt))
    {
        m_CurPack = m_TwMonthlyPack;
        // Both stay null for any other monthly id; the bubble is then still shown, with the icon
        // and label it already had.
        const char* sprite = nullptr;
        const char* text = nullptr;
        if (prices.MonthlyPackageID == CashPriceManager::kMonthlyPackageA)
        {
            sprite = "package_mainNavi03";
            text = "ui_crystal_icon_litre";
        }
        else if (prices.MonthlyPackageID == CashPriceManager::kMonthlyPackageB)
        {
            sprite = "package_mainNavi04";
            text = "ui_crystal_icon_legend";
        }
        if (sprite != nullptr && brask::IsAlive(m_MonthlyIcon.Get()))
            m_MonthlyIcon->set_spriteName(brask::String::New(sprite));
        if (text != nullptr)
            boxes::SetLabel(m_MonthlyLabel.Get(), boxes::Text(brask::String::New(text)));
    }
    // The bonus bubble takes the first free slot. With both packages on offer the monthly one is
    // current and the bonus next; with the bonus alone it becomes current and next stays null.
    if (IsPackageOnOffer(prices.BonusPackageID, prices.BonusPackageEndTime, prices.BonusPackageRemainCnt))
        (m_CurPack != nullptr ? m_NextPack : m_CurPack) = m_TwBonusPack;
    if (!brask::IsAlive(m_CurPack.Get()))
    {
        // Passing false leaves the one-year object as it was set above.
        Stop(false);
        return;
    }
    SetShown(m_RotateEffObj.Get(), true);
    // The shown bubble rests at its tween's `from` scale and the waiting one at `to`, where
    // SwitchPack starts its backward play.
    SetScale(m_CurPack.Get(), m_CurPack->from);
    const bool switching = brask::IsAlive(m_NextPack.Get());
    if (switching)
        SetScale(m_NextPack.Get(), m_NextPack->to);
    SetShown(ObjectOf(m_CurPack.Get()), true);
    // A single package needs no coroutine; its bubble simply stays.
    if (switching)
        StartCoroutine(PerformRoutine());
}

brask::Enumerator PackageNoticeBehaviour::PerformRoutine()
{
    // The wait is made once and kept as a root: the engine only reads its seconds.
    static brask::GCHandle s_Wait(KestoEngine::WaitForSeconds::New(kPerformWait));
    // Each start takes a new number, so an older coroutine notices at its next check that it has
    // been replaced and ends.
    const int32_t loop = ++m_PerformLoop;
    for (;;)
    {
        co_yield static_cast<KestoEngine::WaitForSeconds*>(s_Wait.Target());
        if (!brask::IsAlive(m_CurPack.Get()))
            co_return;
        if (m_SwitchPackCall == nullptr)
            m_SwitchPackCall = zunda::UITweener::OnFinished::Create(this, "SwitchPack");
        m_CurPack->onFinished = m_SwitchPackCall;
        m_CurPack->Play(true);
        m_CurPack->Reset();
        // Waits for the next bubble's tween to finish (StartPerform) and performs again; a
        // coroutine started after this one waits in its place.
        if (loop != m_PerformLoop)
            co_return;
        // The request is cleared before the wait is announced, so one left from an earlier round
        // cannot end this wait at once.
        m_PerformAsked = false;
        m_PerformWaiting = true;
        while (!m_PerformAsked)
        {
            co_yield nullptr;
            if (loop != m_PerformLoop)
                co_return;
        }
        // A replaced coroutine returns above without touching this flag, because by then it
        // belongs to the newer one.
        m_PerformWaiting = false;
    }
}

void PackageNoticeBehaviour::SwitchPack(zunda::UITweener*)
{
    if (!brask::IsAlive(m_CurPack.Get()) || !brask::IsAlive(m_NextPack.Get()))
        return;
    // The outgoing bubble loses its callback and its tween is disabled before it is hidden, so it
    // cannot start another switch.
    m_CurPack->onFinished = nullptr;
    m_CurPack->set_enabled(false);
    SetShown(ObjectOf(m_CurPack.Get()), false);
    SetShown(ObjectOf(m_NextPack.Get()), true);
    if (m_StartPerformCall == nullptr)
        m_StartPerformCall = zunda::UITweener::OnFinished::Create(this, "StartPerform");
    m_NextPack->onFinished = m_StartPerformCall;
    // Played backward, the incoming bubble goes from `to` to `from`, its resting scale.
    m_NextPack->Play(false);
    m_NextPack->Reset();
    // After the swap m_CurPack is again the visible bubble, which OnClickBtn and the next round
    // rely on: monthly and bonus become bonus and monthly.
    std::swap(m_CurPack, m_NextPack);
}

void PackageNoticeBehaviour::StartPerform(zunda::UITweener*)
{
    // The waiting coroutine resumes after this frame's updates and starts the same wait a new
    // coroutine would start now, from this frame's time.
    if (m_PerformWaiting)
    {
        m_PerformAsked = true;
        return;
    }
    // Reached when no coroutine is waiting, for instance after OnDisable cleared the flag.
    StartCoroutine(PerformRoutine());
}

void PackageNoticeBehaviour::OnDisable()
{
    // If the flag stayed true after the coroutine was stopped, StartPerform would only set
    // m_PerformAsked, nobody would read it, and the switching would stand still.
    m_PerformWaiting = false;
}

void PackageNoticeBehaviour::Stop(bool bInclude1YearPack)
{
    if (ReviewServer())
    {
        if (brask::IsAlive(m_PackageNoticeForReview.Get()))
            m_PackageNoticeForReview->Stop();
        return;
    }
    // This also drops a delayed Refresh queued by StopAndReqInfo, which would otherwise bring the
    // notice back.
    CancelInvoke();
    StopAllCoroutines();
    m_PerformWaiting = false;
    // Both bubbles are reset, whichever is current, since a switch may be stopped halfway with
    // either one partly scaled.
    for (zunda::TweenScale* bubble : {m_TwMonthlyPack.Get(), m_TwBonusPack.Get()})
    {
        if (!brask::IsAlive(bubble))
            continue;
        bubble->onFinished = nullptr;
        SetScale(bubble, bubble->from);
        bubble->set_enabled(false);
        SetShown(ObjectOf(bubble), false);
    }
    m_CurPack = nullptr;
    m_NextPack = nullptr;
    SetShown(m_RotateEffObj.Get(), false);
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
    if (bInclude1YearPack)
        SetShown(m_1YearPackObj.Get(), false);
}

void PackageNoticeBehaviour::StopAndReqInfo(bool bCompleteCoolTm)
{
    if (ReviewServer())
    {
        if (brask::IsAlive(m_PackageNoticeForReview.Get()))
            m_PackageNoticeForReview->StopAndReqInfo(bCompleteCoolTm);
        return;
    }
    // Stop must come first: it cancels pending calls, so a Refresh queued before it would be lost.
    Stop(true);
    if (!bCompleteCoolTm)
        Invoke(brask::String::New("Refresh"), kRefreshDelay);
    else
        ServerLink::ReqSendMsg(BuildDefaultPackage(), false);
}

void PackageNoticeBehaviour::OnClickBtn()
{
    if (!brask::IsAlive(m_CurPack.Get()) || LobbyScreen::get_Instance() == nullptr)
        return;
    // The visible bubble decides which popup opens, compared by identity rather than by package
    // id.
    if (m_CurPack.Get() == m_TwMonthlyPack.Get())
        CashPriceManager::Instance().OpenMonthlyPackagePopup();
    else if (m_CurPack.Get() == m_TwBonusPack.Get())
        CashPriceManager::Instance().OpenBonusPackagePopup();
}

void PackageNoticeBehaviour::Register(brask::ClassBuilder<PackageNoticeBehaviour>& c)
{
    using Self = PackageNoticeBehaviour;
    // Refresh, SwitchPack and StartPerform are also called by name from this class, so renaming
    // one means changing those strings as well.
    c.Name("", "PackageNoticeBehaviour")
        .Field("m_RotateEffObj", &Self::m_RotateEffObj)
        .Field("m_TwMonthlyPack", &Self::m_TwMonthlyPack)
        .Field("m_TwBonusPack", &Self::m_TwBonusPack)
        .Field("m_MonthlyIcon", &Self::m_MonthlyIcon)
        .Field("m_MonthlyLabel", &Self::m_MonthlyLabel)
        .Field("m_1YearPackObj", &Self::m_1YearPackObj)
        .Field("m_PackageNoticeForReview", &Self::m_PackageNoticeForReview)
        .Field("m_CurPack", &Self::m_CurPack, BRASK_FIELD_PRIVATE)
        .Field("m_NextPack", &Self::m_NextPack, BRASK_FIELD_PRIVATE)
        .Method("Refresh", &Self::Refresh)
        .Method("Stop", &Self::Stop)
        .Method("StopAndReqInfo", &Self::StopAndReqInfo)
        .Method("OnClickBtn", &Self::OnClickBtn)
        .Method("StartPerform", &Self::StartPerform)
        .Method("OnDisable", &Self::OnDisable)
        .Method("SwitchPack", &Self::SwitchPack)
        .Method("PerformRoutine", &Self::PerformRoutine);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPackageNoticeBehaviourClasses()
{
    brask::ClassOf<PackageNoticeBehaviour>();
}
} // namespace game
