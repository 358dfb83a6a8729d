/*
 * Holds one character card: its table row, level and experience, plus counts, skill levels and the
 * stones in its slots. Records, gacha results and copies all end in the long SetData, which finds
 * the row first, computes the stats and experience limits next, and only then applies experience
 * and stones. A change of level or upgrade count goes through CalcStats, which refreshes the
 * limits that set_Exp, RecalcLv and get_ExpRate compare with. Stones are shared with
 * VornStoneInventory and point back at the card that wears them, so setting the slots of one card
 * can change another. A card whose id has no row still exists, but many getters raise a
 * null-reference exception on it.
 */
#include "game/player/InvenCard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/player/CharSkinManager.h"
#include "game/player/VornStone.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
InvenCard::ByteArray* SpecializeFrom(const uint8_t (&levels)[4])
{
    InvenCard::ByteArray* list = InvenCard::ByteArray::New(4);
    for (uintptr_t i = 0; i < 4; ++i)
        (*list)[i] = levels[i];
    return list;
}

// Zero handles are copied too, so an empty slot keeps its position in the list.
InvenCard::HandleArray* HandlesFrom(const int64_t* handles, int count)
{
    InvenCard::HandleArray* list = InvenCard::HandleArray::New(static_cast<uintptr_t>(count));
    for (int i = 0; i < count; ++i)
        (*list)[static_cast<uintptr_t>(i)] = handles[i];
    return list;
}

// The limit breaks of a record: its skill level less one. A record with skill level 0 (which the
// server never sends for a real card) counts as no limit break instead of wrapping around.
uint16_t LimitBreaksOf(const BasicCard& cardData)
{
    if (cardData.iSkillLv == 0)
    {
        KestoEngine::Debug::Log(brask::String::New("The card " + std::to_string(cardData.iHandle) +
                                                   " came with skill level 0; it has no limit break"));
        return 0;
    }
    // Skill level 1 is the unbroken state, so a record with skill level 3 gives 2 limit breaks.
    return static_cast<uint16_t>(cardData.iSkillLv - 1);
}
} // namespace

// ---- Construction

void InvenCard::Ctor()
{
    // These objects must exist before SetData runs: CalcStats writes into m_Stat, SetSpecializeLv
    // into the level list, and set_VornStoneHandles walks the old stone list before it fills the
    // new one.
    m_Stat = CardBasicStat::New();
    m_ChainEffList = EffectList::New();
    m_ChainEffBonusInfo = EffectDB::New();
    m_ChainEffBonusInfo->ClearBonus();
    m_SpecializeLvList = ByteArray::New(kSpecializeLvCnt);
    (*m_SpecializeLvList)[0] = 1;
    m_VornStoneList = StoneList::New();
    m_CardListRenderData = CardListUIContentData::New(0, false, std::nullopt, eSortCategory::LV, false);
}

// The card comes back without an id, handle or level; the other overloads start from this one and
// fill it in.
InvenCard* InvenCard::New()
{
    InvenCard* card = brask::NewObject<InvenCard>();
    card->Ctor();
    return card;
}

InvenCard* InvenCard::New(int64_t handle, int32_t id, uint16_t lv, int32_t exp, uint16_t limitBreakCnt,
                          uint16_t powPlusCnt, uint16_t tecPlusCnt, uint16_t phyPlusCnt, uint16_t spdPlusCnt,
                          uint8_t favorite, ByteArray* specializeLvList, HandleArray* stoneHandleList,
                          uint8_t upgValueCnt, uint8_t lvBreakCnt, uint16_t cloverCnt, bool isDummy)
{
    InvenCard* card = New();
    // The handle and the dummy flag go in before SetData, because set_VornStoneHandles reads both
    // to decide whether this card may take a stone from another one.
    card->m_Handle = handle;
    card->m_IsDummyCard = isDummy;
    card->SetData(id, lv, exp, limitBreakCnt, powPlusCnt, tecPlusCnt, phyPlusCnt, spdPlusCnt, favorite,
                  specializeLvList, stoneHandleList, upgValueCnt, lvBreakCnt, cloverCnt);
    return card;
}

InvenCard* InvenCard::New(const BasicCard& cardData, eINVENCARD_OWN _CardOwner)
{
    InvenCard* card = New();
    card->InitFromRecord(cardData, _CardOwner);
    return card;
}

