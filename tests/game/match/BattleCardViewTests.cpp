// The card view on the field over views made in code: its children bound by name, the HP label,
// the detail position copied to its card, the pending damage and the reach between positions;
// then a full view in a match: showing a card, the HP and keeper views, the effect icons and
// entries, the bounce, the target mark, the popup and the moves; the turn's start and the attack
// with the damage preset on the attacker and its targets.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/battle-ui/CEffectByBlock.h"
#include "game/battle-ui/CEffectByPass.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/CardSkillEffectActive.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/battle-ui/CardSkillEffectNotHP.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/battle-ui/CBattleActiveSkillInfo.h"
#include "game/match/BattleCard.h"
#include "game/core/GameActions.h"    // StringAction
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/player/HeldCards.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/ProgressBars.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/BattleHudWorld.h"
#include "tests/game/match/MatchCoreWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"
#include "tests/game/support/TutorialRecorder.h"
#include "tests/Support/GameClassLists.h"

using namespace game;
using KGameObject = KestoEngine::GameObject;

namespace
{
// The small-view fixture: each test builds a root with a handful of named children, puts a card
// straight into m_CardInfo instead of calling SetCardInfo, runs one method of the view and reads
// back the card or the label. That keeps these rules apart from the resets that showing a card
// brings. BattleCardShown, further down, builds every child plus a running match, and
// BattleCardTurn adds an attacker and its targets on top of it.
class BattleCardView : public matchcore_test::MatchCoreTest
{
protected:
    // The card views' parts, which the views add by name, as the player's start-up registers them.
    static void SetUpTestSuite()
    {
        // The suite-level set-up of the base is hidden by this static function, not overridden, so
        // it has to be called by hand. The class lists come after it and before any view is made,
        // because a view asks for its parts by name.
        MatchCoreTest::SetUpTestSuite();
        testsupport::RegisterGameClassLists();
    }
    KGameObject* Under(KGameObject* parent, const char* name)
    {
        // The name is what matters here: the view finds its children by name below its own root,
        // so a child made with another name or left without its parent stays unbound.
        KGameObject* child = KGameObject::New(brask::String::New(name));
        child->get_transform()->SetParent(parent->get_transform());
        return child;
    }
    // A view with a card body, an HP label, a damage group and a pass pop-up.
    BattleCard* MakeView()
    {
        // The children are attached before Initialize runs, since that call is what binds them; a
        // child added afterwards would leave its field empty. The set is kept small on purpose:
        // the first test relies on this view having no critical pop-up, no HP slider and no
        // elements, so adding one of them here breaks it.
        KGameObject* root = KGameObject::New(brask::String::New("BattleCard0"));
        Under(root, "BattleCard");
        Under(root, "LabelHP")->AddComponent<zunda::UILabel>();
        // The damage label sits one level deeper than the HP label, inside the Damage group, so
        // binding it needs the group to be found first.
        KGameObject* damage = Under(root, "Damage");
        Under(damage, "LabelDamage")->AddComponent<zunda::UILabel>();
        Under(root, "EffectByPass")->AddComponent<CEffectByPass>();
        BattleCard* view = root->AddComponent<BattleCard>();
        view->Initialize();
        return view;
    }
};

TEST_F(BattleCardView, InitializeBindsChildrenByNameAndLeavesMissingOnesEmpty)
{
    BattleCard* view = MakeView();
    EXPECT_EQ(view->m_transform.Get(), view->get_transform());
    // The assertion stops the test here when the body was not bound, because the next line reads
    // through that pointer.
    ASSERT_NE(view->m_ParentBattleCard.Get(), nullptr);
    EXPECT_EQ(view->m_ParentBattleCard->get_gameObject()->get_name()->ToUTF8(), "BattleCard");
    EXPECT_NE(view->m_LabelHP.Get(), nullptr);
    EXPECT_NE(view->m_LabelDamage.Get(), nullptr);
    EXPECT_NE(view->m_EffectByPass.Get(), nullptr);
    // The critical pop-up and the HP bars are not in this view.
    EXPECT_EQ(view->m_ParentDamageCritical.Get(), nullptr);
    // A missing child leaves its field null rather than failing Initialize, and the element list
    // is made anyway with nothing in it. Code that uses these fields has to allow for both.
    EXPECT_EQ(view->m_SliderHP.Get(), nullptr);
    EXPECT_EQ(view->m_ElementList->get_Count(), 0);
}

// The label takes the ceiling of the HP, so 12.2 reads 13 while a whole 12 stays 12. The case of
// 0.4 is the reason for rounding up: a card that still stands must not read 0, which is kept for
// exactly no HP.
TEST_F(BattleCardView, HPLabelShowsTheHPRoundedUp)
{
    struct Case
    {
        float hp;
        const char* shown;
    } cases[] = {{0.4f, "1"}, {0.0f, "0"}, {12.0f, "12"}, {12.2f, "13"}};
    // One view and one card serve all the cases, so each step also shows that the label follows
    // the HP up again, from 0 to 12, and does not keep its last text.
    BattleCard* view = MakeView();
    view->m_CardInfo = MakeCard();
    for (const Case& c : cases)
    {
        view->m_CardInfo->set_HP(c.hp);
        view->UpdateHPByTick();
        EXPECT_EQ(view->m_LabelHP->get_text()->ToUTF8(), c.shown) << "HP " << c.hp;
    }
}

// DIE is worked out from the present HP on each UpdateStatus and is not a one-way mark: 0 sets it
// and a later 1 clears it. Setting the HP alone is not what the test relies on; it calls
// UpdateStatus after each change before it reads the flag.
TEST_F(BattleCardView, StatusMarksTheCardDeadExactlyAtNoHP)
{
    BattleCard* view = MakeView();
    view->m_CardInfo = MakeCard();
    view->m_CardInfo->set_HP(0.0f);
    view->UpdateStatus();
    EXPECT_TRUE(view->m_CardInfo->Has(CARDSTATUS::DIE));
    view->m_CardInfo->set_HP(1.0f);
    view->UpdateStatus();
    EXPECT_FALSE(view->m_CardInfo->Has(CARDSTATUS::DIE));
}

TEST_F(BattleCardView, DetailPositionLinePushAndDamageAreCopiedToTheCard)
{
    BattleCard* view = MakeView();
    // The setters must work on a view with no card: the position is kept in the view and there is
    // nothing to copy it to.
    view->set_m_DetailPos(eDETAILPOS::RIGHT); // no card yet: stored only
    EXPECT_EQ(view->get_m_DetailPos(), eDETAILPOS::RIGHT);
    Card* card = MakeCard();
    view->m_CardInfo = card;
    // From here a card is attached, so the same kind of setters write through to it. The match
    // code can then read position, line push and damage from the card without knowing its view.
    view->SetDetailPos(eDETAILPOS::CENTER);
    view->set_LinePush(true);
    view->set_Damage(250);
    EXPECT_EQ(card->DetailPos, eDETAILPOS::CENTER);
    EXPECT_TRUE(card->LinePush);
    EXPECT_EQ(card->Damage, 250);
}

// Pending damage is compared with the HP and not subtracted from it: at 100 HP a damage of 99
// leaves the card alive, and 100, equal to the HP, already counts as death. The HP is still 100
// after both checks, which lets an attack weigh its outcome before any HP is taken.
TEST_F(BattleCardView, PendingDamageDecidesWhetherTheCardWillDie)
{
    BattleCard* view = MakeView();
    view->m_CardInfo = MakeCard();
    view->m_CardInfo->set_HP(100.0f);
    view->set_Damage(99);
    EXPECT_FALSE(view->IsWillDie());
    view->set_Damage(100);
    EXPECT_TRUE(view->IsWillDie());
}

// All nine pairs of positions are tried. Seven are valid targets, and only the two pairs from one
// edge to the other are refused; three of the nine are the same position. The rule is symmetric,
// so either view may be the one that asks.
TEST_F(BattleCardView, OnlyLeftAgainstRightIsNoValidTarget)
{
    BattleCard* a = MakeView();
    BattleCard* b = MakeView();
    const eDETAILPOS all[] = {eDETAILPOS::LEFT, eDETAILPOS::CENTER, eDETAILPOS::RIGHT};
    for (eDETAILPOS pa : all)
        for (eDETAILPOS pb : all)
        {
            a->set_m_DetailPos(pa);
            b->set_m_DetailPos(pb);
            const bool farApart = (pa == eDETAILPOS::LEFT && pb == eDETAILPOS::RIGHT) ||
                                  (pa == eDETAILPOS::RIGHT && pb == eDETAILPOS::LEFT);
            // Reach and same position are separate questions: LEFT against CENTER is in reach, yet
            // it is no same-position target.
            EXPECT_EQ(b->IsValidTarget(a, 0), !farApart) << int(pa) << " vs " << int(pb);
            EXPECT_EQ(b->IsFindSamePosTarget(a), pa == pb);
        }
}

// The kind is decided by the effect's number alone, without a card or a view. The refused numbers
// are mostly the direct neighbours of accepted ones, such as 0 and 3 around the pair 1 and 2, or
// 29 and 32 around 30 and 31, so a test by a wider range would fail here.
TEST_F(BattleCardView, HPKindEffectsAreTheEightHPChanges)
{
    for (int e : {1, 2, 30, 31, 79, 80, 88, 89})
        EXPECT_TRUE(BattleCard::IsEffectHP(static_cast<eSKEFFECT>(e))) << e;
    // The list also holds 81 and 90, one past the accepted pairs 79, 80 and 88, 89, and two
    // numbers far from all of them, 13 and 60.
    for (int e : {0, 3, 13, 29, 32, 60, 81, 90})
        EXPECT_FALSE(BattleCard::IsEffectHP(static_cast<eSKEFFECT>(e))) << e;
}

TEST_F(BattleCardView, ActionOrderEndAndPendingOneMoreAction)
{
    BattleCard* view = MakeView();
    Card* card = MakeCard();
    view->m_CardInfo = card;
    view->SetActionOrderEnd();
    EXPECT_TRUE(card->Has(CARDSTATUS::ACTIONEND));
    // Two flags work together: HaveOneMoreAction is the extra action itself, and
    // NeedInitOneMoreAction says that it is to be cleared when the command ends. With only the
    // first one set, the command's end has to leave the extra action alone.
    card->HaveOneMoreAction = true;
    view->BaseCommandClickEnd(); // nothing pending to consume
    EXPECT_TRUE(card->HaveOneMoreAction);
    card->NeedInitOneMoreAction = true;
    // Now both flags are set, so the end of the command uses up the extra action and drops the
    // request with it. If the request stayed, the next extra action would be lost at the following
    // command.
    view->BaseCommandClickEnd();
    EXPECT_FALSE(card->HaveOneMoreAction);
    EXPECT_FALSE(card->NeedInitOneMoreAction);
}

// The delegates a card hands out in the match are made with the card: its first use of each in
// the match makes no collected object, and each calls its own card's method.
TEST_F(BattleCardView, ACardsDelegatesAreMadeWithItAndCallItsOwnMethods)
{
    // The kinds stand for three delegate types: a plain action, the tween's finished callback and
    // an action with a string. KeptDelegate is asked with the matching type for each method,
    // because the type is part of what is kept.
    enum Kind
    {
        kAction,
        kTweenEnd,
        kText
    };
    const struct
    {
        Kind kind;
        const char* method;
    } cases[] = {{kAction, "UpdateATB"},
                 {kAction, "EndActionDecrease"},
                 {kAction, "EndBallPass"},
                 {kAction, "ActiveSkillOkBtnClick"},
                 {kTweenEnd, "EndDamage"},
                 {kTweenEnd, "EndKickOff"},
                 {kTweenEnd, "TargetSkillEndZoomOutAction"},
                 {kText, "CardUpSpeechBubble"}};
    // Used twice for every view and method, once to take the delegate under the byte count and
    // once to prove that asking again gives the very same object.
    auto delegateOf = [](BattleCard* view, Kind kind, const char* method) -> System::MulticastDelegate* {
        switch (kind)
        {
            case kAction: return view->KeptDelegate(method);
            case kTweenEnd: return view->KeptDelegate<zunda::UITweener::OnFinished>(method);
            case kText: return view->KeptDelegate<StringAction>(method);
        }
        // Reached by none of the three kinds; it only gives every path through the function a
        // return value.
        return nullptr;
    };
    // Enough cards that delegates made at first use would take the collector past its batches.
    std::vector<BattleCard*> views;
    for (int i = 0; i < 24; ++i)
        views.push_back(MakeView());
    // The counter of the collector grows with each collected object made, so equal readings before
    // and after the loop mean that none was. All views have to exist before the first reading,
    // since making them allocates a great deal.
    const size_t heapBefore = GC_get_total_bytes();
    // The pointers are gathered in a plain vector and checked only after the second reading, so
    // that the assertions and the trace texts cannot add to the measured stretch.
    std::vector<System::MulticastDelegate*> made;
    for (BattleCard* view : views)
        for (const auto& c : cases)
            made.push_back(delegateOf(view, c.kind, c.method));
    EXPECT_EQ(GC_get_total_bytes(), heapBefore) << "a card's first use of its delegates makes none";
    // The index walks the gathered pointers in the order in which they were stored, view by view
    // and method by method. Both pairs of loops must keep the same nesting, or a delegate would be
    // compared with another card's view.
    size_t at = 0;
    for (BattleCard* view : views)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.method);
            System::MulticastDelegate* end = made[at++];
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->m_target.Get(), view) << "each card's delegate calls that card";
            ASSERT_NE(end->Method(), nullptr);
            EXPECT_EQ(end->Method()->name, c.method);
            EXPECT_EQ(delegateOf(view, c.kind, c.method), end);
        }
    // The first delegate of the second card is stored right behind the eight of the first one, at
    // index std::size(cases), so this compares UpdateATB of two different views.
    EXPECT_NE(made.front(), made[std::size(cases)]) << "two cards, two delegates";
}
} // namespace

