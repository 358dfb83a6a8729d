/*
 * Builds the small scenes that exercise the plugins: single-script samples with one level each,
 * and an account application whose first scene is followed by six more levels. BuildPluginMainData
 * writes the level list, the managers and the first scene into one file build, while
 * PluginLevelFiles hands back one deferred builder for each later level. BuildPluginResources
 * makes the grey progress textures and returns the name and path ID pairs in the form
 * BuildPluginMainData takes as its resources, so they have to exist before it runs. Every scene
 * starts with the same camera, and its scripts are then attached through a SceneObjects over the
 * build.
 */
#include "tools/content/PluginScenes.h"

#include <algorithm>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Texture2D.h"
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
#include "tools/content/SceneObjects.h"

namespace content
{
namespace
{
// The account application's screens after its first scene, in level order.
const char* const kAccountLevels[] = {"TitleGuestScene", "TitleUserScene",  "GameScene",
                                      "RequestScene",    "ShowDialogScene", "SocialScene"};

// Returns the camera's object so that a scene can hang its script on it; scenes whose scripts have
// objects of their own ignore the result.
GameObject* MainCamera(SceneObjects& scene)
{
    GameObject* go = scene.Object("Main Camera");
    auto* camera = static_cast<Camera*>(scene.Component(go, ClassID(Camera)));
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(kPluginSceneClear[0], kPluginSceneClear[1], kPluginSceneClear[2], 1));
    // The account application's screens show their title as screen text on an object of layer 0
    // (the default), which the camera's GUI layer draws only while the camera sees that layer; the
    // scenes hold no renderers, so nothing else is drawn through it.
    camera->SetCullingMask(1u << 0);
    scene.Component(go, ClassID(GUILayer));
    return go;
}

brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// The name picks the script: two samples sit on the camera's own object, the others on an object
// named after the scene. A name that matches no branch still yields a scene, holding the camera
// alone.
void BuildSinglePluginScene(builders::FileBuild& build, const std::string& name)
{
    SceneObjects scene(build);
    GameObject* camera = MainCamera(scene);
    if (name == "QelChartboostScript")
    {
        auto* script = scene.Behaviour<game::QelChartboostScript>(camera);
        // The sample's ids at the ad network: settings of the scene, never sent anywhere here.
        script->appID = S("5a1b2c3d4e5f60718293a4b5");
        script->appSignature = S("0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c");
    }
    else if (name == "ActiveUserSampleScript")
        scene.Behaviour<game::ActiveUserSampleScript>(camera);
    else if (name == "PellowSample")
        scene.Behaviour<game::PellowSample>(scene.Object("PellowSample"));
    else if (name == "OfferwallSampleScripts")
        scene.Behaviour<game::OfferwallSampleScripts>(scene.Object("OfferwallSampleScripts"));
    else if (name == "PushSampleScripts")
        scene.Behaviour<game::PushSampleScripts>(scene.Object("PushSampleScripts"));
}

// One screen of the account application on its own object, with its title text.
template <class Screen> void AccountScreen(builders::FileBuild& build, const char* object, const char* header)
{
    SceneObjects scene(build);
    MainCamera(scene);
    auto* screen = scene.Behaviour<Screen>(scene.Object(object));
    screen->textHeader = S(header);
}

// This scene carries the helper objects and no titled screen; the screens come from AccountScreen
// in the later levels.
void BuildAccountFirstScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    MainCamera(scene);
    scene.Behaviour<game::DebugWindow>(scene.Object("DebugWindow"));
    scene.Behaviour<game::ProgressView>(scene.Object("ProgressView"));
    // The platform answers by the object's name.
    scene.Behaviour<game::DovraManager>(scene.Object("DovraManager"));
}
} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& PluginSceneNames()
{
    static const std::vector<std::string> names = {"QelChartboostScript", "ActiveUserSampleScript",
                                                   "PellowSample",        "OfferwallSampleScripts",
                                                   "PushSampleScripts",   kAccountApplication};
    return names;
}

// Maps a texture's number to a brightness from 0 to 1: 3 gives 0.3 and 10 gives full white.
// Numbers above 10 would pass 1 and no longer fit the byte that BuildPluginResources makes of it.
float ProgressTextureGrey(int n)
{
    return static_cast<float>(n) / 10.0f;
}

std::vector<builders::ResourcePath> BuildPluginResources(builders::FileBuild& build)
{
    constexpr int kSize = 8;
    std::vector<builders::ResourcePath> paths;
    // Numbering starts at 1, so the first texture is "progress_1" and none is black.
    for (int n = 1; n <= game::ProgressView::c_Textures; ++n)
    {
        const int32_t pathID = build.NextFreePathID();
        auto* texture = build.Produce<Texture2D>(pathID);
        const std::string name = "progress_" + std::to_string(n);
        texture->SetName(name.c_str());
        texture->InitTexture(kSize, kSize, kTexFormatRGBA32);
        // The cast drops the fraction: texture 3 gives 0.3 * 255 = 76.5, stored as 76.
        const auto grey = static_cast<uint8_t>(ProgressTextureGrey(n) * 255.0f);
        uint8_t* pixels = texture->GetRawImageData();
        for (int i = 0; i < kSize * kSize; ++i)
        {
            // Four bytes a pixel: the same grey in red, green and blue, then an opaque alpha.
            std::fill(pixels + i * 4, pixels + i * 4 + 3, grey);
            pixels[i * 4 + 3] = 255;
        }
        paths.push_back({name, pathID});
    }
    return paths;
}

void BuildPluginMainData(builders::FileBuild& build, const std::string& name,
                         const std::vector<builders::ResourcePath>& resources)
{
    // The scene's own name comes first, as level 0; the account application's other screens follow
    // as levels 1 to 6.
    std::vector<std::string> levels = {name};
    if (name == kAccountApplication)
        levels.insert(levels.end(), std::begin(kAccountLevels), std::end(kAccountLevels));
    builders::BuildMainDataManagers(build, levels, resources);
    if (name == kAccountApplication)
        BuildAccountFirstScene(build);
    else
        BuildSinglePluginScene(build, name);
}

std::vector<std::function<void(builders::FileBuild&)>> PluginLevelFiles(const std::string& name)
{
    if (name != kAccountApplication)
        return {};
    // The order must match kAccountLevels, since the builders carry no level name: entry 0 fills
    // level 1, "TitleGuestScene", and entry 5 fills level 6, "SocialScene". A screen added to one
    // list needs its partner at the same place in the other.
    return {
        [](builders::FileBuild& b) { AccountScreen<game::TitleGuest>(b, "TitleGuest", "Title Guest"); },
        [](builders::FileBuild& b) { AccountScreen<game::TitleUser>(b, "TitleUser", "Title User"); },
        [](builders::FileBuild& b) { AccountScreen<game::Game>(b, "Game", "Game"); },
        [](builders::FileBuild& b) { AccountScreen<game::Request>(b, "Request", "Request"); },
        [](builders::FileBuild& b) { AccountScreen<game::ShowDialog>(b, "ShowDialog", "Show Dialog"); },
        // The social extension's screen has only the application's frame: its title, the debug
        // window and the wait animation.
        [](builders::FileBuild& b) { AccountScreen<game::RazurovZedaDurerurod>(b, "Social", "Social"); },
    };
}
} // namespace content
