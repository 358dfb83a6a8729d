// The transfer market, event scout, VIP store and mail requests and replies, and the buff
// messages, over a live loopback connection, the client's NetworkManager stepped by the player
// loop on the shell's clock: each request goes out behind its ping as its hand-kept bytes; a
// market panel opening on its normal tab asks for the event scout first and then the market; the
// mail box's list, opened mail and delete; the buff list and an extension counted down on the
// virtual clock. The design rows come from XML through the data-table manager. The server listens
// on the game port at the program's own loopback address.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/CNetConverter.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/BuffReplies.h"
#include "game/player/MailReplies.h"
#include "game/shop/ShopState.h"
#include "game/shop/TransferMarket.h"
#include "game/tables/ShopRows.gen.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/uikit/Clock.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/LoopbackPlayerConnection.h"
#include "tests/game/player/MailFrames.h"
#include "tools/servers/LoopbackGameServer.h"

namespace MarketConnectionProbes
{
using game::MSG_COMMAND;

// The ticks become a double before the division, so parts of a second survive. Under the fixture's
// held clock this returns the same value for the whole test; it moves only once a test installs
// another DateTime.Now source.
double NowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
}

// The functions that open the panel or apply a reply return the next request to send, or null when
// nothing follows, so their results can be passed straight in. The outcome of ReqSendMsg is
// dropped: a request that failed to go out shows up later as a FramesUntil that runs into its
// deadline.
void Send(game::NetMessage* msg)
{
    if (msg != nullptr)
        game::NetworkManager::get_Instance()->ReqSendMsg(msg, false);
}

// The market panel as far as its tabs go: it waits for both states and sends what they select.
class MarketPanelStandIn : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MarketPanelStandIn, KestoEngine::ZedaDurerurod)
public:
    // One sink for all panels in the process. It outlives the test that filled it, which is why
    // the fixture's SetUp clears it.
    static game::ReplyOutcomes& Out()
    {
        static game::ReplyOutcomes out;
        return out;
    }
    // Both receivers are registered before the first request leaves, so whichever reply comes
    // first has a handler. Open sends at most one request; the other one is sent from a reply's
    // handler. On the normal tab the event scout is asked for here, and its reply is what triggers
    // the market request.
    void Open(game::eTransferMarketType wanted)
    {
        game::NetworkManager* manager = game::NetworkManager::get_Instance();
        manager->RegMsgReceiver(MSG_COMMAND::SC_TRANSFER_UPDATE, this);
        manager->RegMsgReceiver(MSG_COMMAND::SC_EVENT_SCOUT_INFO, this);
        Send(game::OpenMarketPanel(wanted, game::ShopState::Instance().market));
    }
    void OnRecv_SC_TransferUpdate(game::SC_TransferUpdate* msg)
    {
        ++m_Updates;
        Send(game::ApplyTransferUpdate(*msg, NowSeconds(), game::ShopState::Instance().market, Out()));
    }
    // The second half of the opening sequence: the event info goes into the market view and the
    // player's assets, and the request that ApplyEventScoutInfo returns, if there is one, is sent
    // at once from inside the handler.
    void OnRecv_SC_EventScoutInfo(game::SC_EventScoutInfo* msg)
    {
        ++m_EventInfos;
        Send(game::ApplyEventScoutInfo(*msg, NowSeconds(), game::ShopState::Instance().market,
                                       game::PlayerState::Instance().assets, Out()));
    }
    // Counts handled replies. A wait on `m_Updates == 1` is tested between frames, so two updates
    // handled within one frame would jump past it and the wait would time out.
    int32_t m_Updates;
    int32_t m_EventInfos;
};
// RegMsgReceiver is given a command and an object but no method, so the handlers have to be
// exposed by name here. A handler added to the class needs its own entry, with the string spelled
// like the method.
void MarketPanelStandIn::Register(brask::ClassBuilder<MarketPanelStandIn>& c)
{
    c.Name("", "MarketPanelStandIn")
        .Method("OnRecv_SC_TransferUpdate", &MarketPanelStandIn::OnRecv_SC_TransferUpdate)
        .Method("OnRecv_SC_EventScoutInfo", &MarketPanelStandIn::OnRecv_SC_EventScoutInfo);
}

