// The chat screens in the toolkit's world: the chat line's own rules (whose line, its link), the
// mini chat line's stay and leave, and the chat screen built as its layout is (check boxes, list
// table, input, slider, notice popup, info popups) over a recorded chat connection: what enters
// the list and what goes to the chat server for the player's input, the channel switches, the
// notices and the links, and the writer popup's answers over a fixed reply frame.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "game/messages/CNetConverter.h"
#include "game/player/ClubManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/social/ChatMessage.h"
#include "game/social/EmblemBehaviour.h"
#include "game/ui-widgets/boxes/ChatElement.h"
#include "game/ui-widgets/boxes/ChatInfoPopups.h"
#include "game/ui-widgets/boxes/ChatLink.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"

namespace
{
using game::ChatMessage;
using game::ChatPanel;
using game::eChatSystemType;
using game::eChatType;
using KestoEngine::GameObject;
using Lines = std::vector<std::string>;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

std::string Utf8(brask::String* text)
{
    // A null string gets its own text, so a failed check tells it apart from an empty one.
    return text != nullptr ? text->ToUTF8() : "<null>";
}

// The message as T, or null for another class.
template <class T> T* As(game::NetMessage* msg)
{
    // Null and messages of another class both give null, which lets the send recorder below try
    // one class after another.
    return msg != nullptr && brask_class_is_subclass_of(msg->GetClass(), brask::ClassOf<T>(), true)
               ? static_cast<T*>(msg)
               : nullptr;
}

// What the recorded chat connection was asked and holds.
struct Connection
{
    // These defaults matter to the tests: normal chat on, club chat off and channel 3. Typing "3"
    // as a channel number counts as no change because of the last one.
    bool normal = true;
    bool club = false;
    int64_t channel = 3;
    std::vector<std::string> notices;
    brask::GCHandle kept;   // the lines kept while the screen was closed
    brask::GCHandle handed; // the lines handed back
    Lines sent;             // "talk <type> <text>", "switch <type> <on>", "join <channel>"
    std::vector<std::string> blocked;
};
// One shared record, reached through a function so that the link's callbacks need to capture
// nothing.
Connection& Conn()
{
    static Connection c;
    return c;
}

// Starts from a fresh record and a fresh link, then hooks the callbacks up. They read Conn() when
// they are called, so a test may change the channel, the notices or the kept lines after the panel
// has been built.
void InstallConnection()
{
    Conn() = Connection();
    game::ChatLink& link = game::ChatLink::Installed();
    link = game::ChatLink();
    link.normalChat = [] { return Conn().normal; };
    link.setNormalChat = [](bool on) { Conn().normal = on; };
    link.clubChat = [] { return Conn().club; };
    link.setClubChat = [](bool on) { Conn().club = on; };
    link.channel = [] { return Conn().channel; };
    link.notices = [] { return Conn().notices; };
    link.popMessage = []() -> game::ChatLink::LineList* {
        // The caller gets a new list, an empty one when nothing was kept, and never null.
        auto* lines = game::ChatLink::LineList::New();
        if (auto* kept = static_cast<game::ChatLink::LineList*>(Conn().kept.Target()))
            for (const brask::Ref<ChatMessage>& line : *kept)
                lines->Add(line);
        // The kept lines are given out once; a second call finds none.
        Conn().kept = brask::GCHandle();
        return lines;
    };
    // The list goes into a handle because the test reads it after the panel that made it has been
    // destroyed.
    link.pushMessage = [](game::ChatLink::LineList* lines) { Conn().handed = brask::GCHandle(lines); };
    // Writes the message down as a short text, such as "talk 1 red words" for type 1. Messages of
    // other classes are accepted but leave no trace, so an empty record speaks only for talk,
    // switch and join.
    link.send = [](game::NetMessage* msg) {
        if (auto* talk = As<game::C2C_Talk>(msg))
            Conn().sent.push_back("talk " + std::to_string(talk->type) + " " + std::string(talk->chat.View()));
        else if (auto* sw = As<game::CS_Talk_Switch>(msg))
            Conn().sent.push_back("switch " + std::to_string(sw->type) + " " + std::to_string(sw->on));
        else if (auto* join = As<game::CS_Channel_Join>(msg))
            Conn().sent.push_back("join " + std::to_string(join->channel));
        return true;
    };
    link.isBlockUser = [](const std::string& nick) {
        return std::find(Conn().blocked.begin(), Conn().blocked.end(), nick) != Conn().blocked.end();
    };
    link.addBlockUser = [](const std::string& nick) { Conn().blocked.push_back(nick); };
}

// The writer is shown with a colon, while Nickname holds the bare name that ownership is decided
// by. "Lee" and "hi" thus read "Lee: hi".
ChatMessage* Talk(eChatType type, const std::string& nickname, const std::string& text)
{
    auto* line = ChatMessage::New(type, nickname + ":", text);
    line->Nickname = S(nickname);
    // Only another player's name is underlined as a link. This is settled when the line is built,
    // so the player's nickname must be set before; whether a line is the player's own is worked
    // out anew at each read.
    if (nickname != game::PlayerAssetManager::get_Instance().get_NickName())
        line->Underline(nickname, ChatMessage::NORMAL_U());
    return line;
}

ChatMessage* System(eChatSystemType kind, const std::string& text)
{
    // A clear line carries no text, so the text argument is dropped for that kind.
    return kind == eChatSystemType::CLEAR ? ChatMessage::NewClear() : ChatMessage::NewSystem(kind, text);
}

// Holds the chat panel with its popups over the recorded connection. The tests call the handlers
// directly, as the widgets would, then look at the widgets and at what the connection was asked.
class ChatScreens : public boxtest::BoxWorld
{
protected:
    // The rows' and the popups' touch areas go through the physics calls.
    static void SetUpTestSuite()
    {
        BoxWorld::SetUpTestSuite();
        UsePhysicsCalls();
    }
    void SetUp() override
    {
        BoxWorld::SetUp();
        InstallCloningIntoBindings();
        // Clones of the row and line prefabs keep their references into themselves.
        InstallZedaDurerurodTransfer();
        // The link, the club state and the nickname are in place before the panel is built, so
        // nothing in the panel can meet values left by the test before.
        InstallConnection();
        // The club manager is a single shared object, and some tests give the player a club.
        game::ClubManager::get_Instance()->ResetForTests();
        game::PlayerAssetManager::get_Instance().AssetInfo().NickName = "Me";
        panel = BuildPanel();
    }
    void TearDown() override
    {
        // The callbacks go before the world does, so a panel destroyed during the base teardown
        // can no longer write its rows into Conn().
        game::ChatLink::Installed() = game::ChatLink();
        // Takes out the frame callback that the writer popup's test installs.
        game::ServerLink::InstallReceiverExtras(nullptr, nullptr);
        BoxWorld::TearDown();
    }

