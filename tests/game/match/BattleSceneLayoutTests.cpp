// The match scene's layout contract: the tree the "Battle" scene file is built from, made in a
// running world with live objects, wakes with its managers and panels wired the way the match
// reaches them, the card panel's groups holding views with every part a view binds, the command
// buttons under the tutorial's holes; and the build lists the scene right after "loading".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleEnterCard.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattleSWFState.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/CBattleSkill.h"
#include "game/battle-ui/CBattleSkillBar.h"
#include "game/battle-ui/CardSkillEffectActive.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/battle-ui/CardSkillEffectNotHP.h"
#include "game/battle-ui/SkillBarInfoPopup.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "game/skills/BattleSkillManager.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "zunda/TweenScale.h"
#include "zunda/UISlider.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/CBallMove.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/match/BattleAI.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCard.h"
#include "game/core/OptionManager.h"
#include "game/match/User.h"
#include "game/match/states/BattleState.h"
#include "game/player/ScreenServices.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/match/MatchSceneWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "game/tutorial/TaskComponents.h"
#include "tools/content/BattleSceneTree.h"
#include "tools/content/ContentScenes.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UISprite.h"
#include "tests/Support/GameClassLists.h"

using namespace game;
using KGameObject = KestoEngine::GameObject;
using matchscene_test::RuntimeBattleMaker;