// The mail box as far as its list, opened mail and delete go: notes each step.
class MailBoxStandIn : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MailBoxStandIn, KestoEngine::ZedaDurerurod)
public:
    // One string per handled reply, in order of arrival. Tests wait on its size and then compare
    // the whole list, so it has to start empty in each test; SetUp clears it.
    static std::vector<std::string>& Steps()
    {
        static std::vector<std::string> steps;
        return steps;
    }
    void Show()
    {
        game::NetworkManager* manager = game::NetworkManager::get_Instance();
        manager->RegMsgReceiver(MSG_COMMAND::SC_MAIL_LOAD, this);
        manager->RegMsgReceiver(MSG_COMMAND::SC_MAIL_OPEN, this);
        manager->RegMsgReceiver(MSG_COMMAND::SC_MAIL_DELETE, this);
        Send(game::BuildMailLoad());
    }
    // Writes the mail state after a reply as one line: the new-mail count, then handle/seal state
    // for each mail in list order, with the body added only when it isn't empty, then any box
    // texts in brackets. "new 2: 2/2/Hello 3/0 1/0" means two new mails, mail 2 in seal state 2
    // with its body loaded, and mails 3 and 1 in state 0 without one. Body is dereferenced for
    // each mail, so it must not be null.
    void Note(const game::ReplyOutcomes& out)
    {
        game::MailManager& mails = game::MailManager::Instance();
        std::string step = "new " + std::to_string(mails.get_NewMailCount()) + ":";
        for (const game::MailManager::MailRef& m : mails.MailList)
            step += " " + std::to_string(m->Handle) + "/" + std::to_string(static_cast<int>(m->SealState)) +
                    (m->Body->Length() > 0 ? "/" + m->Body->ToUTF8() : "");
        for (const game::ReplyOutcomes::Box& box : out.boxes)
            step += " [" + box.text + "]";
        Steps().push_back(step);
    }
    // The mails lie in the frame behind the fixed message, so the handler goes back to the receive
    // buffer for the whole frame. If FrameOf finds none, nothing is applied but a step is still
    // noted: the waiting test then fails on the step's text instead of running into the deadline.
    void OnRecv_SC_MailLoad(game::SC_MailLoad* msg, int32_t attachedInfoStartOffset)
    {
        const uint8_t* frame = nullptr;
        size_t length = 0;
        game::ReplyOutcomes out;
        if (game::FrameOf<game::SC_MailLoad>(game::NetworkManager::get_Instance()->RecvBuf(), attachedInfoStartOffset,
                                             frame, length))
            game::ApplyMailLoad(*msg, frame, length, System::DateTime::get_Now(), game::MailManager::Instance(), out);
        Note(out);
    }
    void OnRecv_SC_MailOpen(game::SC_MailOpen* msg, int32_t attachedInfoStartOffset)
    {
        const uint8_t* frame = nullptr;
        size_t length = 0;
        game::ReplyOutcomes out;
        if (game::FrameOf<game::SC_MailOpen>(game::NetworkManager::get_Instance()->RecvBuf(), attachedInfoStartOffset,
                                             frame, length))
            game::ApplyMailOpen(*msg, frame, length, game::MailManager::Instance(), out);
        Note(out);
    }
    // Unlike the other two replies, this one is applied from its fixed fields alone, so no frame
    // is looked up.
    void OnRecv_SC_MailDelete(game::SC_MailDelete* msg)
    {
        game::ReplyOutcomes out;
        game::ApplyMailDelete(*msg, game::MailManager::Instance(), out);
        Note(out);
    }
};
void MailBoxStandIn::Register(brask::ClassBuilder<MailBoxStandIn>& c)
{
    c.Name("", "MailBoxStandIn")
        .Method("OnRecv_SC_MailLoad", &MailBoxStandIn::OnRecv_SC_MailLoad)
        .Method("OnRecv_SC_MailOpen", &MailBoxStandIn::OnRecv_SC_MailOpen)
        .Method("OnRecv_SC_MailDelete", &MailBoxStandIn::OnRecv_SC_MailDelete);
}

