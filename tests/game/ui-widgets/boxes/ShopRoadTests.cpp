// The road from the shop confirmation to the lobby's shop page when no lobby is loaded: confirming
// leaves one "OpenBuyCashPage" message (or "OpenBuyGoldPage") and replaces the scene with the
// "loading" scene, which loads "main"; there the lobby delivers the waiting messages to itself when
// it starts and opens the shop page once. With a lobby loaded over the card-management or gacha
// screen, that screen is left first, by the current scene kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/login/loading/Loading.h"
#include "tests/Support/ReadyLevelLoads.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "tests/Support/LevelLoads.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"

namespace ShopRoadProbes
{
// The lobby of the "main" scene until the lobby exists: when it starts it delivers the messages
// waiting for it to itself, as the lobby does; its shop pages write into the log.
class LobbyStand : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LobbyStand, KestoEngine::ZedaDurerurod)
public:
    void Start() { game::MsgOverScenesManager::get_Instance()->PopAllMsg(get_gameObject()); }
    void OpenBuyCashPage() { boxtest::Log().push_back("OpenBuyCashPage"); }
    void OpenBuyGoldPage() { boxtest::Log().push_back("OpenBuyGoldPage"); }
};
void LobbyStand::Register(brask::ClassBuilder<LobbyStand>& c)
{
    c.Name("", "BoxTestLobbyStand")
        .Method("Start", &LobbyStand::Start)
        .Method("OpenBuyCashPage", &LobbyStand::OpenBuyCashPage)
        .Method("OpenBuyGoldPage", &LobbyStand::OpenBuyGoldPage);
}
} // namespace ShopRoadProbes

namespace
{
using boxtest::Log;
using game::eSCENE;
using game::LoadSceneManager;
using game::MsgOverScenesManager;
using Lines = std::vector<std::string>;

class ShopRoad : public boxtest::BoxWorld
{
protected:
    static void SetUpTestSuite()
    {
        BoxWorld::SetUpTestSuite();
        static const bool recorded = (testsupport::RecordReadyLevelLoads(), true);
        (void)recorded;
    }
    void SetUp() override
    {
        BoxWorld::SetUp();
        LoadSceneManager::ResetForTests();
        MsgOverScenesManager::ResetForTests();
        testsupport::LevelLoads().clear();
    }
    void TearDown() override
    {
        LoadSceneManager::ResetForTests();
        MsgOverScenesManager::ResetForTests();
        BoxWorld::TearDown();
    }
    // The loading screen's coroutine run to its end: it loads the scene asked for.
    static void RunLoadingScene()
    {
        auto* loading = KestoEngine::GameObject::New(brask::String::New("Loading"))->AddComponent<game::Loading>();
        brask::Enumerator steps = loading->LoadScene();
        while (steps.Get()->MoveNext())
        {
        }
    }
};

TEST_F(ShopRoad, ConfirmingTheShopWithoutALobbyLoadsTheLobbyWhichOpensTheShopPageOnce)
{
    struct Case
    {
        const char* what;
        void (game::MsgBoxYNBehaviour::*open)(brask::String*, brask::String*);
        const char* message;
    };
    const Case cases[] = {
        {"cash", &game::MsgBoxYNBehaviour::OpenGotoShopForBuyCash, "OpenBuyCashPage"},
        {"gold", &game::MsgBoxYNBehaviour::OpenGotoShopForBuyGold, "OpenBuyGoldPage"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Log().clear();
        testsupport::LevelLoads().clear();
        game::MsgBoxYNBehaviour* box = manager->MsgBoxYN.Get();
        (box->*c.open)(nullptr, nullptr);
        box->OnClickYesBtn();
        EXPECT_TRUE(MsgOverScenesManager::get_Instance()->HasMsg(Str(c.message)));
        EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
        EXPECT_EQ(testsupport::LevelLoadNames(), (Lines{"loading"}));
        EXPECT_FALSE(testsupport::LevelLoads().front().additive);

        RunLoadingScene();
        EXPECT_EQ(testsupport::LevelLoadNames(), (Lines{"loading", "main"}));

        // The lobby of "main" starts: one message waited, so the page opens once.
        auto* lobby = KestoEngine::GameObject::New(Str("MenuMain"))->AddComponent<ShopRoadProbes::LobbyStand>();
        lobby->Start();
        EXPECT_EQ(Log(), (Lines{c.message}));
        EXPECT_FALSE(MsgOverScenesManager::get_Instance()->HasMsg(Str(c.message)));
        lobby->Start();
        EXPECT_EQ(Log(), (Lines{c.message})) << "delivered once";
    }
}

TEST_F(ShopRoad, WithALobbyTheScreenOverItIsLeftByTheCurrentSceneKind)
{
    boxtest::LobbyDouble lobby;
    boxtest::CardManageDouble cards;
    boxtest::GachaDouble::Make();
    game::LobbyScreen::set_Instance(&lobby);
    game::CardManageScreen::set_Instance(&cards);
    struct Case
    {
        eSCENE kind;
        Lines ran;
    };
    const Case cases[] = {
        {eSCENE::MAIN_CARDMANAGE, {"CardManageMain.OnClickPrevSceneBtn", "OpenBuyCashPage"}},
        {eSCENE::MAIN_GACHA, {"GachaScenePanel.OnClickPrevSceneBtn", "OpenBuyCashPage"}},
        {eSCENE::MAIN, {"OpenBuyCashPage"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Log().clear();
        LoadSceneManager::get_Instance()->eLoadScene = c.kind;
        manager->MsgBoxYN->OnConfirmGotoShopForBuyCash();
        EXPECT_EQ(Log(), c.ran);
    }
    EXPECT_FALSE(MsgOverScenesManager::get_Instance()->HasMsg(Str("OpenBuyCashPage"))) << "the lobby is there";
    EXPECT_TRUE(testsupport::LevelLoads().empty());
}
} // namespace