namespace
{
std::string NameOf(KestoEngine::Component* component)
{
    return brask::Ref<KestoEngine::Component>(component) != nullptr ? component->get_gameObject()->get_name()->ToUTF8()
                                                                    : "<none>";
}

// Each test builds its own tree with a RuntimeBattleMaker, so the fixture holds no tree or panel
// of its own; it only adds the class registration that building the tree's components relies on.
class BattleSceneLayout : public matchscene_test::MatchSceneWorld
{
protected:
    // The tree's script classes (and the colliders its buttons take), as the player's start-up
    // registers them.
    static void SetUpTestSuite()
    {
        // This static function hides the base's one of the same name, and googletest calls just
        // the one it finds on the fixture. The base set-up therefore has to be called by hand, and
        // it runs before the game's class lists are registered. Both happen once for the suite,
        // not once per test.
        MatchSceneWorld::SetUpTestSuite();
        testsupport::RegisterGameClassLists();
    }
};

// The computer players' manager, the auto button with automatic play and the popup panel with the
// notice box are there and wired as automatic play reaches them.
TEST_F(BattleSceneLayout, TheTreeWiresTheComputerPlayersTheAutoButtonAndTheNoticeBox)
{
    // The third argument leaves the root inactive, so objects added under it don't wake while the
    // builder is still setting references between them. SetActive(true) comes after
    // BuildBattleTree for that reason: switching the two would wake managers in a half-wired tree.
    RuntimeBattleMaker maker;
    KGameObject* root = maker.Object("Panel", nullptr, false);
    content::BuildBattleTree(maker, root);
    root->SetActive(true);
    // One frame lets the components' Start run. The auto button's state checked further down is
    // the result of its Start, so those checks can't move above this line.
    Frame();

    EXPECT_EQ(NameOf(BattleAIManager::get_Instance()), "BattleManager");
    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(NameOf(commands->ParentCommand.Get()), "Command");
    EXPECT_FALSE(commands->IsEnableCommand()) << "the buttons wait hidden";

    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    ASSERT_NE(autoPlay, nullptr);
    EXPECT_EQ(NameOf(autoPlay), "BtnAutoAI");
    EXPECT_EQ(NameOf(autoPlay->get_transform()->get_parent()), "CommandPanel");
    // The button reaches its handler through a target object and a function name held as text, so
    // the compiler can't tie the two together. The checks pin all three links: the message
    // component sits on the auto button's own object, it targets that same object, and the text is
    // exactly "AutoAIBtnClick". Renaming the handler means changing the text in the tree and here
    // too.
    zunda::UIButtonMessage* button = autoPlay->m_BtnAutoAI.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->get_gameObject(), autoPlay->get_gameObject());
    EXPECT_EQ(button->target.Get(), autoPlay->get_gameObject());
    EXPECT_EQ(button->functionName->ToUTF8(), "AutoAIBtnClick");
    EXPECT_NE(autoPlay->GetComponent<KestoEngine::BoxCollider>(), nullptr) << "a tap finds the button";
    // Its Start in a match of no kind: off, "Disable" shown.
    EXPECT_FALSE(autoPlay->m_EnableAuto);
    // The two faces are children found by name, and their own active flags are compared. That
    // tells which face was chosen even if something higher in the tree were hidden. The pair has
    // to be opposite: "Enable" off and "Disable" on, matching m_EnableAuto being false.
    KestoEngine::Transform* face = autoPlay->get_transform();
    EXPECT_FALSE(face->Find(brask::String::New("Enable"))->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(face->Find(brask::String::New("Disable"))->get_gameObject()->get_activeSelf());

    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    EXPECT_EQ(NameOf(popups), "PopupPanel") << "the scene's popup panel, not one made on demand";
    MsgBoxYNBehaviour* notice = popups->MsgBoxNotice.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(NameOf(notice), "MsgBoxNotice");
    EXPECT_FALSE(notice->get_gameObject()->get_activeSelf()) << "the box waits hidden";
    EXPECT_EQ(NameOf(notice->m_CloseBtn.Get()), "BtnClose");
    EXPECT_NE(notice->get_transform()->Find(brask::String::New("BtnYes")), nullptr);
    EXPECT_EQ(notice->get_transform()->Find(brask::String::New("BtnNo")), nullptr) << "one button";
    // Done last, since the notice box checked above is reached through the panel instance that
    // this call deals with.
    PopupPanelManager::ResetForTests();
}

// The back bar's "Menu" takes taps of its own: shown (as a match outside the tutorial shows it),
// it carries a touch box sending "MenuBtnClick" to the popup panel (which opens the pause menu),
// a caption, and its box lies clear of the auto button's, which would otherwise take the taps.
TEST_F(BattleSceneLayout, TheBackBarsMenuButtonTakesTapsOfItsOwnForThePauseMenu)
{
    RuntimeBattleMaker maker;
    KGameObject* root = maker.Object("Panel", nullptr, false);
    content::BuildBattleTree(maker, root);
    root->SetActive(true);
    Frame();
    BackBarPanelManager* bar = BackBarPanelManager::get_Instance();
    ASSERT_NE(bar, nullptr);
    // Menu is switched on explicitly before it is looked at, so the checks don't depend on what
    // the bar decides for a match of no kind. The test below reads the hierarchy's active state,
    // so the bar and its parents have to be shown as well as the button itself.
    bar->ShowMenu(true);
    KestoEngine::Transform* menu = bar->get_transform()->Find(brask::String::New("Menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->get_gameObject()->get_activeInHierarchy());
    auto* box = menu->GetComponent<KestoEngine::BoxCollider>();
    ASSERT_NE(box, nullptr) << "a tap finds the button";
    auto* message = menu->GetComponent<zunda::UIButtonMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->functionName->ToUTF8(), "MenuBtnClick");
    // The target is compared with the popup panel's object itself, not by name, so a second object
    // that happened to carry the same name would not pass.
    EXPECT_EQ(message->target.Get(), PopupPanelManager::get_Instance()->get_gameObject());
    brask::Ref<brask::Array<brask::Ref<zunda::UILabel>>> labels = menu->GetComponentsInChildren<zunda::UILabel>(true);
    ASSERT_EQ(labels->Length(), 1u);
    // A static label: it prints the key's text ("Menu") once it starts.
    EXPECT_EQ((*labels)[0]->get_text()->ToUTF8(), "<@ui_battle_hud_menu>");

    // The two boxes' rectangles on the screen's plane.
    const auto rect = [](KestoEngine::Transform* at, KestoEngine::BoxCollider* collider) {
        // Gives left, bottom, right and top, in that order, taking the object's position as the
        // middle of an upright box. The collider's size is in local units, so it is multiplied by
        // the whole chain's scale and then halved. A 100 by 40 box at (10, 0) with scale 0.5 has w
        // = 25 and h = 10, giving {-15, -10, 35, 10}.
        const KestoEngine::Vector3 p = at->get_position();
        const KestoEngine::Vector3 scale = at->get_lossyScale();
        const KestoEngine::Vector3 size = collider->get_size();
        const float w = size.x * scale.x * 0.5f, h = size.y * scale.y * 0.5f;
        return std::array<float, 4>{p.x - w, p.y - h, p.x + w, p.y + h};
    };
    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    ASSERT_NE(autoPlay, nullptr);
    const auto a = rect(menu, box);
    const auto b = rect(autoPlay->get_transform(), autoPlay->GetComponent<KestoEngine::BoxCollider>());
    // The menu's box must have a real width and height before the overlap test means much: a box
    // shrunk to a point could count as lying clear of the other and still leave nothing to tap.
    EXPECT_GT(a[2] - a[0], 0.0f);
    EXPECT_GT(a[3] - a[1], 0.0f);
    // Two upright rectangles are apart when one lies wholly to the left, right, below or above the
    // other, so a single true comparison is enough. Shared edges count as apart: {0, 0, 10, 10}
    // and {10, 5, 20, 15} pass because 10 <= 10. Moving the second one unit left gives 10 <= 9,
    // the other three comparisons fail as well, and the boxes overlap.
    const bool apart = a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
    EXPECT_TRUE(apart) << "the menu's box overlaps the auto button's";
    PopupPanelManager::ResetForTests();
}

// The skill panel with its two cut-in bars, each with every part the bar binds and its three moves
// (the panel waits their times plus the pause), the skill bar and its popup, and the floating
// entries' parts.
// The tutorial opens its holes over the command buttons at fixed places; a button elsewhere cannot
// be reached through its hole, and the tutorial's step waits for it for ever.
TEST_F(BattleSceneLayout, EveryCommandTheTutorialPointsAtStandsInsideItsHole)
{
    RuntimeBattleMaker maker;
    KGameObject* root = maker.Object("Panel", nullptr, false);
    content::BuildBattleTree(maker, root);
    root->SetActive(true);
    Frame();
    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    ASSERT_NE(commands, nullptr);
    // Pairs each button with the hole it has to be reached through. The attack button appears
    // twice, because the steal step uses the same button through the defence hole; it must fit
    // both places at once, so moving it to suit one can break the other.
    const struct
    {
        const char* name;
        CBattleCommand* button;
        CommandHolePlace hole;
    } cases[] = {
        {"attack", commands->CommandAttack.Get(), c_AtkHolePlace},
        {"steal (the attack's button)", commands->CommandAttack.Get(), c_DefHolePlace},
        {"pass", commands->CommandPass.Get(), c_PassHolePlace},
        {"shot", commands->CommandShoot.Get(), c_ShootHolePlace},
        {"skill", commands->CommandSkill.Get(), c_SkillHolePlace},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        // GoalPos is the place compared, not the transform's present position; the buttons are
        // still hidden at this point, as the first test checks.
        const KestoEngine::Vector3 at = c.button->GoalPos;
        // The button may be off the hole's place by up to half a command's size on each axis, and
        // the limit itself still passes. With a width of 100, an x offset of 50 would pass and 51
        // would fail. The two axes are judged separately, so a failure prints the coordinate that
        // is out.
        EXPECT_LE(std::abs(at.x - c.hole.x), TT_Common::c_fCommandWidth / 2.0f) << at.x;
        EXPECT_LE(std::abs(at.y - c.hole.y), TT_Common::c_fCommandHeight / 2.0f) << at.y;
    }
}

// Checks the skill panel from the outside in: both cut-in bars with their moves, then the skill
// bar and its popup, then the three entry templates held by the skill manager. Most checks only
// read references, but the loop over the cuts also shows and hides objects, so later checks see
// the cuts' parents active.
TEST_F(BattleSceneLayout, TheTreeHoldsTheSkillCutInsTheSkillBarItsPopupAndTheEntriesParts)
{
    RuntimeBattleMaker maker;
    KGameObject* root = maker.Object("Panel", nullptr, false);
    content::BuildBattleTree(maker, root);
    root->SetActive(true);
    Frame();

    SkillPanelManager* panel = SkillPanelManager::get_Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(NameOf(panel), "SkillPanel");
    ASSERT_NE(panel->ParentSkillCards, nullptr);
    EXPECT_EQ(NameOf(panel->ParentSkillCards.Get()), "BattleSkillCards");
    // Passing a null transform gives null back, so lookups can be nested: the inner call finds
    // "PanelTexture" and the outer one looks for "Texture" beneath it.
    const auto find = [](KestoEngine::Transform* t, const char* name) {
        return t != nullptr ? t->Find(brask::String::New(name)) : nullptr;
    };
    for (CBattleSkill* cut : {panel->LeftCut(), panel->RightCut()})
    {
        ASSERT_NE(cut, nullptr);
        SCOPED_TRACE(NameOf(cut));
        EXPECT_FALSE(cut->get_gameObject()->get_activeSelf()) << "hidden until a skill is used";
        KestoEngine::Transform* bar = cut->get_transform();
        EXPECT_NE(find(find(bar, "PanelTexture"), "Texture")->GetComponent<zunda::UITexture>(), nullptr);
        EXPECT_NE(find(bar, "LabelName")->GetComponent<zunda::UILabel>(), nullptr);
        // The children are numbered from zero, so the names looked up are Element0 to Element4. A
        // gap in the numbering fails with the missing index printed.
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(find(bar, ("Element" + std::to_string(i)).c_str()), nullptr) << i;
        ASSERT_NE(cut->TwPos0, nullptr);
        ASSERT_NE(cut->TwPos1, nullptr);
        ASSERT_NE(cut->TwPos2, nullptr);
        ASSERT_NE(cut->TwPosCharacterMove, nullptr);
        EXPECT_EQ(NameOf(cut->m_BubbleParent.Get()), "Bubbles");
        for (zunda::TweenPosition* move : {cut->TwPos0.Get(), cut->TwPos1.Get(), cut->TwPos2.Get()})
            EXPECT_EQ(move->get_gameObject(), cut->get_gameObject()) << "the moves carry the bar";
        // The three moves are played as one path, so each has to begin exactly where the one
        // before ends. If TwPos0 ended at x = -100 and TwPos1 began at -90, the bar would jump by
        // 10 between them. Changing an end point in the tree means changing the next move's start
        // with it.
        EXPECT_EQ(cut->TwPos0->to, cut->TwPos1->from);
        EXPECT_EQ(cut->TwPos1->to, cut->TwPos2->from);
        // Known once the bar has woken (at its first use, its holder and the cuts' parent shown).
        EXPECT_EQ(cut->get_transform()->get_parent()->get_parent(), panel->ParentSkillCards.Get());
        // An object wakes only when it and everything above it are active, so the common parent is
        // shown first, then the cut's holder, then the cut. The cut is hidden again at once, which
        // leaves it woken but in its waiting state. InitSkillCards follows, because the total time
        // below is read from a woken bar.
        panel->ParentSkillCards->get_gameObject()->SetActive(true);
        cut->get_transform()->get_parent()->get_gameObject()->SetActive(true);
        cut->get_gameObject()->SetActive(true);
        cut->get_gameObject()->SetActive(false);
        panel->InitSkillCards();
        // The expected total adds the delay and duration of the three bar moves and one fixed
        // pause. With delays of 0, 0.5 and 0 and durations of 0.2 each, the moves give 1.1 seconds
        // and c_fPlusDelay goes on top. TwPosCharacterMove is not part of the sum, so changing its
        // timing does not change this figure.
        EXPECT_FLOAT_EQ(cut->CardMoveTotalTime, cut->TwPos0->delay + cut->TwPos0->duration + cut->TwPos1->delay +
                                                    cut->TwPos1->duration + cut->TwPos2->delay + cut->TwPos2->duration +
                                                    CBattleSkill::c_fPlusDelay);
    }
    EXPECT_LT(panel->LeftCut()->TwPos0->from.x, 0.0f) << "the player's bar comes from the left";
    EXPECT_GT(panel->RightCut()->TwPos0->from.x, 0.0f);

    // From here the search starts at the panel's own transform, not at ParentSkillCards, so the
    // skill bar and its popup have to be children of the panel itself.
    KestoEngine::Transform* cards = panel->get_transform();
    CBattleSkillBar* bar = find(cards, "SkillBar")->GetComponent<CBattleSkillBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(NameOf(bar->LabelSkillName.Get()), "LabelSkillName");
    EXPECT_EQ(NameOf(bar->LabelPercent.Get()), "LabelPercent");
    SkillBarInfoPopup* popup = find(cards, "SkillBarInfoPopup")->GetComponent<SkillBarInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(NameOf(popup->LabelName.Get()), "LabelName");
    EXPECT_EQ(NameOf(popup->LabelDesc.Get()), "LabelDesc");
    EXPECT_EQ(NameOf(popup->SkillSlot.Get()), "SkillSlot");

    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    // The entries are examined on the templates themselves, without making a copy, so every part a
    // copy needs must already be present and wired there.
    auto* hp = skills->SkillEffectHPPrefab->GetComponent<CardSkillEffectHP>();
    ASSERT_NE(hp, nullptr);
    EXPECT_NE(hp->m_Parent->GetComponent<TweenAlphaGroup>(), nullptr) << "its fade ends the entry";
    ASSERT_NE(hp->m_TwPos, nullptr);
    // The increase and decrease looks are separate branches that use the same child names. Both
    // need their own LabelValue and SprType, since a part found under one branch says nothing
    // about the other.
    for (KestoEngine::Transform* look : {hp->m_ParentInc.Get(), hp->m_ParentDec.Get()})
    {
        ASSERT_NE(look, nullptr);
        EXPECT_NE(find(look, "LabelValue")->GetComponent<zunda::UILabel>(), nullptr);
        EXPECT_NE(find(look, "SprType")->GetComponent<zunda::UISprite>(), nullptr);
    }
    auto* notHP = skills->SkillEffectNotHPPrefab->GetComponent<CardSkillEffectNotHP>();
    ASSERT_NE(notHP, nullptr);
    ASSERT_NE(notHP->m_Parent, nullptr);
    // Buff and debuff follow the same two-branch pattern, but the second part here is ImgBack, and
    // it must carry the pausable sprite animation and not just a plain sprite.
    for (KestoEngine::Transform* look : {notHP->m_ParentBuff.Get(), notHP->m_ParentDeBuff.Get()})
    {
        ASSERT_NE(look, nullptr);
        EXPECT_NE(find(look, "LabelValue")->GetComponent<zunda::UILabel>(), nullptr);
        EXPECT_NE(find(look, "ImgBack")->GetComponent<zunda::UIPauseSpriteAnimation>(), nullptr);
    }
    auto* active = skills->SkillEffectActivePrefab->GetComponent<CardSkillEffectActive>();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(NameOf(active->SprIcon.Get()), "SprIcon");
    EXPECT_EQ(NameOf(active->SprEff.Get()), "SprEff");
}

// Everything up to the Frame call further down is checked right after the tree wakes, before any
// Start has run. The managers must therefore make themselves reachable when they wake, not in
// Start, and the tweens and templates must already be in their resting state. The first battle
// state and a live speech bubble are checked only after that frame.
TEST_F(BattleSceneLayout, TheTreeWakesWithItsManagersPanelsTweensAndBubbleTemplates)
{
    RuntimeBattleMaker maker;
    // Built out of sight and woken at once, as a loaded scene wakes with every reference set.
    KGameObject* root = maker.Object("Panel", nullptr, false);
    BattleSceneManager* manager = content::BuildBattleTree(maker, root);
    root->SetActive(true);

    KGameObject* managers = manager->get_gameObject();
    EXPECT_EQ(managers->get_name()->ToUTF8(), "BattleManager");
    EXPECT_EQ(managers->get_transform()->get_parent(), root->get_transform());
    EXPECT_EQ(BattleSceneManager::get_Instance(), manager);
    EXPECT_EQ(NameOf(BattlePlayManager::get_Instance()), "BattleManager");
    EXPECT_EQ(NameOf(BattleSkillManager::get_Instance()), "BattleManager");
    EXPECT_EQ(NameOf(CardPanelManager::get_Instance()), "CardPanel");
    ASSERT_NE(CommandPanelManager::get_Instance(), nullptr);
    zunda::UILabel* clock = CommandPanelManager::get_Instance()->LabelTime.Get();
    EXPECT_EQ(NameOf(clock), "LabelTime");
    EXPECT_EQ(NameOf(clock->get_transform()->get_parent()), "ParentTime");
    EXPECT_EQ(clock->get_text()->ToUTF8(), "00:00");

    // The table holds position and scale tweens through their common base class, and klass records
    // which of the two each row must be.
    struct Tween
    {
        const char* field;
        zunda::UITweener* tween;
        const char* object;
        BraskClass* klass;
    };
    const Tween tweens[] = {
        {"m_BackGroundTwPos", manager->m_BackGroundTwPos.Get(), "BackGround", zunda::TweenPosition::StaticClass()},
        {"m_BackGroundTwScale", manager->m_BackGroundTwScale.Get(), "BackGround", zunda::TweenScale::StaticClass()},
        {"m_CardPanelTwPos", manager->m_CardPanelTwPos.Get(), "CardPanel", zunda::TweenPosition::StaticClass()},
        {"m_CardPanelTwScale", manager->m_CardPanelTwScale.Get(), "CardPanel", zunda::TweenScale::StaticClass()},
    };
    for (const Tween& t : tweens)
    {
        SCOPED_TRACE(t.field);
        ASSERT_NE(t.tween, nullptr);
        EXPECT_EQ(NameOf(t.tween), t.object);
        // Compares the exact class, so swapping a position tween for a scale tween on the same
        // object is caught even though the object's name is right. A class derived from the
        // expected one would fail as well.
        EXPECT_EQ(t.tween->GetClass(), t.klass);
        // An enabled tween plays by itself, so a tween left on here would move the background or
        // the card panel as soon as the scene opened.
        EXPECT_FALSE(t.tween->get_enabled());
    }

    const std::pair<KGameObject*, const char*> templates[] = {{manager->PrefabSpeechBubble.Get(), "SpeechBubble"},
                                                              {manager->PrefabSpeechBubble2.Get(), "SpeechBubble2"}};
    for (const auto& [prefab, name] : templates)
    {
        SCOPED_TRACE(name);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->get_name()->ToUTF8(), name);
        // Looks at the state in the hierarchy, not the template's own flag, so a template may be
        // active itself as long as something above it is hidden. A copy placed under a shown
        // object can then appear, which the end of this test relies on.
        EXPECT_FALSE(prefab->get_activeInHierarchy()) << "a template waits out of sight";
        auto* bubble = prefab->GetComponent<CBattleSpeechBubble>();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(NameOf(bubble->LabelSpeech.Get()), "Label");
        EXPECT_EQ(NameOf(bubble->SprBubble.Get()), "Bubble");
        EXPECT_EQ(NameOf(bubble->ParentDirection.Get()), "Direction");
        // Both pairs of tweens have to sit on the template's own object, not on its Label or
        // Bubble child, so that they act on the whole bubble.
        for (uintptr_t i = 0; i < 2; ++i)
        {
            EXPECT_EQ(NameOf((*bubble->arTwScale)[i].Get()), name);
            EXPECT_EQ(NameOf((*bubble->arTwAlpha)[i].Get()), name);
        }
    }

    // The skill manager's templates of a card view's skill-effect entries.
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    struct Entry
    {
        KGameObject* prefab;
        const char* name;
        BraskClass* klass;
    };
    const Entry entries[] = {
        {skills->SkillEffectHPPrefab.Get(), "SkillEffectHP", CardSkillEffectHP::StaticClass()},
        {skills->SkillEffectNotHPPrefab.Get(), "SkillEffectNotHP", CardSkillEffectNotHP::StaticClass()},
        {skills->SkillEffectActivePrefab.Get(), "SkillEffectActive", CardSkillEffectActive::StaticClass()},
    };
    for (const Entry& e : entries)
    {
        SCOPED_TRACE(e.name);
        ASSERT_NE(e.prefab, nullptr);
        EXPECT_EQ(e.prefab->get_name()->ToUTF8(), e.name);
        EXPECT_FALSE(e.prefab->get_activeInHierarchy()) << "a template waits out of sight";
        // The component class differs per row, so it is looked up through a runtime type made from
        // klass instead of a template argument.
        EXPECT_NE(e.prefab->GetComponent(KestoEngine::TypeOfClass(e.klass)), nullptr);
    }

    // The manager's Start enters the first state.
    Frame();
    // The state is kept in two places that must agree: the enum on the manager and a BattleState
    // component on the managers' object. The component is found through its base class, so its
    // class name is compared to show that it is the one for STATE_INITBACKGROUND.
    EXPECT_EQ(manager->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_INITBACKGROUND);
    ASSERT_NE(managers->GetComponent<BattleState>(), nullptr);
    EXPECT_STREQ(brask_class_get_name(managers->GetComponent<BattleState>()->GetClass()), "BattleState_InitBackGround");

    // A bubble from a template shows where it is placed.
    RowList* rows = ReadXmlRows(Text::kRowClass, "<Texts><Text Text_ID=\"subtitles_goal\" Text_Content=\"Goal!\" "
                                                 "Text_Content_en=\"Goal!\"/></Texts>");
    // The table holds one row, and its key shows how a line is found: the call below asks for
    // "goal", while the row is stored as "subtitles_goal". The bubble reads "Goal!" only if that
    // prefix is added on the way. Both the table and the option are set before the call.
    TableHolders::SetTexts(KeyRows<Text>(rows));
    OptionManager::get_Instance()->SpeechBubble = true;
    // The view is made active under the running root, so a bubble placed on it can be visible in
    // the hierarchy. It starts without children, which is why exactly one child afterwards must be
    // the new bubble.
    KGameObject* view = maker.Object("BattleCard0", root, true);
    manager->CreateSpeechBubble(view->get_transform(), 0.0f, 40.0f, false, brask::String::New("goal"), -2.0f);
    ASSERT_EQ(view->get_transform()->get_childCount(), 1);
    KGameObject* shown = view->get_transform()->GetChild(0)->get_gameObject();
    EXPECT_TRUE(shown->get_activeInHierarchy());
    EXPECT_EQ(shown->GetComponent<CBattleSpeechBubble>()->LabelSpeech->get_text()->ToUTF8(), "Goal!");
}

// The first half reads the tree as it was built and woken, with the views still hidden and nothing
// bound by the panel. The second half calls Initialize and then reads the bound fields, so checks
// on positions and parts belong after that call.
TEST_F(BattleSceneLayout, TheCardPanelHoldsItsGroupsAndEveryViewBindsAllItsParts)
{
    RuntimeBattleMaker maker;
    KGameObject* root = maker.Object("Panel", nullptr, false);
    content::BuildBattleTree(maker, root);
    root->SetActive(true);
    CardPanelManager* panel = CardPanelManager::get_Instance();
    ASSERT_NE(panel, nullptr);
    KestoEngine::Transform* cards = panel->get_transform();
    struct Group
    {
        const char* name;
        std::vector<std::string> views;
        bool tween; // the group (entry rows) or its view (kick-off) carries a position tween
    };
    const std::vector<std::string> line = {"BattleCard0", "BattleCard1", "BattleCard2", "BattleCard3", "BattleCard4"};
    // The two line groups hold five views each, the push and kick-off groups one. The temporary
    // goalkeepers' single view is called "BattleCard" without a number, unlike the rest. Children
    // are compared by index below, so their order in the tree matters as well as their names.
    const Group groups[] = {
        {"PlayerCards", line, false},
        {"RivalCards", line, false},
        {"PlayerLinePushCard", {"BattleCard0"}, false},
        {"RivalLinePushCard", {"BattleCard0"}, false},
        {"PlayerKickOffCard", {"BattleCard0"}, true},
        {"RivalKickOffCard", {"BattleCard0"}, true},
        {"PlayerTempGK", {"BattleCard"}, false},
        {"RivalTempGK", {"BattleCard"}, false},
    };
    for (const Group& g : groups)
    {
        SCOPED_TRACE(g.name);
        KestoEngine::Transform* group = cards->Find(brask::String::New(g.name));
        ASSERT_NE(group, nullptr);
        // Stops the test if the count differs, because the loop below takes children by index up
        // to the expected number. An extra child fails here just as a missing one does.
        ASSERT_EQ(group->get_childCount(), static_cast<int32_t>(g.views.size()));
        for (size_t i = 0; i < g.views.size(); ++i)
        {
            KGameObject* view = group->GetChild(static_cast<int32_t>(i))->get_gameObject();
            EXPECT_EQ(view->get_name()->ToUTF8(), g.views[i]);
            EXPECT_FALSE(view->get_activeSelf()) << "a view waits hidden until it shows a card";
            EXPECT_NE(view->GetComponent<BattleCard>(), nullptr);
            EXPECT_NE(view->GetComponent<CIncATBCompo>(), nullptr);
            // The comparison works in both directions: a kick-off view without a position tween
            // fails, and so does a line, push or temporary goalkeeper view that has one.
            EXPECT_EQ(view->GetComponent<zunda::TweenPosition>() != nullptr, g.tween);
        }
    }
    // Here the row itself carries the tween and its children do not need one, so all the entry
    // cards move together. Each row must hold exactly c_nMaxCardCount children, each with a
    // BattleEnterCard.
    for (const char* name : {"PlayerAllCards", "RivalAllCards"})
    {
        SCOPED_TRACE(name);
        KestoEngine::Transform* entries = cards->Find(brask::String::New(name));
        ASSERT_NE(entries, nullptr);
        EXPECT_NE(entries->GetComponent<zunda::TweenPosition>(), nullptr);
        ASSERT_EQ(entries->get_childCount(), BattlePlayManager::c_nMaxCardCount);
        for (int32_t i = 0; i < entries->get_childCount(); ++i)
            EXPECT_NE(entries->GetChild(i)->GetComponent<BattleEnterCard>(), nullptr);
    }
    ASSERT_NE(panel->m_MessengerAlpha.Get(), nullptr);
    EXPECT_TRUE(panel->m_MessengerAlpha->get_enabled()) << "the icons' common blink runs";
    ASSERT_NE(panel->m_BallMove.Get(), nullptr);
    EXPECT_FALSE(panel->m_BallMove->get_gameObject()->get_activeSelf());

    // Initialize binds every line view's parts, shows the ball (which wakes and waits hidden until
    // a pass flies it) and puts the views off-screen.
    panel->Initialize();
    EXPECT_FALSE(panel->m_BallMove->get_gameObject()->get_activeSelf());
    EXPECT_NE(panel->m_BallMove->m_transform.Get(), nullptr) << "the ball has woken";
    for (const char* side : {"PlayerCards", "RivalCards"})
        for (int32_t i = 0; i < CardPanelManager::c_nMaxCount; ++i)
        {
            BattleCard* view = cards->Find(brask::String::New(side))->GetChild(i)->GetComponent<BattleCard>();
            SCOPED_TRACE(std::string(side) + " " + std::to_string(i));
            // The first letter of the group's name picks the side: 'P' for "PlayerCards" expects
            // -600, below the middle, and "RivalCards" expects 600, above it. Only the height is
            // checked.
            EXPECT_FLOAT_EQ(view->get_transform()->get_localPosition().y, side[0] == 'P' ? -600.0f : 600.0f);
            // Each field is turned into a name and a yes or no after Initialize has run, so the
            // table shows what was bound for this view. The loop below uses EXPECT and not ASSERT,
            // so one run lists all the unbound fields of all the views. A newly bound part needs
            // its own row here to be covered.
            const std::pair<const char*, bool> parts[] = {
                {"m_ParentBattleCard", view->m_ParentBattleCard != nullptr},
                {"m_Elements", view->m_Elements != nullptr},
                {"m_SprFrame", view->m_SprFrame != nullptr},
                {"m_SprBack", view->m_SprBack != nullptr},
                {"m_EnableEffect", view->m_EnableEffect != nullptr},
                {"m_SprGray", view->m_SprGray != nullptr},
                {"m_EnableSelect", view->m_EnableSelect != nullptr},
                {"m_FightFlash", view->m_FightFlash != nullptr},
                {"m_BrokenFlash", view->m_BrokenFlash != nullptr},
                {"m_TexCard", view->m_TexCard != nullptr},
                {"m_BtnMsg", view->m_BtnMsg != nullptr},
                {"m_SliderHP", view->m_SliderHP != nullptr},
                {"m_SliderHPSprite", view->m_SliderHPSprite != nullptr},
                {"m_SliderHPRed", view->m_SliderHPRed != nullptr},
                {"m_SliderHPRedSprite", view->m_SliderHPRedSprite != nullptr},
                {"m_SliderATB", view->m_SliderATB != nullptr},
                {"m_LabelHP", view->m_LabelHP != nullptr},
                {"m_SprAnimMaxATB", view->m_SprAnimMaxATB != nullptr},
                {"m_ParentSkillEffectHP", view->m_ParentSkillEffectHP != nullptr},
                {"m_ParentSkillEffectNotHP", view->m_ParentSkillEffectNotHP != nullptr},
                {"m_ParentSkillEffectActive", view->m_ParentSkillEffectActive != nullptr},
                {"m_GroupGK", view->m_GroupGK != nullptr},
                {"m_SprAnimInstant", view->m_SprAnimInstant != nullptr},
                {"m_EffectByPass", view->m_EffectByPass != nullptr},
                {"m_EffectByBlock", view->m_EffectByBlock != nullptr},
                {"m_ParentFrame60", view->m_ParentFrame60 != nullptr},
                {"m_ParentDamage", view->m_ParentDamage != nullptr},
                {"m_LabelDamage", view->m_LabelDamage != nullptr},
                {"m_SprDamage", view->m_SprDamage != nullptr},
                {"m_SprAnimDamage", view->m_SprAnimDamage != nullptr},
                {"m_ParentDamageCritical", view->m_ParentDamageCritical != nullptr},
                {"m_LabelDamageCritical", view->m_LabelDamageCritical != nullptr},
                {"m_SprAnimCriticalTxt", view->m_SprAnimCriticalTxt != nullptr},
                {"m_SprAnimDamageCritical", view->m_SprAnimDamageCritical != nullptr},
                {"m_ParentBallOwn", view->m_ParentBallOwn != nullptr},
                {"m_ParentCollabo", view->m_ParentCollabo != nullptr},
                {"m_ParentInvalidDEF", view->m_ParentInvalidDEF != nullptr},
                {"m_ParentSkillEffectIcon", view->m_ParentSkillEffectIcon != nullptr},
                {"m_ParentStatusGK", view->m_ParentStatusGK != nullptr},
                {"m_ActiveGoalKeeperGuard", view->m_ActiveGoalKeeperGuard != nullptr},
                {"TwPosBounce", view->TwPosBounce != nullptr},
            };
            for (const auto& [field, bound] : parts)
                EXPECT_TRUE(bound) << field;
        }
}

TEST_F(BattleSceneLayout, TheBuildListsTheMatchSceneRightAfterTheLoadingScene)
{
    // The order of this list is what is being tested, so the position is found by the loading
    // scene's full path and not by a fixed index. Other scenes may be added before loading or
    // after Battle without breaking the test, but not between the two.
    const std::vector<std::string>& levels = content::StartupLevels();
    const auto loading = std::find(levels.begin(), levels.end(), "Assets/Scenes/loading.kesto");
    ASSERT_NE(loading, levels.end());
    // Makes sure there is an entry after the loading scene before it is read; without this check,
    // a list ending with loading would be read past its end.
    ASSERT_NE(loading + 1, levels.end());
    EXPECT_EQ(*(loading + 1), "Assets/Scenes/Battle.kesto");
}
} // namespace

