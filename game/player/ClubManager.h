#pragma once
// ClubManager: the player's own club as the server reports it: whether the player belongs to one
// and, when so, the club's record with the player's membership record, and the moment the next
// daily check-in is allowed. The login answer clears the flag; SC_Club_Mem_ClubInfo sets it again.
// Also the club constants and the emblem arithmetic every club screen shares.
#include <string>

#include "game/messages/Messages.gen.h"

namespace game
{
class ClubManager
{
public:
    struct ClubInfo
    {
        BasicClub Club{};
        BasicClubMyInfo ClubMyInfo{};
    };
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

    // Emblem = flag index x 1000 + mark index.
    static int32_t GetFlagIndex(int32_t emblem) { return emblem / 1000; }
    static int32_t GetMarkIndex(int32_t emblem) { return emblem % 1000; }
    static int32_t MakeEmblem(int32_t flag, int32_t mark) { return mark + flag * 1000; }
    // The emblem with its flag or its mark replaced (the creation wizard's two pages).
    static int32_t WithFlag(int32_t emblem, int32_t flag) { return emblem % 1000 + flag * 1000; }
    static int32_t WithMark(int32_t emblem, int32_t mark) { return emblem - emblem % 1000 + mark; }
    // The sprite names an emblem is drawn with ("Club_flag_bg_05", "Club_flag_emblem_03"); 0 is
    // drawn as the default emblem.
    static std::string FlagSpriteName(int32_t emblem);
    static std::string MarkSpriteName(int32_t emblem);

    // A listed club in the form the player's own club is kept in (no notice).
    static BasicClub ToBasicClub(const BasicClubOther& other);

    // Whether the player is the master of the club.
    static bool IsMaster(const BasicClub& club, int32_t userHandle) { return club.master_sid == userHandle; }

    // The local clock in seconds (System.DateTime.Now), the clock the check-in moment is kept on.
    static double NowSeconds();
    // The next check-in moment (seconds on that clock): from the membership record's cool
    // time at its arrival, or 23 hours after a check-in.
    void SetCheckInFromCoolTime(double arrivalSeconds)
    {
        NextCheckInSeconds = arrivalSeconds + MyClub.ClubMyInfo.checkin_cooltime;
    }
    void SetCheckedIn(double nowSeconds) { NextCheckInSeconds = nowSeconds + c_CheckInCoolTimeSecs; }
    bool CanCheckIn(double nowSeconds) const { return IsMyClubExist && nowSeconds >= NextCheckInSeconds; }

    void ResetForTests() { *this = ClubManager(); }

    // The club's skill level of a building (index 1-5): what the club invested in it; 0 without
    // a club or for an index outside the buildings.
    int32_t GetMyClubSkillLevel(int32_t index) const;
    // The player's club's name, its bytes as the server sent them; empty without a club.
    std::string GetClubName() const
    {
        return IsMyClubExist ? std::string(MyClub.Club.club_name.View()) : std::string();
    }

    bool IsMyClubExist = false;
    ClubInfo MyClub;
    double NextCheckInSeconds = 0.0;
};

// The per-user preference holding the club rank last shown.
inline constexpr const char* c_strSaveClubRank = "SaveClubRank";

// SC_Club_Mem_ClubInfo: a club id other than 0 stores the two records and sets the next check-in
// moment from the cool time (arrival `nowSeconds`); 0 clears the flag and stores 0 under the
// per-user "SaveClubRank". The lobby then redraws its club emblem.
void ApplyClubMemClubInfo(const SC_Club_Mem_ClubInfo& msg, ClubManager& clubs, double nowSeconds);
} // namespace game
