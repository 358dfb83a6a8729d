// The card evolution popup in the message boxes' world: the confirm button's caption and state by
// what the player lacks, the material slots (counts, greyed missing cards, empty slots), a card
// without an evolution, a manager card's hidden stats and next skill, the after side's skill
// highlights, the request's material handles, and the evolution reply reaching the enabled popup:
// the performance, and the back key during it closing everything while still reopening the card
// detail on the evolved card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/data/RowLoader.h"
#include "game/player/CardGrowthReplies.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/shop/ShopState.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "game/ui-widgets/card-views/EvolutionPopupBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "Runtime/Input/TimeManager.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"
#include "tools/content/EvolutionPopupTree.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace
{
using game::EvolutionPopupBehaviour;
using game::InvenCard;
using Lines = std::vector<std::string>;

InvenCard* Card(int64_t handle, int32_t id)
{
    return InvenCard::New(handle, id, 10, 0, 0, 1, 2, 3, 4, 0, nullptr, nullptr, 0, 0, 0, false);
}

class EvolutionPopup : public boxtest::BoxWorld
{
protected:
    static void SetUpTestSuite()
    {
        BoxWorld::SetUpTestSuite();
        // The confirm button's state is its collider's; the dummies turn through the math calls.
        UsePhysicsCalls();
        static bool math = [] {
            RegisterMathInternalCalls();
            return true;
        }();
        (void)math;
    }
    void SetUp() override
    {
        BoxWorld::SetUp();
        game::TableHolders::SetCharacters(
            game::KeyRows<game::Character>(game::ReadXmlRows(game::Character::kRowClass, R"(<C>
<Character Ch_ID="100" Ch_Value="3" Ch_Evolution1="500" Skill_Main_ID="700" Skill_Talant_ID1="701"/>
<Character Ch_ID="200" Ch_Value="4" Skill_Main_ID="700" Skill_Talant_ID1="702" Skill_Talant_ID2="703"/>
<Character Ch_ID="101" Ch_Evolution1="999"/>
<Character Ch_ID="110" Ch_Position="SP" Ch_Evolution1="510" Skill_Main_ID="710"/>
<Character Ch_ID="210" Ch_Position="SP" Skill_Main_ID="711"/>
<Character Ch_ID="300"/><Character Ch_ID="301"/></C>)")));
        game::TableHolders::SetEvolutions(
            game::KeyRows<game::Evolution>(game::ReadXmlRows(game::Evolution::kRowClass, R"(<E>
<Evolution Evol_ID="500" Evol_Material1="300" Evol_Material_count1="2" Evol_Material2="301" Evol_Material_count2="1" Evol_Result="200" Evol_Cost="1000"/>
<Evolution Evol_ID="510" Evol_Material1="300" Evol_Material_count1="1" Evol_Result="210" Evol_Cost="10"/></E>)")));
        game::TableHolders::SetSkills(game::KeyRows<game::Skill>(game::ReadXmlRows(game::Skill::kRowClass, R"(<S>
<Skill Sk_ID="700"/><Skill Sk_ID="701"/><Skill Sk_ID="702"/><Skill Sk_ID="703"/><Skill Sk_ID="710"/><Skill Sk_ID="711"/></S>)")));
        game::ShopState::Instance().missions.notices.clear();

        KestoEngine::GameObject* detail = NewObject("CardInfoPopup");
        cardDetail = detail->AddComponent<game::CardInfoPopup>();
        testsupport::RuntimeBoxMaker maker;
        // A button's state is its collider's, as the scene's buttons have one.
        maker.onButton = [](KestoEngine::GameObject* button) { button->AddComponent<KestoEngine::BoxCollider>(); };
        popup = content::boxtree::EvolutionPopupTree(maker, detail);
        now = 10.0;
        GetTimeManager().SetTime(now);
        game::PlayerState::Instance().inventory.Clear();
    }
    void TearDown() override
    {
        game::PlayerState::Instance().inventory.Clear();
        game::TableHolders::Reset();
        BoxWorld::TearDown();
    }
    static std::string Text(zunda::UILabel* label)
    {
        brask::String* text = label->get_text();
        return text != nullptr ? text->ToUTF8() : "";
    }
    static EvolutionPopupBehaviour::BoolList* Held(std::initializer_list<bool> held)
    {
        auto* list = EvolutionPopupBehaviour::BoolList::New();
        for (bool h : held)
            list->Add(h);
        return list;
    }
    static EvolutionPopupBehaviour::CardList* Materials(std::initializer_list<InvenCard*> cards)
    {
        auto* list = EvolutionPopupBehaviour::CardList::New();
        for (InvenCard* c : cards)
            list->Add(c);
        return list;
    }
    bool Shown() { return popup->get_gameObject()->get_activeSelf(); }
    // The character of the card the card detail was opened on (it holds the evolution popup, so it
    // stays active here), or 0 before any.
    int32_t DetailShows() { return cardDetail->get_CardInfo() != nullptr ? cardDetail->get_CardInfo()->get_ID() : 0; }
    game::CardListUIContentCopy* MatSlot(int i) { return popup->m_MatSlots->get_Item(i).Get(); }

    // Frames of 20 ms, the running tweens updated, until `seconds` have passed.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.02)
        {
            AdvanceRealTime(0.02);
            now += 0.02;
            GetTimeManager().SetTime(now);
            effectstest::UpdateRunningTweens();
            EndOfFrame();
        }
    }

    EvolutionPopupBehaviour* popup = nullptr;
    game::CardInfoPopup* cardDetail = nullptr;
    double now = 10.0;
};

TEST_F(EvolutionPopup, TheConfirmCaptionSaysWhyTheButtonIsDisabled)
{
    struct Case
    {
        const char* name;
        std::initializer_list<bool> held;
        bool shortOfGold;
        const char* caption;
        bool enabled;
    };
    const Case cases[] = {
        {"all held, gold enough", {true, true}, false, "ui_lt_arousal_button", true},
        {"a material missing and gold short", {true, false}, true, "ui_guide_evol_material_fail", false},
        {"gold short only", {true, true}, true, "ui_ch_upg_run_fail", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(popup->Open(Card(1, 100), Materials({Card(2, 300), Card(3, 300)}), Held(c.held), c.shortOfGold));
        EXPECT_TRUE(Shown());
        // The caption is the button's first label (found among the active ones).
        EXPECT_EQ(Text(popup->m_ConfirmBtn->GetComponentInChildren<zunda::UILabel>()), c.caption);
        EXPECT_EQ(popup->m_ConfirmBtn->get_isEnabled(), c.enabled);
    }
}

TEST_F(EvolutionPopup, MaterialSlotsShowTheEvolutionsCardsWithTheirCountsAndGreyTheMissingOnes)
{
    ASSERT_TRUE(popup->Open(Card(1, 100), Materials({Card(2, 300)}), Held({true, false}), false));
    EXPECT_EQ(Text(MatSlot(0)->m_TextLabel.Get()), "*2");
    EXPECT_EQ(Text(MatSlot(1)->m_TextLabel.Get()), "");
    ASSERT_NE(MatSlot(0)->get_CardInfo(), nullptr);
    EXPECT_EQ(MatSlot(0)->get_CardInfo()->get_ID(), 300);
    EXPECT_EQ(MatSlot(1)->get_CardInfo()->get_ID(), 301);
    EXPECT_FALSE(MatSlot(0)->get_IsFictional());
    EXPECT_TRUE(MatSlot(1)->get_IsFictional());
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(MatSlot(i)->get_CardInfo(), nullptr) << i;
    EXPECT_EQ(Text(popup->m_GoldLabel.Get()), "ui_detail_stats_popup_consume");
    EXPECT_EQ(popup->get_AfterCard()->get_ID(), 200);
    EXPECT_EQ(popup->get_AfterCard()->get_Lv(), 10);
    EXPECT_EQ(popup->get_AfterCard()->get_SPDPlusCnt(), 4);
    EXPECT_EQ(popup->get_BeforeCard()->get_CardOwner(), game::eINVENCARD_OWN::NONE);
}

TEST_F(EvolutionPopup, ACardWithoutAnEvolutionRowDoesNotOpen)
{
    EXPECT_FALSE(popup->Open(Card(1, 101), Materials({}), Held({}), false));
    EXPECT_FALSE(Shown());
}

TEST_F(EvolutionPopup, AfterSkillsLightUpWhenNewOrChangedAndAManagerHidesItsStats)
{
    ASSERT_TRUE(popup->Open(Card(1, 100), Materials({}), Held({true, true}), false));
    // Slot 0 keeps its skill, slot 1 changes it, slot 2 gains one: the last two light up.
    const auto lit = [&] {
        Lines names;
        for (int i = 0; i < popup->m_AfterSkillSlots->get_Count(); ++i)
            if (game::SpecializeSlotBehaviour* slot = popup->m_AfterSkillSlots->get_Item(i).Get();
                slot->m_Eff0->get_enabled())
                names.push_back(slot->get_gameObject()->get_name()->ToUTF8());
        return names;
    };
    EXPECT_EQ(lit(), (Lines{"AfterSkill1", "AfterSkill2"}));
    EXPECT_TRUE(popup->m_BeforePOWDisplayer->get_gameObject()->get_activeSelf());

    ASSERT_TRUE(popup->Open(Card(1, 110), Materials({}), Held({true}), false));
    for (auto* display : {popup->m_BeforePOWDisplayer.Get(), popup->m_BeforeSPDDisplayer.Get(),
                          popup->m_AfterTECDisplayer.Get(), popup->m_AfterPHYDisplayer.Get()})
        EXPECT_FALSE(display->get_gameObject()->get_activeSelf());
    // The before side's active skill, at level 1 of a level-10 manager, names the after card's as
    // the next one.
    game::SpecializeSlotBehaviour* first = popup->m_BeforeSkillSlots->get_Item(0).Get();
    ASSERT_NE(first->get_SkillInfo(), nullptr);
    EXPECT_EQ(first->get_SkillInfo()->get_Sk_ID(), 710);
    EXPECT_EQ(first->get_SkLv(), 1);
    EXPECT_EQ(first->get_CardLv(), 10);
    EXPECT_TRUE(first->get_IsManager());
    ASSERT_NE(first->get_NextSkillInfo(), nullptr);
    EXPECT_EQ(first->get_NextSkillInfo()->get_Sk_ID(), 711);
}

// The screens the closing returns to: the line-up preview's lobby, the management screen with its
// selection panel, the card management screen.
struct ReturningLobby : boxtest::LobbyDouble
{
    void onGotoBack() override { boxtest::Log().push_back("lobby.onGotoBack"); }
};
struct SelectingManagement : game::ManagementScreen
{
    game::SimpleComeOutBehaviour* selection = nullptr;
    game::SimpleComeOutBehaviour* get_ManagementSelection() override { return selection; }
};
struct EvolvingCardManage : game::CardManageScreen
{
    void OnEvolutionFinished() override { boxtest::Log().push_back("CardManageMain.OnEvolutionFinished"); }
};

TEST_F(EvolutionPopup, ClosingReturnsTheFirstScreenUnderneathThatIsOpen)
{
    struct Case
    {
        const char* name;
        bool lineUpOpen;
        bool withManagement;
        bool selectionOpen;
        const char* expected; // what the closing asked of the screens underneath, or ""
    };
    const Case cases[] = {
        {"the line-up preview open", true, true, true, "lobby.onGotoBack"},
        {"the management selection open", false, true, true, "selection.setClose"},
        {"the selection closed", false, true, false, "CardManageMain.OnEvolutionFinished"},
        {"no management screen", false, false, false, "CardManageMain.OnEvolutionFinished"},
    };
    ReturningLobby lobby;
    game::LobbyScreen::set_Instance(&lobby);
    // A panel that comes out and goes back, as the selection is.
    auto* selection =
        KestoEngine::GameObject::New(brask::String::New("Selection"))->AddComponent<boxtest::LineUpDouble>();
    selection->closeLine = "selection.setClose";
    SelectingManagement management;
    management.selection = selection;
    EvolvingCardManage cardManage;
    game::CardManageScreen::set_Instance(&cardManage);
    game::LoadSceneManager::get_Instance()->eLoadScene = game::eSCENE::MAIN_CARDMANAGE;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        lobby.lineUp->IsOpen = c.lineUpOpen;
        selection->IsOpen = c.selectionOpen;
        game::ManagementScreen::set_Instance(c.withManagement ? &management : nullptr);
        boxtest::Log().clear();
        ASSERT_TRUE(popup->Open(Card(1, 100), Materials({}), Held({true, true}), false));
        popup->OnFinishPerform();
        EXPECT_FALSE(Shown());
        EXPECT_EQ(boxtest::Log(), Lines{c.expected});
    }
    game::ManagementScreen::set_Instance(nullptr);
    game::CardManageScreen::set_Instance(nullptr);
    game::LobbyScreen::set_Instance(nullptr);
}

TEST_F(EvolutionPopup, TheRequestPacksTheHeldMaterialsHandlesFromTheFirstEntry)
{
    EXPECT_EQ(EvolutionPopupBehaviour::MaterialHandles(Materials({nullptr, Card(21, 300), nullptr, Card(22, 301)})),
              (std::vector<int64_t>{21, 22}));
    auto* many = EvolutionPopupBehaviour::CardList::New();
    for (int i = 1; i <= 45; ++i)
        many->Add(Card(i, 300));
    const std::vector<int64_t> handles = EvolutionPopupBehaviour::MaterialHandles(many);
    ASSERT_EQ(handles.size(), 40u);
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 40);
}

TEST_F(EvolutionPopup, TheReplyPlaysTheEffectAndTheBackKeySkipsTheRevealButReopensTheCardDetail)
{
    InvenCard* evolved = Card(77, 200);
    game::PlayerState::Instance().inventory.AddCard(evolved);
    ASSERT_TRUE(popup->Open(Card(1, 100), Materials({Card(2, 300)}), Held({true, true}), false));
    game::SC_Evolution* reply = game::SC_Evolution::New();
    reply->replaced_card.iHandle = 77;
    reply->replaced_card.iId = 200;
    reply->isnewcard = 1;
    game::ReplyOutcomes out;
    game::ApplyEvolution(*reply, game::PlayerState::Instance().inventory, game::ShopState::Instance().missions.notices,
                         out);
    // The enabled popup took the reply instead of the recorded calls.
    for (const std::string& call : game::CallTexts(out.screenCalls))
        EXPECT_EQ(call.find("EvolutionPopup"), std::string::npos) << call;
    EXPECT_TRUE(popup->m_Evolution->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(popup->m_ScreenCoverObj->get_activeSelf());

    // A chain notice waits (its prefab is not in this world: its turn drops it).
    std::vector<game::AchievementClear>& notices = game::ShopState::Instance().missions.notices;
    notices.assign(1, game::AchievementClear{901, 0, 0, true, false});
    popup->OnAppBackButtonClick();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(notices.empty()) << "the waiting notice's turn came as the popup closed";
    EXPECT_FALSE(popup->m_Evolution->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(popup->m_ScreenCoverObj->get_activeSelf());
    EXPECT_EQ(popup->m_ShowEffect->m_InvenCard.Get(), nullptr) << "no reveal";
    EXPECT_EQ(DetailShows(), 200);
    EXPECT_EQ(EvolutionPopupBehaviour::get_Instance(), nullptr);
}

TEST_F(EvolutionPopup, TheReplyPlaysTheEffectToOneFinishThenTheRevealAndThePopupCloses)
{
    game::PlayerState::Instance().inventory.AddCard(Card(77, 200));
    ASSERT_TRUE(popup->Open(Card(1, 100), Materials({Card(2, 300), Card(3, 301)}), Held({true, true}), false));
    popup->OnRecvEvolution(77, false);
    game::EvolutionEffect* effect = popup->m_Evolution.Get();
    ASSERT_TRUE(effect->get_gameObject()->get_activeSelf());
    // The effect got the two material cards of slots 0 and 1.
    EXPECT_TRUE(effect->m_mats->get_Item(1)->get_activeSelf());
    game::ShowEffect* reveal = popup->m_ShowEffect.Get();
    Run(1.0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(reveal->m_InvenCard.Get(), nullptr);
    Run(3.0);
    // One finish: one reveal of the after card, which waits for its tap.
    ASSERT_NE(reveal->m_InvenCard.Get(), nullptr);
    EXPECT_EQ(reveal->m_InvenCard->get_ID(), 200);
    EXPECT_TRUE(reveal->GetComponent<KestoEngine::Collider>()->get_enabled());
    EXPECT_TRUE(Shown());
    // The tap closes the popup (resetting the reveal) and opens the card detail on the evolved card.
    reveal->OnClickEnd();
    EXPECT_FALSE(reveal->GetComponent<KestoEngine::Collider>()->get_enabled());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(popup->m_ScreenCoverObj->get_activeSelf());
    EXPECT_EQ(DetailShows(), 200);
}

TEST_F(EvolutionPopup, TheBackKeyOfAnOpenPopupClosesItAsCancelDoes)
{
    ASSERT_TRUE(popup->Open(Card(1, 100), Materials({}), Held({true, true}), false));
    EXPECT_EQ(EvolutionPopupBehaviour::get_Instance(), popup);
    std::vector<game::AchievementClear>& notices = game::ShopState::Instance().missions.notices;
    notices.assign(1, game::AchievementClear{901, 0, 0, true, false});
    popup->OnAppBackButtonClick();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(DetailShows(), 0);
    EXPECT_EQ(notices.size(), 1u) << "no performance ended: the notice still waits";
    notices.clear();
}
} // namespace
