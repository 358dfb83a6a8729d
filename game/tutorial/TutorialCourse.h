#pragma once
// The normal tutorial's course: the state class of every step from 2 to 103 (step 1 is the
// starting-card choice), and the behaviours many of them share. A step class with no code of its
// own still exists, so that the lobby can carry the step's value over and ask it for its exception.
//
// Sections: shared step behaviours; the story-event and closing steps; the event match (3 to 26);
// the formation (28 to 42); the tutorial match (43 to 74); the enchantment (75 to 89); the gacha
// (91 to 101). The groups' classes with code are declared in EventMatchSteps.h, MatchSteps.h and
// ScreenSteps.h; this header declares the shared parts and the story and closing steps.
#include <cstdint>

#include "game/tutorial/TutorialState.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
enum class eSCENE : int32_t;

// A state class that carries no code: its step shows what its design rows make and ends by them
// or by a screen hook.
#define KESTO_PLAIN_TUTORIAL_STEP(name) \
    class name : public TutorialState \
    { \
        BRASK_CLASS(name, TutorialState) \
    };
#define KESTO_REGISTER_PLAIN_TUTORIAL_STEP(name) \
    void name::Register(brask::ClassBuilder<name>& c) \
    { \
        c.Name("", #name); \
    }
// A step class's registration with its one lifecycle message.
#define KESTO_REGISTER_TUTORIAL_STEP(name, message) \
    void name::Register(brask::ClassBuilder<name>& c) \
    { \
        c.Name("", #name).Method(#message, &name::message); \
    }

namespace course
{
// The match records the course reads.
constexpr int32_t c_nFirstMatchId = 10101;
constexpr int32_t c_nSecondMatchId = 10102;

// Lobby scroll lock (true) and unlock (false): the draggable panel on the lobby's background.
void LockLobbyScroll(bool lock);
// Match freeze and release: every card's action gauge and the match clock; nothing outside a match.
void FreezeMatch();
void ReleaseMatch();
// The touch hole of the tutorial's overlay, with its size or at its centre only.
void SetTouchHole(KestoEngine::Vector3 centre, float width, float height);
void MoveTouchHole(KestoEngine::Vector3 centre);
// The scene kind the loading manager holds (LOGIN while no loading manager lives).
eSCENE SceneKind();
// Whether the player has a record of the match, and its status byte (-1 without a record).
bool HasMatchRecord(int32_t matchId);
int32_t MatchStatus(int32_t matchId);
// Moves the normal tutorial to `step` / one step on.
void SetStep(int32_t step);
void NextStep();
// Clears the tutorial's current objects.
void ClearObjects();
// The object named `name` under the tutorial's anchor (the parent of the manager's object, the
// current screen's anchor), searched depth first; null when absent.
KestoEngine::GameObject* FindUnderAnchor(const char* name);
// The direct or deeper child of `from` named `name` (depth first), or null.
KestoEngine::Transform* FindDeep(KestoEngine::Transform* from, const char* name);
} // namespace course

// ---- Story-event steps: each replays a match's story and goes on when the story ends.
class STEP_STORYEVENT_10000 : public TutorialState
{
    BRASK_CLASS(STEP_STORYEVENT_10000, TutorialState)
public:
    void Awake();
    void GoEventMatch();
};

class STEP_STORYEVENT_10101 : public TutorialState
{
    BRASK_CLASS(STEP_STORYEVENT_10101, TutorialState)
public:
    void Awake();
    void GoFormation();
};

class STEP_STORYEVENT_10102 : public TutorialState
{
    BRASK_CLASS(STEP_STORYEVENT_10102, TutorialState)
public:
    void Awake();
    void GoGacha();
};

// ---- Closing steps
class STEP_END_TUTORIAL1 : public TutorialState
{
    BRASK_CLASS(STEP_END_TUTORIAL1, TutorialState)
public:
    void Start();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_END_TUTORIAL2)

// Registers every step state of the course (2 to 103) with the runtime.
void RegisterCourseSteps();
void RegisterEventMatchSteps();
void RegisterMatchSteps();
void RegisterScreenSteps();
} // namespace game
