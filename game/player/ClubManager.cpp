#include "game/player/ClubManager.h"

#include <algorithm>
#include <iterator>

#include "game/core/OptionManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "stand-ins/brask/DateTimeNow.h"

namespace game
{
ClubManager* ClubManager::get_Instance()
{
    return &PlayerState::Instance().clubs;
}

int32_t ClubManager::GetMyClubSkillLevel(int32_t index) const
{
    constexpr int32_t buildings = static_cast<int32_t>(sizeof(MyClub.Club.invest) / sizeof(MyClub.Club.invest[0]));
    if (!IsMyClubExist || index < 1 || index > buildings)
        return 0;
    return MyClub.Club.invest[index - 1];
}

namespace
{
std::string TwoDigits(const char* prefix, int32_t value)
{
    std::string digits = std::to_string(value);
    if (value >= 0 && digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return prefix + digits;
}

int32_t Drawn(int32_t emblem)
{
    return emblem == 0 ? ClubManager::c_DefaultEmblem : emblem;
}
} // namespace

std::string ClubManager::FlagSpriteName(int32_t emblem)
{
    return TwoDigits("Club_flag_bg_", GetFlagIndex(Drawn(emblem)));
}

std::string ClubManager::MarkSpriteName(int32_t emblem)
{
    return TwoDigits("Club_flag_emblem_", GetMarkIndex(Drawn(emblem)));
}

double ClubManager::NowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
}

BasicClub ClubManager::ToBasicClub(const BasicClubOther& other)
{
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

void ApplyClubMemClubInfo(const SC_Club_Mem_ClubInfo& msg, ClubManager& clubs, double nowSeconds)
{
    clubs.IsMyClubExist = msg.club_info.club_sid != 0;
    if (clubs.IsMyClubExist)
    {
        clubs.MyClub.Club = msg.club_info;
        clubs.MyClub.ClubMyInfo = msg.my_info;
        clubs.SetCheckInFromCoolTime(nowSeconds);
    }
    else
    {
        brask::String* key = OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(c_strSaveClubRank));
        KestoEngine::PlayerPrefs::SetInt(key, 0);
    }
    if (LobbyScreen* menu = LobbyScreen::get_Instance())
        menu->SetClubEmblem();
}
} // namespace game
