// The management screen's manager slots in the toolkit's world: their texts and unlock ranks by
// position, the lock of a sub slot below its rank and which clicks it lets through, the look of an
// empty slot and of a slotted card's cool-down, the changes between ready and cooling (the skill
// popup through the lobby, the ready look), the exact signature a receiver must declare, and the
// manager panel refreshing its slots and receiving their clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/CSoundManager.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/ManagementSelection.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/tables/TableHolders.h"
#include "game/data/RowLoader.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UILabel.h"

namespace
{
using game::eChPosition;
using game::eManagerType;
using game::ManagerSlotBehaviour;
using Lines = std::vector<std::string>;

// The tests' clock in ticks of 100 nanoseconds. It stands at namespace scope so that Now, handed
// over as a plain function, can read it.
int64_t g_NowTicks = 0;
int64_t Now()
{
    return g_NowTicks;
}

// One log shared by the click receivers and the lobby, so a single comparison covers what was
// called, with which values and in which order. SetUp empties it.
Lines& Clicks()
{
    static Lines clicks;
    return clicks;
}

// Declares both handlers with the slot's exact parameters.
class SlotOwner : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SlotOwner, KestoEngine::ZedaDurerurod)
public:
    // A sub sponsor slot tapped leaves the line "OnClickSlot SP SUB".
    void OnClickSlot(eChPosition pos, eManagerType type) { Record("OnClickSlot", pos, type); }
    void OnClickUseBtn(eChPosition pos, eManagerType type) { Record("OnClickUseBtn", pos, type); }
    // Shared by both handlers so their lines differ only in the first word. Any kind other than
    // MAIN is written as SUB.
    static void Record(const char* what, eChPosition pos, eManagerType type)
    {
        Clicks().push_back(std::string(what) + " " + game::EnumName(pos) +
                           (type == eManagerType::MAIN ? " MAIN" : " SUB"));
    }
};
// Handlers of the same names with other parameters.
class WrongOwner : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WrongOwner, KestoEngine::ZedaDurerurod)
public:
    // The count of parameters is right but they are plain integers instead of the two enums, so
    // this must not be taken for a match. The line it would log makes a wrong call visible.
    void OnClickSlot(int32_t pos, int32_t type) { Clicks().push_back("int OnClickSlot"); }
    // Here the first type is right but the second parameter is missing.
    void OnClickUseBtn(eChPosition pos) { Clicks().push_back("one-argument OnClickUseBtn"); }
};

// Stands in for the lobby so the popup request is logged instead of opening a screen.
struct PopupLobby : game::LobbyScreen
{
    // The four numbers are logged in parameter order: character, its level, skill, skill level.
    void OpenManagerUseSkillPopup(int32_t charID, int32_t charLv, int32_t skID, int32_t skLv) override
    {
        Clicks().push_back("OpenManagerUseSkillPopup " + std::to_string(charID) + " " + std::to_string(charLv) + " " +
                           std::to_string(skID) + " " + std::to_string(skLv));
    }
};

