// The login screen's road over the game server: a fresh install's guest, already known to the
// platform, logs in on the loopback game server, names themselves in the nickname box, and the
// event page's close opens the main menu. The player's loop runs the connection frame by frame;
// the notice module's results come back a frame later, as the engine's queue delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Support/WorldAddress.h"
#include "game/login/QelPellowManager.h"
#include "game/player/PlayerState.h"
#include "platform/services/QelPellow.h"
#include "platform/services/QelPellow/Pellow.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/URLLoading.h"
#include "tests/Support/NoticeService.h"
#include "tests/game/login/screen/LoginScreenParts.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/ConnectionFixture.h"

using namespace connectiontests;

namespace
{
struct Notice
{
    std::string object, method, text;
};

std::vector<Notice>& Notices()
{
    static std::vector<Notice> notices;
    return notices;
}

class LoginOverTheGameServer : public PlayerLoopConnection, protected logintest::LoginScreenParts
{
protected:
    std::unique_ptr<testsupport::NoticeService> notices;
    void SetUp() override
    {
        PlayerLoopConnection::SetUp();
        game::QelPellowManager::ResetForTests();
        game::SingletonBehaviour<game::LoadSceneManager>::ResetForTests();
        game::PlayerState::ResetForTests();
        ForgetPreferences();
        notices = std::make_unique<testsupport::NoticeService>();
        Notices().clear();
        Qel_PellowSetSendMessage([](const char* o, const char* m, const char* t) { Notices().push_back({o, m, t}); });
    }
    void TearDown() override
    {
        Close();
        Qel_PellowSetSendMessage(nullptr);
        notices.reset();
        Notices().clear();
        game::QelPellowManager::ResetForTests();
        ForgetPreferences();
        PlayerLoopConnection::TearDown();
    }
    static void ForgetPreferences()
    {
        for (const char* key : {game::LoginManager::c_SaveFirstLogin, game::LoginManager::c_SaveGuestLogin})
            KestoEngine::PlayerPrefs::DeleteKey(logintest::S(key));
    }
    // A frame of the player, then the notice module's results of the frame before.
    void NoticeFrame()
    {
        Frame(0.0);
        // The hand-stepped loop runs no main-queue turn: the notice module's device id and its
        // request's answer come in one.
        NSURLConnection::pollAll();
        NSRunLoop::mainRunLoop().settle();
        NSURLConnection::waitForSockets(0.002);
        std::vector<Notice> notices;
        notices.swap(Notices());
        for (const Notice& n : notices)
        {
            brask::Ref<KGameObject> target = KGameObject::Find(logintest::S(n.object));
            ASSERT_NE(target, nullptr) << n.object;
            target->SendMessage(logintest::S(n.method), logintest::S(n.text),
                                KestoEngine::SendMessageOptions::RequireReceiver);
        }
    }
    bool FramesUntil(const std::function<bool()>& until)
    {
        return StepUntil([&] { NoticeFrame(); }, until);
    }
    static const servers::GameFrame* Request(const std::vector<servers::GameFrame>& frames, MSG_COMMAND id)
    {
        for (const servers::GameFrame& f : frames)
            if (f.id == static_cast<uint16_t>(id))
                return &f;
        return nullptr;
    }
};

TEST_F(LoginOverTheGameServer, AFreshGuestLogsInNamesThemselvesAndReachesTheMainMenuAfterTheEventPage)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening()) << "cannot listen: another run holds the port";
    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening()) << "cannot listen: another run holds the port";
    server.Respond(static_cast<uint16_t>(MSG_COMMAND::CS_SET_NICKNAME),
                   std::vector<servers::FrameBytes>{FrameBuilder(144).Text("Kesto", 40).I32(0).Finish()});
    SetUpGuest();

    Open(true, false, false);
    m_Login->set_DovraLoadDone(true);
    m_Login->CheckGuestLogin();
    ASSERT_TRUE(Shown(m_ScreenBtn)) << "the platform's guest is logged in: the tap button";
    EXPECT_EQ(logintest::U(m_Tap->functionName), "OnClickGuest");
    m_Login->OnClickGuest();
    ASSERT_TRUE(m_DovraBox->IsShown()) << "a first login asks guest or member";
    m_DovraBox->OnClick1stBtn();
    ASSERT_TRUE(m_Login->get_IsSendLoginMsg());
    EXPECT_EQ(logintest::Pref(game::LoginManager::c_SaveFirstLogin), 1);
    EXPECT_EQ(logintest::Pref(game::LoginManager::c_SaveGuestLogin), 0);

    // The login's replies carry no nickname: the box asks for one.
    ASSERT_TRUE(FramesUntil([&] { return m_InputBox->IsShown(); }));
    EXPECT_TRUE(manager->get_IsFormalLogined());
    EXPECT_TRUE(notices->Requests().empty()) << "no event page before the nickname";
    const std::vector<servers::GameFrame> atLogin = server.Received();
    const servers::GameFrame* login = Request(atLogin, MSG_COMMAND::CS_LOGIN);
    ASSERT_NE(login, nullptr);
    game::CS_Login* sent =
        game::CNetConverter::ByteArrayToObject<game::CS_Login>(login->bytes.data(), login->bytes.size(), 0);
    EXPECT_EQ(sent->szID.View(), "guest-1");
    EXPECT_TRUE(sent->isGuest);

    m_Nickname->set_text(logintest::S("Kesto"));
    m_Recommend->set_text(logintest::S(""));
    m_Login->SendSetNickNameMsg();
    ASSERT_TRUE(m_2BtnBox->IsShown()) << "no recommender: the question first";
    m_2BtnBox->OnClick1stBtn();

    // Accepted: the event page opens over the screen, closes at once, and the main menu follows.
    ASSERT_TRUE(FramesUntil([] { return logintest::MainMenuAsked(); }))
        << "notice requests " << notices->Requests().size() << ", in flight "
        << (Pellow::existingInstance() != nullptr && Pellow::existingInstance()->isRequestNetwork());
    const std::vector<servers::GameFrame> atMenu = server.Received();
    const servers::GameFrame* name = Request(atMenu, MSG_COMMAND::CS_SET_NICKNAME);
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->bytes.size(), 86u);
    EXPECT_EQ(std::string(name->bytes.begin() + 6, name->bytes.begin() + 11), "Kesto");
    EXPECT_EQ(std::vector<uint8_t>(name->bytes.begin() + 46, name->bytes.end()), std::vector<uint8_t>(40, 0))
        << "an empty recommend";
    EXPECT_EQ(game::PlayerState::Instance().assets.get_NickName(), "Kesto");
    ASSERT_EQ(notices->Requests().size(), 1u);
    EXPECT_EQ(notices->Requests()[0].showType, -11);
    EXPECT_EQ(Pellow::getInstance().userid(), "guest-1");
    EXPECT_TRUE(m_Login->get_IsPellowClosed());
    EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::QEL_PELLOW));
}
} // namespace
