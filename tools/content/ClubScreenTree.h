#pragma once
// The club sub-scene's tree: the entry card on the root and the club screen under it, with its
// two tab radios, the list tab (the selected club's summary card, six club rows, the search field
// and results header, the applications toggle, the empty-list notice) and the my-club tab (the own
// club's card), each tab with its "INCLUB" and "OUTCLUB" parts, and the club yes/no box.
class GameObject;

namespace content
{
class SceneObjects;

void BuildClubCard(SceneObjects& scene, GameObject* root);
} // namespace content