// The buff handlers of the social relay: the list and the single changes into the player's buffs.
class BuffRelayStandIn : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BuffRelayStandIn, KestoEngine::ZedaDurerurod)
public:
    static game::ReplyOutcomes& Out()
    {
        static game::ReplyOutcomes out;
        return out;
    }
    void OnRecv_SC_BuffList(game::SC_BuffList* msg, int32_t attachedInfoStartOffset)
    {
        const uint8_t* frame = nullptr;
        size_t length = 0;
        if (game::FrameOf<game::SC_BuffList>(game::NetworkManager::get_Instance()->RecvBuf(), attachedInfoStartOffset,
                                             frame, length))
            game::ApplyBuffList(*msg, frame, length, game::PlayerState::Instance().assets);
        // Counted even when FrameOf found no frame, so the wait for both messages still ends and
        // the checks on the buff list report the failure.
        ++m_Messages;
    }
    void OnRecv_SC_Buff(game::SC_Buff* msg)
    {
        game::ApplyBuff(*msg, game::PlayerState::Instance().assets, Out());
        ++m_Messages;
    }
    int32_t m_Messages;
};
void BuffRelayStandIn::Register(brask::ClassBuilder<BuffRelayStandIn>& c)
{
    c.Name("", "BuffRelayStandIn")
        .Method("OnRecv_SC_BuffList", &BuffRelayStandIn::OnRecv_SC_BuffList)
        .Method("OnRecv_SC_Buff", &BuffRelayStandIn::OnRecv_SC_Buff);
}
} // namespace MarketConnectionProbes

namespace
{
using namespace MarketConnectionProbes;
using game::MSG_COMMAND;
using game::NetworkManager;
using KGameObject = KestoEngine::GameObject;
using Bytes = std::vector<uint8_t>;
using Slot = game::eTransferMarketSlotState;

using loopback_player::Id;
using loopback_player::kGenerousSeconds;

class MarketConnectionTest : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        loopback_player::LoopbackPlayerConnection::SetUp();
        ::PlayerPrefs::DeleteAll();
        game::MailManager::Instance().ResetForTests();
        MarketPanelStandIn::Out().Clear();
        BuffRelayStandIn::Out().Clear();
        MailBoxStandIn::Steps().clear();
        game::DBManager::ResetForTests();
        game::DBManager* db = game::DBManager::get_Instance();
        // The rows belong together: transfer 5 sells card 5001, which needs this character row,
        // while transfer 7 has the other Trans_Type and ends up as a stone in its slot. The tests
        // expect their prices, 300 and 500, in the market's slots.
        db->LoadResourceXml(Xml(R"(<Characters><Character Ch_ID="5001" Ch_Number="5001"/></Characters>)"),
                            game::eDB::CHARACTER);
        db->LoadResourceXml(
            Xml(R"(<Transfers><Transfer Trans_ID="5" Trans_CardID="5001" Trans_Price="300" Trans_Type="0"/>
            <Transfer Trans_ID="7" Trans_CardID="601" Trans_Price="500" Trans_Type="1"/></Transfers>)"),
            game::eDB::TRANSFER);
        // Buff 32, with buff_type 2, is the one the last test extends, and its extension raises
        // the gold text; buff 31 is the short one that runs out.
        db->LoadResourceXml(Xml(R"(<BuffItems><BuffItem buff_id="31" buff_type="1"/>
            <BuffItem buff_id="32" buff_type="2"/></BuffItems>)"),
                            game::eDB::BUFFITEM);
        db->LoadResourceXml(Xml(R"(<Vipstores><Vipstore Vip_category="33" Vip_type="1" Vip_id="2" Vip_cost="50"/>
            </Vipstores>)"),
                            game::eDB::VIP_STORE);
    }
    void TearDown() override
    {
        // Mails and tables are dropped before the base TearDown, because that one ends with a
        // collection and the pending finalizers; what these managers still held would otherwise
        // outlast it.
        game::MailManager::Instance().ResetForTests();
        game::DBManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        loopback_player::LoopbackPlayerConnection::TearDown();
    }
    // Wraps the text in a native TextAsset and returns its managed handle, the form
    // LoadResourceXml takes. The asset's name is the same for every table; the eDB argument beside
    // it picks the table.
    KestoEngine::Object* Xml(const std::string& xml)
    {
        auto* asset = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset)));
        asset->Reset();
        asset->SetName("Table");
        asset->SetScript(xml);
        return HandleOf<KestoEngine::Object>(asset);
    }
    // The first request of the id the server read from `from` on, or null.
    const servers::GameFrame* RequestOf(MSG_COMMAND id, size_t from = 0)
    {
        // The result points into m_Requests, which the next call replaces, so a returned pointer
        // has to be used before RequestOf is called again. `from` is an index into the requests
        // without pings, not into everything the server received.
        m_Requests = Requests();
        for (size_t i = from; i < m_Requests.size(); ++i)
            if (m_Requests[i].id == Id(id))
                return &m_Requests[i];
        return nullptr;
    }
    std::vector<servers::GameFrame> m_Requests;
};

