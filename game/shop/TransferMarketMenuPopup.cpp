#include "game/shop/TransferMarketMenuPopup.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void TransferMarketMenuPopup::Open(bool flag)
{
    get_gameObject()->SetActive(flag);
}

void TransferMarketMenuPopup::Register(brask::ClassBuilder<TransferMarketMenuPopup>& c)
{
    c.Name("", "TransferMarketMenuPopup").Method("Open", &TransferMarketMenuPopup::Open);
}
BRASK_REGISTER_AT_STARTUP(TransferMarketMenuPopup)
} // namespace game
