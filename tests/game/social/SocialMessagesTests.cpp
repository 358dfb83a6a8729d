// The friend, profile, forum, club and chat messages over design rows read by the data-table
// manager: the typed-text rule, the requests against their hand-kept bytes, the reply tables, the
// club history lines, the chat lines and the system notice relay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/social/ChatMessage.h"
#include "zunda/ZundaTools.h"
#include "game/social/ClubMessages.h"
#include "game/social/FriendMessages.h"
#include "game/social/ProfileMessages.h"
#include "game/social/TypedText.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/social/SocialDesignRows.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using Bytes = std::vector<uint8_t>;
using game::ReplyOutcomes;

// Serialises a message and copies the result into a vector, so that whole frames compare by value
// and a mismatch prints its bytes.
template <class T> Bytes BytesOf(const T* msg)
{
    game::ByteArray* a = game::CNetConverter::ObjectToByteArray<T>(msg);
    return Bytes(a->Data(), a->Data() + a->Length());
}

// Parses from offset 0, the frame's header included. Records that follow the fixed part are read
// later from the frame itself, so tests with such records pass the frame's data and size again
// next to the parsed message.
template <class T> T* Read(const Bytes& frame)
{
    return game::CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// Folds the count and the content of the boxes into one string, so a single comparison catches a
// missing, an extra or a wrong box. A box without a title reads " / text"; no box at all reads "0
// boxes".
std::string OnlyBox(const ReplyOutcomes& out)
{
    return out.boxes.size() == 1 ? out.boxes[0].title + " / " + out.boxes[0].text
                                 : std::to_string(out.boxes.size()) + " boxes";
}

// Gives each test fresh design rows and an empty friend list. Both live in singletons that outlast
// a test, so they are reset before and after it.
class SocialTest : public ScriptApiTest
{
protected:
    // The base set-up runs first, and the log capture starts before the rows load, so that it is
    // already in place while the tables are parsed.
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        quiet = std::make_unique<LogCapture>();
        social_rows::Load();
        game::FriendListManager::Instance().ResetForTests();
    }
    // Undoes the set-up in reverse: shared state goes first, then the log capture, and the script
    // test base last, since the friend list holds objects made while it was up.
    void TearDown() override
    {
        game::FriendListManager::Instance().ResetForTests();
        game::DBManager::ResetForTests();
        quiet.reset();
        ScriptApiTest::TearDown();
    }
    std::unique_ptr<LogCapture> quiet;
};

// ---- Typed texts

TEST_F(SocialTest, ClubNamesTakeOnlyTheirCharacterClassesBothEndsIncluded)
{
    struct Case
    {
        const char* name;
        game::eTypedText result;
        const char* sent;
    };
    // The accented pair sits on both ends of its range: U+00C0 and U+02AF pass, while U+02B0, one
    // further, fails. Outer spaces are cut before the tests, so "  Ab1 " passes as "Ab1" and three
    // spaces count as empty, but a space inside a name is a bad character. "Theboss" shows that a
    // prohibited word is also found inside a longer one.
    const Case cases[] = {
        {"Ab1", game::eTypedText::OK, "Ab1"},
        {"\xC3\x89lan", game::eTypedText::OK, "\xC3\x89lan"},                           // Élan
        {"\xEC\x95\x88\xEB\x85\x95", game::eTypedText::OK, "\xEC\x95\x88\xEB\x85\x95"}, // 안녕
        {"  Ab1 ", game::eTypedText::OK, "Ab1"},
        {"\xC3\x80\xCA\xAF", game::eTypedText::OK, "\xC3\x80\xCA\xAF"}, // U+00C0 U+02AF
        {"A b", game::eTypedText::BAD_CHARACTER, ""},
        {"O'Neil", game::eTypedText::BAD_CHARACTER, ""},
        {"A\xF0\x9F\x98\x80", game::eTypedText::BAD_CHARACTER, ""}, // A😀
        {"\xCA\xB0", game::eTypedText::BAD_CHARACTER, ""},          // U+02B0, past the range
        {"Theboss", game::eTypedText::PROHIBITED, ""},              // a word of names
        {"   ", game::eTypedText::EMPTY, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const game::TypedText text = game::CleanTypedText(S(c.name), {60, true, true, true});
        EXPECT_EQ(text.result, c.result);
        // A refused name must also leave the text empty, so that a caller cannot send it by
        // mistake.
        EXPECT_EQ(text.text, c.sent);
    }
    // The wizard refuses such a name with its box and builds nothing.
    ReplyOutcomes out;
    EXPECT_EQ(game::BuildClubCreate(S("A b"), 5003, 0, S("Hello"), out), nullptr);
    EXPECT_EQ(OnlyBox(out), " / ui_forum_popup_impossible");
    out.Clear();
    // A blank name gets a different box from a name with a bad character: this one has a title,
    // the other has none.
    EXPECT_EQ(game::BuildClubCreate(S(" "), 5003, 0, S("Hello"), out), nullptr);
    EXPECT_EQ(OnlyBox(out), "ui_club_creation_popup_title / ui_club_information_popup_content1");
    out.Clear();
    // Name and introduction are both trimmed before they go into the message; the emblem number
    // goes in as given.
    game::CS_Club_Create* made = game::BuildClubCreate(S(" Ab1 "), 12007, 1, S(" Hello "), out);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name.View(), "Ab1");
    EXPECT_EQ(made->introduce.View(), "Hello");
    EXPECT_EQ(made->emblem, 12007);
    EXPECT_TRUE(out.boxes.empty());
}

