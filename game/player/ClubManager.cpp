/*
 * Keeps the player's own club in step with the server's club message. ApplyClubMemClubInfo passes
 * the message to UpdateClubState, which creates or drops the ClubInfo and fills it; storing the
 * member's info also sets the check-in time on the owning manager through a back pointer. Grade
 * and rank rows come from lookup functions handed to Install, and until then every row lookup
 * yields null.
 */
#include "game/player/ClubManager.h"

#include <algorithm>
#include <iterator>

#include "game/core/OptionManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/DateTimeNow.h"

namespace game
{
ClubManager* ClubManager::get_Instance()
{
    return &PlayerState::Instance().clubs;
}

namespace
{
// Borrowed, not copied: the table given to Install must outlive every row lookup.
const ClubManager::Lookups* s_Lookups = nullptr;
constexpr int32_t kBuildings = static_cast<int32_t>(sizeof(BasicClub::invest) / sizeof(BasicClub::invest[0]));
} // namespace

void ClubInfo::set_ClubMyInfo(const BasicClubMyInfo& value, double nowSeconds)
{
    m_ClubMyInfo = value;
    // An info without an owner only stores the record. With one, a cool-down of 60 received at
    // 1000 allows the next check-in at 1060.
    if (m_Owner != nullptr)
        m_Owner->set_CheckInPossibleTime(nowSeconds + value.checkin_cooltime);
}

void ClubInfo::set_ClubMyInfo(const BasicClubMyInfo& value)
{
    set_ClubMyInfo(value, ClubManager::NowSeconds());
}

namespace
{
ClubScreen* s_ClubScreen = nullptr;
} // namespace

ClubScreen* ClubScreen::get_Instance()
{
    return s_ClubScreen;
}

void ClubScreen::set_Instance(ClubScreen* screen)
{
    s_ClubScreen = screen;
}

// Returns a reference to the stored function pointer, so a caller installs its opener by assigning
// to the result. It is null until then.
ClubScreen::OpenLoadedFunc& ClubScreen::OpenLoaded()
{
    static OpenLoadedFunc open = nullptr;
    return open;
}

ClubManager& ClubManager::operator=(ClubManager&& other) noexcept
{
    // Without this check a self-move would clear m_Exist while the club is still held.
    if (this == &other)
        return *this;
    m_Exist = other.m_Exist;
    m_MyClub = std::move(other.m_MyClub);
    m_CheckInPossibleTime = other.m_CheckInPossibleTime;
    other.m_Exist = false;
    // The moved ClubInfo still points to its former manager. Unless redirected, later check-in
    // times would be written there.
    if (m_MyClub != nullptr)
        m_MyClub->m_Owner = this;
    return *this;
}

void ClubManager::Install(const Lookups* lookups)
{
    s_Lookups = lookups;
}

ClubUser* ClubManager::ClubUserRow(int32_t grade)
{
    return s_Lookups != nullptr && s_Lookups->clubUser != nullptr ? s_Lookups->clubUser(grade) : nullptr;
}

ClubRank* ClubManager::ClubRankRow(int32_t level)
{
    return s_Lookups != nullptr && s_Lookups->clubRank != nullptr ? s_Lookups->clubRank(level) : nullptr;
}

void ClubManager::set_IsMyClubExist(bool value)
{
    // Repeating the current value keeps the same ClubInfo and its contents. A change to false
    // destroys it, so pointers to it must not be kept across this call.
    if (value == m_Exist)
        return;
    if (value)
        m_MyClub = std::make_unique<ClubInfo>(this);
    else
        m_MyClub.reset();
    m_Exist = value;
}

// Climbs from grade 1 and stops at the first missing row or the first requirement above the
// points, so the rows must ascend. With requirements 0, 100 and 300, 150 points give grade 2, and
// exactly 300 give grade 3. The result is 1 even when no row can be read.
eClubMemberGrade ClubManager::GetMemberGrade(int32_t totalpoint)
{
    int32_t passed = 1;
    for (int32_t grade = 1; grade <= c_MaxLevel; ++grade)
    {
        ClubUser* row = ClubUserRow(grade);
        if (row == nullptr || row->get_Club_user_exp() > totalpoint)
            break;
        passed = grade;
    }
    return static_cast<eClubMemberGrade>(passed);
}

int32_t ClubManager::GetTotalReqExp(int32_t rank)
{
    if (rank == 0)
        return 0;
    // A rank without a row also gives 0, so callers cannot tell it from rank 0.
    ClubRank* row = ClubRankRow(rank);
    return row != nullptr ? row->get_Club_exp() : 0;
}

bool ClubManager::IsAllClubBuildMinLevel() const
{
    if (!get_IsMyClubExist())
        return false;
    for (uint8_t level : m_MyClub->m_Club.invest)
        if (level > c_MinLevel)
            return false;
    return true;
}

int32_t ClubManager::GetMyClubSkillLevel(eCLUBBUILD eBuild) const
{
    const int32_t build = static_cast<int32_t>(eBuild);
    // Buildings count from 1 while the array counts from 0: building 1 reads invest[0], and
    // kBuildings reads the last entry.
    if (m_MyClub == nullptr || build < 1 || build > kBuildings)
        return 0;
    return m_MyClub->m_Club.invest[build - 1];
}

bool ClubManager::IsClubLeager(const BasicClub& clubinfo)
{
    return IsMaster(clubinfo, PlayerState::Instance().assets.AssetInfo().UserHandle);
}

std::string ClubManager::GetClubName() const
{
    if (!m_Exist || m_MyClub == nullptr)
        return std::string();
    return std::string(m_MyClub->m_Club.club_name.View());
}

namespace
{
std::string TwoDigits(const char* prefix, int32_t value)
{
    std::string digits = std::to_string(value);
    // Pads single digits only: 7 becomes "07", while 12, 123 and negative numbers stay as they
    // are.
    if (value >= 0 && digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return prefix + digits;
}

// Emblem 0 is replaced before the flag or mark index is taken, so both sprite names derive from
// the same default emblem.
int32_t Drawn(int32_t emblem)
{
    return emblem == 0 ? ClubManager::c_DefaultEmblem : emblem;
}
} // namespace

std::string ClubManager::FlagSpriteName(int32_t emblem)
{
    return TwoDigits("Club_flag_bg_", GetEmblemFlagIndex(Drawn(emblem)));
}

std::string ClubManager::MarkSpriteName(int32_t emblem)
{
    return TwoDigits("Club_flag_emblem_", GetEmblemMarkIndex(Drawn(emblem)));
}

double ClubManager::NowSeconds()
{
    // The cast comes before the division, which keeps the fraction of a second.
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
}

BasicClub ClubManager::ToBasicClub(const BasicClubOther& other)
{
    // Zeroed first, so a field that is not copied below reads as zero rather than garbage.
    BasicClub club{};
    club.club_sid = other.club_sid;
    club.club_name = other.club_name;
    club.club_exp = other.club_exp;
    club.club_rank = other.club_rank;
    club.master_nickname = other.master_nickname;
    club.country = other.country;
    club.master_sid = other.master_sid;
    club.emblem = other.emblem;
    club.join_type = other.join_type;
    club.club_introduce = other.club_introduce;
    club.member_now_count = other.member_now_count;
    club.member_max_count = other.member_max_count;
    club.last_login = other.last_login;
    std::copy(std::begin(other.invest), std::end(other.invest), std::begin(club.invest));
    club.invest_point = other.invest_point;
    return club;
}

void UpdateClubState(const SC_Club_Mem_ClubInfo& msg, ClubManager& clubs, double nowSeconds)
{
    // Must come first, because it creates the ClubInfo that the next line fetches. A club_sid of 0
    // means no club and drops the old one.
    clubs.set_IsMyClubExist(msg.club_info.club_sid != 0);
    if (ClubInfo* mine = clubs.get_MyClub())
    {
        mine->set_Club(msg.club_info);
        mine->set_ClubMyInfo(msg.my_info, nowSeconds);
        return;
    }
    // Reached only without a club: the saved club rank is set back to 0 under its per-user key.
    // With a club the preference is left alone.
    brask::String* key = OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(c_strSaveClubRank));
    KestoEngine::PlayerPrefs::SetInt(key, 0);
}

void ApplyClubMemClubInfo(const SC_Club_Mem_ClubInfo& msg, ClubManager& clubs, double nowSeconds)
{
    KestoEngine::Debug::Log(brask::String::New("Network SC_Club_Mem_ClubInfo "));
    // Runs before the lobby is told, so the emblem is set from the new club state.
    UpdateClubState(msg, clubs, nowSeconds);
    if (LobbyScreen* menu = LobbyScreen::get_Instance())
        menu->SetClubEmblem();
}
} // namespace game
