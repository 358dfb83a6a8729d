// Founding a club over live objects: the wizard's pages and its finish action, the name page's
// checks of the name and introduction with their boxes, the name input's weighted limit, the
// join type and the create reply (the request caught at the server link).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/lobby/ClubCreate.h"
#include "game/lobby/ClubEmblemPickers.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/lobby/ClubTestRows.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIGrid.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace clubcreatetest
{
// Counts the runs of the wizard's finish action.
class FinishProbe : public brask::Object
{
    // Makes the probe a runtime class, which is what allows an action to be bound to its method by
    // name.
    BRASK_CLASS(FinishProbe, brask::Object)
public:
    void Done() { ++runs; }
    // Read as 0 before any run, so the tests depend on a new probe starting from zero.
    int32_t runs;
};
} // namespace clubcreatetest

// The method name given here has to match the "Done" string passed to ActionOf, because the action
// is looked up by that name and not by a C++ pointer.
void clubcreatetest::FinishProbe::Register(brask::ClassBuilder<FinishProbe>& c)
{
    c.Name("", "ClubCreateFinishProbe").Method("Done", &FinishProbe::Done);
}

namespace clubcreatetest
{
// Holds the request messages themselves, as plain pointers, so the tests can read their fields.
// SetUp empties it so that no pointer from an earlier test is followed.
std::vector<game::CS_Club_Create*>& Sent()
{
    static std::vector<game::CS_Club_Create*> sent;
    return sent;
}

// The command number decides whether the downcast is valid, so it is tested first. Other messages
// are answered with true as well but not kept, which leaves the count of create requests exact.
bool Record(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_CLUB_CREATE)
        Sent().push_back(static_cast<game::CS_Club_Create*>(m));
    return true;
}

// Builds the wizard with three pages, mark, name and complete, that share its request message. The
// name page fills in the texts and sends the request, and the complete page shows the result and
// ends the run.
class ClubCreation : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        clubtest::RegisterPhysicsOnce();
        Sent().clear();
        // Gives the filter two words of different sorts. The tests use one inside a longer club
        // name ("bossclub") and the other in an introduction ("darn it"), so a match inside a text
        // is enough for a refusal.
        clubtest::StartClubTest(Record)->LoadResourceXmlText(
            game::eDB::PROHIBIT, "prohibits",
            R"(<Prohibits><Prohibit Prohibit_ID="1" Prohibit_Word="darn" Prohibit_sort="1"/>
               <Prohibit Prohibit_ID="2" Prohibit_Word="boss" Prohibit_sort="2"/></Prohibits>)");
        boxes = testsupport::NewMsgBoxManager(maker);

        KestoEngine::GameObject* root = NewObject("ClubCreate");
        // The wizard stays hidden while it is wired up, so the tests can see that Open is what
        // shows it.
        root->SetActive(false);
        wizard = root->AddComponent<game::ClubCreate>();
        wizard->m_PrevBtn = NewObject("PrevBtn", root);
        KestoEngine::GameObject* markPage = NewObject("Mark", root);
        KestoEngine::GameObject* namePage = NewObject("Name", root);
        namePage->SetActive(false);
        page = namePage->AddComponent<game::ClubCreate_Name>();
        page->m_ClubCreate = wizard;
        page->m_ClubName = Input(namePage, "ClubName");
        // The weight test counts against this limit of 12.
        page->m_ClubName->maxChars = 12;
        page->m_ClubIntro = Input(namePage, "ClubIntro");
        page->m_JoinTypeMsgBox = NewObject("JoinTypeBox", namePage);
        KestoEngine::GameObject* completePage = NewObject("Complete", root);
        completePage->SetActive(false);
        complete = completePage->AddComponent<game::ClubCreate_Complete>();
        complete->m_ClubCreate = wizard;
        complete->m_ClubName = NewObject("Name", completePage)->AddComponent<zunda::UILabel>();
        // The list order is the page order: mark at 0, name at 1, complete at 2. The tests rely on
        // it when they take item 0 as the first page and step once to reach the name page.
        for (KestoEngine::GameObject* p : {markPage, namePage, completePage})
            wizard->m_ClubCreateOrder->Add(p);
        probe = brask::NewObject<FinishProbe>();
    }
    // The send hook goes first, so nothing sent during the tear-down reaches Record; the tables
    // follow and the object world goes last.
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::DBManager::ResetForTests();
        ZundaWorld::TearDown();
    }

    // Each input gets a label of its own on a child object, so the name and the introduction do
    // not write over each other.
    zunda::UIInput* Input(KestoEngine::GameObject* parent, const char* name)
    {
        KestoEngine::GameObject* go = NewObject(name, parent);
        auto* input = go->AddComponent<zunda::UIInput>();
        input->label = NewObject("Label", go)->AddComponent<zunda::UILabel>();
        return input;
    }
    // One step from the first page reaches the name page. It goes past the mark page without its
    // Next button, so no emblem is chosen and a test that needs one sets it in the message.
    void OpenOnNamePage()
    {
        wizard->Open(game::boxes::ActionOf(probe.Get(), brask::ClassOf<FinishProbe>(), "Done"));
        wizard->ProceedNext();
    }
    // Folds the box into one string, "title / description", so a single comparison covers both
    // keys. A box without a title gives an empty first part, as in " / ui_forum_popup_impossible",
    // and a hidden box gives "<closed>" whatever keys it still holds.
    std::string NoticeText()
    {
        game::MsgBoxYNBehaviour* box = boxes->MsgBoxNotice.Get();
        if (!box->IsShown())
            return "<closed>";
        brask::String* title = box->get_TitleID();
        return (title != nullptr ? title->ToUTF8() : "") + " / " + box->get_DescID()->ToUTF8();
    }
    static std::string TextOf(zunda::UIInput* input) { return input->get_text()->ToUTF8(); }

    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = nullptr;
    game::ClubCreate* wizard = nullptr;
    game::ClubCreate_Name* page = nullptr;
    game::ClubCreate_Complete* complete = nullptr;
    brask::Ref<FinishProbe> probe;
};

