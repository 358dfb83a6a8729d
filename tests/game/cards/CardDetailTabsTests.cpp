// The card detail's enlarged illustration with its form switches and collection request, the
// story page's rows, and the skills page, on the builders' tree made of live objects (with a bare
// full-size card whose picture loads the tests record).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CollectionManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardInfoPopupTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace cardtabs_detail
{
using game::CardInfoPopup;
using game::InvenCard;
using KestoEngine::GameObject;

// The runtime maker with what the illustration needs: placed objects, touch boxes and a bare
// full-size card.
class DetailMaker : public testsupport::RuntimeBoxMaker
{
public:
    using RuntimeBoxMaker::Position;
    void Position(Node go, float x, float y, float z, float scale)
    {
        go->get_transform()->set_localPosition(KestoEngine::Vector3(x, y, z));
        go->get_transform()->set_localScale(KestoEngine::Vector3(scale, scale, scale));
    }
    void TouchBox(Node go, float, float) { go->AddComponent<KestoEngine::BoxCollider>(); }
    game::FullSizeCard* FullSizeCard(Node parent, Node& made)
    {
        made = Object("FullSizeCard", parent, true);
        return made->AddComponent<game::FullSizeCard>();
    }
};

int& CollectionRequests()
{
    static int count = 0;
    return count;
}
bool Record(game::NetMessage* m, bool)
{
    if (brask_class_is_subclass_of(m->GetClass(), brask::ClassOf<game::CS_CollectionList>(), true))
        ++CollectionRequests();
    return true;
}

std::string Text(zunda::UILabel* label)
{
    brask::String* text = label != nullptr ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}
GameObject* Child(GameObject* parent, const char* name)
{
    KestoEngine::Transform* t =
        static_cast<KestoEngine::Transform*>(parent->get_transform())->Find(brask::String::New(name));
    return t != nullptr ? static_cast<GameObject*>(t->get_gameObject()) : nullptr;
}
std::string Name(GameObject* obj)
{
    return obj != nullptr ? obj->get_name()->ToUTF8() : "<none>";
}
bool Shown(GameObject* obj)
{
    return obj != nullptr && obj->get_activeSelf();
}

// Character 101 and its evolved form 102 (number 101) stand in collection 1's first slot.
class CardDetail : public cardlisttest::CardListWorld
{
protected:
    static void SetUpTestSuite()
    {
        CardListWorld::SetUpTestSuite();
        cardlisttest::RegisterColliderCalls();
    }
    void SetUp() override
    {
        CardListWorld::SetUp();
        game::CollectionManager::ResetForTests();
        CollectionRequests() = 0;
        s_Downloads.clear();
        s_Shown.clear();
        s_Downloading = false;
        game::ServerLink::Install([] { return true; }, &Record);
        // Closing the detail stops its lock receiver; the network manager that would make (and its
        // own server link) stays out of these tests.
        game::CardScreens().stopReceiving = [](KestoEngine::Object*, int32_t) {};
        game::CardScreens().showFullSizeCard = [](KestoEngine::ZedaDurerurod*, InvenCard* card, bool) {
            s_Shown.push_back(card->get_ID());
        };
        game::CardScreens().fullSizeCardDownloading = [](KestoEngine::ZedaDurerurod*) { return s_Downloading; };
        game::CardScreens().fullSizeCardDownload = [](KestoEngine::ZedaDurerurod*, GameObject* disabled, bool fresh) {
            s_Downloads.push_back((fresh ? "new " : "start ") + Name(disabled));
        };
        Row(101, game::eChElement::fire);
        Row(102, game::eChElement::fire)->set_Ch_Number(101);
        game::TableHolders::SetCollections(game::KeyRows<game::Collection>(
            game::ReadXmlRows(game::Collection::kRowClass, "<Collections><Collection Col_ID=\"1\" Col_Color=\"fire\" "
                                                           "Col_Player1_N=\"101\" Col_Player1_E=\"102\" "
                                                           "Col_Team_Id=\"Club\"/></Collections>")));
        DetailMaker maker;
        maker.onButton = [](GameObject* button) { button->AddComponent<KestoEngine::BoxCollider>(); };
        popup = content::cardtree::CardInfoPopupTree(maker, NewObject("Boxes"));
        popup->Awake();
        popup->Start();
        for (zunda::UICheckbox* box :
             {popup->m_FullScreenCardBackNormalRadioBtn.Get(), popup->m_FullScreenCardBackEvolutionRadioBtn.Get()})
            box->Start();
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::CollectionManager::ResetForTests();
        CardListWorld::TearDown();
    }
    void Open(InvenCard* card)
    {
        popup->Open(card, false, true, nullptr, false, false, true, false, true);
        // The illustration slides in first.
        Settle();
    }
    // Until the illustration and its backdrop stand still (at most 3 s).
    void Settle()
    {
        GameObject* card = popup->m_FullSizeCard->get_gameObject();
        auto moving = [&] {
            return card->GetComponent<zunda::TweenPosition>()->get_enabled() ||
                   card->GetComponent<zunda::TweenTransform>()->get_enabled() ||
                   popup->m_FullScreenCardBackTw->get_enabled();
        };
        for (double t = 0; t < 3.0 && moving(); t += 0.05)
            TweenFrame(0.05);
        ASSERT_FALSE(moving());
    }
    void Wait(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05)
            TweenFrame(0.05);
    }
    bool SwitchUsable(zunda::UICheckbox* box)
    {
        return box->get_gameObject()->GetComponent<KestoEngine::Collider>()->get_enabled();
    }
    bool BackdropShown() { return Shown(popup->m_FullScreenCardBackTw->get_gameObject()); }
    // The collection list's answer: the evolved form of 101 collected.
    void CollectionReply()
    {
        game::CollectionManager::get_Instance()->AddInfo(game::BasicCollection{1, {2}, 0});
        game::CardInfoScreen::get_Instance()->OnRecvCollectionInfo();
    }

    CardInfoPopup* popup = nullptr;
    static inline std::vector<std::string> s_Downloads;
    static inline std::vector<int32_t> s_Shown;
    static inline bool s_Downloading = false;
};

