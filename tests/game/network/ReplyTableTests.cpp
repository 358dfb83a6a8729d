// The reply table: each receive kind the codec describes goes to the one handler its owner
// declares for it, found once when the owner's classes register; a reply then passes through one
// lookup by command. The handlers get exactly the parameters they declare, and a reply that no
// receiver and no route takes is logged by its command and name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/messages/ReplyTable.h"
#include "game/network/GameNetworkClasses.h"
#include "game/network/MsgReceivers.h"
#include "game/network/NetworkManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Support/GameClassLists.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace ReplyTableProbes
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// An owner whose handlers declare less than the dispatch could pass, or what it cannot pass.
class Owner : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Owner, KestoEngine::ZedaDurerurod)
public:
    void OnRecv_SC_ServerDate(game::SC_ServerDate* msg, int32_t offset)
    {
        Calls().push_back("owner:date:" + std::to_string(msg->count) + "@" + std::to_string(offset));
    }
    void OnRecv_SC_Ping() { Calls().push_back("owner:ping:none"); }
    // Wrong parameter type: never installed.
    void OnRecv_SC_Login(game::SC_Ping*) { Calls().push_back("owner:login:wrong"); }
    // Installed, but a message without attached records has no offset to give it.
    void OnRecv_SC_Card(game::SC_Card*, int32_t) { Calls().push_back("owner:card:offset"); }
    void OnRecv_SC_Review(game::SC_Review*) { brask::RaiseByName("System", "InvalidOperationException", "boom"); }
};
void Owner::Register(brask::ClassBuilder<Owner>& c)
{
    c.Name("", "ReplyTableOwner")
        .Method("OnRecv_SC_ServerDate", &Owner::OnRecv_SC_ServerDate)
        .Method("OnRecv_SC_Ping", &Owner::OnRecv_SC_Ping)
        .Method("OnRecv_SC_Login", &Owner::OnRecv_SC_Login)
        .Method("OnRecv_SC_Card", &Owner::OnRecv_SC_Card)
        .Method("OnRecv_SC_Review", &Owner::OnRecv_SC_Review);
}

// Library handlers, as a game library installs them.
void LibraryDate(game::SC_ServerDate* msg, int32_t offset)
{
    Calls().push_back("library:date:" + std::to_string(msg->count) + "@" + std::to_string(offset));
}
void LibraryPing(game::SC_Ping*)
{
    Calls().push_back("library:ping");
}
void LibraryReview(game::SC_Review*)
{
    brask::RaiseByName("System", "InvalidOperationException", "library boom");
}
} // namespace ReplyTableProbes

namespace
{
using namespace ReplyTableProbes;
using game::MSG_COMMAND;

class ReplyTable : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        Calls().clear();
    }
    void TearDown() override
    {
        receivers.Clear();
        ScriptApiTest::TearDown();
    }
    static game::NetMessage* New(MSG_COMMAND command)
    {
        return game::FindReceiveType(static_cast<uint16_t>(command))->newMessage();
    }

    game::MsgReceivers receivers;
};