// ---- A full view in a match: every child and component the view binds, the match engine, the
// skill manager with its effect-entry prefabs, the battle log and the card panel with its targets.
namespace
{
using KTransform = KestoEngine::Transform;
using KestoEngine::Vector3;

// The end-of-decrease action a test hands to UpdateHP.
class DecreaseProbe : public brask::Object
{
    // The probe is a class of the game's object system and not a plain C++ object, because the
    // delegate made in EndProbe needs a target whose class can be searched for a method by name.
    BRASK_CLASS(DecreaseProbe, brask::Object)
public:
    void Ended() { ++m_nEnded; }
    // Counts the calls, so that a test can tell an action run once from one run twice or not at
    // all. The tests read it as 0 straight after NewObject, so it depends on new objects starting
    // out zeroed.
    int32_t m_nEnded;
};
void DecreaseProbe::Register(brask::ClassBuilder<DecreaseProbe>& c)
{
    // The name given here has to match the text "Ended" that EndProbe looks up with no arguments;
    // a method that is not registered could not be found for the delegate.
    c.Name("", "DecreaseProbe").Method("Ended", &DecreaseProbe::Ended);
}

// The fixture for a view with all its children in a match that has started. SetUp builds the
// engine, the skill manager with its three entry prefabs, the card panel and the HUD; Shows then
// makes a view, gives it a card and a side and sets the HP. The tests call the view's update
// methods themselves and step its animations by hand, so nothing moves between two checks.
class BattleCardShown : public matchcore_test::MatchCoreTest
{
protected:
    // The view's own click target is a box collider.
    static void SetUpTestSuite()
    {
        MatchCoreTest::SetUpTestSuite();
        // BattleCardTurn inherits this function, so it runs once for each of the two suites. The
        // function-local static makes the physics registration happen a single time in the
        // process, and the log capture lives just as long as the lambda, so only registration
        // output is caught by it.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            testsupport::RegisterGameClassLists();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        MatchCoreTest::SetUp();
        // Cloning and the transfer code are put in place before the skill manager gets its
        // prefabs, because the skill entries on a card are made from those prefabs.
        InstallCloningIntoBindings();
        InstallZedaDurerurodTransfer();
        // The popup and auto-play managers are held as single instances that outlast a test. They
        // are reset before the match starts, so that a leftover popup or a reserved auto-play from
        // an earlier test does not decide this one.
        PopupPanelManager::ResetForTests();
        BattleAutoAIManager::ResetForTests();
        engine = StartInitializedMatch();
        skills = StartSkills();
        // Three prefabs for three kinds of entry: HP changes, other effects and the mark of an
        // active skill. The test of entries further down makes at least one of each.
        skills->SkillEffectHPPrefab = Prefab<CardSkillEffectHP>("SkillEffectHP");
        skills->SkillEffectNotHPPrefab = Prefab<CardSkillEffectNotHP>("SkillEffectNotHP");
        skills->SkillEffectActivePrefab = Prefab<CardSkillEffectActive>("SkillEffectActive");
        panel = KGameObject::New(Str("CardPanel"))->AddComponent<CardPanelManager>();
        KGameObject::New(Str("AutoAI"))->AddComponent<BattleAutoAIManager>();
        // The HUD is made last, after the engine and managers it stands beside, and TearDown takes
        // it away first.
        hud.Make();
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: the HUD goes while the match is still there, then the
        // single instances are reset, and the base clears up last.
        hud.Destroy();
        PopupPanelManager::ResetForTests();
        BattleAutoAIManager::ResetForTests();
        MatchCoreTest::TearDown();
    }
    template <class T> KGameObject* Prefab(const char* name)
    {
        KGameObject* prefab = KGameObject::New(Str(name));
        prefab->AddComponent<T>();
        // A prefab is only a pattern to copy, so it is switched off and takes no part in the scene
        // itself.
        prefab->SetActive(false);
        return prefab;
    }
    // Static here, unlike in the small fixture, because the static helpers With and Bar call it.
    static KGameObject* Under(KGameObject* parent, const char* name)
    {
        KGameObject* child = KGameObject::New(Str(name));
        child->get_transform()->SetParent(parent->get_transform());
        return child;
    }
    template <class T> static T* With(KGameObject* parent, const char* name)
    {
        return Under(parent, name)->AddComponent<T>();
    }
    // A bar with its foreground, 200 wide.
    static void Bar(KGameObject* root, const char* name, bool flashes = false)
    {
        KGameObject* bar = Under(root, name);
        // The slider sits on the bar and is told its fill through foreground. The fill gets its
        // full-size scale before the view is initialized, so the bar has a known full width to
        // work from.
        zunda::UISlider* slider = bar->AddComponent<zunda::UISlider>();
        KGameObject* fill = Under(bar, "Foreground");
        slider->foreground = fill->get_transform();
        fill->AddComponent<zunda::UISprite>();
        fill->get_transform()->set_localScale(Vector3(200.0f, 20.0f, 1.0f));
        // Only the red HP bar asks for this tween. It starts disabled, so any flashing seen later
        // was switched on by the view.
        if (flashes)
            fill->AddComponent<zunda::TweenAlpha>()->set_enabled(false);
    }
    // A view named `name` with every child and component the view binds.
    BattleCard* MakeFullView(const char* name = "BattleCard0")
    {
        // Builds the whole tree by hand, in place of a prefab. The nesting counts as much as the
        // names: the icon is two levels down under Elements and Element0, and the right frame lies
        // inside ReverseR. Components go on before the view is added and initialized at the end,
        // since binding takes place once, in that last call.
        KGameObject* root = KGameObject::New(Str(name));
        root->AddComponent<zunda::UIButtonMessage>();
        root->AddComponent<KestoEngine::BoxCollider>();
        root->AddComponent<CIncATBCompo>();
        KGameObject* body = Under(root, "BattleCard");
        // The body's own position tween is the bounce and starts at rest. The root gets no
        // position tween here, so a tween that a move test finds on the root was added by the
        // move.
        body->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        body->AddComponent<zunda::UIButtonMessage>();
        Under(body, "StatusDie");
        Under(body, "StatusBlackOut");
        With<zunda::UISprite>(Under(Under(root, "Elements"), "Element0"), "Icon");
        With<zunda::UISprite>(root, "Frame");
        With<zunda::UISprite>(root, "ImgBack");
        With<zunda::UISpriteAnimation>(root, "ImgEnableSkill");
        With<zunda::UISprite>(root, "SprGray");
        With<zunda::UISprite>(root, "EnableSelect")->get_gameObject()->AddComponent<zunda::TweenAlpha>();
        With<zunda::UISprite>(root, "FightFlash")->get_gameObject()->AddComponent<zunda::TweenAlpha>();
        With<UISpriteAnimationInstant>(Under(root, "BrokenFlash"), "SprAnimEffect");
        With<zunda::UITexture>(root, "ImgTexture");
        Bar(root, "ProgressHP");
        Bar(root, "ProgressHPRed", true);
        Bar(root, "ProgressATB");
        // The bar has just been made by the Bar call above, so it is looked up again by name to
        // hang the full-gauge animation inside it.
        With<zunda::UISpriteAnimation>(ObjectNamed(root, "ProgressATB"), "SprAnimMaxATB");
        With<zunda::UILabel>(root, "LabelHP");
        KGameObject* effects = Under(root, "SkillEffect");
        Under(effects, "EffectHP");
        Under(effects, "EffectNotHP");
        Under(effects, "EffectActive");
        With<zunda::UISprite>(Under(root, "GK"), "SprElement");
        CSprAnimInstantEffect* marker = With<CSprAnimInstantEffect>(root, "EnableTarget");
        KGameObject* mark = Under(marker->get_gameObject(), "Effect");
        mark->AddComponent<zunda::UISprite>();
        mark->AddComponent<zunda::TweenScale>();
        mark->AddComponent<zunda::TweenAlpha>();
        With<CEffectByPass>(root, "EffectByPass");
        With<CEffectByBlock>(root, "EffectByBlock");
        KGameObject* frame60 = Under(root, "FrameLv60");
        With<zunda::UISprite>(frame60, "FrameL");
        With<zunda::UISprite>(Under(frame60, "ReverseR"), "FrameR");
        KGameObject* damage = Under(root, "Damage");
        // The label gets an alpha tween beside its text, both here and in the critical group
        // below. The two groups use the same child names, so a child is told apart only by the
        // group it is in.
        With<zunda::UILabel>(damage, "LabelDamage")->get_gameObject()->AddComponent<zunda::TweenAlpha>();
        With<zunda::UISprite>(damage, "SprDamage");
        With<zunda::UISpriteAnimation>(Under(damage, "ScaleSprAnim"), "SprAnim");
        KGameObject* critical = Under(root, "DamageCritical");
        With<zunda::UILabel>(critical, "LabelDamage")->get_gameObject()->AddComponent<zunda::TweenAlpha>();
        With<zunda::UISpriteAnimation>(critical, "SprAnimCriticalTxt");
        With<zunda::UISpriteAnimation>(Under(critical, "ScaleSprAnim"), "SprAnim");
        Under(root, "BallOwn");
        Under(root, "Collabo");
        Under(root, "InvalidDEF");
        KGameObject* icons = Under(root, "SkillEffectIcon");
        // Four slots, named SprIcon0 to SprIcon3, and this is also the most effect icons a card
        // can show. Each has its own alpha tween, which the view keeps in step with the panel's.
        for (int i = 0; i < 4; ++i)
        {
            KGameObject* slot = Under(icons, ("SprIcon" + std::to_string(i)).c_str());
            slot->AddComponent<zunda::UISprite>();
            slot->AddComponent<zunda::TweenAlpha>();
        }
        KGameObject* keeper = Under(root, "StatusGK");
        Under(keeper, "warning")->AddComponent<zunda::TweenAlpha>();
        Under(keeper, "chance")->AddComponent<zunda::TweenAlpha>();
        With<CActiveGoalKeeperGuard>(root, "ActiveGoalKeeperGuard");
        BattleCard* view = root->AddComponent<BattleCard>();
        // Has to stay the last step: children made after it would not be bound.
        view->Initialize();
        return view;
    }
    static KGameObject* ObjectNamed(KGameObject* root, const char* name)
    {
        // The result of the search is used without a check, so the name must be that of a child
        // already made under this root.
        return root->get_transform()->Find(Str(name))->get_gameObject();
    }
    static bool Shown(KestoEngine::Component* component) { return component->get_gameObject()->get_activeSelf(); }
    static std::string SpriteOf(zunda::UISprite* sprite) { return sprite->get_spriteName()->ToUTF8(); }
    // A card of the side whose character has these elements and that grade.
    Card* CardOf(std::initializer_list<eChElement> elements, int32_t value = 3)
    {
        // The list must hold at least one element, as the first is read before the loop. The
        // character row made by MakeCard is then emptied and filled again with all of them in
        // order, because the order decides which element colours the view.
        Card* card = MakeCard(eChType::ATK, *elements.begin());
        Character* row = CharInfoOf(card->data);
        row->get_Ch_Elements()->Clear();
        for (eChElement e : elements)
            row->get_Ch_Elements()->Add(static_cast<int32_t>(e));
        row->set_Ch_Value(value);
        return card;
    }
    // A view of the side showing a new card of that element at `hp`.
    BattleCard* Shows(User* side, const char* name, float hp, eChElement element = eChElement::fire)
    {
        BattleCard* view = MakeFullView(name);
        Card* card = CardOf({element});
        // The HP is set after the card is shown, because showing comes with its own resets and
        // label text. The view is therefore not told of this HP; a test that cares about the label
        // or the status calls an update method afterwards.
        view->SetCardInfo(card, side, false);
        card->set_HP(hp);
        return view;
    }
    static System::Action* EndProbe(DecreaseProbe* probe)
    {
        // Builds the action by finding the registered method in the probe's class and binding it
        // to this one probe, so two probes in one test count apart from each other.
        return static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), probe, brask_class_get_method_from_name(probe->GetClass(), "Ended", 0)));
    }

    // Filled anew by SetUp for each test. They are short cuts to objects of the running match, and
    // the tests change these objects directly to set up a situation.
    BattlePlayManager* engine = nullptr;
    BattleSkillManager* skills = nullptr;
    CardPanelManager* panel = nullptr;
    battlehud_test::Hud hud;
};