TEST_F(CardDetail, EnlargingABaseCardAsksForTheCollectionOncePerOpening)
{
    InvenCard* card = Held(1, 101);
    popup->Open(card, false, true, nullptr, false, false, true, false, true);
    // While sliding in, a tap does nothing.
    EXPECT_FALSE(popup->OnClickFullSizeCard());
    Settle();
    ASSERT_TRUE(popup->OnClickFullSizeCard());
    EXPECT_EQ(CollectionRequests(), 1);
    EXPECT_TRUE(BackdropShown());
    EXPECT_TRUE(popup->m_FullScreenCardBackNormalRadioBtn->get_isChecked());
    EXPECT_TRUE(SwitchUsable(popup->m_FullScreenCardBackNormalRadioBtn.Get()));
    EXPECT_FALSE(SwitchUsable(popup->m_FullScreenCardBackEvolutionRadioBtn.Get()));
    EXPECT_EQ(s_Downloads, std::vector<std::string>{"start EvolutionBtn"});
    // Usable again after the download (the picture re-enables it), the switch still shows no
    // evolved form before the collection says it is collected.
    s_Shown.clear();
    popup->m_FullScreenCardBackEvolutionRadioBtn->set_isChecked(true);
    EXPECT_TRUE(s_Shown.empty());
    popup->m_FullScreenCardBackNormalRadioBtn->set_isChecked(true);

    CollectionReply();
    EXPECT_TRUE(SwitchUsable(popup->m_FullScreenCardBackEvolutionRadioBtn.Get()));
    Settle();
    ASSERT_TRUE(popup->OnClickFullSizeCard()); // shrinks
    Settle();
    EXPECT_FALSE(BackdropShown());
    ASSERT_TRUE(popup->OnClickFullSizeCard()); // enlarges again: the kept state serves
    EXPECT_EQ(CollectionRequests(), 1);

    Settle();
    ASSERT_TRUE(popup->OnClickFullSizeCard());
    Settle();
    EXPECT_FALSE(BackdropShown());
    popup->Close();
    Open(card);
    EXPECT_EQ(popup->m_CollectionCardInfo, nullptr) << "closing forgets the collection state";
    EXPECT_EQ(popup->m_FullScreenCardBackTw->get_tweenFactor(), 0.0f);
    ASSERT_TRUE(popup->OnClickFullSizeCard());
    EXPECT_EQ(CollectionRequests(), 2);
}