TEST_F(ReplyTable, RoutesGiveHandlersExactlyTheParametersTheyDeclare)
{
    game::ReplyTable table;
    EXPECT_EQ(table.InstallOwner(brask::ClassOf<Owner>()), 4);
    Owner* owner = KestoEngine::GameObject::New(Str("owner"))->AddComponent<Owner>();
    struct Case
    {
        const char* name;
        MSG_COMMAND command;
        int32_t frameStart;
        std::vector<std::string> calls;
        const char* logged; // null: nothing logged
    };
    const Case cases[] = {
        // Attached records start behind the fixed part: 100 + 26.
        {"offset after the fixed part", MSG_COMMAND::SC_SERVERDATE, 100, {"owner:date:5@126"}, nullptr},
        {"no parameters", MSG_COMMAND::SC_PING, 0, {"owner:ping:none"}, nullptr},
        {"parameter of another class",
         MSG_COMMAND::SC_LOGIN,
         0,
         {},
         "No handler for reply 2 (SC_Login); it is dropped."},
        {"offset asked for a message without attached records", MSG_COMMAND::SC_CARD, 0, {}, nullptr},
        {"no handler at all", MSG_COMMAND::SC_CARD_LIST, 0, {}, "(SC_CardList); it is dropped."},
        {"a handler's exception is reported", MSG_COMMAND::SC_REVIEW, 0, {}, "boom"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Calls().clear();
        game::NetMessage* msg = New(c.command);
        if (c.command == MSG_COMMAND::SC_SERVERDATE)
            static_cast<game::SC_ServerDate*>(msg)->count = 5;
        LogCapture log;
        receivers.Deliver(msg, c.frameStart, owner, &table);
        EXPECT_EQ(Calls(), c.calls);
        if (c.logged != nullptr)
        {
            EXPECT_EQ(LogCapture::Count(c.logged), 1) << LogCapture::All();
        }
        else
        {
            EXPECT_EQ(LogCapture::Count("No handler"), 0) << LogCapture::All();
        }
    }
}

TEST_F(ReplyTable, AReplyAReceiverTookIsNotReportedMissing)
{
    game::ReplyTable table;
    table.InstallOwner(brask::ClassOf<Owner>());
    Owner* owner = KestoEngine::GameObject::New(Str("owner"))->AddComponent<Owner>();
    Owner* screen = KestoEngine::GameObject::New(Str("screen"))->AddComponent<Owner>();
    receivers.RegMsgReceiver(MSG_COMMAND::SC_CARD_LIST, screen);
    LogCapture log;
    receivers.Deliver(New(MSG_COMMAND::SC_CARD_LIST), 0, owner, &table);
    EXPECT_EQ(LogCapture::Count("No handler"), 0) << LogCapture::All();
}

// A reply the client only awaits (the market's first answer: the line-up comes in the next) goes
// to no handler and is not reported; the mark holds through the owner's install and clear, and an
// id the client decodes no reply of cannot be marked.
TEST_F(ReplyTable, AnAwaitedOnlyReplyIsNotReportedMissing)
{
    game::ReplyTable table;
    EXPECT_TRUE(table.MarkAwaitedOnly(static_cast<uint16_t>(MSG_COMMAND::SC_TRANSFER_MARKET)));
    EXPECT_FALSE(table.MarkAwaitedOnly(0xFFFF));
    table.InstallOwner(brask::ClassOf<Owner>());
    table.Clear();
    table.InstallOwner(brask::ClassOf<Owner>());
    Owner* owner = KestoEngine::GameObject::New(Str("owner"))->AddComponent<Owner>();
    LogCapture log;
    EXPECT_FALSE(table.Carry(New(MSG_COMMAND::SC_TRANSFER_MARKET), 0));
    receivers.Deliver(New(MSG_COMMAND::SC_TRANSFER_MARKET), 0, owner, &table);
    EXPECT_EQ(LogCapture::Count("No handler"), 0) << LogCapture::All();
    EXPECT_TRUE(Calls().empty());
    // Its neighbour in the same request's group, unmarked and unhandled here, is still reported.
    receivers.Deliver(New(MSG_COMMAND::SC_TRANSFER_UPDATE), 0, owner, &table);
    EXPECT_EQ(LogCapture::Count("(SC_TransferUpdate); it is dropped."), 1) << LogCapture::All();
}

TEST_F(ReplyTable, AnOwnerOfAnotherClassKeepsTheDispatchByName)
{
    game::ReplyTable table;
    table.InstallOwner(brask::ClassOf<game::NetworkManager>());
    Owner* owner = KestoEngine::GameObject::New(Str("owner"))->AddComponent<Owner>();
    LogCapture log;
    receivers.Deliver(New(MSG_COMMAND::SC_PING), 0, owner, &table);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"owner:ping:none"}));
    EXPECT_EQ(LogCapture::Count("No handler"), 0) << LogCapture::All();
}

