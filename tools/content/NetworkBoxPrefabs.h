#pragma once
// The game connection's prefabs under "Prefab/Loading/", which NetworkManager instantiates when it
// starts and keeps across scene loads outside every scene's toolkit root:
//   - "NetworkWaitPanel": NetworkWaitUI on the root; its indicator "Spin" (hidden, the watchdog
//     CCheckNetResponse on it) shows the busy ball in the screen's lower right corner;
//   - "NetworkMsgBox": the network error box, a yes/no box (MsgBoxYNBehaviour) on the root;
//   - "NetworkMsgBoxRetry": the retry box (MsgBoxNetworkRetry) on the root, its line states "BAD",
//     "UNSTABLE" and "GOOD" under "States", each with its mark "On", and the retry and restart
//     buttons with their own texts.
// Since no scene's camera sees them, each is a screen of its own: a root scaled like the screens'
// toolkit roots (640 units high) with a panel, and a camera drawing only the network boxes' layer
// after every other camera, over what is there. The camera is part of what shows and hides (under
// the indicator, under the box's root), so a hidden box draws nothing and takes no touch.
#include <vector>

#include "tools/builders/PlayDataBuilders.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"

namespace content
{
// The layer of the network boxes' screens, which their cameras alone draw.
constexpr int kNetworkBoxLayer = 9;

// The three prefabs with the path id of each root, drawn with `art`'s atlas and font.
std::vector<builders::ResourcePath> BuildNetworkBoxPrefabs(builders::FileBuild& build, SceneObjects& scene,
                                                           const PatchScreen& art);
} // namespace content