TEST_F(SocialTest, ChatLinesGoAsTypedAndRefusedLinesSendNothing)
{
    ReplyOutcomes out;
    // Stands for what the input field shows. The builder may replace it, so the value "kept"
    // reveals whether a refused line touched the field.
    brask::Ref<brask::String> input = S("kept");
    // Lines of nothing but stars and spaces are dropped silently: no message, no box, and the
    // input stays as it was.
    EXPECT_EQ(game::BuildTalk(S("***"), true, "Kim", input, out), nullptr);
    EXPECT_EQ(game::BuildTalk(S(" * * "), true, "Kim", input, out), nullptr);
    EXPECT_EQ(game::BuildTalk(S("   "), true, "Kim", input, out), nullptr);
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_EQ(input->ToUTF8(), "kept");

    // Stars beside real text are fine, and the outer spaces are sent too: unlike a club name, a
    // chat line is not trimmed. With the flag false it leaves as type 1.
    game::C2C_Talk* talk = game::BuildTalk(S("  *hi* there "), false, "Kim", input, out);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->chat.View(), "  *hi* there ");
    EXPECT_EQ(talk->nickname.View(), "Kim");
    EXPECT_EQ(talk->type, 1);

    // A prohibited word: the input shows the filtered text, the box opens, nothing is sent.
    out.Clear();
    EXPECT_EQ(game::BuildTalk(S("that darn cat"), true, "Kim", input, out), nullptr);
    EXPECT_EQ(OnlyBox(out), " / ui_forum_popup_impossible");
    // The mask has a fixed look here: the four letters of "darn" become three stars, so the
    // filtered line can be shorter than the typed one.
    EXPECT_EQ(input->ToUTF8(), "that *** cat");
    // "boss" is a word of names only: a chat line may hold it.
    EXPECT_NE(game::BuildTalk(S("boss"), true, "Kim", input, out), nullptr);
    // Over the field.
    EXPECT_EQ(game::BuildTalk(S(std::string(1025, 'a')), true, "Kim", input, out), nullptr);
}

TEST_F(SocialTest, ForumPostsAreStrippedTestedAndMeasured)
{
    ReplyOutcomes out;
    brask::Ref<brask::String> input;
    // One character over the limit: 601 is refused with a box that asks for the opinion again,
    // while 600 below fills the message field exactly.
    EXPECT_EQ(game::BuildBBSAdd(1203, S(std::string(601, 'a')), input, out), nullptr);
    EXPECT_EQ(OnlyBox(out), "ui_forum_button_characterforum / ui_forum_input_opinion");
    out.Clear();
    game::CS_BBS_Add* full = game::BuildBBSAdd(1203, S(std::string(600, 'a')), input, out);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->message.Length(), 600u);
    // A post of stars and spaces opens no box; instead the input is set to the hint text from the
    // design rows.
    EXPECT_EQ(game::BuildBBSAdd(1203, S(" ** "), input, out), nullptr);
    EXPECT_EQ(input->ToUTF8(), "Your opinion");
    EXPECT_TRUE(out.boxes.empty());
    // A prohibited word does both: it opens the box and puts the masked text back into the input.
    EXPECT_EQ(game::BuildBBSAdd(1203, S("darn it"), input, out), nullptr);
    EXPECT_EQ(OnlyBox(out), "ui_forum_button_characterforum / ui_forum_popup_impossible");
    EXPECT_EQ(input->ToUTF8(), "*** it");
    // Trimmed only for the test: the post keeps its spaces.
    game::CS_BBS_Add* post = game::BuildBBSAdd(1203, S(" nice "), input, out);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->message.View(), " nice ");
    EXPECT_EQ(post->player_id, 1203);
    // The club board keeps the same rule with its own title and hint.
    out.Clear();
    // The limit is again 600, but the title and the content come from the notice board's own text
    // ids.
    EXPECT_EQ(game::BuildClubBBSAdd(9, S(std::string(601, 'a')), input, out), nullptr);
    EXPECT_EQ(OnlyBox(out), "ui_club_noticeboard_title / ui_club_noticeboard_input");
    game::CS_Club_BBS_Add* board = game::BuildClubBBSAdd(9, S("*ok*"), input, out);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->message.View(), "*ok*");
    EXPECT_EQ(board->club_sid, 9);
}

// ---- Friends

TEST_F(SocialTest, AnAcceptAtCapacityIsRefusedARefusalAlwaysGoes)
{
    game::FriendList list;
    for (int i = 0; i < 2; ++i)
    {
        // Zeroed first, so that the agreement and type fields alone decide whether the record
        // counts as a held friend.
        game::BasicFriendInfo record{};
        record.agree_ck = 1;
        record.friend_type = 1;
        list.push_back(game::FriendInfo::New(record));
    }
    game::FriendListManager& friends = game::FriendListManager::Instance();
    // The list is moved into the shared manager, which is where the builder counts the friends.
    friends.set_FriendList(std::move(list));
    ReplyOutcomes out;
    // Two friends are held and the limit is 2, so there is no room for a third. The same accept
    // passes below with a limit of 3.
    EXPECT_EQ(game::BuildFriendResponse(77, true, friends, 2, out), nullptr);
    EXPECT_EQ(OnlyBox(out), "ui_friend_friend / ui_friend_full_error");
    out.Clear();
    // The limit of 0 shows that a refusal skips the capacity test, since it adds no friend.
    game::CS_FriendResponse* refusal = game::BuildFriendResponse(77, false, friends, 0, out);
    ASSERT_NE(refusal, nullptr);
    // A frame starts with a two-byte id and a four-byte size, low byte first: 0x47 is 71, and 0x0B
    // is the full 11 bytes, header included. Then come the four bytes of 77 (0x4D) and one byte
    // for the answer, 2 for a refusal where an accept holds 1.
    EXPECT_EQ(BytesOf(refusal), (Bytes{0x47, 0, 0x0B, 0, 0, 0, 0x4D, 0, 0, 0, 0x02}));
    game::CS_FriendResponse* accept = game::BuildFriendResponse(77, true, friends, 3, out);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->agree_ck, 1);
    EXPECT_TRUE(out.boxes.empty());
}

