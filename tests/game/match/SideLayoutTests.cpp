// The rival's side lays its battle log out as the player's side mirrored: each layout value
// negated (the end x is 0 on both), everything else at the base side's defaults.
#include <gtest/gtest.h>

#include "game/match/User.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using game::Enemy;
using game::Player;

class SideLayout : public ScriptApiTest
{
};

TEST_F(SideLayout, TheRivalMirrorsThePlayersLog)
{
    brask::Ref<Enemy> rival = Enemy::New();
    brask::Ref<Player> user = Player::New();
    struct Value
    {
        const char* name;
        float rival, user;
    };
    const Value values[] = {
        {"start x", (*rival->m_fLogStartPos)[0], (*user->m_fLogStartPos)[0]},
        {"start y", (*rival->m_fLogStartPos)[1], (*user->m_fLogStartPos)[1]},
        {"end x", (*rival->m_fLogEndPos)[0], (*user->m_fLogEndPos)[0]},
        {"end y", (*rival->m_fLogEndPos)[1], (*user->m_fLogEndPos)[1]},
        {"hide y", rival->m_fEndHidePosY, user->m_fEndHidePosY},
        {"space", rival->m_fLogSpace, user->m_fLogSpace},
    };
    const float expected[] = {300, 305, 0, 305, 40, -30};
    for (size_t i = 0; i < std::size(values); ++i)
    {
        SCOPED_TRACE(values[i].name);
        EXPECT_EQ(values[i].rival, expected[i]);
        EXPECT_EQ(values[i].user, -expected[i]);
    }
    // The base side's defaults stay.
    brask::Ref<game::User> base = brask::NewObject<game::User>();
    base->Ctor();
    EXPECT_EQ(rival->c_fLogMoveTime, base->c_fLogMoveTime);
    EXPECT_EQ(rival->m_CurrentPosition, base->m_CurrentPosition);
    EXPECT_EQ(rival->m_LogList->get_Count(), 0);
    EXPECT_EQ(rival->m_CardList->get_Count(), 0);
}
} // namespace
