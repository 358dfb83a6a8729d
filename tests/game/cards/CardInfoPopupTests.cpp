// The card detail popup on the builders' tree with held and shown cards: what a fresh opening and a
// re-layout select, the voice sprite, the lock button by ownership and the lock request and its
// replies, the stats page (critical damage, penetration cap, hearts, position press and release,
// the formation's colour), the special info once per device, the credits by language and the back
// key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/player/VornStone.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardScreenServices.h"
#include "game/core/OptionManager.h"
#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/TeamFormation.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "game/cards/CardManagePopupUI.h"
#include "tools/content/CardInfoPopupTree.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/TweenTransform.h"
#include "zunda/UISprite.h"

namespace
{
using game::CardInfoPopup;
using game::InvenCard;

// The fields of one lock request, copied out when it is sent, so that a test can read them after
// the message itself is gone.
struct Sent
{
    // The number of the reply the sender waits for; the tests expect 188 for a card lock.
    int32_t reply;
    int64_t card;
    bool favorite;
};
// One list for the whole run, reachable from a hook that captures nothing. SetUp empties it, so
// index 0 is the first request of the current test.
std::vector<Sent>& SentRequests()
{
    static std::vector<Sent> sent;
    return sent;
}

// Fixture with the detail popup built from the tool's tree and awake. Its requests end in
// SentRequests instead of at a server, and Reply plays the server's answer by calling the popup's
// handler, so a test decides when and how a lock is answered.
class CardInfo : public cardlisttest::CardListWorld
{
protected:
    // A manager's story gets a collider to be dragged by.
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the base version has to be
        // called here or its world would not be set up.
        CardListWorld::SetUpTestSuite();
        cardlisttest::RegisterColliderCalls();
    }
    void SetUp() override
    {
        CardListWorld::SetUp();
        SentRequests().clear();
        // The request goes where the game server client would take it; the test reads what left.
        game::CardScreens().sendRequest = [](KestoEngine::Object*, int32_t reply, game::NetMessage* msg) {
            // The cast is not checked: it relies on the lock being the only message sent through
            // this hook. A test that makes the popup send another kind needs a hook of its own.
            auto* lock = static_cast<game::CS_CardLock*>(msg);
            SentRequests().push_back({reply, lock->card_sid, lock->iFavorite});
        };
        // Left empty here; the test about closing installs its own function to record the calls.
        game::CardScreens().stopReceiving = nullptr;
        // These two keys remember that an info was already shown. Without deleting them the result
        // would depend on which test ran before.
        KestoEngine::PlayerPrefs::DeleteKey(brask::String::New("ViewSpecialCharInfo"));
        KestoEngine::PlayerPrefs::DeleteKey(brask::String::New("ViewLegendCharInfo"));
        testsupport::RuntimeBoxMaker maker;
        popup = content::cardtree::CardInfoPopupTree(maker, NewObject("Boxes"));
        popup->Awake();
        // The hook captures nothing and reads the static pointer when it is called, so after
        // TearDown it gives null and not a popup that is gone.
        game::CardScreens().heldCardInfoPopup = [] { return s_Popup; };
        s_Popup = popup;
    }
    void TearDown() override
    {
        // Cleared before the base world goes down, so the hook above cannot hand out the popup
        // during or after that.
        s_Popup = nullptr;
        CardListWorld::TearDown();
    }
    // A null label and a null text both give an empty string, so callers can compare without
    // checking first.
    static std::string Text(zunda::UILabel* label)
    {
        brask::String* text = label != nullptr ? label->get_text() : nullptr;
        return text != nullptr ? text->ToUTF8() : "";
    }
    // Takes the first sprite found on the object or below it, and gives an empty string when there
    // is no sprite or no name.
    static std::string SpriteOf(KestoEngine::GameObject* obj)
    {
        zunda::UISprite* sprite = obj->GetComponentInChildren<zunda::UISprite>();
        brask::String* name = sprite != nullptr ? sprite->get_spriteName() : nullptr;
        return name != nullptr ? name->ToUTF8() : "";
    }
    // Looks only at the object's own active flag, not at its parents, and treats null as hidden.
    static bool Shown(KestoEngine::GameObject* obj) { return obj != nullptr && obj->get_activeSelf(); }
    // Opens with the flags most tests share. A fresh opening selects the page anew, while fresh
    // set to false is a re-layout that keeps the current one.
    void Open(InvenCard* card, bool fresh = true)
    {
        popup->Open(card, false, fresh, nullptr, false, false, true, false, true);
        StartTabs();
    }
    // The tab buttons start on the popup's first shown frame; the checked one fires its event.
    void StartTabs()
    {
        // Opening a second time finds the boxes already started and skips them, so Start runs once
        // for each box, however often a test opens the popup.
        for (zunda::UICheckbox* box : {popup->m_StatsRadioBtn.Get(), popup->m_SkillRadioBtn.Get(),
                                       popup->m_VornStoneRadioBtn.Get(), popup->m_StoryRadioBtn.Get()})
            if (!box->get_isStarted())
                box->Start();
    }
    // A result of 0 accepts the request and 1 refuses it. The handler is called directly, so no
    // request needs to be pending.
    void Reply(int32_t result)
    {
        brask::Ref<game::SC_CardLock> msg = game::SC_CardLock::New();
        msg->result = result;
        popup->OnRecv_SC_CardLock(msg.Get());
    }

