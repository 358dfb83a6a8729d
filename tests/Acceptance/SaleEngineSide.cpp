/*
 * Reads the state of the sell, upgrade and enchant tabs for the acceptances, and plays an enchant
 * result while recording it. The tabs, the message boxes and the network manager are fetched from
 * their singletons on every call, and held cards are looked up by handle in the player's
 * inventory, so no engine pointer is kept between calls. Something missing becomes a plain value
 * such as -1, 0, false or an empty string, which lets a test poll before a screen exists. For an
 * enchant, PlayTheResult advances the player and collects what EnchantNow reads, and MarksOf then
 * finds the turning points in that list.
 */
#include "tests/Acceptance/SaleEngineSide.h"

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardLvUpEffect.h"
#include "game/cards/EnchantTap.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/cards/SellTap.h"
#include "game/cards/UpgradeTap.h"
#include "game/network/NetworkManager.h"
#include "game/player/InvenCard.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "zunda/ZundaTools.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace saleaccept
{
namespace
{
// A tab that is no longer alive is returned as a null pointer, so callers need just one null
// check.
game::SellTap* Tab()
{
    game::SellTap* tab = game::SellTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}

// A missing label and a label without text both read as the empty string, so a comparison cannot
// tell them apart.
std::string Text(zunda::UILabel* label)
{
    return brask::IsAlive(label) && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "";
}

game::InvenCard* Held(long long handle)
{
    return game::PlayerState::Instance().inventory.GetCard(handle);
}
} // namespace

float ExpRate(long long handle)
{
    game::InvenCard* card = Held(handle);
    return card != nullptr ? card->get_ExpRate() : -1.0f;
}

int MaxLevel(long long handle)
{
    game::InvenCard* card = Held(handle);
    return card != nullptr ? card->get_CurMaxLv() : -1;
}

int Level(long long handle)
{
    game::InvenCard* card = Held(handle);
    return card != nullptr ? card->get_Lv() : -1;
}

int TutorialStep()
{
    return game::PlayerState::Instance().assets.AssetInfo().Tutorial;
}

double Now()
{
    return KestoEngine::Time::get_time();
}

bool SellTabShown()
{
    // Asks for the whole hierarchy: a tab that is active itself but lies under an inactive parent
    // counts as not shown.
    return Tab() != nullptr && Tab()->get_gameObject()->get_activeInHierarchy();
}

// Also -1 for a held card that has no list render data, not just for a handle that is not held.
int SelectNumber(long long handle)
{
    game::InvenCard* card = Held(handle);
    return card != nullptr && card->get_CardListRenderData() != nullptr
               ? card->get_CardListRenderData()->get_SelectNum()
               : -1;
}

int ExpectedGold()
{
    return Tab() != nullptr ? Tab()->get_ExpectedGold() : -1;
}

int ExpectedGp()
{
    return Tab() != nullptr ? Tab()->get_ExpectedGp() : -1;
}

std::string GoldLabel()
{
    return Tab() != nullptr ? Text(Tab()->m_ExpectedGoldLabel.Get()) : "";
}

std::string CardCountLabel()
{
    return Tab() != nullptr && brask::IsAlive(Tab()->m_CardListUI.Get())
               ? Text(Tab()->m_CardListUI->m_CardCntLabel.Get())
               : "";
}

std::string GainGoldText()
{
    return Tab() != nullptr ? Text(Tab()->m_GetGoldGpDisplay->m_GoldLabel.Get()) : "";
}

std::string GainGpText()
{
    return Tab() != nullptr ? Text(Tab()->m_GetGoldGpDisplay->m_GpLabel.Get()) : "";
}

// Reads the display's own active flag, so an inactive parent does not make this false.
bool GainShown()
{
    return Tab() != nullptr && Tab()->m_GetGoldGpDisplay->get_gameObject()->get_activeSelf();
}
namespace
{
game::UpgradeTap* Upgrade()
{
    game::UpgradeTap* tab = game::UpgradeTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}
} // namespace

bool UpgradeTabShown()
{
    return Upgrade() != nullptr && Upgrade()->get_gameObject()->get_activeInHierarchy();
}

bool UpgradeNoticeBarShown()
{
    return Upgrade() != nullptr && brask::IsAlive(Upgrade()->m_NoticeBarTw.Get()) &&
           Upgrade()->m_NoticeBarTw->get_gameObject()->get_activeSelf();
}

// Playing backward is not enough: the bar must still be active and its tween enabled.
bool UpgradeNoticeBarLeaving()
{
    return UpgradeNoticeBarShown() && Upgrade()->m_NoticeBarTw->get_enabled() &&
           Upgrade()->m_NoticeBarTw->get_direction() == AnimationOrTween::Direction::Reverse;
}

std::string UpgradeNoticeBarText()
{
    // This check also guarantees that the tab and its bar exist, which the lines below rely on.
    if (!UpgradeNoticeBarShown())
        return "";
    auto* label = Upgrade()->m_NoticeBarTw->get_gameObject()->GetComponentInChildren<zunda::UILabel>();
    return Text(label);
}

int UpgradeStep()
{
    return Upgrade() != nullptr ? static_cast<int>(Upgrade()->get_CurStep()) : -1;
}

int UpgradeMaterials()
{
    // The tab's current index serves as the number of filled slots.
    return Upgrade() != nullptr ? Upgrade()->get_CurIdx() : -1;
}

bool UpgradeReady()
{
    return Upgrade() != nullptr && brask::IsAlive(Upgrade()->m_MatActiveCtrlsObj.Get()) &&
           Upgrade()->m_MatActiveCtrlsObj->get_activeSelf();
}

// A popup that is missing, inactive or without a card gives 0 in all three cases.
long long DetailCard()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    auto* popup = brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (popup == nullptr || !popup->get_gameObject()->get_activeSelf() || popup->get_CardInfo() == nullptr)
        return 0;
    return popup->get_CardInfo()->get_Handle();
}

