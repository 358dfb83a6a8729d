#include "game/patch/StartupScenes.h"

#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/core/CSoundManager.h"
#include "game/core/SceneBoxes.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/core/UpdatePatchManager.h"
#include "game/patch/LoadingScene.h"
#include "game/patch/SplashManager.h"
#include "game/ui-widgets/scenes/Global.h"
#include "game/ui-widgets/scenes/InitManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
void PrepareStartupScenes()
{
    // Asking for a class registers it with the runtime, so a scene's script asset finds it.
    SplashManager::StaticClass();
    zunda::TweenAlpha::StaticClass();
    UpdatePatchManager::StaticClass();
    AppBackButtonManager::StaticClass();
    MsgBoxYNBehaviour::StaticClass();
    MaintenanceNotice::StaticClass();
    MsgBox2BtnBehaviour::StaticClass();
    MsgBoxManager::StaticClass();
    MsgBoxLodgeLimitOver::StaticClass();
    zunda::UIButton::StaticClass();
    MsgBoxOptionSelect::StaticClass();
    CSoundManager::StaticClass();
    zunda::UISlider::StaticClass();
    zunda::UILabel::StaticClass();
    zunda::UISprite::StaticClass();
    zunda::UIButtonMessage::StaticClass();
    LoadingScene::StaticClass();
    LoadSceneManager::StaticClass();
    Global::StaticClass();
    InitManager::StaticClass();
}
} // namespace game