InvenCard* InvenCard::New(const BasicCardEx& cardData, eINVENCARD_OWN _CardOwner)
{
    InvenCard* card = New();
    card->InitFromRecord(cardData, _CardOwner);
    return card;
}

// A drawn card has no inventory handle yet, so it gets 0. It starts at level 1 with no experience;
// the null lists leave the first specialize level at 1 and the stone slots empty.
InvenCard* InvenCard::New(const BasicGacha& gachaData)
{
    return New(0, gachaData.card_id, 1, 0, 0, gachaData.iPOWplusCnt, gachaData.iTECplusCnt, gachaData.iPHYplusCnt,
               gachaData.iSPDplusCnt, 0, nullptr, nullptr, 0, 0, gachaData.iClover, false);
}

// The copy keeps the handle of its source, which is how set_VornStoneHandles recognises the two as
// the same card. Owner, skin indices and rival love are not carried over. With isDummy set, the
// copy lists the stones without becoming their wearer.
InvenCard* InvenCard::New(InvenCard* card, bool isDummy)
{
    ByteArray* specialize = ByteArray::New(kSpecializeLvCnt);
    for (uintptr_t i = 0; i < kSpecializeLvCnt; ++i)
        (*specialize)[i] = (*card->m_SpecializeLvList)[i];
    return New(card->m_Handle, card->get_ID(), card->m_Lv, card->m_Exp, card->m_LimitBreakCnt, card->m_POWPlusCnt,
               card->m_TECPlusCnt, card->m_PHYPlusCnt, card->m_SPDPlusCnt, card->m_Favorite, specialize,
               card->get_VornStoneHandles(), card->m_UpgradedValueCnt, card->m_LvBreakCnt, card->get_CloverCnt(),
               isDummy);
}

// Builds the card in memory the caller provides instead of through NewObject, so MakeInPlace has
// to do the runtime's share before the record is read.
InvenCard::InvenCard(const BasicCard& cardData, eINVENCARD_OWN _CardOwner)
{
    MakeInPlace();
    InitFromRecord(cardData, _CardOwner);
}

InvenCard::InvenCard(const BasicCardEx& cardData, eINVENCARD_OWN _CardOwner)
{
    MakeInPlace();
    InitFromRecord(cardData, _CardOwner);
}

// The order matters: zeroing comes first, since it would wipe the objects Ctor creates, and the
// header is in place before Ctor fills the fields.
void InvenCard::MakeInPlace()
{
    // Every field starts zero, as on the collected heap, where the runtime hands out zeroed
    // memory; the object header (after the C++ vtable pointer) names the class.
    std::memset(reinterpret_cast<char*>(this) + sizeof(brask::Object), 0, sizeof(InvenCard) - sizeof(brask::Object));
    brask::InitHeader(this, StaticClass());
    Ctor();
}

void InvenCard::InitFromRecord(const BasicCard& cardData, eINVENCARD_OWN owner)
{
    // Set ahead of SetData, which compares handles when it moves stones between cards.
    m_Handle = cardData.iHandle;
    m_IsDummyCard = false;
    SetData(cardData);
    m_CardOwner = owner;
}

void InvenCard::InitFromRecord(const BasicCardEx& cardData, eINVENCARD_OWN owner)
{
    // The basic part goes first because it fills the stone list from handles; the list is then
    // replaced by the stones the extended record carries.
    InitFromRecord(cardData.basic_card, owner);
    m_RivalCardLove = cardData.iLove;
    m_EquipBasicSkinIdx = cardData.basic_skin_equip;
    m_EquipSpecialSkinIdx = cardData.special_skin_equip;
    // Another player's stones come by value and stay out of the player's stone inventory.
    m_VornStoneList->Clear();
    // An item id of 0 marks an empty slot and is stored as null, so each stone keeps the slot
    // index it has in the record.
    for (const BasicItemInfo& item : cardData.iItemInfo)
        m_VornStoneList->Add(item.iItemID == 0 ? nullptr : VornStone::New(item));
}

