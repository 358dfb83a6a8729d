#pragma once
// SponsorManager: the player's long-running missions as the mission replies keep them in the shop
// state: the chain missions (under the chain sponsor 101) and the daily and season sponsors' sets
// of up to 18 entries, with the season's end and length and the lobby's request to open the
// sponsor screen when the sponsor list comes. Lookups answer the first match; a replacement
// changes only a record already held.
//
// The orders of the sponsor screen's two lists live here too, beside the records they sort.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/messages/Records.gen.h"

namespace game
{
class SponsorManager
{
public:
    static constexpr const char* c_strSponsorName = "ma_na_{0}";
    static constexpr int32_t c_nChainSponsorId = 101;
    static constexpr int32_t c_nSponsorEntries = 18;

    static std::optional<BasicChainMission> GetCMission(int32_t MissionId);
    static void SetCMission(const BasicChainMission& newStruct);
    static std::optional<BasicSponsorMission> GetSMission(int32_t SponsorId);
    static void SetSMission(const BasicSponsorMission& newStruct);
    // The sponsor record at that position; none past the end.
    static std::optional<BasicSponsorMission> GetSMissionIndex(int32_t index);
    // Chain records: status 1 before all others, status 2 after all others, other pairs equal
    // (negative, 0, positive as a comparison).
    static int32_t SortByComplete(const BasicChainMission& A, const BasicChainMission& B);

    static std::vector<BasicChainMission>& CMissionList();
    static std::vector<BasicSponsorMission>& SMissionList();
    static bool get_ReqShowPopup();
    static void set_ReqShowPopup(bool value);
    // The season's end on the local clock (seconds) and its length in seconds.
    static double get_SeasonEndTime();
    static uint32_t get_SeasonTermSec();
};

// The rank of a mission status in the sponsor screen's lists: a waiting reward (1) first, a taken
// one (2) last, every other status between.
int32_t SponsorListRank(uint8_t status);
// The chain list's order, in place: by rank, then by mission id.
void SortChainMissionList(std::vector<BasicChainMission>& missions);
// The chain list's claim mark: 1 when a record waits for its reward, else 0.
int32_t ChainRewardWaiting(const std::vector<BasicChainMission>& missions);
} // namespace game