// The first element alone gives the colour: wind, fire, light comes out green like wind, and
// darkness, electric, wind comes out violet. The grade only picks the number in the name of the
// back: grades 1 and 4 give 1 and grade 5 gives 2. The keeper's own element sprite follows the
// same colour.
TEST_F(BattleCardShown, FrameBackAndIconsFollowTheFirstOfThreeElements)
{
    struct Case
    {
        std::initializer_list<eChElement> elements;
        int32_t value;
        bool keeper;
        const char *frame, *back, *icon, *keeperElement;
    } cases[] = {
        {{eChElement::wind, eChElement::fire, eChElement::light},
         4,
         false,
         "cardFrame_green1",
         "cardBack_green1",
         "elementCap_green_s",
         nullptr},
        {{eChElement::darkness, eChElement::electric, eChElement::wind},
         5,
         true,
         "cardFrame_violet1",
         "cardBack_violet2",
         "elementCap_violet_s",
         "cardFrame_goalKeeper_violet"},
        {{eChElement::fire},
         1,
         true,
         "cardFrame_red1",
         "cardBack_red1",
         "elementCap_red_s",
         "cardFrame_goalKeeper_red"},
    };
    for (const Case& c : cases)
    {
        BattleCard* view = MakeFullView();
        Card* card = CardOf(c.elements, c.value);
        card->IsGK = c.keeper;
        view->SetCardInfo(card, UserSide(), !c.keeper); // the flag comes from the card
        EXPECT_EQ(SpriteOf(view->m_SprFrame.Get()), c.frame);
        EXPECT_EQ(SpriteOf(view->m_SprBack.Get()), c.back) << "grade " << c.value;
        EXPECT_EQ(SpriteOf(view->m_Elements->Find(Str("Element0"))->Find(Str("Icon"))->GetComponent<zunda::UISprite>()),
                  c.icon);
        ASSERT_EQ(view->get_ElementList()->get_Count(), static_cast<int32_t>(c.elements.size()));
        // Picks the second element where there is one and otherwise falls back to the first, so
        // the card with fire alone does not read past its list.
        const size_t second = c.elements.size() > 1 ? 1 : 0;
        EXPECT_EQ(view->get_ElementList()->get_Item(static_cast<int32_t>(second))->element,
                  *(c.elements.begin() + second));
        EXPECT_FALSE(view->get_ElementList()->get_Item(0)->bEnable);
        EXPECT_EQ(view->IsGK(), c.keeper);
        EXPECT_EQ(view->m_GroupGK->get_gameObject()->get_activeSelf(), c.keeper);
        if (c.keeper)
        {
            EXPECT_EQ(SpriteOf(view->m_GroupGK->Find(Str("SprElement"))->GetComponent<zunda::UISprite>()),
                      c.keeperElement);
        }
        // The level-10 card shows no level-60 frame; the gauge driver refreshes this view.
        EXPECT_FALSE(view->m_ParentFrame60->get_gameObject()->get_activeSelf());
        // SetCardInfo also hands the card to the gauge component on the same object. If it kept
        // the former card, the gauge of one card would drive the view of another.
        EXPECT_EQ(view->GetComponent<CIncATBCompo>()->m_CardInfo.Get(), card);
        EXPECT_EQ(view->m_CardInfo.Get(), card);
        EXPECT_EQ(view->m_Owner.Get(), UserSide());
    }
}

// One view shows card after card: its element list holds each card's elements, each icon clean
// (not enabled, whatever the last card left), the icons at each place kept from card to card.
TEST_F(BattleCardShown, AViewShowingCardAfterCardListsEachCardsElementsOnItsKeptIcons)
{
    // The lengths go from three to one and then to two, so the list has to shrink and to grow
    // again. Icons that drop out for the single-element card must come back as the same objects
    // afterwards.
    const std::vector<std::vector<eChElement>> shown = {
        {eChElement::darkness, eChElement::electric, eChElement::wind},
        {eChElement::fire},
        {eChElement::wind, eChElement::darkness},
    };
    BattleCard* view = MakeFullView();
    std::vector<const CElementIcon*> icons;
    for (const std::vector<eChElement>& elements : shown)
    {
        SCOPED_TRACE(elements.size());
        // CardOf takes a braced list, whose length is fixed where it is written, so each length
        // has to be spelled out. More than three elements in a row of the table would be cut to
        // three here.
        Card* card = elements.size() == 1   ? CardOf({elements[0]})
                     : elements.size() == 2 ? CardOf({elements[0], elements[1]})
                                            : CardOf({elements[0], elements[1], elements[2]});
        view->SetCardInfo(card, UserSide(), false);
        auto* list = view->get_ElementList();
        ASSERT_EQ(list->get_Count(), static_cast<int32_t>(elements.size()));
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            CElementIcon* icon = list->get_Item(i).Get();
            EXPECT_EQ(icon->element, elements[static_cast<size_t>(i)]) << i;
            EXPECT_FALSE(icon->bEnable) << i;
            if (static_cast<size_t>(i) < icons.size())
                EXPECT_EQ(icon, icons[static_cast<size_t>(i)]) << "kept icon " << i;
            else
                icons.push_back(icon);
            // Dirties the icon on purpose. On the next pass the same object has to come back with
            // bEnable false, which shows that showing a card cleans kept icons and does not only
            // swap the element.
            icon->bEnable = true; // what a turn may leave on it
        }
    }
}

