#pragma once
// FriendInfo: one friend as the match data and the screens see it: the friend's state towards
// the player and the card the friend lends for a match.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
class InvenCard;

enum class FriendState : uint8_t
{
    NONE = 0,
    ADVENTURER = 1,
    ALREADY_FRIEND = 2,
    REQUEST = 3,
    FIND_TARGET = 4,
    ALREADY_REQUEST = 5,
    VIRTUAL_NORMAL = 6,
    VIRTUAL_HERO = 7,
};

class FriendInfo : public brask::Object
{
    BRASK_CLASS(FriendInfo, brask::Object)
public:
    static FriendInfo* New(FriendState state, InvenCard* card);

    FriendState State;
    brask::Ref<InvenCard> CardInfo;
};
} // namespace game
BRASK_ENUM(game::FriendState)
