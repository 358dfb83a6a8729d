#pragma once
// The replies this library handles, each group beside the message rules its handlers call:
// installed in the reply table when the library's classes register (InstallSocialReplies, all of
// them).
namespace game
{
void InstallFriendReplies();  // FriendMessages.cpp: the friend list, requests, answers, deletions
void InstallProfileReplies(); // ProfileMessages.cpp: a profile, its failure, the leaderboard value
void InstallClubReplies();    // ClubMessages.cpp: the club lists, joins, cancels, check-ins
void InstallChatReplies();    // ChatMessage.cpp: the system channel's notices
void InstallSocialReplies();
} // namespace game
