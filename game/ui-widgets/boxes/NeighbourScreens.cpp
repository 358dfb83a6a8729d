/*
 * Keeps one pointer per neighbouring screen and puts null and liveness tests in front of the few
 * operations the message boxes need from them. A screen registers through its set_Instance, and
 * callers fetch it with get_Instance, which gives null while no screen is set. For the stone
 * management screen, registering also installs the handler that turns reply calls into calls on
 * that screen. The skin store and the team view have no pointer here: their callers hand one in,
 * and it is tested before use.
 */
#include "game/ui-widgets/boxes/NeighbourScreens.h"

#include <cstdlib> // std::strtoll

#include "game/core/ScreenCall.h"

#include "game/core/AsClass.h"
#include "game/core/SubScenes.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// Non-owning: the setters store and clear these, and nothing here deletes a screen.
CardManageScreen* s_CardManage = nullptr;
ManagementScreen* s_Management = nullptr;
VornStoneScreen* s_VornStone = nullptr;

// The stone replies' calls on the stone management screen (its reloads, the sell tab's sale, the
// combine tab's performance of the new stone): carried out while it exists, dropped otherwise.
bool CarryOutStoneScreenCall(const ScreenCall& call)
{
    // A dropped call also gives true; with a screen set, false is left for a kind that has no case
    // below.
    if (s_VornStone == nullptr)
        return true;
    switch (call.kind)
    {
        case ScreenCallKind::VornStoneManageMain_OnRecvDel: s_VornStone->OnRecvDel(); break;
        case ScreenCallKind::VornStoneManageMain_RefreshEquip: s_VornStone->OnRecvEquip(); break;
        case ScreenCallKind::VornStoneManageMain_RefreshLock: s_VornStone->OnRefreshFavorite(); break;
        case ScreenCallKind::VSSellTab_FinishSale: s_VornStone->OnRecvSell(); break;
        // Number 0 of the call is the new stone's handle, the only argument this group of calls
        // carries.
        case ScreenCallKind::VSCombineTab_PlayCombine: s_VornStone->OnRecvCombine(call.NumberAt(0)); break;
        default: return false;
    }
    return true;
}
MissionNotices::ShowFn s_ShowMissionNotices = nullptr;
} // namespace

void MissionNotices::Install(ShowFn show)
{
    s_ShowMissionNotices = show;
}

void MissionNotices::Show()
{
    // Without an installed function the request is dropped, not kept for a later Install.
    if (s_ShowMissionNotices != nullptr)
        s_ShowMissionNotices();
}

namespace
{
// The view's come-out base: the seam needs no more of it.
SimpleComeOutBehaviour* Panel(MainBattleTeamFormationView* view)
{
    // The view's class is only declared in the header, so there is no known base to convert to.
    // The cast holds only while the view's brask::Object part lies at its very start.
    auto* panel = As<SimpleComeOutBehaviour>(reinterpret_cast<brask::Object*>(view));
    // A panel that is no longer alive becomes null, so both callers get by with one null test.
    return brask::IsAlive(panel) ? panel : nullptr;
}
} // namespace

void SkinStoreMainExt::OpenSafe(KestoEngine::ZedaDurerurod* skinStore)
{
    if (brask::IsAlive(skinStore))
    {
        brask::Ref<KestoEngine::GameObject>(skinStore->get_gameObject())
            ->SendMessage(brask::String::New("Open"), KestoEngine::SendMessageOptions::DontRequireReceiver);
        return;
    }
    // Without a lobby as well, the request ends here and nothing opens.
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->OpenSkinStore();
}

void SkinStoreMainExt::CloseSafe(KestoEngine::ZedaDurerurod* skinStore)
{
    if (!brask::IsAlive(skinStore))
        return;
    // The store pointer only tells that a store exists; what gets unloaded is chosen by the
    // sub-scene id.
    if (SubScenes* subScenes = SubScenes::get_Instance())
        subScenes->UnloadSubScene(eSUBSCENE::SKIN_STORE, false);
}

bool MainBattleTeamFormationViewExt::IsOpenSafe(MainBattleTeamFormationView* view)
{
    SimpleComeOutBehaviour* panel = Panel(view);
    return panel != nullptr && panel->IsOpen;
}

void MainBattleTeamFormationViewExt::setCloseSafe(MainBattleTeamFormationView* view)
{
    // The IsOpen test keeps a panel that is already closed from being sent setClose again.
    if (SimpleComeOutBehaviour* panel = Panel(view); panel != nullptr && panel->IsOpen)
        panel->setClose();
}

CardManageScreen* CardManageScreen::get_Instance()
{
    return s_CardManage;
}
void CardManageScreen::set_Instance(CardManageScreen* screen)
{
    s_CardManage = screen;
}
ManagementScreen* ManagementScreen::get_Instance()
{
    return s_Management;
}
void ManagementScreen::set_Instance(ManagementScreen* screen)
{
    s_Management = screen;
}
VornStoneScreen* VornStoneScreen::get_Instance()
{
    return s_VornStone;
}
void VornStoneScreen::set_Instance(VornStoneScreen* screen)
{
    // Stored before the calls are installed, so the handler finds the screen from its first call
    // on. Passing null uninstalls nothing: the handler stays and drops calls by its own null test
    // until another screen is set.
    s_VornStone = screen;
    // The screen takes its reply calls from its start on.
    if (screen != nullptr)
        InstallScreenCalls({ScreenCallKind::VornStoneManageMain_OnRecvDel,
                            ScreenCallKind::VornStoneManageMain_RefreshEquip,
                            ScreenCallKind::VornStoneManageMain_RefreshLock, ScreenCallKind::VSSellTab_FinishSale,
                            ScreenCallKind::VSCombineTab_PlayCombine},
                           &CarryOutStoneScreenCall);
}

void ResetNeighbourScreensForTests()
{
    s_CardManage = nullptr;
    s_Management = nullptr;
    s_VornStone = nullptr;
    // The gacha panel's pointer is kept outside this file, so it is cleared through its setter.
    GachaScenePanel::set_Instance(nullptr);
}
} // namespace game
