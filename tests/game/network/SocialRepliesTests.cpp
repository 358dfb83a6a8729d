// The social, buff, affection and guest-bind replies through NetworkManager's own dispatch (frames
// copied into its receive buffer and split by ProcMsgs): the friend request's boxes and the friend
// screen reopened, after an answer or a deletion once the friend list has come; the club join's
// success codes and its error key; a profile failure outside the lobby; a buff added twice; the
// affection levels capped and a repeated card; the system notice passed on to the chat client;
// the guest bind's direct path and its long-uid end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/login/GuestBindFlow.h"
#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/messages/CNetConverter.h"
#include "game/network/ChatNetworkManager.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using game::MSG_COMMAND;
using game::NetworkManager;
using Bytes = std::vector<uint8_t>;

template <class T> Bytes FrameOf(T* msg)
{
    game::ByteArray* bytes = game::CNetConverter::ObjectToByteArray(msg);
    return Bytes(bytes->Data(), bytes->Data() + bytes->Length());
}

// The fixed part with `tail` behind it, the size field grown by it.
Bytes WithTail(Bytes frame, const Bytes& tail)
{
    frame.insert(frame.end(), tail.begin(), tail.end());
    const int32_t size = static_cast<int32_t>(frame.size());
    std::memcpy(frame.data() + 2, &size, 4);
    return frame;
}

void I32(Bytes& b, int32_t v)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + 4);
}

class Lobby : public game::LobbyScreen
{
};

// A platform that accepts the bind's requests; the test answers them.
class BindPlatform : public QelDovra2Plugin::QelDovra2PluginDummy
{
    BRASK_CLASS(BindPlatform, QelDovra2Plugin::QelDovra2PluginDummy)
public:
    int32_t GuestAcquireUid(KestoEngine::GameObject*, brask::String*) override { return 0; }
    int32_t GuestBind(brask::String*, brask::String*, KestoEngine::GameObject*, brask::String*) override { return 0; }
    int32_t AsyncRequest(brask::String*, brask::String*, KestoEngine::GameObject*, brask::String*) override
    {
        ++requests;
        return 0;
    }
    int32_t requests;
};
void BindPlatform::Register(brask::ClassBuilder<BindPlatform>& c)
{
    c.Name("", "BindPlatform").Field("requests", &BindPlatform::requests);
}

class SocialReplies : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        network_test::SetUpConnectionSuite();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        log = std::make_unique<LogCapture>();
        network_test::ResetConnectionSingletons();
        NetworkManager::ResetForTests();
        game::ChatNetworkManager::ResetForTests();
        LogCapture::Lines().clear();
        manager = NetworkManager::get_Instance();
    }
    void TearDown() override
    {
        game::LobbyScreen::set_Instance(nullptr);
        QelDovra2Plugin::QelDovra::SetPluginForTests(nullptr);
        game::ChatNetworkManager::ResetForTests();
        NetworkManager::ResetForTests();
        LogCapture::Lines().clear();
        game::PlayerState::Instance().assets.BuffList.clear();
        game::PlayerState::Instance().assets.m_TeamAffectionList.clear();
        log.reset();
        ScriptApiTest::TearDown();
    }
    void Deliver(const Bytes& frame)
    {
        std::memcpy(manager->RecvBuf()->Data(), frame.data(), frame.size());
        manager->ProcMsgs(static_cast<int32_t>(frame.size()));
    }
    // The boxes asked for, as "title / text".
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        for (const game::ReplyOutcomes::Box& box : screencalls::UnshownBoxes())
            boxes.push_back(box.title + " / " + box.text);
        return boxes;
    }
    void OpenFriendScreen(Lobby& lobby)
    {
        game::LobbyScreen::set_Instance(&lobby);
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("FriendListPanel"));
        lobby.SetScreen("FriendListPanel", go->AddComponent<KestoEngine::ZedaDurerurod>());
    }

    std::unique_ptr<LogCapture> log;
    NetworkManager* manager = nullptr;
};

