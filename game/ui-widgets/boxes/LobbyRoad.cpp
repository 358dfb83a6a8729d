/*
 * Each function takes one way back towards the lobby, acting through singleton screens and
 * managers and keeping no state of its own.
 */
#include "game/ui-widgets/boxes/LobbyRoad.h"

#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"

namespace game::lobbyroad
{
void LeaveCardManageOrGacha()
{
    // The scene kind picks the screen; when that screen does not exist, nothing happens.
    const eSCENE scene = LoadSceneManager::get_Instance()->eLoadScene;
    if (scene == eSCENE::MAIN_CARDMANAGE)
    {
        if (CardManageScreen* cards = CardManageScreen::get_Instance())
            cards->OnClickPrevSceneBtn();
    }
    else if (scene == eSCENE::MAIN_GACHA)
    {
        if (GachaScenePanel* gacha = GachaScenePanel::get_Instance())
            gacha->OnClickPrevSceneBtn();
    }
}

void GoToLobbyAndDeliver(const char* message)
{
    // The message is put before the load starts, so it is already waiting when the lobby comes up.
    MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New(message));
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::MAIN);
}
} // namespace game::lobbyroad
