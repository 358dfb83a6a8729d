#pragma once
// InvenCard: one card instance: a character row with everything the game server keeps per card
// (level, experience, limit breaks, level breaks, value upgrades, stat plus counts, clovers,
// favourite mark, specialize levels, Vorn-stone slots, worn skins). The same class serves the
// player's cards, friends' and rivals' cards, drawn cards, preview copies and the extra cards of
// empty positions. Its game stats are built in three layers: the level curve (m_Stat), the four
// basic stats with the card's own and outside bonuses, and the ten derived stats with the bonus
// of its field position and of the chain missions its team completes (InvenCardStats.cpp).
//
// InvenCardExt: null-safe helpers.
//
// Cards live on the collected heap (New...). The constructors from a server record also make a
// card in place, for a caller that only reads the record through it. A card, and what refers to
// its parts, is kept only where the collector looks: script fields and lists, the stack, GC handles
// or native containers on RootedAllocator storage.
#include <array>
#include <cstdint>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/CardListUIContentData.h"
#include "game/tables/ChainsRows.gen.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/PositionsRows.gen.h"
#include "game/tables/SkillsRows.gen.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class VornStone;
class TeamFormation;

enum class eINVENCARD_OWN : int32_t
{
    USER = 0,
    FRIEND = 1,
    RIVAL = 2,
    NONE = 3,
};

class InvenCard : public brask::Object
{
    BRASK_CLASS(InvenCard, brask::Object)
public:
    using StoneList = System::Collections::Generic::List<brask::Ref<VornStone>>;
    using EffectList = System::Collections::Generic::List<brask::Ref<EffectDB>>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using ByteArray = brask::Array<uint8_t>;
    using HandleArray = brask::Array<int64_t>;

    // The level cap from which the last Vorn-stone slot is open.
    static constexpr uint16_t LAST_SLOT_OPEN_LEVEL = 60;
    // The server's plus counts and clovers are clamped to these.
    static constexpr uint16_t kMaxPlusCnt = 30;
    static constexpr uint16_t kMaxClover = 99;
    static constexpr int kStoneSlots = 5;
    static constexpr int32_t kSpecializeLvCnt = 4;

    // ---- Construction (on the collected heap)
    // An empty card: level 0, no row.
    static InvenCard* New();
    static InvenCard* New(int64_t handle, int32_t id, uint16_t lv, int32_t exp, uint16_t limitBreakCnt,
                          uint16_t powPlusCnt, uint16_t tecPlusCnt, uint16_t phyPlusCnt, uint16_t spdPlusCnt,
                          uint8_t favorite, ByteArray* specializeLvList, HandleArray* stoneHandleList,
                          uint8_t upgValueCnt, uint8_t lvBreakCnt, uint16_t cloverCnt, bool isDummy);
    static InvenCard* New(const BasicCard& cardData, eINVENCARD_OWN _CardOwner);
    static InvenCard* New(const BasicCardEx& cardData, eINVENCARD_OWN _CardOwner);
    // A drawn card: level 1, its plus counts and clovers, nothing else.
    static InvenCard* New(const BasicGacha& gachaData);
    // A copy of the card's server state; with isDummy its stones keep their own card link.
    static InvenCard* New(InvenCard* card, bool isDummy);

    // In place, from a server record.
    InvenCard() = default;
    InvenCard(const BasicCard& cardData, eINVENCARD_OWN _CardOwner);
    InvenCard(const BasicCardEx& cardData, eINVENCARD_OWN _CardOwner);

    // Makes the parts every card has (stat record, chain set and bonus, specialize levels 1, 0, 0,
    // 0, empty stone list, list state).
    void Ctor();

    void SetData(int32_t id, uint16_t lv, int32_t exp, uint16_t limitBreakCnt, uint16_t powPlusCnt, uint16_t tecPlusCnt,
                 uint16_t phyPlusCnt, uint16_t spdPlusCnt, uint8_t favorite, ByteArray* specializeLvList,
                 HandleArray* stoneHandleList, uint8_t upgValueCnt, uint8_t lvBreakCnt, uint16_t cloverCnt);
    // The server's card update: the mapping of the record constructor.
    void SetData(const BasicCard& cardData);