// A library's handler takes its command before the owner's method of that name, with the same
// parameters the owner's would get; installing the owner again keeps it, and what it throws is
// reported.
TEST_F(ReplyTable, ALibrarysHandlerTakesItsReplyBeforeTheOwner)
{
    game::ReplyTable table;
    EXPECT_TRUE(game::InstallReply<&LibraryDate>(table));
    EXPECT_TRUE(game::InstallReply<&LibraryPing>(table));
    EXPECT_TRUE(game::InstallReply<&LibraryReview>(table));
    table.InstallOwner(brask::ClassOf<Owner>());
    table.InstallOwner(brask::ClassOf<Owner>());
    EXPECT_EQ(table.LibraryCount(), 3);
    Owner* owner = KestoEngine::GameObject::New(Str("owner"))->AddComponent<Owner>();
    game::NetMessage* date = New(MSG_COMMAND::SC_SERVERDATE);
    static_cast<game::SC_ServerDate*>(date)->count = 7;
    LogCapture log;
    receivers.Deliver(date, 100, owner, &table);
    receivers.Deliver(New(MSG_COMMAND::SC_PING), 0, owner, &table);
    receivers.Deliver(New(MSG_COMMAND::SC_REVIEW), 0, owner, &table);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"library:date:7@126", "library:ping"}));
    EXPECT_EQ(LogCapture::Count("library boom"), 1) << LogCapture::All();

    // The client's generated methods are this lookup; a reply no library handles is logged.
    Calls().clear();
    EXPECT_TRUE(table.Carry(date, 40));
    EXPECT_FALSE(table.Carry(New(MSG_COMMAND::SC_CARD_LIST), 0));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"library:date:7@40"}));
    EXPECT_EQ(LogCapture::Count("No handler for reply"), 1) << LogCapture::All();
    table.Clear();
    EXPECT_EQ(table.LibraryCount(), 3);
}

// The game's libraries install their replies' handlers when their classes register; the client
// then declares the method of each such reply's name (the generated lookup).
TEST_F(ReplyTable, TheLibrariesInstallTheirRepliesWhenTheirClassesRegister)
{
    testsupport::RegisterGameClassLists();
    const game::ReplyTable& table = game::GameReplies();
    BraskClass* manager = brask::ClassOf<game::NetworkManager>();
    EXPECT_GT(table.LibraryCount(), 0);
    for (const game::MessageType& type : game::kMessageTypes)
    {
        const game::LibraryReply* reply = table.FindLibraryReply(static_cast<uint16_t>(type.id));
        if (reply == nullptr || reply->type != &type)
            continue;
        SCOPED_TRACE(type.name);
        const std::string name = std::string("OnRecv_") + type.name;
        EXPECT_NE(brask_class_get_method_from_name(manager, name.c_str(), -1), nullptr);
    }
    struct Known
    {
        MSG_COMMAND command;
        bool library;
        bool takesRecords;
    };
    const Known known[] = {
        {MSG_COMMAND::SC_ITEM_COUNT, true, false},          // game/stones
        {MSG_COMMAND::SC_FRIEND_AND_RECOMMEND, true, true}, // game/player
        {MSG_COMMAND::SC_BUFF_LIST, true, true},            // game/player
        {MSG_COMMAND::SC_MISSION_REWARD, true, false},      // game/shop
        {MSG_COMMAND::SC_RECALL_INFO, true, true},          // game/shop
        {MSG_COMMAND::SC_ENCHANT, true, false},             // game/player
        {MSG_COMMAND::SC_FRIEND, true, true},               // game/social
        {MSG_COMMAND::SC_CLUB_JOIN_LIST, true, true},       // game/social
        {MSG_COMMAND::SC_ALL_BASIC_DATA, true, true},       // game/login
        {MSG_COMMAND::SC_SERVERDATE, true, true},           // game/login
        {MSG_COMMAND::SC_GC_CHANGE_VALUE, true, false},     // game/ui-widgets/scenes
        {MSG_COMMAND::SC_GACHA, true, false},               // game/shop
        {MSG_COMMAND::SC_VIP_STORE_BUYABLE, true, true},    // game/shop
        {MSG_COMMAND::SC_MATCH_COMPLETE, true, false},      // game/match
        {MSG_COMMAND::SC_ARENA_INFO, true, true},           // game/player
        {MSG_COMMAND::SC_COLOSSEUM_INFO, true, true},       // game/ui-widgets/scenes
        {MSG_COMMAND::SC_MAINTENANCE, true, false},         // game/ui-widgets/boxes
        {MSG_COMMAND::SC_GUEST_EXIST_DATA, true, false},    // game/login
        {MSG_COMMAND::SC_GUEST_BIND, true, false},          // game/login
        {MSG_COMMAND::SC_ARENA_DUMMY_LOAD, false, false},   // the client's own
        {MSG_COMMAND::SC_LOGIN, false, false},              // the client's own
    };
    // The market's first answer only completes its request's wait (game/shop marks it).
    EXPECT_TRUE(table.IsAwaitedOnly(static_cast<uint16_t>(MSG_COMMAND::SC_TRANSFER_MARKET)));
    EXPECT_FALSE(table.IsAwaitedOnly(static_cast<uint16_t>(MSG_COMMAND::SC_TRANSFER_UPDATE)));
    for (const Known& k : known)
    {
        const game::LibraryReply* reply = table.FindLibraryReply(static_cast<uint16_t>(k.command));
        ASSERT_EQ(reply != nullptr, k.library) << static_cast<int>(k.command);
        if (reply != nullptr)
        {
            EXPECT_EQ(reply->takesRecords, k.takesRecords) << reply->type->name;
        }
    }
}

