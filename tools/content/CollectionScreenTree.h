#pragma once
// The collection level (sub-scene COLLECTION): its card on the root and the collection book
// CollectionPanel in front of the lobby, hidden until it opens, over a backdrop of its own that
// fades in and out. Its slide-in parts are the title with the seven tabs (one radio group: the
// six colours and the stone page) and the body (the title first: its end of closing unloads the
// level). The body holds the clipped scroll view of the rows (a table under it) with the hidden
// row template CollectionListItem: its name, fourteen character cells in two lines of seven, the
// page switch, the reward part (body, text, blinking completion effect, claim button, taken mark)
// and the story button; the stone page with three grids of item-collection rows; the story box
// CollectionPopupBehaviour with the leader's picture; the stone reference popup with its common,
// rare and unique boxes.
#include "tools/content/SceneObjects.h"

namespace content
{
void BuildCollectionCard(SceneObjects& scene, GameObject* root);
} // namespace content
