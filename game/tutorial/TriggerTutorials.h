#pragma once
// The trigger tutorials: four short tutorials that explain a feature the first time the player
// meets it in the lobby after the normal tutorial: the stones, the managers, the character chains
// and the transfer market's scout. Each is played once; the server keeps the completed ones as a
// bit set. A starter component per open tutorial sits on the tutorial manager's object; when the
// lobby changes page the manager asks them in turn and the first whose condition holds starts its
// tutorial, which then runs as the normal one does: state components of its steps' classes and
// task components from the trigger tutorial table's rows, advanced by the screens.
//
// Sections: the step lists; the starters; the steps with code; the step map and registration.
#include <cstdint>
#include <utility> // std::pair

#include "game/dbmanager/DBManager.h" // eTUTORIAL_TRIGGER
#include "game/tutorial/TutorialCourse.h"

// X(name, step) once per step of each trigger tutorial, in step order; the key of a step is the
// tutorial's bit times 100 plus its step.
#define KESTO_TRIGGER_STONE_STEPS(X) \
    X(TR_STONE_1, 1) \
    X(TR_STONE_2, 2) \
    X(TR_STONE_3, 3) \
    X(TR_STONE_4, 4) \
    X(TR_STONE_5, 5) \
    X(TR_STONE_6, 6) \
    X(TR_STONE_7, 7) \
    X(TR_STONE_8, 8) \
    X(TR_STONE_9, 9) \
    X(TR_STONE_10, 10) \
    X(TR_STONE_11, 11) \
    X(TR_STONE_12, 12) \
    X(TR_STONE_13, 13) \
    X(TR_STONE_14, 14)
#define KESTO_TRIGGER_MANAGER_STEPS(X) \
    X(TR_MANAGER_1, 1) \
    X(TR_MANAGER_2, 2) \
    X(TR_MANAGER_3, 3) \
    X(TR_MANAGER_4, 4) \
    X(TR_MANAGER_5, 5) \
    X(TR_MANAGER_6, 6) \
    X(TR_MANAGER_7, 7) \
    X(TR_MANAGER_8, 8)
#define KESTO_TRIGGER_CHAIN_STEPS(X) \
    X(TR_CHAIN_1, 1) \
    X(TR_CHAIN_2, 2) \
    X(TR_CHAIN_3, 3) \
    X(TR_CHAIN_4, 4) \
    X(TR_CHAIN_5, 5) \
    X(TR_CHAIN_6, 6) \
    X(TR_CHAIN_7, 7) \
    X(TR_CHAIN_8, 8) \
    X(TR_CHAIN_9, 9) \
    X(TR_CHAIN_10, 10) \
    X(TR_CHAIN_11, 11) \
    X(TR_CHAIN_12, 12) \
    X(TR_CHAIN_13, 13) \
    X(TR_CHAIN_14, 14) \
    X(TR_CHAIN_15, 15)
#define KESTO_TRIGGER_SCOUT_STEPS(X) \
    X(TR_SCOUT_1, 1) \
    X(TR_SCOUT_2, 2) \
    X(TR_SCOUT_3, 3) \
    X(TR_SCOUT_4, 4) \
    X(TR_SCOUT_5, 5) \
    X(TR_SCOUT_6, 6) \
    X(TR_SCOUT_7, 7) \
    X(TR_SCOUT_8, 8) \
    X(TR_SCOUT_8_1, 9) \
    X(TR_SCOUT_9, 10) \
    X(TR_SCOUT_10, 11) \
    X(TR_SCOUT_11, 12) \
    X(TR_SCOUT_12, 13)

namespace game
{
class VornStoneListUIContent;

#define KESTO_TRIGGER_STEP_MEMBER(name, step) name = step,
enum class eTRIGGERSTEP_STONE : int32_t
{
    NOTHING = 0,
    KESTO_TRIGGER_STONE_STEPS(KESTO_TRIGGER_STEP_MEMBER) TR_STONE_MAX = 15,
};
enum class eTRIGGERSTEP_MANAGER : int32_t
{
    NOTHING = 0,
    KESTO_TRIGGER_MANAGER_STEPS(KESTO_TRIGGER_STEP_MEMBER) TR_MANAGER_MAX = 9,
};
enum class eTRIGGERSTEP_CHAIN : int32_t
{
    NOTHING = 0,
    KESTO_TRIGGER_CHAIN_STEPS(KESTO_TRIGGER_STEP_MEMBER) TR_CHAIN_MAX = 16,
};
enum class eTRIGGERSTEP_SCOUT : int32_t
{
    NOTHING = 0,
    KESTO_TRIGGER_SCOUT_STEPS(KESTO_TRIGGER_STEP_MEMBER) TR_SCOUT_MAX = 14,
};
#undef KESTO_TRIGGER_STEP_MEMBER

// ---- Starters

// The base of the four starters: the condition common to all of them and the kind it starts.
class TutorialTriggerBase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TutorialTriggerBase, KestoEngine::ZedaDurerurod)
public:
    // Set in each subclass's Awake.
    eTUTORIAL_TRIGGER eTriggerValue;

    // The common condition: no lobby popup showing or waiting, no trigger tutorial running. A
    // subclass adds its own.
    virtual bool IsExecuteTrigger();
    virtual void ExecuteTrigger() {}

protected:
    // Whether this starter's own bit is still open in the completed set.
    bool IsOpen();
    // Starts this starter's tutorial at its first step.
    void StartAtFirstStep();
};

