#include "game/shop/SponsorManager.h"

#include "game/shop/ShopState.h"

namespace game
{
std::optional<BasicSponsorMission> SponsorManager::GetSMission(int32_t SponsorId)
{
    for (const BasicSponsorMission& mission : ShopState::Instance().missions.sponsors)
        if (mission.sponsor_id == SponsorId)
            return mission;
    return std::nullopt;
}
} // namespace game