    CardInfoPopup* popup = nullptr;
    static inline CardInfoPopup* s_Popup = nullptr;
};

TEST_F(CardInfo, AFreshOpeningShowsTheStatsPageAndAManagerOnlyItsPanel)
{
    // Sound id 0 stands for no voice, which the speaker button shows with its disabled sprite.
    Row(100, game::eChElement::fire)->set_Ch_Sound_ID(0);
    ManagerRow(120);
    InvenCard* player = Held(1, 100, 10);
    InvenCard* manager = Held(2, 120, 10);
    // Called directly and not through the helper, so the tab buttons of a popup that stays hidden
    // are not started.
    popup->Open(nullptr, false, true, nullptr, false, false, true, false, true);
    EXPECT_FALSE(Shown(popup->get_gameObject())) << "a null card does nothing";

    // The manager is opened first, so the player card after it must also undo the manager's
    // layout: the tab buttons come back and the manager panel goes.
    Open(manager);
    EXPECT_FALSE(Shown(popup->m_RadioBtnsRootObj.Get()));
    EXPECT_TRUE(Shown(popup->m_ManagerContentObj.Get()));
    Open(player);
    EXPECT_TRUE(Shown(popup->m_RadioBtnsRootObj.Get()));
    EXPECT_TRUE(Shown(popup->m_StatsContentObj.Get()));
    EXPECT_FALSE(Shown(popup->m_ManagerContentObj.Get()));
    EXPECT_EQ(SpriteOf(popup->m_PlayVoiceBtn->get_gameObject()), "card_btn_speaker_dis") << "no sound id";
    // This card has no skills or stones that raise the two values, so the labels show what every
    // such card starts from.
    EXPECT_EQ(Text(popup->m_CriticalDamageLabel.Get()), "50.0%");
    EXPECT_EQ(Text(popup->m_PenetrationLabel.Get()), "0.0%");
}

TEST_F(CardInfo, AReLayoutKeepsTheTabAndTheFirstList)
{
    Row(100, game::eChElement::fire);
    InvenCard* card = Held(1, 100, 10);
    game::CardListUI* list = NewList();
    popup->Open(card, false, true, list, false, false, true, false, true);
    StartTabs();
    // Checking the box fires its event, and that event switches to the skill page, as a tap would.
    popup->m_SkillRadioBtn->set_isChecked(true);
    EXPECT_TRUE(Shown(popup->m_SkillContentObj.Get()));
    // The third argument asks for a re-layout and the list is null: neither the chosen page nor
    // the list from the first opening may be replaced by that.
    popup->Open(card, false, false, nullptr, false, false, true, false, true);
    EXPECT_TRUE(Shown(popup->m_SkillContentObj.Get())) << "the tab stays";
    EXPECT_EQ(popup->m_CardListUI.Get(), list) << "the list of the first opening stays";
}