// Going back from the first page abandons the founding: the wizard hides, but the finish action
// must not run, since no club came of it.
TEST_F(ClubCreation, BackFromTheFirstPageClosesWithoutTheFinishAction)
{
    wizard->Open(game::boxes::ActionOf(probe.Get(), brask::ClassOf<FinishProbe>(), "Done"));
    EXPECT_TRUE(wizard->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(wizard->m_ClubCreateOrder->get_Item(0)->get_activeSelf());
    wizard->OnClickPrevBtn();
    EXPECT_FALSE(wizard->get_gameObject()->get_activeSelf());
    EXPECT_EQ(probe->runs, 0);
}

TEST_F(ClubCreation, TheNamePageChecksBothTextsInOrder)
{
    struct Case
    {
        const char* name;
        const char* clubName;
        const char* intro;
        std::string notice;
        std::string nameAfter;
        std::string introAfter;
        bool confirmShown;
    };
    // The name is judged before the introduction, and the first failure ends the checks. The field
    // at fault is emptied and the other kept, so "Or*bit" is lost while "Hello" stays. Two blanks
    // count as an empty introduction. A space is refused in the name but accepted inside the
    // introduction "Hello there". The accepted case has to come last, because the request is read
    // after the loop.
    const Case cases[] = {
        {"an empty name", "", "Hello", "ui_club_creation_popup_title / ui_club_information_popup_content1", "", "Hello",
         false},
        {"an inner space", "Orbit FC", "Hello", " / ui_forum_popup_impossible", "", "Hello", false},
        {"a star", "Or*bit", "Hello", " / ui_forum_popup_impossible", "", "Hello", false},
        {"a filtered name", "bossclub", "Hello", " / ui_forum_popup_impossible", "", "Hello", false},
        {"an empty introduction", "Orbit", "  ", "ui_club_creation_popup_title / ui_club_information_popup_content2",
         "Orbit", "", false},
        {"a filtered introduction", "Orbit", "darn it", " / ui_forum_popup_impossible", "Orbit", "", false},
        {"letters, digits and Hangul", "Orbit7\xEA\xB0\x80", "Hello there", "<closed>", "Orbit7\xEA\xB0\x80",
         "Hello there", true},
    };
    // The page is opened once for all the cases, so each one also shows that the page can be used
    // again after a refusal.
    OpenOnNamePage();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both boxes keep their state between cases. Hiding them here means that a shown box was
        // opened by this case.
        boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
        page->m_JoinTypeMsgBox->SetActive(false);
        page->m_ClubName->set_text(brask::String::New(c.clubName));
        page->m_ClubIntro->set_text(brask::String::New(c.intro));
        page->OnClickNext();
        EXPECT_EQ(NoticeText(), c.notice);
        EXPECT_EQ(TextOf(page->m_ClubName.Get()), c.nameAfter);
        EXPECT_EQ(TextOf(page->m_ClubIntro.Get()), c.introAfter);
        EXPECT_EQ(page->m_JoinTypeMsgBox->get_activeSelf(), c.confirmShown);
    }
    // Next stored the accepted texts in the wizard's request before anything was sent. The three
    // Hangul bytes arrive whole.
    EXPECT_EQ(std::string(wizard->ClubCreateMsg->name.View()), "Orbit7\xEA\xB0\x80");
    EXPECT_EQ(std::string(wizard->ClubCreateMsg->introduce.View()), "Hello there");
}

