/*
 * Slides the shop's category menu in and out and fills one shared page object with crystal, gold
 * or match-shop items. The page openers without an argument are the way in: they send the lobby to
 * its main page, close the category menu, show the page through the overload that takes a flag,
 * and record it in m_ShopPage, which the back button reads to choose what to hide. Showing a page
 * clears the grid, adds prefab copies and then lays them out; the match page does the last two
 * only when the server's list arrives. Hiding slides the panels out, and the page object is
 * switched off when the list's slide ends. Slide callbacks, delayed calls and coroutines find
 * their methods by name, so those names must match the registration at the end.
 */
#include "game/shop/ShopSubMenu.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/OptionManager.h"
#include "game/core/StorePurchaseService.h"
#include "game/core/Util.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CashPriceManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/RootedAllocator.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/TailRecords.h"
#include "game/shop/CashListItem.h"
#include "game/shop/GoldListItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/shop/ShopReplies.h" // the shop's requests
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // SkinStoreMainExt
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UITweener.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using brask::String;

// Open writes one of these into each live tween on every run, so a duration set in the scene does
// not last.
constexpr float kOpenDuration = 0.25f;
constexpr float kCloseDuration = 0.1f;

// Null until start-up installs it; match items are then still created and laid out, but stay as
// the prefab was built.
ShopSubMenu::MatchItemBinder s_MatchItemBinder = nullptr;

// A destroyed engine object can still have a non-null pointer, so the alive test turns it into
// null and callers need only one check.
AppBackButtonManager* BackKeys()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    return brask::IsAlive(back) ? back : nullptr;
}

void SetActive(KestoEngine::GameObject* go, bool active)
{
    if (brask::IsAlive(go))
        go->SetActive(active);
}

MsgBoxManager* Boxes()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? boxes : nullptr;
}

// Does nothing when the box manager or its shop box is gone, so the category buttons need no
// checks of their own.
void OpenShopBox(eShopCategory category)
{
    if (MsgBoxManager* boxes = Boxes(); boxes != nullptr && brask::IsAlive(boxes->MsgBoxYN_Shop.Get()))
        boxes->MsgBoxYN_Shop->OpenBuyOther(category);
}

// A part that is missing or destroyed is skipped, and the rest of the page still opens or closes.
void ComeOut(SimpleComeOutBehaviour* part, bool open)
{
    if (!brask::IsAlive(part))
        return;
    if (open)
        part->setOpen();
    else
        part->setClose();
}

// The guest's question on the crystal page: go on as a guest (nothing) or bind the account.
class GuestBindCall : public brask::Object
{
    // Registered as a class so that ActionOf can find the two answers by name; both are static, as
    // they are bound with a null target.
    BRASK_CLASS(GuestBindCall, brask::Object)
public:
    // Empty because the crystal page is already open behind the question; closing the box is all
    // that is needed.
    static void Continue() {}
    static void Bind() { ServerLink::GuestBind(); }
};
} // namespace

void ShopSubMenu::InstallMatchItemBinder(MatchItemBinder binder)
{
    s_MatchItemBinder = binder;
}

// Runs its body once, from whichever of Open and BeginPage comes first. It must come before the
// first RestoreListPanel, which would otherwise write back a position and clip range that were
// never recorded.
void ShopSubMenu::Init()
{
    if (m_IsInit)
        return;
    m_IsInit = true;
    if (brask::IsAlive(m_BuyCashPageListPanel.Get()))
    {
        m_BuyCashPageListPanelOriginPos = m_BuyCashPageListPanel->get_transform()->get_localPosition();
        m_BuyCashPageListPanelOriginClipRange = m_BuyCashPageListPanel->get_clipRange();
    }
    // The page object may only be switched off after the list has slid out, so that step hangs on
    // the end of the close.
    if (brask::IsAlive(m_CashList.Get()))
        m_CashList->set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "OnEndCashListClose"));
    if (brask::IsAlive(m_CashEffectAni.Get()))
        m_CashEffectAni->set_OnFinished(boxes::ActionOf(this, StaticClass(), "OnCashEffectFinished"));
    // The page openers set their own value after this has run, so the reset cannot undo it.
    m_ShopPage = eSHOPPAGE::NOTHING;
}

