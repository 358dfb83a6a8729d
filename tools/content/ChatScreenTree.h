#pragma once
// The chat screen's object tree and the mini chat line's prefab, in the screens' look:
//   the screen   "ChatPopup" (hidden): the sliding window "Window" (its position tween) with the
//                background "Bg", the notice strip ("Notice0", "Notice1", each a touch area with
//                its label), the close button, the channel switches "NormalChk" and "ClubChk" with
//                their captions, the channel button "ChangeChBtn" and entry "ChNum", the opacity
//                slider "TransSlider" with "TranLabel", the list "ListGroup" > "Scroll" (clipped,
//                draggable, with its scroll bar and fade) > "Table", the switch button "SwitchBtn"
//                and the input "Write"; the row prefab "ListItem" ("Label", the own-line marker
//                "Mine", the underline segment prefab "Underline" > "Line"); the notice popup,
//                the writer popup, the card popup and the stone popup, each with its back cover;
//   the prefab   "Prefab/Main/MiniChatItem": a label on a dark strip with the position tween the
//                line leaves by.
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"

namespace game
{
class ChatPanel;
}

namespace content
{
// The screen under `parent` (under the screen's root when null), in front of what is there.
game::ChatPanel* BuildChatPanel(SceneObjects& scene, const PatchScreen& art, GameObject* parent);
// The mini chat line as a root object.
GameObject* BuildMiniChatItemPrefab(SceneObjects& scene, const PatchScreen& art);
} // namespace content
