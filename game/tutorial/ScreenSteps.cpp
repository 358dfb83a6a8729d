/*
 * Runs the tutorial steps that need more than waiting: their Awake, Start or FixedUpdate skips a
 * step, locks scrolling or slots, or keeps the pointer on a card. Helpers at the top find the
 * card-management screen and its list by name, and return null or false when a part is missing, so
 * a step simply does nothing on that tick. The current step, touch hole and scroll lock sit behind
 * course::, and the arrow behind TutorialManager, so steps share state through these and not with
 * each other. A scroll lock taken early in a group is released by the group's last step.
 */
#include "game/tutorial/ScreenSteps.h"

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardManageMain.h"
#include "game/core/CSoundManager.h"
#include "game/core/SubScenes.h"
#include "game/lobby/MenuMain.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIDraggablePanel.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

// course::SetStep is given the step as a plain number, so the jumps below convert the enum value
// here.
constexpr int32_t Step(eTutorialStep step)
{
    return static_cast<int32_t>(step);
}

// The arrow sits this much nearer the camera than the item it points at.
constexpr float c_fArrowDepth = -50.0f;
// The whole screen, the hole of step 79 while the card-management screen shows.
constexpr float c_fScreenWidth = 1140.0f;
constexpr float c_fScreenHeight = 640.0f;

// Null in gives null out, so lookups can be nested without a check between them: Child(Child(list,
// "ScrollPanel"), "Grid") is null if either link is missing, and only the end of the chain needs
// testing.
Transform* Child(Transform* from, const char* name)
{
    return brask::IsAlive(from) ? from->Find(brask::String::New(name)) : nullptr;
}

// The loaded card-management screen: the object of that name under the tutorial's anchor, or the
// loaded card-management sub-scene's object (its level names it after the level) while it shows.
GameObject* CardManageScene()
{
    if (GameObject* named = course::FindUnderAnchor("SubScene_CardManage"))
        return named;
    // Reached only when nothing of that name hangs under the anchor.
    SubScenes* scenes = SubScenes::get_Instance();
    KestoEngine::ZedaDurerurod* loaded = scenes != nullptr ? scenes->GetLoadedSubScene(eSUBSCENE::CARDMANAGE) : nullptr;
    if (!brask::IsAlive(loaded))
        return nullptr;
    brask::Ref<GameObject> go = loaded->get_gameObject();
    // A sub-scene that is loaded but inactive in the hierarchy counts as not showing, so callers
    // treat it like a closed screen.
    return go->get_activeInHierarchy() ? go.Get() : nullptr;
}

// The card-management screen's panel under the loaded sub-scene, or null.
Transform* CardManagePanel()
{
    GameObject* scene = CardManageScene();
    return brask::IsAlive(scene) ? course::FindDeep(scene->get_transform(), "CardManagePanel") : nullptr;
}

// The card list of the card-management screen and its grid; false when either is missing.
bool FindCardList(brask::Ref<Transform>& list, brask::Ref<Transform>& grid)
{
    // Both results are cleared first, so a failed search cannot leave transforms from an earlier
    // call. After a false result the list may still be set while the grid is null, so callers must
    // go by the return value.
    list = nullptr;
    grid = nullptr;
    Transform* panel = CardManagePanel();
    // The list is reached through the panel's CardManageMain component, not by name; only the grid
    // below it is searched by name.
    CardManageMain* main = brask::IsAlive(panel) ? panel->get_gameObject()->GetComponent<CardManageMain>() : nullptr;
    if (!brask::IsAlive(main) || !brask::IsAlive(main->m_CardListUI.Get()))
        return false;
    list = main->m_CardListUI->get_transform();
    grid = Child(Child(list.Get(), "ScrollPanel"), "Grid");
    return grid != nullptr;
}

// Returns the content only for an active item that has a live content component and a card behind
// it. Both filters below start here, which is why they may use get_CardInfo() without testing it
// again.
CardListUIContent* ItemCard(GameObject* item)
{
    CardListUIContent* content = item->GetComponent<CardListUIContent>();
    return brask::IsAlive(content) && content->get_CardInfo() != nullptr && item->get_activeSelf() ? content : nullptr;
}

// Step 84: a material card not yet picked.
bool AcceptsMaterial(GameObject* item)
{
    CardListUIContent* content = ItemCard(item);
    return content != nullptr && !content->get_IsUsed();
}