// The validator gets the text so far and the next character, and returns that character to accept
// it or zero to drop it.
TEST_F(ClubCreation, TheNameInputWeighsWideCharactersDouble)
{
    const std::string eleven(11, 'a');
    // Eleven letters weigh 11, and one more makes exactly 12, which still fits.
    EXPECT_EQ(page->OnValidateClubName(brask::String::New(eleven), u'b'), u'b');
    // Here the text already weighs 12, so the next letter would make 13 and is dropped.
    EXPECT_EQ(page->OnValidateClubName(brask::String::New(eleven + "a"), u'b'), u'\0');
    std::string sixHangul;
    for (int i = 0; i < 6; ++i)
        sixHangul += "\xEA\xB0\x80"; // U+AC00, three bytes: weight 2
    // Six syllables of weight 2 already fill the limit of 12, although the text has just six
    // characters.
    EXPECT_EQ(page->OnValidateClubName(brask::String::New(sixHangul), u'b'), u'\0');
    // A limit of 0 does not mean unlimited: even the first letter, of weight 1, is over it.
    page->m_ClubName->maxChars = 0;
    EXPECT_EQ(page->OnValidateClubName(brask::String::New(""), u'b'), u'\0');
}

// Follows one founding from the request through a refusal to success, then checks that the wizard
// can start again with nothing carried over.
TEST_F(ClubCreation, TheRequestIsSentAndItsReplyEndsTheRunOnce)
{
    OpenOnNamePage();
    // Set by hand, since OpenOnNamePage goes past the page where the emblem is chosen.
    wizard->ClubCreateMsg->emblem = 3007;
    // Invite is chosen first and then free, so the join type sent must follow the later choice.
    page->OnStateJoinInvite(true);
    page->OnStateJoinFree(true);
    page->m_ClubName->set_text(brask::String::New("Orbit"));
    page->m_ClubIntro->set_text(brask::String::New("Hello"));
    // Next only checks the texts and opens the confirmation; it is the Yes below that sends the
    // request.
    page->OnClickNext();
    page->OnClickYesBtn();
    // Fatal, because the next lines read the first entry and an empty list would be read out of
    // bounds.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0]->join_type, 0);
    EXPECT_EQ(Sent()[0]->emblem, 3007);
    EXPECT_FALSE(page->m_JoinTypeMsgBox->get_activeSelf());

    // A refusal names its reason and leaves the page as it is.
    game::SC_Club_Create* reply = game::SC_Club_Create::New();
    // The refusal code becomes the end of the text key, so 3 reads ui_club_creation_popup_error3.
    reply->result = 3;
    page->OnRecv_SC_Club_Create(reply);
    EXPECT_EQ(NoticeText(), "ui_club_creation_popup_title / ui_club_creation_popup_error3");
    EXPECT_TRUE(page->get_gameObject()->get_activeSelf());

    reply = game::SC_Club_Create::New();
    // The result is left at its starting value, which the page takes as success and moves on to
    // the last page.
    page->OnRecv_SC_Club_Create(reply);
    EXPECT_TRUE(complete->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(wizard->get_Complete());
    EXPECT_FALSE(wizard->m_PrevBtn->get_activeSelf()) << "the last page has no way back";
    // The complete page shows the name typed on the name page, so it has travelled between them.
    EXPECT_EQ(complete->m_ClubName->get_text()->ToUTF8(), "Orbit");
    complete->OnClickNext();
    EXPECT_FALSE(wizard->get_gameObject()->get_activeSelf());
    EXPECT_EQ(probe->runs, 1);
    // The finish action belongs to one run and is used up by the first ending. Closing the wizard
    // once more must not run it a second time.
    wizard->OnClickCloseBtn();
    EXPECT_EQ(probe->runs, 1);

    // A new run starts from an empty request.
    OpenOnNamePage();
    // The emblem 3007 and the name "Orbit" of the finished run must be gone, or a second club
    // would start with the first one's choices.
    EXPECT_EQ(wizard->ClubCreateMsg->emblem, 0);
    EXPECT_EQ(TextOf(page->m_ClubName.Get()), "");
    EXPECT_FALSE(wizard->get_Complete());
}
} // namespace clubcreatetest