    // ---- Identity
    int64_t get_Handle() const { return m_Handle; }
    void set_Handle(int64_t value) { m_Handle = value; }
    int64_t get_Key() const { return m_Handle; }
    int32_t get_UserHandle() const { return m_UserHandle; }
    void set_UserHandle(int32_t value) { m_UserHandle = value; }
    // The row's Ch_ID, 0 without a row.
    int32_t get_ID();
    // Sets the character: the row of that id, or none.
    void set_ID(int32_t id);
    Character* get_CharInfo() { return m_CharInfo; }
    void set_CharInfo(Character* row) { m_CharInfo = row; }
    eINVENCARD_OWN get_CardOwner() const { return m_CardOwner; }
    void set_CardOwner(eINVENCARD_OWN owner) { m_CardOwner = owner; }
    bool get_IsDummyCard() const { return m_IsDummyCard; }
    void set_IsDummyCard(bool value) { m_IsDummyCard = value; }
    bool get_IsNew() const { return m_IsNew; }
    void set_IsNew(bool value) { m_IsNew = value; }
    uint8_t get_Favorite() const { return m_Favorite; }
    void set_Favorite(uint8_t value) { m_Favorite = value; }
    CardListUIContentData* get_CardListRenderData() { return m_CardListRenderData; }
    void set_CardListRenderData(CardListUIContentData* value) { m_CardListRenderData = value; }
    // The row's position is a manager position.
    bool get_IsManager();

    // ---- Progression
    uint16_t get_Lv() const { return m_Lv; }
    void set_Lv(uint16_t value);
    int32_t get_Exp() const { return m_Exp; }
    // Stores max(value, 0), then levels up while below the cap and the experience reaches ReqExp.
    void set_Exp(int32_t value);
    uint8_t get_UpgradedValueCnt() const { return m_UpgradedValueCnt; }
    void set_UpgradedValueCnt(uint8_t value);
    uint16_t get_LimitBreakCnt() const { return m_LimitBreakCnt; }
    void set_LimitBreakCnt(uint16_t value) { m_LimitBreakCnt = value; }
    uint8_t get_LvBreakCnt() const { return m_LvBreakCnt; }
    void set_LvBreakCnt(uint8_t value) { m_LvBreakCnt = value; }
    int32_t get_ReqExp() const { return m_ReqExp; }
    void set_ReqExp(int32_t value) { m_ReqExp = value; }
    int32_t get_PrevReqExp() const { return m_PrevReqExp; }
    void set_PrevReqExp(int32_t value) { m_PrevReqExp = value; }
    // Recomputes the level curve's stats, the derived stats and the experience thresholds;
    // nothing at level 0 or without a row.
    void CalcStats();
    // Lowers the level while the experience is below the previous threshold (not below 1).
    void RecalcLv();
    int32_t get_TotalValue();
    uint16_t get_CurMaxLv();
    uint16_t get_DefaultMaxLv();
    bool get_IsMaxLv() { return m_Lv >= get_CurMaxLv(); }
    bool get_IsDefaultMaxLv() { return m_Lv >= get_DefaultMaxLv(); }
    float get_ExpRate();
    bool get_IsUpgradable();
    static int32_t get_MaxLimitBreakCnt() { return NumValCalculator::get_MaxLimitBreakCnt(); }
    bool get_IsLastVSSlotOpen() { return get_CurMaxLv() >= LAST_SLOT_OPEN_LEVEL; }