#define KESTO_TRIGGER_STARTER(name) \
    class name : public TutorialTriggerBase \
    { \
        BRASK_CLASS(name, TutorialTriggerBase) \
    public: \
        void Awake(); \
        bool IsExecuteTrigger() override; \
        void ExecuteTrigger() override; \
        KESTO_TRIGGER_STARTER_EXTRA_##name \
    };
#define KESTO_TRIGGER_STARTER_EXTRA_TutorialTriggerSTONE
#define KESTO_TRIGGER_STARTER_EXTRA_TutorialTriggerMANAGER
#define KESTO_TRIGGER_STARTER_EXTRA_TutorialTriggerCHAIN
// The lobby's transfer-market button starts the scout tutorial at its market step, whatever its
// conditions, while the scout starter stands and no trigger tutorial runs.
#define KESTO_TRIGGER_STARTER_EXTRA_TutorialTriggerSCOUT static void ExceptionScoutBtnClick();
KESTO_TRIGGER_STARTER(TutorialTriggerSTONE)
KESTO_TRIGGER_STARTER(TutorialTriggerMANAGER)
KESTO_TRIGGER_STARTER(TutorialTriggerCHAIN)
KESTO_TRIGGER_STARTER(TutorialTriggerSCOUT)
#undef KESTO_TRIGGER_STARTER

// ---- Steps with code of their own; every other step is a plain state class.

// A step that keeps the lobby's page drag off (or on) in every fixed update while it is current.
#define KESTO_TRIGGER_DRAG_STEP(name) \
    class name : public TutorialState \
    { \
        BRASK_CLASS(name, TutorialState) \
    public: \
        void FixedUpdate(); \
    };
KESTO_TRIGGER_DRAG_STEP(TR_STONE_4)
KESTO_TRIGGER_DRAG_STEP(TR_STONE_5)
KESTO_TRIGGER_DRAG_STEP(TR_MANAGER_3)
KESTO_TRIGGER_DRAG_STEP(TR_MANAGER_4)
KESTO_TRIGGER_DRAG_STEP(TR_MANAGER_5)
KESTO_TRIGGER_DRAG_STEP(TR_CHAIN_3)
KESTO_TRIGGER_DRAG_STEP(TR_CHAIN_4)
KESTO_TRIGGER_DRAG_STEP(TR_CHAIN_5)
KESTO_TRIGGER_DRAG_STEP(TR_CHAIN_6)
KESTO_TRIGGER_DRAG_STEP(TR_SCOUT_3)
KESTO_TRIGGER_DRAG_STEP(TR_SCOUT_4)
KESTO_TRIGGER_DRAG_STEP(TR_SCOUT_5)
// The collection list's step: keeps the collection screen's list from scrolling.
KESTO_TRIGGER_DRAG_STEP(TR_CHAIN_8)
#undef KESTO_TRIGGER_DRAG_STEP

// Leads the player to a stone that can be enchanted on the stone screen: the touch hole follows
// the first unequipped entry of the list; with no such entry for 100 updates, or without the gold
// for its enchant, the tutorial goes on to the step where the player leaves the screen.
class TR_STONE_6 : public TutorialState
{
    BRASK_CLASS(TR_STONE_6, TutorialState)
public:
    static constexpr int32_t c_nLeaveStep = 14;

    int32_t nCantFindCount;
    int32_t nMaxCheckCount;
    brask::Ref<VornStoneListUIContent> FindItem;

    void Awake();
    void FixedUpdate();
};

#define KESTO_TRIGGER_PLAIN_STEPS(X) \
    X(TR_STONE_1) \
    X(TR_STONE_2) \
    X(TR_STONE_3) \
    X(TR_STONE_7) \
    X(TR_STONE_8) \
    X(TR_STONE_9) \
    X(TR_STONE_10) \
    X(TR_STONE_11) \
    X(TR_STONE_12) \
    X(TR_STONE_13) \
    X(TR_STONE_14) \
    X(TR_MANAGER_1) \
    X(TR_MANAGER_2) \
    X(TR_MANAGER_6) \
    X(TR_MANAGER_7) \
    X(TR_MANAGER_8) \
    X(TR_CHAIN_1) \
    X(TR_CHAIN_2) \
    X(TR_CHAIN_7) \
    X(TR_CHAIN_9) \
    X(TR_CHAIN_10) \
    X(TR_CHAIN_11) \
    X(TR_CHAIN_12) \
    X(TR_CHAIN_13) \
    X(TR_CHAIN_14) \
    X(TR_CHAIN_15) \
    X(TR_SCOUT_1) \
    X(TR_SCOUT_2) \
    X(TR_SCOUT_6) \
    X(TR_SCOUT_7) \
    X(TR_SCOUT_8) \
    X(TR_SCOUT_8_1) \
    X(TR_SCOUT_9) \
    X(TR_SCOUT_10) \
    X(TR_SCOUT_11) \
    X(TR_SCOUT_12)
KESTO_TRIGGER_PLAIN_STEPS(KESTO_PLAIN_TUTORIAL_STEP)

// ---- The step map and registration

// The key and state class name of every step of the four tutorials (50 entries), in list order.
struct TriggerStepName
{
    int32_t key;
    const char* name;
};
const TriggerStepName* TriggerStepNames(int32_t& count);
// The starter class name of a trigger kind ("TutorialTriggerSTONE" ...), null for another value.
const char* TriggerStarterName(eTUTORIAL_TRIGGER eTrigger);

void RegisterTriggerTutorials();
} // namespace game

BRASK_ENUM(game::eTRIGGERSTEP_STONE)
BRASK_ENUM(game::eTRIGGERSTEP_MANAGER)
BRASK_ENUM(game::eTRIGGERSTEP_CHAIN)
BRASK_ENUM(game::eTRIGGERSTEP_SCOUT)
