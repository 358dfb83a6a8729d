#include "game/shop/PackageBoxParts.h"

#include <memory>
#include <sstream>
#include <string>

#include "game/core/StorePurchaseService.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/PackageNoticeBehaviour.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/shop/MsgBox1YearPackage.h"
#include "game/shop/MsgBox30DaysPackage.h"
#include "game/shop/MsgBoxBonusPackage.h"
#include "game/shop/MsgBoxDailyPackage.h"
#include "game/shop/MsgBoxMonthlyPackage.h"
#include "game/shop/PackageItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tables/ShopRows.gen.h" // crystal
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UITweener.h"

namespace game::packagebox
{
namespace
{
constexpr double kTicksPerSecond = 10000000.0;

brask::String* S(const char* text)
{
    return brask::String::New(text);
}
} // namespace

System::DateTime DateOf(double seconds)
{
    return System::DateTime::FromTicks(static_cast<int64_t>(seconds * kTicksPerSecond));
}

KestoEngine::ZedaDurerurod* LobbyBox(const char* property)
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* box = lobby != nullptr ? lobby->GetScreen(property) : nullptr;
    return brask::IsAlive(box) ? box : nullptr;
}

void OpenSafe(KestoEngine::ZedaDurerurod* box, eSUBSCENE kind, std::function<void(KestoEngine::ZedaDurerurod*)> open)
{
    if (brask::IsAlive(box))
    {
        open(box);
        return;
    }
    MenuMain* menu = MenuMain::instance.Get();
    if (!brask::IsAlive(menu))
        return;
    // The card runs the action on the box once its sub-scene has loaded.
    SubSceneCard::OpenFunc(kind) = std::move(open);
    menu->LoadSubScene(kind, menu->MainSceneRootTrans.Get());
}

void WhenStoreReady(KestoEngine::ZedaDurerurod* box, std::function<void(KestoEngine::ZedaDurerurod*)> then)
{
    // The store may answer later: the box is held through a handle meanwhile.
    auto held = std::make_shared<brask::GCHandle>(reinterpret_cast<brask::Object*>(box));
    StorePurchaseService::Current().EnsureInitialized([held, then] {
        auto* target = reinterpret_cast<KestoEngine::ZedaDurerurod*>(held->Target());
        if (brask::IsAlive(target))
            then(target);
    });
}

float ShowRemainTime(zunda::UISlider* bar, zunda::UILabel* label, System::DateTime endTime, uint32_t termSec,
                     const char* dayKey, const char* hourKey, const char* minKey)
{
    // The share left is reckoned in single precision, as the bar shows it.
    const float left = static_cast<float>((endTime - System::DateTime::get_Now()).get_TotalSeconds());
    float value = left <= 0.0f ? 1.0f : 0.0f;
    if (termSec != 0)
    {
        float ratio = left / static_cast<float>(termSec);
        ratio = ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
        value = 1.0f - ratio;
    }
    if (brask::IsAlive(bar))
        bar->set_sliderValue(value);
    if (brask::IsAlive(label))
        label->set_text(UIUtil::ConvertToRemainTime(endTime, S(dayKey), S(hourKey), S(minKey)));
    return value;
}

void PlayFromStart(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween))
        return;
    tween->Play(true);
    tween->Reset();
}

void StopNoticeAndAskInfo()
{
    MenuMain* menu = MenuMain::instance.Get();
    if (brask::IsAlive(menu) && brask::IsAlive(menu->PackageNotice.Get()))
        menu->PackageNotice->StopAndReqInfo(true);
}

void ShowBalanceAndBar(KestoEngine::GameObject* balanceObj, zunda::UILabel* balanceLabel, PurchaseBottomNoticeBar* bar)
{
    UIUtil::SetBalance(brask::IsAlive(balanceObj) ? balanceObj : nullptr, balanceLabel);
    if (brask::IsAlive(bar))
        bar->Refresh(!(brask::IsAlive(balanceObj) && balanceObj->get_activeSelf()));
}

void Unload(eSUBSCENE kind)
{
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(kind, false);
}

void OpenFriendPoints()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxFP.Get()))
        boxes->MsgBoxFP->Open();
}

void CloseWithFriendPoints(eSUBSCENE kind)
{
    Unload(kind);
    OpenFriendPoints();
}

bool EndOfferWhenOver(float barValue, int32_t& packageId, eSUBSCENE kind)
{
    if (barValue < 1.0f)
        return false;
    packageId = 0;
    StopNoticeAndAskInfo();
    CloseWithFriendPoints(kind);
    return true;
}

namespace
{
void BuyFor(brask::Object* /*box*/, const BasicCash& info)
{
    Buy(info);
}
} // namespace

PackageBuyAction* BuyAction(brask::Object* box)
{
    return PackageBuyAction::New(box, &BuyFor);
}