// The game server client's table, as the start-up's class list fills it: each receive kind of the
// codec goes to the manager's handler of its name when the manager declares one, and to nothing
// else.
TEST_F(ReplyTable, EachReceiveKindGoesToTheManagersOneHandler)
{
    game::RegisterGameNetworkClasses();
    const game::ReplyTable& table = game::GameReplies();
    BraskClass* manager = brask::ClassOf<game::NetworkManager>();
    ASSERT_EQ(table.Owner(), manager);
    int receiveKinds = 0;
    for (const game::MessageType& type : game::kMessageTypes)
    {
        const auto id = static_cast<uint16_t>(type.id);
        if (!type.receivable)
        {
            EXPECT_TRUE(table.Find(id) == nullptr || table.Find(id)->type != &type) << type.name;
            continue;
        }
        ++receiveKinds;
        SCOPED_TRACE(type.name);
        const std::string name = std::string("OnRecv_") + type.name;
        BraskMethod* declared = brask_class_get_method_from_name(manager, name.c_str(), -1);
        const game::ReplyRoute* route = table.Find(id);
        ASSERT_EQ(route != nullptr, declared != nullptr);
        if (route != nullptr)
        {
            EXPECT_EQ(route->type, &type);
            EXPECT_EQ(route->handler, declared);
            EXPECT_EQ(route->paramCount, brask_method_get_param_count(declared));
        }
    }
    EXPECT_GT(receiveKinds, table.Count());

    // Fixed points, against a generator or lookup that agrees with itself.
    struct Known
    {
        MSG_COMMAND command;
        int32_t paramCount; // 0: no route
    };
    const Known known[] = {
        {MSG_COMMAND::SC_LOGIN, 1},      {MSG_COMMAND::SC_ENCRYPTION, 2},     {MSG_COMMAND::SC_SERVERDATE, 2},
        {MSG_COMMAND::SC_REVIEW, 1},     {MSG_COMMAND::SC_ALL_BASIC_DATA, 2}, {MSG_COMMAND::SC_BUY_GOLD, 1},
        {MSG_COMMAND::SC_GUEST_BIND, 1},
    };
    for (const Known& k : known)
    {
        const game::ReplyRoute* route = table.Find(static_cast<uint16_t>(k.command));
        ASSERT_NE(route, nullptr) << static_cast<int>(k.command);
        EXPECT_EQ(route->paramCount, k.paramCount) << route->type->name;
    }
}
} // namespace
