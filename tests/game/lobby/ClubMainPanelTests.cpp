// The club screen over live objects: the requests its tabs, search, join and cancel send (caught
// at the server link), the lists the replies draw into its rows, the boxes it opens, the club
// change that redraws the chosen tab without a second request, and the founding gates.
#include <gtest/gtest.h>

#include "Runtime/GameCode/CloneObjectBindings.h"

#include <functional>
#include <string>
#include <vector>

#include "game/core/SubScenes.h"
#include "game/dbmanager/DBManager.h"
#include "game/social/ClubInfoBehaviour.h"
#include "game/lobby/ClubListItem.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/lobby/ClubNoticePopup.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h"
#include "zunda/UITable.h"
#include "game/lobby/MyInClub.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/lobby/ClubTestRows.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace clubpaneltest
{
using clubtest::TextRow;
using game::BasicClub;
using game::ClubMainPanel;
using game::eClubTabType;
using game::MSG_COMMAND;
using Lines = std::vector<std::string>;

// The expected row lists below spell out this number of entries, and the search test hands in
// exactly this many clubs, so a change here means changing those lists too.
constexpr int kRows = 4;

// Record is handed over as a plain function and cannot capture a fixture, so the log is a
// function-local static. It outlives each test, so SetUp clears it, and tests clear it again
// before the step they measure.
Lines& Sent()
{
    static Lines sent;
    return sent;
}

// A request as "<command>" or "<command> <field>".
bool Record(game::NetMessage* m, bool)
{
    std::string line;
    // The command decides which message type the pointer is cast to, so a new case must pair the
    // command with its own request type.
    switch (m->msgBase.msg)
    {
        case MSG_COMMAND::CS_CLUB_MEM_CLUBINFO: line = "clubinfo"; break;
        case MSG_COMMAND::CS_CLUB_RECOMMEND_LIST: line = "recommend"; break;
        case MSG_COMMAND::CS_CLUB_JOIN_LIST: line = "joinlist"; break;
        case MSG_COMMAND::CS_CLUB_SEARCH_LIST:
        {
            auto* search = static_cast<game::CS_Club_Search_List*>(m);
            // The quotes keep an empty name visible: a search by id reads "search '' 42", one by
            // name "search 'Orbit' 0".
            line = "search '" + std::string(search->name.View()) + "' " + std::to_string(search->club_sid);
            break;
        }
        case MSG_COMMAND::CS_CLUB_JOIN:
            line = "join " + std::to_string(static_cast<game::CS_Club_Join*>(m)->club_sid);
            break;
        case MSG_COMMAND::CS_CLUB_MEM_CHECKIN:
            line = "checkin " + std::to_string(static_cast<game::CS_Club_Mem_CheckIn*>(m)->club_sid);
            break;
        case MSG_COMMAND::CS_CLUB_MST_INVEST_RESET:
            line = "reset " + std::to_string(static_cast<game::CS_Club_Mst_Invest_Reset*>(m)->club_sid);
            break;
        case MSG_COMMAND::CS_CLUB_MST_NOTICE_UPDATE:
            line = "notice '" + std::string(static_cast<game::CS_Club_Mst_Notice_Update*>(m)->notice.View()) + "'";
            break;
        case MSG_COMMAND::CS_CLUB_JOIN_CANCEL:
            line = "cancel " + std::to_string(static_cast<game::CS_Club_Join_Cancel*>(m)->club_sid);
            break;
        // A request without a case here is still logged, so an unexpected one breaks the
        // comparison of the sent lines instead of passing unnoticed.
        default: line = "other"; break;
    }
    Sent().push_back(line);
    return true;
}

// Everything but the id, name and rank is zero: no master, no notice, no building levels. Tests
// that need those fill them in afterwards.
BasicClub Club(int32_t sid, const char* name)
{
    BasicClub club{};
    club.club_sid = sid;
    club.club_name.SetBytes(name);
    club.club_rank = 2;
    return club;
}

// Ids count from 100 and names from 0, so Clubs(2) is Club0 with id 100 and Club1 with id 101. A
// join sent from the second row therefore reads "join 101".
std::vector<BasicClub> Clubs(int count)
{
    std::vector<BasicClub> clubs;
    for (int i = 0; i < count; ++i)
        clubs.push_back(Club(100 + i, ("Club" + std::to_string(i)).c_str()));
    return clubs;
}

// The base fixture: a live, wired club panel, a message box manager and a server link that ends in
// Record. The derived fixtures add the my-club actions and the notice popup on top of it.
class ClubScreen : public zundatest::ZundaWorld
{
protected:
    // The world comes first because the boxes and the panel are made of its objects. The tables
    // are loaded before the panel is built and woken.
    void SetUp() override
    {
        ZundaWorld::SetUp();
        Sent().clear();
        game::DBManager* db = clubtest::StartClubTest(Record);
        db->LoadResourceXmlText(game::eDB::PROHIBIT, "prohibits",
                                R"(<Prohibits><Prohibit Prohibit_ID="1" Prohibit_Word="darn" Prohibit_sort="1"/>
                                   </Prohibits>)");
        // The first two texts are numbers the founding gates read: level 10 and 50000 gold. The
        // third takes the searched text in place of {0}. Box texts need no entries, since
        // NoticeText compares their ids.
        db->LoadResourceXmlText(game::eDB::TEXT, "texts",
                                "<Texts>" + TextRow("ui_club_create_rank", "10") +
                                    TextRow("ui_club_creation_popup_gold", "50000") +
                                    TextRow("ui_club_join_search_result", "Found: {0}") + "</Texts>");
        boxes = testsupport::NewMsgBoxManager(maker);
        BuildPanel();
    }
    // The link and the tables live outside the world, so they are put back here by hand. Both go
    // before the world takes its objects down.
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::DBManager::ResetForTests();
        ZundaWorld::TearDown();
    }

    void BuildPanel()
    {
        KestoEngine::GameObject* root = NewObject("ClubMainPanel");
        // The root stays inactive while its parts are attached, so that the panel wakes at the end
        // of this method with its fields set, not at AddComponent with empty ones.
        root->SetActive(false);
        panel = root->AddComponent<ClubMainPanel>();
        list = NewObject("ClubListContents", root);
        mine = NewObject("MyClubContents", root);
        // No field of the panel holds these two children. They are reached by name under each
        // tab's contents, so the names must stay as they are.
        for (KestoEngine::GameObject* tab : {list, mine})
        {
            NewObject("INCLUB", tab);
            NewObject("OUTCLUB", tab);
        }
        panel->m_ClubListContentsObj = list;
        panel->m_MyClubCntsObj = mine;
        // The order in which rows are added is the order in which the lists fill them. The club
        // card sits on the same object as the list item, and Rows() reads the name back through
        // it.
        for (int i = 0; i < kRows; ++i)
        {
            KestoEngine::GameObject* row = NewObject(("Row" + std::to_string(i)).c_str(), list);
            auto* card = row->AddComponent<game::ClubInfoBehaviour>();
            card->m_ClubName = NewObject("Name", row)->AddComponent<zunda::UILabel>();
            auto* item = row->AddComponent<game::ClubListItem>();
            item->m_Selected = NewObject("Selected", row);
            item->m_Join = NewObject("Join", row);
            item->m_Joining = NewObject("Joining", row);
            item->m_Ranking = NewObject("Ranking", row);
            panel->m_ClubListItems->Add(item);
        }
        panel->m_SearchList = NewObject("SearchList", list);
        panel->m_SearchResult = NewObject("SearchResult", list)->AddComponent<zunda::UILabel>();
        panel->m_EmptyList = NewObject("EmptyList", list);
        KestoEngine::GameObject* input = NewObject("SearchInput", list);
        panel->m_SearchInput = input->AddComponent<zunda::UIInput>();
        panel->m_SearchInput->label = NewObject("Label", input)->AddComponent<zunda::UILabel>();
        // The join question is a box of the panel's own, apart from the shared notice box that
        // NoticeText reads.
        panel->m_ClubMsg = content::boxtree::ClubMsgBox(maker, root, "ClubMsg");
        root->SetActive(true);
    }

    // The row's club name, or "-" for a hidden row.
    Lines Rows()
    {
        // The active flag is asked first, so a hidden row reads "-" whatever club information it
        // still holds from an earlier list.
        Lines rows;
        for (game::ClubListItem* row : *panel->m_ClubListItems)
            rows.push_back(row->get_gameObject()->get_activeSelf()
                               ? std::string(row->Info()->get_ClubInfo().club_name.View())
                               : std::string("-"));
        return rows;
    }
    // Gives "title id / description id", or "<closed>" when the box is not shown. A box opened
    // without a title leaves the first part empty, as in " / ui_forum_popup_impossible".
    std::string NoticeText()
    {
        game::MsgBoxYNBehaviour* box = boxes->MsgBoxNotice.Get();
        if (!box->IsShown())
            return "<closed>";
        brask::String* title = box->get_TitleID();
        brask::String* desc = box->get_DescID();
        return (title != nullptr ? title->ToUTF8() : "") + " / " + (desc != nullptr ? desc->ToUTF8() : "");
    }
    std::string InputText() { return panel->m_SearchInput->get_text()->ToUTF8(); }

    // A text typed into an input and submitted: what was sent, what the input shows, the box.
    struct TypedCase
    {
        const char* name;
        const char* typed;
        // An empty list means that the text must not be sent at all.
        Lines sent;
        // What the input shows after the submit, which may be cleared, starred, put back or left
        // as typed, depending on the input.
        std::string inputAfter;
        std::string notice;
    };
    // Shared by the club search and the notice input. The checks are expectations, not assertions,
    // so one failing case does not hide the ones after it.
    void CheckTyped(const std::vector<TypedCase>& cases, zunda::UIInput* input,
                    const std::function<void(brask::String*)>& submit)
    {
        for (const TypedCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            Sent().clear();
            // The box is hidden directly, not through its close button, because closing can carry
            // an action of its own: after an empty search result it sends a request, which would
            // land in the log.
            boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
            // The typed text is put into the input as well as passed to the handler, so that
            // inputAfter shows what the handler did to it.
            input->set_text(brask::String::New(c.typed));
            submit(brask::String::New(c.typed));
            EXPECT_EQ(Sent(), c.sent);
            EXPECT_EQ(input->get_text()->ToUTF8(), c.inputAfter);
            EXPECT_EQ(NoticeText(), c.notice);
        }
    }
    // The id 0 means that the player is in no club; the name and rank are then still filled in but
    // do not count. The rank can be chosen for the test of the stored level.
    static game::SC_Club_Mem_ClubInfo* InfoReply(int32_t sid, int32_t rank = 2)
    {
        auto* msg = game::SC_Club_Mem_ClubInfo::New();
        msg->club_info = Club(sid, "Mine");
        msg->club_info.club_rank = rank;
        return msg;
    }
    static int32_t SavedRank()
    {
        // The key comes from the option manager, not from the bare constant, so a lookup with the
        // constant alone could miss the stored value.
        brask::String* key = game::OptionManager::get_Instance()->GetPlayerPrefsKey(
            brask::String::New(ClubMainPanel::c_strSaveClubRank));
        // The fallback of -1 tells "nothing stored" apart from a stored rank, 0 included.
        return KestoEngine::PlayerPrefs::GetInt(key, -1);
    }

    // Both the box manager and the panel's join box are built with this maker.
    testsupport::RuntimeBoxMaker maker;
    // These plain pointers own nothing: the objects belong to the world, whose teardown sweeps
    // them, so no test deletes them.
    game::MsgBoxManager* boxes = nullptr;
    ClubMainPanel* panel = nullptr;
    KestoEngine::GameObject* list = nullptr;
    KestoEngine::GameObject* mine = nullptr;
};

