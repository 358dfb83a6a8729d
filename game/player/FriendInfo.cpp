#include "game/player/FriendInfo.h"

#include "game/player/InvenCard.h"

namespace game
{
FriendInfo* FriendInfo::New(FriendState state, InvenCard* card)
{
    FriendInfo* info = brask::NewObject<FriendInfo>();
    info->State = state;
    info->CardInfo = card;
    return info;
}

void FriendInfo::Register(brask::ClassBuilder<FriendInfo>& c)
{
    c.Name("", "FriendInfo").Field("State", &FriendInfo::State).Field("CardInfo", &FriendInfo::CardInfo);
}
} // namespace game

BRASK_ENUM_REGISTER(game::FriendState)
{
    c.Name("", "FriendState").EnumOf<uint8_t>();
}
