/*
 * Asks each test-scene class for its class object and drops the result, since only the
 * registration that this causes is wanted.
 */
#include "game/plugin-tests/PluginSceneClasses.h"

#include "game/plugin-tests/ActiveUserSampleScript.h"
#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/DovraManager.h"
#include "game/plugin-tests/Game.h"
#include "game/plugin-tests/OfferwallSampleScripts.h"
#include "game/plugin-tests/PellowSample.h"
#include "game/plugin-tests/ProgressView.h"
#include "game/plugin-tests/PushSampleScripts.h"
#include "game/plugin-tests/QelChartboostScript.h"
#include "game/plugin-tests/Request.h"
#include "game/plugin-tests/ShowDialog.h"
#include "game/plugin-tests/TitleGuest.h"
#include "game/plugin-tests/TitleUser.h"

namespace game
{
void RegisterPluginSceneClasses()
{
    // The list holds receivers such as PellowCB beside the components, and RazurovZedaDurerurod
    // beside Game, which derives from it. A new class for these scenes needs its own line here, so
    // that it is registered before a scene looks for it.
    QelChartboostScript::StaticClass();
    ActiveUserSampleScript::StaticClass();
    PellowSample::StaticClass();
    PellowCB::StaticClass();
    PellowCBWithData::StaticClass();
    OfferwallSampleScripts::StaticClass();
    OfferwallRewardCallback::StaticClass();
    PushSampleScripts::StaticClass();
    PushCallback::StaticClass();
    RazurovZedaDurerurod::StaticClass();
    DebugWindow::StaticClass();
    ProgressView::StaticClass();
    DovraManager::StaticClass();
    TitleGuest::StaticClass();
    TitleUser::StaticClass();
    Game::StaticClass();
    Request::StaticClass();
    ShowDialog::StaticClass();
}
} // namespace game