TEST_F(SocialTest, FriendRepliesOpenTheirBoxes)
{
    // The position in the table is the result code, so the order must follow the codes: 0 is the
    // success notice and 7 the server error.
    const char* const request[] = {
        "ui_friend_requestnotice2 / ui_friend_requestnotice3", "ui_friend_friend / Fail",
        "ui_friend_friend / ui_friend_overlap_error",          "ui_friend_friend / ui_friend_full_error",
        "ui_friend_friend / ui_friend_full_list_error",        "ui_friend_friend / ui_friend_full_apply_error",
        "ui_friend_friend / ch_chat_friend_apply_overlap",     "ui_friend_friend / ui_friend_server_error"};
    for (uint8_t result = 0; result < 8; ++result)
    {
        ReplyOutcomes out;
        game::SC_FriendRequest* msg = game::SC_FriendRequest::New();
        msg->result = result;
        game::ApplyFriendRequest(*msg, out);
        EXPECT_EQ(OnlyBox(out), request[result]) << int(result);
    }
    // Codes 0 and 5 open no box. They still differ, because 0 alone sends a follow-up message.
    const char* const response[] = {"0 boxes",
                                    "ui_friend_friend / Fail",
                                    "ui_friend_friend / ui_friend_server_error",
                                    "ui_friend_friend / ui_friend_full_error",
                                    "ui_friend_friend / ui_friend_full_list_error",
                                    "0 boxes"};
    for (uint8_t result = 0; result < 6; ++result)
    {
        ReplyOutcomes out;
        game::SC_FriendResponse* msg = game::SC_FriendResponse::New();
        msg->result = result;
        // The true flag stands for a showing friend panel; without it even a success sends
        // nothing, as the end of this test checks.
        game::NetMessage* sent = game::ApplyFriendResponse(*msg, true, out);
        EXPECT_EQ(OnlyBox(out), response[result]) << int(result);
        EXPECT_EQ(sent != nullptr, result == 0) << int(result);
    }
    // Accepted with the panel showing: the friend list is asked for again, the recommended stay.
    game::FriendListManager& friends = game::FriendListManager::Instance();
    // Both lists get one record, so that an emptied list can be told from one that was empty from
    // the start.
    game::FriendList recommended;
    recommended.push_back(game::FriendInfo::New(game::BasicRecommendFriendInfo{}));
    friends.set_RecommendFriendList(std::move(recommended));
    game::FriendList held;
    held.push_back(game::FriendInfo::New(game::BasicRecommendFriendInfo{}));
    friends.set_FriendList(std::move(held));
    ReplyOutcomes out;
    // The new message keeps its result at 0, the success code.
    game::SC_FriendResponse* ok = game::SC_FriendResponse::New();
    // With no panel showing there is nothing to refresh, so the held list stays and no request
    // goes out.
    EXPECT_EQ(game::ApplyFriendResponse(*ok, false, out), nullptr);
    EXPECT_EQ(friends.get_FriendList().size(), 1u);
    // The held list is emptied as the reload is requested, so old entries do not mix with the
    // reply's. The recommended list has its own request and is left alone.
    game::NetMessage* reload = game::ApplyFriendResponse(*ok, true, out);
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->msgBase.msg, game::MSG_COMMAND::CS_FRIEND);
    EXPECT_TRUE(friends.get_FriendList().empty());
    EXPECT_EQ(friends.get_RecommendFriendList().size(), 1u);
}

TEST_F(SocialTest, ASearchNeverAsksForTheOwnNicknameAndReadsItsOneRecord)
{
    ReplyOutcomes out;
    // The own nickname is compared before a message is built, so the box opens and nothing is
    // sent.
    EXPECT_EQ(game::BuildFriendFind(S("Kim"), "Kim", out), nullptr);
    EXPECT_EQ(OnlyBox(out), "ui_friend_search / ui_friend_add_error");
    game::CS_FriendFind* find = game::BuildFriendFind(S("Lee"), "Kim", out);
    ASSERT_NE(find, nullptr);
    // The nickname takes a fixed 40 bytes in the frame whatever its length.
    EXPECT_EQ(BytesOf(find), FrameBuilder(126).Text("Lee", 40).Finish());
    // The chat's writer search asks for the line's nickname as it stands, the player's own too.
    EXPECT_EQ(BytesOf(game::BuildFriendFindOf("Kim")), FrameBuilder(126).Text("Kim", 40).Finish());
    // Forty characters fill the field completely and still go; 41 would not fit, and the builder
    // gives null instead of cutting the name.
    EXPECT_EQ(BytesOf(game::BuildFriendFindOf(std::string(40, 'a'))),
              FrameBuilder(126).Text(std::string(40, 'a'), 40).Finish());
    EXPECT_EQ(game::BuildFriendFindOf(std::string(41, 'a')), nullptr);

    FrameBuilder found(127);
    // After the result code comes one friend record. Nickname, number and id take 40 + 2 + 4 = 46
    // bytes, and the zeros pad up to offset 151, where the last byte, 4, is placed. The record
    // therefore takes 152 bytes here.
    found.I32(0).Text("Lee", 40).U16(12).I32(4242).Zeros(151 - 46).U8(4);
    const Bytes frame = found.Finish();
    out.Clear();
    // The parsed message gives the result code, while the record behind it is read from the raw
    // frame; the size tells whether the record is complete.
    game::FriendInfo* info = game::ApplyFriendFind(*Read<game::SC_FriendFind>(frame), frame.data(), frame.size(), out);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->State, game::FriendState::REQUEST);
    EXPECT_EQ(info->SID, 4242);
    EXPECT_EQ(info->NickName->ToUTF8(), "Lee");
    EXPECT_TRUE(out.boxes.empty());

    // Not found, and found without its record (a cut frame): the not-found box.
    const Bytes missing = FrameBuilder(127).I32(3).Finish();
    // The result says found, but 20 bytes follow where a record needs far more. This must end like
    // a failed search and not in a half-read friend.
    const Bytes cut = FrameBuilder(127).I32(0).Zeros(20).Finish();
    for (const Bytes* f : {&missing, &cut})
    {
        out.Clear();
        EXPECT_EQ(game::ApplyFriendFind(*Read<game::SC_FriendFind>(*f), f->data(), f->size(), out), nullptr);
        EXPECT_EQ(OnlyBox(out), "ui_friend_searchnotice4 / ui_friend_searchnotice5");
    }
}