TEST_F(SocialReplies, AFriendRequestAnswerBoxesAndReopensTheShownFriendScreen)
{
    game::SC_FriendRequest* reply = game::SC_FriendRequest::New();
    reply->result = 9;
    Deliver(FrameOf(reply));
    EXPECT_TRUE(Boxes().empty()) << "the friend screen is not open";
    Lobby lobby;
    OpenFriendScreen(lobby);
    Deliver(FrameOf(reply));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"ui_friend_friend / ui_friend_server_error"});
    const std::vector<std::string>& calls = screencalls::UntakenCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FriendListPanel.Open"), calls.end());
}

// A lobby that carries out the calls left for it, and keeps them.
class CallingLobby : public Lobby
{
public:
    bool CarryOut(const game::ScreenCall& call) override
    {
        calls.push_back(screencalls::LobbyText(call));
        return true;
    }
    std::vector<std::string> calls;
};

TEST_F(SocialReplies, AnAnsweredRequestOrADeletionReopensTheShownFriendScreenOnceTheFriendListHasCome)
{
    // The friend list is asked for once; the screen opens again only when that list has come, and
    // only once; a screen not shown asks for nothing.
    auto friendListRequests = [] {
        int n = 0;
        for (const std::string& line : LogCapture::Lines())
            n += line.substr(0, line.find('\n')) == "ReqSendMsg CS_Friend" ? 1 : 0;
        return n;
    };
    game::SC_FriendResponse* answered = game::SC_FriendResponse::New();
    answered->result = 0;
    const std::pair<const char*, Bytes> replies[] = {{"answered", FrameOf(answered)},
                                                     {"deleted", FrameOf(game::SC_FriendDelete::New())}};
    for (const auto& [name, reply] : replies)
    {
        SCOPED_TRACE(name);
        LogCapture::Lines().clear();
        game::LobbyScreen::set_Instance(nullptr);
        Deliver(reply);
        EXPECT_EQ(friendListRequests(), 0) << "no friend screen shows";

        CallingLobby lobby;
        OpenFriendScreen(lobby);
        Deliver(reply);
        EXPECT_EQ(friendListRequests(), 1) << LogCapture::All();
        EXPECT_TRUE(lobby.calls.empty()) << "reopened before the friend list came";
        Deliver(FrameOf(game::SC_Friend::New()));
        EXPECT_EQ(lobby.calls, std::vector<std::string>{"FriendListPanel.Open"});
        Deliver(FrameOf(game::SC_Friend::New()));
        EXPECT_EQ(lobby.calls.size(), 1u) << "a later friend list does not reopen it";
        EXPECT_EQ(friendListRequests(), 1);
        game::LobbyScreen::set_Instance(nullptr);
    }
}

TEST_F(SocialReplies, AClubJoinOf205IsTheClubScreensAndOtherCodesNameTheirErrorKey)
{
    // A join (205) is the club screen's to show, as it knows the club it asked for; with no club
    // screen standing no box opens. Another code opens its error box here.
    struct Case
    {
        uint8_t result;
        std::vector<std::string> boxes;
    };
    for (const Case& c : {Case{205, {}}, Case{12, {"ui_club_join_popup_title / ui_club_join_popup_error12"}}})
    {
        SCOPED_TRACE(c.result);
        LogCapture::Lines().clear();
        game::SC_Club_Join* reply = game::SC_Club_Join::New();
        reply->result = c.result;
        reply->club_sid = 77;
        Deliver(FrameOf(reply));
        EXPECT_EQ(Boxes(), c.boxes);
    }
}

TEST_F(SocialReplies, AProfileFailureOutsideTheLobbyShowsItsCode)
{
    game::SC_Profile_Fail* reply = game::SC_Profile_Fail::New();
    reply->err_code = 10000;
    Deliver(FrameOf(reply));
    ASSERT_EQ(screencalls::UnshownBoxes().size(), 1u);
    EXPECT_EQ(screencalls::UnshownBoxes()[0].text, "error profile : 10000");
}

