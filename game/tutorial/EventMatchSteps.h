#pragma once
// Steps 3 to 26 of the normal tutorial, the scripted event match: step 3 builds both teams and
// starts the match; inside it most steps hold the match still while their captions explain it,
// and the player's commands end them; step 26 waits for the lobby and goes on to the story of the
// next match, or back to the event match when the player has not got that far.
#include <array>

#include "game/battle-ui/BattleInfo.h" // FormationType, MatchCardList
#include "game/tutorial/TutorialCourse.h"

namespace game
{
class Chapter;
class InvenCard;
class Match;
class TeamFormation;

// Step 3: builds both teams of the event match on the device, hands them to the match and asks
// the server to start it.
class STEP_EVENTMATCH1 : public TutorialState
{
    BRASK_CLASS(STEP_EVENTMATCH1, TutorialState)
public:
    using InvenCardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    static constexpr int32_t c_nAddCharId = 10501;
    static constexpr int32_t c_nAddCharLv = 1;
    static constexpr uint16_t c_nUserExtraLevel = 5;
    // The player's lines, in the order forward, midfield, defence, goalkeeper.
    static constexpr std::array<int32_t, 4> c_LineSizes = {3, 3, 3, 1};

    // ---- Fields, in declaration order
    TeamFormation* m_TeamFormation; // the player's first team (kept by the team manager)
    brask::Ref<brask::Array<brask::Ref<InvenCardList>>> m_UserPosInvenCardList;
    brask::Ref<InvenCard> m_AceCard;
    FormationType m_eFormationType;
    brask::Ref<Chapter> m_Chapter;
    brask::Ref<Match> m_Match;
    int32_t m_nChapterId;
    int32_t m_nMatchId;
    brask::Ref<MatchCardList> m_arUserCardList;
    brask::Ref<MatchCardList> m_arRivalCardList;

    void Awake();
    void CreateUserCards();
    void CreateRivalCards();

    // The player's side from its four line lists: the match cards in line order (the ace marked,
    // the keeper's line at the defence's skill position) and the formation of the line that holds
    // four cards (`formation` kept when none does).
    static MatchCardList* BuildUserCards(brask::Array<brask::Ref<InvenCardList>>* lines, InvenCard* ace,
                                         FormationType& formation);
    // The rival's side from the match row: its line-up's ids (0 skipped) at their levels, the ace
    // and the keeper marked by the row's ids, and the formation its line counts give.
    static MatchCardList* BuildRivalCards(Match* match, FormationType& formation);
};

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