TEST_F(SocialTest, TheInvitationCountReachesTheRewardsUpToIt)
{
    EXPECT_EQ(game::ReachedInvitationRewards(0), std::vector<int32_t>{});
    // The design rows ask for 1, 3 and 5 invitations. A count of 3 reaches its own row too, so
    // rewards 1 and 2 are returned; the result holds row indexes, not counts.
    EXPECT_EQ(game::ReachedInvitationRewards(3), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(game::ReachedInvitationRewards(9), (std::vector<int32_t>{1, 2, 3}));
}

// ---- Profile and forum

TEST_F(SocialTest, AProfileFailureShowsItsCode)
{
    struct Case
    {
        int32_t code;
        bool mainMenu;
        const char* box;
    };
    // Code 10000 has its own text in the main menu alone. Elsewhere, and for other codes such as
    // 7, the box shows the bare number.
    const Case cases[] = {{10000, true, " / ui_n_error_profile"},
                          {10000, false, " / error profile : 10000"},
                          {7, true, " / error profile : 7"}};
    for (const Case& c : cases)
    {
        ReplyOutcomes out;
        game::SC_Profile_Fail* msg = game::SC_Profile_Fail::New();
        msg->err_code = c.code;
        game::ApplyProfileFail(*msg, c.mainMenu, out);
        EXPECT_EQ(OnlyBox(out), c.box) << c.code;
    }
}

TEST_F(SocialTest, ThePostListPagesByOrder)
{
    std::vector<game::BBS> posts(12);
    // Gives the last post a recognisable id, so that the two orders can be told apart in the
    // request.
    posts.back().bbs_sid = 0x51;
    // With order 0 the last eight bytes depend on how many posts are held, here 7 for twelve
    // posts, and not on the id 0x51. The id 0x17 0x01 is 279 with the low byte first, and the size
    // 0x13 is 19 bytes.
    EXPECT_EQ(BytesOf(game::BuildBBSList(1203, 0, posts)),
              (Bytes{0x17, 0x01, 0x13, 0, 0, 0, 0xB3, 0x04, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0}));
    // With three posts held the value stays at 0 and does not go negative.
    EXPECT_EQ(game::BuildBBSList(1203, 0, std::vector<game::BBS>(3))->sort_value, 0);
    // With order 1 the request carries the id of the last held post instead of a value made from
    // the count.
    EXPECT_EQ(game::BuildBBSList(1203, 1, posts)->sort_value, 0x51);
    // An empty list has no last post to read, so the value must be 0.
    EXPECT_EQ(game::BuildBBSList(1203, 1, {})->sort_value, 0);
    // The forum panel's form: the count held and the last post's id.
    EXPECT_EQ(BytesOf(game::BuildBBSList(1203, 1, 12, 0x51)), FrameBuilder(279).I32(1203).U8(1).I64(0x51).Finish());
    EXPECT_EQ(game::BuildBBSList(1203, 0, 12, 0x51)->sort_value, 7);
    EXPECT_EQ(game::BuildBBSList(1203, 0, 3, 0x51)->sort_value, 0);
    // The count decides here: with no posts held, the passed id 0x51 is ignored.
    EXPECT_EQ(game::BuildBBSList(1203, 1, 0, 0x51)->sort_value, 0);
}

TEST_F(SocialTest, ForumRepliesShowTheirBoxesAndReloadOnSuccess)
{
    const std::string t = "ui_forum_button_characterforum / ";
    struct Case
    {
        uint8_t result, type;
        std::string box;
        bool reload;
    };
    // The type picks the wording for success and for a repeated vote, so 0 and 2 appear with both
    // types. An unknown code such as 9 opens no box and asks for no reload.
    const Case recommend[] = {{0, 0, t + "ui_forum_popup_recommend", true},
                              {0, 1, t + "ui_forum_popup_blind_objection", true},
                              {2, 0, t + "ui_forum_popup_overlap", false},
                              {2, 1, t + "ui_forum_popup_blind_overlap", false},
                              {3, 1, t + "ui_forum_error_already_delete", false},
                              {1, 0, t + "ui_forum_error_db_error", false},
                              {9, 0, "0 boxes", false}};
    for (const Case& c : recommend)
    {
        ReplyOutcomes out;
        game::SC_BBS_Recommend* msg = game::SC_BBS_Recommend::New();
        msg->result = c.result;
        msg->recommend_type = c.type;
        // The returned flag tells the caller to load the post list again; it is true for result 0
        // alone in this table.
        EXPECT_EQ(game::ApplyBBSRecommend(*msg, out), c.reload) << int(c.result);
        EXPECT_EQ(OnlyBox(out), c.box) << int(c.result) << "/" << int(c.type);
    }
    // Sanctions, code 3, bring their own title; the other boxes share the forum's title.
    const Case add[] = {{0, 0, t + "ui_forum_popup_complete", true},
                        {3, 0, "ui_forum_popup_sanctions_title / ui_forum_popup_sanctions", false},
                        {4, 0, t + "ui_forum_error_equal", false},
                        {5, 0, "0 boxes", false}};
    for (const Case& c : add)
    {
        ReplyOutcomes out;
        game::SC_BBS_Add* msg = game::SC_BBS_Add::New();
        msg->result = c.result;
        EXPECT_EQ(game::ApplyBBSAdd(*msg, out), c.reload);
        EXPECT_EQ(OnlyBox(out), c.box) << int(c.result);
        // The input is cleared for each result in the table, failures and the unknown code 5
        // included.
        EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"Forum.ClearInput"});
    }
    ReplyOutcomes out;
    game::SC_BBS_Del* del = game::SC_BBS_Del::New();
    del->result = 2;
    // A refused deletion changes nothing on the list, so no reload is asked for.
    EXPECT_FALSE(game::ApplyBBSDel(*del, out));
    EXPECT_EQ(OnlyBox(out), t + "ui_forum_error_authority_delete");
}

// ---- Clubs

TEST_F(SocialTest, EmblemsSplitIntoFlagAndMark)
{
    using game::ClubManager;
    // An emblem of 0 falls back to flag 5 and mark 3 and does not ask for sprites numbered 00.
    EXPECT_EQ(ClubManager::FlagSpriteName(0), "Club_flag_bg_05");
    EXPECT_EQ(ClubManager::MarkSpriteName(0), "Club_flag_emblem_03");
    // The emblem packs both parts as flag * 1000 + mark: 12007 gives flag 12 and mark 7, each
    // written with two digits in the sprite name.
    EXPECT_EQ(ClubManager::FlagSpriteName(12007), "Club_flag_bg_12");
    EXPECT_EQ(ClubManager::MarkSpriteName(12007), "Club_flag_emblem_07");
    // Replacing one part must leave the other: 12007 with flag 4 becomes 4007, which with mark 9
    // becomes 4009.
    EXPECT_EQ(ClubManager::WithFlag(12007, 4), 4007);
    EXPECT_EQ(ClubManager::WithMark(4007, 9), 4009);
    EXPECT_EQ(ClubManager::GetEmblem(5, 3), 5003);
    // The index is the number at the end of the object name; a name without one gives -1, which a
    // caller must not use as an index.
    EXPECT_EQ(game::EmblemPageIndex("flag_item_04"), 4);
    EXPECT_EQ(game::EmblemPageIndex("x"), -1);
}