TEST_F(MarketConnectionTest, EachRequestGoesOutBehindItsPingAsItsHandBuiltBytes)
{
    game::MissionState missions;
    // Only the second sponsor gets an id. The expected frame carries its 7, so taking the first
    // entry, left at its default, would fail the case.
    missions.sponsors.resize(2);
    missions.sponsors[1].sponsor_id = 7;
    game::Select* good = game::Select::New();
    good->set_Sl_id(9);
    // A frame is a 16-bit id, a 32-bit length that counts the six header bytes, then the fields,
    // all little-endian. For the first case 0x69, 0 is id 105, 0x0A is 6 + 4 bytes, and the last
    // four are usetype 1. The mail handle 0x0102030405060708 has eight different bytes, so a wrong
    // byte order or a cut to 32 bits would show. Cases with nullptr are compared by bytes alone.
    const loopback_player::RequestCase cases[] = {
        {"CS_TransferReload, paid",
         game::ConfirmPaidTransferReload(),
         {0x69, 0, 0x0A, 0, 0, 0, 1, 0, 0, 0},
         [](const Bytes& b) {
             EXPECT_EQ(game::CNetConverter::ByteArrayToObject<game::CS_TransferReload>(b.data(), b.size(), 0)->usetype,
                       1);
         }},
        {"CS_BuyEventScout, season sponsor 7",
         game::BuildBuyEventScout(4, missions),
         {0x40, 0x01, 0x0E, 0, 0, 0, 4, 0, 0, 0, 7, 0, 0, 0},
         [](const Bytes& b) {
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_BuyEventScout>(b.data(), b.size(), 0);
             EXPECT_EQ(m->slot, 4);
             EXPECT_EQ(m->sponsor_id, 7);
         }},
        {"CS_MailOpen",
         game::BuildMailOpen(0x0102030405060708, game::MailManager::Instance()),
         {0x71, 0, 0x0E, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1},
         [](const Bytes& b) {
             EXPECT_EQ(game::CNetConverter::ByteArrayToObject<game::CS_MailOpen>(b.data(), b.size(), 0)->mail_sid,
                       0x0102030405060708);
         }},
        {"CS_BuyVipStore of the row", game::BuildBuyVipStore(game::DBManager::get_Instance()->GetVipStore(33), good),
         FrameBuilder(326).I32(33).I32(9).Finish(),
         [](const Bytes& b) {
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_BuyVipStore>(b.data(), b.size(), 0);
             EXPECT_EQ(m->vip_category_id, 33);
             EXPECT_EQ(m->selection_id, 9);
         }},
        {"CS_TransferBuy", game::BuildTransferBuy(2), FrameBuilder(109).I32(2).Finish(), nullptr},
        {"CS_TransferSlotPlus", game::BuildTransferSlotPlus(), FrameBuilder(107).Finish(), nullptr},
        {"CS_EventScoutInfo", game::BuildEventScoutInfo(), FrameBuilder(319).Finish(), nullptr},
        {"CS_MailLoad", game::BuildMailLoad(), FrameBuilder(112).Finish(), nullptr},
        {"CS_MailItemReceive", game::BuildMailItemReceive(0x55, game::MailManager::Instance()),
         FrameBuilder(115).I64(0x55).Finish(), nullptr},
        {"CS_MailItemReceiveAll", game::BuildMailItemReceiveAll(), FrameBuilder(120).Finish(), nullptr},
        {"CS_MailDeleteAll", game::BuildMailDeleteAll(), FrameBuilder(121).Finish(), nullptr},
    };
    ExpectRequestsGoOut(cases);
}