TEST_F(BattleCardShown, ALevel60CardShowsItsFrameUnlessARivalInANormalMatch)
{
    struct Case
    {
        const char* what;
        bool userSide;
        eCONTENT content;
        int32_t value;
        bool shown;
    } cases[] = {
        {"the user's card", true, eCONTENT::NORMAL, 3, true},
        {"the user's card of value 1", true, eCONTENT::NORMAL, 1, false},
        {"a rival in a normal match", false, eCONTENT::NORMAL, 3, false},
        {"a rival in a player match", false, eCONTENT::PVP, 3, true},
    };
    for (const Case& c : cases)
    {
        // The kind of match is set before the card is shown, because the decision about the frame
        // is made while SetCardInfo runs.
        BattleInfo::get_Instance()->m_eContentType = c.content;
        const int32_t id = NewCharacter(eChType::ATK, eChElement::wind, 0);
        // The card is built by hand here, as MakeCard gives a lower level. The two sides differ in
        // how the held card is made, with the rival's marked RIVAL, and Init below gets the class
        // of the matching side.
        InvenCard* held =
            c.userSide ? card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id - 900, id, 60, 0))
                       : InvenCard::New(card_test::CardTestWorld::Record(id - 900, id, 60, 0), eINVENCARD_OWN::RIVAL);
        Card* card = Card::New();
        card->data = held;
        card->Init(c.userSide ? Player::StaticClass() : Enemy::StaticClass());
        // The value is set on the character row before the view shows the card. Level 60 is not
        // enough by itself: with value 1 the user's card has no frame, with value 3 it has.
        held->get_CharInfo()->set_Ch_Value(c.value);
        BattleCard* view = MakeFullView();
        view->SetCardInfo(card, c.userSide ? UserSide() : RivalSide(), false);
        EXPECT_EQ(Shown(view->m_ParentFrame60.Get()), c.shown) << c.what;
        if (c.shown)
        {
            EXPECT_EQ(SpriteOf(view->m_ParentFrame60->Find(Str("FrameL"))->GetComponent<zunda::UISprite>()),
                      "frameLv60_green02");
            // The right half uses the same sprite name as the left one and hangs under ReverseR,
            // so a change of the frame's art has to reach both places.
            EXPECT_EQ(
                SpriteOf(
                    view->m_ParentFrame60->Find(Str("ReverseR"))->Find(Str("FrameR"))->GetComponent<zunda::UISprite>()),
                "frameLv60_green02");
        }
    }
}

TEST_F(BattleCardShown, ShowingACardResetsTheMarksAndNoCardHidesTheView)
{
    BattleCard* view = MakeFullView();
    Card* first = CardOf({eChElement::fire});
    view->SetCardInfo(first, UserSide(), false);
    // From here to the grey overlay the view is made dirty: a target mark on the first card, a
    // used-up action, an open damage pop-up. Each of them must be gone once the second card is
    // shown.
    view->SetEnableTarget();
    first->SetStatus(CARDSTATUS::ACTIONEND);
    view->m_ParentDamage->get_gameObject()->SetActive(true);
    view->m_SprGray->get_gameObject()->SetActive(true);
    Card* second = CardOf({eChElement::wind});
    view->SetCardInfo(second, RivalSide(), false);
    // The target mark is stored on the card and not on the view. The view therefore has to clear
    // it on the card it lets go of, or the first card would stay a target with no view to show it.
    EXPECT_FALSE(first->Has(CARDSTATUS::VALIDTARGET));
    EXPECT_EQ(second->m_Status, 0);
    EXPECT_FALSE(Shown(view->m_ParentDamage.Get()));
    EXPECT_FALSE(Shown(view->m_SprGray.Get()));
    EXPECT_TRUE(Shown(view->m_ParentSkillEffectIcon.Get()));
    EXPECT_FALSE(view->m_BtnMsg->get_enabled());
    EXPECT_TRUE(view->IsBounce()) << "a standing card bounces";
    EXPECT_EQ(view->m_LabelHP->get_text()->ToUTF8(), std::to_string(second->get_MaxHP()));
    // No card is a valid argument: the whole object is hidden, and there is nothing left to draw
    // or to click.
    view->SetCardInfo(nullptr, UserSide(), false);
    EXPECT_FALSE(view->get_gameObject()->get_activeSelf());
}

// The HP is already at its new value when UpdateHP is called, and the loss is passed beside it.
// Death needs both, a loss above 0 and no HP left. So 50 lost at 0 HP kills and runs no slide,
// while 0 lost at 0 HP sets DIE by status but still slides, runs the end action and leaves the
// bounce on.
TEST_F(BattleCardShown, HPLossShowsItsPopUpAndTheRedBarRunsDownUnlessTheCardDiesOfIt)
{
    struct Case
    {
        const char* what;
        float hpAfter;
        int32_t loss;
        bool dies, ends, popUp;
        const char* label;
    } cases[] = {
        {"a loss the card survives", 40.0f, 60, false, true, true, "40"},
        {"a loss that kills", 0.0f, 50, true, false, true, "0"},
        {"no loss at no HP kills nothing", 0.0f, 0, false, true, false, "0"},
        {"a fraction of HP shows as 1", 0.4f, 99, false, true, true, "1"},
    };
    // Fixes the time of one FixedUpdate, so that the loops below can count seconds in steps: 20
    // steps of 0.02 s are 0.4 s.
    SetStep(0.02f);
    for (const Case& c : cases)
    {
        BattleCard* view = MakeFullView();
        Card* card = CardOf({eChElement::fire});
        view->SetCardInfo(card, UserSide(), false);
        card->set_HP(c.hpAfter);
        DecreaseProbe* probe = brask::NewObject<DecreaseProbe>();
        view->UpdateHP(c.loss, true, EndProbe(probe));
        // Only a card killed by this loss gets a pending status update. The DIE flag checked next
        // follows the HP alone, so the third case has the flag without the update.
        EXPECT_EQ(card->m_UpdateStatus.Get() != nullptr, c.dies) << c.what;
        EXPECT_EQ(card->Has(CARDSTATUS::DIE), c.hpAfter <= 0.0f) << c.what;
        EXPECT_EQ(view->m_LabelHP->get_text()->ToUTF8(), c.label) << c.what;
        EXPECT_EQ(Shown(view->m_ParentDamage.Get()), c.popUp) << c.what;
        if (c.popUp)
        {
            EXPECT_EQ(view->m_LabelDamage->get_text()->ToUTF8(), std::to_string(c.loss)) << c.what;
        }
        EXPECT_FALSE(Shown(view->m_ParentDamageCritical.Get())) << c.what;
        auto* running = view->m_SliderHPRed->get_gameObject()->GetComponent<CSmoothDecreaseUISlider>();
        EXPECT_EQ(running != nullptr, c.ends) << c.what;
        if (running != nullptr)
        {
            // After 0.4 s the action must not have run yet. Up to 6 more steps reach 0.52 s, just
            // past the end at 0.5 s, and the loop stops as soon as the action has run, so the
            // slide is not stepped after its end.
            for (int step = 0; step < 20; ++step) // 0.4 s: still running down
                running->FixedUpdate();
            EXPECT_EQ(probe->m_nEnded, 0) << c.what;
            // The bar ends (and removes its animation) at 0.5 s.
            for (int step = 0; step < 6 && probe->m_nEnded == 0; ++step)
                running->FixedUpdate();
        }
        EXPECT_EQ(probe->m_nEnded, c.ends ? 1 : 0) << c.what;
        // Holds for both ways out: the slide ends at the value of the HP bar, and for a dying
        // card, which has no slide, the red bar stands there at once.
        EXPECT_FLOAT_EQ(view->m_SliderHPRed->get_sliderValue(), view->m_SliderHP->get_sliderValue()) << c.what;
        EXPECT_EQ(view->IsBounce(), !c.dies) << c.what;
    }
}

TEST_F(BattleCardShown, ANewLossReplacesTheRunningRedBarAndItsAction)
{
    SetStep(0.02f);
    BattleCard* view = Shows(UserSide(), "BattleCard0", 60.0f);
    DecreaseProbe* first = brask::NewObject<DecreaseProbe>();
    DecreaseProbe* second = brask::NewObject<DecreaseProbe>();
    view->UpdateHP(40, true, EndProbe(first));
    // The second loss comes while the first slide has not moved a single step, so the first action
    // is still waiting when it is replaced. It must be dropped and not run late, or the match
    // would go on twice for one hit.
    view->m_CardInfo->set_HP(30.0f);
    view->UpdateHP(30, true, EndProbe(second));
    // The first animation is stopped; only the second runs, from where the bar stood.
    KGameObject* red = view->m_SliderHPRed->get_gameObject();
    auto* bars = red->GetComponents<CSmoothDecreaseUISlider>();
    int running = 0;
    for (uintptr_t i = 0; i < bars->Length(); ++i)
    {
        // A stopped slide may still be on the object, so only the enabled ones are counted and
        // stepped. The 26 steps are again 0.52 s, enough for the end.
        CSmoothDecreaseUISlider* bar = (*bars)[i].Get();
        if (!bar->get_enabled())
            continue;
        ++running;
        for (int step = 0; step < 26 && second->m_nEnded == 0; ++step)
            bar->FixedUpdate();
    }
    EXPECT_EQ(running, 1);
    EXPECT_EQ(first->m_nEnded, 0);
    EXPECT_EQ(second->m_nEnded, 1);
}

// The slide component is used again for later losses. It has to start from zero time on each run:
// if it kept its elapsed time, the second loss would end in fewer steps than the first, and the
// step counts are compared for that reason. Adding a component per loss would show up in the count
// of 1 at the end.
TEST_F(BattleCardShown, EveryLaterLossRunsTheOneRedBarSlideAgainFromItsStart)
{
    SetStep(0.02f);
    BattleCard* view = Shows(UserSide(), "BattleCard0", 100.0f);
    KGameObject* red = view->m_SliderHPRed->get_gameObject();
    // Each loss: the steps its slide takes to its end, and the slides on the red bar by then.
    struct Loss
    {
        float hpAfter;
        int32_t loss;
    };
    int firstSteps = 0;
    CSmoothDecreaseUISlider* firstBar = nullptr;
    for (const Loss& l : {Loss{80.0f, 20}, Loss{60.0f, 20}, Loss{40.0f, 20}})
    {
        SCOPED_TRACE(l.hpAfter);
        DecreaseProbe* probe = brask::NewObject<DecreaseProbe>();
        view->m_CardInfo->set_HP(l.hpAfter);
        view->UpdateHP(l.loss, true, EndProbe(probe));
        auto* bar = red->GetComponent<CSmoothDecreaseUISlider>();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->get_enabled());
        int steps = 0;
        // The limit of 100 steps, 2 s, only keeps a slide that never ends from hanging the test;
        // the check on the probe right after tells the two apart.
        for (; steps < 100 && probe->m_nEnded == 0; ++steps)
            bar->FixedUpdate();
        EXPECT_EQ(probe->m_nEnded, 1);
        EXPECT_FALSE(bar->get_enabled()) << "an ended slide rests until the next loss";
        EXPECT_FLOAT_EQ(view->m_SliderHPRed->get_sliderValue(), view->m_SliderHP->get_sliderValue());
        if (firstBar == nullptr)
        {
            firstBar = bar;
            firstSteps = steps;
        }
        EXPECT_EQ(steps, firstSteps) << "a slide run again takes the whole time of a new one";
        EXPECT_EQ(bar, firstBar) << "no loss adds a slide";
        EXPECT_EQ(red->GetComponents<CSmoothDecreaseUISlider>()->Length(), 1u);
    }
}

