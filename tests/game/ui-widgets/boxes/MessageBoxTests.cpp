// The message-box manager's boxes as the builder makes them: the box protocol (one opening sound
// and one back-key registration however often a shown box is opened, the later box closed first by
// the back key, nothing registered during a tutorial), the yes/no box (its captions and keys, the
// action on "yes" or on close, a hidden close button, the shortage chains and the shop road), the
// two-button box, and the manager's instance.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/core/Util.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "tests/Support/ScriptMethodCases.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "scripting-api/services/Application.h"
#include "zunda/UIButtonMessage.h"
#include "tests/game/support/TutorialRecorder.h"

namespace
{
using boxtest::Log;
using game::MsgBox2BtnBehaviour;
using game::MsgBoxYNBehaviour;
using testsupport::DescText;
using testsupport::LabelText;
using testsupport::TitleText;
using Lines = std::vector<std::string>;

// The text table of these tests; any other key shows as itself.
brask::String* Texts(brask::String* key)
{
    // Built on the first call and kept afterwards. The two button keys are the default captions of
    // the yes/no box; the others are plain sample texts.
    static const std::map<std::string, std::string> kTexts = {
        {"ui_ch_button_confirm", "OK"}, {"ui_ch_button_cancel", "Cancel"},
        {"title_a", "Title A"},         {"desc_a", "Text A"},
        {"title_b", "Title B"},         {"desc_b", "Text B"},
    };
    auto found = kTexts.find(key->ToUTF8());
    // A missing key comes back as the very string passed in, so a test sees an untranslated key in
    // the label and not an empty text.
    return found != kTexts.end() ? brask::String::New(found->second.c_str()) : key;
}

class MessageBoxes : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        // Installed after the base set-up, so that a lookup set there could not replace this one.
        game::services::SetTextLookup(&Texts);
    }
    MsgBoxYNBehaviour* YN() { return manager->MsgBoxYN.Get(); }
    MsgBox2BtnBehaviour* TwoBtn() { return manager->MsgBox2Btn.Get(); }
    static bool CloseShown(MsgBoxYNBehaviour* box) { return testsupport::CloseButtonShown(box); }
};

TEST_F(MessageBoxes, ABoxOpenedTwiceShowsOnceWithTheSecondCallersTextsAndAction)
{
    YN()->Open(Act("A"), Str("title_a"), Str("desc_a"));
    // The box is already showing, so this call only swaps the texts and the action. It must not
    // play the opening sound or register for the back key again.
    YN()->Open(Act("B"), Str("title_b"), Str("desc_b"));
    EXPECT_TRUE(YN()->IsShown());
    EXPECT_EQ(TitleText(YN()), "Title B");
    EXPECT_EQ(DescText(YN()), "Text B");
    EXPECT_EQ(sounds->Played(), (Lines{"snd_button_open1"}));
    // A second registration would be a danger: hiding the box has to leave none behind, as checked
    // at the end.
    EXPECT_EQ(Registrations(YN()), 1);

    sounds->Clear();
    YN()->OnClickYesBtn();
    // The first caller's action is dropped without being run; only the latest one is kept.
    EXPECT_EQ(Log(), (Lines{"B"}));
    EXPECT_EQ(sounds->Played(), (Lines{"snd_button_confirm"}));
    EXPECT_FALSE(YN()->IsShown());
    EXPECT_EQ(Registrations(YN()), 0) << "hiding unregisters";
}

TEST_F(MessageBoxes, TheBackKeyClosesTheLaterOfTwoBoxesFirst)
{
    // The last argument makes closing run the action, so the log shows the order in which the two
    // boxes closed.
    YN()->Open(Act("A"), Str("title_a"), nullptr, nullptr, nullptr, true);
    // The three trailing actions belong to the first button, the second button and closing. Only
    // closing gets one here, because the back key takes that road.
    TwoBtn()->Open(Str("t"), Str("d"), Str("1"), Str("2"), nullptr, nullptr, Act("C"));
    EXPECT_EQ(Registrations(YN()), 1);
    EXPECT_EQ(Registrations(TwoBtn()), 1);

    // The box registered last gets the key first. Once it has closed and unregistered, the next
    // press reaches the yes/no box, which gives C before A.
    Back();
    EXPECT_FALSE(TwoBtn()->IsShown());
    EXPECT_TRUE(YN()->IsShown());
    EXPECT_FALSE(back->get_Waiting()) << "the closing box unregistered";
    Back();
    EXPECT_FALSE(YN()->IsShown());
    EXPECT_EQ(Log(), (Lines{"C", "A"}));
}