// Moves the menu towards the wanted state. Closing is in two parts: the tweens start here, and
// OnEndCategoryClose hides the menu once the first of them ends. With no live first tween there
// would be no such call, so it is made directly with null.
void ShopSubMenu::Open(bool flag)
{
    Init();
    // Asking for the state already held changes nothing, so the page openers can call Open(false)
    // without knowing whether the menu is out.
    if (flag == m_IsShow)
        return;
    // Set before the slide ends, because OnEndCategoryClose reads it to see whether the menu was
    // reopened in the meantime.
    m_IsShow = flag;
    zunda::UITweener* first =
        m_ContentTwList != nullptr && m_ContentTwList->get_Count() > 0 ? m_ContentTwList->get_Item(0) : nullptr;
    if (flag)
    {
        SetActive(m_CategoryListObj.Get(), true);
        StartCashEffectAni();
        // Reopening during the closing slide finds this object still registered, since it is
        // removed only at the end of that slide; the test keeps it from being added twice.
        if (AppBackButtonManager* back = BackKeys(); back != nullptr && !back->IsHaveObject(this))
            back->AddObject(this);
        // Drops the callback of a closing slide that was cut short, so the end of the opening does
        // not run it.
        if (brask::IsAlive(first))
            first->onFinished = nullptr;
    }
    else if (brask::IsAlive(first))
        first->onFinished = zunda::UITweener::OnFinished::Create(this, "OnEndCategoryClose");
    else
        OnEndCategoryClose(nullptr);
    for (int32_t i = 0; m_ContentTwList != nullptr && i < m_ContentTwList->get_Count(); ++i)
    {
        zunda::UITweener* tween = m_ContentTwList->get_Item(i);
        if (!brask::IsAlive(tween))
            continue;
        // Closing plays the same tween backwards: opening runs the factor from 0 to 1 in 0.25 s,
        // closing from 1 to 0 in 0.1 s.
        tween->duration = flag ? kOpenDuration : kCloseDuration;
        tween->method = flag ? zunda::UITweener::Method::BounceIn : zunda::UITweener::Method::EaseOut;
        // From its start: the factor goes back to the opening (or closing) end, then plays.
        tween->set_tweenFactor(flag ? 0.0f : 1.0f);
        tween->Play(flag);
    }
}

// Gets the finished tween, or null when Open calls it directly.
void ShopSubMenu::OnEndCategoryClose(zunda::UITweener* tween)
{
    if (brask::IsAlive(tween))
        tween->onFinished = nullptr;
    // The menu was opened again before the slide ended, so it stays visible and keeps its back-key
    // entry.
    if (m_IsShow)
        return;
    SetActive(m_CategoryListObj.Get(), false);
    if (AppBackButtonManager* back = BackKeys())
        back->RemoveObject(this);
}

void ShopSubMenu::Toggle()
{
    Open(!m_IsShow);
}

// One half of a loop: Reset restarts the animation, its end calls OnCashEffectFinished, and that
// calls this method again after the rest.
void ShopSubMenu::StartCashEffectAni()
{
    if (brask::IsAlive(m_CashEffectAni.Get()))
        m_CashEffectAni->Reset();
}

void ShopSubMenu::OnCashEffectFinished()
{
    // Invoke looks the method up by this string, so renaming StartCashEffectAni means changing it
    // here and in Register.
    Invoke(String::New("StartCashEffectAni"), kCashEffectRest);
}

void ShopSubMenu::OnEndCashListClose()
{
    // The items themselves stay in the grid until the next opening clears it.
    SetActive(m_BuyCashPageObj.Get(), false);
}

// ---- The lobby

void ShopSubMenu::ShowLobbyPage(bool show)
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->ShowCurPage(show);
}