    static zunda::UICheckbox* Check(GameObject* parent, const char* name)
    {
        auto* check = NewObject(name, parent)->AddComponent<zunda::UICheckbox>();
        // Turned off here so that a box is checked only when a test says so.
        check->startsChecked = false;
        return check;
    }
    static zunda::UILabel* Label(GameObject* parent, const char* name)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }
    static zunda::UIButtonMessage* Button(GameObject* parent, const char* name)
    {
        GameObject* go = NewObject(name, parent);
        // The sprite sits on the button's own object because the panel's switch background is
        // fetched from there.
        go->AddComponent<zunda::UISprite>();
        return go->AddComponent<zunda::UIButtonMessage>();
    }

    // The screen as its layout holds it, without the slide (it closes at once).
    ChatPanel* BuildPanel()
    {
        GameObject* root = NewObject("ChatPopup");
        // The root is off before the component is added, so the panel does not wake up while its
        // references are still being filled in.
        root->SetActive(false);
        auto* p = root->AddComponent<ChatPanel>();
        p->m_NoticeLabels = ChatPanel::LabelList::New();
        p->m_NoticeBtns = ChatPanel::ObjectList::New();
        // The label list and the button list run in parallel: entry i of both belongs to strip i.
        for (int i = 0; i < 3; ++i)
        {
            GameObject* strip = NewObject(("Notice" + std::to_string(i)).c_str(), root);
            p->m_NoticeLabels->Add(Label(strip, "Label"));
            p->m_NoticeBtns->Add(strip);
        }
        p->m_ChatNormalChk = Check(root, "NormalChk");
        p->m_ChatClubChk = Check(root, "ClubChk");
        GameObject* scroll = NewObject("Scroll", root);
        p->m_DragTable = NewObject("Table", scroll)->AddComponent<zunda::UITable>();
        GameObject* row = NewObject("ListItem", root);
        // The row is a pattern to be cloned, so it stays hidden. Its label, own-line mark and
        // underline are its own children, and a clone must point to its own copies of them.
        row->SetActive(false);
        auto* item = row->AddComponent<game::ChatListItem>();
        item->m_ChatMsg = Label(row, "Label");
        GameObject* mine = NewObject("Mine", row);
        mine->SetActive(false);
        item->m_Mine = mine;
        GameObject* underline = NewObject("Underline", row);
        underline->SetActive(false);
        NewObject("Line", underline)->AddComponent<zunda::UISprite>();
        underline->AddComponent<zunda::UIButtonMessage>();
        item->m_UnderlinePrefab = underline;
        p->m_ListItemPrefab = row;
        p->m_Write = NewObject("Write", root)->AddComponent<zunda::UIInput>();
        // The input guard's test counts against this limit of 10.
        p->m_Write->maxChars = 10;
        p->m_ChNum = NewObject("ChNum", root)->AddComponent<zunda::UIInput>();
        p->m_ChangeChBtn = Button(root, "ChangeChBtn");
        p->m_SwitchBtn = Button(root, "SwitchBtn");
        p->m_SwitchBtnBg = p->m_SwitchBtn->get_gameObject()->GetComponent<zunda::UISprite>();
        p->m_SwitchBtnLabel = Label(p->m_SwitchBtn->get_gameObject(), "Label");
        p->m_EnableClub = Label(root, "EnableClub");
        p->m_DisableClub = Label(root, "DisableClub");
        p->m_EnableChNum = Label(root, "EnableChNum");
        p->m_DisableChNum = Label(root, "DisableChNum");
        p->m_TranLabel = Label(root, "TranLabel");
        p->m_Bg = NewObject("Bg", root)->AddComponent<zunda::UISprite>();
        p->m_TransSlider = NewObject("TransSlider", root)->AddComponent<zunda::UISlider>();
        // The popups, each with its back cover.
        auto cover = [root](const char* name) {
            // Popups and covers start hidden, so one that is seen active was opened by the code
            // under test.
            GameObject* go = NewObject(name, root);
            go->SetActive(false);
            return go;
        };
        GameObject* noticeNode = cover("ChatNoticePopup");
        p->m_ChatNoticePopup = noticeNode->AddComponent<game::ChatNoticePopup>();
        // A cover lies beside its popup under the root, not inside it. It can therefore show while
        // the popup is still hidden, as the writer popup needs while it waits for the server.
        p->m_ChatNoticePopup->m_BackCover = cover("NoticeCover");
        p->m_ChatNoticePopup->m_Contents = NewObject("Contents", noticeNode)->AddComponent<zunda::UITable>();
        // The line pattern hangs on the popup and not on Contents, so it is not among the lines
        // that the notice test counts there.
        GameObject* line = NewObject("NoticeLine", noticeNode);
        line->SetActive(false);
        auto* block = line->AddComponent<game::ChatNoticeLine>();
        block->m_Notice = Label(line, "Notice");
        block->m_NoticeLine = NewObject("Line", line);
        p->m_ChatNoticePopup->m_LinePrefab = line;
        GameObject* userNode = cover("ChatUserInfoPopup");
        p->m_ChatUserInfoPopup = userNode->AddComponent<game::ChatUserInfoPopup>();
        p->m_ChatUserInfoPopup->m_BackCover = cover("UserCover");
        p->m_ChatUserInfoPopup->m_ChatUserLabel = Label(userNode, "UserLabel");
        p->m_ChatUserInfoPopup->m_ChatUserBlock = Button(userNode, "BtnBlock");
        p->m_ChatUserInfoPopup->m_ChatUserBlockOn = NewObject("BlockOn", userNode);
        GameObject* club = NewObject("Club", userNode);
        // This sprite is what fades when the writer has no club.
        club->AddComponent<zunda::UISprite>();
        p->m_ChatUserInfoPopup->m_ChatUserClub = club;
        p->m_ChatUserInfoPopup->m_ChatUserClubLabel = Label(club, "ClubLabel");
        p->m_ChatUserInfoPopup->m_ClubEmblem = NewObject("Emblem", club)->AddComponent<game::EmblemBehaviour>();
        GameObject* cardNode = cover("ChatCardInfoPopup");
        p->m_ChatCardInfoPopup = cardNode->AddComponent<game::ChatCardInfoPopup>();
        p->m_ChatCardInfoPopup->m_BackCover = cover("CardCover");
        GameObject* stoneNode = cover("ChatStoneInfoPopup");
        p->m_ChatStoneInfoPopup = stoneNode->AddComponent<game::ChatStoneInfoPopup>();
        p->m_ChatStoneInfoPopup->m_BackCover = cover("StoneCover");
        return p;
    }

