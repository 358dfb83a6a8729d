#include "tools/content/NetworkBoxPrefabs.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Camera.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/content/MessageBoxTree.h"
#include "tools/content/ScreenBoxMaker.h"
#include "zunda/UICamera.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace content
{
namespace
{
// After the scenes' cameras and the back key's screen (depth 10): an open network box stands over
// everything, its buttons take the touches first.
constexpr float kNetworkCameraDepth = 20;
// The busy ball: in the lower right corner, clear of the boxes' buttons.
constexpr float kBusyBallSize = 48;
const Vector3f kBusyBallAt(500, -250, 0);

// A screen's root named `name`, scaled like the screens' toolkit roots, with the panel its widgets
// draw in.
GameObject* ScreenRoot(SceneObjects& scene, const char* name)
{
    GameObject* root = scene.Object(name);
    const float scale = 2.0f / kPatchScreenHeight;
    Place(root, Vector3f(0, 0, 0), Vector3f(scale, scale, scale));
    scene.Behaviour<zunda::UIPanel>(root);
    return root;
}

// The camera of a network box's screen under `parent`: the screens' orthographic view, keeping
// what the cameras before it drew, with the toolkit's touches.
void ScreenCamera(SceneObjects& scene, GameObject* parent)
{
    GameObject* cameraObject = scene.Object("Camera", true, parent);
    auto* camera = static_cast<Camera*>(scene.Component(cameraObject, ClassID(Camera)));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    camera->SetNear(-10.0f);
    camera->SetFar(10.0f);
    camera->SetClearFlags(Camera::kDepthOnly);
    camera->SetDepth(kNetworkCameraDepth);
    camera->SetCullingMask(1u << kNetworkBoxLayer);
    scene.Behaviour<zunda::UICamera>(cameraObject);
}

// A static label: its text names keys of the text table, which it prints.
zunda::UILabel* FixedLabel(ScreenBoxMaker& m, GameObject* parent, const char* name, const char* text, float x, float y)
{
    zunda::UILabel* label = m.LabelOf<game::UIStaticLabel>(parent, name, x, y);
    label->mText = brask::String::New(text);
    return label;
}

SInt32 WaitPanel(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    const SInt32 id = build.NextFreePathID();
    GameObject* root = ScreenRoot(scene, "NetworkWaitPanel");
    GameObject* spin = scene.Object("Spin", false, root);
    ScreenCamera(scene, spin);
    AddSprite(scene, art, scene.Object("Ball", true, spin), "ball", kBusyBallAt,
              Vector3f(kBusyBallSize, kBusyBallSize, 1), ScreenBoxMaker::kTextDepth);
    scene.Behaviour<game::CCheckNetResponse>(spin);
    scene.Behaviour<game::NetworkWaitUI>(root)->m_SpinObject = ScreenBoxMaker::Handle(spin);
    SetLayerBelow(*root, kNetworkBoxLayer);
    return id;
}

SInt32 ErrorBox(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    const SInt32 id = build.NextFreePathID();
    GameObject* root = ScreenRoot(scene, "NetworkMsgBox");
    ScreenCamera(scene, root);
    ScreenBoxMaker m(scene, art);
    boxtree::YesNoBoxOn<game::MsgBoxYNBehaviour>(m, root, true, true);
    SetLayerBelow(*root, kNetworkBoxLayer);
    return id;
}

SInt32 RetryBox(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    const SInt32 id = build.NextFreePathID();
    GameObject* root = ScreenRoot(scene, "NetworkMsgBoxRetry");
    ScreenCamera(scene, root);
    ScreenBoxMaker m(scene, art);
    m.Backdrop(root);
    auto* box = m.Behaviour<game::MsgBoxNetworkRetry>(root);
    FixedLabel(m, root, "Title", "<@ui_network_retry_title>", 0.0f, 110.0f);
    FixedLabel(m, root, "Desc", "<@ui_network_retry_desc>", 0.0f, 60.0f);
    // One state a column: its name, and its mark below it while it is the line's state.
    GameObject* states = m.Object("States", root, true);
    const struct
    {
        const char* name;
        const char* caption;
        float x;
    } kStates[] = {{"BAD", "<@ui_network_state_bad>", -150.0f},
                   {"UNSTABLE", "<@ui_network_state_unstable>", 0.0f},
                   {"GOOD", "<@ui_network_state_good>", 150.0f}};
    for (const auto& state : kStates)
    {
        GameObject* column = m.Object(state.name, states, true);
        m.Position(column, state.x, 0.0f);
        FixedLabel(m, column, "Label", state.caption, 0.0f, 10.0f);
        m.Sprite(m.Object("On", column, false), "Mark", 0.0f, -30.0f);
    }
    box->m_StateParent = ScreenBoxMaker::TransformOf(states);
    const struct
    {
        const char* name;
        const char* handler;
        const char* caption;
        float x;
    } kButtons[] = {{"BtnRetry", "OnClickRetryBtn", "<@ui_network_retry>", -150.0f},
                    {"BtnRestart", "OnClickRestartBtn", "<@ui_network_restart>", 150.0f}};
    for (const auto& button : kButtons)
    {
        zunda::UIButtonMessage* message =
            boxtree::Button(m, root, button.name, button.handler, button.x, -100.0f, nullptr);
        FixedLabel(m, SceneObjects::ObjectOf(message), "Label", button.caption, 0.0f, 0.0f);
    }
    SetLayerBelow(*root, kNetworkBoxLayer);
    return id;
}
} // namespace

std::vector<builders::ResourcePath> BuildNetworkBoxPrefabs(builders::FileBuild& build, SceneObjects& scene,
                                                           const PatchScreen& art)
{
    // Each root's path id is taken before its objects are made: the first object made is the root.
    const SInt32 waitPanel = WaitPanel(build, scene, art);
    const SInt32 errorBox = ErrorBox(build, scene, art);
    const SInt32 retryBox = RetryBox(build, scene, art);
    return {{game::kNetworkWaitPanelPrefabPath, waitPanel},
            {game::kNetworkMsgBoxPrefabPath, errorBox},
            {game::kNetworkMsgBoxRetryPrefabPath, retryBox}};
}
} // namespace content