// Step 35: the support member of the player's character, not yet in a team.
bool AcceptsSupportMember(GameObject* item)
{
    CardListUIContent* content = ItemCard(item);
    // A deployed card is refused, so once the member has been placed this filter no longer points
    // at it.
    if (content == nullptr || content->get_IsDeployed())
        return false;
    TutorialManager* m = TutorialManager::Existing();
    // Without a manager, or with any default card other than WOMAN, the man's id is searched:
    // WOMAN looks for card 10202, everything else for card 10121.
    const bool woman = m != nullptr && m->get_DefaultCard() == eDEFAULTCARD::WOMAN;
    return content->get_CardInfo()->get_ID() == (woman ? STEP_FORMAION8::c_nWomanCardId : STEP_FORMAION8::c_nManCardId);
}

// Hides the tutorial while the card-management screen is not there; true when it is.
bool HideWithoutCardManage(TutorialState* step)
{
    // This only ever hides. A step that wants the tutorial back when the screen returns calls
    // ShowState(true) itself, as STEP_FORMAION8 does.
    if (CardManageScene() != nullptr)
        return true;
    step->ShowState(false);
    return false;
}
} // namespace

// ---- Card-list tracking

Vector3 CardListTracking::Track(Transform* list, Transform* grid, bool (*accepts)(GameObject* item))
{
    // A plain sum of local positions, with no scale or rotation applied. With the list at (100, 0,
    // 0), the grid at (-40, 20, 0) and the accepted item at (0, -120, 0), the result is (60, -100,
    // 0).
    Vector3 pos = list->get_localPosition() + grid->get_localPosition();
    const int32_t count = grid->get_childCount();
    // Child order decides: the first accepted item wins. As the filters read the cards' present
    // state, the answer moves to the next fitting item once the first stops being accepted.
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* item = grid->GetChild(i);
        if (accepts(item->get_gameObject()))
            return pos + item->get_localPosition();
    }
    // With an empty grid or no accepted item, the result is the list's and grid's own offset, not
    // the position of the last match.
    return pos;
}

// The hole moves even when there is no manager; the arrow needs both a manager and an object named
// "TT_Arrow".
void CardListTracking::PointAt(Vector3 pos)
{
    course::MoveTouchHole(pos);
    TutorialManager* m = TutorialManager::Existing();
    if (m == nullptr)
        return;
    // Only z differs from the hole: a target at (60, -100, 0) puts the arrow at (60, -100, -50).
    if (GameObject* arrow = m->GetObject(brask::String::New("TT_Arrow")))
        arrow->get_transform()->set_localPosition(pos + Vector3(0.0f, 0.0f, c_fArrowDepth));
}

// ---- Formation

void STEP_FORMAION1::Awake()
{
    // A line-up whose midfield already holds a card needs no placing: on to the match group.
    TeamFormation* team = PlayerState::Instance().teams.GetFormation(1);
    // Without formation 1 nothing can be judged, so the step goes on as usual.
    if (team == nullptr)
        return;
    // A handle of 0 is an empty slot. One filled slot is enough, and the return after SetStep
    // keeps further filled slots from setting the step again.
    for (int64_t handle : team->get_MfHandleList())
        if (handle != 0)
        {
            course::SetStep(Step(eTutorialStep::STEP_MATCH1));
            return;
        }
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_FORMAION1, Awake)

void STEP_FORMAION2::Start()
{
    // The lock outlives this step and is released by STEP_FORMAION15. The jump in STEP_FORMAION1
    // comes before it, so skipping the group does not leave this lock behind.
    course::LockLobbyScroll(true);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_FORMAION2, Start)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION3)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION4)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION5)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION6)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION7)

void STEP_FORMAION8::FixedUpdate()
{
    // Tested on every tick, because the screen may open or close while the step is active; the
    // ShowState(true) below undoes the hiding once it is there.
    if (!HideWithoutCardManage(this))
        return;
    ShowState(true);
    // Searched afresh each tick, so the references follow a screen that was opened after the step
    // began. If the list is not found, hole and arrow stay where they were.
    if (!FindCardList(m_ParentCardList, m_ParentScrollGrid))
        return;
    m_ValidPos = CardListTracking::Track(m_ParentCardList.Get(), m_ParentScrollGrid.Get(), &AcceptsSupportMember);
    CardListTracking::PointAt(m_ValidPos);
}