// The presentation frame of the tree: the cut-in panel with its effects and texts, the back bar
// with each side's roots and every child its operations find by name, the background's halves,
// opening and grounds on the pitch, and the battle log on the managers' object.
TEST_F(BattleSceneLayout, ThePresentationFrameHoldsEveryObjectItsPanelsFindByName)
{
    RuntimeBattleMaker maker;
    KGameObject* root = maker.Object("Panel", nullptr, false);
    BattleSceneManager* manager = content::BuildBattleTree(maker, root);
    // No Frame follows in this test, so all that is checked below is the state after waking. The
    // background's opening is expected to be still hidden, and running Start first could change
    // that.
    root->SetActive(true);

    SWFPanelManager* swf = SWFPanelManager::get_Instance();
    ASSERT_NE(swf, nullptr);
    EXPECT_EQ(NameOf(swf), "SWFPanel");
    // Sprites, tweens and effects are listed through their common Component base so that one loop
    // can compare names. A name given twice, such as "StatusText", means that the sprite and its
    // scale tween must share one object.
    const std::pair<KestoEngine::Component*, const char*> effects[] = {
        {swf->m_BattleCompeteEffect.Get(), "CompeteEffect"},
        {swf->m_BattleCompeteGreat.Get(), "CompeteGreat"},
        {swf->m_BattleGoalEffect.Get(), "GoalEffect"},
        {swf->m_BattleKickoff.Get(), "Kickoff"},
        {swf->m_BattleLongPass.Get(), "LongPass"},
        {swf->m_SprText.Get(), "StatusText"},
        {swf->m_TwScaleText.Get(), "StatusText"},
        {swf->m_SprEffect1.Get(), "StatusEffect1"},
        {swf->m_TwScaleEffect1.Get(), "StatusEffect1"},
        {swf->m_SprEffect2.Get(), "StatusEffect2"},
        {swf->m_TwScaleEffect2.Get(), "StatusEffect2"},
        {swf->m_GreatTwScaleText.Get(), "GreatText"},
        {swf->m_CameraShake.Get(), "SWFPanel"},
    };
    for (const auto& [component, name] : effects)
        EXPECT_EQ(NameOf(component), name);
    EXPECT_EQ(swf->m_GreatSprText->get_name()->ToUTF8(), "GreatText");
    EXPECT_EQ(swf->m_ParentBubbleUser->get_gameObject()->get_name()->ToUTF8(), "BubbleUser");
    EXPECT_EQ(swf->m_ParentBubbleRival->get_gameObject()->get_name()->ToUTF8(), "BubbleRival");
    EXPECT_STREQ(brask_class_get_name(swf->GetCurState()->GetClass()), "BattleSWFState_Normal");

    BackBarPanelManager* bar = BackBarPanelManager::get_Instance();
    ASSERT_NE(bar, nullptr);
    KestoEngine::Transform* panel = bar->get_transform();
    // Each path is followed from the back bar's own transform, one child name per slash. The
    // user's and the rival's branches mirror each other, and renaming or regrouping any object
    // along a path breaks the lookup though everything still compiles.
    const char* paths[] = {
        "BackPanel/UserPlayer/CommandBGPanel/BG",
        "BackPanel/UserPlayer/CommandBGPanel/ImgTexture",
        "BackPanel/UserPlayer/StatusGK",
        "BackPanel/UserPlayer/Log",
        "BackPanel/RivalPlayer/CommandBGPanel/BG",
        "BackPanel/RivalPlayer/CommandBGPanel/ImgTexture",
        "BackPanel/RivalPlayer/StatusGK",
        "BackPanel/RivalPlayer/Log",
        "StatusGKParent/UserPlayer",
        "StatusGKParent/RivalPlayer",
        "Auto",
        "Menu",
    };
    for (const char* path : paths)
        EXPECT_NE(panel->Find(brask::String::New(path)), nullptr) << path;
    // Two info roots with eight parts each make sixteen lookups, such as
    // "PlayerSkillInfo/LeftInfo/SprCard". The failure text prints the root and the part.
    for (const char* info : {"PlayerSkillInfo", "RivalSkillInfo"})
        for (const char* part :
             {"LeftInfo/SprCard", "LeftInfo/LabelInfo/LabelInfoTitle", "LeftInfo/LabelInfo/LabelInfoDesc",
              "RightInfo/SprCard", "RightInfo/LabelInfo/LabelInfoTitle", "RightInfo/LabelInfo/LabelInfoDesc",
              "SprText/LeftSprText", "SprText/RightSprText"})
            EXPECT_NE(panel->Find(brask::String::New((std::string(info) + "/" + part).c_str())), nullptr)
                << info << "/" << part;
    // The backdrop's parent is asked for by player, through BattleInfo, so this also shows that
    // the bar can match the user player to its side.
    EXPECT_NE(
        bar->GetCommandBGParent(BattleInfo::get_Instance()->get_UserPlayer())->GetComponent<zunda::TweenPosition>(),
        nullptr);
    EXPECT_NE(bar->m_ParentUserSkillInfo->GetComponent<zunda::TweenPosition>(), nullptr);
    for (auto* gauge : {bar->m_ParentUserVorns.Get(), bar->m_ParentRivalVorns.Get()})
        EXPECT_NE(gauge->GetComponent<zunda::UISlider>(), nullptr);
    for (auto* segments : {bar->m_ParentUserVornsEffs.Get(), bar->m_ParentRivalVornsEffs.Get()})
    {
        // The length is settled first because the loop indexes three segments; each side's gauge
        // needs its own three, all with a sprite animation.
        ASSERT_EQ(segments->Length(), 3u);
        for (uintptr_t i = 0; i < 3; ++i)
            EXPECT_NE((*segments)[i]->GetComponent<zunda::UISpriteAnimation>(), nullptr) << i;
    }
    EXPECT_NE(bar->m_BackKickOff->GetComponent<zunda::TweenScale>(), nullptr);
    EXPECT_NE(bar->m_BackKickOff->GetComponent<zunda::TweenAlpha>(), nullptr);
    // The bar's resting and centre heights must equal the constants the content code defines, so a
    // change to the backdrop's layout has to keep the two in step.
    EXPECT_FLOAT_EQ(bar->m_fCommandBGOriginPosY, content::battlehud::kBackdropRestY);
    EXPECT_FLOAT_EQ(bar->m_fCommandBGCenterPosY, content::battlehud::kBackdropPictureY);

    BackGroundPanelManager* background = BackGroundPanelManager::get_Instance();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(NameOf(background), "BackGround");
    // Compares the pointers themselves: the background panel and the scene manager must hold the
    // very same tween components. With separate ones of the same kind, each could move the
    // background without the other knowing.
    EXPECT_EQ(background->m_BackGroundTwPos.Get(), manager->m_BackGroundTwPos.Get());
    EXPECT_EQ(background->m_BackGroundTwScale.Get(), manager->m_BackGroundTwScale.Get());
    EXPECT_GE(background->ListTwPosBackGround->TweenList->get_Count(), 3);
    EXPECT_EQ(NameOf(background->m_BGLeft.Get()), "BGLeft");
    EXPECT_EQ(NameOf(background->m_BGRight.Get()), "BGRight");
    // Positions and scales are two lists for the same three grounds, so they must stay equal in
    // length; an entry added to one needs its partner in the other.
    ASSERT_EQ(background->ar_GroundPos->Length(), 3u);
    ASSERT_EQ(background->ar_GroundScale->Length(), 3u);
    EXPECT_FALSE(background->ParentBackGround->get_gameObject()->get_activeSelf()) << "the opening waits for Start";

    ASSERT_NE(BattleLogManager::get_Instance(), nullptr);
    EXPECT_EQ(NameOf(BattleLogManager::get_Instance()), "BattleManager");
    // The log shares the managers' object, and its index stands at 1, not 0, before any frame has
    // run.
    EXPECT_EQ(BattleLogManager::get_Instance()->m_nLogIndex, 1);
}
