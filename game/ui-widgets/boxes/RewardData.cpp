/*
 * Builds and fills the reward records that the boxes display, and registers their classes with the
 * runtime. Each New creates the object and passes its arguments to the matching set method, and
 * the two derived setters go through SetData for the part they share. The id of a box or card is
 * therefore the base value itself, not a second field.
 */
#include "game/ui-widgets/boxes/RewardData.h"

#include "game/core/Util.h" // eRewardType

namespace game
{
RewardData* RewardData::New(eRewardType type, int32_t val)
{
    RewardData* data = brask::NewObject<RewardData>();
    // The fields have no initialisers in the class, so the object is filled before anyone else
    // gets it.
    data->SetData(type, val);
    return data;
}

void RewardData::SetData(eRewardType type, int32_t val)
{
    m_RewardType = type;
    m_Val = val;
}

RewardData_Box* RewardData_Box::New(eRewardType type, int32_t id, int32_t cnt)
{
    RewardData_Box* data = brask::NewObject<RewardData_Box>();
    data->SetBoxData(type, id, cnt);
    return data;
}

void RewardData_Box::SetBoxData(eRewardType type, int32_t id, int32_t cnt)
{
    // The id becomes m_Val, which get_ID and get_Val both read. New(CARDBOX, 12, 3) gives 12 from
    // either of them and 3 in Cnt.
    SetData(type, id);
    Cnt = cnt;
}

RewardData_Card* RewardData_Card::New(int32_t id, uint16_t lv, bool isNew, uint16_t powPlusCnt, uint16_t tecPlusCnt,
                                      uint16_t phyPlusCnt, uint16_t spdPlusCnt, uint16_t cnt)
{
    RewardData_Card* data = brask::NewObject<RewardData_Card>();
    data->SetCardData(id, lv, isNew, powPlusCnt, tecPlusCnt, phyPlusCnt, spdPlusCnt, cnt);
    return data;
}

void RewardData_Card::SetCardData(int32_t id, uint16_t lv, bool isNew, uint16_t powPlusCnt, uint16_t tecPlusCnt,
                                  uint16_t phyPlusCnt, uint16_t spdPlusCnt, uint16_t cnt)
{
    // The kind is fixed here and is no parameter, so a record filled by this method starts out as
    // CARD. The inherited set_RewardType can still change it later without changing the object's
    // class.
    SetData(eRewardType::CARD, id);
    Lv = lv;
    IsNew = isNew;
    POWPlusCnt = powPlusCnt;
    TECPlusCnt = tecPlusCnt;
    PHYPlusCnt = phyPlusCnt;
    SPDPlusCnt = spdPlusCnt;
    Cnt = cnt;
}

void RewardData::Register(brask::ClassBuilder<RewardData>& c)
{
    // The two fields are marked as family to match their protected access in the class.
    c.Name("", "RewardData")
        .Field("m_RewardType", &RewardData::m_RewardType, BRASK_FIELD_FAMILY)
        .Field("m_Val", &RewardData::m_Val, BRASK_FIELD_FAMILY)
        .Method("get_RewardType", &RewardData::get_RewardType)
        .Method("set_RewardType", &RewardData::set_RewardType)
        .Method("get_Val", &RewardData::get_Val)
        .Method("set_Val", &RewardData::set_Val)
        .Method("SetData", &RewardData::SetData);
}
void RewardData_Box::Register(brask::ClassBuilder<RewardData_Box>& c)
{
    // Only what this class adds is listed; the kind and the value are registered with RewardData.
    c.Name("", "RewardData_Box")
        .Field("Cnt", &RewardData_Box::Cnt)
        .Method("SetBoxData", &RewardData_Box::SetBoxData)
        .Method("get_ID", &RewardData_Box::get_ID)
        .Method("set_ID", &RewardData_Box::set_ID);
}
void RewardData_Card::Register(brask::ClassBuilder<RewardData_Card>& c)
{
    using Self = RewardData_Card;
    c.Name("", "RewardData_Card")
        .Field("Lv", &Self::Lv)
        .Field("IsNew", &Self::IsNew)
        .Field("POWPlusCnt", &Self::POWPlusCnt)
        .Field("TECPlusCnt", &Self::TECPlusCnt)
        .Field("PHYPlusCnt", &Self::PHYPlusCnt)
        .Field("SPDPlusCnt", &Self::SPDPlusCnt)
        .Field("Cnt", &Self::Cnt)
        .Method("SetCardData", &Self::SetCardData)
        .Method("get_ID", &Self::get_ID)
        .Method("set_ID", &Self::set_ID);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eRewardType)
{
    // The registered width has to agree with the enum's underlying type, uint8_t.
    c.Name("", "eRewardType").EnumOf<uint8_t>();
}