void Buy(const BasicCash& info)
{
    crystal* row = DBManager::get_Instance()->GetPurchaseCash(static_cast<int32_t>(info.id));
    StorePurchaseService::Backend& store = StorePurchaseService::Current();
    if (row == nullptr || !row->get_IsiOSPriceLoaded())
    {
        // Without a store price nothing can be bought, and the player is told so above the box.
        const bool restricted = store.PurchasesRestricted();
        if (MsgBoxYNBehaviour* notice = PurchaseNoticeBox())
            notice->Open(nullptr, S(restricted ? "ui_inapp_block_purchase_title" : "ui_inapp_break_purchase_title"),
                         S(restricted ? "ui_inapp_block_purchase" : "ui_inapp_break_purchase"));
        return;
    }
    brask::String* product = row->get_product_id();
    store.Buy(product != nullptr ? product->ToUTF8() : std::string(), 0);
}

MsgBoxYNBehaviour* PurchaseNoticeBox()
{
    auto shown = [](KestoEngine::ZedaDurerurod* box) {
        return box != nullptr && brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeInHierarchy();
    };
    if (auto* b = LobbyBoxOf<MsgBoxBonusPackage>("MsgBoxBonusPackage");
        shown(b) && brask::IsAlive(b->m_MsgboxNotice.Get()))
        return b->m_MsgboxNotice.Get();
    if (auto* b = LobbyBoxOf<MsgBoxDailyPackage>("MsgBoxDailyPackage");
        shown(b) && brask::IsAlive(b->m_MsgboxNotice.Get()))
        return b->m_MsgboxNotice.Get();
    if (auto* b = LobbyBoxOf<MsgBoxMonthlyPackage>("MsgBoxMonthlyPackage");
        shown(b) && brask::IsAlive(b->m_MsgboxNotice.Get()))
        return b->m_MsgboxNotice.Get();
    if (auto* b = LobbyBoxOf<MsgBox1YearPackage>("MsgBox1YearPackage");
        shown(b) && brask::IsAlive(b->m_MsgboxNotice.Get()))
        return b->m_MsgboxNotice.Get();
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()) ? boxes->MsgBoxNotice.Get() : nullptr;
}
} // namespace game::packagebox

namespace game
{
namespace
{
// The calls, after the box's Ext name: "OpenSafe <id> [<end seconds> [<remaining count>]]", and
// the bonus box's "RefreshFirstPurchaseSafe" and "UpdateRemainCntSafe <count>".
bool CarryOutPackageBoxCall(const std::string& call)
{
    const size_t dot = call.find('.');
    if (dot == std::string::npos)
        return false;
    const std::string box = call.substr(0, dot);
    std::istringstream words(call.substr(dot + 1));
    std::string op;
    int32_t id = 0;
    double end = 0;
    int32_t count = 0;
    words >> op >> id >> end >> count;
    using packagebox::DateOf;
    using packagebox::LobbyBoxOf;
    if (box == "MsgBoxBonusPackageExt")
    {
        auto* bonus = LobbyBoxOf<MsgBoxBonusPackage>("MsgBoxBonusPackage");
        if (op == "RefreshFirstPurchaseSafe")
            MsgBoxBonusPackageExt::RefreshFirstPurchaseSafe(bonus);
        else if (op == "UpdateRemainCntSafe")
            MsgBoxBonusPackageExt::UpdateRemainCntSafe(bonus, id);
        else if (op == "OpenSafe")
            MsgBoxBonusPackageExt::OpenSafe(bonus, id, DateOf(end), count);
        else
            return false;
        return true;
    }
    if (op != "OpenSafe")
        return false;
    if (box == "MsgBox1YearPackageExt")
        MsgBox1YearPackageExt::OpenSafe(LobbyBoxOf<MsgBox1YearPackage>("MsgBox1YearPackage"), id, DateOf(end));
    else if (box == "MsgBoxMonthlyPackageExt")
        MsgBoxMonthlyPackageExt::OpenSafe(LobbyBoxOf<MsgBoxMonthlyPackage>("MsgBoxMonthlyPackage"), id, DateOf(end));
    else if (box == "MsgBoxDailyackageExt")
        MsgBoxDailyackageExt::OpenSafe(LobbyBoxOf<MsgBoxDailyPackage>("MsgBoxDailyPackage"), id);
    else if (box == "MsgBox30DaysPackageExt")
        MsgBox30DaysPackageExt::OpenSafe(LobbyBoxOf<MsgBox30DaysPackage>("MsgBox30DaysPackage"), id);
    else
        return false;
    return true;
}
} // namespace

void InstallPackageBoxCalls()
{
    CashPriceManager::PackageBoxCall = &CarryOutPackageBoxCall;
}
} // namespace game
