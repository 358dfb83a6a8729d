#pragma once
// RewardData: one gain as the reward box and the reward slots of other boxes show it: its kind
// (eRewardType) and value. RewardData_Box adds a count to a box id (the value), RewardData_Card a
// card's level, new mark, stat plus counts and copies to a character id (the value; kind CARD).
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
// Defined with the game utilities (game/core/Util.h).
enum class eRewardType : uint8_t;

class RewardData : public brask::Object
{
    BRASK_CLASS(RewardData, brask::Object)
public:
    static RewardData* New(eRewardType type, int32_t val);

    eRewardType get_RewardType() const { return m_RewardType; }
    void set_RewardType(eRewardType value) { m_RewardType = value; }
    int32_t get_Val() const { return m_Val; }
    void set_Val(int32_t value) { m_Val = value; }
    virtual void SetData(eRewardType type, int32_t val);

protected:
    eRewardType m_RewardType;
    int32_t m_Val;
};

class RewardData_Box : public RewardData
{
    BRASK_CLASS(RewardData_Box, RewardData)
public:
    static RewardData_Box* New(eRewardType type, int32_t id, int32_t cnt);
    void SetBoxData(eRewardType type, int32_t id, int32_t cnt);

    int32_t get_ID() const { return m_Val; }
    void set_ID(int32_t value) { m_Val = value; }
    int32_t Cnt;
};

class RewardData_Card : public RewardData
{
    BRASK_CLASS(RewardData_Card, RewardData)
public:
    static RewardData_Card* New(int32_t id, uint16_t lv, bool isNew, uint16_t powPlusCnt = 0, uint16_t tecPlusCnt = 0,
                                uint16_t phyPlusCnt = 0, uint16_t spdPlusCnt = 0, uint16_t cnt = 0);
    void SetCardData(int32_t id, uint16_t lv, bool isNew, uint16_t powPlusCnt = 0, uint16_t tecPlusCnt = 0,
                     uint16_t phyPlusCnt = 0, uint16_t spdPlusCnt = 0, uint16_t cnt = 0);

    int32_t get_ID() const { return m_Val; }
    void set_ID(int32_t value) { m_Val = value; }
    uint16_t Lv;
    bool IsNew;
    uint16_t POWPlusCnt;
    uint16_t TECPlusCnt;
    uint16_t PHYPlusCnt;
    uint16_t SPDPlusCnt;
    uint16_t Cnt;
};
} // namespace game

BRASK_ENUM(game::eRewardType)
