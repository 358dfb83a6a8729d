// The club membership over a live loopback connection, the client's NetworkManager stepped by the
// player loop on the shell's clock: a login answer naming a club makes the client ask for it with
// the bytes of CS_Club_Mem_ClubInfo, and the server's answers set and clear the membership. The
// server listens on the game port at the program's own loopback address.
#include <gtest/gtest.h>

#include "game/messages/CNetConverter.h"
#include "game/player/ClubManager.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/network/LoopbackPlayerConnection.h"

namespace
{
using game::MSG_COMMAND;
using loopback_player::Id;

class AccountRepliesConnectionTest : public loopback_player::LoopbackPlayerConnection
{
protected:
    static brask::String* ClubRankKey()
    {
        return game::OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(std::string("SaveClubRank")));
    }
    int ClubRequests() const
    {
        int count = 0;
        for (const servers::GameFrame& f : Requests())
            count += f.id == Id(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO);
        return count;
    }
};

TEST_F(AccountRepliesConnectionTest, ALoginAnswerWithAClubAsksForItAndTheClubRepliesSetAndClearTheMembership)
{
    game::ClubManager& clubs = *game::ClubManager::get_Instance();
    // The server's own answers come from the test alone: the club information the login asks for
    // stays unanswered.
    server->Drop(Id(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO));
    server->Push({AllBasicDataFrame(1, 7, {})});
    ASSERT_TRUE(FramesUntil([&] { return ClubRequests() == 1; }));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(loop->Frame(0.0, loopback_player::kGenerousSeconds));
    EXPECT_EQ(ClubRequests(), 1);
    std::vector<uint8_t> request;
    for (const servers::GameFrame& f : server->Received())
        if (f.id == Id(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO))
            request.assign(f.bytes.begin(), f.bytes.end());
    EXPECT_EQ(request, (std::vector<uint8_t>{0x25, 0x02, 0x06, 0x00, 0x00, 0x00}));
    EXPECT_NE(game::CNetConverter::ByteArrayToObject<game::CS_Club_Mem_ClubInfo>(request.data(), request.size(), 0),
              nullptr);
    EXPECT_FALSE(clubs.get_IsMyClubExist());

    // The saved rank is the player's own, known once the login answer has named the player.
    KestoEngine::PlayerPrefs::SetInt(ClubRankKey(), 3);
    server->Push({ClubInfoFrame(7)});
    ASSERT_TRUE(FramesUntil([&] { return clubs.get_IsMyClubExist(); }));
    EXPECT_EQ(clubs.get_MyClub()->m_Club.club_sid, 7);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(ClubRankKey(), -1), 3);

    server->Push({ClubInfoFrame(0)});
    ASSERT_TRUE(FramesUntil([&] { return !clubs.get_IsMyClubExist(); }));
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(ClubRankKey(), -1), 0);
}
} // namespace
