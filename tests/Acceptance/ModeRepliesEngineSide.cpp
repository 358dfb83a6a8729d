/*
 * Builds server reply frames by hand, hands them to replyaccept::Push, and reads back what the
 * player made of them: match, shop and league state, the notice box, the preferences, the
 * presented frame and the sounds. Pushing and reading are separate calls, so a case pushes, lets
 * the player run, then reads. Two file-level values carry state between calls: SnapshotFrame fills
 * the copy that PixelsChangedSinceSnapshot and FramePixels use, and PrepareShopSound sets the mark
 * from which Played counts. The remaining helpers put the player in a known state first, with
 * table rows, unsent reports, cash or a lobby.
 */
#include "tests/Acceptance/ModeRepliesEngineSide.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/RenderingSurfaceGLES.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/core/CSoundManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/network/NetworkManager.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/player/UserPrefs.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapOn
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/GameSounds.h"
#include "tests/game/messages/FrameBuilder.h"

namespace modeaccept
{
namespace
{
game::MsgBoxYNBehaviour* Notice()
{
    // Null while there is no manager, so callers test the result or go through NoticeShown first.
    game::MsgBoxManager* manager = game::MsgBoxManager::get_Instance();
    return manager != nullptr ? manager->MsgBoxNotice.Get() : nullptr;
}

// The 20-byte BasicMatch and the 29-byte BasicSpecialMatch.
void AppendMatch(FrameBuilder& b, int32_t id)
{
    b.I32(id).U8(1).I32(0).Zeros(3 + 6).U8(0).U8(0);
}
void AppendSpecial(FrameBuilder& b, int32_t id, uint32_t minutes, bool open)
{
    AppendMatch(b, id);
    // These fields add 4 + 1 + 1 + 1 + 2 = 9 bytes to the 20 of AppendMatch, which gives the 29 of
    // a special match. Width and order both matter, since the frame carries no field names.
    b.U32(minutes).U8(open ? 1 : 0).U8(0).U8(3).U16(0);
}
// Number of one-shots already played when PrepareShopSound ran; Played skips that many.
size_t g_ShotsBefore = 0;

// Points at the layer's own frame, which later presents can change. SnapshotFrame therefore copies
// it by value instead of keeping the pointer.
const CAEAGLLayer::Frame* PresentedFrame()
{
    const DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    if (main == nullptr || main->surface == nullptr)
        return nullptr;
    return &static_cast<const KestoDisplaySurfaceGLES*>(main->surface)->eaglLayer->lastPresentedFrame();
}
CAEAGLLayer::Frame g_Snapshot;
} // namespace

bool SnapshotFrame()
{
    const CAEAGLLayer::Frame* frame = PresentedFrame();
    // A width of zero or less counts as nothing presented. The previous copy then stays in
    // g_Snapshot, so the result must be checked before comparing.
    if (frame == nullptr || frame->width <= 0)
        return false;
    g_Snapshot = *frame;
    return true;
}

int PixelsChangedSinceSnapshot()
{
    const CAEAGLLayer::Frame* frame = PresentedFrame();
    // The loop uses one index for both buffers, so the sizes must agree first. A missing frame
    // gives -1 too, which keeps it apart from 0, an unchanged picture.
    if (frame == nullptr || frame->width != g_Snapshot.width || frame->height != g_Snapshot.height)
        return -1;
    int changed = 0;
    // Steps over four bytes per pixel and compares the first three, leaving alpha out. A channel
    // difference of 24 is still equal and 25 is a change; the break counts a pixel once even if
    // all three channels differ.
    for (size_t i = 0; i + 3 < frame->rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(frame->rgba[i + c]) - int(g_Snapshot.rgba[i + c])) > 24)
            {
                ++changed;
                break;
            }
    return changed;
}

int FramePixels()
{
    // Measures the copy, not the frame on screen now, so it is the right total for a share of
    // changed pixels only after SnapshotFrame returned true.
    return g_Snapshot.width * g_Snapshot.height;
}

void PushMatchStartFail(uint8_t reason)
{
    replyaccept::Push({FrameBuilder(41).I32(501).U8(reason).Finish()});
}

