/*
 * Builds reply frames purely from the values handed in and touches no database, so callers make
 * their changes first and pass the card or the money as it stands afterwards. In the reply sets,
 * the frames from CardAnswer and MoneyAnswer go ahead of the message that closes the request.
 */
#include "tools/servers/CardGrowthAnswers.h"

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/CardsMessages.gen.h"

namespace servers
{
FrameBytes CardAnswer(int32_t change, const game::BasicCard& card)
{
    game::SC_Card* msg = game::SC_Card::New();
    msg->type = change;
    msg->card = card;
    return LoopbackGameServer::Frame(msg);
}

FrameBytes MoneyAnswer(int64_t gold, int64_t stone)
{
    game::SC_UpdateMoney* msg = game::SC_UpdateMoney::New();
    msg->gold = gold;
    msg->stone = stone;
    return LoopbackGameServer::Frame(msg);
}

std::vector<FrameBytes> EnchantAnswers(const game::BasicCard& enchanted, int32_t newCard)
{
    game::SC_Enchant* msg = game::SC_Enchant::New();
    msg->enchanted_card = enchanted.iHandle;
    msg->new_card = newCard;
    return {CardAnswer(kCardUpdated, enchanted), LoopbackGameServer::Frame(msg)};
}

std::vector<FrameBytes> UpgradeAnswers(const game::BasicCard& upgraded, uint8_t errorCode)
{
    game::SC_SpecialEnchant* msg = game::SC_SpecialEnchant::New();
    msg->enchanted_card = upgraded.iHandle;
    msg->error_code = errorCode;
    // A refusal leaves out the SC_Card frame, so here `upgraded` supplies just the handle, and a
    // blank card will do.
    if (errorCode != 0)
        return {LoopbackGameServer::Frame(msg)};
    return {CardAnswer(kCardUpdated, upgraded), LoopbackGameServer::Frame(msg)};
}

std::vector<FrameBytes> SaleAnswers(int32_t price, const std::vector<int64_t>& sold, int64_t gold, int64_t stone)
{
    // The sold cards leave the client's inventory and the money changes before the sale's own reply:
    // the sell tab reloads its list and its count from the inventory when that reply arrives.
    std::vector<FrameBytes> frames;
    for (int64_t handle : sold)
    {
        // A removal is sent with the handle alone and the other fields zero, so the caller needs
        // no copy of a card whose row is already gone.
        game::BasicCard card{};
        card.iHandle = handle;
        frames.push_back(CardAnswer(kCardRemoved, card));
    }
    // One money frame covers the whole sale, however many cards were sold.
    frames.push_back(MoneyAnswer(gold, stone));
    game::SC_SellCard* msg = game::SC_SellCard::New();
    msg->price = price;
    frames.push_back(LoopbackGameServer::Frame(msg));
    return frames;
}
} // namespace servers