// Shows that the market request is answered only by the update (110), not by the result frame
// (101) sent ahead of it.
TEST_F(MarketConnectionTest, TheMarketStaysAwaitedWhileTheServerHoldsItsUpdate)
{
    // The 45 zero bytes are the full body of an update: three ints, five slot ids, two unsigned
    // ints, one int and one byte, 12 + 20 + 8 + 4 + 1.
    server->Respond(Id(MSG_COMMAND::CS_TRANSFER_MARKET),
                    {FrameBuilder(101).I32(0).Finish(), FrameBuilder(110).Zeros(45).Finish()});
    // The hold must be in place before the request goes out, or the update could leave together
    // with the result frame.
    server->Hold(Id(MSG_COMMAND::SC_TRANSFER_UPDATE));
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildTransferMarket(), false));
    ASSERT_TRUE(FramesUntil([&] { return RequestOf(MSG_COMMAND::CS_TRANSFER_MARKET) != nullptr; }));
    // Extra frames after the server has read the request give the result frame time to arrive and
    // be handled. Without them the check below could pass merely because nothing had come back
    // yet.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(loop->Frame(0.0, kGenerousSeconds));
    EXPECT_TRUE(manager->HasWaitResponse(MSG_COMMAND::CS_TRANSFER_MARKET));
    server->Release(Id(MSG_COMMAND::SC_TRANSFER_UPDATE));
    EXPECT_TRUE(FramesUntil([&] { return !manager->HasWaitResponse(MSG_COMMAND::CS_TRANSFER_MARKET); }));
}

TEST_F(MarketConnectionTest, APanelOpenedOnTheNormalTabAsksForTheEventScoutThenTheMarket)
{
    // The 4 is read back below as the boss point icon. The six rows of three ints follow without a
    // count in front of them.
    FrameBuilder event(318);
    event.U8(1).I32(4).I32(600).I32(3600);
    for (int i = 0; i < 6; ++i)
        event.I32(5001).I32(100).I32(1);
    server->Respond(Id(MSG_COMMAND::CS_EVENT_SCOUT_INFO), {event.Finish()});
    FrameBuilder update(110);
    // The leading 3 is the number of open slots and the 2 the free reloads. Of the five ids, 5 and
    // 7 have rows in the transfer table and 0 stands for an empty slot; 9 and 11 have no row, but
    // their slots are locked.
    update.I32(3).I32(2).I32(1500);
    for (int32_t id : {5, 0, 7, 9, 11})
        update.I32(id);
    update.U32(7200).U32(86400).I32(12).U8(0);
    server->Respond(Id(MSG_COMMAND::CS_TRANSFER_MARKET), {FrameBuilder(101).I32(0).Finish(), update.Finish()});

    brask::Ref<MarketPanelStandIn> panel = KGameObject::New(Str("MarketPanel"))->AddComponent<MarketPanelStandIn>();
    panel->Open(game::eTransferMarketType::NORMAL);
    // The market is asked for from the event reply's handler, so one handled update means that
    // both exchanges are complete and everything below can be checked without further frames.
    ASSERT_TRUE(FramesUntil([&] { return panel->m_Updates == 1; }));
    const servers::GameFrame* eventAsk = RequestOf(MSG_COMMAND::CS_EVENT_SCOUT_INFO);
    ASSERT_NE(eventAsk, nullptr);
    EXPECT_EQ(eventAsk->bytes, (Bytes{0x3F, 0x01, 0x06, 0, 0, 0}));
    const servers::GameFrame* marketAsk = RequestOf(MSG_COMMAND::CS_TRANSFER_MARKET);
    ASSERT_NE(marketAsk, nullptr);
    EXPECT_EQ(marketAsk->bytes, (Bytes{0x66, 0x00, 0x06, 0, 0, 0}));
    EXPECT_EQ(panel->m_EventInfos, 1);
    EXPECT_TRUE(game::PlayerState::Instance().assets.get_IsBossOpen());
    EXPECT_EQ(game::PlayerState::Instance().assets.get_BossPointIcon(), 4);

    const game::TransferMarketView& view = game::ShopState::Instance().market;
    EXPECT_EQ(view.tab, game::eTransferMarketType::NORMAL);
    ASSERT_EQ(view.slots.size(), 5u);
    // With three slots open, ids 5, 0 and 7 give available, empty, available; slots 3 and 4 are
    // locked whatever id was sent for them.
    const Slot states[] = {Slot::AVAILABLE, Slot::EMPTY, Slot::AVAILABLE, Slot::LOCK, Slot::LOCK};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(view.slots[i].state, states[i]) << "slot " << i;
    // Both locked slots show a price, but only the first of them can be opened; the one behind it
    // has to wait its turn.
    EXPECT_EQ(view.slots[3].price, 40);
    EXPECT_EQ(view.slots[4].price, 80);
    EXPECT_TRUE(view.slots[3].openable);
    EXPECT_FALSE(view.slots[4].openable);
    ASSERT_NE(view.slots[0].card, nullptr);
    EXPECT_EQ(view.slots[0].card->get_ID(), 5001);
    EXPECT_EQ(view.slots[0].card->get_Lv(), 1);
    EXPECT_EQ(view.slots[0].price, 300);
    ASSERT_NE(view.slots[2].stone, nullptr);
    EXPECT_EQ(view.slots[2].stone->get_Handle(), 0);
    EXPECT_EQ(view.slots[2].price, 500);
    EXPECT_EQ(view.reloadFree, 2);
    // Nothing else went out: one ask of each.
    size_t asks = 0;
    // Each match adds 1. Both requests were found above, so a total of 2 means exactly one of
    // each.
    for (const servers::GameFrame& f : Requests())
        asks += f.id == Id(MSG_COMMAND::CS_TRANSFER_MARKET) || f.id == Id(MSG_COMMAND::CS_EVENT_SCOUT_INFO);
    EXPECT_EQ(asks, 2u);
}

