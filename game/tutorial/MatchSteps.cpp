/*
 * Leads the course through the lobby lists, the frozen explanations of the match and the way home.
 * A step mostly acts through one hook: Awake does something once, while FixedUpdate repeats a
 * freeze, a lock or a collider setting so that it holds while the step is current. The steps keep
 * no fields; what they share is the state of the match, the lobby objects and the course's step
 * number. Their order matters, since STEP_MATCH11_4 and STEP_MATCH11_15 release what the step
 * before each of them holds. STEP_MATCH1 and ResumeAfterTutorialMatch can jump over the group or
 * back to its start.
 */
#include "game/tutorial/MatchSteps.h"

#include "game/battle-ui/BattleClearPopup.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/lobby/MenuMain.h"
#include "game/match/CommandPanelManager.h"
#include "game/modes/GameList.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIDragPanelContents.h"

namespace game
{
namespace
{
// SetStep is given plain step numbers, so the conversion from the enum is kept in one place.
constexpr int32_t Step(eTutorialStep step)
{
    return static_cast<int32_t>(step);
}

// Opens or shuts the pass command's button: the collider of "CommandPass"/"BattleCommandBtn"
// under the command panel, when the panel and the button are there.
void SetPassCommandOpen(bool open)
{
    // Looked up afresh on each call. The steps call this on every tick, so a panel that appears
    // late is still caught.
    CommandPanelManager* panel = CommandPanelManager::get_Instance();
    if (!brask::IsAlive(panel) || !brask::IsAlive(panel->ParentCommand.Get()))
        return;
    KestoEngine::Transform* pass = course::FindDeep(panel->ParentCommand.Get(), "CommandPass");
    KestoEngine::Transform* button = course::FindDeep(pass, "BattleCommandBtn");
    if (button == nullptr)
        return;
    // Only the collider is switched; the button object itself stays active.
    if (KestoEngine::BoxCollider* collider = button->get_gameObject()->GetComponent<KestoEngine::BoxCollider>())
        collider->set_enabled(open);
}

// A dead object or one without the drag component is passed over, so callers need not check for
// either.
void SetDragEnabled(KestoEngine::GameObject* go, bool enabled)
{
    if (!brask::IsAlive(go))
        return;
    if (zunda::UIDragPanelContents* drag = go->GetComponent<zunda::UIDragPanelContents>())
        drag->set_enabled(enabled);
}
} // namespace

void ResumeAfterTutorialMatch()
{
    // STEP_MATCH12, STEP_MATCH13 and STEP_MATCH14 call this without looking at the scene, so this
    // test is what keeps them from changing the step during a match.
    if (course::SceneKind() != eSCENE::MAIN)
        return;
    // The second match decides here, while STEP_MATCH1 looks at the first one. A course sent back
    // to STEP_MATCH1 can therefore still be sent on to STEP_ENCHANT1 by that check.
    course::SetStep(course::HasMatchRecord(course::c_nSecondMatchId) ? Step(eTutorialStep::STEP_ENCHANT1)
                                                                     : Step(eTutorialStep::STEP_MATCH1));
}

void STEP_MATCH1::Awake()
{
    // A first match already played (status other than 0) skips the whole group.
    const int32_t status = course::MatchStatus(course::c_nFirstMatchId);
    // Only a value above 0 skips: 1 jumps to STEP_ENCHANT1, while 0 or a negative value leaves the
    // course on this step.
    if (status > 0)
        course::SetStep(Step(eTutorialStep::STEP_ENCHANT1));
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH1, Awake)

void STEP_MATCH2::FixedUpdate()
{
    // Locked again on every tick, so scrolling that something else turns on does not stay on
    // during the step.
    course::LockLobbyScroll(true);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH2, FixedUpdate)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH3)

void STEP_MATCH4::Awake()
{
    // Runs once, so the lobby and its first content button must already exist when the step
    // starts; if they do not, nothing is changed.
    MenuMain* lobby = MenuMain::instance.Get();
    if (!brask::IsAlive(lobby) || !brask::IsAlive(lobby->gameContents.Get()))
        return;
    if (KestoEngine::Transform* first =
            lobby->gameContents->get_transform()->Find(brask::String::New("ContentButton_0")))
        SetDragEnabled(first->get_gameObject(), false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH4, Awake)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH5)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH6)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH6_1)

void STEP_MATCH7::FixedUpdate()
{
    // The friend list's items must not drag while the tutorial points at one of them.
    auto* friends =
        static_cast<SubScene_Friend*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<SubScene_Friend>()));
    // Until the friend scene exists there is nothing to switch off, and the next tick looks again.
    // Items added later are caught the same way.
    if (!brask::IsAlive(friends))
        return;
    brask::Ref<brask::Array<brask::Ref<zunda::UIDragPanelContents>>> items =
        friends->get_gameObject()->GetComponentsInChildren<zunda::UIDragPanelContents>(true);
    // A null array ends the loop before its first pass, and a dead item is skipped without
    // stopping the rest.
    for (uintptr_t i = 0; items != nullptr && i < items->Length(); ++i)
        if (zunda::UIDragPanelContents* item = items->Data()[i].Get(); brask::IsAlive(item))
            item->set_enabled(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH7, FixedUpdate)