// Fixture with a fixed clock, one sponsor manager in the tables, no slotted cards and a recording
// lobby. Tests fill the player's slots with PutCard, move time with Advance and then call the
// slot, which reads both.
class ManagerSlots : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        // Noon on a fixed day; time stands still until a test advances it, so remaining times come
        // out exact.
        g_NowTicks = System::DateTime::New(2026, 3, 1, 12, 0, 0).m_Ticks;
        System::SetDateTimeNowSource(&Now);
        // The ids tie the tests together: character 20 is the card PutCard makes, 700 is the skill
        // the popup must name, and 520 is part of the voice "snd_520_ready1".
        game::TableHolders::SetCharacters(game::KeyRows<game::Character>(game::ReadXmlRows(
            game::Character::kRowClass,
            R"(<C><Character Ch_ID="20" Ch_Position="SP" Skill_Main_ID="700" Ch_Sound_ID="520"/></C>)")));
        // Gives the character's main skill 700 a row of its own to be looked up.
        game::TableHolders::SetSkills(
            game::KeyRows<game::Skill>(game::ReadXmlRows(game::Skill::kRowClass, R"(<S><Skill Sk_ID="700"/></S>)")));
        // The player's state is shared by the tests, so cards slotted by an earlier one are
        // dropped.
        game::PlayerState::Instance().managers = game::ManagementManager();
        // One below 40, the rank of the sub sponsor slot, so that slot starts out locked. Tests
        // that need it open raise the level to 40.
        game::PlayerState::Instance().assets.set_Level(39);
        Clicks().clear();
        game::LobbyScreen::set_Instance(&lobby);
    }
    void TearDown() override
    {
        // The lobby is a member of the fixture and dies with it, so the shared pointer must be
        // cleared first.
        game::LobbyScreen::set_Instance(nullptr);
        game::PlayerState::Instance().managers = game::ManagementManager();
        game::TableHolders::Reset();
        // Takes the fixed clock away again, so later tests do not run on this one's time.
        System::SetDateTimeNowSource(nullptr);
        BoxWorld::TearDown();
    }

    // The active state is set explicitly, so a test knows what each part looked like before the
    // slot touched it.
    static KestoEngine::GameObject* Part(const char* name, KestoEngine::GameObject* parent, bool active = true)
    {
        KestoEngine::GameObject* obj = NewObject(name, parent);
        obj->SetActive(active);
        return obj;
    }
    static zunda::UILabel* LabelPart(const char* name, KestoEngine::GameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }
    // A slot with every part its prefab carries, its clicks going to `owner`.
    ManagerSlotBehaviour* Slot(eChPosition pos, eManagerType type, KestoEngine::ZedaDurerurod* owner = nullptr)
    {
        KestoEngine::GameObject* root = NewObject("Slot");
        auto* slot = root->AddComponent<ManagerSlotBehaviour>();
        // Position, kind and receiver are set before any test calls Init or Refresh, which work
        // from them.
        slot->m_Position = pos;
        slot->m_Type = type;
        slot->m_ParentBehaviour = owner;
        // The card, lock and time parts start hidden and the add part shown. A test that finds one
        // of them the other way round has therefore seen the slot change it.
        slot->m_CardObj = Part("Card", root, false);
        slot->m_AddObj = Part("Add", root);
        slot->m_LockObj = Part("Lock", root, false);
        slot->m_LockRankValLabel = LabelPart("LockRank", slot->m_LockObj.Get());
        slot->m_TimeInfoObj = Part("TimeInfo", root, false);
        slot->m_TimeLabel = LabelPart("Time", slot->m_TimeInfoObj.Get());
        slot->m_TypeLabel = LabelPart("Type", root);
        slot->m_SkillLabel = LabelPart("Skill", root);
        slot->m_TitleLabel = LabelPart("Title", root);
        slot->m_ActiveCtrls = Part("ActiveCtrls", root);
        return slot;
    }
    // A label without text reads as "", so comparisons need no null check.
    static std::string Text(zunda::UILabel* label)
    {
        brask::String* text = label->get_text();
        return text != nullptr ? text->ToUTF8() : "";
    }
    // Reads the object's own flag and ignores its parents, so a part under a hidden one can still
    // count as active.
    static bool Active(const brask::Ref<KestoEngine::GameObject>& obj) { return obj->get_activeSelf(); }
    // Puts the sponsor manager card in the player's slot, charged again `remainSec` from now.
    static game::InvenCard* PutCard(eManagerType type, double remainSec)
    {
        // The slot comes back by pointer, so the writes below change the player's own state, which
        // is what the slot under test reads.
        game::ManagerSlotInfo* info = game::PlayerState::Instance().managers.GetSlot(eChPosition::SP, type);
        // The 20 is the character and the 12 its level; both come back in the skill popup's line.
        info->SlotCard = game::InvenCard::New(5, 20, 12, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        // Counted from the fixed clock: 600 gives a charge ten minutes ahead, 0 one complete right
        // now, and -1 one already a second past.
        info->ChargeCompleteTime = System::DateTime::get_Now().AddSeconds(remainSec);
        return info->SlotCard.Get();
    }
    // A second is 10,000,000 ticks, so advancing by 601 adds 6,010,000,000.
    static void Advance(double seconds) { g_NowTicks += static_cast<int64_t>(seconds * 10000000.0); }

    PopupLobby lobby;
};

