/*
 * Closes a finished match: the result, points and MVP are settled first, then the report goes out
 * and its reply opens the result popup. Awake writes StageResult to the play manager, and Start
 * reads it from there for the log line and the chain mission check, so Awake has to run first.
 * SendReport picks the kind of report from the content and chapter, and that one kind selects both
 * the stored entry and the awaited reply. Each OnRecv method only names its own command and passes
 * on to ShowResult, which is the single way out to the popup.
 */
#include "game/match/states/BattleState_StageEnd.h"

#include <vector>

#include "game/core/Chapter.h"
#include "game/core/RoadLog.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/Card.h"
#include "game/match/MatchReports.h"
#include "game/match/states/BattleStateSteps.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CashPriceManager.h"
#include "game/player/CharChainManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using namespace statesteps;

namespace
{
// The held cards of a side's match cards, empty entries skipped.
std::vector<InvenCard*> HeldCardsOf(MatchCardList* cards)
{
    // A null list gives an empty vector, and a card without held data is left out, so the result
    // can be shorter than the side's list and its indexes don't match the match cards. The
    // pointers are borrowed from the cards.
    std::vector<InvenCard*> held;
    for (int32_t i = 0; cards != nullptr && i < cards->get_Count(); ++i)
        if (Card* card = cards->get_Item(i).Get(); card != nullptr && RawOf(card->data) != nullptr)
            held.push_back(RawOf(card->data));
    return held;
}

// The reply each stored kind awaits.
MSG_COMMAND ReplyOf(eMatchReportKind kind)
{
    // MATCH leaves the switch and shares the final return with any value outside the enumerators.
    // SendReport registers for this command, so each case must agree with the command that the
    // matching OnRecv method hands to ShowResult; otherwise the registration would not be taken
    // back.
    switch (kind)
    {
        case eMatchReportKind::COLOSSEUM: return MSG_COMMAND::SC_COLOSSEUM_COMPLETE;
        case eMatchReportKind::LEAGUE: return MSG_COMMAND::SC_GALAXY_MATCH_COMPLETE;
        case eMatchReportKind::ARENA: return MSG_COMMAND::SC_ARENA_MATCH_COMPLETE;
        case eMatchReportKind::MATCH: break;
    }
    return MSG_COMMAND::SC_MATCH_COMPLETE;
}

// The kind under which the report is stored until its reply comes. It needs a case for the same
// kinds as ReplyOf: a kind added to only one of them would be stored as one mode and awaited as
// another.
eFAILMATCH StoredKindOf(eMatchReportKind kind)
{
    switch (kind)
    {
        case eMatchReportKind::COLOSSEUM: return eFAILMATCH::COLOSSEUM;
        case eMatchReportKind::LEAGUE: return eFAILMATCH::PVPLEAGUE;
        case eMatchReportKind::ARENA: return eFAILMATCH::PVPARENA;
        case eMatchReportKind::MATCH: break;
    }
    return eFAILMATCH::MATCH;
}

// A side without a best card counts as 0, so two such sides are level and the tie rule in Awake
// decides.
int32_t BestPoint(User* side)
{
    Card* best = side->GetHighPointCard();
    return best != nullptr ? best->get_Point() : 0;
}
} // namespace