TEST_F(SocialTest, ListedClubsBecomeBasicClubsWithoutANotice)
{
    // A count comes first, then the records back to back with no gap. The calls below follow the
    // wire order, so a changed width or order must be matched in both the reader and this test.
    FrameBuilder list(512);
    list.I32(2);
    for (int32_t sid : {9, 10})
        list.I32(sid)
            .Text("Club" + std::to_string(sid), 60)
            .I32(70)
            .I32(3)
            .Text("Kim", 40)
            .Text("KR", 2)
            .I32(500)
            .I32(12007)
            .U8(1)
            .Text("Hi", 600)
            .U8(7)
            .U8(20)
            .Text("2026-12-30", 20)
            .U8(1)
            .U8(2)
            .U8(3)
            .U8(4)
            .U8(5)
            .U16(33);
    const Bytes frame = list.Finish();
    const auto* msg = Read<game::SC_Club_Search_List>(frame);
    const std::vector<game::BasicClub> clubs = game::ReadClubList(*msg, frame.data(), frame.size());
    ASSERT_EQ(clubs.size(), 2u);
    // The second record is the telling one: if the reader took a wrong record length, the first
    // club could still look right while this one would be shifted.
    const game::BasicClub& club = clubs[1];
    EXPECT_EQ(club.club_sid, 10);
    EXPECT_EQ(club.club_name.View(), "Club10");
    EXPECT_EQ(club.master_sid, 500);
    EXPECT_EQ(club.emblem, 12007);
    EXPECT_EQ(club.member_max_count, 20);
    EXPECT_EQ(club.last_login.View(), "2026-12-30");
    // The five single bytes before the last number fill the invest array in order, so its last
    // slot holds 5.
    EXPECT_EQ(club.invest[4], 5);
    EXPECT_EQ(club.invest_point, 33);
    // The list record has no notice, so the field must stay empty and not pick up neighbouring
    // bytes.
    EXPECT_EQ(club.club_notice.Length(), 0u);
}

TEST_F(SocialTest, TheWizardOpensFromItsLevelAndGold)
{
    ReplyOutcomes out;
    // The gold is ample here, so the level alone is at fault: the design rows ask for 10. Each
    // refusal has its own content text.
    EXPECT_FALSE(game::CanOpenClubCreation(9, 90000, out));
    EXPECT_EQ(OnlyBox(out), "ui_club_creation_popup_title / ui_club_creation_popup_error5");
    out.Clear();
    EXPECT_FALSE(game::CanOpenClubCreation(10, 49999, out));
    EXPECT_EQ(OnlyBox(out), "ui_club_creation_popup_title / ui_club_creation_popup_error2");
    out.Clear();
    // Both limits are inclusive: level 10 and exactly 50000 gold are enough.
    EXPECT_TRUE(game::CanOpenClubCreation(10, 50000, out));
    EXPECT_TRUE(out.boxes.empty());
}

TEST_F(SocialTest, AJoinReplyActsForTheChosenClubOnly)
{
    struct Case
    {
        uint8_t result;
        int32_t club;
        std::string box;
        int sends; // 0 none, 549 club data, 509 application list
    };
    // The chosen club is 7 in each call. Results 0 and 205 both count as joined and ask for the
    // club data, while 8 is an application that waits and asks for the application list. The same
    // successes for club 8 are ignored, yet an error shows its box even for the other club.
    const Case cases[] = {
        {0, 7, "ui_club_join_complete_popup_title / ui_club_join_complete_popup_content", 549},
        {205, 7, "ui_club_join_complete_popup_title / ui_club_join_complete_popup_content", 549},
        {8, 7, "ui_club_join_apply_complete_popup_title / ui_club_join_apply_complete_popup_content", 509},
        {0, 8, "0 boxes", 0},
        {8, 8, "0 boxes", 0},
        {1, 8, "ui_club_join_popup_title / ui_forum_error_db_error", 0},
        {3, 7, "ui_club_join_popup_title / ui_club_join_popup_error3", 0},
    };
    for (const Case& c : cases)
    {
        ReplyOutcomes out;
        game::SC_Club_Join* msg = game::SC_Club_Join::New();
        msg->result = c.result;
        msg->club_sid = c.club;
        game::NetMessage* sent = game::ApplyClubJoin(*msg, 7, out);
        SCOPED_TRACE(std::to_string(c.result) + " for club " + std::to_string(c.club));
        EXPECT_EQ(OnlyBox(out), c.box);
        // Turns the follow-up into its message id, with 0 for none, so that the table can hold one
        // number.
        EXPECT_EQ(sent != nullptr ? static_cast<int>(sent->msgBase.msg) : 0, c.sends);
    }
}

TEST_F(SocialTest, BuildingsRiseOnTwiceTheirLevelInPointsUpToSix)
{
    game::BasicClub club{};
    club.club_sid = 9;
    club.invest[1] = 5;
    struct Case
    {
        uint8_t level;
        uint16_t points;
        std::string box;
    };
    // The price is twice the current level: level 5 needs 10 points, so 9 fall one short. Level 6
    // is the top, and there even 1000 points get the box for the maximum.
    const Case cases[] = {{5, 10, "0 boxes"},
                          {5, 9, "ui_club_build_fail_title / ui_club_build_fail_content"},
                          {6, 1000, "ui_club_build_fail_title / ui_club_build_max_content"}};
    for (const Case& c : cases)
    {
        club.invest[1] = c.level;
        club.invest_point = c.points;
        ReplyOutcomes out;
        game::CS_Club_Mst_Invest_Update* msg = game::BuildInvestUpdate(club, game::eCLUBBUILD::STADIUM, out);
        EXPECT_EQ(OnlyBox(out), c.box) << int(c.level) << "/" << c.points;
        EXPECT_EQ(msg != nullptr, c.box == "0 boxes");
        if (msg != nullptr)
        {
            // The stadium's level sits at index 1 of the invest array, but the frame names the
            // building as 2. Using one number for the other would raise the wrong building.
            EXPECT_EQ(BytesOf(msg), FrameBuilder(551).I32(9).U8(2).Finish());
        }
    }
    ReplyOutcomes out;
    // The reset costs 300000 and the limit is inclusive: one less opens the box, the exact amount
    // builds the request.
    EXPECT_EQ(game::BuildInvestReset(9, 299999, out), nullptr);
    EXPECT_EQ(OnlyBox(out), "ui_ch_specialization_reset / ui_ch_specialization_reset_fail");
    EXPECT_NE(game::BuildInvestReset(9, 300000, out), nullptr);
}