// Each overlay is opened and closed by its own pair of calls, with the numbers handed over
// unchanged: 300 and 45 for the pass, 250 for the block. The end methods are called by the test
// directly here, so what is checked is that the end hides the object and not when it comes.
TEST_F(BattleCardShown, OverlaysShowTheirValuesAndHideAtTheirEnd)
{
    BattleCard* view = Shows(UserSide(), "BattleCard0", 100.0f);
    view->ShowPassEffect(300, 45);
    EXPECT_TRUE(Shown(view->m_EffectByPass.Get()));
    EXPECT_EQ(view->m_EffectByPass->m_nIncATB, 300);
    EXPECT_EQ(view->m_EffectByPass->m_nIncATK, 45);
    view->ShowBlockEffect(250);
    EXPECT_TRUE(Shown(view->m_EffectByBlock.Get()));
    EXPECT_EQ(view->m_EffectByBlock->m_nDecATB, 250);
    // Switched on by hand, so that EndInvalidDEF has something to hide.
    view->m_ParentInvalidDEF->get_gameObject()->SetActive(true);
    view->EndInvalidDEF();
    EXPECT_FALSE(Shown(view->m_ParentInvalidDEF.Get()));
    view->SetCollabo(true, true);
    EXPECT_TRUE(Shown(view->m_ParentCollabo.Get()));
    view->EndCollabo();
    EXPECT_FALSE(Shown(view->m_ParentCollabo.Get()));
    view->SetShowGray(true);
    EXPECT_TRUE(Shown(view->m_SprGray.Get()));
    view->SetFightWhiteFlash();
    EXPECT_TRUE(Shown(view->m_FightFlash.Get()));
    view->EndFightFlash(nullptr);
    EXPECT_FALSE(Shown(view->m_FightFlash.Get()));
    view->SetFightBrokenFlash();
    EXPECT_TRUE(view->m_BrokenFlash->get_activeSelf());
    view->EndFightBrokenFlash();
    EXPECT_FALSE(view->m_BrokenFlash->get_activeSelf());
}

TEST_F(BattleCardShown, ACriticalHitShowsTheCriticalPopUp)
{
    BattleCard* view = Shows(UserSide(), "BattleCard0", 30.0f);
    // The card's flag chooses between the two pop-ups, and they exclude each other. It has to be
    // set before UpdateHP, which reads it while it shows the loss.
    view->m_CardInfo->AttackedCritical = true;
    view->UpdateHP(70, true, nullptr);
    EXPECT_TRUE(Shown(view->m_ParentDamageCritical.Get()));
    EXPECT_EQ(view->m_LabelDamageCritical->get_text()->ToUTF8(), "70");
    EXPECT_FALSE(Shown(view->m_ParentDamage.Get()));
    // Without the label asked for, nothing pops up.
    BattleCard* quiet = Shows(UserSide(), "BattleCard1", 30.0f);
    // The second argument asks for the label. With false the HP update still takes place, but
    // neither group may open.
    quiet->UpdateHP(70, false, nullptr);
    EXPECT_FALSE(Shown(quiet->m_ParentDamage.Get()));
    EXPECT_FALSE(Shown(quiet->m_ParentDamageCritical.Get()));
}

TEST_F(BattleCardShown, AKeeperFlashesRedAtItsLimitAndStopsAboveIt)
{
    BattleCard* view = MakeFullView();
    Card* card = CardOf({eChElement::fire});
    card->IsGK = true;
    view->SetCardInfo(card, UserSide(), true);
    // The limit is set after SetCardInfo, so the value used is this one. The comparison includes
    // the limit: 30.0 flashes and 30.5 does not. The steps go back and forth across it, so the
    // flash has to stop and start again on one view.
    card->GKRedFlashHP = 30.0f;
    struct Step
    {
        float hp;
        bool flashes;
    } steps[] = {{30.0f, true}, {10.0f, true}, {30.5f, false}, {0.5f, true}, {100.0f, false}};
    for (const Step& s : steps)
    {
        card->set_HP(s.hp);
        view->UpdateHPByTick();
        EXPECT_EQ(view->IsEnableHPRedFlash(), s.flashes) << "HP " << s.hp;
        // The normal HP fill is hidden while the red flash is on, so exactly one of the two is
        // visible at each step.
        EXPECT_EQ(Shown(view->m_SliderHPSprite.Get()), !s.flashes) << "HP " << s.hp;
    }
}

// The same down keeper is read differently by side: for the user's own keeper the warning shows,
// for the rival's the chance does. The state is kept in two places, the marker on the view and the
// status in the back bar, and both have to change together.
TEST_F(BattleCardShown, ADownKeeperShowsWarningOnItsOwnSideAndChanceOnTheOther)
{
    struct Case
    {
        bool userSide;
        const char *on, *off;
    } cases[] = {{true, "warning", "chance"}, {false, "chance", "warning"}};
    for (const Case& c : cases)
    {
        // The log and the back bar are shared by the two cases, so both are brought to a known
        // start; the log is later compared as a whole, with exactly one line.
        battlehud_test::Hud::ClearLog();
        User* side = c.userSide ? UserSide() : RivalSide();
        hud.bar->SetEnableStatusGK(false, side);
        BattleCard* view = MakeFullView();
        Card* card = CardOf({eChElement::fire});
        card->IsGK = true;
        view->SetCardInfo(card, side, true);
        EXPECT_FALSE(BackBarPanelManager::get_Instance()->IsEnableStatusGK(side));
        card->set_HP(0.0f);
        view->InitUpdateHP();
        EXPECT_TRUE(Shown(view->m_ParentStatusGK.Get()));
        EXPECT_TRUE(view->m_ParentStatusGK->Find(Str(c.on))->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(view->m_ParentStatusGK->Find(Str(c.off))->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(BackBarPanelManager::get_Instance()->IsEnableStatusGK(side));
        EXPECT_EQ(battlehud_test::Hud::LogLines(), (std::vector<std::string>{"LOG_GKDown 0"}));
        EXPECT_FALSE(view->IsBounce());
        // Revived, the marker goes and the bounce comes back.
        card->set_HP(50.0f);
        // The order matters: the status is brought up to date with the new HP first, so that
        // SetStatusGK finds a keeper that no longer counts as down and takes the marker away.
        view->InitUpdateStatus();
        view->SetStatusGK();
        EXPECT_FALSE(Shown(view->m_ParentStatusGK.Get()));
        EXPECT_FALSE(BackBarPanelManager::get_Instance()->IsEnableStatusGK(side));
        EXPECT_TRUE(view->IsBounce());
    }
}

// Icons are counted by skill and not by effect: 701 twice and 702 once need two slots. Effects
// whose lived value is 0 and skills without a row are passed over and leave no gap, so the visible
// slots are the first ones; a fifth skill finds no slot.
TEST_F(BattleCardShown, EffectIconsTakeOneSlotPerSkillAndAtMostFour)
{
    struct Entry
    {
        int32_t skill;
        int32_t lived;
    };
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        int32_t shown;
    } cases[] = {
        {"five effects of five skills", {{701, 10}, {702, 10}, {703, 10}, {704, 10}, {705, 10}}, 4},
        {"two effects of one skill", {{701, 10}, {701, 10}, {702, 10}}, 2},
        {"an effect no longer alive", {{701, 0}, {702, 10}}, 1},
        {"an unknown skill", {{799, 10}}, 0},
        {"none", {}, 0},
    };
    // Rows exist for 701 to 705 only. The case with 799 depends on no row being added for it.
    for (int32_t id = 701; id <= 705; ++id)
        AddSkill(id, eSkType::passive)->set_Sk_skill_buffeffect(1);
    for (const Case& c : cases)
    {
        BattleCard* view = MakeFullView();
        Card* card = CardOf({eChElement::fire});
        view->SetCardInfo(card, UserSide(), false);
        for (const Entry& e : c.entries)
            Add(card, eSKEFFECT::SK_Eff_IncAtk, 5.0f, e.skill, e.lived);
        view->UpdateSkillEffectIcon();
        for (int slot = 0; slot < 4; ++slot)
        {
            KTransform* icon = view->m_ParentSkillEffectIcon->Find(Str(("SprIcon" + std::to_string(slot)).c_str()));
            EXPECT_EQ(icon->get_gameObject()->get_activeSelf(), slot < c.shown) << c.what << ", slot " << slot;
            if (slot < c.shown)
            {
                EXPECT_EQ(SpriteOf(icon->GetComponent<zunda::UISprite>()), "skillcon_buff") << c.what;
            }
        }
    }
}

TEST_F(BattleCardShown, EffectIconsBlinkInStepWithThePanelsMessenger)
{
    zunda::TweenAlpha* messenger = KGameObject::New(Str("Messenger"))->AddComponent<zunda::TweenAlpha>();
    // A factor of 0.37 is neither the start nor the end of a tween, so the icon can only have it
    // by copying the panel's messenger. Without the copy, icons switched on at different times
    // would blink out of step.
    messenger->set_tweenFactor(0.37f);
    panel->m_MessengerAlpha = messenger;
    AddSkill(721, eSkType::passive)->set_Sk_skill_buffeffect(1);
    BattleCard* view = Shows(UserSide(), "BattleCard0", 100.0f);
    Add(view->m_CardInfo.Get(), eSKEFFECT::SK_Eff_DecAtk, -5.0f, 721);
    view->UpdateSkillEffectIcon();
    KTransform* icon = view->m_ParentSkillEffectIcon->Find(Str("SprIcon0"));
    zunda::TweenAlpha* blink = icon->GetComponent<zunda::TweenAlpha>();
    EXPECT_TRUE(blink->get_enabled());
    EXPECT_FLOAT_EQ(blink->get_tweenFactor(), 0.37f);
    // The row has the same buff value as in the test before, yet the decreasing effect gives the
    // debuff sprite, so the picture depends on the effect itself as well.
    EXPECT_EQ(SpriteOf(icon->GetComponent<zunda::UISprite>()), "skillcon_debuff");
}

TEST_F(BattleCardShown, ASecondNonHPEntryOfOneSkillIsNotMadeWhileHPEntriesAlwaysAre)
{
    BattleCard* view = Shows(UserSide(), "BattleCard0", 100.0f);
    AddSkill(801, eSkType::passive);
    AddSkill(802, eSkType::passive);
    SKCardEffect* first = Add(view->m_CardInfo.Get(), eSKEFFECT::SK_Eff_IncAtk, 5.0f, 801);
    // Another effect of the same skill 801: for entries of this kind the skill id decides what
    // counts as a repeat, not the type of effect.
    SKCardEffect* again = Add(view->m_CardInfo.Get(), eSKEFFECT::SK_Eff_IncDef, 5.0f, 801);
    SKCardEffect* other = Add(view->m_CardInfo.Get(), eSKEFFECT::SK_Eff_IncDef, 5.0f, 802);
    KGameObject* notHP = view->m_ParentSkillEffectNotHP.Get();
    view->CreateSkillEffectNotHP(first, notHP);
    view->CreateSkillEffectNotHP(again, notHP);
    view->CreateSkillEffectNotHP(other, notHP);
    ASSERT_EQ(view->CardSkillEffectNotHPList->get_Count(), 2);
    EXPECT_EQ(view->CardSkillEffectNotHPList->get_Item(1)->get_m_SkillId(), 802);
    // The index counts entries that were made and not calls: the refused repeat used up none, so
    // 802 gets 1 although it came third.
    EXPECT_EQ(view->CardSkillEffectNotHPList->get_Item(1)->m_Index, 1);
    EXPECT_EQ(notHP->get_transform()->get_childCount(), 2);
    // Every HP change gets its entry, each nearer the viewer.
    view->ShowRecoverHPSkillEffect(eSKEFFECT::SK_Eff_IncRateHP, 0.1f);
    view->ShowRecoverHPSkillEffectAtCreate(25);
    ASSERT_EQ(view->CardSkillEffectHPList->get_Count(), 2);
    CardSkillEffectHP* second = view->CardSkillEffectHPList->get_Item(1);
    EXPECT_EQ(second->m_type, eSKEFFECT::SK_Eff_RecoveryHPByDamage);
    EXPECT_FLOAT_EQ(second->m_fValue, 25.0f);
    // The second HP entry stands at z -4. Since entries of this kind are not merged, the depth
    // keeps a later one from being hidden behind an earlier one.
    EXPECT_FLOAT_EQ(second->get_transform()->get_localPosition().z, -4.0f);
    EXPECT_EQ(second->m_OwnCard.Get(), view);
    // One active-skill mark at a time.
    view->CreateSkillEffectActiveSkill(first, view->m_ParentSkillEffectActive.Get());
    CardSkillEffectActive* mark = view->m_CardSkillEffectActive.Get();
    // A second request while a mark exists is ignored: neither the object nor the effect it shows
    // is replaced.
    view->CreateSkillEffectActiveSkill(other, view->m_ParentSkillEffectActive.Get());
    EXPECT_EQ(view->m_CardSkillEffectActive.Get(), mark);
    EXPECT_EQ(mark->m_Effect.Get(), first);
}

// Four effects, three of them marked. The HP gain makes an HP entry, the attack gain makes another
// kind of entry, the one of skill 812 makes none because its text is "0", and the unmarked one is
// left out. That leaves one entry in each list.
TEST_F(BattleCardShown, EntriesMarkedToShowAreMadeOnceByKind)
{
    BattleCard* view = Shows(UserSide(), "BattleCard0", 100.0f);
    AddSkill(811, eSkType::passive)->set_Sk_effect_text(Str("skill_text_811"));
    Skill* silent = AddSkill(812, eSkType::passive);
    silent->set_Sk_effect_text(Str("0"));
    Card* card = view->m_CardInfo.Get();
    Add(card, eSKEFFECT::SK_Eff_IncHP, 30.0f, 811)->IsEffectShow = true;
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 5.0f, 811)->IsEffectShow = true;
    Add(card, eSKEFFECT::SK_Eff_IncDef, 5.0f, 812)->IsEffectShow = true;
    Add(card, eSKEFFECT::SK_Eff_IncDef, 5.0f, 811); // not marked
    view->ShowReceiveSkillEffectAtCreate();
    EXPECT_EQ(view->CardSkillEffectHPList->get_Count(), 1);
    EXPECT_EQ(view->CardSkillEffectNotHPList->get_Count(), 1) << "a skill without effect text shows none";
    // The mark is cleared on every effect of the card, even on that of the silent skill which
    // showed nothing. This is what makes a second call harmless: it finds nothing marked.
    for (int32_t i = 0; i < card->ListSKEffect->get_Count(); ++i)
        EXPECT_FALSE(card->ListSKEffect->get_Item(i)->IsEffectShow);
    EXPECT_TRUE(Shown(view->m_EnableSelect.Get())) << "the landing pulse flashes";
    // Shown again, nothing more is made.
    view->ShowReceiveSkillEffectAtCreate();
    EXPECT_EQ(view->CardSkillEffectHPList->get_Count(), 1);
}