TEST_F(MessageBoxes, DuringATutorialNothingRegistersAndTheBackKeyDoesNothing)
{
    // The flag must be set before the box opens, because the registration happens while the box is
    // being shown.
    game::TutorialRecorder::Instance().SetProgressTutorial(true);
    YN()->Open(Act("A"), Str("title_a"), nullptr, nullptr, nullptr, true);
    EXPECT_EQ(Registrations(YN()), 0);
    Back();
    // The close action was asked for, so an empty log together with a shown box proves that the
    // press did not reach it.
    EXPECT_TRUE(YN()->IsShown());
    EXPECT_TRUE(Log().empty());
    // Unregistering is ignored too: the box leaves nothing behind when the tutorial ends.
    YN()->OnClickCloseBtn();
    // Cleared only after the box has closed, so the closing happens under the tutorial as well.
    // The recorder is shared, and a flag left on would stop registrations in later tests.
    game::TutorialRecorder::Instance().SetProgressTutorial(false);
    EXPECT_EQ(Registrations(YN()), 0);
}

TEST_F(MessageBoxes, OpenWithoutKeysShowsEmptyTextsAndTheDefaultCaptions)
{
    // Without keys the title and text are emptied, while the captions fall back to the confirm and
    // cancel keys, shown as OK and Cancel through the table.
    YN()->Open(Act("A"));
    EXPECT_EQ(TitleText(YN()), "");
    EXPECT_EQ(DescText(YN()), "");
    EXPECT_EQ(LabelText(YN()->m_YBtnLabel.Get()), "OK");
    EXPECT_EQ(LabelText(YN()->m_NBtnLabel.Get()), "Cancel");
    // A key without a text shows as the key; captions given replace the defaults.
    YN()->Open(Act("A"), Str("no_such_key"), Str("desc_a"), Str("title_b"), Str("desc_b"));
    EXPECT_EQ(TitleText(YN()), "no_such_key");
    // The captions are keys as well, so title_b appears on the yes button as Title B.
    EXPECT_EQ(LabelText(YN()->m_YBtnLabel.Get()), "Title B");
    EXPECT_EQ(LabelText(YN()->m_NBtnLabel.Get()), "Text B");
    // A ready text is shown unchanged; the title and captions still come from their keys.
    YN()->OpenByFullStrDesc(Act("A"), Str("title_a"), Str("desc_a is [FF0000]not[-] a key"));
    EXPECT_EQ(TitleText(YN()), "Title A");
    // The text begins with the name of a real key and holds colour codes; both must come through
    // untouched.
    EXPECT_EQ(DescText(YN()), "desc_a is [FF0000]not[-] a key");
    // The opening before had set its own captions. The defaults are back, so captions do not
    // outlive the opening they were given for.
    EXPECT_EQ(LabelText(YN()->m_YBtnLabel.Get()), "OK");
    // The one-button notice has no "no" caption: it is skipped.
    manager->MsgBoxNotice->Open(nullptr, Str("title_a"));
    // The helper gives this marker for a label that is not there, so the check shows that opening
    // the notice works without one.
    EXPECT_EQ(LabelText(manager->MsgBoxNotice->m_NBtnLabel.Get()), "<none>");
}

