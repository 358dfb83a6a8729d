/*
 * Holds what the package offer boxes share: finding or loading a box, showing the time left,
 * buying a product and updating the shop once a purchase is done. Buying goes from an offer's
 * price record to its table row and then either to a notice, to a question for guests, or to the
 * store service. InstallPackageBoxCalls connects the rest: it routes the screen calls to the
 * matching box and makes AfterPurchase the store's purchase handler. The remaining counts and
 * package ids live in CashPriceManager, while the boxes are looked up anew at each use because
 * they may be unloaded in between.
 */
#include "game/shop/PackageBoxParts.h"

#include <memory>
#include <string>

#include "game/core/NeighbourServices.h" // the text table
#include "game/core/ScreenCall.h"
#include "game/core/StorePurchaseService.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/PackageNoticeBehaviour.h"
#include "game/player/ServerLink.h"
#include "game/player/CashPriceManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/shop/MsgBox1YearPackage.h"
#include "game/shop/MsgBox30DaysPackage.h"
#include "game/shop/MsgBoxBonusPackage.h"
#include "game/shop/MsgBoxDailyPackage.h"
#include "game/shop/MsgBoxMonthlyPackage.h"
#include "game/shop/PackageItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/shop/ShopSubMenu.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tables/ShopRows.gen.h" // crystal
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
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
brask::String* S(const char* text)
{
    return brask::String::New(text);
}
} // namespace

KestoEngine::ZedaDurerurod* LobbyBox(const char* property)
{
    // A missing lobby, an absent box and a destroyed box all come back as null, so callers need a
    // single null test.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* box = lobby != nullptr ? lobby->GetScreen(property) : nullptr;
    return brask::IsAlive(box) ? box : nullptr;
}

void OpenSafe(KestoEngine::ZedaDurerurod* box, eSUBSCENE kind, std::function<void(KestoEngine::ZedaDurerurod*)> open)
{
    // A loaded box is opened at once. Otherwise the action is left in the slot of its sub-scene
    // kind, where a second request before the load ends replaces the first.
    if (brask::IsAlive(box))
    {
        open(box);
        return;
    }
    MenuMain* menu = MenuMain::instance.Get();
    // Without the main menu there is no root to load the sub-scene under, so the request is
    // dropped and the action never runs.
    if (!brask::IsAlive(menu))
        return;
    // The card runs the action on the box once its sub-scene has loaded.
    SubSceneCard::OpenFunc(kind) = std::move(open);
    // The load starts after the action has been stored; the other way round, a quick load could
    // find the slot empty.
    menu->LoadSubScene(kind, menu->MainSceneRootTrans.Get());
}

void WhenStoreReady(KestoEngine::ZedaDurerurod* box, std::function<void(KestoEngine::ZedaDurerurod*)> then)
{
    // The store may answer later: the box is held through a handle meanwhile.
    auto held = std::make_shared<brask::GCHandle>(reinterpret_cast<brask::Object*>(box));
    // The callback may be copied, so the handle sits in a shared pointer: the copies use one
    // handle, and it is released with the last of them. The box can be destroyed during the wait,
    // hence the new check before use.
    StorePurchaseService::Current().EnsureInitialized([held, then] {
        auto* target = reinterpret_cast<KestoEngine::ZedaDurerurod*>(held->Target());
        if (brask::IsAlive(target))
            then(target);
    });
}