namespace clubcreatetest
{
// The emblem pages over an atlas of 12 marks and 3 flags and grids of 15 cells.
class EmblemPickers : public ClubCreation
{
protected:
    // Builds on the base wizard and turns its empty mark page into a working picker, with an
    // atlas, a focus frame and a grid of cells.
    void SetUp() override
    {
        ClubCreation::SetUp();
        KestoEngine::GameObject* atlasObject = NewObject("Atlas");
        atlas = atlasObject->AddComponent<zunda::UIAtlas>();
        atlas->sprites = zunda::UIAtlas::SpriteList::New();
        auto add = [&](const std::string& name) {
            zunda::UIAtlas::Sprite* sprite = brask::NewObject<zunda::UIAtlas::Sprite>();
            sprite->name = brask::String::New(name);
            atlas->sprites->Add(sprite);
        };
        // The numbers are padded to two digits, 1 as "01" and 12 as "12", so the sprite names also
        // sort in number order.
        for (int i = 1; i <= 12; ++i)
            add("Club_flag_emblem_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        for (int i = 1; i <= 3; ++i)
            add("Club_flag_bg_0" + std::to_string(i));
        // A sprite that is neither mark nor flag. It must not turn up in a cell.
        add("panel");

        KestoEngine::GameObject* markObject = wizard->m_ClubCreateOrder->get_Item(0);
        // The page is hidden while its components and cells are added, so the picker is first
        // shown with everything in place.
        markObject->SetActive(false);
        markObject->AddComponent<game::SelectedObj>();
        mark = markObject->AddComponent<game::ClubCreate_EmblemMark>();
        mark->m_ClubCreate = wizard;
        mark->m_MarkAtlas = atlas;
        mark->m_FocusObj = NewObject("Focus", markObject);
        KestoEngine::GameObject* grid = NewObject("Grid", markObject);
        mark->m_Grid = grid->AddComponent<zunda::UIGrid>();
        // Names in string order put "Cell10" before "Cell2": the cells are created scrambled.
        for (int i : {3, 1, 15, 2, 10, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
        {
            KestoEngine::GameObject* cell = NewObject(("Cell" + std::to_string(i)).c_str(), grid);
            // The x position equals the number in the cell's name, so the focus frame's x tells
            // which cell it stands on: 15 means Cell15.
            cell->get_transform()->set_localPosition(KestoEngine::Vector3(static_cast<float>(i), 0.0f, 0.0f));
            auto* selectable = cell->AddComponent<game::SelectableObj>();
            selectable->m_Select = NewObject("Sprite", cell)->AddComponent<zunda::UISprite>();
        }
    }
    // The mark shown on the cell of that name, "-" when hidden.
    std::string CellShows(const char* name)
    {
        KestoEngine::Transform* cell = mark->m_Grid->get_transform()->Find(brask::String::New(name));
        auto* selectable = cell->get_gameObject()->GetComponent<game::SelectableObj>();
        return cell->get_gameObject()->get_activeSelf() ? selectable->get_SelectedName()->ToUTF8() : "-";
    }
    float FocusX() { return mark->m_FocusObj->get_transform()->get_localPosition().x; }

    zunda::UIAtlas* atlas = nullptr;
    game::ClubCreate_EmblemMark* mark = nullptr;
};

TEST_F(EmblemPickers, TheMarkGridOffersTheAtlasMarksInCellNameOrder)
{
    // Opening the wizard shows the mark page, and that first showing fills the cells.
    wizard->Open(game::boxes::ActionOf(probe.Get(), brask::ClassOf<FinishProbe>(), "Done"));
    // Name order: Cell1, Cell10, Cell11, ..., Cell15, Cell2, Cell3, ...
    EXPECT_EQ(CellShows("Cell1"), "Club_flag_emblem_01");
    // In name order Cell10 to Cell15 come second to seventh and take marks 2 to 7. Cell2 is then
    // eighth, and Cell6 twelfth with the last mark. Cell7, Cell8 and Cell9 come after the twelve
    // marks and are hidden.
    EXPECT_EQ(CellShows("Cell10"), "Club_flag_emblem_02");
    EXPECT_EQ(CellShows("Cell14"), "Club_flag_emblem_06");
    EXPECT_EQ(CellShows("Cell15"), "Club_flag_emblem_07");
    EXPECT_EQ(CellShows("Cell2"), "Club_flag_emblem_08");
    EXPECT_EQ(CellShows("Cell6"), "Club_flag_emblem_12");
    EXPECT_EQ(CellShows("Cell7"), "-");
    EXPECT_EQ(CellShows("Cell9"), "-");
    // The first showing frames the first cell.
    EXPECT_FLOAT_EQ(FocusX(), 1.0f);

    // Choosing the seventh mark keeps the flag part of the emblem.
    wizard->ClubCreateMsg->emblem = 3000;
    // Cell15 is seventh in name order, so it stands for mark 7 and not mark 15.
    mark->m_Grid->get_transform()
        ->Find(brask::String::New("Cell15"))
        ->get_gameObject()
        ->GetComponent<game::SelectableObj>()
        ->OnClickSelectable();
    mark->OnClickNext();
    // The flag takes the thousands and the mark the rest: 3000 with mark 7 gives 3007. The request
    // changes on Next, which also moves the wizard to page 1.
    EXPECT_EQ(wizard->ClubCreateMsg->emblem, 3007);
    EXPECT_EQ(wizard->m_Index, 1);

    // Coming back frames mark 7 again; choosing mark 2 then gives 3002.
    wizard->OnClickPrevBtn();
    // The frame finds its cell again from the emblem in the request: 3007 holds mark 7, which lies
    // on Cell15 at x 15.
    EXPECT_FLOAT_EQ(FocusX(), 15.0f);
    mark->m_Grid->get_transform()
        ->Find(brask::String::New("Cell10"))
        ->get_gameObject()
        ->GetComponent<game::SelectableObj>()
        ->OnClickSelectable();
    mark->OnClickNext();
    // The new mark replaces the old one instead of being added to it, so 3007 becomes 3002 and the
    // flag part stays 3.
    EXPECT_EQ(wizard->ClubCreateMsg->emblem, 3002);
}
} // namespace clubcreatetest
