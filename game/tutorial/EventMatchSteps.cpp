/*
 * Prepares both line-ups of the scripted match on the device, starts it, and then holds, hides or
 * releases it from step to step. STEP_EVENTMATCH1::Awake works in a fixed order: it loads the
 * formation and the table rows, fills four line lists, lets CreateUserCards and CreateRivalCards
 * turn the line-ups into match cards stored in BattleInfo, and only then sends the start request.
 * The later steps have no fields and act on the running match through the course helpers, once in
 * Awake or again in each FixedUpdate. STEP_EVENTMATCH7 ends the group by choosing the next step
 * from a match record.
 */
#include "game/tutorial/EventMatchSteps.h"

#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/FlagManager.h" // HandleGenerator
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h" // BuildMatchStart
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// Does nothing outside the battle scene, so a step can call it on every tick even while another
// scene is loaded.
void FreezeInBattle()
{
    if (course::SceneKind() == eSCENE::BATTLE)
        course::FreezeMatch();
}

// A card built on the device: a new handle, the character at its level, every other value 0.
InvenCard* DeviceCard(int32_t id, uint16_t level)
{
    // Each call draws its own handle, so two cards with the same id and level still differ by
    // handle.
    return InvenCard::New(HandleGenerator::Instance().Gen(), id, level, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0,
                          false);
}

// Wraps an inventory card for the match. `line` is the zero-based index used throughout: 0
// forward, 1 midfield, 2 defence, 3 keeper. IsGK is not touched here; BuildRivalCards sets it
// afterwards.
Card* MatchCard(InvenCard* data, bool ace, int32_t line)
{
    Card* card = Card::New();
    card->data = data;
    card->isAce = ace;
    // The keeper's line uses the defence's skill position.
    card->eSkillEffPos = static_cast<eSKILL_EFF_POS>(line < 3 ? line : 2);
    return card;
}
} // namespace

// ---- Step 3: the event match

MatchCardList* STEP_EVENTMATCH1::BuildUserCards(brask::Array<brask::Ref<InvenCardList>>* lines, InvenCard* ace,
                                                FormationType& formation)
{
    // The lines are walked front to back and each keeps its own order, so the forwards come first
    // and the keeper last.
    MatchCardList* cards = MatchCardList::New();
    for (int32_t line = 0; line < 4; ++line)
    {
        // A null line adds no cards and counts as 0 below, but the array itself must have four
        // entries.
        InvenCardList* list = (*lines)[line].Get();
        for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
        {
            // The ace is matched by object, not by character id, so `ace` must be the very
            // instance the line list holds. An equal card with another address is not marked.
            InvenCard* card = list->get_Item(i).Get();
            cards->Add(MatchCard(card, card == ace, line));
        }
    }
    auto count = [lines](int32_t line) { return (*lines)[line] != nullptr ? (*lines)[line]->get_Count() : 0; };
    // The digits of the formation run from the defence to the forwards: lines of 4, 3, 3, 1 give
    // f334, lines of 3, 4, 3, 1 give f343 and lines of 3, 3, 4, 1 give f433. With 3, 3, 3, 2, as
    // when the lent card is a keeper, no test holds and the caller's value stands.
    if (count(0) == 4)
        formation = FormationType::f334;
    else if (count(1) == 4)
        formation = FormationType::f343;
    else if (count(2) == 4)
        formation = FormationType::f433;
    return cards;
}