void ShopSubMenu::GoToLobbyMain()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->onGoToMain();
}

// ---- Category buttons

void ShopSubMenu::OnClickCashBtn()
{
    // m_IsShow turns false as soon as closing starts, while the buttons are still sliding away, so
    // a tap during the slide is ignored. The other category buttons test it for the same reason.
    if (m_IsShow)
        OpenBuyCashPage();
}

void ShopSubMenu::OnClickGoldBtn()
{
    if (!m_IsShow)
        return;
    // The request goes through the lobby, whereas the crystal and match buttons call the openers
    // of this class directly.
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->OpenBuyGoldPage();
}

void ShopSubMenu::OnClickMatchBtn()
{
    if (m_IsShow)
        OpenBuyMatchPage();
}

void ShopSubMenu::OnClickSTBtn()
{
    // The category menu stays open behind the confirmation box; only the VIP and skin buttons
    // close it themselves.
    if (m_IsShow)
        OpenShopBox(eShopCategory::ST);
}

void ShopSubMenu::OnClickLPBtn()
{
    // The button named LP leads to the box's BP category.
    if (m_IsShow)
        OpenShopBox(eShopCategory::BP);
}

void ShopSubMenu::OnClickInvenBtn()
{
    if (m_IsShow)
        OpenShopBox(eShopCategory::INVENTORY);
}

void ShopSubMenu::OnClickVipBtn()
{
    if (!m_IsShow)
        return;
    Open(false);
    // NetworkManager.ReqVipStoreBuyable: the reply opens the VIP store.
    ServerLink::ReqSendMsg(BuildVipStoreBuyable(), false);
}

void ShopSubMenu::OnClickSkinBtn()
{
    if (!m_IsShow)
        return;
    Open(false);
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        SkinStoreMainExt::OpenSafe(lobby->get_SkinStore());
}

void ShopSubMenu::OnClickMatchShopInfoBtn()
{
    // There is no m_IsShow test here: the match page's opener has already closed the category menu
    // by the time that page is up.
    boxes::Notice("ui_cashshop_quest_info_title", "ui_cashshop_quest_info");
}

// Hides the page recorded last; NOTHING and any other value do nothing. The gold countdown also
// calls this when the sale ends.
void ShopSubMenu::OnClickBackBtn()
{
    switch (m_ShopPage)
    {
        case eSHOPPAGE::CASH: OpenBuyCashPage(false); break;
        case eSHOPPAGE::GOLD: OpenBuyGoldPage(false); break;
        case eSHOPPAGE::MATCH: OpenBuyMatchPage(false); break;
        default: break;
    }
}

// ---- Pages from the outside

void ShopSubMenu::OpenBuyCashPage()
{
    // The store may answer after the scene has gone, so the callback holds its own reference and
    // checks that the object is still alive before using it.
    brask::Ref<ShopSubMenu> self = this;
    StorePurchaseService::Current().EnsureInitialized([self] {
        if (brask::IsAlive(self.Get()))
            self->ConfirmOpenBuyCashPage();
    });
}

void ShopSubMenu::ConfirmOpenBuyCashPage()
{
    // The lobby moves to its main page before BeginPage hides the current one, so that is the page
    // to come back when the shop page closes.
    GoToLobbyMain();
    Open(false);
    OpenBuyCashPage(true);
    // Written last: the first opening runs Init, which sets the value to NOTHING.
    m_ShopPage = eSHOPPAGE::CASH;
}

// Opens at once, without waiting for the store service as the crystal page does.
void ShopSubMenu::OpenBuyGoldPage()
{
    GoToLobbyMain();
    Open(false);
    OpenBuyGoldPage(true);
    m_ShopPage = eSHOPPAGE::GOLD;
}

void ShopSubMenu::OpenBuyMatchPage()
{
    GoToLobbyMain();
    Open(false);
    OpenBuyMatchPage(true);
    m_ShopPage = eSHOPPAGE::MATCH;
}