TEST_F(CardInfo, TheLockChangesOnlyWhenTheServerAccepts)
{
    Row(100, game::eChElement::fire);
    InvenCard* card = Held(0x42, 100, 10);
    game::CardListUI* list = NewList();
    popup->Open(card, false, true, list, false, false, true, false, true);
    EXPECT_TRUE(Shown(popup->m_FavoriteBtnObj.Get()));
    EXPECT_EQ(SpriteOf(popup->m_FavoriteBtnObj.Get()), "icon_like_off");

    popup->OnClickFavoriteBtn();
    ASSERT_EQ(SentRequests().size(), 1u);
    EXPECT_EQ(SentRequests()[0].reply, 188);
    EXPECT_EQ(SentRequests()[0].card, 0x42);
    // The request carries the state that is wanted, not the present one: the card is unlocked, so
    // it asks for true.
    EXPECT_TRUE(SentRequests()[0].favorite) << "lock an unlocked card";
    // The refusal comes first and must leave the card's value at 0 and the icon off. The
    // acceptance after it changes the card, the icon and the list entry together.
    Reply(1);
    EXPECT_EQ(card->get_Favorite(), 0) << "a refused lock changes nothing";
    EXPECT_EQ(SpriteOf(popup->m_FavoriteBtnObj.Get()), "icon_like_off");
    Reply(0);
    EXPECT_EQ(card->get_Favorite(), 1);
    EXPECT_EQ(SpriteOf(popup->m_FavoriteBtnObj.Get()), "icon_like_on");
    // The list entry is reached through the card's render data, which points to the entry now
    // drawing the card. It is there because this single card lies on the first page.
    auto* entry = brask::Cast<game::CardListUIContent>(card->get_CardListRenderData()->get_TargetContent());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Shown(entry->m_FavoriteIconObj.Get())) << "the list entry shows the lock";
    // The card is locked by now, so the same button asks for false. No reply follows, so the card
    // stays locked.
    popup->OnClickFavoriteBtn();
    EXPECT_FALSE(SentRequests().back().favorite) << "unlock a locked card";

    // A card the player does not hold has no lock button.
    InvenCard* shown = InvenCard::New(0, 100, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    // Without an owner the card is only being looked at, so neither the lock button nor the badges
    // for points to spend may show.
    shown->set_CardOwner(game::eINVENCARD_OWN::NONE);
    Open(shown);
    EXPECT_FALSE(Shown(popup->m_FavoriteBtnObj.Get()));
    for (const brask::Ref<KestoEngine::GameObject>& badge : *popup->m_NoticeSpecializePoints.Get())
        EXPECT_FALSE(Shown(badge.Get()));
}

TEST_F(CardInfo, HeartsHoldTenPointsEach)
{
    Row(100, game::eChElement::fire);
    InvenCard* card = Held(1, 100, 10);
    Open(card);
    popup->SetTeamAffectionSprite(popup->ParentTeamAffection.Get(), nullptr, 25);
    brask::Ref<KestoEngine::Transform> hearts = popup->ParentTeamAffection->Find(brask::String::New("Heart"));
    // Of 25 points the first two hearts take 10 each and are full; the remaining 5 fill the third
    // by half, hence 0.5.
    const float expected[] = {1.0f, 1.0f, 0.5f};
    for (int i = 0; i < 3; ++i)
    {
        brask::Ref<KestoEngine::Transform> heart = hearts->Find(brask::String::New("Enable" + std::to_string(i)));
        EXPECT_TRUE(heart->get_gameObject()->get_activeSelf());
        EXPECT_FLOAT_EQ(heart->get_gameObject()->GetComponent<zunda::UISprite>()->get_fillAmount(), expected[i]) << i;
    }
}