MatchCardList* STEP_EVENTMATCH1::BuildRivalCards(Match* m, FormationType& formation)
{
    // The index alone tells the group: 0 to 3 are forwards, 4 to 7 midfield, 8 to 11 defence and
    // 12 the keeper. Changing this order breaks the counting below.
    const int32_t ids[13] = {m->get_match_player_f1(), m->get_match_player_f2(), m->get_match_player_f3(),
                             m->get_match_player_f4(), m->get_match_player_m1(), m->get_match_player_m2(),
                             m->get_match_player_m3(), m->get_match_player_m4(), m->get_match_player_d1(),
                             m->get_match_player_d2(), m->get_match_player_d3(), m->get_match_player_d4(),
                             m->get_match_player_g()};
    // Must stay in the same order as `ids`, since levels[i] is the level of ids[i].
    const int32_t levels[13] = {m->get_match_player_f1_lv(), m->get_match_player_f2_lv(), m->get_match_player_f3_lv(),
                                m->get_match_player_f4_lv(), m->get_match_player_m1_lv(), m->get_match_player_m2_lv(),
                                m->get_match_player_m3_lv(), m->get_match_player_m4_lv(), m->get_match_player_d1_lv(),
                                m->get_match_player_d2_lv(), m->get_match_player_d3_lv(), m->get_match_player_d4_lv(),
                                m->get_match_player_g_lv()};
    // The non-zero ids of each group of four and of the keeper.
    int32_t counts[4] = {0, 0, 0, 0};
    // Empty slots are left out, so the counts are the real line sizes. Index 6, for example, falls
    // into 6 / 4 = 1, the midfield.
    for (int32_t i = 0; i < 13; ++i)
        if (ids[i] != 0)
            ++counts[i < 12 ? i / 4 : 3];
    // Unlike BuildUserCards this always writes the formation; f433 also covers a row in which no
    // line has four cards.
    formation = counts[0] == 4 ? FormationType::f334 : counts[1] == 4 ? FormationType::f343 : FormationType::f433;
    // Lines are given in order by the counts: the first cards fill the forwards, then the midfield,
    // the defence and the keeper.
    MatchCardList* cards = MatchCardList::New();
    int32_t line = 0;
    int32_t placed = 0;
    for (int32_t i = 0; i < 13; ++i)
    {
        if (ids[i] == 0)
            continue;
        while (line < 3 && placed >= counts[line])
        {
            ++line;
            placed = 0;
        }
        // These cards are made here, so the ace can only be recognised by id, not by object as on
        // the player's side. An ace id of 0 marks nobody, because empty slots have been skipped
        // already.
        Card* card =
            MatchCard(DeviceCard(ids[i], static_cast<uint16_t>(levels[i])), ids[i] == m->get_match_player_ace(), line);
        card->IsGK = ids[i] == m->get_match_player_g();
        cards->Add(card);
        ++placed;
    }
    return cards;
}