TEST_F(BattleCardShown, TheBounceRunsByTheSideAndNeverForADeadCard)
{
    struct Case
    {
        bool userSide;
        float hp;
        bool bounces;
        float height;
    } cases[] = {{true, 50.0f, true, -3.0f}, {false, 50.0f, true, -2.0f}, {true, 0.0f, false, 0.0f}};
    for (const Case& c : cases)
    {
        BattleCard* view = Shows(c.userSide ? UserSide() : RivalSide(), "BattleCard0", c.hp);
        // Shows has already left the view bouncing, so the bounce is stopped first. Then the HP is
        // applied through UpdateStatus, which sets DIE for the dead card, and only after that is
        // the bounce asked for again.
        view->SetBounce(false);
        view->m_CardInfo->set_HP(c.hp);
        view->UpdateStatus();
        view->SetBounce(true);
        EXPECT_EQ(view->IsBounce(), c.bounces);
        if (c.bounces)
        {
            // The sides differ in height as well: the user's cards dip to -3 and the rival's to
            // -2.
            EXPECT_FLOAT_EQ(view->get_TwPosBounce()->to.y, c.height);
        }
        // Puts the body in the middle of a bounce. Stopping has to bring it back to 0, or the card
        // would rest a little below its place.
        view->m_ParentBattleCard->set_localPosition(Vector3(0.0f, -1.5f, 0.0f));
        view->SetBounce(false);
        EXPECT_FALSE(view->IsBounce());
        EXPECT_FLOAT_EQ(view->m_ParentBattleCard->get_localPosition().y, 0.0f);
    }
}

// The click target consists of a message component and a collider, and both are switched together.
// One click uses the target up by disabling them, while the marker is left to Rewind, so a target
// cannot be chosen twice.
TEST_F(BattleCardShown, TargetMarkMakesTheViewClickableUntilClicked)
{
    BattleCard* view = Shows(RivalSide(), "BattleCard0", 100.0f);
    view->SetEnableTargetEffect();
    EXPECT_TRUE(view->m_BtnMsg->get_enabled());
    EXPECT_TRUE(view->m_BtnMsgCollider->get_enabled());
    EXPECT_EQ(view->m_BtnMsg->functionName->ToUTF8(), "TargetCardClick");
    EXPECT_TRUE(Shown(view->m_SprAnimInstant.Get()));
    view->TargetCardClick(view->get_gameObject());
    EXPECT_FALSE(view->m_BtnMsg->get_enabled());
    EXPECT_FALSE(view->m_BtnMsgCollider->get_enabled());
    // Rewound after the click, the marker goes.
    view->RewindEnableTargetEffect();
    EXPECT_FALSE(Shown(view->m_SprAnimInstant.Get()));
    view->SetEnableTargetEffect();
    // Disabling also empties the function name, so a click that still arrives afterwards has no
    // method to call.
    view->SetDisableTargetEffect();
    EXPECT_EQ(view->m_BtnMsg->functionName->ToUTF8(), "");
    EXPECT_FALSE(Shown(view->m_SprAnimInstant.Get()));
}

TEST_F(BattleCardShown, TheCardInformationOpensOutsideATutorialAndClosesOnRelease)
{
    BattleCard* view = Shows(UserSide(), "BattleCard0", 100.0f);
    // The recorder is reached through one shared instance, so the value has to be set back to
    // false, as happens below, before the information can open.
    TutorialRecorder::Instance().SetProgressTutorial(true);
    view->BattleCardInfoClick();
    EXPECT_FALSE(PopupPanelManager::get_Instance()->get_IsShowBattleCardInfo());
    TutorialRecorder::Instance().SetProgressTutorial(false);
    view->BattleCardInfoClick();
    EXPECT_TRUE(PopupPanelManager::get_Instance()->get_IsShowBattleCardInfo());
    EXPECT_EQ(PopupPanelManager::get_Instance()->m_BattleCardInfo.Get(), view->m_CardInfo.Get());
    view->OnPress(true);
    EXPECT_TRUE(PopupPanelManager::get_Instance()->get_IsShowBattleCardInfo()) << "a press changes nothing";
    // Only the release closes the popup. It is opened by a click and stays up during the press, so
    // the player can hold the card to read it.
    view->OnPress(false);
    EXPECT_FALSE(PopupPanelManager::get_Instance()->get_IsShowBattleCardInfo());
}

// From y -100 the line push goes 800 either way, to -900 for the player's card and 700 for the
// rival's. Moving out ends at -500 and 500, and x stays at 100 in both. Only the plain way home
// uses the stored origin, and it takes 0.2 s where the others take 0.15 s.
TEST_F(BattleCardShown, MovesGoHomeOutOfTheLineOrOutOfTheWayBySide)
{
    struct Case
    {
        const char* what;
        bool userSide, linePush, moveOut;
        Vector3 to;
        float duration;
    } cases[] = {
        {"player's line push slides down", true, true, false, {100.0f, -900.0f, -1.0f}, 0.15f},
        {"rival's line push slides up", false, true, false, {100.0f, 700.0f, -1.0f}, 0.15f},
        {"any other card goes home", true, false, false, {-470.0f, -170.0f, -1.0f}, 0.2f},
        {"player's card moves out down", true, false, true, {100.0f, -500.0f, -1.0f}, 0.15f},
        {"rival's card moves out up", false, false, true, {100.0f, 500.0f, -1.0f}, 0.15f},
    };
    for (const Case& c : cases)
    {
        BattleCard* view = Shows(c.userSide ? UserSide() : RivalSide(), "BattleCard0", 100.0f);
        view->SetOriginPos(Vector3(-470.0f, -170.0f, -1.0f), Vector3::one());
        view->get_transform()->set_localPosition(Vector3(100.0f, -100.0f, -1.0f));
        view->m_LinePush = c.linePush;
        // Switched on beforehand, so that its being off after BackToOrigin is the work of that
        // call. The check is left out for MoveOutTarget.
        view->m_EnableEffect->get_gameObject()->SetActive(true);
        if (c.moveOut)
            view->MoveOutTarget();
        else
            view->BackToOrigin();
        zunda::TweenPosition* move = view->GetComponent<zunda::TweenPosition>();
        ASSERT_NE(move, nullptr) << c.what;
        EXPECT_FLOAT_EQ(move->to.x, c.to.x) << c.what;
        EXPECT_FLOAT_EQ(move->to.y, c.to.y) << c.what;
        EXPECT_FLOAT_EQ(move->to.z, c.to.z) << c.what;
        EXPECT_FLOAT_EQ(move->duration, c.duration) << c.what;
        if (!c.moveOut)
        {
            EXPECT_FALSE(Shown(view->m_EnableEffect.Get())) << c.what;
        }
    }
}

