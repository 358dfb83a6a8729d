#include "game/lobby/ManagementSelectionExt.h"

#include "game/core/SubScenes.h"
#include "game/lobby/MenuMain.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"

namespace game
{
namespace
{
eChPosition s_Position = eChPosition::NONE;
eManagerType s_Type = eManagerType::MAIN;
} // namespace

void ManagementSelectionExt::OpenSafe(SimpleComeOutBehaviour* selection, eChPosition pos, eManagerType type)
{
    s_Position = pos;
    s_Type = type;
    if (brask::IsAlive(selection))
    {
        selection->get_gameObject()->SetActive(true);
        selection->setOpen();
        return;
    }
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->LoadSubScene(eSUBSCENE::MANAGEMENT_SELECTION, menu->MainSceneRootTrans.Get());
}

eChPosition ManagementSelectionExt::RequestedPosition()
{
    return s_Position;
}

eManagerType ManagementSelectionExt::RequestedType()
{
    return s_Type;
}
} // namespace game