void STEP_EVENTMATCH1::Awake()
{
    // A closed hole: the overlay takes every touch while it shows.
    course::SetTouchHole(KestoEngine::Vector3(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
    m_nChapterId = TutorialManager::c_nEventChapterId;
    m_nMatchId = TutorialManager::st_nEventMatchId;
    // Team 1 must agree with the team index given to the start request and to set_SelectedTeamIdx
    // below, or the cards built here would belong to another team than the one announced.
    m_TeamFormation = PlayerState::Instance().teams.GetFormation(1);
    m_AceCard = m_TeamFormation != nullptr ? m_TeamFormation->get_Ace().Get() : nullptr;
    DBManager* db = DBManager::get_Instance();
    m_Chapter = db->GetGameChapter(m_nChapterId, eCONTENT::NORMAL, eSTORYMODE::NORMAL);
    m_Match = db->GetGameMatch(m_nMatchId);
    // Both are dereferenced further down, so a missing team or match row ends the setup before
    // BattleInfo is filled or anything is sent.
    if (m_TeamFormation == nullptr || m_Match == nullptr)
    {
        KestoEngine::Debug::LogError(brask::String::New(
            ("STEP_EVENTMATCH1: match " + std::to_string(m_nMatchId) + " has no row; the event match is not started")
                .c_str()));
        return;
    }
    m_UserPosInvenCardList = brask::Array<brask::Ref<InvenCardList>>::New(4);
    for (int32_t line = 0; line < 4; ++line)
    {
        // The lists ask the formation for 3, 3, 3 and 1 cards, ten in all; the lent character
        // makes the eleventh.
        InvenCardList* list = InvenCardList::New();
        for (int32_t slot = 0; slot < c_LineSizes[static_cast<size_t>(line)]; ++slot)
            list->Add(m_TeamFormation->GetCardExceptionExtra(static_cast<eChPosition>(line + 1), slot,
                                                             c_nUserExtraLevel, eChElement::nothing));
        (*m_UserPosInvenCardList)[line] = list;
    }
    // The character lent for this match joins the line of its position.
    InvenCard* lent = DeviceCard(c_nAddCharId, c_nAddCharLv);
    const int32_t position =
        lent->get_CharInfo() != nullptr ? static_cast<int32_t>(lent->get_CharInfo()->get_Ch_Position()) : 0;
    if (position >= 1 && position <= 4)
        (*m_UserPosInvenCardList)[position - 1]->Add(lent);
    // The lent card has to be in its line by now, because the formation is read from the line
    // sizes.
    CreateUserCards();
    CreateRivalCards();

    // The tutorial's match is played by the first team, with no support friend; its ace is set.
    ReplyOutcomes unused;
    CS_MatchStart* request = BuildMatchStart(m_Match->get_match_id(), 0, 1, true, unused);
    // The cards, the match data and the selected team are all in BattleInfo before the request
    // leaves, so they are in place when the reply comes.
    BattleInfo::get_Instance()->set_SelectedTeamIdx(1);
    ServerLink::ReqSendMsg(request, false);
    // Without a manager this tidying is skipped; the request has been sent either way.
    if (TutorialManager* m = TutorialManager::Existing())
    {
        m->ClearCurrentObject();
        m->DetachZundaAnchor();
    }
}

// Needs the four line lists filled and m_Match set, which Awake ensures. Besides the player's
// cards it hands over the chapter, match, weather and background, so CreateRivalCards has only the
// rival's cards to add.
void STEP_EVENTMATCH1::CreateUserCards()
{
    m_arUserCardList = BuildUserCards(m_UserPosInvenCardList.Get(), m_AceCard.Get(), m_eFormationType);
    BattleInfo* info = BattleInfo::get_Instance();
    info->SetPlayerCards(m_arUserCardList.Get(), m_eFormationType);
    info->SetMatchData(eCONTENT::NORMAL, eCHAPTER::NORMAL, m_Chapter.Get(), m_Match.Get(),
                       static_cast<eWEATHER>(m_Match->get_match_weather()), m_Match->get_match_background());
}

void STEP_EVENTMATCH1::CreateRivalCards()
{
    // Only a starting value, as BuildRivalCards always overwrites it. The player's formation is
    // kept in a field, the rival's is not.
    FormationType formation = FormationType::f433;
    m_arRivalCardList = BuildRivalCards(m_Match.Get(), formation);
    BattleInfo::get_Instance()->SetRivalCards(m_arRivalCardList.Get(), formation);
}

void STEP_EVENTMATCH1::Register(brask::ClassBuilder<STEP_EVENTMATCH1>& c)
{
    using Self = STEP_EVENTMATCH1;
    // The names must match the members they stand for. m_TeamFormation, a raw pointer, is not
    // among the registered fields.
    c.Name("", "STEP_EVENTMATCH1")
        .Field("m_UserPosInvenCardList", &Self::m_UserPosInvenCardList, BRASK_FIELD_PRIVATE)
        .Field("m_AceCard", &Self::m_AceCard, BRASK_FIELD_PRIVATE)
        .Field("m_eFormationType", &Self::m_eFormationType, BRASK_FIELD_PRIVATE)
        .Field("m_Chapter", &Self::m_Chapter, BRASK_FIELD_PRIVATE)
        .Field("m_Match", &Self::m_Match, BRASK_FIELD_PRIVATE)
        .Field("m_nChapterId", &Self::m_nChapterId, BRASK_FIELD_PRIVATE)
        .Field("m_nMatchId", &Self::m_nMatchId, BRASK_FIELD_PRIVATE)
        .Field("m_arUserCardList", &Self::m_arUserCardList, BRASK_FIELD_PRIVATE)
        .Field("m_arRivalCardList", &Self::m_arRivalCardList, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("CreateUserCards", &Self::CreateUserCards)
        .Method("CreateRivalCards", &Self::CreateRivalCards);
}

// Defines a body that freezes again on every tick, so a release from elsewhere does not last while
// the step is current. The class itself is declared in the header.
#define KESTO_FROZEN_STEP_BODY(name) \
    void name::FixedUpdate() \
    { \
        course::FreezeMatch(); \
    }
// The header declares both kinds of frozen step with the same class shape; the scene check in this
// body is the whole difference.
#define KESTO_BATTLE_FROZEN_STEP_BODY(name) \
    void name::FixedUpdate() \
    { \
        FreezeInBattle(); \
    }

// The registration's second argument has to name the method the class defines: FixedUpdate for
// steps that hold the match, Awake for those that act once.
KESTO_FROZEN_STEP_BODY(STEP_EVENTMATCH1_1)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH1_1, FixedUpdate)
KESTO_FROZEN_STEP_BODY(STEP_EVENTMATCH2)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH2, FixedUpdate)
KESTO_FROZEN_STEP_BODY(STEP_EVENTMATCH2_1)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH2_1, FixedUpdate)
KESTO_FROZEN_STEP_BODY(STEP_EVENTMATCH2_2)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH2_2, FixedUpdate)
KESTO_FROZEN_STEP_BODY(STEP_EVENTMATCH3)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH3, FixedUpdate)
KESTO_FROZEN_STEP_BODY(STEP_EVENTMATCH3_1)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH3_1, FixedUpdate)

