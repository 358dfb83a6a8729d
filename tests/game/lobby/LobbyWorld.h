#pragma once
// The world of the lobby tests: the grid tests' touch world (springs, tweens and delayed calls run
// by its frames) with a small lobby built in memory as the scene builder lays it out: the dragged
// strip of three pages named "0", "1" and "2" under a clipped draggable panel, the page roots, the
// three menu groups and the two arrows with their tweens, the content-button row with its prefab,
// the game lists under gameList (one per content and "NOTHING", whose calls NothingListCalls keeps), the
// sub-contents background and the banner, a back-button manager and the message-box tree. The
// controller wakes when Wake() activates its object, after a test has set the player's state.
#include <string>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "tests/game/ui-widgets/GridsWorld.h"

namespace zunda
{
class UIDraggablePanel;
class UIPanel;
} // namespace zunda

namespace game
{
class AppBackButtonManager;
class MsgBoxManager;
} // namespace game

namespace lobbytest
{
// What the lobby asked the "NOTHING" list, in order ("NOTHING.InitGameList", "NOTHING.SetGameList
// 2 true", "NOTHING.MainBackBtnClick"); the list then does what the game's own does.
std::vector<std::string>& NothingListCalls();

class LobbyWorld : public gridstest::GridsWorld
{
protected:
    static constexpr float kPageWidth = 960.0f;

    void SetUp() override;
    void TearDown() override;

    // Builds the lobby (inactive); Wake() activates it: Awake, OnEnable, then Start at the frame's end.
    void Build();
    void Wake();
    // The game list child of that name under gameList.
    KestoEngine::GameObject* List(const char* name);
    KestoEngine::GameObject* Page(int i);
    // The view dragged by dx from where it stands (positive: towards the next page).
    void DragView(float dx);
    void Settle(double seconds = 2.0) { RunFor(seconds); }
    static bool Active(KestoEngine::GameObject* go) { return go != nullptr && go->get_activeSelf(); }
    // A screen handed to a sub-screen slot, as its sub-scene's card does.
    KestoEngine::ZedaDurerurod* GiveSlot(const char* property);

    game::MenuMain* menu = nullptr;
    KestoEngine::GameObject* root = nullptr;
    KestoEngine::GameObject* strip = nullptr;
    zunda::UIPanel* panel = nullptr;
    zunda::UIDraggablePanel* drag = nullptr;
    KestoEngine::GameObject* gridObj = nullptr;
    game::AppBackButtonManager* back = nullptr;
    game::MsgBoxManager* boxes = nullptr;

private:
    std::vector<std::string> m_GivenSlots;
};
} // namespace lobbytest
