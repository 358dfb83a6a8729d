/*
 * Runs a shop that is open for a limited period and carries out the server replies meant for it. A
 * purchase starts at a buy button, passes through the selection box if the category offers a
 * choice, and meets the balance check in BuyItem, which opens either the shortage notice or the
 * confirmation. Replies come in as screen calls and look the store up through the lobby each time,
 * since it exists only while its sub-scene is loaded. Open and the fixed step share one time
 * update, which also closes the store when the period ends.
 */
#include "game/shop/MsgBoxVipStore.h"

#include <sstream>
#include <string>

#include "game/core/ScreenCall.h"
#include "game/cards/ShowEffect.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/player/CashPriceManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/MsgBoxVipStoreNotice.h"
#include "game/shop/MsgBoxYN_VipStoreBuy.h"
#include "game/shop/VipStoreItem.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/ShopRows.gen.h" // Vipstore, Select
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // back key
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
// A DateTime tick is 100 nanoseconds, so a second has ten million of them.
constexpr double kTicksPerSecond = 10000000.0;
// The lobby's property of the loaded store.
constexpr const char* kStoreProperty = "MsgBoxVipStore";

brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// The reply calls: "Open", "OpenStoneShortagePopup", "OpenErrorPopup", "ShowEffect" with the
// fields "stone" or "card" and the id, "UpdateRemainCnt" with the category and the count.
bool CarryOutVipStoreCall(const ScreenCall& call)
{
    // Handled before the lookup below, because opening has to work without a loaded store:
    // OpenSafe takes the null and loads the sub-scene.
    if (call.kind == ScreenCallKind::MsgBoxVipStore_Open)
    {
        MsgBoxVipStoreExt::OpenSafe(LobbyVipStore());
        return true;
    }
    MsgBoxVipStore* store = LobbyVipStore();
    // The other calls only touch an open store; without one they have nothing to show.
    if (store == nullptr)
        return true;
    if (call.kind == ScreenCallKind::MsgBoxVipStore_OpenStoneShortagePopup)
        store->OpenStoneShortagePopup();
    else if (call.kind == ScreenCallKind::MsgBoxVipStore_OpenErrorPopup)
        store->OpenErrorPopup();
    else if (call.kind == ScreenCallKind::MsgBoxVipStore_ShowEffect)
    {
        // Field 0 names the kind of good and field 1 its id. Any text other than "stone" is shown
        // as a card.
        const auto id = static_cast<int32_t>(call.NumberAt(1));
        if (call.TextAt(0) == "stone")
            store->ShowReceivedStone(id);
        else
            store->ShowReceivedCard(id);
    }
    else if (call.kind == ScreenCallKind::MsgBoxVipStore_UpdateRemainCnt)
    {
        // Field 0 is the category, compared with each entry's m_Index, and field 1 is the count to
        // show.
        store->UpdateRemainCnt(static_cast<int32_t>(call.NumberAt(0)), static_cast<int32_t>(call.NumberAt(1)));
    }
    else
        return false;
    return true;
}
} // namespace

// Nothing is cached here: a missing lobby, an empty property, a destroyed object and an object of
// another class all give null, so callers need just one null test.
MsgBoxVipStore* LobbyVipStore()
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* screen = lobby != nullptr ? lobby->GetScreen(kStoreProperty) : nullptr;
    MsgBoxVipStore* store = brask::IsAlive(screen) ? brask::Cast<MsgBoxVipStore>(screen) : nullptr;
    return brask::IsAlive(store) ? store : nullptr;
}

void InstallVipStoreCalls()
{
    // This list and the branches of CarryOutVipStoreCall belong together: a new kind of call needs
    // an entry here and a branch there.
    InstallScreenCalls({ScreenCallKind::MsgBoxVipStore_Open, ScreenCallKind::MsgBoxVipStore_OpenStoneShortagePopup,
                        ScreenCallKind::MsgBoxVipStore_OpenErrorPopup, ScreenCallKind::MsgBoxVipStore_ShowEffect,
                        ScreenCallKind::MsgBoxVipStore_UpdateRemainCnt},
                       &CarryOutVipStoreCall);
}