void STEP_EVENTMATCH4::Awake()
{
    // Turns off only the step's display; the match is neither frozen nor released here.
    ShowState(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH4, Awake)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH4_1)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH4_2)

void STEP_EVENTMATCH5::Awake()
{
    ShowState(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH5, Awake)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH5_1)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH5_2)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH5_3)

void STEP_EVENTMATCH6::Awake()
{
    // Asks for the freeze at once, so the match need not run on until the first FixedUpdate renews
    // it.
    course::FreezeMatch();
}

void STEP_EVENTMATCH6::FixedUpdate()
{
    FreezeInBattle();
}

// Overrides the base with an empty body, so neither showing nor hiding reaches
// TutorialState::ShowState for this step.
void STEP_EVENTMATCH6::ShowState(bool bShow)
{
    (void)bShow;
}

// Written out by hand with two methods, where the macro calls in this group name one each.
void STEP_EVENTMATCH6::Register(brask::ClassBuilder<STEP_EVENTMATCH6>& c)
{
    c.Name("", "STEP_EVENTMATCH6")
        .Method("Awake", &STEP_EVENTMATCH6::Awake)
        .Method("FixedUpdate", &STEP_EVENTMATCH6::FixedUpdate);
}

KESTO_BATTLE_FROZEN_STEP_BODY(STEP_EVENTMATCH6_1)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH6_1, FixedUpdate)
KESTO_BATTLE_FROZEN_STEP_BODY(STEP_EVENTMATCH6_2)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH6_2, FixedUpdate)
KESTO_BATTLE_FROZEN_STEP_BODY(STEP_EVENTMATCH6_3)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH6_3, FixedUpdate)
KESTO_BATTLE_FROZEN_STEP_BODY(STEP_EVENTMATCH6_4)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH6_4, FixedUpdate)
KESTO_BATTLE_FROZEN_STEP_BODY(STEP_EVENTMATCH6_5)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH6_5, FixedUpdate)
KESTO_BATTLE_FROZEN_STEP_BODY(STEP_EVENTMATCH6_6)
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH6_6, FixedUpdate)

void STEP_EVENTMATCH6_7::Awake()
{
    CardPanelManager* cards = CardPanelManager::get_Instance();
    // Releases only a match that is really stopped, so one already running is left alone. The
    // alive test must come before get_StopATB, which needs the panel manager.
    if (course::SceneKind() == eSCENE::BATTLE && brask::IsAlive(cards) && cards->get_StopATB())
        course::ReleaseMatch();
    // Runs whether or not there was a match to release.
    ShowState(false);
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH6_7, Awake)
KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_EVENTMATCH6_8)

void STEP_EVENTMATCH7::Awake()
{
    // Entered in the lobby: on to the next story when the first match has a record, else the
    // event match is played again. In the match the step waits for the lobby.
    if (course::SceneKind() != eSCENE::MAIN)
        return;
    // Going back to STEP_EVENTMATCH1 runs its Awake again, which builds both teams anew and sends
    // a fresh start request.
    course::SetStep(course::HasMatchRecord(course::c_nFirstMatchId)
                        ? static_cast<int32_t>(eTutorialStep::STEP_STORYEVENT_10101)
                        : static_cast<int32_t>(eTutorialStep::STEP_EVENTMATCH1));
}

// The way out for a step that Awake left waiting: it moves on without looking at the record.
void STEP_EVENTMATCH7::ExecuteException()
{
    course::NextStep();
}
KESTO_REGISTER_TUTORIAL_STEP(STEP_EVENTMATCH7, Awake)

void RegisterEventMatchSteps()
{
// Expands each name to its StaticClass call. A new step needs an entry here as well as its
// declaration and registration.
#define KESTO_EVENT_STEP_CLASS(name) name::StaticClass();
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH1)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH1_1)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH2)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH2_1)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH2_2)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH3)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH3_1)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH4)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH4_1)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH4_2)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH5)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH5_1)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH5_2)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH5_3)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6_1)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6_2)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6_3)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6_4)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6_5)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6_6)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6_7)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH6_8)
    KESTO_EVENT_STEP_CLASS(STEP_EVENTMATCH7)
#undef KESTO_EVENT_STEP_CLASS
}
} // namespace game
