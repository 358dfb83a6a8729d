#pragma once
// Steps 43 to 74 of the normal tutorial, the tutorial match: in the lobby they lead the player to
// the chapter and match lists, the supporting friend and the pre-match view; in the match they
// freeze it between explanations and open the pass command only when it is its turn; after the
// match they lead home, and a course resumed in the lobby goes on past the match or back before it.
#include "game/tutorial/TutorialCourse.h"

namespace game
{
// The resume check of steps 70 to 73: in the lobby, on to the enchantment when the second match
// has a record, else back to the start of the match group; nothing in the match.
void ResumeAfterTutorialMatch();

class STEP_MATCH1 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH1, TutorialState)
public:
    void Awake();
};
class STEP_MATCH2 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH2, TutorialState)
public:
    void FixedUpdate();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH3)
class STEP_MATCH4 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH4, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH5)
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH6)
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH6_1)
class STEP_MATCH7 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH7, TutorialState)
public:
    void FixedUpdate();
};
class STEP_MATCH8 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH8, TutorialState)
public:
    void Awake();
};
// Steps 52 and 53 hold the match and keep the pass command shut; step 54 holds it and opens it.
class STEP_MATCH9 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH9, TutorialState)
public:
    void FixedUpdate();
};
class STEP_MATCH10 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH10, TutorialState)
public:
    void FixedUpdate();
};
class STEP_MATCH10_1 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH10_1, TutorialState)
public:
    void FixedUpdate();
};
class STEP_MATCH11 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH11_1)
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH11_2)
class STEP_MATCH11_3 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_3, TutorialState)
public:
    void FixedUpdate();
};
class STEP_MATCH11_4 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_4, TutorialState)
public:
    void Awake();
};
class STEP_MATCH11_5 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_5, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH11_6)
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH11_7)
class STEP_MATCH11_8 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_8, TutorialState)
public:
    void Awake();
};
class STEP_MATCH11_9 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_9, TutorialState)
public:
    void Awake();
};
class STEP_MATCH11_10 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_10, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH11_11)
class STEP_MATCH11_12 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_12, TutorialState)
public:
    void Awake();
};
class STEP_MATCH11_14 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_14, TutorialState)
public:
    void FixedUpdate();
};
class STEP_MATCH11_15 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH11_15, TutorialState)
public:
    void Awake();
};
class STEP_MATCH12 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH12, TutorialState)
public:
    void Awake();
};
class STEP_MATCH13 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH13, TutorialState)
public:
    void Awake();
};
class STEP_MATCH14 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH14, TutorialState)
public:
    void Awake();
};
// In the match it presses the result screen's home button itself; the lobby's exception after
// the way home moves it on.
class STEP_MATCH14_1 : public TutorialState
{
    BRASK_CLASS(STEP_MATCH14_1, TutorialState)
public:
    void Awake();
    void ExecuteException() override;
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_MATCH15)
} // namespace game