// Rewrites the card from plain values. Null lists are treated differently: a null level list
// leaves the current specialize levels alone, while a null handle list empties the stone slots.
void InvenCard::SetData(int32_t id, uint16_t lv, int32_t exp, uint16_t limitBreakCnt, uint16_t powPlusCnt,
                        uint16_t tecPlusCnt, uint16_t phyPlusCnt, uint16_t spdPlusCnt, uint8_t favorite,
                        ByteArray* specializeLvList, HandleArray* stoneHandleList, uint8_t upgValueCnt,
                        uint8_t lvBreakCnt, uint16_t cloverCnt)
{
    // The row must be known before CalcStats, which does nothing without one.
    set_ID(id);
    m_LimitBreakCnt = limitBreakCnt;
    m_POWPlusCnt = std::min(powPlusCnt, kMaxPlusCnt);
    m_TECPlusCnt = std::min(tecPlusCnt, kMaxPlusCnt);
    m_PHYPlusCnt = std::min(phyPlusCnt, kMaxPlusCnt);
    m_SPDPlusCnt = std::min(spdPlusCnt, kMaxPlusCnt);
    m_CloverCnt = std::min(cloverCnt, kMaxClover);
    m_LvBreakCnt = lvBreakCnt;
    // Upgrade count and level are written straight to the fields, so the stats are computed once,
    // with both new values, instead of once per setter.
    m_UpgradedValueCnt = upgValueCnt;
    m_Lv = lv;
    CalcStats();
    // Runs after CalcStats because its level-up loop compares with m_ReqExp, which has to belong
    // to the level just set. The card can therefore end above the level passed in.
    set_Exp(exp);
    m_Favorite = favorite;
    if (specializeLvList != nullptr)
    {
        // A list that is too long raises before any level is written, though the fields above have
        // already changed. A shorter list replaces only the first entries.
        if (specializeLvList->Length() > kSpecializeLvCnt)
            brask::RaiseIndexOutOfRange();
        for (uintptr_t i = 0; i < specializeLvList->Length(); ++i)
            SetSpecializeLv(static_cast<int32_t>(i), (*specializeLvList)[i]);
    }
    set_VornStoneHandles(stoneHandleList);
}

void InvenCard::SetData(const BasicCard& cardData)
{
    SetData(cardData.iId, cardData.iLv, cardData.iExp, LimitBreaksOf(cardData), cardData.iPOWplusCnt,
            cardData.iTECplusCnt, cardData.iPHYplusCnt, cardData.iSPDplusCnt, cardData.iFavorite,
            SpecializeFrom(cardData.iPassiveLv), HandlesFrom(cardData.iItemHandle, kStoneSlots),
            cardData.iSpecialEnchantLv, cardData.iOverdriveLv, cardData.iClover);
}

// ---- Identity

int32_t InvenCard::get_ID()
{
    // Gives 0 when the id has no row, even though m_RecordId still holds the id that was asked
    // for.
    return m_CharInfo != nullptr ? m_CharInfo->get_Ch_ID() : 0;
}

// Only the row changes here; stats and experience limits stay those of the former row until
// CalcStats runs.
void InvenCard::set_ID(int32_t id)
{
    m_RecordId = id;
    m_CharInfo = TableHolders::GetCharacter(id);
}

// Raises a null-reference exception for a card without a row, and so do the getters that ask this
// first, such as get_CloverCnt and get_MainSkLv.
bool InvenCard::get_IsManager()
{
    return eChPositionExt::IsManager(brask::Ref<Character>(m_CharInfo)->get_Ch_Position());
}

// ---- Progression

void InvenCard::set_Lv(uint16_t value)
{
    m_Lv = value;
    CalcStats();
}

// Experience is a running total, not reset at each level. If level 1 needs 100 and level 2 needs
// 250, a total of 260 takes a level 1 card to level 3, provided the level cap allows it and level
// 3 needs more than 260. Negative input counts as 0. The level only rises here; RecalcLv lowers
// it.
void InvenCard::set_Exp(int32_t value)
{
    m_Exp = std::max(value, 0);
    while (m_Lv < get_CurMaxLv() && m_Exp >= m_ReqExp)
    {
        ++m_Lv;
        // Refreshes m_ReqExp for the new level; without it the loop would test the old limit again
        // and run on to the cap.
        CalcStats();
    }
}

