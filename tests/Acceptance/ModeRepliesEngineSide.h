#pragma once
// The engine side of the mode-reply acceptance: over the player's game connection to the loopback
// game server (replyaccept::LogInByName), the match, shop and league replies the server pushes and
// what they leave in the player's state, in the patch scene's notice box and in the requests the
// server reads. Neutral header: neither the shell's nor the engine's headers.
#include <cstdint>
#include <string>
#include <vector>

namespace modeaccept
{
// A copy of the frame the player presented last; false when it presented none.
bool SnapshotFrame();
// The pixels of the last presented frame that differ from the copy (by more than a tenth of the
// colour range in a channel); -1 when the frames differ in size. And the copy's pixel count.
int PixelsChangedSinceSnapshot();
int FramePixels();
// SC_MatchStartFail with this reason for match 501.
void PushMatchStartFail(uint8_t reason);
// Presses the notice box's button; false when it does not show.
bool TapNotice();
// Closes the notice box, and a card-slot purchase's increase box, when they show.
void CloseNotice();
bool NoticeShown();
// The shown notice's title and description keys ("title / description"), for failure messages.
std::string NoticeKeys();
// The data tables' special rows, as the downloaded tables hold them: matches 501 and 502 of the
// quest chapter 50, 601 of the boss chapter 60 (rows already there are kept). False when the
// player has no table manager.
bool AddSpecialRows();
// SC_AllSpecialMatch: matches 501 and 502 open for 30 and 90 minutes, 601 closed.
void PushSpecialList();
// The special matches held, and whether 601 is among them.
size_t SpecialMatchCount();
bool HoldsSpecialMatch(int32_t matchId);
// Minutes from now to the latest chapter end the special list set (-1 when it set none).
double LatestChapterEndMinutesAhead();

// SC_MatchComplete for match 101 with these scores, no match being played.
void PushMatchComplete(uint32_t score, uint32_t maxScore);
struct MatchResult
{
    int32_t lastMatchScore = 0; // the "LastMatchScore" preference
    uint32_t bestScore = 0;     // PlayerAsset.BestScore
    int32_t cardGains = 0;      // the card experiences in BattleInfo
    int32_t firstCardGain = 0;
    bool storedReportCleared = false;
};
MatchResult ReadMatchResult();
// Stores an unsent story report, as a failed send leaves it.
void StoreUnsentReport();
// The preferences reopened from their file hold no unsent report (unwritten values are dropped).
bool StoredReportClearedInFile();
// How often the journal shows this call logged as taken by no screen.
int UntakenScreenCalls(const std::string& call);

// The shop replies: SC_ShopMatch with this result, SC_BuyGold with this result, and (with a lobby
// stand-in up) SC_Transfer_Hold leaving this much premium currency.
void PushShopMatch(int32_t result);
void PushBuyGold(int32_t result);
void PushTransferHold(int64_t remainCost);
void SetCash(int64_t cash);
int64_t Cash();
void ShowLobby(bool show);
// The shop's sound registered as a loaded clip, and the one-shots played since counted from here.
bool PrepareShopSound();
// One-shots of this clip on the sound manager's own source since PrepareShopSound.
int Played(const std::string& clip);
// SC_ShopExtendInven: the inventory limit raised to this.
void PushExtendInven(int32_t limit);
// Stores an unsent arena report (target 31, score 1000, first score 250, won), as a failed send leaves it.
void StoreUnsentArenaReport();
// SC_ArenaDummyLoad with this tag and error.
void PushArenaDummyLoad(uint8_t tag, uint8_t error);

// SC_GalaxyLeagueComplete (final league, earned score), then a fresh league state and
// SC_GalaxyMatchRewardInfo.
void PushLeagueComplete(uint8_t finalLeague, int32_t earnScore);
// As a restart leaves it: the preferences written to their file and read back from it, and a new
// league manager. False when the preferences have no file.
bool ForgetLeagueState();
void PushLeagueRewardInfo();
struct LeagueEnd
{
    bool pending = false;
    int32_t finalLeague = 0;
    int32_t earnScore = 0;
    bool rewardOnly = false;
};
LeagueEnd ReadLeagueEnd();
} // namespace modeaccept
