#pragma once
// Steps 4 to 26 of the normal tutorial, inside the scripted event match: most hold the match still
// while their captions explain it, and the player's commands end them; step 26 waits for the lobby
// and goes on to the story of the next match, or back to the event match when the player has not
// got that far.
#include "game/tutorial/TutorialCourse.h"

namespace game
{
// Holds the match still for as long as the step is current.
#define KESTO_FROZEN_TUTORIAL_STEP(name) \
    class name : public TutorialState \
    { \
        BRASK_CLASS(name, TutorialState) \
    public: \
        void FixedUpdate(); \
    };
// Holds the match still while the battle scene is loaded.
#define KESTO_BATTLE_FROZEN_TUTORIAL_STEP(name) KESTO_FROZEN_TUTORIAL_STEP(name)

KESTO_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH1_1)
KESTO_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH2)
KESTO_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH2_1)
KESTO_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH2_2)
KESTO_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH3)
KESTO_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH3_1)
class STEP_EVENTMATCH4 : public TutorialState
{
    BRASK_CLASS(STEP_EVENTMATCH4, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH4_1)
KESTO_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH4_2)
class STEP_EVENTMATCH5 : public TutorialState
{
    BRASK_CLASS(STEP_EVENTMATCH5, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH5_1)
KESTO_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH5_2)
KESTO_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH5_3)
// The match stands still through the whole explanation; the commands' requests to show the step
// change nothing.
class STEP_EVENTMATCH6 : public TutorialState
{
    BRASK_CLASS(STEP_EVENTMATCH6, TutorialState)
public:
    void Awake();
    void FixedUpdate();
    void ShowState(bool bShow) override;
};
KESTO_BATTLE_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH6_1)
KESTO_BATTLE_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH6_2)
KESTO_BATTLE_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH6_3)
KESTO_BATTLE_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH6_4)
KESTO_BATTLE_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH6_5)
KESTO_BATTLE_FROZEN_TUTORIAL_STEP(STEP_EVENTMATCH6_6)
class STEP_EVENTMATCH6_7 : public TutorialState
{
    BRASK_CLASS(STEP_EVENTMATCH6_7, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH6_8)
// Back in the lobby after the match: the lobby's exception moves it on; entered in the lobby it
// checks how far the player got.
class STEP_EVENTMATCH7 : public TutorialState
{
    BRASK_CLASS(STEP_EVENTMATCH7, TutorialState)
public:
    void Awake();
    void ExecuteException() override;
};
} // namespace game