TEST_F(MessageBoxes, TheActionRunsOnceOnYesOrOnCloseAsTheCallerAsked)
{
    struct Case
    {
        const char* what;
        bool callOnClose;
        // A plain function pointer is enough, since the answers capture nothing; they get the box
        // as an argument and the back key through a static helper.
        void (*answer)(MsgBoxYNBehaviour*);
        Lines ran;
        Lines sounds;
    };
    // Yes runs the action whatever the flag says. Closing and the back key run it only when the
    // caller asked for that, and neither plays a sound of its own.
    const Case cases[] = {
        {"yes", false, [](MsgBoxYNBehaviour* b) { b->OnClickYesBtn(); }, {"A"}, {"snd_button_confirm"}},
        {"yes, also on close", true, [](MsgBoxYNBehaviour* b) { b->OnClickYesBtn(); }, {"A"}, {"snd_button_confirm"}},
        {"close", false, [](MsgBoxYNBehaviour* b) { b->OnClickCloseBtn(); }, {}, {}},
        {"close, also on close", true, [](MsgBoxYNBehaviour* b) { b->OnClickCloseBtn(); }, {"A"}, {}},
        {"back key, also on close", true, [](MsgBoxYNBehaviour*) { Back(); }, {"A"}, {}},
        {"back key", false, [](MsgBoxYNBehaviour*) { Back(); }, {}, {}},
        // Pressing yes never runs the action a second time, not even through a later close.
        {"yes then close, also on close",
         true,
         [](MsgBoxYNBehaviour* b) {
             // Yes has to use up the action while it hides the box, or the close that follows
             // would run it again because of the flag.
             b->OnClickYesBtn();
             b->OnClickCloseBtn();
         },
         {"A"},
         {"snd_button_confirm"}},
        {"close twice, also on close",
         true,
         [](MsgBoxYNBehaviour* b) {
             // The second close finds a box that is already hidden and an action already used, so
             // A is logged once.
             b->OnClickCloseBtn();
             b->OnClickCloseBtn();
         },
         {"A"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Log().clear();
        YN()->Open(Act("A"), Str("title_a"), nullptr, nullptr, nullptr, c.callOnClose);
        // Drops the opening sound, so that only the sound of the answer is compared.
        sounds->Clear();
        c.answer(YN());
        EXPECT_EQ(Log(), c.ran);
        EXPECT_EQ(sounds->Played(), c.sounds);
        EXPECT_FALSE(YN()->IsShown());
        // Every way of answering must leave the back key ready for the next press.
        EXPECT_FALSE(back->get_Waiting());
    }
}

TEST_F(MessageBoxes, AHiddenCloseButtonMakesTheBackKeyInertUntilTheNextOpen)
{
    YN()->Open(Act("A"), Str("title_a"), nullptr, nullptr, nullptr, true);
    // This comes after Open, because opening shows the close button again and would undo it.
    YN()->HideCloseBtn();
    Back();
    EXPECT_TRUE(YN()->IsShown());
    EXPECT_TRUE(back->get_Waiting()) << "the manager waits until a box closes";
    // The second press is held back by the manager, which is still waiting, so the action does not
    // run even though closing was meant to trigger it.
    Back();
    EXPECT_TRUE(Log().empty());

    YN()->Open(Act("B"), Str("title_b"));
    // Opening brings the close button back but does not end the waiting; only a closing box does
    // that.
    EXPECT_TRUE(CloseShown(YN()));
    // Still waiting: no box has closed yet.
    Back();
    EXPECT_TRUE(YN()->IsShown());
    // Yes hides the box, and the unregistering that comes with hiding ends the waiting.
    YN()->OnClickYesBtn();
    EXPECT_FALSE(back->get_Waiting());
    Back();
    // The last press finds no registered box and adds nothing. A never ran, because the second
    // opening replaced it.
    EXPECT_EQ(Log(), (Lines{"B"}));
}

TEST_F(MessageBoxes, AShortageNoticesYesOpensTheShopConfirmationOnTheNextBox)
{
    struct Case
    {
        const char* what;
        // The two notices share one signature, so a member pointer lets the same steps check both
        // the cash and the gold chain.
        void (MsgBoxYNBehaviour::*notice)(MsgBoxYNBehaviour*, brask::String*, brask::String*);
        const char* title;
        const char* desc;
        const char* confirm;
    };
    const Case cases[] = {
        {"cash", &MsgBoxYNBehaviour::OpenShortageCashNotice, "ui_ch_specialization_reset_buy_title",
         "ui_ch_specialization_reset_buy", "OnConfirmGotoShopForBuyCash"},
        {"gold", &MsgBoxYNBehaviour::OpenShortageGoldNotice, "ui_transfer_chronostone_shortage_gold_title",
         "ui_transfer_chronostone_shortage_gold", "OnConfirmGotoShopForBuyGold"},
    };
    // Two boxes take part: the one-button notice reports the shortage, and the yes/no box passed
    // to it asks about the shop afterwards.
    MsgBoxYNBehaviour* notice = manager->MsgBoxNotice.Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        (notice->*c.notice)(YN(), Str("title_a"), Str("desc_a"));
        EXPECT_EQ(TitleText(notice), "Title A");
        EXPECT_EQ(DescText(notice), "Text A");
        // Yes first leads on to the confirmation, not to the shop: the notice goes away and the
        // yes/no box opens in its place.
        notice->OnClickYesBtn();
        EXPECT_FALSE(notice->IsShown());
        ASSERT_TRUE(YN()->IsShown());
        // The stored keys are compared here, which shows that the chain chose its own default keys
        // and not those given to the notice.
        EXPECT_EQ(Utf8(YN()->get_TitleID()), c.title);
        EXPECT_EQ(Utf8(YN()->get_DescID()), c.desc);
        EXPECT_EQ(Utf8(YN()->get_YesTextID()), "ui_ch_button_confirm");
        // Going to the shop needs a yes; merely closing the confirmation must not lead there.
        EXPECT_FALSE(YN()->get_IsCallFuncWhenClose());
        // The action is examined by method name and target without being run, since running it
        // would leave screens that this test does not set up.
        System::Action* confirm = YN()->get_OnClickYesBtnFunc();
        ASSERT_NE(confirm, nullptr);
        EXPECT_STREQ(brask_method_get_name(confirm->Method()), c.confirm);
        EXPECT_EQ(confirm->m_target.Get(), YN());
        // The second half checks that the yes/no box stays hidden, so it has to be closed first.
        YN()->OnClickCloseBtn();

        // "No" on the notice opens nothing.
        (notice->*c.notice)(YN(), nullptr, nullptr);
        notice->OnClickCloseBtn();
        EXPECT_FALSE(notice->IsShown());
        EXPECT_FALSE(YN()->IsShown());
    }
    // The shop confirmation's own keys replace the defaults.
    YN()->OpenGotoShopForBuyGold(Str("title_b"), Str("desc_b"));
    EXPECT_EQ(TitleText(YN()), "Title B");
    EXPECT_EQ(DescText(YN()), "Text B");
}

TEST_F(MessageBoxes, ConfirmingTheShopInTheLobbyLeavesTheScreenOverItAndOpensTheShopPage)
{
    // Each double logs what is called on it, so the log gives the exact order in which the screens
    // are left before the shop page opens.
    boxtest::LobbyDouble lobby;
    boxtest::CardManageDouble cards;
    boxtest::CardPopupDouble card;
    boxtest::StoneScreenDouble stones;
    game::LobbyScreen::set_Instance(&lobby);
    game::CardManageScreen::set_Instance(&cards);
    game::CardInfoScreen::set_Instance(&card);
    game::VornStoneScreen::set_Instance(&stones);
    // The card-management screen is open over the lobby.
    game::LoadSceneManager::get_Instance()->eLoadScene = game::eSCENE::MAIN_CARDMANAGE;

    YN()->OpenGotoShopForBuyCash();
    EXPECT_EQ(Log(), (Lines{"SetPopupMenuUnShow(true)"})) << "opening a box closes the lobby's sub-menus";
    Log().clear();
    {
        // The skin store's sub-scene (22) is unloaded on the way to the shop.
        boxtest::SubScenesDouble storeScenes;
        // This double lives only in the inner block, so the instance is cleared again before the
        // block ends.
        game::SubScenes::set_Instance(&storeScenes);
        YN()->OnClickYesBtn();
        game::SubScenes::set_Instance(nullptr);
    }
    // The screens over the lobby are left first and the shop page opens last. The gem-stone screen
    // is present too, yet the cash road does not touch it.
    EXPECT_EQ(Log(), (Lines{"CardInfoPopup.Hide", "UnloadSubScene(22, false)", "CardManageMain.OnClickPrevSceneBtn",
                            "OpenBuyCashPage"}));

    // With the card popup showing, the log has its Close where the run before had Hide.
    card.shown = true;
    Log().clear();
    YN()->OpenGotoShopForBuyGold();
    YN()->OnClickYesBtn();
    // No sub-scene manager is set during this run, so nothing is unloaded. The gold road also
    // leaves the stone screen, which the cash road did not.
    EXPECT_EQ(Log(), (Lines{"SetPopupMenuUnShow(true)", "CardInfoPopup.Close", "CardManageMain.OnClickPrevSceneBtn",
                            "VornStoneManageMain.OnClickPrevBtn", "OpenBuyGoldPage"}));

    // With the sub-scene manager there, the gold road also leaves the transfer market, closes the
    // open line-up preview and restores the lobby's background and game lists.
    boxtest::SubScenesDouble subScenes;
    game::SubScenes::set_Instance(&subScenes);
    // The preview is marked as open so that the road has something to close.
    lobby.lineUp->IsOpen = true;
    lobby.subContentsMenuBg = KestoEngine::GameObject::New(Str("SubContentsMenuBg"));
    // Hidden beforehand, so that finding it active afterwards proves the road switched it back on.
    lobby.subContentsMenuBg->SetActive(false);
    // With the card popup and the stone screen gone, the road has to skip them, and neither leaves
    // an entry in the log.
    game::CardInfoScreen::set_Instance(nullptr);
    game::VornStoneScreen::set_Instance(nullptr);
    Log().clear();
    // The handler is called directly, without opening the box, so the log has no entry for closing
    // the lobby's sub-menus.
    YN()->OnConfirmGotoShopForBuyGold();
    EXPECT_EQ(Log(), (Lines{"CardManageMain.OnClickPrevSceneBtn", "UnloadSubScene(3, false)", "lineUp.setClose",
                            "SetShowParentBackGround(true)", "AllInitGameList", "OpenBuyGoldPage"}));
    EXPECT_TRUE(lobby.subContentsMenuBg->get_activeSelf());
    // Taken away before the next run, which therefore logs no unloading.
    game::SubScenes::set_Instance(nullptr);

    // The gacha screen is left when it is the current scene kind.
    game::LoadSceneManager::get_Instance()->eLoadScene = game::eSCENE::MAIN_GACHA;
    boxtest::GachaDouble::Make();
    Log().clear();
    YN()->OnConfirmGotoShopForBuyCash();
    // The card-management double is still set but is not called: the current scene kind decides
    // which screen is left.
    EXPECT_EQ(Log(), (Lines{"GachaScenePanel.OnClickPrevSceneBtn", "OpenBuyCashPage"}));
}

TEST_F(MessageBoxes, ATwoButtonBoxWithoutActionsClosesOnEveryButtonWithItsSound)
{
    struct Case
    {
        const char* what;
        void (MsgBox2BtnBehaviour::*press)();
        Lines sounds;
    };
    // The first button plays the confirm sound and the second the cancel sound. The close button
    // and the back key are silent.
    const Case cases[] = {
        {"first", &MsgBox2BtnBehaviour::OnClick1stBtn, {"snd_button_confirm"}},
        {"second", &MsgBox2BtnBehaviour::OnClick2ndBtn, {"snd_button_cancel"}},
        {"close", &MsgBox2BtnBehaviour::OnClickCloseBtn, {}},
        {"back key", &MsgBox2BtnBehaviour::AppBackButtonClick, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // No actions are passed, so each button has to cope with a missing one and still close the
        // box.
        TwoBtn()->Open(Str("Title"), Str("[00FF00]Text[-]"), Str("Yes"), Str("No"));
        EXPECT_EQ(LabelText(TwoBtn()->m_TitleLabel.Get()), "Title");
        // Unlike the yes/no box, this one takes finished texts and not keys, so nothing is looked
        // up.
        EXPECT_EQ(LabelText(TwoBtn()->m_DescLabel.Get()), "[00FF00]Text[-]") << "ready text, unchanged";
        EXPECT_EQ(LabelText(TwoBtn()->m_1stBtnLabel.Get()), "Yes");
        EXPECT_EQ(LabelText(TwoBtn()->m_2ndBtnLabel.Get()), "No");
        EXPECT_EQ(sounds->Played(), (Lines{"snd_button_open1"}));
        sounds->Clear();
        (TwoBtn()->*c.press)();
        EXPECT_FALSE(TwoBtn()->IsShown());
        EXPECT_EQ(sounds->Played(), c.sounds);
        // The sounds are cleared again so that the next case starts with its opening sound alone.
        sounds->Clear();
    }
    EXPECT_TRUE(Log().empty());
}

// An action of the two-button box that records whether its box still shows.
class ShownProbe : public brask::Object
{
    BRASK_CLASS(ShownProbe, brask::Object)
public:
    brask::Ref<MsgBox2BtnBehaviour> box;
    void Probe() { Log().push_back(box->IsShown() ? "shown" : "hidden"); }
};
void ShownProbe::Register(brask::ClassBuilder<ShownProbe>& c)
{
    // The test looks the method up by this name and without parameters to build its action, so the
    // registration has to match.
    c.Name("", "BoxTestShownProbe").Field("box", &ShownProbe::box).Method("Probe", &ShownProbe::Probe);
}

TEST_F(MessageBoxes, ATwoButtonBoxRunsItsActionBeforeItHides)
{
    // The handle keeps the probe alive while the test holds it, and the object is fetched through
    // the handle wherever it is needed.
    brask::GCHandle probe(brask::NewObject<ShownProbe>());
    static_cast<ShownProbe*>(probe.Target())->box = TwoBtn();
    // The action is built by hand because the usual logging action only writes a name and cannot
    // look at the box.
    System::Action* action = static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), probe.Target(),
                                          brask_class_get_method_from_name(ShownProbe::StaticClass(), "Probe", 0)));
    for (void (MsgBox2BtnBehaviour::*press)() :
         {&MsgBox2BtnBehaviour::OnClick1stBtn, &MsgBox2BtnBehaviour::OnClick2ndBtn,
          &MsgBox2BtnBehaviour::OnClickCloseBtn})
    {
        // Each press hides the box, so it is opened anew every round. The same action serves all
        // three roads, and each press adds one entry.
        TwoBtn()->Open(Str("t"), Str("d"), Str("1"), Str("2"), action, action, action);
        (TwoBtn()->*press)();
    }
    // Had the box hidden itself before running the action, the entries would read hidden. Actions
    // may therefore rely on the box still being on screen.
    EXPECT_EQ(Log(), (Lines{"shown", "shown", "shown"}));
}