bool NoticeShown()
{
    game::MsgBoxYNBehaviour* notice = Notice();
    return notice != nullptr && notice->IsShown();
}

std::string NoticeKeys()
{
    game::MsgBoxYNBehaviour* notice = Notice();
    if (notice == nullptr || !notice->IsShown())
        return "none";
    // A null key reads as an empty string, so a notice with only a title gives "title / ".
    auto text = [](brask::String* s) { return s != nullptr ? s->ToUTF8() : std::string(); };
    return text(notice->get_TitleID()) + " / " + text(notice->get_DescID());
}

// A tap on the notice's button `name`, as a person taps it; false when it shows no such button.
bool TapNoticeButton(const char* name)
{
    // Notice() is used without a null check here: call this only after NoticeShown returned true.
    // A button that exists but is inactive is not tapped, which is what lets CloseNotice fall back
    // from BtnClose to BtnYes.
    KestoEngine::Transform* button = Notice()->get_transform()->Find(brask::String::New(name));
    return button != nullptr &&
           brask::Ref<KestoEngine::GameObject>(button->get_gameObject())->get_activeInHierarchy() &&
           battleaccept::TapOn(button, uikit::DeviceProfile{}.screen.scale);
}

bool TapNotice()
{
    return NoticeShown() && TapNoticeButton("BtnYes");
}

// Handles the two boxes in turn and waits after each tap, because a box may need further passes to
// go away. The waits are bounded and their results are not reported, so a caller that depends on a
// closed notice can ask NoticeShown.
void CloseNotice()
{
    // Its close button, or its one button where it shows none.
    if (NoticeShown() && (TapNoticeButton("BtnClose") || TapNoticeButton("BtnYes")))
        accept::RunPassesUntil([] { return !NoticeShown(); }, 5.0);
    // A card-slot purchase's answer leaves its increase box open over the screen: closed by a tap
    // on its close button, as a person closes it, so the next case starts on the bare lobby.
    game::MsgBoxManager* manager = game::MsgBoxManager::get_Instance();
    game::MsgBoxIncResultBehaviour* increase = manager != nullptr ? manager->MsgBoxIncResult.Get() : nullptr;
    if (!brask::IsAlive(increase) || !game::boxes::IsShown(increase))
        return;
    battleaccept::TapOn(increase->get_transform()->Find(brask::String::New("BtnClose")),
                        uikit::DeviceProfile{}.screen.scale);
    accept::RunPassesUntil([increase] { return !game::boxes::IsShown(increase); }, 10.0);
}

void PushSpecialList()
{
    FrameBuilder b(46);
    // The count comes before the records and must equal the number of AppendSpecial calls below.
    b.I32(3);
    AppendSpecial(b, 501, 30, true);
    AppendSpecial(b, 502, 90, true);
    AppendSpecial(b, 601, 10, false);
    replyaccept::Push({b.Finish()});
}

bool AddSpecialRows()
{
    game::DBManager* db = game::DBManager::get_Instance();
    if (db == nullptr)
        return false;
    // Init runs before the tables are looked at, and the null checks after it cover tables that
    // are still absent.
    db->Init();
    if (db->m_GameMatch == nullptr || db->m_SpecialGameChapters == nullptr)
        return false;
    for (int32_t id : {501, 502, 601})
        if (db->GetGameMatch(id) == nullptr)
        {
            game::SMatch* row = game::SMatch::New();
            row->set_match_id(id);
            // Ids below 600 go to the quest chapter and the others to the boss chapter: 502 gives
            // 50, 601 gives 60. Both chapter ids must also be in the second loop, which adds their
            // rows.
            row->set_chapter_id(id < 600 ? 50 : 60);
            db->m_GameMatch->set_Item(id, row);
        }
    for (int32_t id : {50, 60})
        if (db->GetSpecialGameChapter(id) == nullptr)
        {
            game::SChapter* row = game::SChapter::New();
            row->set_chapter_id(id);
            row->set_chapter_type(id == 50 ? game::eSPECIALCHAPTER::QUEST : game::eSPECIALCHAPTER::BOSS);
            db->m_SpecialGameChapters->set_Item(id, row);
        }
    return true;
}

