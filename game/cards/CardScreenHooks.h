#pragma once
// Fills the card screens' slots (CardScreenServices) with the resource manager, the message-box
// manager, the game server client, the full-size card, the lobby and the match card; the start-up
// calls it before any scene loads.
namespace game
{
void InstallCardScreenServices();
}
