/*
 * Decides when the stone, manager, chain and scout tutorials may start, and runs those of their
 * steps that need code. A starter's Awake sets its kind; IsExecuteTrigger then checks the shared
 * conditions and its own, and ExecuteTrigger starts the kind at step 1 through the
 * TutorialManager. The manager's set of kind bits tells which tutorials are already behind the
 * player. While a step lives, its FixedUpdate holds or frees scrolling, or moves the touch hole. A
 * table joins kind and step number into one key for the step's class name, and
 * RegisterTriggerTutorials makes the classes known to the runtime.
 */
#include "game/tutorial/TriggerTutorials.h"

#include "game/core/AsClass.h"
#include "game/lobby/CollectionPanel.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/MenuMain.h"
#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/NumValCalculator.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIDraggablePanel.h"

namespace game
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

namespace
{
// The home level from which the chain tutorial starts, and the gold and GP the stone and scout
// tutorials ask for.
constexpr int32_t c_nChainHomeLevel = 6;
// The amounts are lower bounds that count as enough: 30000 gold opens the stone tutorial, 29999
// does not.
constexpr int64_t c_nStoneGold = 30000;
constexpr int64_t c_nScoutGold = 15000;
constexpr int64_t c_nScoutGP = 20;
// The scout tutorial's step at the transfer market's menu.
constexpr int32_t c_nScoutMarketStep = 4;

// Looks at the whole hierarchy, so a popup that is active itself but sits under a hidden parent
// does not count as shown.
bool Shown(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && c->get_gameObject()->get_activeInHierarchy();
}

// Whether the lobby exists and shows that page.
bool LobbyOnPage(eMAINPAGE page)
{
    // Without a lobby the answer is false, which keeps the starters below from running outside it.
    MenuMain* lobby = MenuMain::instance.Get();
    return brask::IsAlive(lobby) && lobby->CurPage == page;
}

PlayerAssetManager& Assets()
{
    return PlayerState::Instance().assets;
}

// Kinds are single bits in one number: in a set of 3 (bits 1 and 2), bit 2 is found and bit 4 is
// not.
bool HasBit(int32_t set, eTUTORIAL_TRIGGER kind)
{
    return (set & static_cast<int32_t>(kind)) != 0;
}

void StartTrigger(eTUTORIAL_TRIGGER kind, int32_t step)
{
    // The step is set last, after the system for the kind exists, because the number alone does
    // not tell the tutorials apart: step 1 occurs in more than one of them.
    TutorialManager* m = TutorialManager::get_Instance();
    m->CreateTutorialTriggerSystem(kind);
    m->Initialize();
    m->SetTutorialStep(eTutorialType::TRIGGER, step);
}
} // namespace

// ---- Starters

bool TutorialTriggerBase::IsExecuteTrigger()
{
    // The checks shared by the starters. With a lobby, an open daily event popup, a message box or
    // a waiting direct-show popup holds the tutorial back, so that it does not start over another
    // window. Without a lobby these checks are skipped and the manager's state alone decides.
    if (MenuMain* lobby = MenuMain::instance.Get(); brask::IsAlive(lobby))
    {
        if (Shown(lobby->m_DailyEventPopup.Get()) || Shown(lobby->m_QuietDailyEventPopup.Get()))
            return false;
        if (MsgBoxManager* boxes = MsgBoxManager::get_Instance(); brask::IsAlive(boxes) && Shown(boxes->MsgBoxFP.Get()))
            return false;
        if (MainDirectShowPopupManager::get_Instance()->GetObjectCount() != 0)
            return false;
    }
    TutorialManager* m = TutorialManager::Existing();
    // A trigger step of 0 means that no trigger tutorial is running, so a second one cannot start
    // on top of the first.
    return m != nullptr && m->m_TriggerCurrentStep == 0;
}

bool TutorialTriggerBase::IsOpen()
{
    TutorialManager* m = TutorialManager::Existing();
    // A kind is open as long as its bit is missing from the manager's set; without a manager
    // nothing is open.
    return m != nullptr && !HasBit(m->get_TotalTriggerType(), eTriggerValue);
}

void TutorialTriggerBase::StartAtFirstStep()
{
    StartTrigger(eTriggerValue, 1);
}

