#include "game/player/PlayerState.h"

namespace game
{
namespace
{
// Made on first use and never freed: the holders live as long as the process.
PlayerState* s_State = nullptr;
} // namespace

PlayerState& PlayerState::Instance()
{
    if (s_State == nullptr)
        s_State = new PlayerState();
    return *s_State;
}

void PlayerState::ResetForTests()
{
    Instance() = PlayerState();
    PlayerAssetManagerBehaviour::ResetForTests();
}
} // namespace game