TEST_F(ClubScreen, EveryTabSwitchAsksForTheClubFirstAndTheReplyDrawsTheTab)
{
    // MAX names no tab and leaves the choice to the screen: the list without a club, the own club
    // with one, and the list again when a search is handed in.
    panel->Open(true, eClubTabType::MAX, nullptr);
    EXPECT_EQ(Sent(), Lines{"clubinfo"});
    EXPECT_EQ(panel->m_CurType, eClubTabType::LIST);
    Sent().clear();
    panel->OnRecv_SC_Club_Mem_ClubInfo(InfoReply(0));
    // Without a club the list tab asks for the recommended clubs and the own applications.
    EXPECT_TRUE(list->get_activeSelf());
    EXPECT_FALSE(mine->get_activeSelf());
    // The order counts too: the recommended clubs are asked for before the own applications.
    EXPECT_EQ(Sent(), (Lines{"recommend", "joinlist"}));

    Sent().clear();
    // Stands for the my-club radio turning on. The switch sends its request and changes nothing on
    // screen until the reply is handed in below.
    panel->OnStateChangeMyClub(true);
    EXPECT_EQ(Sent(), Lines{"clubinfo"});
    EXPECT_TRUE(list->get_activeSelf()) << "the new tab waits for the reply";
    panel->OnRecv_SC_Club_Mem_ClubInfo(InfoReply(0));
    EXPECT_TRUE(mine->get_activeSelf());
    // The reply's club id is 0, so the my-club tab shows its part for players without a club and
    // hides the other.
    EXPECT_FALSE(mine->get_transform()->Find(brask::String::New("INCLUB"))->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(mine->get_transform()->Find(brask::String::New("OUTCLUB"))->get_gameObject()->get_activeSelf());
}

// The sub-scene's load opens the screen it carries before the screen wakes when the screen's object
// is loaded inactive: the tab that opening chose is the one chosen, and marked, once the tab radios
// have started, without a club and with one.
TEST_F(ClubScreen, AnOpeningBeforeTheScreenWakesKeepsItsTabChosenAndMarked)
{
    const struct
    {
        const char* name;
        int32_t club;
        const char* chosen;
        eClubTabType tab;
    } cases[] = {{"no club: the list", 0, "TabClubList", eClubTabType::LIST},
                 {"a club: the own club", 7, "TabMyClub", eClubTabType::MYCLUB}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The club state is set before the opening, since that is what the opening chooses the tab
        // by. The second case overwrites the state of the first.
        game::UpdateClubState(*InfoReply(c.club), *game::ClubManager::get_Instance(), 0.0);
        KestoEngine::GameObject* root = NewObject("LoadedClub");
        // Inactive from the start, so adding the screen component does not wake it and Open below
        // really runs before the waking.
        root->SetActive(false);
        auto* screen = root->AddComponent<ClubMainPanel>();
        KestoEngine::GameObject* top = NewObject("Top", root);
        std::vector<std::pair<std::string, zunda::UICheckbox*>> radios;
        for (const char* name : {"TabClubList", "TabMyClub"})
        {
            KestoEngine::GameObject* tab = NewObject(name, top);
            auto* radio = tab->AddComponent<zunda::UICheckbox>();
            // The shared root makes the two checkboxes one radio group, in which checking one
            // unchecks the other.
            radio->radioButtonRoot = top->get_transform();
            radio->checkSprite = NewObject("Checkmark", tab)->AddComponent<zunda::UISprite>();
            // No time passes in this test, so the mark has to jump to its final alpha instead of
            // fading there.
            radio->instantTween = true;
            radios.emplace_back(name, radio);
        }
        screen->m_ClubListRadioBtn = radios[0].second;
        screen->m_MyClubRadioBtn = radios[1].second;
        // The order is the point of the test: open, then wake, then start the radios. Each later
        // step could put a radio's own starting state over the tab that the opening chose.
        screen->Open(true, eClubTabType::MAX, nullptr);
        root->SetActive(true);
        for (const auto& [name, radio] : radios)
            radio->Start();
        for (const auto& [name, radio] : radios)
        {
            // Both radios are checked, so a tab left marked beside the chosen one fails as well as
            // a missing mark.
            const bool chosen = name == c.chosen;
            EXPECT_EQ(radio->get_isChecked(), chosen) << name;
            EXPECT_EQ(radio->checkSprite->get_alpha(), chosen ? 1.0f : 0.0f) << name << "'s mark";
        }
        EXPECT_EQ(screen->m_CurType, c.tab);
        // The screen goes at once, so the next case does not run with two club screens alive.
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root));
    }
}