TEST_F(MarketConnectionTest, TheMailBoxListsOpensAndDeletesTheNewestMail)
{
    // The mails are sent out of date order, 1, 2, 3, so that the expected order 2, 3, 1 can only
    // come from sorting by date, newest first.
    server->Respond(Id(MSG_COMMAND::CS_MAIL_LOAD),
                    {mail_frames::MailLoad({{.handle = 1, .subject = "Old", .date = "2015-01-02 10:00:00", .type = 1},
                                            {.handle = 2, .subject = "Newest", .date = "2015-01-05 10:00:00"},
                                            {.handle = 3, .subject = "Middle", .date = "2015-01-03 10:00:00"}})});
    server->Respond(Id(MSG_COMMAND::CS_MAIL_OPEN), {mail_frames::MailOpen(2, "Hello")});
    server->Respond(Id(MSG_COMMAND::CS_MAIL_DELETE), {FrameBuilder(118).I32(0).I64(2).U8(3).Finish()});
    brask::Ref<MailBoxStandIn> box = KGameObject::New(Str("MailBox"))->AddComponent<MailBoxStandIn>();
    box->Show();
    // Each request waits for the step of the one before it. The next line takes the handle from
    // the front of the list, which is filled only once the load reply has been applied.
    ASSERT_TRUE(FramesUntil([] { return MailBoxStandIn::Steps().size() == 1; }));
    game::MailManager& mails = game::MailManager::Instance();
    Send(game::BuildMailOpen(mails.MailList.front()->Handle, mails));
    ASSERT_TRUE(FramesUntil([] { return MailBoxStandIn::Steps().size() == 2; }));
    // The open-mail box's delete button sends the remembered mail's handle.
    game::CS_MailDelete* del = game::CS_MailDelete::New();
    del->mail_sid = 2;
    Send(del);
    ASSERT_TRUE(FramesUntil([] { return MailBoxStandIn::Steps().size() == 3; }));
    // Opening mail 2 takes the new count from 3 to 2. Deleting it leaves the count at 2, because
    // it was no longer new, and adds the box text.
    EXPECT_EQ(MailBoxStandIn::Steps(), (std::vector<std::string>{
                                           "new 3: 2/0 3/0 1/0",
                                           "new 2: 2/2/Hello 3/0 1/0",
                                           "new 2: 3/0 1/0 [ui_mail_delete_complete]",
                                       }));
    // The server answers with mail 2 whatever handle was asked for, so the steps alone don't prove
    // the right request. With an unsorted list the front would have been mail 1 and this
    // comparison would fail.
    EXPECT_EQ(RequestOf(MSG_COMMAND::CS_MAIL_OPEN)->bytes, FrameBuilder(113).I64(2).Finish());
}

