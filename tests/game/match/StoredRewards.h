#pragma once
// The goal rewards the match record holds, read whole, to compare with what a reply stored.
#include <array>
#include <cstdint>

#include "game/battle-ui/BattleInfo.h"

namespace matchtest
{
struct StoredRewards
{
    std::array<uint8_t, 5> type{}, plus{}, isNew{}, getType{}, clover{};
    std::array<int32_t, 5> id{};
    int32_t cardLv = 0;
    bool operator==(const StoredRewards&) const = default;
};

inline StoredRewards ReadRewards(game::BattleInfo& info)
{
    StoredRewards r;
    for (int32_t i = 0; i < 5; ++i)
    {
        r.type[i] = (*info.m_arRewardType)[i];
        r.id[i] = (*info.m_arRewardID)[i];
        r.plus[i] = (*info.m_arRewardPlusType)[i];
        r.isNew[i] = (*info.m_arRewardIsNew)[i];
        r.getType[i] = (*info.m_arRewardGetType)[i];
        r.clover[i] = (*info.m_arClover)[i];
    }
    r.cardLv = info.RewardCardLv;
    return r;
}
} // namespace matchtest
