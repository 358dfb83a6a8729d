#pragma once
// The replies this library handles, each group beside the appliers its handlers call: installed in
// the reply table when the library's classes register (InstallPlayerReplies, all of them).
namespace game
{
void InstallFriendListReplies();   // FriendListReplies.cpp: the recommended players, friend counts
void InstallCardTeamReplies();     // CardTeamReplies.cpp: held cards, line-ups, managers, skills
void InstallAccountStateReplies(); // AccountReplies.cpp: the account's numbers, flags, notices, skins
void InstallBuffReplies();         // BuffReplies.cpp: the timed buffs
void InstallMailReplies();         // MailReplies.cpp: a written mail, the mail count
void InstallCardGrowthReplies();   // CardGrowthReplies.cpp: enchants, sales, upgrades, passives
void InstallMatchReplies();        // MatchManager.cpp: matches, special matches, boss points
void InstallAllStarReplies();      // AllStarReplies.cpp: the all-star rooms
void InstallPvpModeReplies();      // PvpModeReplies.cpp: the colosseum, the league, the arena
void InstallPlayerReplies();
} // namespace game
