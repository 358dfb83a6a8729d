#pragma once
// The start replies that preview a match's rewards into the match record (BattleInfo) and the
// settlement of a normal match (SC_MatchComplete) into the match tables, the player's values, the
// match record and the result the after-match popup shows.
#include <array>
#include <cstdint>
#include <optional>

#include "game/messages/Messages.gen.h"
#include "game/player/ReplyOutcomes.h"
#include "game/tables/ChaptersRows.gen.h" // eSTORYMODE

namespace game
{
class BattleInfo;
class MatchManager;
class PlayerAssetManager;

// SC_MatchStart: logs "MatchStart reward_card is 0:{0}, ...", hands the five reward entries to
// the match record (clovers 0) and starts the match from the team view.
void ApplyMatchStart(const SC_MatchStart& msg, BattleInfo& info, ReplyOutcomes& out);
// SC_ColosseumStart: nothing after the season-over box; otherwise the first reward entry only.
bool ApplyColosseumStartPreview(const SC_ColosseumStart& msg, BattleInfo& info, ReplyOutcomes& out);
// SC_AllStarMatchStart: the first reward card id and level only.
void ApplyAllStarMatchStart(const SC_AllStarMatchStart& msg, BattleInfo& info, ReplyOutcomes& out);

// What the result screens show of a settled normal match.
struct MatchSettlement
{
    int32_t result = 0; // 1 win, 2 draw, 3 loss, from the goals
    uint16_t exp = 0, gold = 0;
    uint32_t bossPoints = 0; // shown as a reward entry of kind 3 when non-zero
    int32_t goldPlus = 0, expPlus = 0;
    std::array<int32_t, 10> cardExp{};
};
inline constexpr int32_t kBossPointRewardKind = 3;
// SC_MatchComplete for the played match's story mode. None for match id 0 (the stored result is
// the caller's to clear first). Otherwise the league table of that mode, the reward entries (plus
// kinds 0, clovers from the message), the best score and "LastMatchScore"; in the tutorial its
// step is saved, else with `showPopup` the after-match popup is queued with priority 6.
std::optional<MatchSettlement> ApplyMatchComplete(const SC_MatchComplete& msg, eSTORYMODE mode, bool inTutorial,
                                                  bool showPopup, MatchManager& matches, PlayerAssetManager& assets,
                                                  BattleInfo& info, ReplyOutcomes& out);

// The handlers of the match start and result replies, which write the match record through these
// appliers: installed in the reply table when the library's classes register.
void InstallMatchRecordReplies();
} // namespace game
