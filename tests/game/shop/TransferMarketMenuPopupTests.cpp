// The lobby's transfer market menu on the builders' tree, in the grid tests' world: the two
// requests of an opening, the boxes each answer slides in with its season's time left, the event
// box's way in only while the event is open, and the buttons that open the market on their tab.
// The device clock stands at 2026-12-31 10:00.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/shop/ServerLinkRecorder.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "tools/content/TransferMarketMenuTree.h"
#include "zunda/UILabel.h"

namespace marketmenutest
{
namespace
{
using game::eTransferMarketType;
using game::TransferMarketMenuPopup;
using System::DateTime;
using testsupport::LabelText;

// Ticks the replaced DateTime source answers. It has static storage so that the source, a lambda
// without captures, can read it; a fixed value keeps the tests independent of the day they run.
int64_t s_Clock = 0;
std::vector<std::string> s_Markets;

// Takes the lobby's place and logs the requested tab by its enum number, so opening type 1 leaves
// "market 1" in s_Markets.
class MarketLobby : public game::LobbyScreen
{
public:
    void ShowTransferMarket(eTransferMarketType type) override
    {
        s_Markets.push_back("market " + std::to_string(static_cast<int>(type)));
    }
};

// SetUp replaces process-wide services: the clock, the server link, the back button manager and
// the lobby instance. TearDown has to put back each of them, or later tests would run against this
// fixture's objects.
class TransferMarketMenuPopupTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        s_Clock = DateTime::New(2026, 12, 31, 10, 0).get_Ticks();
        System::SetDateTimeNowSource([] { return s_Clock; });
        s_Markets.clear();
        game::PlayerState::ResetForTests();
        // From here on, sent messages and receiver registrations go to a log that the tests read
        // through Sent() and Receivers().
        shoptest::InstallServerLinkRecorder(nullptr);
        back = NewObject("Back")->AddComponent<game::AppBackButtonManager>();
        game::LobbyScreen::set_Instance(&lobby);
        // The buttons' colliders, which a button's enabled state switches.
        maker.onButton = [](KestoEngine::GameObject* button) { button->AddComponent<KestoEngine::BoxCollider>(); };
        // Built after onButton is set, because the maker calls that hook for the buttons it makes
        // while building the tree.
        popup = content::marketmenu::TransferMarketMenuTree(maker, NewObject("Lobby"));
    }
    void TearDown() override
    {
        // The instance points at a member of this fixture, so it must be cleared before the
        // fixture is destroyed.
        game::LobbyScreen::set_Instance(nullptr);
        shoptest::UninstallServerLinkRecorder();
        game::AppBackButtonManager::ResetForTests();
        game::PlayerState::ResetForTests();
        System::SetDateTimeNowSource(nullptr);
        GridsWorld::TearDown();
    }
    // One hour left of two, so the event bar should stand at 1 - 3600 / 7200 = 0.5.
    game::SC_EventScoutInfo* Event(bool open)
    {
        game::SC_EventScoutInfo* msg = game::SC_EventScoutInfo::New();
        msg->isOpen = open;
        msg->icon = 2;
        msg->remain_second = 3600;
        msg->total_second = 7200;
        return msg;
    }
    // Gives only the time left and no total; the expected bar below is reckoned against a week of
    // 604800 seconds.
    game::SC_TransferUpdate* Update(uint32_t remain)
    {
        game::SC_TransferUpdate* msg = game::SC_TransferUpdate::New();
        msg->remain_second = remain;
        return msg;
    }

    testsupport::RuntimeBoxMaker maker;
    MarketLobby lobby;
    game::AppBackButtonManager* back = nullptr;
    TransferMarketMenuPopup* popup = nullptr;
};

// Command numbers as decimal text, the form in which the recorder logs "reg" and "dereg" lines.
const std::string kUpdate = std::to_string(static_cast<int>(game::MSG_COMMAND::SC_TRANSFER_UPDATE));
const std::string kEvent = std::to_string(static_cast<int>(game::MSG_COMMAND::SC_EVENT_SCOUT_INFO));

