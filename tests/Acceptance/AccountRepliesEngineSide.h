#pragma once
// The engine side of the account-reply acceptance: the running player's game connection to the
// loopback game server (on the game port at the program's world address), the chain and enchant replies the server
// pushes, and what they leave in the chain records and in the patch scene's notice box. Neutral header: neither the
// shell's nor the engine's headers (the completion notice is a plain record).
#include <cstdint>
#include <string>
#include <vector>

#include "game/player/AchievementClear.h"

namespace replyaccept
{
// The patch scene's message-box manager and its notice box are there.
bool NoticeBoxReady();
// Starts the loopback game server and connects the player's NetworkManager to it; false when the
// server cannot listen or the connection is not made.
bool Connect();
// Starts the loopback game server (answering the sponsor list the login asks for next) and logs
// the player in by name as a guest, on the game server entry the content server's app-info chose;
// false when the server cannot listen. LoggedIn: the server accepted the login and every reply
// it awaits has arrived. The account's home level is `homeLevel`, its tutorial step `tutorial`
// (0: a new player; 10000: the tutorial done).
bool LogInByName(uint16_t homeLevel = 0, uint16_t tutorial = 0);
bool LoggedIn();
// The connection's key exchange is done.
bool Keyed();
// SC_CharacterChainList (character 10101 at 0x0E: positions 2, 3 and 4 done), SC_CharacterChain 0,
// 2 and 3 for its position 1, then SC_EnchantFail 7, each whole with its header; and the server
// pushing them.
std::vector<std::vector<uint8_t>> ChainsAndEnchantFailFrames();
void PushChainsAndEnchantFail();
// The completion notices queued for the reward popup.
std::vector<game::AchievementClear> AchievementEntries();
// No chain runs.
bool ChainCleared();
// The notice box shows with these title and description keys.
bool NoticeShows(const std::string& title, const std::string& description);
// The server pushes these frames (each whole, with its header).
void Push(const std::vector<std::vector<uint8_t>>& frames);
// The server answers each `request` with these frames (each whole, with its header) from now on.
void Answer(uint16_t request, const std::vector<std::vector<uint8_t>>& frames);
// The server answers each `request` with an empty `reply` from now on.
void AnswerWithEmpty(uint16_t request, uint16_t reply);
// The frames the server read with that command id, in order.
std::vector<std::vector<uint8_t>> Received(uint16_t id);
// The command ids of the requests the server read, in order, without the ping before each.
std::vector<uint16_t> ReceivedRequests();
// Ends the connection and stops the server.
void Disconnect();
} // namespace replyaccept