// Accepts null, which is what LobbyVipStore returns while no store is loaded. If there is no menu
// either, the request is dropped.
void MsgBoxVipStoreExt::OpenSafe(MsgBoxVipStore* msgBox)
{
    if (brask::IsAlive(msgBox))
    {
        msgBox->Open();
        return;
    }
    // The store's sub-scene card hands the store to the lobby and opens it once loaded.
    MenuMain* menu = MenuMain::instance.Get();
    if (brask::IsAlive(menu))
        menu->LoadSubScene(eSUBSCENE::VIP_STORE, menu->MainSceneRootTrans.Get());
}

void MsgBoxVipStore::Open()
{
    // The reset time is in seconds and is scaled to ticks: 100 seconds become 1,000,000,000 ticks.
    // It is read on opening only, so a later change of the reset time shows after the next Open.
    m_EndTime = System::DateTime::FromTicks(
        static_cast<int64_t>(CashPriceManager::Instance().VipStoreResetTime * kTicksPerSecond));
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    // Fills the bar and the label at once instead of waiting for the next fixed step. If the
    // period is already over, this also closes the store again.
    UpdateEndTime();
}

bool MsgBoxVipStore::UpdateEndTime()
{
    float elapsed = 0.0f;
    if (brask::IsAlive(m_RemainTimeProgressBar.Get()))
    {
        // The bar is more than display: its slider value is read back as the elapsed share of the
        // period, and 1 means the end. Changing how the bar is filled would change when the store
        // closes.
        UIUtil::SetRemainTime(m_RemainTimeProgressBar.Get(), m_EndTime, VipStoreeTermSec, false);
        elapsed = m_RemainTimeProgressBar->get_sliderValue();
    }
    else
    {
        // Without a bar the period's share is reckoned alike, so the store still closes at the end.
        const double left =
            static_cast<double>(m_EndTime.get_Ticks() - System::DateTime::get_Now().get_Ticks()) / kTicksPerSecond;
        // Only the test against 1 below uses this value, so two values are enough: half a second
        // left gives 0 and keeps the store open, while 0 or less gives 1 and closes it.
        elapsed = left <= 0.0 ? 1.0f : 0.0f;
    }
    if (brask::IsAlive(m_RemainTimeLabel.Get()))
        m_RemainTimeLabel->set_text(UIUtil::ConvertToRemainTime(m_EndTime, S("ui_pvp_reward_day"),
                                                                S("ui_pvp_reward_hour"), S("ui_pvp_reward_min")));
    if (elapsed < 1.0f)
        return false;
    // The unloading is requested again on each fixed step that still runs after the end, so the
    // request has to bear repetition.
    OnClickCloseBtn();
    return true;
}

void MsgBoxVipStore::UpdateRemainCnt(int32_t category_id, int32_t remainCnt)
{
    if (m_Items == nullptr)
        return;
    for (uintptr_t i = 0; i < m_Items->Length(); ++i)
    {
        // The search goes on after a match, because several entries may carry the same category;
        // empty slots are passed over.
        VipStoreItem* entry = (*m_Items)[i].Get();
        if (brask::IsAlive(entry) && entry->m_Index == category_id)
            entry->UpdateRemainCnt(remainCnt);
    }
}

void MsgBoxVipStore::OnClickBuyBtn(int32_t idx)
{
    // idx is the key for the table lookup, not a position in m_Items. An unknown key ends the
    // click without a message.
    Vipstore* row = DBManager::get_Instance()->GetVipStore(idx);
    if (row == nullptr)
        return;
    // A category without a choice goes straight to the purchase, with null for the chosen good.
    if (row->get_Vip_type() != eVipType::select)
    {
        BuyItem(row, nullptr);
        return;
    }
    // "BuyItem" must match the name given in Register, and the method must keep its two
    // parameters, or the delegate will not find it. The final false marks the records as catalogue
    // goods, so a long press shows a newly built card and not one from the inventory.
    if (brask::IsAlive(m_MsgBoxSelectItem.Get()))
        m_MsgBoxSelectItem->Open(row, DBManager::get_Instance()->GetSelectItems(row->get_Vip_id()),
                                 SelectItemAction::Create(this, "BuyItem"), false);
}