// The sub-scenes as the club screen's closing reaches them.
struct UnloadRecorder : game::SubScenes
{
    // Reports no sub-scene as loaded, ignores loads and records the kind of each unload in order.
    KestoEngine::ZedaDurerurod* GetLoadedSubScene(game::eSUBSCENE) override { return nullptr; }
    void LoadSubScene(game::eSUBSCENE, KestoEngine::Transform*, std::function<void(KestoEngine::ZedaDurerurod*)>,
                      KestoEngine::GameObject*) override
    {
    }
    void UnloadSubScene(game::eSUBSCENE kind, bool) override { unloaded.push_back(kind); }
    bool get_IsLoadingSpinObjOn() override { return false; }
    std::vector<game::eSUBSCENE> unloaded;
};

// BuildPanel adds no slide-in parts, so the closing has nothing to wait for. The comparison with a
// one-element list also rules out a second unload.
TEST_F(ClubScreen, ClosingWithoutSlideInPartsUnloadsTheClubAtOnce)
{
    UnloadRecorder scenes;
    game::SubScenes::set_Instance(&scenes);
    panel->Open(true, eClubTabType::MAX, nullptr);
    panel->Open(false, eClubTabType::MAX, nullptr);
    // The recorder lives on this test's stack, so the global pointer to it is cleared before the
    // test ends and the teardown runs.
    game::SubScenes::set_Instance(nullptr);
    EXPECT_EQ(scenes.unloaded, std::vector<game::eSUBSCENE>{game::eSUBSCENE::CLUB});
}

