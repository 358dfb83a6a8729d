#include "game/ui-widgets/boxes/LobbyRoad.h"

#include "game/core/NeighbourServices.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"

namespace game::lobbyroad
{
void LeaveCardManageOrGacha()
{
    if (CardManageMain* cards = CardManageMain::get_Instance())
        cards->OnClickPrevSceneBtn();
    else if (GachaScenePanel* gacha = GachaScenePanel::get_Instance())
        gacha->OnClickPrevSceneBtn();
}

void GoToLobbyAndDeliver(const char* message)
{
    (void)message;
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::MAIN);
}
} // namespace game::lobbyroad
