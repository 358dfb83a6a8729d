// The command panel on the "Battle" tree made in a running world: the buttons a turn offers by who
// holds the ball, the line and the targets; the kick-off; the skill button; the info box; and the
// clicks with their guards (a second click, a button still sliding in, a disabled button), the
// hand-over to the card, the closing card popup, the tutorial steps and the panel's hiding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/battle-ui/CBattleCommand.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/player/ScreenServices.h" // TutorialService
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/effects/Blinks.h"         // CSwitchOnOff2
#include "game/ui-widgets/effects/TweenSequences.h" // CDelaySpriteAnimation
#include "tests/game/match/TurnWorld.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tools/content/BattleFlipbooks.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using matchscene_test::TurnWorld;

namespace
{
// What a button shows: hidden, or shown with its look, caption key and click operation.
struct Button
{
    // ExpectButton compares this flag first and goes no further for a button that is or should be
    // hidden, so the other three fields count only when this is true.
    bool shown;
    bool enabled;
    // ExpectButton looks the key up through Text and compares the resulting words with the label,
    // so a table row doesn't depend on the wording in the text table.
    std::string caption;   // text key, "" when hidden
    // This is the method name the button's message carries to the panel, such as
    // "PassCommandClick". A disabled button is expected to carry an empty name.
    std::string operation; // "" when disabled or hidden
};
// Only the first field matters here, since the comparison stops once a button is expected to be
// hidden.
const Button kHidden = {false, false, "", ""};

// The expected caption comes from the same text table as the game's texts, so a change of wording
// there doesn't break these tests.
std::string Text(const char* key)
{
    return TableHolders::GetText(brask::String::New(key))->ToUTF8();
}

// The world supplies both sides, their card views and the recorded presses; this fixture adds the
// command panel and the means to read its buttons. The usual order in a test is Situation for the
// ball owner and targets, SetCommand for the acting card, SlideIn, and then a click.
class CommandPanel : public TurnWorld
{
protected:
    // The base must build the world before the panel's instance can be looked up. A failed ASSERT
    // here makes gtest skip the test body, so the tests can use the pointer without checking it
    // again.
    void SetUp() override
    {
        TurnWorld::SetUp();
        commands = CommandPanelManager::get_Instance();
        ASSERT_NE(commands, nullptr);
        TutorialRecorder::ResetForTests();
    }
    // The recorder is one shared instance, so it is cleared again here and a step set by one test
    // doesn't reach the next.
    void TearDown() override
    {
        TutorialRecorder::ResetForTests();
        TurnWorld::TearDown();
    }
    // The face is the inner button that holds the Enable and Disable looks, the caption label and
    // the click message. The skill's glow and its Vorn cost hang on the command's own transform
    // instead, so they are not looked up through the face.
    static KestoEngine::Transform* Face(CBattleCommand* command) { return command->m_transCommandBtn.Get(); }
    // This reads the child's own active flag, which stays as it is when a parent is hidden. The
    // result of Find is used unchecked, so the name has to exist under the given transform.
    static bool Child(KestoEngine::Transform* t, const char* name)
    {
        return t->Find(brask::String::New(name))->get_gameObject()->get_activeSelf();
    }
    static zunda::UIButtonMessage* MessageOf(CBattleCommand* command)
    {
        return Face(command)->get_gameObject()->GetComponent<zunda::UIButtonMessage>();
    }
    // The button as it shows; the caption compared as text of `expected`'s key.
    void ExpectButton(CBattleCommand* command, const Button& expected, const char* what)
    {
        SCOPED_TRACE(what);
        // The button's own flag is read, so it tells whether this button was offered even when the
        // whole group above it is hidden.
        const bool shown = command->get_gameObject()->get_activeSelf();
        EXPECT_EQ(shown, expected.shown);
        // A mismatch has already been reported by the line above, and a hidden button has no look
        // or caption worth comparing.
        if (!shown || !expected.shown)
            return;
        // The two looks are separate children, so both are checked: a button showing both at once,
        // or neither, fails one of these lines.
        EXPECT_EQ(Child(Face(command), "Enable"), expected.enabled);
        EXPECT_EQ(Child(Face(command), "Disable"), !expected.enabled);
        zunda::UILabel* caption =
            Face(command)->Find(brask::String::New("LabelName"))->get_gameObject()->GetComponent<zunda::UILabel>();
        EXPECT_EQ(caption->get_text()->ToUTF8(), Text(expected.caption.c_str()));
        EXPECT_EQ(MessageOf(command)->functionName->ToUTF8(), expected.operation);
        // A click needs both parts: the target object that receives the message and the function
        // name that picks the method on it.
        EXPECT_EQ(MessageOf(command)->target.Get(), commands->get_gameObject()) << "clicks reach the panel";
    }
    // Frames until every shown button has slid in.
    void SlideIn() { Run(0.5); }
    // The glow object's active flag is what tells a usable skill from an unusable one here;
    // whether its sprite is drawn at a given moment depends on the delayed animation.
    static bool AnimSkill(CBattleCommand* skill)
    {
        return skill->get_transform()->Find(brask::String::New("SprAnimSkill"))->get_gameObject()->get_activeSelf();
    }