    // ---- Counts
    uint16_t get_POWPlusCnt() const { return m_POWPlusCnt; }
    uint16_t get_TECPlusCnt() const { return m_TECPlusCnt; }
    uint16_t get_PHYPlusCnt() const { return m_PHYPlusCnt; }
    uint16_t get_SPDPlusCnt() const { return m_SPDPlusCnt; }
    void set_POWPlusCnt(uint16_t value);
    void set_TECPlusCnt(uint16_t value);
    void set_PHYPlusCnt(uint16_t value);
    void set_SPDPlusCnt(uint16_t value);
    int32_t get_TotalPlusCnt() const { return m_POWPlusCnt + m_TECPlusCnt + m_PHYPlusCnt + m_SPDPlusCnt; }
    bool get_IsFullPlused() const;
    // 0 for a manager, else the stored count.
    uint16_t get_CloverCnt();
    void set_CloverCnt(uint16_t value);
    uint16_t get_CloverCntWithSkinInc();

    // ---- Specialize levels
    uint8_t GetSpecializeLv(int32_t idx);
    // Entry 0 stores 1 for 0. An index outside 0-3 raises IndexOutOfRangeException.
    void SetSpecializeLv(int32_t idx, uint8_t lv);
    int32_t SpecializeLvListCount() { return kSpecializeLvCnt; }
    int32_t get_CurMaxSpecializePoint() const { return m_LimitBreakCnt + m_Lv / 5 + 1; }
    int32_t get_CurRemainSpecializePoint();
    bool get_IsCanSpecializeMore() { return get_CurRemainSpecializePoint() > 0; }
    bool get_IsDidNotSpecialize() { return SpecializeSum() < 2; }
    uint16_t get_MainSkLv();
    uint16_t get_ManagerPassiveSkLv();

    // ---- Skills
    Skill* get_ActiveSkill();
    Skill* get_AceSkill();
    Skill* GetSpecializedSkill(int32_t idx);
    Skill* GetHaveSkill(int32_t SkillId);

    // ---- Vorn stones
    static int32_t get_MaxVornStoneSlotCnt() { return kStoneSlots; }
    // The entry of a slot (null for an empty slot or past the list's end).
    VornStone* GetVornStone(int32_t slotIdx);
    bool get_HasVornStone();
    StoneList* get_VornStoneList() { return m_VornStoneList; }
    // Each slot's stone handle, 0 for an empty slot.
    HandleArray* get_VornStoneHandles();
    // Refills the slots from handles: the player's stones (or new ones for unknown handles),
    // each taken from another card it sits on and linked to this card unless this is a dummy.
    void set_VornStoneHandles(HandleArray* h);

    // ---- Skins
    uint8_t get_EquipBasicSkinIdx();
    void set_EquipBasicSkinIdx(uint8_t value) { m_EquipBasicSkinIdx = value; }
    uint8_t get_EquipSpecialSkinIdx();
    void set_EquipSpecialSkinIdx(uint8_t value) { m_EquipSpecialSkinIdx = value; }
    CharacterSkin* get_EquipedSpecialSkin();
    brask::String* get_CharName();
    int32_t get_SoundID();

    // ---- Extra cards for empty positions
    static int32_t GetIDByPosition(eChPosition ePos);
    static int32_t GetIDByPosition(eChPosition ePos, eChElement eElement);
    static bool IsExtraCardID(int32_t nCardID, eChPosition ePos, eChElement eElement);
    void SetExtra(eChPosition ePos);

    // ---- Basic stats with bonuses (InvenCardStats.cpp)
    int32_t get_POWOrigin() { return m_Stat->get_POW(); }
    void set_POWOrigin(int32_t value) { m_Stat->set_POW(value); }
    int32_t get_TECOrigin() { return m_Stat->get_TEC(); }
    void set_TECOrigin(int32_t value) { m_Stat->set_TEC(value); }
    int32_t get_PHYOrigin() { return m_Stat->get_PHY(); }
    void set_PHYOrigin(int32_t value) { m_Stat->set_PHY(value); }
    int32_t get_SPDOrigin() { return m_Stat->get_SPD(); }
    void set_SPDOrigin(int32_t value) { m_Stat->set_SPD(value); }
    int32_t get_POW();
    int32_t get_TEC();
    int32_t get_PHY();
    int32_t get_SPD();
    // POW + TEC + PHY + SPD with every bonus.
    int32_t get_Capacity() { return get_POW() + get_TEC() + get_PHY() + get_SPD(); }
    float get_LimitBreakStatBonus() const { return static_cast<float>(m_LimitBreakCnt) * 0.1f + 1.0f; }
    int32_t get_IncPOWByOutside();
    int32_t get_IncTECByOutside();
    int32_t get_IncPHYByOutside();
    int32_t get_IncSPDByOutside();
    int32_t get_IncPOWByManager();
    int32_t get_IncTECByManager();
    int32_t get_IncPHYByManager();
    int32_t get_IncSPDByManager();
    int32_t get_IncStatBySkin();
    float get_AddAllAbility() const { return m_AddAllAbility; }
    float get_AddRateAllAbility() const { return m_AddRateAllAbility; }
    void InitAibility();
    void SetAddAllAibility(float _AddAllAbility) { m_AddAllAbility = _AddAllAbility; }
    void SetAddRateAllAibility(float _AddRateAllAbility) { m_AddRateAllAbility = _AddRateAllAbility; }
    // The ten derived stats before placement bonuses, from the four basic stats.
    void CalcGameStats();
    CardBasicStat* get_Stat() { return m_Stat; }