int AwaitedReplies()
{
    game::NetworkManager* manager = game::NetworkManager::get_Instance();
    // -1 means there is no manager, which keeps it apart from 0, nothing awaited.
    return brask::IsAlive(manager) ? manager->GetWaitResponseMsgListCount() : -1;
}

namespace
{
game::EnchantTap* Enchant()
{
    game::EnchantTap* tab = game::EnchantTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}
} // namespace

bool EnchantTabShown()
{
    return Enchant() != nullptr && Enchant()->get_gameObject()->get_activeInHierarchy();
}

int EnchantStep()
{
    return Enchant() != nullptr ? static_cast<int>(Enchant()->get_CurStep()) : -1;
}

int EnchantMaterials()
{
    return Enchant() != nullptr ? Enchant()->get_CurIdx() : -1;
}

EnchantMoment EnchantNow()
{
    EnchantMoment now;
    now.time = Now();
    game::EnchantTap* tab = Enchant();
    // Without a tab the moment carries the clock alone; its step stays -1, so PlayTheResult does
    // not take it for the end.
    if (tab == nullptr)
        return now;
    now.step = static_cast<int>(tab->get_CurStep());
    now.performedLevel = tab->m_PerformCard != nullptr ? tab->m_PerformCard->get_Lv() : 0;
    // The call is recorded just while the cover is active, so a function name left on a hidden
    // cover does not count.
    if (zunda::UIButtonMessage* cover = tab->m_ScreenCoverBtnMsg.Get();
        brask::IsAlive(cover) && cover->get_gameObject()->get_activeSelf() && cover->functionName != nullptr)
        now.coverCall = cover->functionName->ToUTF8();
    now.lvUpShown =
        brask::IsAlive(tab->m_CardLvUpEffect.Get()) && tab->m_CardLvUpEffect->get_gameObject()->get_activeSelf();
    return now;
}

std::vector<EnchantMoment> PlayTheResult(int passes, const std::function<void(const EnchantMoment&)>& during)
{
    std::vector<EnchantMoment> moments;
    bool sampled = false;
    double level11Since = -1;
    // The empty-list test lets the first pass run whatever step the tab is on. The moment that
    // reaches step 1 is stored before the loop stops, so a last step other than 1 tells the caller
    // that the result did not finish.
    for (int pass = 0; pass < passes && (moments.empty() || moments.back().step != 1); ++pass)
    {
        if (!accept::RunPasses(1))
            break;
        moments.push_back(EnchantNow());
        const EnchantMoment& now = moments.back();
        // Remembers the clock at the first pass showing level 11; -1 means not seen yet. If that
        // is 12.30, `during` runs on the first pass at 12.70 or later that still shows level 11,
        // and not at all if the level moves on sooner.
        if (now.performedLevel == 11 && level11Since < 0)
            level11Since = now.time;
        if (now.performedLevel == 11 && !sampled && now.time - level11Since >= 0.4)
        {
            sampled = true;
            // Called between two passes, so the callback can still read the frame of this moment.
            // The reference points into the vector, and a later push_back may move it: copy what
            // has to outlast the call.
            during(now);
        }
    }
    return moments;
}

// The marks are indexes into `moments`, and the tests for < 0 keep the first match. Performed
// levels 10, 10, 11, 11, 12 give level11 = 2 and level12 = 4.
ResultMarks MarksOf(const std::vector<EnchantMoment>& moments)
{
    ResultMarks marks;
    for (size_t i = 0; i < moments.size(); ++i)
    {
        const int at = static_cast<int>(i);
        if (marks.covered < 0 && moments[i].coverCall == "OnClickScreenCover")
            marks.covered = at;
        if (marks.level11 < 0 && moments[i].performedLevel == 11)
            marks.level11 = at;
        if (marks.level12 < 0 && moments[i].performedLevel == 12)
            marks.level12 = at;
    }
    return marks;
}

std::array<unsigned char, 4> PixelUnderLvUpText()
{
    game::EnchantTap* tab = Enchant();
    // Asks whether the effect is alive, not whether it is active, so the same spot can be sampled
    // again after the effect has closed.
    if (tab == nullptr || !brask::IsAlive(tab->m_CardLvUpEffect.Get()) ||
        !brask::IsAlive(tab->m_CardLvUpEffect->m_LevelUp.Get()))
        return {};
    KestoEngine::Transform* at = tab->m_CardLvUpEffect->m_LevelUp->get_transform();
    // The picture's world position has to be projected by the camera found for its layer; another
    // camera could give a different screen point.
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    if (camera == nullptr)
        return {};
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->get_position());
    // The casts drop the fraction: 412.7 reads pixel column 412.
    return labelaccept::PresentedPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

long long EnchantBase()
{
    game::InvenCard* base = Enchant() != nullptr ? Enchant()->get_BaseCard() : nullptr;
    return base != nullptr ? base->get_Handle() : 0;
}
} // namespace saleaccept