TEST_F(CardDetail, AnEvolvedCardNeedsNoRequestAndChecksItsOwnForm)
{
    Open(Held(1, 102));
    ASSERT_TRUE(popup->OnClickFullSizeCard());
    EXPECT_EQ(CollectionRequests(), 0);
    EXPECT_TRUE(SwitchUsable(popup->m_FullScreenCardBackNormalRadioBtn.Get()));
    EXPECT_TRUE(SwitchUsable(popup->m_FullScreenCardBackEvolutionRadioBtn.Get()));
    EXPECT_TRUE(popup->m_FullScreenCardBackEvolutionRadioBtn->get_isChecked());
    ASSERT_FALSE(s_Downloads.empty());
    EXPECT_EQ(s_Downloads.front(), "start NormalBtn");
}

TEST_F(CardDetail, SwitchingFormsShowsALevelCopyOfTheOtherFormAndLoadsItsPicture)
{
    Open(Held(1, 101, 30));
    ASSERT_TRUE(popup->OnClickFullSizeCard());
    CollectionReply();
    s_Shown.clear();
    s_Downloads.clear();
    popup->m_FullScreenCardBackEvolutionRadioBtn->set_isChecked(true);
    EXPECT_EQ(s_Shown, std::vector<int32_t>{102});
    EXPECT_EQ(s_Downloads, std::vector<std::string>{"new NormalBtn"});
    InvenCard* shown = popup->m_DummyCard.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->get_Handle(), 0);
    EXPECT_EQ(shown->get_Lv(), 30);

    popup->m_FullScreenCardBackNormalRadioBtn->set_isChecked(true);
    EXPECT_EQ(s_Shown, (std::vector<int32_t>{102, 101}));
    EXPECT_EQ(s_Downloads.back(), "new EvolutionBtn");
}

TEST_F(CardDetail, ATapWhileThePictureDownloadsIsRefused)
{
    Open(Held(1, 101));
    s_Downloading = true;
    EXPECT_FALSE(popup->OnClickFullSizeCard());
    EXPECT_FALSE(BackdropShown());
    EXPECT_EQ(CollectionRequests(), 0);
}