// Registered by hand because the step has fields to declare; the one-line macro used by the
// simpler steps takes just the class and one method.
void STEP_FORMAION8::Register(brask::ClassBuilder<STEP_FORMAION8>& c)
{
    c.Name("", "STEP_FORMAION8")
        .Field("m_ParentCardList", &STEP_FORMAION8::m_ParentCardList, BRASK_FIELD_PRIVATE)
        .Field("m_ParentScrollGrid", &STEP_FORMAION8::m_ParentScrollGrid, BRASK_FIELD_PRIVATE)
        .Field("m_ValidPos", &STEP_FORMAION8::m_ValidPos, BRASK_FIELD_PRIVATE)
        .Method("FixedUpdate", &STEP_FORMAION8::FixedUpdate);
}

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION9)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION10)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION11)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_FORMAION12)

void STEP_FORMAION13::Awake()
{
    // Only the midfield slot "MF1" of the formation's first page takes touches.
    Transform* panel = CardManagePanel();
    Transform* page =
        Child(Child(Child(Child(Child(panel, "FormationTap"), "TopCtrlsParent"), "ScrollPanel"), "Grid"), "1");
    // A missing link anywhere in the chain above ends here, before any collider is touched.
    if (page == nullptr)
        return;
    // The order matters: the loop switches off every slot's collider, "MF1" included, and only
    // then is that one switched on again. Done the other way round, no slot would take touches.
    const int32_t count = page->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (auto* collider = page->GetChild(i)->get_gameObject()->GetComponent<KestoEngine::BoxCollider>())
            collider->set_enabled(false);
    if (Transform* mf1 = Child(page, "MF1"))
        if (auto* collider = mf1->get_gameObject()->GetComponent<KestoEngine::BoxCollider>())
            collider->set_enabled(true);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_FORMAION13, Awake)

void STEP_FORMAION14::FixedUpdate()
{
    // Repeated each tick instead of once, so a scroll panel that appears later, or is enabled
    // again during the step, is stopped as well.
    Transform* scroll = Child(Child(Child(CardManagePanel(), "FormationTap"), "TopCtrlsParent"), "ScrollPanel");
    if (scroll == nullptr)
        return;
    if (auto* drag = scroll->get_gameObject()->GetComponent<zunda::UIDraggablePanel>())
        drag->set_enabled(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_FORMAION14, FixedUpdate)

void STEP_FORMAION15::Start()
{
    // Releases the lock that STEP_FORMAION2 took.
    course::LockLobbyScroll(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_FORMAION15, Start)

// ---- Enchantment

void STEP_ENCHANT1::Start()
{
    // Held through the whole enchantment group until STEP_ENCHANT15 releases it.
    course::LockLobbyScroll(true);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_ENCHANT1, Start)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT2)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT3)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT4)

void STEP_ENCHANT5::FixedUpdate()
{
    // The whole screen is open while the card-management screen shows, shut elsewhere.
    const bool open = course::SceneKind() == eSCENE::MAIN_CARDMANAGE;
    // Set on every tick, so the hole follows the screen: 1140 by 640 around the origin while it
    // shows, and 0 by 0, which lets no touch through, as soon as it does not.
    course::SetTouchHole(Vector3(0.0f, 0.0f, 0.0f), open ? c_fScreenWidth : 0.0f, open ? c_fScreenHeight : 0.0f);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_ENCHANT5, FixedUpdate)

void STEP_ENCHANT6::FixedUpdate()
{
    // The result is not needed, since this step has nothing to do beyond the hiding.
    HideWithoutCardManage(this);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_ENCHANT6, FixedUpdate)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT7)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT8)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT9)

void STEP_ENCHANT10::Awake()
{
    // Looked up once, unlike in STEP_FORMAION8. The result is not tested here because FixedUpdate
    // checks both references on every tick.
    FindCardList(m_ParentCardList, m_ParentScrollGrid);
}

void STEP_ENCHANT10::FixedUpdate()
{
    // The screen test stands first because it also hides the tutorial, which has to happen even
    // when the references are dead. IsAlive is needed since the references are kept across ticks
    // and their objects may have been destroyed meanwhile.
    if (!HideWithoutCardManage(this) || !brask::IsAlive(m_ParentCardList.Get()) ||
        !brask::IsAlive(m_ParentScrollGrid.Get()))
        return;
    // When the player picks the card pointed at, it counts as used and the next tick moves on to
    // the next unpicked one.
    m_ValidPos = CardListTracking::Track(m_ParentCardList.Get(), m_ParentScrollGrid.Get(), &AcceptsMaterial);
    CardListTracking::PointAt(m_ValidPos);
}