    std::vector<std::string> RowTexts()
    {
        std::vector<std::string> texts;
        // The row list may still be null when the panel has never been opened; that reads as no
        // rows.
        ChatPanel::RowList* rows = panel->get_ContentItems();
        for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
            texts.push_back(rows->get_Item(i)->get_ChatMessage()->Text());
        return texts;
    }
    // Puts the notice box's title and text into one string, so one comparison checks both.
    std::string NoticeText()
    {
        return testsupport::TitleText(manager->MsgBoxNotice.Get()) + " / " +
               testsupport::DescText(manager->MsgBoxNotice.Get());
    }
    static bool Shown(KestoEngine::ZedaDurerurod* c) { return c->get_gameObject()->get_activeSelf(); }

    ChatPanel* panel = nullptr;
};

// ---- The chat line and the mini chat line --------------------------------------------------

TEST_F(ChatScreens, WhoseLineItIsFollowsThePlayersNicknameOnEveryRead)
{
    // A gain line can carry the player's name without being something the player said, so
    // get_IsMine and IsOwnTalk must give different answers for it.
    ChatMessage* gain = System(eChatSystemType::GET, "Me scouted a star");
    gain->Nickname = S("Me");
    ChatMessage* other = Talk(eChatType::NORMAL, "Lee", "hi");
    EXPECT_TRUE(gain->get_IsMine());
    EXPECT_FALSE(gain->IsOwnTalk()) << "a gain line is no talk";
    EXPECT_FALSE(other->get_IsMine());
    // Renaming the player turns the two answers round without touching the lines, so nothing about
    // ownership may be stored in them.
    game::PlayerAssetManager::get_Instance().AssetInfo().NickName = "Lee";
    EXPECT_TRUE(other->get_IsMine());
    EXPECT_TRUE(other->IsOwnTalk());
    EXPECT_FALSE(gain->get_IsMine());
    EXPECT_EQ(ChatMessage::NewClear()->Message.Get(), nullptr);
    const KestoEngine::Color club = ChatMessage::CLUB_U();
    // 105 and 154 are 69 and 9A in hexadecimal, the same red and green as in the [699AFF] tag of a
    // club line.
    EXPECT_FLOAT_EQ(club.r, 105.0f / 255.0f);
    EXPECT_FLOAT_EQ(club.g, 154.0f / 255.0f);
    EXPECT_FLOAT_EQ(club.a, 0.6f);
}

