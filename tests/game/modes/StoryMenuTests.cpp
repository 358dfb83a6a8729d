// The special and colosseum tiles' menus: what each asks of the server, with which receiver, and
// whether the list opens at once or waits for the reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/NetMessage.h"
#include "game/modes/GameList.h"
#include "game/modes/GameMenu.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/GridsWorld.h"

namespace storymenutest
{
namespace
{
using namespace game;
using Lines = std::vector<std::string>;

// The hooks handed to ServerLink are plain functions with no fixture to reach, so they write to
// these lists. SetUp empties them, or one test would see the requests of the one before.
Lines g_Sent;
Lines g_Registered;
bool Activated()
{
    return true;
}
// Records the message's class name and reports success without sending anything. As no reply can
// follow, a list that opens in a test was opened by the tile itself.
bool RecordSent(NetMessage* msg, bool)
{
    g_Sent.push_back(brask_class_get_name(msg->GetClass()));
    return true;
}
// A null receiver, or one that is not a GameList, is written as "other", so a wrong receiver shows
// up in the comparison instead of crashing.
void RecordRegistered(uint16_t cmd, KestoEngine::Object* receiver)
{
    auto* list = dynamic_cast<GameList*>(receiver);
    g_Registered.push_back(std::to_string(cmd) + " " +
                           (list != nullptr ? brask_class_get_name(list->GetClass()) : std::string("other")));
}

// The lobby as the menus see it: the lists it was asked to open.
class RecordingLobby : public LobbyScreen
{
public:
    void SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override
    {
        // The words " chapter" and " new" are added just when they apply. An expected line that
        // ends after the chapter type therefore also states that no chapter was passed and that it
        // was not new.
        opened.push_back(std::to_string(static_cast<int>(type)) + " " + std::to_string(static_cast<int>(eChapterType)) +
                         (ChapterData != nullptr ? " chapter" : "") + (bNewChapter ? " new" : ""));
    }
    Lines opened;
};

class StoryMenuTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        g_Sent.clear();
        g_Registered.clear();
        ServerLink::Install(&Activated, &RecordSent);
        ServerLink::InstallRegMsgReceiver(&RecordRegistered);
        LobbyScreen::set_Instance(&lobby);
        KestoEngine::GameObject* lobbyObj = NewObject("Lobby");
        lobbyObj->SetActive(false);
        MenuMain* menu = lobbyObj->AddComponent<MenuMain>();
        menu->gameList = NewObject("gameList");
        // The colosseum tile registers this list as the receiver of its reply, so the list must
        // exist before the tile is tapped.
        NewObject("COLOSSEUM", menu->gameList.Get())->AddComponent<GameListCOLOSSEUM>();
        MenuMain::instance = menu;
    }
    void TearDown() override
    {
        // The globals are cleared before the fixture goes, since the lobby is a member of it and
        // would leave a dangling instance behind.
        MenuMain::instance = nullptr;
        LobbyScreen::set_Instance(nullptr);
        ServerLink::InstallRegMsgReceiver(nullptr);
        ServerLink::Install(nullptr, nullptr);
        GridsWorld::TearDown();
    }
    // Each tap uses a new tile and passes no chapter data.
    template <class Menu> static bool Tap() { return NewObject("Tile")->AddComponent<Menu>()->SetGameMenu(nullptr); }
    RecordingLobby lobby;
};

TEST_F(StoryMenuTest, TheSpecialTileAsksForTheSpecialMatchesAndOpensNothingBeforeTheReply)
{
    EXPECT_TRUE(Tap<GameMenuSPECIAL>());
    EXPECT_EQ(g_Sent, Lines{"CS_RefreshSpecialMatch"});
    EXPECT_TRUE(g_Registered.empty());
    EXPECT_TRUE(lobby.opened.empty()) << "the reply opens the list";
}

TEST_F(StoryMenuTest, TheColosseumTileRegistersItsListForTheInformationAsksAndOpensTheListAtOnce)
{
    EXPECT_TRUE(Tap<GameMenuCOLOSSEUM>());
    EXPECT_EQ(g_Registered,
              Lines{std::to_string(static_cast<int>(MSG_COMMAND::SC_COLOSSEUM_INFO)) + " GameListCOLOSSEUM"});
    EXPECT_EQ(g_Sent, Lines{"CS_ColosseumInfo"});
    EXPECT_EQ(lobby.opened, Lines{std::to_string(static_cast<int>(eCONTENT::COLOSSEUM)) + " 0"});
}
} // namespace
} // namespace storymenutest