TEST_F(SocialTest, FailedClubRepliesShowPrefixAndCode)
{
    // Most codes are simply appended to the prefix, so 3 gives "...error3". Code 1 is the
    // exception and maps to the shared database error text.
    EXPECT_EQ(game::ClubCodeText("ui_club_join_popup_error", 3), "ui_club_join_popup_error3");
    EXPECT_EQ(game::ClubCodeText("ui_club_join_popup_error", 1), "ui_forum_error_db_error");
    // A deport refused with 2 shows nothing but still reloads; an authorisation at its limit.
    ReplyOutcomes out;
    game::SC_Club_Mst_Member_Deport* deport = game::SC_Club_Mst_Member_Deport::New();
    deport->result = 2;
    game::ApplyMemberDeport(*deport, out);
    EXPECT_TRUE(out.boxes.empty());
    // The card closes before the member panel reloads, and the comparison checks that order as
    // well.
    EXPECT_EQ(game::CallTexts(out.screenCalls),
              (std::vector<std::string>{"ClubMemberCard.Close", "ClubMemberPanel.Reload"}));
    out.Clear();
    game::SC_Club_Mst_Authorize* authorize = game::SC_Club_Mst_Authorize::New();
    authorize->result = 3;
    game::ApplyAuthorize(*authorize, "Lee", out);
    EXPECT_EQ(OnlyBox(out), "ui_club_mandate_fail_limit_title / ui_club_mandate_fail_limit_content");
    out.Clear();
    authorize->result = 0;
    // The nickname passed in fills the {0} of the design text, which gives "Lee leads now".
    game::ApplyAuthorize(*authorize, "Lee", out);
    EXPECT_EQ(OnlyBox(out), "ui_club_user_information_mandate / Lee leads now");
    // The club data request, 549, hangs on the box and goes out when the player confirms it, not
    // when the reply arrives.
    EXPECT_EQ(out.boxes[0].confirmSends, 549);
    out.Clear();
    game::SC_Club_Mem_Leave* leave = game::SC_Club_Mem_Leave::New();
    leave->result = 3;
    game::ApplyClubLeave(*leave, out);
    EXPECT_EQ(OnlyBox(out), "ui_club_withdraw_fail_title / ui_club_withdraw_fail_mastercontent");
}

TEST_F(SocialTest, ACheckInMovesTheNextOneAndTheClubDataSetItAgain)
{
    game::ClubManager clubs;
    game::SC_Club_Mem_ClubInfo* info = game::SC_Club_Mem_ClubInfo::New();
    info->club_info.club_sid = 9;
    info->my_info.checkin_cooltime = 60;
    // The server sends a remaining wait, and the manager keeps the moment it ends: 1000 + 60 =
    // 1060. At 1059 the check-in is therefore still closed.
    game::ApplyClubMemClubInfo(*info, clubs, 1000.0);
    EXPECT_DOUBLE_EQ(clubs.get_CheckInPossibleTime(), 1060.0);
    EXPECT_FALSE(clubs.CanCheckIn(1059.0));
    ReplyOutcomes out;
    game::SC_Club_Mem_CheckIn* checkIn = game::SC_Club_Mem_CheckIn::New();
    // A success returns no message to send, since the request for the club data waits on the box's
    // confirmation.
    EXPECT_EQ(game::ApplyClubCheckIn(*checkIn, 2000.0, clubs, out), nullptr);
    // The reply brings no wait of its own, so a fixed 82800 is added to the current time, giving
    // 84800.
    EXPECT_DOUBLE_EQ(clubs.get_CheckInPossibleTime(), 2000.0 + 82800.0);
    EXPECT_EQ(OnlyBox(out), "ui_club_attendance_button / ui_club_attendance_content");
    EXPECT_EQ(out.boxes[0].confirmSends, 549);
    // Fresh club data replaces the moment worked out locally, even with an earlier one: 3060 takes
    // the place of 84800.
    game::ApplyClubMemClubInfo(*info, clubs, 3000.0);
    EXPECT_DOUBLE_EQ(clubs.get_CheckInPossibleTime(), 3060.0);
    // Another code asks for the club data at once and keeps the moment.
    checkIn->result = 4;
    out.Clear();
    EXPECT_NE(game::ApplyClubCheckIn(*checkIn, 4000.0, clubs, out), nullptr);
    EXPECT_DOUBLE_EQ(clubs.get_CheckInPossibleTime(), 3060.0);
}

TEST_F(SocialTest, HistoryLinesByKind)
{
    struct Case
    {
        uint16_t type;
        int32_t param;
        // Separates an entry whose line is empty but valid from one that gives no line at all.
        bool hasLine;
        const char* line;
    };
    // The param is looked up as a character for 112 and as an item for 1003. The row gives the
    // grade, the name and the colour tag: fire is FF6A29, wind CEF323. Kind 16 is accepted with an
    // empty line, while a param with no row gives no line.
    const Case cases[] = {
        {112, social_rows::kCharacter, true, "Kim scouted [FF6A29]4* Kim Star[-]!"},
        {1003, social_rows::kItem, true, "Kim found [CEF323]2* Blue Stone[-]!"},
        {11, 0, true, "Kim joined"},
        {16, 0, true, ""},
        {112, 5, false, ""},   // no character row
        {1003, 78, false, ""}, // no item row
    };
    for (const Case& c : cases)
    {
        game::Club_History entry{};
        entry.club_history_sid = 1;
        entry.nickname.SetBytes("Kim");
        entry.his_type = c.type;
        entry.his_param = c.param;
        // Starts empty, so the comparison below also shows that a refused entry leaves no
        // half-written text behind.
        std::string line;
        EXPECT_EQ(game::ClubHistoryLine(entry, line), c.hasLine) << c.type;
        EXPECT_EQ(line, c.line) << c.type;
    }
}

// Builds a history reply of 74 bytes per entry. The count is a separate argument so that a frame
// can announce more entries than it holds.
Bytes HistoryPage(const std::vector<std::pair<int64_t, uint16_t>>& entries, int32_t count)
{
    FrameBuilder page(542);
    page.I32(count);
    // Types from 1000 up get the item id as their param and lower ones the character id, so gain
    // entries find a design row.
    for (const auto& [sid, type] : entries)
        page.I64(sid)
            .Text("Kim", 40)
            .U16(type)
            .I32(type >= 1000 ? social_rows::kItem : social_rows::kCharacter)
            .Zeros(20);
    return page.Finish();
}

