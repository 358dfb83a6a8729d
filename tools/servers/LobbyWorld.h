#pragma once
// The lobby's own small services in the loopback world's database:
//   - the gift box (`gift_boxes`, `gift_box_rewards`): kGiftBoxOpenings openings a day of the server's
//     clock, kGiftBoxWaitSeconds apart; CS_UseGiftBox hands out the next of kGiftBoxRewards to the
//     account and answers SC_UpdateGiftBox (openings left, the wait, the last ten rewards) and
//     SC_UseGiftBox (result 0 and the reward; 1 when none is due);
//   - the notice bubble's texts (`notices`): CS_Display answers the account's level and experience
//     (SC_UpdateUserExp), as its matches' results left them, then the world's notice
//     and news, followed by the account's SC_UpdateGiftBox (the home page's box shows once it has a
//     state) and, when a maintenance (`maintenances`, ScheduleMaintenance) is still ahead on the
//     server's clock, SC_Maintenance with the seconds until the nearest one starts.
#include <cstdint>
#include <string>

#include "tools/servers/SocialAnswers.h" // WorldClock

namespace servers
{
class LoopbackGameServer;
class WorldDatabase;

constexpr int kGiftBoxOpenings = 3;
constexpr int64_t kGiftBoxWaitSeconds = 3600;
// The rewards in the order the openings give them (eRewardType, amount): gold, friend points,
// crystals, again and again.
struct GiftBoxReward
{
    uint8_t type;
    int32_t value;
};
inline constexpr GiftBoxReward kGiftBoxRewards[] = {{1, 1000}, {4, 50}, {2, 1}};
// The notice and the news the world starts with.
constexpr const char* kWorldNotice = "Welcome to the league! Check in with your club every day.";
constexpr const char* kWorldNews = "New clubs are looking for members.";

void ServeTheLobbyBoxes(LoopbackGameServer& server, WorldDatabase& db, WorldClock clock = SystemClock());
// A maintenance of the world starting at `startsAt` (server seconds), told with the notices from then on
// until it starts.
void ScheduleMaintenance(WorldDatabase& db, int64_t startsAt);
// The world's notice replaced by `text` (the notice bubble's separator between its notices).
void SetWorldNotice(WorldDatabase& db, const std::string& text);
} // namespace servers
