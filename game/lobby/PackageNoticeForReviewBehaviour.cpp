/*
 * Drives a notice whose buttons follow the offers held by CashPriceManager. Refresh copies that
 * state into the visibility of the buttons and lays them out again, while the click handlers ask
 * for the matching box. The handlers read the manager again at click time, so nothing about an
 * offer is stored here. Stop hides the whole notice, and a later Refresh brings it back.
 */
#include "game/lobby/PackageNoticeForReviewBehaviour.h"

#include "game/lobby/PackageNoticeBehaviour.h" // IsPackageOnOffer
#include "game/core/ScreenBasics.h"
#include "game/core/ScreenCall.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CashPriceManager.h"
#include "game/shop/ShopReplies.h" // BuildDefaultPackage
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIGrid.h"

namespace game
{
namespace
{
// The monthly box of a review package.
void OpenMonthly(int32_t id, double endTime)
{
    // The arguments go by position: the package id first, then the end time converted to ticks.
    CashPriceManager::AskPackageBox({ScreenCallKind::MsgBoxMonthlyPackageExt_OpenSafe,
                                     {static_cast<int64_t>(id), CashPriceManager::EndTicks(endTime)}});
}
} // namespace

void PackageNoticeForReviewBehaviour::Refresh()
{
    const CashPriceManager& p = CashPriceManager::Instance();
    if (brask::IsAlive(m_1YearPackObj.Get()))
    {
        brask::Ref<KestoEngine::Transform> at = m_1YearPackObj->get_transform();
        KestoEngine::Vector3 local = at->get_localPosition();
        // Only the height is reset; x and z keep their values. The vector is a local value, so it
        // has to be written back with set_localPosition.
        local.y = 0;
        at->set_localPosition(local);
    }
    SetShown(m_1YearPackObj.Get(),
             IsPackageOnOffer(p.OneYearPackageID, p.OneYearPackageEndTime, p.OneYearPackageRemainCnt));
    // Undoes an earlier Stop, which switched off this same object.
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    SetShown(m_BonusPackageObj.Get(),
             IsPackageOnOffer(p.BonusPackageID, p.BonusPackageEndTime, p.BonusPackageRemainCnt));
    SetShown(m_SuperbPackageObj.Get(), IsPackageOnOffer(p.SuperbPackageID_ForReview, p.SuperbPackageEndTime_ForReview,
                                                        p.SuperbPackageRemainCnt_ForReview));
    SetShown(m_LegendPackageObj.Get(), IsPackageOnOffer(p.LegendPackageID_ForReview, p.LegendPackageEndTime_ForReview,
                                                        p.LegendPackageRemainCnt_ForReview));
    // The daily package is judged by its id alone: 0 means none, and no end time or remaining
    // count is consulted.
    SetShown(m_DailyPackageObj.Get(), p.DailyPackageID_ForReview != 0);
    // Runs last so that the grid works on the final set of shown buttons.
    if (brask::IsAlive(m_Grid.Get()))
        m_Grid->Reposition();
}

void PackageNoticeForReviewBehaviour::Stop()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void PackageNoticeForReviewBehaviour::StopAndReqInfo(bool bCompleteCoolTm)
{
    // Hiding comes first because Refresh activates the object again. With false the notice ends up
    // visible and current; with true it stays hidden here and a request goes to the server
    // instead.
    Stop();
    if (!bCompleteCoolTm)
        Refresh();
    else
        ServerLink::ReqSendMsg(BuildDefaultPackage(), false);
}

void PackageNoticeForReviewBehaviour::OnClickBonus()
{
    CashPriceManager::Instance().OpenBonusPackagePopup();
}

void PackageNoticeForReviewBehaviour::OnClickSuperb()
{
    const CashPriceManager& p = CashPriceManager::Instance();
    OpenMonthly(p.SuperbPackageID_ForReview, p.SuperbPackageEndTime_ForReview);
}

void PackageNoticeForReviewBehaviour::OnClickLegend()
{
    const CashPriceManager& p = CashPriceManager::Instance();
    OpenMonthly(p.LegendPackageID_ForReview, p.LegendPackageEndTime_ForReview);
}

void PackageNoticeForReviewBehaviour::OnClickDaily()
{
    // Unlike the monthly boxes, this one gets the id only, with no end time.
    CashPriceManager::AskPackageBox({ScreenCallKind::MsgBoxDailyackageExt_OpenSafe,
                                     {static_cast<int64_t>(CashPriceManager::Instance().DailyPackageID_ForReview)}});
}

void PackageNoticeForReviewBehaviour::Register(brask::ClassBuilder<PackageNoticeForReviewBehaviour>& c)
{
    using Self = PackageNoticeForReviewBehaviour;
    c.Name("", "PackageNoticeForReviewBehaviour")
        .Field("m_BonusPackageObj", &Self::m_BonusPackageObj)
        .Field("m_SuperbPackageObj", &Self::m_SuperbPackageObj)
        .Field("m_LegendPackageObj", &Self::m_LegendPackageObj)
        .Field("m_DailyPackageObj", &Self::m_DailyPackageObj)
        .Field("m_1YearPackObj", &Self::m_1YearPackObj)
        .Field("m_Grid", &Self::m_Grid)
        .Method("Refresh", &Self::Refresh)
        .Method("Stop", &Self::Stop)
        .Method("StopAndReqInfo", &Self::StopAndReqInfo)
        .Method("OnClickBonus", &Self::OnClickBonus)
        .Method("OnClickSuperb", &Self::OnClickSuperb)
        .Method("OnClickLegend", &Self::OnClickLegend)
        .Method("OnClickDaily", &Self::OnClickDaily);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPackageNoticeForReviewBehaviourClasses()
{
    brask::ClassOf<PackageNoticeForReviewBehaviour>();
}
} // namespace game
