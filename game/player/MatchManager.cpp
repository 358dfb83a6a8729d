/*
 * Writes the server's replies about matches, special matches, boss points and the quiet reward
 * into the player's state, and builds the requests to start a match and to refresh the special
 * ones. Each OnRecv handler passes the live state to an Apply function, which takes it as a
 * parameter. Boxes and screen calls are gathered in ReplyOutcomes and carried out after the state
 * has changed. A full list replaces what was held, while a single update changes the progress of a
 * held match and leaves its double-event flags. InstallMatchReplies has to run before replies can
 * reach the handlers.
 */
#include "game/player/MatchManager.h"

#include <string>
#include <utility>

#include "game/messages/ReplyTable.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerReplyHandlers.h"
#include "game/player/PlayerState.h"
#include "game/player/ResultPopup.h"
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"

namespace game
{
const BasicMatch* MatchManager::GetMatchInfo(int32_t matchId) const
{
    // Normal matches come first, so an id present in both maps gives the normal one. The pointer
    // refers into the map and is good only while that entry stays there.
    auto it = m_NormalMatches.find(matchId);
    if (it != m_NormalMatches.end())
        return &it->second;
    const BasicSpecialMatch* special = GetSpecialMatchInfo(matchId);
    return special != nullptr ? &special->match : nullptr;
}

void ApplyAllNormalMatch(const SC_AllNormalMatch& msg, const uint8_t* frame, size_t frameLength, MatchManager& matches)
{
    // The reply is a full list, so the old one goes first. A match found in the loop below is then
    // one from an earlier record of the same reply.
    matches.Clear();
    ForEachTailRecord<BasicMatch>(msg, frame, frameLength, msg.match_count, [&](const BasicMatch& match) {
        // A repeated id takes the later status and missions; the first record's double-event
        // flags stay.
        if (const BasicMatch* earlier = matches.GetNormalMatch(match.MatchId))
        {
            // Works on a copy because earlier points to the held match, and Put takes a whole one.
            BasicMatch merged = *earlier;
            merged.MatchStatus = match.MatchStatus;
            merged.sMission = match.sMission;
            matches.Put(merged);
            return;
        }
        matches.Put(match);
    });
}
namespace
{
// What an update takes of a held match: the status and the missions; the double-event flags stay.
void TakeProgress(BasicMatch& held, const BasicMatch& update)
{
    held.MatchStatus = update.MatchStatus;
    held.sMission = update.sMission;
}
} // namespace

// The non-const form lets ApplySpecialMatch change the held record in place.
BasicSpecialMatch* MatchManager::GetSpecialMatchInfo(int32_t matchId)
{
    auto it = m_SpecialMatches.find(matchId);
    return it == m_SpecialMatches.end() ? nullptr : &it->second;
}

const BasicSpecialMatch* MatchManager::GetSpecialMatchInfo(int32_t matchId) const
{
    auto it = m_SpecialMatches.find(matchId);
    return it == m_SpecialMatches.end() ? nullptr : &it->second;
}

void ApplyUpdateMatch(const SC_UpdateMatch& msg, MatchManager& matches, ReplyOutcomes& out)
{
    const BasicMatch& update = msg.updateMatch;
    // An id not held yet is stored just as it came, its double-event flags included.
    BasicMatch stored = update;
    if (const BasicMatch* normal = matches.GetMatchInfo(update.MatchId))
    {
        stored = *normal;
        TakeProgress(stored, update);
    }
    else if (const BasicSpecialMatch* special = matches.GetSpecialMatchInfo(update.MatchId))
    {
        stored = special->match;
        TakeProgress(stored, update);
    }
    matches.Put(stored);
    // Queued for a newly stored match as well as for a held one.
    out.screenCalls.push_back({ScreenCallKind::MenuMain_UpdateMission, {static_cast<int64_t>(update.MatchId)}});
}

void ApplyAllSpecialMatch(const SC_AllSpecialMatch& msg, const uint8_t* frame, size_t frameLength, double now,
                          const SpecialChapterLookup& chapterOf, MatchManager& matches, ReplyOutcomes& out)
{
    // Both counts have to be taken before the sets are cleared below, or each reply would look
    // like the first one with quests.
    const size_t questsBefore = matches.setQuestChapters.size();
    // The open quest chapters as the lobby counts them (the stored count while none is known).
    const int32_t questCountBefore = matches.GetQuestCount();
    matches.SpecialMatches().clear();
    matches.ChapterEndTimes.clear();
    matches.setQuestChapters.clear();
    ForEachTailRecord<BasicSpecialMatch>(msg, frame, frameLength, msg.match_count, [&](const BasicSpecialMatch& m) {
        // A closed match is not stored, and it gives its chapter neither a quest entry nor an end
        // time.
        if (!m.isOpen)
            return;
        matches.SpecialMatches()[m.match.MatchId] = m;
        // Without a lookup function the matches are still stored, but no chapter is recorded.
        const std::optional<SpecialChapterRef> chapter = chapterOf ? chapterOf(m.match.MatchId) : std::nullopt;
        if (!chapter)
            return;
        if (chapter->chapterType == kQuestChapterType)
            matches.setQuestChapters.insert(chapter->chapterId);
        // The first record of a chapter sets its end; later ones of the same chapter do not.
        matches.ChapterEndTimes.try_emplace(chapter->chapterId, now + 60.0 * m.remain_time);
    });
    // The mark is set just on the step from no quest chapter to some: going from 2 to 3 leaves it
    // alone, and nothing here takes it back.
    if (questsBefore == 0 && !matches.setQuestChapters.empty())
        matches.NewQuestMark = true;
    // The first quest chapters are stored as new for the lobby's mark.
    const int32_t questCountAfter = matches.GetQuestCount();
    if (questCountBefore == 0 && questCountAfter > 0)
        matches.SetShowNewQuest(questCountAfter);
    if (matches.OnSpecialListArrived)
    {
        // The callback runs once. It is moved out and the member emptied before the call, so that
        // the callback can set a new one without having it wiped afterwards. Its run takes the
        // place of the list refresh queued below.
        std::function<void()> next = std::move(matches.OnSpecialListArrived);
        matches.OnSpecialListArrived = nullptr;
        next();
        return;
    }
    out.screenCalls.push_back({ScreenCallKind::SpecialMatchList_Refresh});
}

void ApplySpecialMatch(const SC_SpecialMatch& msg, MatchManager& matches)
{
    // This reply leaves ChapterEndTimes and setQuestChapters as they are, also when it removes the
    // last match of a chapter.
    const BasicSpecialMatch& update = msg.updated_match;
    const int32_t id = update.match.MatchId;
    if (!update.isOpen)
    {
        // Erasing an id that is not held does nothing.
        matches.SpecialMatches().erase(id);
        return;
    }
    if (BasicSpecialMatch* held = matches.GetSpecialMatchInfo(id))
    {
        // The counters are taken besides the progress; the other fields of the held record stay.
        TakeProgress(held->match, update.match);
        held->remain_count = update.remain_count;
        held->iLose_Cnt = update.iLose_Cnt;
        return;
    }
    // A match held only as a normal match stays as it is.
    if (matches.NormalMatches().count(id) != 0)
        return;
    matches.SpecialMatches()[id] = update;
}

void OpenMatchEntryRefusal(eMatchEntryRefusal refusal, ReplyOutcomes& out)
{
    switch (refusal)
    {
        case eMatchEntryRefusal::ENTER:
            out.boxes.push_back({"Notice", "ui_n_error_enter_title", "ui_n_error_enter", ""});
            break;
        case eMatchEntryRefusal::STAMINA:
            out.boxes.push_back({"Notice", "ui_n_error_shortage_st_title", "ui_n_error_req_st", ""});
            break;
        case eMatchEntryRefusal::SPECIAL_ENTER:
            // This box also carries the command to refresh the special matches; the other two
            // boxes carry none.
            out.boxes.push_back({"Notice", "ui_n_error_enter_title", "ui_n_error_enter_Smatch", "",
                                 static_cast<uint16_t>(MSG_COMMAND::CS_REFRESH_SPECIAL_MATCH)});
            break;
    }
}

void ApplyMatchStartFail(const SC_MatchStartFail& msg, ReplyOutcomes& out)
{
    // The reason numbers of the message are matched one by one, so the enum's own values need not
    // equal them.
    switch (msg.reason)
    {
        case 0: OpenMatchEntryRefusal(eMatchEntryRefusal::ENTER, out); break;
        case 1: OpenMatchEntryRefusal(eMatchEntryRefusal::STAMINA, out); break;
        case 2: OpenMatchEntryRefusal(eMatchEntryRefusal::SPECIAL_ENTER, out); break;
        default: break; // other reasons show nothing
    }
}

void ApplyUpdateBossMileage(const SC_UpdateBossMileage& msg, double now, PlayerAssetManager& assets)
{
    // The season's end is kept twice, here in seconds and below as a DateTime. Both have to be set
    // from the same remain_second, or the views would disagree with the stored end.
    assets.AssetInfo().BossSeasonEnd = now + msg.remain_second;
    // The asset views count the season down on the local clock.
    assets.SeasonEndTime = System::DateTime::get_Now().AddSeconds(static_cast<double>(msg.remain_second));
    assets.set_IsBossOpen(msg.isOpen);
    assets.set_BossPoint(msg.value);
    assets.set_BossPointIcon(msg.icon);
}

void ApplyQuietReward(const SC_QuietReward& msg, PlayerAssetManager& assets)
{
    assets.AssetInfo().QuietDailyLogin = msg.turn;
}

CS_RefreshSpecialMatch* BuildRefreshSpecialMatch()
{
    return CS_RefreshSpecialMatch::New();
}

CS_MatchStart* BuildMatchStart(int32_t matchId, int32_t friendSid, int32_t teamNumber, bool teamHasAce,
                               ReplyOutcomes& out)
{
    // Without an ace the notice is queued and no message is made, so the caller must check for
    // null before sending.
    if (!teamHasAce)
    {
        out.boxes.push_back({"Notice", "", "ui_rmatch_ace_deploy", "ui_ch_array_confirm"});
        return nullptr;
    }
    CS_MatchStart* m = CS_MatchStart::New();
    m->match_id = matchId;
    m->friend_sid = friendSid;
    // The message counts teams from 0: team 1 is sent as 0. The number must be at least 1, since 0
    // would wrap round to 255.
    m->team_id = static_cast<uint8_t>(teamNumber - 1);
    return m;
}

bool LobbyResultPopup(bool unlessPlaying)
{
    // Either kind of tutorial in progress, or a missing lobby screen, rules the popup out whatever
    // unlessPlaying says.
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL) || tutorial.IsProgressTutorial(eTutorialType::TRIGGER) ||
        LobbyScreen::get_Instance() == nullptr)
        return false;
    // With unlessPlaying false the popup may open even while content is being played; with true it
    // needs m_PlayStartContent to be NOTHING.
    return !unlessPlaying || PlayerState::Instance().matches.m_PlayStartContent == eCONTENT::NOTHING;
}

