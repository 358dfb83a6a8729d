#include "game/modes/AllStarRoomPanel.h"

#include <string>

#include "game/core/AsClass.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/lobby/MenuMain.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneScreen.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
void OpenForCreateRoom(SubSceneScreen* panel, int32_t matchID, int32_t raidLv, bool isHero)
{
    brask::Ref<KestoEngine::GameObject>(panel->get_gameObject())->SetActive(true);
    panel->Record("OpenForCreateRoom(" + std::to_string(matchID) + ", " + std::to_string(raidLv) + ", " +
                  (isHero ? "true" : "false") + ")");
}
} // namespace

void AllStarRoomPanelExt::OpenForCreateRoomSafe(SubSceneScreen* panel, int32_t matchID, int32_t raidLv, bool isHero)
{
    if (brask::IsAlive(panel))
    {
        OpenForCreateRoom(panel, matchID, raidLv, isHero);
        return;
    }
    SubSceneCard::OpenFunc(eSUBSCENE::ALLSTAR) = [matchID, raidLv, isHero](KestoEngine::ZedaDurerurod* screen) {
        SubSceneScreen* loaded = As<SubSceneScreen>(screen);
        if (brask::IsAlive(loaded))
            OpenForCreateRoom(loaded, matchID, raidLv, isHero);
    };
    MenuMain* menu = MenuMain::instance.Get();
    if (brask::IsAlive(menu))
        menu->LoadSubScene(eSUBSCENE::ALLSTAR, menu->MainSceneRootTrans.Get());
}
} // namespace game