// Moves the stats, the experience limits and the level cap, but leaves m_Lv as it is; set_Exp or
// RecalcLv brings the level back in line with the experience.
void InvenCard::set_UpgradedValueCnt(uint8_t value)
{
    m_UpgradedValueCnt = value;
    CalcStats();
}

void InvenCard::CalcStats()
{
    // At level 0 or without a row nothing is computed, and the previous stats and limits stay.
    if (m_Lv == 0 || m_CharInfo == nullptr)
        return;
    Character* row = m_CharInfo;
    m_Stat->SetData(NumValCalculator::CalcPOW(m_Lv, row, m_UpgradedValueCnt),
                    NumValCalculator::CalcTEC(m_Lv, row, m_UpgradedValueCnt),
                    NumValCalculator::CalcPHY(m_Lv, row, m_UpgradedValueCnt),
                    NumValCalculator::CalcSPD(m_Lv, row, m_UpgradedValueCnt));
    CalcGameStats();
    // The two limits bracket the current level: m_PrevReqExp is the total at which it began,
    // m_ReqExp the total at which the next one starts.
    m_ReqExp = NumValCalculator::CalcReqExp(m_Lv, row, m_UpgradedValueCnt);
    m_PrevReqExp = NumValCalculator::CalcReqExp(m_Lv - 1, row, m_UpgradedValueCnt);
}

// The counterpart of the loop in set_Exp, for experience that no longer covers the level. With 180
// experience at level 3, which began at 250, the card drops to level 2 if that began at 100. It
// stops at level 1.
void InvenCard::RecalcLv()
{
    while (m_Lv >= 2 && m_PrevReqExp > m_Exp)
    {
        --m_Lv;
        CalcStats();
    }
}

int32_t InvenCard::get_TotalValue()
{
    return brask::Ref<Character>(m_CharInfo)->get_Ch_Value() + m_UpgradedValueCnt;
}

// The cap with the upgrades counted in, where get_DefaultMaxLv uses the row's own value. Without a
// row it is 0, so set_Exp raises no level.
uint16_t InvenCard::get_CurMaxLv()
{
    if (m_CharInfo == nullptr)
        return 0;
    return NumValCalculator::CalcMaxLv(get_TotalValue(), m_CharInfo->get_IsRecallReward(),
                                       m_CharInfo->get_Ch_Sorttype_Enum());
}

uint16_t InvenCard::get_DefaultMaxLv()
{
    if (m_CharInfo == nullptr)
        return 0;
    return NumValCalculator::CalcMaxLv(m_CharInfo->get_Ch_Value(), m_CharInfo->get_IsRecallReward(),
                                       m_CharInfo->get_Ch_Sorttype_Enum());
}

float InvenCard::get_ExpRate()
{
    // At the top level there is no next limit to progress towards, so the bar is simply full.
    if (get_IsMaxLv())
        return 1.0f;
    // Progress within the current level only: 150 experience between the limits 100 and 300 gives
    // 50 / 200, or 0.25.
    return static_cast<float>(m_Exp - m_PrevReqExp) / static_cast<float>(m_ReqExp - m_PrevReqExp);
}

bool InvenCard::get_IsUpgradable()
{
    // The manager check goes first; it raises when there is no row, so m_CharInfo can be used
    // directly after it.
    if (get_IsManager() || m_CharInfo->get_IsRecallReward())
        return false;
    // A total value of 5 can still be upgraded once more, 6 cannot.
    return get_DefaultMaxLv() > 1 && get_TotalValue() < 6;
}

// ---- Counts

void InvenCard::set_POWPlusCnt(uint16_t value)
{
    // Values above the limit are cut to it without notice, and unlike set_Lv no stats are
    // recomputed; the other three plus setters work the same way.
    m_POWPlusCnt = std::min(value, kMaxPlusCnt);
}

void InvenCard::set_TECPlusCnt(uint16_t value)
{
    m_TECPlusCnt = std::min(value, kMaxPlusCnt);
}

void InvenCard::set_PHYPlusCnt(uint16_t value)
{
    m_PHYPlusCnt = std::min(value, kMaxPlusCnt);
}

void InvenCard::set_SPDPlusCnt(uint16_t value)
{
    m_SPDPlusCnt = std::min(value, kMaxPlusCnt);
}

