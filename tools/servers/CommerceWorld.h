#pragma once
// The game world's commerce areas on one server, for the worlds a player runs in (the content server
// program's and the acceptance harness's): the shop (ShopWorld.h), the missions and their rewards
// (MissionWorld.h), the PvP league's and arena's matches (PvpWorld.h) and the daily packages offered
// after a match (StoreWorld.h). The transfer market, the
// all-star rooms and the PvP lists are installed by their own Serve functions; the skins by every
// server.
namespace servers
{
class LoopbackGameServer;

void ServeTheCommerce(LoopbackGameServer& server);
} // namespace servers
