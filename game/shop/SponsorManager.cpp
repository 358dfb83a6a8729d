/*
 * Gives static access to the mission records held in the shop state and defines the order in which
 * they are listed. The lookups return copies, so a changed record has to go back through
 * SetCMission or SetSMission, while the two list methods return the live vectors. The functions at
 * the end rank, sort and test records by status for the list builders.
 */
#include "game/shop/SponsorManager.h"

#include <algorithm>

#include "game/shop/MissionReplies.h" // kMissionComplete, kMissionRewarded
#include "game/shop/ShopState.h"

namespace game
{
namespace
{
MissionState& State()
{
    return ShopState::Instance().missions;
}

// The season's length before the server gives one: fourteen days.
constexpr uint32_t kDefaultSeasonTermSec = 1209600;

// Kept here and not in the shop state, so replacing the mission state does not touch it.
bool s_ReqShowPopup = false;
} // namespace

std::vector<BasicChainMission>& SponsorManager::CMissionList()
{
    return State().chainMissions;
}

std::vector<BasicSponsorMission>& SponsorManager::SMissionList()
{
    return State().sponsors;
}

std::optional<BasicChainMission> SponsorManager::GetCMission(int32_t MissionId)
{
    for (const BasicChainMission& mission : CMissionList())
        if (mission.mission_id == MissionId)
            return mission;
    return std::nullopt;
}

// A record whose id is not held is dropped, not added, so this cannot make the list grow.
void SponsorManager::SetCMission(const BasicChainMission& newStruct)
{
    for (BasicChainMission& mission : CMissionList())
        if (mission.mission_id == newStruct.mission_id)
        {
            mission = newStruct;
            return;
        }
}

std::optional<BasicSponsorMission> SponsorManager::GetSMission(int32_t SponsorId)
{
    for (const BasicSponsorMission& mission : SMissionList())
        if (mission.sponsor_id == SponsorId)
            return mission;
    return std::nullopt;
}

void SponsorManager::SetSMission(const BasicSponsorMission& newStruct)
{
    for (BasicSponsorMission& mission : SMissionList())
        if (mission.sponsor_id == newStruct.sponsor_id)
        {
            mission = newStruct;
            return;
        }
}

std::optional<BasicSponsorMission> SponsorManager::GetSMissionIndex(int32_t index)
{
    const std::vector<BasicSponsorMission>& list = SMissionList();
    // Callers may ask for a position without knowing the list's size; with 3 records, -1 and 3
    // both give none.
    if (index < 0 || index >= static_cast<int32_t>(list.size()))
        return std::nullopt;
    return list[static_cast<size_t>(index)];
}

// Each status becomes 0, 1 or 2 and the difference is the answer: complete against rewarded gives
// 0 - 2 = -2.
int32_t SponsorManager::SortByComplete(const BasicChainMission& A, const BasicChainMission& B)
{
    const int32_t a = A.status == kMissionComplete ? 0 : (A.status == kMissionRewarded ? 2 : 1);
    const int32_t b = B.status == kMissionComplete ? 0 : (B.status == kMissionRewarded ? 2 : 1);
    return a - b;
}

bool SponsorManager::get_ReqShowPopup()
{
    return s_ReqShowPopup;
}

void SponsorManager::set_ReqShowPopup(bool value)
{
    s_ReqShowPopup = value;
}

double SponsorManager::get_SeasonEndTime()
{
    return State().seasonEnd;
}

uint32_t SponsorManager::get_SeasonTermSec()
{
    // No length yet (or a length of none, which the bar could not divide by): fourteen days.
    const int32_t length = State().seasonLength;
    // A length of 604800 is returned as it is; 0 or a negative one gives 1209600, so the result is
    // always above zero.
    return length > 0 ? static_cast<uint32_t>(length) : kDefaultSeasonTermSec;
}

int32_t SponsorListRank(uint8_t status)
{
    if (status == kMissionComplete)
        return 0;
    return status == kMissionRewarded ? 2 : 1;
}

void SortChainMissionList(std::vector<BasicChainMission>& missions)
{
    // The id breaks ties, so rows of equal rank do not change places between sorts. Ids 5, 9, 2
    // and 3 with statuses 0, 1, 2 and 0 end as 9, 3, 5, 2.
    std::stable_sort(missions.begin(), missions.end(), [](const BasicChainMission& a, const BasicChainMission& b) {
        const int32_t ra = SponsorListRank(a.status);
        const int32_t rb = SponsorListRank(b.status);
        return ra != rb ? ra < rb : a.mission_id < b.mission_id;
    });
}

// The mark is an int because CreateMissionList passes it on as its own result.
int32_t ChainRewardWaiting(const std::vector<BasicChainMission>& missions)
{
    return std::any_of(missions.begin(), missions.end(),
                       [](const BasicChainMission& m) { return m.status == kMissionComplete; })
               ? 1
               : 0;
}
} // namespace game
