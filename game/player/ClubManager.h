#pragma once
// ClubManager: the player's own club as the server reports it: whether the player belongs to one
// and, when so, the club's record with the player's membership record (one ClubInfo, kept while
// the membership lasts), and the local moment from which the next daily check-in is allowed. The
// login answer drops the club; SC_Club_Mem_ClubInfo sets it again. Also the club rules every club
// screen shares: member grade from points, level thresholds, building levels and their costs, the
// master test, the emblem arithmetic and the sprite names an emblem is drawn with.
//
// The grade and level rules read design-data rows (ClubUser, ClubRank). The data-table manager
// lives above this library, so it installs its getters (ClubManager::Install) when it is made;
// until then a missing row counts as absent, as it does when the table lacks the row.
#include <cstdint>
#include <memory>
#include <string>
#include <utility> // std::move
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/tables/ClubsRows.gen.h" // eCLUBBUILD, eClubMemberGrade, ClubUser, ClubRank

namespace KestoEngine
{
class ZedaDurerurod;
}

namespace game
{
// The club screen's tabs; MAX asks the screen to choose the tab itself.
enum class eClubTabType : int32_t
{
    LIST = 0,
    MYCLUB = 1,
    MAX = 2,
};

// Which version of the club rank-up effect plays.
enum class eCLUB_LEVELUP : int32_t
{
    NOTHING = -1,
    CLUB = 0,
    BUILD = 1,
    MAX = 2,
};

class ClubManager;

// One membership: the club's record and the player's own member record, each only ever
// replaced whole from a reply.
class ClubInfo
{
public:
    explicit ClubInfo(ClubManager* owner) : m_Owner(owner) {}

    const BasicClub& get_Club() const { return m_Club; }
    void set_Club(const BasicClub& value) { m_Club = value; }
    const BasicClubMyInfo& get_ClubMyInfo() const { return m_ClubMyInfo; }
    // Also moves the owner's check-in moment to `nowSeconds` plus the record's cool time.
    void set_ClubMyInfo(const BasicClubMyInfo& value, double nowSeconds);
    void set_ClubMyInfo(const BasicClubMyInfo& value);

    BasicClub m_Club{};
    BasicClubMyInfo m_ClubMyInfo{};

private:
    friend class ClubManager;
    ClubManager* m_Owner;
};

class ClubManager
{
public:
    // The player's holder (one per process, emptied with the player's state).
    static ClubManager* get_Instance();

    // Club levels and buildings run from 1 to 6; resetting the buildings costs 300,000 gold; a
    // check-in allows the next one 23 hours later.
    static constexpr int32_t c_MinLevel = 1;
    static constexpr int32_t c_MaxLevel = 6;
    static constexpr int64_t c_SkillResetGold = 300000;
    static constexpr int32_t c_CheckInCoolTimeSecs = 82800;
    // The emblem a club without one (0) is drawn with.
    static constexpr int32_t c_DefaultEmblem = 5003;
    // The most points a member earns in one day (the member views draw their daily bars on it).
    static constexpr int32_t c_DailyMaxPoint = 490;

    // The design-data rows the grade and level rules read; null getters answer no row.
    struct Lookups
    {
        ClubUser* (*clubUser)(int32_t grade);
        ClubRank* (*clubRank)(int32_t level);
    };
    static void Install(const Lookups* lookups);
    static ClubUser* ClubUserRow(int32_t grade);
    static ClubRank* ClubRankRow(int32_t level);

    ClubManager() = default;
    // A moved state takes its ClubInfo along, which then reports to its new owner.
    ClubManager(ClubManager&& other) noexcept { *this = std::move(other); }
    ClubManager& operator=(ClubManager&& other) noexcept;

    // In a club: the flag is set and a ClubInfo is held. Setting the flag to what it is keeps the
    // held ClubInfo; setting it otherwise starts a new empty one (true) or drops it (false).
    bool get_IsMyClubExist() const { return m_Exist && m_MyClub != nullptr; }
    void set_IsMyClubExist(bool value);
    // Null while not in a club.
    ClubInfo* get_MyClub() const { return m_MyClub.get(); }
    // Local wall-clock seconds (System.DateTime.Now) from which the check-in is allowed.
    double get_CheckInPossibleTime() const { return m_CheckInPossibleTime; }
    void set_CheckInPossibleTime(double seconds) { m_CheckInPossibleTime = seconds; }

