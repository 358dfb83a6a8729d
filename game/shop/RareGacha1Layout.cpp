/*
 * Chooses what the one-pull and ten-pull gacha layouts show as their cost. For one pull, OnEnable
 * first asks UpdateFreeGachaTime whether the pull is free, and only if not picks the friend, cash
 * or ticket look; FixedUpdate repeats the free check so that the free look appears when the wait
 * ends. The looks share the value label and partly the title, so the unwanted ones are switched
 * off before the wanted one is switched on. The ten-pull layout has no free state and chooses
 * between friend and cash only.
 */
#include "game/shop/RareGacha1Layout.h"

#include <string>

#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerAssetUpdater.h"
#include "game/player/ScreenServices.h"
#include "game/shop/GachaViews.h"
#include "game/shop/GachaScenePanel.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
using gachaview::Restart;
using gachaview::Show;

// In this file these one-pull prices are only written to the value label; nothing here charges
// them.
constexpr int32_t kMileagePrice = 1;
constexpr int32_t kCashPrice = 30;
constexpr int32_t kFriendPrice = 200;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

// Number and colour are set together because the looks share one label, and neither may stay
// behind from the look before.
void Price(zunda::UILabel* label, int32_t value, KestoEngine::Color colour)
{
    if (!brask::IsAlive(label))
        return;
    label->set_text(Str(std::to_string(value)));
    label->set_color(colour);
}

// While this tutorial runs, UpdateFreeGachaTime holds back the free look.
bool NormalTutorialRuns()
{
    return TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
}

// The gacha screen's asset updater, which writes the ticket count into its ticket label.
PlayerAssetUpdater* Updater()
{
    // Null when there is no gacha screen, so callers must test the result.
    GachaScenePanel* screen = GachaScenePanel::get_Instance();
    return screen != nullptr ? screen->get_gameObject()->GetComponent<PlayerAssetUpdater>() : nullptr;
}

void PointTicketLabel(zunda::UILabel* label)
{
    if (PlayerAssetUpdater* updater = Updater())
    {
        // The updater writes to whichever label it holds. Null takes the label away, so a later
        // update cannot put the ticket count over a cash price; a real label must be set before
        // UpdateData, which then fills it at once.
        updater->m_GachaTicketLabel = label;
        if (label != nullptr)
            updater->UpdateData();
    }
}
} // namespace

void RareGacha1Layout::OnEnable()
{
    // True means the free look is already in place, and a paid look must not be put over it.
    if (UpdateFreeGachaTime(true))
        return;
    if (IsFriendTab())
    {
        // FriendOnOff(true) has to come after NormalCashOnOff(false): both switch
        // m_NormalTitleObj, and the other order would leave the title hidden.
        MileageOnOff(false);
        TicketOnOff(false);
        NormalCashOnOff(false);
        FriendOnOff(true);
        return;
    }
    MileageOnOff(false);
    // Tickets go before cash: with 1 ticket the ticket look shows, with 0 the cash look at 30.
    if (PlayerAssetManager::get_Instance().get_GachaTicket() <= 0)
    {
        TicketOnOff(false);
        FriendOnOff(false);
        // Comes after FriendOnOff(false), which hides the title the cash look also uses.
        NormalCashOnOff(true);
    }
    else
    {
        NormalCashOnOff(false);
        FriendOnOff(false);
        TicketOnOff(true);
    }
}

void RareGacha1Layout::FixedUpdate()
{
    // The result is not needed: while the pull is not free, the look OnEnable chose stays.
    UpdateFreeGachaTime(false);
}