// The screen's slide-in parts: the drawn tab slides in those still out; closing slides them all
// out, and only the end of the first one's closing unloads the club level, though the second,
// quicker one has ended before it.
TEST_F(ClubScreen, ClosingSlidesThePartsOutAndTheEndOfTheFirstUnloadsTheClub)
{
    UnloadRecorder scenes;
    game::SubScenes::set_Instance(&scenes);
    std::vector<zunda::TweenPosition*> slides;
    // The first part is the slower one on purpose. If the end of any part, or of the quickest,
    // triggered the unload, it would come too early and the check at 0.3 seconds would fail.
    for (const float seconds : {0.4f, 0.2f})
    {
        KestoEngine::GameObject* part = NewObject("Part", panel->get_gameObject());
        auto* slide = part->AddComponent<zunda::TweenPosition>();
        slide->from = KestoEngine::Vector3(0, -720, 0);
        slide->to = KestoEngine::Vector3(0, 0, 0);
        slide->duration = seconds;
        // The frames below advance real time, so the slide must not follow the scaled game time.
        slide->ignoreTimeScale = true;
        // The slide rests until its part is opened; left enabled, it would start moving with the
        // first frame.
        slide->set_enabled(false);
        panel->m_ComeOutObjList->Add(part->AddComponent<game::SimpleComeOutBehaviour>());
        slides.push_back(slide);
    }
    // Plays frames by hand, 0.02 seconds each. The small margin absorbs rounding: ten sums of 0.02
    // can end just below 0.2, and without it an eleventh frame would run.
    const auto run = [&](double seconds) {
        constexpr double kFrame = 0.02;
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
        {
            AdvanceRealTime(kFrame);
            // Just the enabled slides are updated, as the engine would do, so a finished or
            // waiting one stays still.
            for (zunda::TweenPosition* slide : slides)
                if (slide->get_enabled())
                    slide->Update();
        }
    };
    // Writes one word per part in list order, so a single comparison shows the state of both.
    const auto open = [&] {
        std::string parts;
        for (game::SimpleComeOutBehaviour* part : *panel->m_ComeOutObjList)
            parts += part->IsOpen ? "in " : "out ";
        return parts;
    };

    panel->Open(true, eClubTabType::MAX, nullptr);
    EXPECT_EQ(open(), "out out ") << "the parts wait for the club information";
    panel->OnRecv_SC_Club_Mem_ClubInfo(InfoReply(0));
    EXPECT_EQ(open(), "in in ");
    // Longer than the slower part's 0.4 seconds, so both have arrived before the closing starts.
    run(0.5);
    EXPECT_EQ(slides[0]->get_transform()->get_localPosition(), KestoEngine::Vector3(0, 0, 0));

    panel->Open(false, eClubTabType::MAX, nullptr);
    EXPECT_EQ(open(), "out out ");
    // At 0.3 seconds the second part (0.2) has ended and the first (0.4) has not. The further 0.2
    // below bring the total to 0.5, past the end of both.
    run(0.3);
    EXPECT_TRUE(scenes.unloaded.empty()) << "the first part is still sliding out";
    run(0.2);
    game::SubScenes::set_Instance(nullptr);
    EXPECT_EQ(scenes.unloaded, std::vector<game::eSUBSCENE>{game::eSUBSCENE::CLUB});
    EXPECT_EQ(slides[0]->get_transform()->get_localPosition(), KestoEngine::Vector3(0, -720, 0));
}