// ---- The handlers of the matches', the special matches', the boss points' and the quiet reward's
// replies, installed in the reply table when the library's classes register.
namespace
{
double MatchNowSeconds()
{
    // Serves as now for the chapter ends and the boss season's end, so a countdown on either has
    // to read the same local clock in seconds. The cast comes before the division to keep
    // fractions of a second.
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
}

// The special chapter of a match row: its id and chapter type, none without a special-match row.
std::optional<SpecialChapterRef> SpecialChapterOf(int32_t matchId)
{
    auto* row = dynamic_cast<SMatch*>(MatchTables::GetGameMatch(matchId));
    if (row == nullptr)
        return std::nullopt;
    SpecialChapterRef ref;
    ref.chapterId = row->get_chapter_id();
    auto* chapter =
        dynamic_cast<SChapter*>(MatchTables::GetGameChapter(ref.chapterId, eCONTENT::SPECIAL, eSTORYMODE::NORMAL));
    // Without a chapter row the type is -1 but the id is still returned, so ApplyAllSpecialMatch
    // records the chapter's end time all the same.
    ref.chapterType = chapter != nullptr ? static_cast<int32_t>(chapter->get_chapter_type()) : -1;
    return ref;
}

void OnRecv_SC_UpdateMatch(SC_UpdateMatch* msg)
{
    ReplyOutcomes out;
    ApplyUpdateMatch(*msg, PlayerState::Instance().matches, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_MatchStartFail(SC_MatchStartFail* msg)
{
    ReplyOutcomes out;
    ApplyMatchStartFail(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SpecialMatch(SC_SpecialMatch* msg)
{
    // This reply yields no outcomes, so nothing is carried out on the screens here.
    ApplySpecialMatch(*msg, PlayerState::Instance().matches);
}

void OnRecv_SC_AllSpecialMatch(SC_AllSpecialMatch* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // The match records follow the message in the raw frame. Without that frame nothing is applied
    // and the held list stays.
    if (!ServerLink::ReplyFrameOf<SC_AllSpecialMatch>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    ApplyAllSpecialMatch(*msg, frame, length, MatchNowSeconds(), &SpecialChapterOf, PlayerState::Instance().matches,
                         out);
    // The list screen lives on the lobby's battle page.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    // Drops just the queued screen calls: the new list is already stored, and a waiting
    // OnSpecialListArrived has already run, whatever page is open.
    if (lobby == nullptr || lobby->CurPage != static_cast<int32_t>(eMAINPAGE::BATTLE))
        out.screenCalls.clear();
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_UpdateBossMileage(SC_UpdateBossMileage* msg)
{
    ApplyUpdateBossMileage(*msg, MatchNowSeconds(), PlayerState::Instance().assets);
}

void OnRecv_SC_QuietReward(SC_QuietReward* msg)
{
    ApplyQuietReward(*msg, PlayerState::Instance().assets);
}
} // namespace

void InstallMatchReplies()
{
    // A handler added above takes effect once it is installed here too.
    ReplyTable& table = GameReplies();
    InstallReply<&OnRecv_SC_UpdateMatch>(table);
    InstallReply<&OnRecv_SC_MatchStartFail>(table);
    InstallReply<&OnRecv_SC_SpecialMatch>(table);
    InstallReply<&OnRecv_SC_AllSpecialMatch>(table);
    InstallReply<&OnRecv_SC_UpdateBossMileage>(table);
    InstallReply<&OnRecv_SC_QuietReward>(table);
}
} // namespace game
BRASK_ENUM_REGISTER(game::eNORMALMATCH)
{
    c.Name("", "eNORMALMATCH").EnumOf<int32_t>();
}
