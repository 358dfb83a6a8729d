/*
 * Opens the manager selection for one slot, either directly on a live selection or from a callback
 * that runs once the sub-scene is in. OpenSafe stores that callback before it requests the load,
 * and the callback runs Attach before Open. Without a live panel or scene manager the request is
 * dropped.
 */
#include "game/lobby/ManagementSelectionExt.h"

#include "game/cards/CardManagePopupUI.h"
#include "game/core/AsClass.h"
#include "game/core/SubScenes.h"
#include "game/lobby/MainBackground.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/ManagementSelection.h"
#include "game/lobby/MenuMain.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void ManagementSelectionExt::OpenSafe(ManagementSelection* selection, eChPosition pos, eManagerType type)
{
    if (brask::IsAlive(selection))
    {
        selection->Open(pos, type);
        return;
    }
    ManagementMain* panel = ManagementMain::get_Instance();
    SubSceneManager* scenes = SubSceneManager::get_Instance();
    if (!brask::IsAlive(panel) || !brask::IsAlive(scenes))
        return;
    // The slot is captured by value because the callback can run after this call has returned. The
    // assignment replaces the callback of an earlier request.
    SubSceneCard::OpenFunc(eSUBSCENE::MANAGEMENT_SELECTION) = [pos, type](KestoEngine::ZedaDurerurod* screen) {
        brask::Ref<ManagementSelection> loaded = As<ManagementSelection>(screen);
        if (loaded == nullptr)
            return;
        // Attach goes first so that the cover, strip and panel reference are set by the time Open
        // runs.
        Attach(loaded.Get());
        loaded->Open(pos, type);
    };
    scenes->LoadSubScene(eSUBSCENE::MANAGEMENT_SELECTION, panel->get_transform(), nullptr, nullptr);
}

void ManagementSelectionExt::Attach(ManagementSelection* selection)
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
    {
        selection->m_ScreenCover = menu->ScreenCover.Get();
        KestoEngine::GameObject* strip = menu->background.Get();
        // A dead strip gives a null MainBackground, so users of get_MainBackground must allow for
        // null.
        selection->set_MainBackground(brask::IsAlive(strip) ? strip->GetComponent<MainBackground>() : nullptr);
        if (CardManagePopupUI* popup = selection->m_CardManagePopupUI.Get(); brask::IsAlive(popup))
            popup->m_ScreenCoverObj = menu->ScreenCover.Get();
    }
    if (ManagementMain* panel = ManagementMain::get_Instance(); brask::IsAlive(panel))
        panel->ManagementSelection = selection;
}
} // namespace game