TEST_F(ClubScreen, JoiningAtOnceMovesToTheOwnClubWithoutASecondRequest)
{
    panel->Open(true, eClubTabType::MAX, nullptr);
    panel->OnRecv_SC_Club_Mem_ClubInfo(InfoReply(0));
    panel->OpenClubList(Clubs(2));
    Sent().clear();
    // Row 1 holds Club1 with id 101. The request opens the question box and remembers the club;
    // nothing goes out until SendJoin.
    panel->ReqJoinClub(panel->m_ClubListItems->get_Item(1)->get_gameObject());
    EXPECT_TRUE(panel->m_ClubMsg->IsShown());
    panel->SendJoin();
    EXPECT_EQ(Sent(), Lines{"join 101"});

    // A reply for another club is not this screen's.
    Sent().clear();
    // The waiting join is for 101, so a reply for 555 must neither send anything nor use up the
    // waiting one: the right reply still works after it.
    panel->RecvJoinMsg(555, false);
    EXPECT_TRUE(Sent().empty());
    // False means joined at once. The screen then asks for the club information, and that reply,
    // not this one, moves it to the own club.
    panel->RecvJoinMsg(101, false);
    EXPECT_EQ(Sent(), Lines{"clubinfo"});
    Sent().clear();
    panel->OnRecv_SC_Club_Mem_ClubInfo(InfoReply(101, 3));
    // The move to the my-club tab is made by the reply itself. If it went through the ordinary tab
    // switch, a second "clubinfo" would show up here.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(panel->m_CurType, eClubTabType::MYCLUB);
    EXPECT_TRUE(mine->get_activeSelf());
    EXPECT_TRUE(game::ClubManager::get_Instance()->get_IsMyClubExist());
    // The first visit stores the level; no stored level means no effect.
    EXPECT_EQ(SavedRank(), 3);
    // An application (result 8) offers to show the applications instead.
    panel->RecvJoinMsg(101, true);
    EXPECT_TRUE(Sent().empty());
    panel->ReloadJoinList();
    EXPECT_EQ(Sent(), Lines{"joinlist"});
    // The flag records that the applications were asked for on purpose and that their reply is
    // awaited.
    EXPECT_TRUE(panel->m_JoinWaiting);
}

TEST_F(ClubScreen, TheListsFillTheRowsInTheServersOrder)
{
    panel->Open(true, eClubTabType::MAX, nullptr);
    panel->OnRecv_SC_Club_Mem_ClubInfo(InfoReply(0));
    // Fewer clubs than rows: the two clubs fill rows 0 and 1 from the top, and the other two rows
    // are hidden.
    panel->OpenClubList(Clubs(2));
    EXPECT_EQ(Rows(), (Lines{"Club0", "Club1", "-", "-"}));
    EXPECT_FALSE(panel->m_SearchList->get_activeSelf());
    EXPECT_TRUE(panel->m_ClubListItems->get_Item(0)->m_Selected->get_activeSelf());
    EXPECT_TRUE(panel->m_ClubListItems->get_Item(0)->m_Join->get_activeSelf()) << "not in a club: join shows";

    // As many results as rows: row 0 stays empty, so one club fewer shows.
    panel->m_SearchTxt = brask::String::New("Club");
    // No search was submitted here, so the text for the result line was set by hand above; it
    // takes the place of {0} and gives "Found: Club".
    panel->SetSearchClubList(Clubs(kRows));
    EXPECT_EQ(Rows(), (Lines{"-", "Club0", "Club1", "Club2"}));
    EXPECT_TRUE(panel->m_SearchList->get_activeSelf());
    EXPECT_EQ(panel->m_SearchResult->get_text()->ToUTF8(), "Found: Club");

    // No results: the box opens; closing it asks for the recommended clubs.
    Sent().clear();
    panel->SetSearchClubList({});
    EXPECT_EQ(NoticeText(), "ui_club_list_title / ui_club_join_search_result_content");
    // Here the close button itself is pressed, because the request hangs on the closing. Hiding
    // the box's object would not send it.
    boxes->MsgBoxNotice->OnClickCloseBtn();
    EXPECT_EQ(Sent(), Lines{"recommend"});

    // An empty recommended list shows its notice and hides every row.
    panel->OpenClubList({});
    EXPECT_TRUE(panel->m_EmptyList->get_activeSelf());
    EXPECT_EQ(Rows(), (Lines{"-", "-", "-", "-"}));
}

TEST_F(ClubScreen, SearchTextsThatAreNotSent)
{
    // Spaces at both ends are cut before sending, and text of nothing but stars and spaces counts
    // as empty. Both clear the input. A filtered word instead stays there with stars in its place,
    // so the player can correct it. A search by name sends the club id 0.
    CheckTyped(
        {
            {"spaces", "   ", {}, "", "<closed>"},
            {"stars only", " ** * ", {}, "", "<closed>"},
            {"a filtered word", "darn club", {}, "*** club", " / ui_forum_popup_impossible"},
            {"a name", "  Orbit  ", {"search 'Orbit' 0"}, "", "<closed>"},
        },
        panel->m_SearchInput.Get(), [&](brask::String* typed) { panel->OnSubmitName(typed); });
}