bool RareGacha1Layout::UpdateFreeGachaTime(bool bForced)
{
    // A forced call strips the free look, so that the code below decides afresh. An unforced call
    // returns early when the bar is at 0 or less, the free icon is on and no NORMAL tutorial runs;
    // without that, both tweens would restart on every FixedUpdate and never get past their
    // beginning.
    if (bForced)
    {
        Show(m_FreeIconObj.Get(), false);
        if (m_FreeProgressBarTw != nullptr)
        {
            // Full alpha is restored before the tween is disabled, or the bar could stay half
            // faded.
            m_FreeProgressBarTw->set_alpha(1.0f);
            m_FreeProgressBarTw->set_enabled(false);
        }
        Show(m_ValueLabel.Get(), true);
    }
    else if (!NormalTutorialRuns() && m_FreeProgressBar != nullptr && m_FreeProgressBar->get_sliderValue() <= 0.0f &&
             brask::IsAlive(m_FreeIconObj.Get()) && m_FreeIconObj->get_activeSelf())
        return true;
    const bool friendTab = IsFriendTab();
    const double now = GachaLocalNow();
    // The friend tab has its own next free time and waiting term, apart from those of the other
    // tab.
    const double t = friendTab ? GachaScenePanel::NextFreeFriendGacha : GachaScenePanel::NextFreeGacha;
    const bool free = friendTab ? GachaScenePanel::IsFreeFriendGachaTime(now) : GachaScenePanel::IsFreeGachaTime(now);
    // The bar is set whether or not the pull is free, since the early return above reads its value
    // on the next unforced call.
    if (m_FreeProgressBar != nullptr)
        UIUtil::SetRemainTime(m_FreeProgressBar.Get(), GachaLocalTime(t),
                              friendTab ? GachaScenePanel::FreeFriendGachaTermSec : GachaScenePanel::FreeGachaTermSec,
                              true);
    // During the tutorial a pull whose free time has come is still treated as not free: the
    // countdown label is written and false returned.
    if (free && !NormalTutorialRuns())
    {
        boxes::SetLabel(m_FreeProgressBarLabel.Get(), boxes::Text(Str("ui_pull_free_basic")));
        Show(m_FreeIconObj.Get(), true);
        boxes::SetLabel(m_FreeIconLabel.Get(), boxes::Text(Str(friendTab ? "ui_pull_free_2_5" : "ui_pull_free_3_5")));
        if (m_FreeIconTw != nullptr)
        {
            // Reset comes first so that the tween plays from its beginning even if it has run
            // before.
            m_FreeIconTw->Reset();
            m_FreeIconTw->Play(true);
        }
        if (brask::IsAlive(m_FreeIconObj.Get()))
        {
            // The icon's "Top" and "Bottom" parts are hidden in one case only: outside the friend
            // tab while IsFullPatPat is true.
            const bool marks = friendTab || !GachaScenePanel::IsFullPatPat();
            brask::Ref<KestoEngine::Transform> mark = m_FreeIconObj->get_transform();
            for (const char* child : {"Top", "Bottom"})
                if (brask::Ref<KestoEngine::Transform> part = mark->Find(Str(child)))
                    brask::Ref<KestoEngine::GameObject>(part->get_gameObject())->SetActive(marks);
        }
        if (m_FreeProgressBarTw != nullptr)
        {
            m_FreeProgressBarTw->Reset();
            m_FreeProgressBarTw->Play(true);
        }
        // The price is hidden while the pull is free; the next forced call shows the label again.
        Show(m_ValueLabel.Get(), false);
        MileageOnOff(false);
        NormalCashOnOff(false);
        FriendOnOff(false);
        TicketOnOff(false);
        // The cash and friend calls just above hid this title, so it has to be shown after them.
        Show(m_NormalTitleObj.Get(), true);
        return true;
    }
    // Not free yet: the label shows the time left until `t`, and false lets OnEnable choose a paid
    // look.
    boxes::SetLabel(m_FreeProgressBarLabel.Get(), UIUtil::ConvertToRemainTimeForFreeGacha(GachaLocalTime(t)));
    return false;
}

void RareGacha1Layout::MileageOnOff(bool flag)
{
    Show(m_MileageIconObj.Get(), flag);
    Show(m_MileageTitleObj.Get(), flag);
    // Switching off stops here, leaving the value label and the updater to the look that is
    // switched on.
    if (!flag)
        return;
    Price(m_ValueLabel.Get(), kMileagePrice, MileageColor);
    PointTicketLabel(nullptr);
}

void RareGacha1Layout::NormalCashOnOff(bool flag)
{
    Show(m_CashIconObj.Get(), flag);
    Show(m_NormalTitleObj.Get(), flag);
    if (!flag)
        return;
    Price(m_ValueLabel.Get(), kCashPrice, CashColor);
    // Takes the label from the updater, which may still hold it from the ticket look.
    PointTicketLabel(nullptr);
}

void RareGacha1Layout::FriendOnOff(bool flag)
{
    // The friend look has no title of its own here and borrows the one of the cash look.
    Show(m_FriendIconObj.Get(), flag);
    Show(m_NormalTitleObj.Get(), flag);
    if (flag)
        Price(m_ValueLabel.Get(), kFriendPrice, FriendColor);
}