// ---- Pages

void ShopSubMenu::BeginPage()
{
    // Comes first so that the panel's original place is on record before RestoreListPanel needs
    // it.
    Init();
    ShowLobbyPage(false);
    SetActive(m_BuyCashPageObj.Get(), true);
    // Hidden for every page; only the gold page shows it again, and only during a sale.
    SetActive(m_RemainTimeObj.Get(), false);
    ClearGrid();
    RestoreListPanel();
}

// Position and clip range go back together, so a list scrolled on an earlier page opens at its
// start again.
void ShopSubMenu::RestoreListPanel()
{
    if (brask::IsAlive(m_BuyCashPageListPanel.Get()))
    {
        m_BuyCashPageListPanel->get_transform()->set_localPosition(m_BuyCashPageListPanelOriginPos);
        m_BuyCashPageListPanel->set_clipRange(m_BuyCashPageListPanelOriginClipRange);
    }
}

// Returns null when the prefab or the grid is gone, and callers then skip that item.
KestoEngine::GameObject* ShopSubMenu::AddItem(KestoEngine::GameObject* prefab, int32_t index)
{
    if (!brask::IsAlive(prefab) || !brask::IsAlive(m_BuyCashPageGrid.Get()))
        return nullptr;
    brask::Ref<KestoEngine::GameObject> item = zunda::ZundaTools::AddChild(m_BuyCashPageGrid->get_gameObject(), prefab);
    item->get_transform()->set_localPosition(KestoEngine::Vector3(0, 0, 0));
    item->get_transform()->set_localScale(KestoEngine::Vector3(1, 1, 1));
    // The number is the product id on the crystal page and the position in the list on the other
    // two, so id 3 gives "CashListItem3".
    item->set_name(String::New("CashListItem" + std::to_string(index)));
    // The prefabs wait inactive; their copies show.
    item->SetActive(true);
    return item.Get();
}

// Call it after the last AddItem: Reposition places only the children present at that moment. In a
// single row of 235-wide cells the third item sits 470 to the right of the first.
void ShopSubMenu::LayOutGrid(float cellWidth, float x)
{
    if (!brask::IsAlive(m_BuyCashPageGrid.Get()))
        return;
    m_BuyCashPageGrid->cellWidth = cellWidth;
    m_BuyCashPageGrid->Reposition();
    KestoEngine::Transform* t = m_BuyCashPageGrid->get_transform();
    // Only x changes; y and z stay as they were built.
    KestoEngine::Vector3 at = t->get_localPosition();
    at.x = x;
    t->set_localPosition(at);
}

void ShopSubMenu::ClearGrid()
{
    if (!brask::IsAlive(m_BuyCashPageGrid.Get()))
        return;
    // Every child is collected before the first is destroyed: destroying changes the child list.
    brask::Ref<KestoEngine::Transform> grid = m_BuyCashPageGrid->get_transform();
    std::vector<brask::Ref<KestoEngine::GameObject>, RootedAllocator<brask::Ref<KestoEngine::GameObject>>> children;
    for (int32_t i = 0; i < grid->get_childCount(); ++i)
        children.emplace_back(brask::Ref<KestoEngine::Transform>(grid->GetChild(i))->get_gameObject());
    // Destroyed at once rather than at the end of the frame, or the old items would still be
    // children when the new ones are laid out and would take up cells.
    for (const brask::Ref<KestoEngine::GameObject>& child : children)
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(child.Get()));
}

void ShopSubMenu::SetTitleLabel(brask::String* strTitle)
{
    boxes::SetLabel(m_LabelTitle.Get(), strTitle);
}

