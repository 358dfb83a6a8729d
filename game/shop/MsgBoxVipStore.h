#pragma once
// MsgBoxVipStore: the VIP store, which sells goods for dimension stones. It is the root of its own
// sub-scene "vip_store", loaded over the lobby when the server's counts arrive and unloaded when
// it closes (its close button, the back key, or the end of the current 30-day period, which it
// watches every fixed step). One entry per category (VipStoreItem) shows the price and the
// purchases left; a selection category opens the selection box, every purchase is confirmed,
// and the purchase reply plays the acquisition effect and moves the entry's count.
//
// MsgBoxVipStoreExt::OpenSafe opens the lobby's store, loading its sub-scene first when the lobby
// holds none; InstallVipStoreCalls lets the game server client's replies reach the store.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // DateTime

namespace zunda
{
class UILabel;
class UISlider;
} // namespace zunda

namespace game
{
class MsgBoxSelectItem;
class MsgBoxVipStoreNotice;
class MsgBoxYN_VipStoreBuy;
class Select;
class ShowEffect;
class Vipstore;
class VipStoreItem;

class MsgBoxVipStore : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxVipStore, KestoEngine::ZedaDurerurod)
public:
    using ItemArray = brask::Array<brask::Ref<VipStoreItem>>;
    // One store period: 30 days.
    static constexpr uint32_t VipStoreeTermSec = 2592000;

    brask::Ref<MsgBoxSelectItem> m_MsgBoxSelectItem;
    brask::Ref<MsgBoxVipStoreNotice> m_MsgBoxNotice;
    brask::Ref<MsgBoxYN_VipStoreBuy> m_MsgBoxBuy;
    brask::Ref<ShowEffect> m_ShowEffect;
    brask::Ref<zunda::UISlider> m_RemainTimeProgressBar;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;
    brask::Ref<ItemArray> m_Items;
    System::DateTime m_EndTime;

    // Takes the period's end from the shop state, shows the box and its remaining time.
    void Open();
    // Every entry of the category shows the count.
    void UpdateRemainCnt(int32_t category_id, int32_t remainCnt);
    void OnClickBuyBtn(int32_t idx);
    // The selection box's action, and the buy button of a category without a choice.
    void BuyItem(Vipstore* storeInfo, Select* selectItem);
    void OpenStoneShortagePopup();
    void OpenErrorPopup();
    // The reveal of a received good.
    void ShowReceivedCard(int32_t characterId);
    void ShowReceivedStone(int32_t itemId);
    void OnClickCloseBtn();
    void FixedUpdate();
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
    // The bar and the label of the time left; at the period's end the store closes (true).
    bool UpdateEndTime();
};

struct MsgBoxVipStoreExt
{
    static void OpenSafe(MsgBoxVipStore* msgBox);
};

// The lobby's VIP store while its sub-scene is loaded; null otherwise.
MsgBoxVipStore* LobbyVipStore();
// Where the game starts: the game server client's calls for the store ("MsgBoxVipStore.…") reach
// the lobby's store.
void InstallVipStoreCalls();
} // namespace game