// Returns the share of the term already used, from 0 to 1, and rewrites the label when its text
// would change. EndOfferWhenOver takes this value to decide whether the offer has ended. The shown
// record must be kept by the caller between calls, since it remembers what the label was last
// given.
float ShowRemainTime(zunda::UISlider* bar, zunda::UILabel* label, System::DateTime endTime, uint32_t termSec,
                     const char* dayKey, const char* hourKey, const char* minKey, RemainTimeShown& shown)
{
    // The share left is reckoned in single precision, as the bar shows it.
    const float left = static_cast<float>((endTime - System::DateTime::get_Now()).get_TotalSeconds());
    // With no term there is no share to work out: the bar stays at 0 while time is left and jumps
    // to 1 at the end.
    float value = left <= 0.0f ? 1.0f : 0.0f;
    if (termSec != 0)
    {
        float ratio = left / static_cast<float>(termSec);
        // The clamp covers both an end already past and an end further off than the term. With a
        // term of 86400 and 21600 seconds left, the ratio is 0.25 and the bar 0.75; with 100000
        // left the ratio becomes 1 and the bar 0.
        ratio = ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
        value = 1.0f - ratio;
    }
    if (brask::IsAlive(bar))
        bar->set_sliderValue(value);
    // The value is still returned without a label, so the caller can end the offer all the same.
    if (!brask::IsAlive(label))
        return value;
    int32_t number = 0;
    const int32_t unit = UIUtil::RemainTimeUnit(endTime, number);
    // The key depends on the unit alone, so it is made again just when the unit changes: 0 for
    // days, 1 for hours, anything else for minutes.
    if (!shown.given || unit != shown.unit)
    {
        shown.key = S(unit == 0 ? dayKey : unit == 1 ? hourKey : minKey);
        shown.format = nullptr;
    }
    // The table's text for the key is asked every time: a table loaded again (another language)
    // gives another text, and the label is formatted anew.
    brask::String* format = services::GetText(shown.key.Get());
    // The label is left alone only if unit, number and format are unchanged and it still holds the
    // string seen last time. Strings are compared by pointer, so a text set by other code, or a
    // reloaded table, leads to a rewrite.
    if (shown.given && unit == shown.unit && number == shown.number && format == shown.format.Get() &&
        label->get_text() == shown.text.Get())
        return value;
    label->set_text(UIUtil::FormatRemainTime(unit, number, S(dayKey), S(hourKey), S(minKey)));
    shown.given = true;
    shown.unit = unit;
    shown.number = number;
    shown.format = format;
    // Read back from the label instead of being taken from the formatter, so the pointer test on
    // the next call compares like with like.
    shown.text = label->get_text();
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
    // The bar is told true when the box's own balance object is gone or switched off, and false
    // while that object is active.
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
    // The friend-point box belongs to the shared box manager, not to the box being unloaded here.
    Unload(kind);
    OpenFriendPoints();
}

bool EndOfferWhenOver(float barValue, int32_t& packageId, eSUBSCENE kind)
{
    // ShowRemainTime reaches exactly 1 through its clamp or its no-term case, so 0.999 still
    // counts as running.
    if (barValue < 1.0f)
        return false;
    // The caller's id is cleared through the reference before the box is unloaded, so the caller
    // no longer holds the ended offer. The true result tells it to stop working on the box.
    packageId = 0;
    StopNoticeAndAskInfo();
    CloseWithFriendPoints(kind);
    return true;
}

