// The match rows' hand-written member: the raid row's rival levels.
#include "game/tables/MatchesRows.gen.h"

namespace game
{
void RMatch::SetRaidLv(int32_t lv)
{
    // The shared row changes in place: every later user sees these levels, and a slot set to 0
    // here stays empty.
    int32_t* const levels[] = {
        &m_match_player_f1_lv, &m_match_player_f2_lv, &m_match_player_f3_lv, &m_match_player_f4_lv,
        &m_match_player_m1_lv, &m_match_player_m2_lv, &m_match_player_m3_lv, &m_match_player_m4_lv,
        &m_match_player_d1_lv, &m_match_player_d2_lv, &m_match_player_d3_lv, &m_match_player_d4_lv,
        &m_match_player_g_lv,
    };
    for (int32_t* level : levels)
        *level = *level >= 1 ? lv : 0;
}
} // namespace game