// Shows or hides the crystal page. StoreStart on showing and StoreEnd on hiding form a pair, so a
// new way out of the page must go through the hiding branch.
void ShopSubMenu::OpenBuyCashPage(bool flag)
{
    StorePurchaseService::Backend& store = StorePurchaseService::Current();
    if (!flag)
    {
        // The lobby's page returns immediately, while the list and title are still sliding out.
        ShowLobbyPage(true);
        ComeOut(m_CashList.Get(), false);
        ComeOut(m_TitleBar.Get(), false);
        if (brask::IsAlive(m_BottomNoticeBar.Get()))
            SetActive(m_BottomNoticeBar->get_gameObject(), false);
        store.StoreEnd();
        return;
    }
    BeginPage();
    DBManager* db = DBManager::get_Instance();
    RowsOf<crystal>* products = db->GetPurchaseCashNormalItems();
    // A missing product list gives an empty page, not an early return, so the title, balance and
    // store start still follow.
    for (int32_t i = 0; products != nullptr && i < products->get_Count(); ++i)
    {
        crystal* product = products->get_Item(i);
        KestoEngine::GameObject* item = AddItem(m_CashListItemPrefab.Get(), product->get_crystal_id());
        if (item == nullptr)
            continue;
        // The row supplies the id, while the price comes from the process-wide price table looked
        // up by that id.
        if (auto* view = item->GetComponent<CashListItem>(); brask::IsAlive(view))
            view->SetData(CashPriceManager::Instance().GetCashPriceInfo(product->get_crystal_id()),
                          product->get_crystal_id());
    }
    LayOutGrid(C_CASH_WIDTH, kCashGridX);
    ComeOut(m_CashList.Get(), true);
    ComeOut(m_TitleBar.Get(), true);
    if (brask::IsAlive(m_BottomNoticeBar.Get()))
    {
        SetActive(m_BottomNoticeBar->get_gameObject(), true);
        m_BottomNoticeBar->Refresh(true);
    }
    SetTitleLabel(boxes::Text(String::New("ui_cashshop_chrono_title")));
    // Forced because the gold page leaves the balance object inactive, and an unforced refresh
    // would return without updating it.
    RefreshBalance(true);
    // Guests get a question on top of the finished page: the first button and action go on as a
    // guest, the second bind the account.
    if (PlayerAssetManager::get_Instance().AssetInfo().IsGuest)
        if (MsgBoxManager* boxes = Boxes(); boxes != nullptr && brask::IsAlive(boxes->MsgBox2Btn_dovra.Get()))
            boxes->MsgBox2Btn_dovra->Open(boxes::Text(String::New("ui_dovra_select_contents_title")),
                                          boxes::Text(String::New("login_guest_purchase")),
                                          boxes::Text(String::New("ui_match_ui_continue")),
                                          boxes::Text(String::New("login_orvane_dovra_title")),
                                          boxes::ActionOf(nullptr, GuestBindCall::StaticClass(), "Continue"),
                                          boxes::ActionOf(nullptr, GuestBindCall::StaticClass(), "Bind"), nullptr);
    store.StoreStart();
}