TEST_F(MarketConnectionTest, AnExtendedGoldBuffOutlivesTheShortOneOnTheVirtualClock)
{
    // DateTime.Now follows the shell's clock, as the player's start-up sets it.
    static int64_t s_Base = 0;
    // The base is the held time minus the clock's present reading, so DateTime.Now doesn't jump at
    // the switch: with the clock at 2 s, the base lies 2 s before the held time and adding the
    // clock gives the held time again. It is static so that the lambda below can read it without a
    // capture, and assigned rather than initialised so that a repeated run computes it afresh.
    s_Base = loopback_player::StillNow() -
             static_cast<int64_t>(std::llround(uikit::GetClock().now() * System::DateTime::kTicksPerSecond));
    System::SetDateTimeNowSource([]() -> int64_t {
        return s_Base + static_cast<int64_t>(std::llround(uikit::GetClock().now() * System::DateTime::kTicksPerSecond));
    });
    brask::Ref<BuffRelayStandIn> relay = KGameObject::New(Str("BuffRelay"))->AddComponent<BuffRelayStandIn>();
    manager->RegMsgReceiver(MSG_COMMAND::SC_BUFF_LIST, relay.Get());
    manager->RegMsgReceiver(MSG_COMMAND::SC_BUFF, relay.Get());
    // Pushed without a request. The list holds two rows of id, seconds and level: buff 31 for 60 s
    // and buff 32 for 600 s, both at level 1. The single message then brings buff 32 again at
    // level 2, which must update the existing entry, so the list stays at two.
    server->Push({FrameBuilder(234).I32(2).I32(31).I32(60).U8(1).I32(32).I32(600).U8(1).Finish(),
                  FrameBuilder(233).U8(1).I32(32).I32(600).U8(2).Finish()});
    ASSERT_TRUE(FramesUntil([&] { return relay->m_Messages == 2; }));
    game::PlayerAssetManager& assets = game::PlayerState::Instance().assets;
    ASSERT_EQ(assets.BuffList.size(), 2u);
    // Only the single change is applied with Out(), so exactly one box is expected: the
    // extension's, and nothing from the list.
    EXPECT_EQ(BuffRelayStandIn::Out().boxes,
              (std::vector<game::ReplyOutcomes::Box>{
                  {"Notice", "ui_buffevent_extend_title", "ui_buffevent_extend_gold", ""}}));
    EXPECT_EQ(assets.BuffList[1].BuffInfo.level, 2);
    // 61 s of fixed steps, the asset timers running in each (the Globes full, so that no refill
    // countdown runs: none was set by an account reply here).
    assets.set_Globe(game::PlayerAssetManager::c_nMaxGlobe);
    // 244 frames of 0.25 s make 61 s, one second past buff 31's 60 and far short of buff 32's 600.
    // A quarter second is exact in binary, so the steps add up without rounding error.
    for (int i = 0; i < 61 * 4; ++i)
    {
        // The clock moves first, so the countdown in FixedUpdate sees the new time. FixedUpdate is
        // called by hand, once per frame.
        ASSERT_TRUE(loop->Frame(0.25, kGenerousSeconds));
        assets.FixedUpdate();
    }
    ASSERT_EQ(assets.BuffList.size(), 1u);
    EXPECT_EQ(assets.BuffList[0].BuffInfo.buff_id, 32);
    // The held time goes back in before TearDown, which destroys the loop before it clears the
    // DateTime.Now source; from here on nothing that asks for the time reads the shell's clock.
    System::SetDateTimeNowSource(&loopback_player::StillNow);
}
} // namespace
