// The lobby's requests seen from the loopback game server: the client's NetworkManager connected
// and keyed, a lobby controller with its package notice woken in the world, and the bytes of each
// request checked against frames written out by hand. The server listens on the game port at the
// program's own loopback address (WorldAddress.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/OptionManager.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/PackageNoticeBehaviour.h"
#include "game/player/CashPriceManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/assets/AssetBundle.h" // RegisterAssetInternalCalls
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/DateTimeNow.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/lobby/LobbyHeroine.h"
#include "tests/game/network/LoopbackPlayerConnection.h"

namespace
{
using Bytes = std::vector<uint8_t>;
using KestoEngine::GameObject;

// Command ids of the requests and their replies.
constexpr uint16_t kDisplay = 170, kDisplayReply = 171;
constexpr uint16_t kDefaultPackage = 263, kDefaultPackageReply = 264;
constexpr uint16_t kBossMileage = 317, kBossMileageReply = 316;
constexpr uint16_t kMatchPackage = 261, kMatchPackageReply = 262;
constexpr uint16_t kTutorialReset = 193;

// The lobby's clock: the held moment plus a number of seconds the test moves on.
double g_SecondsOn = 0;
int64_t MovedNow()
{
    return loopback_player::StillNow() + static_cast<int64_t>(g_SecondsOn * 10'000'000.0);
}

class LobbyRequests : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        loopback_player::LoopbackPlayerConnection::SetUp();
        // The lobby's wake unloads the assets nothing uses.
        static bool assets = [] {
            KestoEngine::RegisterAssetInternalCalls();
            return true;
        }();
        (void)assets;
        g_SecondsOn = 0;
        System::SetDateTimeNowSource(&MovedNow);
        lobbytest::GiveTheHeroineHerPictures();
        game::MsgBoxManager::ResetForTests();
        testsupport::RuntimeBoxMaker maker;
        boxes = testsupport::NewMsgBoxManager(maker);
        for (auto [request, reply] :
             {std::pair{kDisplay, kDisplayReply}, std::pair{kDefaultPackage, kDefaultPackageReply},
              std::pair{kBossMileage, kBossMileageReply}, std::pair{kMatchPackage, kMatchPackageReply}})
            server->Respond(request, {servers::LoopbackGameServer::ZeroFrame(reply)});
    }
    void TearDown() override
    {
        if (root != nullptr)
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root));
        game::MenuMain::instance = nullptr;
        game::MsgBoxManager::ResetForTests();
        lobbytest::ClearTheHeroinesPictures();
        loopback_player::LoopbackPlayerConnection::TearDown();
    }
    // A lobby with its package notice, woken with the player past the tutorial unless a step is given.
    void WakeLobby(uint16_t storedStep = 10000)
    {
        game::PlayerAssetManager::get_Instance().AssetInfo().Tutorial = storedStep;
        root = GameObject::New(brask::String::New("MenuMain"));
        root->SetActive(false);
        menu = root->AddComponent<game::MenuMain>();
        menu->Ctor();
        menu->PackageNotice =
            GameObject::New(brask::String::New("PackageNotice"))->AddComponent<game::PackageNoticeBehaviour>();
        root->SetActive(true);
        ASSERT_TRUE(FramesUntil([&] { return menu->CurPage == game::eMAINPAGE::MAIN && Count(kDisplay) > 0; }));
    }
    int Count(uint16_t id)
    {
        int n = 0;
        for (const servers::GameFrame& f : Requests())
            n += f.id == id ? 1 : 0;
        return n;
    }
    // Frames until every request sent so far has its reply and nothing more reaches the server
    // for a while (a request goes out behind its ping).
    void Flush()
    {
        size_t seen = 0;
        int still = 0;
        ASSERT_TRUE(FramesUntil([&] {
            const size_t now = Requests().size();
            still = now == seen && manager->GetWaitResponseMsgListCount() == 0 ? still + 1 : 0;
            seen = now;
            return still >= kQuietFrames;
        }));
    }
    static constexpr int kQuietFrames = 30;
    std::vector<int> MainPageRequests() { return {Count(kDisplay), Count(kDefaultPackage), Count(kBossMileage)}; }

    GameObject* root = nullptr;
    game::MenuMain* menu = nullptr;
    game::MsgBoxManager* boxes = nullptr;
};

TEST_F(LobbyRequests, TheMainPageAsksForNoticesPackagesAndBossPointsAtMostOnceAMinute)
{
    WakeLobby();
    Flush();
    EXPECT_EQ(MainPageRequests(), (std::vector<int>{1, 1, 1}));
    for (const servers::GameFrame& f : Requests())
    {
        if (f.id == kDisplay)
        {
            const uint8_t language = static_cast<uint8_t>(game::OptionManager::get_Instance()->get_KnownLanguage());
            EXPECT_EQ(Bytes(f.bytes.begin(), f.bytes.end()), (Bytes{0xAA, 0x00, 0x07, 0x00, 0x00, 0x00, language}));
        }
        if (f.id == kDefaultPackage)
        {
            EXPECT_EQ(Bytes(f.bytes.begin(), f.bytes.end()), (Bytes{0x07, 0x01, 0x06, 0x00, 0x00, 0x00}));
        }
        if (f.id == kBossMileage)
        {
            EXPECT_EQ(Bytes(f.bytes.begin(), f.bytes.end()), (Bytes{0x3D, 0x01, 0x06, 0x00, 0x00, 0x00}));
        }
    }
    // Away to the manage page and back within the minute: the bubble replays what it has.
    g_SecondsOn = 59;
    menu->RightArrowClick();
    menu->LeftArrowClick();
    EXPECT_EQ(menu->CurPage, game::eMAINPAGE::MAIN);
    Flush();
    EXPECT_EQ(MainPageRequests(), (std::vector<int>{1, 1, 1}));
    // Past the minute: once more each.
    g_SecondsOn = 61;
    menu->RightArrowClick();
    menu->LeftArrowClick();
    Flush();
    EXPECT_EQ(MainPageRequests(), (std::vector<int>{2, 2, 2}));
}

TEST_F(LobbyRequests, AfterAMatchThatRecordedItsTypeThePackageOfferIsAskedForOnce)
{
    game::CashPriceManager::Instance().PrevPlayedMatchType = 3;
    WakeLobby();
    Flush();
    std::vector<Bytes> offers;
    for (const servers::GameFrame& f : Requests())
        if (f.id == kMatchPackage)
            offers.emplace_back(f.bytes.begin(), f.bytes.end());
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0], (Bytes{0x05, 0x01, 0x07, 0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(game::CashPriceManager::Instance().PrevPlayedMatchType, 0);
}

TEST_F(LobbyRequests, TheContinueBoxsSecondButtonResetsTheTutorial)
{
    game::PlayerAssetManager::get_Instance().AssetInfo().Tutorial = 44;
    root = GameObject::New(brask::String::New("MenuMain"));
    root->SetActive(false);
    menu = root->AddComponent<game::MenuMain>();
    menu->Ctor();
    root->SetActive(true);
    game::MsgBox2BtnBehaviour* box = boxes->MsgBox2Btn.Get();
    ASSERT_TRUE(box->IsShown());
    box->OnClick2ndBtn();
    ASSERT_TRUE(FramesUntil([&] { return Count(kTutorialReset) == 1; }));
    for (const servers::GameFrame& f : Requests())
        if (f.id == kTutorialReset)
        {
            EXPECT_EQ(Bytes(f.bytes.begin(), f.bytes.end()), (Bytes{0xC1, 0x00, 0x06, 0x00, 0x00, 0x00}));
        }
}
} // namespace
