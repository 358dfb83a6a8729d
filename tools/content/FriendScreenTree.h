#pragma once
// The friend level's screen (sub-scene FRIEND): the friend panel FriendListPanel in front of the
// lobby over a backdrop, hidden until it opens. Its slide-in parts are the body (first: its end
// of closing unloads the level) and the title bar; the title bar holds the four tabs under one
// radio root and the request and friend counters; the body holds the list's clipping panel with
// its page slide and fade, a page of ten row views "FriendItem_0" to "FriendItem_9" (each a
// MenuFriendListItem with its player, card and league blocks and a state block per screen use),
// the page buttons, the empty-list message, the search box and the partner title.
#include "tools/content/SceneObjects.h"

namespace game
{
class FriendListPanel;
}

namespace content
{
// Builds the panel under `root` and returns its object; the caller adds the invitation page.
GameObject* BuildFriendScreen(SceneObjects& scene, GameObject* root, game::FriendListPanel*& panel);
} // namespace content