TEST_F(TransferMarketMenuPopupTest, OpeningAsksForTheEventThenTheGpScoutAndEachAnswerSlidesItsBoxIn)
{
    popup->Open(true);
    // Both receivers are registered on opening, the transfer update first, while the requests go
    // out with the event first. The comparisons fix both orders.
    EXPECT_EQ(shoptest::Receivers(), (std::vector<std::string>{"reg " + kUpdate, "reg " + kEvent}));
    EXPECT_EQ(shoptest::Sent(), (std::vector<std::string>{"[MsgBase: msg=CS_EVENT_SCOUT_INFO, size=6]",
                                                          "[MsgBase: msg=CS_TRANSFER_MARKET, size=6]"}));
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(back->IsHaveObject(popup));
    EXPECT_FALSE(popup->m_GPInfoBox->get_activeSelf());
    EXPECT_FALSE(popup->m_EVInfoBox->get_activeSelf());

    popup->OnRecv_SC_EventScoutInfo(Event(true));
    EXPECT_TRUE(popup->m_EVInfoBox->get_activeSelf());
    // The event answer also reaches the player's assets, not just this menu.
    EXPECT_TRUE(game::PlayerAssetManager::get_Instance().get_IsBossOpen());
    EXPECT_EQ(popup->SeasonTermSecForEvent, 7200u);
    popup->OnRecv_SC_TransferUpdate(Update(3 * 86400 + 60));
    EXPECT_TRUE(popup->m_GPInfoBox->get_activeSelf());
    // Gives the slide-ins time to finish before the waiting flag, the bars and the button are
    // checked.
    RunFor(0.5);
    EXPECT_FALSE(popup->m_IsWaiting) << "both answers came";
    // A week's season with three days left: four sevenths have passed.
    EXPECT_NEAR(popup->m_GPSlider->get_sliderValue(), 1.0f - (3 * 86400 + 60) / 604800.0f, 1e-4f);
    // 259260 seconds is just over three full days, so the text is the one for days.
    EXPECT_EQ(LabelText(popup->m_RemainGPTime.Get()), "ma_ui_time_renewal_day");
    EXPECT_NEAR(popup->m_EVSlider->get_sliderValue(), 0.5f, 1e-4f);
    EXPECT_TRUE(popup->m_EVBtn->get_isEnabled());

    // Drops the registrations logged on opening, so the comparison after closing sees nothing but
    // the removals.
    shoptest::Receivers().clear();
    popup->AppBackButtonClick();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(back->IsHaveObject(popup));
    EXPECT_EQ(shoptest::Receivers(), (std::vector<std::string>{"dereg " + kUpdate, "dereg " + kEvent}));
}

TEST_F(TransferMarketMenuPopupTest, AClosedEventHidesItsBarAndDisablesItsWayIn)
{
    popup->Open(true);
    popup->OnRecv_SC_EventScoutInfo(Event(false));
    // The scout's answer is given too, so the menu has both answers and the closed event alone
    // accounts for what is missing.
    popup->OnRecv_SC_TransferUpdate(Update(600));
    RunFor(0.5);
    EXPECT_FALSE(popup->m_EVSlider->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(popup->m_EVBtn->get_isEnabled());
}

struct GoCase
{
    // A pointer to the button's handler lets both buttons run through the same checks.
    void (TransferMarketMenuPopup::*go)();
    std::string market;
};

TEST_F(TransferMarketMenuPopupTest, EachBoxsButtonClosesTheMenuAndOpensItsMarket)
{
    const GoCase cases[] = {{&TransferMarketMenuPopup::OnClickGoGpScout, "market 1"},
                            {&TransferMarketMenuPopup::OnClickGoEventScout, "market 2"}};
    for (const GoCase& c : cases)
    {
        SCOPED_TRACE(c.market);
        // The handler closed the menu in the previous round, so each round opens it again. No
        // answers are delivered: the handlers must work without them.
        popup->Open(true);
        // Cleared per round, so the comparison also shows that the handler opened exactly one
        // market.
        s_Markets.clear();
        (popup->*c.go)();
        EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
        EXPECT_EQ(s_Markets, std::vector<std::string>{c.market});
    }
}
} // namespace
} // namespace marketmenutest
