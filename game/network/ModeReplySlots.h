#pragma once
// What NetworkManager's match, mode and shop handlers need of the layers above the connection,
// installed by those layers: the match record the battle reads (the match library, at the
// player's start-up). Until it is installed no match record is written. The design tables' rows
// come through MatchTables, which the data-table manager installs.
#include <cstdint>

#include "game/core/SubScenes.h" // SubSceneLoaded
#include "game/messages/Messages.gen.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
namespace ModeReplySlots
{
// The match record (BattleInfo) as the start and result replies fill it.
struct Battle
{
    // SC_MatchStart: the five reward entries and the start of the match from the team view.
    void (*matchStart)(const SC_MatchStart& msg, ReplyOutcomes& out);
    // SC_ColosseumStart: false after the season-over box; otherwise the first reward entry.
    bool (*colosseumStart)(const SC_ColosseumStart& msg, ReplyOutcomes& out);
    // SC_AllStarMatchStart: the first reward card id and level.
    void (*allStarMatchStart)(const SC_AllStarMatchStart& msg, ReplyOutcomes& out);
    // SC_MatchComplete of the played match's story mode: the league table, the gains and rewards,
    // the best score; false (nothing changed) for match id 0.
    bool (*matchComplete)(const SC_MatchComplete& msg, bool inTutorial, bool showPopup, ReplyOutcomes& out);
};
void InstallBattle(const Battle* battle);
const Battle* GetBattle();

} // namespace ModeReplySlots
} // namespace game
