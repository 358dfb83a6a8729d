#include "game/ui-widgets/boxes/MsgBoxYN_BuyGiftBoxBehaviour.h"

#include "game/tables/ShopRows.gen.h" // crystal
#include "game/ui-widgets/boxes/PackageRows.h"
#include "zunda/UISprite.h"

namespace game
{
void MsgBoxYN_BuyGiftBoxBehaviour::Start()
{
    // Without the character's row the portrait stays as laid out.
    if (m_GateKeeperSpr != nullptr)
        boxes::CharacterNameShown(c_GateKeeperCharID, m_GateKeeperSpr.Get());
}

void MsgBoxYN_BuyGiftBoxBehaviour::ConfirmOpen()
{
    m_GiftInfo = boxes::GiftBoxRow();
    MsgBoxYNBehaviour::Open(nullptr, brask::String::New("ui_giftbox_title"), nullptr, nullptr,
                            brask::String::New("ms_ui_close"));
}

void MsgBoxYN_BuyGiftBoxBehaviour::Register(brask::ClassBuilder<MsgBoxYN_BuyGiftBoxBehaviour>& c)
{
    using Self = MsgBoxYN_BuyGiftBoxBehaviour;
    c.Name("", "MsgBoxYN_BuyGiftBoxBehaviour")
        .Field("m_GateKeeperSpr", &Self::m_GateKeeperSpr)
        .Field("m_GiftInfo", &Self::m_GiftInfo, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("ConfirmOpen", &Self::ConfirmOpen)
        .Method("Start", &Self::Start);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNBuyGiftBoxBehaviourClasses()
{
    brask::ClassOf<MsgBoxYN_BuyGiftBoxBehaviour>();
}
} // namespace game
