#include "game/shop/ShopState.h"

#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/CollectionManager.h"
#include "game/player/RecallManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"

namespace game
{
namespace
{
// Made on first use and never freed: the holders live as long as the process.
ShopState* s_State = nullptr;
} // namespace

ShopState& ShopState::Instance()
{
    if (s_State == nullptr)
        s_State = new ShopState();
    return *s_State;
}

void ShopState::ResetForTests()
{
    Instance() = ShopState();
    CashPriceManager::ResetForTests();
    GachaScenePanel::ResetStateForTests();
    RecallManager::ResetForTests();
    CharChainManager::ResetForTests();
    CharSkinManager::ResetForTests();
    CollectionManager::ResetForTests();
}
} // namespace game