void STEP_ENCHANT10::Register(brask::ClassBuilder<STEP_ENCHANT10>& c)
{
    c.Name("", "STEP_ENCHANT10")
        .Field("m_ParentCardList", &STEP_ENCHANT10::m_ParentCardList, BRASK_FIELD_PRIVATE)
        .Field("m_ParentScrollGrid", &STEP_ENCHANT10::m_ParentScrollGrid, BRASK_FIELD_PRIVATE)
        .Field("m_ValidPos", &STEP_ENCHANT10::m_ValidPos, BRASK_FIELD_PRIVATE)
        .Method("Awake", &STEP_ENCHANT10::Awake)
        .Method("FixedUpdate", &STEP_ENCHANT10::FixedUpdate);
}

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT11)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT12)

void STEP_ENCHANT13::Awake()
{
    // Entered in the lobby (card management closed): the enchantment is done.
    if (course::SceneKind() == eSCENE::MAIN)
        course::SetStep(Step(eTutorialStep::STEP_ENCHANT15));
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_ENCHANT13, Awake)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_ENCHANT14)

void STEP_ENCHANT15::Start()
{
    // Releases the lock taken by STEP_ENCHANT1. The jump in STEP_ENCHANT13 leads here too, so that
    // shortcut also ends with scrolling unlocked.
    course::LockLobbyScroll(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_ENCHANT15, Start)

// ---- Gacha

void STEP_GACHA1::FixedUpdate()
{
    // Set again on every tick, so the lock holds through this step even if something else releases
    // it.
    course::LockLobbyScroll(true);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_GACHA1, FixedUpdate)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_GACHA2)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_GACHA3)

void STEP_GACHA4::Start()
{
    // Entered in the lobby (a resumed course): the step opens the gacha screen itself.
    if (course::SceneKind() != eSCENE::MAIN)
        return;
    MenuMain* lobby = MenuMain::instance.Get();
    if (!brask::IsAlive(lobby))
        return;
    lobby->SetPopupMenuUnShow(true);
    // A dead root transform becomes a null root for the load below instead of being dereferenced.
    GameObject* root =
        brask::IsAlive(lobby->MainSceneRootTrans.Get()) ? lobby->MainSceneRootTrans->get_gameObject() : nullptr;
    lobby->LoadSubScene(eSUBSCENE::GACHA, lobby->AnchorTrans.Get(), {}, root);
    // Comes after the load request, so the early returns above leave the music playing.
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->StopBGM();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_GACHA4, Start)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_GACHA5)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_GACHA6)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_GACHA7)

void STEP_GACHA8::Start()
{
    // Entered in the lobby (a resumed course): the draw is over, on to the closing words.
    if (course::SceneKind() != eSCENE::MAIN)
        return;
    // Cleared before the jump, so that it is this step's objects that go and not those of the step
    // jumped to.
    course::ClearObjects();
    course::SetStep(Step(eTutorialStep::STEP_END_TUTORIAL1));
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_GACHA8, Start)

void STEP_GACHA8_1::Awake()
{
    // Moves on as soon as it wakes, so this step waits for no touch.
    course::NextStep();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_GACHA8_1, Awake)

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_GACHA9)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_GACHA10)

void RegisterScreenSteps()
{
// Calls StaticClass() on each step class of the three groups, including those made by the
// plain-step macro. A step class added to these groups belongs in this list as well.
#define KESTO_SCREEN_STEP_CLASS(name) name::StaticClass();
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION1)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION2)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION3)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION4)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION5)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION6)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION7)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION8)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION9)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION10)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION11)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION12)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION13)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION14)
    KESTO_SCREEN_STEP_CLASS(STEP_FORMAION15)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT1)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT2)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT3)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT4)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT5)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT6)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT7)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT8)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT9)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT10)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT11)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT12)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT13)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT14)
    KESTO_SCREEN_STEP_CLASS(STEP_ENCHANT15)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA1)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA2)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA3)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA4)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA5)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA6)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA7)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA8)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA8_1)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA9)
    KESTO_SCREEN_STEP_CLASS(STEP_GACHA10)
#undef KESTO_SCREEN_STEP_CLASS
}
} // namespace game