TEST_F(SocialTest, HistoryPagesAppendAndTheLastLineSaysWhetherMoreCome)
{
    // With nothing held yet the sort id is 0, which asks for the start of the history.
    EXPECT_EQ(BytesOf(game::BuildClubHistoryList(9, {})), FrameBuilder(541).I32(9).I64(0).Finish());
    EXPECT_EQ(BytesOf(game::BuildClubHistoryList(9, std::vector<game::Club_History>())),
              FrameBuilder(541).I32(9).I64(0).Finish());
    // The history panel's form: the last held entry's id.
    EXPECT_EQ(game::BuildClubHistoryList(9, int64_t{9123})->sort_sid, 9123);
    game::ClubHistoryView view;
    std::vector<std::pair<int64_t, uint16_t>> many;
    // Type 11 needs no design row, so each of the 300 entries gives a line.
    for (int i = 0; i < 300; ++i)
        many.push_back({i + 1, 11});
    const Bytes page = HistoryPage(many, 300);
    game::ApplyClubHistoryList(*Read<game::SC_Club_History_List>(page), page.data(), page.size(), view);
    // Entries and lines are kept side by side, one line for each entry, so both must grow
    // together.
    EXPECT_EQ(view.entries.size(), 300u);
    EXPECT_EQ(view.lines.size(), 300u);
    EXPECT_EQ(view.moreLine, "ui_forum_list_see");
    EXPECT_TRUE(view.moreActive);
    // Changes the last id so that the next request shows where it takes its value from: 9123 is
    // 0x23A3, sent as 0xA3 0x23.
    view.entries.back().club_history_sid = 9123;
    EXPECT_EQ(BytesOf(game::BuildClubHistoryList(9, view.entries)),
              (Bytes{0x1D, 0x02, 0x12, 0, 0, 0, 0x09, 0, 0, 0, 0xA3, 0x23, 0, 0, 0, 0, 0, 0}));
    const Bytes none = HistoryPage({}, 0);
    // An empty page removes nothing that is already held; it only turns the closing line into the
    // text for no more entries and switches it off.
    game::ApplyClubHistoryList(*Read<game::SC_Club_History_List>(none), none.data(), none.size(), view);
    EXPECT_EQ(view.entries.size(), 300u);
    EXPECT_EQ(view.moreLine, "ui_forum_list_none");
    EXPECT_FALSE(view.moreActive);
    // A count the frame does not hold reads what it holds.
    game::ClubHistoryView cut;
    // Announces five entries but carries one, so a reader that trusted the count would run past
    // the end of the frame.
    const Bytes short_ = HistoryPage({{1, 11}}, 5);
    game::ApplyClubHistoryList(*Read<game::SC_Club_History_List>(short_), short_.data(), short_.size(), cut);
    EXPECT_EQ(cut.entries.size(), 1u);
}

// ---- Chat