TEST_F(SocialReplies, ABuffAddedAgainKeepsOneEntryAndAffectionIsCappedWithTheLaterCardWinning)
{
    game::SC_Buff* buff = game::SC_Buff::New();
    buff->type = 0;
    buff->buff.buff_id = 5;
    buff->buff.remain_time = 600;
    Deliver(FrameOf(buff));
    buff->buff.remain_time = 1200;
    Deliver(FrameOf(buff));
    game::PlayerAssetManager& assets = game::PlayerState::Instance().assets;
    ASSERT_EQ(assets.BuffList.size(), 1u);
    EXPECT_EQ(assets.BuffList[0].BuffInfo.remain_time, 1200);

    game::SC_LoveList* loves = game::SC_LoveList::New();
    loves->love_count = 3;
    Bytes tail;
    for (auto [card, love] : {std::pair{11, 45}, std::pair{12, 7}, std::pair{11, 9}})
    {
        I32(tail, card);
        tail.push_back(static_cast<uint8_t>(love));
    }
    assets.TeamAffectionCard = 99;
    Deliver(WithTail(FrameOf(loves), tail));
    EXPECT_EQ(assets.TeamAffectionCard, 0);
    ASSERT_EQ(assets.m_TeamAffectionList.size(), 2u);
    EXPECT_EQ(assets.m_TeamAffectionList[11].nLove, 9);
    EXPECT_EQ(assets.m_TeamAffectionList[12].nLove, 7);
    loves->love_count = 1;
    Bytes one;
    I32(one, 11);
    one.push_back(45);
    Deliver(WithTail(FrameOf(loves), one));
    EXPECT_EQ(assets.m_TeamAffectionList[11].nLove, 30);
}

TEST_F(SocialReplies, AFailedEnchantIsLoggedAndStillMovesTheTriggerTutorialOn)
{
    game::TutorialRecorder::ResetForTests();
    game::TutorialRecorder& tutorial = game::TutorialRecorder::Instance();
    tutorial.SetTriggerState(9);
    game::SC_Item_Enchant* reply = game::SC_Item_Enchant::New();
    reply->result = 2;
    Deliver(FrameOf(reply));
    EXPECT_EQ(LogCapture::Count("Error Code - 2"), 1);
    EXPECT_TRUE(tutorial.IsTriggerState(10)) << "the tutorial stood at step 9 and moved on";
    EXPECT_TRUE(Boxes().empty());
    game::TutorialRecorder::ResetForTests();
}

// What the card stone popup's answers were asked, as the connection asks them.
std::vector<std::string>& CardPopupCalls()
{
    static std::vector<std::string> calls;
    return calls;
}
game::VornStone*& CardPopupSlotStone()
{
    static game::VornStone* stone = nullptr;
    return stone;
}

TEST_F(SocialReplies, TheCardStonePopupsOwnEnchantResultReachesItAndItsSaleAndEvolutionRefreshIt)
{
    game::CardStonePopupAnswers& answers = game::VornStonePopupAnswers();
    answers.awaitedEnchant = [] { return CardPopupSlotStone(); };
    answers.enchant = [](bool play) { CardPopupCalls().push_back(play ? "enchant played" : "enchant not played"); };
    answers.refresh = [] { CardPopupCalls().push_back("refresh"); };
    brask::Ref<game::VornStone> slotStone = game::VornStone::New(5, 901, 3, false);
    struct Case
    {
        const char* name;
        bool awaited;
        int32_t result;
        std::vector<std::string> calls;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"success", true, 0, {"enchant played"}, {}},
        {"a failed try still plays", true, 1, {"enchant played"}, {}},
        {"too little gold: the box instead",
         true,
         4,
         {"enchant not played"},
         {"ui_item_none_gold / ui_item_none_gold_enc_caution"}},
        {"another screen's enchant", false, 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CardPopupCalls().clear();
        LogCapture::Lines().clear();
        CardPopupSlotStone() = c.awaited ? slotStone.Get() : nullptr;
        game::SC_Item_Enchant* reply = game::SC_Item_Enchant::New();
        reply->result = c.result;
        Deliver(FrameOf(reply));
        EXPECT_EQ(CardPopupCalls(), c.calls);
        EXPECT_EQ(Boxes(), c.boxes);
    }
    // The sale's and the evolution's success refresh the popup; their failures do not.
    CardPopupCalls().clear();
    for (int32_t result : {0, 2})
    {
        game::SC_Item_Sell* sale = game::SC_Item_Sell::New();
        sale->result = result;
        Deliver(FrameOf(sale));
        game::SC_Item_Evol* evolution = game::SC_Item_Evol::New();
        evolution->result = result;
        Deliver(FrameOf(evolution));
    }
    EXPECT_EQ(CardPopupCalls(), (std::vector<std::string>{"refresh", "refresh"}));
    answers = {};
    CardPopupSlotStone() = nullptr;
}