bool InvenCard::get_IsFullPlused() const
{
    return m_POWPlusCnt >= kMaxPlusCnt && m_TECPlusCnt >= kMaxPlusCnt && m_PHYPlusCnt >= kMaxPlusCnt &&
           m_SPDPlusCnt >= kMaxPlusCnt;
}

uint16_t InvenCard::get_CloverCnt()
{
    // A manager's stored count is hidden, not cleared. A copy made from a manager card reads this
    // getter and so stores 0.
    return get_IsManager() ? 0 : m_CloverCnt;
}

void InvenCard::set_CloverCnt(uint16_t value)
{
    m_CloverCnt = std::min(value, kMaxClover);
}

uint16_t InvenCard::get_CloverCntWithSkinInc()
{
    // Added up as a 32-bit value and capped before narrowing, so a large skin bonus cannot wrap
    // around.
    const int32_t total = get_CloverCnt() + CharSkinManager::get_Instance()->GetIncCloverBySkin(this);
    return static_cast<uint16_t>(std::min<int32_t>(total, kMaxClover));
}

// ---- Specialize levels

uint8_t InvenCard::GetSpecializeLv(int32_t idx)
{
    return (*m_SpecializeLvList)[static_cast<uintptr_t>(idx)];
}

// The first entry is the main skill's level, which is at least 1: storing 0 at index 0 gives 1,
// while 0 at index 2 stays 0.
void InvenCard::SetSpecializeLv(int32_t idx, uint8_t lv)
{
    (*m_SpecializeLvList)[static_cast<uintptr_t>(idx)] = (idx == 0 && lv == 0) ? 1 : lv;
}

// The first entry counts as well, so a fresh card already sums to 1.
int32_t InvenCard::SpecializeSum()
{
    int32_t sum = 0;
    for (uint8_t lv : *m_SpecializeLvList)
        sum += lv;
    return sum;
}

int32_t InvenCard::get_CurRemainSpecializePoint()
{
    // Levels that add up to more than the current maximum give 0, not a negative remainder.
    return std::max(get_CurMaxSpecializePoint() - SpecializeSum(), 0);
}

uint16_t InvenCard::get_MainSkLv()
{
    // Managers do not use the specialize list: the level is 1 while the row can still evolve and 2
    // once it cannot.
    if (get_IsManager())
        return m_CharInfo->get_IsEvolutionable() ? 1 : 2;
    return GetSpecializeLv(0);
}

uint16_t InvenCard::get_ManagerPassiveSkLv()
{
    // One above the limit breaks, so 2 limit breaks give level 3; cards that are not managers have
    // no such skill and get 0.
    return get_IsManager() ? static_cast<uint16_t>(m_LimitBreakCnt + 1) : 0;
}

// ---- Skills

Skill* InvenCard::get_ActiveSkill()
{
    return TableHolders::GetSkill(brask::Ref<Character>(m_CharInfo)->get_Skill_Main_ID());
}

Skill* InvenCard::get_AceSkill()
{
    return TableHolders::GetSkill(brask::Ref<Character>(m_CharInfo)->get_Skill_Ace_ID());
}

Skill* InvenCard::GetSpecializedSkill(int32_t idx)
{
    brask::Array<int32_t>* ids = brask::Ref<Character>(m_CharInfo)->m_Skill_IDs;
    return TableHolders::GetSkill((*ids)[static_cast<uintptr_t>(idx)]);
}

// Returns the skill only if this card has it, as its main skill or in the row's skill list. An id
// missing from the skill table gives null before the row is looked at.
Skill* InvenCard::GetHaveSkill(int32_t SkillId)
{
    Skill* skill = TableHolders::GetSkill(SkillId);
    if (skill == nullptr)
        return nullptr;
    Character* row = brask::Ref<Character>(m_CharInfo);
    if (SkillId == row->get_Skill_Main_ID())
        return get_ActiveSkill();
    for (int32_t id : *row->m_Skill_IDs)
        if (id == SkillId)
            return skill;
    return nullptr;
}

// ---- Vorn stones

VornStone* InvenCard::GetVornStone(int32_t slotIdx)
{
    if (slotIdx < 0)
        brask::RaiseIndexOutOfRange();
    // The list can be shorter than the number of slots, for instance empty after a null handle
    // list, so an index past its end means an empty slot and not an error.
    if (slotIdx >= m_VornStoneList->get_Count())
        return nullptr;
    return m_VornStoneList->get_Item(slotIdx);
}

