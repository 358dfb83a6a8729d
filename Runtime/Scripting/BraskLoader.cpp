#include "Runtime/Scripting/BraskLoader.h"

#include "Runtime/Export/MonoICallRegistration.h"
#include "Runtime/Utilities/Argv.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"
#include "scripting-api/imgui/RegisterImgui.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/network/Network.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/terrain/Terrain.h"
#include "scripting-api/text/Font.h"
#include "scripting-api/text/TextAsset.h"
#include "scripting-api/text/TextGenerator.h"
#include "scripting-api/ui/event-systems/EventSystemRegistration.h"
#include "scripting-api/ui/graphics/GraphicsRegistration.h"
#include "scripting-api/ui/controls/ControlsRegistration.h"
#include "scripting-api/ui/layout/LayoutRegistration.h"
#include "scripting-api/web/WWW.h"
#include "scripting-api/web/WWWForm.h"
#include "stand-ins/brask/BraskApi.h"

bool InitializeBraskFromMain(const std::string& configFolder, const std::string& dataFolder)
{
    brask_set_config_dir(configFolder.c_str());
    brask_set_data_dir(dataFolder.c_str());
    return true;
}

void InitializeScriptingBackend()
{
    RegisterAllInternalCalls();
    KestoEngine::RegisterApplicationScripting();
    KestoEngine::RegisterInputScripting();
    RegisterGameObjectFamilyInternalCalls();
    KestoEngine::RegisterBehaviourInternalCalls();
    KestoEngine::RegisterAssetInternalCalls();
    KestoEngine::RegisterWebInternalCalls();
    KestoEngine::RegisterAudioInternalCalls();
    KestoEngine::RegisterGraphicsInternalCalls();
    KestoEngine::RegisterPhysicsInternalCalls();
    KestoEngine::RegisterAnimationInternalCalls();
    KestoEngine::RegisterTerrainInternalCalls();
    KestoEngine::RegisterFontInternalCalls();
    KestoEngine::RegisterTextAssetInternalCalls();
    KestoEngine::RegisterTextGeneratorInternalCalls();
    KestoEngine::RegisterCanvasInternalCalls();
    KestoEngine::RegisterImguiInternalCalls();
    KestoEngine::SocialPlatforms::GameCenter::RegisterSocialInternalCalls();
    brask_init("BRASK Root Domain");
    // Script classes that register at start-up are dropped by the linker unless something
    // references them; this pulls in the scripting interface's classes.
    KestoEngine::RegisterScriptingInterfaceClasses();
    KestoEngine::RegisterGameObjectScriptingClasses();
    KestoEngine::RegisterBehaviourScriptingClasses();
    KestoEngine::RegisterGraphicsScriptingClasses(); // textures, meshes, materials, renderers, cameras
    KestoEngine::RegisterPhysicsScriptingClasses();
    KestoEngine::RegisterAssetScriptingClasses();
    KestoEngine::RegisterAudioScriptingClasses();
    KestoEngine::RegisterWebScriptingClasses();
    KestoEngine::RegisterAnimationScriptingClasses();
    KestoEngine::RegisterTerrainScriptingClasses();
    KestoEngine::RegisterFontScriptingClasses();
    KestoEngine::RegisterTextAssetScriptingClasses();
    KestoEngine::RegisterTextGeneratorScriptingClasses();
    KestoEngine::RegisterNetworkScriptingClasses();
    KestoEngine::RegisterCanvasScriptingClasses(); // rect transforms, events, canvas helpers
    KestoEngine::RegisterImguiScriptingClasses();  // events, styles, skins, controls, layout
    // The UI package (event system, input modules, raycasters) in its own image.
    KestoEngine::EventSystems::RegisterUIPackageScriptingClasses();
    // Its rebuild loop and graphics (images, raw images, texts, the graphic raycaster).
    KestoEngine::UI::RegisterUIGraphicsScriptingClasses();
    // Its layout components (rows, columns).
    KestoEngine::UI::RegisterUILayoutScriptingClasses();
    // Its controls (selectables, buttons, toggles, the fitter and the canvas scaler).
    KestoEngine::UI::RegisterUIControlsScriptingClasses();
    brask_runtime_unhandled_exception_policy_set(0);
    brask_set_commandline_arguments(GetArgc(), GetArgv(), nullptr);
}

void CleanupBraskAtQuit()
{
    brask_kesto_release_static_references();
    brask_gc_collect(brask_gc_max_generation());
    brask_gc_invoke_finalizers();
}