void ShopSubMenu::OpenBuyGoldPage(bool flag)
{
    if (!flag)
    {
        ShowLobbyPage(true);
        // The name must match the one given to StartCoroutine. Left running, the countdown would
        // only test whether the shared list is open and could close another page when the sale
        // ends.
        StopCoroutine(String::New("UpdateGoldSaleEventEndTimeRoutine"));
        ComeOut(m_CashList.Get(), false);
        ComeOut(m_TitleBar.Get(), false);
        return;
    }
    BeginPage();
    // Cleared before the lookup, so a missing or inactive sale leaves it false and the items are
    // filled without the sale.
    m_HasGoldSaleEventEndTime = false;
    if (EventDate* sale = PlayerAssetManager::get_Instance().GetEventDateInfo(eSCHEDULE::GOLDSALE))
    {
        // The full length in whole seconds, the fraction cut off; the progress bar measures
        // against it.
        m_GoldSaleEventTotalSec = static_cast<uint32_t>((sale->EndTime - sale->StartTime).get_TotalSeconds());
        // What must be added to the local clock to get server time. The event's dates are in
        // server time, so the check below uses serverNow.
        const double offset = System::TimeSpan::FromTicks(ServerLink::ServerTimeOffsetTicks()).get_TotalSeconds();
        const System::DateTime serverNow = System::DateTime::get_Now().AddSeconds(offset);
        if (Util::IsValidDate(sale->StartTime, sale->EndTime, serverNow))
        {
            m_HasGoldSaleEventEndTime = true;
            // Converted to local time, which the countdown works in: with the server 30 s ahead,
            // an end at 12:00:00 server time becomes 11:59:30 here.
            m_GoldSaleEventEndTime = sale->EndTime.AddSeconds(-offset);
            SetActive(m_RemainTimeObj.Get(), true);
            // Fills the bar and text now, because the routine waits for a fixed update before its
            // first refresh.
            UpdateGoldSaleEventEndTime();
            StartCoroutine(String::New("UpdateGoldSaleEventEndTimeRoutine"));
        }
    }
    DBManager* db = DBManager::get_Instance();
    RowsOf<Gold>* golds = db->GetPurchaseGoldList();
    for (int32_t i = 0; golds != nullptr && i < golds->get_Count(); ++i)
    {
        KestoEngine::GameObject* item = AddItem(m_GoldListItemPrefab.Get(), i);
        if (item == nullptr)
            continue;
        // The list is used only for its count; each row is fetched again by its position.
        if (auto* view = item->GetComponent<GoldListItem>(); brask::IsAlive(view))
            view->SetData(db->GetPurchaseGold(i), m_HasGoldSaleEventEndTime);
    }
    LayOutGrid(C_CASH_WIDTH, kCashGridX);
    ComeOut(m_CashList.Get(), true);
    ComeOut(m_TitleBar.Get(), true);
    SetTitleLabel(boxes::Text(String::New("ui_cashshop_gold_buy")));
    SetActive(m_BalanceObj.Get(), false);
}

// The end of the sale is read from the bar itself, after SetRemainTime has moved it: a value of 1
// or more means over. Without a live bar the answer is false.
bool ShopSubMenu::UpdateGoldSaleEventEndTime()
{
    if (brask::IsAlive(m_RemainTimeProgressBar.Get()))
        UIUtil::SetRemainTime(m_RemainTimeProgressBar.Get(), m_GoldSaleEventEndTime, m_GoldSaleEventTotalSec, false);
    if (brask::IsAlive(m_RemainTimeLabel.Get()))
        m_RemainTimeLabel->set_text(UIUtil::ConvertToRemainTime(
            m_GoldSaleEventEndTime, String::New("ui_cashshop_gold_sale_period_d"),
            String::New("ui_cashshop_gold_sale_period_h"), String::New("ui_cashshop_gold_sale_period_m")));
    return brask::IsAlive(m_RemainTimeProgressBar.Get()) && m_RemainTimeProgressBar->get_sliderValue() >= 1.0f;
}

brask::Enumerator ShopSubMenu::UpdateGoldSaleEventEndTimeRoutine()
{
    // This first wait lets the opening finish. The code below relies on the list being open and on
    // m_ShopPage being GOLD, and both are set after StartCoroutine.
    co_yield KestoEngine::WaitForFixedUpdate::New();
    while (true)
    {
        if (UpdateGoldSaleEventEndTime())
        {
            // The page showed sale prices: it closes with the sale.
            if (brask::IsAlive(m_CashList.Get()) && m_CashList->IsOpen)
                OnClickBackBtn();
            // The routine stops with the sale even when the list was already shut and nothing had
            // to be closed.
            co_return;
        }
        co_yield KestoEngine::WaitForFixedUpdate::New();
    }
}