    // ---- Derived stats with the position and chain bonuses
    int32_t get_AttackOrigin() const { return m_AttackOrigin; }
    int32_t get_DefenceOrigin() const { return m_DefenceOrigin; }
    int32_t get_HitPointOrigin() const { return m_HitPointOrigin; }
    float get_MentalOrigin() const { return m_MentalOrigin; }
    int32_t get_OrganicOrigin() const { return m_OrganicOrigin; }
    int32_t get_ActionSpeedOrigin() const { return m_ActionSpeedOrigin; }
    float get_SwiftChanceOrigin() const { return m_SwiftChanceOrigin; }
    float get_CounterChanceOrigin() const { return m_CounterChanceOrigin; }
    int32_t get_PassOrigin() const { return m_PassOrigin; }
    int32_t get_StealOrigin() const { return m_StealOrigin; }
    int32_t get_Attack();
    int32_t get_Defence();
    int32_t get_HitPoint();
    float get_Mental();
    int32_t get_Organic();
    int32_t get_ActionSpeed();
    float get_SwiftChance();
    float get_CounterChance();
    int32_t get_Pass();
    int32_t get_Steal();

    // ---- Position bonus
    // The first expert position of the row whose Position row lies on line pos at index idx, or
    // none.
    void CheckPositionBonus(eChPosition pos, int32_t idx);
    void SetPositionBonusInfo(Position* info) { m_PositionBonusInfo = info; }
    void ResetPositionBonusInfo() { m_PositionBonusInfo = nullptr; }
    Position* get_PositionBonusInfo() { return m_PositionBonusInfo; }
    // 1 (0 for a critical value) plus twice the bonus on the main expert position, one and a half
    // times on another.
    float CalcPostionBonusValue(float originVal, bool isCritical);

    // ---- Chain effects
    void ResetChainEff();
    // Adds the effect's row once; an effect without a row adds nothing.
    void AddChainEff(eCnEffect eff);
    // The chain missions this card's character has completed whose partners stand on the card's
    // team (or are the friend card), or among the opposing cards (enemyCardList: the opposing
    // match cards' own cards), by each effect's condition. A card that is not on userTeam (and
    // not said to be) gets none.
    void CalcChainEff(TeamFormation* userTeam, InvenCard* friendCard, CardList* enemyCardList,
                      bool isThisCardOnUserTeam, bool bIncludePVP);
    EffectList* get_ChainEffList() { return m_ChainEffList; }
    EffectDB* get_ChainEffBonusInfo() { return m_ChainEffBonusInfo; }

    // Sorting weight for automatic team building.
    float get_DeployPriority();