TEST_F(BattleCardShown, HomeComingClearsTheActionsLeftoverEffectsAndPassBonus)
{
    BattleCard* view = Shows(UserSide(), "BattleCard0", 100.0f);
    Card* card = view->m_CardInfo.Get();
    card->MustInitIncATKByPass = true;
    card->IncATKByPass = 120;
    // The flag decides whether the pass bonus is cleared. The first return clears 120 to 0 and
    // takes the flag down with it; on the second return the flag is off, so a bonus gained in
    // between is kept.
    view->EndBackToOrigin();
    EXPECT_FALSE(card->MustInitIncATKByPass);
    EXPECT_EQ(card->IncATKByPass, 0);
    card->IncATKByPass = 120;
    view->EndBackToOrigin(); // no bonus to clear now
    EXPECT_EQ(card->IncATKByPass, 120);
}
// ---- The turn: its start and the attack with damage preset on the attacker and its targets.
class BattleCardTurn : public BattleCardShown
{
protected:
    // The attacker is entered twice, as the acting card of the panel and as the ball's owner in
    // the engine, so that ExecuteAttack finds the same card from either side.
    void SetUp() override
    {
        BattleCardShown::SetUp();
        attacker = Shows(UserSide(), "Attacker", 100.0f);
        panel->m_BattleActionCard = attacker;
        engine->set_BallOwnCard(attacker);
    }
    BattleCard* Target(const char* name, float hp, int32_t damage, eChElement element = eChElement::fire)
    {
        BattleCard* view = Shows(RivalSide(), name, hp, element);
        // For a target this is the preset damage it will suffer. The view is then added to the
        // panel's list, and the order of these calls is the order of the targets, with the first
        // as the leader.
        view->set_Damage(damage);
        panel->m_TargetObjectList->Add(view->get_gameObject());
        return view;
    }
    // ATK and STEAL of 0: every amount the clash adds, forward or counter, is the least one, 1.
    static void Feeble(BattleCard* view) { view->m_CardInfo->IncATKByPass = -100000; }
    BattleCard* attacker = nullptr;
};

// Both sides carry damage before the attack, and each blow of the clash adds 1. A side falls when
// its total reaches its HP: an attacker with 50 HP and 50 preset has 51 and would fall. If both
// would fall, the totals decide: 60 dealt against 60 taken still favours the attacker, while 60
// against 80 favours the defence.
TEST_F(BattleCardTurn, AttackOutcomeFollowsWhoWouldFall)
{
    struct Side
    {
        float hp;
        int32_t damage;
    };
    struct Case
    {
        const char* what;
        Side attacker;
        std::vector<Side> targets;
        bool great, counterBySteal, success;
        const char* cutIn;
        int shown;         // target index shown by the defence cut-in, -1 none
        const char* saved; // the view kept at minimum HP, or none
    } cases[] = {
        {"both fall, dealt more than taken: the attacker stays",
         {50, 50},
         {{40, 60}},
         true,
         false,
         true,
         "ShowSpecialAttackDefense",
         0,
         "Attacker"},
        {"both fall, dealt as much as taken: the attacker stays",
         {60, 60},
         {{40, 60}},
         true,
         false,
         true,
         "ShowSpecialAttackDefense",
         0,
         "Attacker"},
        // The defence's saved card is the target that dealt the most, here the last.
        {"both fall, dealt less than taken: the defence stays",
         {50, 80},
         {{40, 50}, {90, 10}},
         true,
         true,
         false,
         "ShowSpeicalCounterByAttackSteal",
         -1,
         "Target1"},
        {"only targets fall: the falling leader is shown",
         {100, 10},
         {{20, 30}, {25, 30}},
         false,
         false,
         true,
         "ShowSpecialAttackDefense",
         0,
         nullptr},
        {"only a target that is not the leader falls",
         {100, 10},
         {{10, 0}, {30, 40}},
         false,
         false,
         true,
         "ShowSpecialAttackDefense",
         1,
         nullptr},
        {"only the attacker falls",
         {20, 30},
         {{100, 10}},
         false,
         true,
         false,
         "ShowSpeicalCounterByAttackSteal",
         -1,
         nullptr},
        {"nobody falls", {100, 10}, {{100, 10}, {100, 20}}, false, false, false, "ShowNormalAttack", -1, nullptr},
    };
    for (const Case& c : cases)
    {
        // All cases share one engine, HUD and attacker, so every value an attack may change is set
        // again here. The round clock has to be running, because a stopped clock is later read as
        // the sign that a duel began.
        hud.swf->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
        engine->m_bEnableRoundTick = true;
        engine->set_TargetCard(nullptr);
        // The player's backdrop stands fully in: only a switch-off of every backdrop moves it.
        zunda::TweenPosition* backdrop = hud.bar->GetCommandBGParent(UserSide())->GetComponent<zunda::TweenPosition>();
        backdrop->set_enabled(false);
        backdrop->set_tweenFactor(1.0f);
        engine->CounterByAttackSteal = false;
        engine->AttackSuccess = false;
        panel->m_TargetObjectList->Clear();
        attacker->m_CardInfo->set_HP(c.attacker.hp);
        attacker->set_Damage(c.attacker.damage);
        Feeble(attacker);
        // The attacker is the line-push card: the outcome tells whether the push goes on.
        attacker->set_LinePush(true);
        std::vector<BattleCard*> targets;
        for (size_t j = 0; j < c.targets.size(); ++j)
        {
            targets.push_back(Target(("Target" + std::to_string(j)).c_str(), c.targets[j].hp, c.targets[j].damage));
            Feeble(targets.back());
        }
        attacker->ExecuteAttack();
        EXPECT_EQ(SWFPanelManager::get_Instance()->m_bGreat, c.great) << c.what;
        EXPECT_EQ(engine->CounterByAttackSteal, c.counterBySteal) << c.what;
        EXPECT_EQ(engine->AttackSuccess, c.success) << c.what;
        // The cut-in that started: the fight state, or a duel that froze the clock (a counter by
        // steal, or an attack or defence duel against the shown target).
        const std::string started = hud.swf->m_CurrentBattleSWFState == eBATTLESWFSTATE::SWF_FIGHT ? "ShowNormalAttack"
                                    : engine->m_bEnableRoundTick                                   ? "none"
                                    : engine->CounterByAttackSteal ? "ShowSpeicalCounterByAttackSteal"
                                                                   : "ShowSpecialAttackDefense";
        EXPECT_EQ(started, c.cutIn) << c.what;
        if (c.shown >= 0)
        {
            EXPECT_EQ(engine->get_TargetCard(), targets[c.shown]) << c.what;
        }
        // Each side would fall of its pending damage (preset, and 1 for each blow of the clash);
        // the saved card keeps its least HP and no longer would.
        for (size_t j = 0; j <= targets.size(); ++j)
        {
            const bool isAttacker = j == targets.size();
            BattleCard* v = isAttacker ? attacker : targets[j];
            const std::string name = v->get_gameObject()->get_name()->ToUTF8();
            if (c.saved != nullptr && name == c.saved)
            {
                EXPECT_FALSE(v->IsWillDie()) << c.what << ": " << name << " is saved";
            }
            if (c.saved == nullptr)
            {
                // With nobody saved the preset damage must still be there in full, plus the blows:
                // the attacker takes one from each target, so 10 against two targets becomes 12,
                // and a target takes a single one, so 30 becomes 31.
                const Side& side = isAttacker ? c.attacker : c.targets[j];
                const int32_t blows = isAttacker ? static_cast<int32_t>(targets.size()) : 1;
                EXPECT_EQ(v->get_Damage(), side.damage + blows) << c.what << ": " << name;
            }
        }
        // The fight switches every backdrop off; a duel slides the command backdrop first.
        EXPECT_TRUE(backdrop->get_enabled()) << c.what;
        // The success flag tells the line push whether to go on (the attacker stands in the
        // midfield, where a push goes on).
        EXPECT_EQ(attacker->get_LinePush(), c.success) << c.what;
        // Undone for the next case, together with the targets, which are switched off and leave
        // the panel's list when it is cleared at the top of the loop.
        attacker->set_LinePush(false);
        for (BattleCard* t : targets)
            t->get_gameObject()->SetActive(false);
    }
}

TEST_F(BattleCardTurn, AttackDealsToEveryTargetAndEndsTheAction)
{
    Card* card = attacker->m_CardInfo.Get();
    card->set_ATB(1000);
    // The fraction shows where the rounding happens: two gains of 150.7 are added to 301.4 and cut
    // to 301, so the gauge reads 1301. Cutting each gain first would give 300.
    Add(card, static_cast<eSKEFFECT>(43), 150.7f); // gauge gain per target
    card->ActionStatus = ACTIONSTATUS::ATTACK;
    card->NeedInitOneMoreAction = true;
    card->HaveOneMoreAction = true;
    attacker->set_Damage(15);
    BattleCard* first = Target("Target0", 100.0f, 25);
    BattleCard* second = Target("Target1", 100.0f, 36);
    // With the least possible amounts each blow is exactly 1, so the totals checked below can be
    // told by hand from the presets 15, 25 and 36.
    for (BattleCard* v : {attacker, first, second})
        Feeble(v);
    // Each moment of the attack fires a passive of the card it is raised for.
    GiveTimingPassive(card, eSKCONDITION::SK_Con_Attack, 1);
    GiveTimingPassive(card, eSKCONDITION::SK_Con_AtAttack, 2);
    GiveTimingPassive(card, eSKCONDITION::SK_Con_AtAction, 3);
    // The targets' passives are of different rows, so that each target's line shows in the log.
    for (BattleCard* t : {first, second})
    {
        const int32_t variant = t == first ? 0 : 1;
        GiveTimingPassive(t->m_CardInfo.Get(), eSKCONDITION::SK_Con_AtAttacked, 1, variant);
        GiveTimingPassive(t->m_CardInfo.Get(), eSKCONDITION::SK_Con_AttackedByAttack, 2, variant);
    }
    attacker->ExecuteAttack();
    EXPECT_EQ(card->get_ATB(), 1000 + static_cast<int32_t>(2 * 150.7f));
    // Each blow of the clash adds 1: the targets 26 and 37, the attacker 15 + 2.
    EXPECT_EQ(first->get_Damage(), 26);
    EXPECT_EQ(second->get_Damage(), 37);
    EXPECT_EQ(attacker->get_Damage(), 17);
    // The attacker's points come from what both targets took together: 26 and 37 make 63, and 63
    // times 10 is 630.
    EXPECT_EQ(card->get_Point(), 630) << "the whole part of the total dealt times 10";
    EXPECT_EQ(card->get_InflictDamage(), 63);
    // The blows come one target after the other. After the first the attacker has 15 + 1 = 16,
    // after the second 17, and each target is credited with the total at its own turn.
    EXPECT_EQ(first->m_CardInfo->get_InflictDamage(), 16) << "what the attacker took so far";
    EXPECT_EQ(second->m_CardInfo->get_InflictDamage(), 17);
    EXPECT_EQ(card->ActionStatus, ACTIONSTATUS::NONE);
    // The pass bonus is only marked for clearing here. It is needed until the card is home again,
    // where EndBackToOrigin clears it.
    EXPECT_TRUE(card->MustInitIncATKByPass);
    EXPECT_FALSE(card->HaveOneMoreAction);
    EXPECT_FALSE(card->NeedInitOneMoreAction);
    // The skill moments: 22, the about-attack conditions (49, then 50 per target), 55, then 51 per target.
    EXPECT_EQ(FiredMoments(), (std::vector<int32_t>{22, 49, 50, 50, 55, 51, 51}));
}