void TutorialTriggerSTONE::Awake()
{
    // IsOpen and StartAtFirstStep both read this value, so Awake has to run before the starter is
    // asked or executed.
    eTriggerValue = eTUTORIAL_TRIGGER::STONE;
}

bool TutorialTriggerSTONE::IsExecuteTrigger()
{
    // Base and IsOpen come first, so the player's gold and stones are looked at when a start is
    // possible at all.
    if (!TutorialTriggerBase::IsExecuteTrigger() || !IsOpen() || Assets().get_Gold() < c_nStoneGold)
        return false;
    VornStoneInventory* stones = VornStoneInventory::get_Instance();
    // At least one stone is needed, since the tutorial later points at a stone in the list.
    return stones->get_CurVornStoneCnt() >= 1 && LobbyOnPage(eMAINPAGE::MAIN);
}

void TutorialTriggerSTONE::ExecuteTrigger()
{
    StartAtFirstStep();
}

void TutorialTriggerMANAGER::Awake()
{
    eTriggerValue = eTUTORIAL_TRIGGER::MANAGER;
}

bool TutorialTriggerMANAGER::IsExecuteTrigger()
{
    // Needs no level or money, just the lobby's manage page, while the other starters wait for the
    // main page.
    return TutorialTriggerBase::IsExecuteTrigger() && IsOpen() && LobbyOnPage(eMAINPAGE::MANAGE);
}

void TutorialTriggerMANAGER::ExecuteTrigger()
{
    StartAtFirstStep();
}

void TutorialTriggerCHAIN::Awake()
{
    eTriggerValue = eTUTORIAL_TRIGGER::CHAIN;
}

bool TutorialTriggerCHAIN::IsExecuteTrigger()
{
    if (!TutorialTriggerBase::IsExecuteTrigger() || !IsOpen())
        return false;
    TutorialManager* m = TutorialManager::Existing();
    // The manager is used without a null test because the base check above already failed if there
    // was none. The MANAGER bit must be in the set, so the chain tutorial cannot come before the
    // manager tutorial is recorded, even at a high home level.
    return HasBit(m->get_TotalTriggerType(), eTUTORIAL_TRIGGER::MANAGER) && Assets().get_Level() >= c_nChainHomeLevel &&
           LobbyOnPage(eMAINPAGE::MAIN);
}

void TutorialTriggerCHAIN::ExecuteTrigger()
{
    StartAtFirstStep();
}

void TutorialTriggerSCOUT::Awake()
{
    eTriggerValue = eTUTORIAL_TRIGGER::SCOUT;
}

bool TutorialTriggerSCOUT::IsExecuteTrigger()
{
    // Gold and GP must both be there: 15000 gold with 19 GP is not enough.
    return TutorialTriggerBase::IsExecuteTrigger() && IsOpen() && Assets().get_GP() >= c_nScoutGP &&
           Assets().get_Gold() >= c_nScoutGold && LobbyOnPage(eMAINPAGE::MAIN);
}

void TutorialTriggerSCOUT::ExecuteTrigger()
{
    StartAtFirstStep();
}

void TutorialTriggerSCOUT::ExceptionScoutBtnClick()
{
    // Skips the conditions and the first three steps and goes straight to step 4. The kind is
    // named here directly, so this does not depend on Awake having set eTriggerValue.
    StartTrigger(eTUTORIAL_TRIGGER::SCOUT, c_nScoutMarketStep);
}

// ---- Steps with code

#define KESTO_TRIGGER_DRAG_STEP_BODY(name, lock) \
    void name::FixedUpdate() \
    { \
        course::LockLobbyScroll(lock); \
    } \
    KESTO_REGISTER_TUTORIAL_STEP(name, FixedUpdate)
// The lock is applied again on every fixed update, so a change made elsewhere in between does not
// last. In each tutorial the locking steps are followed by steps that pass false and give the
// scroll back; for the stones TR_STONE_6 does that.
KESTO_TRIGGER_DRAG_STEP_BODY(TR_STONE_4, true)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_STONE_5, true)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_MANAGER_3, true)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_MANAGER_4, false)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_MANAGER_5, false)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_CHAIN_3, true)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_CHAIN_4, true)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_CHAIN_5, false)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_CHAIN_6, false)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_SCOUT_3, true)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_SCOUT_4, false)
KESTO_TRIGGER_DRAG_STEP_BODY(TR_SCOUT_5, false)
#undef KESTO_TRIGGER_DRAG_STEP_BODY