TEST_F(ClubScreen, AHandedInSearchWhileInAClubAsksForNoApplications)
{
    game::ClubManager* clubs = game::ClubManager::get_Instance();
    // The player is in club 7 before the panel starts, so MAX alone would choose the own club; the
    // handed-in search is what turns the choice to the list.
    game::UpdateClubState(*InfoReply(7), *clubs, 0.0);
    panel->Start();
    auto* search = ClubMainPanel::ObjectList::New();
    int32_t sid = 42;
    // The order in the list is fixed: first the club id as a boxed 32-bit integer, then the club
    // name as a string.
    search->Add(static_cast<brask::Object*>(brask_value_box(brask::ClassOf<int32_t>(), &sid)));
    search->Add(brask::String::New("Rivals"));
    panel->Open(true, eClubTabType::MAX, search);
    EXPECT_EQ(panel->m_CurType, eClubTabType::LIST);
    Sent().clear();
    panel->OnRecv_SC_Club_Mem_ClubInfo(InfoReply(7));
    // The search goes by id with an empty name; "Rivals" serves the result line alone. No
    // "joinlist" follows, since a member has no applications to show.
    EXPECT_EQ(Sent(), Lines{"search '' 42"});
    // The search is used up by the reply, so later club information does not run it again.
    EXPECT_EQ(panel->m_tempSearch.Get(), nullptr);
    panel->SetSearchClubList(Clubs(1));
    EXPECT_EQ(panel->m_SearchResult->get_text()->ToUTF8(), "Found: Rivals");
    // Search results start at row 1, so the single club is found there and not in row 0.
    EXPECT_FALSE(panel->m_ClubListItems->get_Item(1)->m_Join->get_activeSelf()) << "in a club: no join";
    EXPECT_TRUE(panel->m_ClubListItems->get_Item(1)->m_Ranking->get_activeSelf());
    // Start was called by hand in this test, so its counterpart is as well.
    panel->OnDestroy();
}