// The lock label and the unlock rank are checked apart because they differ for main slots: the
// main sponsor's label still says 40 while its rank is 0, so it is never locked by level.
TEST_F(ManagerSlots, TextsAndUnlockRanksFollowThePositionAndKind)
{
    struct Case
    {
        eChPosition pos;
        eManagerType type;
        const char* title;
        const char* caption;
        const char* lockLabel;
        int32_t rank;
    };
    const Case cases[] = {
        {eChPosition::SP, eManagerType::SUB, "ui_management_sponsor_sub", "ui_management_sub_sponsor", "40", 40},
        {eChPosition::SP, eManagerType::MAIN, "ui_management_sponsor_main", "ui_management_main_sponsor", "40", 0},
        {eChPosition::TR, eManagerType::SUB, "ui_management_trainer_sub", "ui_management_sub_trainer", "70", 70},
        {eChPosition::CT, eManagerType::SUB, "ui_management_scouter_sub", "ui_management_sub_scouter", "100", 100},
        {eChPosition::CT, eManagerType::MAIN, "ui_management_scouter_main", "ui_management_main_scouter", "100", 0},
        // Not a manager position: the trainer position's name, the caption kept, rank 0.
        {static_cast<eChPosition>(8), eManagerType::SUB, "ui_ch_pos_tr", "kept", "0", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.title) + (c.type == eManagerType::MAIN ? " main" : " sub"));
        ManagerSlotBehaviour* slot = Slot(c.pos, c.type);
        // Written beforehand so the last case can tell a caption left alone from one that was set:
        // position 8 keeps "kept".
        slot->m_TypeLabel->set_text(brask::String::New("kept"));
        slot->Init();
        EXPECT_EQ(Text(slot->m_TitleLabel.Get()), c.title);
        EXPECT_EQ(Text(slot->m_TypeLabel.Get()), c.caption);
        EXPECT_EQ(Text(slot->m_LockRankValLabel.Get()), c.lockLabel);
        EXPECT_EQ(slot->get_UnlockRank(), c.rank);
    }
}

// At level 39 the sub slot (rank 40) is locked and the main slot (rank 0) is open. Both share one
// receiver, so the log shows which clicks got through.
TEST_F(ManagerSlots, ASubSlotBelowItsRankIsLockedAndLetsOnlyTheUseButtonThrough)
{
    auto* owner = NewObject("Owner")->AddComponent<SlotOwner>();
    ManagerSlotBehaviour* sub = Slot(eChPosition::SP, eManagerType::SUB, owner);
    ManagerSlotBehaviour* main = Slot(eChPosition::SP, eManagerType::MAIN, owner);
    sub->Refresh();
    main->Refresh();
    EXPECT_TRUE(Active(sub->m_LockObj));
    EXPECT_EQ(Text(sub->m_LockRankValLabel.Get()), "40");
    // An empty slot invites a manager unless it is locked.
    EXPECT_FALSE(Active(sub->m_AddObj));
    EXPECT_FALSE(Active(main->m_LockObj));
    EXPECT_TRUE(Active(main->m_AddObj));
    // Swallowed by the lock: of the three clicks made here only the last two reach the log.
    sub->OnClickSlot();
    sub->OnClickUseBtn();
    main->OnClickSlot();
    EXPECT_EQ(Clicks(), (Lines{"OnClickUseBtn SP SUB", "OnClickSlot SP MAIN"}));

    Clicks().clear();
    // Exactly the rank: level 40 against rank 40 already opens the slot, so only a level below it
    // locks.
    game::PlayerState::Instance().assets.set_Level(40);
    sub->Refresh();
    EXPECT_FALSE(Active(sub->m_LockObj));
    EXPECT_TRUE(Active(sub->m_AddObj));
    sub->OnClickSlot();
    EXPECT_EQ(Clicks(), (Lines{"OnClickSlot SP SUB"}));
}

