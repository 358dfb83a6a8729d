#pragma once
// MsgBoxYN_VipStoreBuy: the VIP store's purchase confirmation: the chosen good (or the category)
// with the price, and for a buff item the note that it comes by mail; yes sends the purchase and
// closes the selection box. The reply reaches the store through the game server client.
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MsgBoxSelectItem;
class Select;
class Vipstore;
class VipStoreSelectItem;

class MsgBoxYN_VipStoreBuy : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_VipStoreBuy, MsgBoxYNBehaviour)
public:
    brask::Ref<MsgBoxSelectItem> m_MsgBoxSelectItem;
    brask::Ref<KestoEngine::GameObject> m_TopIconObj;
    brask::Ref<VipStoreSelectItem> m_Item;
    brask::Ref<Vipstore> m_StoreInfo;
    brask::Ref<Select> m_SelectItem;

    void Ctor();
    // Nothing without a row.
    void OpenBuy(Vipstore* storeInfo, Select* selectItem = nullptr);
    void OnBuy();
};
} // namespace game