bool InvenCard::get_HasVornStone()
{
    for (int32_t i = 0; i < m_VornStoneList->get_Count(); ++i)
        if (m_VornStoneList->get_Item(i) != nullptr)
            return true;
    return false;
}

// One entry per slot with 0 for an empty one, the same form set_VornStoneHandles takes, so the
// result can be handed to another card.
InvenCard::HandleArray* InvenCard::get_VornStoneHandles()
{
    HandleArray* handles = HandleArray::New(static_cast<uintptr_t>(m_VornStoneList->get_Count()));
    for (int32_t i = 0; i < m_VornStoneList->get_Count(); ++i)
    {
        VornStone* stone = m_VornStoneList->get_Item(i);
        (*handles)[static_cast<uintptr_t>(i)] = stone != nullptr ? stone->get_Handle() : 0;
    }
    return handles;
}

// Replaces all slots in two passes: first the stones that leave are released, then the new list is
// built from the handles. Null empties every slot.
void InvenCard::set_VornStoneHandles(HandleArray* h)
{
    for (int32_t i = 0; i < m_VornStoneList->get_Count(); ++i)
    {
        VornStone* stone = m_VornStoneList->get_Item(i);
        if (stone == nullptr)
            continue;
        // A stone whose handle is also in the new list keeps its wearer; with a null list none is
        // kept.
        const bool kept = h != nullptr && std::find(h->begin(), h->end(), stone->get_Handle()) != h->end();
        if (!kept)
            stone->set_CardInfo(nullptr);
    }
    // Cleared only after the pass above, which needs the old entries to release their stones.
    m_VornStoneList->Clear();
    if (h == nullptr)
        return;
    for (int64_t handle : *h)
    {
        if (handle == 0)
        {
            m_VornStoneList->Add(nullptr);
            continue;
        }
        VornStone* stone = VornStoneInventory::get_Instance()->GetVornStone(handle);
        // A handle the stone inventory does not know gets a stand-alone stone, so the slot still
        // shows as filled.
        if (stone == nullptr)
            stone = VornStone::New(handle, 0, 1, false);
        // Dummy cards only list the stones, so showing one does not pull a stone out of the real
        // card.
        if (!m_IsDummyCard)
        {
            // A stone sits in one card's slot: the card it leaves keeps an empty slot (a card with
            // this card's handle is a copy of it and keeps its entry).
            InvenCard* wearer = stone->get_CardInfo();
            if (wearer != nullptr && wearer != this && wearer->m_Handle != m_Handle)
            {
                StoneList* slots = wearer->m_VornStoneList;
                // Slots are emptied in place so the later ones do not shift: when A moves away, a
                // wearer with [A, B] is left with [null, B].
                for (int32_t i = 0; i < slots->get_Count(); ++i)
                    if (slots->get_Item(i) == stone)
                        slots->set_Item(i, nullptr);
            }
            stone->set_CardInfo(this);
        }
        m_VornStoneList->Add(stone);
    }
}

// ---- Skins

uint8_t InvenCard::get_EquipBasicSkinIdx()
{
    // The user's skins are kept per character number, not per card, so the index is refreshed from
    // CharSkinManager on each read. Cards of other owners, or characters without an entry, return
    // the index stored last.
    if (m_CardOwner == eINVENCARD_OWN::USER && m_CharInfo != nullptr)
        if (EquipedSkinInfo* info = CharSkinManager::get_Instance()->GetInfo(m_CharInfo->get_Ch_Number()))
            m_EquipBasicSkinIdx = info->basic_skin;
    return m_EquipBasicSkinIdx;
}

uint8_t InvenCard::get_EquipSpecialSkinIdx()
{
    if (m_CardOwner == eINVENCARD_OWN::USER && m_CharInfo != nullptr)
        if (EquipedSkinInfo* info = CharSkinManager::get_Instance()->GetInfo(m_CharInfo->get_Ch_Number()))
            m_EquipSpecialSkinIdx = info->special_skin;
    return m_EquipSpecialSkinIdx;
}