    // ---- The reading of the server record kept by the reply appliers and their tests
    int64_t Handle() const { return m_Handle; }
    // The character id as last set (also when the design data has no row for it).
    int32_t Id() const { return m_RecordId; }
    int32_t Lv() const { return m_Lv; }
    int32_t Exp() const { return m_Exp; }
    bool Favorite() const { return m_Favorite != 0; }
    int32_t LimitBreakCnt() const { return m_LimitBreakCnt; }
    int32_t LevelBreakCnt() const { return m_LvBreakCnt; }
    int32_t UpgradedValueCnt() const { return m_UpgradedValueCnt; }
    // POW, TEC, PHY, SPD.
    std::array<uint16_t, 4> PlusCnt() const { return {m_POWPlusCnt, m_TECPlusCnt, m_PHYPlusCnt, m_SPDPlusCnt}; }
    uint16_t Clover() const { return m_CloverCnt; }
    std::array<uint8_t, 4> PassiveLv() const;
    std::array<int64_t, kStoneSlots> StoneHandles() const;
    // The stones of another player's card as the server sent them, one per slot (empty slots
    // zero).
    std::vector<BasicItemInfo> Stones() const;
    eINVENCARD_OWN Owner() const { return m_CardOwner; }
    int32_t RivalLove() const { return m_RivalCardLove; }
    uint8_t BasicSkinEquip() const { return m_EquipBasicSkinIdx; }
    uint8_t SpecialSkinEquip() const { return m_EquipSpecialSkinIdx; }
    bool IsNew() const { return m_IsNew; }

    // ---- Fields, in the card's order
    eINVENCARD_OWN m_CardOwner;
    int32_t m_RivalCardLove;
    uint8_t m_EquipBasicSkinIdx;
    uint8_t m_EquipSpecialSkinIdx;
    uint16_t m_Lv;
    int32_t m_Exp;
    brask::Ref<CardBasicStat> m_Stat;
    // One record shared by every card while CalcGameStats runs.
    static inline brask::Ref<CardBasicStat> m_DummyStat;
    uint16_t m_POWPlusCnt;
    uint16_t m_TECPlusCnt;
    uint16_t m_PHYPlusCnt;
    uint16_t m_SPDPlusCnt;
    uint16_t m_CloverCnt;
    brask::Ref<Position> m_PositionBonusInfo;
    brask::Ref<EffectList> m_ChainEffList;
    brask::Ref<EffectDB> m_ChainEffBonusInfo;
    brask::Ref<ByteArray> m_SpecializeLvList;
    brask::Ref<StoneList> m_VornStoneList;
    uint8_t m_UpgradedValueCnt;
    int64_t m_Handle;
    int32_t m_UserHandle;
    bool m_IsDummyCard;
    bool m_IsNew;
    brask::Ref<Character> m_CharInfo;
    float m_AddAllAbility;
    float m_AddRateAllAbility;
    int32_t m_AttackOrigin;
    int32_t m_DefenceOrigin;
    int32_t m_HitPointOrigin;
    float m_MentalOrigin;
    int32_t m_OrganicOrigin;
    int32_t m_ActionSpeedOrigin;
    float m_SwiftChanceOrigin;
    float m_CounterChanceOrigin;
    int32_t m_PassOrigin;
    int32_t m_StealOrigin;
    int32_t m_ReqExp;
    int32_t m_PrevReqExp;
    uint8_t m_Favorite;
    brask::Ref<CardListUIContentData> m_CardListRenderData;
    uint16_t m_LimitBreakCnt;
    uint8_t m_LvBreakCnt;
    int32_t m_RecordId;

private:
    void MakeInPlace();
    void InitFromRecord(const BasicCard& cardData, eINVENCARD_OWN owner);
    void InitFromRecord(const BasicCardEx& cardData, eINVENCARD_OWN owner);
    int32_t SpecializeSum();
    // The managers' talent bonus of an effect for this card.
    int32_t ManagerBonus(eSKEFFECT effect);
    // One basic stat with its plus count, limit breaks, skin, managers and match bonuses.
    int32_t WithBonuses(int32_t base, uint16_t plusCnt, int32_t byManager);
};

namespace InvenCardExt
{
// The card's handle, 0 for no card.
int64_t GetHandleSafe(InvenCard* card);
// The row's Ch_Position, NONE for no card.
eChPosition GetPositionSafe(InvenCard* card);
} // namespace InvenCardExt
} // namespace game
