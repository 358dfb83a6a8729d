#pragma once
// The game server's answers along the main road to a match, for the content server program: the
// story records that list the first chapter's first match, a recommended partner to play it with,
// the match start accepted, and the result report answered with its gains.
namespace servers
{
class LoopbackGameServer;

// The account's stamina on the road, full: above what a match costs.
constexpr int kMatchRoadStamina = 50;
// The team cost the account may field: above the held team's.
constexpr int kMatchRoadCost = 1000;
// The gains the result's answer gives.
constexpr int kMatchRoadExp = 120;
constexpr int kMatchRoadGold = 340;

void ServeTheMatchRoad(LoopbackGameServer& server);
} // namespace servers