TEST_F(ClubScreen, FoundingNeedsTheLevelFirstAndThenTheGold)
{
    struct Case
    {
        const char* name;
        uint16_t level;
        int64_t gold;
        std::string notice;
    };
    // The limits come from the texts loaded in SetUp, and both values are enough when just
    // reached: level 10 passes and 9 does not, 50000 gold passes and 49999 does not. The first
    // case fails both gates and must name the level, which fixes the order of the checks.
    const Case cases[] = {
        {"low level and no gold", 9, 0, "ui_club_creation_popup_title / ui_club_creation_popup_error5"},
        {"level but too little gold", 10, 49999, "ui_club_creation_popup_title / ui_club_creation_popup_error2"},
        {"both", 10, 50000, "<closed>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A box left open by the case before would make the last case read its ids instead of
        // "<closed>".
        boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
        game::PlayerAssetManager::get_Instance().AssetInfo().HomeLv = c.level;
        game::PlayerAssetManager::get_Instance().AssetInfo().Gold = c.gold;
        panel->OnClickCreateClub();
        EXPECT_EQ(NoticeText(), c.notice);
    }
}

TEST_F(ClubScreen, CancellingSendsTheRowsClubAndReloadsTheApplications)
{
    panel->Open(true, eClubTabType::MAX, nullptr);
    panel->OnRecv_SC_Club_Mem_ClubInfo(InfoReply(0));
    // This stores the applications; the toggle on the next line is what draws them into the rows.
    panel->SetJoinClubList(Clubs(1));
    panel->OnStateJoinClubList(true);
    EXPECT_EQ(Rows(), (Lines{"Club0", "-", "-", "-"}));
    EXPECT_TRUE(panel->m_ClubListItems->get_Item(0)->m_Joining->get_activeSelf());
    Sent().clear();
    // The club is taken from the row's object: row 0 shows Club0, so id 100 is sent. The reply
    // then asks for the applications again.
    panel->ReqCancelJoinClub(panel->m_ClubListItems->get_Item(0)->get_gameObject());
    panel->RecvJoinCancelMsg();
    EXPECT_EQ(Sent(), (Lines{"cancel 100", "joinlist"}));
    // The reloaded list is empty: the toggle's box says there are none.
    panel->SetJoinClubList({});
    panel->OnStateJoinClubList(true);
    EXPECT_EQ(NoticeText(), "ui_club_join_apply_fail_title / ui_club_join_apply_fail_content");
}
// The my-club actions on a clock the test sets (seconds of local time).
int64_t s_NowTicks = 0;
// The clock source is a plain function, so the time it returns is kept in a variable outside the
// fixture.
int64_t Now()
{
    return s_NowTicks;
}

class MyClubActions : public ClubScreen
{
protected:
    void SetUp() override
    {
        ClubScreen::SetUp();
        // The test clock is in place before the component wakes, so nothing in it sees the
        // machine's time.
        System::SetDateTimeNowSource(&Now);
        SetNow(1000.0);
        KestoEngine::GameObject* root = NewObject("MyInClub");
        root->SetActive(false);
        actions = root->AddComponent<game::MyInClub>();
        actions->PossibleBtnAttendRewardObject = NewObject("BtnAttend", root);
        actions->ImpossibleBtnAttendRewardObject = NewObject("BtnAttendWait", root);
        // The countdown label hangs under the waiting button, so it is visible just while that
        // button is.
        remain = NewObject("LabelRemainTime", actions->ImpossibleBtnAttendRewardObject.Get())
                     ->AddComponent<zunda::UILabel>();
        actions->BtnClubResetObject = NewObject("BtnReset", root);
        KestoEngine::GameObject* points = NewObject("Points", root);
        // The component gets the parent alone; the label below is found through it by its name.
        actions->ParentPointInfo = points->get_transform();
        point = NewObject("LabelPoint", points)->AddComponent<zunda::UILabel>();
        root->SetActive(true);
    }
    // The clock source is global and is given back first, so later tests do not run on the frozen
    // time.
    void TearDown() override
    {
        System::SetDateTimeNowSource(nullptr);
        ClubScreen::TearDown();
    }
    static void SetNow(double seconds)
    {
        s_NowTicks = static_cast<int64_t>(seconds * System::DateTime::kTicksPerSecond);
    }
    // The club 7 of master 77 with its building levels, the member's check-in `coolTime` away.
    static void Join(std::initializer_list<uint8_t> levels, int32_t coolTime = 0)
    {
        game::SC_Club_Mem_ClubInfo* msg = InfoReply(7);
        msg->club_info.master_sid = 77;
        msg->club_info.invest_point = 12;
        int i = 0;
        for (uint8_t level : levels)
            msg->club_info.invest[i++] = level;
        msg->my_info.checkin_cooltime = coolTime;
        // The wait is counted from the clock's present moment, so SetNow must come before Join. A
        // later SetNow then moves time on while the check-in moment stays.
        game::UpdateClubState(*msg, *game::ClubManager::get_Instance(), game::ClubManager::NowSeconds());
    }
    bool CheckInShown() { return actions->PossibleBtnAttendRewardObject->get_activeSelf(); }
    std::string Remaining() { return remain->get_text() != nullptr ? remain->get_text()->ToUTF8() : ""; }

    game::MyInClub* actions = nullptr;
    zunda::UILabel* remain = nullptr;
    zunda::UILabel* point = nullptr;
};

TEST_F(MyClubActions, TheCheckInCountsDownToItsMoment)
{
    struct Case
    {
        const char* name;
        int32_t coolTime;
        double after;
        bool shown;
        const char* remaining;
    };
    // The moment itself still counts as waiting; the button appears after it. 90000 seconds are
    // one day and one hour, shown as 01:00:00 without the day. After 86400 of them 3600 are left,
    // which reads the same.
    const Case cases[] = {
        {"at the moment itself", 0, 0.0, false, "00:00:00"},
        {"a second later", 0, 1.0, true, ""},
        {"an hour to go", 3600, 0.0, false, "01:00:00"},
        {"25 hours: the day is not shown", 90000, 0.0, false, "01:00:00"},
        {"25 hours, a day later", 90000, 86400.0, false, "01:00:00"},
        {"25 hours, at their end", 90000, 90001.0, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetNow(1000.0);
        Join({1, 1, 1, 1, 1}, c.coolTime);
        // The label is not written when the button shows, so without this the text of the case
        // before would still be there.
        remain->set_text(brask::String::New(""));
        SetNow(1000.0 + c.after);
        actions->SetAttendReward();
        EXPECT_EQ(CheckInShown(), c.shown);
        EXPECT_EQ(actions->ImpossibleBtnAttendRewardObject->get_activeSelf(), !c.shown);
        EXPECT_EQ(Remaining(), c.remaining);
    }
}

TEST_F(MyClubActions, ASuccessfulCheckInStartsTheDayAtOnce)
{
    Join({1, 1, 1, 1, 1});
    actions->SetMyInClub();
    EXPECT_EQ(point->get_text()->ToUTF8(), "12");
    actions->AttendRewardBtnClick();
    EXPECT_EQ(Sent(), Lines{"checkin 7"});
    Sent().clear();
    game::SC_Club_Mem_CheckIn* reply = game::SC_Club_Mem_CheckIn::New();
    actions->OnRecv_SC_Club_Mem_CheckIn(reply);
    // The wait starts at 23 hours from the reply itself, without new club information; the clock
    // has not moved since, so the full time is shown.
    EXPECT_EQ(Remaining(), "23:00:00");
    EXPECT_EQ(NoticeText(), "ui_club_attendance_button / ui_club_attendance_content");
    EXPECT_TRUE(Sent().empty());
    // Closing the box asks for the club again.
    boxes->MsgBoxNotice->OnClickCloseBtn();
    EXPECT_EQ(Sent(), Lines{"clubinfo"});
    // Another refusal than 3 asks at once, without a box.
    Sent().clear();
    boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
    reply->result = 4;
    actions->OnRecv_SC_Club_Mem_CheckIn(reply);
    EXPECT_EQ(Sent(), Lines{"clubinfo"});
    EXPECT_EQ(NoticeText(), "<closed>");
}

TEST_F(MyClubActions, OnlyTheMasterResetsAndOnlyRaisedBuildingsWithEnoughGold)
{
    // The handle is compared with the club's master, 77 in Join, so 78 is an ordinary member.
    game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 78;
    Join({1, 1, 1, 1, 1});
    actions->SetMyInClub();
    EXPECT_FALSE(actions->BtnClubResetObject->get_activeSelf()) << "a member sees no reset";
    game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 77;
    actions->SetMyInClub();
    EXPECT_TRUE(actions->BtnClubResetObject->get_activeSelf());

    // With every building at level 1 there is nothing to take back, so the notice opens in place
    // of the question.
    actions->ClubSkillResetBtnClick();
    EXPECT_EQ(NoticeText(), "ui_club_build_reset_fail_title / ui_club_build_reset_fail_content");
    EXPECT_FALSE(boxes->MsgBoxYN->IsShown());

    boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
    // One building above level 1 is enough for the question to open.
    Join({1, 2, 1, 1, 1});
    actions->ClubSkillResetBtnClick();
    EXPECT_TRUE(boxes->MsgBoxYN->IsShown());
    // The gold is judged when the question is answered. The price is 300000: one less opens the
    // refusal and sends nothing, the exact amount sends the reset.
    game::PlayerAssetManager::get_Instance().AssetInfo().Gold = 299999;
    actions->OKClubSkillReset();
    EXPECT_EQ(NoticeText(), "ui_ch_specialization_reset / ui_ch_specialization_reset_fail");
    EXPECT_TRUE(Sent().empty());
    game::PlayerAssetManager::get_Instance().AssetInfo().Gold = 300000;
    actions->OKClubSkillReset();
    EXPECT_EQ(Sent(), Lines{"reset 7"});
}
// The notice popup on the own club's card, its line made from a prefab.
class ClubNotice : public ClubScreen
{
protected:
    void SetUp() override
    {
        ClubScreen::SetUp();
        InstallCloningIntoBindings(); // the notice line is made from its prefab
        clubtest::RegisterPhysicsOnce();
        card = NewObject("MyClubNotice")->AddComponent<game::ClubInfoBehaviour>();
        card->m_ClubNotice = NewObject("Notice", card->get_gameObject())->AddComponent<zunda::UILabel>();
        KestoEngine::GameObject* node = NewObject("ClubNoticePopup", card->get_gameObject());
        // The popup starts closed and is never woken by being shown during setup; Awake is called
        // by hand below, once its parts are in place.
        node->SetActive(false);
        popup = node->AddComponent<game::ClubNoticePopup>();
        popup->m_Contents = NewObject("Contents", node)->AddComponent<zunda::UITable>();
        // The line template hangs beside the contents table, not in it, so LineCount does not
        // count it.
        KestoEngine::GameObject* prefab = NewObject("Line", node);
        auto* line = prefab->AddComponent<game::ChatNoticeLine>();
        line->m_Notice = NewObject("Text", prefab)->AddComponent<zunda::UILabel>();
        prefab->SetActive(false);
        popup->m_LinePrefab = prefab;
        popup->m_NoticeModify = NewObject("BtnModify", node);
        KestoEngine::GameObject* input = NewObject("Input", node);
        popup->m_NoticeInput = input->AddComponent<zunda::UIInput>();
        popup->m_NoticeInput->label = NewObject("Label", input)->AddComponent<zunda::UILabel>();
        popup->Awake();
    }
    void TearDown() override
    {
        // The popup's disabling destroys its lines: it goes on its own, before the world's sweep.
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(card->get_gameObject()));
        ClubScreen::TearDown();
    }
    // The player is always 77, so passing 77 makes them the master and another number an ordinary
    // member.
    static void JoinWithNotice(int32_t master)
    {
        game::SC_Club_Mem_ClubInfo* msg = InfoReply(7);
        msg->club_info.master_sid = master;
        msg->club_info.club_notice.SetBytes("Train on Friday");
        game::UpdateClubState(*msg, *game::ClubManager::get_Instance(), 0.0);
        game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 77;
    }
    // Inactive lines are counted too, so a line that was hidden but not removed would show up.
    size_t LineCount() { return popup->m_Contents->GetComponentsInChildren<game::ChatNoticeLine>(true)->Length(); }

    game::ClubInfoBehaviour* card = nullptr;
    game::ClubNoticePopup* popup = nullptr;
};

TEST_F(ClubNotice, ThePopupShowsOneLineAndOnlyTheMasterEdits)
{
    popup->Open(true);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf()) << "without a club nothing opens";
    JoinWithNotice(5);
    // Reopening must not pile up lines: each closing removes the line that the opening made, so
    // the count stays at one.
    for (int i = 0; i < 3; ++i)
    {
        popup->Open(true);
        EXPECT_EQ(LineCount(), 1u);
        popup->OnClickCloseBtn();
    }
    popup->Open(true);
    EXPECT_FALSE(popup->m_NoticeModify->get_activeSelf());
    // This is the club search's input on the panel, which the popup must leave alone; the notice
    // goes into the popup's own input, checked next.
    EXPECT_EQ(InputText(), "");
    EXPECT_EQ(popup->m_NoticeInput->get_text()->ToUTF8(), "Train on Friday");
    popup->OnClickCloseBtn();
    JoinWithNotice(77);
    popup->Open(true);
    EXPECT_TRUE(popup->m_NoticeModify->get_activeSelf());
}