// The stay is counted from the newest line. At 1.9 s a second line comes, 1.9 s later the element
// is still there, and 0.2 s more makes 2.1 s since that line, past the limit of 2.0.
TEST_F(ChatScreens, TheMiniChatLineStaysTwoSecondsAfterItsLastLineThenLeavesAndRefuses)
{
    GameObject* go = NewObject("MiniChatItem");
    auto* slide = go->AddComponent<zunda::TweenPosition>();
    // The tween starts switched off, so finding it on later shows that the element started it.
    slide->set_enabled(false);
    auto* element = go->AddComponent<game::ChatElement>();
    element->Ctor();
    element->LabelText = Label(go, "Label");
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    // Steps the element by hand instead of waiting. Adding 0.5 rounds to the nearest count: with a
    // step of 0.02 s, 1.9 s makes 95 calls, where plain truncation could lose one to a float
    // error.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5f); ++i)
            element->FixedUpdate();
    };
    ASSERT_TRUE(element->SetChatMessage(Talk(eChatType::NORMAL, "Lee", "first")));
    run(1.9f);
    EXPECT_FALSE(element->get_IsLeaving());
    ASSERT_TRUE(element->SetChatMessage(Talk(eChatType::NORMAL, "Lee", "second")));
    EXPECT_EQ(Utf8(element->LabelText->get_text()), "[FFFFFF]Lee: second[-]");
    run(1.9f);
    EXPECT_FALSE(element->get_IsLeaving()) << "a new line gives another 2.0 s";
    run(0.2f);
    EXPECT_TRUE(element->get_IsLeaving());
    EXPECT_TRUE(slide->get_enabled()) << "the position tween plays back";
    // A refused line returns false and must not replace the text that is sliding away. The caller
    // has to look at the result to know that the line was not shown.
    EXPECT_FALSE(element->SetChatMessage(Talk(eChatType::NORMAL, "Lee", "third")));
    EXPECT_EQ(Utf8(element->LabelText->get_text()), "[FFFFFF]Lee: second[-]");
}

// ---- The list --------------------------------------------------------------------------------

TEST_F(ChatScreens, TheListKeeps101RowsAndAClearLineEmptiesIt)
{
    panel->Init();
    for (int i = 0; i < 102; ++i)
        panel->AddItem(Talk(eChatType::NORMAL, "Lee", std::to_string(i)));
    std::vector<std::string> rows = RowTexts();
    ASSERT_EQ(rows.size(), 101u);
    EXPECT_EQ(rows.front(), "[FFFFFF]Lee: 1[-]");
    EXPECT_EQ(rows.back(), "[FFFFFF]Lee: 101[-]");
    // Rows are named in arrival order for the table's name order.
    EXPECT_EQ(Utf8(panel->get_ContentItems()->get_Item(100)->get_gameObject()->get_name()), "00000101");
    panel->AddItem(System(eChatSystemType::CLEAR, ""));
    EXPECT_TRUE(RowTexts().empty());
    // The row objects must be gone from the table right away, not just from the list.
    EXPECT_EQ(panel->m_DragTable->get_transform()->get_childCount(), 0);
}

TEST_F(ChatScreens, TheOwnTalkLineIsMarkedAndLaidOutWider)
{
    panel->Init();
    panel->AddItem(Talk(eChatType::NORMAL, "Me", "mine"));
    panel->AddItem(Talk(eChatType::NORMAL, "Lee", "yours"));
    game::ChatListItem* own = panel->get_ContentItems()->get_Item(0);
    game::ChatListItem* other = panel->get_ContentItems()->get_Item(1);
    // The mark, the left edge and the line width all follow from the line being the player's own;
    // the row of the other writer keeps its mark hidden and has the name underlined as a link.
    EXPECT_TRUE(own->m_Mine->get_activeSelf());
    EXPECT_FLOAT_EQ(own->m_ChatMsg->get_transform()->get_localPosition().x, game::ChatListItem::c_MineX);
    EXPECT_EQ(own->m_ChatMsg->get_lineWidth(), game::ChatListItem::c_MineLineWidth);
    EXPECT_EQ(Utf8(own->m_ChatMsg->get_text()), "[FFFFFF]Me: mine[-]");
    EXPECT_FALSE(other->m_Mine->get_activeSelf());
    EXPECT_EQ(other->get_ChatMessage()->UnderlinedText(), "Lee");
}