// The story rows: gender and team from the start-up's lookups, the collection's team name for
// a card that is not special, the skin row only for the player's own card while the lobby is up.
TEST_F(CardDetail, TheStoryRowsShowGenderTeamAndTheSkinRowOnlyForOwnCardsInTheLobby)
{
    game::CardScreens().genderProperty = [](game::eChGender g, brask::Ref<brask::String>& spr,
                                            brask::Ref<brask::String>& text) {
        spr = brask::String::New("gender_icon_" + std::to_string(static_cast<int>(g)));
        text = brask::String::New("gender_" + std::to_string(static_cast<int>(g)));
    };
    game::CardScreens().teamProperty = [](game::eChTeamID, brask::Ref<brask::String>& spr,
                                          brask::Ref<brask::String>& text) {
        spr = brask::String::New("emblem");
        text = brask::String::New("Team");
    };
    game::LobbyScreen lobby;
    struct Case
    {
        const char* name;
        game::eINVENCARD_OWN owner;
        bool special;
        bool lobbyUp;
        const char* team;
        bool skinRow;
    };
    const Case cases[] = {
        {"own card in the lobby", game::eINVENCARD_OWN::USER, false, true, "Team / Club", true},
        {"a friend's card", game::eINVENCARD_OWN::FRIEND, false, true, "Team / Club", false},
        {"own card outside the lobby", game::eINVENCARD_OWN::USER, false, false, "Team / Club", false},
        {"a special card", game::eINVENCARD_OWN::USER, true, true, "Team", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::Character* row = Row(101, game::eChElement::fire);
        row->set_Ch_Gender(static_cast<game::eChGender>(2));
        row->set_Ch_Sorttype(
            static_cast<int32_t>(c.special ? game::eChSortType::SPECIAL_CARD : game::eChSortType::PLAYER));
        game::LobbyScreen::set_Instance(c.lobbyUp ? &lobby : nullptr);
        InvenCard* card = Held(1, 101);
        card->set_CardOwner(c.owner);
        popup->Open(card, false, true, nullptr, false, false, true, false, true);
        popup->SetForceStoryTab();
        EXPECT_EQ(Text(Child(popup->m_SexPropertyObj.Get(), "TextLabel")->GetComponent<zunda::UILabel>()), "gender_2");
        EXPECT_EQ(Text(Child(popup->m_TeamPropertyObj.Get(), "TextLabel")->GetComponent<zunda::UILabel>()), c.team);
        EXPECT_EQ(Shown(popup->m_SkinPropertyObj.Get()), c.skinRow);
        game::PlayerState::Instance().inventory.RemoveCard(1);
    }
    game::LobbyScreen::set_Instance(nullptr);
}

// A story row without a picture (a card of no known gender, whose lookup gives no name) shows no
// icon rather than the atlas's first sprite; a known one shows its icon again.
TEST_F(CardDetail, AStoryRowWithoutAPictureShowsNoIcon)
{
    game::CardScreens().genderProperty = [](game::eChGender g, brask::Ref<brask::String>& spr,
                                            brask::Ref<brask::String>& text) {
        const bool known = g == game::eChGender::woman;
        spr = brask::String::New(known ? "gender_icon" : "");
        text = brask::String::New(known ? "Woman" : "");
    };
    for (const auto& [gender, shown] : {std::pair{0, false}, std::pair{2, true}, std::pair{0, false}})
    {
        SCOPED_TRACE(gender);
        game::Character* row = Row(101, game::eChElement::fire);
        row->set_Ch_Gender(static_cast<game::eChGender>(gender));
        popup->Open(Held(1, 101), false, true, nullptr, false, false, true, false, true);
        popup->SetForceStoryTab();
        auto* icon = Child(popup->m_SexPropertyObj.Get(), "IconSprite")->GetComponent<zunda::UISprite>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->get_enabled(), shown);
        if (shown)
        {
            EXPECT_EQ(icon->get_spriteName()->ToUTF8(), "gender_icon");
        }
        game::PlayerState::Instance().inventory.RemoveCard(1);
    }
}