TEST_F(SocialReplies, ASystemNoticeIsPassedOnToTheChatServerAsTheCardRelay)
{
    game::SC_System_Channel_Message* notice = game::SC_System_Channel_Message::New();
    notice->nickname.SetBytes("Rival");
    notice->get_type = 3;
    notice->get = 1;
    notice->param = 8;
    const Bytes frame = WithTail(FrameOf(notice), Bytes(game::BasicCardEx::kPackedSize, 0));
    Deliver(frame);
    // The chat is down here: the relay waits in its re-send list for the connection.
    game::ChatNetworkManager* chat = game::ChatNetworkManager::get_Instance();
    ASSERT_EQ(chat->GetReSendMsgListCount(), 1);
    EXPECT_EQ(chat->m_ReSendMsgList->get_Item(0)->msgBase.size, 367);
    chat->StopAllCoroutines();
}

TEST_F(SocialReplies, AGuestWhoseDataIsBoundDirectlySendsTheBindKeepingTheGuestsData)
{
    BindPlatform* platform = brask::NewObject<BindPlatform>();
    QelDovra2Plugin::QelDovra::SetPluginForTests(platform);
    game::QelDovraManager* dovra = game::QelDovraManager::get_Instance();
    dovra->set_GuestUID(brask::String::New("guest-1"));
    game::GuestBindFlow::get_Instance()->DovraGuestBind();
    dovra->AcquireUidCallback(brask::String::New(R"({"error_code":0,"uid":"member-9"})"));
    game::SC_GuestExistData* exist = game::SC_GuestExistData::New();
    exist->error_code = 2;
    Deliver(FrameOf(exist));
    dovra->GuestBindCallback(brask::String::New(R"({"error_code":0,"uid":"member-9","did":"d","sessionkey":"k"})"));
    EXPECT_EQ(platform->requests, 1) << "the member profile is fetched first";
    game::GuestBindFlow::get_Instance()->BindDovraUserCallback(brask::String::New(R"({"error_code":0})"));
    // Offline here: both requests wait for the re-login.
    auto* waiting = manager->m_WaitLoginMsgs.Get();
    ASSERT_EQ(waiting->get_Count(), 2);
    auto* first = static_cast<game::CS_GuestExistData*>(waiting->get_Item(0).Get());
    EXPECT_EQ(std::string(first->new_uid.View()), "member-9");
    auto* bind = static_cast<game::CS_GuestBind*>(waiting->get_Item(1).Get());
    EXPECT_EQ(bind->msgBase.msg, MSG_COMMAND::CS_GUEST_BIND);
    EXPECT_EQ(bind->choice_another_account, 0);
    EXPECT_EQ(std::string(bind->new_uid.View()), "member-9");
}

TEST_F(SocialReplies, ACandidateUidLongerThanItsFieldEndsTheBind)
{
    QelDovra2Plugin::QelDovra::SetPluginForTests(brask::NewObject<BindPlatform>());
    game::QelDovraManager* dovra = game::QelDovraManager::get_Instance();
    game::GuestBindFlow::get_Instance()->DovraGuestBind();
    dovra->AcquireUidCallback(brask::String::New(R"({"error_code":0,"uid":"a-uid-of-seventeen"})"));
    EXPECT_EQ(manager->m_WaitLoginMsgs->get_Count(), 0);
    EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::NONE));
}
} // namespace