TEST_F(ChatScreens, OpeningTakesTheKeptLinesInOrderAndDestroyingHandsTheRowsBack)
{
    auto* kept = game::ChatLink::LineList::New();
    kept->Add(Talk(eChatType::NORMAL, "Lee", "one"));
    kept->Add(System(eChatSystemType::CHANNEL_ENTER, "Channel 3"));
    kept->Add(Talk(eChatType::CLUB, "Ann", "two"));
    Conn().kept = brask::GCHandle(kept);
    // Set away from the default of 3, so the label can show 7 only if opening asks the connection.
    Conn().channel = 7;
    panel->Open(true);
    EXPECT_TRUE(Shown(panel));
    // The three kinds differ in colour, and the system line gets a writer of its own. Its text
    // shows as the key because this world has no entry for it.
    EXPECT_EQ(RowTexts(),
              (Lines{"[FFFFFF]Lee: one[-]", "[FFDBB0]ch_chat_writer_system Channel 3[-]", "[699AFF]Ann: two[-]"}));
    EXPECT_EQ(Utf8(panel->m_EnableChNum->get_text()), "7");
    EXPECT_EQ(Utf8(panel->m_Write->get_defaultText()), "ch_chat_message_input");
    // Destroys the panel at once, which makes it hand its rows over. The panel pointer is dead
    // from here on and must not be used again.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(panel->get_gameObject()));
    auto* handed = static_cast<game::ChatLink::LineList*>(Conn().handed.Target());
    ASSERT_NE(handed, nullptr);
    ASSERT_EQ(handed->get_Count(), 3);
    EXPECT_EQ(handed->get_Item(2)->Text(), "[699AFF]Ann: two[-]");
}

// ---- Channels --------------------------------------------------------------------------------