size_t SpecialMatchCount()
{
    return game::PlayerState::Instance().matches.SpecialMatches().size();
}

bool HoldsSpecialMatch(int32_t matchId)
{
    return game::PlayerState::Instance().matches.GetSpecialMatchInfo(matchId) != nullptr;
}

double LatestChapterEndMinutesAhead()
{
    const auto& ends = game::PlayerState::Instance().matches.ChapterEndTimes;
    if (ends.empty())
        return -1;
    double latest = 0;
    for (const auto& [chapter, end] : ends)
        latest = std::max(latest, end);
    // Ticks are divided down to seconds to match the stored chapter ends. An end 5400 seconds
    // ahead gives 90; one that has already passed gives a negative number.
    const double now = static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
    return (latest - now) / 60.0;
}

void PushMatchComplete(uint32_t score, uint32_t maxScore)
{
    // Cleared before the push, so the reply is handled with no started content left over from an
    // earlier case.
    game::PlayerState::Instance().matches.m_PlayStartContent = game::eCONTENT::NOTHING;
    FrameBuilder b(14);
    b.I32(101).U8(3).U8(1).U32(score).U16(40).U16(300).U32(0).U32(12).I32(1).I32(2);
    b.Zeros(5).Zeros(5).Zeros(20).Zeros(5).I32(1).Zeros(5);
    b.I32(1).I32(2).I32(3).I32(4);
    // Ten different values, 100 to 109, so a value read back also tells which position it came
    // from.
    for (int i = 0; i < 10; ++i)
        b.I32(100 + i);
    // The maximum score is the last field, far from the score itself. A field added or resized
    // above shifts it.
    b.U32(maxScore);
    replyaccept::Push({b.Finish()});
}

int UntakenScreenCalls(const std::string& call)
{
    // The trailing " (" closes the call's name, so asking for "OnRecv_A" does not also count lines
    // about "OnRecv_AB".
    const std::string line = "No screen takes the call " + call + " (";
    const std::vector<std::string> lines = accept::JournalLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&line](const std::string& journal) {
        return journal.find(line) != std::string::npos;
    }));
}

MatchResult ReadMatchResult()
{
    MatchResult r;
    r.lastMatchScore = KestoEngine::PlayerPrefs::GetInt(brask::String::New("LastMatchScore"));
    r.bestScore = game::PlayerState::Instance().assets.AssetInfo().BestScore;
    game::BattleInfo* info = game::BattleInfo::get_Instance();
    // Without a list both card fields keep their zero defaults, and the first entry is read only
    // when the count is above zero.
    if (info->ExpCardGainedList != nullptr)
    {
        r.cardGains = info->ExpCardGainedList->get_Count();
        if (r.cardGains > 0)
            r.firstCardGain = info->ExpCardGainedList->get_Item(0);
    }
    // Looks at the preferences as they are in memory; StoredReportClearedInFile answers the same
    // question for the file.
    r.storedReportCleared = game::MatchManager::StoredFailMatchText().empty();
    return r;
}

bool StoredReportClearedInFile()
{
    const std::string file = ::PlayerPrefs::GetPreferencesFile();
    // False here means there is no file to check, which a caller cannot tell from a report that is
    // still stored.
    if (file.empty())
        return false;
    // The store as its file holds it: what was not written through is gone.
    ::PlayerPrefs::SetPreferencesFile(file);
    // Text and type are stored side by side, so both must be empty for the report to count as
    // gone.
    return game::MatchManager::StoredFailMatchText().empty() &&
           game::MatchManager::StoredFailMatchType() == game::eFAILMATCH::NOTHING;
}

void StoreUnsentReport()
{
    game::CS_MatchComplete* report = game::CS_MatchComplete::New();
    report->match_id = 101;
    game::MatchManager::SaveFailMatchComplete(game::eFAILMATCH::MATCH, report);
}

void PushShopMatch(int32_t result)
{
    // The result is the second value here, after a zero, whereas PushBuyGold sends it first.
    replyaccept::Push({FrameBuilder(270).I32(0).I32(result).Finish()});
}