TEST_F(ClubNotice, OnlyANewCleanNoticeIsSentAndItsClubInformationRefreshesTheCard)
{
    JoinWithNotice(77);
    popup->Open(true);
    // The trimmed text is compared with the present notice. An unchanged or starred-only text is
    // not sent and puts the present notice back, where the search input would be cleared. A new
    // notice is sent trimmed while the input keeps its spaces.
    CheckTyped(
        {
            {"the same with spaces", "  Train on Friday  ", {}, "Train on Friday", "<closed>"},
            {"stars only", "***", {}, "Train on Friday", "<closed>"},
            {"a filtered word", "darn rain", {}, "*** rain", " / ui_forum_popup_impossible"},
            {"a new notice", " Train on Monday ", {"notice 'Train on Monday'"}, " Train on Monday ", "<closed>"},
        },
        popup->m_NoticeInput.Get(), [&](brask::String* typed) { popup->OnSubmitNotice(typed); });
    Sent().clear();
    // The reply to the update carries no text to the card; it asks for the club information, and
    // that reply below both redraws the card and closes the popup.
    popup->OnRecv_SC_Club_Mst_Notice_Update(game::SC_Club_Mst_Notice_Update::New());
    EXPECT_EQ(Sent(), Lines{"clubinfo"});
    game::SC_Club_Mem_ClubInfo* info = InfoReply(7);
    info->club_info.club_notice.SetBytes("Train on Monday");
    popup->OnRecv_SC_Club_Mem_ClubInfo(info);
    EXPECT_EQ(card->m_ClubNotice->get_text()->ToUTF8(), "Train on Monday");
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
}
} // namespace clubpaneltest