void RareGacha1Layout::TicketOnOff(bool flag)
{
    Show(m_TicketIconObj.Get(), flag);
    Show(m_TicketTitleObj.Get(), flag);
    if (!flag)
        return;
    // Written directly first, which also sets the colour and works without an updater; the updater
    // then keeps the count current.
    Price(m_ValueLabel.Get(), PlayerAssetManager::get_Instance().get_GachaTicket(), TicketColor);
    PointTicketLabel(m_ValueLabel.Get());
}

void RareGacha1Layout::Register(brask::ClassBuilder<RareGacha1Layout>& c)
{
    using Self = RareGacha1Layout;
    c.Name("", "RareGacha1Layout")
        .Field("m_TabType", &Self::m_TabType)
        .Field("m_TabColor", &Self::m_TabColor)
        .Field("m_MileageIconObj", &Self::m_MileageIconObj)
        .Field("m_CashIconObj", &Self::m_CashIconObj)
        .Field("m_FriendIconObj", &Self::m_FriendIconObj)
        .Field("m_TicketIconObj", &Self::m_TicketIconObj)
        .Field("m_MileageTitleObj", &Self::m_MileageTitleObj)
        .Field("m_NormalTitleObj", &Self::m_NormalTitleObj)
        .Field("m_TicketTitleObj", &Self::m_TicketTitleObj)
        .Field("m_FreeProgressBar", &Self::m_FreeProgressBar)
        .Field("m_FreeProgressBarTw", &Self::m_FreeProgressBarTw)
        .Field("m_FreeProgressBarLabel", &Self::m_FreeProgressBarLabel)
        .Field("m_FreeIconObj", &Self::m_FreeIconObj)
        .Field("m_FreeIconTw", &Self::m_FreeIconTw)
        .Field("m_FreeIconLabel", &Self::m_FreeIconLabel)
        .Field("m_ValueLabel", &Self::m_ValueLabel)
        .Method("OnEnable", &Self::OnEnable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("UpdateFreeGachaTime", &Self::UpdateFreeGachaTime)
        .Method("MileageOnOff", &Self::MileageOnOff)
        .Method("NormalCashOnOff", &Self::NormalCashOnOff)
        .Method("FriendOnOff", &Self::FriendOnOff)
        .Method("TicketOnOff", &Self::TicketOnOff);
}

void RareGacha10Layout::OnEnable()
{
    // Tab type 1 is the friend tab; any other value gets the cash look.
    const bool friendTab = m_TabType == 1;
    if (friendTab)
    {
        NormalCashOnOff(false);
        FriendOnOff(true);
    }
    else
    {
        FriendOnOff(false);
        NormalCashOnOff(true);
    }
}

void RareGacha10Layout::FriendOnOff(bool flag)
{
    Show(m_FriendIconObj.Get(), flag);
    // Unlike in the one-pull layout, the friend look has its own title here, so switching cash off
    // does not hide it.
    Show(m_FriendTitleObj.Get(), flag);
    if (flag)
        Price(m_ValueLabel.Get(), c_FriendPrice, FriendColor);
}

void RareGacha10Layout::NormalCashOnOff(bool flag)
{
    Show(m_CashIconObj.Get(), flag);
    Show(m_NormalTitleObj.Get(), flag);
    if (flag)
        Price(m_ValueLabel.Get(), c_CashPrice, CashColor);
}

void RareGacha10Layout::Register(brask::ClassBuilder<RareGacha10Layout>& c)
{
    using Self = RareGacha10Layout;
    c.Name("", "RareGacha10Layout")
        .Field("m_TabType", &Self::m_TabType)
        .Field("m_CashIconObj", &Self::m_CashIconObj)
        .Field("m_FriendIconObj", &Self::m_FriendIconObj)
        .Field("m_NormalTitleObj", &Self::m_NormalTitleObj)
        .Field("m_FriendTitleObj", &Self::m_FriendTitleObj)
        .Field("m_ValueLabel", &Self::m_ValueLabel)
        .Method("OnEnable", &Self::OnEnable)
        .Method("FriendOnOff", &Self::FriendOnOff)
        .Method("NormalCashOnOff", &Self::NormalCashOnOff);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterRareGacha1LayoutClasses()
{
    // Both layouts are listed here; another class in this file would need its own line.
    brask::ClassOf<RareGacha1Layout>();
    brask::ClassOf<RareGacha10Layout>();
}
} // namespace game
