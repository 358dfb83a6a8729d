#include "tools/servers/TransferMarketReplies.h"

#include <memory>
#include <mutex>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/CNetConverter.h"
#include "tools/servers/LoopbackGameServer.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

constexpr int32_t kSlotCount = 5;
// The design data's cards that the event market offers, one per offer; the last is sold out.
constexpr int32_t kEventCards[] = {10101, 10102, 10201, 10101, 10102, 10201};

struct MarketState
{
    std::mutex mutex;
    int32_t openSlots = kMarketOpenSlots;
    int32_t freeRefreshes = kMarketFreeRefreshes;
    // A refresh swaps the two offers' places.
    bool turned = false;
};

FrameBytes LineUp(MarketState& state)
{
    game::SC_TransferUpdate* update = game::SC_TransferUpdate::New();
    std::lock_guard<std::mutex> lock(state.mutex);
    update->slot = state.openSlots;
    update->reload_free = state.freeRefreshes;
    update->reload_remain_next_refill_time = kMarketRefillMs;
    for (int32_t i = 0; i < kSlotCount; ++i)
        update->transfer_id[i] = 0;
    update->transfer_id[0] = state.turned ? kMarketOfferB : kMarketOfferA;
    update->transfer_id[2] = state.turned ? kMarketOfferA : kMarketOfferB;
    update->remain_second = kMarketSeasonLeft;
    update->manager_remain_second = kMarketManagerSeasonLeft;
    update->season = kMarketSeason;
    update->hold_slot = 0;
    return LoopbackGameServer::Frame(update);
}

FrameBytes EventOffers()
{
    game::SC_EventScoutInfo* info = game::SC_EventScoutInfo::New();
    info->isOpen = true;
    info->icon = 1;
    info->remain_second = kEventScoutLeft;
    info->total_second = kEventScoutLength;
    for (size_t i = 0; i < std::size(kEventCards); ++i)
    {
        info->list[i].card_id = kEventCards[i];
        info->list[i].price = kEventScoutPrice;
        info->list[i].remain_count = i + 1 < std::size(kEventCards) ? 3 : 0;
    }
    return LoopbackGameServer::Frame(info);
}
} // namespace

void ServeTheTransferMarket(LoopbackGameServer& server)
{
    auto state = std::make_shared<MarketState>();
    // The request's own answer (result 0) and then the line-up: the client awaits both.
    server.Respond(Id(MSG_COMMAND::CS_TRANSFER_MARKET), [state](const GameFrame&) {
        game::SC_TransferMarket* answer = game::SC_TransferMarket::New();
        answer->result = 0;
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(answer), LineUp(*state)};
    });
    server.Respond(Id(MSG_COMMAND::CS_EVENT_SCOUT_INFO), std::vector<FrameBytes>{EventOffers()});
    server.Respond(Id(MSG_COMMAND::CS_TRANSFER_RELOAD), [state](const GameFrame& request) {
        const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_TransferReload>(request.bytes.data(),
                                                                                            request.bytes.size(), 0);
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (asked->usetype == 0 && state->freeRefreshes > 0)
                --state->freeRefreshes;
            state->turned = !state->turned;
        }
        game::SC_TransferReload* reload = game::SC_TransferReload::New();
        reload->result = 0;
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(reload), LineUp(*state)};
    });
    server.Respond(Id(MSG_COMMAND::CS_TRANSFER_SLOT_PLUS), [state](const GameFrame&) {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->openSlots < kSlotCount)
                ++state->openSlots;
        }
        game::SC_TransferSlotPlus* plus = game::SC_TransferSlotPlus::New();
        plus->result = 0;
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(plus), LineUp(*state)};
    });
}
} // namespace servers
