// The special-match reply's refresh as the running lobby carries it out: with no content open the
// special list opens, an open special list goes back to its chapters, another open content is left
// alone.
#include <gtest/gtest.h>

#include "game/lobby/MenuMain.h"
#include "game/core/ScreenCall.h"
#include "game/modes/GameList.h"
#include "game/player/ScreenServices.h"
#include "game/tables/ChaptersRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/lobby/LobbyWorld.h"

namespace
{
using game::eCONTENT;

// Starts each test on the battle page with no content open, the state in which a refresh opens the
// special list. The lobby settles after waking and again after the page change.
class SpecialRefresh : public lobbytest::LobbyWorld
{
protected:
    void SetUp() override
    {
        LobbyWorld::SetUp();
        Build();
        Wake();
        Settle();
        menu->setMainPage(game::eMAINPAGE::BATTLE, false);
        Settle();
    }
    bool Refresh()
    {
        // Goes through the screen's general call entry, as the reply does, and returns whether the
        // lobby took the call.
        return game::LobbyScreen::get_Instance()->CarryOut(
            game::ScreenCall{game::ScreenCallKind::SpecialMatchList_Refresh});
    }
    bool Shown(const char* list) { return List(list)->get_activeSelf(); }
};

TEST_F(SpecialRefresh, OpensTheSpecialListReturnsAnOpenOneToItsChaptersAndLeavesAnotherContentAlone)
{
    ASSERT_NE(game::LobbyScreen::get_Instance(), nullptr);
    ASSERT_EQ(menu->eGameContent, eCONTENT::NOTHING);
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(menu->eGameContent, eCONTENT::SPECIAL);
    EXPECT_TRUE(Shown("SPECIAL"));

    auto* special = List("SPECIAL")->GetComponent<game::GameListSPECIAL>();
    ASSERT_NE(special, nullptr);
    // Any chapter set here makes the list count as standing inside a chapter; the refresh must set
    // it back to null.
    special->ChapterInfo = game::SChapter::New();
    EXPECT_TRUE(Refresh());
    Settle(0.5);
    EXPECT_EQ(special->ChapterInfo, nullptr) << "back to the chapter list";
    EXPECT_TRUE(Shown("SPECIAL"));

    menu->SetGameList(eCONTENT::COLOSSEUM, nullptr, game::eCHAPTER::NOTHING, false);
    // Cleared after the colosseum list has been opened, so calls made by the opening itself aren't
    // taken for calls made by the refresh.
    lobbytest::NothingListCalls().clear();
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(menu->eGameContent, eCONTENT::COLOSSEUM);
    EXPECT_FALSE(Shown("SPECIAL"));
    EXPECT_TRUE(lobbytest::NothingListCalls().empty()) << "the colosseum list is not asked anything";
}
} // namespace