// Settles everything the later steps read. The order matters: the MVP side is chosen from goals
// and best cards, then both sides' points are set, and only then may the draw rule compare the
// totals.
void BattleState_StageEnd::Awake()
{
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    brask::Ref<CBattleGameContent> u = engine->GetGameContent(ePLAYER::PLAYER_USER);
    brask::Ref<CBattleGameContent> r = engine->GetGameContent(ePLAYER::PLAYER_RIVAL);
    const int32_t goals = u->get_Score();
    const int32_t rivalGoals = r->get_Score();
    engine->StageResult = goals > rivalGoals    ? eSTAGERESULT::WIN
                          : goals == rivalGoals ? eSTAGERESULT::DRAW
                                                : eSTAGERESULT::LOSE;
    // Equal scores: the better best card has the MVP, a tie goes to the player.
    const bool userMVP = goals > rivalGoals || (goals == rivalGoals && BestPoint(user.Get()) >= BestPoint(rival.Get()));
    // The two sides get opposite MVP flags, so exactly one side is marked whatever the score.
    engine->SetMatchPlayerPoint(u.Get(), user.Get(), userMVP);
    engine->SetTimePoint(u.Get());
    engine->SetMatchPlayerPoint(r.Get(), rival.Get(), !userMVP);
    engine->SetTimePoint(r.Get());
    engine->SetMVPCardAndPoint(userMVP);

    BattleInfo* info = BattleInfo::get_Instance();
    // League and arena matches never stay drawn. With 2-2 on goals, totals of 300 against 310 make
    // a loss and 310 against 310 a win, since only a strictly lower total loses. The MVP was
    // chosen before this and is not revised, so a player may lose here and still hold it.
    if (info->m_eContentType == eCONTENT::PVP && engine->StageResult == eSTAGERESULT::DRAW &&
        (info->m_eChapterType == eCHAPTER::LEAGUE || info->m_eChapterType == eCHAPTER::ARENA))
        engine->StageResult = engine->GetMatchTotalPoint(u.Get()) < engine->GetMatchTotalPoint(r.Get())
                                  ? eSTAGERESULT::LOSE
                                  : eSTAGERESULT::WIN;

    brask::Ref<BackBarPanelManager> bar = BackBar();
    bar->ShowAuto(false);
    bar->ShowMenu(false);
}

void BattleState_StageEnd::Start()
{
    // The result is read, reported and stored here before any menu is touched; the popup itself
    // waits for the reply.
    MatchManager::InitSendFailCompleteMsg();
    BattleInfo* info = BattleInfo::get_Instance();
    {
        // The texts are indexed by the numeric value of the result, so their order must follow the
        // enumerators. The range check keeps a value outside 0 to 3 from reading past the array.
        // After the draw rule a level score can be logged together with a win or a loss.
        static const char* const kResults[] = {"none", "won", "drawn", "lost"};
        const int32_t result = static_cast<int32_t>(Engine()->StageResult);
        RoadEvent("match", "final score " +
                               std::to_string(Engine()->GetGameContent(ePLAYER::PLAYER_USER)->get_Score()) + "-" +
                               std::to_string(Engine()->GetGameContent(ePLAYER::PLAYER_RIVAL)->get_Score()) + ", " +
                               (result >= 0 && result <= 3 ? kResults[result] : "unknown"));
    }
    // Chain missions are checked on a win only. The card lent by a friend goes in separately from
    // the player's own, and is null when no friend was taken along.
    if (Engine()->StageResult == eSTAGERESULT::WIN)
    {
        FriendInfo* lender = info->get_Friend();
        InvenCard* lent = lender != nullptr ? lender->CardInfo.Get() : nullptr;
        Required(CharChainManager::get_Instance())
            ->CheckChainMission(HeldCardsOf(UserSide()->m_CardList.Get()), lent,
                                HeldCardsOf(RivalSide()->m_CardList.Get()));
    }
    SendReport();

    brask::Ref<PopupPanelManager> popups = Popups();
    // The menu's visibility is asked only once its object is known to exist. The game object is
    // reached through the transform, so the reference can be cleared only after the destroy call;
    // clearing it keeps a later check from finding the destroyed menu.
    if (popups->CreatedObjectMenu() && popups->IsShowMenuPopup())
    {
        popups->ShowMenuPopup(false);
        KestoEngine::Object::Destroy(brask::Ref<KestoEngine::Transform>(popups->m_TransformMenu)->get_gameObject());
        popups->set_TransformMenu(nullptr);
    }
    const eCONTENT content = info->m_eContentType;
    const eCHAPTER chapter = info->m_eChapterType;
    // Normal chapters of normal content and league matches leave the auto-play setting unsaved. An
    // arena match, for example, is PVP but not LEAGUE, so it does save.
    const bool keepsNoAutoPlay = (content == eCONTENT::NORMAL && chapter == eCHAPTER::NORMAL) ||
                                 (content == eCONTENT::PVP && chapter == eCHAPTER::LEAGUE);
    if (!keepsNoAutoPlay)
        AutoPlay()->SaveAutoAI();
    Panel()->HideMinimap();
    popups->ShowBattleCardInfoPopup(false);
}