// Showing only prepares an empty page and asks the server for the offers; OnRecv_SC_ShopMatch_List
// fills the grid and slides the list out.
void ShopSubMenu::OpenBuyMatchPage(bool flag)
{
    if (!flag)
    {
        ShowLobbyPage(true);
        ComeOut(m_CashList.Get(), false);
        ComeOut(m_MatchShopTitleBar.Get(), false);
        // Without this, a reply arriving after the page was closed would slide the list out again.
        ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_SHOP_MATCH_LIST), this);
        return;
    }
    BeginPage();
    // Registered before the request goes out, so the reply cannot come without a receiver.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_SHOP_MATCH_LIST), this);
    ServerLink::ReqSendMsg(BuildShopMatchList(), false);
    ComeOut(m_MatchShopTitleBar.Get(), true);
    boxes::SetLabel(m_LabelMatchShopTitle.Get(), boxes::Text(String::New("ui_cashshop_quest_main_title")));
}

void ShopSubMenu::OnRecv_SC_ShopMatch_List(SC_ShopMatch_List* msg, int32_t attachedInfoStartOffset)
{
    // Cleared again although BeginPage did so: the list can arrive more than once while the page
    // is open, and each reply replaces the items instead of adding to them.
    ClearGrid();
    RestoreListPanel();
    size_t length = 0;
    const uint8_t* buffer = ServerLink::RecvBuf(length);
    // The offset points just past the fixed part of the message, so taking off the packed size
    // gives the start of the frame; with a packed size of 12, offset 40 gives 28. Signed 64-bit
    // arithmetic lets a too small offset come out negative and be refused below instead of
    // wrapping.
    const int64_t frameStart = static_cast<int64_t>(attachedInfoStartOffset) - SC_ShopMatch_List::kPackedSize;
    // If any of these tests fails, no items are added and the list still opens, empty.
    if (msg != nullptr && buffer != nullptr && frameStart >= 0 && static_cast<size_t>(frameStart) < length)
    {
        // Local clock time in seconds, the unit the offers' cool-down ends are worked out in.
        const double now =
            static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
        int32_t index = 0;
        for (const MatchShopOffer& offer :
             ApplyShopMatchList(*msg, buffer + frameStart, length - static_cast<size_t>(frameStart), now))
        {
            KestoEngine::GameObject* item = AddItem(m_MatchShopListItemPrefab.Get(), index++);
            if (item != nullptr && s_MatchItemBinder != nullptr)
                s_MatchItemBinder(item, offer.offer);
        }
    }
    LayOutGrid(C_MATCH_WIDTH, kMatchGridX);
    ComeOut(m_CashList.Get(), true);
}

// An unforced call does nothing while this object or the balance display is hidden; a forced one
// skips that test.
void ShopSubMenu::RefreshBalance(bool bForced)
{
    if (!bForced && (!get_gameObject()->get_activeInHierarchy() || !brask::IsAlive(m_BalanceObj.Get()) ||
                     !m_BalanceObj->get_activeInHierarchy()))
        return;
    UIUtil::SetBalance(m_BalanceObj.Get(), m_BalanceValueLabel.Get());
}

// ---- Registration

void GuestBindCall::Register(brask::ClassBuilder<GuestBindCall>& c)
{
    // The static flag matches the null target with which the guest box binds these two.
    constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("", "ShopSubMenu/GuestBindCall")
        .Method("Continue", &GuestBindCall::Continue, kStatic)
        .Method("Bind", &GuestBindCall::Bind, kStatic);
}