TEST_F(CardInfo, TheSpecialInfoOpensByItselfOncePerDevice)
{
    Row(100, game::eChElement::fire)->set_Ch_Special(1);
    InvenCard* card = Held(1, 100, 10);
    Open(card);
    EXPECT_TRUE(Shown(popup->m_SpecialCharBtnObj.Get()));
    EXPECT_TRUE(Shown(popup->m_SpecialCharInfoPopupObj.Get())) << "the first time";
    // The opening itself writes the key, not the closing of the info.
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(brask::String::New("ViewSpecialCharInfo"), 0), 1);
    // Hidden by hand, so that only the second opening could show it again.
    popup->m_SpecialCharInfoPopupObj->SetActive(false);
    Open(card);
    EXPECT_FALSE(Shown(popup->m_SpecialCharInfoPopupObj.Get())) << "not again";
}

TEST_F(CardInfo, CreditsShowOnlyInTheFirstLanguageAndTheBackKeyCloses)
{
    Row(100, game::eChElement::fire);
    InvenCard* card = Held(1, 100, 10);
    // The language is set before the popup is opened, because the opening decides whether the
    // credits show.
    game::OptionManager::get_Instance()->Language = static_cast<game::eLanguage>(1);
    Open(card);
    // The label's parent is what gets switched, so the test looks there and not at the label.
    EXPECT_FALSE(Shown(popup->m_FullScreenCardBackILLUSTLabel->get_transform()->get_parent()->get_gameObject()));
    game::OptionManager::get_Instance()->Language = static_cast<game::eLanguage>(0);
    Open(card);
    EXPECT_TRUE(Shown(popup->m_FullScreenCardBackILLUSTLabel->get_transform()->get_parent()->get_gameObject()));
    // While the illustration moves (its transform tween runs) neither the close button nor the back
    // key closes the popup; once it stands they do.
    auto* moving = NewObject("Illustration")->AddComponent<zunda::TweenTransform>();
    popup->m_FullSizeCard = moving;
    EXPECT_FALSE(popup->OnClickCloseBtn());
    popup->AppBackButtonClick();
    EXPECT_TRUE(Shown(popup->get_gameObject())) << "a close during the illustration's move is refused";
    // Switching the tween off stands for the end of the movement; the popup goes by the tween's
    // enabled state.
    moving->set_enabled(false);
    popup->AppBackButtonClick();
    EXPECT_FALSE(Shown(popup->get_gameObject())) << "without a moving illustration the popup closes";
}

// The lobby with its team view open, as the stats page asks of it.
class LobbyWithTeamView : public game::LobbyScreen
{
public:
    game::MainBattleTeamFormationView* get_teamformationView() override { return view; }
    // Null until a test sets it, which stands for a lobby whose team view is not open.
    game::MainBattleTeamFormationView* view = nullptr;
};

