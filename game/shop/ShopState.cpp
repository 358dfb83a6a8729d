#include "game/shop/ShopState.h"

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
}
} // namespace game