CharacterSkin* InvenCard::get_EquipedSpecialSkin()
{
    // Special skin index 0 means none is worn. Otherwise the skin is looked up by the basic and
    // special index together, and null is returned when the row has no such pair; get_CharName and
    // get_SoundID then fall back to the row.
    const uint8_t special = get_EquipSpecialSkinIdx();
    if (special == 0)
        return nullptr;
    Character* basic = nullptr;
    CharacterSkin* skin = nullptr;
    if (!brask::Ref<Character>(m_CharInfo)->GetSkin(get_EquipBasicSkinIdx(), special, basic, skin))
        return nullptr;
    return skin;
}

brask::String* InvenCard::get_CharName()
{
    if (CharacterSkin* skin = get_EquipedSpecialSkin())
        return TableHolders::GetText(skin->get_skinName_id_Symbol());
    return TableHolders::GetText(brask::Ref<Character>(m_CharInfo)->get_Ch_Name_ID_Symbol());
}

int32_t InvenCard::get_SoundID()
{
    if (CharacterSkin* skin = get_EquipedSpecialSkin())
        return skin->get_sound_id();
    return brask::Ref<Character>(m_CharInfo)->get_Ch_Sound_ID();
}

// ---- Extra cards

int32_t InvenCard::GetIDByPosition(eChPosition ePos)
{
    switch (ePos)
    {
        case eChPosition::FW: return 10501;
        case eChPosition::MF: return 10502;
        case eChPosition::DF: return 10503;
        case eChPosition::GK: return 10504;
        default: return 0;
    }
}

// The element shifts the position's id by a multiple of 1000: DF with light is 10503 + 3000 =
// 13503. Elements not listed leave the id unshifted.
int32_t InvenCard::GetIDByPosition(eChPosition ePos, eChElement eElement)
{
    int32_t add = 0;
    switch (eElement)
    {
        case eChElement::electric: add = 1000; break;
        case eChElement::wind: add = 2000; break;
        case eChElement::light: add = 3000; break;
        case eChElement::darkness: add = 4000; break;
        default: break;
    }
    return GetIDByPosition(ePos) + add;
}

bool InvenCard::IsExtraCardID(int32_t nCardID, eChPosition ePos, eChElement eElement)
{
    return nCardID == GetIDByPosition(ePos, eElement);
}

void InvenCard::SetExtra(eChPosition ePos)
{
    set_ID(GetIDByPosition(ePos));
    // The level is written directly and the stats computed before set_Exp, so the 1 experience is
    // compared with the limit of level 1.
    m_Lv = 1;
    CalcStats();
    set_Exp(1);
    m_LimitBreakCnt = 0;
    m_POWPlusCnt = 0;
    m_TECPlusCnt = 0;
    m_Favorite = 0;
}

// ---- The server record as read

std::array<uint8_t, 4> InvenCard::PassiveLv() const
{
    const ByteArray& list = *m_SpecializeLvList;
    return {list[0], list[1], list[2], list[3]};
}

// Always kStoneSlots entries: missing slots read 0, and handles beyond the last slot are left out.
// The cast is needed because the getter is not const, though it only reads the list.
std::array<int64_t, InvenCard::kStoneSlots> InvenCard::StoneHandles() const
{
    std::array<int64_t, kStoneSlots> handles{};
    HandleArray* list = const_cast<InvenCard*>(this)->get_VornStoneHandles();
    for (uintptr_t i = 0; i < list->Length() && i < handles.size(); ++i)
        handles[i] = (*list)[i];
    return handles;
}

std::vector<BasicItemInfo> InvenCard::Stones() const
{
    std::vector<BasicItemInfo> stones;
    for (int32_t i = 0; i < m_VornStoneList->get_Count(); ++i)
    {
        VornStone* stone = m_VornStoneList->get_Item(i);
        // An empty slot becomes a zeroed record, whose item id 0 InitFromRecord turns back into an
        // empty slot.
        stones.push_back(stone != nullptr ? stone->ToItemInfo() : BasicItemInfo{});
    }
    return stones;
}