TEST_F(CardInfo, APressedPositionPreviewsItsBonusAndTheFormationsPlaceColoursRaisedStats)
{
    // A forward with ST as main and LWF as sub position. The table rows below put LWF at forward
    // place 0 and ST at place 1, so item 0 of the position points is the sub position and place 1
    // in the line-up is the main one.
    rows->AddCharacter(100, 3, 10, 100, 1.0f, game::eChPosition::FW, game::eChExpertPosition::ST,
                       game::eChExpertPosition::LWF);
    rows->AddPosition(game::eChExpertPosition::ST, game::eChPosition::FW, 1, 0.2f);
    rows->AddPosition(game::eChExpertPosition::LWF, game::eChPosition::FW, 0, 0.5f);
    InvenCard* card = Held(1, 100, 30);
    Open(card);
    // Kept to compare with the text after the release, which must match it character by character,
    // colour tag included.
    const std::string plain = Text(popup->m_AttackLabel.Get());
    EXPECT_EQ(plain.find('['), std::string::npos) << "no bonus, no colour: " << plain;
    KestoEngine::GameObject* lwf = popup->m_PositionPointDic->get_Item(0).Get();
    ASSERT_TRUE(Shown(lwf)) << "FW0 shows the sub position";
    popup->OnPressPositionPoint(lwf);
    const std::string pressed = Text(popup->m_AttackLabel.Get());
    EXPECT_NE(pressed, plain) << "the sub position's bonus while pressed";
    // A reverse search limited to position 0 finds the tag only at the very start, so this checks
    // that the text begins with the colour.
    EXPECT_EQ(pressed.rfind("[6BE4FE]", 0), 0u);
    popup->OnReleasePositionPoint(lwf);
    EXPECT_EQ(Text(popup->m_AttackLabel.Get()), plain) << "release restores the values exactly";

    // In the lobby's line-up at ST the raised stats take the colour.
    LobbyWithTeamView lobby;
    lobby.view = NewObject("TeamView")->AddComponent<game::MainBattleTeamFormationView>();
    game::LobbyScreen::set_Instance(&lobby);
    game::PlayerState::Instance().teams.set_CurTeamIdx(1);
    // Place 1 of the forwards is ST, the card's main position, so its bonus applies without any
    // press.
    game::PlayerState::Instance().teams.CurTeamFormation()->SetCard(card, game::eChPosition::FW, 1);
    // The popup works out the position bonus while opening, so it has to be opened again after the
    // line-up changed.
    Open(card);
    EXPECT_EQ(Text(popup->m_AttackLabel.Get()).rfind("[6BE4FE]", 0), 0u) << Text(popup->m_AttackLabel.Get());
    EXPECT_EQ(popup->get_DefaultPositionBonused(), game::TableHolders::GetPosition(game::eChExpertPosition::ST));
    // The instance points to a local object of this test and is cleared before that object goes
    // out of scope.
    game::LobbyScreen::set_Instance(nullptr);
}

TEST_F(CardInfo, ClosingStopsTheLockRepliesAndTheManagePopupLocksTheSameWay)
{
    // Static because the hook below captures nothing. It is emptied at the start since it would
    // keep its content if the test ran again in the same process.
    static std::vector<int32_t> stopped;
    stopped.clear();
    game::CardScreens().stopReceiving = [](KestoEngine::Object*, int32_t reply) { stopped.push_back(reply); };
    Row(100, game::eChElement::fire);
    InvenCard* card = Held(0x42, 100, 10);
    Open(card);
    // The request is left unanswered, so there is a reply to stop listening for when the popup
    // closes; its number is the 188 the request was sent with.
    popup->OnClickFavoriteBtn();
    popup->Close();
    EXPECT_EQ(stopped, (std::vector<int32_t>{188})) << "a reply after the popup closed is not handled by it";

    // The manage popup over the list: the same request, the icon and the entry only on success.
    game::CardListUI* list = NewList();
    testsupport::RuntimeBoxMaker maker;
    game::CardManagePopupUI* manage = content::cardtree::CardManagePopupTree(maker, NewObject("Screen"));
    // The popup is built without a screen around it, so its list is linked by hand; the entry is
    // checked through it below.
    manage->m_CardListUI = list;
    manage->Open(card, brask::String::New("ui_go"), nullptr, true, nullptr);
    // Drops the request sent by the detail popup, so that the count of one below belongs to the
    // manage popup alone.
    SentRequests().clear();
    manage->OnClickFavoriteBtn();
    ASSERT_EQ(SentRequests().size(), 1u);
    EXPECT_TRUE(SentRequests()[0].favorite);
    brask::Ref<game::SC_CardLock> refused = game::SC_CardLock::New();
    refused->result = 1;
    manage->OnRecv_SC_CardLock(refused.Get());
    EXPECT_EQ(brask::Ref<brask::String>(manage->m_FavoriteBtnSpr->get_spriteName())->ToUTF8(), "icon_like_off");
    // The result is left at its default of 0, which means accepted.
    brask::Ref<game::SC_CardLock> accepted = game::SC_CardLock::New();
    manage->OnRecv_SC_CardLock(accepted.Get());
    EXPECT_EQ(card->get_Favorite(), 1);
    EXPECT_EQ(brask::Ref<brask::String>(manage->m_FavoriteBtnSpr->get_spriteName())->ToUTF8(), "icon_like_on");
    auto* entry = brask::Cast<game::CardListUIContent>(card->get_CardListRenderData()->get_TargetContent());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Shown(entry->m_FavoriteIconObj.Get()));
}