// The gauge is limited and not simply set: the attack before this one left it at 1301, and only
// the 2950 here is brought down to 2700.
TEST_F(BattleCardTurn, AFullGaugeAfterTheAttackComesBackTo2700)
{
    Card* card = attacker->m_CardInfo.Get();
    card->set_ATB(2950);
    Target("Target0", 100.0f, 10);
    attacker->ExecuteAttack();
    EXPECT_EQ(card->get_ATB(), 2700);
}

// Lines are written per side and not per pair. Two wind targets beaten by fire give one line for
// the attacker; one wind and two darkness targets give two, one for each side that has an
// advantage.
TEST_F(BattleCardTurn, OneElementLogPerSideAndAttack)
{
    struct Case
    {
        const char* what;
        eChElement attacking;
        std::vector<eChElement> targets;
        size_t logs;
    } cases[] = {
        {"fire beats two wind targets: one line", eChElement::fire, {eChElement::wind, eChElement::wind}, 1},
        {"and a darkness target beats fire: a line for its side",
         eChElement::fire,
         {eChElement::wind, eChElement::darkness, eChElement::darkness},
         2},
        {"same elements: none", eChElement::fire, {eChElement::fire}, 0},
    };
    for (const Case& c : cases)
    {
        battlehud_test::Hud::ClearLog();
        // The list is emptied and a new attacker entered for each case, since targets of the case
        // before would add their elements to the count.
        panel->m_TargetObjectList->Clear();
        BattleCard* view = Shows(UserSide(), "Attacker", 100.0f, c.attacking);
        panel->m_BattleActionCard = view;
        for (eChElement e : c.targets)
            Target("Target", 100.0f, 10, e);
        view->ExecuteAttack();
        const std::vector<std::string> lines = battlehud_test::Hud::LogLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "LOG_ElementBonus 0"), static_cast<std::ptrdiff_t>(c.logs))
            << c.what;
    }
}

// A card in a line push is raised towards the middle: from y 10 the user's card goes to 35 and the
// rival's to -15. The reserved auto-play is taken over at the start of a turn and not at once, so
// the switch does not fall into the middle of an action.
TEST_F(BattleCardTurn, TurnStartMarksTheCardRaisesALinePushCardAndTakesTheAutoPlayWish)
{
    struct Case
    {
        bool userSide;
        float rise;
    } cases[] = {{true, 25.0f}, {false, -25.0f}};
    for (const Case& c : cases)
    {
        BattleCard* view = Shows(c.userSide ? UserSide() : RivalSide(), "BattleCard0", 100.0f);
        view->get_transform()->set_localPosition(Vector3(0.0f, 10.0f, -1.0f));
        view->set_LinePush(true);
        BattleAutoAIManager::get_Instance()->m_ReserveAuto = true;
        BattleAutoAIManager::get_Instance()->AutoAIPlaying = true;
        engine->set_UseSkill(true);
        view->SetActionOrder();
        EXPECT_TRUE(view->m_CardInfo->Has(CARDSTATUS::ACTIONORDER));
        EXPECT_TRUE(view->m_bCardUp);
        EXPECT_FALSE(engine->get_UseSkill());
        zunda::TweenPosition* up = view->GetComponent<zunda::TweenPosition>();
        ASSERT_NE(up, nullptr);
        EXPECT_FLOAT_EQ(up->to.y, 10.0f + c.rise);
        EXPECT_FLOAT_EQ(up->duration, 0.15f);
        EXPECT_TRUE(Shown(view->m_EnableSelect.Get()));
        EXPECT_TRUE(BattleAutoAIManager::get_Instance()->m_EnableAuto);
        EXPECT_FALSE(BattleAutoAIManager::get_Instance()->AutoAIPlaying);
        // Raised once a turn.
        up->to = Vector3::zero();
        view->SetActionOrder();
        EXPECT_FLOAT_EQ(up->to.y, 0.0f);
    }
    // No active skill to use: the information box stays out.
    EXPECT_FALSE(hud.battle->m_ActiveSkillInfo->TwPos->get_enabled());
    EXPECT_FLOAT_EQ(hud.battle->m_ActiveSkillInfo->TwPos->get_tweenFactor(), 0.0f);
}

TEST_F(BattleCardTurn, TurnStartLogsAShotChanceBeforeADownKeeperOnTheForwardLine)
{
    struct Case
    {
        eBATTLEPLAY_POSITION line;
        bool keeperDown;
        size_t logs;
    } cases[] = {{eBATTLEPLAY_POSITION::POS_FW, true, 1},
                 {eBATTLEPLAY_POSITION::POS_FW, false, 0},
                 {eBATTLEPLAY_POSITION::POS_MF, true, 0}};
    // The keeper is the one in the rival's formation and has no view here; the message depends on
    // its card's HP alone. Both conditions are needed, the forward line and a keeper at 0, and
    // each is left out once.
    Card* keeper = RivalSide()->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
    for (const Case& c : cases)
    {
        battlehud_test::Hud::ClearLog();
        UserSide()->m_CurrentPosition = c.line;
        keeper->set_HP(c.keeperDown ? 0.0f : 100.0f);
        attacker->SetActionOrder();
        const std::vector<std::string> lines = battlehud_test::Hud::LogLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "LOG_ShootChance 0"), static_cast<std::ptrdiff_t>(c.logs));
    }
}

TEST_F(BattleCardTurn, TurnStartSwitchesOffTheDownKeepersStatusForAnActiveSkillThatIsNoMiddleShot)
{
    struct Case
    {
        const char* what;
        bool activeSkill;
        bool middleShot;
        bool statusAfter;
    } cases[] = {
        {"an active skill that is no middle shot", true, false, false},
        {"a middle-shot active skill", true, true, true},
        {"no active skill", false, false, true},
    };
    Card* keeper = RivalSide()->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
    keeper->set_HP(0.0f);
    Skill* plain = AddSkill(901, eSkType::active);
    Skill* middle = AddSkill(902, eSkType::active);
    // The first condition of the skill's row tells a middle shot from other active skills, so the
    // two rows differ in nothing else that this test sets.
    plain->set_Sk_condition1(static_cast<int32_t>(eSKCONDITION::SK_Con_Act_Valid));
    middle->set_Sk_condition1(static_cast<int32_t>(eSKCONDITION::SK_Con_ActiveMiddleShoot));
    for (const Case& c : cases)
    {
        // Switched on again for each case, because the first one switches it off and the next two
        // expect it to stay on.
        BackBarPanelManager::get_Instance()->SetEnableStatusGK(true, RivalSide());
        BattleCard* view = MakeFullView();
        // The last argument is the id of the active skill, and 0 gives the card none.
        Card* card = MakeCard(eChType::ATK, eChElement::fire, c.activeSkill ? (c.middleShot ? 902 : 901) : 0);
        view->SetCardInfo(card, UserSide(), false);
        view->SetActionOrder();
        EXPECT_EQ(BackBarPanelManager::get_Instance()->IsEnableStatusGK(RivalSide()), c.statusAfter) << c.what;
    }
}

TEST_F(BattleCardTurn, AKeepersGuardUsesTheActiveSkillAndPaysForIt)
{
    Skill* guard = AddSkill(911, eSkType::active);
    guard->set_Sk_Max_Level(2.0f);
    guard->set_Sk_Effect1(static_cast<int32_t>(eSKEFFECT::SK_Eff_AddIncRateATKToGK));
    guard->set_Sk_Target_Section(static_cast<int32_t>(eSKTARGET::SK_Tar_Me));
    BattleCard* view = MakeFullView();
    Card* card = MakeCard(eChType::ATK, eChElement::fire, 911);
    view->SetCardInfo(card, UserSide(), false);
    UserSide()->set_BattleVorns(300);
    // The skill gauge is filled and 300 given to the side before the guard is set, so that the
    // cost is covered and a drop to 0 in the gauge can be seen afterwards.
    card->set_SkillATB(card->get_MaxSkillATB());
    const int32_t cost = engine->GetNeedSkillVorns(card);
    // Makes sure that the guard costs something; with a cost of 0 the later comparison of 300 less
    // the cost would prove nothing.
    ASSERT_GT(cost, 0);
    view->set_GoalKeeperGuard(false);
    EXPECT_EQ(UserSide()->get_BattleVorns(), 300) << "no guard, no cost";
    // Setting the guard is more than storing a flag: it uses the active skill, puts its effect on
    // the card, takes the cost from the side and empties the skill gauge. Setting it to false did
    // none of this.
    view->set_GoalKeeperGuard(true);
    EXPECT_TRUE(view->get_GoalKeeperGuard());
    // The active skill acted: its entry is on the keeper.
    ASSERT_NE(card->GetSKCardEffect(eSKEFFECT::SK_Eff_AddIncRateATKToGK), nullptr);
    EXPECT_EQ(card->GetSKCardEffect(eSKEFFECT::SK_Eff_AddIncRateATKToGK)->SkillId, 911);
    EXPECT_EQ(UserSide()->get_BattleVorns(), 300 - cost);
    EXPECT_EQ(card->get_SkillATB(), 0);
}

TEST_F(BattleCardTurn, AViewWithoutACardHasNoTurn)
{
    BattleCard* view = MakeFullView();
    // Serves as a trace: a turn that starts puts UseSkill back to false, as the turn-start test
    // shows, so its still being true means that the call returned before it touched the engine.
    engine->set_UseSkill(true);
    view->SetActionOrder();
    EXPECT_TRUE(engine->get_UseSkill());
}
} // namespace