// Describes the class to the script runtime, pairing field names with members and naming Ctor as
// the constructor; a renamed member needs its entry here changed too.
void InvenCard::Register(brask::ClassBuilder<InvenCard>& c)
{
    c.Name("", "InvenCard")
        .Field("m_RivalCardLove", &InvenCard::m_RivalCardLove, BRASK_FIELD_PRIVATE)
        .Field("m_EquipBasicSkinIdx", &InvenCard::m_EquipBasicSkinIdx, BRASK_FIELD_PRIVATE)
        .Field("m_EquipSpecialSkinIdx", &InvenCard::m_EquipSpecialSkinIdx, BRASK_FIELD_PRIVATE)
        .Field("m_Lv", &InvenCard::m_Lv, BRASK_FIELD_PRIVATE)
        .Field("m_Exp", &InvenCard::m_Exp, BRASK_FIELD_PRIVATE)
        .Field("m_Stat", &InvenCard::m_Stat, BRASK_FIELD_PRIVATE)
        .Field("m_POWPlusCnt", &InvenCard::m_POWPlusCnt, BRASK_FIELD_PRIVATE)
        .Field("m_TECPlusCnt", &InvenCard::m_TECPlusCnt, BRASK_FIELD_PRIVATE)
        .Field("m_PHYPlusCnt", &InvenCard::m_PHYPlusCnt, BRASK_FIELD_PRIVATE)
        .Field("m_SPDPlusCnt", &InvenCard::m_SPDPlusCnt, BRASK_FIELD_PRIVATE)
        .Field("m_CloverCnt", &InvenCard::m_CloverCnt, BRASK_FIELD_PRIVATE)
        .Field("m_PositionBonusInfo", &InvenCard::m_PositionBonusInfo, BRASK_FIELD_PRIVATE)
        .Field("m_ChainEffList", &InvenCard::m_ChainEffList, BRASK_FIELD_PRIVATE)
        .Field("m_ChainEffBonusInfo", &InvenCard::m_ChainEffBonusInfo, BRASK_FIELD_PRIVATE)
        .Field("m_SpecializeLvList", &InvenCard::m_SpecializeLvList, BRASK_FIELD_PRIVATE)
        .Field("m_VornStoneList", &InvenCard::m_VornStoneList, BRASK_FIELD_PRIVATE)
        .Field("m_UpgradedValueCnt", &InvenCard::m_UpgradedValueCnt, BRASK_FIELD_PRIVATE)
        .Field("m_Handle", &InvenCard::m_Handle, BRASK_FIELD_PRIVATE)
        .Field("m_UserHandle", &InvenCard::m_UserHandle, BRASK_FIELD_PRIVATE)
        .Field("m_IsDummyCard", &InvenCard::m_IsDummyCard, BRASK_FIELD_PRIVATE)
        .Field("m_IsNew", &InvenCard::m_IsNew, BRASK_FIELD_PRIVATE)
        .Field("m_CharInfo", &InvenCard::m_CharInfo, BRASK_FIELD_PRIVATE)
        .Field("m_AddAllAbility", &InvenCard::m_AddAllAbility, BRASK_FIELD_PRIVATE)
        .Field("m_AddRateAllAbility", &InvenCard::m_AddRateAllAbility, BRASK_FIELD_PRIVATE)
        .Field("m_ReqExp", &InvenCard::m_ReqExp, BRASK_FIELD_PRIVATE)
        .Field("m_PrevReqExp", &InvenCard::m_PrevReqExp, BRASK_FIELD_PRIVATE)
        .Field("m_Favorite", &InvenCard::m_Favorite, BRASK_FIELD_PRIVATE)
        .Field("m_CardListRenderData", &InvenCard::m_CardListRenderData, BRASK_FIELD_PRIVATE)
        .Field("m_LimitBreakCnt", &InvenCard::m_LimitBreakCnt, BRASK_FIELD_PRIVATE)
        .Field("m_LvBreakCnt", &InvenCard::m_LvBreakCnt, BRASK_FIELD_PRIVATE)
        .Field("m_RecordId", &InvenCard::m_RecordId, BRASK_FIELD_PRIVATE)
        .Constructor(&InvenCard::Ctor);
}

namespace InvenCardExt
{
int64_t GetHandleSafe(InvenCard* card)
{
    return card != nullptr ? card->get_Handle() : 0;
}

// Only a missing card gives NONE; a card without a row still raises a null-reference exception.
eChPosition GetPositionSafe(InvenCard* card)
{
    return card != nullptr ? brask::Ref<Character>(card->get_CharInfo())->get_Ch_Position() : eChPosition::NONE;
}
} // namespace InvenCardExt
} // namespace game