void TR_CHAIN_8::FixedUpdate()
{
    // Stops the card list from scrolling while the step lives. The subscene and its panel may not
    // be loaded yet, so each link is tested and a failed try is simply repeated at the next
    // update.
    SubSceneManager* scenes = SubSceneManager::get_Instance();
    if (!brask::IsAlive(scenes))
        return;
    auto* card = As<SubScene_Collection>(scenes->GetLoadedSubScene(eSUBSCENE::COLLECTION));
    if (!brask::IsAlive(card))
        return;
    auto* panel = As<CollectionPanel>(card->m_CollectionPanel.Get());
    if (brask::IsAlive(panel) && brask::IsAlive(panel->m_ScrollPanel.Get()))
        panel->m_ScrollPanel->set_enabled(false);
}
KESTO_REGISTER_TUTORIAL_STEP(TR_CHAIN_8, FixedUpdate)

void TR_STONE_6::Awake()
{
    // Allows up to 99 updates without a usable stone before the step gives up, which leaves the
    // list time to fill.
    nCantFindCount = 0;
    nMaxCheckCount = 100;
}

// Keeps the touch hole and the arrow on the first stone that can be used. Each update searches the
// list afresh, leaves the step if the stone cannot be paid for or none turns up in time, and
// otherwise adds up the positions and moves both.
void TR_STONE_6::FixedUpdate()
{
    course::LockLobbyScroll(false);
    TutorialManager* m = TutorialManager::Existing();
    if (m == nullptr)
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    auto* screen = brask::IsAlive(boxes) ? As<VornStoneManageMain>(boxes->VornStoneMain.Get()) : nullptr;
    VornStoneListUI* list = brask::IsAlive(screen) ? screen->m_VornStoneListUI.Get() : nullptr;
    // A destroyed list is turned into a plain null, so the tests further down can compare with
    // nullptr alone.
    if (!brask::IsAlive(list))
        list = nullptr;
    Transform* grid = nullptr;
    if (list != nullptr && brask::IsAlive(list->m_ScrollPanel.Get()))
        grid = list->m_ScrollPanel->get_transform()->Find(brask::String::New("Grid"));

    bool found = false;
    Vector3 p(0.0f, 0.0f, 0.0f);
    if (list != nullptr && list->m_StoneContentList != nullptr)
        for (int32_t i = 0; i < list->m_StoneContentList->get_Count(); ++i)
        {
            VornStoneListUIContent* entry = list->m_StoneContentList->get_Item(i).Get();
            // Hidden entries and stones already deployed are passed over; the first one left is
            // the target.
            if (!brask::IsAlive(entry) || !entry->get_gameObject()->get_activeSelf() || entry->get_IsDeployed())
                continue;
            // Kept in a field, so the price check below can still use the stone of an earlier
            // update when this one finds none. `found` speaks for this update alone.
            FindItem = entry;
            p = entry->get_transform()->get_localPosition();
            found = true;
            break;
        }

    // Leaves when the player's gold is below the price of enchanting this stone, since the player
    // could not carry out what is shown. With a price of 5000, 4999 gold leaves and 5000 stays.
    if (brask::IsAlive(FindItem.Get()) && FindItem->get_StoneInfo() != nullptr &&
        PlayerState::Instance().assets.get_Gold() <
            NumValCalculator::CalcVornStoneEnchantPrice(FindItem->get_StoneInfo()))
    {
        m->SetTutorialStep(eTutorialType::TRIGGER, c_nLeaveStep);
        return;
    }
    if (!found)
    {
        // The count goes up before the test, so the 100th miss leaves. Finds in between do not
        // reset it: the misses add up over the life of the step.
        if (++nCantFindCount >= nMaxCheckCount)
        {
            m->SetTutorialStep(eTutorialType::TRIGGER, c_nLeaveStep);
            return;
        }
        p = Vector3(0.0f, 0.0f, 0.0f);
    }
    // The entry's position is local to its parents, so the offsets of the list and the grid are
    // added in x and y. An entry at 0, -80 in a grid at 10, 200 and a list at -300, 20 gives -290,
    // 140. The z stays that of the entry.
    Vector3 hole = p;
    if (list != nullptr)
    {
        const Vector3 at = list->get_transform()->get_localPosition();
        hole.x += at.x;
        hole.y += at.y;
    }
    if (grid != nullptr)
    {
        const Vector3 at = grid->get_localPosition();
        hole.x += at.x;
        hole.y += at.y;
    }
    m->SetPossibleBG(hole);
    // This is the piece made by the TT_Arrow task, found by its name; it is optional here. The z
    // 50 lower sets it apart from the hole.
    if (GameObject* arrow = m->GetObject(brask::String::New("TT_Arrow")))
        arrow->get_transform()->set_localPosition(Vector3(hole.x, hole.y, hole.z - 50.0f));
}

