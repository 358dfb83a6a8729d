#pragma once
// The replies this library handles, each group beside the appliers its handlers call: installed in
// the reply table when the library's classes register (InstallShopReplies, all of them).
namespace game
{
void InstallMissionReplies();    // MissionReplies.cpp: the missions, the daily package reward
void InstallCollectionReplies(); // CollectionReplies.cpp: the card collection
void InstallCharacterReplies();  // CardCollectionReplies.cpp: affection, chains, skins, recall
void InstallShopStateReplies();  // ShopReplies.cpp: the globes
void InstallGachaReplies();      // GachaReplies.cpp: the friend points
void InstallShopReplies();
} // namespace game