namespace
{
void BuyFor(brask::Object* /*box*/, const BasicCash& info)
{
    // The delegate's bound object is not needed, as the price record alone identifies the
    // purchase.
    Buy(info);
}

// The message boxes of the first of the bonus, daily, monthly and one-year boxes that is loaded and
// shown; none when no box is.
struct BoxMessages
{
    MsgBoxYNBehaviour* notice = nullptr;
    MsgBox2BtnBehaviour* login = nullptr;
};

template <class Box> bool MessagesOf(const char* property, BoxMessages& found)
{
    Box* box = LobbyBoxOf<Box>(property);
    // Being loaded is not enough: the lobby can hold a box that is hidden, and a message opened on
    // it would not be seen.
    if (box == nullptr || !brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeInHierarchy())
        return false;
    // A shown box without one of its message boxes still counts as found. That entry stays null,
    // and the caller falls back to the shared box.
    found.notice = brask::IsAlive(box->m_MsgboxNotice.Get()) ? box->m_MsgboxNotice.Get() : nullptr;
    found.login = brask::IsAlive(box->m_MsgBox2Btn_dovra.Get()) ? box->m_MsgBox2Btn_dovra.Get() : nullptr;
    return true;
}

BoxMessages ShownBoxMessages()
{
    // The chain of "or" stops at the first box that is shown, so its order is the order of
    // precedence: with both the bonus and the daily box up, the bonus box's messages are used.
    BoxMessages found;
    (void)(MessagesOf<MsgBoxBonusPackage>("MsgBoxBonusPackage", found) ||
           MessagesOf<MsgBoxDailyPackage>("MsgBoxDailyPackage", found) ||
           MessagesOf<MsgBoxMonthlyPackage>("MsgBoxMonthlyPackage", found) ||
           MessagesOf<MsgBox1YearPackage>("MsgBox1YearPackage", found));
    return found;
}

// The guest's answer to the log-in question: the first button buys anyway, the second binds the
// guest account to the account platform.
class GuestPurchaseCall : public brask::Object
{
    BRASK_CLASS(GuestPurchaseCall, brask::Object)
public:
    // The product is kept here because the answer comes after BuyProduct has returned.
    brask::Ref<brask::String> m_Product;
    void Continue()
    {
        StorePurchaseService::Current().Buy(m_Product != nullptr ? m_Product->ToUTF8() : std::string(), 0);
    }
    // Static, since binding the account needs no product; BuyProduct therefore gives its action a
    // null target.
    static void Bind() { ServerLink::GuestBind(); }
};

void ShowPurchased(MsgBoxYNBehaviour* notice)
{
    // The null action makes this a plain notice. Without a box to show it in, the purchase is
    // simply not announced.
    if (notice != nullptr)
        notice->Open(nullptr, S("ui_event_premium_complete_title"), S("ui_event_premium_complete"));
}

MsgBoxYNBehaviour* SharedNotice()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()) ? boxes->MsgBoxNotice.Get() : nullptr;
}
} // namespace

void GuestPurchaseCall::Register(brask::ClassBuilder<GuestPurchaseCall>& c)
{
    // BuyProduct binds "Continue" and "Bind" by these names, so the two places must be changed
    // together.
    c.Name("", "GuestPurchaseCall")
        .Field("m_Product", &GuestPurchaseCall::m_Product)
        .Method("Continue", &GuestPurchaseCall::Continue)
        .Method("Bind", &GuestPurchaseCall::Bind);
}

PackageBuyAction* BuyAction(brask::Object* box)
{
    return PackageBuyAction::New(box, &BuyFor);
}

void Buy(const BasicCash& info)
{
    // A null row is passed on as it is; BuyProduct answers it with the same notice as a product
    // without a price.
    BuyProduct(DBManager::get_Instance()->GetPurchaseCash(static_cast<int32_t>(info.id)));
}

void BuyProduct(crystal* row)
{
    StorePurchaseService::Backend& store = StorePurchaseService::Current();
    // Covers both a product unknown to the table and one whose store price has not been loaded.
    // The notice then names either a restriction on purchases or a general failure.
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
    // For a guest the purchase waits for the answer. If no question box can be found, the code
    // goes on and buys directly, as for a bound account.
    if (PlayerAssetManager::get_Instance().AssetInfo().IsGuest)
    {
        if (MsgBox2BtnBehaviour* login = LoginQuestionBox())
        {
            auto* call = brask::NewObject<GuestPurchaseCall>();
            call->m_Product = product;
            // The first button's action carries the call object with the product; the second's has
            // no target because Bind is static.
            login->Open(boxes::Text(S("ui_dovra_select_contents_title")), boxes::Text(S("login_guest_purchase")),
                        boxes::Text(S("ui_match_ui_continue")), boxes::Text(S("login_orvane_dovra_title")),
                        boxes::ActionOf(call, GuestPurchaseCall::StaticClass(), "Continue"),
                        boxes::ActionOf(nullptr, GuestPurchaseCall::StaticClass(), "Bind"), nullptr);
            // Leaving here matters: going on would start the purchase before the player has
            // answered, and Continue would start it again.
            return;
        }
    }
    store.Buy(product != nullptr ? product->ToUTF8() : std::string(), 0);
}