TEST_F(ChatScreens, TheChannelSwitchesPickTheChannelWrittenToAndTellTheServer)
{
    struct Case
    {
        const char* name;
        bool normal, club, hasClub;
        // The handler to call: OnActivateNormal when true, OnActivateClub when false.
        bool toggleNormal; // else the club switch
        bool state;
        eChatType mode;
        const char* sent;
        bool writable;
    };
    // Sent texts read type, then state: "switch 0 0" is normal chat off, "switch 1 1" club chat
    // on. In the first case no channel is left, so the mode falls to SYSTEM and writing is
    // blocked. In the third, normal chat is still on, yet the club just switched on takes over.
    const Case cases[] = {
        {"normal off, club off: no channel", true, false, false, true, false, eChatType::SYSTEM, "switch 0 0", false},
        {"normal off, club on: the club", true, true, true, true, false, eChatType::CLUB, "switch 0 0", true},
        {"club on with a club: club first", true, false, true, false, true, eChatType::CLUB, "switch 1 1", true},
        {"club off: back to normal", true, true, true, false, false, eChatType::NORMAL, "switch 1 0", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel->get_gameObject()->SetActive(true);
        // The panel is shared by the cases, so what an earlier one sent is dropped first.
        Conn().sent.clear();
        game::ClubManager::get_Instance()->set_IsMyClubExist(c.hasClub);
        // The fields are set directly, which fires no handler. The boxes first get their state
        // before the click, then the clicked one changes, and only then is its handler called, so
        // the handler sees them as after a real click.
        panel->m_ChatNormalChk->mChecked = c.normal;
        panel->m_ChatClubChk->mChecked = c.club;
        (c.toggleNormal ? panel->m_ChatNormalChk : panel->m_ChatClubChk)->mChecked = c.state;
        if (c.toggleNormal)
            panel->OnActivateNormal(c.state);
        else
            panel->OnActivateClub(c.state);
        EXPECT_EQ(panel->get_CurrentChatMode(), c.mode);
        EXPECT_EQ(Conn().sent, (Lines{c.sent}));
        EXPECT_EQ(panel->m_Write->get_enabled(), c.writable);
        EXPECT_FLOAT_EQ(panel->m_SwitchBtnBg->get_alpha(), c.writable ? 1.0f : 0.6f);
    }
    // The third case switched club chat on and the fourth switched it off, and that must have
    // reached the connection as well as the widgets.
    EXPECT_FALSE(Conn().club);
}

TEST_F(ChatScreens, TheClubSwitchWithoutAClubSaysSoAndGoesBackOff)
{
    // The setup leaves the player without a club. The box is checked beforehand because a click
    // would already have changed it when the handler runs.
    panel->m_ChatClubChk->mChecked = true;
    panel->OnActivateClub(true);
    EXPECT_EQ(NoticeText(), "ui_club_main / ui_club_chat_enter_fail");
    // Unchecking the box may run the handler once more, this time with false; the empty record
    // below shows that this sends nothing either.
    EXPECT_FALSE(panel->m_ChatClubChk->get_isChecked());
    EXPECT_TRUE(Conn().sent.empty()) << "nothing went to the chat server for the refused switch";
}

TEST_F(ChatScreens, TheSwitchButtonMovesOnlyToAChannelThatIsOn)
{
    // With the club box off there is nowhere to move to, so the click leaves the mode at normal.
    // Once both boxes are on, one click goes to the club and the next one comes back.
    panel->m_ChatNormalChk->mChecked = true;
    panel->m_ChatClubChk->mChecked = false;
    panel->OnClickSwitchBtn();
    EXPECT_EQ(panel->get_CurrentChatMode(), eChatType::NORMAL);
    EXPECT_EQ(Utf8(panel->m_SwitchBtnLabel->get_text()), "ch_chat_normal_channel_button");
    panel->m_ChatClubChk->mChecked = true;
    panel->OnClickSwitchBtn();
    EXPECT_EQ(panel->get_CurrentChatMode(), eChatType::CLUB);
    EXPECT_EQ(Utf8(panel->m_SwitchBtnLabel->get_text()), "ch_chat_club_channel_button");
    panel->OnClickSwitchBtn();
    EXPECT_EQ(panel->get_CurrentChatMode(), eChatType::NORMAL);
}

TEST_F(ChatScreens, AChannelNumberIsSentOnlyWhenItIsANewNumber)
{
    struct Case
    {
        const char* typed;
        Lines sent;
    };
    // An empty text, the number of the channel already joined and a text that is no number send
    // nothing. Only 7 differs from the current channel 3 and is a number.
    const Case cases[] = {{"", {}}, {"3", {}}, {"x1", {}}, {"7", {"join 7"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Conn().sent.clear();
        panel->OnSubmitChNum(S(c.typed));
        EXPECT_EQ(Conn().sent, c.sent);
        // The field is emptied whether or not anything was sent.
        EXPECT_EQ(Utf8(panel->m_ChNum->get_text()), "");
    }
}

// ---- Writing ---------------------------------------------------------------------------------

TEST_F(ChatScreens, TypedLinesAreSentWithTheirStarsUnlessBlank)
{
    struct Case
    {
        const char* typed;
        eChatType mode;
        Lines sent;
    };
    // A line of nothing but spaces and stars counts as blank, but stars among other characters are
    // sent as typed. Colour tags are taken out, so "[FF0000]red[-] words" goes out as "red words".
    const Case cases[] = {
        {"   ", eChatType::NORMAL, {}},
        {" * ** ", eChatType::NORMAL, {}},
        {"a*b", eChatType::NORMAL, {"talk 0 a*b"}},
        {"[FF0000]red[-] words", eChatType::CLUB, {"talk 1 red words"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Conn().sent.clear();
        panel->m_Write->set_text(S(c.typed));
        panel->m_ChatNormalChk->mChecked = c.mode == eChatType::NORMAL;
        panel->m_ChatClubChk->mChecked = c.mode == eChatType::CLUB;
        // The club must exist before the next call, or switching to club chat would be refused
        // with a notice.
        game::ClubManager::get_Instance()->set_IsMyClubExist(true);
        panel->OnActivateClub(c.mode == eChatType::CLUB);
        // Choosing the channel just above sends a switch message of its own. It is dropped here so
        // that the record holds only what the submit sends.
        Conn().sent.clear();
        panel->OnSubmitChat(S(c.typed));
        EXPECT_EQ(Conn().sent, c.sent);
        EXPECT_EQ(Utf8(panel->m_Write->get_text()), "");
        // The panel has not been opened in this test, so its row list may still be null.
        EXPECT_TRUE(panel->get_ContentItems() == nullptr || panel->get_ContentItems()->get_Count() == 0)
            << "a sent line comes back from the server, it is not added here";
    }
}

TEST_F(ChatScreens, TheInputGuardCountsWideCharactersForMoreThanOne)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The limit is 10.
    const Case cases[] = {
        {"nine ASCII characters", "abcdefghi", true},
        {"ten ASCII characters", "abcdefghij", false},
        {"four three-byte characters count as eight", "\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80", true},
        {"five three-byte characters count as ten", "\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80",
         false},
        {"seven two-byte characters count as ten and a half, rounded down",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false},
        {"six two-byte characters count as nine", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The guard returns the character to let it in and a zero character to keep it out.
        EXPECT_EQ(panel->OnValidateChatContents(S(c.text), u'x'), c.accepted ? u'x' : u'\0');
    }
}

TEST_F(ChatScreens, TheSliderSetsTheBackgroundBetweenTwentyAndEightyPercentAndIsSaved)
{
    struct Case
    {
        float value;
        float alpha;
        const char* label;
    };
    // The opacity is 0.2 + 0.6 times the slider value: 0.5 gives 0.2 + 0.3 = 0.5, shown as "50".
    // The saved value is the slider's own, not this opacity.
    const Case cases[] = {{0.0f, 0.2f, "20"}, {0.5f, 0.5f, "50"}, {1.0f, 0.8f, "80"}};
    // The opacity goes to the background's shown widgets.
    panel->get_gameObject()->SetActive(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        panel->OnSliderChange(c.value);
        EXPECT_NEAR(panel->m_Bg->get_alpha(), c.alpha, 1e-6f);
        EXPECT_EQ(Utf8(panel->m_TranLabel->get_text()), c.label);
        EXPECT_FLOAT_EQ(panel->get_Transparent(), c.value);
    }
    // A value that none of the cases used, so the check after opening cannot pass on one of
    // theirs.
    panel->OnSliderChange(0.25f);
    panel->Open(true);
    EXPECT_FLOAT_EQ(panel->get_Transparent(), 0.25f) << "the saved opacity comes back on opening";
}

// ---- Notices ---------------------------------------------------------------------------------

TEST_F(ChatScreens, TheNoticeStripShowsFirstLinesAndThePopupEveryNoticeOnce)
{
    // The strip and the popup treat the blank second notice differently. In the strip it keeps its
    // place and hides its button, so "Second" does not move up. The popup skips it and makes three
    // lines.
    Conn().notices = {"First notice\nmore of it", "   ", "Second", "Third"};
    panel->Open(true);
    // Place 0 holds the strip's heading, so notice i stands at place i + 1 and shows only the text
    // before its first line break.
    EXPECT_EQ(Utf8(panel->m_NoticeLabels->get_Item(0)->get_text()), "ch_chat_notice_1st");
    EXPECT_EQ(Utf8(panel->m_NoticeLabels->get_Item(1)->get_text()), "First notice");
    EXPECT_FALSE(panel->m_NoticeBtns->get_Item(2)->get_activeSelf()) << "a blank notice shows no button";
    game::ChatNoticePopup* popup = panel->m_ChatNoticePopup.Get();
    // Opened twice because the lines are built anew each time; lines left over from the first
    // opening would make six.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        panel->OnClickNoticeTitle();
        ASSERT_TRUE(Shown(popup));
        // The true includes inactive lines in the search, so a hidden leftover would be counted
        // too.
        brask::Array<brask::Ref<game::ChatNoticeLine>>* lines =
            popup->m_Contents->GetComponentsInChildren<game::ChatNoticeLine>(true);
        ASSERT_EQ(lines->Length(), 3u) << "blank notices make no line";
        EXPECT_EQ(Utf8((*lines)[0]->get_gameObject()->get_name()), "0000");
        EXPECT_EQ(Utf8((*lines)[0]->m_Notice->get_text()), "First notice\nmore of it");
        EXPECT_TRUE((*lines)[0]->m_NoticeLine->get_activeSelf());
        EXPECT_TRUE((*lines)[1]->m_NoticeLine->get_activeSelf());
        EXPECT_FALSE((*lines)[2]->m_NoticeLine->get_activeSelf()) << "the last notice has no separator";
        popup->OnClickCloseBtn();
        EXPECT_EQ(popup->m_Contents->get_transform()->get_childCount(), 0) << "closing destroys the lines";
    }
    Conn().notices.clear();
    // Opened directly on the popup with no chat line, since notices come from the connection.
    popup->Open(true, nullptr);
    EXPECT_EQ(popup->m_Contents->get_transform()->get_childCount(), 0) << "no notices: an empty popup";
}

// ---- Links and the info popups ---------------------------------------------------------------

TEST_F(ChatScreens, ALinkOpensThePopupOfItsLineAndClosesTheOthers)
{
    ChatMessage* card = System(eChatSystemType::GET, "card");
    // What decides the popup for a gain line is the object attached to it, a card here and a stone
    // below.
    card->Card = game::InvenCard::New();
    ChatMessage* stone = System(eChatSystemType::GET, "stone");
    stone->Stone = brask::NewObject<game::VornStone>();
    struct Case
    {
        const char* name;
        ChatMessage* line;
        int shown; // 0 user, 1 card, 2 stone, -1 none
    };
    // The order matters, since nothing is closed between the cases. Opening the card must close
    // the writer's cover, opening the stone must close the card, and the notice line must leave
    // all of them closed.
    const Case cases[] = {{"a talk line: its writer", Talk(eChatType::CLUB, "Lee", "hi"), 0},
                          {"a card gain", card, 1},
                          {"a stone gain", stone, 2},
                          {"a notice: nothing", System(eChatSystemType::NOTICE, "n"), -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel->OpenLink(c.line);
        // The writer popup shows only its back cover until the game server answers.
        EXPECT_EQ(panel->m_ChatUserInfoPopup->m_BackCover->get_activeSelf(), c.shown == 0);
        EXPECT_EQ(Shown(panel->m_ChatCardInfoPopup.Get()), c.shown == 1);
        EXPECT_EQ(Shown(panel->m_ChatStoneInfoPopup.Get()), c.shown == 2);
        EXPECT_EQ(panel->m_ChatStoneInfoPopup->m_BackCover->get_activeSelf(), c.shown == 2);
    }
}

// A found writer's reply frame: the result and one record with the writer's level, account,
// card and club.
std::vector<uint8_t> FoundFrame(const std::string& clubName)
{
    game::SC_FriendFind* reply = game::SC_FriendFind::New();
    // The reply comes first and the record follows directly behind it, both in packed form. The
    // buffer is zeroed, so whatever is not written reads as zero.
    std::vector<uint8_t> frame(game::SC_FriendFind::kPackedSize + game::BasicFriendFindInfo::kPackedSize, 0);
    game::BasicFriendFindInfo record{};
    record.friend_info.friend_lv = 12;
    record.friend_info.friend_sid = 4711;
    // The emblem and the club number are filled in for both cases of the test; only the club's
    // name differs.
    record.friend_info.emblem = 5;
    record.friend_info.club_sid = 88;
    record.friend_info.club_name.SetBytes(clubName);
    brask::Ref<game::ByteArray> head = game::CNetConverter::ObjectToByteArray(reply);
    std::memcpy(frame.data(), head->Data(), game::SC_FriendFind::kPackedSize);
    const uint32_t size = static_cast<uint32_t>(frame.size());
    // The size field lies 2 bytes into the frame. It is written after the reply was copied, since
    // that copy would overwrite it, and it covers the record as well as the reply.
    std::memcpy(frame.data() + 2, &size, sizeof size);
    // The writer gets exactly the room of one record, starting right behind the reply.
    game::ByteWriter w(frame.data() + game::SC_FriendFind::kPackedSize, game::BasicFriendFindInfo::kPackedSize);
    record.Write(w);
    return frame;
}

// The popup is given a raw pointer to these bytes, so they live in a static that stays valid after
// the callback returns.
std::vector<uint8_t>& Received()
{
    static std::vector<uint8_t> bytes;
    return bytes;
}

TEST_F(ChatScreens, TheWriterPopupShowsTheFoundWriterAndTheClubOrItsAbsence)
{
    // The reply object holds only the fixed head of the frame. The popup has to ask for the raw
    // bytes to reach the record behind it, and this callback supplies them.
    game::ServerLink::InstallReceiverExtras(nullptr, [](size_t& length) -> const uint8_t* {
        length = Received().size();
        return Received().data();
    });
    struct Case
    {
        const char* club;
        const char* label;
        int emblem;
        float alpha;
        int searchEntries;
    };
    // An empty club name alone makes the writer clubless, although the record still carries a club
    // number. The label then says so, the sprite fades to 0.6 and the search list stays empty.
    const Case cases[] = {{"Lions", "Lions", 5, 1.0f, 2}, {"", "ui_club_profile_none", 0, 0.6f, 0}};
    panel->get_gameObject()->SetActive(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The frame must be ready before the reply is handed over, because the popup reads it
        // during that call.
        Received() = FoundFrame(c.club);
        game::ChatUserInfoPopup* popup = panel->m_ChatUserInfoPopup.Get();
        // The name in "[12] Lee" comes from this line; the frame supplies the level 12 and sets no
        // name.
        popup->Open(true, Talk(eChatType::NORMAL, "Lee", "hi"));
        game::SC_FriendFind* reply = game::SC_FriendFind::New();
        // The size in the message is that of the whole frame, while the length passed below is
        // only that of the head.
        reply->msgBase.size = static_cast<int32_t>(Received().size());
        popup->OnRecv_SC_FriendFind(reply, game::SC_FriendFind::kPackedSize);
        EXPECT_TRUE(Shown(popup));
        EXPECT_EQ(Utf8(popup->m_ChatUserLabel->get_text()), "[12] Lee");
        EXPECT_EQ(popup->get_Friendsid(), 4711);
        EXPECT_EQ(Utf8(popup->m_ChatUserClubLabel->get_text()), c.label);
        EXPECT_FLOAT_EQ(popup->m_ChatUserClub->GetComponent<zunda::UISprite>()->get_alpha(), c.alpha);
        EXPECT_EQ(popup->get_ClubSearch()->get_Count(), c.searchEntries);
    }
    // Without a club the club button does nothing.
    panel->m_ChatUserInfoPopup->OnClickClubViewBtn();
    EXPECT_FALSE(manager->MsgBoxNotice->IsShown());
}

TEST_F(ChatScreens, TheWriterPopupNamesEachFriendRequestResultAndBlocksWithoutAServer)
{
    struct Case
    {
        int result;
        const char* shown;
    };
    // Result 0 is success and has a title of its own. 7 and 200 give the same server error, so a
    // result with no text of its own still tells the player something.
    const Case cases[] = {{0, "ui_friend_requestnotice2 / ui_friend_requestnotice3"},
                          {1, "ui_friend_friend / Fail"},
                          {2, "ui_friend_friend / ui_friend_overlap_error"},
                          {5, "ui_friend_friend / ui_friend_full_apply_error"},
                          {6, "ui_friend_friend / ch_chat_friend_apply_overlap"},
                          {7, "ui_friend_friend / ui_friend_server_error"},
                          {200, "ui_friend_friend / ui_friend_server_error"}};
    game::ChatUserInfoPopup* popup = panel->m_ChatUserInfoPopup.Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        game::SC_FriendRequest* reply = game::SC_FriendRequest::New();
        reply->result = static_cast<uint8_t>(c.result);
        popup->OnRecv_SC_FriendRequest(reply);
        EXPECT_EQ(NoticeText(), c.shown);
    }
    // A result other than 0 means no writer was found. No record follows, so the length is 0 and
    // only the notice is expected.
    game::SC_FriendFind* missing = game::SC_FriendFind::New();
    missing->result = 1;
    popup->OnRecv_SC_FriendFind(missing, 0);
    EXPECT_EQ(NoticeText(), "ui_friend_searchnotice4 / ui_friend_searchnotice5");

    // Opening gives the popup the name that BlockUser uses. Lee is not blocked yet, so the button
    // can be pressed.
    popup->Open(true, Talk(eChatType::NORMAL, "Lee", "hi"));
    EXPECT_TRUE(popup->m_ChatUserBlock->get_enabled());
    // Blocking goes through the link and needs no reply: the name is recorded, the button goes
    // dead and the blocked mark shows within this one call.
    popup->BlockUser();
    EXPECT_EQ(Conn().blocked, (Lines{"Lee"}));
    EXPECT_FALSE(popup->m_ChatUserBlock->get_enabled());
    EXPECT_TRUE(popup->m_ChatUserBlockOn->get_activeSelf());
    EXPECT_EQ(NoticeText(), "ch_chat_block_complete / ch_chat_block_content");
}
} // namespace