void PushBuyGold(int32_t result)
{
    replyaccept::Push({FrameBuilder(186).I32(result).I32(1).Finish()});
}

void PushTransferHold(int64_t remainCost)
{
    replyaccept::Push({FrameBuilder(404).U8(0).I64(remainCost).Finish()});
}

void SetCash(int64_t cash)
{
    game::PlayerState::Instance().assets.set_Cash(cash);
}

int64_t Cash()
{
    return game::PlayerState::Instance().assets.get_Cash();
}

void ShowLobby(bool show)
{
    // Static, so the pointer given to set_Instance stays valid after this function returns. Hiding
    // only clears the instance; the next show brings back the same object with whatever state it
    // had.
    static game::LobbyScreen lobby;
    game::LobbyScreen::set_Instance(show ? &lobby : nullptr);
}

bool PrepareShopSound()
{
    testsupport::RegisterSoundBundle("snd_cashshop_st");
    // Taken at preparation time so that sounds from earlier cases are left out of Played.
    g_ShotsBefore = testsupport::PlayedByTheSoundManager().size();
    return brask::Ref<game::CSoundManager>(game::CSoundManager::get_Instance()) != nullptr;
}

int Played(const std::string& name)
{
    const std::vector<std::string> played = testsupport::PlayedByTheSoundManager();
    // With a mark of 4 and six sounds played, only the last two are searched. The min keeps the
    // start inside the list if it has become shorter than the mark; the range is then empty and
    // the count 0.
    return static_cast<int>(std::count(
        played.begin() + static_cast<std::ptrdiff_t>(std::min(g_ShotsBefore, played.size())), played.end(), name));
}

void PushExtendInven(int32_t limit)
{
    replyaccept::Push({FrameBuilder(134).I32(0).I32(limit).Finish()});
}

void StoreUnsentArenaReport()
{
    game::CS_ArenaMatchComplete* report = game::CS_ArenaMatchComplete::New();
    report->target_sid = 31;
    report->match_score = 1000;
    report->first_score = 250;
    report->result = 1;
    game::MatchManager::SaveFailMatchComplete(game::eFAILMATCH::PVPARENA, report);
}

void PushArenaDummyLoad(uint8_t tag, uint8_t error)
{
    replyaccept::Push({FrameBuilder(251).U8(tag).U8(error).Finish()});
}

void PushLeagueComplete(uint8_t finalLeague, int32_t earnScore)
{
    FrameBuilder b(218);
    // The final league is the first field and the earned score the third, after a fixed 1500.
    b.U8(finalLeague).I32(1500).I32(earnScore).I32(40).I32(7).I32(800).I32(1).I32(2).U8(0).U8(1).U8(0);
    replyaccept::Push({b.Finish()});
}

bool ForgetLeagueState()
{
    const std::string file = ::PlayerPrefs::GetPreferencesFile();
    // Sync comes before the file is reopened, so pending values survive. StoredReportClearedInFile
    // leaves it out on purpose of its check, to lose them.
    if (file.empty() || !game::UserPrefs::Sync())
        return false;
    ::PlayerPrefs::SetPreferencesFile(file);
    // Reset after the reload, so the new manager starts beside preferences that hold only what
    // reached the file.
    game::PVPLeagueManager::ResetForTests();
    return true;
}

void PushLeagueRewardInfo()
{
    replyaccept::Push({FrameBuilder(340).I32(9).I32(10).I32(11).I32(12).U8(1).U8(0).U8(1).U8(0).Finish()});
}

LeagueEnd ReadLeagueEnd()
{
    LeagueEnd e;
    const auto& pending = game::PVPLeagueManager::Instance().LeagueCompleteMsg;
    // With no pending message the defaults are returned, and rewardOnly stays false whatever the
    // manager's flag says.
    if (!pending.has_value())
        return e;
    e.pending = true;
    e.finalLeague = pending->finalLeague;
    e.earnScore = pending->earnScore;
    e.rewardOnly = game::PVPLeagueManager::Instance().IsLeagueRewardOnly;
    return e;
}
} // namespace modeaccept