MsgBoxYNBehaviour* PurchaseNoticeBox()
{
    const BoxMessages shown = ShownBoxMessages();
    // The message box of the package box on screen is preferred, with the shared one as the
    // fallback.
    return shown.notice != nullptr ? shown.notice : SharedNotice();
}

MsgBox2BtnBehaviour* LoginQuestionBox()
{
    const BoxMessages shown = ShownBoxMessages();
    if (shown.login != nullptr)
        return shown.login;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBox2Btn_dovra.Get()) ? boxes->MsgBox2Btn_dovra.Get()
                                                                                  : nullptr;
}

void AfterPurchase(const std::string& storeProductId)
{
    DBManager* db = DBManager::get_Instance();
    // The store reports its own product id, so the row is found by that string and not by the
    // numeric id that Buy uses.
    crystal* row = db->GetPurchaseCash(S(storeProductId.c_str()));
    if (row == nullptr)
        return;
    // Done before the package test, so a product that belongs to no package refreshes the balance
    // too.
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu) && brask::IsAlive(menu->ShopSubMenu.Get()))
        menu->ShopSubMenu->RefreshBalance(false);
    const int32_t package = row->get_crystal_package_id();
    if (package == 0)
        return;
    CashPriceManager& shop = CashPriceManager::Instance();
    StopNoticeAndAskInfo();
    if (MsgBoxMonthlyPackage::IsMonthlyPackage(package))
        shop.MonthlyPackageRemainCnt = 0;
    if (package == CashPriceManager::kOneYearPackage)
        shop.OneYearPackageRemainCnt = 0;
    // The daily offer moves on to the next id if such a package exists: after 12 comes 13, and
    // without a row for 13 it becomes 0, no offer.
    if (package == shop.DailyPackageID_ForReview)
        shop.DailyPackageID_ForReview = db->GetPackage(package + 1) != nullptr ? package + 1 : 0;
    // What follows concerns the current bonus package; the other packages are finished here.
    if (package != shop.BonusPackageID)
        return;
    // The count is lowered before the box is told, so the box receives the new number: 3 before
    // the purchase shows as 2.
    shop.BonusPackageRemainCnt -= 1;
    auto* box = LobbyBoxOf<MsgBoxBonusPackage>("MsgBoxBonusPackage");
    const bool closed = MsgBoxBonusPackageExt::UpdateRemainCntSafe(box, shop.BonusPackageRemainCnt);
    // A result of false means that the box is still open, so its own notice can be used.
    if (!closed)
        ShowPurchased(box->m_MsgboxNotice.Get());
    else
    {
        // The bonus box is closed or was never loaded, so the message goes to the shared box,
        // which does not depend on it.
        ShowPurchased(SharedNotice());
        // A box that closes itself has opened the friend-point box already.
        if (box == nullptr)
            OpenFriendPoints();
    }
    // The first-purchase offer is the product whose price record says so.
    const BasicCash* info = shop.GetCashPriceInfo(row->get_crystal_id());
    // The flag is cleared when it is still set and the product bought is a first-purchase one;
    // other bonus purchases leave it alone.
    if (info != nullptr && info->first_buy != 0 && shop.get_IsBonusPackageFirstPurchase())
        shop.set_IsBonusPackageFirstPurchase(false);
}
} // namespace game::packagebox