TEST_F(SocialTest, AChannelEntryIsSentOnlyAsANewNumber)
{
    // Negative numbers are valid entries. The channel is sent as eight bytes, so -5 becomes 0xFB
    // followed by seven 0xFF.
    game::CS_Channel_Join* join = game::BuildChannelJoin("-5", 3);
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(BytesOf(join), (Bytes{0x11, 0x27, 0x0E, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Refused in turn: an empty entry, the channel the player is already in, a word, a number with
    // a letter behind it, and a number too large for 64 bits.
    for (const char* typed : {"", "3", "abc", "4x", "99999999999999999999"})
        EXPECT_EQ(game::BuildChannelJoin(typed, 3), nullptr) << typed;
    EXPECT_EQ(BytesOf(game::BuildTalkSwitch(1, true)), FrameBuilder(10006).U8(1).U8(1).Finish());
}

TEST_F(SocialTest, ChannelRepliesMakeSystemLines)
{
    // Starts in channel 3 with the club channel closed; the calls below change this one state step
    // by step, so their order matters.
    game::ChatChannelState channels{3, false};
    game::SC_Channel_Join* msg = game::SC_Channel_Join::New();
    // A negative channel is treated as the club's: it opens that channel beside the normal one, so
    // the current channel stays 3.
    msg->channel = -5;
    game::ChatMessage* club = game::LineOfChannelJoin(*msg, channels);
    EXPECT_EQ(club->get_ChatSystemType(), game::eChatSystemType::CLUB_CHANNEL_IN);
    EXPECT_EQ(club->Text(), "[FFDBB0][System] Club chat open[-]");
    EXPECT_TRUE(channels.clubChannelOpen);
    EXPECT_EQ(channels.currentChannel, 3);
    msg->channel = 4;
    // The whole line is wrapped in the system colour, and the writer tag comes before the filled
    // text.
    EXPECT_EQ(game::LineOfChannelJoin(*msg, channels)->Text(), "[FFDBB0][System] Channel 4[-]");
    EXPECT_EQ(channels.currentChannel, 4);
    // A failed join still makes a line, but as a notice, and the current channel must stay at 4.
    msg->result = 1;
    EXPECT_EQ(game::LineOfChannelJoin(*msg, channels)->get_ChatSystemType(), game::eChatSystemType::NOTICE);
    EXPECT_EQ(channels.currentChannel, 4);

    game::SC_Change_ClubInfo* change = game::SC_Change_ClubInfo::New();
    change->club_sid = 9;
    EXPECT_EQ(game::LineOfChangeClubInfo(*change, channels), nullptr); // already open
    // A club id of 0 means the player has no club now, so the club channel closes and a line says
    // so.
    change->club_sid = 0;
    EXPECT_EQ(game::LineOfChangeClubInfo(*change, channels)->get_ChatSystemType(),
              game::eChatSystemType::CLUB_CHANNEL_OUT);
    EXPECT_FALSE(channels.clubChannelOpen);

    game::SC_Club_System_Message* notice = game::SC_Club_System_Message::New();
    notice->type = 3;
    // This type has no text in the line, yet a line with the writer tag is still made and not
    // null.
    EXPECT_EQ(game::LineOfClubSystemMessage(*notice)->Text(), "[FFDBB0][System] [-]");
}

TEST_F(SocialTest, TalkLinesShowTheirKindAndUnderlineOtherWriters)
{
    game::C2C_Talk* talk = game::C2C_Talk::New();
    talk->type = 2;
    talk->nickname.SetBytes("Lee");
    talk->chat.SetBytes("hello");
    game::ChatMessage* line = game::LineOfTalk(*talk, "Kim", {});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->get_ChatType(), game::eChatType::CLUB);
    // The type chooses both the colour and the writer form: 2 gives the club tag and 699AFF, 0 the
    // plain name in white.
    EXPECT_EQ(line->Text(), "[699AFF][Club] Lee: hello[-]");
    // The underlined link covers the writer with the club tag but stops before the colon.
    EXPECT_EQ(line->UnderlinedText(), "[Club] Lee");
    talk->type = 0;
    game::ChatMessage* normal = game::LineOfTalk(*talk, "Kim", {});
    EXPECT_EQ(normal->Text(), "[FFFFFF]Lee: hello[-]");
    EXPECT_EQ(normal->UnderlinedText(), "Lee");
    talk->nickname.SetBytes("Kim");
    game::ChatMessage* own = game::LineOfTalk(*talk, "Kim", {});
    // A line by the player has no link, so both ends of the underline stay at 0 and the underlined
    // text is empty.
    EXPECT_FALSE(own->HasLink());
    EXPECT_EQ(own->UnderlineStartInd, 0);
    EXPECT_EQ(own->UnderlineEndInd, 0);
    EXPECT_EQ(own->UnderlinedText(), "");
    // The writer Kim stands in the list of names passed last, so the message gives no line at all.
    EXPECT_EQ(game::LineOfTalk(*talk, "Lee", {"Ann", "Kim"}), nullptr);
}

// Builds a notice about a card. Header, nickname and three numbers take 6 + 40 + 12 = 58 bytes;
// the tail follows. Below 12 tail bytes none is written, since the card's first two fields would
// not fit.
Bytes CardNotice(uint16_t id, int32_t get, size_t tailBytes)
{
    FrameBuilder notice(id);
    notice.Text("Kim", 40).I32(12).I32(get).I32(8);
    if (tailBytes >= 12)
    {
        // The get value also picks the id: a nonzero one takes the character row, 0 the item row.
        notice.I64(0x1122334455667788).I32(get != 0 ? social_rows::kCharacter : social_rows::kItem);
        // The filler changes from byte to byte, so a lost, moved or zeroed byte in a relayed frame
        // shows up in the comparison.
        for (size_t i = 12; i < tailBytes; ++i)
            notice.U8(static_cast<uint8_t>(i * 7 + 1)); // stray bytes
    }
    return notice.Finish();
}

// Builds a notice about a stone: the same 58 bytes as for a card, then a 45-byte tail that starts
// with the item id. The falling filler again makes displaced bytes visible.
Bytes StoneNotice(uint16_t id)
{
    FrameBuilder notice(id);
    notice.Text("Kim", 40).I32(3).I32(0).I32(8).I32(social_rows::kItem);
    for (size_t i = 4; i < 45; ++i)
        notice.U8(static_cast<uint8_t>(0xF0 - i));
    return notice.Finish();
}

TEST_F(SocialTest, GainNoticesMakeLinkedLines)
{
    const Bytes card = CardNotice(10009, 1, 309);
    game::ChatMessage* line = game::LineOfSystemMessage(*Read<game::SC_System_Message>(card), card.data(), card.size());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->get_ChatSystemType(), game::eChatSystemType::GET);
    EXPECT_EQ(line->Text(), "[FFDBB0][System] Kim scouted [FF6A29]4* Kim Star[-]![-]");
    // The link covers the card's grade and name together with their colour tags, but not the
    // exclamation mark or the outer system colour.
    EXPECT_EQ(line->UnderlinedText(), "[FF6A29]4* Kim Star[-]");
    EXPECT_EQ(zunda::ZundaTools::EncodeColor(line->UnderlineColor)->ToUTF8(), "FF6A29");
    EXPECT_NE(line->Card.Get(), nullptr);
    EXPECT_EQ(line->GetPath, 12);
    EXPECT_EQ(line->GetPathParam, 8);

    const Bytes stone = StoneNotice(10009);
    game::ChatMessage* found =
        game::LineOfSystemMessage(*Read<game::SC_System_Message>(stone), stone.data(), stone.size());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Text(), "[FFDBB0][System] Kim found [CEF323]2* Blue Stone[-]![-]");
    EXPECT_NE(found->Stone.Get(), nullptr);
    // The frame carries 8 in the same place as the card notice does, but for a stone the param
    // stays 0.
    EXPECT_EQ(found->GetPathParam, 0);

    // A tail of 100 bytes where a card takes 309 gives no line, so a cut notice never shows a
    // half-read card.
    const Bytes cut = CardNotice(10009, 1, 100);
    EXPECT_EQ(game::LineOfSystemMessage(*Read<game::SC_System_Message>(cut), cut.data(), cut.size()), nullptr);
}

TEST_F(SocialTest, ANoticeIsRelayedByteForByte)
{
    const Bytes card = CardNotice(9000, 12, 309);
    // Checks the builder before the relay: 58 bytes plus a tail of 309. If this fails, the
    // comparison further down would mean nothing.
    ASSERT_EQ(card.size(), 367u);
    game::NetMessage* relay =
        game::MakeSystemNoticeRelay(*Read<game::SC_System_Channel_Message>(card), card.data(), card.size());
    ASSERT_NE(relay, nullptr);
    // Must hold before the cast below: the size shows that the relay is the card message, and
    // reading a smaller one as a card would run past its end.
    ASSERT_EQ(relay->msgBase.size, 367);
    EXPECT_EQ(BytesOf(static_cast<game::CS_System_Channel_Message_Card*>(relay)), card);

    const Bytes stone = StoneNotice(9000);
    ASSERT_EQ(stone.size(), 103u);
    game::NetMessage* item =
        game::MakeSystemNoticeRelay(*Read<game::SC_System_Channel_Message>(stone), stone.data(), stone.size());
    ASSERT_NE(item, nullptr);
    // The stone frame of 58 + 45 bytes is relayed as the shorter item message; again the size is
    // checked before the cast.
    ASSERT_EQ(item->msgBase.size, 103);
    EXPECT_EQ(BytesOf(static_cast<game::CS_System_Channel_Message_Item*>(item)), stone);

    // With a tail of 300 the frame has 358 bytes, fewer than the card's 367, so no relay is built.
    const Bytes cut = CardNotice(9000, 12, 300);
    EXPECT_EQ(game::MakeSystemNoticeRelay(*Read<game::SC_System_Channel_Message>(cut), cut.data(), cut.size()),
              nullptr);
}
} // namespace
