#include "tools/servers/AccountGrowth.h"

#include <algorithm>

#include "game/tables/CharactersRows.gen.h" // Character
#include "game/tables/NumValCalculator.h"
#include "tools/content/RankRows.h"

namespace servers
{
namespace
{
// One kind of points that come back on the clock; true when it changed.
bool RefillPoints(int32_t& points, int32_t most, int64_t& nextAt, int64_t period, int64_t now)
{
    if (nextAt == 0 || now < nextAt || points >= most)
        return false;
    const int64_t due = 1 + (now - nextAt) / period;
    points = static_cast<int32_t>(std::min<int64_t>(most, points + due));
    nextAt = points >= most ? 0 : nextAt + due * period;
    return true;
}
} // namespace

int64_t ExpToNextLevel(uint16_t level)
{
    if (level >= content::kTopRank)
        return 0;
    return content::RankOf(std::max<int32_t>(level, 1)).requiredExp;
}

bool Refill(AccountBasics& account, int64_t now)
{
    // Globes have no maximum on the account: their next one is only told, never counted here.
    return RefillPoints(account.stamina, account.maxStamina, account.staminaNextAt, kStaminaPointMs, now);
}

bool SpendStamina(AccountBasics& account, int32_t cost, int64_t now)
{
    Refill(account, now);
    if (account.stamina < cost)
        return false;
    account.stamina -= cost;
    if (account.stamina < account.maxStamina && account.staminaNextAt == 0)
        account.staminaNextAt = now + kStaminaPointMs;
    return true;
}

int GainExp(AccountBasics& account, int64_t exp)
{
    account.exp += std::max<int64_t>(exp, 0);
    int gained = 0;
    for (int64_t need = ExpToNextLevel(account.homeLevel); need > 0 && account.exp >= need;
         need = ExpToNextLevel(account.homeLevel))
    {
        account.exp -= need;
        ++account.homeLevel;
        ++gained;
    }
    return gained;
}
int32_t PlayedCardExp(uint16_t level, int32_t grade)
{
    game::Character* row = game::Character::New();
    row->set_Ch_Value(grade);
    const int32_t from = level > 1 ? game::NumValCalculator::CalcReqExp(level - 1, row, 0) : 0;
    const int32_t to = game::NumValCalculator::CalcReqExp(level, row, 0);
    return from + (to - from) / 2;
}
} // namespace servers