// Direct purchases and picks from the selection box meet here, so the balance is checked after the
// choice is made. Passing the check only opens the confirmation; no stones are deducted at this
// point.
void MsgBoxVipStore::BuyItem(Vipstore* storeInfo, Select* selectItem)
{
    if (storeInfo == nullptr)
        return;
    // Holding exactly the price is enough.
    if (PlayerState::Instance().assets.get_DimensionStone() < storeInfo->get_Vip_cost())
    {
        // At a price of 300, a balance of 299 ends here and a balance of 300 goes on to the
        // confirmation.
        OpenStoneShortagePopup();
        return;
    }
    if (brask::IsAlive(m_MsgBoxBuy.Get()))
        m_MsgBoxBuy->OpenBuy(storeInfo, selectItem);
}

void MsgBoxVipStore::OpenStoneShortagePopup()
{
    // No store row is passed, as the notice concerns the balance and not one category. It differs
    // from OpenErrorPopup in the text key and the last flag.
    if (brask::IsAlive(m_MsgBoxNotice.Get()))
        m_MsgBoxNotice->OpenNotice(nullptr, S("ui_cashshop_vipsotre_error_info"), true);
}

void MsgBoxVipStore::OpenErrorPopup()
{
    if (brask::IsAlive(m_MsgBoxNotice.Get()))
        m_MsgBoxNotice->OpenNotice(nullptr, S("ui_cashshop_vipsotre_unusual"), false);
}

void MsgBoxVipStore::ShowReceivedCard(int32_t characterId)
{
    // The card is built from the character id for the effect alone and is not fetched from the
    // inventory.
    if (brask::IsAlive(m_ShowEffect.Get()))
        m_ShowEffect->StartCardAni(
            InvenCard::New(0, characterId, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false), nullptr);
}

void MsgBoxVipStore::ShowReceivedStone(int32_t itemId)
{
    Item* row = DBManager::get_Instance()->GetItem(itemId);
    // An id without an item row plays no effect.
    if (brask::IsAlive(m_ShowEffect.Get()) && row != nullptr)
        m_ShowEffect->StartStoneAni(row, nullptr);
}

void MsgBoxVipStore::OnClickCloseBtn()
{
    // Unloads the sub-scene instead of hiding the box, so the next opening goes through the
    // loading path of OpenSafe.
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::VIP_STORE, false);
}

void MsgBoxVipStore::FixedUpdate()
{
    // The result can be ignored, because UpdateEndTime has already asked for the closing when it
    // returns true.
    UpdateEndTime();
}

void MsgBoxVipStore::OnEnable()
{
    // The key is held only while the box is enabled; OnDisable gives it back, including when the
    // sub-scene is unloaded.
    boxes::RegisterBackKey(this);
}

void MsgBoxVipStore::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxVipStore::AppBackButtonClick()
{
    OnClickCloseBtn();
}

void MsgBoxVipStore::Register(brask::ClassBuilder<MsgBoxVipStore>& c)
{
    using Self = MsgBoxVipStore;
    // BuyItem has to stay in this list although C++ also calls it directly, since the selection
    // box's action finds it by name.
    c.Name("", "MsgBoxVipStore")
        .Field("m_MsgBoxSelectItem", &Self::m_MsgBoxSelectItem)
        .Field("m_MsgBoxNotice", &Self::m_MsgBoxNotice)
        .Field("m_MsgBoxBuy", &Self::m_MsgBoxBuy)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_RemainTimeProgressBar", &Self::m_RemainTimeProgressBar)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Field("m_Items", &Self::m_Items)
        .Field("m_EndTime", &Self::m_EndTime, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("UpdateRemainCnt", &Self::UpdateRemainCnt)
        .Method("OnClickBuyBtn", &Self::OnClickBuyBtn)
        .Method("BuyItem", &Self::BuyItem)
        .Method("OpenStoneShortagePopup", &Self::OpenStoneShortagePopup)
        .Method("OpenErrorPopup", &Self::OpenErrorPopup)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("UpdateEndTime", &Self::UpdateEndTime);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxVipStoreClasses()
{
    brask::ClassOf<MsgBoxVipStore>();
}
} // namespace game