TEST_F(MessageBoxes, TheManagerIsTheLatestAwakeOneUntilOneIsDestroyed)
{
    EXPECT_EQ(game::MsgBoxManager::get_Instance(), manager);
    testsupport::RuntimeBoxMaker maker;
    // Making a second manager wakes it, which replaces the instance although the first manager
    // still exists.
    game::MsgBoxManager* later = testsupport::NewMsgBoxManager(maker);
    EXPECT_EQ(game::MsgBoxManager::get_Instance(), later);
    // Called on the older manager, which is no longer the instance, so the check shows that the
    // clearing does not compare the two.
    manager->OnDestroy();
    EXPECT_EQ(game::MsgBoxManager::get_Instance(), nullptr) << "any manager's destruction clears it";
}

TEST_F(MessageBoxes, EveryButtonOfTheBuiltTreeNamesAHandlerOfItsBox)
{
    struct Expected
    {
        KestoEngine::ZedaDurerurod* box;
        // The pairs are listed in the order of the box's children, because the lists are compared
        // in order.
        std::vector<std::pair<const char*, const char*>> buttons; // button object, handler
    };
    // The notice has no button for no, and the two-button boxes name their own handlers. The no
    // and close buttons of the yes/no boxes share one handler.
    const Expected expected[] = {
        {YN(), {{"BtnYes", "OnClickYesBtn"}, {"BtnNo", "OnClickCloseBtn"}, {"BtnClose", "OnClickCloseBtn"}}},
        {manager->MsgBoxYN_AllStar.Get(),
         {{"BtnYes", "OnClickYesBtn"}, {"BtnNo", "OnClickCloseBtn"}, {"BtnClose", "OnClickCloseBtn"}}},
        {manager->MsgBoxNotice.Get(), {{"BtnYes", "OnClickYesBtn"}, {"BtnClose", "OnClickCloseBtn"}}},
        {TwoBtn(), {{"Btn1st", "OnClick1stBtn"}, {"Btn2nd", "OnClick2ndBtn"}, {"BtnClose", "OnClickCloseBtn"}}},
        {manager->MsgBox2Btn_dovra.Get(),
         {{"Btn1st", "OnClick1stBtn"}, {"Btn2nd", "OnClick2ndBtn"}, {"BtnClose", "OnClickCloseBtn"}}},
    };
    for (const Expected& e : expected)
    {
        KestoEngine::Transform* box = e.box->get_transform();
        SCOPED_TRACE(Utf8(e.box->get_gameObject()->get_name()));
        std::vector<std::pair<std::string, std::string>> found;
        // Only direct children are visited, and those without a button message are passed over.
        for (int32_t i = 0; i < box->get_childCount(); ++i)
        {
            KestoEngine::GameObject* child = box->GetChild(i)->get_gameObject();
            auto* message = child->GetComponent<zunda::UIButtonMessage>();
            if (message == nullptr)
                continue;
            // The handler is looked up by name on the target, so a button aimed at another object
            // would not reach its box.
            EXPECT_EQ(message->target.Get(), e.box->get_gameObject());
            found.emplace_back(Utf8(child->get_name()), Utf8(message->functionName.Get()));
            // Sent with the button's object as the argument, or none.
            BraskClass* klass = e.box->GetClass();
            // The pointer refers into the entry just added and is used only before the list grows
            // again.
            const char* handler = found.back().second.c_str();
            // A wrong name would show only when the button is pressed, not when the code is built,
            // so each one is looked up here with no argument and with one.
            EXPECT_TRUE(brask_class_get_method_from_name(klass, handler, 0) != nullptr ||
                        brask_class_get_method_from_name(klass, handler, 1) != nullptr)
                << handler;
        }
        // Turned into strings so that the names are compared by content and not by address.
        std::vector<std::pair<std::string, std::string>> wanted(e.buttons.begin(), e.buttons.end());
        // Comparing whole lists also catches a button that is missing, added or out of order.
        EXPECT_EQ(found, wanted);
    }
    // What other objects call by name: the back key, the engine's messages, the shortage chain.
    testsupport::ExpectMethodsResolve({
        {MsgBoxYNBehaviour::StaticClass(), "AppBackButtonClick", 0},
        {MsgBoxYNBehaviour::StaticClass(), "OnEnable", 0},
        {MsgBoxYNBehaviour::StaticClass(), "OnDisable", 0},
        {MsgBoxYNBehaviour::StaticClass(), "OpenGotoShopForBuyCashByDefault", 0},
        {MsgBoxYNBehaviour::StaticClass(), "OpenGotoShopForBuyGoldByDefault", 0},
        {MsgBoxYNBehaviour::StaticClass(), "OnConfirmGotoShopForBuyCash", 0},
        {MsgBoxYNBehaviour::StaticClass(), "OnConfirmGotoShopForBuyGold", 0},
        {MsgBox2BtnBehaviour::StaticClass(), "AppBackButtonClick", 0},
        {MsgBox2BtnBehaviour::StaticClass(), "OnEnable", 0},
        {MsgBox2BtnBehaviour::StaticClass(), "OnDisable", 0},
        {game::MsgBoxManager::StaticClass(), "Awake", 0},
        {game::MsgBoxManager::StaticClass(), "OnDestroy", 0},
        {KestoEngine::Application::StaticClass(), "Quit", 0},
        {game::Util::StaticClass(), "PlayPromoMovie", 0},
    });
}
} // namespace
