#pragma once
// The club screen's people and posts panels, children of the club screen (hidden until opened):
// the members panel "ClubMemberHisPanel" with its two tabs, the clipped list "Scroll" > "Table",
// the member, history and introduction row prefabs, the master's join-type markers, switch and
// box, the introduction input, the own-club parts and the member popup "MemberInfoPopup"; and the
// club board "ClubBoardPanel" with its emblem, list, post row prefab and write input.
class GameObject;
namespace KestoEngine
{
class GameObject;
}

namespace game
{
class UIStaticLabel;
class ClubBoardPanel;
class ClubMemeberHisPanel;
} // namespace game

namespace content
{
class LevelMaker;

// A panel or popup in front of the club screen (`lift` units), on a backdrop "Backdrop" of its own
// that hides the screen behind it wholly: nothing of the screen is drawn over or read through it,
// and no touch that misses the panel's buttons reaches the screen's.
void InFrontOnBackdrop(LevelMaker& m, GameObject* node, float lift);
// The width of a button's face.
constexpr float kClubFaceWidth = 120.0f;
// A caption `name` under `parent` at (x, y): the text of `key` in the player's language.
game::UIStaticLabel* Caption(LevelMaker& m, GameObject* parent, const char* key, float x = 0.0f, float y = 0.0f,
                             const char* name = "Label");
// A button that sends `handler` to `target`, captioned with the text of `key` on its face.
GameObject* CaptionButton(LevelMaker& m, GameObject* parent, KestoEngine::GameObject* target, const char* name,
                          const char* handler, float x, float y, const char* key, float width = kClubFaceWidth);
game::ClubMemeberHisPanel* ClubMembersPanel(LevelMaker& m, GameObject* screen);
game::ClubBoardPanel* ClubBoard(LevelMaker& m, GameObject* screen);
} // namespace content
