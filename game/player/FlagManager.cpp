/*
 * Reads server flags out of a map of text values, and hands out card handles from a counter.
 * Number flags go through GetFlag and are parsed strictly, falling back to the caller's default.
 */
#include "game/player/FlagManager.h"

#include <cctype>
#include <charconv>

#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"

namespace game
{
const std::string* FlagManager::GetFlag(const std::string& id) const
{
    // The pointer refers into the map, so it must not be kept past the flag's removal.
    auto it = m_FlagValues.find(id);
    return it == m_FlagValues.end() ? nullptr : &it->second;
}

int32_t FlagManager::GetIntFlagVal(const std::string& id, int32_t defaultVal) const
{
    const std::string* value = GetFlag(id);
    if (value == nullptr)
        return defaultVal;
    const char* begin = value->data();
    const char* end = begin + value->size();
    // isspace is undefined for negative values, hence the cast.
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1])))
        --end;
    // from_chars takes a minus but not a plus.
    if (begin < end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    int32_t parsed = 0;
    const auto [at, error] = std::from_chars(begin, end, parsed, 10);
    // The whole text must be used: " +12 " gives 12, while "12a", "+-5", blank text or a value
    // beyond 32 bits gives the default.
    if (error != std::errc() || at != end || begin == end)
        return defaultVal;
    return parsed;
}

void FlagManager::ClearPowerfulEnemy()
{
    RemoveFlag(c_AllStarOpen);
    RemoveFlag(c_HeroOpen);
    RemoveFlag(c_RaidLevel);
}

HandleGenerator& HandleGenerator::Instance()
{
    // Never freed: the counter lives as long as the process.
    static HandleGenerator* generator = new HandleGenerator();
    return *generator;
}

void HandleGenerator::Refresh(const Inventory& inventory)
{
    // With the counter at 40 and held handles 12 and 57 it becomes 57, so Gen then returns 58.
    for (const auto& [handle, card] : inventory.Cards())
        if (handle > m_CurHandle)
            m_CurHandle = handle;
}

void HandleGenerator::Refresh()
{
    Refresh(PlayerState::Instance().inventory);
}
} // namespace game