void ShopSubMenu::Register(brask::ClassBuilder<ShopSubMenu>& c)
{
    using Self = ShopSubMenu;
    // Fields and methods are found by these strings, so a rename has to be made here and wherever
    // the string is used. The three page openers exist in two forms; Overload picks the one
    // without an argument, and the form with a flag is not registered.
    c.Name("", "ShopSubMenu")
        .Field("m_ContentTwList", &Self::m_ContentTwList)
        .Field("m_CategoryListObj", &Self::m_CategoryListObj)
        .Field("m_CashEffectAni", &Self::m_CashEffectAni)
        .Field("m_BuyCashPageObj", &Self::m_BuyCashPageObj)
        .Field("m_CashList", &Self::m_CashList)
        .Field("m_TitleBar", &Self::m_TitleBar)
        .Field("m_MatchShopTitleBar", &Self::m_MatchShopTitleBar)
        .Field("m_BuyCashPageListPanel", &Self::m_BuyCashPageListPanel)
        .Field("m_BuyCashPageGrid", &Self::m_BuyCashPageGrid)
        .Field("m_CashListItemPrefab", &Self::m_CashListItemPrefab)
        .Field("m_GoldListItemPrefab", &Self::m_GoldListItemPrefab)
        .Field("m_MatchShopListItemPrefab", &Self::m_MatchShopListItemPrefab)
        .Field("m_LabelTitle", &Self::m_LabelTitle)
        .Field("m_LabelMatchShopTitle", &Self::m_LabelMatchShopTitle)
        .Field("m_BalanceObj", &Self::m_BalanceObj)
        .Field("m_BalanceValueLabel", &Self::m_BalanceValueLabel)
        .Field("m_BottomNoticeBar", &Self::m_BottomNoticeBar)
        .Field("m_RemainTimeObj", &Self::m_RemainTimeObj)
        .Field("m_RemainTimeProgressBar", &Self::m_RemainTimeProgressBar)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Field("m_IsInit", &Self::m_IsInit)
        .Field("m_IsShow", &Self::m_IsShow)
        .Field("m_ShopPage", &Self::m_ShopPage)
        .Method("Open", &Self::Open)
        .Method("Toggle", &Self::Toggle)
        .Method("get_IsShow", &Self::get_IsShow)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OpenBuyCashPage", brask::Overload<void()>(&Self::OpenBuyCashPage))
        .Method("OpenBuyGoldPage", brask::Overload<void()>(&Self::OpenBuyGoldPage))
        .Method("OpenBuyMatchPage", brask::Overload<void()>(&Self::OpenBuyMatchPage))
        .Method("ConfirmOpenBuyCashPage", &Self::ConfirmOpenBuyCashPage)
        .Method("OnClickCashBtn", &Self::OnClickCashBtn)
        .Method("OnClickGoldBtn", &Self::OnClickGoldBtn)
        .Method("OnClickMatchBtn", &Self::OnClickMatchBtn)
        .Method("OnClickSTBtn", &Self::OnClickSTBtn)
        .Method("OnClickLPBtn", &Self::OnClickLPBtn)
        .Method("OnClickInvenBtn", &Self::OnClickInvenBtn)
        .Method("OnClickVipBtn", &Self::OnClickVipBtn)
        .Method("OnClickSkinBtn", &Self::OnClickSkinBtn)
        .Method("OnClickFriendBtn", &Self::OnClickFriendBtn)
        .Method("OnClickMatchShopInfoBtn", &Self::OnClickMatchShopInfoBtn)
        .Method("OnClickBackBtn", &Self::OnClickBackBtn)
        .Method("RefreshBalance", &Self::RefreshBalance)
        .Method("StartCashEffectAni", &Self::StartCashEffectAni)
        .Method("OnCashEffectFinished", &Self::OnCashEffectFinished)
        .Method("OnEndCashListClose", &Self::OnEndCashListClose)
        .Method("OnEndCategoryClose", &Self::OnEndCategoryClose)
        .Method("UpdateGoldSaleEventEndTime", &Self::UpdateGoldSaleEventEndTime)
        .Method("UpdateGoldSaleEventEndTimeRoutine", &Self::UpdateGoldSaleEventEndTimeRoutine)
        .Method("OnRecv_SC_ShopMatch_List", &Self::OnRecv_SC_ShopMatch_List);
}

} // namespace game

BRASK_ENUM_REGISTER(game::eSHOPPAGE)
{
    // Registered with int32_t as its underlying type, as the enum is declared, so NOTHING keeps
    // its value of -1.
    c.Name("", "eSHOPPAGE").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterShopSubMenuClasses()
{
    // GuestBindCall sits in this file's unnamed namespace, so it can only be registered from here.
    brask::ClassOf<GuestBindCall>();
    brask::ClassOf<ShopSubMenu>();
}
} // namespace game
