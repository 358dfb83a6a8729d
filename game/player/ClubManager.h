#pragma once
// ClubManager: the player's own club as the server reports it: whether the player belongs to one
// and, when so, the club's record with the player's membership record. The login answer clears
// the flag; SC_Club_Mem_ClubInfo sets it again.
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
};

// The per-user preference holding the club rank last shown.
inline constexpr const char* c_strSaveClubRank = "SaveClubRank";

// SC_Club_Mem_ClubInfo: a club id other than 0 stores the two records; 0 clears the flag and
// stores 0 under the per-user "SaveClubRank". The lobby then redraws its club emblem.
void ApplyClubMemClubInfo(const SC_Club_Mem_ClubInfo& msg, ClubManager& clubs);
} // namespace game