// The skills page: the ace skill or the label that there is none, the current-skill panel only
// with a specialized skill, the specialization button usable only for a held card.
TEST_F(CardDetail, TheSkillsPageShowsTheAceAndTheSpecializedSkills)
{
    rows->AddSkill(900, 1.0f, 0.0f, 0.0f);
    rows->AddSkill(901, 1.0f, 0.0f, 0.0f);
    struct Case
    {
        const char* name;
        int32_t ace;
        int32_t specialized; // in slot 1, 0 for none
        bool held;
        bool notExistShown;
        bool panelShown;
        bool buttonEnabled;
    };
    const Case cases[] = {
        {"no ace, no specialized skill", 0, 0, true, true, false, true},
        {"an ace and a specialized skill", 900, 901, true, false, true, true},
        {"a card not held", 900, 901, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::Character* row = Row(101, game::eChElement::fire);
        row->set_Skill_Ace_ID(c.ace);
        (*row->m_Skill_IDs)[1] = c.specialized;
        InvenCard* card =
            c.held ? Held(1, 101) : InvenCard::New(7, 101, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        popup->Open(card, false, true, nullptr, false, false, true, false, true);
        popup->OnActivateSkill(true);
        EXPECT_EQ(Shown(popup->m_AceEffNotExistLabel->get_gameObject()), c.notExistShown);
        EXPECT_EQ(Text(popup->m_AceEffNameLabel.Get()).empty(), c.ace == 0);
        EXPECT_EQ(Shown(popup->m_CurSkObj.Get()), c.panelShown);
        EXPECT_EQ(Shown(popup->m_CurSkSpinEffObj.Get()), c.panelShown);
        GameObject* button = popup->m_OpenSpecializePopupBtn->get_gameObject();
        EXPECT_EQ(Shown(button), c.panelShown);
        if (c.panelShown)
        {
            EXPECT_EQ(popup->m_OpenSpecializePopupBtn->get_isEnabled(), c.buttonEnabled);
            // The first slot with a skill is selected: its arrow and the marker under it.
            EXPECT_TRUE(Shown(popup->m_CurSkArrowObjs->get_Item(1).Get()));
            EXPECT_FALSE(Shown(popup->m_CurSkArrowObjs->get_Item(0).Get()));
            EXPECT_EQ(popup->m_CurSkSpinEffObj->get_transform()->get_parent(),
                      popup->m_SpecializeSlots->get_Item(1)->get_transform());
        }
        game::PlayerState::Instance().inventory.RemoveCard(1);
    }
}

TEST_F(CardDetail, TheCarouselArrowsStopAtItsEnds)
{
    rows->AddSkill(901, 1.0f, 0.0f, 0.0f);
    (*Row(101, game::eChElement::fire)->m_Skill_IDs)[0] = 901;
    popup->Open(Held(1, 101), false, true, nullptr, false, false, true, false, true);
    popup->OnActivateSkill(true);
    // Slot 0 is at level 1: the entry "1" is focused.
    ASSERT_EQ(popup->GetCurSkFocusedObjIdx(), 1);
    popup->OnCurSkLeftClick();
    EXPECT_EQ(popup->GetCurSkFocusedObjIdx(), 0);
    popup->OnCurSkLeftClick();
    EXPECT_EQ(popup->GetCurSkFocusedObjIdx(), 0);
    const int32_t last = popup->m_CurSkInfoList->get_Count() - 1;
    for (int32_t i = 0; i < last + 2; ++i)
        popup->OnCurSkRightClick();
    EXPECT_EQ(popup->GetCurSkFocusedObjIdx(), last);
}
// A drag's end snaps the carousel to the entry nearest the view's centre; the focused entry
// counts only while the view is within 50 of it, unless the view went past the first or last.
TEST_F(CardDetail, ADragOnTheCarouselSnapsToTheNearestEntry)
{
    rows->AddSkill(901, 1.0f, 0.0f, 0.0f);
    (*Row(101, game::eChElement::fire)->m_Skill_IDs)[0] = 901;
    popup->Open(Held(1, 101), false, true, nullptr, false, false, true, false, true);
    popup->OnActivateSkill(true);
    popup->m_CurSkGrid->Start(); // lays the entries out a cell apart
    zunda::UIDraggablePanel* panel = popup->m_CurSkScrollPanel.Get();
    ASSERT_NE(panel->onDragFinished, nullptr) << "the carousel's drags are followed";
    const float cell = popup->m_CurSkGrid->cellWidth;
    ASSERT_GT(cell, 100.0f);
    struct Case
    {
        int32_t focused;
        float viewAt; // in cells
        int32_t snapped;
    };
    const Case cases[] = {
        {1, 3.1f, 3},  // far along: the entry there
        {1, 1.1f, 1},  // a short drag stays
        {1, 1.4f, 2},  // past 50 the focused one no longer counts
        {0, -0.5f, 0}, // before the first
        {5, 5.5f, 5},  // after the last
        {2, 0.2f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.viewAt);
        popup->m_CurSkFocusedObj =
            static_cast<GameObject*>(popup->m_CurSkInfoList->get_Item(c.focused)->get_gameObject());
        // The view's centre to the place the drag left it.
        const float centre = panel->get_panel()->get_clipRange().x - panel->get_OriginCr().x;
        panel->MoveRelative(KestoEngine::Vector3(centre - c.viewAt * cell, 0.0f, 0.0f));
        panel->onDragFinished->Invoke();
        EXPECT_EQ(popup->GetCurSkFocusedObjIdx(), c.snapped);
    }
}

TEST_F(CardDetail, TheManagerStoryStartsAtItsTopAndIsDraggedByItsText)
{
    ManagerRow(200);
    zunda::UIDraggablePanel* story = popup->m_ManagerStoryScrollPanel.Get();
    popup->Open(Held(2, 200), false, true, nullptr, false, false, true, false, true);
    const KestoEngine::Vector3 top = story->get_transform()->get_localPosition();
    story->MoveRelative(KestoEngine::Vector3(0.0f, 120.0f, 0.0f));
    popup->Open(Held(2, 200), false, true, nullptr, false, false, true, false, true);
    EXPECT_FLOAT_EQ(story->get_transform()->get_localPosition().y, top.y);
    GameObject* text = popup->m_ManagerStoryLabel->get_transform()->get_parent()->get_gameObject();
    EXPECT_NE(text->GetComponent<KestoEngine::Collider>(), nullptr);
}

// One evolution panel: under the manager panel for a manager card, back under the stats page for
// a player card; a manager skill without cool time leaves its label empty.
TEST_F(CardDetail, TheEvolutionPanelMovesBetweenTheManagerAndTheStatsLayouts)
{
    ManagerRow(200);
    popup->Open(Held(2, 200), false, true, nullptr, false, false, true, false, true);
    EXPECT_EQ(popup->m_EvolutionObjTrans->get_parent(), popup->m_EvolutionManagerTrans.Get());
    EXPECT_TRUE(Shown(popup->m_ManagerContentObj.Get()));
    EXPECT_EQ(Text(popup->m_ActiveSkillCoolTimeLabel.Get()), "");

    popup->Open(Held(1, 101), false, true, nullptr, false, false, true, false, true);
    popup->OnActivateStats(true);
    EXPECT_EQ(popup->m_EvolutionObjTrans->get_parent(), popup->m_EvolutionPlayerTrans.Get());
}
// Removing a stone: the request names no stone, the slot and the card, and waits for SC_ITEM_EQUIP;
// the reply closes the enchant popup on success, shows the gold-shortage notice for result 4 (the
// stone stays) and does nothing for another failure.
TEST_F(CardDetail, RemovingAStoneSendsTheSlotAndTheReplyClosesOrShowsTheGoldNotice)
{
    static std::vector<std::string> calls;
    calls.clear();
    game::CardScreens().sendRequest = [](KestoEngine::Object*, int32_t reply, game::NetMessage* m) {
        auto* equip = brask::Cast<game::CS_Item_Equip>(m);
        calls.push_back("send " + std::to_string(reply) + " " +
                        (equip != nullptr ? std::to_string(equip->item_sid) + " " + std::to_string(equip->slot) + " " +
                                                std::to_string(equip->card_sid)
                                          : "?"));
    };
    game::CardScreens().stopReceiving = [](KestoEngine::Object*, int32_t reply) {
        calls.push_back("stop " + std::to_string(reply));
    };
    game::CardScreens().closeStoneEnchantPopup = [] {
        calls.push_back("close enchant");
        return true;
    };
    game::CardScreens().openShortageGoldNotice = [](const char* title, const char* text) {
        calls.push_back(std::string("gold ") + title + " " + text);
    };
    popup->Open(Held(77, 101), false, true, nullptr, false, false, true, false, true);
    calls.clear();
    popup->UnequipStone(2);
    popup->UnequipStone(9); // no such slot: nothing is sent
    EXPECT_EQ(calls, std::vector<std::string>{"send 313 0 2 77"});
    struct Case
    {
        uint8_t result;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {"stop 313", "close enchant"}},
        {4, {"stop 313", "gold ui_item_none_gold ui_item_none_gold_enc_caution"}},
        {2, {"stop 313"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.result));
        calls.clear();
        brask::Ref<game::SC_Item_Equip> reply = game::SC_Item_Equip::New();
        reply->result = c.result;
        popup->OnRecv_SC_Item_Equip(reply.Get());
        EXPECT_EQ(calls, c.calls);
    }
}
} // namespace cardtabs_detail
