#pragma once
// FlagManager: the named text flags the game server sets and removes at any time (SC_Flag), and
// the flags the game reads: "_AS_OPEN" (the all-star powerful-enemy match is open, its value the
// match id), "_HERO_OPEN" (the hero entry is open), "_RaidLevel" and "_BEGIN_SET". Flag ids are
// case-sensitive.
//
// HandleGenerator: the 64-bit handles of cards built on the device (the tutorial's and story
// events' opponents, the pre-match views' cards), always above every held card's handle.
#include <cstdint>
#include <map>
#include <string>

namespace game
{
class Inventory;

class FlagManager
{
public:
    static constexpr const char* c_AllStarOpen = "_AS_OPEN";
    static constexpr const char* c_HeroOpen = "_HERO_OPEN";
    static constexpr const char* c_RaidLevel = "_RaidLevel";
    static constexpr const char* c_BeginnerSet = "_BEGIN_SET";

    // Replaces an earlier value.
    void SetFlag(const std::string& id, const std::string& value) { m_FlagValues[id] = value; }
    // True when the flag existed.
    bool RemoveFlag(const std::string& id) { return m_FlagValues.erase(id) != 0; }
    void Clear() { m_FlagValues.clear(); }
    // Null when the flag does not exist.
    const std::string* GetFlag(const std::string& id) const;
    bool IsExistFlag(const std::string& id) const { return m_FlagValues.count(id) != 0; }
    // The value as a decimal 32-bit integer (an optional sign, digits, surrounding spaces); the
    // default when the flag does not exist or its value is not such a number.
    int32_t GetIntFlagVal(const std::string& id, int32_t defaultVal) const;

    bool IsAppearPowerfulEnemy() const { return IsExistFlag(c_AllStarOpen); }
    int32_t PowerfulEnemyMatchID() const { return GetIntFlagVal(c_AllStarOpen, 0); }
    bool IsEntryHero() const { return IsExistFlag(c_HeroOpen); }
    int32_t RaidLevel() const { return GetIntFlagVal(c_RaidLevel, 0); }
    // Removes "_AS_OPEN", "_HERO_OPEN" and "_RaidLevel".
    void ClearPowerfulEnemy();

private:
    std::map<std::string, std::string> m_FlagValues;
};

class HandleGenerator
{
public:
    // The process's generator.
    static HandleGenerator& Instance();
    // Raises the counter to the highest handle among the held cards; never lowers it.
    void Refresh(const Inventory& inventory);
    void Refresh();
    // The next handle.
    int64_t Gen() { return ++m_CurHandle; }
    int64_t CurHandle() const { return m_CurHandle; }
    void ResetForTests() { m_CurHandle = 0; }

private:
    int64_t m_CurHandle = 0;
};
} // namespace game
