#pragma once
// The engine side of the mode-state acceptance: over the player's game connection to the loopback
// game server (replyaccept::LogInByName), the PvP information requests of the selected mode, the
// league, arena and colosseum replies the server pushes, and what they leave in the managers and
// in the player's preferences. A receiver object applies the information replies as the PvP
// screens do, before the connection's own handler applies them again. Neutral header: neither
// the shell's nor the engine's headers.
#include <cstdint>
#include <string>
#include <vector>

namespace statesaccept
{
// Registers the receiver's class with the scripts (from accept::RegisterTestScripts).
void RegisterReceiver();
// Selects the league (or the arena) and asks for its information with the receiver registered.
void SendLeagueInfo();
void SendArenaInfo();
// How often the receiver applied a reply.
int ReceiverApplied();

// SC_GalaxyInfo: 16 slots, the player in slot 6, final league 8 for slots 0, 3, 4, 9, 11, 12, 15
// and 16 elsewhere, now_league 8, pvp_score `score`.
void PushGalaxyInfo(int32_t score);
struct League
{
    std::vector<int32_t> list8;
    int32_t targetSlot = -1; // -1: none
    int32_t assetScore = 0;
    int32_t managerScore = 0;
};
League ReadLeague();

// SC_ArenaInfo with `count` opponents announced and `whole` records (31, 32, ...) attached, plus
// half a record when `half`.
void PushArenaInfo(int32_t count, int32_t whole, bool half);
// SC_ArenaTargetInfo: eleven cards of characters the tables hold, the card at position 2 id 0.
void PushArenaTargetInfo();
struct Arena
{
    std::vector<int32_t> players; // target sids in list order
    int32_t filled = 0;           // team entries that hold a card
    int32_t rivalCards = 0;       // team entries that are rival's cards
    bool placeholderAt2 = false;  // position 2 holds the forward line's placeholder
};
Arena ReadArena();
// SC_Colosseum_RemainCount (a day and an hour left) then SC_ColosseumInfo (rank `rank`) with three
// friends: (71, match 3, score 50), (72, match 5, score 10), (73, match 3, score 90).
void PushColosseum(int32_t rank);
struct Colosseum
{
    std::vector<int32_t> friends; // sids in ranking order
    bool isSetInfo = false;
    int32_t rank = 0;
};
Colosseum ReadColosseum();
// The two colosseum preferences as the preferences file holds them (written, then read back).
bool ReadSavedColosseum(int32_t& rank, std::string& endSeason);
// A second login answer (SC_AllBasicData of a player without cards).
void PushLoginAnswer();
// The colosseum's season end as "yyyy-MM-dd HH:mm:ss" of the local clock.
std::string EndSeasonText();
} // namespace statesaccept
