#pragma once
// MsgBoxYN_BuyGiftBoxBehaviour: the yes/no box presenting the gift box to a player who has none,
// with the portrait of its gatekeeper.
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UISprite;
}

namespace game
{
class crystal;

class MsgBoxYN_BuyGiftBoxBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_BuyGiftBoxBehaviour, MsgBoxYNBehaviour)
public:
    // The character whose thumbnail the gatekeeper's portrait shows.
    static constexpr int32_t c_GateKeeperCharID = 10901;

    brask::Ref<zunda::UISprite> m_GateKeeperSpr;
    brask::Ref<crystal> m_GiftInfo;

    void Open() { ConfirmOpen(); }
    void ConfirmOpen();
    void Start();
};
} // namespace game
