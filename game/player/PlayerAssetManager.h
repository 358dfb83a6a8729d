#pragma once
// PlayerAssetManager: the player's account values as SC_AllBasicData and the small account
// updates leave them; FlagManager: the client's flag store, values by flag id.
#include <cstdint>
#include <map>
#include <string>

#include "game/messages/Messages.gen.h"

namespace game
{
struct PlayerAssetManager
{
    // Kept as their raw field bytes; turned into text where they are shown.
    std::string accountIdBytes;
    std::string nickNameBytes;
    int32_t UserHandle = 0;
    int32_t Stamina = 0, MaxStamina = 0, Vorn = 0, MaxVorn = 0;
    int32_t StaminaRefillMs = 0, VornRefillMs = 0, Globe_RemainRefill_Time = 0;
    int64_t Gold = 0, Cash = 0, GP = 0, FP = 0;
    int32_t Level = 0;
    int64_t Exp = 0, MaxExp = 0;
    int32_t EarnedExp = 0; // the last gain
    int32_t MaxInven = 0, Cost = 0, MaxFriend = 0;
    int32_t GachaTicket = 0, DimensionStone = 0, Globe = 0, PvpScore = 0;
    uint32_t MaxScore = 0;
    int32_t Tutorial = 0, Trigger = 0, DefaultCard = 0;
    bool IsAdmin = false;
    int32_t CharChainBaseID = 0, CharChainValue = 0, CharChainPosition = 0;
    int32_t JoinCount = 0, JoinBuddyPoint = 0;
    bool BeginnerPackOffered = false;
    int32_t ClubSid = 0;
    // The thirty-day package: its day (-1 none) and its end on the caller's clock.
    int32_t MonthlyPackageDay = -1;
    double MonthlyPackageEnd = 0;
    // The daily-login reward table, the 1-based day within it and the event's end on the
    // caller's clock.
    int32_t DailyLoginTable = 0, DailyLoginDay = 0;
    double DailyEventEnd = 0;
};

class FlagManager
{
public:
    void SetFlag(const std::string& id, const std::string& value) { m_Flags[id] = value; }
    void RemoveFlag(const std::string& id) { m_Flags.erase(id); }
    void Clear() { m_Flags.clear(); }
    // Null when the flag is not set.
    const std::string* GetFlag(const std::string& id) const
    {
        auto it = m_Flags.find(id);
        return it == m_Flags.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, std::string> m_Flags;
};
} // namespace game
