// The option re-grant of the stone enchant popup: a stone at its top level gets an offer of new
// options for the dimension stones of its enchant row's price; the offer waits in the inventory
// (its pending re-grant stone) until the player keeps the old set (refunded half the price,
// rounded up) or takes the new one. The re-grant popup shows the price and the request, or, while
// an offer is pending, the way back to the choice; the choice popup shows the old and the new set
// side by side, the chosen one moving to the middle over the confirm bar. Both are panels of the
// popup, hidden by its close and by their own back key; the offer stays pending until a choice is
// confirmed.
#include <cmath>
#include <string>

#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h" // the stone requests
#include "game/player/VornStone.h"
#include "game/stones/StoneTexts.h"
#include "game/stones/StoneWidgets.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/ItemsRows.gen.h"
#include "scripting-api/behaviours/Behaviours.h"    // WaitForSeconds
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"

namespace game
{
namespace
{
using stonetexts::SetText;
using stonetexts::TextOf;
using stonewidgets::SetShown;
using stonewidgets::TweenOf;

constexpr int32_t kNoChoice = -1;
constexpr int32_t kKeepOld = 0;
constexpr int32_t kTakeNew = 1;

VornStone* PendingOffer()
{
    return VornStoneInventory::get_Instance()->get_OptRefershVornStone();
}

void ShowStone(VornStoneBehaviour* view, VornStone* stone)
{
    if (brask::IsAlive(view))
        view->set_StoneInfo(stone);
}

void Replay(zunda::UITweener* tween)
{
    if (tween == nullptr)
        return;
    tween->Reset();
    tween->Play(true);
}

void PlayBack(zunda::UITweener* tween)
{
    if (tween != nullptr)
        tween->Play(false);
}

zunda::TweenPosition* SlideOf(KestoEngine::GameObject* obj)
{
    return TweenOf<zunda::TweenPosition>(obj);
}

zunda::TweenTransform* MoveOf(KestoEngine::GameObject* obj)
{
    return TweenOf<zunda::TweenTransform>(obj);
}
} // namespace

int32_t VSEnchantPopupUI::OptRefund(int32_t price)
{
    return static_cast<int32_t>(std::ceil(static_cast<float>(price) * c_RefundShare));
}

void VSEnchantPopupUI::HideOptPanels()
{
    SetShown(m_OptRefreshPopupObj.Get(), false);
    SetShown(m_OptSelectPopupObj.Get(), false);
}

void VSEnchantPopupUI::OnClickOptRefreshBtn()
{
    if (VornStone* pending = PendingOffer())
    {
        // The offer waiting for its choice comes first, whichever stone the popup shows.
        ShowStone(m_RefreshTop.Get(), pending);
        SetShown(m_OptRefreshPopupObj.Get(), true);
        SetShown(m_OptRefreshFirstObj.Get(), false);
        SetShown(m_OptRefreshRefreshingObj.Get(), true);
        return;
    }
    if (m_StoneInfo == nullptr)
        return;
    ShowStone(m_RefreshTop.Get(), m_StoneInfo.Get());
    SetShown(m_OptRefreshPopupObj.Get(), true);
    SetShown(m_OptRefreshFirstObj.Get(), true);
    SetShown(m_OptRefreshRefreshingObj.Get(), false);
    Enchant* row = EnchantRowOf(m_StoneInfo.Get(), false);
    const int32_t price = row != nullptr ? row->get_Sp_Option_refresh_cost() : 0;
    SetText(m_OptRefreshPriceLabel.Get(), std::to_string(price));
    SetText(m_OptRefreshDescLabel.Get(), FormatValues(TextOf("ui_item_enchant_option_refresh_caution1"), price));
}

void VSEnchantPopupUI::OnClickOptRefreshFirst()
{
    if (m_StoneInfo == nullptr)
        return;
    ServerLink::ReqSendMsg(BuildOptionRegrant(m_StoneInfo->get_Handle()), false);
}

void VSEnchantPopupUI::OnClickOptRefreshing()
{
    if (VornStone* pending = PendingOffer();
        pending != nullptr && brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_activeInHierarchy())
        StartCoroutine(ShowOptSelect(pending->get_Handle()));
}

void VSEnchantPopupUI::OnClickOptRefreshClose()
{
    SetShown(m_OptRefreshPopupObj.Get(), false);
}

void VSEnchantPopupUI::OnRecvOptRefresh(const BasicItem& item)
{
    // A popup closed meanwhile shows nothing; the offer waits for the re-grant button.
    if (brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_activeInHierarchy())
        StartCoroutine(ShowOptSelect(item.sid));
}

brask::Enumerator VSEnchantPopupUI::ShowOptSelect(int64_t sid)
{
    VornStoneInventory* stones = VornStoneInventory::get_Instance();
    if (!stones->get_IsInit())
    {
        ServerLink::ReqSendMsg(BuildItemList(), false);
        while (!VornStoneInventory::get_Instance()->get_IsInit())
            co_yield KestoEngine::WaitForSeconds::New(c_ListWaitSeconds);
    }
    brask::Ref<VornStone> old = VornStoneInventory::get_Instance()->GetVornStone(sid);
    brask::Ref<VornStone> offer = PendingOffer();
    if (old == nullptr || offer == nullptr)
    {
        KestoEngine::Debug::Log(brask::String::New("The option choice for stone " + std::to_string(sid) +
                                                   " has no held stone or no pending offer; it is not shown"));
        co_return;
    }
    m_selectOpt = kNoChoice;
    SetShown(m_OptRefreshPopupObj.Get(), false);
    for (KestoEngine::GameObject* panel : {m_OptSelectPopupObj.Get(), m_OptSelectPopupNewObj.Get(),
                                           m_OptSelectPopupOldObj.Get(), m_OptSelectConfirmObj.Get()})
        SetShown(panel, true);
    Enchant* row = EnchantRowOf(old.Get(), false);
    const int32_t refund = OptRefund(row != nullptr ? row->get_Sp_Option_refresh_cost() : 0);
    SetText(m_OptSelectOldRefundLabel.Get(), FormatValues(TextOf("ui_item_enchant_option_refresh_return"), refund));
    SetText(m_OptSelectOldRefundResultLabel.Get(),
            FormatValues(TextOf("ui_item_enchant_option_refresh_reurnmail"), refund));
    SetShown(m_OptSelectRefundObject.Get(), false);
    for (KestoEngine::GameObject* panel :
         {m_OptSelectPopupNewObj.Get(), m_OptSelectPopupOldObj.Get(), m_OptSelectPopupTopObj.Get()})
        Replay(SlideOf(panel));
    // The confirm bar waits at the start of its slide in, out of view, until a set is chosen.
    if (zunda::TweenPosition* bar = SlideOf(m_OptSelectConfirmObj.Get()))
    {
        bar->Reset();
        if (bar->get_direction() == AnimationOrTween::Direction::Reverse)
        {
            bar->Play(true);
            bar->ResetAndStop();
        }
    }
    ShowStone(m_SelectBef.Get(), old.Get());
    ShowStone(m_SelectAft.Get(), offer.Get());
}

void VSEnchantPopupUI::OnClickOptSelectOld()
{
    if (m_selectOpt != kNoChoice)
        return;
    m_selectOpt = kKeepOld;
    SetShown(m_OptSelectPopupNewObj.Get(), false);
    SetShown(m_OptSelectPopupOldObj.Get(), true);
    SetShown(m_OptSelectOldRefundNotice.Get(), true);
    Replay(MoveOf(m_OptSelectPopupOldObj.Get()));
    Replay(SlideOf(m_OptSelectConfirmObj.Get()));
    PlayBack(SlideOf(m_OptSelectPopupTopObj.Get()));
}

void VSEnchantPopupUI::OnClickOptSelectNew()
{
    if (m_selectOpt != kNoChoice)
        return;
    m_selectOpt = kTakeNew;
    SetShown(m_OptSelectPopupNewObj.Get(), true);
    SetShown(m_OptSelectPopupOldObj.Get(), false);
    SetShown(m_OptSelectOldRefundNotice.Get(), false);
    Replay(MoveOf(m_OptSelectPopupNewObj.Get()));
    Replay(SlideOf(m_OptSelectConfirmObj.Get()));
    PlayBack(SlideOf(m_OptSelectPopupTopObj.Get()));
}

void VSEnchantPopupUI::OnClickOptSelectConfirmCancel()
{
    if (m_selectOpt == kNoChoice)
        return;
    KestoEngine::GameObject* chosen =
        m_selectOpt == kKeepOld ? m_OptSelectPopupOldObj.Get() : m_OptSelectPopupNewObj.Get();
    KestoEngine::GameObject* other =
        m_selectOpt == kKeepOld ? m_OptSelectPopupNewObj.Get() : m_OptSelectPopupOldObj.Get();
    m_selectOpt = kNoChoice;
    SetShown(other, true);
    Replay(SlideOf(other));
    PlayBack(MoveOf(chosen));
    PlayBack(SlideOf(m_OptSelectConfirmObj.Get()));
    Replay(SlideOf(m_OptSelectPopupTopObj.Get()));
}

void VSEnchantPopupUI::OnClickOptSelectConfirm()
{
    VornStone* pending = PendingOffer();
    // Only a made choice for a pending offer goes out: the server knows no other answer.
    if (m_selectOpt == kNoChoice || pending == nullptr)
        return;
    ServerLink::ReqSendMsg(BuildOptionRegrantCommit(pending->get_Handle(), m_selectOpt), false);
}

void VSEnchantPopupUI::OnRecvOptSelectDone(const BasicItem& item)
{
    const bool refresh = m_StoneInfo != nullptr && item.sid == m_StoneInfo->get_Handle();
    if (m_selectOpt != kKeepOld)
    {
        HideOptPanels();
        if (refresh)
            RefreshTop(-1);
        return;
    }
    SetShown(m_OptSelectConfirmObj.Get(), false);
    SetShown(m_OptSelectRefundObject.Get(), true);
    m_RefundRefresh = refresh;
    zunda::TweenPosition* slide = SlideOf(m_OptSelectRefundObject.Get());
    if (slide == nullptr)
    {
        StartCoroutine(CloseRefreshPop(refresh));
        return;
    }
    slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnRefundShown");
    Replay(slide);
}

void VSEnchantPopupUI::OnRefundShown(zunda::UITweener*)
{
    StartCoroutine(CloseRefreshPop(m_RefundRefresh));
}

brask::Enumerator VSEnchantPopupUI::CloseRefreshPop(bool refresh)
{
    co_yield KestoEngine::WaitForSeconds::New(c_RefundShowSeconds);
    HideOptPanels();
    if (refresh)
        RefreshTop(-1);
}
} // namespace game