TEST_F(CardInfo, SpecializedPassivesCountUpToTheFirstEmptySlotAndPenetrationStopsAtAHundred)
{
    // A passive penetration raise far above 100 %, for the card's own section.
    game::TableHolders::SetSkills(game::KeyRows<game::Skill>(game::ReadXmlRows(game::Skill::kRowClass, R"(<S>
<Skill Sk_ID="900" Sk_Type="2" Sk_icon="icon_900" Sk_Max_Level="5" Sk_Target_Section="1" Sk_condition1="2"
       Sk_Effect1="32" Sk_Effect_value1="300"/></S>)")));
    struct Case
    {
        const char* name;
        int32_t talent1, talent2;
        std::string penetration;
    };
    // In the first case slot one is empty, so counting stops there and skill 900 in slot two adds
    // nothing. In the second case its 300 counts, but the label stops at 100.
    const Case cases[] = {
        {"after an empty slot: not counted", 0, 900, "0.0%"},
        {"in the first slot: counted, shown at most 100", 900, 0, "100.0%"},
    };
    // Raised before each use, so the cases get ids 101 and 102 with a row and a card of their own,
    // and nothing from the first case reaches the second.
    int32_t id = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::Character* row = Row(++id, game::eChElement::fire);
        row->set_Skill_Talant_ID1(c.talent1);
        row->set_Skill_Talant_ID2(c.talent2);
        InvenCard* card = Held(id, id, 30);
        // Both slots get level 1 in both cases, so only the empty slot, and not a missing level,
        // can keep the skill from counting.
        card->SetSpecializeLv(1, 1);
        card->SetSpecializeLv(2, 1);
        Open(card);
        EXPECT_EQ(Text(popup->m_PenetrationLabel.Get()), c.penetration);
    }
}

// The stone management screen over the detail, as it answers.
struct StoneManage : game::VornStoneScreen
{
    bool IsShown() override { return shown; }
    void Close() override { shown = false; }
    // The test raises this flag to put the screen on top, and only Close lowers it, so reading it
    // tells whether the popup closed that layer.
    bool shown = false;
};

TEST_F(CardInfo, TheStoneLayersCloseFirstOnTheBackKeyTheStatsTabAndTheClose)
{
    game::VSEnchantPopupUI* enchant = NewObject("VSEnchantPopup")->AddComponent<game::VSEnchantPopupUI>();
    // The detail popup is never handed this enchant popup; it has to find it by itself once it is
    // awake.
    enchant->Awake();
    StoneManage manage;
    game::VornStoneScreen::set_Instance(&manage);
    Row(100, game::eChElement::fire);
    InvenCard* card = Held(1, 100, 10);
    Open(card);
    brask::Ref<game::VornStone> stone = game::VornStone::New(5, 0, 1, false);
    // The enchant popup's success-close action closes a second popup, which shows that the detail
    // closed the first one as a success.
    game::VSEnchantPopupUI* witness = NewObject("Witness")->AddComponent<game::VSEnchantPopupUI>();
    // Opens both enchant popups afresh, since the test needs the same starting point twice: once
    // for the back key and once for the stats tab.
    auto openEnchant = [&] {
        witness->Open(stone.Get(), nullptr, false, nullptr, std::nullopt, false, nullptr, nullptr, nullptr);
        // The action is bound by method name with no parameters, so renaming the method would only
        // show up when the test runs, not when it is built.
        auto* onSuccess = static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), witness,
            brask_class_get_method_from_name(witness->GetClass(), "OnClickCloseBtn", 0)));
        enchant->Open(stone.Get(), nullptr, false, card, 0, true, nullptr, onSuccess, nullptr);
    };

    openEnchant();
    manage.shown = true;
    // Three presses in a row take off one layer each: first the enchant popup, then the stone
    // screen, then the detail itself.
    popup->AppBackButtonClick();
    EXPECT_FALSE(enchant->IsShown()) << "the enchant popup is the top layer";
    EXPECT_FALSE(witness->IsOpened) << "closed with its success-close action";
    EXPECT_TRUE(manage.shown);
    EXPECT_TRUE(Shown(popup->get_gameObject()));
    popup->AppBackButtonClick();
    EXPECT_FALSE(manage.shown);
    EXPECT_TRUE(Shown(popup->get_gameObject())) << "one layer per key";
    popup->AppBackButtonClick();
    EXPECT_FALSE(Shown(popup->get_gameObject()));

    // The third press closed the detail, so it is opened again before the layers are put back.
    Open(card);
    openEnchant();
    manage.shown = true;
    // Turning to the stats page takes away only the enchant popup. The stone screen stays until
    // the detail itself is closed.
    popup->OnActivateStats(true);
    EXPECT_FALSE(enchant->IsShown()) << "the stats page closes the enchant popup first";
    EXPECT_TRUE(manage.shown);
    popup->Close();
    EXPECT_FALSE(manage.shown) << "closing the detail leaves the stone screen too";
    EXPECT_FALSE(Shown(popup->get_gameObject()));
    // The stone screen registered above is a local object, so the shared pointers are reset before
    // it goes out of scope.
    game::ResetNeighbourScreensForTests();
}

