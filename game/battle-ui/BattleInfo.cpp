#include "game/battle-ui/BattleInfo.h"

#include <algorithm>

#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
SideCardsSlot::SetCardList s_SetCardList = nullptr;
} // namespace

void SideCardsSlot::Install(SetCardList set)
{
    s_SetCardList = set;
}

void BattleInfo::Ctor()
{
    s_Made = true;
    m_eContentType = static_cast<eCONTENT>(-1);
    RewardType = brask::Array<uint8_t>::New(RewardCount);
    RewardID = brask::Array<int32_t>::New(RewardCount);
}

namespace
{
int32_t RewardIndex(int32_t GoalIndex)
{
    return std::clamp(GoalIndex, 0, BattleInfo::RewardCount - 1);
}
} // namespace

uint8_t BattleInfo::GetRewardType(int32_t GoalIndex)
{
    return RewardType->Data()[RewardIndex(GoalIndex)];
}

int32_t BattleInfo::GetRewardID(int32_t GoalIndex)
{
    return RewardID->Data()[RewardIndex(GoalIndex)];
}

std::vector<BattleInfo::RewardCall>& BattleInfo::RewardCalls()
{
    static std::vector<RewardCall> calls;
    return calls;
}

void BattleInfo::SetBattleRewardID(ByteArray* arRewardType, IntArray* arCardID, ByteArray* arPlusType,
                                   ByteArray* arIsNew, ByteArray* arGetType, ByteArray* arClover, int32_t cardLv)
{
    brask::Ref<ByteArray> type = arRewardType, plus = arPlusType, isNew = arIsNew, getType = arGetType,
                          clover = arClover;
    brask::Ref<IntArray> id = arCardID;
    const uintptr_t n = static_cast<uintptr_t>(RewardCount);
    // Every array is read at 0..4; a shorter one is refused before anything is stored.
    if (type->Length() < n || id->Length() < n || plus->Length() < n || isNew->Length() < n || getType->Length() < n ||
        clover->Length() < n)
        brask::RaiseByName("System", "IndexOutOfRangeException", "Index was outside the bounds of the array.");
    RewardCall call{};
    for (uintptr_t i = 0; i < n; ++i)
    {
        RewardType->Data()[i] = call.type[i] = type->Data()[i];
        RewardID->Data()[i] = call.id[i] = id->Data()[i];
        call.plus[i] = plus->Data()[i];
        call.isNew[i] = isNew->Data()[i];
        call.getType[i] = getType->Data()[i];
        call.clover[i] = clover->Data()[i];
    }
    call.cardLv = cardLv;
    RewardCalls().push_back(call);
}

void BattleInfo::SetPlayerCards(MatchCardList* CardList, FormationType type)
{
    if (m_UserPlayer.Get() != nullptr && s_SetCardList != nullptr)
        s_SetCardList(this, false, CardList, type);
}

void BattleInfo::SetRivalCards(MatchCardList* CardList, FormationType type)
{
    if (m_RivalPlayer.Get() != nullptr && s_SetCardList != nullptr)
        s_SetCardList(this, true, CardList, type);
}

void BattleInfo::Register(brask::ClassBuilder<BattleInfo>& c)
{
    c.Name("", "BattleInfo")
        .Field("Background", &BattleInfo::Background)
        .Field("SelectedTeamIdx", &BattleInfo::SelectedTeamIdx)
        .Method("get_Background", &BattleInfo::get_Background)
        .Method("get_SelectedTeamIdx", &BattleInfo::get_SelectedTeamIdx);
}

std::vector<std::string>& BattleLogManager::Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void BattleLogManager::CreateLog(Card* /*CardInfo*/, User* /*player*/, eBATTLELOG type, int32_t value1, int32_t value2,
                                 int32_t value3)
{
    Lines().push_back(std::to_string(static_cast<int32_t>(type)) + " " + std::to_string(value1) + " " +
                      std::to_string(value2) + " " + std::to_string(value3));
}

void BattleLogManager::DestroyLog(KestoEngine::GameObject* LogObject)
{
    brask::Ref<KestoEngine::GameObject> entry = LogObject;
    if (entry == nullptr)
        return;
    Lines().push_back("DestroyLog " + entry->get_name()->ToUTF8());
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(entry.Get()));
}

void BattleLogManager::Register(brask::ClassBuilder<BattleLogManager>& c)
{
    c.Name("", "BattleLogManager").Field("m_nLogIndex", &BattleLogManager::m_nLogIndex);
}
} // namespace game

BRASK_ENUM_REGISTER(game::FormationType)
{
    c.Name("", "FormationType").EnumOf<int32_t>();
}
