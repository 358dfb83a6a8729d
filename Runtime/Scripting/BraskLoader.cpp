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
#include "stand-ins/brask/BraskQuit.h"
#include "scripting-api/animation/ScriptAnimationClasses.h"
#include "scripting-api/application/ScriptApplicationClasses.h"
#include "scripting-api/assets/ScriptAssetsClasses.h"
#include "scripting-api/audio/ScriptAudioClasses.h"
#include "scripting-api/behaviours/ScriptBehavioursClasses.h"
#include "scripting-api/core/ScriptCoreClasses.h"
#include "scripting-api/events/ScriptEventsClasses.h"
#include "scripting-api/events/ScriptSerializationCallbacksClasses.h"
#include "scripting-api/gameobjects/ScriptGameObjectsClasses.h"
#include "scripting-api/input/ScriptInputClasses.h"
#include "scripting-api/network/ScriptNetworkClasses.h"
#include "scripting-api/physics/ScriptPhysicsClasses.h"
#include "scripting-api/rendering/ScriptRenderingClasses.h"
#include "scripting-api/services/ScriptServicesClasses.h"
#include "scripting-api/social/ScriptSocialClasses.h"
#include "scripting-api/terrain/ScriptTerrainClasses.h"
#include "scripting-api/text/ScriptTextClasses.h"
#include "scripting-api/ui/event-systems/ScriptUiEventsClasses.h"
#include "scripting-api/ui/graphics/ScriptUiGraphicsClasses.h"
#include "scripting-api/ui/layout/ScriptUiLayoutClasses.h"
#include "scripting-api/web/ScriptWebClasses.h"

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
    // The scripting interface's classes: each area's registration, then each library's list of
    // its classes, so that a scene or a name finds every one of them.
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
    // Every class of the scripting interface's libraries, each library's list.
    KestoEngine::RegisterScriptUiEventsClasses();
    KestoEngine::RegisterScriptUiLayoutClasses();
    KestoEngine::RegisterScriptUiGraphicsClasses();
    KestoEngine::RegisterScriptTextClasses();
    KestoEngine::RegisterScriptSocialClasses();
    KestoEngine::RegisterScriptServicesClasses();
    KestoEngine::RegisterScriptWebClasses();
    KestoEngine::RegisterScriptAssetsClasses();
    KestoEngine::RegisterScriptRenderingClasses();
    KestoEngine::RegisterScriptAudioClasses();
    KestoEngine::RegisterScriptNetworkClasses();
    KestoEngine::RegisterScriptPhysicsClasses();
    KestoEngine::RegisterScriptGameObjectsClasses();
    KestoEngine::RegisterScriptInputClasses();
    KestoEngine::RegisterScriptEventsClasses();
    KestoEngine::RegisterScriptSerializationCallbacksClasses();
    KestoEngine::RegisterScriptApplicationClasses();
    KestoEngine::RegisterScriptTerrainClasses();
    KestoEngine::RegisterScriptAnimationClasses();
    KestoEngine::RegisterScriptCoreClasses();
    KestoEngine::RegisterScriptBehavioursClasses();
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
    // The main thread's own free lists would keep the first object of the block one of them ends in.
    brask_kesto_release_thread_free_lists();
    // Collections over a cleared stack, each with its finalizers, until one finalizes nothing: a
    // stale word on the stack would keep what it names from a single one.
    brask_kesto_collect_at_quit();
}