// Builds, stores and sends the one report of this match. It relies on the result and points that
// Awake has set.
void BattleState_StageEnd::SendReport()
{
    BattleInfo* info = BattleInfo::get_Instance();
    const eCONTENT content = info->m_eContentType;
    const eCHAPTER chapter = info->m_eChapterType;
    // A mode fills one of the two ids and leaves the other at 0: colosseum and ordinary matches
    // have a match id, league and arena a target sid. A league match without a target slot keeps
    // both at 0.
    int32_t matchId = 0;
    int32_t targetSid = 0;
    if (content == eCONTENT::COLOSSEUM)
        matchId = ColosseumManager::Instance().BattleMatchId;
    else if (content == eCONTENT::PVP && chapter == eCHAPTER::LEAGUE)
    {
        if (const GalaxySlot* slot = PVPLeagueManager::Instance().GetMatchTargetSlotInfo())
            targetSid = slot->sid;
    }
    else if (content == eCONTENT::PVP && chapter == eCHAPTER::ARENA)
        targetSid = PVPArenaManager::Instance().ArenaMatchTargetSID;
    else
        matchId = Required(info->get_BattleMatch())->get_match_id();

    const MatchReportTally tally = MatchReportTallyFromMatch(*Engine().Get(), *info, matchId, targetSid);
    const PickedMatchReport picked = PickMatchReport(content, chapter, tally);
    FriendListManager& friends = FriendListManager::Instance();
    // An ordinary match clears the friend list, league and arena only forget the last partner, and
    // the colosseum touches neither.
    if (picked.kind == eMatchReportKind::MATCH)
        friends.Clear(true);
    else if (picked.kind == eMatchReportKind::LEAGUE || picked.kind == eMatchReportKind::ARENA)
        friends.set_LastPlayedPartner(nullptr);

    // Stored before it goes out, so that a send lost on the way is repeated later.
    MatchManager::SaveFailMatchComplete(StoredKindOf(picked.kind), picked.report);
    // Registered before the send, so that the reply cannot arrive while nobody listens for it.
    ServerLink::Screens::RegMsgReceiver(static_cast<uint16_t>(ReplyOf(picked.kind)), this);
    ServerLink::Screens::ReqSendMsg(picked.report, false);
    CashPriceManager::Instance().PrevPlayedMatchType = picked.prevPlayedMatchType;
}

// Expects the same command that SendReport registered. It deregisters first, so a repeated reply
// no longer reaches this state and cannot open the popup again.
void BattleState_StageEnd::ShowResult(int32_t replyCommand)
{
    ServerLink::Screens::DeregMsgReceiver(static_cast<uint16_t>(replyCommand), this);
    Popups()->ShowResultPopup(true);
}

// The message's content is not read, here or in the three handlers below: its arrival alone lets
// the result show.
void BattleState_StageEnd::OnRecv_SC_MatchComplete(SC_MatchComplete* /*msg*/)
{
    ShowResult(static_cast<int32_t>(MSG_COMMAND::SC_MATCH_COMPLETE));
}

void BattleState_StageEnd::OnRecv_SC_ColosseumComplete(SC_ColosseumComplete* /*msg*/)
{
    ShowResult(static_cast<int32_t>(MSG_COMMAND::SC_COLOSSEUM_COMPLETE));
}

void BattleState_StageEnd::OnRecv_SC_GalaxyMatchComplete(SC_GalaxyMatchComplete* /*msg*/)
{
    ShowResult(static_cast<int32_t>(MSG_COMMAND::SC_GALAXY_MATCH_COMPLETE));
}

void BattleState_StageEnd::OnRecv_SC_ArenaMatchComplete(SC_ArenaMatchComplete* /*msg*/)
{
    ShowResult(static_cast<int32_t>(MSG_COMMAND::SC_ARENA_MATCH_COMPLETE));
}

void BattleState_StageEnd::Register(brask::ClassBuilder<BattleState_StageEnd>& c)
{
    using Self = BattleState_StageEnd;
    // SendReport and ShowResult are private and called directly, so they are not listed by name.
    c.Name("", "BattleState_StageEnd")
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnRecv_SC_MatchComplete", &Self::OnRecv_SC_MatchComplete)
        .Method("OnRecv_SC_ColosseumComplete", &Self::OnRecv_SC_ColosseumComplete)
        .Method("OnRecv_SC_GalaxyMatchComplete", &Self::OnRecv_SC_GalaxyMatchComplete)
        .Method("OnRecv_SC_ArenaMatchComplete", &Self::OnRecv_SC_ArenaMatchComplete);
}
} // namespace game
