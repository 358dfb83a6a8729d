#pragma once
// The engine side of the sub-scene acceptance: a lobby scene built by the content builders (the
// sub-scene manager with its spinner, the root the sub-scenes hang under and the page they cover)
// loaded in the running player, card management asked of it with the inventory not loaded, and
// what the manager and the scene show. Neutral header: neither the shell's nor the engine's
// headers.
#include <string>

namespace subsceneaccept
{
// Writes the lobby scene to `path` and loads it in place of the current scene.
bool LoadLobby(const std::string& path);
// The lobby's sub-scene manager is awake.
bool LobbyReady();
// The inventory is marked not loaded, and the manager is asked for card management.
void AskForCardManage();
// The server answers with an empty card list that tells the client.
void AnswerCardList();
bool SpinnerOn();
// The root of the "CardManage" level is in the scene.
bool CardManageInScene();
// Its card has registered with the manager.
bool CardManageRegistered();
// The scene kind the scene loader holds is the main menu's card management, or the main menu.
bool SceneIsCardManage();
bool SceneIsMain();
void UnloadCardManage();
// How often the lobby was told it was come back to.
int ComeBacks();
} // namespace subsceneaccept
