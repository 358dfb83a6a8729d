#pragma once
// MsgBoxYN_ShopBehaviour: the yes/no box that confirms a spend of the game's own currencies (a gold
// package, a crystal product of the store, a match-count item, a stamina or BP refill, a card-inventory extension) and,
// on yes, sends the matching shop request. Each opening captures what its request needs (the gold row, a copy of the
// match record) in its yes action, so a later opening replaces the capture with its action. The box neither registers
// for the reply nor waits for it: the game server client shows the result.
#include "game/messages/Records.gen.h" // eShopCategory, BasicMatchMakret, BasicCash
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UISprite;
}

namespace game
{
class Gold;

class MsgBoxYN_ShopBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_ShopBehaviour, MsgBoxYNBehaviour)
public:
    // The package picture (its parent groups it) and the picture of the other categories.
    brask::Ref<zunda::UISprite> m_CashIcon;
    brask::Ref<zunda::UISprite> m_OtherIcon;

    // A crystal product: yes hands its store product id to the store purchase service when the
    // store's price is loaded, else opens the purchase-fail notice.
    void OpenBuyCash(BasicCash data);
    void OpenBuyGold(Gold* GoldData);
    void OpenBuyMatch(BasicMatchMakret data);
    // CASH opens nothing; MATCH, GOLD and unknown categories open with no action.
    void OpenBuyOther(eShopCategory category);

    // The requests, each handed to the connection without waiting.
    static void OnBuyCash(int32_t id);
    static void OnBuyGold(Gold* GoldData);
    static void OnBuyMatch(BasicMatchMakret data);
    static void OnBuyST();
    static void OnBuyLP();
    static void OnBuyInventory();
    static void OnBuyFriendSlot();
};
} // namespace game

// The shop categories, as the box's callers name them.
BRASK_ENUM(game::eShopCategory)