    // Grades 1 to 6 by the points each needs (ClubUser rows): the last grade whose points the
    // total reaches, 1 when none; a missing row ends the walk as a grade not reached.
    static eClubMemberGrade GetMemberGrade(int32_t totalpoint);
    // The club points at which a level begins (ClubRank row); 0 for level 0 or a missing row.
    static int32_t GetTotalReqExp(int32_t rank);
    static int32_t GetDailyMaxPoint() { return c_DailyMaxPoint; }
    // Lodging and shop skill values are percentages.
    static bool IsRateSkillBuild(eCLUBBUILD build) { return build == eCLUBBUILD::LODGING || build == eCLUBBUILD::SHOP; }
    // Investment points needed to raise a building from a level.
    static int32_t GetNextNeedSkillPoint(int32_t nCurSkillLevel) { return 2 * nCurSkillLevel; }
    static bool IsMaxSkillLevel(int32_t nSkillLevel) { return nSkillLevel == c_MaxLevel; }
    // No building of the player's club above level 1 (nothing to reset); false without a club.
    bool IsAllClubBuildMinLevel() const;
    // The level of a building (1-5) in the player's club record; 0 without a club or for a number
    // outside the buildings.
    int32_t GetMyClubSkillLevel(eCLUBBUILD eBuild) const;
    int32_t GetMyClubSkillLevel(int32_t build) const { return GetMyClubSkillLevel(static_cast<eCLUBBUILD>(build)); }
    // Whether the player (the account's UserHandle) is the master of the club.
    static bool IsClubLeager(const BasicClub& clubinfo);
    static bool IsMaster(const BasicClub& club, int32_t userHandle) { return club.master_sid == userHandle; }

    // Emblem = flag x 1000 + mark.
    static int32_t GetEmblem(int32_t flag, int32_t symbol) { return symbol + flag * 1000; }
    static int32_t GetEmblemFlagIndex(int32_t emblem) { return emblem / 1000; }
    static int32_t GetEmblemMarkIndex(int32_t emblem) { return emblem % 1000; }
    // The emblem with its flag or its mark replaced (the creation wizard's two pages).
    static int32_t WithFlag(int32_t emblem, int32_t flag) { return emblem % 1000 + flag * 1000; }
    static int32_t WithMark(int32_t emblem, int32_t mark) { return emblem - emblem % 1000 + mark; }
    // The sprite names an emblem is drawn with ("Club_flag_bg_05", "Club_flag_emblem_03"); 0 is
    // drawn as the default emblem.
    static std::string FlagSpriteName(int32_t emblem);
    static std::string MarkSpriteName(int32_t emblem);

    // A listed club in the form the player's own club is kept in (no notice).
    static BasicClub ToBasicClub(const BasicClubOther& other);

    // The local clock in seconds (System.DateTime.Now), the clock the check-in moment is kept on.
    static double NowSeconds();
    // Whether the check-in is allowed at `nowSeconds` on that clock.
    bool CanCheckIn(double nowSeconds) const { return get_IsMyClubExist() && nowSeconds >= m_CheckInPossibleTime; }

    void ResetForTests()
    {
        m_Exist = false;
        m_MyClub.reset();
        m_CheckInPossibleTime = 0.0;
    }

    // The player's club's name (UTF-8 up to its first zero byte); empty without a club.
    std::string GetClubName() const;

private:
    bool m_Exist = false;
    std::unique_ptr<ClubInfo> m_MyClub;
    double m_CheckInPossibleTime = 0.0;
};

// The club screen as the connection's reply handlers and the club sub-scene reach it. The club
// screen sets Instance while it lives (Start to OnDestroy): the list, join and cancel replies are
// handed to it then, and reach no screen otherwise. Its class installs OpenLoaded, through which
// the sub-scene's load opens the screen it carries (with the search handed in, or null).
class ClubScreen
{
public:
    static ClubScreen* get_Instance();
    static void set_Instance(ClubScreen* screen);
    using OpenLoadedFunc = void (*)(KestoEngine::ZedaDurerurod* screen, brask::Object* clubSearch);
    static OpenLoadedFunc& OpenLoaded();

    virtual ~ClubScreen() = default;
    // The lists arrive in the server's order.
    virtual void OpenClubList(const std::vector<BasicClub>& list) = 0;
    virtual void SetJoinClubList(const std::vector<BasicClub>& list) = 0;
    virtual void SetSearchClubList(const std::vector<BasicClub>& list) = 0;
    virtual void RecvJoinMsg(int32_t sid, bool invite) = 0;
    virtual void RecvJoinCancelMsg() = 0;
};

// The per-user preference holding the club rank last shown.
inline constexpr const char* c_strSaveClubRank = "SaveClubRank";

// SC_Club_Mem_ClubInfo on the club state (the connection's own handler and the club screen both
// apply it): a club id other than 0 stores the two records and sets the check-in moment from the
// cool time (arrival `nowSeconds`); 0 drops the club and stores 0 under the per-user
// "SaveClubRank".
void UpdateClubState(const SC_Club_Mem_ClubInfo& msg, ClubManager& clubs, double nowSeconds);
// The connection's handler: logs the reply, updates the state, and the lobby redraws its emblem.
void ApplyClubMemClubInfo(const SC_Club_Mem_ClubInfo& msg, ClubManager& clubs, double nowSeconds);
} // namespace game