void STEP_MATCH8::Awake()
{
    MenuMain* lobby = MenuMain::instance.Get();
    if (!brask::IsAlive(lobby))
        return;
    // The chapter id is read from the list under the normal content. If that child or its GameList
    // is gone, nothing is saved, as there is no chapter to save it for.
    KestoEngine::GameObject* normal = lobby->GameListChild(eCONTENT::NORMAL);
    GameList* list = brask::IsAlive(normal) ? normal->GetComponent<GameList>() : nullptr;
    if (!brask::IsAlive(list))
        return;
    MatchManager::SetSaveShowNewLeagueMC(PlayerState::Instance().matches.CurrentMode, list->GetChapterId());
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH8, Awake)

void STEP_MATCH9::FixedUpdate()
{
    // Both settings are renewed on every tick, so a button that the panel enables again is shut at
    // the next one.
    course::FreezeMatch();
    SetPassCommandOpen(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH9, FixedUpdate)

void STEP_MATCH10::FixedUpdate()
{
    course::FreezeMatch();
    SetPassCommandOpen(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH10, FixedUpdate)

void STEP_MATCH10_1::FixedUpdate()
{
    // The match stays held. The button has to be opened explicitly, because STEP_MATCH9 and
    // STEP_MATCH10 do not reopen it when they end.
    course::FreezeMatch();
    SetPassCommandOpen(true);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH10_1, FixedUpdate)

void STEP_MATCH11::Awake()
{
    // Hides the step but does not release the match; the first release in this group comes in
    // STEP_MATCH11_4.
    ShowState(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11, Awake)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH11_1)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH11_2)

void STEP_MATCH11_3::FixedUpdate()
{
    course::FreezeMatch();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_3, FixedUpdate)

void STEP_MATCH11_4::Awake()
{
    // Ends the hold that STEP_MATCH11_3 renewed on each tick. One call is enough only because that
    // step is no longer current.
    course::ReleaseMatch();
    ShowState(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_4, Awake)

void STEP_MATCH11_5::Awake()
{
    // A single freeze on entry, not renewed as in STEP_MATCH11_3, so a later release takes effect
    // while this step is still current.
    course::FreezeMatch();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_5, Awake)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH11_6)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH11_7)

void STEP_MATCH11_8::Awake()
{
    ShowState(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_8, Awake)

void STEP_MATCH11_9::Awake()
{
    course::FreezeMatch();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_9, Awake)

void STEP_MATCH11_10::Awake()
{
    ShowState(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_10, Awake)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH11_11)

void STEP_MATCH11_12::Awake()
{
    // The display is switched on explicitly, as STEP_MATCH11_10 before it switched its own off.
    ShowState(true);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_12, Awake)

void STEP_MATCH11_14::FixedUpdate()
{
    // The group has no class numbered 11_13, so this one follows STEP_MATCH11_12.
    course::FreezeMatch();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_14, FixedUpdate)

void STEP_MATCH11_15::Awake()
{
    // Lets the match run again after the hold of STEP_MATCH11_14.
    course::ReleaseMatch();
    ShowState(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH11_15, Awake)

void STEP_MATCH12::Awake()
{
    ResumeAfterTutorialMatch();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH12, Awake)

void STEP_MATCH13::Awake()
{
    ResumeAfterTutorialMatch();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH13, Awake)

void STEP_MATCH14::Awake()
{
    ResumeAfterTutorialMatch();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH14, Awake)

void STEP_MATCH14_1::Awake()
{
    // Every scene but the battle goes to the resume check, which itself acts only in the main
    // scene, so in a third scene nothing happens.
    if (course::SceneKind() != eSCENE::BATTLE)
    {
        ResumeAfterTutorialMatch();
        return;
    }
    // In the match the step takes the player home from the result screen, when it stands.
    auto* popups = static_cast<PopupPanelManager*>(
        KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<PopupPanelManager>()));
    // The manager, its clear transform and the popup can each be absent, so each is tested before
    // the next is reached. If one is, no button is pressed.
    KestoEngine::Transform* clear = brask::IsAlive(popups) ? popups->get_TransformClear() : nullptr;
    BattleClearPopup* result =
        brask::IsAlive(clear) ? clear->get_gameObject()->GetComponent<BattleClearPopup>() : nullptr;
    if (brask::IsAlive(result))
        result->HomeBtnClick();
}

// Moves on without asking for a record, unlike the check in ResumeAfterTutorialMatch. It is a
// virtual override, so the registration below names only Awake.
void STEP_MATCH14_1::ExecuteException()
{
    course::NextStep();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_MATCH14_1, Awake)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_MATCH15)

void RegisterMatchSteps()
{
// Lists the classes in course order; a new step has to be added here too.
#define KESTO_MATCH_STEP_CLASS(name) name::StaticClass();
    KESTO_MATCH_STEP_CLASS(STEP_MATCH1)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH2)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH3)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH4)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH5)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH6)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH6_1)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH7)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH8)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH9)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH10)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH10_1)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_1)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_2)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_3)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_4)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_5)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_6)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_7)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_8)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_9)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_10)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_11)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_12)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_14)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH11_15)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH12)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH13)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH14)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH14_1)
    KESTO_MATCH_STEP_CLASS(STEP_MATCH15)
#undef KESTO_MATCH_STEP_CLASS
}
} // namespace game
