#include "game/player/ClubManager.h"

#include "game/core/OptionManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs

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

void ApplyClubMemClubInfo(const SC_Club_Mem_ClubInfo& msg, ClubManager& clubs)
{
    clubs.IsMyClubExist = msg.club_info.club_sid != 0;
    if (clubs.IsMyClubExist)
    {
        clubs.MyClub.Club = msg.club_info;
        clubs.MyClub.ClubMyInfo = msg.my_info;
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