TEST_F(CardInfo, TheAffectionRowOpensItsPopupForTheCardAndTheForumButtonItsCharacter)
{
    Row(100, game::eChElement::fire);
    InvenCard* card = Held(1, 100, 10);
    // The points are stored under the character's number, not the card's handle, and are set
    // before the opening. With 15 points the first heart is full and the second started, so two
    // are lit and the third is not.
    game::PlayerAssetManager::get_Instance().m_TeamAffectionList[card->get_CharInfo()->get_Ch_Number()].set_love(15);
    Open(card);
    KestoEngine::GameObject* affection = popup->TeamAffectionPopup->get_gameObject();
    ASSERT_FALSE(Shown(affection));
    popup->TeamAffectionPopupClick();
    ASSERT_TRUE(Shown(affection));
    brask::Ref<KestoEngine::Transform> hearts = affection->get_transform()->Find(brask::String::New("Heart"));
    const bool lit[] = {true, true, false};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Shown(hearts->Find(brask::String::New("Enable" + std::to_string(i)))->get_gameObject()), lit[i]) << i;

    // The forum button opens the message boxes' character forum for the card's character.
    KestoEngine::GameObject* boxes = NewObject("MsgBoxManager");
    auto* manager = boxes->AddComponent<game::MsgBoxManager>();
    KestoEngine::GameObject* forum = NewObject("CharForumPopup", boxes);
    // Hidden beforehand, so finding it shown later proves that the button opened it.
    forum->SetActive(false);
    manager->CharForumPopup = forum->AddComponent<game::ForumPanel>();
    popup->OnClickCharForumBtn();
    EXPECT_TRUE(Shown(forum));
    // The forum gets 100, the id of the character row, and not 1, the handle of the card.
    EXPECT_EQ(manager->CharForumPopup->m_CharID, 100);
}
} // namespace