namespace game
{
namespace
{
// The fields each kind carries: the offer's id, then (the one-year, monthly and bonus boxes) its
// end in ticks of the local clock, then (the bonus box) the remaining count; none for the bonus
// box's first-purchase redraw.
const char* FieldsOf(ScreenCallKind kind)
{
    using K = ScreenCallKind;
    // Each N stands for one number. The first-purchase redraw and any unlisted kind both get the
    // empty string; an unlisted one is then refused by the switch in CarryOutPackageBoxCall.
    switch (kind)
    {
        case K::MsgBoxBonusPackageExt_OpenSafe: return "NNN";
        case K::MsgBox1YearPackageExt_OpenSafe:
        case K::MsgBoxMonthlyPackageExt_OpenSafe: return "NN";
        case K::MsgBoxDailyackageExt_OpenSafe:
        case K::MsgBox30DaysPackageExt_OpenSafe: return "N";
        default: return "";
    }
}

// The package boxes' calls, from the shop state, the lobby's notices and the replies: each box
// (loaded or not) opens on the offer, or the bonus box redraws its first-purchase mark. False for
// fields the kind does not carry.
bool CarryOutPackageBoxCall(const ScreenCall& call)
{
    // The fields are checked against the kind before any number is read from the call, so a
    // malformed call opens nothing.
    if (!call.Reads(FieldsOf(call.kind)))
        return false;
    using K = ScreenCallKind;
    using packagebox::LobbyBoxOf;
    const auto id = static_cast<int32_t>(call.NumberAt(0));
    // Read ahead for all kinds, but used just by the bonus, one-year and monthly cases, whose
    // fields include an end time.
    const System::DateTime end = System::DateTime::FromTicks(call.NumberAt(1));
    switch (call.kind)
    {
        case K::MsgBoxBonusPackageExt_RefreshFirstPurchaseSafe:
            MsgBoxBonusPackageExt::RefreshFirstPurchaseSafe(LobbyBoxOf<MsgBoxBonusPackage>("MsgBoxBonusPackage"));
            return true;
        case K::MsgBoxBonusPackageExt_OpenSafe:
            // The box may be null here when it is not loaded; OpenSafe takes it either way. The
            // third number, the remaining count, is read in this case alone.
            MsgBoxBonusPackageExt::OpenSafe(LobbyBoxOf<MsgBoxBonusPackage>("MsgBoxBonusPackage"), id, end,
                                            static_cast<int32_t>(call.NumberAt(2)));
            return true;
        case K::MsgBox1YearPackageExt_OpenSafe:
            MsgBox1YearPackageExt::OpenSafe(LobbyBoxOf<MsgBox1YearPackage>("MsgBox1YearPackage"), id, end);
            return true;
        case K::MsgBoxMonthlyPackageExt_OpenSafe:
            MsgBoxMonthlyPackageExt::OpenSafe(LobbyBoxOf<MsgBoxMonthlyPackage>("MsgBoxMonthlyPackage"), id, end);
            return true;
        case K::MsgBoxDailyackageExt_OpenSafe:
            MsgBoxDailyackageExt::OpenSafe(LobbyBoxOf<MsgBoxDailyPackage>("MsgBoxDailyPackage"), id);
            return true;
        case K::MsgBox30DaysPackageExt_OpenSafe:
            MsgBox30DaysPackageExt::OpenSafe(LobbyBoxOf<MsgBox30DaysPackage>("MsgBox30DaysPackage"), id);
            return true;
        default: return false;
    }
}
} // namespace

void InstallPackageBoxCalls()
{
    using K = ScreenCallKind;
    // A kind listed here also needs a case in CarryOutPackageBoxCall and, if it carries numbers,
    // an entry in FieldsOf; otherwise its calls are refused.
    InstallScreenCalls({K::MsgBox1YearPackageExt_OpenSafe, K::MsgBox30DaysPackageExt_OpenSafe,
                        K::MsgBoxBonusPackageExt_OpenSafe, K::MsgBoxBonusPackageExt_RefreshFirstPurchaseSafe,
                        K::MsgBoxDailyackageExt_OpenSafe, K::MsgBoxMonthlyPackageExt_OpenSafe},
                       &CarryOutPackageBoxCall);
    // AfterPurchase works from the product id alone, so the selection id is dropped here.
    StorePurchaseService::SetPurchasedHandler(
        [](const std::string& storeProductId, int /*selectionId*/) { packagebox::AfterPurchase(storeProductId); });
}
} // namespace game

namespace game::packagebox
{
// The classes of this file, for the library's registration list.
void RegisterPackageBoxPartsClasses()
{
    brask::ClassOf<GuestPurchaseCall>();
}
} // namespace game::packagebox