// Main slots are used so that no lock can be the reason for the silence; only the receiver differs
// between the cases.
TEST_F(ManagerSlots, AReceiverWithoutTheExactSignatureIgnoresTheClicks)
{
    struct Case
    {
        const char* name;
        KestoEngine::ZedaDurerurod* owner;
    };
    // The second receiver is a behaviour with neither handler, and the third is null. A click must
    // go unheard in both cases without failing.
    const Case cases[] = {
        {"other parameters", NewObject("Wrong")->AddComponent<WrongOwner>()},
        {"no handlers", NewObject("Plain")->AddComponent<game::ManagerStatCtrls>()},
        {"no receiver", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ManagerSlotBehaviour* slot = Slot(eChPosition::TR, eManagerType::MAIN, c.owner);
        slot->Refresh();
        slot->OnClickSlot();
        slot->OnClickUseBtn();
        EXPECT_TRUE(Clicks().empty());
    }
}

// Refresh sets the look without effects, while UpdateCoolTime acts on a change: cooling to ready
// plays the voice, ready to cooling opens the popup. A further update with no change does neither.
TEST_F(ManagerSlots, ACardShowsItsCoolDownAndTheSlotSwingsBetweenReadyAndCooling)
{
    game::PlayerState::Instance().assets.set_Level(40);
    ManagerSlotBehaviour* slot = Slot(eChPosition::SP, eManagerType::SUB);
    // The only voice registered, so it is the only one that can turn up in the list below.
    testsupport::RegisterSoundBundle("snd_520_ready1");
    // Reads the source afresh on each call, so it can be asked before and after the change.
    const auto voices = [] { return testsupport::PlayedOn(game::CSoundManager::get_Instance()->GetMentSource()); };
    struct Case
    {
        const char* name;
        double remainSec;
        bool up;
    };
    // The charge complete right now or a second ago counts as ready.
    for (const Case& c : {Case{"now", 0, false}, Case{"a second ago", -1, false}, Case{"ten minutes on", 600, true}})
    {
        SCOPED_TRACE(c.name);
        // The same slot is used throughout, so from the second case on the new card replaces one
        // already shown.
        PutCard(eManagerType::SUB, c.remainSec);
        slot->Refresh();
        EXPECT_TRUE(Active(slot->m_CardObj));
        EXPECT_TRUE(Active(slot->m_TimeInfoObj));
        EXPECT_FALSE(Active(slot->m_AddObj));
        EXPECT_EQ(slot->get_IsUp(), c.up);
        // The controls are the opposite of cooling: shown when ready, hidden while the charge
        // runs.
        EXPECT_EQ(Active(slot->m_ActiveCtrls), !c.up);
        const KestoEngine::Color colour = slot->m_SkillLabel->get_color();
        const KestoEngine::Color wanted =
            c.up ? ManagerSlotBehaviour::SkillFontColor_CoolTime() : ManagerSlotBehaviour::SkillFontColor_Active();
        EXPECT_FLOAT_EQ(colour.g, wanted.g);
        EXPECT_FLOAT_EQ(colour.b, wanted.b);
        // The text must match the formatter given the same span: 600 seconds are 6,000,000,000
        // ticks, and the charge a second past is passed on as a negative span.
        EXPECT_EQ(Text(slot->m_TimeLabel.Get()),
                  game::UIUtil::ConvertToCoolTimeStr(
                      System::TimeSpan::FromTicks(static_cast<int64_t>(c.remainSec * 10000000.0)))
                      ->ToUTF8());
    }
    // No effects on setting the card.
    EXPECT_TRUE(Clicks().empty());

    // Cooling until its time has passed: ready again, once, with the ready voice of the manager's
    // sound id (the first of the three, the only one held).
    EXPECT_TRUE(voices().empty()) << "no voice while setting the card";
    // The loop ended on the card with 600 seconds left, so 601 puts the charge one second into the
    // past.
    Advance(601);
    slot->UpdateCoolTime();
    EXPECT_FALSE(slot->get_IsUp());
    EXPECT_TRUE(Active(slot->m_ActiveCtrls));
    // The slot is ready already, so this update must not play the voice again; the list below
    // holds it once.
    slot->UpdateCoolTime();
    EXPECT_FALSE(slot->get_IsUp());
    EXPECT_EQ(voices(), Lines{"snd_520_ready1"});

    // The skill used: cooling again, with the skill popup of the slot's manager.
    game::InvenCard* card = PutCard(eManagerType::SUB, 300);
    slot->UpdateCoolTime();
    EXPECT_TRUE(slot->get_IsUp());
    EXPECT_FALSE(Active(slot->m_ActiveCtrls));
    // Already cooling, so no second popup is asked for.
    slot->UpdateCoolTime();
    // The skill level is read from the card, since it is not among the numbers the test chose.
    EXPECT_EQ(Clicks(), (Lines{"OpenManagerUseSkillPopup 20 12 700 " + std::to_string(card->get_MainSkLv())}));
}

// An empty slot is handled by Refresh alone; the update leaves everything as it was.
TEST_F(ManagerSlots, ASlotWithoutACardKeepsItsLookOnTheCoolTimeUpdate)
{
    game::PlayerState::Instance().assets.set_Level(40);
    ManagerSlotBehaviour* slot = Slot(eChPosition::SP, eManagerType::MAIN);
    PutCard(eManagerType::MAIN, 600);
    slot->Refresh();
    ASSERT_TRUE(slot->get_IsUp());
    // The card goes from the player's state without the slot being told, so the slot still shows
    // it as cooling.
    game::PlayerState::Instance().managers.GetSlot(eChPosition::SP, eManagerType::MAIN)->SlotCard = nullptr;
    const std::string time = Text(slot->m_TimeLabel.Get());
    // Past the old charge time. With the card still there, this update would have turned the slot
    // ready.
    Advance(601);
    slot->UpdateCoolTime();
    EXPECT_TRUE(slot->get_IsUp());
    EXPECT_EQ(Text(slot->m_TimeLabel.Get()), time);
    // Refreshed, it shows the empty slot.
    slot->Refresh();
    // Only now does the slot drop the card's look and its cooling state.
    EXPECT_FALSE(Active(slot->m_CardObj));
    EXPECT_TRUE(Active(slot->m_AddObj));
    EXPECT_FALSE(slot->get_IsUp());
}

// The panel is itself the receiver of its slots, so this runs the real handlers that SlotOwner
// replaces in the tests above.
TEST_F(ManagerSlots, TheManagementPanelRefreshesItsSlotsAndTheirClicksReachIt)
{
    game::PlayerState::Instance().assets.set_Level(40);
    PutCard(eManagerType::MAIN, 60);
    KestoEngine::GameObject* screenObj = NewObject("Management");
    // Kept inactive while it is put together, so the panel does not wake before its slots are
    // assigned.
    screenObj->SetActive(false);
    auto* screen = screenObj->AddComponent<game::ManagementMain>();
    // Passing the screen as owner is what leads the slot's clicks back to the panel.
    screen->m_SponsorSlot = Slot(eChPosition::SP, eManagerType::MAIN, screen);
    screen->m_SubSponsorSlot = Slot(eChPosition::SP, eManagerType::SUB, screen);
    screenObj->SetActive(true);
    screen->Refresh();
    EXPECT_TRUE(Active(screen->m_SponsorSlot->m_CardObj));
    EXPECT_TRUE(screen->m_SponsorSlot->get_IsUp());
    // The slotted card's use button asks for confirmation; the slot's tap opens the selection.
    screen->m_SponsorSlot->OnClickUseBtn();
    EXPECT_TRUE(game::boxes::IsShown(manager->MsgBoxUseManagerSkill.Get()));
    // Made only after the use button was tried, which does not need it; the slot's tap does.
    auto* selection = NewObject("Selection")->AddComponent<game::ManagementSelection>();
    screen->ManagementSelection = selection;
    screen->m_SponsorSlot->OnClickSlot();
    // The tapped slot's position and kind must arrive in the selection, which shows that the panel
    // passes on the click's values.
    EXPECT_EQ(selection->m_Position, eChPosition::SP);
    EXPECT_EQ(selection->m_Type, eManagerType::MAIN);
}

// Follows the shared instance through the panel's life: null before it is shown, the panel while
// it stands, and null again once destroyed.
TEST_F(ManagerSlots, TheShownManagementScreenOffersItsSelectionPanelToTheScreensOverIt)
{
    KestoEngine::GameObject* screenObj = NewObject("Management");
    screenObj->SetActive(false);
    EXPECT_EQ(game::ManagementScreen::get_Instance(), nullptr);
    auto* screen = screenObj->AddComponent<game::ManagementMain>();
    screenObj->SetActive(true);
    game::ManagementScreen* shown = game::ManagementScreen::get_Instance();
    ASSERT_NE(shown, nullptr);
    // The screen is reachable before it has a selection, so callers have to expect null here.
    EXPECT_EQ(shown->get_ManagementSelection(), nullptr) << "no selection yet";
    auto* selection = NewObject("Selection")->AddComponent<game::ManagementSelection>();
    screen->ManagementSelection = selection;
    // The panel is offered through its base type, so the expected pointer is converted to that
    // type before the comparison.
    EXPECT_EQ(shown->get_ManagementSelection(), static_cast<game::SimpleComeOutBehaviour*>(selection));
    // Destroyed at once, so the instance can be seen to be gone on the next line.
    KestoEngine::Object::DestroyImmediate(screenObj);
    EXPECT_EQ(game::ManagementScreen::get_Instance(), nullptr);
}
} // namespace

// Defined outside the unnamed namespace, which C++ allows for a class declared in it within the
// same file.
void SlotOwner::Register(brask::ClassBuilder<SlotOwner>& c)
{
    // The registered name is longer than the C++ one, which keeps it apart from other script
    // types. The handler names must be exactly these, as the slot finds its receiver's methods by
    // name and parameter types.
    c.Name("", "ManagerSlotTestOwner")
        .Method("OnClickSlot", &SlotOwner::OnClickSlot)
        .Method("OnClickUseBtn", &SlotOwner::OnClickUseBtn);
}
void WrongOwner::Register(brask::ClassBuilder<WrongOwner>& c)
{
    // Both methods are registered under the right names, so only their parameters can make the
    // slot pass them over.
    c.Name("", "ManagerSlotTestWrongOwner")
        .Method("OnClickSlot", &WrongOwner::OnClickSlot)
        .Method("OnClickUseBtn", &WrongOwner::OnClickUseBtn);
}
