#pragma once
// InvenCard: one card the player holds (or sees on another player's side), as the card records of
// the server leave it. Built from a BasicCard or a BasicCardEx with an owner kind; SetData applies
// a BasicCard to an existing card.
#include <array>
#include <cstdint>
#include <vector>

#include "game/messages/Messages.gen.h"

namespace game
{
enum class eINVENCARD_OWN : int32_t
{
    USER = 0,
    FRIEND = 1,
    RIVAL = 2,
    NONE = 3,
};

class InvenCard
{
public:
    // The server's bonus steps per stat and clovers are clamped to these.
    static constexpr uint16_t kMaxPlusCnt = 30;
    static constexpr uint16_t kMaxClover = 99;
    static constexpr int kStoneSlots = 5;

    InvenCard() = default;
    InvenCard(const BasicCard& card, eINVENCARD_OWN owner);
    InvenCard(const BasicCardEx& card, eINVENCARD_OWN owner);

    // Applies every field of the record the client reads (iMaxExp is not read).
    void SetData(const BasicCard& card);

    int64_t Handle() const { return m_Handle; }
    int32_t Id() const { return m_Id; }
    int32_t Lv() const { return m_Lv; }
    int32_t Exp() const { return m_Exp; }
    void set_Lv(int32_t lv) { m_Lv = lv; }
    void set_Exp(int32_t exp) { m_Exp = exp; }
    void set_Favorite(bool favorite) { m_Favorite = favorite; }
    bool Favorite() const { return m_Favorite; }
    int32_t LimitBreakCnt() const { return m_LimitBreakCnt; }
    int32_t LevelBreakCnt() const { return m_LevelBreakCnt; }
    int32_t UpgradedValueCnt() const { return m_UpgradedValueCnt; }
    // POW, TEC, PHY, SPD.
    const std::array<uint16_t, 4>& PlusCnt() const { return m_PlusCnt; }
    uint16_t Clover() const { return m_Clover; }
    const std::array<uint8_t, 4>& PassiveLv() const { return m_PassiveLv; }
    const std::array<int64_t, kStoneSlots>& StoneHandles() const { return m_StoneHandles; }
    // The stones of another player's card, one entry per slot; an entry with iItemID 0 is empty.
    const std::vector<BasicItemInfo>& Stones() const { return m_Stones; }
    eINVENCARD_OWN Owner() const { return m_Owner; }
    uint8_t RivalLove() const { return m_RivalLove; }
    uint8_t BasicSkinEquip() const { return m_BasicSkinEquip; }
    uint8_t SpecialSkinEquip() const { return m_SpecialSkinEquip; }
    bool IsNew() const { return m_IsNew; }
    void set_IsNew(bool isNew) { m_IsNew = isNew; }

private:
    int64_t m_Handle = 0;
    int32_t m_Id = 0;
    int32_t m_Lv = 1;
    int32_t m_Exp = 0;
    int32_t m_LimitBreakCnt = 0;
    int32_t m_LevelBreakCnt = 0;
    int32_t m_UpgradedValueCnt = 0;
    std::array<uint16_t, 4> m_PlusCnt{};
    uint16_t m_Clover = 0;
    bool m_Favorite = false;
    std::array<uint8_t, 4> m_PassiveLv{1, 0, 0, 0};
    std::array<int64_t, kStoneSlots> m_StoneHandles{};
    std::vector<BasicItemInfo> m_Stones;
    eINVENCARD_OWN m_Owner = eINVENCARD_OWN::NONE;
    uint8_t m_RivalLove = 0;
    uint8_t m_BasicSkinEquip = 0;
    uint8_t m_SpecialSkinEquip = 0;
    bool m_IsNew = false;
};
} // namespace game
