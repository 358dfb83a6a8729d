#include "game/ui-widgets/boxes/NeighbourScreens.h"

#include "game/core/AsClass.h"

namespace game
{
namespace
{
CardManageScreen* s_CardManage = nullptr;
ManagementScreen* s_Management = nullptr;
VornStoneScreen* s_VornStone = nullptr;
} // namespace

void SkinStoreMain::Register(brask::ClassBuilder<SkinStoreMain>& c)
{
    c.Name("", "SkinStoreMain");
}
BRASK_REGISTER_AT_STARTUP(SkinStoreMain)

namespace
{
// The view's come-out base: the seam needs no more of it.
SimpleComeOutBehaviour* Panel(MainBattleTeamFormationView* view)
{
    auto* panel = As<SimpleComeOutBehaviour>(reinterpret_cast<brask::Object*>(view));
    return brask::IsAlive(panel) ? panel : nullptr;
}
} // namespace

void SkinStoreMainExt::CloseSafe(SkinStoreMain* skinStore)
{
    if (brask::IsAlive(skinStore) && skinStore->IsOpen)
        skinStore->setClose();
}

bool MainBattleTeamFormationViewExt::IsOpenSafe(MainBattleTeamFormationView* view)
{
    SimpleComeOutBehaviour* panel = Panel(view);
    return panel != nullptr && panel->IsOpen;
}

void MainBattleTeamFormationViewExt::setCloseSafe(MainBattleTeamFormationView* view)
{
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
    s_VornStone = screen;
}

void ResetNeighbourScreensForTests()
{
    s_CardManage = nullptr;
    s_Management = nullptr;
    s_VornStone = nullptr;
    GachaScenePanel::set_Instance(nullptr);
}
} // namespace game