    CommandPanelManager* commands = nullptr;
};

TEST_F(CommandPanel, AwakeFindsTheSixButtonsAndTheClockReadsZero)
{
    const std::vector<std::pair<CBattleCommand*, const char*>> buttons = {
        {commands->CommandAttack.Get(), "CommandAttack"}, {commands->CommandPass.Get(), "CommandPass"},
        {commands->CommandSkill.Get(), "CommandSkill"},   {commands->CommandShoot.Get(), "CommandShoot"},
        {commands->CommandWait.Get(), "CommandWait"},     {commands->CommandLongPass.Get(), "CommandLongPass"}};
    for (auto [command, name] : buttons)
    {
        // The pointer is checked with ASSERT because the next lines go through it.
        ASSERT_NE(command, nullptr) << name;
        EXPECT_EQ(command->get_gameObject()->get_name()->ToUTF8(), name);
        // All six share one parent, so switching that parent off hides the whole group, which is
        // how the click test later sees the panel gone.
        EXPECT_EQ(command->get_transform()->get_parent(), commands->ParentCommand.Get());
    }
    EXPECT_EQ(commands->LabelTime->get_text()->ToUTF8(), "00:00");
    EXPECT_FALSE(commands->IsEnableCommand()) << "hidden until a card chooses";
    commands->SetEnableTime(true);
    EXPECT_TRUE(commands->ParentTime->get_gameObject()->get_activeSelf());
    commands->SetEnableTime(false);
    EXPECT_FALSE(commands->ParentTime->get_gameObject()->get_activeSelf());
}

TEST_F(CommandPanel, ATurnOffersItsButtonsByTheBallTheLineAndTheTargets)
{
    // One key serves the attack, pass and skill buttons alike when the acting side can't defend.
    const char* impossible = "ui_ch_match_defense_impossible";
    struct Case
    {
        const char* what;
        bool withBall;      // the acting card's side holds the ball
        bool onFW;          // the acting card's side stands on the FW line
        bool targets;       // the card panel has a target (with the ball: a rival; else the ball owner)
        bool ownerTargeted; // defending: the ball owner is among the targets
        Button attack, pass, shoot, wait;
        bool invalidDEF;
    };
    // Each row gives the state before the turn and then the four expected buttons. On defence the
    // attack and pass buttons are reused: with the ball owner targeted they read steal and block,
    // and otherwise both are disabled and the wait button appears.
    const Case cases[] = {
        {"the ball on FW without targets",
         true,
         true,
         false,
         false,
         {true, false, "ui_ch_match_breakthrough", ""},
         {true, true, "ui_ch_match_pass", "PassCommandClick"},
         {true, true, "ui_ch_match_shoot", "ShootCommandClick"},
         kHidden,
         false},
        {"the ball on FW with a target",
         true,
         true,
         true,
         false,
         {true, true, "ui_ch_match_breakthrough", "AttackCommandClick"},
         {true, true, "ui_ch_match_pass", "PassCommandClick"},
         {true, true, "ui_ch_match_shoot", "ShootCommandClick"},
         kHidden,
         false},
        {"the ball on MF without targets",
         true,
         false,
         false,
         false,
         {true, true, "ui_ch_match_breakthrough", "AttackCommandClick"},
         {true, true, "ui_ch_match_pass", "PassCommandClick"},
         kHidden,
         kHidden,
         false},
        {"defending with the ball owner targeted",
         false,
         false,
         true,
         true,
         {true, true, "ui_ch_match_steal", "StealCommandClick"},
         {true, true, "ui_ch_match_block", "BlockCommandClick"},
         kHidden,
         kHidden,
         false},
        {"defending with another target",
         false,
         false,
         true,
         false,
         {true, false, impossible, ""},
         {true, false, impossible, ""},
         kHidden,
         {true, true, "ui_ch_match_wait", "WaitCommandClick"},
         true},
        {"defending without targets",
         false,
         false,
         false,
         false,
         {true, false, impossible, ""},
         {true, false, impossible, ""},
         kHidden,
         {true, true, "ui_ch_match_wait", "WaitCommandClick"},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BattleCard* acting = View(user, 0);
        // The rows share one acting view, so the mark is taken off first; otherwise a row could be
        // judged by what the row before it left behind.
        acting->SetInvalidDEF(false);
        user->m_CurrentPosition = c.onFW ? eBATTLEPLAY_POSITION::POS_FW : eBATTLEPLAY_POSITION::POS_MF;
        // Defending rows give the ball to the rival's view 1. A target other than the owner is the
        // rival's view 2, so the two can't be mixed up.
        BattleCard* owner = c.withBall ? acting : View(rival, 1);
        std::vector<BattleCard*> targets;
        if (c.targets)
            targets.push_back(c.ownerTargeted ? owner : View(rival, 2));
        // The ball owner and the targets have to be in place before SetCommand, because it chooses
        // the buttons from them.
        Situation(owner, targets);
        commands->SetCommand(acting);
        EXPECT_TRUE(commands->IsEnableCommand());
        ExpectButton(commands->CommandAttack.Get(), c.attack, "attack");
        ExpectButton(commands->CommandPass.Get(), c.pass, "pass");
        ExpectButton(commands->CommandShoot.Get(), c.shoot, "shoot");
        ExpectButton(commands->CommandWait.Get(), c.wait, "wait");
        ExpectButton(commands->CommandLongPass.Get(), kHidden, "long pass");
        EXPECT_TRUE(commands->CommandSkill->get_gameObject()->get_activeSelf());
        // The skill button is compared only in the rows where defence is impossible. In the other
        // rows it depends on the skill, gauge and Vorns, which have a test of their own.
        if (c.invalidDEF)
        {
            ExpectButton(commands->CommandSkill.Get(), {true, false, impossible, ""}, "skill");
            EXPECT_FALSE(AnimSkill(commands->CommandSkill.Get()));
        }
        EXPECT_EQ(acting->m_ParentInvalidDEF->get_gameObject()->get_activeSelf(), c.invalidDEF);
        // This leaves the panel as a click that took effect does, with the turn's choice made,
        // before the next row sets it up again.
        commands->CommandClick = true;
    }
}

// On the MF line without targets the pass button is normally offered, as the table above shows, so
// here the middle shot alone accounts for its absence.
TEST_F(CommandPanel, AUsableMiddleShotTakesThePassButtonsPlaceWithoutTargets)
{
    BattleCard* acting = View(user, 0);
    GiveActiveSkill(acting->m_CardInfo.Get(), 1, true, {eSKCONDITION::SK_Con_ActiveMiddleShoot});
    user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    Situation(acting, {});
    // If the skill were not usable, the first check below would fail for the wrong reason, so the
    // test stops here instead.
    ASSERT_TRUE(acting->IsValidMiddleShootSkill());
    commands->SetCommand(acting);
    ExpectButton(commands->CommandPass.Get(), kHidden, "without targets");
    Situation(acting, {View(rival, 1)});
    commands->SetCommand(acting);
    ExpectButton(commands->CommandPass.Get(), {true, true, "ui_ch_match_pass", "PassCommandClick"}, "with a target");
}

// The first row meets all three conditions and each later row takes away just one, so a failing
// row names the condition that was not respected.
TEST_F(CommandPanel, TheSkillButtonNeedsTheVornsTheFullGaugeAndAnActiveSkill)
{
    struct Case
    {
        const char* what;
        bool skill;
        bool gaugeFull;
        int32_t vorns;
        bool enabled;
    };
    const Case cases[] = {
        {"all there", true, true, BattlePlayManager::c_nStartVorns, true},
        {"too few Vorns", true, true, 0, false},
        {"the gauge not full", true, false, BattlePlayManager::c_nStartVorns, false},
        {"no active skill", false, true, BattlePlayManager::c_nStartVorns, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BattleCard* acting = View(user, 1);
        // The rows reuse one card, so the skill given in an earlier row is cleared first. Without
        // this the "no active skill" row would still find one.
        RowOf(acting->m_CardInfo.Get())->set_Skill_Main_ID(0);
        if (c.skill)
            GiveActiveSkill(acting->m_CardInfo.Get(), 1, c.gaugeFull);
        user->set_BattleVorns(c.vorns);
        Situation(acting, {View(rival, 1)});
        commands->SetCommand(acting);
        CBattleCommand* skill = commands->CommandSkill.Get();
        // The caption stays the same whether the button is enabled or not; only the look and the
        // operation change.
        ExpectButton(skill, {true, c.enabled, "ui_ch_active_skill", c.enabled ? "SkillCommandClick" : ""}, "skill");
        EXPECT_EQ(AnimSkill(skill), c.enabled);
        // The cost depends on having a skill and not on being able to pay: with 0 Vorns the button
        // is disabled, yet the cost still shows.
        EXPECT_EQ(skill->get_transform()->Find(brask::String::New("SkillVorns"))->get_gameObject()->get_activeSelf(),
                  c.skill)
            << "the Vorn cost shows for a skill";
        commands->CommandClick = true;
    }
}

// A usable skill's button rings with its glow once its pause has passed: the button's delayed
// animation holds the glow's sprite and flip-book, a glow of its own frames played once a time,
// sliced round the button.
TEST_F(CommandPanel, AUsableSkillsGlowRingsItsButtonOnceItsPauseHasPassed)
{
    BattleCard* acting = View(user, 1);
    RowOf(acting->m_CardInfo.Get())->set_Skill_Main_ID(0);
    GiveActiveSkill(acting->m_CardInfo.Get(), 1, true);
    user->set_BattleVorns(BattlePlayManager::c_nStartVorns);
    Situation(acting, {View(rival, 1)});
    commands->SetCommand(acting);
    CBattleCommand* skill = commands->CommandSkill.Get();
    ASSERT_TRUE(AnimSkill(skill));
    KestoEngine::GameObject* glowObject =
        skill->get_transform()->Find(brask::String::New("SprAnimSkill"))->get_gameObject();
    zunda::UISpriteAnimation* glow = glowObject->GetComponent<zunda::UISpriteAnimation>();
    zunda::UISprite* ring = glowObject->GetComponent<zunda::UISprite>();
    CDelaySpriteAnimation* delay = skill->m_DelaySprAnim.Get();
    ASSERT_NE(delay, nullptr);
    // The delayed animation must point at the components of this very glow object, or its pause
    // would end by switching on something else.
    EXPECT_EQ(delay->m_SpriteAnim.Get(), glow);
    EXPECT_EQ(delay->m_Sprite.Get(), ring);
    EXPECT_EQ(glow->get_namePrefix()->ToUTF8(), content::battleflipbooks::kSkillReady.prefix);
    EXPECT_FALSE(glow->get_loop()) << "the pause counts from the end of a pass";
    EXPECT_EQ(ring->mType, zunda::UISprite::Type::Sliced);
    // The ring's scale is compared with the button's width because it has to reach past the
    // button's edges to surround it.
    EXPECT_GT(ring->get_transform()->get_localScale().x, content::battletree::kCommandWidth);
    // Its pause passes in fixed steps: then the ring shows and its flip-book starts from its first frame.
    ring->set_enabled(false);
    // Both components are switched off by hand, so finding them enabled at the end can only come
    // from the delayed animation.
    glow->set_enabled(false);
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    // With a step of zero the loops below would add nothing to the waited time and would not end.
    ASSERT_GT(step, 0.0f);
    float waited = 0.0f;
    // The loop stops at least 0.05 before the pause ends. With a pause of 1 and a step of 0.02,
    // for example, it would stop at 0.94, and the second loop would go on to 1.06, so rounding in
    // the sums can't decide the result.
    for (; waited + step < content::battletree::kCommandHighlightDelay - 0.05f; waited += step)
        delay->FixedUpdate();
    EXPECT_FALSE(ring->get_enabled()) << "still in its pause";
    for (; waited < content::battletree::kCommandHighlightDelay + 0.05f; waited += step)
        delay->FixedUpdate();
    EXPECT_TRUE(ring->get_enabled());
    EXPECT_TRUE(glow->get_enabled());
    EXPECT_TRUE(glow->get_isPlaying());
    // Nothing has moved the flip-book on since the pause ended, so it must still be at its first
    // frame.
    EXPECT_EQ(glow->GetCurIndex(), 0);
}

TEST_F(CommandPanel, TheSkillCostsSegmentsBlinkWhileShownAndKeepTheirBlinkForTheNextTurn)
{
    BattleCard* acting = View(user, 1);
    GiveActiveSkill(acting->m_CardInfo.Get(), 1, true);
    user->set_BattleVorns(BattlePlayManager::c_nStartVorns);
    KestoEngine::Transform* vorns =
        commands->CommandSkill->get_transform()->Find(brask::String::New("SkillVorns/Vorns"));
    ASSERT_NE(vorns, nullptr);
    // The second turn shows the same segment again, which catches a blink that works once and is
    // gone or switched off afterwards.
    for (int turn = 1; turn <= 2; ++turn)
    {
        SCOPED_TRACE("turn " + std::to_string(turn));
        Situation(acting, {View(rival, 1)});
        commands->SetCommand(acting);
        // The segment is looked up again each turn, after SetCommand has decided which segments
        // show the cost.
        KestoEngine::GameObject* segment = vorns->Find(brask::String::New("Spr0"))->get_gameObject();
        ASSERT_TRUE(segment->get_activeSelf()) << "the first segment shows the cost";
        zunda::UISprite* sprite = segment->GetComponent<zunda::UISprite>();
        // A second of fixed steps, as the engine gives them to the enabled blink: the segment's
        // sprite goes off and on, and the blink stays.
        bool seenOff = false, seenOn = false;
        for (int step = 0; step < 64; ++step)
        {
            // The blink is fetched anew at every step rather than kept in a pointer, so its
            // removal is noticed at the step where it happens.
            CSwitchOnOff2* blink = segment->GetComponent<CSwitchOnOff2>();
            ASSERT_TRUE(brask::IsAlive(blink)) << "the blink removed itself after " << step << " steps";
            ASSERT_TRUE(blink->get_enabled());
            blink->FixedUpdate();
            Frame();
            (sprite->get_enabled() ? seenOn : seenOff) = true;
        }
        // A sprite that stays on or stays off sets only one of the two flags, so both are needed
        // to prove a blink.
        EXPECT_TRUE(seenOff && seenOn) << "the segment does not blink";
        commands->CommandClick = true;
    }
}

TEST_F(CommandPanel, TheKickOffOffersOnlyTheKickOffPass)
{
    BattleCard* kicker = View(user, 1);
    // The kicker gets a skill with a full gauge, so the disabled skill button below is due to the
    // kick-off and not to a missing skill or gauge.
    GiveActiveSkill(kicker->m_CardInfo.Get(), 1, true);
    Situation(kicker, {});
    commands->SetKickOffCommand(kicker);
    EXPECT_TRUE(commands->IsEnableCommand());
    ExpectButton(commands->CommandAttack.Get(), {true, false, "ui_ch_match_breakthrough", ""}, "attack");
    // The button looks like an ordinary pass but carries its own operation, so its click takes a
    // different path from PassCommandClick.
    ExpectButton(commands->CommandPass.Get(), {true, true, "ui_ch_match_pass", "KickOffPassCommandClick"}, "pass");
    ExpectButton(commands->CommandSkill.Get(), {true, false, "ui_ch_active_skill", ""}, "skill");
    EXPECT_FALSE(AnimSkill(commands->CommandSkill.Get()));
    for (CBattleCommand* hidden :
         {commands->CommandShoot.Get(), commands->CommandWait.Get(), commands->CommandLongPass.Get()})
        ExpectButton(hidden, kHidden, hidden->get_gameObject()->get_name()->ToUTF8().c_str());
}

TEST_F(CommandPanel, TheInfoBoxShowsAttackWithTheBallAndStealWithoutOverTheCard)
{
    for (bool withBall : {true, false})
    {
        SCOPED_TRACE(withBall ? "with the ball" : "defending");
        BattleCard* acting = View(user, 2);
        BattleCard* owner = withBall ? acting : View(rival, 1);
        // The target is the rival's view 1 either way. With the ball it is the opponent to beat;
        // when defending it is the ball owner, which makes the steal possible.
        Situation(owner, {owner == acting ? View(rival, 1) : owner});
        commands->SetCommand(acting);
        KestoEngine::GameObject* box = commands->ParentATKInfo->get_gameObject();
        EXPECT_TRUE(box->get_activeSelf());
        zunda::UILabel* text = commands->LabelATKInfoText.Get();
        zunda::UILabel* value = commands->LabelATKInfoValue.Get();
        Card* card = acting->m_CardInfo.Get();
        EXPECT_EQ(text->get_text()->ToUTF8(), Text(withBall ? "ui_ch_stat_attack" : "ui_ch_stat_steal"));
        EXPECT_EQ(value->get_text()->ToUTF8(), std::to_string(withBall ? card->get_ATK() : card->get_STEAL()));
        // The value starts 10 units after the end of the text, whose width is its relative size
        // times its scale. A relative width of 3 at scale 20 and position 5 gives 3 * 20 + 5 + 10
        // = 75.
        const float x = text->get_relativeSize().x * text->get_transform()->get_localScale().x +
                        text->get_transform()->get_localPosition().x + 10.0f;
        EXPECT_FLOAT_EQ(value->get_transform()->get_localPosition().x, x);
        // The box rises above the card from the positions it was built with.
        auto* rise = box->GetComponent<zunda::TweenPosition>();
        // The lift is the card's height plus 130, so a card at y = -200 moves both ends of the
        // rise by -70.
        const float lift = acting->get_transform()->get_localPosition().y + 130.0f;
        // Both ends are worked out from the stored origin and not from the tween's present values.
        // Otherwise the second turn of this loop would add its lift on top of the first.
        EXPECT_FLOAT_EQ(rise->from.y, commands->m_ATKInfoOriginFromPos.y + lift);
        EXPECT_FLOAT_EQ(rise->to.y, commands->m_ATKInfoOriginToPos.y + lift);
        EXPECT_TRUE(rise->get_enabled());
        EXPECT_TRUE(box->GetComponent<zunda::TweenAlpha>()->get_enabled());
        commands->HideCommand();
        EXPECT_FALSE(box->get_activeSelf()) << "the box goes with the buttons";
    }
}

TEST_F(CommandPanel, AClickHandsTheChoiceToTheCardOnceAndThePanelSlidesAway)
{
    struct Case
    {
        const char* what;
        bool withBall;
        // The click methods are called directly through this pointer, past the button's message,
        // so the guards inside the methods themselves are what is tested.
        void (CommandPanelManager::*click)();
        const char* pressed;
    };
    const Case cases[] = {
        {"attack", true, &CommandPanelManager::AttackCommandClick, "AttackBtnClick"},
        {"pass", true, &CommandPanelManager::PassCommandClick, "PassBtnClick"},
        {"steal", false, &CommandPanelManager::StealCommandClick, "StealBtnClick"},
        {"block", false, &CommandPanelManager::BlockCommandClick, "BlockBtnClick"},
        {"shoot", true, &CommandPanelManager::ShootCommandClick, "ShootBtnClick"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The record of presses is emptied for every row, since the checks below compare the whole
        // list and not just its last entry.
        ResetTurnRecorders();
        BattleCard* acting = View(user, 0);
        acting->m_CardInfo->set_ATB(Card::c_nMaxATB);
        panel->m_BattleActionCard = acting;
        BattleCard* owner = c.withBall ? acting : View(rival, 1);
        Situation(owner, {c.withBall ? View(rival, 1) : owner});
        commands->SetCommand(acting);
        // The popup is marked as open first, so that finding it closed after the click shows that
        // the click closed it.
        PopupPanelManager::get_Instance()->m_bShowBattleCardInfo = true;
        LogCapture log;
        (commands->*c.click)();
        // No frame has run since SetCommand, so the buttons have not slid in yet. The refused
        // click must also leave the choice open, or the real click further down would be ignored.
        EXPECT_TRUE(Pressed().empty()) << "a button still sliding in takes no press";
        EXPECT_FALSE(commands->CommandClick);
        SlideIn();
        (commands->*c.click)();
        EXPECT_EQ(Pressed(), std::vector<std::string>{c.pressed});
        EXPECT_TRUE(commands->CommandClick);
        EXPECT_FALSE(PopupPanelManager::get_Instance()->get_IsShowBattleCardInfo()) << "the card popup closes";
        // Whatever comes next, the choice was made.
        commands->AttackCommandClick();
        // Waiting is a different choice from attacking, so this shows that the guard covers the
        // whole turn and not just a repeat of the same button.
        commands->WaitCommandClick();
        EXPECT_EQ(Pressed(), std::vector<std::string>{c.pressed});
        // The panel leaves over several frames, so its parent is checked only after half a second
        // of them.
        Run(0.5);
        EXPECT_FALSE(commands->ParentCommand->get_gameObject()->get_activeSelf()) << "the panel slid away";
    }
}

TEST_F(CommandPanel, AButtonsPressSendsItsOperationAndADisabledOneSendsNothing)
{
    BattleCard* acting = View(user, 0);
    acting->m_CardInfo->set_ATB(Card::c_nMaxATB);
    panel->m_BattleActionCard = acting;
    // The ball owner is the rival's view 1 but only view 2 is targeted, so attack and pass show
    // disabled and wait is the one usable choice.
    Situation(View(rival, 1), {View(rival, 2)});
    commands->SetCommand(acting);
    SlideIn();
    LogCapture log;
    // The press goes in at the button's own message, so the empty function name of a disabled
    // button is tested along with the look it shows.
    MessageOf(commands->CommandAttack.Get())->OnClick();
    MessageOf(commands->CommandPass.Get())->OnClick();
    EXPECT_TRUE(Pressed().empty()) << "defence impossible";
    EXPECT_FALSE(commands->CommandClick);
    MessageOf(commands->CommandWait.Get())->OnClick();
    EXPECT_EQ(Pressed(), std::vector<std::string>{"WaitBtnClick"});
    EXPECT_TRUE(commands->CommandClick);
}

TEST_F(CommandPanel, APressWithoutAnActingCardIsReportedAtTheButtonsDispatch)
{
    BattleCard* acting = View(user, 0);
    Situation(acting, {View(rival, 1)});
    commands->SetCommand(acting);
    SlideIn();
    // The card is taken away only after the slide-in, so the click gets past that guard and
    // reaches the code that needs the card.
    commands->m_ActionCard = nullptr;
    LogCapture log;
    MessageOf(commands->CommandAttack.Get())->OnClick();
    // The exception ends up in the log and does not leave OnClick, so the test goes on and can
    // check that no press reached a card.
    EXPECT_TRUE(LogCapture::Contains("NullReferenceException"));
    EXPECT_TRUE(Pressed().empty());
}

TEST_F(CommandPanel, TheComputerPlayersClickSkipsTheSlideInGuard)
{
    BattleCard* acting = View(user, 0);
    acting->m_CardInfo->set_ATB(Card::c_nMaxATB);
    panel->m_BattleActionCard = acting;
    Situation(acting, {View(rival, 1)});
    commands->SetCommand(acting);
    // This flag is the only difference from a player's early click, which the click test above
    // shows being refused.
    BattleAutoAIManager::get_Instance()->AutoAIPlaying = true;
    LogCapture log;
    commands->PassCommandClick();
    // The manager is shared, so the flag is put back as soon as the click is done.
    BattleAutoAIManager::get_Instance()->AutoAIPlaying = false;
    EXPECT_EQ(Pressed(), std::vector<std::string>{"PassBtnClick"});
}

TEST_F(CommandPanel, ClicksShowOrAdvanceTheTutorialAtTheirSteps)
{
    struct Case
    {
        const char* what;
        int32_t step;
        void (CommandPanelManager::*click)();
        bool shown;   // the tutorial's current step shown
        bool advance; // the tutorial moved to its next step
    };
    // The step and the button must match: MATCH11_12 moves on with an attack, but a shot at the
    // same step neither shows nor advances anything.
    const Case cases[] = {
        {"an attack at EVENTMATCH6 shows the step", CommandPanelManager::STEP_EVENTMATCH6,
         &CommandPanelManager::AttackCommandClick, true, false},
        {"an attack at MATCH11_12 moves on", CommandPanelManager::STEP_MATCH11_12,
         &CommandPanelManager::AttackCommandClick, false, true},
        {"a pass at MATCH11_7 moves on", CommandPanelManager::STEP_MATCH11_7, &CommandPanelManager::PassCommandClick,
         false, true},
        {"a shot at MATCH11_15 moves on", CommandPanelManager::STEP_MATCH11_15, &CommandPanelManager::ShootCommandClick,
         false, true},
        {"a shot at another step", CommandPanelManager::STEP_MATCH11_12, &CommandPanelManager::ShootCommandClick, false,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The recorder gathers view calls over time, so without a reset a "ShowState true" from
        // the first row would still be found in the later ones.
        TutorialRecorder::ResetForTests();
        TutorialRecorder& tutorial = TutorialRecorder::Instance();
        tutorial.StartNormal();
        tutorial.SetNormalState(c.step);
        tutorial.SetCurStateForTests(true);
        BattleCard* acting = View(user, 0);
        acting->m_CardInfo->set_ATB(Card::c_nMaxATB);
        panel->m_BattleActionCard = acting;
        Situation(acting, {View(rival, 1)});
        commands->SetCommand(acting);
        SlideIn();
        (commands->*c.click)();
        const std::vector<std::string>& view = tutorial.ViewCallsForTests();
        EXPECT_EQ(std::find(view.begin(), view.end(), "ShowState true") != view.end(), c.shown);
        // Moving on is seen as the step number rising by exactly one; in the other rows it must
        // stay where it was set.
        EXPECT_EQ(tutorial.get_NormalCurrentStep(), c.advance ? c.step + 1 : c.step);
    }
}
} // namespace