void TR_STONE_6::Register(brask::ClassBuilder<TR_STONE_6>& c)
{
    c.Name("", "TR_STONE_6")
        .Field("nCantFindCount", &TR_STONE_6::nCantFindCount)
        .Field("nMaxCheckCount", &TR_STONE_6::nMaxCheckCount)
        .Field("FindItem", &TR_STONE_6::FindItem)
        .Method("Awake", &TR_STONE_6::Awake)
        .Method("FixedUpdate", &TR_STONE_6::FixedUpdate);
}

// The plain steps are registered by RegisterTriggerTutorials.
#define KESTO_TRIGGER_PLAIN_REGISTER(name) \
    void name::Register(brask::ClassBuilder<name>& c) \
    { \
        c.Name("", #name); \
    }
// These steps have no methods of their own to register; their name is enough for them to be found.
KESTO_TRIGGER_PLAIN_STEPS(KESTO_TRIGGER_PLAIN_REGISTER)
#undef KESTO_TRIGGER_PLAIN_REGISTER

// ---- Registration of the starters

void TutorialTriggerBase::Register(brask::ClassBuilder<TutorialTriggerBase>& c)
{
    c.Name("", "TutorialTriggerBase")
        .Field("eTriggerValue", &TutorialTriggerBase::eTriggerValue)
        .Method("IsExecuteTrigger", &TutorialTriggerBase::IsExecuteTrigger)
        .Method("ExecuteTrigger", &TutorialTriggerBase::ExecuteTrigger);
}

#define KESTO_REGISTER_TRIGGER_STARTER(name) \
    void name::Register(brask::ClassBuilder<name>& c) \
    { \
        c.Name("", #name) \
            .Method("Awake", &name::Awake) \
            .Method("IsExecuteTrigger", &name::IsExecuteTrigger) \
            .Method("ExecuteTrigger", &name::ExecuteTrigger); \
    }
KESTO_REGISTER_TRIGGER_STARTER(TutorialTriggerSTONE)
KESTO_REGISTER_TRIGGER_STARTER(TutorialTriggerMANAGER)
KESTO_REGISTER_TRIGGER_STARTER(TutorialTriggerCHAIN)
KESTO_REGISTER_TRIGGER_STARTER(TutorialTriggerSCOUT)
#undef KESTO_REGISTER_TRIGGER_STARTER

// ---- The step map

namespace
{
// Chain step 8 gets the key 4 * c_nTriggerJumpKey + 8. The keys stay distinct as long as step
// numbers are smaller than the jump key.
#define KESTO_TRIGGER_STEP_ENTRY(bit, name, step) {bit * TutorialManager::c_nTriggerJumpKey + step, #name},
#define KESTO_STONE_ENTRY(name, step) KESTO_TRIGGER_STEP_ENTRY(1, name, step)
#define KESTO_MANAGER_ENTRY(name, step) KESTO_TRIGGER_STEP_ENTRY(2, name, step)
#define KESTO_CHAIN_ENTRY(name, step) KESTO_TRIGGER_STEP_ENTRY(4, name, step)
#define KESTO_SCOUT_ENTRY(name, step) KESTO_TRIGGER_STEP_ENTRY(8, name, step)
constexpr TriggerStepName kTriggerSteps[] = {KESTO_TRIGGER_STONE_STEPS(KESTO_STONE_ENTRY) KESTO_TRIGGER_MANAGER_STEPS(
    KESTO_MANAGER_ENTRY) KESTO_TRIGGER_CHAIN_STEPS(KESTO_CHAIN_ENTRY) KESTO_TRIGGER_SCOUT_STEPS(KESTO_SCOUT_ENTRY)};
#undef KESTO_STONE_ENTRY
#undef KESTO_MANAGER_ENTRY
#undef KESTO_CHAIN_ENTRY
#undef KESTO_SCOUT_ENTRY
#undef KESTO_TRIGGER_STEP_ENTRY
// 14 + 8 + 15 + 13 = 50. A step added to or dropped from one of the lists stops the build here
// until the count is brought in line.
static_assert(sizeof(kTriggerSteps) / sizeof(kTriggerSteps[0]) == 50, "14 stone, 8 manager, 15 chain, 13 scout");
} // namespace

const TriggerStepName* TriggerStepNames(int32_t& count)
{
    // The table is a constant that lasts for the whole program, so the caller may keep the pointer
    // and must not free it.
    count = static_cast<int32_t>(sizeof(kTriggerSteps) / sizeof(kTriggerSteps[0]));
    return kTriggerSteps;
}

const char* TriggerStarterName(eTUTORIAL_TRIGGER eTrigger)
{
    // The texts must match the names the starters are registered under. A value that is not
    // exactly one of the four kinds, such as several bits together, gives null, which the caller
    // has to test.
    switch (eTrigger)
    {
        case eTUTORIAL_TRIGGER::STONE: return "TutorialTriggerSTONE";
        case eTUTORIAL_TRIGGER::MANAGER: return "TutorialTriggerMANAGER";
        case eTUTORIAL_TRIGGER::CHAIN: return "TutorialTriggerCHAIN";
        case eTUTORIAL_TRIGGER::SCOUT: return "TutorialTriggerSCOUT";
        default: return nullptr;
    }
}

void RegisterTriggerTutorials()
{
    TutorialTriggerBase::StaticClass();
    TutorialTriggerSTONE::StaticClass();
    TutorialTriggerMANAGER::StaticClass();
    TutorialTriggerCHAIN::StaticClass();
    TutorialTriggerSCOUT::StaticClass();
    TR_STONE_6::StaticClass();
#define KESTO_TOUCH_STEP(name) name::StaticClass();
    // The plain steps come from the shared list, while the steps with code are named one by one. A
    // new step with code therefore needs its own line here besides its entry in the step list.
    KESTO_TRIGGER_PLAIN_STEPS(KESTO_TOUCH_STEP)
    KESTO_TOUCH_STEP(TR_STONE_4)
    KESTO_TOUCH_STEP(TR_STONE_5)
    KESTO_TOUCH_STEP(TR_MANAGER_3)
    KESTO_TOUCH_STEP(TR_MANAGER_4)
    KESTO_TOUCH_STEP(TR_MANAGER_5)
    KESTO_TOUCH_STEP(TR_CHAIN_3)
    KESTO_TOUCH_STEP(TR_CHAIN_4)
    KESTO_TOUCH_STEP(TR_CHAIN_5)
    KESTO_TOUCH_STEP(TR_CHAIN_6)
    KESTO_TOUCH_STEP(TR_CHAIN_8)
    KESTO_TOUCH_STEP(TR_SCOUT_3)
    KESTO_TOUCH_STEP(TR_SCOUT_4)
    KESTO_TOUCH_STEP(TR_SCOUT_5)
#undef KESTO_TOUCH_STEP
}
} // namespace game

BRASK_ENUM_REGISTER(game::eTRIGGERSTEP_STONE)
{
    c.Name("", "eTRIGGERSTEP_STONE").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eTRIGGERSTEP_MANAGER)
{
    c.Name("", "eTRIGGERSTEP_MANAGER").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eTRIGGERSTEP_CHAIN)
{
    c.Name("", "eTRIGGERSTEP_CHAIN").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eTRIGGERSTEP_SCOUT)
{
    c.Name("", "eTRIGGERSTEP_SCOUT").EnumOf<int32_t>();
}
