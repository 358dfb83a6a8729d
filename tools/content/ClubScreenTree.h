#pragma once
// The club sub-scene's tree: the entry card on the root and the club screen under it, with its
// two tab radios, the list tab (the selected club's summary card, six club rows, the search field
// and results header, the applications toggle, the empty-list notice) and the my-club tab (the own
// club's card with its notice popup, the my-club actions and the buildings), each tab with its
// "INCLUB" and "OUTCLUB" parts, the club yes/no box, the rank-up effect, the founding wizard
// (whose emblem pages offer the pictures of `atlas`), the members panel and the club board.
// The screen stands under `front`, the entry card on `root`.
class GameObject;

namespace zunda
{
class UIAtlas;
}

namespace content
{
class LevelMaker;

void BuildClubCard(LevelMaker& m, zunda::UIAtlas* atlas, GameObject* root, GameObject* front);
} // namespace content
