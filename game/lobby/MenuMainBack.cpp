// The lobby controller's back step (closing what lies on the current page) and its home step
// (back to the main page from any page).
#include "game/core/AppBackButtonManager.h"
#include "game/core/SubScenes.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/GameList.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// The slot's screen when it is loaded and its object active.
bool Shown(KestoEngine::ZedaDurerurod* screen)
{
    return brask::IsAlive(screen) && brask::Ref<KestoEngine::GameObject>(screen->get_gameObject())->get_activeSelf();
}

void ClearBackList()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->ClearList();
}
} // namespace

void MenuMain::onGotoBack()
{
    // The mail and the friend list open from the battle and the manage pages' menus too: over any
    // page, the back step (their close buttons' too) closes them first, as it does on the main page.
    if (CurPage != eMAINPAGE::MAIN && Shown(Slot("MailPanel")))
    {
        ShowMail(false);
        return;
    }
    // The collection book opens from the battle page's menu: there too the back step closes it
    // (the game list's back below would leave it standing over the page, with no way out).
    if (CurPage == eMAINPAGE::BATTLE && Shown(Slot("CollectionPanel")))
    {
        ShowCollection(false);
        return;
    }
    // The friend list a mode's partner choice opens (its selection) steps back through the mode's
    // own back, below.
    KestoEngine::ZedaDurerurod* list = Slot("FriendListPanel");
    const bool choosingPartner =
        list != nullptr && brask_class_is_subclass_of(list->GetClass(), brask::ClassOf<FriendListPanel>(), true) &&
        static_cast<FriendListPanel*>(list)->CurState() == FriendListPanel::eState::SELECTION;
    if (CurPage != eMAINPAGE::MAIN && Shown(list) && !choosingPartner)
    {
        ShowCurPage(true);
        CloseFriendList();
        return;
    }
    switch (CurPage)
    {
        case eMAINPAGE::MANAGE:
            if (Shown(Slot("CollectionPanel")))
                ShowCollection(false);
            else if (Shown(Slot("TransferMarketPanel")))
                ShowTransferMarket(false);
            else if (Shown(Slot("ClubMainPanel")))
                ShowClub(false);
            else
                onGoToMain();
            break;
        case eMAINPAGE::MAIN:
            CloseLimitOverBoxes();
            if (Shown(Slot("MailPanel")))
                ShowMail(false);
            else if (Shown(Slot("FriendListPanel")))
            {
                ShowCurPage(true);
                CloseFriendList();
            }
            else if (Shown(Slot("TransferMarketPanel")))
                ShowTransferMarket(false);
            else
            {
                onGoToMain();
                ClearBackList();
            }
            break;
        case eMAINPAGE::BATTLE:
        {
            KestoEngine::GameObject* child = GameListChild(eGameContent);
            GameList* list = brask::IsAlive(child) ? child->GetComponent<GameList>() : nullptr;
            if (brask::IsAlive(list))
                list->MainBackBtnClick();
            break;
        }
        default: break;
    }
}

void MenuMain::onGoToMain()
{
    if (CurPage == eMAINPAGE::MAIN)
        return;
    if (CurPage == eMAINPAGE::BATTLE)
    {
        GameList* list = get_CurGameList();
        if (brask::IsAlive(list) && brask::IsAlive(list->GameListInfoObject.Get()))
            list->GameListInfoObject->SetActive(false);
        eGameContent = eCONTENT::NOTHING;
        if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        {
            manager->UnloadSubScene(eSUBSCENE::MATCHINFO, true);
            manager->UnloadSubScene(eSUBSCENE::PVP, true);
        }
    }
    closeMenu(CurPage);
    set_CurPage(eMAINPAGE::MAIN);
    SetShowParentBackGround(true);
    if (brask::IsAlive(subContentsMenuBg.Get()))
        subContentsMenuBg->SetActive(true);
    if (MainBackground* strip = brask::IsAlive(background.Get()) ? background->GetComponent<MainBackground>() : nullptr;
        brask::IsAlive(strip))
    {
        strip->set_isLock(false);
        strip->OnAfterChangePage(static_cast<int32_t>(eMAINPAGE::MAIN));
        strip->setPage(static_cast<int32_t>(eMAINPAGE::MAIN), true);
    }
    ClearBackList();
}
} // namespace game
